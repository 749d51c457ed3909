#pragma once
// Tree lookup dialog: the rows of a lookup query as a tree of codes. One node is picked, or,
// with check boxes, several are ticked; the results are read from the public members after
// the modal display. The family view gets a fixed query in which the database names each
// family's parent; any other query hangs each row under the longest prefix of its code.
#include <string>

#include "common/ado/ado.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/treeview.h"
#include "common/variant.h"
#include "lookup/coleccion.h"

namespace kes {

class Lib_FrmCons3Tree : public ui::Formulario {
 public:
  // ---- Public members, in interface order ----
  std::string SQL;                // the lookup query
  std::string CampoDevuelto;      // column returned; selects the acceptance rule
  ColeccionTextos CmpsDevueltos;  // only cleared by Cancelar
  bool CheckBoxes = false;        // multi-selection: ticked nodes are returned in Valores
  Variant ValorDevuelto;          // the chosen value (single selection)
  ColeccionTextos Valores;        // the ticked values (multi-selection); new at every load

  // ---- Controls ----
  ui::PictureBox Picture1{this, "Picture1"};
  ui::ControlArray<ui::ComboBox> CmbSearch{&Picture1, "CmbSearch", 1};
  ui::TreeView TreeV{&Picture1, "TreeV"};
  ui::Frame Frame1{this, "Frame1"};
  ui::CommandButton CmdAceptar{&Frame1, "CmdAceptar"};
  ui::CommandButton CmdCancelar{&Frame1, "CmdCancelar"};
  ui::CommandButton CmdNueva{&Frame1, "CmdNueva"};

  Lib_FrmCons3Tree();
  ~Lib_FrmCons3Tree() override;

  // Builds the family tree from the fixed family query (which replaces SQL).
  void ArmarTreeVFamilias();

 protected:
  void Form_Load() override;
  void Form_Resize() override {}
  void Form_Unload(int& Cancel) override;

 private:
  void ArmarTreeVAutomatico();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdNueva_Click();
  void CmbSearch_Change(int Index);
  void CmbSearch_Click(int Index);
  void CmbSearch_KeyDown(int Index, int& KeyCode, int Shift);
  void TreeV_DblClick();
  void TreeV_NodeCheck(ui::Node& Node);
  void BuscarEnArbol();

  std::string SQLBase;   // the query without its ORDER BY, as left by the last F5 search
  std::string SQLOrden;  // the query's ORDER BY clause
};

}  // namespace kes
