// Start-up gives the shared report class the program folder; the exit releases it.
#include <string>

#include "common/linea_parametros.h"
#include "common/programa.h"
#include "common/ui/reporteador.h"
#include "common/utiles_comunes.h"
#include "startup/control_acceso.h"
#include "startup/inicio.h"
#include "tests/startup/base_arranque.h"

using namespace kes;
using namespace kes::test;

namespace {

// Runs the real start-up with a parameter line. The report object is shared by the whole process,
// so the destructor releases it even when an assertion ends a test early.
struct ReporteadorInicio : BaseArranque {
  ~ReporteadorInicio() override { ui::LiberarReporteador(); }
  void Iniciar() {
    bool leerIni = false;
    std::string cadena;
    long cursor = ado::adUseClient;
    std::string linea = LineaParametrosLanzamiento("sqlite", "EMPRESA", "admin", "demo", "", "", "2");
    IniciarAplicacion(leerIni, linea, cadena, cursor);
  }
};

TEST_F(ReporteadorInicio, StartUpSetsTheReportFolderAndTheExitReleasesTheInstance) {
  // Drops an instance that an earlier test may have left, so the folder checked below has to come
  // from this start-up.
  ui::LiberarReporteador();
  Iniciar();
  // The rest depends on an open connection; stopping here keeps a failed start-up from showing as
  // report errors.
  ASSERT_TRUE(gDbDll().gOpenFlag);
  EXPECT_EQ(ui::gReporteador().RutaReportes(), gUtilesComunes().AgregaBarra(programa::Carpeta()));
  EXPECT_EQ(ui::gReporteador().RutaReportes(), carpeta.Ruta().string() + "/");

  // The start-up's own printing line, password and all, is recorded masked.
  guion.Responder(vb::OK);
  // The report is given by bare name; the recorded path must gain both the program folder and the
  // .rpt extension.
  ui::gReporteador().ImprimeReporte("RP_TABLAS", {"", ""}, "", gDsnImpresion, "Parametros = ' Bancos'");
  ASSERT_EQ(ui::gReporteador().Pedidos().size(), 1u);
  EXPECT_EQ(ui::gReporteador().Pedidos()[0].Dsn, "DSN=EMPRESA; UID=admin; PWD=****");
  EXPECT_EQ(ui::gReporteador().Pedidos()[0].Archivo, carpeta.Archivo("RP_TABLAS.rpt"));

  FinalizarAplicacion();
  EXPECT_TRUE(ui::gReporteador().Pedidos().empty()) << "a new instance after the release";
  // A fresh instance has no folder of its own, which shows that the value seen earlier was set by
  // the start-up.
  EXPECT_EQ(ui::gReporteador().RutaReportes(), "");
}

}  // namespace
