#pragma once
// The list lookup dialog "Consulta...": the rows of a query in a list with one search box
// per column; single selection or multi-selection with check boxes, stock colours for
// article queries, a quantity column, narrowing on the server (F5), the missing-stock notice
// (F12) and the maintenance program of the table searched (Nuevo).
//
// Use: set the public members on a fresh instance; the load sequence runs at Load() (or the
// first Show); Show(vbModal); read ValorDevuelto, Valores and Cantidades; Unload.
#include <string>

#include "common/ado/ado.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"
#include "common/variant.h"
#include "lookup/coleccion.h"

namespace kes {

class Lib_FrmCons3 : public ui::Formulario {
 public:
  Lib_FrmCons3();
  ~Lib_FrmCons3() override;

  // ---- Public members, in interface order ----
  Variant StkNivel1;                 // row colours of stock levels 1 to 4 (long colour values)
  Variant StkNivel2;
  Variant StkNivel3;
  Variant StkNivel4;
  std::string MuestraStock;          // "SI": stock colours are shown
  std::string SQL;                   // the lookup query; blank: nothing is loaded
  std::string CampoDevuelto;         // column returned in ValorDevuelto (multi-selection: in Valores)
  ColeccionTextos CmpsDevueltos;     // further columns returned in Valores (single selection)
  bool CheckBoxes = false;           // multi-selection
  std::string gConnString;           // not read by the dialog
  Variant ValorDevuelto;             // result
  std::string FiltroInicial;         // written into the first search box after loading
  std::string CampoBusqueda;         // not read by the dialog
  bool OrdenarPorLwv = false;        // the list's own sorting on after loading
  ColeccionTextos Valores;           // result; a new empty collection at every load
  Coleccion<double> Cantidades;      // result: quantity of each returned row, parallel to Valores
  bool UsaCantidades = false;        // quantity keys active
  std::string ValoresDefault;        // multi-selection: rows whose CampoDevuelto it contains are ticked; "@10"
  bool CfgUsaConsultaLIKE = false;   // F5 searches "contains" instead of "begins with"
  bool GrabarCfg = false;            // column widths saved at unload
  bool UsarUDBC = false;             // query on the technical-service connection

  // ---- Controls ----
  ui::CommandButton CmdNuevo{this, "CmdNuevo"};
  ui::Label Label1{this, "Label1"};
  ui::CommandButton CmdTodos{this, "CmdTodos"};
  ui::PictureBox picFields{this, "picFields"};
  ui::ControlArray<ui::ComboBox> CmbSearch{&picFields, "CmbSearch"};
  ui::ListView ListView1{&picFields, "ListView1"};
  ui::HScrollBar HScroll1{this, "HScroll1"};
  ui::Frame Frame1{this, "Frame1"};
  ui::CommandButton CmdAceptar{&Frame1, "CmdAceptar"};
  ui::CommandButton CmdCancelar{&Frame1, "CmdCancelar"};
  ui::CommandButton CmdNueva{&Frame1, "CmdNueva"};

  // ---- Public methods ----
  // Fits the search boxes, the list, the scroll bar and the window to the column widths.
  void CalcularAncho();
  // Hands the open record set's rows to the list, which shows them and owns the record set
  // from then on (the arguments are not used).
  void Leer(long Cdesde, int Cuantas);
  // Column headers and search boxes from the fields of the open record set.
  void Encolumnar();
  // 1-based index of the first row whose column Clave + 1 begins with QueValor; 0 when none.
  long Busqueda(long Clave, const std::string& QueValor);
  // 1-based index of the first column whose header equals Columna; 0 when none.
  int IndiceColumna(const std::string& Columna);

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void Cargar();
  void LeerAnchosColumnas();
  void GrabarAnchosColumnas();
  void BusquedaIncremental(int Index);
  void BusquedaServidor(int Index);
  void NuevaBusqueda();
  void ListView1_KeyDown(int& KeyCode, int Shift);
  void TeclaCantidad(int KeyCode, int Shift);
  void OrdenarColumna(int columna);
  void Marcar();
  void InformarFaltante();
  void AbrirMantenimiento();
  void Aceptar();
  void Cancelar();
  std::string Celda(const ui::ListItem& item, int columna) const;

  bool EsConsultaArticulos = false;
  std::string TablaConsulta;
  std::string SQLOriginal;
  std::string SQLBase;
  std::string SQLOrden;
  int IndiceBuscador = 0;
  ado::Recordset rs_;
};

}  // namespace kes
