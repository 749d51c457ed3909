#pragma once
// ListView in report view: column headers, list items with sub-items, per-cell bold and
// colour, check boxes, sorting by a column, label editing that the form can cancel.
// Indexes of ColumnHeaders, ListItems and SubItems are 1-based as in VB. Items are kept
// in a model, so large lists load quickly; a list can also show rows kept elsewhere (an
// OrigenFilas), asking for each cell when it is drawn or read.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/ui/control.h"

namespace kes::ui {

class ListView;
class ListItem;
class ImageList;

// A cell as shown: its text, bold, and colour (-1: the list's own).
struct CeldaLista {
  std::string texto;
  bool negrita = false;
  long color = -1;
};

// Rows a list shows without an item each: the list asks for a cell when it draws or reads it,
// and makes a row's ListItem (from its cells) only when code asks for that item. Celda must
// not throw. The list owns its source until its rows are cleared or replaced.
class OrigenFilas {
 public:
  virtual ~OrigenFilas() = default;
  virtual int Filas() const = 0;
  // Row fila (0-based, in the source's order), column columna (0: the item's text).
  virtual void Celda(int fila, int columna, CeldaLista& celda) const = 0;
};

class ColumnHeader {
 public:
  int Index() const { return index_; }
  const std::string& Key() const { return key_; }
  std::string Text() const { return text_; }
  void Text(const std::string& t);
  int Width() const;  // twips
  void Width(int twips);
  // Twips that show the caption whole.
  int AnchoEncabezado() const;
  int Left() const;   // twips, from the list's left edge
  int Position() const;  // display order, 1-based
  void Position(int p);
  int Alignment() const { return alignment_; }
  void Alignment(int a);
  const std::string& Tag() const { return tag_; }
  void Tag(std::string t) { tag_ = std::move(t); }

 private:
  friend class ListView;
  ListView* lv_ = nullptr;
  int index_ = 0;
  std::string key_, text_, tag_;
  int alignment_ = lvwColumnLeft;
};

// A cell of an item: column 1 is the item's text, columns 2.. its sub-items.
class ListSubItem {
 public:
  ListSubItem(ListItem* item, int columna) : item_(item), col_(columna) {}
  int Index() const { return col_; }
  std::string Text() const;
  void Text(const std::string& t);
  bool Bold() const;
  void Bold(bool b);
  long ForeColor() const;
  void ForeColor(long c);

 private:
  ListItem* item_;
  int col_;
};

class ListItem {
 public:
  int Index() const;
  const std::string& Key() const { return key_; }
  std::string Text() const { return Celda(0).texto; }
  void Text(std::string t);
  // Sub-item i (1 to the column count minus 1).
  std::string SubItems(int i) const;
  void SubItems(int i, std::string t);
  ListSubItem ListSubItems(int i);
  bool Bold() const { return Celda(0).negrita; }
  void Bold(bool b);
  long ForeColor() const;
  void ForeColor(long c);
  bool Checked() const { return checked_; }
  void Checked(bool c);
  // Pictures by index (1-based) in the list's Icons and SmallIcons; 0 for none. Without
  // the image list: error 35613.
  int Icon() const { return icon_; }
  void Icon(int index);
  int SmallIcon() const { return small_icon_; }
  void SmallIcon(int index);
  bool Selected() const;
  void Selected(bool s);
  const std::string& Tag() const { return tag_; }
  void Tag(std::string t) { tag_ = std::move(t); }
  void EnsureVisible();
  ListView& Parent() const { return *lv_; }

 private:
  friend class ListView;
  friend class ListSubItem;
  using CeldaDatos = CeldaLista;
  const CeldaDatos& Celda(int c) const;
  CeldaDatos& CeldaEscritura(int c);
  void Cambio(int columna);
  ListView* lv_ = nullptr;
  int fila_ = 0;
  std::string key_, tag_;
  std::vector<CeldaDatos> celdas_;
  bool checked_ = false;
  int icon_ = 0, small_icon_ = 0;
};

template <class... I>
struct EventosListView : EventosControl<I...> {
  std::function<void(I..., ColumnHeader&)> ColumnClick;
  std::function<void(I..., ListItem&)> ItemClick, ItemCheck;
  std::function<void(I..., int& Cancel)> BeforeLabelEdit;
  std::function<void(I..., int& Cancel, const std::string& NewString)> AfterLabelEdit;
};

class ListView : public ControlDe<EventosListView> {
 public:
  class Columnas {
   public:
    ColumnHeader& Add(int index = -1, const std::string& key = "", const std::string& text = "", int width = -1,
                      int alignment = lvwColumnLeft);
    ColumnHeader& operator()(int index) const;
    ColumnHeader& operator()(const std::string& key) const;
    int Count() const { return static_cast<int>(cols_.size()); }
    void Remove(int index);
    void Clear();

   private:
    friend class ListView;
    friend class ColumnHeader;
    ListView* lv_ = nullptr;
    std::vector<std::unique_ptr<ColumnHeader>> cols_;
  };
  class Elementos {
   public:
    ListItem& Add(int index = -1, const std::string& key = "", std::string text = "");
    ListItem& operator()(int index) const;
    ListItem& operator()(const std::string& key) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Remove(int index);
    void Clear();
    // The rows of `origen` in place of every item; the rows of `marcadas` (0-based, in the
    // source's order) are ticked items from the start.
    void Origen(std::unique_ptr<OrigenFilas> origen, const std::vector<int>& marcadas = {});
    // Row index's text (columna 0) or sub-item columna, as shown, without making an item.
    std::string Texto(int index, int columna) const;
    // Whether row index is ticked, without making an item.
    bool Marcado(int index) const;
    // Items that exist: of a source's rows, only those code asked for.
    int Creados() const;

   private:
    friend class ListView;
    friend class ListItem;
    ListItem& Item(size_t fila) const;  // made from the source's row when it does not exist
    const CeldaLista& CeldaDe(size_t fila, int columna) const;
    void Indice(int index) const;  // 35600 out of bounds
    ListView* lv_ = nullptr;
    mutable std::vector<std::unique_ptr<ListItem>> items_;
    std::unordered_map<std::string, ListItem*> claves_;
    std::unique_ptr<OrigenFilas> origen_;
    std::vector<int> filas_origen_;  // per row with a source: its source row, -1 for an added item
    // The last source cell asked for, as the view asks for it once per role.
    mutable int cache_fila_ = -1, cache_columna_ = -1;
    mutable CeldaLista cache_;
  };

  ListView(Contenedor* padre, std::string nombre);
  ~ListView() override;
  const char* TypeName() const override { return "ListView"; }

  Columnas ColumnHeaders;
  Elementos ListItems;

  bool Checkboxes() const { return checkboxes_; }
  void Checkboxes(bool c);
  bool Sorted() const { return sorted_; }
  void Sorted(bool s);
  int SortKey() const { return sort_key_; }  // 0-based column
  void SortKey(int k);
  int SortOrder() const { return sort_order_; }
  void SortOrder(int o);
  int LabelEdit() const { return label_edit_; }
  void LabelEdit(int l);
  bool GridLines() const { return grid_lines_; }
  void GridLines(bool g);
  bool FullRowSelect() const { return full_row_select_; }
  void FullRowSelect(bool f) { full_row_select_ = f; }
  bool HideSelection() const { return hide_selection_; }
  void HideSelection(bool h) { hide_selection_ = h; }
  bool HideColumnHeaders() const;
  void HideColumnHeaders(bool h);
  // The items' pictures (not owned; they must outlive the list's use of them). The report
  // view shows the small icon beside the item's text.
  kes::ui::ImageList* Icons() const { return icons_; }
  void Icons(kes::ui::ImageList* il) { icons_ = il; }
  kes::ui::ImageList* SmallIcons() const { return small_icons_; }
  void SmallIcons(kes::ui::ImageList* il);
  // The selected item, nullptr when none.
  ListItem* SelectedItem() const;
  void SelectedItem(ListItem* item);
  void StartLabelEdit();

  bool AlEvento(QObject* w, QEvent* e) override;

 protected:
  std::string SelectorEstilo() const override { return "QTreeView"; }
  std::string ReglasExtra() const override;
  bool FondoVentana() const override { return true; }

 private:
  friend class ListItem;
  friend class ColumnHeader;
  friend class Columnas;
  friend class Elementos;
  struct Datos;
  std::unique_ptr<Datos> d_;
  void Sincronizar() const;
  void MarcarOrden();
  void Renumerar(size_t desde = 0);
  void AlClicColumna(int columna);
  void AlClicItem(ListItem& item);
  void AlMarcar(ListItem& item);
  bool AlEmpezarEdicion();
  void AlTerminarEdicion(ListItem& item, const std::string& nuevo);
  bool checkboxes_ = false, sorted_ = false, grid_lines_ = false, full_row_select_ = false, hide_selection_ = true;
  int sort_key_ = 0, sort_order_ = lvwAscending, label_edit_ = lvwAutomatic;
  kes::ui::ImageList* icons_ = nullptr;
  kes::ui::ImageList* small_icons_ = nullptr;
};

}  // namespace kes::ui
