// The card voucher data dialog: its layout, the card reader's text in the card-number field,
// and the buttons.
#include "totals/frm_datos_tarjeta.h"

#include "common/mensajes.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "startup/decoracion.h"

namespace kes::totales {
namespace {

// Moves voucher data between the public texts the caller sets and the fields on screen. Form_Load
// keeps a copy of what came in and fills the fields; edits stay in the fields until
// CmdAceptar_Click has TomarDatos copy them back. An advance key in the card-number field goes to
// LeerTarjeta, which also splits a card reader's text. Both buttons only hide the form, so the
// caller can read the texts afterwards, while the close box goes through Form_QueryUnload and
// restores the copy.
constexpr const char* kSocio = "SOCIO";
constexpr const char* kCupon = "CUPONNRO";
constexpr const char* kCuotas = "CUOTAS";
constexpr const char* kAutorizacion = "AUTORIZACION";
constexpr const char* kObservaciones = "OBSERVACIONES";

// The layout gives SOCIO a limit of 20, too short for a whole reader text; AsignarDatos raises it
// to this one.
constexpr int kLargoSocio = 200;         // once loaded: room for a card reader's text
// Applied by LeerTarjeta to text without the reader's prefix, not by the field itself, which
// accepts far more.
constexpr size_t kLargoSocioTecleado = 10;  // a card number typed by hand
constexpr const char* kPrefijoLector = "%b";
constexpr char kSeparadorLector = '&';

// Answering yes returns to the dialog; any other answer closes it with the gaps left in.
constexpr const char* kPreguntaObligatorios =
    "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá "
    "completarlos antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos "
    "ahora?";

constexpr ui::DisenoFormulario kForma{.Caption = "Datos Tarjeta de Crédito",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 6000,
                                      .ScaleHeight = 3900,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .StartUpPosition = ui::vbStartUpScreen};

// In tab order: SOCIO, OBSERVACIONES, CUPONNRO, CUOTAS, AUTORIZACION, then the buttons.
constexpr ui::FilaControl kControles[] = {
    {.tipo = ui::Tipo::Label, .nombre = "lblTarjeta", .Caption = "", .rect = {120, 120, 5760, 315}, .Alignment = ui::vbCenter,
     .BorderStyle = 1, .FontBold = true},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 1, .Caption = "Tarjeta Nº",
     .rect = {120, 645, 1500, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 1, .DataField = kSocio,
     .rect = {1680, 600, 4200, 315}, .MaxLength = 20, .TabIndex = 1},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 3, .Caption = "Observaciones",
     .rect = {120, 1045, 1500, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .DataField = kObservaciones,
     .rect = {1680, 1000, 4200, 900}, .MaxLength = 254, .MultiLine = true, .TabIndex = 2},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 0, .Caption = "Cupón Nº",
     .rect = {120, 2045, 1500, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .DataField = kCupon,
     .rect = {1680, 2000, 2000, 315}, .MaxLength = 20, .TabIndex = 3},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 4, .Caption = "Cuotas",
     .rect = {120, 2445, 1500, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 4, .DataField = kCuotas,
     .rect = {1680, 2400, 800, 315}, .TabIndex = 4},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 2, .Caption = "Autorización",
     .rect = {120, 2845, 1500, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 2, .DataField = kAutorizacion,
     .rect = {1680, 2800, 2000, 315}, .MaxLength = 20, .TabIndex = 5},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdAceptar", .Caption = "&Aceptar", .rect = {1680, 3330, 1800, 435},
     .TabIndex = 6},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdCancelar", .Caption = "[ESC] &Cancelar",
     .rect = {3720, 3330, 2160, 435}, .TabIndex = 7, .Cancel = true},
};

}  // namespace

FrmDatosTarjeta::FrmDatosTarjeta() : ui::Formulario("FrmDatosTarjeta") {
  ui::ArmarFormulario(*this, kForma, kControles, {lblLabels, TxtFields});
  TxtFields.KeyDown = [this](int Index, int& KeyCode, int Shift) { TxtFields_KeyDown(Index, KeyCode, Shift); };
  TxtFields.KeyPress = [this](int Index, int& KeyAscii) { TxtFields_KeyPress(Index, KeyAscii); };
  TxtFields.LostFocus = [this](int Index) { TxtFields_LostFocus(Index); };
  CmdAceptar.Click = [this] { CmdAceptar_Click(); };
  CmdCancelar.Click = [this] { CmdCancelar_Click(); };
  // Done after the layout is built, since Secretos searches the fields for SOCIO.
  RegistrarFuenteSecretos(this);
}

// Withdraws the address given in the constructor while the object is still alive.
FrmDatosTarjeta::~FrmDatosTarjeta() { QuitarFuenteSecretos(this); }

// The name must belong to a field of the layout: the index found is used without a test, unlike in
// Secretos, which allows for a negative one.
ui::TextBox& FrmDatosTarjeta::Campo(const char* DataField) {
  return TxtFields(ui::gAyudaControles().IndicePorCampo(DataField, TxtFields));
}

void FrmDatosTarjeta::Form_Load() {
  // Taken before anything else touches the texts. The order is a contract: Form_QueryUnload
  // restores by position 0 to 6, and Secretos takes the card number from position 2.
  recibidos_ = {pCodigoCta, pDescripcionCta, SocioNro, CuponNro, Cuotas, Autorizacion, Observaciones};
  ui::PreparaFormulario(*this, false);
  AplicarIconoYEstilo(*this);
  lblTarjeta.Caption(pCodigoCta + " - " + pDescripcionCta);
  AsignarDatos();
  Campo(kSocio).SetFocus();
}

void FrmDatosTarjeta::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)Cancel;
  // Only the close box restores. An unload made by code after Aceptar or Cancelar must keep the
  // results, and a form that never loaded has no seven texts to give back.
  if (UnloadMode != ui::vbFormControlMenu || recibidos_.size() != 7) return;
  pCodigoCta = recibidos_[0];
  pDescripcionCta = recibidos_[1];
  SocioNro = recibidos_[2];
  CuponNro = recibidos_[3];
  Cuotas = recibidos_[4];
  Autorizacion = recibidos_[5];
  Observaciones = recibidos_[6];
}

void FrmDatosTarjeta::AsignarDatos() {
  Campo(kSocio).Text(Trim(SocioNro));
  Campo(kCupon).Text(Trim(CuponNro));
  Campo(kCuotas).Text(Trim(Cuotas));
  Campo(kAutorizacion).Text(Trim(Autorizacion));
  Campo(kObservaciones).Text(Trim(Observaciones));
  // Without the higher limit a reader's text would be cut before LeerTarjeta could find its
  // separators.
  Campo(kSocio).MaxLength(kLargoSocio);
}

// Trimming here lets CmdAceptar_Click treat a field of blanks as an empty one.
void FrmDatosTarjeta::TomarDatos() {
  SocioNro = Trim(Campo(kSocio).Text());
  CuponNro = Trim(Campo(kCupon).Text());
  Cuotas = Trim(Campo(kCuotas).Text());
  Autorizacion = Trim(Campo(kAutorizacion).Text());
  Observaciones = Trim(Campo(kObservaciones).Text());
}

// Works on the public texts only; the fields on screen keep what was typed.
void FrmDatosTarjeta::InicializaDatos() {
  SocioNro.clear();
  CuponNro.clear();
  Cuotas.clear();
  Autorizacion.clear();
  Observaciones.clear();
}

// Tells the two kinds of input apart by the first two characters, ignoring case. "%b1234&NAME&99"
// puts 1234 in the card number and NAME in the remarks and drops the 99. Text without the prefix
// is taken as typed by hand.
void FrmDatosTarjeta::LeerTarjeta(int& KeyCode) {
  ui::TextBox& socio = Campo(kSocio);
  std::string s = Trim(socio.Text());
  if (IgualSinCaso(s.substr(0, 2), kPrefijoLector)) {
    // Works on a local copy, so when the text turns out to be unusable and the method returns, the
    // field still shows it whole, prefix included. KeyCode is then unchanged and the focus is not
    // moved.
    s.erase(0, 2);
    const size_t amp = s.find(kSeparadorLector);
    // No "&", or fewer than two characters before it: the text stays as it is.
    if (amp == std::string::npos || LargoTexto(std::string_view(s).substr(0, amp)) < 2) return;
    // Of the reader's text only the card number and the holder's name (the remarks) are kept;
    // the name runs to the next "&", or to the end when there is none.
    const std::string resto = s.substr(amp + 1);
    socio.Text(s.substr(0, amp));
    Campo(kObservaciones).Text(resto.substr(0, resto.find(kSeparadorLector)));
    // Jumps over the remarks, which the reader has just filled. Zeroing KeyCode uses up the key,
    // so it does not act again on the new field.
    Campo(kCupon).SetFocus();
    KeyCode = 0;
    return;
  }
  UtilesComunes& u = gUtilesComunes();
  // A number of up to 10 characters is kept as typed, apart from the trimming. A longer one is
  // first passed through LimpiaCadena, and only if it is still too long is it cut to 10, so
  // characters removed by the cleaning do not use up the limit.
  if (LargoTexto(s) > kLargoSocioTecleado) {
    s = u.LimpiaCadena(s);
    if (LargoTexto(s) > kLargoSocioTecleado) s = u.CortaTexto(s, static_cast<int>(kLargoSocioTecleado));
  }
  socio.Text(s);
  ui::gAyudaControles().AvanzaFoco(KeyCode);
}

// Acts on advance keys alone. SOCIO has its own path because its text may have to be split before
// the focus moves; the remaining single-line fields just move on.
void FrmDatosTarjeta::TxtFields_KeyDown(int Index, int& KeyCode, int Shift) {
  (void)Shift;
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  if (!ayuda.EsTeclaAvance(KeyCode)) return;
  const ui::TextBox& campo = TxtFields(Index);
  if (IgualSinCaso(campo.DataField(), kSocio)) return LeerTarjeta(KeyCode);
  // Enter in the remarks is a new line.
  if (IgualSinCaso(campo.DataField(), kObservaciones)) return;
  ayuda.AvanzaFoco(KeyCode);
}

// No filters are registered by this form; whether a key is accepted depends on the shared helper.
void FrmDatosTarjeta::TxtFields_KeyPress(int Index, int& KeyAscii) {
  ui::gAyudaControles().FiltraTecla(TxtFields(Index), KeyAscii);
}

// Only the colours change here. Nothing is checked on leaving a field; the required ones are
// tested together in CmdAceptar_Click.
void FrmDatosTarjeta::TxtFields_LostFocus(int Index) {
  ui::TextBox& campo = TxtFields(Index);
  campo.BackColor(ui::vbWhite);
  campo.ForeColor(ui::vbBlack);
}

void FrmDatosTarjeta::CmdAceptar_Click() {
  // Comes before the test, which reads the public texts and not the fields. The remarks are the
  // one text that may be empty without a question.
  TomarDatos();
  if (CuponNro.empty() || SocioNro.empty() || Cuotas.empty() || Autorizacion.empty()) {
    // On yes the dialog stays open although the public texts already hold the incomplete data; a
    // second Aceptar overwrites them, and the close box brings back the ones received.
    if (MsgBox(kPreguntaObligatorios, vb::YesNo + vb::Question, "Confirmación") == vb::Yes) return;
  }
  Hide();
}

// Empty texts are how the caller sees a cancel, as there is no separate flag. The account code and
// description are kept.
void FrmDatosTarjeta::CmdCancelar_Click() {
  InicializaDatos();
  Hide();
}

// The card number can be in three places at once: the public text, the copy taken on load and the
// field. The copy still counts after Cancelar has emptied the public text, and the field may hold
// a whole reader text not yet split.
std::vector<std::string> FrmDatosTarjeta::Secretos() const {
  std::vector<std::string> s{SocioNro, Trim(SocioNro)};
  // Before the first load the copy is empty, so position 2 is read only when it exists.
  if (recibidos_.size() > 2) s.push_back(Trim(recibidos_[2]));
  const int i = ui::gAyudaControles().IndicePorCampo(kSocio, TxtFields);
  if (i >= 0) {
    s.push_back(TxtFields(i).Text());
    s.push_back(Trim(TxtFields(i).Text()));
  }
  return s;
}

}  // namespace kes::totales
