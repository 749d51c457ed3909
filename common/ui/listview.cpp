/*
 * Presents a list of rows and columns in a QTreeView whose model reads straight from ListItems and
 * ColumnHeaders. Appended rows go into items_ at once but reach the view later, in one batch:
 * MarcarOrden queues a call to Sincronizar, which announces them and applies a pending sort, and
 * methods that depend on row positions call Sincronizar first. Rows may also come from an
 * OrigenFilas; their ListItem is then built on first request, and until that moment cells are read
 * from the origin. Selection changes made by code run under silencio_, so that they raise no
 * ItemClick.
 */
#include "common/ui/listview.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>

#include "common/ui/coleccion.h"
#include "common/ui/controles.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

// The Qt side of the list. The model is a child of the view, and the view is created on the
// container's surface.
struct ListView::Datos {
  // Keeps no copy of the data. For Qt the list has d_->visibles rows, even while items_ already
  // holds more; column 0 is the item's own text and column n its sub-item n.
  class Modelo : public QAbstractTableModel {
   public:
    explicit Modelo(ListView* lv) : lv_(lv) {}
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : lv_->d_->visibles; }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : lv_->ColumnHeaders.Count(); }
    QVariant data(const QModelIndex& i, int role) const override {
      if (!i.isValid() || i.row() >= lv_->d_->visibles) return {};
      const auto fila = static_cast<size_t>(i.row());
      // Null for a row whose ListItem has not been built yet. Such a row paints as unchecked and
      // without icon, so painting does not build items.
      const ListItem* it = lv_->ListItems.items_[fila].get();
      switch (role) {
        case Qt::CheckStateRole:
          if (i.column() != 0 || !lv_->checkboxes_) return {};
          return it && it->checked_ ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: return Alineacion(i.column());
        case Qt::DecorationRole: {
          // Picture indexes start at 1 and 0 means none. An index beyond the current image list
          // draws nothing instead of raising an error inside a paint.
          const ImageList* il = lv_->small_icons_;
          if (!it || i.column() != 0 || !il || it->small_icon_ < 1 || it->small_icon_ > il->ListImages.Count())
            return {};
          return QIcon(il->ListImages(it->small_icon_).Picture().Pixmap());
        }
        // Roles that need the cell go on to the second switch; the others have returned by then,
        // without a read from the origin.
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::FontRole:
        case Qt::ForegroundRole: break;
        default: return {};
      }
      // May refer to the one-cell cache, which the next CeldaDe call can overwrite, so it is used
      // up within this call.
      const CeldaLista& c = lv_->ListItems.CeldaDe(fila, i.column());
      switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return Q(c.texto);
        case Qt::FontRole:
          if (!c.negrita) return {};
          {
            QFont f = lv_->Widget()->font();
            f.setBold(true);
            return f;
          }
        case Qt::ForegroundRole:
          if (c.color == -1) return {};
          return QBrush(detail::ColorQt(c.color));
        default: return {};
      }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
      if (o != Qt::Horizontal || s < 0 || s >= lv_->ColumnHeaders.Count()) return {};
      if (role == Qt::DisplayRole) return Q(lv_->ColumnHeaders(s + 1).Text());
      if (role == Qt::TextAlignmentRole) return Alineacion(s);
      return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
      if (!i.isValid()) return Qt::NoItemFlags;
      Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
      if (i.column() == 0) {
        f |= Qt::ItemIsEditable;
        if (lv_->checkboxes_) f |= Qt::ItemIsUserCheckable;
      }
      return f;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
      if (!i.isValid() || i.row() >= lv_->d_->visibles || i.column() != 0) return false;
      // Item builds the ListItem if need be, since a tick or a new label has to be stored in it.
      ListItem& it = lv_->ListItems.Item(static_cast<size_t>(i.row()));
      if (role == Qt::CheckStateRole) {
        it.checked_ = v.toInt() == Qt::Checked;
        emit dataChanged(i, i, {Qt::CheckStateRole});
        // Raised after the mark is stored and announced, so the handler sees the new state.
        Proteger([&] { lv_->AlMarcar(it); });
        return true;
      }
      if (role == Qt::EditRole) {
        // The model stores nothing itself: AlTerminarEdicion writes the text if the handler lets
        // it through.
        Proteger([&] { lv_->AlTerminarEdicion(it, S(v.toString())); });
        return true;
      }
      return false;
    }
    void Cambio(int fila, int col, const QList<int>& roles = {}) {
      // A row not yet announced needs no signal, as the view reads it afresh when it is inserted.
      // An empty role list tells Qt that any role may have changed.
      if (fila < lv_->d_->visibles) emit dataChanged(index(fila, col), index(fila, col), roles);
    }
    void Todo(const QList<int>& roles) {
      // Column 0 is enough: the check mark and the icon are drawn there.
      if (lv_->d_->visibles > 0) emit dataChanged(index(0, 0), index(lv_->d_->visibles - 1, 0), roles);
    }
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::changePersistentIndexList;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;
    using QAbstractTableModel::persistentIndexList;

   private:
    QVariant Alineacion(int col) const {
      if (col < 0 || col >= lv_->ColumnHeaders.Count()) return {};
      int a = lv_->ColumnHeaders(col + 1).Alignment();
      Qt::Alignment h = a == lvwColumnRight ? Qt::AlignRight : a == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
      return QVariant::fromValue(static_cast<int>(h | Qt::AlignVCenter));
    }
    ListView* lv_;
  };

  class Vista : public QTreeView {
   public:
    Vista(ListView* lv, QWidget* padre) : QTreeView(padre), lv_(lv) {}
    using QTreeView::edit;

   protected:
    bool edit(const QModelIndex& i, EditTrigger t, QEvent* e) override {
      // True when this call would really open an editor. With SelectedClicked Qt just starts a
      // timer and later calls edit again with AllEditTriggers, so leaving that trigger out makes
      // BeforeLabelEdit fire once per edit, not twice.
      bool abre = i.isValid() && i.column() == 0 && state() != EditingState &&
                  (t == AllEditTriggers || ((editTriggers() & t) && t != SelectedClicked));
      if (abre) {
        bool seguir = false;
        Proteger([&] { seguir = lv_->AlEmpezarEdicion(); });
        if (!seguir) return false;
      }
      return QTreeView::edit(i, t, e);
    }

   private:
    ListView* lv_;
  };

  // Whether a style sheet in force on w (its own, an ancestor's or the application's)
  // mentions `que`.
  static bool HojaCon(const QWidget* w, QStringView que) {
    // A plain text search, so a mention in an unrelated rule counts as well; the cost is a fresh
    // measurement, not a wrong size.
    auto con = [que](const QString& hoja) { return hoja.contains(que, Qt::CaseInsensitive); };
    if (con(qApp->styleSheet())) return true;
    for (; w; w = w->parentWidget())
      if (con(w->styleSheet())) return true;
    return false;
  }

  // A caption's size hangs only on its text, the header's font and style and whether a sort
  // indicator is shown, so it is kept: every lookup measures the same captions again, once
  // for its column widths and once for the header's height. Not measured so under a style
  // sheet with rules for sections.
  class Encabezado : public QHeaderView {
   public:
    explicit Encabezado(QWidget* padre) : QHeaderView(Qt::Horizontal, padre) {}

   protected:
    QSize sectionSizeFromContents(int s) const override {
      if (!model() || ConHojaDeEstilo()) return QHeaderView::sectionSizeFromContents(s);
      const QFont fuente = font();
      // The key joins caption, font hash, style address and sort indicator flag, with a null
      // character between the parts that vary in length.
      QString clave = model()->headerData(s, orientation(), Qt::DisplayRole).toString();
      clave += QChar(0);
      clave += QString::number(qHash(fuente), 16);
      clave += QChar(0);
      clave += QString::number(reinterpret_cast<quintptr>(style()), 16);
      clave += isSortIndicatorShown() ? u'1' : u'0';
      // Kept for the whole run (not released at exit, after the application's fonts).
      static auto& medidas = *new QHash<QString, std::pair<QFont, QSize>>;
      auto it = medidas.constFind(clave);
      // Two fonts can share a hash, so the stored font is compared too; on a mismatch the caption
      // is measured again and the entry replaced.
      if (it != medidas.constEnd() && it->first == fuente) return it->second;
      QSize m = QHeaderView::sectionSizeFromContents(s);
      // An icon also affects the size and is not in the key, so such a section is not kept.
      if (model()->headerData(s, orientation(), Qt::DecorationRole).isValid()) return m;
      // Bounds the memory; captions still in use are measured again on demand.
      if (medidas.size() > 4096) medidas.clear();
      medidas.insert(clave, {fuente, m});
      return m;
    }

   private:
    bool ConHojaDeEstilo() const { return HojaCon(this, u"section"); }
  };

  // A cell that does not fit loses its end, unless it sits to the right or begins with blanks:
  // a padded code first loses as many leading blanks as it must, then its start, so that
  // its last digits stay in sight.
  class Delegado : public QStyledItemDelegate {
   public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The view asks for a hint with no width for the height of its rows (uniform rows take
    // the first row's). A line of Latin text is as high as its font makes it, whatever it
    // says, so that height is kept by font, style and what the cell shows, instead of laying
    // out each cell's text at every layout of the rows.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
      if (opcion.rect.width() != -1 || i.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(opcion, i);
      QStyleOptionViewItem o = opcion;
      initStyleOption(&o, i);
      const QStyle* st = o.widget ? o.widget->style() : QApplication::style();
      // Printable ASCII and Latin-1. Other characters may be drawn with a substitute font of
      // another height, so such texts are measured each time. An empty text passes, and the key
      // tells it apart.
      const bool linea = std::all_of(o.text.cbegin(), o.text.cend(), [](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0x7F) || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
      });
      if (!linea || HojaCon(o.widget, u"item")) return st->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), o.widget);
      // Kept for the whole run, as the header's captions.
      static auto& altos = *new std::vector<std::pair<Alto, QSize>>;
      // The kept size has the width of whichever text was measured first. Just its height holds
      // for other cells, which is what a request of width -1 is after.
      const Alto clave{o.font, st, o.features, o.decorationSize, o.checkState, o.text.isEmpty()};
      for (const auto& [k, m] : altos)
        if (k == clave) return m;
      const QSize m = st->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), o.widget);
      // The search above is linear, so the table is kept short.
      if (altos.size() > 64) altos.clear();
      altos.emplace_back(clave, m);
      return m;
    }

   protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
      QStyledItemDelegate::initStyleOption(o, i);
      const bool blancos = o->text.startsWith(u' ');
      // Eliding on the left keeps the end of the text in view.
      if (blancos || (o->displayAlignment & Qt::AlignRight)) o->textElideMode = Qt::ElideLeft;
      if (!blancos || !o->rect.isValid()) return;  // a size hint measures the whole text
      const QStyle* st = o->widget ? o->widget->style() : QApplication::style();
      const int margen = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o->widget) + 1;
      // The room the style leaves for the text, less the margin on both sides.
      const qreal ancho = st->subElementRect(QStyle::SE_ItemViewItemText, o, o->widget).width() - 2 * margen;
      const QFontMetricsF medida(o->font);
      qsizetype quitar = 0;
      // Drops one blank at a time until the rest fits. In a fixed-width font, three blanks and
      // "00123" in room for six characters lose two blanks; in room for four they lose all three,
      // and the left elision then leaves an ellipsis and "123".
      while (quitar < o->text.size() && o->text[quitar] == u' ' && medida.horizontalAdvance(o->text.mid(quitar)) > ancho)
        ++quitar;
      o->text.remove(0, quitar);
    }

    struct Alto {
      QFont fuente;
      const QStyle* estilo;
      QStyleOptionViewItem::ViewItemFeatures que;
      QSize decoracion;
      Qt::CheckState marca;
      bool vacio;
      // Compares member by member, so a field added to Alto becomes part of the key by itself.
      bool operator==(const Alto&) const = default;
    };
  };

  Modelo* modelo = nullptr;
  Vista* vista = nullptr;
  int visibles = 0;  // rows the model has announced
  // Set when rows may be out of order; the next Sincronizar clears it and sorts if sorted_ is on.
  bool orden_sucio = false;
  // A queued Sincronizar is waiting. A thousand calls to Add in one event turn thus queue a single
  // call.
  bool programado = false;
  // The view's current row noted at the mouse press, for the clicked slot to compare with.
  int fila_al_presionar = -1;
};

ListView::ListView(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)), d_(new Datos) {
  ColumnHeaders.lv_ = this;
  ListItems.lv_ = this;
  d_->vista = new Datos::Vista(this, padre->Superficie());
  d_->modelo = new Datos::Modelo(this);
  auto* v = d_->vista;
  auto* h = new Datos::Encabezado(v);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Goes in before the model and the header settings below, which act on whatever header the view
  // has by then.
  v->setHeader(h);
  v->setModel(d_->modelo);
  d_->modelo->setParent(v);
  v->setItemDelegate(new Datos::Delegado(v));
  v->setRootIsDecorated(false);
  v->setItemsExpandable(false);
  // Lets the view measure one row and use its height for the rest, which is also what
  // Delegado::sizeHint counts on.
  v->setUniformRowHeights(true);
  v->setAllColumnsShowFocus(true);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  v->header()->setStretchLastSection(false);
  v->header()->setSectionsClickable(true);
  v->header()->setSectionsMovable(true);
  v->header()->setDefaultSectionSize(APixeles(1440));
  Iniciar(v, 3015, 2295);
  // Mouse events of a scroll area arrive at its viewport, and AlEvento looks for them there.
  RegistrarWidget(v->viewport());
  QObject::connect(v->header(), &QHeaderView::sectionClicked, v,
                   [this](int s) { Proteger([this, s] { AlClicColumna(s); }); });
  // Covers moves to another row, by mouse or keyboard. setModel gives the view a new selection
  // model, so this connection has to come after it.
  QObject::connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, v,
                   [this](const QModelIndex& actual, const QModelIndex&) {
                     if (silencio_ || !actual.isValid() || actual.row() >= d_->visibles) return;
                     Proteger([&] { AlClicItem(ListItems.Item(static_cast<size_t>(actual.row()))); });
                   });
  // Covers a click on the row that was already current, where no row change is signalled. With row
  // 1 current, clicking row 3 raises ItemClick through the slot above, and here 3 differs from the
  // noted 1; clicking row 3 again finds them equal and raises it here.
  QObject::connect(v, &QAbstractItemView::clicked, v, [this](const QModelIndex& i) {
    if (!i.isValid() || i.row() != d_->fila_al_presionar || i.row() >= d_->visibles) return;
    Proteger([&] { AlClicItem(ListItems.Item(static_cast<size_t>(i.row()))); });
  });
}

ListView::~ListView() = default;

bool ListView::AlEvento(QObject* w, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && w == d_->vista->viewport())
    d_->fila_al_presionar = d_->vista->currentIndex().row();
  return false;
}

void ListView::AlClicColumna(int s) {
  if (s < 0 || s >= ColumnHeaders.Count()) return;
  KES_DISPARAR(ColumnClick, ColumnHeaders(s + 1));
}
void ListView::AlClicItem(ListItem& item) { KES_DISPARAR(ItemClick, item); }
void ListView::AlMarcar(ListItem& item) { KES_DISPARAR(ItemCheck, item); }
// A handler refuses the edit by setting cancel to anything but 0; Vista::edit then opens no
// editor.
bool ListView::AlEmpezarEdicion() {
  int cancel = 0;
  KES_DISPARAR(BeforeLabelEdit, cancel);
  return cancel == 0;
}
// While the handler runs the item still has its old text; a non-zero cancel keeps it.
void ListView::AlTerminarEdicion(ListItem& item, const std::string& nuevo) {
  int cancel = 0;
  KES_DISPARAR(AfterLabelEdit, cancel, nuevo);
  if (!cancel) item.Text(nuevo);
}

std::string ListView::ReglasExtra() const {
  // The rules below contain the word "item", which Delegado looks for in the style sheets before
  // it relies on its kept heights.
  if (!grid_lines_) return {};
  // A styled item draws its own background, so the selection needs a rule of its own.
  return " QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
         " QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }";
}

// Announces appended rows and applies a pending sort.
void ListView::Sincronizar() const {
  // Reading methods are const but must see the final rows, so the pending work is done here on
  // their behalf.
  auto* yo = const_cast<ListView*>(this);
  auto& d = *d_;
  auto& items = yo->ListItems.items_;
  // Inserting and reordering can move the current row, which is no click by the user.
  Silencio s(yo->silencio_);
  int total = static_cast<int>(items.size());
  if (d.visibles < total) {
    // Qt wants the old row count until beginInsertRows has run, so visibles is raised between the
    // two calls.
    d.modelo->beginInsertRows(QModelIndex(), d.visibles, total - 1);
    d.visibles = total;
    d.modelo->endInsertRows();
  }
  if (!d.orden_sucio) return;
  d.orden_sucio = false;
  if (!sorted_ || items.size() < 2) return;
  emit d.modelo->layoutAboutToBeChanged();
  // The view's selection and current row live in these indexes; they are remapped below so that
  // they follow their items.
  QModelIndexList viejos = d.modelo->persistentIndexList();
  const int col = sort_key_;
  auto& elementos = yo->ListItems;
  std::vector<std::pair<QString, size_t>> claves;  // each row's key and its place before
  claves.reserve(items.size());
  // Keys are converted once per row instead of at each comparison, and CeldaDe reads them without
  // building any ListItem.
  for (size_t k = 0; k < items.size(); ++k) claves.emplace_back(Q(elementos.CeldaDe(k, col).texto), k);
  bool desc = sort_order_ == lvwDescending;
  // Rows with equal keys keep their order in both directions, because descending reverses the test
  // and not the result: "b", "A", "a" sorts to "A", "a", "b" and, descending, to "b", "A", "a".
  std::stable_sort(claves.begin(), claves.end(), [desc](const auto& a, const auto& b) {
    int c = QString::compare(a.first, b.first, Qt::CaseInsensitive);
    return desc ? c > 0 : c < 0;
  });
  std::vector<std::unique_ptr<ListItem>> ordenados(items.size());
  std::vector<int> filas_origen(elementos.filas_origen_.size());
  std::vector<int> nueva(items.size());  // the new place of each row
  for (size_t k = 0; k < claves.size(); ++k) {
    // If the first key came from row 2, antes is 2: that item moves to the top and nueva[2]
    // becomes 0. Its origin row number moves along, or an unbuilt row would show another row's
    // cells.
    const size_t antes = claves[k].second;
    ordenados[k] = std::move(items[antes]);
    if (!filas_origen.empty()) filas_origen[k] = elementos.filas_origen_[antes];
    nueva[antes] = static_cast<int>(k);
  }
  items = std::move(ordenados);
  elementos.filas_origen_ = std::move(filas_origen);
  yo->Renumerar();
  QModelIndexList nuevos;
  for (const QModelIndex& v : viejos)
    nuevos.push_back(v.row() < total ? d.modelo->index(nueva[static_cast<size_t>(v.row())], v.column()) : QModelIndex());
  // Comes after the rows are in place and before layoutChanged, when the view starts reading
  // again.
  d.modelo->changePersistentIndexList(viejos, nuevos);
  emit d.modelo->layoutChanged();
}

void ListView::MarcarOrden() {
  // Without sorting the call is still queued, since it is also what announces appended rows.
  if (sorted_) d_->orden_sucio = true;
  if (d_->programado) return;
  d_->programado = true;
  // The view is the context object, so Qt drops the queued call if the view is destroyed first.
  QMetaObject::invokeMethod(
      d_->vista,
      [this] {
        d_->programado = false;
        Sincronizar();
      },
      Qt::QueuedConnection);
}

// Unbuilt rows have no number to update; Item gives them theirs when it builds them.
void ListView::Renumerar(size_t desde) {
  auto& items = ListItems.items_;
  for (size_t i = desde; i < items.size(); ++i)
    if (items[i]) items[i]->fila_ = static_cast<int>(i);
}

void ListView::Checkboxes(bool c) {
  checkboxes_ = c;
  Sincronizar();
  d_->modelo->Todo({Qt::CheckStateRole});
  d_->vista->viewport()->update();
}

// Turning the sort off leaves the rows in the order they have.
void ListView::Sorted(bool s) {
  sorted_ = s;
  if (s) {
    d_->orden_sucio = true;
    Sincronizar();
  }
}
// Counts from 0, the item's text. A key past the last column is accepted: the cells read as empty,
// compare equal and leave the order alone.
void ListView::SortKey(int k) {
  if (k < 0) throw ErrorDe(err::InvalidPropertyValue);
  sort_key_ = k;
  if (sorted_) {
    d_->orden_sucio = true;
    Sincronizar();
  }
}
void ListView::SortOrder(int o) {
  sort_order_ = o;
  if (sorted_) {
    d_->orden_sucio = true;
    Sincronizar();
  }
}

// In any mode but automatic no click or key opens the editor; StartLabelEdit still does, as it
// passes AllEditTriggers.
void ListView::LabelEdit(int l) {
  label_edit_ = l;
  d_->vista->setEditTriggers(l == lvwAutomatic ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers);
}

void ListView::GridLines(bool g) {
  grid_lines_ = g;
  AplicarEstilo();
}

bool ListView::HideColumnHeaders() const { return d_->vista->header()->isHidden(); }
void ListView::HideColumnHeaders(bool h) { d_->vista->header()->setHidden(h); }

// Null when nothing is selected. The pointer survives later sorts, which move the owning pointers
// and not the items; removing the item ends it.
ListItem* ListView::SelectedItem() const {
  Sincronizar();
  auto filas = d_->vista->selectionModel()->selectedRows();
  if (filas.isEmpty()) return nullptr;
  int f = filas.first().row();
  return f < ListItems.Count() ? &ListItems.Item(static_cast<size_t>(f)) : nullptr;
}

void ListView::SelectedItem(ListItem* item) {
  if (item) {
    item->Selected(true);
    return;
  }
  // Clears the selection but not Qt's current row.
  Silencio s(silencio_);
  d_->vista->selectionModel()->clearSelection();
}

void ListView::StartLabelEdit() {
  Sincronizar();
  auto i = d_->vista->currentIndex();
  // The current index may be in another column, and column 0 is the editable one.
  if (i.isValid()) d_->vista->edit(d_->modelo->index(i.row(), 0));
  detail::RelanzarPendiente();
}

// ---- column headers ----

ColumnHeader& ListView::Columnas::Add(int index, const std::string& key, const std::string& text, int width,
                                      int alignment) {
  int n = Count();
  // Accepts -1 to append, or 1 to n + 1. The checks come before beginInsertColumns, because an
  // error thrown after it would leave the model in the middle of an insertion.
  if (index < -1 || index == 0 || index > n + 1) throw ErrorDe(err::IndexOutOfBounds);
  if (index == -1) index = n + 1;
  coleccion::ExigeClaveUnica(cols_, key);
  auto c = std::make_unique<ColumnHeader>();
  c->lv_ = lv_;
  c->key_ = key;
  c->text_ = text;
  c->alignment_ = alignment;
  lv_->d_->modelo->beginInsertColumns(QModelIndex(), index - 1, index - 1);
  ColumnHeader& r = coleccion::Inserta(cols_, index, std::move(c), [](ColumnHeader& e, int i) { e.index_ = i; });
  lv_->d_->modelo->endInsertColumns();
  // The header has no section to resize until the insertion has ended.
  r.Width(width < 0 ? 1440 : width);
  return r;
}

ColumnHeader& ListView::Columnas::operator()(int index) const { return coleccion::PorIndice(cols_, index); }

ColumnHeader& ListView::Columnas::operator()(const std::string& key) const {
  return coleccion::PorClave(cols_, key);
}

// The lookup is made for its error alone, so that an index it rejects stops here, before the model
// is told. The items' cells are not touched: they go by column number.
void ListView::Columnas::Remove(int index) {
  (*this)(index);
  lv_->d_->modelo->beginRemoveColumns(QModelIndex(), index - 1, index - 1);
  coleccion::Quita(cols_, index, [](ColumnHeader& e, int i) { e.index_ = i; });
  lv_->d_->modelo->endRemoveColumns();
}

void ListView::Columnas::Clear() {
  // With no columns the range would be 0 to -1, which Qt does not accept.
  if (cols_.empty()) return;
  lv_->d_->modelo->beginRemoveColumns(QModelIndex(), 0, Count() - 1);
  cols_.clear();
  lv_->d_->modelo->endRemoveColumns();
}

void ColumnHeader::Text(const std::string& t) {
  text_ = t;
  emit lv_->d_->modelo->headerDataChanged(Qt::Horizontal, index_ - 1, index_ - 1);
}
// The width is not stored here but in the view's header, in pixels, so a value in twips can come
// back rounded.
int ColumnHeader::Width() const { return ATwips(lv_->d_->vista->header()->sectionSize(index_ - 1)); }
void ColumnHeader::Width(int twips) { lv_->d_->vista->header()->resizeSection(index_ - 1, std::max(0, APixeles(twips))); }
// The width the caption asks for, not the one it has; it comes from Encabezado's measurement.
int ColumnHeader::AnchoEncabezado() const {
  return ATwips(std::max(0, lv_->d_->vista->header()->sectionSizeHint(index_ - 1)));
}
int ColumnHeader::Left() const { return ATwips(lv_->d_->vista->header()->sectionPosition(index_ - 1)); }
int ColumnHeader::Position() const { return lv_->d_->vista->header()->visualIndex(index_ - 1) + 1; }
// Moves the column on screen only, as a drag by the user does; index_ and the cells keep their
// numbering.
void ColumnHeader::Position(int p) {
  auto* h = lv_->d_->vista->header();
  if (p < 1 || p > h->count()) throw ErrorDe(err::InvalidPropertyValue);
  h->moveSection(h->visualIndex(index_ - 1), p - 1);
}
void ColumnHeader::Alignment(int a) {
  alignment_ = a;
  emit lv_->d_->modelo->headerDataChanged(Qt::Horizontal, index_ - 1, index_ - 1);
  // headerDataChanged refreshes the header alone; the cells ask for their alignment again when
  // repainted.
  lv_->d_->vista->viewport()->update();
}

// ---- list items ----

ListItem& ListView::Elementos::Add(int index, const std::string& key, std::string text) {
  int n = Count();
  if (index < -1 || index == 0 || index > n + 1) throw ErrorDe(err::IndexOutOfBounds);
  // Items without a key are not entered in claves_, so there may be many of them.
  if (!key.empty() && claves_.count(key)) throw ErrorDe(err::KeyNotUnique);
  auto it = std::make_unique<ListItem>();
  it->lv_ = lv_;
  it->key_ = key;
  // Room for one cell per column, though just the first exists; the others appear when written.
  it->celdas_.reserve(static_cast<size_t>(std::max(1, lv_->ColumnHeaders.Count())));
  it->celdas_.resize(1);
  it->celdas_[0].texto = std::move(text);
  ListItem& r = *it;
  if (!key.empty()) claves_[key] = &r;
  if (index == -1 || index == n + 1) {
    // Appended rows are announced in one batch (at the next read or event turn).
    r.fila_ = n;
    items_.push_back(std::move(it));
    // -1 stands for no origin row. It is never looked up, because an added row has its ListItem
    // from the start.
    if (origen_) filas_origen_.push_back(-1);
    lv_->MarcarOrden();
    return r;
  }
  // Rows still waiting have to be announced before one is inserted among them, and a pending sort
  // settles which row the index means.
  lv_->Sincronizar();
  Silencio s(lv_->silencio_);
  lv_->d_->modelo->beginInsertRows(QModelIndex(), index - 1, index - 1);
  items_.insert(items_.begin() + (index - 1), std::move(it));
  if (origen_) filas_origen_.insert(filas_origen_.begin() + (index - 1), -1);
  lv_->Renumerar(static_cast<size_t>(index - 1));
  lv_->d_->visibles++;
  lv_->d_->modelo->endInsertRows();
  lv_->MarcarOrden();
  return r;
}

// Synchronises before the check, so an index refers to the rows in their final order.
void ListView::Elementos::Indice(int index) const {
  lv_->Sincronizar();
  if (index < 1 || index > Count()) throw ErrorDe(err::IndexOutOfBounds);
}

ListItem& ListView::Elementos::operator()(int index) const {
  Indice(index);
  return Item(static_cast<size_t>(index - 1));
}

// Builds the item on first request by copying all its cells from the origin; from then on the
// origin is no longer read for this row. The caller answers for fila being in range.
ListItem& ListView::Elementos::Item(size_t fila) const {
  auto& p = items_[fila];
  if (p) return *p;
  const int origen = filas_origen_[fila];
  auto it = std::make_unique<ListItem>();
  it->lv_ = lv_;
  it->fila_ = static_cast<int>(fila);
  it->celdas_.resize(static_cast<size_t>(std::max(1, lv_->ColumnHeaders.Count())));
  for (size_t c = 0; c < it->celdas_.size(); ++c) origen_->Celda(origen, static_cast<int>(c), it->celdas_[c]);
  p = std::move(it);
  return *p;
}

const CeldaLista& ListView::Elementos::CeldaDe(size_t fila, int columna) const {
  // A built item comes first, since its cells may have been changed after they were copied.
  if (const ListItem* it = items_[fila].get()) return it->Celda(columna);
  const int origen = filas_origen_[fila];
  // The view asks for several roles of a cell in a row, and the cache turns them into one read. It
  // goes by origin row, not by place, so a sort does not spoil it.
  if (origen != cache_fila_ || columna != cache_columna_) {
    cache_ = CeldaLista();
    if (columna >= 0 && columna < std::max(1, lv_->ColumnHeaders.Count())) origen_->Celda(origen, columna, cache_);
    cache_fila_ = origen;
    cache_columna_ = columna;
  }
  return cache_;
}

// Reads one cell without building the item, which suits walks over long lists.
std::string ListView::Elementos::Texto(int index, int columna) const {
  Indice(index);
  if (columna != 0 && (columna < 1 || columna >= std::max(1, lv_->ColumnHeaders.Count())))
    throw ErrorDe(err::InvalidPropertyValue);
  return CeldaDe(static_cast<size_t>(index - 1), columna).texto;
}

bool ListView::Elementos::Marcado(int index) const {
  Indice(index);
  const ListItem* it = items_[static_cast<size_t>(index - 1)].get();
  // An unbuilt row cannot be ticked, because both Origen and setData build the item before they
  // mark it.
  return it && it->checked_;
}

int ListView::Elementos::Creados() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& p) { return p != nullptr; }));
}

void ListView::Elementos::Origen(std::unique_ptr<OrigenFilas> origen, const std::vector<int>& marcadas) {
  // Done even for a null origin, which therefore just empties the list.
  Clear();
  if (!origen) return;
  const int n = origen->Filas();
  origen_ = std::move(origen);
  // Starts with n null items, each paired with the origin row of the same number; both lists and
  // origen_ must be ready before Item is called below.
  items_.resize(static_cast<size_t>(n));
  filas_origen_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) filas_origen_[static_cast<size_t>(i)] = i;
  // Origin row numbers, from 0; those out of range are ignored. Each marked row is built at once,
  // as the mark is kept in the item.
  for (int m : marcadas)
    if (m >= 0 && m < n) Item(static_cast<size_t>(m)).checked_ = true;
  // Announced in one batch, as appended items are.
  lv_->MarcarOrden();
}

// Rows built from an origin have no key and cannot be found this way.
ListItem& ListView::Elementos::operator()(const std::string& key) const {
  auto it = claves_.find(key);
  if (it == claves_.end()) throw ErrorDe(err::ElementNotFound);
  return *it->second;
}

void ListView::Elementos::Remove(int index) {
  ListItem& it = (*this)(index);
  // The map holds plain pointers, so the key goes while the item is still alive.
  if (!it.key_.empty()) claves_.erase(it.key_);
  Silencio s(lv_->silencio_);
  lv_->d_->modelo->beginRemoveRows(QModelIndex(), index - 1, index - 1);
  items_.erase(items_.begin() + (index - 1));
  if (origen_) filas_origen_.erase(filas_origen_.begin() + (index - 1));
  // The lookup above has synchronised, so every row is counted in visibles and taking one off is
  // right.
  lv_->d_->visibles--;
  lv_->Renumerar(static_cast<size_t>(index - 1));
  lv_->d_->modelo->endRemoveRows();
}

void ListView::Elementos::Clear() {
  Silencio s(lv_->silencio_);
  lv_->d_->modelo->beginResetModel();
  items_.clear();
  claves_.clear();
  filas_origen_.clear();
  origen_.reset();
  // A new origin may use the same row numbers, and the cache would answer with the old text.
  cache_fila_ = cache_columna_ = -1;
  lv_->d_->visibles = 0;
  lv_->d_->orden_sucio = false;
  lv_->d_->modelo->endResetModel();
}

const ListItem::CeldaDatos& ListItem::Celda(int c) const {
  // Stands in for cells never written, since a row grows when a cell is written and not when it is
  // read.
  static const CeldaDatos vacia;
  return c >= 0 && c < static_cast<int>(celdas_.size()) ? celdas_[static_cast<size_t>(c)] : vacia;
}

ListItem::CeldaDatos& ListItem::CeldaEscritura(int c) {
  // Growing may move the cells, so references obtained earlier from Celda do not outlast this
  // call.
  if (c >= static_cast<int>(celdas_.size())) celdas_.resize(static_cast<size_t>(c) + 1);
  return celdas_[static_cast<size_t>(c)];
}

void ListItem::Cambio(int col) {
  if (fila_ < lv_->d_->visibles) lv_->d_->modelo->Cambio(fila_, col);
  // Marks the sort as pending instead of sorting here, so filling many rows costs one sort.
  if (lv_->sorted_ && col == lv_->sort_key_) lv_->MarcarOrden();
}

int ListItem::Index() const {
  // A pending sort could still move the item, so it is applied before the place is read.
  lv_->Sincronizar();
  return fila_ + 1;
}

void ListItem::Text(std::string t) {
  CeldaEscritura(0).texto = std::move(t);
  Cambio(0);
}

std::string ListItem::SubItems(int i) const {
  // With three columns 1 and 2 are accepted; with one column or none, nothing is.
  if (i < 1 || i >= std::max(1, lv_->ColumnHeaders.Count())) throw ErrorDe(err::InvalidPropertyValue);
  return Celda(i).texto;
}

void ListItem::SubItems(int i, std::string t) {
  if (i < 1 || i >= std::max(1, lv_->ColumnHeaders.Count())) throw ErrorDe(err::InvalidPropertyValue);
  CeldaEscritura(i).texto = std::move(t);
  Cambio(i);
}

ListSubItem ListItem::ListSubItems(int i) {
  if (i < 1 || i >= std::max(1, lv_->ColumnHeaders.Count())) throw ErrorDe(err::IndexOutOfBounds);
  return ListSubItem(this, i);
}

void ListItem::Bold(bool b) {
  CeldaEscritura(0).negrita = b;
  Cambio(0);
}

// -1 means no colour set; it is reported as the window text colour but kept as -1, so the cell
// goes on being painted in the view's own colour.
long ListItem::ForeColor() const { return Celda(0).color == -1 ? vbWindowText : Celda(0).color; }
void ListItem::ForeColor(long c) {
  CeldaEscritura(0).color = c;
  Cambio(0);
}

namespace {
// Checks a picture index against the image list it refers to.
void ImagenValida(const ImageList* il, int index) {
  // 0 means no picture and needs no image list. The lookup at the end is made for its error alone.
  if (index == 0) return;
  if (!il) throw ErrorDe(err::ImageListNotSet);
  il->ListImages(index);
}
}  // namespace

void ListItem::Icon(int index) {
  ImagenValida(lv_->icons_, index);
  // Needs no repaint, because the model draws small_icon_.
  icon_ = index;
}

void ListItem::SmallIcon(int index) {
  ImagenValida(lv_->small_icons_, index);
  small_icon_ = index;
  lv_->d_->modelo->Cambio(fila_, 0, {Qt::DecorationRole});
}

void ListView::SmallIcons(kes::ui::ImageList* il) {
  // Items keep their indexes; those beyond the new list's count are drawn without a picture.
  small_icons_ = il;
  Sincronizar();
  d_->modelo->Todo({Qt::DecorationRole});
}

// Raises no ItemCheck, which comes from a tick made through the model's setData.
void ListItem::Checked(bool c) {
  checked_ = c;
  lv_->d_->modelo->Cambio(fila_, 0, {Qt::CheckStateRole});
}

bool ListItem::Selected() const {
  lv_->Sincronizar();
  return lv_->d_->vista->selectionModel()->isRowSelected(fila_, QModelIndex());
}

void ListItem::Selected(bool s) {
  // An unannounced row has no valid model index, so the pending rows go in first.
  lv_->Sincronizar();
  auto* sel = lv_->d_->vista->selectionModel();
  QModelIndex i = lv_->d_->modelo->index(fila_, 0);
  ListView::Silencio g(lv_->silencio_);
  if (s) {
    // Also makes the row current, whereas deselecting below leaves the current row where it is.
    // Neither raises ItemClick while silenced.
    sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    sel->select(i, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
}

void ListItem::EnsureVisible() {
  lv_->Sincronizar();
  lv_->d_->vista->scrollTo(lv_->d_->modelo->index(fila_, 0));
}

// A ListSubItem holds no text of its own: it reads and writes the cell col_ of its item.
std::string ListSubItem::Text() const { return item_->Celda(col_).texto; }
// Goes through SubItems, which checks the column again, as columns may have been removed since.
void ListSubItem::Text(const std::string& t) { item_->SubItems(col_, t); }
bool ListSubItem::Bold() const { return item_->Celda(col_).negrita; }
void ListSubItem::Bold(bool b) {
  item_->CeldaEscritura(col_).negrita = b;
  item_->Cambio(col_);
}
long ListSubItem::ForeColor() const {
  long c = item_->Celda(col_).color;
  return c == -1 ? vbWindowText : c;
}
void ListSubItem::ForeColor(long c) {
  // Creates the cell if the row had not reached this column yet, then has it repainted.
  item_->CeldaEscritura(col_).color = c;
  item_->Cambio(col_);
}

}  // namespace kes::ui
