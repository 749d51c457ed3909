// CampoValida on the totals fields: the rates, the discounts and their limits, the discount
// amount, the total, the nets, the cascaded discounts, the perceptions of a purchase, and a
// failure through the error dialog.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/mensajes.h"
#include "common/money.h"
#include "startup/estado.h"
#include "tests/totals/base_calculo.h"

namespace kes::test {
namespace {

using Llamadas = std::vector<std::pair<bool, bool>>;

// Fixture with a calculated sale of 1000 and a discount limit of 10 %. Aceptar and Rechazar type
// into a totals field and run CampoValida; the tests then look at three traces: the stored member,
// the change flags, and f.Calculos, which records the two arguments of every recalculation
// requested.
class ValidaCampos : public BaseCalculo {
 protected:
  GuionMensajes guion;

  // The global limit is saved before it is overwritten. The initial calculation leaves entries and
  // flags of its own, so both are cleared at the end and a test sees just what it caused.
  ValidaCampos() : maxDto_(gMaxDto) {
    Venta(M("1000"));
    gMaxDto = M("10");
    Calcular();
    f.Calculos.clear();
    p.MarcarBanderas(false);
  }
  // Puts the global limit back for the tests that follow, and fails the test if a queued reply was
  // never used, which means an expected box did not appear.
  ~ValidaCampos() override {
    gMaxDto = maxDto_;
    EXPECT_EQ(guion.Pendientes(), 0u);
  }

  ui::TextBox& C(const char* DataField) { return totales::Campo(DataField, *f.TxtFields); }
  // Types the text into the field and validates it; an accepted value shows no box.
  void Aceptar(const char* DataField, const std::string& texto) {
    SCOPED_TRACE(std::string(DataField) + " = " + texto);
    const size_t cajas = guion.Cajas().size();
    Poner(DataField, texto);
    f.CampoValida(C(DataField));
    EXPECT_FALSE(p.Error());
    EXPECT_EQ(guion.Cajas().size(), cajas);
  }
  // The same with a refusal: one critical box with the message.
  void Rechazar(const char* DataField, const std::string& texto, const std::string& mensaje) {
    SCOPED_TRACE(std::string(DataField) + " = " + texto);
    const size_t cajas = guion.Cajas().size();
    // Queued before the validation, because the box is answered while CampoValida is still
    // running.
    guion.Responder(vb::OK);
    Poner(DataField, texto);
    f.CampoValida(C(DataField));
    EXPECT_TRUE(p.Error());
    ASSERT_EQ(guion.Cajas().size(), cajas + 1);
    EXPECT_EQ(guion.Ultima().prompt, mensaje);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador!!");
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical | vb::OKOnly);
  }

 private:
  Money maxDto_;
};

constexpr const char* kTasa = "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100";
constexpr const char* kPorcentaje = "El Porcentaje debe ser >= 0 y <= 100";

TEST_F(ValidaCampos, RatesFromZeroToOneHundredThatAreNumbers) {
  // Both decimal separators are tried on either side of the limit, and 0 and 100 are themselves
  // allowed.
  const struct {
    const char* campo;
    const char* texto;
    const char* mensaje;  // nullptr: accepted
  } casos[] = {
      {"AlicIva", "0", nullptr},
      {"AlicIva", "100", nullptr},
      {"AlicIva", "100.01", kTasa},
      {"AlicIva", "100,01", kTasa},
      {"AlicIva", "-1", kTasa},
      {"AlicIva", "abc", "El campo debe ser numerico!!!"},
      {"AlicIVARec", "abc", "El campo debe ser numerico!!!"},
      {"AlicIVA2", "101", kTasa},
      {"AlicIVA3", "x", "El campo debe ser numerico!!!"},
      {"AlicIVA3", "10,5", nullptr},
  };
  for (const auto& c : casos) {
    if (c.mensaje)
      Rechazar(c.campo, c.texto, c.mensaje);
    else
      Aceptar(c.campo, c.texto);
  }
  // The last accepted rate was 100. The refusals that came after it left the stored value alone.
  EXPECT_EQ(f.pAlicIVA, "100,00");
  EXPECT_EQ(f.pAlicIVA3, "10,50");
}

TEST_F(ValidaCampos, ARateChangedRecalculatesOnceAndTheSameAgainNothing) {
  Aceptar("AlicIva", "21");
  p.MarcarBanderas(false);
  f.Calculos.clear();
  // Same rate in another spelling: the comparison is by value, so neither a flag nor a calculation
  // follows.
  Aceptar("AlicIva", "21,00");
  EXPECT_FALSE(p.AlgunaBandera());
  EXPECT_TRUE(f.Calculos.empty());

  f.pDescuento = 5;
  Calcular();
  f.Calculos.clear();
  ASSERT_EQ(T("PorcentDescuento"), "5,00");
  Aceptar("AlicIva", "10,5");
  // The first element of the pair is the VAT and the second the net. With a discount in force a
  // new rate asks for both, in a single call.
  EXPECT_EQ(f.Calculos, (Llamadas{{true, true}}));
  EXPECT_EQ(p.AnteriorAlicIva(), "10,5");
  // 1000 less 5 % is 950, and 10.5 % of that is 99.75.
  EXPECT_EQ(T("ImporteIVA"), "99,75");  // 10.5 % of 1000 less 5 %

  // Without a discount the net is not recomputed; another rate recalculates without VAT.
  f.pDescuento = 0;
  Calcular();
  f.Calculos.clear();
  Aceptar("AlicIva", "21");
  Aceptar("AlicIVA2", "5");
  EXPECT_EQ(f.Calculos, (Llamadas{{true, false}, {false, false}}));
}

TEST_F(ValidaCampos, TheDiscountLimitOfASaleRefusesBeforeStoring) {
  const std::string limite = "* No se puede ingresar un descuento mayor al  10 %";
  // Exactly the limit is still allowed; 10,5 below is the first value over it.
  Aceptar("PorcentDescuento", "10");
  EXPECT_EQ(f.pDescuento, 10);
  EXPECT_EQ(f.Calculos, (Llamadas{{true, true}}));
  f.Calculos.clear();
  p.MarcarBanderas(false);
  Rechazar("PorcentDescuento", "10,5", limite);
  EXPECT_EQ(f.pDescuento, 10);
  EXPECT_EQ(p.AnteriorPorcentDescuento(), "10");
  EXPECT_FALSE(p.AlgunaBandera());
  EXPECT_TRUE(f.Calculos.empty());
  Aceptar("PorcentDescuento", "0");
  // A full discount of 100 % is exempt from the limit, although the limit is 10.
  Aceptar("PorcentDescuento", "100");
  EXPECT_EQ(f.pDescuento, 100);
  Rechazar("PorcentDescuento", "101", kPorcentaje);
  Rechazar("PorcentDescuento", "", "El Campo debe ser numerico");

  // A limit of zero means that no discount is allowed, not that there is no limit; 100 % remains
  // exempt.
  gMaxDto = Money();
  Rechazar("PorcentDescuento", "5", "* No se puede ingresar un descuento mayor al  0 %");
  Aceptar("PorcentDescuento", "100");
  // Supplier documents skip the limit, so 50 % passes while it is still zero.
  f.pEsProveedores = true;
  Aceptar("PorcentDescuento", "50");
  EXPECT_EQ(f.pDescuento, 50);
}

TEST_F(ValidaCampos, ATabDiscountNeedsASubtotal) {
  // The accessor gives write access to the base amount, so the test can empty one tab without
  // recalculating.
  p.ServiciosBase() = Money();
  Rechazar("PorcentDescuento1", "5", "No puede descontar Servicios porque el Importe es 0.00");
  // The refused percentage is also taken out of the field, not just kept from being stored.
  EXPECT_EQ(T("PorcentDescuento1"), "0,00");
  EXPECT_EQ(f.pDescuento1, 0);
  // Zero asks for no discount and is therefore accepted without a subtotal.
  Aceptar("PorcentDescuento1", "0");
  p.OtrosConceptosBase() = Money();
  Rechazar("PorcentDescuento3", "1", "No puede descontar Otros Conceptos porque el Importe es 0.00");

  // With a subtotal: stored and recalculated, changed or not.
  p.ArticulosBase() = M("200");
  f.Calculos.clear();
  Aceptar("PorcentDescuento2", "10");
  Aceptar("PorcentDescuento2", "10");
  EXPECT_EQ(f.pDescuento2, 10);
  EXPECT_EQ(f.Calculos, (Llamadas{{false, false}, {false, false}}));
  Rechazar("PorcentDescuento2", "150", kPorcentaje);
}

TEST_F(ValidaCampos, ADiscountAmountBecomesAPercentageOfTheTotal) {
  // Without VAT the total equals the net of 1000, which makes the percentages easy to follow: 100
  // of 1000 is 10 %.
  f.pAlicIVA = "0";
  gMaxDto = M("50");
  Calcular();
  ASSERT_EQ(T("TOTAL"), "1000,00");
  f.Calculos.clear();
  Aceptar("ImpDescuento", "100");
  EXPECT_EQ(f.pDescuento, 10);
  EXPECT_EQ(p.AnteriorPorcentDescuento(), "10");
  EXPECT_EQ(T("ImpDescuento"), "100,00");
  EXPECT_EQ(f.Calculos, (Llamadas{{true, true}}));

  // Validated as typed: over the limit it is refused.
  gMaxDto = M("5");
  Rechazar("ImpDescuento", "200", "* No se puede ingresar un descuento mayor al  5 %");
  EXPECT_EQ(f.pDescuento, 10);

  // The total is read from its field, so a zero typed there is enough to make the division
  // impossible. The refusal comes before the percentage field is touched, which is why the 3
  // survives.
  Poner("TOTAL", "0,00");
  Poner("PorcentDescuento", "3");
  Rechazar("ImpDescuento", "50", "No puede descontar porque el Total es 0.00");
  EXPECT_EQ(T("PorcentDescuento"), "3");

  f.Calculos.clear();
  // Unlike the percentage, an empty amount is accepted, and it leaves the current discount in
  // force.
  Aceptar("ImpDescuento", "");
  EXPECT_TRUE(f.Calculos.empty());
  EXPECT_EQ(f.pDescuento, 10);
}

TEST_F(ValidaCampos, TheTotalIsANumberAndTypedNotNegative) {
  ui::TextBox& total = C("TOTAL");
  // Unlocked stands for a total the user types. Once it is locked again, the same -5 passes and is
  // merely formatted.
  total.Locked(false);
  Rechazar("TOTAL", "-5", "Debe ingresar un positivo.");
  Rechazar("TOTAL", "x", "Debe Ingresar un valor numérico.");
  total.Locked(true);
  Aceptar("TOTAL", "-5");
  EXPECT_EQ(total.Text(), "-5,00");
  EXPECT_TRUE(f.Calculos.empty());
}

TEST_F(ValidaCampos, TheNetTaxedAmountIsTakenOnlyWhenTheNetsDoNotMakeTheSubtotal) {
  C("NetoGravado").Locked(false);
  // The three fields set the comparison: 1000 + 0 + 0 makes the subtotal, so nothing has to be
  // recalculated, while 800 falls short of it and becomes the new base.
  Poner("SubTOTAL", "1000,00");
  Poner("NetoNoGravado", "0,00");
  Poner("ImpuestoInt", "0,00");
  Aceptar("NetoGravado", "1000");
  EXPECT_TRUE(f.Calculos.empty());
  EXPECT_EQ(f.pNetoGravado, M("1000"));

  Aceptar("NetoGravado", "800");
  EXPECT_EQ(f.pNetoGravado, M("800"));
  EXPECT_EQ(p.NetoGravadoBase(), M("800"));
  EXPECT_EQ(f.Calculos, (Llamadas{{false, false}}));
  EXPECT_EQ(T("NetoGravado"), "800,00");

  // A DataField without a case: nothing at all.
  p.Error() = true;
  // The flag was switched on just before and Aceptar expects it off, so the validation clears an
  // old refusal even for a field it does not check.
  Aceptar("ITC", "abc");
}

TEST_F(ValidaCampos, TheUntaxedNetAndParcialTakeTheirBase) {
  C("NetoNoGravado").Locked(false);
  Aceptar("NetoNoGravado", "50");
  EXPECT_EQ(f.pNetoNoGravado, M("50"));
  EXPECT_EQ(p.NetoNoGravadoBase(), M("50"));
  EXPECT_EQ(f.Calculos, (Llamadas{{false, false}}));

  // While accepting the value is stored but nothing is recalculated; Parcial as a purchase has it.
  p.Aceptando() = true;
  C("Parcial").Enabled(true);
  Aceptar("Parcial", "1200");
  EXPECT_EQ(f.pParcial, M("1200"));
  EXPECT_EQ(p.ParcialBase(), M("1200"));
  // Still the single call made by the untaxed net above.
  EXPECT_EQ(f.Calculos.size(), 1u);

  // A disabled Parcial (a sale's, after the load) is not checked.
  C("Parcial").Enabled(false);
  Aceptar("Parcial", "x");
  EXPECT_EQ(f.pParcial, M("1200"));
}

TEST_F(ValidaCampos, CascadedDiscountsFromZeroToOneHundred) {
  Rechazar("PorcMDescuento1", "150", kPorcentaje);
  EXPECT_EQ(f.PorcMDescuento1, 0);
  EXPECT_TRUE(f.Calculos.empty());
  Aceptar("PorcMDescuento1", "15");
  EXPECT_EQ(f.PorcMDescuento1, 15);
  // A cascaded discount asks for the VAT to be calculated again but not for the net.
  EXPECT_EQ(f.Calculos, (Llamadas{{true, false}}));
}

TEST_F(ValidaCampos, APurchasesPerceptionIsNoRetention) {
  f.pEsProveedores = true;
  // Marker values: the retention totals must come out as they went in, while the perceptions go to
  // their own members.
  f.mTotalRetIVA = M("7");
  f.mTotalRetIB = M("8");
  Aceptar("PercepIVA", "50");
  Aceptar("PercepIb", "20");
  EXPECT_EQ(f.pPercepcionIVA, M("50"));
  EXPECT_EQ(f.pPercepcionIBrutos, M("20"));
  EXPECT_EQ(f.mTotalRetIVA, M("7"));
  EXPECT_EQ(f.mTotalRetIB, M("8"));
  EXPECT_EQ(f.Calculos, (Llamadas{{false, false}, {false, false}}));
  Rechazar("PercepIVA", "x", "El Campo debe ser numerico");
}

TEST_F(ValidaCampos, APaymentCellGoesToItsOwnCase) {
  ui::TextBox& editor = f.txtEdit2;
  // The DataField alone leads to the payment case; the editor is not one of the totals fields, so
  // Poner cannot be used for it.
  editor.DataField("MP_Importe");
  editor.Text("1-0");
  guion.Responder(vb::OK);
  f.CampoValida(editor);
  EXPECT_TRUE(p.Error());
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Campo Importe: Se requiere un valor numerico");
  EXPECT_TRUE(f.Calculos.empty()) << "a payment cell starts no totals calculation";
}

TEST_F(ValidaCampos, AFailureGoesToTheErrorDialogWhichMayLeaveOrGoOn) {
  // Renaming the field makes its lookup throw, since no element carries "SubTOTAL" any more.
  C("SubTOTAL").DataField("Otro");  // every reading of the subtotal fails
  guion.Responder(vb::Abort);
  Poner("AlicIva", "10");
  f.CampoValida(C("AlicIva"));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("CampoValida"), std::string::npos) << guion.Ultima().titulo;
  // Abort left before the new rate was stored, and a failure does not count as a refusal.
  EXPECT_EQ(f.pAlicIVA, "21");
  EXPECT_FALSE(p.Error());

  // Going on: the rate is stored, and the recalculation fails in its turn.
  guion.Responder(vb::Ignore).Responder(vb::Ignore);
  f.CampoValida(C("AlicIva"));
  EXPECT_EQ(guion.Cajas().size(), 3u);
  EXPECT_EQ(f.pAlicIVA, "10,00");
}

}  // namespace
}  // namespace kes::test
