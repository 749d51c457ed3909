/*
 * Keeps print requests in a list instead of printing them and tells the operator so. The list
 * lives only in memory: releasing the shared instance drops it together with the report folder,
 * and the next gReporteador call starts empty.
 */
#include "common/ui/reporteador.h"

#include <filesystem>

#include "common/ado/cadena.h"
#include "common/mensajes.h"

namespace kes::ui {
namespace {
std::unique_ptr<Reporteador> g_reporteador;
}  // namespace

// The extension is appended to the name as text, so "a.b" becomes "a.b.rpt"; an empty Ruta gives a
// relative path.
std::string ArchivoReporte(const std::string& Ruta, const std::string& Reporte) {
  return (std::filesystem::path(Ruta) / (Reporte + ".rpt")).string();
}

void Reporteador::ImprimeReporte(const std::string& Reporte, const std::vector<std::string>& Parametros,
                                 const std::string& Formula, const std::string& Dsn,
                                 const std::string& TextoParametros, const Variant& Opcional1,
                                 const Variant& Opcional2, const Variant& Opcional3, const Variant& Opcional4,
                                 const Variant& Opcional5, const Variant& Opcional6, const Variant& Opcional7) {
  // Stored before the box opens, so the request is already listed while the operator reads the
  // message.
  pedidos_.push_back({Reporte, ArchivoReporte(ruta_, Reporte), Parametros, Formula, ado::SinClaves(Dsn),
                      TextoParametros,
                      {Opcional1, Opcional2, Opcional3, Opcional4, Opcional5, Opcional6, Opcional7}});
  MsgBox("El reporte " + Reporte +
             " no se puede imprimir en esta instalación: no cuenta con el motor de reportes. El pedido quedó "
             "registrado.",
         vb::Information, "Aviso al Operador");
}

Reporteador& gReporteador() {
  if (!g_reporteador) g_reporteador = std::make_unique<Reporteador>();
  return *g_reporteador;
}

// References obtained earlier from gReporteador dangle after this.
void LiberarReporteador() { g_reporteador.reset(); }

}  // namespace kes::ui
