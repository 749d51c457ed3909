// The quote dialog: its design, the currency list, the amount, the keypad's routing, the
// buttons, and its driver PideCotizacionMoneda.
#include "totals/frm_cotiz.h"

#include <memory>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/estado.h"
#include "startup/servicios_db.h"
#include "totals/utiles_totales.h"

namespace kes {
namespace {

constexpr const char* kTitulo = "Aviso al operador";
constexpr long kCelesteClaro = ui::RGB(192, 255, 255);
constexpr long kValorNoValido = 380;
// Values of CampoTeclado, which remembers the field the keypad writes to.
enum Campo { kNinguno = 0, kCotiz = 1, kCantidad = 2, kImporte = 3 };

using Filtro = ui::AyudaControles::Filtro;
// Keyed by the DataField texts in kControles; change both together. TxtImporte has no DataField
// and so no entry here.
constexpr ui::AyudaControles::FiltroCampo kFiltros[] = {
    {"MP_Cantidad", Filtro::Decimal},
    {"MP_Cotizacion", Filtro::Decimal},
};

// Without a control box there is no close button: the operator leaves through Aceptar or Cancelar.
constexpr ui::DisenoFormulario kForma{.Caption = "Ingrese Moneda y Cotización",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 7620,
                                      .ScaleHeight = 3540,
                                      .ControlBox = false,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .StartUpPosition = ui::vbStartUpScreen};

// In the tab order Aceptar (1) follows the quantity (0) and comes before the quote (2), which the
// driver has already filled in.
constexpr ui::FilaControl kControles[] = {
    {.tipo = ui::Tipo::Label, .nombre = "lblCantidad", .Caption = "Cantidad", .rect = {120, 180, 1215, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtCantidad", .DataField = "MP_Cantidad", .rect = {1440, 120, 2160, 315},
     .TabIndex = 0, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdOK", .Caption = "&Aceptar", .rect = {240, 2640, 1455, 495},
     .TabIndex = 1},
    {.tipo = ui::Tipo::Label, .nombre = "lblCotiz", .Caption = "Cotización:", .rect = {120, 660, 1215, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtCotiz", .DataField = "MP_Cotizacion", .rect = {1440, 600, 2160, 315},
     .TabIndex = 2, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::Label, .nombre = "lblMoneda", .Caption = "Moneda:", .rect = {120, 1140, 1215, 255}},
    {.tipo = ui::Tipo::ComboBox, .nombre = "CmbMoneda", .rect = {1440, 1080, 2160, 315}, .TabIndex = 3,
     .Style = ui::vbComboDropdown},
    {.tipo = ui::Tipo::Label, .nombre = "lblImporte", .Caption = "Importe", .rect = {120, 1620, 1215, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtImporte", .rect = {1440, 1560, 2160, 315}, .TabIndex = 4,
     .Alignment = ui::vbRightJustify, .BackColor = kCelesteClaro},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdCancelar", .Caption = "&Cancelar",
     .rect = {2040, 2640, 1455, 495}, .TabIndex = 5},
    {.tipo = ui::Tipo::Propio, .nombre = "UCTecladoNum1", .rect = {3840, 60, 3720, 3420}, .TabIndex = 6},
};

// A currency code read as a number; none for a code that is no number.
std::optional<long> NumeroDeCodigo(const std::string& Codigo) {
  // Comparing codes as numbers makes " 01 " and "1" the same currency, 1.
  auto n = ImporteDeTexto(Trim(Codigo));
  if (!n) return std::nullopt;
  return static_cast<long>(n->Redondear(0).Entero());
}

}  // namespace

// Fields and keypad mirror each other: a change in the quantity or the quote is passed to the
// keypad, and a change in the keypad comes back through UCTecladoNum1_ImporteCambiado to the field
// that last had the focus.
FrmCotiz::FrmCotiz() : ui::Formulario("FrmCotiz") {
  ui::ArmarFormulario(*this, kForma, kControles);
  ui::gAyudaControles().FiltrosPorCampo(kFiltros);
  TxtCantidad.GotFocus = [this] { Campo_GotFocus(kCantidad); };
  TxtCotiz.GotFocus = [this] { Campo_GotFocus(kCotiz); };
  TxtImporte.GotFocus = [this] { Campo_GotFocus(kImporte); };
  TxtCantidad.LostFocus = [this] { Campo_LostFocus(TxtCantidad); };
  TxtCotiz.LostFocus = [this] { Campo_LostFocus(TxtCotiz); };
  TxtCantidad.Change = [this] { UCTecladoNum1.Importe(TxtCantidad.Text()); };
  TxtCotiz.Change = [this] { UCTecladoNum1.Importe(TxtCotiz.Text()); };
  TxtCantidad.KeyDown = [this](int& KeyCode, int) { TxtCantidad_KeyDown(KeyCode); };
  TxtCotiz.KeyDown = [this](int& KeyCode, int) { TxtCotiz_KeyDown(KeyCode); };
  CmbMoneda.KeyDown = [this](int& KeyCode, int) { CmbMoneda_KeyDown(KeyCode); };
  TxtCantidad.KeyPress = [this](int& KeyAscii) { Numero_KeyPress(TxtCantidad, KeyAscii); };
  TxtCotiz.KeyPress = [this](int& KeyAscii) { Numero_KeyPress(TxtCotiz, KeyAscii); };
  CmbMoneda.Click = [this] { CargarCotizacionMoneda(CmbMoneda.ListIndex() + 1); };
  CmdOK.Click = [this] { CmdOK_Click(); };
  CmdCancelar.Click = [this] { CmdCancelar_Click(); };
  UCTecladoNum1.ImporteCambiado = [this](std::string& Valor) { UCTecladoNum1_ImporteCambiado(Valor); };
  UCTecladoNum1.ImporteConfirmado = [this] { UCTecladoNum1_ImporteConfirmado(); };
}

FrmCotiz::~FrmCotiz() = default;

// Must run before SeleccionarMoneda, which searches the list filled here.
void FrmCotiz::Form_Load() {
  ui::PreparaFormulario(*this, false);
  CargarMonedas();
  Cancelar = false;
}

void FrmCotiz::CargarMonedas() {
  Pasos p([](const Error&) { return vb::Abort; });  // a failure ends the loading; what was added stays
  p([&] {
    gDbDll().AbrirRecordset("SELECT * FROM TA_MONEDAS WITH(NOLOCK) ORDER BY CODIGO", rsMonedas);
    CmbMoneda.Clear();
    // If the query left no open recordset the combo stays empty, and SeleccionarMoneda will then
    // throw for whatever code it is given.
    if (rsMonedas.State() != ado::adStateOpen) return;
    UtilesComunes& u = gUtilesComunes();
    for (; !rsMonedas.Eof(); rsMonedas.MoveNext()) {
      CmbMoneda.AddItem(Trim(u.ValorSinNulo(rsMonedas("Descripcion").Value()).ToText()));
      // NewIndex refers to the item just added, so this has to follow AddItem directly. ItemData
      // keeps the numeric code, or 0 for a code that is no number.
      CmbMoneda.ItemData(CmbMoneda.NewIndex(), NumeroDeCodigo(rsMonedas("CODIGO").Value().ToText()).value_or(0));
    }
    // A first choice only; the driver replaces it with the account's currency.
    if (CmbMoneda.ListCount() > 0) CmbMoneda.ListIndex(0);
  });
}

void FrmCotiz::CargarCotizacionMoneda(int Indice) { (void)Indice; }

void FrmCotiz::SeleccionarMoneda(const std::string& Codigo) {
  const std::optional<long> n = NumeroDeCodigo(Codigo);
  // A code that is no number skips the search and ends in the error below.
  for (int i = 0; n && i < CmbMoneda.ListCount(); ++i) {
    if (CmbMoneda.ItemData(i) != *n) continue;
    CmbMoneda.ListIndex(i);
    return;
  }
  // Nothing shown that could be taken for the account's currency.
  CmbMoneda.ListIndex(-1);
  throw Error(kValorNoValido, "La moneda " + Trim(Codigo) + " no está en TA_MONEDAS", "FrmCotiz");
}

// The amount is derived: it is rewritten from quantity and quote on each call. If either is no
// number, or the product overflows, the field is left blank instead of keeping an old figure.
void FrmCotiz::ObtieneTxtImporte() {
  const auto cantidad = ImporteDeTexto(TxtCantidad.Text());
  const auto cotizacion = ImporteDeTexto(TxtCotiz.Text());
  std::optional<Money> importe;
  if (cantidad && cotizacion) {
    try {
      importe = totales::ProductoMoneda(*cantidad, *cotizacion);
    } catch (const Error& e) {
      // Only an overflow counts as having no amount; other errors go on to the caller.
      if (e.Number != err::Overflow) throw;
    }
  }
  TxtImporte.Text(importe ? totales::TextoFmt(*importe) : "");
}

ui::TextBox* FrmCotiz::CampoDelTeclado() {
  switch (CampoTeclado) {
    case kCotiz: return &TxtCotiz;
    case kCantidad: return &TxtCantidad;
    case kImporte: return &TxtImporte;
    // No field chosen yet; the keypad handler checks for this null.
    default: return nullptr;
  }
}

void FrmCotiz::Campo_GotFocus(int Campo) {
  // Set before CampoDelTeclado is called, since that function looks it up; the constructor passes
  // only the three real fields, so the result is not null.
  CampoTeclado = Campo;
  ui::TextBox& t = *CampoDelTeclado();
  // TxtImporte keeps its own background: it has no LostFocus handler that would put the colours
  // back.
  if (Campo != kImporte) {
    t.BackColor(gColorFondo);
    t.ForeColor(gColorLetra);
  }
  // The keypad takes over the field's present text, so its keys continue from there and not from
  // the previous field's value.
  UCTecladoNum1.Importe(t.Text());
}

void FrmCotiz::Campo_LostFocus(ui::TextBox& Campo) {
  Campo.BackColor(ui::vbWhite);
  Campo.ForeColor(ui::vbBlack);
  ObtieneTxtImporte();
}

// The amount is recalculated after the field is written, so TxtImporte ends up with the product
// even when the keypad was pointed at it.
void FrmCotiz::UCTecladoNum1_ImporteCambiado(const std::string& Valor) {
  if (ui::TextBox* t = CampoDelTeclado()) t->Text(Valor);
  ObtieneTxtImporte();
}

void FrmCotiz::UCTecladoNum1_ImporteConfirmado() {
  // AvanzaFoco takes the key by reference, so confirming on the keypad passes a local Enter and
  // moves on as the keyboard would.
  int tecla = ui::vbKeyReturn;
  ui::gAyudaControles().AvanzaFoco(tecla);
  ObtieneTxtImporte();
}

void FrmCotiz::TxtCantidad_KeyDown(int& KeyCode) {
  if (!ui::gAyudaControles().EsTeclaAvance(KeyCode)) return;
  // Worked out before the focus moves, so the next control already finds the new amount.
  ObtieneTxtImporte();
  ui::gAyudaControles().AvanzaFoco(KeyCode);
}

void FrmCotiz::TxtCotiz_KeyDown(int& KeyCode) {
  // No calculation is needed here: leaving the field runs Campo_LostFocus, which does it.
  if (ui::gAyudaControles().EsTeclaAvance(KeyCode)) ui::gAyudaControles().AvanzaFoco(KeyCode);
}

void FrmCotiz::CmbMoneda_KeyDown(int& KeyCode) {
  // The arrows would change the currency: every key but Enter is dropped.
  if (ui::gAyudaControles().EsTeclaAvance(KeyCode)) ui::gAyudaControles().AvanzaFoco(KeyCode);
  // Cleared last, because the calls above still need the real key.
  KeyCode = 0;
}

void FrmCotiz::Numero_KeyPress(ui::TextBox& Campo, int& KeyAscii) {
  // Dropped before the general decimal filter gets to see it.
  if (KeyAscii == '-') KeyAscii = 0;  // a quantity or a quote has no sign
  ui::gAyudaControles().FiltraTecla(Campo, KeyAscii);
}

void FrmCotiz::CmdOK_Click() {
  // Brings the amount up to date with the fields as they stand when the button is pressed.
  ObtieneTxtImporte();
  const std::optional<Money> cotizacion = ImporteDeTexto(Trim(TxtCotiz.Text()));
  // Must come before the zero check, which reads the value. Both refusals return without hiding,
  // so the dialog stays open for a correction.
  if (!cotizacion) {
    MsgBox("El campo cotización debe ser numérico", vb::Critical, kTitulo);
    return;
  }
  if (*cotizacion == Money()) {
    MsgBox("La cotización no puede ser un Cero (0)", vb::Critical, kTitulo);
    return;
  }
  const int i = CmbMoneda.ListIndex();
  // Without a selection the currency is empty; otherwise it is the numeric code as text, so a
  // table code "01" gives "1".
  Moneda = i < 0 ? "" : std::to_string(CmbMoneda.ItemData(i));
  Cotizacion = *cotizacion;
  Hide();
}

void FrmCotiz::CmdCancelar_Click() {
  // Tells PideCotizacionMoneda to leave the quantity, quote and amount as the caller passed them.
  Cancelar = true;
  Hide();
}

namespace ModMediosDePago {

// Reports a cancel from the start and withdraws it only after the results have been copied, so a
// failure on the way also reads as cancelled. The steps depend on their order: load, fill in,
// select the currency, check the date, fetch the quote, show, copy back. A failing step goes to
// TratamientoErrores, whose answer decides whether the rest runs.
void PideCotizacionMoneda(std::string& Moneda, std::string& Cotizacion, std::string& Cantidad, std::string& Importe,
                          std::string& FechaAsiento, PorRef<bool> Cancelado) {
  *Cancelado = true;
  const std::optional<long> codigo = NumeroDeCodigo(Moneda);
  // A numeric code is normalised, "01" to "1"; another one is only trimmed.
  const std::string codigoTexto = codigo ? std::to_string(*codigo) : Trim(Moneda);
  auto f = std::make_unique<FrmCotiz>();
  // Needed besides Cancelar, which is also false in a dialog that was loaded but never shown.
  bool mostrado = false;
  Pasos p([](const Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "PideCotizacionMoneda"); });
  p([&] { f->Load(); });
  p([&] {
    f->TxtCantidad.Text(Cantidad);
    f->TxtImporte.Text(Importe);
  });
  // Needs the list filled by Load. For an unknown code it throws with nothing selected, so no
  // other currency is displayed in its place.
  p([&] { f->SeleccionarMoneda(Moneda); });
  p([&] {
    const std::optional<Fecha> fecha = Fecha::Parse(Trim(FechaAsiento));
    // An unreadable date is raised as an error here, so it takes the same route as other failures.
    if (!fecha) throw Error(err::TypeMismatch, "Type mismatch: " + FechaAsiento, "PideCotizacionMoneda");
    f->FechaAsiento = *fecha;
  });
  p([&] { f->CmbMoneda.Enabled(false); });
  p([&] {
    // Copies, so that the quote lookup cannot alter the caller's currency or date.
    std::string moneda = Moneda, fecha = FechaAsiento;
    f->TxtCotiz.Text(totales::TextoPlano(ObtenerCotizacion(moneda, fecha)));
  });
  p([&] {
    // Returns once a button hides the dialog; its controls can still be read because it is not
    // unloaded until the end.
    f->Show(ui::vbModal);
    mostrado = true;
  });
  p([&] {
    // Leaving here keeps the caller's three texts and the reported cancel.
    if (!mostrado || f->Cancelar) return;
    Cantidad = f->TxtCantidad.Text();
    Cotizacion = f->TxtCotiz.Text();
    Importe = f->TxtImporte.Text();
    *Cancelado = false;
  });
  // The currency cannot be changed in the dialog: the account's code goes back in every case.
  Moneda = codigoTexto;
  // Unloaded and released whatever the way out.
  IgnorandoFallo([&] { f->Unload(); });
}

}  // namespace ModMediosDePago

}  // namespace kes
