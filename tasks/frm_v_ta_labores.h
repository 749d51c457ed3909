#pragma once
// The service-task form, start-up object of the program: loading it starts the program,
// closing it ends the program. It maintains one row at a time of V_TA_LABORES.
//
// Every toolbar action and event handler reports a failure through the error dialog of
// UtilesComunes under the handler's name: 4 runs the action again, any other answer ends
// it, and the form stays as it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/money.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/enlace_campos.h"
#include "common/ui/formulario.h"
#include "common/ui/kesbar.h"
#include "common/ui/listview.h"
#include "common/ui/sstab.h"
#include "common/ui/toolbar.h"
#include "startup/decoracion.h"

namespace kes {

class frmV_TA_Labores : public ui::Formulario {
 public:
  frmV_TA_Labores();
  ~frmV_TA_Labores() override;

  // ---- controls ----
  ui::KesBar KesBar1{this, "KesBar1"};
  ui::SSTab SSTab1{this, "SSTab1"};
  ui::StatusBar sbStatusBar{this, "sbStatusBar"};
  SkinFramework SkinFramework1{this, "SkinFramework1"};
  ui::ImageList ImageList1{this, "ImageList1"};

  // Fields and captions of every tab (each element is created on its own tab).
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields"};
  ui::ControlArray<ui::Label> lblLabels{this, "lblLabels"};
  ui::ControlArray<ui::Label> lblDesc{&SSTab1.Pestana(0), "lblDesc"};
  // The ":" between hours, minutes and seconds.
  ui::ControlArray<ui::Label> lblSeparador{&SSTab1.Pestana(0), "lblSeparador"};
  ui::Label lBLIVA{&SSTab1.Pestana(0), "lBLIVA"};

  ui::ControlArray<ui::CheckBox> chkFields{&SSTab1.Pestana(0), "chkFields"};
  ui::CheckBox chkHabCompras{&SSTab1.Pestana(0), "chkHabCompras"};
  ui::CheckBox chkHabVentas{&SSTab1.Pestana(0), "chkHabVentas"};
  ui::CheckBox chkHabTrans{&SSTab1.Pestana(0), "chkHabTrans"};
  ui::CheckBox chkHabNov{&SSTab1.Pestana(0), "chkHabNov"};
  ui::CheckBox chkFhPresentacion{&SSTab1.Pestana(0), "chkFhPresentacion"};
  ui::CheckBox chkFhEmision{&SSTab1.Pestana(0), "chkFhEmision"};
  ui::CheckBox chkNroExp{&SSTab1.Pestana(0), "chkNroExp"};
  ui::CheckBox chkFhEntrega{&SSTab1.Pestana(0), "chkFhEntrega"};
  ui::CheckBox ChkPideHs{&SSTab1.Pestana(0), "ChkPideHs"};
  ui::CheckBox ChkPideKM{&SSTab1.Pestana(0), "ChkPideKM"};

  // Related documents (tab 2).
  ui::Toolbar TbarDoc{&SSTab1.Pestana(2), "TbarDoc"};
  ui::Label lblArchivos{&SSTab1.Pestana(2), "lblArchivos"};
  ui::ListView ListView1{&SSTab1.Pestana(2), "ListView1"};
  ui::CommandButton CmdOrganizador{&SSTab1.Pestana(2), "CmdOrganizador"};
  ui::Label lblDescTareaComp{&SSTab1.Pestana(2), "lblDescTareaComp"};

  // Templates.
  ui::Frame FrmPlantilla{this, "FrmPlantilla"};
  ui::Toolbar TbarPlantilla{&FrmPlantilla, "TbarPlantilla"};
  ui::ComboBox CboPlantilla{&FrmPlantilla, "CboPlantilla"};

  // ---- public methods ----
  // Opens RsTarea on every row of the table, dynamic and optimistic.
  void AbrirRecordset(const std::string& TablaActiva);
  // Clears the form for the next task and proposes the next code.
  void Inicializa();
  // Enables (Off True) or disables the detail; the code field stays enabled.
  void DetalleOn(bool Off);
  // Clears every data control but the code field.
  void InicializaDetalle();

  // ---- fields and validation ----
  // Validates TxtFields(index) by its DataField; a refused value sets Error, is shown once
  // and keeps the focus on the field. The code field also looks the task up: it loads an
  // existing one, or starts a new one from the template in CboPlantilla. A lookup that
  // fails (rather than finding no row) sets Error and leaves the form and its flags alone.
  void CampoValida(int index, ui::TextBox& Texto);
  // Every field in index order, up to the first refused one; True when all are valid.
  bool Datosvalidos();
  // ---- end of fields and validation ----

  // ---- keys, focus, lookups and templates ----
  // Shows, beside each described field, its code's description (technician, account); a
  // code that does not exist sets Error and is reported.
  void VerRelacion();
  // ---- end of keys, focus, lookups and templates ----

 protected:
  // ---- form state ----
  std::string TablaActiva;
  std::unique_ptr<ado::Recordset> RsTarea;  // created on first use
  bool Nuevo = false;
  bool Borrando = false;
  bool Existe = false;
  bool Grabando = false;
  bool Error = false;
  int CampoActual = 0;
  Money CostoOriginal;

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void KesBar1_click(std::string& BTag);
  // After a save whose hourly cost differs from CostoOriginal: the quotations pass, then
  // the articles pass of FrmConfirmaTareas, each shown only when it found rows.
  void ConfirmarCambioCosto();

  // ---- related documents (tab 2) ----
  // Fills ListView1 with the documents of the task IdTarea (IDTAREA of the current row).
  void CargarDocumentosTarea(const Variant& IdTarea);
  // Stores the changes made to ListView1 since its load (the documents removed are released,
  // those added appended, another workstation's kept), then fills it again from the store.
  void GrabarDocumentosTarea(const Variant& IdTarea);
  void CmdOrganizador_Click();
  void TbarDoc_ButtonClick(ui::Button& Button);
  // ---- end of related documents ----

  // ---- fields and validation ----
  // Tab 1 is shown exactly while "Requiere descripción adicional" is ticked.
  void chkFields_Click(int index);
  // Copies the current row of RsTarea into the controls; each failing step is skipped.
  void AsignarDatos();
  // ---- end of fields and validation ----

  // ---- keys, focus, lookups and templates ----
  // Every key goes to the toolbar first, which owns the shortcuts.
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void TxtFields_GotFocus(int index);
  void TxtFields_KeyDown(int index, int& KeyCode, int Shift);
  void TxtFields_KeyPress(int index, int& KeyAscii);
  void TxtFields_LostFocus(int index);
  void TxtFields_MouseDown(int index, int Button, int Shift, float X, float Y);
  void TbarPlantilla_ButtonClick(ui::Button& Button);
  void TbarPlantilla_ButtonMenuClick(ui::ButtonMenu& ButtonMenu);
  // The documents' names are never edited in place.
  void ListView1_BeforeLabelEdit(int& Cancel);
  void ListView1_AfterLabelEdit(int& Cancel, const std::string& NewString);
  // ---- end of keys, focus, lookups and templates ----

  // ---- saving and deleting ----
  // Deletes the current row of RsTarea when Borrando is set and Nuevo and Existe are not,
  // replicates the deletion and clears the form. Otherwise writes the controls into a new
  // row (Nuevo) or the current one, replicates it, closes RsTarea, saves the task's
  // documents and copies the task to the technical-service database. Sets Error when it
  // fails; a value of the wrong type is named to the operator with its field focused.
  void ActualizarDatos();
  // ---- end of saving and deleting ----

 private:
  void CrearControles();
  void TitulosValorHora();
  // Inicializa, then the focus to the code field with its whole text selected.
  void LimpiarFormulario();
  void FocoCodigo();

  // ---- related documents (tab 2) ----
  void ConectarDocumentos();
  // ListView1 no longer shows what the store held for a task.
  void OlvidarDocumentos();
  std::unique_ptr<ui::DialogoArchivo> DialogoArchivo1;  // created on first use
  // The task whose documents ListView1 was filled with, and the paths it was filled with.
  std::string TareaDocumentos;
  std::vector<std::string> DocumentosCargados;
  // ---- end of related documents ----

  // The area and extra-data check boxes, in the order C, V, T, N and then the six PIDE flags.
  std::vector<ui::CheckBox*> CasillasSueltas();

  // ---- fields and validation ----
  void ConectarCampos();
  // The columns of a task and the controls that show them, for AsignarDatos and ActualizarDatos.
  void EnlazarCampos();
  std::unique_ptr<ui::EnlaceCampos> Enlace;
  // Start-up: the task code handed over by the calling program, as if typed and entered.
  void AbrirTareaInicial();
  // The checks that need the form; std::nullopt: the lookup failed.
  std::optional<std::string> ValidaCodigoTarea(const std::string& valor);
  std::optional<std::string> ValidaTareaComplementaria(const std::string& valor);
  // The focus back on a refused field, when it can be seen.
  void RegresarFoco(int index);
  // ---- end of fields and validation ----

  // ---- keys, focus, lookups and templates ----
  void ConectarTeclas();
  // The lookup of the field CampoActual by its Tag; the choice is then entered as with Enter.
  void Consultar();
  // ---- end of keys, focus, lookups and templates ----

  // ---- saving and deleting ----
  // The toolbar's BORRAR (asks first) and GRABAR (every field validated first).
  void Borrar();
  void Grabar();
  // ---- end of saving and deleting ----
};

}  // namespace kes
