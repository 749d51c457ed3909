/*
 * Turns SIGTERM and SIGINT into an unload of the first form. The signal handler writes one byte
 * into a socket pair, the notifier wakes the event loop, and Leer hands each byte to Cerrar, so
 * form code runs in the main loop and not inside a signal handler.
 */
#include "common/ui/senales.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <vector>

#include "common/error.h"
#include "common/ui/formulario.h"

namespace kes::ui {

namespace {

constexpr int kSenales[] = {SIGTERM, SIGINT};

// The handler only writes the signal's number into a socket pair; the main loop reads it.
int g_par[2] = {-1, -1};
QSocketNotifier* g_aviso = nullptr;
struct sigaction g_previas[std::size(kSenales)];

void AlRecibir(int senal) {
  // The signal may land between a failed call and the test of its errno, so the write must not
  // change it.
  const int guardado = errno;
  const unsigned char b = static_cast<unsigned char>(senal);
  [[maybe_unused]] ssize_t n = ::write(g_par[1], &b, 1);
  errno = guardado;
}

bool g_cerrando = false;  // a signal that comes while the form's close runs is not repeated

void Cerrar(int senal) {
  if (g_cerrando) return;
  const std::vector<Formulario*> formas = Forms();
  if (formas.empty()) {
    QCoreApplication::exit(0);
    return;
  }
  Formulario* principal = formas.front();
  const int modo = senal == SIGTERM ? vbAppWindows : vbAppTaskManager;
  g_cerrando = true;
  detail::Proteger([&] { principal->Unload(modo); });
  g_cerrando = false;
}

void Leer() {
  unsigned char senales[16];
  ssize_t n;
  // An interrupted read gives n = -1, which skips the inner loop and reads again; the non-blocking
  // socket ends the loop once it is empty.
  while ((n = ::read(g_par[0], senales, sizeof senales)) > 0 || (n < 0 && errno == EINTR))
    for (ssize_t i = 0; i < n; ++i) Cerrar(senales[i]);
}

}  // namespace

void InstalarCierrePorSenales() {
  if (g_aviso) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_par) != 0)
    throw Error(err::EFail, "No se pueden atender las señales de cierre");
  g_aviso = new QSocketNotifier(g_par[0], QSocketNotifier::Read);
  QObject::connect(g_aviso, &QSocketNotifier::activated, g_aviso, [] { Leer(); });
  struct sigaction a{};
  a.sa_handler = AlRecibir;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  // The handlers go in last, when the socket they write to exists.
  for (size_t i = 0; i < std::size(kSenales); ++i) ::sigaction(kSenales[i], &a, &g_previas[i]);
}

void DesinstalarCierrePorSenales() {
  if (!g_aviso) return;
  // The old handlers come back before the sockets close, so that no new signal writes to a closed
  // descriptor.
  for (size_t i = 0; i < std::size(kSenales); ++i) ::sigaction(kSenales[i], &g_previas[i], nullptr);
  delete g_aviso;
  g_aviso = nullptr;
  ::close(g_par[0]);
  ::close(g_par[1]);
  g_par[0] = g_par[1] = -1;
}

}  // namespace kes::ui
