/*
 * Connects the program's services at start-up and runs the body of main under one set of exception
 * handlers. InstalarPrograma calls the installers in sequence, among them InstalarConsultas, which
 * stores the lookup hooks in costuras. EjecutarPrograma turns whatever leaves the body into an
 * exit status.
 */
#include "lookup/instalar.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/mensajes.h"
#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/control.h"
#include "common/ui/mensajes_qt.h"
#include "common/ui/pantalla.h"
#include "common/ui/senales.h"
#include "data/esquema_principal.h"
#include "data/frm_acceso.h"
#include "data/tratamiento_errores.h"
#include "lookup/lib_clscons3.h"
#include "startup/costuras.h"
#include "startup/inicio.h"

namespace kes {

void InstalarConsultas() {
  // Only the hook is stored here. The lookup object's constructor reads configuration, and
  // gClsCons3() does not run it until the hook is called.
  costuras::PreparaClsCons3 = [](const std::string& cadena, bool usar, const std::string& ruta) {
    Lib_ClsCons3& c = gClsCons3();
    c.gConnString = cadena;
    c.gUsarMascarasConsultas = usar;
    c.gRutaMascaraConsultas = ruta;
  };
  costuras::LiberarConsultas = [] {
    DescartarFrmCons3();
    DescartarFrmCons3Tree();
    LiberarClsCons3();
  };
}

bool PantallaDisponible(const std::string& programa) {
  auto valor = [](const char* v) {
    const char* t = std::getenv(v);
    // getenv gives null for an unset variable, which must not reach std::string; unset and empty
    // count the same.
    return std::string(t ? t : "");
  };
  const std::string plataforma = valor("QT_QPA_PLATFORM");
  // Compared by prefix because the value may carry options, as in "vnc:size=800x600".
  for (const char* sin : {"offscreen", "minimal", "vnc", "eglfs", "linuxfb"})
    if (plataforma.starts_with(sin)) return true;
  if (!valor("WAYLAND_DISPLAY").empty()) return true;
  const std::string display = valor("DISPLAY");
  std::string motivo = "DISPLAY y WAYLAND_DISPLAY están vacías";
  if (!display.empty()) {
    // Only Qt's X platform goes to DISPLAY; it aborts when nothing answers there.
    if (!(plataforma.empty() || plataforma.starts_with("xcb")) || ui::PantallaXResponde(display)) return true;
    motivo = "no responde la pantalla DISPLAY=" + display;
  }
  std::fprintf(stderr,
               "Labores necesita una pantalla: %s.\n"
               "En una máquina sin pantalla use una virtual: apt-get install xvfb; xvfb-run -a %s\n",
               motivo.c_str(), programa.c_str());
  return false;
}

void InstalarPrograma(int argc, char** argv) {
  programa::Inicializar(argc > 0 ? argv[0] : "");
  ui::InstalarServicios();
  ui::InstalarCierrePorSenales();
  CargarRegionalDelSistema();
  InstalarDialogoAcceso();
  InstalarEsquemaPrincipal();
  InstalarConsultas();
  std::string linea;
  // Joins the arguments after the program name with single spaces: "prog a b" gives "a b".
  for (int i = 1; i < argc; ++i) linea += (i > 1 ? " " : "") + std::string(argv[i]);
  SetLineaComando(linea);
}

int EjecutarPrograma(const std::function<int()>& cuerpo) {
  try {
    int codigo = cuerpo();
    // Rethrows a failure left by an event handler. It must stay inside the try, before the return,
    // so that the handlers below turn it into status 1.
    ui::detail::RelanzarPendiente();
    return codigo;
  } catch (const programa::ProgramaTerminado& e) {
    // Caught ahead of the general handler, so a requested end shows no error dialog.
    return e.codigo;
  } catch (const Interrupcion& e) {
    TratamientoErroresGeneral(Error(err::InvalidProcedureCall, e.what()), vb::OKOnly | vb::Critical, "main");
    return 1;
  } catch (...) {
    TratamientoErroresGeneral(ErrorActual(std::current_exception()), vb::OKOnly | vb::Critical, "main");
    return 1;
  }
}

}  // namespace kes
