#pragma once
// Internals shared by the connection and the record set; only common/ado includes it.
#include <memory>
#include <string>
#include <string_view>

#include "common/ado/ado.h"
#include "common/ado/backend.h"
#include "common/ado/funciones.h"
#include "common/error.h"

namespace kes::ado::inyector {
// Raise the planned failure when this provider call (or open) is the one; `sentencia` is the
// statement text of an Execute, for a failure planned on statements that contain a text.
void Llamada(std::string_view sentencia = {});
void Apertura();
}  // namespace kes::ado::inyector

namespace kes::ado::interno {

inline const char* kFuente = "ADODB";

// The layer's own error descriptions, as the platform gives them to Spanish-speaking operators.
namespace txt {
constexpr const char* kCerrado = "La operación no está permitida si el objeto está cerrado.";
constexpr const char* kAbierto = "La operación no está permitida si el objeto está abierto.";
constexpr const char* kNoPermitida = "La operación no está permitida en este contexto.";
constexpr const char* kConexionInutil =
    "No se puede usar la conexión para realizar esta operación. Está cerrada o no es válida en este contexto.";
constexpr const char* kNoEsta =
    "No se encontró el elemento en la colección que corresponde al nombre o al ordinal solicitado.";
constexpr const char* kArgumentos =
    "Los argumentos son del tipo incorrecto, están fuera del intervalo aceptable o están en conflicto con otros.";
constexpr const char* kNoCapaz = "El objeto o el proveedor no puede realizar la operación solicitada.";
constexpr const char* kNoActualizable =
    "El conjunto de registros actual no admite actualizaciones. Puede que se trate de una limitación del proveedor "
    "o del tipo de bloqueo seleccionado.";
constexpr const char* kSinFila =
    "BOF o EOF es True, o el registro actual se eliminó. La operación solicitada requiere un registro actual.";
constexpr const char* kVariosPasos = "Error en la operación de varios pasos. Compruebe los valores de estado.";
constexpr const char* kSinTablaBase = "Información de la tabla base insuficiente para actualizar o renovar";  // + "."
constexpr const char* kFilaPerdida =
    "No se encuentra la fila para su actualización. Algunos valores pueden haber cambiado desde la última lectura.";
constexpr const char* kDemasiadas =
    "Información de columna clave insuficiente o incorrecta. Demasiadas filas afectadas por la actualización.";
}  // namespace txt

[[noreturn]] inline void Lanzar(long numero, const std::string& texto) { throw Error(numero, texto, kFuente); }

[[noreturn]] inline void Cerrado() {
  Lanzar(err::ObjectClosed, txt::kCerrado);
}

inline bool MismoNombre(std::string_view a, std::string_view b) { return CompararTexto(a, b) == 0; }

inline std::string Corchetes(const std::string& n) {
  std::string r = "[";
  for (char c : n) {
    r += c;
    if (c == ']') r += ']';
  }
  return r + "]";
}

inline size_t Caracteres(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}


}  // namespace kes::ado::interno

namespace kes::ado {

using namespace interno;

struct Connection::Impl {
  std::unique_ptr<Backend> backend;
  std::string cadena;
  long cursorLocation = adUseServer;
  long timeout = 30;
  long aislamiento = adXactReadCommitted;
  std::string base;
  std::string proveedor;
  Errors errores;
  bool abierta = false;
  long nivel = 0;
  long puntos = 0;  // savepoints named so far

  Backend& Motor() {
    if (!abierta || !backend || !backend->Abierto())
      Lanzar(err::ConnectionUnusable, txt::kConexionInutil);
    return *backend;
  }

  // Runs a provider call: the planned test failure first, then provider errors into Errors.
  template <class F>
  auto Proteger(F&& f, bool apertura = false, std::string_view sentencia = {}) -> decltype(f()) {
    try {
      if (apertura) inyector::Apertura();
      else inyector::Llamada(sentencia);
      return f();
    } catch (FalloProveedor& e) {
      errores.Clear();
      for (auto& x : e.errores) errores.Agregar(x);
      const ErrorADO& p = e.errores.front();
      throw Error(p.Number, p.Description, p.Source.empty() ? proveedor : p.Source);
    }
  }
};

}  // namespace kes::ado
