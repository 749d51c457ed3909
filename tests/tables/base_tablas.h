#pragma once
// The master-tables form started on the demo database with a parameter line: the form with
// its state in view, the spreadsheet viewer and the report class recorded, and this run's
// access-log row.
#include <fstream>
#include <string>
#include <vector>

#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/formulario.h"
#include "common/ui/reporteador.h"
#include "common/ui/simular.h"
#include "startup/estado.h"
#include "startup/inicio.h"
#include "tables/frm_tablas.h"
#include "tests/startup/base_arranque.h"
#include "tests/support/planilla_grabada.h"

namespace kes::test {

inline std::string Linea(const std::string& parametro) {
  return " ; @server=sqlite; @dbname=EMPRESA; @usuario=admin; @Password=demo; @ParametroAdicional=" + parametro +
         "; KES0@ ; @UsuarioLogeado = admin; @Caja=1;";
}

struct Formulario : frmTablas {
  using frmTablas::AsignarDatos;
  using frmTablas::AsignarFoto;
  using frmTablas::Borrando;
  using frmTablas::CampoActual;
  using frmTablas::CampoClave;
  using frmTablas::CarpetaImagenes;
  using frmTablas::CatalogoTablas;
  using frmTablas::CuentaCtroDist;
  using frmTablas::Error;
  using frmTablas::Existe;
  using frmTablas::Grabando;
  using frmTablas::Hasta1;
  using frmTablas::ImporteTarifaCargado;
  using frmTablas::Nuevo;
  using frmTablas::RsTabla;
  using frmTablas::RutaBases;
  using frmTablas::TablaActiva;
  using frmTablas::UNegocioCajaCargada;
  using frmTablas::UNegocioDepositoCargado;
  using frmTablas::Vence4;

  void Pulsar(const std::string& clave) { ui::ClicBoton(KesBar1.Buttons(clave)); }
  void Elegir(int fila) { CmbTablas.ListIndex(fila); }
  ui::TextBox& Campo(const std::string& dataField) {
    return TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, TxtFields));
  }
  std::string Codigo() { return TxtFields(0).Text(); }
  // Opens catalogue row `fila` and loads its record whose key, trimmed, is `clave`.
  void Cargar(int fila, const std::string& clave) {
    Elegir(fila);
    ado::Recordset& rs = *RsTabla;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      if (Trim(rs(CampoClave).Value().Texto()) == clave) break;
    ASSERT_FALSE(rs.Eof()) << clave;
    AsignarDatos();
  }
};

class BaseTablas : public BaseArranque {
 protected:
  ui::GuionFormularios formularios;

  BaseTablas() {
    programa::SetNombre("V_TA_CATALOGOS");
    SetLineaComando(Linea(""));
  }
  ~BaseTablas() override {
    SetLineaComando("");
    ui::LiberarAyudaControles();
    ui::LiberarExportaPlanilla();
    ui::LiberarReporteador();
  }

  // The demo database with statements run after its seed.
  void DemoCon(const std::string& extra) {
    std::string script = carpeta.Archivo("extra.sql");
    std::ofstream(script) << extra;
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"), {(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                                               (CarpetaFuentes() / "db" / "demo.sql").string(), script});
  }

  // Loads and shows the form with `parametro` as @ParametroAdicional, as the program's main does.
  static void Abrir(Formulario& f, const std::string& parametro = "") {
    SetLineaComando(Linea(parametro));
    f.Show();
    ASSERT_TRUE(gDbDll().gOpenFlag);
  }

  // A query on a connection of the test's own (the exit releases gDbDll), on `base`.
  std::vector<std::string> Consulta(const std::string& sql, const std::string& base = "EMPRESA") {
    DB_Dll v;
    Credenciales(v, base);
    v.OpenServerADODB(false, ado::adUseClient, "", false, false);
    std::vector<std::string> filas = Columna(v, sql);
    v.gCnn.Close();
    return filas;
  }

  // This run's access-log row: Formulario, then EGRESO ("<null>" when empty).
  std::vector<std::string> FilaAcceso() {
    const std::string donde = " FROM Control_Acceso WHERE ID = " + std::to_string(gIdControlAcceso);
    std::vector<std::string> fila = Consulta("SELECT Formulario" + donde);
    for (const std::string& egreso : Consulta("SELECT EGRESO" + donde)) fila.push_back(egreso);
    return fila;
  }
};

}  // namespace kes::test
