// Planned provider failures for tests: the next call, the n-th call, or the next opens.
#include <utility>

#include "common/ado/ado.h"
#include "common/ado/ado_interno.h"
#include "common/ado/backend.h"
#include "common/texto.h"

namespace kes::ado {

namespace inyector {
namespace {
struct Estado {
  int llamadas = -1;  // calls until the failure (1 = the next one)
  std::string sentencia;  // when set, only the statements that contain it count
  Fallo fallo;
  int aperturas = 0;
  Fallo falloApertura;
};
Estado& E() {
  static Estado e;
  return e;
}
}  // namespace

void FallarProxima(Fallo f) { FallarLlamada(1, std::move(f)); }
void FallarLlamada(int n, Fallo f) {
  E().llamadas = n;
  E().sentencia.clear();
  E().fallo = std::move(f);
}
void FallarSentencia(int n, std::string texto, Fallo f) {
  FallarLlamada(n, std::move(f));
  E().sentencia = std::move(texto);
}
void FallarAperturas(int n, Fallo f) {
  E().aperturas = n;
  E().falloApertura = std::move(f);
}
void Limpiar() { E() = Estado{}; }
int LlamadasPendientes() { return E().llamadas; }

// Raises the planned failure when this call is the one.
void Llamada(std::string_view sentencia) {
  Estado& e = E();
  if (e.llamadas <= 0) return;
  if (!e.sentencia.empty() && !ContieneSinCaso(sentencia, e.sentencia)) return;
  if (--e.llamadas == 0) {
    e.llamadas = -1;
    throw FalloProveedor(e.fallo.numero, e.fallo.nativo, e.fallo.sqlstate, e.fallo.descripcion, "kes.inyector");
  }
}
void Apertura() {
  Estado& e = E();
  if (e.aperturas <= 0) return;
  --e.aperturas;
  const Fallo& f = e.falloApertura;
  throw FalloProveedor(f.numero, f.nativo, f.sqlstate, f.descripcion, "kes.inyector");
}
}  // namespace inyector

}  // namespace kes::ado
