#pragma once
// Per-procedure error handling: a procedure runs as a list of steps. When a step throws,
// the handler is asked for an answer: 4 repeats the step, 5 goes on with the next step,
// any other answer leaves the procedure (no further step runs).
//
//   Pasos p([&](const Error& e) { return TratamientoErrores(e, "Rutina"); });
//   p([&] { rs = db.AbrirRecordset(sql); });
//   p([&] { ... });
//   if (p.Salio()) return false;
#include <exception>
#include <functional>
#include <optional>

#include "common/error.h"

namespace kes {

namespace respuesta {
constexpr int Reintentar = 4;
constexpr int Continuar = 5;
}  // namespace respuesta

class Pasos {
 public:
  using Manejador = std::function<int(const Error&)>;
  explicit Pasos(Manejador manejador) : manejador_(std::move(manejador)) {}

  // Runs one step unless the procedure was left. Returns *this for chaining. The step is
  // called as given, not wrapped, as procedures run thousands of them.
  template <class Paso>
  Pasos& operator()(Paso&& paso) {
    while (!salio_) {
      try {
        paso();
        return *this;
      } catch (const Interrupcion&) {
        throw;
      } catch (...) {
        if (!Fallo(std::current_exception())) return *this;
      }
    }
    return *this;
  }

  bool Salio() const { return salio_; }
  // The last error handled, if any step failed.
  const Error* UltimoError() const { return ultimo_ ? &*ultimo_ : nullptr; }

  // Handler that skips every failing step silently.
  static int Saltar(const Error&) { return respuesta::Continuar; }

 private:
  // The handler's answer to a failed step: true to run it again.
  bool Fallo(std::exception_ptr e);

  Manejador manejador_;
  bool salio_ = false;
  std::optional<Error> ultimo_;
};

// Runs paso with any failure ignored (the end of the program still goes through). True when
// it ran without failing.
bool IgnorandoFallo(const std::function<void()>& paso);

}  // namespace kes
