#pragma once
// The master-tables form, main form of its program: loading it starts the program, closing
// it ends the program at once. It maintains one row at a time of the table chosen in the tree
// or the combo, out of the 28 of its catalogue.
//
// Every toolbar action and event handler reports a failure through the error dialog of
// UtilesComunes under the handler's name: 4 runs it again, any other answer ends it, and the
// form goes on as it was.
#include <functional>
#include <memory>
#include <string>

#include "common/ado/ado.h"
#include "common/money.h"
#include "common/pasos.h"
#include "common/ui/commondialog.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/enlace_campos.h"
#include "common/ui/formulario.h"
#include "common/ui/kesbar.h"
#include "common/ui/richtextbox.h"
#include "common/ui/treeview.h"
#include "startup/decoracion.h"
#include "tables/catalogo_tablas.h"

namespace kes {

class frmTablas : public ui::Formulario {
 public:
  frmTablas();
  ~frmTablas() override;

  // ---- controls ----
  ui::KesBar KesBar1{this, "KesBar1"};
  ui::StatusBar sbStatusBar{this, "sbStatusBar"};
  SkinFramework SkinFramework1{this, "SkinFramework1"};
  ui::ComboBox CmbTablas{this, "CmbTablas"};
  ui::TreeView TreeView1{this, "TreeView1"};
  ui::CommonDialog cdlColor{this, "cdlColor"};

  // The detail area and the frames inside it, placed over one another below the description.
  ui::Frame FrmDatos{this, "FrmDatos"};
  ui::Frame frmUNegocio{&FrmDatos, "frmUNegocio"};
  ui::Frame FrmEmpresas{&FrmDatos, "FrmEmpresas"};
  ui::Frame FrmPercepcion{&FrmDatos, "FrmPercepcion"};
  ui::Frame FrmPoliticas{&FrmDatos, "FrmPoliticas"};
  ui::Frame FrmTarifa{&FrmDatos, "FrmTarifa"};
  ui::Frame FrmImagen{&FrmDatos, "FrmImagen"};
  // Frames on the form, over the lower part of the detail area.
  ui::Frame FrmMotivoStock{this, "FrmMotivoStock"};
  ui::Frame frmDeposito{this, "frmDeposito"};

  // Fields and their captions (each element is created in its frame by the design table).
  ui::ControlArray<ui::TextBox> TxtFields{&FrmDatos, "TxtFields"};
  ui::ControlArray<ui::Label> lblLabels{&FrmDatos, "lblLabels"};

  ui::Label LblDtoMaximo{&FrmDatos, "LblDtoMaximo"};
  ui::CheckBox chkHabNCPE{&FrmDatos, "chkHabNCPE"};
  ui::CheckBox chkHabilitadoVentas{&FrmDatos, "chkHabilitadoVentas"};
  ui::CheckBox chkHabilitadoCompras{&FrmDatos, "chkHabilitadoCompras"};
  ui::CommandButton CmdVencimientos{&FrmDatos, "CmdVencimientos"};
  ui::CommandButton CmdAplicarPolitica{&FrmDatos, "CmdAplicarPolitica"};
  ui::CommandButton CmdColor{&FrmDatos, "CmdColor"};
  ui::RichTextBox RchDesc{&FrmDatos, "RchDesc"};
  ui::CheckBox chkPesable{&FrmDatos, "chkPesable"};
  ui::CheckBox chkAgenteRetPercp{&FrmDatos, "chkAgenteRetPercp"};
  ui::Image Picture1{&FrmImagen, "Picture1"};
  ui::CommandButton CmdBuscar{&FrmImagen, "CmdBuscar"};
  ui::CommandButton cmdQuitar{&FrmImagen, "cmdQuitar"};

  ui::CheckBox chkDepCompartido{&frmUNegocio, "chkDepCompartido"};
  ui::Label lblEmpresas{&FrmEmpresas, "lblEmpresas"};
  ui::ComboBox CmbEmpresas{&FrmEmpresas, "CmbEmpresas"};
  // "IVA" (0) and "Ing. Brutos" (1), never shown.
  ui::ControlArray<ui::OptionButton> OptTipoPercepcion{&FrmPercepcion, "OptTipoPercepcion"};
  ui::CommandButton cmdPoliticasFormulas{&FrmPoliticas, "cmdPoliticasFormulas"};
  ui::Label lblPolitica{&FrmPoliticas, "lblPolitica"};

  ui::Label lblDescCuentaContable{&FrmMotivoStock, "lblDescCuentaContable"};
  ui::Label lbldepositoAsociado{&frmDeposito, "lbldepositoAsociado"};
  ui::Label lblDepDif{&frmDeposito, "lblDepDif"};
  ui::Label lblMotivoDif{&frmDeposito, "lblMotivoDif"};
  ui::Label lblSucCta{&frmDeposito, "lblSucCta"};
  ui::CheckBox chkUnegMod{&frmDeposito, "chkUnegMod"};
  ui::Label lblGrupo{&frmDeposito, "lblGrupo"};
  ui::ComboBox dpdGrupoUnidadNegocio{&frmDeposito, "dpdGrupoUnidadNegocio"};
  ui::CheckBox ChkUsaEfc{&frmDeposito, "ChkUsaEfc"};
  ui::ControlArray<ui::CommandButton> CmbBuscarCert{&frmDeposito, "CmbBuscarCert"};
  ui::ControlArray<ui::CommandButton> CmdBuscarRutaRPT{&frmDeposito, "CmdBuscarRutaRPT"};

  // ---- public methods ----
  // Lays the detail area out for TablaActiva, opens its record set, empties the description
  // and shows the table's greatest key as a number in the code field.
  void AbrirTabla();
  // CampoClave from the table, the code field bound to it, the first visibility settings,
  // and RsTabla opened on the whole table, dynamic and optimistic.
  void AbrirRecordset(const std::string& Tabla);
  // Clears the form for a new record and proposes the next code; failing steps are skipped.
  void Inicializa();
  // Enables (Off True) or disables the detail; the code field stays enabled.
  void DetalleOn(bool Off);
  void InicializaDetalle();
  // The first catalogue row whose table is `tabla` (letter case ignored); 0 when none.
  int IndexCmb(const std::string& tabla) const;
  // The first company of CmbEmpresas whose trimmed text is Nombre (letter case ignored); 0 when none.
  int IndexEmpresa(const std::string& Nombre) const;

  // ---- fields, validation and lookups ----
  // Checks TxtFields(index) by its DataField; a refused value sets Error.
  void CampoValida(int index, ui::TextBox& Texto);
  // Every field in index order, up to the first refused one; True when all are valid.
  bool Datosvalidos();
  // The lookup of the field CampoActual by its Tag.
  void Consultar();
  // ---- end of fields, validation and lookups ----

  // ---- price policies ----
  // The toolbar's GRABAR; True when the record was stored.
  bool GrabarRegistro();
  // After the operator confirms, re-applies the policy of the code field to its articles and
  // price rows; the button is off meanwhile.
  void AplicarPoliticaPrecios();
  // The formulas editor, modal; released on return.
  void cmdPoliticasFormulas_Click();
  void CmdAplicarPolitica_Click();
  // ---- end of price policies ----

 protected:
  // ---- form state ----
  tablas::Catalogo CatalogoTablas;
  std::string TablaActiva;
  std::string CampoClave;
  std::unique_ptr<ado::Recordset> RsTabla;  // created on first use
  bool Nuevo = false;
  bool Borrando = false;
  bool Existe = false;
  bool Grabando = false;
  bool Error = false;
  int CampoActual = 0;
  std::string CarpetaImagenes;
  std::string RutaBases;
  std::string CuentaCtroDist;
  // Due-day ranges kept for the next save.
  std::string Hasta1, Hasta2, Hasta3, Hasta4;
  std::string Vence1, Vence2, Vence3, Vence4;
  // What the last loaded record held, for the checks of the save.
  std::string UNegocioCajaCargada;
  std::string UNegocioDepositoCargado;
  Money ImporteTarifaCargado;

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void KesBar1_click(std::string& BTag);

  // ---- choosing a table ----
  void CmbTablas_Click();
  void CmbTablas_GotFocus();
  void CmbTablas_KeyPress(int& KeyAscii);
  void CmbTablas_LostFocus();
  void TreeView1_NodeClick(ui::Node& Node);
  void TreeView1_BeforeLabelEdit(int& Cancel);
  void TreeView1_AfterLabelEdit(int& Cancel, const std::string& NewString);
  // ---- end of choosing a table ----

  // ---- field events ----
  void TxtFields_GotFocus(int index);
  void TxtFields_KeyDown(int index, int& KeyCode, int Shift);
  void TxtFields_KeyPress(int index, int& KeyAscii);
  void TxtFields_LostFocus(int index);
  void TxtFields_MouseDown(int index, int Button, int Shift, float X, float Y);
  void TxtFields_Validate(int index, bool& Cancel);
  // The price policy's classes: all summing 0 use formulas, any other sum percentages.
  void TxtFields_Change(int index);
  void dpdGrupoUnidadNegocio_KeyDown(int& KeyCode, int Shift);
  void dpdGrupoUnidadNegocio_KeyPress(int& KeyAscii);
  // ---- end of field events ----

  // Each field and each control that some tables bind, with its column: the record's load
  // and save both go through it. Only the fields shown within the form take part.
  std::unique_ptr<ui::EnlaceCampos> Enlace;
  // Copies the current row of RsTabla into the controls that show (and the check boxes,
  // lists and kept values of the table); Existe becomes True.
  void AsignarDatos();
  // Saves the controls into RsTabla (Nuevo, Existe) or deletes its current row (Borrando);
  // sets Error when it fails or refuses.
  void ActualizarDatos();
  // After the save of an existing freight tariff whose amount changed, and once the operator
  // confirms: the insurance, freight, supplier discounts and cost of every article on the
  // tariff of the field IdTarifaFlete, computed first and then stored in one transaction; what
  // could not be computed or stored is reported at the end. The form is disabled meanwhile.
  void RecalcularCostosTarifaFlete();
  // Fills CmbEmpresas from the registered connections: an empty first row, then each name.
  void CargarBases();

  // ---- pickers ----
  // The file chosen in cdlColor's open dialog, filtered by `filtro`; empty when cancelled.
  void PExaminar(std::string& Path_Archivo, const std::string& filtro = "");
  // The due-day ranges of the condition, kept for the save when the dialog is accepted.
  void CmdVencimientos_Click();
  // The report folder chosen in FrmDir.
  void CmdBuscarRutaRPT_Click(int index);
  // The certificate (0) or private-key (1) file.
  void CmbBuscarCert_Click(int index);
  // The colour field's background from the colour dialog.
  void CmdColor_Click();
  // ---- end of pickers ----

  // ---- item-group picture ----
  // Shows the picture of the group in the code field; none found leaves the box as it was.
  void MostrarImagen();
  // Shows the file Imagen in Picture1 with its path as tool tip; a missing file empties the
  // box ("No existe el archivo..."), a file that is no picture is reported and empties it.
  void AsignarFoto(const std::string& Imagen);
  // ---- end of item-group picture ----

  // ---- item-group picture: adding and removing ----
  // Stores a picture chosen in the file dialog as the group's and shows its largest thumbnail;
  // failures end it without a message.
  void CmdBuscar_Click();
  // Writes the thumbnails of the group's picture again (the error dialog on failure).
  void GrabaImagen();
  // Empties the box and deletes the group's picture and its thumbnails, without a question.
  void cmdQuitar_Click();
  // Cual trimmed and cleaned, with "/", " ", ",", ".", "%", "&" and "@" turned into "_".
  std::string NombreValido(const std::string& Cual) const;
  std::unique_ptr<ui::DialogoArchivo> DialogoArchivo1;  // created on first use
  // ---- end of item-group picture: adding and removing ----

 private:
  // ---- field checks: each sets Error and the message on failure; a failure without
  // message has been told by the data-access object ----
  // New or existing record; RsTabla on the row found, or on none.
  void ValidaCodigo(const std::string& valor, std::string& mensaje);
  // False for an account the user may not use or a title account; a postable one's
  // description goes to lblDescCuentaContable.
  bool CuentaValida(const std::string& valor);
  // The branch's company name in lblSucCta; a branch not found changes nothing.
  void MuestraSucursal(const std::string& valor);
  // A depot of the business unit being edited or of none; its description in `etiqueta`.
  void ValidaDeposito(ui::TextBox& Texto, const std::string& valor, ui::Label& etiqueta, std::string& mensaje);
  void ValidaMotivo(ui::TextBox& Texto, const std::string& valor, std::string& mensaje);
  // ---- end of field checks ----
  void CrearControles();
  void DeclararEnlace();
  // ---- save ----
  // The delete of the current row (and the condition's due-day rows), then its replication.
  void BorrarRegistro(Pasos& p, bool condicion);
  // CantidadDias "999" and the ranges as numbers when the due-day dialog handed some back;
  // False when it handed none.
  bool PrepararDias();
  // The condition's due-day rows replaced (only removed when borrando); the first refusal.
  std::string GrabarDias(bool borrando);
  void GrabarClaveAgente();
  void AvisoUsuariosCaja();
  // False (Error set, the old unit back in its field) when the depot's movements refuse it.
  bool DepositoPuedeCambiar();
  // False when the save ends here (a default account missing, or the rows not stored).
  bool AsignarCuentasMotivo();
  // Quoted code right-aligned to 4, as replication takes it.
  std::string ClaveReplica(const Variant& codigo) const;
  // ---- end of save ----
  void ConectarEventos();
  void ConectarSelectores();
  void ConectarPolitica();
  // Runs an event handler's body; a failure goes to the error dialog under `rutina`.
  void Manejar(const char* rutina, const std::function<void()>& cuerpo);
  void CargarCatalogo();
  // The start table: the catalogue row the parameter line names (row 0 when it names none).
  void AbrirTablaInicial();
  // ---- layout ----
  void VisibilidadInicial();
  // The field bound to dataField (letter case ignored).
  ui::TextBox& CampoDe(const char* dataField);
  void CargarGruposUnidadNegocio();
  // "rubro_" + the trimmed code into `base`; a code that would leave the picture folder is
  // refused with a message (false).
  bool BaseImagen(std::string& base);
  // ---- toolbar actions ----
  void FocoCodigo();
  void Borrar();
  void Grabar();
  void Cancelar();
  void Reporte();
  // The work rows of RP_TABLAS for this workstation; false when the database refused them
  // (the first error has then been shown).
  bool CargarFilasReporte();
};

}  // namespace kes
