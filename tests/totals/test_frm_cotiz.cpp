// The quote dialog and its driver on the demo database (2 decimals): the account's currency
// chosen by its code, the proposed quote, the amount following quantity times quote through
// the keyboard and the keypad, the checks of Aceptar, Cancelar handing nothing back, and
// the error dialog when the currency is missing.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "common/ui/formulario.h"
#include "common/ui/simular.h"
#include "tests/support/diseno.h"
#include "tests/support/imagen.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_cotiz.h"

namespace kes {
namespace {

using ModMediosDePago::PideCotizacionMoneda;

// Fixture that reaches the dialog through PideCotizacionMoneda, as a caller would. A test queues
// its action with AlDialogo, then calls Pedir, which returns when the dialog has closed, and
// checks what came back in the Pedido.
class FrmCotizTest : public test::BaseTotales {
 protected:
  // Runs the base's own teardown first, then fails the test if a queued action never got its
  // dialog.
  void TearDown() override {
    BaseTotales::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // The driver's arguments and what it hands back.
  struct Pedido {
    // "sin tocar" is a marker: finding it in Cotizacion afterwards proves the driver never wrote
    // the quote. The default date is read day first, so it means 2 January 2025.
    std::string Moneda, Cotizacion = "sin tocar", Cantidad, Importe, FechaAsiento = "02/01/2025";
    bool Cancelado = false;
  };
  Pedido Pedir(const std::string& moneda, const std::string& cantidad = "", const std::string& importe = "") {
    Pedido p{.Moneda = moneda, .Cantidad = cantidad, .Importe = importe};
    // The driver writes its results into these same fields, so the returned Pedido shows what a
    // caller's variables would hold.
    PideCotizacionMoneda(p.Moneda, p.Cotizacion, p.Cantidad, p.Importe, p.FechaAsiento, p.Cancelado);
    return p;
  }
  // Must come before Pedir: the dialog is modal, and without a queued action nothing would press
  // its buttons.
  void AlDialogo(std::function<void(FrmCotiz&)> accion) { formularios.Al<FrmCotiz>(std::move(accion)); }

  static void Ejecutar(const std::string& sql) { gDbDll().gCnn.Execute(sql); }
};

TEST_F(FrmCotizTest, TheAccountsCurrencyIsSelectedByItsCodeAndTheListDisabled) {
  AlDialogo([](FrmCotiz& f) {
    EXPECT_EQ(f.CmbMoneda.Text(), "Euros");
    EXPECT_EQ(f.CmbMoneda.ListCount(), 5);
    EXPECT_FALSE(f.CmbMoneda.Enabled());
    EXPECT_EQ(f.ActiveControl(), &f.TxtCantidad) << "the focus starts in the quantity";
    EXPECT_EQ(f.FechaAsiento, Fecha::Crear(2025, 1, 2));
    ui::Clic(f.CmdOK);
  });
  // The code goes in padded to four characters and comes back trimmed.
  const Pedido p = Pedir("   3", "1");
  EXPECT_EQ(p.Moneda, "3");
  EXPECT_FALSE(p.Cancelado);

  // Dollars on the first day of the quotes: that day's quote, the amount recomputed at once.
  AlDialogo([](FrmCotiz& f) {
    EXPECT_EQ(f.CmbMoneda.Text(), "Dólares");
    // The proposed quote is 1032,5, so a quantity of 2 gives 2065,00 and the amount of 1 passed in
    // is dropped before anything is typed.
    EXPECT_EQ(f.TxtCotiz.Text(), "1032,5");
    EXPECT_EQ(f.TxtImporte.Text(), "2065,00") << "quantity times quote, not the proposed amount";
    ui::Clic(f.CmdOK);
    EXPECT_EQ(f.Cotizacion, Money::FromDouble(1032.5));
  });
  const Pedido d = Pedir("2", "2", "1");
  EXPECT_EQ(d.Moneda, "2");
  EXPECT_EQ(d.Cotizacion, "1032,5");
  EXPECT_EQ(d.Cantidad, "2");
  EXPECT_EQ(d.Importe, "2065,00");
}

TEST_F(FrmCotizTest, TheKeypadWritesIntoTheFocusedFieldAndTheAmountFollows) {
  std::vector<std::string> importes;
  AlDialogo([&](FrmCotiz& f) {
    f.TxtCotiz.SetFocus();
    // Selects the whole proposed quote so that the typed 12,5 replaces it instead of being added
    // to it.
    f.TxtCotiz.SelStart(0);
    f.TxtCotiz.SelLength(static_cast<int>(f.TxtCotiz.Text().size()));
    ui::Teclear(f.TxtCotiz, "12,5");
    EXPECT_EQ(f.TxtCotiz.Text(), "12,5");
    f.TxtCantidad.SetFocus();
    // Pressing and releasing are separate steps. The 7 passed in would give 87,50, but the press
    // alone already shows 0,00; the digit 1 counts on release, giving 1 x 12,5 = 12,50.
    ui::PresionarBoton(f.UCTecladoNum1.CmbBoton(1));
    importes.push_back(f.TxtImporte.Text());
    ui::SoltarBoton(f.UCTecladoNum1.CmbBoton(1));
    importes.push_back(f.TxtImporte.Text());
    for (int i = 0; i < 2; ++i) {
      // Each zero is added to the quantity and the amount follows at once: 10 x 12,5 = 125,00,
      // then 100 x 12,5 = 1250,00.
      ui::Clic(f.UCTecladoNum1.CmbBoton(0));
      importes.push_back(f.TxtImporte.Text());
    }
    EXPECT_EQ(f.TxtCantidad.Text(), "100");
    // OK moves on as Enter would, past the keypad to the first field.
    ui::Clic(f.UCTecladoNum1.CmdAceptar);
    EXPECT_EQ(f.ActiveControl(), &f.TxtCantidad);
    ui::Clic(f.CmdOK);
  });
  const Pedido p = Pedir("2", "7");
  EXPECT_EQ(importes, (std::vector<std::string>{"0,00", "12,50", "125,00", "1250,00"}));
  EXPECT_EQ(p.Cantidad, "100");
  EXPECT_EQ(p.Cotizacion, "12,5");
  EXPECT_EQ(p.Importe, "1250,00");
}

TEST_F(FrmCotizTest, AceptarRefusesAQuoteThatIsNoNumberOrZeroAndRecomputesTheAmount) {
  // One answer for each of the two refusals; the third press of Aceptar must pass without a box.
  guion.Responder(vb::OK).Responder(vb::OK);
  AlDialogo([&](FrmCotiz& f) {
    f.TxtCotiz.SetFocus();
    f.TxtCotiz.Text("abc");  // pasted: no amount, and no box on the way
    EXPECT_EQ(f.TxtImporte.Text(), "");
    ui::Clic(f.CmdOK);
    ASSERT_EQ(guion.Cajas().size(), 1u);
    EXPECT_EQ(guion.Ultima().prompt, "El campo cotización debe ser numérico");
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador");
    EXPECT_TRUE(f.Visible());
    // The spaces do not make it text: it counts as a number, passes the first check and is stopped
    // by the one for zero.
    f.TxtCotiz.Text(" 0 ");
    ui::Clic(f.CmdOK);
    ASSERT_EQ(guion.Cajas().size(), 2u);
    EXPECT_EQ(guion.Ultima().prompt, "La cotización no puede ser un Cero (0)");
    EXPECT_TRUE(f.Visible());
    f.TxtCotiz.Text("10");
    // Types over the amount by hand to show that Aceptar works it out again: 3 x 10 = 30,00, not
    // 999.
    ui::Clic(f.TxtImporte);
    ui::Teclear(f.TxtImporte, "999");
    ui::Clic(f.CmdOK);
  });
  const Pedido p = Pedir("2", "3");
  EXPECT_FALSE(p.Cancelado);
  EXPECT_EQ(p.Importe, "30,00") << "the amount typed by hand gives way to quantity times quote";
  EXPECT_EQ(p.Cotizacion, "10");
}

TEST_F(FrmCotizTest, TheQuantityAndTheQuoteTakeOnlyDigitsAndOneDecimalSeparator) {
  AlDialogo([&](FrmCotiz& f) {
    // The minus sign, the letters and the second comma are dropped, leaving 12,5. With the quote
    // of 2,4 typed below, the amount is 12,5 x 2,4 = 30,00.
    ui::Teclear(f.TxtCantidad, "-1a2,5,x");
    EXPECT_EQ(f.TxtCantidad.Text(), "12,5");
    f.TxtCotiz.SetFocus();
    f.TxtCotiz.Text("");
    ui::Teclear(f.TxtCotiz, "2.b,4");
    EXPECT_EQ(f.TxtCotiz.Text(), "2,4");
    EXPECT_EQ(f.TxtImporte.Text(), "30,00");
    ui::Clic(f.CmdCancelar);
  });
  Pedir("2");
}

TEST_F(FrmCotizTest, CancelarHandsTheInputsBackUnchangedAndSaysSo) {
  AlDialogo([](FrmCotiz& f) {
    // The backspaces remove the 4 passed in, then 15 is typed: 15 x 1032,5 = 15487,50. None of it
    // may reach the caller.
    ui::Teclear(f.TxtCantidad, "\b\b15");
    f.TxtCotiz.SetFocus();
    EXPECT_EQ(f.TxtImporte.Text(), "15487,50");
    ui::Clic(f.CmdCancelar);
    EXPECT_TRUE(f.Cancelar);
  });
  const Pedido p = Pedir(" 2", "4", "4130,00");
  EXPECT_TRUE(p.Cancelado);
  // The one difference from what went in is the trimmed code; quantity and amount come back as
  // passed, and the quote keeps its marker.
  EXPECT_EQ(p.Moneda, "2");
  EXPECT_EQ(p.Cantidad, "4");
  EXPECT_EQ(p.Importe, "4130,00");
  EXPECT_EQ(p.Cotizacion, "sin tocar");
}

TEST_F(FrmCotizTest, ACodeAfterAGapSelectsItsOwnRow) {
  // Leaves three rows, with code 4 at position 2. Taking the position from the code, 4 - 1 = 3,
  // would point past the end, so the row has to be found by its own code.
  Ejecutar("DELETE FROM TA_MONEDAS WHERE CODIGO IN ('   3', '   5')");
  AlDialogo([](FrmCotiz& f) {
    EXPECT_EQ(f.CmbMoneda.ListCount(), 3);
    EXPECT_EQ(f.CmbMoneda.ListIndex(), 2);
    EXPECT_EQ(f.CmbMoneda.Text(), "Reales");
    ui::Clic(f.CmdOK);
  });
  const Pedido p = Pedir("4", "1");
  EXPECT_EQ(p.Moneda, "4");
  EXPECT_FALSE(p.Cancelado);
}

TEST_F(FrmCotizTest, AMissingCurrencyGoesToTheErrorDialog) {
  Ejecutar("DELETE FROM TA_MONEDAS");
  // No dialog action is queued here, because Abort must leave the driver before the form is shown.
  // The result counts as cancelled and the inputs come back as they were.
  guion.Responder(vb::Abort);
  const Pedido p = Pedir("2", "1", "5");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("PideCotizacionMoneda"), std::string::npos) << guion.Ultima().titulo;
  EXPECT_TRUE(formularios.Mostrados().empty()) << "the answer Abort leaves before the display";
  EXPECT_TRUE(p.Cancelado);
  EXPECT_EQ(p.Moneda, "2");
  EXPECT_EQ(p.Cantidad, "1");
  EXPECT_EQ(p.Importe, "5");

  // Going on shows the dialog with no currency that could be taken for the account's.
  guion.Responder(vb::Ignore);
  AlDialogo([](FrmCotiz& f) {
    // Position -1 means nothing is selected, so no other currency can pass for the one that was
    // not found.
    EXPECT_EQ(f.CmbMoneda.ListIndex(), -1);
    ui::Clic(f.CmdCancelar);
  });
  EXPECT_TRUE(Pedir("2").Cancelado);
}

TEST_F(FrmCotizTest, TheDesignAndItsPicture) {
  {
    // A separate instance, compared without being shown and destroyed at the end of the block,
    // before the driver opens the dialog for the picture.
    FrmCotiz diseno;
    test::CompararDiseno(diseno, "totals");
  }
  AlDialogo([](FrmCotiz& f) {
    const auto ruta = test::RutaImagen("FrmCotiz.png");
    ASSERT_TRUE(ui::GuardarImagen(f, ruta.string()));
    const QImage img(QString::fromStdString(ruta.string()));
    EXPECT_FALSE(test::UnSoloColor(img));
    EXPECT_EQ(f.Caption(), "Ingrese Moneda y Cotización");
    EXPECT_FALSE(f.ControlBox());
    ui::Clic(f.CmdCancelar);
  });
  Pedir("2");
}

}  // namespace
}  // namespace kes
