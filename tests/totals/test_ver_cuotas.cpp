// VerCuotas on the demo database: which accounts open the instalments dialog, the card total
// from the line's amount or the shortfall, the perceptions it holds, and what comes back after
// Aceptar, Cancelar and the close box.
#include <functional>
#include <string>

#include <QWidget>

#include "common/ui/simular.h"
#include "tests/totals/base_cuotas.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

using namespace kes;
using namespace kes::test;
using totales::FrmCuotas;

namespace {

// The arguments of VerCuotas besides the account.
struct Salida {
  // The -1 values are markers no accepted dialog gives back, so a test can tell an argument that
  // was left alone from one that was set to zero. The balance starts at zero, which makes
  // VerCuotas fall back on the change label.
  int cuotas = -1;
  Money importe = M("-1"), recargo = M("-1"), saldo;
  std::string socio = "4509", cupon = "77", autorizo = "A1";
  bool operator==(const Salida&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Salida; a failed comparison then prints the fields as text.
void PrintTo(const Salida& s, std::ostream* o) {
  *o << s.cuotas << "|" << s.importe.ToString() << "|" << s.recargo.ToString() << "|" << s.saldo.ToString() << "|"
     << s.socio << "|" << s.cupon << "|" << s.autorizo;
}

class VerCuotas : public BaseCuotas {
 protected:
  // Declared in the fixture, so it is destroyed before BaseCuotas and can still use what the base
  // set up while it closes.
  totales::FrmMvVentasTotales t;

  // The document: its total, the change label and the perception fields, set on the loaded
  // dialog (the load computes its own).
  VerCuotas() {
    // 60 + 40 gives the 100 that the dialog must show in PERCEPCIONES.
    Percepciones("60", "40");
    t.pTotal = M("2000");
    Vuelto("Faltante: 1000,00");
  }
  ~VerCuotas() override { t.Unload(); }

  void Vuelto(const std::string& texto) { t.lblVuelto.Caption(texto); }
  void Percepciones(const char* ib, const char* iva) {
    totales::Campo("PercepIb", *t.TxtFields).Text(ib);
    totales::Campo("PercepIVA", *t.TxtFields).Text(iva);
  }
  // The copy s is both input and output: VerCuotas receives references to its fields, and the
  // returned copy holds whatever came out. The action is registered before the call because the
  // dialog is modal and must be driven from inside it. Without an action, no dialog is expected.
  Salida Ver(const std::string& cuenta, Salida s, std::function<void(FrmCuotas&)> accion = {}) {
    if (accion) formularios.Al<FrmCuotas>(std::move(accion));
    t.VerCuotas(cuenta, s.cuotas, s.importe, s.recargo, s.saldo, s.socio, s.cupon, s.autorizo);
    return s;
  }
};

TEST_F(VerCuotas, AnAccountWithoutASurchargedStepShowsNothingAndChangesNothing) {
  // Steps for 110101 with a surcharge of zero, null and below zero: none of them may count as a
  // surcharged step.
  gDbDll().gCnn.Execute("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, Denominacion, Recargo) VALUES "
                        "('110101', 1, 0), ('110101', 3, NULL), ('110101', 6, -5)");
  const Salida s{.saldo = M("5000")};  // above the document's total
  // The last account contains a quote and an OR condition. It must be matched as plain text and
  // find nothing, although 110203 by itself opens the dialog.
  for (const char* cuenta : {"110204", "110101", "no existe", "110203' OR '1'='1"}) {
    SCOPED_TRACE(cuenta);
    EXPECT_EQ(Ver(cuenta, s), s);  // no dialog is expected
  }
  EXPECT_TRUE(formularios.Mostrados().empty());
  EXPECT_TRUE(guion.Cajas().empty());
}

// With a balance of zero the amount is read from the label, in either case and with or without
// decimals, and only when it states a shortfall. A balance other than zero wins over the label:
// 300 stays 300 beside a shortfall of 150. The last row shows that 123,456 is rounded for display
// but comes back unrounded.
TEST_F(VerCuotas, TheCardTotalIsTheLinesAmountOrTheShortfall) {
  struct Caso {
    const char* vuelto;
    const char* saldo;
    const char* total;          // shown in TOTAL
    const char* saldoDespues;
  } casos[] = {
      {"Faltante: 150,00", "0", "150", "0"},
      {"FALTANTE:150", "0", "150", "0"},
      {"Su vuelto: 0", "0", "0", "0"},
      {"Su vuelto: 35,00", "0", "0", "0"},
      {"", "0", "0", "0"},
      {"Faltante: 150,00", "300", "300", "300"},
      {"Faltante: 150,00", "2500", "2000", "2000"},  // lowered to the document's total
      {"Faltante: 150,00", "123,456", "123,46", "123,456"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.vuelto) + " / " + c.saldo);
    Vuelto(c.vuelto);
    Salida s{.saldo = totales::ImporteDe(c.saldo)};
    Salida r = Ver("110203", s, [&](FrmCuotas& f) {
      EXPECT_EQ(Campo(f, "TOTAL").Text(), c.total);
      EXPECT_EQ(Campo(f, "PERCEPCIONES").Text(), "100");
      ui::PulsarTecla(f, ui::vbKeyEscape);
    });
    // The balance is compared apart because lowering 2500 to 2000 reaches the caller even when the
    // dialog is cancelled.
    s.saldo = totales::ImporteDe(c.saldoDespues);
    EXPECT_EQ(r, s);  // cancelled: nothing else changes
  }
}

TEST_F(VerCuotas, AceptarGivesTheInstalmentsTheAmountTheSurchargeAndTheCardTexts) {
  Salida r = Ver("110203", {.saldo = M("1000")}, [&](FrmCuotas& f) {
    EXPECT_EQ(Campo(f, "SOCIO").Text(), "4509");
    EXPECT_EQ(Campo(f, "CUPONNRO").Text(), "77");
    EXPECT_EQ(Campo(f, "AUTORIZACION").Text(), "A1");
    // The surcharge leaves out the perceptions: 10% of 1000 - 100 is 90, and 1000 + 90 gives 1090.
    Entrar(f, "CUOTAS", "6");
    EXPECT_EQ(Campo(f, "RECARGO").Text(), "90,00");
    EXPECT_EQ(Campo(f, "IMPORTE").Text(), "1090");
    Campo(f, "SOCIO").Text("4509123456");
    // The coupon is text: its blanks and leading zeros must come back exactly as typed.
    Campo(f, "CUPONNRO").Text(" 0077 ");
    ui::PulsarTecla(f, ui::vbKeyF2);
  });
  EXPECT_EQ(r, (Salida{.cuotas = 6, .importe = M("1090"), .recargo = M("90"), .saldo = M("1000"),
                       .socio = "4509123456", .cupon = " 0077 ", .autorizo = "A1"}));
  EXPECT_FALSE(totales::gFrmCuotas().Loaded());

  // A partial card payment, and instalments with a half.
  struct Caso {
    const char* cuotas;
    const char* importe;
    int esperadas;
    const char* importeEsperado;
    // The partial payment of 500 carries 50, a tenth of the whole amount. Halves round to the even
    // number: 2,5 becomes 2, with 5% of 900 = 45, and 3,5 becomes 4, with 10% of 900 = 90.
    const char* recargoEsperado;
  } casos[] = {{"6", "500", 6, "500", "50"}, {"2,5", "", 2, "1045", "45"}, {"3,5", "", 4, "1090", "90"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuotas);
    r = Ver("110203", {.saldo = M("1000")}, [&](FrmCuotas& f) {
      Entrar(f, "CUOTAS", c.cuotas);
      // An empty amount keeps the one the dialog worked out.
      if (*c.importe) Entrar(f, "IMPORTE", c.importe);
      ui::PulsarTecla(f, ui::vbKeyF2);
    });
    EXPECT_EQ(r.cuotas, c.esperadas);
    EXPECT_EQ(r.importe, M(c.importeEsperado));
    EXPECT_EQ(r.recargo, M(c.recargoEsperado));
  }
}

TEST_F(VerCuotas, F2AtOnceAcceptsNothingAndTheCloseBoxChangesNothing) {
  Salida r = Ver("110203", {.saldo = M("1000")}, [&](FrmCuotas& f) { ui::PulsarTecla(f, ui::vbKeyF2); });
  // Accepting without instalments writes zeros over the -1 markers, which sets it apart from
  // cancelling.
  EXPECT_EQ(r, (Salida{.cuotas = 0, .importe = Money(), .recargo = Money(), .saldo = M("1000")}));

  const Salida s{.saldo = M("1000")};
  r = Ver("110203", s, [&](FrmCuotas& f) {
    Entrar(f, "CUOTAS", "6");
    Campo(f, "SOCIO").Text("999");
    f.Ventana()->close();
  });
  EXPECT_EQ(r, s);

  // A refused amount keeps the dialog until it is put right.
  r = Ver("110203", s, [&](FrmCuotas& f) {
    Entrar(f, "CUOTAS", "6");
    Campo(f, "IMPORTE").Text("-5");
    // The answer is queued before the key is pressed, since the box opens while the key is being
    // handled.
    guion.Responder(vb::OK);
    ui::PulsarTecla(f, ui::vbKeyF2);
    EsperarAviso(kMayorACero);
    EXPECT_TRUE(f.Visible());
    Campo(f, "IMPORTE").Text("1090");
    ui::PulsarTecla(f, ui::vbKeyF2);
  });
  EXPECT_EQ(r.importe, M("1090"));
}

TEST_F(VerCuotas, AFailureIsShownWithoutTheCardNumber) {
  // A perception that is no number makes that step fail, and Ignore lets the remaining steps run.
  // The surcharge is then 10% of 1000 = 100 instead of 90.
  totales::Campo("PercepIb", *t.TxtFields).Text("sesenta");
  guion.Responder(vb::Ignore);
  Salida r = Ver("110203", {.saldo = M("1000"), .socio = "4509123412341234"}, [&](FrmCuotas& f) {
    Entrar(f, "CUOTAS", "6");
    ui::PulsarTecla(f, ui::vbKeyF2);
  });
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  EXPECT_EQ(guion.Ultima().estilo, vb::AbortRetryIgnore | vb::Critical);
  // The perceptions step was passed over: the surcharge is on the whole amount.
  EXPECT_EQ(r.recargo, M("100"));
  EXPECT_EQ(r.cuotas, 6);

  // Readable perceptions again, so that the only failure left is the one thrown below.
  Percepciones("60", "40");
  guion.Responder(vb::Abort);
  Salida s{.saldo = M("1000"), .socio = "4509123412341234"};
  formularios.Al<FrmCuotas>([&](FrmCuotas& f) {
    // The card number is put into the error text on purpose; the box must show asterisks in its
    // place.
    throw Error(err::InvalidProcedureCall, "Texto no valido: " + Campo(f, "SOCIO").Text());
  });
  t.VerCuotas("110203", s.cuotas, s.importe, s.recargo, s.saldo, s.socio, s.cupon, s.autorizo);
  EXPECT_EQ(guion.Ultima().prompt.find("4509123412341234"), std::string::npos);
  EXPECT_NE(guion.Ultima().prompt.find("Texto no valido: ****"), std::string::npos);
  // After Abort the instalments keep their marker, and the dialog must be unloaded all the same.
  EXPECT_EQ(s.cuotas, -1);
  EXPECT_FALSE(totales::gFrmCuotas().Loaded());
}

}  // namespace
