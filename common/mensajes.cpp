/*
 * Sends each message or input box to one installed service and, in checked builds, first tests
 * whether the main connection has a transaction open. The free functions run that test and then
 * call the service, so a box shown through Mensajes() directly skips it. The scripted service puts
 * itself in that place while it lives, records each box and answers from its queues.
 */
#include "common/mensajes.h"

#include <cstdio>

namespace kes {
namespace {

#if !defined(NDEBUG) || defined(KES_VIGILAR_CAJAS)
constexpr bool kVigilar = true;
#else
constexpr bool kVigilar = false;
#endif

// State of the transaction check. While nivel is empty, nothing is recorded, and permisos counts
// the permits now alive.
struct Vigia {
  std::function<long()> nivel;
  int permisos = 0;
  std::vector<caja_en_transaccion::Violacion> violaciones;
};
Vigia& V() {
  static Vigia v;
  return v;
}

void Vigilar(const std::string& prompt, const std::string& titulo) {
  if (!kVigilar) return;
  Vigia& v = V();
  if (!v.nivel || v.permisos > 0) return;
  const long nivel = v.nivel();
  if (nivel <= 0) return;
  // The box is only recorded here; the caller still goes on to show it.
  v.violaciones.push_back({titulo, prompt, nivel});
  std::fprintf(stderr, "Caja mostrada con una transaccion abierta (nivel %ld): [%s] %s\n", nivel, titulo.c_str(),
               prompt.c_str());
}

class SinServicio : public ServicioMensajes {
 public:
  int MsgBox(const std::string& prompt, int, const std::string& titulo) override {
    throw CajaInesperada("Mensaje sin servicio de mensajes: [" + titulo + "] " + prompt);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& titulo, const std::string&,
                                      bool) override {
    throw CajaInesperada("Entrada sin servicio de mensajes: [" + titulo + "] " + prompt);
  }
};

SinServicio g_sin_servicio;
ServicioMensajes* g_servicio = nullptr;

}  // namespace

// The returned pointer is null when the default was active, so passing it back restores exactly
// what was there.
ServicioMensajes* SetServicioMensajes(ServicioMensajes* s) {
  auto* previo = g_servicio;
  g_servicio = s;
  return previo;
}

ServicioMensajes& Mensajes() { return g_servicio ? *g_servicio : g_sin_servicio; }

int MsgBox(const std::string& prompt, int estilo, const std::string& titulo) {
  Vigilar(prompt, titulo);
  return Mensajes().MsgBox(prompt, estilo, titulo);
}

// Cancelling and accepting an empty text both give "" here; InputBoxOculto keeps them apart.
std::string InputBox(const std::string& prompt, const std::string& titulo, const std::string& defecto) {
  Vigilar(prompt, titulo);
  return Mensajes().InputBox(prompt, titulo, defecto, false).value_or("");
}

std::optional<std::string> InputBoxOculto(const std::string& prompt, const std::string& titulo) {
  Vigilar(prompt, titulo);
  return Mensajes().InputBox(prompt, titulo, "", true);
}

namespace caja_en_transaccion {

const char* Motivo(Caso caso) {
  switch (caso) {
    case Caso::ErrorDeSentencia:
      return "the data layer does not own the caller's transaction and cannot end it, and the operator's answer "
             "(retry the statement, go on, leave) is what the caller's steps do next inside it; a caller that "
             "leaves rolls back through its guard";
  }
  return "";
}

void SetNivel(std::function<long()> nivel) { V().nivel = std::move(nivel); }
bool Activa() { return kVigilar; }

// The swap hands over the list and leaves an empty one, so a violation is reported once.
std::vector<Violacion> Tomar() {
  std::vector<Violacion> r;
  r.swap(V().violaciones);
  return r;
}

}  // namespace caja_en_transaccion

// previos_ takes the count before the increment. Two nested permits store 0 and 1, and their
// destructors put back 1 and then 0, so permits must end in reverse order of creation.
PermitirCajaEnTransaccion::PermitirCajaEnTransaccion(caja_en_transaccion::Caso) : previos_(V().permisos++) {}
PermitirCajaEnTransaccion::~PermitirCajaEnTransaccion() { V().permisos = previos_; }

GuionMensajes::GuionMensajes() : previo_(SetServicioMensajes(this)) {}
GuionMensajes::~GuionMensajes() { SetServicioMensajes(previo_); }

GuionMensajes& GuionMensajes::Responder(int r) {
  respuestas_.push_back(r);
  return *this;
}

GuionMensajes& GuionMensajes::Escribir(std::optional<std::string> t) {
  textos_.push_back(std::move(t));
  return *this;
}

const GuionMensajes::Caja& GuionMensajes::Ultima() const {
  if (cajas_.empty()) throw CajaInesperada("No se mostró ningún mensaje");
  return cajas_.back();
}

GuionMensajes& GuionMensajes::AlMostrar(std::function<void(const Caja&)> accion) {
  alMostrar_ = std::move(accion);
  return *this;
}

int GuionMensajes::MsgBox(const std::string& prompt, int estilo, const std::string& titulo) {
  // The box is recorded first, so even an unexpected one is in Cajas() when the exception leaves.
  // The action runs before the queue is examined, so it can still queue the answer to this very
  // box.
  cajas_.push_back({prompt, estilo, titulo, false});
  if (alMostrar_) alMostrar_(cajas_.back());
  if (respuestas_.empty()) throw CajaInesperada("Mensaje inesperado: [" + titulo + "] " + prompt);
  int r = respuestas_.front();
  respuestas_.pop_front();
  return r;
}

std::optional<std::string> GuionMensajes::InputBox(const std::string& prompt, const std::string& titulo,
                                                   const std::string&, bool) {
  cajas_.push_back({prompt, 0, titulo, true});
  if (alMostrar_) alMostrar_(cajas_.back());
  // An exhausted queue throws, while a queued nullopt is a valid answer that means cancelled.
  if (textos_.empty()) throw CajaInesperada("Entrada inesperada: [" + titulo + "] " + prompt);
  auto t = textos_.front();
  textos_.pop_front();
  return t;
}

}  // namespace kes
