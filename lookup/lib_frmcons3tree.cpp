/*
 * Shows the rows of a query as a tree and hands back the code of the selected node, or the codes
 * of the ticked ones. Loading picks one of two builders from the text of SQL, and both go through
 * the same opening and reading steps before adding nodes. Node keys are the letter "A" followed by
 * the code, which is how a child finds its parent and how acceptance gets the code back. Searching
 * only reads the text of the nodes, whereas F5 rewrites SQL and loads again. Accepting and
 * cancelling both hide the form, so the result members can still be read afterwards.
 */
#include "lookup/lib_frmcons3tree.h"

#include <optional>
#include <vector>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/tabla_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"

namespace kes {

namespace {

constexpr int tvwRootLines = 1;
constexpr int tvwTreelinesPlusMinusPictureText = 7;

// Matches the view name anywhere in the text and in any case. The fixed family query names the
// same view, so SQL still selects the family builder after that builder has replaced it.
bool EsConsultaFamilias(const std::string& sql) { return ContieneSinCaso(sql, "v_ta_familias"); }

// The first n characters of a UTF-8 text.
std::string Izquierda(const std::string& texto, size_t n) {
  size_t i = 0;
  for (size_t c = 0; c < n && i < texto.size(); ++c) {
    // Steps over one lead byte, then over its continuation bytes (10xxxxxx), so a character is
    // never cut in half: for "ñu" and n = 1 the result is the two bytes of "ñ". A text shorter
    // than n comes back whole.
    ++i;
    while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) ++i;
  }
  return texto.substr(0, i);
}

// Raises an Error where a null pointer would otherwise be dereferenced, so the step fails like any
// other.
[[noreturn]] void SinObjeto() { throw Error(91, "Object variable or With block variable not set"); }

constexpr ui::DisenoFormulario kForma{.Caption = "Consulta...",
                                      .BorderStyle = ui::vbSizableToolWindow,
                                      .ScaleWidth = 5910,
                                      .ScaleHeight = 4755,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .KeyPreview = true,
                                      .StartUpPosition = ui::vbStartUpScreen};

constexpr int kAltoBotones = 495;

// Positions are relative to the container. The heights have to add up: the tree starts at 330,
// under the 315 high combo, and 330 + 3705 fills the 4035 of Picture1; Frame1 ends at 4095 + 660 =
// 4755, the form's ScaleHeight.
constexpr ui::FilaControl kControles[] = {
    {.tipo = ui::Tipo::PictureBox, .nombre = "Picture1", .rect = {0, 0, 5895, 4035}, .BorderStyle = 0},
    {.tipo = ui::Tipo::ComboBox, .nombre = "CmbSearch", .indice = 0, .contenedor = "Picture1",
     .rect = {0, 0, 5895, 315}, .ToolTipText = "F5 realiza nueva busqueda", .Sorted = true},
    {.tipo = ui::Tipo::TreeView, .nombre = "TreeV", .contenedor = "Picture1", .rect = {0, 330, 5895, 3705}},
    {.tipo = ui::Tipo::Frame, .nombre = "Frame1", .Caption = "", .rect = {0, 4095, 5895, 660}, .BorderStyle = 0},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdAceptar", .contenedor = "Frame1", .Caption = "&Aceptar",
     .rect = {120, 60, 1695, kAltoBotones}, .Default = true},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdCancelar", .contenedor = "Frame1", .Caption = "&Cancelar",
     .rect = {2040, 60, 1695, kAltoBotones}, .Cancel = true},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdNueva", .contenedor = "Frame1", .Caption = "&Nueva Busqueda",
     .rect = {3915, 60, 1695, kAltoBotones}},
};

}  // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree() : Formulario("Lib_FrmCons3Tree") {
  ui::ArmarFormulario(*this, kForma, kControles, {CmbSearch});
  TreeV.LineStyle(tvwRootLines);
  TreeV.Style(tvwTreelinesPlusMinusPictureText);

  // The handlers capture this, so the form has to stay at the same address while its controls can
  // raise events.
  CmdAceptar.Click = [this] { CmdAceptar_Click(); };
  CmdCancelar.Click = [this] { CmdCancelar_Click(); };
  CmdNueva.Click = [this] { CmdNueva_Click(); };
  CmbSearch.Change = [this](int Index) { CmbSearch_Change(Index); };
  CmbSearch.Click = [this](int Index) { CmbSearch_Click(Index); };
  CmbSearch.KeyDown = [this](int Index, int& KeyCode, int Shift) { CmbSearch_KeyDown(Index, KeyCode, Shift); };
  TreeV.DblClick = [this] { TreeV_DblClick(); };
  TreeV.NodeCheck = [this](ui::Node& Node) { TreeV_NodeCheck(Node); };
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

// Runs again on every F5, so it starts from nothing: a new Valores, no nodes, and the check boxes
// set from CheckBoxes before the nodes are built.
void Lib_FrmCons3Tree::Form_Load() {
  Pasos p(TratamientoErroresGeneralEn("FORM_LOAD"));
  p([&] { Valores = NuevaColeccion<std::string>(); });
  p([&] { TreeV.Nodes.Clear(); });
  p([&] { TreeV.Checkboxes(CheckBoxes); });
  p([&] {
    if (EsConsultaFamilias(SQL))
      ArmarTreeVFamilias();
    else
      ArmarTreeVAutomatico();
  });
}

namespace {

// Steps shared by both builders: an empty tree with its root, then the query's rows, read
// at once (filas[column][row]). False when the build is to stop.
bool IniciarArbol(ui::TreeView& tv, Pasos& p) {
  p([&] { tv.Nodes.Clear(); });
  p([&] { tv.LineStyle(tvwRootLines); });
  p([&] { tv.Style(tvwTreelinesPlusMinusPictureText); });
  // The root's key is the bare "A". It is the parent of family rows without a relative, and as a
  // prefix of every other key it is the last resort of the automatic tree.
  p([&] { tv.Nodes.Add("", ui::tvwLast, "A", "Consulta..."); });
  p([&] { tv.Nodes("A").Expanded(true); });
  return !p.Salio();
}

bool LeerFilas(const std::string& sql, ado::Recordset& rs, std::vector<std::vector<Variant>>& filas, Pasos& p) {
  bool vacia = false;
  p([&] {
    std::string sentencia = sql;  // the rewritten text stays out of SQL
    DB_Dll& db = gDbDll();
    db.AbrirRecordset(sentencia, rs, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  });
  // Emptiness is tested before any move, because moving within an empty recordset is an error in
  // ADO.
  p([&] { vacia = rs.Eof(); });
  if (vacia || p.Salio()) return false;
  p([&] { rs.MoveFirst(); });
  p([&] { rs.MoveLast(); });
  // GetRows reads from the current row onwards, so the cursor has to be back on the first row
  // after the trip to the last one.
  p([&] { rs.MoveFirst(); });
  p([&] { filas = rs.GetRows(rs.RecordCount()); });
  return !p.Salio();
}

size_t NumFilas(const std::vector<std::vector<Variant>>& filas) { return filas.empty() ? 0 : filas[0].size(); }

// The column is checked because the query decides how many there are: a query with a single column
// raises error 9 when the description, column 1, is asked for. The row must be below NumFilas.
const Variant& Celda(const std::vector<std::vector<Variant>>& filas, size_t col, size_t fila) {
  if (col >= filas.size()) throw Error(9, "Subscript out of range");
  return filas[col][fila];
}

}  // namespace

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
  Pasos p(TratamientoErroresGeneralEn("ArmarTreeVFamilias"));
  ado::Recordset rs;
  std::vector<std::vector<Variant>> filas;
  if (IniciarArbol(TreeV, p)) {
    p([&] {
      // The relative of a code is the greatest code that sorts before it and is shorter. With 01,
      // 0101, 0102 and 02, the relative of 0102 is 01, while 02 gets null because 01 is no
      // shorter. The outer ORDER BY puts a parent before its children, so its node exists when
      // they are added. Empty codes are left out; their key would equal the root's.
      SQL = "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ";
      SQL += "(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ";
      SQL += " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) ";
      SQL += " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia";
    });
    if (!p.Salio() && LeerFilas(SQL, rs, filas, p)) {
      for (size_t i = 0; i < NumFilas(filas) && !p.Salio(); ++i) {
        p([&] {
          std::string codigo = Celda(filas, 0, i).Texto();
          const Variant& relativo = Celda(filas, 2, i);
          std::string padre = relativo.IsNull() ? "A" : "A" + relativo.Texto();
          TreeV.Nodes.Add(padre, ui::tvwChild, "A" + codigo, codigo + " - " + Celda(filas, 1, i).Texto());
        });
      }
    }
  }
  // Reached on the empty and stopped paths too, since the builder has no early return.
  gDbDll().CierraRecordset(rs);
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
  Pasos p(TratamientoErroresGeneralEn("ArmarTreeVAutomatico"));
  ado::Recordset rs;
  std::vector<std::vector<Variant>> filas;
  if (IniciarArbol(TreeV, p) && LeerFilas(SQL, rs, filas, p)) {
    for (size_t i = 0; i < NumFilas(filas) && !p.Salio(); ++i) {
      p([&] {
        std::string codigo = Celda(filas, 0, i).Texto();
        std::string clave = "A" + codigo;
        // The parent is the node with the longest key that begins the new key.
        ui::Node* padre = nullptr;
        // Searches the nodes added so far, so a short code has to come before the longer ones that
        // belong under it. With keys "A", "A1" and "A11" in the tree, code 112 (key "A112") goes
        // under "A11"; code 2 matches only the root.
        for (int k = 1; k <= TreeV.Nodes.Count(); ++k) {
          ui::Node& n = TreeV.Nodes(k);
          if (EmpiezaSinCaso(clave, 0, n.Key()) && (!padre || n.Key().size() > padre->Key().size())) padre = &n;
        }
        // The root's "A" begins every new key, so this happens only when the root is not in the
        // tree.
        if (!padre) throw Error(35601, "Element not found");
        TreeV.Nodes.Add(padre->Index(), ui::tvwChild, clave, codigo + " - " + Celda(filas, 1, i).Texto());
      });
    }
  }
  gDbDll().CierraRecordset(rs);
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
  Pasos p(TratamientoErroresGeneralEn("CmdAceptar_Click"));
  ado::Recordset rs;
  // The upper-case copy serves only to choose the rule; the column itself is read under the name
  // the caller gave.
  const std::string campo = TextoMayusculas(CampoDevuelto);
  // The value of CampoDevuelto in the found row, null read as empty text.
  auto leido = [&] { return gUtilesComunes().ValorSinNulo(rs(CampoDevuelto).Value()); };
  if (!CheckBoxes) {
    std::string codigo;
    p([&] {
      ui::Node* n = TreeV.SelectedItem();
      if (!n) SinObjeto();
      // Drops the "A" of the key: "A0102" gives 0102.
      codigo = n->Key().substr(1);
    });
    p([&] {
      // The code is looked up again and the value is taken from the row found, or is empty text
      // when there is none. A field name outside these three leaves ValorDevuelto as it was.
      if (campo == "IDFAMILIA") {
        ValorDevuelto = gDbDll().ExisteEnTabla("@admin_V_TA_FAMILIAS", codigo, "IDFAMILIA", &rs) ? leido() : Variant("");
      } else if (campo == "IDPOSICION") {
        ValorDevuelto = gDbDll().ExisteEnTabla("MA_POSICIONES", codigo, "IDPOSICION", &rs) ? leido() : Variant("");
      } else if (campo == "CODIGO") {
        // The second table is consulted only when the first lacks the code, so rs holds the row of
        // whichever table matched and leido reads from that one.
        if (gDbDll().ExisteEnTabla("TA_CCOSTO", codigo, "CODIGO", &rs) || gDbDll().ExisteEnTabla("MA_CUENTAS", codigo, "CODIGO", &rs))
          ValorDevuelto = leido();
        else
          ValorDevuelto = Variant("");
      }
    });
  } else {
    for (int k = 1; k <= TreeV.Nodes.Count() && !p.Salio(); ++k) {
      p([&] {
        ui::Node& n = TreeV.Nodes(k);
        // Leaves only this step; the loop goes on with the next node.
        if (!n.Checked()) return;
        std::string codigo = n.Key().substr(1);
        if (!Valores) SinObjeto();
        // Families and plain codes are taken straight from the key. Positions are read back from
        // their table, and a ticked node without a row there is dropped.
        if (campo == "IDFAMILIA" || campo == "CODIGO") {
          Valores->push_back(Trim(codigo));
        } else if (campo == "IDPOSICION") {
          if (gDbDll().ExisteEnTabla("MA_POSICIONES", codigo, "IDPOSICION", &rs)) Valores->push_back(leido().Texto());
        }
      });
    }
  }
  p([&] { Hide(); });
  gDbDll().CierraRecordset(rs);
}

void Lib_FrmCons3Tree::TreeV_DblClick() { CmdAceptar_Click(); }

// Leaves Valores null, not empty, so a caller has to test the pointer before walking the values.
void Lib_FrmCons3Tree::CmdCancelar_Click() {
  Pasos p(Pasos::Saltar);
  p([&] { ValorDevuelto = Variant(""); });
  p([&] { CmpsDevueltos = nullptr; });
  p([&] { Valores = nullptr; });
  p([&] { Hide(); });
}

// Rebuilds the nodes from the current SQL without going through Form_Load, so Valores is kept.
void Lib_FrmCons3Tree::CmdNueva_Click() {
  if (EsConsultaFamilias(SQL))
    ArmarTreeVFamilias();
  else
    ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::CmbSearch_Change(int) { BuscarEnArbol(); }
void Lib_FrmCons3Tree::CmbSearch_Click(int) { BuscarEnArbol(); }

void Lib_FrmCons3Tree::BuscarEnArbol() {
  Pasos p(Pasos::Saltar);
  std::string t;
  size_t largo = 0;
  p([&] { t = CmbSearch(0).Text(); });
  p([&] { largo = LargoTexto(t); });
  bool hallado = false;
  for (int k = 1; k <= TreeV.Nodes.Count() && !hallado; ++k) {
    p([&] {
      ui::Node& n = TreeV.Nodes(k);
      std::string texto = n.Text();
      size_t guion = texto.find('-');
      // Splits "0102 - Bebidas" at the first hyphen into 0102 and Bebidas, so typing either "01"
      // or "beb" finds the node. A text without a hyphen, like the root's, counts wholly as
      // description. With nothing typed, both sides are empty and the first node matches.
      std::string codigo = guion == std::string::npos ? std::string() : Trim(texto.substr(0, guion));
      std::string descripcion = guion == std::string::npos ? Trim(texto) : Trim(texto.substr(guion + 1));
      if (IgualSinCaso(t, Izquierda(codigo, largo)) || IgualSinCaso(t, Izquierda(descripcion, largo))) {
        // Set before the node is touched, so the search ends here even if selecting it fails.
        hallado = true;
        n.Selected(true);
        n.EnsureVisible();
      }
    });
  }
}

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int, int& KeyCode, int) {
  Pasos p(Pasos::Saltar);
  if (KeyCode == ui::vbKeyF5) {
    std::string condicion;
    // Cleared first, or a query without ORDER BY would get the clause of an earlier search.
    p([&] { SQLOrden.clear(); });
    p([&] {
      size_t orden = BuscarSinCaso(SQL, "order by");
      if (orden != std::string::npos) {
        SQLOrden = SQL.substr(orden);
        SQLBase = SQL.substr(0, orden);
      } else {
        SQLBase = SQL;
      }
    });
    p([&] { condicion = std::string("Descripcion") + " like " + Entrecomillar("%" + CmbSearch(0).Text() + "%") + " "; });
    // The condition goes between the body and the ORDER BY: "SELECT ... FROM T ORDER BY Codigo"
    // becomes "SELECT ... FROM T where Descripcion like ... ORDER BY Codigo". It uses the text
    // typed in the combo, which is why the combo is blanked only afterwards.
    p([&] { SQL = SQLBase + (ContieneSinCaso(SQL, "where") ? " and " : " where ") + condicion + SQLOrden; });
    p([&] { CmbSearch(0).Text(""); });
    p([&] { SQLBase = SQL; });
    p([&] { Form_Load(); });
  } else if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown ||
             KeyCode == ui::vbKeyPageUp) {
    p([&] { TreeV.SetFocus(); });
  }
}

void Lib_FrmCons3Tree::TreeV_NodeCheck(ui::Node& Node) {
  // Each level takes its parent's state, down to six levels below the ticked node.
  std::vector<ui::Node*> nivel{&Node};
  // Works level by level: the nodes set in one pass are the parents of the next, so each already
  // has its new state when its children copy it. Deeper nodes keep theirs.
  for (int profundidad = 1; profundidad <= 6 && !nivel.empty(); ++profundidad) {
    std::vector<ui::Node*> siguiente;
    for (ui::Node* padre : nivel)
      for (ui::Node* hijo = padre->Child(); hijo; hijo = hijo->Next()) {
        hijo->Checked(padre->Checked());
        siguiente.push_back(hijo);
      }
    nivel = std::move(siguiente);
  }
}

void Lib_FrmCons3Tree::Form_Unload(int&) {
  try {
    TreeV.Nodes.Clear();
  } catch (const Error& e) {
    MsgBox(e.Description, vb::Critical, "Aviso al Operador");
  }
}

}  // namespace kes
