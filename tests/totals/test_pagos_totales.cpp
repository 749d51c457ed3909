// The payment totals, the retentions, the amount colours, the change or shortfall banner and
// the default cash line, on a document of 100 with 2 decimals.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/mensajes.h"
#include "common/ui/vb.h"
#include "records/bancos.h"
#include "tests/totals/base_pagos.h"

namespace kes::test {
namespace {

// Each test loads payment lines into the grid g with Lineas, runs one step of the form f and reads
// back the text boxes, the cells and the banner. The document is 100 unless Documento changes it,
// so the change or shortfall expected is the sum of the lines and discounts against 100. The boxes
// shown are read from guion, and the error flag from estado.
class Pagos : public BasePagos {
 protected:
  std::string Banner() const { return f.lblVuelto.Caption(); }
  bool EnRojo() const { return f.lblVuelto.BackColor() == ui::vbRed && f.lblVuelto.ForeColor() == ui::vbWhite; }
  bool EnNegro() const { return f.lblVuelto.BackColor() == ui::vbBlack && f.lblVuelto.ForeColor() == ui::vbWhite; }
  // The colours of line i's amount.
  std::pair<long, long> Colores(long i) {
    // The cell colours are read through the current cell, so it is moved to line i and put back
    // afterwards; tests that check Row and Col after calling this rely on that.
    const long r = g.Row(), c = g.Col();
    g.Row(i);
    g.Col(col::Importe);
    std::pair<long, long> res{g.CellBackColor(), g.CellForeColor()};
    g.Row(r);
    g.Col(c);
    return res;
  }
};

TEST_F(Pagos, AnEmptyGridCollectsTheTypedDiscounts) {
  f.TxtTot_Descuentos->Text("10");
  f.ObtieneTotales();
  // With no payment line, the discount of 10 alone counts as collected.
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "10,00");
  EXPECT_EQ(f.TxtTot_Creditos->Text(), "0,00");
  EXPECT_EQ(f.TxtImporteRecargo.Text(), "0,00");
  EXPECT_EQ(f.TxtAnticipo->Text(), "0,00");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "0,00") << "an empty amount becomes a formatted zero";
  EXPECT_EQ(f.LBLTOTAL.Caption(), "Total :   100,00");
  f.TxtTot_Descuentos->Text("150");
  f.ObtieneTotales();
  // 150 of discounts against a document of 100 leaves 50 over, which becomes the advance.
  EXPECT_EQ(f.TxtAnticipo->Text(), "50,00") << "discounts above the document";
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Pagos, ACardSurchargeNoteRaisesTheTitleTotal) {
  // The fourth value is the line's note: "@12.50" marks 12,50 of the 112,50 as surcharge. The
  // title rises to 100 + 12,50, so the payment matches it and no advance is left.
  Lineas({{"TJ", "112.50", "TJ", "@12.50"}});
  f.MuestraVuelto();
  EXPECT_EQ(f.TxtImporteRecargo.Text(), "12,50");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "112,50");
  EXPECT_EQ(f.LBLTOTAL.Caption(), "Total :   112,50");
  EXPECT_EQ(f.TxtAnticipo->Text(), "0,00");
  EXPECT_EQ(Banner(), "Su vuelto: 0");
  EXPECT_TRUE(EnNegro());
}

TEST_F(Pagos, CashAboveTheDocumentIsAnAdvanceUntilTheDefaultLineGivesTheChange) {
  Lineas({{"EF", "150", "EF"}});
  f.MuestraVuelto();
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "150,00");
  EXPECT_EQ(f.TxtAnticipo->Text(), "50,00");
  EXPECT_EQ(Banner(), "Su vuelto: 50,00");
  EXPECT_TRUE(EnRojo());

  // Emptied so that the banner checked below can only come from MediosPagoDefault, not from the
  // MuestraVuelto above.
  f.lblVuelto.Caption("");
  f.MediosPagoDefault();
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "EF");
  EXPECT_EQ(g.TextMatrix(2, col::Descripcion), "Caja en pesos");
  EXPECT_EQ(g.TextMatrix(2, col::CodBanco), "") << "no bank account";
  // 150 collected against 100 leaves 50 to give back. Written as a negative line, it brings the
  // collected total down to 100 and the advance to 0.
  EXPECT_EQ(g.TextMatrix(2, col::Importe), "-50,00");
  EXPECT_EQ(g.TextMatrix(2, col::AuxMedioDePago), "") << "the default line writes no kind";
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "100,00");
  EXPECT_EQ(f.TxtAnticipo->Text(), "0,00");
  EXPECT_EQ(Colores(2), std::make_pair(ui::vbRed, ui::vbWhite));
  EXPECT_EQ(Colores(1), std::make_pair(ui::vbWhite, ui::vbBlack));
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), col::Cpte);
  // The banner keeps the change found before the line was added; worked out from the new totals it
  // would be 0.
  EXPECT_EQ(Banner(), "Su vuelto: 50,00");
  EXPECT_TRUE(EnRojo());
  EXPECT_FALSE(estado.Error());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Pagos, ADiscountAndTheRestInCashLeaveNothingToPay) {
  f.TxtTot_Descuentos->Text("10");
  Lineas({{"EF", "90", "EF"}});
  f.MuestraVuelto();
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "100,00");
  EXPECT_EQ(f.TxtAnticipo->Text(), "0,00");
  EXPECT_EQ(Banner(), "Su vuelto: 0");
  EXPECT_TRUE(EnNegro());
  // The default proposal has nothing to write on a zero balance, and shows it on red.
  f.MediosPagoDefault();
  EXPECT_EQ(g.Rows(), 2);
  // The zero balance reads "0,00" on red here, while MuestraVuelto above gave a plain "0" on black
  // for the same payments.
  EXPECT_EQ(Banner(), "Su vuelto: 0,00");
  EXPECT_TRUE(EnRojo());
}

TEST_F(Pagos, TheFullPaymentTwiceIsReportedAsDuplicatedAndTheBannerStays) {
  Lineas({{"EF", "100", "EF"}, {"EF", "100", "EF"}});
  f.lblVuelto.Caption("antes");
  // The box appears inside MediosPagoDefault, so its answer is queued first.
  guion.Responder(vb::OK);
  f.MediosPagoDefault();
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Medios de pago incorrectos, verifique duplicados.");
  EXPECT_EQ(guion.Ultima().titulo, "Aviso");
  EXPECT_EQ(guion.Ultima().estilo & vb::Critical, vb::Critical);
  EXPECT_TRUE(estado.Error());
  // The change line is in the grid even though the error is reported: 200 collected against 100
  // gives -100.
  EXPECT_EQ(g.TextMatrix(3, col::Importe), "-100,00");
  EXPECT_EQ(Banner(), "antes");

  // The same check on its own sets lerror and never clears it.
  guion.Responder(vb::OK);
  bool lerror = false;
  f.ObtieneTotales(lerror);
  EXPECT_TRUE(lerror);
  // With -40 the lines add up to 160 and no further box appears, yet lerror stays true. A caller
  // that reuses the variable must reset it itself.
  g.TextMatrix(3, col::Importe, "-40");
  f.ObtieneTotales(lerror);
  EXPECT_TRUE(lerror);
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

TEST_F(Pagos, OneEmptyLineAndAShortfallPrefillTheQuickEntryOnly) {
  f.MediosPagoDefault();
  EXPECT_EQ(f.TxtAux1.Text(), "EF");
  EXPECT_EQ(f.LblDescAux.Caption(), "Caja en pesos");
  // The quick entry takes the bare number, while the banner below shows the same 100 with its
  // decimals.
  EXPECT_EQ(f.TxtAux2.Text(), "100");
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "0,00");
  EXPECT_EQ(Banner(), "Faltante: 100,00");
  EXPECT_TRUE(EnNegro());
}

TEST_F(Pagos, ACreditDocumentGetsTheCashLineOnLineOne) {
  // Nothing collected against -100 means 100 to give back. The only line is empty, so the cash
  // line goes there and no row is added.
  Documento("-100");
  f.MediosPagoDefault();
  ASSERT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "EF");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "-100,00");
  EXPECT_EQ(Colores(1), std::make_pair(ui::vbRed, ui::vbWhite));
  EXPECT_EQ(Banner(), "Su vuelto: 100,00");
  EXPECT_TRUE(guion.Cajas().empty()) << "a change line is no duplicate of a negative document";
}

TEST_F(Pagos, AChangeLineOnABankAccountNamesItsBank) {
  // The trailing blank is kept in the grid cell, but must not prevent the bank from being found.
  estado.MpCuentaContado() = "BN ";
  Lineas({{"EF", "150", "EF"}});
  f.MediosPagoDefault();
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "BN ") << "the account as stored";
  EXPECT_EQ(g.TextMatrix(2, col::CodBanco), BancoDeCuenta("110103"));
  // Guards the comparison above, which would also hold if both sides were empty.
  EXPECT_NE(g.TextMatrix(2, col::CodBanco), "");
}

// No cash account, a purchase, or the dialog accepting: no proposal and no change line.
TEST_F(Pagos, WithoutACashAccountOrOnAPurchaseOnlyTheBannerIsShown) {
  struct Caso {
    const char* nombre;
    const char* cuenta;
    bool proveedores;
  } casos[] = {{"blank account", "  ", false}, {"purchase", "EF", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Lineas({{"EF", "150", "EF"}});
    // Each case sets one obstacle only: the blank account is not on a purchase, and the purchase
    // has a valid cash account. Either one alone must stop the proposal.
    estado.MpCuentaContado() = c.cuenta;
    f.pEsProveedores = c.proveedores;
    f.MediosPagoDefault();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(f.TxtAux1.Text(), "");
    EXPECT_EQ(Banner(), "Su vuelto: 50,00");
  }
  // Both obstacles are removed first, so only Aceptando can be what stops the call.
  estado.MpCuentaContado() = "EF";
  f.pEsProveedores = false;
  estado.Aceptando() = true;
  f.lblVuelto.Caption("antes");
  f.MediosPagoDefault();
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(Banner(), "antes") << "nothing at all while accepting";
}

TEST_F(Pagos, TheOrderToCollectStandsForTheBalanceBeforeTheFirstProposal) {
  f.pTotalCobrarComanda = Money::FromLong(250);
  // While YaPaso is false, the 250 of the order replaces the document's 100 as the debit, and with
  // nothing paid all of it is the shortfall.
  f.YaPaso = false;
  f.MediosPagoDefault();
  EXPECT_EQ(f.TxtTot_Debitos->Text(), "250");
  EXPECT_EQ(f.TxtAux2.Text(), "250");
  EXPECT_EQ(Banner(), "Faltante: 250,00");
  // With YaPaso true and the document loaded again, the debit is back at 100, although the test
  // leaves the order's amount set.
  f.YaPaso = true;
  Documento("100");
  f.MediosPagoDefault();
  EXPECT_EQ(f.TxtTot_Debitos->Text(), "100");
  EXPECT_EQ(Banner(), "Faltante: 100,00");
}

// The line chosen for the change: the current one when empty, else the next one when empty;
// a filled next line, or a filled last line with a shortfall, gets nothing.
TEST_F(Pagos, TheChangeGoesOnlyOnAnEmptyLine) {
  Lineas({{"EF", "150", "EF"}, {"", ""}});
  g.Row(1);
  f.MediosPagoDefault();
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, col::Importe), "-50,00");
  EXPECT_EQ(g.Row(), 2);

  Lineas({{"EF", "100", "EF"}, {"TJ", "50", "TJ"}, {"", ""}});
  g.Row(1);
  f.MediosPagoDefault();
  EXPECT_EQ(g.TextMatrix(3, col::Cpte), "") << "the next line is filled";
  EXPECT_EQ(g.Rows(), 4);

  Lineas({{"EF", "60", "EF"}});
  f.MediosPagoDefault();
  EXPECT_EQ(g.Rows(), 2) << "a shortfall appends no line";
  EXPECT_EQ(Banner(), "Faltante: 40,00");
}

TEST_F(Pagos, RetentionsByKindInAnyCaseAndOthersInNone) {
  // 99 is a value no step here would give, so a zero afterwards proves that each total was written
  // and not just left alone.
  f.mTotalRetIVA = f.mTotalRetIB = f.mTotalRetGan = Money::FromLong(99);
  f.Tot_Retenciones();
  for (Money m : {f.mTotalRetIVA, f.mTotalRetIB, f.mTotalRetGan}) EXPECT_EQ(m, Money()) << "all three overwritten";
  // The third value, the kind, decides the total, with case and blanks ignored; the line without
  // an account still counts as "rg". The two RI lines give 10 + 1,5 = 11,5. RO and EF enter none
  // of the three, but they do enter the collected total: 10 + 20 + 30 + 40 + 5 + 1,5 = 106,50.
  Lineas({{"RI", "10", "ri"}, {"RB", "20", " RB "}, {"", "30", "rg"}, {"RO", "40", "RO"}, {"EF", "5", "EF"},
          {"RI", "1,5", "RI"}});
  f.ObtieneTotales();
  EXPECT_EQ(f.mTotalRetIVA, Money::FromDouble(11.5));
  EXPECT_EQ(f.mTotalRetIB, Money::FromLong(20));
  EXPECT_EQ(f.mTotalRetGan, Money::FromLong(30));
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "106,50");
}

TEST_F(Pagos, ACellThatIsNoNumberIsSkippedByTheTotalsAndRaisedByThePainting) {
  Lineas({{"EF", "abc", "EF"}, {"EF", "30", "EF"}});
  f.ObtieneTotales();
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "30,00");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "abc");
  EXPECT_EQ(g.TextMatrix(2, col::Importe), "30,00");
  EXPECT_THROW(f.PintarImportes(), Error);
  // PintarImportes throws on its own, but the same bad cell does not stop the proposal: the 30
  // still counts and 100 - 30 = 70 is missing.
  f.MediosPagoDefault();  // goes on past the failing statements
  EXPECT_EQ(Banner(), "Faltante: 70,00");
}

TEST_F(Pagos, PaintingKeepsTheCellBeingConfirmedCurrent) {
  Lineas({{"EF", "10"}, {"TJ", "-5"}, {"CH", "0"}});
  g.Row(1);
  g.Col(col::Importe);
  int movidas = 0;
  // Painting moves the current cell, so EnterCell fires along the way; the count shows that such
  // events do happen and that the position is restored after them.
  g.EnterCell = [&] { ++movidas; };
  f.PintarImportes();
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), col::Importe);
  EXPECT_GT(movidas, 0);
  EXPECT_EQ(Colores(1), std::make_pair(ui::vbWhite, ui::vbBlack));
  EXPECT_EQ(Colores(2), std::make_pair(ui::vbRed, ui::vbWhite));
  // Zero is painted like a positive amount; red is for negative ones.
  EXPECT_EQ(Colores(3), std::make_pair(ui::vbWhite, ui::vbBlack));
  // The handler refers to the local movidas, so it is detached before that variable goes out of
  // scope.
  g.EnterCell = nullptr;
}

TEST_F(Pagos, PaymentsAreLoadedWhenSomeLineNamesAnAccount) {
  // An amount does not make a payment, and neither does an account made of blanks only.
  Lineas({{"  ", "10"}, {"", "20"}});
  EXPECT_FALSE(f.CargoMediosDePago());
  g.TextMatrix(2, col::Cpte, " EF");
  EXPECT_TRUE(f.CargoMediosDePago());
}

}  // namespace
}  // namespace kes::test
