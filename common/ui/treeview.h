#pragma once
// TreeView: Nodes.Add(Relative, Relationship, Key, Text) with VB's relationships, nodes by
// 1-based index (order of addition) or key, check boxes, NodeClick, NodeCheck, DblClick, and
// the editing of a node's text (BeforeLabelEdit and AfterLabelEdit may cancel it).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/ui/control.h"

class QTreeWidgetItem;

namespace kes::ui {

class TreeView;

class Node {
 public:
  int Index() const { return indice_; }
  const std::string& Key() const { return key_; }
  std::string Text() const;
  void Text(const std::string& t);
  const std::string& Tag() const { return tag_; }
  void Tag(std::string t) { tag_ = std::move(t); }
  bool Checked() const { return checked_; }
  void Checked(bool c);
  bool Expanded() const;
  void Expanded(bool e);
  bool Selected() const;
  void Selected(bool s);
  bool Bold() const;
  void Bold(bool b);
  long ForeColor() const { return fore_ == -1 ? vbWindowText : fore_; }
  void ForeColor(long c);
  // Number of children, the first child, the next and previous siblings, the parent
  // (nullptr when there is none).
  int Children() const;
  Node* Child() const;
  Node* Next() const;
  Node* Previous() const;
  Node* Parent() const;
  // Expands the ancestors and scrolls the node into view.
  void EnsureVisible();

 private:
  friend class TreeView;
  TreeView* tv_ = nullptr;
  QTreeWidgetItem* item_ = nullptr;
  std::string key_, tag_;
  int indice_ = 0;
  bool checked_ = false;
  long fore_ = -1;
};

template <class... I>
struct EventosTreeView : EventosControl<I...> {
  std::function<void(I..., Node&)> NodeClick, NodeCheck, Expand, Collapse;
  std::function<void(I..., int& Cancel)> BeforeLabelEdit;
  std::function<void(I..., int& Cancel, const std::string& NewString)> AfterLabelEdit;
};

class TreeView : public ControlDe<EventosTreeView> {
 public:
  class Nodos {
   public:
    // No relative: a node at the top level (tvwFirst or tvwLast); with a relative (key or
    // index): tvwFirst/tvwLast among its siblings, tvwNext/tvwPrevious beside it, tvwChild
    // as its last child. Missing relative: error 35601; repeated key: error 35602.
    Node& Add(const std::string& relative = "", int relationship = tvwLast, const std::string& key = "",
              const std::string& text = "");
    Node& Add(int relative, int relationship, const std::string& key = "", const std::string& text = "");
    Node& operator()(int index) const;
    Node& operator()(const std::string& key) const;
    int Count() const { return static_cast<int>(nodos_.size()); }
    // Removes the node and its descendants.
    void Remove(int index);
    void Remove(const std::string& key);
    void Clear();

   private:
    friend class TreeView;
    Node& Agregar(Node* relativo, int relacion, const std::string& key, const std::string& text);
    TreeView* tv_ = nullptr;
    std::vector<std::unique_ptr<Node>> nodos_;
    std::unordered_map<std::string, Node*> claves_;
  };

  TreeView(Contenedor* padre, std::string nombre);
  ~TreeView() override;
  const char* TypeName() const override { return "TreeView"; }

  Nodos Nodes;

  bool Checkboxes() const { return checkboxes_; }
  void Checkboxes(bool c);
  int LineStyle() const { return line_style_; }  // 0 tree lines, 1 root lines
  void LineStyle(int l);
  int Style() const { return style_; }
  void Style(int s) { style_ = s; }
  int Indentation() const;  // twips
  void Indentation(int twips);
  bool HideSelection() const { return hide_selection_; }
  void HideSelection(bool h) { hide_selection_ = h; }
  // tvwAutomatic: a click on the selected node edits its text; tvwManual (the default here):
  // only StartLabelEdit does.
  int LabelEdit() const { return label_edit_; }
  void LabelEdit(int l);
  // Edits the text of the selected node.
  void StartLabelEdit();
  // The selected node, nullptr when none.
  Node* SelectedItem() const;
  void SelectedItem(Node* n);

  bool AlEvento(QObject* w, QEvent* e) override;

 protected:
  std::string SelectorEstilo() const override { return "QTreeWidget"; }
  bool FondoVentana() const override { return true; }

 private:
  friend class Node;
  struct Datos;
  std::unique_ptr<Datos> d_;
  Node* NodoDe(QTreeWidgetItem* i) const;
  void AlClicNodo(Node& n);
  void AlMarcarNodo(Node& n);
  bool AlEmpezarEdicion();
  void AlTerminarEdicion(Node& n, const std::string& nuevo);
  bool checkboxes_ = false, hide_selection_ = true;
  int line_style_ = 0, style_ = 7, label_edit_ = tvwManual;
};

}  // namespace kes::ui
