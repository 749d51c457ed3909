// The quick payment entry and the ten most-used payment tiles: the tiles from their keys or
// from the payment-method accounts, the focus of the two boxes, and what the code box
// refuses before any validation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utiles_comunes.h"
#include "tests/totals/base_entrada_pagos.h"

namespace kes::test {
namespace {

class EntradaRapida : public BaseEntradaPagos {
 protected:
  // The tiles of a dialog that was never loaded, filled from the configuration as it stands.
  struct Tile {
    std::string tag, codigo, descripcion;
    bool operator==(const Tile&) const = default;
  };
  std::vector<Tile> Tiles() {
    totales::FrmMvVentasTotales d;
    d.LlenaMediosMasUtilizados();
    std::vector<Tile> tiles;
    for (int n = 0; n < 10; ++n) tiles.push_back({d.ImgMP(n).Tag(), d.LblCod(n).Caption(), d.LblMPDesc(n).Caption()});
    return tiles;
  }
  void SinClaves() {
    for (int n = 0; n < 10; ++n) Config("MPMASUTILIZADOS" + std::to_string(n), "");
  }
  static void Esperar(const std::vector<Tile>& tiles, const std::vector<Tile>& llenos) {
    for (size_t n = 0; n < tiles.size(); ++n) {
      SCOPED_TRACE("tile " + std::to_string(n));
      const Tile vacio{"", "", "..."};
      EXPECT_EQ(tiles[n], n < llenos.size() ? llenos[n] : vacio)
          << tiles[n].tag << " | " << tiles[n].codigo << " | " << tiles[n].descripcion;
    }
  }
};

TEST_F(EntradaRapida, TheConfiguredTilesShowTheirAccountAfterOneBlank) {
  Esperar(Tiles(), {{"EF", "EF", " Caja en pesos"},
                    {"TJ", "TJ", " Tarjetas de crédito a cobrar"},
                    {"CH", "CH", " Valores a depositar"},
                    {"DO", "DO", " Caja en dólares"}});

  // Only keys 0 and 3: the others stay empty and the accounts are not read.
  Config("MPMASUTILIZADOS1", "");
  Config("MPMASUTILIZADOS2", "");
  std::vector<Tile> tiles = Tiles();
  Esperar({tiles[0]}, {{"EF", "EF", " Caja en pesos"}});
  Esperar({tiles[1], tiles[2]}, {});
  Esperar({tiles[3]}, {{"DO", "DO", " Caja en dólares"}});
  Esperar({tiles.begin() + 4, tiles.end()}, {});

  // A code longer than 4 shows 4 and keeps the whole code; one of no account shows a blank.
  Ejecutar("UPDATE MA_CUENTAS SET CodigoOpcional = 'CHEQ1' WHERE Codigo = '110202'");
  Config("MPMASUTILIZADOS0", "CHEQ1");
  Config("MPMASUTILIZADOS3", "ZZ");
  tiles = Tiles();
  Esperar({tiles[0]}, {{"CHEQ1", "CHEQ", " Valores a depositar"}});
  Esperar({tiles[3]}, {{"ZZ", "ZZ", " "}});
}

TEST_F(EntradaRapida, WithoutKeysTheTilesComeFromThePaymentAccountsByDescription) {
  SinClaves();
  // Ten at most, of the accounts with a short code.
  std::vector<Tile> tiles = Tiles();
  for (const Tile& t : tiles) {
    EXPECT_FALSE(t.tag.empty());
    EXPECT_TRUE(t.descripcion.starts_with("  ")) << t.descripcion;
  }
  EXPECT_EQ(tiles[0], (Tile{"BB", "BB", "  Banco BBVA cuenta corriente"}));

  // Four accounts, the retention of income tax without a short code.
  Ejecutar("UPDATE MA_CUENTAS SET MedioDePago = NULL WHERE NOT Codigo IN ('110101', '110102', '110203', '110304')");
  Ejecutar("UPDATE MA_CUENTAS SET MedioDePago = '' WHERE Codigo = '110203'");
  Esperar(Tiles(), {{"DO", "DO", "  Caja en dólares"}, {"EF", "EF", "  Caja en pesos"}});
  Ejecutar("UPDATE MA_CUENTAS SET MedioDePago = 'TJ', CodigoOpcional = ' TJ ' WHERE Codigo = '110203'");
  Esperar(Tiles(), {{"DO", "DO", "  Caja en dólares"},
                    {"EF", "EF", "  Caja en pesos"},
                    {"TJ", "TJ", "  Tarjetas de crédito a cobrar"}});
}

TEST_F(EntradaRapida, TheCodeBoxTakesTheFocusOnTheLastLineAndTheAmountBoxSendsAnEmptyCodeBack) {
  f.CmdCancelar.SetFocus();  // the load may have left the focus in the code box
  Lineas({{"EF", "10"}, {"", ""}});
  g.Row(1);
  g.Col(col::Importe);
  f.TxtAux1.Text(" EF ");
  f.TxtAux2.BackColor(kFondoFoco);
  f.TxtAux1.SetFocus();
  EXPECT_EQ(f.TxtAux1.BackColor(), kFondoFoco);
  EXPECT_EQ(f.TxtAux1.ForeColor(), kLetraFoco);
  EXPECT_EQ(f.TxtAux1.SelStart(), 0);
  EXPECT_EQ(f.TxtAux1.SelLength(), 2);
  EXPECT_EQ(f.TxtAux2.BackColor(), ui::vbWhite);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), col::Cpte);
  EXPECT_EQ(estado.EditorActivo(), &f.TxtAux1);
  EXPECT_EQ(f.TxtAux1.DataField(), "MP_Cuenta");
  EXPECT_EQ(f.TxtAux1.MaxLength(), 4);

  // The amount box with a code: it keeps the focus and takes the colours.
  f.TxtAux1.CausesValidation(false);  // no code processing on the way
  f.TxtAux2.Text("25");
  f.TxtAux2.SetFocus();
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);
  EXPECT_EQ(f.TxtAux2.BackColor(), kFondoFoco);
  EXPECT_EQ(f.TxtAux2.SelLength(), 2);
  EXPECT_EQ(f.TxtAux1.BackColor(), ui::vbWhite);
  EXPECT_EQ(f.TxtAux1.ForeColor(), ui::vbBlack);

  // Without one the focus goes back to the code box.
  f.TxtAux1.SetFocus();
  f.TxtAux1.Text("");
  f.TxtAux2.SetFocus();
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux1);
  EXPECT_EQ(f.TxtAux2.BackColor(), ui::vbWhite);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(EntradaRapida, AnEmptyCodeAnEmptyTileOrACodeOfMoreThanTenCharactersEnterNothing) {
  f.LlenaMediosMasUtilizados();
  f.TxtAux1.SetFocus();
  ui::PulsarTecla(f.TxtAux1, ui::vbKeyReturn);
  ui::Clic(f.ImgMP(6));
  ui::Clic(f.LblMPDesc(7));
  EXPECT_EQ(f.TxtAux1.Text(), "");

  f.TxtAux1.Text("ABC");
  ui::Clic(f.LblCod(8));
  EXPECT_EQ(f.TxtAux1.Text(), "ABC");  // an empty tile leaves the box as it is

  // As before the box took the code column's limit of 4.
  f.TxtAux1.MaxLength(0);
  f.TxtAux1.Text("ABCDEFGHIJ");
  ui::PulsarTecla(f.TxtAux1, ui::vbKeyLeft);
  EXPECT_EQ(f.TxtAux1.BackColor(), kFondoFoco);  // ten are still shown
  f.TxtAux1.Text("ABCDEFGHIJK");
  ui::PulsarTecla(f.TxtAux1, ui::vbKeyLeft);
  EXPECT_EQ(f.TxtAux1.BackColor(), ui::vbWhite);
  EXPECT_EQ(f.TxtAux1.ForeColor(), ui::vbWhite);
  ui::PulsarTecla(f.TxtAux1, ui::vbKeyReturn);

  EXPECT_EQ(f.ActiveControl(), &f.TxtAux1);
  EXPECT_EQ(g.Rows(), 2);
  for (long c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), "") << "column " << c;
  EXPECT_TRUE(guion.Cajas().empty());
}

// The code box's and the amount box's Enter, typed.
class EntradaRapidaTecleada : public EntradaRapida {
 protected:
  void Codigo(const std::string& codigo) {
    f.TxtAux1.SetFocus();
    ui::Teclear(f.TxtAux1, codigo);
    ui::PulsarTecla(f.TxtAux1, ui::vbKeyReturn);
  }
  void Monto(const std::string& importe) {
    ui::Teclear(f.TxtAux2, importe);
    ui::PulsarTecla(f.TxtAux2, ui::vbKeyReturn);
  }
  void Vacias() {
    EXPECT_EQ(f.TxtAux1.Text(), "");
    EXPECT_EQ(f.TxtAux2.Text(), "");
    EXPECT_EQ(f.ActiveControl(), &f.TxtAux1);
  }
};

TEST_F(EntradaRapidaTecleada, ACodeAndAnAmountMakeOneLineTheDefaultPaymentAndANewEmptyLine) {
  Codigo("EF");
  ASSERT_EQ(g.Rows(), 2) << "the Enter's own move to the amount box takes the code once";
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "  EF");
  EXPECT_EQ(g.TextMatrix(1, col::Descripcion), "Caja en pesos");
  EXPECT_EQ(f.LblDescAux.Caption(), "Caja en pesos");
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);
  Monto("30");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "30,00");
  EXPECT_EQ(f.lblVuelto.Caption(), "Faltante: 70,00");
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.TopRow(), 1);
  Vacias();

  // The next code fills the empty line; paying too much leaves the change on a cash line.
  Codigo("RI");
  Monto("100");
  ASSERT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "  RI");
  EXPECT_EQ(g.TextMatrix(2, col::Importe), "100,00");
  EXPECT_EQ(g.TextMatrix(3, col::Cpte), "EF");
  EXPECT_EQ(g.TextMatrix(3, col::Importe), "-30,00");
  EXPECT_EQ(g.TextMatrix(4, col::Cpte), "");
  EXPECT_EQ(f.lblVuelto.Caption(), "Su vuelto: 30,00");
  Vacias();
  EXPECT_TRUE(guion.Cajas().empty());
}

// Leaving the code box takes its code as Enter does, once per code.
TEST_F(EntradaRapidaTecleada, LeavingTheCodeBoxTakesACodeOnlyOnce) {
  Codigo("EF");
  f.TxtAux1.SetFocus();
  f.TxtAux2.SetFocus();
  EXPECT_EQ(g.Rows(), 2);

  // A changed code is taken; the line of the first one has an account, so a new one.
  f.TxtAux1.SetFocus();
  ui::Teclear(f.TxtAux1, "RI");
  f.TxtAux2.SetFocus();
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "  EF");
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "  RI");
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);

  // A code never confirmed, left with Tab.
  Lineas({{"", ""}});
  f.TxtAux1.SetFocus();
  f.TxtAux1.Text("");
  ui::Teclear(f.TxtAux1, "RB");
  ui::PulsarTecla(f.TxtAux1, ui::vbKeyTab);
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "  RB");
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);
  EXPECT_EQ(formularios.Pendientes(), 0u);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(EntradaRapidaTecleada, ACodeWhileTheLastLineHasAnAccountGoesOnANewLine) {
  Lineas({{"EF", "10"}});
  Codigo("RI");
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "EF");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "10");
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "  RI");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);
}

// The plan's surcharge sets the amount with the code: the line is confirmed at once.
TEST_F(EntradaRapidaTecleada, ASurchargedCardLineConfirmsItsAmountByItself) {
  f.pTotal = Money::FromLong(100);
  f.MuestraVuelto();  // the dialog offers what is missing
  ElegirCuotas("6", "100");
  Codigo("TJ");
  EXPECT_EQ(formularios.Mostrados(), (std::vector<std::string>{"FrmCuotas"}));
  EXPECT_EQ(g.TextMatrix(1, col::Observaciones), "@10");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "100,00");
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(f.lblVuelto.Caption(), "Faltante: 10,00") << "the surcharge is owed too";
  Vacias();
  EXPECT_EQ(formularios.Pendientes(), 0u);
}

// Only an amount above 0 is copied before the validation: a refused one leaves the line's.
TEST_F(EntradaRapidaTecleada, AnAmountNotAboveZeroIsLeftToTheValidation) {
  Codigo("EF");
  g.TextMatrix(1, col::Importe, "25");
  f.TxtAux2.Text("-5-");
  guion.Responder(vb::OK);
  ui::PulsarTecla(f.TxtAux2, ui::vbKeyReturn);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Campo Importe: Se requiere un valor numerico");
  EXPECT_EQ(g.TextMatrix(1, col::Importe), "25");
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);

  for (const char* importe : {"0", "-5"}) {
    SCOPED_TRACE(importe);
    Lineas({{"", ""}});
    Codigo("EF");
    f.TxtAux2.Text(importe);
    ui::PulsarTecla(f.TxtAux2, ui::vbKeyReturn);
    EXPECT_EQ(gUtilesComunes().TextoAMoneda(g.TextMatrix(1, col::Importe)), gUtilesComunes().TextoAMoneda(importe));
    EXPECT_EQ(g.Rows(), 3);
    Vacias();
  }
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(EntradaRapidaTecleada, TheGridScrollsWhenTheNewLineFallsBelowItsVisibleArea) {
  Lineas({{"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"},
          {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}, {"RI", "1"}});
  const long arriba = g.TopRow();
  Codigo("EF");
  Monto("1");
  ASSERT_EQ(g.Rows(), 19);
  EXPECT_LT(g.Height(), g.CellTop() + g.CellHeight() + g.CellHeight()) << "the new line is near the bottom";
  EXPECT_EQ(g.TopRow(), arriba + 1);
}

// A tile enters its whole code, also one longer than its label shows.
TEST_F(EntradaRapidaTecleada, ATileClickEntersItsWholeCode) {
  Ejecutar("UPDATE MA_CUENTAS SET CodigoOpcional = 'CHEQ1' WHERE Codigo = '110202'");
  Config("MPMASUTILIZADOS2", "CHEQ1");
  f.LlenaMediosMasUtilizados();
  ASSERT_EQ(f.LblCod(2).Caption(), "CHEQ");
  f.TxtAux1.SetFocus();
  ui::Clic(f.LblCod(2));
  EXPECT_EQ(f.TxtAux1.Text(), "CHEQ1");
  EXPECT_EQ(g.TextMatrix(1, col::Cpte), "CHEQ1");
  EXPECT_EQ(g.TextMatrix(1, col::Descripcion), "Valores a depositar");
  EXPECT_EQ(f.ActiveControl(), &f.TxtAux2);

  ui::Clic(f.ImgMP(0));
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, col::Cpte), "  EF");
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
