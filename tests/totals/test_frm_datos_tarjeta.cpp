// The card voucher data dialog as PideDatosTarjetaCredito shows it on the demo database: the
// card reader's text and a typed number in the card-number field, the question on Aceptar,
// Cancelar and the close box, and the card number kept out of the error log.
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "common/ui/ayuda_controles.h"
#include "common/ui/formulario.h"
#include "common/ui/simular.h"
#include "tests/support/diseno.h"
#include "tests/support/imagen.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_datos_tarjeta.h"
#include "totals/mod_medios_de_pago_tarjeta.h"

using namespace kes;
using namespace kes::test;
using totales::FrmDatosTarjeta;

namespace {

// The test on Aceptar compares the whole prompt, so a change of wording, accent or spacing in the
// dialog's question must be made here as well. Adjacent literals are joined with nothing between
// them, hence the blank that ends the first two.
constexpr const char* kPregunta =
    "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá "
    "completarlos antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos "
    "ahora?";

// The seven texts in the order of the signature.
struct Datos {
  // The account code and description have defaults, so a Datos{} is a request with a card account
  // and five empty texts, not seven empty strings.
  std::string codigo = "110203", descripcion = "Tarjetas de crédito a cobrar";
  std::string socio{}, cupon{}, cuotas{}, autorizacion{}, observaciones{};
  bool operator==(const Datos&) const = default;
};

// gtest finds this overload through the argument's namespace and uses it when an EXPECT_EQ on two
// Datos fails, so the message shows the seven texts and not raw bytes.
void PrintTo(const Datos& d, std::ostream* o) {
  *o << d.codigo << "|" << d.descripcion << "|" << d.socio << "|" << d.cupon << "|" << d.cuotas << "|"
     << d.autorizacion << "|" << d.observaciones;
}

// Each test goes through Pedir: it queues what the operator does, makes the call that shows the
// dialog, and gets back the texts as the call left them. Checks inside the action see the open
// dialog; checks after Pedir see what the caller receives.
class DatosTarjeta : public BaseTotales {
 protected:
  // An action still queued at the end means that a dialog the test counted on was never shown.
  // Without this check the expectations inside that action would be skipped unnoticed.
  void TearDown() override {
    BaseTotales::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  static ui::TextBox& Campo(FrmDatosTarjeta& d, const char* dataField) {
    return d.TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, d.TxtFields));
  }
  // With no active control there is nothing to ask for a DataField, so "(none)" stands in and the
  // comparison fails with a readable text.
  static std::string Foco(FrmDatosTarjeta& d) {
    ui::Control* c = d.ActiveControl();
    return c ? c->DataField() : std::string("(none)");
  }

  // Shows the dialog with `d`, runs `accion` on it, and returns what came back.
  Datos Pedir(Datos d, std::function<void(FrmDatosTarjeta&)> accion) {
    // The action has to be queued before the call, which does not come back until the dialog is
    // closed. The call writes to the texts of `d`, and `d` is a copy, so the caller's own data
    // stays as it was for comparing.
    formularios.Al<FrmDatosTarjeta>(std::move(accion));
    totales::ModMediosDePago::PideDatosTarjetaCredito(d.codigo, d.descripcion, d.socio, d.cupon, d.cuotas,
                                                      d.autorizacion, d.observaciones);
    return d;
  }
};

TEST_F(DatosTarjeta, LoadsTheTextsTrimmedWithTheFocusInTheCardNumber) {
  // Blanks stand on both sides, only after, and only before a text, so trimming at one end alone
  // would fail.
  Datos d{.socio = " 4509 ", .cupon = "77 ", .cuotas = " 3", .autorizacion = "A1", .observaciones = " GOMEZ "};
  Pedir(d, [&](FrmDatosTarjeta& f) {
    EXPECT_EQ(f.Caption(), "Datos Tarjeta de Crédito");
    EXPECT_EQ(f.lblTarjeta.Caption(), "110203 - Tarjetas de crédito a cobrar");
    EXPECT_EQ(Campo(f, "SOCIO").Text(), "4509");
    EXPECT_EQ(Campo(f, "CUPONNRO").Text(), "77");
    EXPECT_EQ(Campo(f, "CUOTAS").Text(), "3");
    EXPECT_EQ(Campo(f, "AUTORIZACION").Text(), "A1");
    EXPECT_EQ(Campo(f, "OBSERVACIONES").Text(), "GOMEZ");
    EXPECT_EQ(Campo(f, "SOCIO").MaxLength(), 200);
    EXPECT_EQ(Foco(f), "SOCIO");
    // The four compulsory texts are filled, so Aceptar closes without a question and no answer is
    // queued.
    ui::Clic(f.CmdAceptar);
  });
}

TEST_F(DatosTarjeta, EnterInTheCardNumberReadsTheReaderTextOrCutsATypedNumber) {
  // The focus tells which way Enter went: reader text moves on to the coupon, a typed number to
  // the remarks, and reader text that can't be split stays in the card number. In
  // "45-09-12-34-5678" the dashes go first, leaving the twelve digits 450912345678, and the first
  // ten, 4509123456, are kept.
  struct Caso {
    const char* tecleado;
    const char* socio;
    const char* observaciones;
    const char* foco;
  } casos[] = {
      {"%B12345678&GOMEZ ANA&0512ABC?", "12345678", "GOMEZ ANA", "CUPONNRO"},
      {"%b12345678&GOMEZ ANA&0512ABC?", "12345678", "GOMEZ ANA", "CUPONNRO"},
      {"%B1234&ANA", "1234", "ANA", "CUPONNRO"},  // no second "&": the rest is the name
      {"%B1&", "%B1&", "", "SOCIO"},              // fewer than two characters before "&"
      {"%B12345678", "%B12345678", "", "SOCIO"},  // no "&"
      {"45-09-12-34-5678", "4509123456", "", "OBSERVACIONES"},
      {"4509123456", "4509123456", "", "OBSERVACIONES"},
      {"  4509  ", "4509", "", "OBSERVACIONES"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    Pedir({}, [&](FrmDatosTarjeta& f) {
      ui::TextBox& socio = Campo(f, "SOCIO");
      ui::Teclear(socio, c.tecleado);
      ui::Teclear(socio, "\r");
      EXPECT_EQ(socio.Text(), c.socio);
      EXPECT_EQ(Campo(f, "OBSERVACIONES").Text(), c.observaciones);
      EXPECT_EQ(Foco(f), c.foco);
      // Leaving by Cancelar avoids the question about the compulsory texts, which are mostly empty
      // in these cases.
      ui::Clic(f.CmdCancelar);
    });
  }
}

TEST_F(DatosTarjeta, EnterMakesANewLineInTheRemarksAndMovesOnElsewhere) {
  Pedir({}, [&](FrmDatosTarjeta& f) {
    ui::TextBox& obs = Campo(f, "OBSERVACIONES");
    obs.SetFocus();
    ui::Teclear(obs, "uno\rdos");
    EXPECT_EQ(obs.Text(), "uno\r\ndos");
    EXPECT_EQ(Foco(f), "OBSERVACIONES");
    for (auto [desde, hacia] : {std::pair{"CUPONNRO", "CUOTAS"}, {"CUOTAS", "AUTORIZACION"}}) {
      ui::TextBox& campo = Campo(f, desde);
      campo.SetFocus();
      // The colour is set by hand to something other than white, so the white found afterwards can
      // only come from leaving the field.
      campo.BackColor(ui::vbCyan);
      ui::Teclear(campo, "\r");
      EXPECT_EQ(Foco(f), hacia);
      EXPECT_EQ(campo.BackColor(), ui::vbWhite);  // left: white on black again
      EXPECT_EQ(campo.ForeColor(), ui::vbBlack);
    }
    ui::Clic(f.CmdCancelar);
  });
}

TEST_F(DatosTarjeta, AceptarAsksForTheCompulsoryTexts) {
  // Yes keeps the dialog with the data as typed; then the coupon is filled in.
  Datos completo{.socio = "4509", .cupon = "77", .cuotas = "3", .autorizacion = "A1", .observaciones = "GOMEZ"};
  Datos d = completo;
  d.cupon = "";
  Datos r = Pedir(d, [&](FrmDatosTarjeta& f) {
    // The answer is queued before the click because the question is asked and answered within it.
    guion.Responder(vb::Yes);
    ui::Clic(f.CmdAceptar);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Campo(f, "SOCIO").Text(), "4509");
    EXPECT_EQ(f.CuponNro, "");
    // The blank after 77 must be trimmed on accepting, or the result would differ from `completo`,
    // whose coupon is "77".
    ui::Teclear(Campo(f, "CUPONNRO"), "77 ");
    ui::Clic(f.CmdAceptar);
  });
  EXPECT_EQ(r, completo);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, kPregunta);
  EXPECT_EQ(guion.Ultima().titulo, "Confirmación");
  EXPECT_EQ(guion.Ultima().estilo, vb::YesNo + vb::Question);

  // No goes on without the coupon.
  guion.Responder(vb::No);
  // Going on with No hands the texts back as they are, the coupon still empty; it does not clear
  // them as Cancelar does.
  r = Pedir(d, [&](FrmDatosTarjeta& f) { ui::Clic(f.CmdAceptar); });
  EXPECT_EQ(r, d);
  EXPECT_EQ(guion.Cajas().size(), 2u);

  // Each of the four is compulsory; the remarks are not.
  for (std::string Datos::*vacio : {&Datos::socio, &Datos::cuotas, &Datos::autorizacion}) {
    Datos falta = completo;
    falta.*vacio = "";
    guion.Responder(vb::No);
    EXPECT_EQ(Pedir(falta, [&](FrmDatosTarjeta& f) { ui::Clic(f.CmdAceptar); }), falta);
  }
  EXPECT_EQ(guion.Cajas().size(), 5u);
  Datos sinObservaciones = completo;
  sinObservaciones.observaciones = "";
  // No answer is queued here; the count staying at 5 shows that empty remarks raise no question.
  EXPECT_EQ(Pedir(sinObservaciones, [&](FrmDatosTarjeta& f) { ui::Clic(f.CmdAceptar); }), sinObservaciones);
  EXPECT_EQ(guion.Cajas().size(), 5u);
}

TEST_F(DatosTarjeta, CancelarEmptiesTheDataAndTheCloseBoxGivesEverythingBack) {
  const Datos d{.socio = "4509", .cupon = "77", .cuotas = "3", .autorizacion = "A1", .observaciones = "GOMEZ"};
  Datos r = Pedir(d, [&](FrmDatosTarjeta& f) {
    Campo(f, "CUPONNRO").Text("99");
    ui::PulsarTecla(Campo(f, "CUPONNRO"), ui::vbKeyEscape);
  });
  // Neither the typed 99 nor the original 77 comes back. Datos{} still holds the default account
  // code and description, so only the five voucher texts are emptied.
  EXPECT_EQ(r, Datos{});

  r = Pedir(d, [&](FrmDatosTarjeta& f) {
    Campo(f, "CUPONNRO").Text("99");
    f.TomarDatos();
    // The dialog's own copy now differs from what the caller passed. Closing the window must still
    // give back the original texts, the account code included.
    f.pCodigoCta = "otro";
    f.Ventana()->close();
  });
  EXPECT_EQ(r, d);
}

TEST_F(DatosTarjeta, AFailingStepLogsNoCardNumber) {
  const std::string tarjeta = "4509123412341234";
  guion.Responder(vb::Abort);
  Datos r = Pedir({.socio = "4509 0000"}, [&](FrmDatosTarjeta& f) {
    // No Enter follows, so the field still holds the raw reader text, number and name together,
    // when the error below quotes it.
    ui::Teclear(Campo(f, "SOCIO"), "%B" + tarjeta + "&GOMEZ ANA&0512");
    // A failure whose text quotes the field it met.
    throw Error(err::InvalidProcedureCall, "Texto no valido: " + Campo(f, "SOCIO").Text());
  });
  EXPECT_EQ(r.socio, "4509 0000");  // left before the texts were read back
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("PideDatosTarjetaCredito"), std::string::npos);
  EXPECT_EQ(guion.Ultima().prompt.find(tarjeta), std::string::npos);
  EXPECT_EQ(guion.Ultima().prompt.find("GOMEZ"), std::string::npos);
  const std::string log = LeerBytes(carpeta.Ruta() / "KSERR.LOG");
  EXPECT_NE(log.find("PideDatosTarjetaCredito"), std::string::npos);
  // The masked message must be present; otherwise the searches that expect to find nothing would
  // also pass on an empty log.
  EXPECT_NE(log.find("Texto no valido: ****"), std::string::npos);
  EXPECT_EQ(log.find(tarjeta), std::string::npos);
  EXPECT_EQ(log.find("4509 0000"), std::string::npos);
}

TEST_F(DatosTarjeta, DesignAndPicture) {
  {
    FrmDatosTarjeta f;
    CompararDiseno(f, "totals");
  }
  Pedir({.socio = "4509123456", .cupon = "77", .cuotas = "3", .autorizacion = "A1", .observaciones = "GOMEZ ANA"},
        [&](FrmDatosTarjeta& f) {
          const std::filesystem::path png = RutaImagen("FrmDatosTarjeta.png");
          ASSERT_TRUE(ui::GuardarImagen(f, png.string()));
          // The picture is kept for looking at and is not compared with a reference; the size only
          // rules out an empty or cut-off file.
          EXPECT_GT(std::filesystem::file_size(png), 1000u);
          ui::Clic(f.CmdCancelar);
        });
}

}  // namespace
