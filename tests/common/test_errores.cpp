// The Spanish texts of the run-time errors that the program's own layer raises.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"

using namespace kes;

// Runs one table through two functions: TextoError for the bare text, and ErrorDe for the error
// object built around it. A new error number needs a row here, as the table is written by hand and
// is not derived from the err constants.
TEST(TextoError, EveryNumberTheLayerRaisesHasThePlatformsSpanishText) {
  // The last row, 12345, has no err constant and stands for numbers without a text of their own,
  // which get the generic application-defined message.
  struct Caso {
    long numero;
    const char* texto;
  } casos[] = {
      {err::InvalidProcedureCall, "Llamada a procedimiento o argumento no válidos"},
      {err::Overflow, "Desbordamiento"},
      {err::OutOfMemory, "Memoria insuficiente"},
      {err::SubscriptOutOfRange, "El subíndice está fuera del intervalo"},
      {err::DivisionByZero, "División por cero"},
      {err::TypeMismatch, "No coinciden los tipos"},
      {err::FileNotFound, "No se encontró el archivo"},
      {err::PathFileAccess, "Error de acceso a la ruta o el archivo"},
      {err::PathNotFound, "No se encontró la ruta de acceso"},
      {err::ObjectNotSet, "Variable de objeto o bloque With no establecido"},
      {err::InvalidUseOfNull, "Uso no válido de Null"},
      {err::ResourceNotFound, "No se encontró el recurso con el identificador"},
      {err::ControlArrayElement, "No existe el elemento de la matriz de controles"},
      {err::ObjectLoaded, "El objeto ya está cargado"},
      {err::UnloadDesignControl, "No se pueden descargar controles creados en tiempo de diseño"},
      {err::UnloadInContext, "No se puede descargar en este contexto"},
      {err::InvalidPropertyValue, "El valor de la propiedad no es válido"},
      {err::InvalidPropertyIndex, "El índice de la matriz de propiedades no es válido"},
      {err::PropertyReadOnly, "La propiedad es de sólo lectura"},
      {err::FormShownModal, "El formulario ya se mostró; no se puede mostrar en forma modal"},
      {err::InvalidPicture, "La imagen no es válida"},
      {err::IndexOutOfBounds, "Índice fuera de los límites"},
      {err::ElementNotFound, "No se encontró el elemento"},
      {err::KeyNotUnique, "La clave no es única en la colección"},
      {err::InvalidArgument, "Argumento no válido"},
      {err::ImageListNotSet, "ImageList debe inicializarse antes de poder usarse"},
      {12345, "Error definido por la aplicación o por el objeto"},
  };
  for (const auto& c : casos) {
    // The number is streamed into the failure message because the rows share this line and would
    // otherwise be hard to tell apart.
    EXPECT_EQ(TextoError(c.numero), c.texto) << c.numero;
    const Error e = ErrorDe(c.numero, "/datos/manual.pdf", "Fuente");
    // The number is kept even when the text is the generic one, so 12345 stays 12345 in the error
    // object.
    EXPECT_EQ(e.Number, c.numero);
    // The detail follows the text after a colon and a blank: FileNotFound gives "No se encontró el
    // archivo: /datos/manual.pdf". The std::string is needed because two C strings cannot be
    // added.
    EXPECT_EQ(e.Description, std::string(c.texto) + ": /datos/manual.pdf");
    // Code that catches the error through what() sees the same full text as code that reads
    // Description.
    EXPECT_EQ(std::string(e.what()), e.Description);
    // The source travels in its own field and is not part of the description.
    EXPECT_EQ(e.Source, "Fuente");
  }
}
