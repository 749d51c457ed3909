// F5 on the payments tab: nothing before a payment editor or on an editor without a lookup,
// the cheques in portfolio of the series column in suppliers mode, and the lookups scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texto.h"
#include "lookup/lib_frmcons3.h"
#include "tests/totals/base_entrada_pagos.h"

namespace kes::test {
namespace {

class ConsultasPagos : public BaseEntradaPagos {
 protected:
  // Accepts the lookup's row that has `valor` in one of its columns.
  static void Elegir(Lib_FrmCons3& d, const std::string& valor) {
    ui::ListView::Elementos& filas = d.ListView1.ListItems;
    for (int i = 1; i <= filas.Count(); ++i) {
      ui::ListItem& it = filas(i);
      bool esta = Trim(it.Text()) == valor;
      for (int c = 1; c < d.ListView1.ColumnHeaders.Count(); ++c) esta = esta || Trim(it.SubItems(c)) == valor;
      if (esta) {
        ui::ClicFila(d.ListView1, it);
        ui::Clic(d.CmdAceptar);
        return;
      }
    }
    ADD_FAILURE() << "no row with " << valor;
    ui::Clic(d.CmdCancelar);
  }
  // The first column of every row, in the lookup's order.
  static std::vector<std::string> Primeras(Lib_FrmCons3& d) {
    std::vector<std::string> r;
    for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) r.push_back(Trim(d.ListView1.ListItems(i).Text()));
    return r;
  }
};

TEST_F(ConsultasPagos, NothingBeforeAPaymentEditorNorOnAnEditorWithoutALookup) {
  estado.EditorActivo() = nullptr;  // no payment editor has taken part yet
  f.CmdConsultar();
  ui::Clic(f.CmdConsulta);

  // The amount box and the grid's number, amount and clearing cells: no Tag, no account.
  f.TextPropiedades(f.TxtAux2, col::Importe);
  estado.EditorActivo() = &f.TxtAux2;
  f.TxtAux2.Text("12");
  f.CmdConsultar();
  EXPECT_EQ(f.TxtAux2.Text(), "12");
  Lineas({{"CH", "5"}});
  for (long c : {col::Numero, col::Importe, col::Clearing}) {
    SCOPED_TRACE("column " + std::to_string(c));
    ui::ClicCelda(g, 1, c);
    ASSERT_EQ(estado.EditorActivo(), &e);
    f.CmdConsultar();
    EXPECT_FALSE(e.Visible());
  }
  // The series in sales mode.
  ui::ClicCelda(g, 1, col::Serie);
  e.Text("A");
  f.CmdConsultar();
  EXPECT_EQ(e.Text(), "A");
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_TRUE(formularios.Mostrados().empty());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ConsultasPagos, InSuppliersModeTheSeriesLooksUpTheCheques) {
  f.pEsProveedores = true;
  Lineas({{"CH", ""}});
  ui::ClicCelda(g, 1, col::Serie);

  // Closed without a choice: nothing changes.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  f.CmdConsultar();
  EXPECT_EQ(g.Rows(), 2);

  std::vector<std::string> vencimientos;
  std::string sql;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    sql = d.SQL;
    EXPECT_EQ(d.CampoDevuelto, "NROCOMPROBANTEBANCARIO");
    vencimientos = Primeras(d);
    Elegir(d, "C-0077");
  });
  // The editor open on the series with a typed text.
  ui::Teclear(g, "x");
  ASSERT_TRUE(e.Visible());
  ui::Clic(f.CmdConsulta);
  EXPECT_TRUE(ContieneSinCaso(sql, "FROM V_ChequesEnCartera")) << sql;
  EXPECT_TRUE(ContieneSinCaso(sql, "ORDER BY V_ChequesEnCartera.VENCIMIENTO")) << sql;
  ASSERT_EQ(vencimientos.size(), 5u);
  EXPECT_TRUE(vencimientos[0].starts_with("10/02/2025")) << vencimientos[0];
  EXPECT_TRUE(vencimientos[4].starts_with("05/05/2025")) << vencimientos[4];

  // The row is the cheque's, a row was added and the editor holds the line's account.
  EXPECT_EQ(Trim(g.TextMatrix(1, col::CodBanco)), "20");
  EXPECT_EQ(g.TextMatrix(1, col::Banco), "Banco de la Provincia de Córdoba");
  EXPECT_EQ(g.TextMatrix(1, col::Serie), "C");
  EXPECT_EQ(g.TextMatrix(1, col::Numero), "0077");
  EXPECT_EQ(g.TextMatrix(1, col::Clearing), "72");
  EXPECT_EQ(Trim(g.TextMatrix(1, col::Cpte)), "CH");
  EXPECT_EQ(Trim(g.TextMatrix(1, col::AuxCuentaOrigen)), "4");
  EXPECT_EQ(Trim(e.Text()), "CH");
  EXPECT_FALSE(e.Visible()) << "closed without writing over the cheque's series";
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "8000,00");
  // Down took the row the cheque added; Insert is the text box's and adds none.
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), col::Cpte);
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "");
  EXPECT_EQ(formularios.Pendientes(), 0u);
  EXPECT_TRUE(guion.Cajas().empty());
}

// The account lookup on the code column: the chosen code is validated and Enter moves on by
// the line's kind; closed without a choice the empty code is refused.
TEST_F(ConsultasPagos, OnTheCodeTheAccountLookupWritesTheCodeValidatesItAndMovesOn) {
  const struct {
    const char* cuenta;
    long siguiente;
  } casos[] = {{"EF", col::Importe}, {"CH", col::CodBanco}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta);
    Lineas({{"", ""}});
    TeclearCelda(1, col::Cpte, "Z");
    formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
      EXPECT_EQ(d.CampoDevuelto, "CodigoOpcional");
      Elegir(d, c.cuenta);
    });
    ui::PulsarTecla(e, ui::vbKeyF5);
    EXPECT_EQ(g.TextMatrix(1, col::Cpte), c.cuenta);
    EXPECT_FALSE(g.TextMatrix(1, col::Descripcion).empty());
    EXPECT_FALSE(e.Visible());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), c.siguiente);
  }
  EXPECT_TRUE(guion.Cajas().empty());

  Lineas({{"", ""}});
  TeclearCelda(1, col::Cpte, "Z");
  formularios.Al<Lib_FrmCons3>([](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  guion.Responder(vb::OK);
  ui::PulsarTecla(e, ui::vbKeyF5);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_TRUE(guion.Ultima().prompt.starts_with("Debe informar el Medio de Pago")) << guion.Ultima().prompt;
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(e.Text(), "");
  EXPECT_EQ(g.Col(), col::Cpte);
  EXPECT_EQ(formularios.Pendientes(), 0u);
}

// The banks by description, the chosen code written trimmed and validated; the due date has
// no lookup and keeps its text, then Enter; from the totals tab, the lookup of the payment
// cell edited last.
TEST_F(ConsultasPagos, TheBankLookupTheDueDateAndF5FromTheTotalsTab) {
  Lineas({{"CH", ""}});
  ui::ClicCelda(g, 1, col::CodBanco);
  std::vector<std::string> bancos;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    EXPECT_EQ(Trim(d.SQL), "SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION");
    EXPECT_EQ(d.CampoDevuelto, "IDBANCO");
    bancos = Primeras(d);
    Elegir(d, "Banco de la Nación Argentina");
  });
  ui::PulsarTecla(g, ui::vbKeyF5);
  ASSERT_EQ(bancos.size(), 7u);
  EXPECT_EQ(bancos.front(), "Banco BBVA Argentina");
  EXPECT_EQ(bancos.back(), "Banco Santander Argentina");
  EXPECT_EQ(g.TextMatrix(1, col::CodBanco), "11");
  EXPECT_EQ(g.TextMatrix(1, col::Banco), "Banco de la Nación Argentina");
  EXPECT_EQ(g.Col(), col::Serie);

  TeclearCelda(1, col::Vencimiento, "1");
  ui::Teclear(e, "0/03/2025");
  ui::PulsarTecla(e, ui::vbKeyF5);
  EXPECT_EQ(g.TextMatrix(1, col::Vencimiento), "10/03/2025");
  EXPECT_EQ(g.Col(), col::Importe);
  EXPECT_TRUE(formularios.Mostrados().size() == 1u) << "no lookup for the date";

  ui::ClicCelda(g, 1, col::CodBanco);
  f.SSTab1->Tab(0);
  ASSERT_EQ(estado.EditorActivo(), &e);
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    EXPECT_EQ(d.CampoDevuelto, "IDBANCO");
    Elegir(d, "Banco de Galicia y Buenos Aires");
  });
  ui::PulsarTecla(f, ui::vbKeyF5);
  EXPECT_EQ(Trim(e.Text()), "7");
  EXPECT_EQ(formularios.Pendientes(), 0u);
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
