// The master-tables form's design and the layout of its detail area for each table, whichever
// table was open before.
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/diseno.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

TEST(DisenoTablas, TheFormKeepsItsDesign) {
  Formulario f;
  CompararDiseno(f, "tables");
  EXPECT_EQ(f.TxtFields.Count(), 35);
  EXPECT_EQ(f.TxtFields.UBound(), 34);
  EXPECT_TRUE(f.Picture1.Stretch());
  EXPECT_FALSE(f.RchDesc.Visible());
  EXPECT_TRUE(f.OptTipoPercepcion(1).Value());
  EXPECT_TRUE(f.CmdBuscarRutaRPT.Existe(2));
  EXPECT_EQ(f.CmdBuscarRutaRPT.Count(), 1);
  EXPECT_EQ(f.CmbBuscarCert.Count(), 2);
}

using Disposicion = BaseTablas;

// What the operator sees of the parts that some tables add (besides code and description).
std::set<std::string> Vistos(Formulario& f) {
  const std::map<std::string, ui::Control*> partes = {
      {"dias", &f.TxtFields(2)},
      {"dias:", &f.lblLabels(2)},
      {"recargo", &f.TxtFields(8)},
      {"recargo:", &f.lblLabels(8)},
      {"dtomaximo", &f.TxtFields(27)},
      {"dtomaximo:", &f.LblDtoMaximo},
      {"ventas", &f.chkHabilitadoVentas},
      {"compras", &f.chkHabilitadoCompras},
      {"vencimientos", &f.CmdVencimientos},
      {"unegocio", &f.TxtFields(19)},
      {"compartido", &f.chkDepCompartido},
      {"empresas", &f.FrmEmpresas},
      {"motivostock", &f.FrmMotivoStock},
      {"ncpe", &f.chkHabNCPE},
      {"percepcion", &f.FrmPercepcion},
      {"politicas", &f.FrmPoliticas},
      {"aplicarpolitica", &f.CmdAplicarPolitica},
      {"rtf", &f.RchDesc},
      {"color", &f.TxtFields(28)},
      {"cmdcolor", &f.CmdColor},
      {"imagen", &f.FrmImagen},
      {"pesable", &f.chkPesable},
      {"tarifa", &f.FrmTarifa},
      {"deposito", &f.frmDeposito},
      {"agente", &f.chkAgenteRetPercp},
  };
  std::set<std::string> r;
  for (const auto& [nombre, c] : partes)
    if (c->Widget()->isVisible()) r.insert(nombre);
  return r;
}

// The fields of a frame that the operator cannot see while the frame shows.
std::vector<int> CamposOcultos(Formulario& f, ui::Frame& marco) {
  std::vector<int> r;
  for (ui::TextBox& t : f.TxtFields)
    if (&t.Container() == static_cast<ui::Contenedor*>(&marco) && t.Widget()->isHidden()) r.push_back(t.Index());
  return r;
}

TEST_F(Disposicion, EachTableShowsItsOwnPartsWhateverWasOpenBefore) {
  const std::map<std::string, std::set<std::string>> propias = {
      {"V_Ta_Cajas", {"unegocio"}},
      {"TA_CLASIFICACIONES", {"color", "cmdcolor"}},
      {"V_TA_Cpra_Vta",
       {"dias", "dias:", "recargo", "recargo:", "dtomaximo", "dtomaximo:", "ventas", "compras", "vencimientos"}},
      {"V_TA_Deposito", {"unegocio", "compartido", "empresas"}},
      {"V_TA_MotivoStock", {"motivostock"}},
      {"V_TA_MotivoCpra", {"ncpe"}},
      {"V_Ta_Percepcion", {"percepcion"}},
      {"V_Ta_PoliticaPrecios", {"politicas", "aplicarpolitica"}},
      {"Ta_Tipicos", {"rtf"}},
      {"V_TA_Rubros", {"color", "cmdcolor", "imagen", "pesable"}},
      {"V_TA_TarifaFlete", {"tarifa"}},
      {"V_TA_UnidadNegocio", {"deposito", "agente"}},
  };
  Formulario f;
  Abrir(f);
  // The tables that hide fields come before those whose frames must show all of theirs, and
  // the purchase and sale conditions before a table that shows nothing.
  std::vector<int> orden = {3, 0, 17, 8, 16, 11, 17, 27, 16, 8, 3, 22, 27};
  for (int i = 0; i < tablas::kFilasCatalogo; ++i) orden.push_back(i);
  for (int fila : orden) {
    f.Elegir(fila);
    const std::string tabla = f.CatalogoTablas[static_cast<size_t>(fila)].Tabla;
    SCOPED_TRACE(tabla);
    EXPECT_EQ(f.TablaActiva, tabla);
    auto it = propias.find(tabla);
    EXPECT_EQ(Vistos(f), it == propias.end() ? std::set<std::string>{} : it->second);
    EXPECT_TRUE(f.TxtFields(0).Widget()->isVisible());
    EXPECT_TRUE(f.TxtFields(1).Widget()->isVisible());
    for (ui::Frame* m : {&f.FrmEmpresas, &f.FrmMotivoStock, &f.frmDeposito, &f.FrmTarifa}) {
      if (m->Widget()->isVisible()) {
        EXPECT_EQ(CamposOcultos(f, *m), std::vector<int>{}) << m->Name();
      }
    }
  }
}

TEST_F(Disposicion, ThePoliciesAndPerceptionsHideAndDisableEveryOtherField) {
  Formulario f;
  Abrir(f, "V_Ta_PoliticaPrecios");
  for (ui::TextBox& t : f.TxtFields) {
    const bool propio = t.Index() == 1 || (t.Index() >= 3 && t.Index() <= 7) || (t.Index() >= 16 && t.Index() <= 18);
    if (t.Index() == 0 || propio) continue;
    EXPECT_FALSE(t.Visible()) << t.Index();
  }
  f.Elegir(16);
  EXPECT_TRUE(f.TxtFields(9).Visible());
  EXPECT_TRUE(f.TxtFields(10).Visible());
  for (int i : {11, 12, 13, 3, 17, 28, 20}) EXPECT_FALSE(f.TxtFields(i).Visible()) << i;
  EXPECT_FALSE(f.OptTipoPercepcion(0).Widget()->isVisible());
  // The next DetalleOn sets every field's enabled state again.
  f.DetalleOn(true);
  EXPECT_TRUE(f.TxtFields(20).Enabled());
}

TEST_F(Disposicion, TariffsBusinessUnitsAndItemGroupsArrangeTheirOwnControls) {
  Formulario f;
  Abrir(f, "V_TA_TarifaFlete");
  EXPECT_EQ(f.Campo("importe").TabIndex(), 2);
  EXPECT_EQ(f.Campo("importe").MaxLength(), 0);
  EXPECT_EQ(f.Campo("tipo").TabIndex(), 3);

  // The stock groups are read again each time; the missing fourth gives one blank.
  f.Elegir(27);
  std::vector<std::string> grupos;
  for (int i = 0; i < f.dpdGrupoUnidadNegocio.ListCount(); ++i) grupos.push_back(f.dpdGrupoUnidadNegocio.List(i));
  EXPECT_EQ(grupos, (std::vector<std::string>{"", "CENTRO", "LITORAL", "CUYO", " "}));
  gDbDll().gCnn.Execute("UPDATE TA_CONFIGURACION SET Valor = 'PATAGONIA' WHERE Clave = 'STOCK_GRUPO3_NOMBRE'");
  f.Elegir(0);
  f.Elegir(27);
  EXPECT_EQ(f.dpdGrupoUnidadNegocio.List(3), "PATAGONIA");
  EXPECT_EQ(f.lblDescCuentaContable.Caption(), "...");

  f.Elegir(21);
  EXPECT_EQ(f.FrmImagen.Left(), ui::ATwips(ui::APixeles(100)));  // 100 twips, to the pixel
  EXPECT_EQ(f.Codigo(), "15");
}

}  // namespace
}  // namespace kes::test
