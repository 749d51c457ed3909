/*
 * Builds the VB-style controls on Qt widgets. A control's constructor creates the widget on the
 * container's surface and hands it to Iniciar; the property methods reach it through Widget(), so
 * they work only after that call. User input arrives as Qt signals, whose handlers raise the
 * control's event inside Proteger. Changes made by code raise their event straight from the
 * setter, so an exception there goes to the caller, and a Silencio guard mutes the signal the same
 * change sets off. CopiarDe fills control-array elements loaded at run time. Timer and ImageList
 * stand apart: one drives a QTimer, the other is a plain list of pictures.
 */
#include "common/ui/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "common/ui/formulario.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

namespace {

// Combines the vertical part (top for labels, centred for one-line text) with the VB horizontal
// value; a value that is neither right nor centre falls back to left.
Qt::Alignment AlineacionQt(int a, bool arriba) {
  Qt::Alignment v = arriba ? Qt::AlignTop : Qt::AlignVCenter;
  switch (a) {
    case vbRightJustify: return v | Qt::AlignRight;
    case vbCenter: return v | Qt::AlignHCenter;
    default: return v | Qt::AlignLeft;
  }
}

// A caption's text as shown: "&" marks the access key, "&&" shows one "&".
QString SinAcceso(const std::string& c) {
  QString r;
  QString s = Q(c);
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      // Looks one character ahead and skips the second "&" of a pair, so "&Save && exit" becomes
      // "Save & exit". A lone "&" is dropped, also at the end of the text.
      if (i + 1 < s.size() && s[i + 1] == '&') {
        r += '&';
        ++i;
      }
      continue;
    }
    r += s[i];
  }
  return r;
}

// Position where a text goes in a sorted list (case-insensitive, after equal ones).
template <class Texto>
int PosicionOrdenada(int cuenta, const Texto& texto_de, const QString& nuevo) {
  // Binary search for the first item greater than the new text. With "ana", "Bea", "bea", "Caro"
  // and the new text "BEA": m=2 compares equal, so lo=3; m=3 is greater, so hi=3, and the text
  // goes in at 3, after its equals. The list must already be in this order for the result to mean
  // anything.
  int lo = 0, hi = cuenta;
  while (lo < hi) {
    int m = (lo + hi) / 2;
    if (QString::compare(texto_de(m), nuevo, Qt::CaseInsensitive) <= 0)
      lo = m + 1;
    else
      hi = m;
  }
  return lo;
}

// A check box whose clicks go between unchecked and checked, as VB's do.
class CasillaVb : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // A tristate QCheckBox would step through the partial state on clicks. Here a grayed box goes to
  // checked, and grayed can be set only from code.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

}  // namespace

// ---- TextBox ----

TextBox::TextBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* e = new QLineEdit(padre->Superficie());
  Iniciar(e, 1215, 315);
  Crear();
}

// Applies the stored properties to the current widget and connects its signals. It runs once for
// every new widget, from the constructor and again from MultiLine, because a replacement widget
// starts with Qt's defaults and no connections.
void TextBox::Crear() {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
    // A MaxLength of 0 means no limit set by the form; the line edit then gets 32767, which is
    // also Qt's own default.
    e->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
    e->setReadOnly(locked_);
    e->setEchoMode(password_char_.empty() ? QLineEdit::Normal : QLineEdit::Password);
    e->setAlignment(AlineacionQt(alignment_, false));
    // textEdited is emitted for user edits and not for setText, so this handler needs no silencio_
    // check. The widget is also the context object, so the connection ends with it.
    QObject::connect(e, &QLineEdit::textEdited, e, [this] { Proteger([this] { AlCambiarTexto(); }); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(Widget())) {
    p->setReadOnly(locked_);
    // Tab moves to the next control instead of being typed into the text.
    p->setTabChangesFocus(true);
    // In a scrolling editor the mouse events go to the viewport, so it has to be registered as
    // part of this control.
    RegistrarWidget(p->viewport());
    // Unlike textEdited, textChanged also fires for changes made by code, hence the silencio_
    // check before the handler.
    QObject::connect(p, &QPlainTextEdit::textChanged, p, [this] {
      if (silencio_) return;
      Proteger([this] { AlCambiarTexto(); });
    });
  }
  AplicarEstilo();
}

// Handles an edit by the user: enforces the limit on multi-line text and raises Change if the text
// really differs from the last one seen.
void TextBox::AlCambiarTexto() {
  std::string t = Text();
  // QPlainTextEdit has no maximum length, so the excess is cut after the fact. Text() then decides
  // about Change, hence the return. With a limit of 5 and "abcde" in ultimo_, typing "f" at the
  // end gives "abcdef", which is cut back to "abcde" and raises nothing.
  if (multi_line_ && max_length_ > 0 && static_cast<int>(t.size()) > max_length_) {
    Text(t.substr(0, static_cast<size_t>(max_length_)));
    return;
  }
  if (t == ultimo_) return;
  // Stored before the event, so that a handler that sets Text itself is compared with the new text
  // and not with the old one.
  ultimo_ = t;
  KES_DISPARAR(Change);
}

QWidget* TextBox::WidgetTeclado() const { return Widget(); }

std::string TextBox::Text() const {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return S(e->text());
  auto* p = static_cast<QPlainTextEdit*>(Widget());
  // The editor separates lines with "\n" while form code expects VB's "\r\n"; the setter converts
  // the other way.
  return S(p->toPlainText().replace("\n", "\r\n"));
}

// Sets the text from code. The guard covers just the widget change and is gone when Change is
// raised, so user edits made while the handler runs are not muted.
void TextBox::Text(const std::string& t) {
  {
    Silencio s(silencio_);
    if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
      e->setText(Q(t));
    } else {
      QString q = Q(t).replace("\r\n", "\n");
      // The multi-line editor would take the whole text, so the limit is applied here; a line edit
      // cuts it by its own maximum length.
      if (max_length_ > 0) q = q.left(max_length_);
      static_cast<QPlainTextEdit*>(Widget())->setPlainText(q);
    }
  }
  sel_start_ = 0;
  // Reads back what the widget kept rather than trusting t. With MaxLength 3 and "abc" showing,
  // setting "abcd" leaves "abc" and no Change is raised.
  std::string nuevo = Text();
  if (nuevo == ultimo_) return;
  ultimo_ = nuevo;
  KES_DISPARAR(Change);
}

// Negative values count as 0, no limit. For multi-line text the value is only stored here and is
// applied by Text and AlCambiarTexto.
void TextBox::MaxLength(int n) {
  max_length_ = std::max(0, n);
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) e->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
}

void TextBox::Locked(bool l) {
  locked_ = l;
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) e->setReadOnly(l);
  if (auto* p = qobject_cast<QPlainTextEdit*>(Widget())) p->setReadOnly(l);
}

void TextBox::PasswordChar(const std::string& c) {
  password_char_ = c.substr(0, 1);
  if (auto* e = qobject_cast<QLineEdit*>(Widget()))
    e->setEchoMode(password_char_.empty() ? QLineEdit::Normal : QLineEdit::Password);
  // The masking character reaches Qt through the style sheet built in EstiloExtra, so the style
  // has to be applied again.
  AplicarEstilo();
}

std::string TextBox::EstiloExtra() const {
  if (password_char_.empty() || multi_line_) return {};
  // Qt wants the character as a number: "*" gives "lineedit-password-character: 42;". The cast
  // keeps a byte above 127 from turning negative.
  return "lineedit-password-character: " + std::to_string(static_cast<unsigned char>(password_char_[0])) + ";";
}

// Single and multi-line text need different Qt classes, so changing the mode swaps the widget and
// carries the text over. No Change is raised for the swap.
void TextBox::MultiLine(bool m) {
  if (m == multi_line_) return;
  // Has to be read before Reemplazar, while Widget() is still the old widget with the text in it.
  std::string t = Text();
  multi_line_ = m;
  if (m)
    Reemplazar(new QPlainTextEdit(Container().Superficie()));
  else
    Reemplazar(new QLineEdit(Container().Superficie()));
  // multi_line_ is already updated at this point, which matters because Crear applies the style
  // and EstiloExtra depends on it.
  Crear();
  Silencio s(silencio_);
  if (auto* e = qobject_cast<QLineEdit*>(Widget()))
    e->setText(Q(t));
  else
    static_cast<QPlainTextEdit*>(Widget())->setPlainText(Q(t).replace("\r\n", "\n"));
}

void TextBox::Alignment(int a) {
  alignment_ = a;
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) e->setAlignment(AlineacionQt(a, false));
}

int TextBox::SelStart() const {
  // The cursor may stand at either end of a selection, so its position counts only when nothing is
  // selected.
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  auto c = static_cast<QPlainTextEdit*>(Widget())->textCursor();
  return c.selectionStart();
}

// Places the cursor, which also drops any selection. Form code therefore sets SelStart first and
// SelLength after it.
void TextBox::SelStart(int s) {
  int largo = static_cast<int>(Q(Text()).size());
  sel_start_ = std::clamp(s, 0, largo);
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
    e->setCursorPosition(sel_start_);
  } else {
    auto* p = static_cast<QPlainTextEdit*>(Widget());
    auto c = p->textCursor();
    c.setPosition(sel_start_);
    p->setTextCursor(c);
  }
}

int TextBox::SelLength() const {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return static_cast<int>(e->selectedText().size());
  auto c = static_cast<QPlainTextEdit*>(Widget())->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void TextBox::SelLength(int n) {
  int inicio = SelStart();
  int largo = static_cast<int>(Q(Text()).size());
  // Keeps the selection inside the text: in a one-line box holding 5 characters with SelStart at
  // 3, a length of 10 becomes 2.
  n = std::clamp(n, 0, largo - inicio);
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
    // A length of zero is done by placing the cursor, which clears the old selection.
    if (n == 0)
      e->setCursorPosition(inicio);
    else
      e->setSelection(inicio, n);
  } else {
    auto* p = static_cast<QPlainTextEdit*>(Widget());
    auto c = p->textCursor();
    c.setPosition(inicio);
    // The first setPosition fixes the anchor at the start; KeepAnchor then moves only the cursor,
    // and the span between them is the selection.
    c.setPosition(inicio + n, QTextCursor::KeepAnchor);
    p->setTextCursor(c);
  }
}

std::string TextBox::SelText() const {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return S(e->selectedText());
  return S(static_cast<QPlainTextEdit*>(Widget())->textCursor().selectedText());
}

// Replaces the selected text, or inserts at the cursor when nothing is selected. As in Text,
// Change is raised by hand after the guard ends, and only if the text differs.
void TextBox::SelText(const std::string& t) {
  {
    Silencio s(silencio_);
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
      e->insert(Q(t));
    else
      static_cast<QPlainTextEdit*>(Widget())->insertPlainText(Q(t));
  }
  std::string nuevo = Text();
  if (nuevo == ultimo_) return;
  ultimo_ = nuevo;
  KES_DISPARAR(Change);
}

void TextBox::CopiarDe(const Control& o) {
  auto& t = static_cast<const TextBox&>(o);
  // Comes first because it replaces the widget; the properties copied below then go to the final
  // one.
  if (t.multi_line_) MultiLine(true);
  Control::CopiarDe(o);
  MaxLength(t.max_length_);
  Locked(t.locked_);
  PasswordChar(t.password_char_);
  Alignment(t.alignment_);
  Silencio s(silencio_);
  Text(t.Text());
}

// ---- Label ----

Label::Label(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* l = new QLabel(padre->Superficie());
  // Captions are data from the form, so text that looks like HTML must appear as typed and not be
  // rendered.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(AlineacionQt(alignment_, true));
  Iniciar(l, 1215, 255);
  Caption(Name());
}

void Label::Caption(const std::string& c) {
  caption_ = c;
  auto* l = static_cast<QLabel*>(Widget());
  l->setText(SinAcceso(c));
  if (auto_size_) l->adjustSize();
}

void Label::Alignment(int a) {
  alignment_ = a;
  static_cast<QLabel*>(Widget())->setAlignment(AlineacionQt(a, true));
}

void Label::AutoSize(bool a) {
  auto_size_ = a;
  if (a) static_cast<QLabel*>(Widget())->adjustSize();
}

bool Label::WordWrap() const { return static_cast<QLabel*>(Widget())->wordWrap(); }
void Label::WordWrap(bool w) { static_cast<QLabel*>(Widget())->setWordWrap(w); }

void Label::BackStyle(int b) {
  back_style_ = b;
  AplicarEstilo();
}

void Label::BorderStyle(int b) {
  border_style_ = b;
  auto* l = static_cast<QLabel*>(Widget());
  l->setFrameStyle(b ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

std::string Label::EstiloExtra() const { return back_style_ == 0 ? "background-color: transparent;" : ""; }

void Label::CopiarDe(const Control& o) {
  auto& l = static_cast<const Label&>(o);
  Control::CopiarDe(o);
  Alignment(l.alignment_);
  BackStyle(l.back_style_);
  BorderStyle(l.border_style_);
  // Set directly, without AutoSize(): the Caption call that follows sizes the label once its text
  // is in place.
  auto_size_ = l.auto_size_;
  Caption(l.caption_);
}

// ---- CommandButton ----

CommandButton::CommandButton(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* b = new QPushButton(padre->Superficie());
  // Otherwise Qt could make a focused button the dialog's default by itself; here only Default()
  // decides that.
  b->setAutoDefault(false);
  Iniciar(b, 1215, 375);
  Caption(Name());
  QObject::connect(b, &QPushButton::clicked, b, [this] { Proteger([this] { KES_DISPARAR(Click); }); });
}

std::string CommandButton::Caption() const { return S(static_cast<QPushButton*>(Widget())->text()); }
void CommandButton::Caption(const std::string& c) { static_cast<QPushButton*>(Widget())->setText(Q(c)); }

// Keeps at most one default button per form by first clearing the others. The nested calls pass
// false, so they skip the loop and the recursion stops there.
void CommandButton::Default(bool d) {
  if (d)
    for (auto* c : Parent().Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->default_) b->Default(false);
  default_ = d;
  static_cast<QPushButton*>(Widget())->setDefault(d);
}

// As in VB, setting Value to True acts as a click; False does nothing.
void CommandButton::Value(bool v) {
  if (v) KES_DISPARAR(Click);
}

// Raises Click without passing through the Qt button, which would have ignored a disabled state by
// itself, so that state is checked here.
void CommandButton::PulsarPorTeclado() {
  if (Widget()->isEnabled()) KES_DISPARAR(Click);
}

void CommandButton::Picture(const kes::ui::Picture& p) {
  auto* b = static_cast<QPushButton*>(Widget());
  b->setIcon(p.Vacia() ? QIcon() : QIcon(p.Pixmap()));
}

// default_ is not copied, so a button loaded at run time does not compete with its model for
// Enter.
void CommandButton::CopiarDe(const Control& o) {
  auto& b = static_cast<const CommandButton&>(o);
  Control::CopiarDe(o);
  Caption(b.Caption());
  style_ = b.style_;
}

// ---- CheckBox ----

CheckBox::CheckBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* c = new CasillaVb(padre->Superficie());
  // Needed to show vbGrayed; CasillaVb keeps clicks from reaching that state.
  c->setTristate(true);
  Iniciar(c, 1215, 255);
  Caption(Name());
  QObject::connect(c, &QCheckBox::stateChanged, c, [this](int s) {
    // When code changes the value, value_ is already set and the setter raises Click, so nothing
    // is left to do here.
    if (silencio_) return;
    value_ = s == Qt::Checked ? vbChecked : s == Qt::PartiallyChecked ? vbGrayed : vbUnchecked;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

std::string CheckBox::Caption() const { return S(static_cast<QCheckBox*>(Widget())->text()); }
void CheckBox::Caption(const std::string& c) { static_cast<QCheckBox*>(Widget())->setText(Q(c)); }

// Accepts 0 to 2 and raises error 380 otherwise. Setting the current value again raises no Click;
// a real change does, just as a click by the user would.
void CheckBox::Value(int v) {
  if (v < 0 || v > 2) throw Error(380, "Invalid property value");
  if (v == value_) return;
  value_ = v;
  Mostrar();
  KES_DISPARAR(Click);
}

void CheckBox::Mostrar() {
  Silencio s(silencio_);
  static_cast<QCheckBox*>(Widget())->setCheckState(value_ == vbChecked  ? Qt::Checked
                                                   : value_ == vbGrayed ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked);
}

void CheckBox::CopiarDe(const Control& o) {
  auto& c = static_cast<const CheckBox&>(o);
  Control::CopiarDe(o);
  Caption(c.Caption());
  // Goes around Value() so that loading an array element does not raise Click.
  value_ = c.value_;
  Mostrar();
}

// ---- OptionButton ----

OptionButton::OptionButton(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* r = new QRadioButton(padre->Superficie());
  Iniciar(r, 1215, 255);
  Caption(Name());
  QObject::connect(r, &QRadioButton::toggled, r, [this](bool on) {
    // Choosing one option also unchecks its neighbour, which emits toggled(false). Ignoring that
    // signal gives one Click, from the option chosen.
    if (silencio_ || !on) return;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

std::string OptionButton::Caption() const { return S(static_cast<QRadioButton*>(Widget())->text()); }
void OptionButton::Caption(const std::string& c) { static_cast<QRadioButton*>(Widget())->setText(Q(c)); }
bool OptionButton::Value() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }

void OptionButton::Value(bool v) {
  auto* r = static_cast<QRadioButton*>(Widget());
  if (v == r->isChecked()) return;
  {
    Silencio s(silencio_);
    if (v) {
      r->setChecked(true);
    } else {
      // Qt refuses to uncheck the selected button of an exclusive group, so exclusivity is lifted
      // for the change and then restored.
      r->setAutoExclusive(false);
      r->setChecked(false);
      r->setAutoExclusive(true);
    }
  }
  // Clearing an option raises nothing, in line with the toggled handler.
  if (v) KES_DISPARAR(Click);
}

// The checked state is left behind: option buttons on one container exclude each other, so
// checking the copy would uncheck its model.
void OptionButton::CopiarDe(const Control& o) {
  Control::CopiarDe(o);
  Caption(static_cast<const OptionButton&>(o).Caption());
}

// ---- ComboBox ----

ComboBox::ComboBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* c = new QComboBox(padre->Superficie());
  // Without this, Qt adds typed text to the list when Enter is pressed in an editable combo.
  c->setInsertPolicy(QComboBox::NoInsert);
  Iniciar(c, 1215, 315);
  Style(vbComboDropdown);
  QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

QWidget* ComboBox::WidgetTeclado() const { return Widget(); }

// VB's error for an item index outside a list.
static void ComprobarIndiceLista(int index, int cantidad) {
  if (index < 0 || index >= cantidad) throw Error(381, "Invalid property array index");
}

// Switches between an editable combo and a pure drop-down list. Only the editable form has an
// inner line edit, which receives the keyboard events and so must be registered with this control.
void ComboBox::Style(int s) {
  style_ = s;
  auto* c = static_cast<QComboBox*>(Widget());
  Silencio g(silencio_);
  c->setEditable(s != vbComboDropdownList);
  if (auto* e = c->lineEdit()) {
    // Turns off Qt's automatic completion, which would otherwise alter the text as the user types.
    c->setCompleter(nullptr);
    e->setReadOnly(locked_);
    RegistrarWidget(e);
    QObject::connect(e, &QLineEdit::textEdited, e, [this] {
      if (silencio_) return;
      Proteger([this] { KES_DISPARAR(Change); });
    });
  }
  if (c->currentIndex() != -1 && s == vbComboDropdown) c->setCurrentIndex(-1);
}

void ComboBox::Locked(bool l) {
  locked_ = l;
  if (auto* e = static_cast<QComboBox*>(Widget())->lineEdit()) e->setReadOnly(l);
}

void ComboBox::Comprobar(int index) const { ComprobarIndiceLista(index, ListCount()); }

// An index of -1 lets the control choose: the sorted place if sorted_ is set, otherwise the end.
// An explicit index is used as given, even in a sorted list, and may equal ListCount to append.
void ComboBox::AddItem(const std::string& item, int index) {
  auto* c = static_cast<QComboBox*>(Widget());
  if (index > ListCount() || index < -1) throw Error(5, "Invalid procedure call or argument");
  QString q = Q(item);
  if (index < 0) index = sorted_ ? PosicionOrdenada(c->count(), [c](int i) { return c->itemText(i); }, q) : c->count();
  Silencio s(silencio_);
  int previo = c->currentIndex();
  QString texto = c->currentText();
  c->insertItem(index, q);
  new_index_ = index;
  // Adding an item never changes the selection or the text.
  int esperado = previo < 0 ? -1 : (previo >= index ? previo + 1 : previo);
  // Qt selects the first item added to an empty combo, which is undone here. Otherwise the
  // selection follows its item: with item 2 selected, inserting at 1 expects 3, while inserting at
  // 3 keeps 2.
  if (c->currentIndex() != esperado) c->setCurrentIndex(esperado);
  if (c->isEditable() && c->currentText() != texto) c->setEditText(texto);
}

// Removing the selected item leaves nothing selected, where Qt would move on to a neighbour. In an
// editable combo the text stays as it was.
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

int ComboBox::ListCount() const { return static_cast<QComboBox*>(Widget())->count(); }

// Reading outside the list gives an empty string, while writing to such an index raises error 381.
std::string ComboBox::List(int index) const {
  if (index < 0 || index >= ListCount()) return {};
  return S(static_cast<QComboBox*>(Widget())->itemText(index));
}

void ComboBox::List(int index, const std::string& t) {
  Comprobar(index);
  static_cast<QComboBox*>(Widget())->setItemText(index, Q(t));
}

// The number travels in the item's user data as a 64-bit value. An item that was never given one
// returns 0, since an empty QVariant converts to 0.
long ComboBox::ItemData(int index) const {
  Comprobar(index);
  return static_cast<long>(static_cast<QComboBox*>(Widget())->itemData(index).toLongLong());
}

void ComboBox::ItemData(int index, long d) {
  Comprobar(index);
  static_cast<QComboBox*>(Widget())->setItemData(index, QVariant::fromValue<qlonglong>(d));
}

int ComboBox::ListIndex() const { return static_cast<QComboBox*>(Widget())->currentIndex(); }

// -1 clears the selection. Code that selects an item raises Click as the user's choice does, but
// selecting the current item again raises nothing.
void ComboBox::ListIndex(int i) {
  if (i < -1 || i >= ListCount()) throw Error(380, "Invalid property value");
  auto* c = static_cast<QComboBox*>(Widget());
  if (c->currentIndex() == i) return;
  {
    Silencio s(silencio_);
    c->setCurrentIndex(i);
  }
  KES_DISPARAR(Click);
}

std::string ComboBox::Text() const { return S(static_cast<QComboBox*>(Widget())->currentText()); }

void ComboBox::Text(const std::string& t) {
  auto* c = static_cast<QComboBox*>(Widget());
  if (!c->isEditable()) {
    // A drop-down list accepts only text it contains. MatchFixedString ignores case, so "ana"
    // finds "Ana"; the change then goes through ListIndex and raises Click, not Change.
    int i = c->findText(Q(t), Qt::MatchFixedString);
    if (i < 0) throw Error(383, "'Text' property is read-only");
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
  // The constructor has already applied vbComboDropdown, so Style runs only when the model uses
  // another one. The items themselves are not copied.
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

void ListBox::Comprobar(int index) const { ComprobarIndiceLista(index, ListCount()); }

void ListBox::AddItem(const std::string& item, int index) {
  auto* l = static_cast<QListWidget*>(Widget());
  if (index > ListCount() || index < -1) throw Error(5, "Invalid procedure call or argument");
  QString q = Q(item);
  // The same placement rule as in ComboBox: sorted place or end for -1, and an explicit index as
  // given.
  if (index < 0) index = sorted_ ? PosicionOrdenada(l->count(), [l](int i) { return l->item(i)->text(); }, q) : l->count();
  Silencio s(silencio_);
  l->insertItem(index, q);
  new_index_ = index;
}

void ListBox::RemoveItem(int index) {
  Comprobar(index);
  Silencio s(silencio_);
  // takeItem removes the item from the list and passes its ownership to the caller, so it must be
  // deleted here. The guard mutes the row change that removal can cause.
  delete static_cast<QListWidget*>(Widget())->takeItem(index);
}

void ListBox::Clear() {
  Silencio s(silencio_);
  static_cast<QListWidget*>(Widget())->clear();
}

int ListBox::ListCount() const { return static_cast<QListWidget*>(Widget())->count(); }

std::string ListBox::List(int index) const {
  if (index < 0 || index >= ListCount()) return {};
  return S(static_cast<QListWidget*>(Widget())->item(index)->text());
}

void ListBox::List(int index, const std::string& t) {
  Comprobar(index);
  static_cast<QListWidget*>(Widget())->item(index)->setText(Q(t));
}

long ListBox::ItemData(int index) const {
  Comprobar(index);
  return static_cast<long>(static_cast<QListWidget*>(Widget())->item(index)->data(Qt::UserRole).toLongLong());
}

void ListBox::ItemData(int index, long d) {
  Comprobar(index);
  static_cast<QListWidget*>(Widget())->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(d));
}

int ListBox::ListIndex() const { return static_cast<QListWidget*>(Widget())->currentRow(); }

// Same contract as ComboBox: error 380 outside -1 to ListCount - 1, and Click only when the row
// really changes.
void ListBox::ListIndex(int i) {
  if (i < -1 || i >= ListCount()) throw Error(380, "Invalid property value");
  auto* l = static_cast<QListWidget*>(Widget());
  if (l->currentRow() == i) return;
  {
    Silencio s(silencio_);
    l->setCurrentRow(i);
  }
  KES_DISPARAR(Click);
}

std::string ListBox::Text() const {
  auto* i = static_cast<QListWidget*>(Widget())->currentItem();
  return i ? S(i->text()) : std::string();
}

// ---- Frame ----

Frame::Frame(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  Iniciar(new QGroupBox(padre->Superficie()), 1815, 1215);
  Caption(Name());
}

std::string Frame::Caption() const { return S(static_cast<QGroupBox*>(Widget())->title()); }
void Frame::Caption(const std::string& c) { static_cast<QGroupBox*>(Widget())->setTitle(Q(c)); }

void Frame::BorderStyle(int b) {
  border_style_ = b;
  static_cast<QGroupBox*>(Widget())->setFlat(b == 0);
  AplicarEstilo();
}

std::string Frame::EstiloExtra() const { return border_style_ == 0 ? "border: none; margin: 0px;" : ""; }

// ---- PictureBox ----

PictureBox::PictureBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* l = new QLabel(padre->Superficie());
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Iniciar(l, 1215, 1215);
}

void PictureBox::Picture(const kes::ui::Picture& p) {
  picture_ = p;
  static_cast<QLabel*>(Widget())->setPixmap(p.Pixmap());
}

void PictureBox::BorderStyle(int b) {
  border_style_ = b;
  static_cast<QLabel*>(Widget())->setFrameStyle(b ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

std::string PictureBox::EstiloExtra() const { return {}; }

// ---- Image ----

Image::Image(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* l = new QLabel(padre->Superficie());
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Iniciar(l, 480, 480);
}

void Image::Picture(const kes::ui::Picture& p) {
  picture_ = p;
  Mostrar();
}

void Image::Stretch(bool s) {
  stretch_ = s;
  Mostrar();
}

// Without Stretch the label takes the size of the picture, as VB's Image does; with it, the
// picture is scaled to the label. An empty picture leaves the size alone.
void Image::Mostrar() {
  auto* l = static_cast<QLabel*>(Widget());
  l->setScaledContents(stretch_);
  l->setPixmap(picture_.Pixmap());
  if (!stretch_ && !picture_.Vacia()) l->resize(picture_.Pixmap().size());
}

void Image::CopiarDe(const Control& o) {
  auto& i = static_cast<const Image&>(o);
  Control::CopiarDe(o);
  // Must precede Picture(), whose Mostrar would otherwise treat a stretched image as unstretched
  // and resize the label to the pixmap.
  stretch_ = i.stretch_;
  Picture(i.picture_);
}

// ---- HScrollBar ----

HScrollBar::HScrollBar(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* s = new QScrollBar(Qt::Horizontal, padre->Superficie());
  s->setRange(0, 32767);
  s->setSingleStep(1);
  s->setPageStep(1);
  Iniciar(s, 1215, 255);
  QObject::connect(s, &QScrollBar::valueChanged, s, [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Change); });
  });
  // Qt emits sliderMoved only while the slider is held down, so setting Value from code does not
  // raise Scroll.
  QObject::connect(s, &QScrollBar::sliderMoved, s, [this](int) { Proteger([this] { KES_DISPARAR(Scroll); }); });
}

int HScrollBar::Min() const { return static_cast<QScrollBar*>(Widget())->minimum(); }
void HScrollBar::Min(int m) {
  // Moving a limit can push the current value along with it; the guard keeps that from raising
  // Change. Max does the same.
  Silencio s(silencio_);
  static_cast<QScrollBar*>(Widget())->setMinimum(m);
}
int HScrollBar::Max() const { return static_cast<QScrollBar*>(Widget())->maximum(); }
void HScrollBar::Max(int m) {
  Silencio s(silencio_);
  static_cast<QScrollBar*>(Widget())->setMaximum(m);
}
int HScrollBar::Value() const { return static_cast<QScrollBar*>(Widget())->value(); }
void HScrollBar::Value(int v) {
  auto* s = static_cast<QScrollBar*>(Widget());
  if (v < s->minimum() || v > s->maximum()) throw Error(380, "Invalid property value");
  if (v == s->value()) return;
  {
    Silencio g(silencio_);
    s->setValue(v);
  }
  KES_DISPARAR(Change);
}
int HScrollBar::SmallChange() const { return static_cast<QScrollBar*>(Widget())->singleStep(); }
void HScrollBar::SmallChange(int v) { static_cast<QScrollBar*>(Widget())->setSingleStep(v); }
int HScrollBar::LargeChange() const { return static_cast<QScrollBar*>(Widget())->pageStep(); }
void HScrollBar::LargeChange(int v) { static_cast<QScrollBar*>(Widget())->setPageStep(v); }

// ---- ProgressBar ----

ProgressBar::ProgressBar(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* p = new QProgressBar(padre->Superficie());
  p->setTextVisible(false);
  // QProgressBar works with integers while the properties are doubles, so the bar uses a fixed
  // scale and Mostrar converts to it.
  p->setRange(0, 10000);
  Iniciar(p, 1935, 255);
  Mostrar();
}

// min_ stays below max_, which also keeps Mostrar from dividing by zero. To move a range from
// 0-100 to 200-300, set Max first: Min(200) would fail while max_ is still 100. A value left below
// the new minimum is raised to it.
void ProgressBar::Min(double m) {
  if (m >= max_) throw Error(380, "Invalid property value");
  min_ = m;
  value_ = std::max(value_, m);
  Mostrar();
}
void ProgressBar::Max(double m) {
  if (m <= min_) throw Error(380, "Invalid property value");
  max_ = m;
  value_ = std::min(value_, m);
  Mostrar();
}
void ProgressBar::Value(double v) {
  if (v < min_ || v > max_) throw Error(380, "Invalid property value");
  value_ = v;
  Mostrar();
}
void ProgressBar::Mostrar() {
  // Maps the value to the 0-10000 scale, adding 0.5 to round: 50 in a range of 0 to 200 gives
  // 2500, and 2 in a range of 0 to 3 gives 6667.
  static_cast<QProgressBar*>(Widget())->setValue(static_cast<int>((value_ - min_) / (max_ - min_) * 10000 + 0.5));
}

// ---- StatusBar ----

StatusBar::StatusBar(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* f = new QFrame(padre->Superficie());
  auto* l = new QHBoxLayout(f);
  l->setContentsMargins(1, 1, 1, 1);
  l->setSpacing(2);
  Iniciar(f, 4800, 315);
  // The collection creates its labels on the bar's widget and asks the bar to lay them out, so it
  // needs this pointer before the first Add.
  Panels.barra_ = this;
  AlRedimensionarForma();
}

void StatusBar::Align(int a) {
  align_ = a;
  AlRedimensionarForma();
}

// Keeps an aligned bar as wide as its parent, at its own height: 1 puts it at the top, other
// non-zero values at the bottom. With a parent 400 pixels high and a bar of 21, the bottom
// position is y=379. An Align of 0 leaves the geometry to the form.
void StatusBar::AlRedimensionarForma() {
  QWidget* w = Widget();
  QWidget* p = w ? w->parentWidget() : nullptr;
  if (!p || align_ == 0) return;
  int alto = w->height();
  w->setGeometry(0, align_ == 1 ? 0 : p->height() - alto, p->width(), alto);
}

// Rebuilds the row from paneles_. All labels leave the layout first and return in collection
// order, so a panel inserted in the middle also appears there.
void StatusBar::Distribuir() {
  auto* l = static_cast<QHBoxLayout*>(Widget()->layout());
  for (auto& p : Panels.paneles_) {
    auto* e = static_cast<QLabel*>(p->etiqueta_);
    l->removeWidget(e);
  }
  for (auto& p : Panels.paneles_) {
    auto* e = static_cast<QLabel*>(p->etiqueta_);
    if (p->auto_size_ == sbrSpring) {
      e->setMinimumWidth(APixeles(p->ancho_));
      // Lifts the maximum that setFixedWidth may have left from an earlier fixed mode; otherwise
      // the panel could not grow. The stretch of 1 lets spring panels share the free width.
      e->setMaximumWidth(QWIDGETSIZE_MAX);
      l->addWidget(e, 1);
    } else if (p->auto_size_ == sbrContents) {
      e->setMinimumWidth(0);
      e->setMaximumWidth(QWIDGETSIZE_MAX);
      l->addWidget(e, 0);
    } else {
      e->setFixedWidth(APixeles(p->ancho_));
      l->addWidget(e, 0);
    }
  }
}

StatusBar::Panel& StatusBar::Paneles::Add(int index, const std::string& key, const std::string& text) {
  int n = Count();
  // Indexes start at 1. Anything outside 1 to n + 1 means append, so 0 adds at the end.
  if (index < 1 || index > n + 1) index = n + 1;
  // Checked before the label exists, so a duplicate key leaves the bar unchanged. Panels without a
  // key are not compared.
  if (!key.empty())
    for (auto& p : paneles_)
      if (p->key_ == key) throw Error(35602, "Key is not unique in collection");
  auto p = std::make_unique<Panel>();
  p->barra_ = barra_;
  p->key_ = key;
  auto* e = new QLabel(barra_->Widget());
  e->setTextFormat(Qt::PlainText);
  e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  e->setText(Q(text));
  p->etiqueta_ = e;
  Panel& r = *p;
  paneles_.insert(paneles_.begin() + (index - 1), std::move(p));
  // Insertion shifts the later panels: adding at 2 in a bar of three turns the old 2 and 3 into 3
  // and 4. The returned reference survives this, because the vector holds pointers to the panels.
  for (size_t i = 0; i < paneles_.size(); ++i) paneles_[i]->index_ = static_cast<int>(i) + 1;
  barra_->Distribuir();
  return r;
}

StatusBar::Panel& StatusBar::Paneles::operator()(int index) const {
  if (index < 1 || index > Count()) throw Error(35600, "Index out of bounds");
  return *paneles_[static_cast<size_t>(index - 1)];
}

StatusBar::Panel& StatusBar::Paneles::operator()(const std::string& key) const {
  for (auto& p : paneles_)
    if (p->key_ == key) return *p;
  throw Error(35601, "Element not found");
}

void StatusBar::Paneles::Clear() {
  // The labels are children of the bar's widget and would stay on screen if only the panels were
  // dropped. Deleting them also takes them out of the layout.
  for (auto& p : paneles_) delete p->etiqueta_;
  paneles_.clear();
}

std::string StatusBar::Panel::Text() const { return S(static_cast<QLabel*>(etiqueta_)->text()); }
void StatusBar::Panel::Text(const std::string& t) { static_cast<QLabel*>(etiqueta_)->setText(Q(t)); }
std::string StatusBar::Panel::ToolTipText() const { return S(etiqueta_->toolTip()); }
void StatusBar::Panel::ToolTipText(const std::string& t) { etiqueta_->setToolTip(Q(t)); }
// A fixed panel returns the twips it was given, free of pixel rounding; for the others the layout
// decides, so the label is measured.
int StatusBar::Panel::Width() const { return auto_size_ == sbrNoAutoSize ? ancho_ : ATwips(etiqueta_->width()); }
void StatusBar::Panel::Width(int twips) {
  ancho_ = twips;
  barra_->Distribuir();
}
void StatusBar::Panel::AutoSize(int a) {
  auto_size_ = a;
  barra_->Distribuir();
}
void StatusBar::Panel::Alignment(int a) {
  alignment_ = a;
  static_cast<QLabel*>(etiqueta_)->setAlignment(AlineacionQt(a, false));
}

// ---- Timer ----

Timer::Timer(Contenedor* padre, std::string nombre) : nombre_(std::move(nombre)), timer_(new QTimer(padre->Superficie())) {
  // Timer_ is looked up at each tick, so the form can assign or clear the handler while the timer
  // runs.
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (Timer_) Proteger([this] { Timer_(); });
  });
}

Timer::~Timer() { delete timer_; }

void Timer::Enabled(bool e) {
  enabled_ = e;
  Aplicar();
}

// Accepts 0 to 65535 milliseconds and raises error 380 otherwise; 0 stops the timer even while
// Enabled is True.
void Timer::Interval(int ms) {
  if (ms < 0 || ms > 65535) throw Error(380, "Invalid property value");
  interval_ = ms;
  Aplicar();
}

// A QTimer with interval 0 would fire on every pass of the event loop, so that case stops it
// instead. Starting a running timer restarts its wait, so setting Enabled or Interval again delays
// the next tick.
void Timer::Aplicar() {
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
  else
    timer_->stop();
}

// ---- ImageList ----

ImageList::ImageList(Contenedor*, std::string nombre) : nombre_(std::move(nombre)) {}

// Follows the same rules as the status bar's Add: indexes from 1, append when out of range, error
// 35602 for a repeated key, and renumbering after the insertion.
ImageList::ListImage& ImageList::Imagenes::Add(int index, const std::string& key, const Picture& picture) {
  int n = Count();
  if (index < 1 || index > n + 1) index = n + 1;
  if (!key.empty())
    for (auto& i : imagenes_)
      if (i->key_ == key) throw Error(35602, "Key is not unique in collection");
  auto i = std::make_unique<ListImage>();
  i->key_ = key;
  i->picture_ = picture;
  ListImage& r = *i;
  imagenes_.insert(imagenes_.begin() + (index - 1), std::move(i));
  for (size_t k = 0; k < imagenes_.size(); ++k) imagenes_[k]->index_ = static_cast<int>(k) + 1;
  return r;
}

ImageList::ListImage& ImageList::Imagenes::operator()(int index) const {
  if (index < 1 || index > Count()) throw Error(35600, "Index out of bounds");
  return *imagenes_[static_cast<size_t>(index - 1)];
}

ImageList::ListImage& ImageList::Imagenes::operator()(const std::string& key) const {
  for (auto& i : imagenes_)
    if (i->key_ == key) return *i;
  throw Error(35601, "Element not found");
}

// The lookup on the first line is there for its range check: it raises error 35600 before erase
// could be given a bad position. The images after the removed one move down by one, and references
// to the removed image become invalid.
void ImageList::Imagenes::Remove(int index) {
  (*this)(index);
  imagenes_.erase(imagenes_.begin() + (index - 1));
  for (size_t k = 0; k < imagenes_.size(); ++k) imagenes_[k]->index_ = static_cast<int>(k) + 1;
}

}  // namespace kes::ui
