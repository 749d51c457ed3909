// The totals fields as the operator moves through them on the shown dialog: the focus colours
// and the row label, Enter with its jumps, the purchase's nets taken on the focus, and the
// manual total: subtotals that make the net, and a typed total that keeps its VAT inside.
#include <gtest/gtest.h>

#include <string>

#include "common/mensajes.h"
#include "common/money.h"
#include "common/ui/simular.h"
#include "common/ui/vb.h"
#include "startup/estado.h"
#include "tests/totals/base_calculo.h"

namespace kes::test {
namespace {

constexpr int kEnter = 13;
// Arbitrary colours that differ from the white, black, blue and light yellow below, so a match
// proves the field took the configured globals and not a built-in colour.
constexpr long kFondo = ui::RGB(10, 20, 30), kLetra = ui::RGB(200, 100, 50);
constexpr long kBlanco = ui::RGB(255, 255, 255), kNegro = ui::RGB(0, 0, 0), kAzul = ui::RGB(0, 0, 255);
constexpr long kAmarilloClaro = ui::RGB(255, 255, 192);

// Shows a dialog holding a calculated sale of 1000. The focus colours and the maximum discount are
// globals shared with other tests, so the fixture borrows them and puts them back.
class EdicionCampos : public BaseCalculo {
 protected:
  GuionMensajes guion;

  // The old globals are saved in the initializer list, before the body overwrites them. The log of
  // recalculations is cleared last, so a test counts only the runs it causes itself.
  EdicionCampos() : fondo_(gColorFondo), letra_(gColorLetra), maxDto_(gMaxDto) {
    gColorFondo = kFondo;
    gColorLetra = kLetra;
    gMaxDto = M("100");
    Venta(M("1000"));
    Calcular();
    f.Show();
    f.Calculos.clear();
  }
  // Each scripted answer must have been used: a test that queues a reply for a message box that
  // never appears fails here.
  ~EdicionCampos() override {
    gColorFondo = fondo_;
    gColorLetra = letra_;
    gMaxDto = maxDto_;
    EXPECT_EQ(guion.Pendientes(), 0u);
  }

  ui::TextBox& C(const char* DataField) { return totales::Campo(DataField, *f.TxtFields); }
  // Manual total: the total typed and Enter.
  void TeclearTotal(const std::string& texto) {
    // The log is cleared after the focus arrives, because entering or leaving a field may
    // recalculate. What remains in it comes from the typed text and the Enter.
    ui::TextBox& total = C("TOTAL");
    total.SetFocus();
    f.Calculos.clear();
    total.Text(texto);
    ui::PulsarTecla(total, kEnter);
  }

 private:
  long fondo_, letra_;
  Money maxDto_;
};

TEST_F(EdicionCampos, TheFocusedFieldTakesTheColoursAndItsRowLabelIsHighlighted) {
  ui::TextBox& iva = C("ImporteIVA");
  ui::Label& fila = f.lblTotales(3);
  iva.SetFocus();
  EXPECT_EQ(p.CampoActual(), iva.Index());
  EXPECT_EQ(iva.BackColor(), kFondo);
  EXPECT_EQ(iva.ForeColor(), kLetra);
  EXPECT_TRUE(fila.FontBold());
  EXPECT_EQ(fila.ForeColor(), kAzul);

  C("ITC").SetFocus();
  EXPECT_EQ(iva.BackColor(), kBlanco);
  EXPECT_EQ(iva.ForeColor(), kNegro);
  EXPECT_FALSE(fila.FontBold());
  EXPECT_EQ(fila.ForeColor(), kNegro);

  ui::TextBox& articulos = C("SubArticulos");
  articulos.SetFocus();
  EXPECT_TRUE(f.lbldescArticulos.FontBold());
  C("ITC").SetFocus();
  // The resting colour depends on the field: this subtotal goes back to light yellow, while the
  // VAT amount went back to white.
  EXPECT_EQ(articulos.BackColor(), kAmarilloClaro);
  EXPECT_FALSE(f.lbldescArticulos.FontBold());

  // While accepting the colours follow the focus, the labels do not.
  p.Aceptando() = true;
  iva.SetFocus();
  EXPECT_EQ(iva.BackColor(), kFondo);
  EXPECT_FALSE(fila.FontBold());
  EXPECT_EQ(fila.ForeColor(), kNegro);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(EdicionCampos, EnterOnARefusedValueStaysAndOnAnAcceptedOneMovesOn) {
  ui::TextBox& tasa = C("AlicIva");
  tasa.SetFocus();
  tasa.Text("150");
  guion.Responder(vb::OK);
  ui::PulsarTecla(tasa, kEnter);
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(f.ActiveControl(), &tasa);
  // The refused text is still in the box, so a second Enter validates it again and needs its own
  // answer.
  guion.Responder(vb::OK);
  ui::PulsarTecla(tasa, kEnter);
  EXPECT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(f.ActiveControl(), &tasa);
  // A valid rate goes in before the focus moves on. Leaving with 150 would be refused again and
  // raise a third box.
  tasa.Text("21");

  // Accepted: validated by Enter and again as the focus leaves (each run recalculates).
  p.ServiciosBase() = M("100");
  ui::TextBox& servicios = C("PorcentDescuento1");
  servicios.SetFocus();
  f.Calculos.clear();
  servicios.Text("5");
  ui::PulsarTecla(servicios, kEnter);
  EXPECT_EQ(f.Calculos.size(), 2u);
  EXPECT_EQ(f.pDescuento1, 5);
  EXPECT_NE(f.ActiveControl(), &servicios);
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

TEST_F(EdicionCampos, EnterInThePerceptionJumpsToTheTotalOnAPurchaseAndFromTheTotalToAccept) {
  ui::TextBox& percepcion = C("PercepIb");
  C("TOTAL").TabStop(false);  // so the jump differs from the tab order
  percepcion.SetFocus();
  // Records where a plain advance lands. Enter on a sale must land there too, and only a purchase
  // jumps to the total.
  f.FocoSiguiente();
  ui::Control* siguiente = f.ActiveControl();
  ASSERT_NE(siguiente, &C("TOTAL")) << "the jump would not show";
  percepcion.SetFocus();
  ui::PulsarTecla(percepcion, kEnter);
  EXPECT_EQ(f.ActiveControl(), siguiente) << f.ActiveControl()->Name() << " " << f.ActiveControl()->Index();

  f.pEsProveedores = true;
  percepcion.Locked(false);
  percepcion.SetFocus();
  ui::PulsarTecla(percepcion, kEnter);
  EXPECT_EQ(f.ActiveControl(), &C("TOTAL"));

  ui::PulsarTecla(C("TOTAL"), kEnter);
  EXPECT_EQ(f.ActiveControl(), &f.CmdAceptar);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(EdicionCampos, APurchaseTakesTheNetShownWhenItsFieldIsLeft) {
  f.pEsProveedores = true;
  ui::TextBox& neto = C("NetoGravado");
  neto.Locked(false);
  neto.SetFocus();
  neto.Text("1500");
  // Leaving the field is what takes the net, both as the dialog's figure and as the base kept for
  // later calculations.
  C("ITC").SetFocus();
  EXPECT_EQ(f.pNetoGravado, M("1500"));
  EXPECT_EQ(p.NetoGravadoBase(), M("1500"));

  // A net that is no number is refused and leaves the figures.
  neto.SetFocus();
  neto.Text("x");
  // The answer is queued first, since the box appears during the focus change itself.
  guion.Responder(vb::OK);
  C("ITC").SetFocus();
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(f.pNetoGravado, M("1500"));
}

class TotalManual : public EdicionCampos {
 protected:
  // The base fixture has already calculated a sale of 1000, so its nets and partial are zeroed and
  // recalculated. Any net a test finds afterwards comes from its own subtotals or typed total.
  TotalManual() {
    f.pTotalManual = true;
    f.pNetoGravado = Money();
    f.pNetoGravado1 = Money();
    p.ParcialBase() = Money();
    Calcular();
    f.Calculos.clear();
  }
};

TEST_F(TotalManual, TheTabSubtotalsMakeTheNetOnEnteringOrLeavingTheirRows) {
  f.pServiciosSinIVA = M("100");
  f.pRepuestosSinIVA = M("200");
  Calcular();
  f.Calculos.clear();
  ASSERT_TRUE(C("TOTAL").Locked());
  // Entering a subtotal unlocks the total and adds up the tabs: 100 of services and 200 of parts
  // give 300, with a single recalculation.
  C("SubServicios").SetFocus();
  EXPECT_FALSE(C("TOTAL").Locked());
  for (const Money* m : {&f.pParcial, &p.ParcialBase(), &f.pNetoGravado}) EXPECT_EQ(*m, M("300"));
  EXPECT_EQ(p.ServiciosBase(), M("100"));
  EXPECT_EQ(f.Calculos, (std::vector<std::pair<bool, bool>>{{false, false}}));

  // Zeroed again so that leaving the row has to rebuild the 300; otherwise the figures left by
  // entering it would pass.
  f.pParcial = f.pNetoGravado = p.ParcialBase() = Money();
  C("ITC").SetFocus();
  for (const Money* m : {&f.pParcial, &p.ParcialBase(), &f.pNetoGravado}) EXPECT_EQ(*m, M("300"));
  EXPECT_EQ(T("NetoGravado"), "300,00");
}

TEST_F(TotalManual, ATypedTotalKeepsItsVatInsideAndSurvivesTheRecalculation) {
  C("SubArticulos").SetFocus();
  TeclearTotal("1000");
  EXPECT_EQ(f.ActiveControl(), &f.CmdAceptar);
  EXPECT_EQ(T("TOTAL"), "1000,00");
  EXPECT_EQ(T("NetoGravado"), "826,45");
  EXPECT_EQ(T("ImporteIVA"), "173,55");
  // At 21%, 1000 / 1.21 = 826.4463 and the VAT is the remaining 173.5537. The figures keep four
  // decimals and add up to exactly 1000, while the boxes show two.
  EXPECT_EQ(f.pNetoGravado, M("826.4463"));
  EXPECT_EQ(p.NetoGravadoBase(), M("826.4463"));
  EXPECT_EQ(f.pImporteIVA, M("173.5537"));
  EXPECT_EQ(f.pNetoGravado + f.pImporteIVA, M("1000"));
  EXPECT_TRUE(f.Calculos.empty());

  // A full recalculation from the derived net must not shift the typed total by a rounding cent.
  Calcular(true, true);
  EXPECT_EQ(T("TOTAL"), "1000,00");
  EXPECT_EQ(f.pTotal, M("1000"));
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(TotalManual, ATypedTotalSharesItsNetAmongTheRates) {
  f.pAlicIVA2 = "10,5";
  // The previous nets only set the proportion. With their VAT they make 600 x 1.21 + 400 x 1.105 =
  // 1168, so each is scaled by 1000 / 1168: 513.6986 and 342.4658.
  f.pNetoGravado1 = M("600");
  f.pNetoGravado2 = M("400");
  C("TOTAL").Locked(false);
  TeclearTotal("1000");
  EXPECT_EQ(f.pNetoGravado1, M("513.6986"));
  EXPECT_EQ(f.pNetoGravado2, M("342.4658"));
  EXPECT_EQ(f.pNetoGravado, M("856.1644"));
  EXPECT_EQ(f.pImporteIVA, M("107.8767"));
  EXPECT_EQ(f.pImporteIVA2, M("35.9589"));
  EXPECT_EQ(f.pNetoGravado + f.pImporteIVA + f.pImporteIVA2, M("1000"));
  Calcular(true, true);
  EXPECT_EQ(T("TOTAL"), "1000,00");
}

TEST_F(TotalManual, TheOtherTermsComeOutOfTheTotalAndANegativeNetIsZero) {
  C("TOTAL").Locked(false);
  Poner("PercepIVA", "50,00");
  Poner("NetoNoGravado", "29,00");
  TeclearTotal("200");
  // The perception and the untaxed net come off first: 200 - 50 - 29 = 121, which at 21% is a net
  // of 100 plus 21 of VAT.
  EXPECT_EQ(f.pNetoGravado + f.pImporteIVA, M("121"));
  EXPECT_EQ(T("NetoGravado"), "100,00");

  // A total that is no number derives nothing.
  guion.Responder(vb::OK);
  TeclearTotal("x");
  EXPECT_EQ(guion.Ultima().prompt, "Debe Ingresar un valor numérico.");
  EXPECT_EQ(T("NetoGravado"), "100,00");

  // 30 does not cover the other 79, so the net would be -49 and is held at zero, as is its VAT. No
  // box appears.
  TeclearTotal("30");
  EXPECT_EQ(T("NetoGravado"), "0,00");
  EXPECT_EQ(T("ImporteIVA"), "0,00");

  // Refused, a negative total still derives: nothing is left for the net.
  guion.Responder(vb::OK);
  TeclearTotal("-5");
  // One box for the text and one for the negative total; the 30 raised none.
  EXPECT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(f.ActiveControl(), &C("TOTAL"));
  EXPECT_EQ(f.pNetoGravado, Money());
}

}  // namespace
}  // namespace kes::test
