// The instalments dialog: its layout, the load with the card account's plan, the choice of
// the plan step, the surcharge, the field checks and the keys.
#include "totals/frm_cuotas.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/estado.h"
#include "totals/utiles_totales.h"

namespace kes::totales {
namespace {

// Turns the plan of a card account into a surcharge, working mostly through the texts of its own
// fields. CargarCuotas fills the plan boxes; a number of instalments then passes from CampoValida
// to CuotaValida, which picks a step and has CalculaRecargo write RECARGO and IMPORTE. The
// operator may lower IMPORTE, and ImporteValido then recomputes RECARGO for that part. pRecargoTjt
// is shared along this path and changes meaning: it is a percent until CmdAceptar_Click replaces
// it with the amount. The inputs must be set before the form loads, and the results read before it
// unloads.
constexpr const char* kCuotas = "CUOTAS";
constexpr const char* kImporte = "IMPORTE";
constexpr const char* kRecargo = "RECARGO";
constexpr const char* kTotal = "TOTAL";
constexpr const char* kSocio = "SOCIO";
constexpr const char* kPercepciones = "PERCEPCIONES";

constexpr const char* kTituloAviso = "Aviso al operador...";
constexpr const char* kMayorACero = "Debe ingresar un valor mayor a cero!!!";
constexpr const char* kSuperaTotal = "Importe Incorrecto, no puede superar el total mas recargos";
constexpr const char* kCuotasIncorrectas = "Cantidad de Cuotas incorrecto";

// These two fields are keyed by the same DataField names as the layout rows, so a renamed field
// must change in both places or it loses its key filter. The constructor hands the list to the
// shared helper, and TxtFields_KeyPress applies it.
constexpr ui::AyudaControles::FiltroCampo kFiltros[] = {
    {kCuotas, ui::AyudaControles::Filtro::Decimal},
    {kImporte, ui::AyudaControles::Filtro::Decimal},
};

// KeyPreview lets the form see a key before the focused field does; without it Form_KeyDown would
// not get F2 while the operator is typing in a box.
constexpr ui::DisenoFormulario kForma{.Caption = "Cobranzas con Tarjetas de Crédito. ",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 12000,
                                      .ScaleHeight = 4080,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .KeyPreview = true,
                                      .StartUpPosition = ui::vbStartUpScreen};

// Amounts on the left, card data on the right, in tab order; the locked amounts after them.
constexpr ui::FilaControl kCampos[] = {
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 0, .Caption = "INGRESE LA CANTIDAD DE CUOTAS   ",
     .rect = {120, 285, 3300, 255}, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .DataField = kCuotas,
     .rect = {3480, 240, 1620, 315}, .TabIndex = 1, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 1, .Caption = "IMPORTE A PAGAR   ",
     .rect = {120, 675, 3300, 255}, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 1, .DataField = kImporte,
     .rect = {3480, 630, 1620, 315}, .TabIndex = 2, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 4, .Caption = "Tarjeta Nº",
     .rect = {5400, 285, 1260, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 4, .DataField = kSocio,
     .rect = {6720, 240, 2520, 315}, .MaxLength = 20, .TabIndex = 3},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 5, .Caption = "Cupón Nº",
     .rect = {5400, 675, 1260, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 5, .DataField = "CUPONNRO",
     .rect = {6720, 630, 2520, 315}, .MaxLength = 20, .TabIndex = 4},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 6, .Caption = "Autorización",
     .rect = {5400, 1065, 1260, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 6, .DataField = "AUTORIZACION",
     .rect = {6720, 1020, 2520, 315}, .MaxLength = 20, .TabIndex = 5},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdAceptar", .Caption = "Aceptar", .rect = {9600, 240, 2160, 435},
     .TabIndex = 6},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdCancelar", .Caption = "[ESC] Cancelar",
     .rect = {9600, 780, 2160, 435}, .TabIndex = 7, .Cancel = true},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 2, .Caption = "IMPORTE RECARGO   ",
     .rect = {120, 1065, 3300, 255}, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 2, .DataField = kRecargo,
     .rect = {3480, 1020, 1620, 315}, .Alignment = ui::vbRightJustify, .Locked = true, .TabStop = false},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 3, .Caption = "Importe Total Comprobante   ",
     .rect = {120, 1455, 3300, 255}, .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .DataField = kTotal,
     .rect = {3480, 1410, 1620, 315}, .Alignment = ui::vbRightJustify, .Locked = true, .TabStop = false},
    {.tipo = ui::Tipo::Label, .nombre = "lblLabels", .indice = 7, .Caption = "Percepciones",
     .rect = {5400, 1455, 1260, 255}},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 7, .DataField = kPercepciones,
     .rect = {6720, 1410, 1800, 315}, .Alignment = ui::vbRightJustify, .Locked = true, .TabStop = false},
    // The plan: a frame that cannot be entered, the title and one column of two boxes a step.
    {.tipo = ui::Tipo::Frame, .nombre = "FrmBillete", .Caption = "", .rect = {120, 1920, 11760, 2040}, .Enabled = false},
    {.tipo = ui::Tipo::Label, .nombre = "LBLTARJETA", .contenedor = "FrmBillete", .Caption = "", .rect = {120, 300, 11520, 315},
     .Alignment = ui::vbCenter, .FontBold = true},
    {.tipo = ui::Tipo::Label, .nombre = "lblPlan", .indice = 0, .contenedor = "FrmBillete", .Caption = "CUOTAS",
     .rect = {120, 900, 960, 255}},
    {.tipo = ui::Tipo::Label, .nombre = "lblPlan", .indice = 1, .contenedor = "FrmBillete", .Caption = "RECARGO",
     .rect = {120, 1380, 960, 255}},
};

// Plan boxes sit side by side with a gap of 15 (435 less 420). The last of the 24 starts at 1140 +
// 23 * 435 = 11145 and ends at 11565, inside the frame's width of 11760, so a wider box or a
// further step needs the frame measured again.
constexpr int kIzquierdaPlan = 1140, kPasoPlan = 435, kAnchoCaja = 420, kAltoCaja = 315;

// The index of a box is its plan step, so TxtBilletes(i) and TxtCantidad(i) describe the same step
// and share the same left edge.
constexpr ui::FilaControl CajaPlan(const char* nombre, const char* dataField, int i, int top) {
  return {.tipo = ui::Tipo::TextBox, .nombre = nombre, .indice = i, .contenedor = "FrmBillete", .DataField = dataField,
          .rect = {kIzquierdaPlan + i * kPasoPlan, top, kAnchoCaja, kAltoCaja}, .Alignment = ui::vbCenter};
}

// Joins the fixed rows and the two runs of plan boxes into one table at compile time. The array
// size is the rows of kCampos plus 2 * 24, exactly what the three loops write; another run of
// boxes needs the size raised too. The tops 860 and 1340 line the boxes up with the CUOTAS and
// RECARGO labels at 900 and 1380.
constexpr auto kControles = [] {
  std::array<ui::FilaControl, std::size(kCampos) + 2 * FrmCuotas::kPasosPlan> t{};
  size_t n = 0;
  for (const ui::FilaControl& f : kCampos) t[n++] = f;
  for (int i = 0; i < FrmCuotas::kPasosPlan; ++i) t[n++] = CajaPlan("TxtBilletes", "Denominacion", i, 860);
  for (int i = 0; i < FrmCuotas::kPasosPlan; ++i) t[n++] = CajaPlan("TxtCantidad", "Cantidad", i, 1340);
  return t;
}();

// Owned here: gFrmCuotas creates the object and LiberarFrmCuotas deletes it, so callers must not
// delete the reference they get.
FrmCuotas* g_frm_cuotas = nullptr;

}  // namespace

// The ORDER BY is a rule for CuotaValida, which stops at the first step that is large enough; in
// another order it could pick a longer plan than needed. SQLValue turns the account into a quoted
// SQL value.
void AbrirPlan(const std::string& Cuenta, ado::Recordset& rs) {
  DB_Dll& db = gDbDll();
  db.AbrirRecordset("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = " + db.SQLValue(Cuenta, "'").ToText() +
                        " ORDER BY DENOMINACION",
                    rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true);
}

Money RedondeoConfigurado(Money Importe) { return gUtilesComunes().TextoAMoneda(TextoFmt(Importe)); }

// An error raised by the conversion is swallowed here and becomes 0, so an unreadable text reaches
// the checks as zero and is refused by their "greater than zero" test instead of by an error box.
Money ImporteDe(const std::string& Texto) {
  Money m;
  if (!IgnorandoFallo([&] { m = gUtilesComunes().TextoAMoneda(Texto); })) return Money();
  return m;
}

// Reads through ImporteDe, so an unreadable text gives 0; 3.4 gives 3 and 3.5 gives 4.
int64_t CantidadDe(const std::string& Texto) { return ImporteDe(Texto).Redondear(0).Entero(); }

// The 8 marks match the TxtFields indexes 0 to 7 of the layout. The focus and key handlers index
// marcados_ directly, without a bounds check, so a field with index 8 needs a longer vector.
FrmCuotas::FrmCuotas() : ui::Formulario("FrmCuotas"), marcados_(8, false) {
  ui::ArmarFormulario(*this, kForma, kControles, {lblLabels, TxtFields, lblPlan, TxtBilletes, TxtCantidad});
  ui::gAyudaControles().FiltrosPorCampo(kFiltros);
  TxtFields.GotFocus = [this](int Index) { TxtFields_GotFocus(Index); };
  TxtFields.LostFocus = [this](int Index) { TxtFields_LostFocus(Index); };
  TxtFields.KeyDown = [this](int Index, int& KeyCode, int Shift) { TxtFields_KeyDown(Index, KeyCode, Shift); };
  TxtFields.KeyPress = [this](int Index, int& KeyAscii) { TxtFields_KeyPress(Index, KeyAscii); };
  CmdAceptar.Click = [this] { CmdAceptar_Click(); };
  CmdCancelar.Click = [this] { CmdCancelar_Click(); };
  // Registered last, once the layout is built, because Secretos looks for the SOCIO box among the
  // fields.
  RegistrarFuenteSecretos(this);
}

// The registration was made with this object's address, so it has to be withdrawn before the
// object goes away.
FrmCuotas::~FrmCuotas() { QuitarFuenteSecretos(this); }

// The totales:: qualifier is needed: a plain Campo would find this member and not the free
// function.
ui::TextBox& FrmCuotas::Campo(const char* DataField) { return totales::Campo(DataField, TxtFields); }

// ---- load and unload ----

void FrmCuotas::Form_Load() {
  Pasos p(Pasos::Saltar);
  p([&] { ui::PreparaFormulario(*this, false); });
  p([&] { LBLTARJETA.Caption("TARJETA DE CREDITO " + pCuenta); });
  p([&] { CargarCuotas(); });
  p([&] {
    Campo(kTotal).Text(TextoPlano(pTotalTjt));
    Campo(kPercepciones).Text(TextoPlano(pTotalPer));
  });
  // What the last display left behind.
  p([&] {
    // Because one instance serves successive payments, the number of instalments, amount and
    // surcharge of the previous one would still be showing. An empty IMPORTE also matters to
    // CmdAceptar_Click, which takes it as an untouched dialog.
    for (const char* c : {kCuotas, kImporte, kRecargo}) Campo(c).Text("");
    std::fill(marcados_.begin(), marcados_.end(), false);
  });
  // Comes after the marks are cleared, since TxtFields_GotFocus sets the mark of the field entered
  // and a later clearing would wipe it.
  p([&] { Campo(kCuotas).SetFocus(); });
}

// Puts the results back to those of a cancelled dialog. This is why the two buttons hide the form
// instead of unloading it: the caller can still read what was decided. Cancel is left alone, so
// the unload goes ahead.
void FrmCuotas::Form_Unload(int& Cancel) {
  (void)Cancel;
  pRecargoTjt = Money();
  pAceptar = false;
}

void FrmCuotas::CargarCuotas() {
  // Emptied first because a shorter plan would otherwise keep the last steps of the account shown
  // before. The yellow of an earlier choice goes too.
  for (int i = 0; i < kPasosPlan; ++i) {
    TxtBilletes(i).Text("");
    TxtCantidad(i).Text("");
    TxtBilletes(i).BackColor(ui::vbWhite);
    TxtCantidad(i).BackColor(ui::vbWhite);
  }
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs;
  AbrirPlan(pCuenta, rs);
  // A plan that could not be read (already reported) leaves the boxes empty.
  if (rs.State() != ado::adStateOpen) return;
  // Stops at the 24 boxes or at the end of the plan, whichever comes first. Rows past the 24th are
  // not shown, and so cannot be chosen, because CuotaValida reads the boxes and not the table.
  for (int i = 0; i < kPasosPlan && !rs.Eof(); ++i, rs.MoveNext()) {
    TxtBilletes(i).Text(u.ValorSinNulo(rs("Denominacion").Value()).ToText());
    // The percent comes from the Recargo column, although the box is named TxtCantidad and carries
    // the DataField "Cantidad".
    TxtCantidad(i).Text(u.ValorSinNulo(rs("Recargo").Value()).ToText());
  }
  gDbDll().CierraRecordset(rs);
}

// ---- the plan step and the surcharge ----

bool FrmCuotas::CuotaValida() {
  const int64_t n = CantidadDe(Campo(kCuotas).Text());
  // A separate pass before the search, so that the old highlight is gone from the whole plan even
  // when the search stops early or finds nothing.
  for (int i = 0; i < kPasosPlan; ++i) {
    TxtBilletes(i).BackColor(ui::vbWhite);
    TxtCantidad(i).BackColor(ui::vbWhite);
  }
  for (int i = 0; i < kPasosPlan; ++i) {
    // An unused box reads as 0 and is passed over for a count of 1 or more, so the empty tail of a
    // short plan is not chosen.
    if (CantidadDe(TxtBilletes(i).Text()) < n) continue;
    TxtBilletes(i).BackColor(ui::vbYellow);
    TxtCantidad(i).BackColor(ui::vbYellow);
    // Must be set before CalculaRecargo, which takes the percent from this member.
    pRecargoTjt = ImporteDe(TxtCantidad(i).Text());
    CalculaRecargo();
    return true;
  }
  return false;
}

// With a card total of 1100, perceptions of 100 and 15 percent, the base is 1000, RECARGO becomes
// 150 and IMPORTE 1250. The perceptions bear no surcharge but are still paid, so they stay in
// IMPORTE.
void FrmCuotas::CalculaRecargo() {
  const Money base = pTotalTjt - pTotalPer;
  const Money recargo = Money::FromDouble(ProductoMoneda(base, pRecargoTjt).ToDouble() / 100);
  Campo(kRecargo).Text(TextoFmt(recargo));
  // Adds the surcharge as read back from its field, not the value computed above, so IMPORTE
  // agrees with the RECARGO on display after formatting.
  Campo(kImporte).Text(TextoPlano(pTotalTjt + ImporteDe(Campo(kRecargo).Text())));
}

// ---- field checks ----

void FrmCuotas::Rechazar(const char* mensaje) {
  Error = true;
  MsgBox(mensaje, vb::Critical, kTituloAviso);
}

// Takes pRecargoTjt as a percent, so it must run before CmdAceptar_Click overwrites that member.
// With a total of 1000, no perceptions and 10 percent, RECARGO is 100 and up to 1100 is accepted;
// paying 550 rewrites RECARGO as 55.
bool FrmCuotas::ImporteValido(ui::TextBox& importe) {
  // A text that is no number counts as no amount.
  const Money a = ImporteDe(importe.Text());
  const Money r = ImporteDe(Campo(kRecargo).Text());
  if (a <= Money()) {
    Rechazar(kMayorACero);
    return false;
  }
  // The limit includes the perceptions, while the recalculation below starts only under the limit
  // without them. With a total of 1100, perceptions of 100 and a RECARGO of 150, amounts over 1250
  // are refused, those from 1150 to 1250 leave RECARGO alone, and smaller ones recompute it.
  if (a > r + pTotalTjt) {
    Rechazar(kSuperaTotal);
    return false;
  }
  // Only part of the total by card: the surcharge on what is paid, unrounded.
  if (a.Redondear(2) < (r + pTotalTjt - pTotalPer).Redondear(2))
    Campo(kRecargo).Text(TextoPlano(ProductoMoneda(a, pRecargoTjt).ToDouble() / 100));
  return true;
}

void FrmCuotas::CuotasValidas(ui::TextBox& cuotas) {
  // Tested before the search because a count of 0 would be covered by the first box, even an empty
  // one.
  if (ImporteDe(cuotas.Text()) <= Money()) return Rechazar(kMayorACero);
  if (!CuotaValida()) Rechazar(kCuotasIncorrectas);
}

// Error tells only about the latest check, as it is cleared on entry. Fields other than IMPORTE
// and CUOTAS have no rule here and so pass. The parameter hides the member function Campo, and the
// member Error hides the class, hence kes::Error below.
void FrmCuotas::CampoValida(ui::TextBox& Campo) {
  Error = false;
  Pasos p([](const kes::Error& e) {
    // A missing control array element does not stop the check; other errors go to the common
    // handler, whose answer decides how the steps go on.
    if (e.Number == err::ControlArrayElement) return respuesta::Continuar;
    return gDbDll().TratamientoErrores(e, std::nullopt, "CAMPO_VALIDA");
  });
  std::string dataField;
  p([&] { dataField = Trim(Campo.DataField()); });
  p([&] {
    if (IgualSinCaso(dataField, kImporte))
      ImporteValido(Campo);
    else if (IgualSinCaso(dataField, kCuotas))
      CuotasValidas(Campo);
  });
}

// ---- keys and focus ----

void FrmCuotas::TxtFields_GotFocus(int Index) {
  ui::TextBox& campo = TxtFields(Index);
  campo.BackColor(gColorFondo);
  campo.ForeColor(gColorLetra);
  // Marks the field as entered, so that leaving it by mouse also triggers its check.
  marcados_[static_cast<size_t>(Index)] = true;
}

void FrmCuotas::TxtFields_LostFocus(int Index) {
  ui::TextBox& campo = TxtFields(Index);
  campo.BackColor(ui::vbWhite);
  campo.ForeColor(ui::vbBlack);
  // IMPORTE is not checked on leaving; its check waits for an advance key or Aceptar. Other fields
  // are checked once per visit, because the mark is dropped before the check runs.
  if (!marcados_[static_cast<size_t>(Index)] || IgualSinCaso(Trim(campo.DataField()), kImporte)) return;
  marcados_[static_cast<size_t>(Index)] = false;
  CampoValida(campo);
}

void FrmCuotas::TxtFields_KeyDown(int Index, int& KeyCode, int Shift) {
  (void)Shift;
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  if (!ayuda.EsTeclaAvance(KeyCode)) return;
  // Cleared before the check so that the loss of focus that follows does not repeat it and show
  // the same refusal twice.
  marcados_[static_cast<size_t>(Index)] = false;
  CampoValida(TxtFields(Index));
  if (!Error) ayuda.AvanzaFoco(KeyCode);
}

void FrmCuotas::TxtFields_KeyPress(int Index, int& KeyAscii) {
  ui::gAyudaControles().FiltraTecla(TxtFields(Index), KeyAscii);
}

void FrmCuotas::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyF2) return;
  // Zeroed so that F2 is used up here and does not go on to the focused field.
  KeyCode = 0;
  CmdAceptar_Click();
}

void FrmCuotas::CmdAceptar_Click() {
  // An amount typed is checked as Enter checks it; an untouched dialog goes through.
  ui::TextBox& importe = Campo(kImporte);
  // IMPORTE is empty until a valid number of instalments has filled it or an amount is typed. A
  // refused amount returns at once, leaving the dialog open and the results unset.
  if (!Trim(importe.Text()).empty()) {
    Error = false;
    if (!ImporteValido(importe)) return;
  }
  pAceptar = true;
  // Read after ImporteValido, which may have just lowered RECARGO for a partial payment. From here
  // on the member holds money and no longer a percent.
  pRecargoTjt = ImporteDe(Campo(kRecargo).Text());
  Hide();
}

void FrmCuotas::CmdCancelar_Click() {
  pRecargoTjt = Money();
  pAceptar = false;
  Hide();
}

// Gives the card number both as typed and trimmed, since either form can turn up in a message. A
// negative index means that there is no SOCIO field, and then there is nothing to mask.
std::vector<std::string> FrmCuotas::Secretos() const {
  const int i = ui::gAyudaControles().IndicePorCampo(kSocio, TxtFields);
  if (i < 0) return {};
  const std::string texto = TxtFields(i).Text();
  return {texto, Trim(texto)};
}

FrmCuotas& gFrmCuotas() {
  if (!g_frm_cuotas) g_frm_cuotas = new FrmCuotas();
  return *g_frm_cuotas;
}

// The pointer is emptied before the object is destroyed, so it is not left pointing at a dead
// form. Calling this with no instance does nothing, as deleting a null pointer has no effect.
void LiberarFrmCuotas() { delete std::exchange(g_frm_cuotas, nullptr); }

}  // namespace kes::totales
