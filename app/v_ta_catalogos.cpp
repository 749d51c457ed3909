// The master-tables program: its form is the start-up object. Loading the form runs the
// start-up; closing it ends the program, which unwinds back here.
#include <QApplication>

#include "common/programa.h"
#include "lookup/instalar.h"
#include "tables/frm_tablas.h"

int main(int argc, char** argv) {
  if (!kes::PantallaDisponible(argc > 0 ? argv[0] : "V_TA_CATALOGOS")) return 2;
  QApplication app(argc, argv);
  return kes::EjecutarPrograma([&] {
    kes::InstalarPrograma(argc, argv);
    // The end of the program comes back as ProgramaTerminado, so that the form and the
    // application are destroyed in order.
    kes::programa::SetHookTerminar([](int) {});
    kes::frmTablas formulario;
    formulario.Show();
    return app.exec();
  });
}
