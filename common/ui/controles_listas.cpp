#include "common/ui/controles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "common/ui/formulario.h"
#include "common/ui/qt_interno.h"
#include "common/ui/reserva_cajas.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

namespace {

// The items of a list control, the same for ComboBox and ListBox: VB's index rules, sorted
// insertion and item data over a QComboBox or a QListWidget.
class ElementosLista {
 public:
  explicit ElementosLista(QWidget* w) : combo_(qobject_cast<QComboBox*>(w)), lista_(qobject_cast<QListWidget*>(w)) {}

  int Cantidad() const { return combo_ ? combo_->count() : lista_->count(); }

  // VB's error for an item index outside the list.
  void Comprobar(int index) const {
    if (index < 0 || index >= Cantidad()) throw ErrorDe(err::InvalidPropertyIndex);
  }

  // The selected item's index, -1 when none.
  int Seleccion() const { return combo_ ? combo_->currentIndex() : lista_->currentRow(); }

  // Selects index (-1: none) without the widget's signal counting as the user's (silencio is
  // the control's guard); VB's error for another value. True when the selection changed.
  bool Seleccionar(int index, int& silencio) const {
    if (index < -1 || index >= Cantidad()) throw ErrorDe(err::InvalidPropertyValue);
    if (Seleccion() == index) return false;
    struct Guarda {
      int& c;
      ~Guarda() { --c; }
    } guarda{++silencio};
    if (combo_)
      combo_->setCurrentIndex(index);
    else
      lista_->setCurrentRow(index);
    return true;
  }

  // Where AddItem puts an item: at index, or with -1 at the end (a sorted list: after the
  // items that compare equal or lower, case-insensitive).
  int PosicionNueva(int index, bool ordenada, const QString& texto) const {
    const int cuenta = Cantidad();
    if (index > cuenta || index < -1) throw ErrorDe(err::InvalidProcedureCall);
    if (index >= 0) return index;
    if (!ordenada) return cuenta;
    int lo = 0, hi = cuenta;
    while (lo < hi) {
      int m = (lo + hi) / 2;
      if (QString::compare(Texto(m), texto, Qt::CaseInsensitive) <= 0)
        lo = m + 1;
      else
        hi = m;
    }
    return lo;
  }

  // Empty for an index outside the list.
  std::string List(int index) const {
    if (index < 0 || index >= Cantidad()) return {};
    return S(Texto(index));
  }

  void List(int index, const std::string& t) const {
    Comprobar(index);
    if (combo_)
      combo_->setItemText(index, Q(t));
    else
      lista_->item(index)->setText(Q(t));
  }

  long ItemData(int index) const {
    Comprobar(index);
    QVariant v = combo_ ? combo_->itemData(index) : lista_->item(index)->data(Qt::UserRole);
    return static_cast<long>(v.toLongLong());
  }

  void ItemData(int index, long d) const {
    Comprobar(index);
    QVariant v = QVariant::fromValue<qlonglong>(d);
    if (combo_)
      combo_->setItemData(index, v);
    else
      lista_->item(index)->setData(Qt::UserRole, v);
  }

 private:
  QString Texto(int i) const { return combo_ ? combo_->itemText(i) : lista_->item(i)->text(); }

  QComboBox* combo_;
  QListWidget* lista_;
};

// Makes a list box editable as QComboBox::setEditable does, but without the completer that
// setLineEdit would make for it (most of the cost of a box) and that the control drops: the
// line edit comes with a shared stand-in, taken off right after. The popup list is made when
// first needed, already for an editable box; so this is only for a box whose list was not made.
void HacerEditable(QComboBox* c) {
  static QPointer<QCompleter> suplente;
  if (!suplente) {
    suplente = new QCompleter(qApp);
    suplente->setCompletionMode(QCompleter::InlineCompletion);  // no popup of its own
  }
  auto* e = new QLineEdit(c);
  e->setPalette(c->palette());
  e->setCompleter(suplente);
  c->setLineEdit(e);
  c->setCompleter(nullptr);
  // Styles that show even an editable box's list as a popup menu: its scroll bar as
  // setEditable leaves it.
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = true;
  if (c->style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, c))
    c->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace

// ---- ComboBox ----

ComboBox::ComboBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  if (QComboBox* c = detail::TomarCaja(Clave(), padre->Superficie())) {
    // A kept box is an editable one as Style makes it.
    Iniciar(c, 1215, 315);
    UnirEdicion();
  } else {
    c = new QComboBox(padre->Superficie());
    c->setInsertPolicy(QComboBox::NoInsert);
    Iniciar(c, 1215, 315);
    Style(vbComboDropdown);
  }
  clic_ = QObject::connect(static_cast<QComboBox*>(Widget()), &QComboBox::currentIndexChanged, Widget(), [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

ComboBox::~ComboBox() {
  auto* c = static_cast<QComboBox*>(Widget());
  if (!reutilizable_ || !c || style_ != vbComboDropdown || !detail::CajaGuardable(c)) return;
  QObject::disconnect(clic_);
  for (const auto& k : cambios_) QObject::disconnect(k);
  detail::GuardarCaja(Clave(), static_cast<QComboBox*>(Soltar()));
}

std::string ComboBox::Clave() const { return Parent().Name() + '\0' + Name(); }

QWidget* ComboBox::WidgetTeclado() const { return Widget(); }

void ComboBox::Style(int s) {
  style_ = s;
  auto* c = static_cast<QComboBox*>(Widget());
  Silencio g(silencio_);
  bool sin_lista = !c->findChild<QAbstractItemView*>();
  if (s != vbComboDropdownList && !c->isEditable() && sin_lista) {
    HacerEditable(c);
  } else {
    c->setEditable(s != vbComboDropdownList);
    // A box HacerEditable made, turned into a list: the list's scroll bar as Qt leaves it for
    // a box that was editable first.
    if (s == vbComboDropdownList && sin_lista) c->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  if (c->lineEdit()) {
    c->setCompleter(nullptr);
    UnirEdicion();
  }
  if (c->currentIndex() != -1 && s == vbComboDropdown) c->setCurrentIndex(-1);
}

void ComboBox::UnirEdicion() {
  QLineEdit* e = static_cast<QComboBox*>(Widget())->lineEdit();
  e->setReadOnly(locked_);
  RegistrarWidget(e);
  cambios_.push_back(QObject::connect(e, &QLineEdit::textEdited, e, [this] {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Change); });
  }));
}

void ComboBox::Locked(bool l) {
  locked_ = l;
  if (auto* e = static_cast<QComboBox*>(Widget())->lineEdit()) e->setReadOnly(l);
}

void ComboBox::Comprobar(int index) const { ElementosLista(Widget()).Comprobar(index); }

void ComboBox::AddItem(const std::string& item, int index) {
  auto* c = static_cast<QComboBox*>(Widget());
  QString q = Q(item);
  index = ElementosLista(c).PosicionNueva(index, sorted_, q);
  Silencio s(silencio_);
  int previo = c->currentIndex();
  QString texto = c->currentText();
  c->insertItem(index, q);
  new_index_ = index;
  // Adding an item never changes the selection or the text.
  int esperado = previo < 0 ? -1 : (previo >= index ? previo + 1 : previo);
  if (c->currentIndex() != esperado) c->setCurrentIndex(esperado);
  if (c->isEditable() && c->currentText() != texto) c->setEditText(texto);
}

void ComboBox::RemoveItem(int index) {
  Comprobar(index);
  auto* c = static_cast<QComboBox*>(Widget());
  Silencio s(silencio_);
  QString texto = c->currentText();
  bool era = c->currentIndex() == index;
  c->removeItem(index);
  if (era) c->setCurrentIndex(-1);
  if (c->isEditable()) c->setEditText(texto);
}

void ComboBox::Clear() {
  auto* c = static_cast<QComboBox*>(Widget());
  Silencio s(silencio_);
  c->clear();
  if (c->isEditable()) c->setEditText(QString());
}

int ComboBox::ListCount() const { return ElementosLista(Widget()).Cantidad(); }

std::string ComboBox::List(int index) const { return ElementosLista(Widget()).List(index); }

void ComboBox::List(int index, const std::string& t) { ElementosLista(Widget()).List(index, t); }

long ComboBox::ItemData(int index) const { return ElementosLista(Widget()).ItemData(index); }

void ComboBox::ItemData(int index, long d) { ElementosLista(Widget()).ItemData(index, d); }

int ComboBox::ListIndex() const { return ElementosLista(Widget()).Seleccion(); }

void ComboBox::ListIndex(int i) {
  if (ElementosLista(Widget()).Seleccionar(i, silencio_)) KES_DISPARAR(Click);
}

std::string ComboBox::Text() const { return S(static_cast<QComboBox*>(Widget())->currentText()); }

void ComboBox::Text(const std::string& t) {
  auto* c = static_cast<QComboBox*>(Widget());
  if (!c->isEditable()) {
    int i = c->findText(Q(t), Qt::MatchFixedString);
    if (i < 0) throw ErrorDe(err::PropertyReadOnly, "Text");
    ListIndex(i);
    return;
  }
  if (c->currentText() == Q(t)) return;
  {
    Silencio s(silencio_);
    c->setEditText(Q(t));
  }
  KES_DISPARAR(Change);
}

int ComboBox::SelStart() const {
  auto* e = static_cast<QComboBox*>(Widget())->lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::SelStart(int s) {
  if (auto* e = static_cast<QComboBox*>(Widget())->lineEdit()) e->setCursorPosition(std::max(0, s));
}

int ComboBox::SelLength() const {
  auto* e = static_cast<QComboBox*>(Widget())->lineEdit();
  return e ? static_cast<int>(e->selectedText().size()) : 0;
}

void ComboBox::SelLength(int n) {
  if (auto* e = static_cast<QComboBox*>(Widget())->lineEdit()) {
    int inicio = SelStart();
    n = std::clamp(n, 0, static_cast<int>(e->text().size()) - inicio);
    e->setSelection(inicio, n);
  }
}

void ComboBox::CopiarDe(const Control& o) {
  auto& c = static_cast<const ComboBox&>(o);
  Control::CopiarDe(o);
  if (c.style_ != style_) Style(c.style_);
  sorted_ = c.sorted_;
  Locked(c.locked_);
}

// ---- ListBox ----

ListBox::ListBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* l = new QListWidget(padre->Superficie());
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  Iniciar(l, 1215, 1035);
  RegistrarWidget(l->viewport());
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

void ListBox::Comprobar(int index) const { ElementosLista(Widget()).Comprobar(index); }

void ListBox::AddItem(const std::string& item, int index) {
  auto* l = static_cast<QListWidget*>(Widget());
  QString q = Q(item);
  index = ElementosLista(l).PosicionNueva(index, sorted_, q);
  Silencio s(silencio_);
  l->insertItem(index, q);
  new_index_ = index;
}

void ListBox::RemoveItem(int index) {
  Comprobar(index);
  Silencio s(silencio_);
  delete static_cast<QListWidget*>(Widget())->takeItem(index);
}

void ListBox::Clear() {
  Silencio s(silencio_);
  static_cast<QListWidget*>(Widget())->clear();
}

int ListBox::ListCount() const { return ElementosLista(Widget()).Cantidad(); }

std::string ListBox::List(int index) const { return ElementosLista(Widget()).List(index); }

void ListBox::List(int index, const std::string& t) { ElementosLista(Widget()).List(index, t); }

long ListBox::ItemData(int index) const { return ElementosLista(Widget()).ItemData(index); }

void ListBox::ItemData(int index, long d) { ElementosLista(Widget()).ItemData(index, d); }

int ListBox::ListIndex() const { return ElementosLista(Widget()).Seleccion(); }

void ListBox::ListIndex(int i) {
  if (ElementosLista(Widget()).Seleccionar(i, silencio_)) KES_DISPARAR(Click);
}

std::string ListBox::Text() const {
  auto* i = static_cast<QListWidget*>(Widget())->currentItem();
  return i ? S(i->text()) : std::string();
}

}  // namespace kes::ui
