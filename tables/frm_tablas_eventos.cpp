// The master-tables form's events: choosing a table in the combo or the tree, the keys, focus
// and mouse of the fields, the stock-group list that takes no keys, and the form's keys
// handed to the toolbar.
#include <QWidget>

#include "common/ui/ayuda_controles.h"
#include "tables/frm_tablas.h"

namespace kes {

void frmTablas::ConectarEventos() {
  KesBar1.click = [this](std::string& BTag) { KesBar1_click(BTag); };
  CmbTablas.Click = [this] { Manejar("CmbTablas_Click", [&] { CmbTablas_Click(); }); };
  CmbTablas.GotFocus = [this] { Manejar("CmbTablas_GotFocus", [&] { CmbTablas_GotFocus(); }); };
  CmbTablas.LostFocus = [this] { Manejar("CmbTablas_LostFocus", [&] { CmbTablas_LostFocus(); }); };
  CmbTablas.KeyPress = [this](int& KeyAscii) { CmbTablas_KeyPress(KeyAscii); };
  TreeView1.NodeClick = [this](ui::Node& Node) {
    Manejar("TreeView1_NodeClick", [&] { TreeView1_NodeClick(Node); });
  };
  // Labels are edited with a click on the selected node, and the form refuses every edit.
  TreeView1.LabelEdit(ui::tvwAutomatic);
  TreeView1.BeforeLabelEdit = [this](int& Cancel) { TreeView1_BeforeLabelEdit(Cancel); };
  TreeView1.AfterLabelEdit = [this](int& Cancel, const std::string& NewString) {
    TreeView1_AfterLabelEdit(Cancel, NewString);
  };

  TxtFields.GotFocus = [this](int Index) { Manejar("TxtFields_GotFocus", [&] { TxtFields_GotFocus(Index); }); };
  TxtFields.LostFocus = [this](int Index) { Manejar("TxtFields_LostFocus", [&] { TxtFields_LostFocus(Index); }); };
  TxtFields.KeyDown = [this](int Index, int& KeyCode, int Shift) {
    Manejar("TxtFields_KeyDown", [&] { TxtFields_KeyDown(Index, KeyCode, Shift); });
  };
  TxtFields.KeyPress = [this](int Index, int& KeyAscii) {
    Manejar("TxtFields_KeyPress", [&] { TxtFields_KeyPress(Index, KeyAscii); });
  };
  TxtFields.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
    Manejar("TxtFields_MouseDown", [&] { TxtFields_MouseDown(Index, Button, Shift, X, Y); });
  };
  TxtFields.Change = [this](int Index) { Manejar("TxtFields_Change", [&] { TxtFields_Change(Index); }); };
  TxtFields.Validate = [this](int Index, bool& Cancel) {
    Manejar("TxtFields_Validate", [&] { TxtFields_Validate(Index, Cancel); });
  };
  // The right button opens the field's lookup, not the edit menu.
  for (ui::TextBox& t : TxtFields) {
    t.Widget()->setContextMenuPolicy(Qt::NoContextMenu);
    t.WidgetTeclado()->setContextMenuPolicy(Qt::NoContextMenu);
  }
  dpdGrupoUnidadNegocio.KeyDown = [this](int& KeyCode, int Shift) { dpdGrupoUnidadNegocio_KeyDown(KeyCode, Shift); };
  dpdGrupoUnidadNegocio.KeyPress = [this](int& KeyAscii) { dpdGrupoUnidadNegocio_KeyPress(KeyAscii); };
  // Each handles its own failures.
  CmdBuscar.Click = [this] { CmdBuscar_Click(); };
  cmdQuitar.Click = [this] { cmdQuitar_Click(); };
}

void frmTablas::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  Manejar("Form_KeyDown", [&] { KesBar1.ProcesaTecla(KeyCode); });
}

// ---- choosing a table ----

void frmTablas::CmbTablas_Click() {
  const int fila = CmbTablas.ListIndex();
  if (fila < 0 || fila >= tablas::kFilasCatalogo) return;
  TablaActiva = CatalogoTablas[static_cast<size_t>(fila)].Tabla;
  AbrirTabla();
}

void frmTablas::CmbTablas_GotFocus() { CmbTablas.BackColor(ui::vbCyan); }
void frmTablas::CmbTablas_LostFocus() { CmbTablas.BackColor(ui::vbWhite); }
void frmTablas::CmbTablas_KeyPress(int& KeyAscii) { KeyAscii = 0; }

// The root "Tablas" names no table, so it opens row 0.
void frmTablas::TreeView1_NodeClick(ui::Node& Node) { CmbTablas.ListIndex(IndexCmb(Node.Key())); }

void frmTablas::TreeView1_BeforeLabelEdit(int& Cancel) { Cancel = 1; }

void frmTablas::TreeView1_AfterLabelEdit(int& Cancel, const std::string& NewString) {
  (void)NewString;
  Cancel = 1;
}

// ---- field events ----

void frmTablas::TxtFields_GotFocus(int index) {
  ui::TextBox& campo = TxtFields(index);
  campo.CausesValidation(true);
  CampoActual = index;
  campo.BackColor(ui::vbCyan);
}

void frmTablas::TxtFields_LostFocus(int index) { TxtFields(index).BackColor(ui::vbWhite); }

void frmTablas::TxtFields_KeyDown(int index, int& KeyCode, int Shift) {
  (void)Shift;
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  if (!ayuda.EsTeclaAvance(KeyCode)) return;
  ui::TextBox& campo = TxtFields(index);
  CampoValida(index, campo);
  // Validated once: leaving the field now does not check it again.
  campo.CausesValidation(false);
  if (!Error) ayuda.AvanzaFoco(KeyCode);
}

void frmTablas::TxtFields_KeyPress(int index, int& KeyAscii) { ui::gAyudaControles().FiltraTecla(TxtFields(index), KeyAscii); }

void frmTablas::TxtFields_MouseDown(int index, int Button, int Shift, float X, float Y) {
  (void)index;
  (void)Shift;
  (void)X;
  (void)Y;
  if (Button == ui::vbRightButton) Consultar();
}

// Leaving a field by mouse or Tab checks it; the focus change is never refused.
void frmTablas::TxtFields_Validate(int index, bool& Cancel) {
  (void)Cancel;
  ui::TextBox& campo = TxtFields(index);
  if (campo.CausesValidation() && !Grabando) CampoValida(index, campo);
}

void frmTablas::dpdGrupoUnidadNegocio_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  KeyCode = 0;
}

void frmTablas::dpdGrupoUnidadNegocio_KeyPress(int& KeyAscii) { KeyAscii = 0; }

}  // namespace kes
