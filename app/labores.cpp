// The service-task program. Until its form exists, start-up opens a plain main window and
// closing it runs the exit procedure.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <string>

#include "common/ui/control.h"
#include "data/db_dll.h"
#include "lookup/instalar.h"
#include "startup/control_acceso.h"
#include "startup/estado.h"
#include "startup/inicio.h"

namespace {

class VentanaPrincipal : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* e) override {
    kes::ui::detail::Proteger([] { kes::FinalizarAplicacion(); });
    e->accept();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!kes::PantallaDisponible()) return 2;
  QApplication app(argc, argv);
  return kes::EjecutarPrograma([&] {
    kes::InstalarPrograma(argc, argv);

    bool leerIni = false;
    std::string parametros, cadena;
    long cursor = 3;
    kes::IniciarAplicacion(leerIni, parametros, cadena, cursor);
    // A start that opens nothing tells its caller so.
    if (!kes::gDbDll().gOpenFlag) return 1;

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
  });
}
