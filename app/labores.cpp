// The service-task program. Until its form exists, start-up opens a plain main window and
// closing it runs the exit procedure.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <string>

#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/mensajes_qt.h"
#include "data/db_dll.h"
#include "data/frm_acceso.h"
#include "lookup/lib_clscons3.h"
#include "startup/control_acceso.h"
#include "startup/costuras.h"
#include "startup/estado.h"
#include "startup/inicio.h"

namespace {

class VentanaPrincipal : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* e) override {
    kes::FinalizarAplicacion();
    e->accept();
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kes::programa::Inicializar(argv[0]);
  kes::ui::InstalarServicios();
  kes::CargarRegionalDelSistema();
  kes::InstalarDialogoAcceso();

  // The shared lookup object gets the main connection and its definition file from start-up.
  kes::costuras::PreparaClsCons3 = [](const std::string& cadena, bool usar, const std::string& ruta) {
    kes::Lib_ClsCons3& c = kes::gClsCons3();
    c.gConnString = cadena;
    c.gUsarMascarasConsultas = usar;
    c.gRutaMascaraConsultas = ruta;
  };

  kes::costuras::LiberarAyudaControles = &kes::ui::LiberarAyudaControles;
  kes::costuras::LiberarExportaPlanilla = &kes::ui::LiberarExportaPlanilla;

  std::string linea;
  for (int i = 1; i < argc; ++i) linea += (i > 1 ? " " : "") + std::string(argv[i]);
  kes::SetLineaComando(linea);

  bool leerIni = false;
  std::string parametros, cadena;
  long cursor = 3;
  kes::IniciarAplicacion(leerIni, parametros, cadena, cursor);
  if (!kes::gDbDll().gOpenFlag) return 0;

  VentanaPrincipal ventana;
  const kes::DB_Dll& db = kes::gDbDll();
  ventana.setWindowTitle(QString::fromStdString("Labores - " + db.gDBName));
  auto* texto = new QLabel(QString::fromStdString("Servidor: " + db.gServidor + "\nBase de datos: " + db.gDBName +
                                                  "\nUsuario: " + kes::gUsuarioLogeado + "\nCaja: " + kes::gCaja));
  texto->setMargin(24);
  ventana.setCentralWidget(texto);
  ventana.statusBar()->showMessage("Listo");
  ventana.resize(480, 240);
  ventana.show();
  return app.exec();
}
