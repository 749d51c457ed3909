// The service-task form's keys, focus and mouse in its fields, the lookups by a field's Tag,
// the descriptions beside the fields, the template menu, and the documents' names that
// cannot be edited in place.
#include <QWidget>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "lookup/consulta_por_tabla.h"
#include "lookup/lib_clscons3.h"
#include "records/plantillas.h"
#include "tasks/frm_v_ta_labores.h"

namespace kes {
namespace {

// Handles keys, focus and mouse in the fields and runs the lookups and templates they call for.
// Focus and mouse events record the field in CampoActual, and Consultar opens the lookup named by
// that field's Tag. The chosen code then goes through TxtFields_KeyDown as if Enter had been
// pressed, so it is validated like a typed one. VerRelacion fills the descriptions and raises
// Error for an unknown code; the same flag keeps TxtFields_KeyDown from moving the focus on.
constexpr const char* kAvisoCampo = "Aviso al operador...";
constexpr const char* kAvisoPlantilla = "Aviso al Operador";

// Picks out the one multi-line field, where the key handlers step aside so that Enter can start a
// new line instead of moving to the next field.
bool EsDescripcionAdicional(const ui::TextBox& campo) {
  return IgualSinCaso(Trim(campo.DataField()), "DescripcionAdicional");
}

bool TieneConsulta(const ui::TextBox& campo) { return !Trim(campo.Tag()).empty(); }

}  // namespace

void frmV_TA_Labores::ConectarTeclas() {
  TxtFields.GotFocus = [this](int Index) { TxtFields_GotFocus(Index); };
  TxtFields.LostFocus = [this](int Index) { TxtFields_LostFocus(Index); };
  TxtFields.KeyDown = [this](int Index, int& KeyCode, int Shift) { TxtFields_KeyDown(Index, KeyCode, Shift); };
  TxtFields.KeyPress = [this](int Index, int& KeyAscii) { TxtFields_KeyPress(Index, KeyAscii); };
  TxtFields.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
    TxtFields_MouseDown(Index, Button, Shift, X, Y);
  };
  // The right button opens the field's lookup, not the edit menu.
  for (ui::TextBox& t : TxtFields) {
    t.Widget()->setContextMenuPolicy(Qt::NoContextMenu);
    t.WidgetTeclado()->setContextMenuPolicy(Qt::NoContextMenu);
  }
  TbarPlantilla.ButtonClick = [this](ui::Button& Button) { TbarPlantilla_ButtonClick(Button); };
  TbarPlantilla.ButtonMenuClick = [this](ui::ButtonMenu& ButtonMenu) { TbarPlantilla_ButtonMenuClick(ButtonMenu); };
  ListView1.BeforeLabelEdit = [this](int& Cancel) { ListView1_BeforeLabelEdit(Cancel); };
  ListView1.AfterLabelEdit = [this](int& Cancel, const std::string& NewString) {
    ListView1_AfterLabelEdit(Cancel, NewString);
  };
}

void frmV_TA_Labores::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  KesBar1.ProcesaTecla(KeyCode);
}

void frmV_TA_Labores::TxtFields_KeyDown(int index, int& KeyCode, int Shift) {
  (void)Shift;
  ui::TextBox& campo = TxtFields(index);
  if (EsDescripcionAdicional(campo)) return;
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  if (ayuda.EsTeclaAvance(KeyCode)) {
    // Validation comes before the focus moves, and Error is read after it: when it is set, the
    // user stays in the field with the wrong value.
    CampoValida(index, campo);
    if (!Error) ayuda.AvanzaFoco(KeyCode);
  }
  KesBar1.ConsultarHabilitado(TieneConsulta(campo));
}

void frmV_TA_Labores::TxtFields_KeyPress(int index, int& KeyAscii) {
  ui::TextBox& campo = TxtFields(index);
  if (EsDescripcionAdicional(campo)) return;
  ui::gAyudaControles().FiltraTecla(campo, KeyAscii);
}

void frmV_TA_Labores::TxtFields_GotFocus(int index) {
  CampoActual = index;
  ui::TextBox& campo = TxtFields(index);
  KesBar1.ConsultarHabilitado(TieneConsulta(campo));
  campo.BackColor(ui::vbCyan);
}

void frmV_TA_Labores::TxtFields_LostFocus(int index) { TxtFields(index).BackColor(ui::vbWhite); }

void frmV_TA_Labores::TxtFields_MouseDown(int index, int Button, int Shift, float X, float Y) {
  (void)Shift;
  (void)X;
  (void)Y;
  // Recorded here as well as in TxtFields_GotFocus, because Consultar works on CampoActual and has
  // to open the lookup of the field under the mouse.
  CampoActual = index;
  if (Button == ui::vbRightButton) Consultar();
}

void frmV_TA_Labores::Consultar() {
  ui::TextBox& campo = TxtFields(CampoActual);
  const std::string tag = Trim(campo.Tag());
  if (tag.empty()) return;
  Lib_ClsCons3& consulta = gClsCons3();
  std::string elegido;
  if (IgualSinCaso(tag, "V_TA_LABORES")) {
    consulta.CampoDevuelto = "IDTAREA";
    consulta.ConsultaSearch("V_TA_LABORES");
    elegido = consulta.ValorDevuelto.Texto();
  } else if (IgualSinCaso(tag, "MA_CUENTAS")) {
    consulta.CampoDevuelto = "Codigo";
    std::string donde = "TITULO =0";
    consulta.ConsultaSearch("MA_CUENTAS", nullptr, "", nullptr, &donde);
    elegido = consulta.ValorDevuelto.Texto();
  } else {
    // Tables without a branch of their own come here, such as V_TA_Tecnicos from the IdTecnico
    // field. ConsultaPorTabla receives the table, display and key texts that QConsulta then uses,
    // and the chosen code is read back from clave1.
    std::string tabla = tag, mostrar, clave, segunda;
    ConsultaPorTabla(tabla, mostrar, clave, segunda, false, "");
    Variant registro, clave1(clave), clave2(segunda);
    gDbDll().QConsulta(tabla, registro, clave1, clave2, mostrar, "");
    elegido = clave1.Texto();
  }
  campo.Text(Trim(elegido));
  // TxtFields_KeyDown takes the key by reference, so it needs a variable, not the constant.
  int tecla = ui::vbKeyReturn;
  TxtFields_KeyDown(CampoActual, tecla, 0);
}

void frmV_TA_Labores::VerRelacion() {
  DB_Dll& db = gDbDll();
  for (ui::Label& etiqueta : lblDesc) {
    for (ui::TextBox& campo : TxtFields) {
      const std::string dataField = Trim(campo.DataField());
      // A label is paired with a field by DataField, without regard to case, and the field must
      // have a lookup table. For lblDesc(1) that is IdTecnico: its code is searched in
      // V_TA_Tecnicos and the column nombre is shown.
      if (dataField.empty() || !TieneConsulta(campo) || !IgualSinCaso(dataField, Trim(etiqueta.DataField()))) continue;
      const std::string codigo = Trim(campo.Text());
      if (codigo.empty()) {
        // An empty code is no error: the label goes back to its dots and Error stays as it was.
        etiqueta.Caption("...");
        continue;
      }
      const std::string descripcion =
          db.DatosTabla(campo.Tag(), codigo, etiqueta.Tag(), Trim(etiqueta.DataField()), 8, "", true, false).Texto();
      etiqueta.Caption(descripcion.empty() ? "..." : descripcion);
      if (!descripcion.empty()) continue;
      // Error is raised here but not cleared anywhere in this method, so one unknown code counts
      // even if the labels after it are found.
      Error = true;
      // A failed lookup has been reported by the data-access object; it says nothing of the code.
      if (!db.gFalloUltimaBusqueda) MsgBox("Codigo Inexistente, Tabla " + campo.Tag(), vb::Information, kAvisoCampo);
      ui::TextBox& actual = TxtFields(CampoActual);
      actual.SelStart(0);
      actual.SelLength(static_cast<int>(LargoTexto(Trim(actual.Text()))));
    }
  }
}

void frmV_TA_Labores::TbarPlantilla_ButtonClick(ui::Button& Button) {
  (void)Button;
  Pasos p(Pasos::Saltar);
  p([&] {
    if (!Trim(CboPlantilla.Text()).empty()) AplicaPlantilla(Name(), *this);
  });
}

void frmV_TA_Labores::TbarPlantilla_ButtonMenuClick(ui::ButtonMenu& ButtonMenu) {
  Pasos p(Pasos::Saltar);
  bool sinNombre = false;
  p([&] {
    sinNombre = Trim(CboPlantilla.Text()).empty();
    if (sinNombre) MsgBox("Debe seleccionar una plantilla", vb::Information, kAvisoPlantilla);
  });
  // A return inside the step would leave just its lambda, so the missing name is carried out in
  // sinNombre and the method ends here.
  if (sinNombre) return;
  p([&] {
    const std::string clave = TextoMayusculas(ButtonMenu.Key());
    if (clave == "APLICAR") {
      AplicaPlantilla(Name(), *this);
    } else if (clave == "GRABAR") {
      GuardaPlantilla(Name(), *this);
    } else if (clave == "ELIMINAR") {
      // The second button is the default, so pressing Enter by habit answers No and keeps the
      // template.
      if (MsgBox("Seguro desea borrar la plantilla " + CboPlantilla.Text(), vb::YesNo | vb::DefaultButton2,
                 kAvisoPlantilla) == vb::Yes)
        EliminaPlantilla(Name(), *this);
    }
  });
}

// The item's text is the document's path, which is what gets saved and opened, so an edit in place
// would point the task at another file.
void frmV_TA_Labores::ListView1_BeforeLabelEdit(int& Cancel) { Cancel = 1; }

void frmV_TA_Labores::ListView1_AfterLabelEdit(int& Cancel, const std::string& NewString) {
  (void)NewString;
  Cancel = 1;
}

}  // namespace kes
