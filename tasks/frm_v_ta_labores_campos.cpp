// The service-task form's fields: the check of each field, the check of all of them, the
// tab of the additional description, and the loading of a task into the controls.
#include <array>
#include <cmath>
#include <cstdio>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "records/plantillas.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"
#include "tasks/frm_v_ta_labores.h"

namespace kes {
namespace {

constexpr const char* kAviso = "Aviso al operador...";
constexpr int kTabDescripcion = 1;
constexpr int kPideDatosAdic = 2;  // chkFields element that shows the additional description

using Resultado = std::optional<std::string>;  // "" valid, a message, or nullopt: the lookup failed

// Val reads the leading number, so an empty field or plain text counts as 0 and passes. Both ends
// are included: 60 is accepted, 61 refused.
Resultado ValidaSegundos(const std::string& valor) {
  const double s = Val(valor);
  if (s < 0 || s > 60) return "Debe ingresar un valor entre 0 y 60 !!!";
  return "";
}

// An empty field and a rate of 0 are valid without a look at the configured rates. Any other value
// must first lie between 0 and 100, then be one of those rates: 101 gets the range message, while
// 50 gets the second message unless it is configured.
Resultado ValidaTasaIVA(const std::string& valor) {
  if (valor.empty()) return "";
  const Money tasa = gUtilesComunes().TextoAMoneda(valor);
  if (tasa == Money()) return "";
  if (tasa < Money() || tasa > Money::FromLong(100))
    return "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
  if (!EsAlicuotaIVA(static_cast<float>(tasa.ToDouble()))) return "Alicuota de IVA no habilitada en configuración";
  return "";
}

// The ledger account: one that exists and is not a title account.
Resultado ValidaCuenta(const std::string& valor) {
  if (valor.empty()) return "";
  DB_Dll& db = gDbDll();
  const bool existe =
      db.ExisteEnTabla("MA_CUENTAS", valor, "CODIGO", nullptr, 8, "CODIGO =" + Entrecomillar(valor) + " AND TITULO =0", true);
  // A failed search says nothing about the account, so it is returned as nullopt instead of as a
  // refusal.
  if (db.gFalloUltimaBusqueda) return std::nullopt;
  return existe ? "" : "La cuenta ingresada no es válida.";
}

// "#####.00" of the hours, then the part before the point: the whole hours.
long HorasDe(double minutos) {
  char texto[64];
  // The rounding to two decimals comes before the cut: 150 minutes give 2.50 and so 2 hours, while
  // 59.8 minutes give 1.00 and so 1 hour.
  std::snprintf(texto, sizeof texto, "%.2f", minutos / 60);
  const std::string t = texto;
  return static_cast<long>(Val(t.substr(0, t.find('.'))));
}

// VB's Mod: both sides rounded to whole numbers first.
long MinutosDe(double minutos) { return static_cast<long>(static_cast<long long>(std::nearbyint(minutos)) % 60); }

// A flag column read as a box: ticked when it holds a true value; Null or empty unticked.
int Marca(const Variant& valor) {
  const Variant v = gUtilesComunes().ValorSinNulo(valor);
  if (v.EsTexto() && v.str().empty()) return ui::vbUnchecked;
  return v.ToBool() ? ui::vbChecked : ui::vbUnchecked;
}

}  // namespace

void frmV_TA_Labores::ConectarCampos() {
  chkFields.Click = [this](int Index) { chkFields_Click(Index); };
}

void frmV_TA_Labores::chkFields_Click(int index) {
  if (index == kPideDatosAdic) SSTab1.TabVisible(kTabDescripcion, chkFields(kPideDatosAdic).Value() == ui::vbChecked);
}

void frmV_TA_Labores::AbrirTareaInicial() {
  if (gParametroAdicional.empty()) return;
  TxtFields(0).Text(gParametroAdicional);
  CampoValida(0, TxtFields(0));
}

// Picks the check by the field's DataField, then turns its answer into the form's reaction: a
// message box, the focus put back, or the descriptions looked up by VerRelacion.
void frmV_TA_Labores::CampoValida(int index, ui::TextBox& Texto) {
  // Cleared before the check and not after it: AsignarDatos, reached through a task code, and
  // VerRelacion can set Error although the value itself is accepted, and the caller must still see
  // that.
  Error = false;
  Resultado resultado = "";
  // A failure leaves the check with the message reached so far, without setting Error.
  Pasos p([](const kes::Error&) { return 0; });
  p([&] {
    ui::TextBox& campo = TxtFields(index);
    const std::string valor = Trim(campo.Text());
    const std::string dataField = TextoMayusculas(Trim(campo.DataField()));
    if (dataField == "SEGUNDOS") resultado = ValidaSegundos(valor);
    else if (dataField == "IDTAREA") resultado = ValidaCodigoTarea(valor);
    else if (dataField == "DESCRIPCION") resultado = valor.empty() ? " Debe informar la Dscripciónl! " : "";
    else if (dataField == "TASAIVA") resultado = ValidaTasaIVA(valor);
    else if (dataField == "CODIGO") resultado = ValidaCuenta(valor);
    else if (dataField == "IDTAREACOMPLEMENTARIA") resultado = ValidaTareaComplementaria(valor);
  });
  if (p.Salio()) {
    MsgBox(resultado.value_or(""), vb::Information, kAviso);
    RegresarFoco(index);
    return;
  }
  if (!resultado) {
    // The data-access object has already told the operator why.
    Error = true;
    RegresarFoco(index);
    return;
  }
  if (resultado->empty()) {
    if (!Grabando && !Trim(Texto.Tag()).empty()) VerRelacion();
    return;
  }
  Error = true;
  MsgBox(*resultado, vb::Information, kAviso);
  RegresarFoco(index);
}

bool frmV_TA_Labores::Datosvalidos() {
  Error = false;
  for (ui::TextBox& t : TxtFields) {
    // The code field is checked here like the others. Unless Grabando is set, that check loads the
    // stored row over the operator's changes, or clears the detail of a new task, so a save has to
    // set the flag before calling.
    CampoValida(t.Index(), t);
    if (Error) break;
  }
  return !Error;
}

// Moves the form to the task with this code. The lookup leaves its row in RsTarea, from which
// AsignarDatos fills the controls; with no row the form goes to the state of a new task. While
// Grabando is set, only the flags, RsTarea and the enabled controls change, and the contents typed
// by the operator stay.
std::optional<std::string> frmV_TA_Labores::ValidaCodigoTarea(const std::string& valor) {
  if (valor.empty()) return " Debe informar el Codigo!";
  DB_Dll& db = gDbDll();
  if (!RsTarea) {
    RsTarea = std::make_unique<ado::Recordset>();
    RsTarea->SetCursorType(ado::adOpenDynamic);
    RsTarea->SetLockType(ado::adLockOptimistic);
  }
  db.CierraRecordset(*RsTarea);
  const bool existe = db.ExisteEnTabla(TablaActiva, valor, "IdTarea", RsTarea.get(), 8, "", false);
  // A failed lookup is no answer: an existing task must never be taken for a new one.
  if (db.gFalloUltimaBusqueda) return std::nullopt;
  if (existe) {
    Nuevo = false;
    Existe = true;
    if (!Grabando) AsignarDatos();
  } else {
    if (!Grabando) InicializaDetalle();
    Nuevo = true;
    Existe = false;
  }
  // Both outcomes open the detail; an empty code or a failed lookup has returned before this
  // point.
  DetalleOn(true);
  // Follows InicializaDetalle, which would wipe the template's values.
  if (!Grabando && Nuevo) AplicaPlantilla(Name(), *this);
  return "";
}

std::optional<std::string> frmV_TA_Labores::ValidaTareaComplementaria(const std::string& valor) {
  // Reset before any exit, so that a refused or empty code does not keep the description of the
  // one before.
  lblDescTareaComp.Caption("...");
  if (valor.empty()) return "";
  const std::string propia = Trim(TxtFields(ui::gAyudaControles().IndicePorCampo("IdTarea", TxtFields)).Text());
  // Compared without regard to case and before the search, since the task's own code may well
  // exist in the table and would then pass.
  if (IgualSinCaso(valor, propia))
    return "El código informado para tarea complementaria no puede ser igual al de la tarea actual!!!";
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  const bool existe = db.ExisteEnTabla("V_TA_LABORES", valor, "IDTAREA", &rs, 8, "", true);
  Resultado r = "";
  if (db.gFalloUltimaBusqueda) r = std::nullopt;
  else if (!existe) r = "El código de tarea complementaria informado es incorrecto!!!";
  else lblDescTareaComp.Caption(gUtilesComunes().ValorSinNulo(rs("Descripcion").Value()).Texto());
  // One exit for the three outcomes, so rs is closed after a failed search too; the description
  // has been read from it by then.
  db.CierraRecordset(rs);
  return r;
}

void frmV_TA_Labores::RegresarFoco(int index) {
  // The ledger account is never shown: the focus stays where it is.
  ui::TextBox& campo = TxtFields(index);
  if (campo.Visible()) campo.SetFocus();
}

void frmV_TA_Labores::EnlazarCampos() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  auto campo = [&](const char* dataField) -> ui::TextBox& { return TxtFields(ayuda.IndicePorCampo(dataField, TxtFields)); };
  auto texto = [](const Variant& valor) { return gUtilesComunes().ValorSinNulo(valor).Texto(); };
  // Enlace keeps the functions given below for as long as it lives. The controls are captured by
  // reference or pointer and must outlast it, while the helper texto, local to this method, is
  // captured by copy.
  Enlace = std::make_unique<ui::EnlaceCampos>(TxtFields, AsignarValorCampo);

  // HorasEstimadas holds minutes: whole hours and the minutes left in two fields.
  ui::TextBox& horas = campo("lHorasEstimadas");
  ui::TextBox& minutos = campo("lMinutosEstimados");
  // A stored 150 shows as 2 and 30, and HoraAMinutos joins the two boxes again on saving. An empty
  // column counts as 0 minutes and shows 0 in both.
  Enlace->Columna({.columna = "HorasEstimadas",
                   .controles = {&horas, &minutos},
                   .cargar =
                       [&horas, &minutos](const Variant& valor) {
                         const Variant total = gUtilesComunes().ValorSinNulo(valor);
                         const double m = total.EsTexto() && total.str().empty() ? 0 : total.ToDouble();
                         horas.Text(std::to_string(HorasDe(m)));
                         minutos.Text(std::to_string(MinutosDe(m)));
                       },
                   .grabar =
                       [&horas, &minutos] {
                         return Variant(HoraAMinutos("", Trim(horas.Text()), Trim(minutos.Text()), false));
                       }});
  // Loaded as text with the other fields; written from its leading number after them.
  ui::TextBox& segundos = campo("Segundos");
  Enlace->Columna({.columna = "Segundos", .controles = {&segundos}, .grabar = [&segundos] {
                     return Variant(Val(segundos.Text()));
                   }});
  ui::TextBox& cuenta = campo("Codigo");
  // The field named Codigo is the ledger account, kept in the column CuentaContable; the code of
  // the task is the field IdTarea.
  Enlace->Campo("Codigo", {.columna = "CuentaContable",
                           .cargar = [&cuenta, texto](const Variant& valor) { cuenta.Text(texto(valor)); },
                           .grabar = [&cuenta] { return Variant(Trim(cuenta.Text())); }});
  ui::TextBox& adicional = campo("DescripcionAdicional");
  Enlace->Campo("DescripcionAdicional", {.grabar = [&adicional] { return Variant(Trim(adicional.Text())); }});

  // The areas as letters, in the order C, V, T, N.
  const std::array<std::pair<char, ui::CheckBox*>, 4> letras{
      {{'C', &chkHabCompras}, {'V', &chkHabVentas}, {'T', &chkHabTrans}, {'N', &chkHabNov}}};
  // Letters are found in any position and case, but are written in the order of the array: a
  // stored "tv" ticks chkHabVentas and chkHabTrans and is saved as "VT". With no box ticked the
  // column gets empty text.
  Enlace->Columna({.columna = "HabilitarPara",
                   .controles = {&chkHabCompras, &chkHabVentas, &chkHabTrans, &chkHabNov},
                   .cargar =
                       [letras, texto](const Variant& valor) {
                         const std::string areas = TextoMayusculas(texto(valor));
                         for (const auto& [letra, casilla] : letras)
                           casilla->Value(areas.find(letra) != std::string::npos ? ui::vbChecked : ui::vbUnchecked);
                       },
                   .grabar =
                       [letras] {
                         std::string areas;
                         for (const auto& [letra, casilla] : letras)
                           if (casilla->Value() == ui::vbChecked) areas += letra;
                         return Variant(areas);
                       }});
  const std::pair<const char*, ui::CheckBox*> pide[] = {
      {"PIDEFHPRESENTACION", &chkFhPresentacion}, {"PIDEFHEMISION", &chkFhEmision}, {"PIDENROEXP", &chkNroExp},
      {"PIDEFHENTREGA", &chkFhEntrega},           {"PIDEhs", &ChkPideHs},          {"PIDEkm", &ChkPideKM}};
  // The number held by the box is stored for these six, whereas the chkFields boxes below are
  // stored as True or False. Each function copies the pointer, so none depends on the local array.
  for (const auto& [columna, casilla] : pide)
    Enlace->Columna({.columna = columna,
                     .controles = {casilla},
                     .cargar = [casilla](const Variant& valor) { casilla->Value(Marca(valor)); },
                     .grabar = [casilla] { return Variant(casilla->Value()); }});
  for (ui::CheckBox& k : chkFields)
    Enlace->Columna({.columna = k.DataField(),
                     .controles = {&k},
                     .cargar = [&k](const Variant& valor) { k.Value(Marca(valor)); },
                     .grabar = [&k] { return Variant(k.Value() != ui::vbUnchecked); }});
}

void frmV_TA_Labores::AsignarDatos() {
  if (!RsTarea) return;
  ado::Recordset& rs = *RsTarea;
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  UtilesComunes& utiles = gUtilesComunes();
  auto campo = [&](const char* dataField) -> ui::TextBox& { return TxtFields(ayuda.IndicePorCampo(dataField, TxtFields)); };

  Pasos p(Pasos::Saltar);
  p([&] { Existe = true; });
  Enlace->Cargar(rs, p);
  p([&] { CargarDocumentosTarea(rs("IdTarea").Value()); });
  // Read from the box, not from the row, so it has to follow Enlace->Cargar. ConfirmarCambioCosto
  // measures the saved cost against this figure.
  p([&] { CostoOriginal = utiles.TextoAMoneda(campo("ValorCosto").Text()); });
  p([&] {
    DB_Dll& db = gDbDll();
    const std::string complementaria = utiles.ValorSinNulo(rs("IdTareaComplementaria").Value()).Texto();
    const std::string descripcion =
        db.DatosTabla("v_ta_labores", complementaria, "Descripcion", "idtarea", 8, "", true, false).Texto();
    // A search that gives no description just shows "..."; a failed one also sets Error.
    if (db.gFalloUltimaBusqueda) Error = true;
    lblDescTareaComp.Caption(descripcion.empty() ? "..." : descripcion);
  });
  // The store is opened and closed by CargarDocumentosTarea itself.
}

}  // namespace kes
