/*
 * Maps error numbers to message texts and caught exceptions to Error objects. TextoError looks a
 * number up in a constant table, ErrorDe wraps the resulting text in an Error, and ErrorActual
 * relies on ErrorDe when memory has run out.
 */
#include "common/error.h"

#include <new>

namespace kes {
namespace {

struct TextoNumero {
  long numero;
  const char* texto;
};

constexpr TextoNumero kTextos[] = {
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
};

}  // namespace

// A number that is not in the table keeps the general text. The detail follows a colon:
// DivisionByZero with detail "x" gives "División por cero: x".
std::string TextoError(long numero, const std::string& detalle) {
  std::string t = "Error definido por la aplicación o por el objeto";
  for (const TextoNumero& x : kTextos)
    if (x.numero == numero) t = x.texto;
  if (!detalle.empty()) t += ": " + detalle;
  return t;
}

Error ErrorDe(long numero, const std::string& detalle, std::string source) {
  return Error(numero, TextoError(numero, detalle), std::move(source));
}

// The base class is initialised first, from a copy of description, and only then is the string
// moved into Description, so what() and Description start out with the same text.
Error::Error(long number, std::string description, std::string source)
    : std::runtime_error(description), Number(number), Description(std::move(description)), Source(std::move(source)) {}

// Rethrows the stored exception to sort it by type, so e must hold one. The order of the handlers
// matters: Interrupcion, Error and bad_alloc all derive from std::exception and would end up in
// its handler if that came first.
Error ErrorActual(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const Interrupcion&) {
    // Leaves by exception instead of returning, so the caller gets no Error it could handle as an
    // ordinary failure.
    throw;
  } catch (const Error& x) {
    return x;
  } catch (const std::bad_alloc&) {
    return ErrorDe(err::OutOfMemory);
  } catch (const std::exception& x) {
    return Error(err::InvalidProcedureCall, x.what());
  } catch (...) {
    return Error(err::InvalidProcedureCall, "Error desconocido");
  }
}

}  // namespace kes
