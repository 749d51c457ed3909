// The totals dialog's voucher members on the demo database: the receipt's number and letter
// for the holder of the account, the accounting equivalences and registration type, the
// shared numbering, a grid row blanked, and the fixed-asset test of an account.
#include <gtest/gtest.h>

#include <string>

#include "common/mensajes.h"
#include "data/db_dll.h"
#include "pricing/frm_mv_ventas.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::test {
namespace {

// The fixture drives the form f directly and answers its message boxes through guion. Once the
// test body is over, the destructor checks that no scripted answer is left and that the number of
// boxes equals cajasEsperadas. That count starts at 0, so a box nobody announced fails the test,
// and a test that expects one must raise the count itself.
class NumeracionTotales : public BaseTotales {
 protected:
  GuionMensajes guion;
  totales::FrmMvVentasTotales f;
  size_t cajasEsperadas = 0;

  // The release comes before the two checks, so a box shown while releasing is counted too.
  ~NumeracionTotales() override {
    LiberarFrmMvVentas();
    EXPECT_EQ(guion.Pendientes(), 0u);
    EXPECT_EQ(guion.Cajas().size(), cajasEsperadas);
  }
  static void Sql(const std::string& s) { gDbDll().gCnn.Execute(s); }
  ui::TextBox& Cpte(const char* DataField) { return totales::Campo(DataField, f.TxtCpte); }
};

TEST_F(NumeracionTotales, TheReceiptsNumberAndLetterFollowTheHoldersVatCondition) {
  struct Caso {
    const char* cuenta;
    // The same account padded to six characters and bare must give the same letter.
    const char* letra;
  } casos[] = {{"    73", "A"}, {"73", "A"}, {"    74", "B"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuenta);
    Cpte("CABCUENTA").Text(c.cuenta);
    // The boxes are emptied on each round, so a value left by the round before cannot pass for a
    // new one.
    Cpte("SUCURSAL").Text("");
    Cpte("NUMERO").Text("");
    Cpte("LETRA").Text("");
    f.AsignarNumeroComprobante();
    EXPECT_EQ(Cpte("SUCURSAL").Text(), "0003");
    // Still 125 on the third round and for both letters: assigning the number to the dialog does
    // not use it up.
    EXPECT_EQ(Cpte("NUMERO").Text(), "00000125");
    EXPECT_EQ(Cpte("LETRA").Text(), c.letra);
  }
  EXPECT_EQ(Cpte("CABCUENTA").Text(), "    74") << "the account is only read";
  EXPECT_FALSE(Cpte("SUCURSAL").Visible());
  EXPECT_EQ(f.FNTC(), "CB");
}

TEST_F(NumeracionTotales, AFailureGoesToTheDataAccessErrorDialog) {
  Cpte("CABCUENTA").DataField("OTRO");  // no field gives the account
  Cpte("SUCURSAL").Text("sin tocar");
  // The answer has to be queued before the call that shows the box.
  guion.Responder(vb::Abort);
  cajasEsperadas = 1;
  f.AsignarNumeroComprobante();
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("AsignarNumeroComprobante"), std::string::npos) << guion.Ultima().titulo;
  EXPECT_EQ(Cpte("SUCURSAL").Text(), "sin tocar") << "left at the failed step";
}

TEST_F(NumeracionTotales, TheAccountingEquivalencesAndTheSharedNumbering) {
  EXPECT_EQ(f.ObtieneEQCpteCont(" nc "), "NCV");
  EXPECT_EQ(f.ObtieneEQCpteCont("FC"), "FCV");
  EXPECT_EQ(f.ObtieneEQCpteCont("nd"), "NDV");
  EXPECT_EQ(f.ObtieneEQCpteCont("OT"), "");
  EXPECT_EQ(f.ObtieneEQCpteCont("CB"), "") << "no EQU_CB in the configuration";
  EXPECT_EQ(f.ObtieneTipoRegCont(), "V");
  // With the key gone the result is one blank, not an empty text.
  Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'TIPOREGFACTURACION'");
  EXPECT_EQ(f.ObtieneTipoRegCont(), " ");

  Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'NUM_FC'");
  // Without a NUM_FC row the argument comes back untouched, blanks included; with one, the stored
  // " NC " comes back trimmed.
  EXPECT_EQ(f.NumerarEnBaseA(" FC "), " FC ");
  Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NUM_FC', ' NC ')");
  EXPECT_EQ(f.NumerarEnBaseA(" FC "), "NC");
}

TEST_F(NumeracionTotales, BlanqueaFilaBlanksFromDesdeToTheLastColumn) {
  ui::MSFlexGrid& g = f.MSFlexGrid2;
  g.Rows(3);
  g.Cols(4);
  auto llenar = [&] {
    // Each cell holds row * 10 + column, so row 2 reads 20, 21, 22, 23 and a wrong cell shows at
    // once.
    for (long r = 0; r < 3; ++r)
      for (long c = 0; c < 4; ++c) g.TextMatrix(r, c, std::to_string(r * 10 + c));
  };
  auto fila = [&](long r) {
    std::string s;
    for (long c = 0; c < 4; ++c) s += g.TextMatrix(r, c) + "|";
    return s;
  };
  llenar();
  f.BlanqueaFila(g, 1);
  EXPECT_EQ(fila(1), "||||");
  EXPECT_EQ(fila(2), "20|21|22|23|");
  llenar();
  f.BlanqueaFila(g, 2, 2);
  EXPECT_EQ(fila(2), "20|21|||");
  llenar();
  // A start equal to the number of columns blanks nothing and must not fail.
  f.BlanqueaFila(g, 2, 4);
  EXPECT_EQ(fila(2), "20|21|22|23|");
}

TEST_F(NumeracionTotales, EsBiendeUsoTellsAFixedAssetAndItsDepreciationAccounts) {
  struct Caso {
    // A std::string, because one case carries a zero byte at its end, which a const char* would
    // drop.
    std::string cuenta;
    bool bien;
    const char* acumulada;
    const char* ejercicio;
  } casos[] = {
      {"999999", false, "", ""},
      {"120102", true, "", ""},
      {"120101", true, "120191", "5209"},
      {std::string("120101\0", 7), true, "120191", "5209"},
      {" 120101 ", true, "120191", "5209"},
      {"110101", false, "", ""},
      {"O'Brien", false, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuenta);
    // Filled beforehand, so an expected "" proves that the call empties both outputs even when it
    // returns false.
    std::string acum = "x", ejer = "y";
    EXPECT_EQ(f.EsBiendeUso(c.cuenta, acum, ejer), c.bien);
    EXPECT_EQ(acum, c.acumulada);
    EXPECT_EQ(ejer, c.ejercicio);
  }
  EXPECT_TRUE(f.EsBiendeUso("120102")) << "the depreciation accounts may be left out";
}

}  // namespace
}  // namespace kes::test
