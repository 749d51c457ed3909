// The due-day ranges dialog: its layout, the load of the stored ranges, the checks and its
// buttons.
#include "tables/frm_dias.h"

#include <vector>

#include "common/ado/ado.h"
#include "common/error.h"
#include "common/mensajes.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"

namespace kes {
namespace {

// The constants below hold the texts the checks show and the limits they apply. kRangos bounds
// both the load and the order check, so it has to agree with the eight TxtFields rows in
// kControles, two per range.
constexpr const char* kAviso = "Aviso al operador...";
constexpr const char* kFueraDeRango = "Debe ingresar un valor entre el 1 y 31";
constexpr const char* kNoNumerico = "El campo debe ser numerico";
constexpr const char* kHastaSuperpuesto = "Dia hasta incorrecto, se superponen los rangos";
constexpr const char* kVenceSuperpuesto = "Dia Vencimiento incorrecto, se superponen los rangos";
constexpr int kRangos = 4;
constexpr double kDiaMaximo = 31;

using ui::Tipo;

// Grid of the input rows: a field's top is kPrimeraFila + fila * kFila. The last row, fila 3,
// starts at 900 + 3 * 420 = 2160 and ends at 2475, just above the note at 2580.
constexpr int kCampoAncho = 720, kCampoAlto = 315, kFila = 420, kPrimeraFila = 900;
constexpr int kColHasta = 1560, kColVence = 4320;

constexpr ui::DisenoFormulario kForma{.Caption = "Dia de Vencimiento",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 6600,
                                      .ScaleHeight = 3780,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false};

// The index doubles as TabIndex, so the Tab key goes H1, D1, H2, D2 and so on. The dataField is
// what AsignarDatos and ValidaOrden look the box up by.
constexpr ui::FilaControl Campo(int indice, const char* dataField, int left, int fila) {
  return {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = indice, .DataField = dataField,
          .rect = {left, kPrimeraFila + fila * kFila, kCampoAncho, kCampoAlto}, .TabIndex = indice};
}

// Names and indexes here match the controls declared in the class. The buttons take TabIndex 8 and
// 9, following the fields' 0 to 7.
constexpr ui::FilaControl kControles[] = {
    {.tipo = Tipo::Label, .nombre = "lblTitulo",
     .Caption = "Definicion de dias para calcular la fecha de vencimiento.", .rect = {120, 120, 6360, 255}},
    {.tipo = Tipo::Label, .nombre = "lblHasta", .Caption = "ingrese el dia Hasta", .rect = {960, 540, 2400, 255}},
    {.tipo = Tipo::Label, .nombre = "lblVence", .Caption = "Vence el dia, del proximo mes",
     .rect = {3480, 540, 3000, 255}},
    Campo(0, "H1", kColHasta, 0), Campo(1, "D1", kColVence, 0),
    Campo(2, "H2", kColHasta, 1), Campo(3, "D2", kColVence, 1),
    Campo(4, "H3", kColHasta, 2), Campo(5, "D3", kColVence, 2),
    Campo(6, "H4", kColHasta, 3), Campo(7, "D4", kColVence, 3),
    {.tipo = Tipo::Label, .nombre = "lblNota",
     .Caption = "Si el vencimiento resulta un dia domingo, se pasa al dia lunes.                              "
                "(solo para las condiciones de VENTA)",
     .rect = {120, 2580, 6360, 495}, .WordWrap = true},
    {.tipo = Tipo::CommandButton, .nombre = "cmdAceptar", .Caption = "&Aceptar", .rect = {1800, 3240, 1215, 375},
     .TabIndex = 8},
    {.tipo = Tipo::CommandButton, .nombre = "cmdCancelar", .Caption = "&Cancelar", .rect = {3600, 3240, 1215, 375},
     .TabIndex = 9},
};

bool Vacio(const std::string& texto) { return Trim(texto).empty(); }

// The value a field counts with in the order check: its number, 0 when it holds none.
double Valor(const std::string& texto) {
  // The number test comes before the conversion, so text such as "abc" counts as 0 and
  // TextoANumero only receives numeric text.
  const std::string t = Trim(texto);
  if (t.empty() || !ui::EsNumerico(Variant(t))) return 0;
  return TextoANumero(t);
}

}  // namespace

FrmDias::FrmDias() : ui::Formulario("FrmDias") {
  ui::ArmarFormulario(*this, kForma, kControles, {TxtFields});
  cmdAceptar.Click = [this] { cmdAceptar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  // No validation event is attached to the fields: their checks run when Aceptar goes through
  // Datosvalidos.
  TxtFields.KeyPress = [this](int index, int& KeyAscii) { TxtFields_KeyPress(index, KeyAscii); };
}

void FrmDias::Form_Load() {
  // Cleared at load, so a dialog left without Aceptar never reports the acceptance of an earlier
  // display.
  Aceptado = false;
  ui::PreparaFormulario(*this);
  AsignarDatos();
}

void FrmDias::AsignarDatos() {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  ado::Recordset rs;
  db.AbrirRecordset("Select * from v_ta_cpra_vtadias where idcond_cpra_vta =" + Entrecomillar(idcond_cpra_vta) +
                        " order by hasta",
                    rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  // A query that could not be opened (already reported) leaves the fields empty.
  if (rs.State() != ado::adStateOpen) return;
  // The slot number and the recordset advance together, also on continue, so an unused row leaves
  // its own slot blank. Rows 0/0, 0/0, 10/5 and 20/15 read in that order fill slots 3 and 4 and
  // leave 1 and 2 empty.
  for (int i = 1; i <= kRangos && !rs.Eof(); ++i, rs.MoveNext()) {
    const std::string hasta = u.ValorSinNulo(rs("Hasta").Value()).ToText();
    const std::string vence = u.ValorSinNulo(rs("Vence").Value()).ToText();
    // An unused range is stored as 0 and 0: it shows empty, as it was entered.
    if (Valor(hasta) == 0 && Valor(vence) == 0) continue;
    TxtFields(ayuda.IndicePorCampo("H" + std::to_string(i), TxtFields)).Text(hasta);
    TxtFields(ayuda.IndicePorCampo("D" + std::to_string(i), TxtFields)).Text(vence);
  }
  db.CierraRecordset(rs);
}

// Only records the failure; CampoValida shows it. A later call overwrites the earlier text, so a
// single message appears per field checked.
void FrmDias::Fallo(const char* mensaje) {
  Error = true;
  Mensaje = mensaje;
}

void FrmDias::ValidaOrden() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  struct Rango {
    double hasta, vence;
  };
  // Pairs with both boxes blank are left out, so gaps between ranges are allowed: with slots 1 and
  // 3 filled, 3 is compared directly with 1. A pair with one box filled stays in, and its blank
  // side counts as 0.
  std::vector<Rango> usados;
  for (int i = 1; i <= kRangos; ++i) {
    const std::string h = TxtFields(ayuda.IndicePorCampo("H" + std::to_string(i), TxtFields)).Text();
    const std::string d = TxtFields(ayuda.IndicePorCampo("D" + std::to_string(i), TxtFields)).Text();
    if (Vacio(h) && Vacio(d)) continue;
    usados.push_back({Valor(h), Valor(d)});
  }
  // Equal days are refused too. With 10/5 followed by 10/3 this pass records the "hasta" message
  // and the next pass replaces it with the "vence" one, which is the one shown.
  for (size_t i = 1; i < usados.size(); ++i)
    if (usados[i].hasta <= usados[i - 1].hasta) Fallo(kHastaSuperpuesto);
  for (size_t i = 1; i < usados.size(); ++i)
    if (usados[i].vence <= usados[i - 1].vence) Fallo(kVenceSuperpuesto);
}

void FrmDias::CampoValida(int index, ui::TextBox& Texto) {
  (void)index;
  // Each call starts from a clean flag, so Error describes the latest field checked, not the whole
  // form.
  Error = false;
  try {
    // A blank field passes its own check; 0 and 32 are refused, 1 and 31 are accepted.
    const std::string texto = Trim(Texto.Text());
    if (!texto.empty()) {
      if (!ui::EsNumerico(Variant(texto))) {
        Fallo(kNoNumerico);
      } else {
        const double dia = TextoANumero(texto);
        if (dia <= 0 || dia > kDiaMaximo) Fallo(kFueraDeRango);
      }
    }
    // Runs even after the field's own check failed, and may replace its message: "abc" in H2 below
    // a 10 in H1 counts as 0 and ends up reported as an overlap.
    ValidaOrden();
  } catch (const kes::Error&) {
    // An unexpected failure shows the box with the message kept so far.
    Error = true;
  }
  if (!Error) return;
  MsgBox(Mensaje, vb::Information + vb::OKOnly, kAviso);
  // Emptied after display, so the text does not reappear with a later failure.
  Mensaje.clear();
}

bool FrmDias::Datosvalidos() {
  Error = false;
  // The loop must stop as soon as Error is set: the next CampoValida call would reset the flag and
  // lose the refusal.
  for (int i = 0; i < TxtFields.Count() && !Error; ++i) CampoValida(i, TxtFields(i));
  return !Error;
}

// Only a set of ranges that passes its checks is handed back.
void FrmDias::cmdAceptar_Click() {
  // A refusal returns with the dialog still open. On success the form is hidden, not destroyed, so
  // the caller can still read its fields.
  if (!Datosvalidos()) return;
  Aceptado = true;
  Hide();
}

void FrmDias::cmdCancelar_Click() {
  Aceptado = false;
  Hide();
}

// KeyAscii is passed on by reference, so a change the filter makes to it reaches whoever raised
// the event.
void FrmDias::TxtFields_KeyPress(int index, int& KeyAscii) { ui::gAyudaControles().FiltraTecla(TxtFields(index), KeyAscii); }

}  // namespace kes
