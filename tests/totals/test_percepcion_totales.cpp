// The perceptions of a sale recomputed from V_Ta_Percepcion (demo "   1": VAT 3 % above
// 1000; "   2": gross income 3 %; the fixture's "   3": 3 % with a minimum of -100 and
// "   4": a rate of 0), then the total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "common/utiles_comunes.h"
#include "startup/estado.h"
#include "tests/totals/base_calculo.h"

namespace kes::test {
namespace {

// The constructor leaves a sale that meets every condition for recomputing: a discount, both codes
// set and both perceptions non-zero. Each test then spoils or changes one thing and calls
// Recalcular, which runs RecalculaPercepcion through Correr so that the error numbers end up in
// errores. Results are read both from the dialog's boxes, with T, and from the form's own amounts.
class Percepcion : public BaseCalculo {
 protected:
  // The module's rate is a global. It is saved here, before the body empties it, and the
  // destructor puts it back for the tests that follow.
  Percepcion() : porcIIBB_(gPorcPercepcionIIBB) {
    gDbDll().gCnn.Execute(
        "INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible) VALUES "
        "('   3', 'Minimo negativo', 3, -100), ('   4', 'Sin tasa', 0, 0)");
    gPorcPercepcionIIBB = "";
    for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                          "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
      Poner(c, "0,00");
    // Recalcular does not force by default, so without a discount nothing would be recomputed.
    Poner("PorcentDescuento", "10,00");
    // A total that no case produces, so that an untouched box can be told from a recomputed one.
    Poner("TOTAL", "1,00");
    f.pIdPercepIVA = "1";
    f.pIdPercepIB = " 2 ";
    f.pPercepcionIVA = M("1");
    f.pPercepcionIBrutos = M("1");
  }
  ~Percepcion() override { gPorcPercepcionIIBB = porcIIBB_; }

  void Recalcular(bool forzar = false) {
    Correr([&] { f.RecalculaPercepcion(forzar); });
  }

 private:
  std::string porcIIBB_;
};

TEST_F(Percepcion, NothingChangesWithoutADiscountOnAPurchaseOrWithoutPerceptions) {
  // Each case has a single reason to do nothing; the last two are forced and have a discount, so
  // neither of those can be the cause.
  struct Caso {
    const char* nombre;
    const char* descuento;
    bool forzar, proveedores;
    const char* percepcionIva;
  } casos[] = {{"no discount, not forced", "0,00", false, false, "1"},
               {"a purchase", "10,00", true, true, "1"},
               {"both perceptions 0", "10,00", true, false, "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Poner("PorcentDescuento", c.descuento);
    Poner("NetoGravado", "2000,00");
    f.pEsProveedores = c.proveedores;
    f.pPercepcionIVA = M(c.percepcionIva);
    f.pPercepcionIBrutos = M(c.percepcionIva);
    // Different from the 1,00 in the TOTAL box, so copying either one to the other would show.
    f.pTotal = M("5");
    Recalcular(c.forzar);
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(f.pPercepcionIVA, M(c.percepcionIva));
    EXPECT_EQ(f.pPercepcionIBrutos, M(c.percepcionIva));
    EXPECT_EQ(T("PercepIVA"), "0,00");
    EXPECT_EQ(T("PercepIb"), "0,00");
    EXPECT_EQ(T("TOTAL"), "1,00");
    EXPECT_EQ(f.pTotal, M("5"));
  }
}

TEST_F(Percepcion, BothPerceptionsAndTheTotalAreRecomputed) {
  // Both rates are 3 %: 2000 gives 60, and 1000,01 gives 30,0003 for VAT but 30 for gross income.
  // With internal taxes and ITC the base is 1150,01, hence 34,5003. VAT needs a net strictly above
  // the minimum, so exactly 1000 gives 0. The minimum of -100 counts as 100 for VAT, which stops a
  // net of 50, but stays -100 for gross income, which gives 1,5.
  struct Caso {
    const char* nombre;
    const char *neto, *internos, *itc;
    const char *idIva, *idIb, *porcIIBB;
    const char *iva, *ib;
  } casos[] = {
      {"VAT 0 on entry", "2000,00", "0,00", "0,00", "1", "2", "", "60", "60"},
      {"a net of exactly the minimum", "1000,00", "0,00", "0,00", "1", "2", "", "0", "30"},
      {"one hundredth above it: four decimals kept, gross income rounded", "1000,01", "0,00", "0,00", "1", "2",
       "", "30,0003", "30"},
      {"internal taxes and ITC in the base, not in the minimum", "1000,01", "100,00", "50,00", "1", "2", "",
       "34,5003", "34,5"},
      {"a negative net compared by its absolute value", "-2000,00", "0,00", "0,00", "1", "2", "", "-60", "-60"},
      {"a VAT code missing from the table", "2000,00", "0,00", "0,00", "9", "2", "", "0", "60"},
      {"the module's gross-income rate", "2000,00", "0,00", "0,00", "1", "2", "2,5", "60", "50"},
      {"a negative minimum: absolute for VAT, as stored for gross income", "50,00", "0,00", "0,00", "3", "3", "",
       "0", "1,5"},
      {"a rate of 0, replaced by the module's for gross income", "2000,00", "0,00", "0,00", "4", "4", "3", "0",
       "60"},
      {"a gross-income code missing, whatever the module's rate", "2000,00", "0,00", "0,00", "1", "9", "3", "60",
       "0"},
  };
  const UtilesComunes& u = gUtilesComunes();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Poner("NetoGravado", c.neto);
    // The 5 of untaxed net enters the total but not the base: 2000 gives 60, not 60,15.
    Poner("NetoNoGravado", "5,00");
    Poner("ImpuestoInt", c.internos);
    Poner("ITC", c.itc);
    // The codes come without the padding they have in the table and must still be found.
    f.pIdPercepIVA = c.idIva;
    f.pIdPercepIB = c.idIb;
    // Zero here and 5 for gross income: one non-zero perception is enough for both to be
    // recomputed.
    f.pPercepcionIVA = Money();
    f.pPercepcionIBrutos = M("5");
    gPorcPercepcionIIBB = c.porcIIBB;
    Recalcular();
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("PercepIVA"), c.iva);
    EXPECT_EQ(T("PercepIb"), c.ib);
    EXPECT_EQ(f.pPercepcionIVA, u.TextoAMoneda(c.iva));
    EXPECT_EQ(f.pPercepcionIBrutos, u.TextoAMoneda(c.ib));
    // For the first case, 2000 + 5 + 60 + 60 = 2125. The VAT amounts stay at the 0,00 set by the
    // fixture and are left out.
    const Money total = u.TextoAMoneda(c.neto) + M("5") + u.TextoAMoneda(c.internos) + u.TextoAMoneda(c.itc) +
                        u.TextoAMoneda(c.iva) + u.TextoAMoneda(c.ib);
    EXPECT_EQ(f.pTotal, total);
    EXPECT_EQ(T("TOTAL"), totales::TextoFmt(total));
    EXPECT_EQ(f.TxtTot_Debitos->Text(), T("TOTAL"));  // the payments tab follows
  }
}

TEST_F(Percepcion, AnEmptyCodeKeepsItsPerception) {
  Poner("NetoGravado", "2000,00");
  Poner("PercepIb", "7,00");
  // A code of blanks counts as empty. The 7 is not recomputed, but it still enters the total: 2000
  // + 60 + 7 = 2067.
  f.pIdPercepIB = "  ";
  f.pPercepcionIBrutos = M("7");
  Recalcular();
  ASSERT_TRUE(errores.empty());
  EXPECT_EQ(T("PercepIVA"), "60");
  EXPECT_EQ(f.pPercepcionIBrutos, M("7"));
  EXPECT_EQ(T("PercepIb"), "7,00");
  EXPECT_EQ(T("TOTAL"), "2067,00");
}

TEST_F(Percepcion, ARateThatIsNoNumberStopsAtThatStatement) {
  Poner("NetoGravado", "2000,00");
  // The rate is converted only after the VAT perception has been written, so that box already
  // shows 60 while gross income and the total keep their old values.
  gPorcPercepcionIIBB = "tres";
  Recalcular();
  EXPECT_EQ(errores, std::vector<long>{err::TypeMismatch});
  EXPECT_EQ(T("PercepIVA"), "60");  // written before the failure
  EXPECT_EQ(T("PercepIb"), "0,00");
  EXPECT_EQ(f.pPercepcionIBrutos, M("1"));
  EXPECT_EQ(T("TOTAL"), "1,00");
}

}  // namespace
}  // namespace kes::test
