// The quick payment entry and the ten most-used payment tiles: the tiles from their keys or
// from the payment-method accounts, the focus of the two boxes, and what the code box
// refuses before any validation.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kes::test
