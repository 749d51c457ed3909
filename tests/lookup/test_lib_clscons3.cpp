// The lookup request object with the list dialog: what the dialog receives, what comes back,
// and what a request leaves behind.
#include <gtest/gtest.h>

#include "common/ui/simular.h"
#include "lookup/lib_frmcons3tree.h"
#include "tests/lookup/base_consultas.h"

using namespace kes;

namespace {

// The dialogs run without an operator: formularios.Al registers what to do when the next dialog of
// that type opens, and the request then runs that handler before it returns. The handler therefore
// has to be registered before ConsultaSearch is called.
class ClsCons3 : public test::BaseConsultas {
 protected:
  void SetUp() override { Demo(); }

  static bool HayDialogoLista() {
    for (ui::Formulario* f : ui::Forms())
      if (dynamic_cast<Lib_FrmCons3*>(f)) return true;
    return false;
  }
  // Row `fila` of the list, clicked.
  static ui::ListItem& Elegir(Lib_FrmCons3& d, int fila) {
    // ListItems counts from 1, so fila 1 is the first row.
    ui::ListItem& item = d.ListView1.ListItems(fila);
    ui::ClicFila(d.ListView1, item);
    return item;
  }
};

TEST_F(ClsCons3, ListDialogReceivesTheRequestAndHandsBackTheChoice) {
  DefinicionesPorDefecto();
  Lib_ClsCons3& cons = gClsCons3();
  cons.CampoDevuelto = "CODIGO";
  cons.UsaCantidades = true;
  cons.CmpsDevueltos->push_back("CONTACTO");
  // A second handle to the same column list, not a copy of its texts. The later comparisons with
  // it show that the dialog and the finished request still use that very list, even after its
  // contents are gone.
  ColeccionTextos pedidas = cons.CmpsDevueltos;
  // Both strings go in by pointer and are rewritten by the request: the empty campo receives the
  // search column taken from the definition, and the condition comes back wrapped in parentheses.
  std::string campo, where = "Dada_De_Baja = 0";
  std::string codigo, contacto;
  Lib_FrmCons3* visto = nullptr;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    visto = &d;
    EXPECT_EQ(d.StkNivel1, Variant("32768"));
    EXPECT_EQ(d.StkNivel4, Variant("8421504"));
    EXPECT_EQ(d.MuestraStock, "SI");
    EXPECT_TRUE(d.CfgUsaConsultaLIKE);
    EXPECT_FALSE(d.OrdenarPorLwv);  // the statement is ordered
    EXPECT_EQ(d.FiltroInicial, "Ferreter");
    EXPECT_EQ(d.CampoBusqueda, "RAZON_SOCIAL");
    // RAZON_SOCIAL and CODIGO come from the definition, and CONTACTO is added because
    // CmpsDevueltos asked for it. The caller's condition stands where the default filter would be.
    EXPECT_EQ(d.SQL,
              "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE  (Dada_De_Baja = 0)  "
              "ORDER BY RAZON_SOCIAL ");  // the load appends one blank
    EXPECT_EQ(d.gConnString, gDbDll().gConnString);
    EXPECT_EQ(d.CampoDevuelto, "CODIGO");
    EXPECT_FALSE(d.CheckBoxes);
    EXPECT_TRUE(d.UsaCantidades);
    EXPECT_EQ(d.ValoresDefault, "@10");
    EXPECT_EQ(d.CmpsDevueltos, pedidas);
    ASSERT_GE(d.ListView1.ListItems.Count(), 3);
    ui::ListItem& item = Elegir(d, 3);
    // The row's own text is the first column, RAZON_SOCIAL, so SubItems(1) is CODIGO and
    // SubItems(2) is CONTACTO.
    codigo = item.SubItems(1);
    contacto = item.SubItems(2);
    ui::Clic(d.CmdAceptar);
  });
  cons.ConsultaSearch("VT_CLIENTES", cons.CmpsDevueltos, "Ferreter", &campo, &where, "", false, "@10");
  // The pointer only proves that the handler ran. The dialog no longer exists here, so it must not
  // be dereferenced.
  ASSERT_NE(visto, nullptr);
  EXPECT_EQ(cons.ValorDevuelto, Variant(codigo));
  ASSERT_TRUE(cons.Valores);
  // The column named in CampoDevuelto travels in ValorDevuelto, while Valores holds just the extra
  // columns listed in CmpsDevueltos.
  EXPECT_EQ(*cons.Valores, std::vector<std::string>{contacto});
  EXPECT_TRUE(cons.Cantidades);
  EXPECT_EQ(campo, "RAZON_SOCIAL");
  EXPECT_EQ(where, " (Dada_De_Baja = 0) ");
  // The request's leftovers: CampoDevuelto cleared, the shared column list kept and emptied,
  // the dialog gone.
  EXPECT_EQ(cons.CampoDevuelto, "");
  EXPECT_EQ(cons.CmpsDevueltos, pedidas);
  EXPECT_TRUE(cons.CmpsDevueltos->empty());
  EXPECT_FALSE(HayDialogoLista());
  EXPECT_EQ(formularios.Mostrados().size(), 1u);
}

TEST_F(ClsCons3, CancelledMultiSelectionLeavesNothingAndResetsChecks) {
  Lib_ClsCons3& cons = gClsCons3();
  cons.Checks = true;
  cons.CampoDevuelto = "IdBanco";
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    EXPECT_TRUE(d.CheckBoxes);
    // This statement has no ORDER BY, so the list view is asked to do the sorting, unlike in the
    // definition-built request above.
    EXPECT_TRUE(d.OrdenarPorLwv);
    ASSERT_GT(d.ListView1.ListItems.Count(), 0);
    // The ticks that ValoresDefault set at load are cleared by the request.
    for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) EXPECT_FALSE(d.ListView1.ListItems(i).Checked());
    ui::MarcarFila(d.ListView1, d.ListView1.ListItems(1), true);
    ui::Clic(d.CmdCancelar);
  });
  // The column list, the search field and the condition may each be null when the caller has
  // nothing to pass and wants nothing back.
  cons.ConsultaSearch("select IdBanco, Descripcion from V_TA_BANCOS", nullptr, "", nullptr, nullptr, "", false,
                      "   7|  11|");
  // Cancelling stores an empty text, which differs from the Empty variant a newly built object
  // holds. Callers can compare with "" after any cancelled request.
  EXPECT_EQ(cons.ValorDevuelto, Variant(""));
  EXPECT_TRUE(cons.ValorDevuelto.EsTexto());
  // A null collection marks the cancelled request; an accepted one leaves a collection, even if it
  // has no elements.
  EXPECT_FALSE(cons.Valores);
  EXPECT_FALSE(cons.Checks);
  EXPECT_EQ(cons.CampoDevuelto, "");
}

TEST_F(ClsCons3, MultiSelectionReturnsTheTickedCodes) {
  Lib_ClsCons3& cons = gClsCons3();
  cons.Checks = true;
  cons.CampoDevuelto = "IdBanco";
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    ui::MarcarFila(d.ListView1, d.ListView1.ListItems(1), true);
    ui::MarcarFila(d.ListView1, d.ListView1.ListItems(3), true);
    ui::Clic(d.CmdAceptar);
  });
  // The ORDER BY fixes the row positions, so ticking rows 1 and 3 yields the codes 7 and 14 in
  // that order.
  cons.ConsultaSearch("select IdBanco, Descripcion from V_TA_BANCOS order by IdBanco");
  ASSERT_TRUE(cons.Valores);
  EXPECT_EQ(*cons.Valores, (std::vector<std::string>{"7", "14"}));
  EXPECT_FALSE(cons.Checks);
}

// A request that ends without a dialog never hands back the previous lookup's choice.
TEST_F(ClsCons3, RequestEndingEarlyClearsThePreviousChoice) {
  // The second definition has a single column, so with no search field from the caller there is
  // nothing to order by and the request stops at a message instead of a dialog.
  Definiciones({{"BANCOS", "V_TA_BANCOS", "|DESCRIPCION|IDBANCO|", ""}, {"CAJAS", "V_TA_Cajas", "|DESCRIPCION|", ""}});
  Lib_ClsCons3& cons = gClsCons3();
  cons.CampoDevuelto = "IDBANCO";
  cons.CmpsDevueltos->push_back("DESCRIPCION");
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    Elegir(d, 1);
    ui::Clic(d.CmdAceptar);
  });
  cons.ConsultaSearch("V_TA_BANCOS", cons.CmpsDevueltos);
  // Confirms that the first lookup really left a choice behind; otherwise the checks for cleared
  // values below would pass without proving anything.
  ASSERT_FALSE(cons.ValorDevuelto.ToText().empty());
  ASSERT_TRUE(cons.Valores && !cons.Valores->empty());

  cons.CampoDevuelto = "IdCaja";
  // The first request emptied the list, so this is its one element, and the size of 1 at the end
  // shows that the failed request did not touch it.
  cons.CmpsDevueltos->push_back("IdCaja");
  // The answer has to be queued before the request, because the message box opens inside
  // ConsultaSearch.
  guion.Responder(vb::OK);
  cons.ConsultaSearch("V_TA_Cajas", cons.CmpsDevueltos);
  EXPECT_EQ(guion.Ultima().prompt, "Debe configurar la consulta para esta tabla");
  EXPECT_EQ(cons.ValorDevuelto, Variant(""));
  EXPECT_FALSE(cons.Valores);
  EXPECT_FALSE(cons.Cantidades);
  // Without a dialog the request's own settings stay.
  EXPECT_EQ(cons.CampoDevuelto, "IdCaja");
  EXPECT_EQ(cons.CmpsDevueltos->size(), 1u);
}

TEST_F(ClsCons3, EmptyConnectionStringIsTakenFromTheMainConnection) {
  Lib_ClsCons3& cons = gClsCons3();
  ASSERT_TRUE(cons.gConnString.empty());
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    EXPECT_EQ(d.gConnString, gDbDll().gConnString);
    ui::Clic(d.CmdCancelar);
  });
  cons.ConsultaSearch("select * from V_TA_BANCOS");
  // The borrowed string is stored in the object, so later requests on it find the string already
  // set.
  EXPECT_EQ(cons.gConnString, gDbDll().gConnString);

  // A second object for another connection keeps its own string.
  Lib_ClsCons3 otra;
  otra.gConnString = "Provider=otra";
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    EXPECT_EQ(d.gConnString, "Provider=otra");
    ui::Clic(d.CmdCancelar);
  });
  otra.ConsultaSearch("select * from V_TA_BANCOS");
}

TEST_F(ClsCons3, TreeDialogReceivesTheRequestAndHandsBackTheChoice) {
  DefinicionesPorDefecto();
  Lib_ClsCons3& cons = gClsCons3();
  cons.CampoDevuelto = "IDFAMILIA";
  // The tree lookup has to drop this collection, or a caller would read quantities that belong to
  // another request.
  cons.Cantidades = NuevaColeccion<double>();  // from an earlier list lookup
  formularios.Al<Lib_FrmCons3Tree>([&](Lib_FrmCons3Tree& d) {
    EXPECT_EQ(d.CampoDevuelto, "IDFAMILIA");
    EXPECT_FALSE(d.CheckBoxes);
    // Node keys are the letter A followed by the code: clicking "A101" returns "101", and ticking
    // "A1101" further down returns "1101".
    ui::ClicNodo(d.TreeV, d.TreeV.Nodes("A101"));
    ui::Clic(d.CmdAceptar);
  });
  cons.ConsultaSearch("select IdFamilia, Descripcion from V_TA_FAMILIAS", nullptr, "", nullptr, nullptr, "", true);
  EXPECT_EQ(cons.ValorDevuelto.Texto(), "101");
  // An accepted single choice with no extra columns gives a collection that exists but is empty,
  // which sets it apart from a cancelled request.
  ASSERT_TRUE(cons.Valores);
  EXPECT_TRUE(cons.Valores->empty());
  EXPECT_FALSE(cons.Cantidades);
  EXPECT_EQ(cons.CampoDevuelto, "");
  EXPECT_EQ(formularios.Mostrados().size(), 1u);

  // Multi-selection: the statement as built, the ticked codes back, Checks reset.
  cons.CampoDevuelto = "CODIGO";
  cons.Checks = true;
  std::string sql;
  formularios.Al<Lib_FrmCons3Tree>([&](Lib_FrmCons3Tree& d) {
    sql = d.SQL;
    EXPECT_TRUE(d.CheckBoxes);
    ui::MarcarNodo(d.TreeV, d.TreeV.Nodes("A1101"), true);
    ui::Clic(d.CmdAceptar);
  });
  // The condition needs a variable because the request writes through the pointer. A complete
  // statement keeps its own text and gets the wrapped condition appended after WHERE.
  std::string where = "Nivel >= 3";
  cons.ConsultaSearch("select Codigo, Descripcion from MA_CUENTAS", nullptr, "", nullptr, &where, "", true);
  EXPECT_EQ(sql, "select Codigo, Descripcion from MA_CUENTAS WHERE  (Nivel >= 3) ");
  ASSERT_TRUE(cons.Valores);
  ASSERT_FALSE(cons.Valores->empty());
  EXPECT_EQ(cons.Valores->front(), "1101");
  EXPECT_FALSE(cons.Checks);

  // Cancelled: nothing comes back.
  formularios.Al<Lib_FrmCons3Tree>([&](Lib_FrmCons3Tree& d) { ui::Clic(d.CmdCancelar); });
  cons.ConsultaSearch("select Codigo, Descripcion from MA_CUENTAS", nullptr, "", nullptr, nullptr, "", true);
  EXPECT_EQ(cons.ValorDevuelto, Variant(""));
  EXPECT_FALSE(cons.Valores);
}

TEST_F(ClsCons3, SharedInstanceLivesUntilReleased) {
  Lib_ClsCons3* a = &gClsCons3();
  a->gRutaMascaraConsultas = "x";
  EXPECT_EQ(&gClsCons3(), a);
  LiberarClsCons3();
  // The new instance is recognised by its empty path and not by its address, since the allocator
  // may hand out the same address again.
  EXPECT_EQ(gClsCons3().gRutaMascaraConsultas, "");
}

}  // namespace
