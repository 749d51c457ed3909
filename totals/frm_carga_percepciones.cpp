// The per-province perceptions dialog, its shared instance, and the totals dialog's button
// that opens it.
#include "totals/frm_carga_percepciones.h"

#include <optional>
#include <utility>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/uc_teclado_num.h"
#include "totals/utiles_totales.h"

namespace kes::totales {
namespace {

// Used both to build the combo item and to cut the description out of it again, so the two uses
// must keep the same length.
constexpr int kLargoDescripcion = 200;  // the item: description, this many blanks, code
// The code is read back as the last four characters of the item, trimmed. A code "7" is read as
// three padding blanks and "7", which gives "7"; the scheme holds for codes of up to four
// characters.
constexpr int kLargoCodigo = 4;
// List images count from 1; this is the one picture the constructor loads.
constexpr int kIconoFila = 1;
constexpr const char* kAviso = "Aviso al operador!!!";

// KeyPreview lets Form_KeyDown see F2 whichever control has the focus.
constexpr ui::DisenoFormulario kForma{.Caption = "Carga de Percepciones",
                                      .BorderStyle = ui::vbFixedToolWindow,
                                      .ScaleWidth = 7500,
                                      .ScaleHeight = 4620,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .KeyPreview = true,
                                      .StartUpPosition = ui::vbStartUpScreen};

// The names repeat those given to the members in the header, so rename both together. The
// drop-down list style allows no free typing: a ListIndex below zero means that no province is
// chosen.
constexpr ui::FilaControl kControles[] = {
    {.tipo = ui::Tipo::ComboBox, .nombre = "CmbProvincias", .rect = {120, 120, 4800, 315}, .TabIndex = 0,
     .Style = ui::vbComboDropdownList},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtImporte", .rect = {5040, 120, 1500, 315}, .TabIndex = 1,
     .Alignment = ui::vbRightJustify},
    {.tipo = ui::Tipo::Image, .nombre = "imgAgregar", .rect = {6660, 120, 300, 300},
     .ToolTipText = "Agregar Item", .Picture = ":/totales/AGREGARITEM", .Stretch = true},
    {.tipo = ui::Tipo::Image, .nombre = "imgEliminar", .rect = {7020, 120, 300, 300},
     .ToolTipText = "Eliminar Item", .Picture = ":/totales/ELIMINARITEM", .Stretch = true},
    {.tipo = ui::Tipo::ListView, .nombre = "LstPercepciones", .rect = {120, 540, 7260, 3300}, .TabIndex = 2},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdAceptar", .Caption = "&Aceptar",
     .rect = {4680, 3990, 1260, 435}, .TabIndex = 3},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdCancelar", .Caption = "&Cancelar",
     .rect = {6060, 3990, 1260, 435}, .TabIndex = 4},
};

struct Columna {
  const char* titulo;
  int ancho;  // twips
};
// The first column is the row's own text, the province code; the other two are SubItems 1 and 2.
// The widths add up to 7000, inside the list's 7260.
constexpr Columna kColumnas[] = {{"Provincia", 800}, {"Descripcion", 5000}, {"Percepcion", 1200}};

// The amount a row counts: the text as the totals fields read it; none when it is no number.
std::optional<Money> ImporteFila(const std::string& Texto) { return ImporteDeTexto(Trim(Texto)); }

// Owned here: gFrmCargaPercepciones creates it, LiberarFrmCargaPercepciones deletes it, and null
// means there is none.
FrmCargaPercepciones* g_frm_carga_percepciones = nullptr;

}  // namespace

FrmCargaPercepciones::FrmCargaPercepciones() : ui::Formulario("FrmCargaPercepciones") {
  // Registered first, because the pictures loaded below come from these resources.
  RegistrarRecursosTotales();
  ui::ArmarFormulario(*this, kForma, kControles);
  ImageList1.ListImages.Add(-1, "", ui::LoadPicture(":/totales/PERCEPCION"));
  LstPercepciones.SmallIcons(&ImageList1);
  LstPercepciones.FullRowSelect(true);
  for (const Columna& c : kColumnas) LstPercepciones.ColumnHeaders.Add(-1, "", c.titulo, c.ancho);
  imgAgregar.Click = [this] { imgAgregar_Click(); };
  imgEliminar.Click = [this] { imgEliminar_Click(); };
  CmdAceptar.Click = [this] { CmdAceptar_Click(); };
  CmdCancelar.Click = [this] { CmdCancelar_Click(); };
  CmbProvincias.KeyDown = [this](int& KeyCode, int) { CmbProvincias_KeyDown(KeyCode); };
  TxtImporte.KeyDown = [this](int& KeyCode, int) { TxtImporte_KeyDown(KeyCode); };
}

FrmCargaPercepciones::~FrmCargaPercepciones() = default;

// Both buttons and the close box only hide the form, so showing it again does not come back here
// to refill the combo.
void FrmCargaPercepciones::Form_Load() {
  ui::PreparaFormulario(*this, false);
  LlenarComboProvincias();
}

void FrmCargaPercepciones::LlenarComboProvincias() {
  ado::Recordset rs;
  // Each step runs on its own and reports its failure to the handler, whose answer decides whether
  // the next one runs.
  Pasos p(ManejaErrorEn("LlenarComboProvincias()"));
  p([&] { CmbProvincias.Clear(); });
  // A failure reaches the utility component's dialog, not the data-access one.
  p([&] { rs.Open("SELECT * FROM TA_ESTADOS ORDER BY DESCRIPCION", gDbDll().gCnn); });
  p([&] {
    // Reached with a closed recordset when opening failed and the handler let the steps go on; the
    // combo then stays empty.
    if (rs.State() != ado::adStateOpen) return;
    UtilesComunes& u = gUtilesComunes();
    for (; !rs.Eof(); rs.MoveNext()) {
      CmbProvincias.AddItem(u.ValorSinNulo(rs("Descripcion").Value()).ToText() +
                            std::string(kLargoDescripcion, ' ') + u.ValorSinNulo(rs("Codigo").Value()).ToText());
    }
  });
}

void FrmCargaPercepciones::LimpiarPercepciones() { LstPercepciones.ListItems.Clear(); }

// Rows are keyed by province code. Entering 100 and later 150 for the same province leaves one row
// with 150, not two rows and not 250.
void FrmCargaPercepciones::imgAgregar_Click() {
  if (CmbProvincias.ListIndex() < 0) {
    MsgBox("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!", vb::Critical + vb::OKOnly, kAviso);
    return;
  }
  // The same reading that CmdAceptar_Click uses for the sum, so a row accepted here also counts
  // there.
  const std::optional<Money> importe = ImporteFila(TxtImporte.Text());
  if (!importe || *importe == Money()) {
    MsgBox("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!", vb::Critical + vb::OKOnly, kAviso);
    return;
  }
  const std::string item = CmbProvincias.List(CmbProvincias.ListIndex());
  const std::string codigo = Trim(item.size() > kLargoCodigo ? item.substr(item.size() - kLargoCodigo) : item);
  ui::ListItem* fila = nullptr;
  // List rows count from 1, and the search stops at the first match.
  for (int i = 1; i <= LstPercepciones.ListItems.Count() && !fila; ++i) {
    ui::ListItem& f = LstPercepciones.ListItems(i);
    if (IgualSinCaso(Trim(f.Text()), codigo)) fila = &f;
  }
  if (!fila) {
    fila = &LstPercepciones.ListItems.Add(-1, "", codigo);
    fila->SmallIcon(kIconoFila);
  }
  fila->SubItems(1, Trim(gUtilesComunes().CortaTexto(item, kLargoDescripcion)));
  // The text is kept as typed and turned into a number again only when the rows are added up.
  fila->SubItems(2, TxtImporte.Text());
  // Clearing both inputs means that a second click asks for a province instead of storing the same
  // row again.
  CmbProvincias.ListIndex(-1);
  TxtImporte.Text("");
}

void FrmCargaPercepciones::imgEliminar_Click() {
  ui::ListItem* fila = LstPercepciones.SelectedItem();
  if (!fila) {
    MsgBox("Debe seleccionar un item para poder eliminarlo", vb::Critical, "Aviso al Operador!!!");
    return;
  }
  // The row is removed only on Yes.
  if (MsgBox("Realmente desea eliminar el item seleccionado?", vb::YesNo + vb::Question, "") == vb::Yes)
    LstPercepciones.ListItems.Remove(fila->Index());
}

void FrmCargaPercepciones::CmdAceptar_Click() {
  // Summed afresh each time, so accepting the same rows twice does not double them. Rows of 100
  // and 50 give 150; an empty list is accepted with a total of zero.
  Money total;
  for (int i = 1; i <= LstPercepciones.ListItems.Count(); ++i)
    total += ImporteFila(LstPercepciones.ListItems(i).SubItems(2)).value_or(Money());
  pTotalPercepciones = total;
  pAcepto = true;
  Hide();
}

void FrmCargaPercepciones::CmdCancelar_Click() {
  // The total of an earlier Aceptar stays in pTotalPercepciones, so callers must look at pAcepto
  // first.
  pAcepto = false;
  Hide();
}

void FrmCargaPercepciones::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyF2) return;
  // Zeroing the code consumes the key, so the focused control does not handle it too.
  KeyCode = 0;
  CmdAceptar_Click();
}

void FrmCargaPercepciones::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The close box cancels and keeps the rows: the instance lasts for the run.
  if (UnloadMode != ui::vbFormControlMenu) return;
  Cancel = 1;
  CmdCancelar_Click();
}

void FrmCargaPercepciones::CmbProvincias_KeyDown(int& KeyCode) {
  if (KeyCode != ui::vbKeyReturn) return;
  IgnorandoFallo([&] { TxtImporte.SetFocus(); });
}

void FrmCargaPercepciones::TxtImporte_KeyDown(int& KeyCode) {
  if (KeyCode != ui::vbKeyReturn) return;
  // Enter in the amount works as the add button and then returns to the combo for the next
  // province. The two steps are separate so that a failure while adding does not stop the focus
  // from moving.
  IgnorandoFallo([&] { imgAgregar_Click(); });
  IgnorandoFallo([&] { CmbProvincias.SetFocus(); });
}

FrmCargaPercepciones& gFrmCargaPercepciones() {
  if (!g_frm_carga_percepciones) g_frm_carga_percepciones = new FrmCargaPercepciones();
  return *g_frm_carga_percepciones;
}

// Lets a caller reach the rows without creating the dialog just for that.
FrmCargaPercepciones* FrmCargaPercepcionesCreado() { return g_frm_carga_percepciones; }

// The pointer is cleared before the delete runs, so nothing can fetch the dying instance, and a
// second call deletes null, which does nothing.
void LiberarFrmCargaPercepciones() { delete std::exchange(g_frm_carga_percepciones, nullptr); }

// ---- the totals dialog's button ----

void FrmMvVentasTotales::CmdCargaPercepciones_Click() {
  FrmCargaPercepciones& f = gFrmCargaPercepciones();
  // Modal: the call returns once the dialog is hidden, with its result still in the instance.
  f.Show(ui::vbModal);
  if (!f.pAcepto) return;
  ui::TextBox& campo = Campo("PercepIb", *TxtFields);
  // The sum replaces what the field held instead of adding to it; after a cancel the field is not
  // touched.
  campo.Text(TextoFmt(f.pTotalPercepciones));
  CampoValida(campo);
}

}  // namespace kes::totales
