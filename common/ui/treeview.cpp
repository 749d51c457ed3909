/*
 * Presents a QTreeWidget as a VB-style tree whose nodes are reached by index or key. A Node and
 * its QTreeWidgetItem refer to each other: Nodos owns the Node, the widget owns the item, and the
 * item keeps the Node's address in Qt::UserRole, where NodoDe reads it back. Qt signals pass
 * through NodoDe and come out as the control's events. Changes made by code hold a Silencio on
 * silencio_, which the change handlers check, so they raise no events. Label edits are intercepted
 * twice, by Arbol before the editor opens and by Editor before the text is stored.
 */
#include "common/ui/treeview.h"

#include <QBrush>
#include <QEvent>
#include <QHeaderView>
#include <QMetaProperty>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

namespace {

constexpr auto kEdicionAutomatica = QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;

// The tree asks the control before an edit starts.
class Arbol : public QTreeWidget {
 public:
  Arbol(std::function<bool()> empezar, QWidget* padre) : QTreeWidget(padre), empezar_(std::move(empezar)) {}
  using QTreeWidget::edit;

 protected:
  // QAbstractItemView also calls this for triggers that are not enabled, so t is checked against
  // editTriggers() before the control is asked; otherwise an ordinary click would raise
  // BeforeLabelEdit. SelectedClicked is left out because asking both then and after the delay
  // would raise the event twice for one edit.
  bool edit(const QModelIndex& i, EditTrigger t, QEvent* e) override {
    // A click on the selected node only arms a delayed edit, which comes back with AllEditTriggers.
    bool abre = i.isValid() && state() != EditingState &&
                (t == AllEditTriggers || ((editTriggers() & t) && t != SelectedClicked));
    if (abre) {
      // Starts false, so the edit is refused unless the callback completes and returns true.
      bool seguir = false;
      Proteger([&] { seguir = empezar_(); });
      if (!seguir) return false;
    }
    return QTreeWidget::edit(i, t, e);
  }

 private:
  std::function<bool()> empezar_;
};

// The edited text reaches the node only when the control does not cancel it.
class Editor : public QStyledItemDelegate {
 public:
  Editor(std::function<void(QTreeWidgetItem*, const std::string&)> terminar, QTreeWidget* arbol)
      : QStyledItemDelegate(arbol), arbol_(arbol), terminar_(std::move(terminar)) {}
  // Nothing is written to the model here: the item keeps its old text until terminar_ sets the new
  // one. The text is read through the editor's user property, so no particular editor class is
  // assumed.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
    const QByteArray propiedad = editor->metaObject()->userProperty().name();
    const std::string nuevo = S(editor->property(propiedad.constData()).toString());
    if (QTreeWidgetItem* item = arbol_->itemFromIndex(i)) Proteger([&] { terminar_(item, nuevo); });
  }

 private:
  QTreeWidget* arbol_;
  std::function<void(QTreeWidgetItem*, const std::string&)> terminar_;
};

}  // namespace

struct TreeView::Datos {
  Arbol* arbol = nullptr;
  bool raton = false;  // a mouse press is being handled
};

TreeView::TreeView(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)), d_(new Datos) {
  Nodes.tv_ = this;
  auto* a = new Arbol([this] { return AlEmpezarEdicion(); }, padre->Superficie());
  d_->arbol = a;
  a->setColumnCount(1);
  a->setHeaderHidden(true);
  // Undecorated roots and NoEditTriggers match the initial line_style_ (0) and label_edit_
  // (tvwManual); a change to either default must be made in both places.
  a->setRootIsDecorated(false);
  a->setSelectionMode(QAbstractItemView::SingleSelection);
  a->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // setItemDelegate does not take ownership; the delegate is freed because the tree is its parent.
  a->setItemDelegate(new Editor(
      [this](QTreeWidgetItem* i, const std::string& nuevo) {
        if (Node* n = NodoDe(i)) AlTerminarEdicion(*n, nuevo);
      },
      a));
  a->setExpandsOnDoubleClick(true);
  Iniciar(a, 3015, 2295);
  // A QTreeWidget receives its mouse events in the viewport, which is the widget AlEvento tests
  // for.
  RegistrarWidget(a->viewport());
  // Qt emits itemChanged for text, font and colour changes too. Comparing the box with checked_
  // lets through only a real change of the mark, and checked_ is updated first so that a NodeCheck
  // handler reads the new value.
  QObject::connect(a, &QTreeWidget::itemChanged, a, [this](QTreeWidgetItem* i, int) {
    if (silencio_ || !checkboxes_) return;
    Node* n = NodoDe(i);
    if (!n) return;
    bool marcado = i->checkState(0) == Qt::Checked;
    if (marcado == n->checked_) return;
    n->checked_ = marcado;
    Proteger([this, n] { AlMarcarNodo(*n); });
  });
  QObject::connect(a, &QTreeWidget::itemClicked, a, [this](QTreeWidgetItem* i, int) {
    if (Node* n = NodoDe(i)) Proteger([this, n] { AlClicNodo(*n); });
  });
  QObject::connect(a, &QTreeWidget::currentItemChanged, a, [this](QTreeWidgetItem* i, QTreeWidgetItem*) {
    // During a mouse press the current item changes before itemClicked arrives, so this path is
    // skipped and one click raises one NodeClick. It serves moves made with the keyboard.
    if (silencio_ || d_->raton || !i) return;
    if (Node* n = NodoDe(i)) Proteger([this, n] { AlClicNodo(*n); });
  });
  QObject::connect(a, &QTreeWidget::itemExpanded, a, [this](QTreeWidgetItem* i) {
    if (silencio_) return;
    if (Node* n = NodoDe(i)) Proteger([this, n] { KES_DISPARAR(Expand, *n); });
  });
  QObject::connect(a, &QTreeWidget::itemCollapsed, a, [this](QTreeWidgetItem* i) {
    if (silencio_) return;
    if (Node* n = NodoDe(i)) Proteger([this, n] { KES_DISPARAR(Collapse, *n); });
  });
}

// Defined here because unique_ptr needs the complete Datos to delete it, and the header only
// declares that struct.
TreeView::~TreeView() = default;

bool TreeView::AlEvento(QObject* w, QEvent* e) {
  if (w == d_->arbol->viewport()) {
    // Qt delivers the second press of a double click as MouseButtonDblClick instead of a press, so
    // both types set the flag.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) d_->raton = true;
    if (e->type() == QEvent::MouseButtonRelease) d_->raton = false;
  }
  return false;
}

// A null item gives nullptr, so callers such as Parent can pass the result of a Qt lookup without
// testing it.
Node* TreeView::NodoDe(QTreeWidgetItem* i) const {
  return i ? reinterpret_cast<Node*>(i->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TreeView::AlClicNodo(Node& n) { KES_DISPARAR(NodeClick, n); }
void TreeView::AlMarcarNodo(Node& n) { KES_DISPARAR(NodeCheck, n); }

// cancel starts at 0, so the edit goes ahead unless a handler changes it; any other value stops
// it.
bool TreeView::AlEmpezarEdicion() {
  int cancel = 0;
  KES_DISPARAR(BeforeLabelEdit, cancel);
  return cancel == 0;
}

void TreeView::AlTerminarEdicion(Node& n, const std::string& nuevo) {
  int cancel = 0;
  KES_DISPARAR(AfterLabelEdit, cancel, nuevo);
  if (!cancel) n.Text(nuevo);
}

void TreeView::LabelEdit(int l) {
  label_edit_ = l;
  d_->arbol->setEditTriggers(l == tvwAutomatic ? kEdicionAutomatica : QAbstractItemView::NoEditTriggers);
}

// The one-argument edit enters Arbol::edit with AllEditTriggers, so the editor can open even under
// tvwManual, and BeforeLabelEdit can still cancel it.
void TreeView::StartLabelEdit() {
  QTreeWidgetItem* i = d_->arbol->currentItem();
  if (i) d_->arbol->edit(d_->arbol->indexFromItem(i));
  detail::RelanzarPendiente();
}

// Removing the boxes clears only the item's check role. checked_ survives in the Node, so showing
// them again restores the earlier marks.
void TreeView::Checkboxes(bool c) {
  checkboxes_ = c;
  Silencio s(silencio_);
  for (auto& n : Nodes.nodos_) {
    if (c)
      n->item_->setCheckState(0, n->checked_ ? Qt::Checked : Qt::Unchecked);
    else
      n->item_->setData(0, Qt::CheckStateRole, QVariant());
  }
}

void TreeView::LineStyle(int l) {
  line_style_ = l;
  d_->arbol->setRootIsDecorated(l == 1);
}

int TreeView::Indentation() const { return ATwips(d_->arbol->indentation()); }
// Rounds to whole pixels, so the value read back can differ: 310 twips become 21 pixels, which
// read as 315.
void TreeView::Indentation(int twips) { d_->arbol->setIndentation(APixeles(twips)); }

Node* TreeView::SelectedItem() const {
  // Selection mode is SingleSelection, so the list holds one item at most.
  auto sel = d_->arbol->selectedItems();
  return sel.isEmpty() ? nullptr : NodoDe(sel.first());
}

void TreeView::SelectedItem(Node* n) {
  if (n) {
    n->Selected(true);
    return;
  }
  Silencio s(silencio_);
  d_->arbol->clearSelection();
}

// ---- nodes ----

Node& TreeView::Nodos::Add(const std::string& relative, int relationship, const std::string& key,
                           const std::string& text) {
  Node* rel = nullptr;
  if (!relative.empty()) {
    auto it = claves_.find(relative);
    if (it == claves_.end()) throw ErrorDe(err::ElementNotFound);
    rel = it->second;
  }
  return Agregar(rel, relationship, key, text);
}

Node& TreeView::Nodos::Add(int relative, int relationship, const std::string& key, const std::string& text) {
  // The index lookup throws IndexOutOfBounds before anything is created.
  return Agregar(&(*this)(relative), relationship, key, text);
}

// Both checks come before any allocation, so a rejected call leaves the tree, nodos_ and claves_
// as they were.
Node& TreeView::Nodos::Agregar(Node* rel, int rel_tipo, const std::string& key, const std::string& text) {
  if (rel_tipo < tvwFirst || rel_tipo > tvwChild) throw ErrorDe(err::InvalidArgument);
  if (!key.empty() && claves_.count(key)) throw ErrorDe(err::KeyNotUnique);
  auto n = std::make_unique<Node>();
  n->tv_ = tv_;
  n->key_ = key;
  auto* item = new QTreeWidgetItem();
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  item->setText(0, Q(text));
  // The address stays valid while nodos_ grows, because the vector moves the unique_ptrs and not
  // the Nodes.
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n.get())));
  n->item_ = item;
  Silencio s(tv_->silencio_);
  if (tv_->checkboxes_) item->setCheckState(0, Qt::Unchecked);
  QTreeWidget* a = tv_->d_->arbol;
  // Without a relative, every relationship other than tvwFirst appends at the top level.
  if (!rel) {
    if (rel_tipo == tvwFirst)
      a->insertTopLevelItem(0, item);
    else
      a->addTopLevelItem(item);
  } else if (rel_tipo == tvwChild) {
    rel->item_->addChild(item);
  } else {
    QTreeWidgetItem* padre = rel->item_->parent();
    int pos = padre ? padre->indexOfChild(rel->item_) : a->indexOfTopLevelItem(rel->item_);
    int cuenta = padre ? padre->childCount() : a->topLevelItemCount();
    // With siblings A, B, C and B as relative (pos 1, cuenta 3), tvwFirst gives 0, tvwLast 3,
    // tvwNext 2 and tvwPrevious 1, which pushes B down.
    int donde = rel_tipo == tvwFirst ? 0 : rel_tipo == tvwLast ? cuenta : rel_tipo == tvwNext ? pos + 1 : pos;
    if (padre)
      padre->insertChild(donde, item);
    else
      a->insertTopLevelItem(donde, item);
  }
  Node& r = *n;
  nodos_.push_back(std::move(n));
  r.indice_ = Count();
  if (!key.empty()) claves_[key] = &r;
  return r;
}

Node& TreeView::Nodos::operator()(int index) const {
  if (index < 1 || index > Count()) throw ErrorDe(err::IndexOutOfBounds);
  return *nodos_[static_cast<size_t>(index - 1)];
}

Node& TreeView::Nodos::operator()(const std::string& key) const {
  auto it = claves_.find(key);
  if (it == claves_.end()) throw ErrorDe(err::ElementNotFound);
  return *it->second;
}

// Collects the subtree, drops its keys, deletes the items and then the Nodes. The order matters:
// the items are needed to find the Nodes, and the Nodes to find their keys.
void TreeView::Nodos::Remove(int index) {
  Node& n = (*this)(index);
  std::vector<QTreeWidgetItem*> borrar;
  std::function<void(QTreeWidgetItem*)> juntar = [&](QTreeWidgetItem* i) {
    borrar.push_back(i);
    for (int k = 0; k < i->childCount(); ++k) juntar(i->child(k));
  };
  juntar(n.item_);
  std::vector<Node*> nodos;
  for (auto* i : borrar) nodos.push_back(tv_->NodoDe(i));
  for (auto* x : nodos)
    if (!x->key_.empty()) claves_.erase(x->key_);
  // Deleting the current item makes Qt choose another, which would otherwise raise NodeClick.
  Silencio s(tv_->silencio_);
  // Deleting an item removes it from the tree and deletes its descendants with it, so only the top
  // one is deleted here.
  delete n.item_;
  nodos_.erase(std::remove_if(nodos_.begin(), nodos_.end(),
                              [&](const std::unique_ptr<Node>& p) {
                                return std::find(nodos.begin(), nodos.end(), p.get()) != nodos.end();
                              }),
               nodos_.end());
  // Keeps Index equal to the position in nodos_ plus one. Removing node 2 and its child 4 out of
  // five turns 1, 3, 5 into 1, 2, 3, so indexes held by callers may change.
  for (size_t i = 0; i < nodos_.size(); ++i) nodos_[i]->indice_ = static_cast<int>(i) + 1;
}

void TreeView::Nodos::Remove(const std::string& key) { Remove((*this)(key).Index()); }

void TreeView::Nodos::Clear() {
  Silencio s(tv_->silencio_);
  // The items go before the Nodes whose addresses they store.
  tv_->d_->arbol->clear();
  nodos_.clear();
  claves_.clear();
}

std::string Node::Text() const { return S(item_->text(0)); }
void Node::Text(const std::string& t) {
  TreeView::Silencio s(tv_->silencio_);
  item_->setText(0, Q(t));
}

void Node::Checked(bool c) {
  // Stored even while check boxes are off; Checkboxes(true) then shows it.
  checked_ = c;
  if (!tv_->checkboxes_) return;
  TreeView::Silencio s(tv_->silencio_);
  item_->setCheckState(0, c ? Qt::Checked : Qt::Unchecked);
}

bool Node::Expanded() const { return item_->isExpanded(); }
void Node::Expanded(bool e) {
  TreeView::Silencio s(tv_->silencio_);
  item_->setExpanded(e);
}

bool Node::Selected() const { return item_->isSelected(); }
void Node::Selected(bool s) {
  TreeView::Silencio g(tv_->silencio_);
  // In single selection mode, making the item current also selects it and deselects the previous
  // one.
  if (s)
    tv_->d_->arbol->setCurrentItem(item_);
  else
    item_->setSelected(false);
}

bool Node::Bold() const { return item_->font(0).bold(); }
void Node::Bold(bool b) {
  TreeView::Silencio s(tv_->silencio_);
  QFont f = item_->font(0);
  f.setBold(b);
  item_->setFont(0, f);
}

void Node::ForeColor(long c) {
  // Keeps the colour exactly as given, so the getter returns the same number and not one converted
  // back from Qt.
  fore_ = c;
  TreeView::Silencio s(tv_->silencio_);
  item_->setForeground(0, QBrush(detail::ColorQt(c)));
}

int Node::Children() const { return item_->childCount(); }
Node* Node::Child() const { return item_->childCount() ? tv_->NodoDe(item_->child(0)) : nullptr; }

// Top-level items have no parent item, so their position and count come from the widget instead.
Node* Node::Next() const {
  QTreeWidgetItem* p = item_->parent();
  QTreeWidget* a = tv_->d_->arbol;
  int pos = p ? p->indexOfChild(item_) : a->indexOfTopLevelItem(item_);
  int cuenta = p ? p->childCount() : a->topLevelItemCount();
  if (pos + 1 >= cuenta) return nullptr;
  return tv_->NodoDe(p ? p->child(pos + 1) : a->topLevelItem(pos + 1));
}

Node* Node::Previous() const {
  QTreeWidgetItem* p = item_->parent();
  QTreeWidget* a = tv_->d_->arbol;
  int pos = p ? p->indexOfChild(item_) : a->indexOfTopLevelItem(item_);
  if (pos <= 0) return nullptr;
  return tv_->NodoDe(p ? p->child(pos - 1) : a->topLevelItem(pos - 1));
}

Node* Node::Parent() const { return tv_->NodoDe(item_->parent()); }

void Node::EnsureVisible() {
  TreeView::Silencio s(tv_->silencio_);
  // Only ancestors are expanded, not the node itself, and no Expand event is raised for them.
  for (auto* p = item_->parent(); p; p = p->parent()) p->setExpanded(true);
  tv_->d_->arbol->scrollToItem(item_);
}

}  // namespace kes::ui
