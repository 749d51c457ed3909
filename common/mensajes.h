#pragma once
// Message and input boxes through one replaceable service. The program installs the Qt
// implementation; tests install a script that answers each box and records it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"

namespace kes {

// MsgBox styles (buttons + icon + default button) and answers, as VB numbers them.
namespace vb {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512, SystemModal = 4096;
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}  // namespace vb

class ServicioMensajes {
 public:
  virtual ~ServicioMensajes() = default;
  virtual int MsgBox(const std::string& prompt, int estilo, const std::string& titulo) = 0;
  // Empty optional when cancelled.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& titulo,
                                              const std::string& defecto, bool oculto) = 0;
};

// Installs the service (not owned); nullptr restores the default, which refuses every box.
ServicioMensajes* SetServicioMensajes(ServicioMensajes* s);
ServicioMensajes& Mensajes();

int MsgBox(const std::string& prompt, int estilo = vb::OKOnly, const std::string& titulo = "");
// VB's InputBox: the typed text, or "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& titulo = "", const std::string& defecto = "");
// Masked input for passwords; empty optional when cancelled.
std::optional<std::string> InputBoxOculto(const std::string& prompt, const std::string& titulo = "");

// No box while a transaction is open on the main connection: every other workstation's save
// would wait on the operator reading it. In debug and test builds each box is checked; one
// shown inside a transaction is recorded (and written to the error output), and the tests'
// support fails the test that showed it. The only exceptions are the cases listed in Caso below,
// each with its reason (Motivo), allowed where they arise by PermitirCajaEnTransaccion.
namespace caja_en_transaccion {

enum class Caso {
  // The data layer's own error box for one of its statements that failed inside the caller's
  // transaction (AbrirRecordset, EjecutaConsultaRSQL).
  ErrorDeSentencia,
};
// Why the case is allowed.
const char* Motivo(Caso caso);

// Installed by the data layer: the transaction level of the main connection (0 outside one).
void SetNivel(std::function<long()> nivel);
// True when the check is built in (debug and test builds).
bool Activa();

struct Violacion {
  std::string titulo, prompt;
  long nivel = 0;
};
// The violations recorded since the last call, which are then cleared.
std::vector<Violacion> Tomar();

}  // namespace caja_en_transaccion

// Allows a box inside a transaction, for one listed case, while it lives.
class PermitirCajaEnTransaccion {
 public:
  explicit PermitirCajaEnTransaccion(caja_en_transaccion::Caso caso);
  ~PermitirCajaEnTransaccion();
  PermitirCajaEnTransaccion(const PermitirCajaEnTransaccion&) = delete;
  PermitirCajaEnTransaccion& operator=(const PermitirCajaEnTransaccion&) = delete;

 private:
  int previos_;
};

// A box that no one expected: thrown by the script (and by the default service) so a
// test fails at once instead of waiting for an answer.
struct CajaInesperada : Interrupcion {
  using Interrupcion::Interrupcion;
};

// Scripted answers for tests. Installs itself on construction and restores the previous
// service on destruction. Every box shown is recorded.
class GuionMensajes : public ServicioMensajes {
 public:
  struct Caja {
    std::string prompt;
    int estilo = 0;
    std::string titulo;
    bool entrada = false;  // InputBox
  };

  GuionMensajes();
  ~GuionMensajes() override;
  GuionMensajes(const GuionMensajes&) = delete;
  GuionMensajes& operator=(const GuionMensajes&) = delete;

  // Queues the answer to the next MsgBox.
  GuionMensajes& Responder(int respuesta);
  // Queues the text typed into the next InputBox (nullopt = Cancelar).
  GuionMensajes& Escribir(std::optional<std::string> texto);

  const std::vector<Caja>& Cajas() const { return cajas_; }
  const Caja& Ultima() const;
  // Answers queued but not used.
  size_t Pendientes() const { return respuestas_.size() + textos_.size(); }
  // Runs `accion` while each box is up (before it is answered).
  GuionMensajes& AlMostrar(std::function<void(const Caja&)> accion);

  int MsgBox(const std::string& prompt, int estilo, const std::string& titulo) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& titulo,
                                      const std::string& defecto, bool oculto) override;

 private:
  ServicioMensajes* previo_;
  std::deque<int> respuestas_;
  std::deque<std::optional<std::string>> textos_;
  std::vector<Caja> cajas_;
  std::function<void(const Caja&)> alMostrar_;
};

}  // namespace kes
