#include "lookup/instalar.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/mensajes.h"
#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/control.h"
#include "common/ui/mensajes_qt.h"
#include "common/ui/senales.h"
#include "data/esquema_principal.h"
#include "data/frm_acceso.h"
#include "data/tratamiento_errores.h"
#include "lookup/lib_clscons3.h"
#include "startup/costuras.h"
#include "startup/inicio.h"

namespace kes {

void InstalarConsultas() {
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

bool PantallaDisponible() {
  auto hay = [](const char* v) {
    const char* t = std::getenv(v);
    return t && *t;
  };
  if (hay("DISPLAY") || hay("WAYLAND_DISPLAY")) return true;
  const char* p = std::getenv("QT_QPA_PLATFORM");
  const std::string plataforma = p ? p : "";
  for (const char* sin : {"offscreen", "minimal", "vnc", "eglfs", "linuxfb"})
    if (plataforma.starts_with(sin)) return true;
  std::fputs("Labores necesita una pantalla: DISPLAY y WAYLAND_DISPLAY están vacías.\n"
             "En una máquina sin pantalla use una virtual: apt-get install xvfb; xvfb-run -a <programa>\n",
             stderr);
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
  for (int i = 1; i < argc; ++i) linea += (i > 1 ? " " : "") + std::string(argv[i]);
  SetLineaComando(linea);
}

int EjecutarPrograma(const std::function<int()>& cuerpo) {
  try {
    int codigo = cuerpo();
    ui::detail::RelanzarPendiente();
    return codigo;
  } catch (const programa::ProgramaTerminado& e) {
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
