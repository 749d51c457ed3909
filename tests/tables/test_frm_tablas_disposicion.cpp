// What each of the 28 tables shows, whatever was open before: the fields by DataField and the
// frames, check boxes and buttons, as the operator sees them within the form.
#include <QImage>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/texto.h"
#include "common/ui/formulario.h"
#include "tests/support/imagen.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

using Vista = std::set<std::string>;

// Compares what each catalogue table makes visible with a set of expected layouts. Propios() holds
// the expectation for the tables that add something, while CamposVistos and ControlesVistos reduce
// the live form to sets of the same kind, so a missing part and an extra one both fail. A control
// that is not listed in Controles() goes unchecked; a new one has to be added there and to the
// layouts that show it. The other tests follow the field contents across table changes, typing in
// the tariff amount, and saved images of the form.
struct Esperado {
  Vista campos;     // besides the code and the description, in lower case
  Vista controles;  // by name, from the list of Controles()
};

// The pointers refer to controls inside f, so the map must not outlive the form. Its keys are the
// names used in Propios().
std::map<std::string, ui::Control*> Controles(Formulario& f) {
  return {
      {"frmUNegocio", &f.frmUNegocio},
      {"FrmEmpresas", &f.FrmEmpresas},
      {"CmbEmpresas", &f.CmbEmpresas},
      {"FrmPercepcion", &f.FrmPercepcion},
      {"OptTipoPercepcion1", &f.OptTipoPercepcion(1)},
      {"FrmPoliticas", &f.FrmPoliticas},
      {"cmdPoliticasFormulas", &f.cmdPoliticasFormulas},
      {"FrmTarifa", &f.FrmTarifa},
      {"FrmImagen", &f.FrmImagen},
      {"Picture1", &f.Picture1},
      {"CmdBuscar", &f.CmdBuscar},
      {"cmdQuitar", &f.cmdQuitar},
      {"FrmMotivoStock", &f.FrmMotivoStock},
      {"lblDescCuentaContable", &f.lblDescCuentaContable},
      {"frmDeposito", &f.frmDeposito},
      {"chkUnegMod", &f.chkUnegMod},
      {"ChkUsaEfc", &f.ChkUsaEfc},
      {"dpdGrupoUnidadNegocio", &f.dpdGrupoUnidadNegocio},
      {"CmbBuscarCert0", &f.CmbBuscarCert(0)},
      {"CmbBuscarCert1", &f.CmbBuscarCert(1)},
      {"CmdBuscarRutaRPT2", &f.CmdBuscarRutaRPT(2)},
      {"chkAgenteRetPercp", &f.chkAgenteRetPercp},
      {"chkDepCompartido", &f.chkDepCompartido},
      {"chkHabNCPE", &f.chkHabNCPE},
      {"chkHabilitadoVentas", &f.chkHabilitadoVentas},
      {"chkHabilitadoCompras", &f.chkHabilitadoCompras},
      {"chkPesable", &f.chkPesable},
      {"CmdVencimientos", &f.CmdVencimientos},
      {"CmdAplicarPolitica", &f.CmdAplicarPolitica},
      {"CmdColor", &f.CmdColor},
      {"RchDesc", &f.RchDesc},
      {"lblDias", &f.lblLabels(2)},
      {"lblRecargo", &f.lblLabels(8)},
      {"LblDtoMaximo", &f.LblDtoMaximo},
  };
}

// The resulting layout of each table that adds something; the others add nothing.
const std::map<std::string, Esperado>& Propios() {
  // Built once and returned by reference. The caller compares an iterator from one call of
  // Propios() with end() from another, which is valid only because both come from this same map.
  static const std::map<std::string, Esperado> m = {
      {"V_Ta_Cajas", {{"unidadnegocio"}, {"frmUNegocio"}}},
      {"TA_CLASIFICACIONES", {{"color"}, {"CmdColor"}}},
      {"V_TA_Cpra_Vta",
       {{"cantidaddias", "porcrecargo", "dtomaximo"},
        {"lblDias", "lblRecargo", "LblDtoMaximo", "chkHabilitadoVentas", "chkHabilitadoCompras", "CmdVencimientos"}}},
      {"V_TA_Deposito",
       {{"unidadnegocio", "capacidad", "unidad"}, {"frmUNegocio", "chkDepCompartido", "FrmEmpresas", "CmbEmpresas"}}},
      {"V_TA_MotivoStock", {{"cuentacontable"}, {"FrmMotivoStock", "lblDescCuentaContable"}}},
      {"V_TA_MotivoCpra", {{}, {"chkHabNCPE"}}},
      {"V_Ta_Percepcion", {{"percepcion", "minimonoimponible"}, {"FrmPercepcion"}}},
      {"V_Ta_PoliticaPrecios",
       {{"clase1", "clase2", "clase3", "clase4", "clase5", "clase6", "clase7", "clase8"},
        {"FrmPoliticas", "cmdPoliticasFormulas", "CmdAplicarPolitica"}}},
      {"Ta_Tipicos", {{}, {"RchDesc"}}},
      {"V_TA_Rubros", {{"color"}, {"CmdColor", "FrmImagen", "Picture1", "CmdBuscar", "cmdQuitar", "chkPesable"}}},
      {"V_TA_TarifaFlete", {{"importe", "tipo"}, {"FrmTarifa"}}},
      {"V_TA_UnidadNegocio",
       {{"depositosasociados", "iddepositodif", "motivoparadiferencias", "sucursalcuenta", "cuit", "razon_social",
         "ruta_crt", "ruta_key", "pdv", "ruta_reporte"},
        {"frmDeposito", "chkUnegMod", "ChkUsaEfc", "dpdGrupoUnidadNegocio", "CmbBuscarCert0", "CmbBuscarCert1",
         "CmdBuscarRutaRPT2", "chkAgenteRetPercp"}}},
  };
  return m;
}

Vista CamposVistos(Formulario& f) {
  Vista r;
  // Indexes 0 and 1, the code and the description, are left out because they are checked
  // separately for every table. Column names are lowered, so a field bound to "DtoMaximo" is
  // compared as "dtomaximo".
  for (ui::TextBox& t : f.TxtFields)
    if (t.Index() > 1 && t.VisibleEnFormulario()) r.insert(TextoMinusculas(t.DataField()));
  return r;
}

Vista ControlesVistos(Formulario& f) {
  Vista r;
  for (const auto& [nombre, c] : Controles(f))
    if (c->VisibleEnFormulario()) r.insert(nombre);
  return r;
}

using Disposicion = BaseTablas;

TEST_F(Disposicion, EveryTableShowsItsResultingLayoutAndOnlyColumnsOfItsOwn) {
  Formulario f;
  Abrir(f);
  // "Unidades de Negocio", "Depósitos" and "Motivos de Stock" first show their frames; the
  // purchase and sale conditions, the policies and the perceptions hide or show fields of
  // their own.
  const std::vector<std::vector<int>> antes = {{27, 8, 11}, {3, 17}, {3, 16}};
  for (const std::vector<int>& previas : antes) {
    for (int fila = 0; fila < tablas::kFilasCatalogo; ++fila) {
      // The earlier tables are opened again before every single table, so each one starts from the
      // same history instead of from its neighbour in the catalogue. With the first list, the
      // order for row 5 is 27, 8, 11, 5; the trace names the last one opened before it.
      for (int previa : previas) f.Elegir(previa);
      f.Elegir(fila);
      const std::string tabla = f.CatalogoTablas[static_cast<size_t>(fila)].Tabla;
      SCOPED_TRACE(tabla + " after " + std::to_string(previas.back()));
      // Stops the test here, since the comparisons below would describe the wrong table.
      ASSERT_EQ(f.TablaActiva, tabla);
      const auto it = Propios().find(tabla);
      // A table without an entry gets two empty sets, so it must show nothing besides its code and
      // description.
      const Esperado esperado = it == Propios().end() ? Esperado{} : it->second;
      EXPECT_EQ(CamposVistos(f), esperado.campos);
      EXPECT_EQ(ControlesVistos(f), esperado.controles);
      EXPECT_TRUE(f.TxtFields(0).VisibleEnFormulario());
      EXPECT_TRUE(f.TxtFields(1).VisibleEnFormulario());
      for (ui::TextBox& t : f.TxtFields) {
        if (t.VisibleEnFormulario()) {
          // A visible field bound to a column that the open table lacks would make the load of a
          // record fail, so its column must be found in the recordset.
          EXPECT_GE(f.RsTabla->GetFields().Indice(t.DataField()), 0) << t.DataField();
        }
      }
    }
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Disposicion, OpeningATableLeavesEveryFieldButCodeAndDescriptionAsItWas) {
  Formulario f;
  Abrir(f, "V_TA_UnidadNegocio");
  std::map<int, std::string> antes;
  for (ui::TextBox& t : f.TxtFields) {
    // Each field gets a different text, so a value moved between fields would be noticed. It is
    // read back from the control in case the control changes what it is given.
    t.Text("x" + std::to_string(t.Index()));
    antes[t.Index()] = t.Text();
  }
  f.Elegir(8);
  f.Elegir(22);
  for (ui::TextBox& t : f.TxtFields) {
    if (t.Index() > 1) {
      EXPECT_EQ(t.Text(), antes[t.Index()]) << t.Index();
    }
  }
  EXPECT_EQ(f.TxtFields(1).Text(), "");
  EXPECT_EQ(f.Codigo(), "3");
  // An empty table shows 0.
  f.Elegir(24);
  EXPECT_EQ(f.Codigo(), "0");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Disposicion, TheTariffAmountTakesAnyLengthAndEnterMovesToTheType) {
  Formulario f;
  Abrir(f, "V_TA_TarifaFlete");
  ui::TextBox& importe = f.Campo("importe");
  // Enables the detail fields, so that the amount can take the focus and the keys.
  f.DetalleOn(true);
  importe.SetFocus();
  importe.Text("");
  // Forty digits go well beyond any usual amount, so a length limit left on the field would cut
  // them short.
  ui::Teclear(importe, std::string(40, '9'));
  EXPECT_EQ(importe.Text(), std::string(40, '9'));
  ui::PulsarTecla(importe, ui::vbKeyReturn);
  // Compares addresses: the focus must be on that very control, the next one in tab order.
  EXPECT_EQ(f.ActiveControl(), &f.Campo("tipo"));
}

// The form as the operator sees it on three tables, written to the build folder.
TEST_F(Disposicion, PicturesOfTheFormAreWritten) {
  Formulario f;
  Abrir(f);
  for (const auto& [fila, nombre] : std::vector<std::pair<int, std::string>>{
           {27, "frmTablas_UnidadNegocio.png"}, {17, "frmTablas_PoliticaPrecios.png"}, {8, "frmTablas_Deposito.png"}}) {
    f.Elegir(fila);
    const fs::path png = RutaImagen(nombre);
    // Removes the picture of an earlier run, which could otherwise pass for a new one. A file that
    // is not there is no error.
    fs::remove(png);
    ASSERT_TRUE(ui::GuardarImagen(f, png.string())) << nombre;
    // Reads the file back from disk to check that it decodes; an image of one single colour would
    // mean that nothing was drawn.
    QImage img(QString::fromStdString(png.string()));
    ASSERT_FALSE(img.isNull()) << nombre;
    EXPECT_FALSE(UnSoloColor(img)) << nombre;
  }
}

}  // namespace
}  // namespace kes::test
