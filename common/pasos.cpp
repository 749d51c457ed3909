/*
 * Turns a step's exception into an Error, stores it before asking the handler, and maps the answer
 * to repeat, continue or leave.
 */
#include "common/pasos.h"

namespace kes {

bool Pasos::Fallo(std::exception_ptr e) {
  ultimo_ = ErrorActual(std::move(e));
  const int r = manejador_(*ultimo_);
  if (r == respuesta::Reintentar) return true;
  if (r != respuesta::Continuar) salio_ = true;
  return false;
}

// An Interrupcion still passes through, because the step runner rethrows it.
bool IgnorandoFallo(const std::function<void()>& paso) {
  bool bien = true;
  Pasos([&](const Error&) {
    bien = false;
    return respuesta::Continuar;
  })(paso);
  return bien;
}

}  // namespace kes
