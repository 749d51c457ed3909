// The service-task program: its form is the start-up object. Loading the form runs the
// start-up; closing it ends the program, which unwinds back here.
#include <QApplication>

#include <string>

#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/control.h"
#include "common/ui/mensajes_qt.h"
#include "data/frm_acceso.h"
#include "startup/inicio.h"
#include "tasks/frm_v_ta_labores.h"
#include "tasks/programa_labores.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kes::programa::Inicializar(argv[0]);
  kes::ui::InstalarServicios();
  kes::CargarRegionalDelSistema();
  kes::InstalarDialogoAcceso();
  kes::InstalarComponentesLabores();

  std::string linea;
  for (int i = 1; i < argc; ++i) linea += (i > 1 ? " " : "") + std::string(argv[i]);
  kes::SetLineaComando(linea);

  // The end of the program comes back as ProgramaTerminado, so that the form and the
  // application are destroyed in order.
  kes::programa::SetHookTerminar([](int) {});
  try {
    kes::frmV_TA_Labores formulario;
    formulario.Show();
    int codigo = app.exec();
    kes::ui::detail::RelanzarPendiente();
    return codigo;
  } catch (const kes::programa::ProgramaTerminado& fin) {
    return fin.codigo;
  }
}
