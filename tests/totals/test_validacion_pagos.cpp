// CampoValida on the payment cells, on the demo database: the account completing the line
// (list of accounts, rights, card instalments and fillers, bank, currency and quote), the
// amount with the card voucher data, and the bank, series, cheque number, clearing and due
// date of a cheque, in sales and supplier documents.
#include <gtest/gtest.h>

#include <string>

#include "common/mensajes.h"
#include "common/ui/simular.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "tests/totals/base_cuotas.h"
#include "tests/totals/base_pagos.h"
#include "totals/frm_cotiz.h"
#include "totals/frm_cuotas.h"
#include "totals/frm_datos_tarjeta.h"

namespace kes::test {
namespace {

using totales::FrmCuotas;
using totales::FrmDatosTarjeta;

// Title of the refusal boxes. Rechazar compares it exactly.
constexpr const char* kTitulo = "Aviso al operador!!";
// The payment accounts of the demo with an optional code, by code, as the administrator sees them.
constexpr const char* kCuentas =
    "BB: Banco BBVA cuenta corriente\r\n"
    "BG: Banco Galicia cuenta corriente\r\n"
    "BM: Banco Macro cuenta corriente\r\n"
    "BN: Banco Nación cuenta corriente\r\n"
    "CH: Valores a depositar\r\n"
    "DO: Caja en dólares\r\n"
    "EF: Caja en pesos\r\n"
    "FF: Fondo fijo Dirección\r\n"
    "RB: Retenciones de Ingresos Brutos sufridas\r\n"
    "RI: Retenciones de IVA sufridas\r\n"
    "RO: Otras retenciones sufridas\r\n"
    "TC: Tarjetas corporativas a cobrar\r\n"
    "TD: Tarjetas de débito a cobrar\r\n"
    "TJ: Tarjetas de crédito a cobrar\r\n"
    "TR: Transferencias bancarias\r\n";
// The dollar's quote on the last day of the demo's quotes.
constexpr const char* kCotizacionDolar = "1143,75";

// Fixture for one payment cell at a time: Linea builds a line, Validar runs CampoValida on an
// editor set to a column, and Aceptar and Rechazar add the checks on the error flag and the
// message boxes. The cells are then read back from the grid's current row, so a test that moves
// g.Row also moves what C, Poner, Tarjeta and Fila work on.
class ValidaPagos : public BasePagos {
 protected:
  // A dialog action that a test registered but whose form never opened is still pending here and
  // fails the test.
  void TearDown() override {
    BasePagos::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  static void Ejecutar(const std::string& sql) { gDbDll().gCnn.Execute(sql); }

  // The editor on the column of the current line with the text, validated as the accept step
  // does it; true when accepted.
  bool Validar(long columna, const std::string& texto, ui::TextBox* editor = nullptr) {
    // Without an explicit editor the form's own txtEdit2 is used, which lets a test look at its
    // text after the validation.
    ui::TextBox& e = editor ? *editor : f.txtEdit2;
    // The editor is set up for the column before it gets the text, because CampoValida is handed
    // nothing but the editor.
    f.TextPropiedades(e, columna);
    e.Text(texto);
    f.CampoValida(e);
    // Reads the shared error flag. True means "not refused", which also covers a validation that
    // failed and went through the error dialog.
    return !estado.Error();
  }
  // Accepted, with no box.
  void Aceptar(long columna, const std::string& texto) {
    SCOPED_TRACE("column " + std::to_string(columna) + " = " + texto);
    // Boxes are counted relative to this point, so earlier refusals in the same test do no harm.
    const size_t cajas = guion.Cajas().size();
    EXPECT_TRUE(Validar(columna, texto));
    EXPECT_EQ(guion.Cajas().size(), cajas);
  }
  // Refused with one critical box holding the message (after `previas` boxes of the services).
  void Rechazar(long columna, const std::string& texto, const std::string& mensaje, size_t previas = 0) {
    SCOPED_TRACE("column " + std::to_string(columna) + " = " + texto);
    const size_t cajas = guion.Cajas().size();
    // Queues one OK for the refusal itself and one for each box expected before it: with previas =
    // 1 the loop runs twice. The replies have to be there before Validar opens the boxes.
    for (size_t i = 0; i <= previas; ++i) guion.Responder(vb::OK);
    EXPECT_FALSE(Validar(columna, texto));
    // An assertion that stops here, since the checks below read the last box and would look at the
    // wrong one if the count were off.
    ASSERT_EQ(guion.Cajas().size(), cajas + previas + 1);
    EXPECT_EQ(guion.Ultima().prompt, mensaje);
    EXPECT_EQ(guion.Ultima().titulo, kTitulo);
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical | vb::OKOnly);
  }
  // One fresh line with the account code, current.
  void Linea(const char* cpte, const char* importe = "") {
    // Cuts the grid back to its heading row first, so the line added next is row 1 and nothing
    // remains of the previous one.
    g.Rows(1);
    Lineas({{cpte, importe}});
    g.Col(col::Cpte);
  }
  std::string C(long columna) const { return g.TextMatrix(g.Row(), columna); }
  // Writes straight into the cell and runs no validation, which makes it fit for preparing a
  // state.
  void Poner(long columna, const std::string& texto) { g.TextMatrix(g.Row(), columna, texto); }
  // The card columns of the current line: member, coupon, instalments, authorisation, remarks.
  std::vector<std::string> Tarjeta() const {
    return {C(col::SocioNro), C(col::CuponNro), C(col::Cuotas), C(col::Autorizacion), C(col::Observaciones)};
  }
  void Tarjeta(const std::vector<std::string>& datos) {
    // Same order as in the getter, so a vector read by one can be compared with a vector written
    // by the other. At most five values fit, and a shorter vector leaves the remaining cells as
    // they were.
    const long columnas[] = {col::SocioNro, col::CuponNro, col::Cuotas, col::Autorizacion, col::Observaciones};
    for (size_t i = 0; i < datos.size(); ++i) Poner(columnas[i], datos[i]);
  }
  // Snapshot of the whole current row, taken before and after a refusal to show that no cell
  // changed.
  std::vector<std::string> Fila() const {
    std::vector<std::string> r;
    for (long c = 0; c < g.Cols(); ++c) r.push_back(C(c));
    return r;
  }

  // Returns the dialog's own control, found by its DataField, so tests can type into it as well as
  // read it.
  static ui::TextBox& CampoDatos(FrmDatosTarjeta& d, const char* dataField) {
    return d.TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, d.TxtFields));
  }
};

// ---- the account ----

TEST_F(ValidaPagos, AnEmptyOrUnknownAccountIsRefusedWithTheListOfPaymentAccounts) {
  Linea("");
  const auto antes = Fila();
  Rechazar(col::Cpte, "", std::string("Debe informar el Medio de Pago\r") + kCuentas);
  Rechazar(col::Cpte, "QQ", std::string("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + kCuentas);
  // A text with quotes is looked up as one whole code and ends like any unknown one.
  Rechazar(col::Cpte, "x' OR '1'='1", std::string("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + kCuentas);
  EXPECT_EQ(Fila(), antes);

  // Without payment accounts; an account without a kind is still accepted.
  Ejecutar("UPDATE MA_CUENTAS SET MedioDePago = NULL");
  // Gives a code to one account after the kinds were wiped. The list of accounts is now empty,
  // hence the other message for "QQ", yet this account can still be found by its code.
  Ejecutar("UPDATE MA_CUENTAS SET CodigoOpcional = 'DV' WHERE Codigo = '110201'");
  Rechazar(col::Cpte, "QQ", "No se ha definido las cuentas a utilizar para medios de Pago");
  // The blanks around the code and its lower case do not prevent the match with 'DV'.
  Aceptar(col::Cpte, " dv ");
  EXPECT_EQ(C(col::Descripcion), "Deudores por ventas");
  EXPECT_EQ(C(col::AuxMedioDePago), "");
  EXPECT_EQ(C(col::Cotizacion), "1");
}

TEST_F(ValidaPagos, TheLoginMustBeAllowedTheAccount) {
  // The rights are those of the login in this global, so it is changed before the first
  // validation.
  gDbDll().gUsuario = "cajero";
  Linea("");
  Rechazar(col::Cpte, "DO", "No esta Autorizado para utilizar este Medio de Pago");
  EXPECT_EQ(C(col::Descripcion), "") << "a refused account writes nothing";
  Aceptar(col::Cpte, "EF");
  EXPECT_EQ(C(col::Descripcion), "Caja en pesos");
  EXPECT_EQ(C(col::AuxMedioDePago), "ef ") << "as stored";
  EXPECT_TRUE(formularios.Mostrados().empty());
}

TEST_F(ValidaPagos, WhileAcceptingACardLineWithoutMemberNumberGetsFillersOnly) {
  // The flag stays set for the whole test. It is what turns the full lookup of the account into
  // the mere filling of card cells.
  estado.Aceptando() = true;
  for (const char* cuenta : {"TJ", "TD", "TC"}) {
    SCOPED_TRACE(cuenta);
    Linea(cuenta, "50");
    // A member number of one blank counts as missing. The empty cells and the member get "1",
    // while the instalments already there stay at 3.
    Tarjeta({" ", "", "3", "", ""});
    Aceptar(col::Cpte, cuenta);
    EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"1", "1", "3", "1", "1"}));
    EXPECT_EQ(C(col::Descripcion), "") << "nothing else is looked up";
    EXPECT_EQ(C(col::Cotizacion), "");

    // With a member number present nothing is filled in, not even the coupon or the authorisation,
    // which are empty.
    Tarjeta({"4509", "", "", "", ""});
    Aceptar(col::Cpte, cuenta);
    EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"4509", "", "", "", ""}));
  }
  Linea("EF", "50");
  Aceptar(col::Cpte, "EF");
  EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"", "", "", "", ""})) << "no card";
  // The dollar account asks for no quote while accepting.
  Linea("DO", "50");
  Aceptar(col::Cpte, "DO");
  EXPECT_EQ(C(col::Cotizacion), "");
  EXPECT_TRUE(formularios.Mostrados().empty());
}

TEST_F(ValidaPagos, ABankAccountTakesItsBankAndACardWithoutTheFlagNoInstalments) {
  Linea("");
  Aceptar(col::Cpte, "BN");
  EXPECT_EQ(C(col::Descripcion), "Banco Nación cuenta corriente");
  EXPECT_EQ(C(col::AuxMedioDePago), "CH");
  // The bank code comes padded on the left to four characters, and the cell keeps it that way.
  EXPECT_EQ(C(col::CodBanco), "  11");

  // The corporate card has a surcharged plan, but its flag is Null.
  Ejecutar("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, Denominacion, Recargo) VALUES ('110206', 6, 10)");
  // The plan has six instalments at 10 %. If it were offered, a FrmCuotas would open, and the last
  // check of this test would fail.
  Linea("");
  Aceptar(col::Cpte, "TC");
  EXPECT_EQ(C(col::Descripcion), "Tarjetas corporativas a cobrar");
  EXPECT_EQ(C(col::AuxMedioDePago), "TJ");
  EXPECT_EQ(C(col::CodBanco), "");
  EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_EQ(C(col::Importe), "") << "no balance either";
  EXPECT_TRUE(formularios.Mostrados().empty());
}

TEST_F(ValidaPagos, ACardWithASurchargedPlanLeavesTheNoteTheInstalmentsAndTheAmount) {
  f.pTotal = M("1000");
  Documento("1000");
  Linea("", "1000");
  Tarjeta({"4509", "", "", "", ""});
  // Registers the choice of six instalments before the validation, as the plan dialog opens and
  // closes inside CampoValida.
  ElegirCuotas("6");
  Aceptar(col::Cpte, "TJ");
  EXPECT_EQ(formularios.Mostrados(), (std::vector<std::string>{"FrmCuotas"}));
  // The surcharge is 100 on the line's 1000. It is noted behind an "@" in the remarks and added to
  // the amount, which becomes 1100 in the cell and in TxtAux2.
  EXPECT_EQ(C(col::Observaciones), "@100");
  EXPECT_EQ(C(col::Cuotas), "6");
  EXPECT_EQ(C(col::Importe), "1100");
  EXPECT_EQ(C(col::SocioNro), "4509");
  // The coupon and the authorisation were empty and got fillers, while the member number typed
  // earlier was kept.
  EXPECT_EQ(C(col::CuponNro), "1");
  EXPECT_EQ(C(col::Autorizacion), "1");
  EXPECT_EQ(f.TxtAux2.Text(), "1100");

  // The amount confirmed: the note keeps the card-data dialog closed.
  Poner(col::Cpte, "TJ");
  Aceptar(col::Importe, "1100");
  EXPECT_EQ(formularios.Mostrados().size(), 1u);
  EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"4509", "1", "6", "1", "@100"}));
}

TEST_F(ValidaPagos, ACardWithoutSurchargeTakesTheBalanceAndNoOtherLinesNote) {
  f.pTotal = M("1000");
  Documento("1000");
  // Two lines in one grid: the first gets the surcharge note, and the second is there to show that
  // the note is not carried over.
  Lineas({{"", "1000"}, {"", ""}});
  g.Row(1);
  ElegirCuotas("6");
  Aceptar(col::Cpte, "TJ");
  ASSERT_EQ(C(col::Observaciones), "@100");

  // Right after it, a card without a plan: its own fillers and the balance, no surcharge.
  g.Row(2);
  // The balance is what the document still lacks: 1130 less the 1100 collected leaves 30 for the
  // second line.
  f.TxtTot_Cobrado->Text("1100");
  Documento("1130");
  Aceptar(col::Cpte, "TD");
  // The remarks hold the filler and not "@100", and the instalments stay empty because no plan was
  // chosen.
  EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"1", "1", "", "1", "1"}));
  EXPECT_EQ(C(col::Importe), "30");
  EXPECT_EQ(f.TxtAux2.Text(), "30");

  Documento("100");
  f.TxtTot_Cobrado->Text("30");
  // An empty amount and a zero both count as not typed, so the balance of 100 - 30 = 70 is written
  // in either case.
  for (const char* importe : {"", "0"}) {
    Linea("", importe);
    Aceptar(col::Cpte, "TD");
    EXPECT_EQ(C(col::Importe), "70");
  }
  Linea("", "25,5");
  Aceptar(col::Cpte, "TD");
  EXPECT_EQ(C(col::Importe), "25,5") << "a typed amount stays";
  EXPECT_EQ(formularios.Mostrados().size(), 1u) << "only the plan of the first line";
}

TEST_F(ValidaPagos, AForeignCurrencyAccountTakesTheQuoteDialogsAmount) {
  Linea("", "5");
  Aceptar(col::Cpte, "EF");
  EXPECT_EQ(C(col::Moneda), "1");
  EXPECT_EQ(C(col::Cotizacion), "1");
  // Changing from EF to CH on the same line has to clear the currency that EF left, while the
  // quote stays at 1 and the amount is untouched.
  Aceptar(col::Cpte, "CH");
  EXPECT_EQ(C(col::Moneda), "");
  EXPECT_EQ(C(col::Cotizacion), "1");
  EXPECT_EQ(C(col::Importe), "5");
  EXPECT_TRUE(formularios.Mostrados().empty());

  std::string importe;
  // The action runs when the validation opens the quote dialog, so the expectations in it describe
  // the dialog as the user first sees it.
  formularios.Al<FrmCotiz>([&](FrmCotiz& d) {
    EXPECT_EQ(d.CmbMoneda.Text(), "Dólares");
    EXPECT_EQ(d.TxtCotiz.Text(), kCotizacionDolar);
    EXPECT_EQ(d.TxtCantidad.Text(), "");
    d.TxtCantidad.Text("10");
    ui::Clic(d.CmdOK);
    // Read after the click on OK and kept outside the lambda, to be compared with the line once
    // the dialog is gone.
    importe = d.TxtImporte.Text();
  });
  Linea("", "5");
  Aceptar(col::Cpte, "DO");
  // 10 dollars at 1143,75 give 11437,50, which replaces the 5 that stood on the line.
  EXPECT_EQ(importe, "11437,50");
  EXPECT_EQ(C(col::Importe), importe);
  EXPECT_EQ(f.TxtAux2.Text(), importe);
  EXPECT_EQ(C(col::Moneda), "2");
  EXPECT_EQ(C(col::Cotizacion), kCotizacionDolar);
  EXPECT_EQ(C(col::Descripcion), "Caja en dólares");
}

TEST_F(ValidaPagos, ACancelledQuoteRefusesTheAccountAndLeavesTheLineAsItWas) {
  Linea("", "5");
  // A known text in the auxiliary field, so that a change made before the cancellation would show.
  f.TxtAux2.Text("5");
  formularios.Al<FrmCotiz>([](FrmCotiz& d) { ui::Clic(d.CmdCancelar); });
  Rechazar(col::Cpte, "DO", "Debe informar la cotización de la moneda");
  for (long c : {col::Descripcion, col::CodBanco, col::AuxMedioDePago, col::Moneda, col::Cotizacion})
    EXPECT_EQ(C(c), "") << c;
  EXPECT_EQ(C(col::Importe), "5");
  EXPECT_EQ(f.TxtAux2.Text(), "5");

  // On a line that held another account, that account's data stays.
  Aceptar(col::Cpte, "EF");
  Poner(col::Cpte, "EF");
  // The snapshot includes EF's description, currency and quote. A refused DO must not leave a
  // mixture of both accounts.
  const auto antes = Fila();
  formularios.Al<FrmCotiz>([](FrmCotiz& d) { ui::Clic(d.CmdCancelar); });
  Rechazar(col::Cpte, "DO", "Debe informar la cotización de la moneda");
  EXPECT_EQ(Fila(), antes);
}

// ---- the amount ----

TEST_F(ValidaPagos, AnAmountMayBeginWithOneSignAndMustOtherwiseBeANumber) {
  // The sign is allowed once and in front only. Sales and supplier documents are both tried, since
  // the flag could select another path.
  const struct {
    bool proveedores;
    const char* texto;
    bool valido;
  } casos[] = {
      {false, "-150", true}, {false, "150", true},  {false, "12,5", true}, {false, "1-5", false},
      {false, "15-", false}, {false, "--3", false}, {false, "-", false},   {false, "abc", false},
      {true, "-150", true},  {true, "150", true},   {true, "15-", false},  {true, "1-5", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.proveedores ? "supplier " : "sale ") + c.texto);
    f.pEsProveedores = c.proveedores;
    // The 7 is a marker: after a refusal it must still be there, and after an acceptance the typed
    // text has replaced it, unformatted.
    Linea("EF", "7");
    if (c.valido) {
      Aceptar(col::Importe, c.texto);
      EXPECT_EQ(C(col::Importe), c.texto);
    } else {
      Rechazar(col::Importe, c.texto, "Campo Importe: Se requiere un valor numerico");
      EXPECT_EQ(C(col::Importe), "7") << "a refused amount is not written";
    }
  }
  // An empty amount has its own message. The line is the one left by the last round of the loop,
  // whose refusal kept the 7.
  Rechazar(col::Importe, "", "Debe informar el Importe");
  EXPECT_EQ(C(col::Importe), "7");
  EXPECT_TRUE(formularios.Mostrados().empty());
}

TEST_F(ValidaPagos, ACardThatAsksForItsDataOpensTheDialogAtEveryConfirmation) {
  Linea("TJ", "");
  // The blanks around the member number are there on purpose: the dialog must show it trimmed.
  Tarjeta({" 4509 ", "77", "3", "A1", "GOMEZ"});
  // The second round shows that the dialog opens again although the data is complete, and that it
  // starts from what the first round wrote back (4509123).
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    formularios.Al<FrmDatosTarjeta>([&](FrmDatosTarjeta& d) {
      EXPECT_EQ(d.pCodigoCta, "110203");
      EXPECT_EQ(d.pDescripcionCta, "Tarjetas de crédito a cobrar");
      EXPECT_EQ(CampoDatos(d, "SOCIO").Text(), vez == 0 ? "4509" : "4509123");
      EXPECT_EQ(CampoDatos(d, "CUPONNRO").Text(), "77");
      EXPECT_EQ(CampoDatos(d, "CUOTAS").Text(), "3");
      // The blanks typed here are trimmed on the way back to the line.
      CampoDatos(d, "SOCIO").Text(" 4509123 ");
      ui::Clic(d.CmdAceptar);
    });
    Aceptar(col::Importe, "500");
    EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"4509123", "77", "3", "A1", "GOMEZ"}));
  }
  EXPECT_EQ(formularios.Mostrados().size(), 2u);

  // With this flag on, the amount is still validated and written, but the card dialog is skipped.
  estado.Aceptando() = true;
  Aceptar(col::Importe, "600");
  EXPECT_EQ(formularios.Mostrados().size(), 2u) << "never while accepting";
  EXPECT_EQ(C(col::Importe), "600");
  estado.Aceptando() = false;

  // Cancelling is no refusal: the amount is accepted and stays, while the five card cells are
  // emptied, including those filled by the earlier rounds.
  formularios.Al<FrmDatosTarjeta>([](FrmDatosTarjeta& d) { ui::Clic(d.CmdCancelar); });
  Aceptar(col::Importe, "700");
  EXPECT_EQ(C(col::Importe), "700") << "written before the dialog";
  EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"", "", "", "", ""}));
}

TEST_F(ValidaPagos, ACardThatDoesNotAskGetsFillers) {
  for (const char* cuenta : {"TD", "TC"}) {  // the flag set, and Null
    SCOPED_TRACE(cuenta);
    Linea(cuenta, "");
    // Without a surcharge note the 3 instalments are reset to 1, and the coupon is kept but
    // trimmed.
    Tarjeta({"", " 77 ", "3", "", ""});
    Aceptar(col::Importe, "50");
    EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"1", "77", "1", "1", "1"}));
    // The "@" at the start of the remarks marks a surcharged line, so here the 3 instalments and
    // the note survive and only the empty cells are filled.
    Tarjeta({"", "", "3", "", "@5"});
    Aceptar(col::Importe, "50");
    EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"1", "1", "3", "1", "@5"})) << "a surcharged line keeps its plan";
  }
  Linea("EF", "");
  Aceptar(col::Importe, "50");
  EXPECT_EQ(Tarjeta(), (std::vector<std::string>{"", "", "", "", ""})) << "no card";
  EXPECT_TRUE(formularios.Mostrados().empty());
}

TEST_F(ValidaPagos, AFailureGoesToTheErrorDialog) {
  Lineas({{"EF", "abc"}, {"EF", "5"}});  // the first line's amount cannot be painted
  // Abort leaves the validation at the failing step. The error flag is not set by it, which is why
  // Validar returns true below.
  guion.Responder(vb::Abort);
  EXPECT_TRUE(Validar(col::Importe, "10")) << "a failure is no refusal";
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("CampoValida"), std::string::npos) << guion.Ultima().titulo;
  EXPECT_EQ(C(col::Importe), "10") << "written before the failing step";
}

// ---- bank, series, cheque number, clearing and due date ----

TEST_F(ValidaPagos, BankNumberAndDueDateMayBeEmptyOnlyOffACheque) {
  Linea("EF", "10");
  Aceptar(col::CodBanco, "");
  Aceptar(col::Numero, "");
  Aceptar(col::Vencimiento, "");
  // BN is refused like CH because its account is of the cheque kind, as the account lookup above
  // shows; the account's own code does not decide it.
  for (const char* cheque : {"CH", "BN"}) {
    SCOPED_TRACE(cheque);
    Linea(cheque, "10");
    Rechazar(col::CodBanco, "", "Codigo de Banco: Se requiere un valor");
    Rechazar(col::Numero, "", "Numero Comprobante: Se requiere un valor");
    Rechazar(col::Vencimiento, "", "Campo Vencimiento: Se requiere una Fecha");
  }
}

TEST_F(ValidaPagos, TheBankMustExistAndOnSupplierDocumentsHaveItsAccount) {
  Linea("CH", "10");
  Aceptar(col::CodBanco, "7");
  EXPECT_EQ(C(col::Banco), "Banco de Galicia y Buenos Aires");
  Rechazar(col::CodBanco, "99", "Codigo de Banco Inexistente!!1");
  // The name found for bank 7 has to go when an unknown code follows, or the line would show a
  // bank that does not match.
  EXPECT_EQ(C(col::Banco), "");
  Rechazar(col::CodBanco, "7' OR '1'='1", "Codigo de Banco Inexistente!!1");

  // A bank account's bank must have its ledger account, in supplier documents only.
  Linea("BN", "10");
  // Bank 7 passes here because the document is still a sale. The same text is refused as soon as
  // pEsProveedores is set.
  Aceptar(col::CodBanco, "7");
  f.pEsProveedores = true;
  Rechazar(col::CodBanco, "7", "El Banco Informado no es correcto!!");
  EXPECT_EQ(C(col::Banco), "Banco de Galicia y Buenos Aires") << "written before the check";
  Aceptar(col::CodBanco, "11");
  // CH is a cheque too, but not one drawn on a bank account, so the ledger account of its bank is
  // not asked for.
  Linea("CH", "10");
  Aceptar(col::CodBanco, "7");
}

TEST_F(ValidaPagos, ClearingTermsAndSeries) {
  Linea("CH", "10");
  for (const char* horas : {"24", "48", "168"}) Aceptar(col::Clearing, horas);
  // 50 is not a multiple of 24. The other three are, but lie outside the accepted terms, whose
  // tested ends are 24 and 168 hours.
  for (const char* horas : {"50", "0", "192", "-48"}) Rechazar(col::Clearing, horas, "Campo Clearing: Valor incorrecto");
  Rechazar(col::Clearing, "x", "Campo Clearing: Se requiere un valor numerico");

  // An empty clearing is accepted in both cases, but the default of 48 is filled in only once the
  // line has a bank, and then in the cell and in the editor alike.
  Aceptar(col::Clearing, "");
  EXPECT_EQ(C(col::Clearing), "") << "no bank";
  Poner(col::CodBanco, "  11");
  Aceptar(col::Clearing, "");
  EXPECT_EQ(C(col::Clearing), "48");
  EXPECT_EQ(f.txtEdit2.Text(), "48");

  // The series is free text here: empty, letters and a hyphen all pass.
  for (const char* serie : {"", "A", "ZZ-9"}) Aceptar(col::Serie, serie);
}

TEST_F(ValidaPagos, InSalesAnyNumericChequeNumberPasses) {
  for (const char* cuenta : {"BN", "CH", "EF"}) {
    Linea(cuenta, "10");
    Cheque(1, "  11", "A", "");
    // In a sale the number is not looked up, so even the cheque accounts take one that was never
    // registered.
    Aceptar(col::Numero, "999999");
    Rechazar(col::Numero, "12a", "Numero Comprobante: Se requiere un valor numerico");
  }
}

TEST_F(ValidaPagos, AnOwnChequeMustBeInAChequebookUnsignedAndOnOneLine) {
  f.pEsProveedores = true;
  // Two lines of the same account, bank and series. The number on the first is what the second one
  // is checked against.
  Lineas({{"BN", "10"}, {"BN", "20"}});
  Cheque(1, "  11", "A", "1020");
  Cheque(2, "  11", "A", "");

  // Two boxes come: the one with the enabled ranges, and then the refusal, hence the one extra box
  // announced.
  Rechazar(col::Numero, "1200", "El Numero informado no es valido, verifique el control de Chequeras", 1);
  const auto& cajas = guion.Cajas();
  // The ranges are in the box before the last. 1200 lies beyond 1100.
  EXPECT_EQ(cajas[cajas.size() - 2].prompt, "Rangos Habilitados: \r\nSerie: A Desde: 1051 Hasta: 1100");
  // Only one box this time, so the chequebook check was passed and a later check refuses the
  // number.
  Rechazar(col::Numero, "1010", "El Numero de Cheque ya se encuentra registrado");
  Rechazar(col::Numero, "1020", "El Cheque Informado Ya fue Cargado en la Fila 1");
  // 1021 is below the range listed above and still passes, so that list does not name every number
  // that is accepted.
  Aceptar(col::Numero, "1021");
}

TEST_F(ValidaPagos, AThirdPartyChequeMustBeInThePortfolio) {
  f.pEsProveedores = true;
  for (const char* cuenta : {"CH", "TR"}) {
    SCOPED_TRACE(cuenta);
    Linea(cuenta, "");
    // The bank is written without its padding here, and the cheque is found all the same.
    Cheque(1, "11", "A", "");
    Rechazar(col::Numero, "9999", "El Cheque Informado es Inexistente!!");
    EXPECT_EQ(g.Rows(), 2);
    Aceptar(col::Numero, "1234");
    // Heading, filled line and one new line. The amount, bank and origin account below were all
    // empty before and come from the stored cheque.
    EXPECT_EQ(g.Rows(), 3) << "the cheque's line and a new one";
    // Compared as money, so the check does not depend on how the cell formats its decimals.
    EXPECT_EQ(gUtilesComunes().TextoAMoneda(g.TextMatrix(1, col::Importe)), Money::FromLong(15000));
    EXPECT_EQ(g.TextMatrix(1, col::Numero), "1234");
    EXPECT_EQ(g.TextMatrix(1, col::Banco), "Banco de la Nación Argentina");
    EXPECT_EQ(g.TextMatrix(1, col::AuxCuentaOrigen), "     2");
  }
  // Neither a cheque nor a transfer, or no account: numeric is enough.
  for (const char* cuenta : {"EF", "QQ", "TJ"}) {
    // The same 9999 that was refused as missing from the portfolio passes here, and no line is
    // added.
    Linea(cuenta, "");
    Aceptar(col::Numero, "9999");
    EXPECT_EQ(g.Rows(), 2);
  }
}

TEST_F(ValidaPagos, TheDueDateIsADateNotBeforeTheDocuments) {
  Linea("CH", "10");
  // Written without leading zeros, and read day first: 6 March passes below and 4 March is too
  // early. The day itself is allowed.
  f.pFechaCpte = "5/3/2024";
  Aceptar(col::Vencimiento, "05/03/2024");
  Aceptar(col::Vencimiento, "06/03/2024");
  Rechazar(col::Vencimiento, "04/03/2024",
           "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (5/3/2024)");
  // Has the shape of a date but names no day of the calendar, so it gets the same message as plain
  // words.
  Rechazar(col::Vencimiento, "31/02/2024", "Campo Vencimiento: Se requiere una Fecha");
  Rechazar(col::Vencimiento, "mañana", "Campo Vencimiento: Se requiere una Fecha");
  // Only the day of the document counts. Compared with its time, midnight of 5 March would be
  // earlier than 10:30 and be refused.
  f.pFechaCpte = "05/03/2024 10:30";
  Aceptar(col::Vencimiento, "05/03/2024");
  // When the document's date is empty or unreadable there is no lower limit, and even a date in
  // 2000 passes.
  for (const char* documento : {"", "  ", "sin fecha"}) {
    f.pFechaCpte = documento;
    Aceptar(col::Vencimiento, "01/01/2000");
  }
}

}  // namespace
}  // namespace kes::test
