#include "common/pasos.h"

namespace kes {

Pasos& Pasos::operator()(const std::function<void()>& paso) {
  while (!salio_) {
    try {
      paso();
      return *this;
    } catch (const Interrupcion&) {
      throw;
    } catch (...) {
      ultimo_ = ErrorActual(std::current_exception());
      int r = manejador_(*ultimo_);
      if (r == respuesta::Reintentar) continue;
      if (r == respuesta::Continuar) return *this;
      salio_ = true;
    }
  }
  return *this;
}

bool IgnorandoFallo(const std::function<void()>& paso) {
  bool bien = true;
  Pasos([&](const Error&) {
    bien = false;
    return respuesta::Continuar;
  })(paso);
  return bien;
}

}  // namespace kes
