// The payment grid's in-cell editor on the shown dialog: where and with what text it opens,
// the cells that never open, the foreign-currency amount, and the keys that move rows,
// remove and insert them or drop the typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texto.h"
#include "tests/totals/base_entrada_pagos.h"

namespace kes::test {
namespace {

class EditorPagos : public BaseEntradaPagos {};

TEST_F(EditorPagos, TypingOpensTheEditorOverTheCellWithTheCharacterAndADoubleClickWithTheCellsText) {
  Lineas({{"EF", "10"}});
  ui::DobleClicCelda(g, 1, col::Importe);
  ASSERT_TRUE(e.Visible());
  EXPECT_EQ(e.Text(), "10");
  EXPECT_EQ(e.SelStart(), 2);
  EXPECT_EQ(e.Left(), g.Left() + g.CellLeft());
  EXPECT_EQ(e.Top(), g.Top() + g.CellTop());
  EXPECT_EQ(e.Width(), g.CellWidth());
  EXPECT_EQ(e.Height(), g.CellHeight());
  EXPECT_EQ(e.DataField(), "MP_Importe");
  EXPECT_EQ(f.ActiveControl(), &e);
  EXPECT_EQ(estado.EditorActivo(), &e);
  EXPECT_EQ(e.BackColor(), kFondoFoco);
  EXPECT_EQ(e.ForeColor(), kLetraFoco);

  // Back on the grid the text is the cell's again and the editor hides.
  ui::Teclear(e, "5");
  ui::ClicCelda(g, 1, col::Cpte);
  EXPECT_FALSE(e.Visible());
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "105,00");  // committed, then the totals format it
  EXPECT_EQ(e.BackColor(), ui::vbWhite);

  TeclearCelda(1, col::Importe, "5");
  ASSERT_TRUE(e.Visible());
  EXPECT_EQ(e.Text(), "5");
  EXPECT_EQ(e.SelStart(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), col::Importe);
  EXPECT_EQ(f.ActiveControl(), &e);
  // The character went to the editor only: typing goes on after it.
  ui::Teclear(e, "0");
  EXPECT_EQ(e.Text(), "50");
}

TEST_F(EditorPagos, CellsThatNeverOpenByModeLineAndColumn) {
  constexpr bool kVentas = false, kProveedores = true;
  const struct {
    bool proveedores;
    const char* cpte;
    long columna;
    bool abre;
  } casos[] = {
      // Sales: the descriptions never; cash-like and card lines only code and amount.
      {kVentas, "EF", col::Descripcion, false}, {kVentas, "EF", col::Banco, false},
      {kVentas, "EF", col::CodBanco, false},    {kVentas, "EF", col::Serie, false},
      {kVentas, "EF", col::Numero, false},      {kVentas, "EF", col::Vencimiento, false},
      {kVentas, "EF", col::Clearing, false},    {kVentas, "EF", col::Cpte, true},
      {kVentas, "EF", col::Importe, true},      {kVentas, "EF", col::AuxMedioDePago, true},
      {kVentas, "RI", col::Numero, false},      {kVentas, "TJ", col::CodBanco, false},
      {kVentas, "TJ", col::Importe, true},
      // A cheque opens everything but the descriptions, also its amount and due date.
      {kVentas, "CH", col::CodBanco, true},     {kVentas, "CH", col::Serie, true},
      {kVentas, "CH", col::Vencimiento, true},  {kVentas, "CH", col::Importe, true},
      {kVentas, "CH", col::Clearing, true},     {kVentas, "CH", col::Descripcion, false},
      // Vouchers of the mode: no series and no clearing.
      {kVentas, "NC", col::Serie, false},       {kVentas, "cb", col::Clearing, false},
      {kVentas, "NC", col::Numero, true},       {kVentas, "NC", col::Importe, true},
      {kVentas, "PG", col::Serie, true},        {kVentas, "", col::CodBanco, true},
      // Suppliers: also column 15; a cheque out of the portfolio keeps its date, amount and
      // clearing; a bank account's own cheque opens them.
      {kProveedores, "CH", col::AuxMedioDePago, false}, {kProveedores, "CH", col::Banco, false},
      {kProveedores, "EF", col::CodBanco, false},       {kProveedores, "EF", col::Importe, true},
      {kProveedores, "TJ", col::Clearing, false},       {kProveedores, "CH", col::Vencimiento, false},
      {kProveedores, "CH", col::Importe, false},        {kProveedores, "CH", col::Clearing, false},
      {kProveedores, "CH", col::CodBanco, true},        {kProveedores, "CH", col::Serie, true},
      {kProveedores, "CH", col::Numero, true},          {kProveedores, "BN", col::Vencimiento, true},
      {kProveedores, "BN", col::Importe, true},         {kProveedores, "BN", col::Clearing, true},
      {kProveedores, "PG", col::Serie, false},          {kProveedores, "ncc", col::Clearing, false},
      {kProveedores, "PG", col::Numero, true},          {kProveedores, "NC", col::Serie, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.proveedores ? "suppliers " : "sales ") + c.cpte + " column " +
                 std::to_string(c.columna));
    f.pEsProveedores = c.proveedores;
    Lineas({{c.cpte, ""}});
    e.Visible(false);
    g.SetFocus();
    g.Row(1);
    g.Col(c.columna);
    ui::Teclear(g, "1");
    EXPECT_EQ(e.Visible(), c.abre);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), c.columna);
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(EditorPagos, AForeignCurrencyAmountMovesToTheNextRowAndACashInvoiceGetsTheDefaultLine) {
  for (bool contado : {false, true}) {
    SCOPED_TRACE(contado ? "cash invoice" : "credit");
    f.pEsFacturaContado = contado;
    Lineas({{"DO", "150"}});
    g.TextMatrix(1, col::Moneda, "2");
    e.Visible(false);
    TeclearCelda(1, col::Importe, "5");
    EXPECT_FALSE(e.Visible());
    EXPECT_EQ(g.TextMatrix(1, col::Importe), "150,00");  // as the totals write it
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), col::Cpte);
    // The change of 50 as the default cash line, only for a cash invoice.
    EXPECT_EQ(g.TextMatrix(2, col::Cpte), contado ? "EF" : "");
    EXPECT_EQ(g.TextMatrix(2, col::Importe), contado ? "-50,00" : "");
  }
  // A currency of 1 is the local one: the editor opens.
  Lineas({{"EF", "150"}});
  g.TextMatrix(1, col::Moneda, "1");
  TeclearCelda(1, col::Importe, "5");
  EXPECT_TRUE(e.Visible());
}

// The cells Enter visits on a line of each kind, from column 0 on, until the line is left.
TEST_F(EditorPagos, EnterMovesThroughTheCellsOfTheLine) {
  const struct {
    const char* cpte;
    std::vector<long> columnas;
  } casos[] = {
      {"EF", {col::Cpte, col::Importe}},
      {"TJ", {col::Cpte, col::Importe}},
      {"CH", {col::Cpte, col::CodBanco, col::Serie, col::Numero, col::Vencimiento, col::Importe, col::Clearing}},
      {"NC", {col::Cpte, col::CodBanco, col::Serie, col::Numero, col::Importe}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cpte);
    for (bool ultima : {true, false}) {
      SCOPED_TRACE(ultima ? "last row" : "a row below");
      Lineas({{c.cpte, "10"}});
      if (!ultima) g.Rows(3);
      g.Row(1);
      g.Col(col::Cpte);
      for (long esperada : c.columnas) {
        ASSERT_EQ(g.Row(), 1);
        ASSERT_EQ(g.Col(), esperada);
        f.EditKeyCode(g, e, ui::vbKeyReturn, 0);
      }
      EXPECT_EQ(g.Rows(), 3);
      EXPECT_EQ(g.Row(), 2);
      EXPECT_EQ(g.Col(), col::Cpte);
    }
  }
}

// Typed cell by cell and confirmed with Enter: each value goes through its validation, and
// Enter takes the next cell of the line, then the next row (appended on the last row). The
// cells listed as closed do not open where the walk stops.
TEST_F(EditorPagos, EnterThroughValidatedCellsTakesTheNextCellOfEachKindOfLine) {
  constexpr bool kVentas = false, kProveedores = true;
  struct Paso {
    long columna;
    const char* texto;
  };
  const struct {
    const char* nombre;
    bool proveedores;
    const char* cpte;  // the line's code before the walk; empty: typed at column 0
    std::vector<Paso> pasos;
    long filaFinal, columnaFinal;
    std::vector<long> cerradas;
  } casos[] = {
      {"cash", kVentas, "", {{col::Cpte, "EF"}, {col::Importe, "10"}}, 2, col::Cpte, {}},
      {"cheque",
       kVentas,
       "",
       {{col::Cpte, "CH"},
        {col::CodBanco, "11"},
        {col::Serie, "A"},
        {col::Numero, "1234"},
        {col::Vencimiento, "10/03/2025"},
        {col::Importe, "50"},
        {col::Clearing, "48"}},
       2,
       col::Cpte,
       {}},
      {"credit note", kVentas, "NC", {{col::Numero, "77"}, {col::Importe, "20"}}, 2, col::Cpte,
       {col::Serie, col::Clearing}},
      // The number finds the cheque in the portfolio, which fills the line and adds a row.
      {"suppliers' portfolio cheque",
       kProveedores,
       "",
       {{col::Cpte, "CH"}, {col::CodBanco, "11"}, {col::Serie, "A"}, {col::Numero, "1234"}},
       1,
       col::Vencimiento,
       {col::Vencimiento, col::Importe, col::Clearing}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    f.pEsProveedores = c.proveedores;
    Lineas({{c.cpte, ""}});
    g.TextMatrix(1, col::Descripcion, "");
    e.Visible(false);
    ui::ClicCelda(g, 1, c.pasos.front().columna);
    for (const Paso& p : c.pasos) {
      SCOPED_TRACE(std::string("typing ") + p.texto);
      ASSERT_EQ(g.Row(), 1);
      ASSERT_EQ(g.Col(), p.columna);
      const std::string texto = p.texto;
      ui::Teclear(g, texto.substr(0, 1));
      ASSERT_TRUE(e.Visible());
      ui::Teclear(e, texto.substr(1));
      ASSERT_EQ(e.Text(), texto);
      ui::PulsarTecla(e, ui::vbKeyReturn);
      ASSERT_FALSE(estado.Error());
      EXPECT_FALSE(e.Visible());
    }
    EXPECT_EQ(g.Row(), c.filaFinal);
    EXPECT_EQ(g.Col(), c.columnaFinal);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(Trim(g.TextMatrix(1, col::Cpte)), c.cpte[0] ? c.cpte : c.pasos.front().texto);
    for (const Paso& p : c.pasos) {
      if (p.columna == col::Cpte || p.columna == col::Importe) continue;
      EXPECT_EQ(g.TextMatrix(1, p.columna), p.texto);
    }
    for (long cerrada : c.cerradas) {
      SCOPED_TRACE("closed column " + std::to_string(cerrada));
      TeclearCelda(1, cerrada, "1");
      EXPECT_FALSE(e.Visible());
    }
    EXPECT_TRUE(guion.Cajas().empty());
  }
  // What the validations wrote on the way: the cash line's account, the cheque's bank.
  f.pEsProveedores = false;
  Lineas({{"", ""}});
  TeclearCelda(1, col::Cpte, "E");
  ui::Teclear(e, "F");
  ui::PulsarTecla(e, ui::vbKeyReturn);
  EXPECT_EQ(g.TextMatrix(1, col::Descripcion), "Caja en pesos");
  Lineas({{"CH", ""}});
  TeclearCelda(1, col::CodBanco, "1");
  ui::Teclear(e, "1");
  ui::PulsarTecla(e, ui::vbKeyReturn);
  EXPECT_EQ(g.TextMatrix(1, col::Banco), "Banco de la Nación Argentina");
  EXPECT_EQ(g.Col(), col::Serie);
}

// Enter commits the editor's text before it chooses the next cell: a code typed on an
// empty line is the line's class already.
TEST_F(EditorPagos, EnterCommitsTheTextBeforeTheMove) {
  std::string alEntrar;
  auto previo = g.EnterCell;
  g.EnterCell = [&] {
    if (g.Col() == col::Importe) alEntrar = g.TextMatrix(1, col::Cpte);
    previo();
  };
  TeclearCelda(1, col::Cpte, "E");
  ui::Teclear(e, "F");
  f.EditKeyCode(g, e, ui::vbKeyReturn, 0);
  EXPECT_FALSE(e.Visible());
  EXPECT_EQ(alEntrar, "EF");
  EXPECT_EQ(g.Col(), col::Importe);
  EXPECT_EQ(f.ActiveControl(), &g);
  g.EnterCell = previo;
}

// A refused amount leaves the editor open on its cell, and the default payment still runs.
TEST_F(EditorPagos, ARefusedAmountKeepsTheEditorAndTheDefaultPaymentStillRuns) {
  Lineas({{"EF", ""}});
  ui::DobleClicCelda(g, 1, col::Importe);
  ASSERT_TRUE(e.Visible());
  f.lblVuelto.Caption("");
  guion.Responder(vb::OK);
  ui::PulsarTecla(e, ui::vbKeyReturn);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador!!");
  EXPECT_TRUE(estado.Error());
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), col::Importe);
  EXPECT_EQ(f.lblVuelto.Caption(), "Faltante: 100,00");
}

TEST_F(EditorPagos, UpAndDownMoveWithinTheRowsAndAddNone) {
  Lineas({{"EF", "10"}, {"TJ", "20"}});
  g.Row(2);
  g.Col(col::Importe);
  f.EditKeyCode(g, e, ui::vbKeyDown, 0);
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), col::Importe);
  f.EditKeyCode(g, e, ui::vbKeyUp, 0);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), col::Importe);
  f.EditKeyCode(g, e, ui::vbKeyUp, 0);
  EXPECT_EQ(g.Row(), 1);
  f.EditKeyCode(g, e, ui::vbKeyDown, 0);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), col::Cpte);
  EXPECT_EQ(f.ActiveControl(), &g);

  // Typed in the editor, Up and Down leave the cell as Enter does: validated and committed.
  // Insert is the text box's.
  Lineas({{"EF", "10"}, {"RI", "20"}});
  TeclearCelda(1, col::Importe, "5");
  ui::PulsarTecla(e, ui::vbKeyInsert);
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(g.Rows(), 3);
  ui::PulsarTecla(e, ui::vbKeyDown);
  EXPECT_FALSE(e.Visible());
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "5,00");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), col::Cpte);
  TeclearCelda(2, col::Importe, "x");
  guion.Responder(vb::OK);
  ui::PulsarTecla(e, ui::vbKeyUp);
  EXPECT_EQ(guion.Ultima().prompt, "Campo Importe: Se requiere un valor numerico");
  EXPECT_TRUE(e.Visible()) << "refused: the editor stays";
  EXPECT_EQ(g.Row(), 2);
  e.Text("7");
  ui::PulsarTecla(e, ui::vbKeyUp);
  EXPECT_EQ(g.TextMatrix(2, col::Importe), "7,00");
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), col::Importe);
}

TEST_F(EditorPagos, EscHidesTheEditorAndKeepsTheCellsText) {
  Lineas({{"EF", "10"}});
  TeclearCelda(1, col::Importe, "7");
  ASSERT_TRUE(e.Visible());
  f.EditKeyCode(g, e, ui::vbKeyEscape, 0);
  EXPECT_FALSE(e.Visible());
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "10,00");  // as the totals write it
  EXPECT_EQ(f.ActiveControl(), &g);
}

TEST_F(EditorPagos, DeleteRemovesTheRowOrBlanksTheOnlyOneAndInsertAddsAnEmptyRowBelow) {
  Lineas({{"EF", "10"}, {"TJ", "20"}});
  ui::ClicCelda(g, 1, col::Cpte);
  ui::PulsarTecla(g, ui::vbKeyInsert);
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "");
  EXPECT_EQ(g.TextMatrix(3, col::Cpte), "TJ");
  // On the last row too.
  ui::ClicCelda(g, 3, col::Cpte);
  ui::PulsarTecla(g, ui::vbKeyInsert);
  ASSERT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.TextMatrix(4, col::Cpte), "");

  ui::ClicCelda(g, 3, col::Cpte);
  ui::PulsarTecla(g, ui::vbKeyDelete);
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "EF");
  EXPECT_EQ(g.TextMatrix(3, col::Cpte), "");
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "10,00");  // the totals follow

  Lineas({{"EF", "10"}});
  g.TextMatrix(1, col::Descripcion, "Caja en pesos");
  ui::ClicCelda(g, 1, col::Importe);
  ui::PulsarTecla(g, ui::vbKeyDelete);
  ASSERT_EQ(g.Rows(), 2);
  // Blank but for the amount, which the totals write as 0.
  for (long c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), c == col::Importe ? "0,00" : "") << "column " << c;
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "0,00");
  EXPECT_EQ(f.lblVuelto.Caption(), "Faltante: 100,00");
}

// Another grid: Delete removes a row only while more than one is left; Enter moves only
// from column 0, to the next row.
TEST_F(EditorPagos, AnotherGridKeepsItsLastRowAndAdvancesOnlyFromItsFirstColumn) {
  ui::MSFlexGrid otra{&f, "MSFlexGrid1"};
  otra.Rows(3);
  otra.Cols(4);
  otra.Row(2);
  f.MsflexKey(otra, ui::vbKeyDelete);
  EXPECT_EQ(otra.Rows(), 2);
  f.MsflexKey(otra, ui::vbKeyDelete);
  EXPECT_EQ(otra.Rows(), 2);
  otra.Row(1);
  otra.Col(2);
  f.EditKeyCode(otra, e, ui::vbKeyReturn, 0);
  EXPECT_EQ(otra.Row(), 1);
  EXPECT_EQ(otra.Col(), 2);
  otra.Col(0);
  f.EditKeyCode(otra, e, ui::vbKeyReturn, 0);
  EXPECT_EQ(otra.Rows(), 3);
  EXPECT_EQ(otra.Row(), 2);
  EXPECT_EQ(otra.Col(), 0);
}

}  // namespace
}  // namespace kes::test
