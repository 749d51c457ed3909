// Cheques in portfolio on the payment grid, the same cheque on two lines (bank, series and
// number compared one by one), and payment lines removed or blanked.
#include <gtest/gtest.h>

#include <string>

#include "common/mensajes.h"
#include "tests/totals/base_pagos.h"

namespace kes::test {
namespace {

// Calls the form's own duplicate search and portfolio load on the fixture's grid. Both work
// relative to the current row, so a test must place g.Row() before using them.
class Cheques : public BasePagos {
 protected:
  // fila is written only when a duplicate is found; callers pass a known starting value to check
  // that a miss leaves it alone.
  bool Duplicado(std::string banco, std::string cheque, long& fila) {
    std::string tco = "CH";
    return f.PagoCpteMPDuplicado(tco, banco, cheque, fila);
  }
  void Agregar(std::string banco, std::string numero) { f.AgregaCheque(banco, numero); }
};

// The text "0012-345678" is split at the hyphen into series and number. Rows() counts the header,
// so one blank line is 2 rows and the line added makes 3, while the current row stays on the
// filled line.
TEST_F(Cheques, AChequeInPortfolioFillsTheCurrentLineAndAddsOne) {
  Agregar("7", "0012-345678");
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TextMatrix(1, col::CodBanco), "7") << "as passed";
  EXPECT_EQ(g.TextMatrix(1, col::Serie), "0012");
  EXPECT_EQ(g.TextMatrix(1, col::Numero), "345678");
  EXPECT_EQ(gUtilesComunes().TextoAMoneda(g.TextMatrix(1, col::Importe)), Money::FromLong(15000));
  EXPECT_EQ(g.TextMatrix(1, col::Vencimiento), "15/03/2025");
  EXPECT_EQ(g.TextMatrix(1, col::Clearing), "48");
  EXPECT_EQ(g.TextMatrix(1, col::Banco), "Banco de Galicia y Buenos Aires");
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "CH");
  EXPECT_EQ(g.TextMatrix(1, col::AuxCuentaOrigen), "     1");
  for (long c : {col::Descripcion, col::AuxMedioDePago, col::Moneda, col::Cotizacion}) EXPECT_EQ(g.TextMatrix(1, c), "");
  for (long c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(2, c), "");
  EXPECT_TRUE(guion.Cajas().empty());

  // The cheque goes to the current line, so the blank one just added has to be selected first.
  g.Row(2);
  Agregar(" 14 ", " B-5555 ");
  EXPECT_EQ(g.TextMatrix(2, col::AuxCuentaOrigen), "") << "no origin";
  EXPECT_EQ(g.TextMatrix(2, col::Banco), "Banco de la Provincia de Buenos Aires");
  EXPECT_EQ(g.Rows(), 4);
}

TEST_F(Cheques, AChequeMissingFromThePortfolioWritesNothing) {
  // C-0077 is not found under bank 11, so the number alone is not enough. The bank with quotes is
  // compared as plain text: A-1234 does exist under bank 11, yet nothing may match.
  for (auto [banco, numero] : {std::pair{"7", "0012-999999"}, {"11", "C-0077"}, {"x' OR '1'='1", "A-1234"}}) {
    SCOPED_TRACE(banco);
    Agregar(banco, numero);
    EXPECT_EQ(g.Rows(), 2);
    for (long c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), "");
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Cheques, TheSameChequeChosenAgainRemovesTheEarlierLine) {
  Lineas({{"EF", "10"}, {"CH", "15000"}, {"TJ", "20"}, {"EF", "30"}, {"", ""}});
  Cheque(2, "  11", "A", "1234");
  ASSERT_EQ(g.Row(), 5);
  // The answer is queued before the call, because the message box appears inside it.
  guion.Responder(vb::OK);
  Agregar("11", "A-1234");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "El Cheque Informado Ya fue Cargado en la Fila 2");
  EXPECT_EQ(guion.Ultima().titulo, "");
  ASSERT_EQ(g.Rows(), 6) << "one line added, one removed";
  EXPECT_EQ(g.Row(), 4) << "the cheque stays on the line that was line 5";
  EXPECT_EQ(g.TextMatrix(4, col::Serie), "A");
  EXPECT_EQ(g.TextMatrix(4, col::Numero), "1234");
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "TJ");
  EXPECT_EQ(g.TextMatrix(5, col::Cpte), "");
  long fila = 0;
  EXPECT_FALSE(Duplicado("11", "A-1234", fila)) << "the cheque is on one line only";
}

// Bank, series and number compared one by one, trimmed, in any case; the current line is
// never its own duplicate.
TEST_F(Cheques, DuplicatesCompareBankSeriesAndNumberApart) {
  Lineas({{"CH", "1"}, {"CH", "2"}, {"CH", "3"}, {"", ""}});
  Cheque(1, "1", "23", "4");
  Cheque(2, " 11 ", "A1 ", "500");
  Cheque(3, "7", "", "345678");
  struct Caso {
    const char* banco;
    const char* cheque;
    bool duplicado;
    long fila;
  } casos[] = {
      {"12", "3-4", false, 0},       {"1", "23-4", true, 1},    {"1", "234", false, 0},
      {"11", "a1-500", true, 2},     {"11", " A1 - 500 ", true, 2}, {"11", "A1-501", false, 0},
      {"7", "345678", true, 3},      {"7", "-345678", true, 3}, {"17", "345678", false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + " / " + c.cheque);
    long fila = 0;
    EXPECT_EQ(Duplicado(c.banco, c.cheque, fila), c.duplicado);
    EXPECT_EQ(fila, c.fila);
  }
  g.Row(2);
  long fila = -1;
  EXPECT_FALSE(Duplicado("11", "A1-500", fila));
  EXPECT_EQ(fila, -1) << "unchanged";
}

TEST_F(Cheques, ALineIsRemovedOrBlankedWhenItIsTheOnlyOne) {
  // Every cell gets a text, so any column the blanking forgets would show up.
  for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(1, c, "x" + std::to_string(c));
  g.TextMatrix(1, col::Importe, "25");
  // The only line cannot be removed, so it is emptied in place and its amount becomes 0,00.
  f.PagoCpteMPVaciaLinea(1);
  ASSERT_EQ(g.Rows(), 2);
  for (long c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), c == col::Importe ? "0,00" : "");
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "0,00");

  Lineas({{"L1", "1"}, {"L2", "2"}, {"L3", "3"}, {"L4", "4"}, {"L5", "5"}});
  f.PagoCpteMPVaciaLinea(3);
  ASSERT_EQ(g.Rows(), 5);
  // The digit picked from "1245" is the label expected on each line once L3 is gone; the amounts
  // left, 1 + 2 + 4 + 5, give the 12,00 checked below.
  for (long i = 1; i <= 4; ++i) EXPECT_EQ(g.TextMatrix(i, col::Cpte), std::string("L") + "1245"[i - 1]);
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "12,00");
}

}  // namespace
}  // namespace kes::test
