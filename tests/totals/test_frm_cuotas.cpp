// The instalments dialog shown by itself on the demo database: the plan boxes, the choice of
// the plan step, the surcharge and the partial card payment, the field checks and filters,
// the keys, and the amount checked on Aceptar.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "common/ui/simular.h"
#include "tests/support/diseno.h"
#include "tests/support/imagen.h"
#include "tests/totals/base_cuotas.h"

using namespace kes;
using namespace kes::test;
using totales::FrmCuotas;

namespace {

// Fixture for the dialog shown without the totals form. Mostrar fills in the account and totals,
// and the action then works the fields as an operator would.
class Cuotas : public BaseCuotas {
 protected:
  // Shows the shared dialog for the account with the card total and perceptions, runs
  // `accion` on it, and unloads it.
  FrmCuotas& Mostrar(const std::string& cuenta, const char* total, const char* percepciones,
                     std::function<void(FrmCuotas&)> accion) {
    FrmCuotas& f = totales::gFrmCuotas();
    // The account and both amounts are set before Show, since the plan boxes and totals are filled
    // from them when the form loads.
    f.pCuenta = cuenta;
    f.pTotalTjt = M(total);
    f.pTotalPer = M(percepciones);
    formularios.Al<FrmCuotas>(std::move(accion));
    f.Show(ui::vbModal);
    // The form is shared, so the result fields can be read after Show returns. The tests do that
    // first and then call Unload, which resets them.
    return f;
  }
};

TEST_F(Cuotas, LoadShowsTheAccountsPlanAndTheTotals) {
  FrmCuotas& f = Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    EXPECT_EQ(d.Caption(), "Cobranzas con Tarjetas de Crédito. ");
    EXPECT_TRUE(d.KeyPreview());
    EXPECT_EQ(d.LBLTARJETA.Caption(), "TARJETA DE CREDITO 110203");
    // The account's plan has four steps: 1, 3, 6 and 12 instalments at 0, 5, 10 and 20 percent.
    // The remaining boxes up to kPasosPlan must be blank.
    const std::vector<std::string> cuotas{"1", "3", "6", "12"}, recargos{"0", "5", "10", "20"};
    for (int i = 0; i < FrmCuotas::kPasosPlan; ++i) {
      EXPECT_EQ(d.TxtBilletes(i).Text(), i < 4 ? cuotas[static_cast<size_t>(i)] : "") << i;
      EXPECT_EQ(d.TxtCantidad(i).Text(), i < 4 ? recargos[static_cast<size_t>(i)] : "") << i;
    }
    // Fields are found in any letter case.
    ui::AyudaControles& a = ui::gAyudaControles();
    EXPECT_EQ(a.IndicePorCampo("Total", d.TxtFields), 3);
    EXPECT_EQ(a.IndicePorCampo("Recargo", d.TxtFields), 2);
    EXPECT_EQ(a.IndicePorCampo("importe", d.TxtFields), 1);
    EXPECT_EQ(Campo(d, "TOTAL").Text(), "1000");
    EXPECT_EQ(Campo(d, "PERCEPCIONES").Text(), "100");
    // Amount and surcharge stay empty until a number of instalments has been entered.
    EXPECT_EQ(Campo(d, "IMPORTE").Text(), "");
    EXPECT_EQ(Campo(d, "RECARGO").Text(), "");
    EXPECT_EQ(Foco(d), "CUOTAS");
    EXPECT_EQ(Campo(d, "CUOTAS").BackColor(), kFondoFoco);
    EXPECT_EQ(Campo(d, "CUOTAS").ForeColor(), kLetraFoco);
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
  f.Unload();
}

TEST_F(Cuotas, ThePlanStepIsTheSmallestThatCoversTheInstalments) {
  struct Caso {
    const char* cuotas;
    int elegido;  // -1: none covers it
  } casos[] = {{"1", 0}, {"2", 1}, {"4", 2}, {"5", 2}, {"6", 2}, {"12", 3}, {"13", -1}, {"0,4", 0}, {"-3", -2}};
  // elegido is the position of the expected step: 4 instalments are covered by the step of 6,
  // position 2. -1 means more than the longest step, and -2 a count that is not above zero. 0,4 is
  // above zero and takes the first step.
  FrmCuotas& f = Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.cuotas);
      // Every case starts with step 2 painted, so a case that picks another step also shows that
      // the old one is unpainted.
      Entrar(d, "CUOTAS", "6");  // a step painted before
      ASSERT_EQ(Elegidos(d), std::vector<int>{2});
      // An answer is queued only for a refusal; one left over would be taken by a later box.
      if (c.elegido < 0) guion.Responder(vb::OK);
      Entrar(d, "CUOTAS", c.cuotas);
      if (c.elegido >= 0) {
        EXPECT_EQ(Elegidos(d), std::vector<int>{c.elegido});
        EXPECT_EQ(Foco(d), "IMPORTE");
      } else {
        EsperarAviso(c.elegido == -1 ? kCuotasIncorrectas : kMayorACero);
        EXPECT_EQ(Foco(d), "CUOTAS");
      }
      // A count beyond the plan clears the painted step. For -3 only the message and the focus are
      // checked.
      if (c.elegido == -1) {
        EXPECT_TRUE(Elegidos(d).empty());
      }
    }
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
  f.Unload();
}

TEST_F(Cuotas, OnlyTheFirst24StepsOfALongPlanAreShownAndOffered) {
  Plan("999999", 30);
  FrmCuotas& f = Mostrar("999999", "100", "0", [&](FrmCuotas& d) {
    for (int i = 0; i < FrmCuotas::kPasosPlan; ++i) EXPECT_EQ(d.TxtBilletes(i).Text(), std::to_string(i + 1));
    Entrar(d, "CUOTAS", "24");
    EXPECT_EQ(Elegidos(d), std::vector<int>{23});
    // The plan does have a step for 25, but only the 24 that fit the boxes can be chosen, so 25 is
    // refused like a count beyond the plan.
    guion.Responder(vb::OK);
    Entrar(d, "CUOTAS", "25");
    EsperarAviso(kCuotasIncorrectas);
    // Halves go to the even count.
    Entrar(d, "CUOTAS", "2,5");
    EXPECT_EQ(Elegidos(d), std::vector<int>{1});
    Entrar(d, "CUOTAS", "3,5");
    EXPECT_EQ(Elegidos(d), std::vector<int>{3});
    // The step of 4 carries 4 percent, and with no perceptions the base is the whole 100.
    EXPECT_EQ(Campo(d, "RECARGO").Text(), "4,00");
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
  f.Unload();
  // The next display of the shared dialog shows only the next account's plan.
  Mostrar("110203", "100", "0", [&](FrmCuotas& d) {
    EXPECT_EQ(d.TxtBilletes(3).Text(), "12");
    EXPECT_EQ(d.TxtBilletes(4).Text(), "");
    // The last of the 24 boxes, filled by the long plan and beyond the end of this one, so a
    // leftover would show here.
    EXPECT_EQ(d.TxtCantidad(23).Text(), "");
    EXPECT_TRUE(Elegidos(d).empty());
    EXPECT_EQ(Campo(d, "CUOTAS").Text(), "");
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
}

TEST_F(Cuotas, TheSurchargeLeavesThePerceptionsOutAndFollowsAPartialAmount) {
  FrmCuotas& f = Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    // 6 instalments carry 10 percent. The base is 1000 - 100 = 900, so the surcharge is 90,00 and
    // the proposed amount 1000 + 90 = 1090.
    Entrar(d, "CUOTAS", "6");
    EXPECT_EQ(Campo(d, "RECARGO").Text(), "90,00");
    EXPECT_EQ(Campo(d, "IMPORTE").Text(), "1090");
    EXPECT_EQ(Foco(d), "IMPORTE");

    guion.Responder(vb::OK);
    // The limit is the total with its surcharge, 1090, so 1200 is refused and the focus stays.
    Entrar(d, "IMPORTE", "1200");
    EsperarAviso(kSuperaTotal);
    EXPECT_EQ(Foco(d), "IMPORTE");
    // The whole total less its perceptions or more is no partial payment.
    Entrar(d, "IMPORTE", "1000");
    EXPECT_EQ(Campo(d, "RECARGO").Text(), "90,00");
    EXPECT_EQ(Foco(d), "SOCIO");
    Entrar(d, "IMPORTE", "500");
    EXPECT_EQ(Campo(d, "RECARGO").Text(), "50");
    EXPECT_EQ(Campo(d, "IMPORTE").Text(), "500");
    Entrar(d, "IMPORTE", "333,33");
    // 10 percent of 333,33, kept to the third decimal; only the surcharge on the whole total is
    // shown with two.
    EXPECT_EQ(Campo(d, "RECARGO").Text(), "33,333");  // unrounded
    Entrar(d, "IMPORTE", "500");
    ui::Clic(d.CmdAceptar);
  });
  EXPECT_TRUE(f.pAceptar);
  EXPECT_EQ(f.pRecargoTjt, M("50"));
  EXPECT_FALSE(f.Visible());
  // The single box is the refusal of 1200; the other amounts and Aceptar raised none.
  EXPECT_EQ(guion.Cajas().size(), 1u);
  f.Unload();
  EXPECT_FALSE(f.pAceptar);
  EXPECT_EQ(f.pRecargoTjt, Money());
}

TEST_F(Cuotas, AmountsTakeOnlyANumberAndATextThatIsNoneIsRefused) {
  Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    ui::TextBox& cuotas = Campo(d, "CUOTAS");
    // The decimal separator is the comma, so the point is dropped along with the letters.
    ui::Teclear(cuotas, "a6.x");
    EXPECT_EQ(cuotas.Text(), "6");
    ui::TextBox& importe = Campo(d, "IMPORTE");
    importe.SetFocus();
    importe.Text("");
    // The first comma is kept and the second dropped, but the 0 after it still counts: 12,50.
    ui::Teclear(importe, "12a,5,0");
    EXPECT_EQ(importe.Text(), "12,50");
    // The card data take any text.
    ui::TextBox& socio = Campo(d, "SOCIO");
    socio.SetFocus();
    ui::Teclear(socio, "ab-12");
    EXPECT_EQ(socio.Text(), "ab-12");
    for (const char* campo : {"CUOTAS", "IMPORTE"}) {
      SCOPED_TRACE(campo);
      guion.Responder(vb::OK);
      // Setting the text goes round the key filter, so the check on Enter has to catch it. A text
      // that is no number gets the same message as zero or less.
      Entrar(d, campo, "doce");  // pasted
      EsperarAviso(kMayorACero);
      EXPECT_EQ(Foco(d), campo);
    }
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

TEST_F(Cuotas, LeavingAFieldChecksItExceptTheAmountAndRestoresItsColours) {
  Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    ui::TextBox& cuotas = Campo(d, "CUOTAS");
    // Typed without Enter, so the check runs when the click moves the focus away. The message
    // appears, but the focus still goes to the clicked field.
    ui::Teclear(cuotas, "13");
    guion.Responder(vb::OK);
    ui::Clic(Campo(d, "IMPORTE"));
    EsperarAviso(kCuotasIncorrectas);
    EXPECT_EQ(Foco(d), "IMPORTE");  // leaving is never refused
    EXPECT_EQ(cuotas.BackColor(), ui::vbWhite);
    EXPECT_EQ(cuotas.ForeColor(), ui::vbBlack);
    EXPECT_EQ(Campo(d, "IMPORTE").BackColor(), kFondoFoco);
    // 5000 is above the total, yet leaving the amount with the mouse shows no box; the final count
    // of one proves it, that one being for the 13.
    ui::Teclear(Campo(d, "IMPORTE"), "5000");
    ui::Clic(Campo(d, "SOCIO"));  // no check
    // A field left after Enter is not checked twice.
    ui::Clic(cuotas);
    cuotas.Text("6");
    ui::PulsarTecla(cuotas, ui::vbKeyReturn);
    ui::Clic(Campo(d, "AUTORIZACION"));
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(Cuotas, F2AcceptsEscAndTheCloseBoxCancel) {
  // F2 at once: nothing entered, nothing checked.
  FrmCuotas& f = Mostrar("110203", "1000", "100", [&](FrmCuotas& d) { ui::PulsarTecla(d, ui::vbKeyF2); });
  EXPECT_TRUE(f.pAceptar);
  EXPECT_EQ(f.pRecargoTjt, Money());
  // An amount never filled in is left blank and accepted without a message, unlike a typed zero.
  EXPECT_EQ(Campo(f, "IMPORTE").Text(), "");
  f.Unload();

  Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    Entrar(d, "CUOTAS", "6");
    ui::PulsarTecla(Campo(d, "SOCIO"), ui::vbKeyEscape);
  });
  // Entering 6 instalments had worked out a surcharge of 90; Esc must leave neither that nor the
  // accepted flag for the caller.
  EXPECT_FALSE(f.pAceptar);
  EXPECT_EQ(f.pRecargoTjt, Money());
  f.Unload();

  Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    Entrar(d, "CUOTAS", "6");
    // Set by hand so that the false found afterwards proves the close box resets it. Closing this
    // way also unloads the form, which Loaded() confirms.
    d.pAceptar = true;
    d.Ventana()->close();
  });
  EXPECT_FALSE(f.Loaded());
  EXPECT_FALSE(f.pAceptar);
  EXPECT_EQ(f.pRecargoTjt, Money());
}

TEST_F(Cuotas, AceptarRefusesAnAmountOutOfRange) {
  FrmCuotas& f = Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    Entrar(d, "CUOTAS", "6");
    // The upper limit is 1090, the total plus its surcharge, so 1090,01 is the first amount too
    // high.
    for (auto [importe, aviso] : {std::pair{"-5", kMayorACero}, {"0", kMayorACero}, {"1090,01", kSuperaTotal}}) {
      SCOPED_TRACE(importe);
      // Set without Enter, so no field check has run and F2 itself must refuse the amount and keep
      // the dialog open.
      Campo(d, "IMPORTE").Text(importe);
      guion.Responder(vb::OK);
      ui::PulsarTecla(d, ui::vbKeyF2);
      EsperarAviso(aviso);
      EXPECT_TRUE(d.Visible());
      EXPECT_FALSE(d.pAceptar);
    }
    // A partial amount typed and accepted without Enter takes its own surcharge.
    Campo(d, "IMPORTE").Text("500");
    ui::Clic(d.CmdAceptar);
  });
  EXPECT_TRUE(f.pAceptar);
  EXPECT_EQ(f.pRecargoTjt, M("50"));
  EXPECT_EQ(Campo(f, "IMPORTE").Text(), "500");
  f.Unload();
}

TEST_F(Cuotas, DesignAndPicture) {
  {
    // A separate instance, compared and destroyed before the shared one is shown.
    FrmCuotas f;
    CompararDiseno(f, "totals");
  }
  Mostrar("110203", "1000", "100", [&](FrmCuotas& d) {
    Entrar(d, "CUOTAS", "6");
    Campo(d, "SOCIO").Text("4509123456");
    Campo(d, "CUPONNRO").Text("77");
    const std::filesystem::path png = RutaImagen("FrmCuotas.png");
    ASSERT_TRUE(ui::GuardarImagen(d, png.string()));
    // There is no stored picture to compare with; a file of more than 1000 bytes is taken as a
    // sign that something was drawn.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    ui::PulsarTecla(d, ui::vbKeyEscape);
  });
}

}  // namespace
