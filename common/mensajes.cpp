#include "common/mensajes.h"

namespace kes {
namespace {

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

ServicioMensajes* SetServicioMensajes(ServicioMensajes* s) {
  auto* previo = g_servicio;
  g_servicio = s;
  return previo;
}

ServicioMensajes& Mensajes() { return g_servicio ? *g_servicio : g_sin_servicio; }

int MsgBox(const std::string& prompt, int estilo, const std::string& titulo) {
  return Mensajes().MsgBox(prompt, estilo, titulo);
}

std::string InputBox(const std::string& prompt, const std::string& titulo, const std::string& defecto) {
  return Mensajes().InputBox(prompt, titulo, defecto, false).value_or("");
}

std::optional<std::string> InputBoxOculto(const std::string& prompt, const std::string& titulo) {
  return Mensajes().InputBox(prompt, titulo, "", true);
}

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

int GuionMensajes::MsgBox(const std::string& prompt, int estilo, const std::string& titulo) {
  cajas_.push_back({prompt, estilo, titulo, false});
  if (respuestas_.empty()) throw CajaInesperada("Mensaje inesperado: [" + titulo + "] " + prompt);
  int r = respuestas_.front();
  respuestas_.pop_front();
  return r;
}

std::optional<std::string> GuionMensajes::InputBox(const std::string& prompt, const std::string& titulo,
                                                   const std::string&, bool) {
  cajas_.push_back({prompt, 0, titulo, true});
  if (textos_.empty()) throw CajaInesperada("Entrada inesperada: [" + titulo + "] " + prompt);
  auto t = textos_.front();
  textos_.pop_front();
  return t;
}

}  // namespace kes
