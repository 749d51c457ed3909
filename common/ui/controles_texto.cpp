/*
 * Implements a text box and a label. The text box runs on a QLineEdit or, when multi-line, on a
 * QPlainTextEdit, so its methods ask which one is there, and MultiLine swaps them. The user's
 * edits go through AlCambiarTexto, which cuts them to the length limit; text set by code is not
 * held to it. Both paths compare with ultimo_, the last text known, before firing Change. A
 * multi-line text has "\n" inside the widget and "\r\n" in what Text returns.
 */
#include "common/ui/controles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "common/ui/controles_interno.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

using detail::AlineacionQt;

namespace {

// A caption's text as shown: "&" marks the access key, "&&" shows one "&".
QString SinAcceso(const std::string& c) {
  QString r;
  QString s = Q(c);
  for (int i = 0; i < s.size(); ++i) {
    // A single "&" is dropped, even at the end: "&Abrir && ver" shows as "Abrir & ver", and "&&&A"
    // as "&A".
    if (s[i] == '&') {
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

// Qt's own limit would also cut text set by code; the box keeps that whole and limits only
// what the user types, pastes or drops.
constexpr int kSinLimiteQt = 32767;

// A text's length as the box counts it: a line break is two characters.
int Largo(const QString& s) { return static_cast<int>(s.size() + s.count('\n')); }

// The user's edit that turned `antes` into `ahora` with its inserted part cut to the room
// `maximo` leaves; `cursor` is left after what was kept. A deletion, or an edit that does not
// grow the text, passes whole (a text set longer by code can still be edited down).
QString LimitarEdicion(const QString& antes, const QString& ahora, int maximo, int& cursor) {
  cursor = -1;
  if (Largo(ahora) <= maximo || Largo(ahora) <= Largo(antes)) return ahora;
  // What lies between the shared start and the shared end is the insertion. For "abcd" turned into
  // "abXYZcd" with maximo 6, these are "ab", "cd" and "XYZ"; 6 - 2 - 2 leaves room for 2, so
  // "abXYcd" comes back with cursor 4.
  const qsizetype comun = std::min(antes.size(), ahora.size());
  qsizetype inicio = 0;
  while (inicio < comun && antes[inicio] == ahora[inicio]) ++inicio;
  // The end may not reach into the shared start, or repeated characters would count twice: for
  // "aa" turned into "aaa", inicio is 2 and fin stays 0.
  qsizetype fin = 0;
  while (fin < comun - inicio && antes[antes.size() - 1 - fin] == ahora[ahora.size() - 1 - fin]) ++fin;
  const QString previo = ahora.left(inicio), resto = ahora.right(fin);
  const QString insertado = ahora.mid(inicio, ahora.size() - inicio - fin);
  int lugar = maximo - Largo(previo) - Largo(resto);
  QString cabe;
  for (QChar c : insertado) {
    // A line break with room for just one character is left out whole, and so is what follows it:
    // the kept part is a leading piece of the insertion.
    lugar -= c == '\n' ? 2 : 1;
    if (lugar < 0) break;
    cabe += c;
  }
  cursor = static_cast<int>(previo.size() + cabe.size());
  return previo + cabe + resto;
}

}  // namespace

// ---- TextBox ----

TextBox::TextBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* e = new QLineEdit(padre->Superficie());
  Iniciar(e, 1215, 315);
  Crear();
}

// MultiLine calls this again for the new widget, so state held in fields and the signal
// connections have to be set up here, not in the constructor.
void TextBox::Crear() {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
    e->setMaxLength(kSinLimiteQt);
    e->setReadOnly(locked_);
    e->setEchoMode(password_char_.empty() ? QLineEdit::Normal : QLineEdit::Password);
    e->setAlignment(AlineacionQt(alignment_, false));
    e->setFrame(border_style_ != 0);
    // textEdited comes only from the user's edits, so it needs no guard, unlike textChanged below,
    // which setPlainText also sets off.
    QObject::connect(e, &QLineEdit::textEdited, e, [this] { Proteger([this] { AlCambiarTexto(); }); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(Widget())) {
    p->setReadOnly(locked_);
    p->setTabChangesFocus(true);
    p->setFrameShape(border_style_ != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    RegistrarWidget(p->viewport());
    QObject::connect(p, &QPlainTextEdit::textChanged, p, [this] {
      if (silencio_) return;
      Proteger([this] { AlCambiarTexto(); });
    });
  }
  AplicarEstilo();
}

void TextBox::AlCambiarTexto() {
  // The limit (0 for none) is applied before the text is read: typing into a full box puts the old
  // text back, which equals ultimo_, so no Change fires.
  if (max_length_ > 0) LimitarIngreso();
  std::string t = Text();
  if (t == ultimo_) return;
  // Stored before the event, so that a handler that sets Text is compared against the new text.
  ultimo_ = t;
  KES_DISPARAR(Change);
}

// The widget's text back to what the limit lets the user's last edit add.
void TextBox::LimitarIngreso() {
  auto* e = qobject_cast<QLineEdit*>(Widget());
  auto* p = qobject_cast<QPlainTextEdit*>(Widget());
  const QString ahora = e ? e->text() : p->toPlainText();
  int cursor = -1;
  // ultimo_ has the breaks as Text returns them; they go back to "\n" to line up with the widget's
  // text, or the shared start would stop at the first break.
  const QString limitado = LimitarEdicion(Q(ultimo_).replace("\r\n", "\n"), ahora, max_length_, cursor);
  // Leaving an accepted text alone keeps the cursor and the undo history. Past this point
  // LimitarEdicion has set cursor, so it is no longer -1.
  if (limitado == ahora) return;
  // setPlainText sends textChanged, which would come back into AlCambiarTexto.
  Silencio s(silencio_);
  if (e) {
    e->setText(limitado);
    e->setCursorPosition(cursor);
  } else {
    p->setPlainText(limitado);
    auto c = p->textCursor();
    c.setPosition(cursor);
    p->setTextCursor(c);
  }
}

QWidget* TextBox::WidgetTeclado() const { return Widget(); }

std::string TextBox::Text() const {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return S(e->text());
  auto* p = static_cast<QPlainTextEdit*>(Widget());
  return S(p->toPlainText().replace("\n", "\r\n"));
}

void TextBox::Text(const std::string& t) {
  {
    Silencio s(silencio_);
    if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
      e->setText(Q(t));
    } else {
      static_cast<QPlainTextEdit*>(Widget())->setPlainText(Q(t).replace("\r\n", "\n"));
    }
  }
  sel_start_ = 0;
  // Read back instead of using t, as the form may differ: "a\nb" set in a multi-line box reads as
  // "a\r\nb".
  std::string nuevo = Text();
  if (nuevo == ultimo_) return;
  ultimo_ = nuevo;
  KES_DISPARAR(Change);
}

// Like the system's box, a new limit leaves the text as it is.
void TextBox::MaxLength(int n) { max_length_ = std::max(0, n); }

void TextBox::Locked(bool l) {
  locked_ = l;
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) e->setReadOnly(l);
  if (auto* p = qobject_cast<QPlainTextEdit*>(Widget())) p->setReadOnly(l);
}

void TextBox::PasswordChar(const std::string& c) {
  password_char_ = c.substr(0, 1);
  if (auto* e = qobject_cast<QLineEdit*>(Widget()))
    e->setEchoMode(password_char_.empty() ? QLineEdit::Normal : QLineEdit::Password);
  AplicarEstilo();
}

std::string TextBox::EstiloExtra() const {
  std::string r = border_style_ == 0 ? "border: none;" : "";
  if (password_char_.empty() || multi_line_) return r;
  // The character goes into the style as its number: "*" gives 42.
  return r + "lineedit-password-character: " + std::to_string(static_cast<unsigned char>(password_char_[0])) + ";";
}

void TextBox::BorderStyle(int b) {
  border_style_ = b == 0 ? 0 : 1;
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) e->setFrame(border_style_ != 0);
  if (auto* p = qobject_cast<QPlainTextEdit*>(Widget()))
    p->setFrameShape(border_style_ != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  AplicarEstilo();
}

void TextBox::MultiLine(bool m) {
  if (m == multi_line_) return;
  // Taken before Reemplazar, because Text reads whichever widget is current.
  std::string t = Text();
  multi_line_ = m;
  if (m)
    Reemplazar(new QPlainTextEdit(Container().Superficie()));
  else
    Reemplazar(new QLineEdit(Container().Superficie()));
  Crear();
  // Crear has already connected the signals, so putting the text back needs the guard.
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
  // selectionStart is -1 in a QLineEdit with nothing selected, so the cursor stands in.
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  auto c = static_cast<QPlainTextEdit*>(Widget())->textCursor();
  return c.selectionStart();
}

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
  n = std::clamp(n, 0, largo - inicio);
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
    if (n == 0)
      e->setCursorPosition(inicio);
    else
      e->setSelection(inicio, n);
  } else {
    auto* p = static_cast<QPlainTextEdit*>(Widget());
    auto c = p->textCursor();
    c.setPosition(inicio);
    // The first move sets anchor and cursor together; KeepAnchor then moves just the cursor, so
    // inicio 2 and n 3 select from 2 to 5. textCursor gave a copy, which takes effect with
    // setTextCursor.
    c.setPosition(inicio + n, QTextCursor::KeepAnchor);
    p->setTextCursor(c);
  }
}

std::string TextBox::SelText() const {
  if (auto* e = qobject_cast<QLineEdit*>(Widget())) return S(e->selectedText());
  return S(static_cast<QPlainTextEdit*>(Widget())->textCursor().selectedText());
}

void TextBox::SelText(const std::string& t) {
  {
    // Inserting replaces the selection. The widget's signal is held back, and Change is fired
    // below if the text really differs.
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
  // Goes first because it swaps the widget; the copies that follow then act on the final one.
  if (t.multi_line_) MultiLine(true);
  Control::CopiarDe(o);
  MaxLength(t.max_length_);
  Locked(t.locked_);
  PasswordChar(t.password_char_);
  Alignment(t.alignment_);
  BorderStyle(t.border_style_);
  Silencio s(silencio_);
  Text(t.Text());
}

// ---- Label ----

Label::Label(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* l = new QLabel(padre->Superficie());
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(AlineacionQt(alignment_, true));
  Iniciar(l, 1215, 255);
  Caption(Name());
}

void Label::Caption(const std::string& c) {
  // Kept with its "&" signs, which cannot be recovered from the shown text; CopiarDe passes this
  // one on.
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
  // Set directly so that Caption, last, fits the size to the new text; AutoSize would fit it to
  // the old one.
  auto_size_ = l.auto_size_;
  Caption(l.caption_);
}

}  // namespace kes::ui
