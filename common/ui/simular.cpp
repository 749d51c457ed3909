/*
 * Plays the user's part by building Qt key and mouse events and sending them straight to the
 * widgets. The public functions find the target widget and point, mostly after Enfocar has moved
 * the focus as a real press would, and then go through Tecla, UnaTecla, Raton or BotonRaton down
 * to Enviar. Ticking a row or node and picking a menu entry act on the model, item or action
 * instead, with no mouse event. List view indexes count from one and are shifted to Qt's
 * zero-based rows and sections.
 */
#include "common/ui/simular.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>

#include "common/ui/qt_interno.h"

namespace kes::ui {

namespace {

void Enviar(QObject* destino, QEvent& e) {
  // sendEvent returns only when the handlers have run, so what they left pending comes out at this
  // event and not at a later one.
  QCoreApplication::sendEvent(destino, &e);
  detail::RelanzarPendiente();
}

void Tecla(QWidget* w, int qt, Qt::KeyboardModifiers m, const QString& texto) {
  QKeyEvent abajo(QEvent::KeyPress, qt, m, texto);
  Enviar(w, abajo);
  QKeyEvent arriba(QEvent::KeyRelease, qt, m, texto);
  Enviar(w, arriba);
}

// A VB key code as the Qt key, modifiers and text of its event.
struct TeclaQt {
  int qt;
  Qt::KeyboardModifiers m;
  QString texto;
};

// Letters give lower case unless Shift is down, as 65 gives "a" (65 + 32 = 97), and no text at all
// with Ctrl or Alt. Digits of the main row give text only without modifiers. A key with no case
// here keeps an empty text.
TeclaQt DeCodigo(int KeyCode, int Shift) {
  TeclaQt t{detail::TeclaQt(KeyCode), detail::ModificadoresQt(Shift), {}};
  const bool del_pad = KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyDivide;
  if (del_pad) t.m |= Qt::KeypadModifier;
  if (KeyCode == vbKeyReturn) t.texto = "\r";
  else if (KeyCode == vbKeyEscape) t.texto = QString(QChar(27));
  else if (KeyCode == vbKeyBack) t.texto = "\b";
  else if (KeyCode == vbKeySpace) t.texto = " ";
  else if (KeyCode >= vbKeyA && KeyCode < vbKeyA + 26 && !(Shift & (vbCtrlMask | vbAltMask)))
    t.texto = QString(QChar(Shift & vbShiftMask ? KeyCode : KeyCode + 32));
  else if (KeyCode >= vbKey0 && KeyCode <= vbKey0 + 9 && !Shift) t.texto = QString(QChar(KeyCode));
  else if (KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyNumpad0 + 9) t.texto = QString(QChar('0' + KeyCode - vbKeyNumpad0));
  return t;
}

void UnaTecla(Control& c, QEvent::Type tipo, int KeyCode, int Shift) {
  const TeclaQt t = DeCodigo(KeyCode, Shift);
  QKeyEvent e(tipo, t.qt, t.m, t.texto);
  Enviar(c.WidgetTeclado(), e);
}

Qt::MouseButton BotonQt(int b) {
  return b == vbRightButton ? Qt::RightButton : b == vbMiddleButton ? Qt::MiddleButton : Qt::LeftButton;
}

void BotonRaton(QWidget* w, QPoint p, Qt::MouseButton b, bool abajo) {
  QPointF g = w->mapToGlobal(QPointF(p));
  // Qt's button state holds what is down after the event: the button itself on a press, nothing on
  // its release.
  QMouseEvent e(abajo ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(p), g, b,
                abajo ? Qt::MouseButtons(b) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
  Enviar(w, e);
}

void Raton(QWidget* w, QPoint p, Qt::MouseButton b, bool doble) {
  QPointF g = w->mapToGlobal(QPointF(p));
  BotonRaton(w, p, b, true);
  BotonRaton(w, p, b, false);
  if (!doble) return;
  // Qt reports the second press of a double click as MouseButtonDblClick, so the whole sequence is
  // press, release, double click, release, and a handler of single clicks sees the first pair.
  QMouseEvent dd(QEvent::MouseButtonDblClick, QPointF(p), g, b, b, Qt::NoModifier);
  Enviar(w, dd);
  QMouseEvent fin(QEvent::MouseButtonRelease, QPointF(p), g, b, Qt::NoButton, Qt::NoModifier);
  Enviar(w, fin);
}

// Gives the focus as a mouse press would; false when a Validate kept it away.
bool Enfocar(Control& c) {
  QWidget* w = c.WidgetTeclado();
  // True also when there is no focus to move, so that callers go on with the click.
  if (!c.PuedeTenerFoco() || !w || w->focusPolicy() == Qt::NoFocus || w->hasFocus()) return true;
  w->setFocus(Qt::MouseFocusReason);
  detail::RelanzarPendiente();
  return w->hasFocus() || QApplication::focusWidget() == w;
}

// Finds the item by the node's address, kept in its UserRole data, walking the whole tree. The
// click and tick functions use the result without a test, so the node must belong to this tree.
QTreeWidgetItem* ItemDe(TreeView& tv, Node& n) {
  auto* a = static_cast<QTreeWidget*>(tv.Widget());
  for (QTreeWidgetItemIterator it(a); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).value<quintptr>() == reinterpret_cast<quintptr>(&n)) return *it;
  return nullptr;
}

void ClicEnVista(QAbstractItemView* v, const QModelIndex& i, bool doble) {
  // visualRect depends on the scroll position, so the item has to be in view before its centre is
  // taken.
  v->scrollTo(i);
  QRect r = v->visualRect(i);
  Raton(v->viewport(), r.center(), Qt::LeftButton, doble);
}

}  // namespace

void Teclear(Control& c, const std::string& texto) {
  // Taken once for the whole text: a tab that moves the focus does not send the characters after
  // it to another control.
  QWidget* w = c.WidgetTeclado();
  for (QChar ch : QString::fromStdString(texto)) {
    if (ch == '\r' || ch == '\n') {
      Tecla(w, Qt::Key_Return, Qt::NoModifier, "\r");
    } else if (ch == '\b') {
      Tecla(w, Qt::Key_Backspace, Qt::NoModifier, "\b");
    } else if (ch == '\t') {
      Tecla(w, Qt::Key_Tab, Qt::NoModifier, "\t");
    } else {
      QChar mayus = ch.toUpper();
      // Qt's codes for ASCII letters, digits and the space are their upper-case characters: "a"
      // goes as code 65 with the text "a". Other characters go as Key_unknown, apart from the
      // three signs below, and still carry their text.
      int qt = mayus.unicode() < 128 && (mayus.isLetterOrNumber() || mayus == ' ') ? static_cast<int>(mayus.unicode())
                                                                               : static_cast<int>(Qt::Key_unknown);
      if (ch == '.') qt = Qt::Key_Period;
      if (ch == ',') qt = Qt::Key_Comma;
      if (ch == '-') qt = Qt::Key_Minus;
      Qt::KeyboardModifiers m = ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
      Tecla(w, qt, m, QString(ch));
    }
  }
}

void PulsarTecla(Control& c, int KeyCode, int Shift) {
  const TeclaQt t = DeCodigo(KeyCode, Shift);
  Tecla(c.WidgetTeclado(), t.qt, t.m, t.texto);
}

void PresionarTecla(Control& c, int KeyCode, int Shift) { UnaTecla(c, QEvent::KeyPress, KeyCode, Shift); }
void SoltarTecla(Control& c, int KeyCode, int Shift) { UnaTecla(c, QEvent::KeyRelease, KeyCode, Shift); }

void PulsarTecla(Formulario& f, int KeyCode, int Shift) {
  Control* c = f.ActiveControl();
  if (c) {
    PulsarTecla(*c, KeyCode, Shift);
    return;
  }
  // With no active control the key goes to the window's focused widget, or to the window itself,
  // and carries no text.
  QWidget* w = f.Ventana()->focusWidget() ? f.Ventana()->focusWidget() : f.Ventana();
  Tecla(w, detail::TeclaQt(KeyCode), detail::ModificadoresQt(Shift), QString());
}

void Clic(Control& c, int Button) {
  // Only the left button moves the focus; when the focus cannot be had, the click is not sent.
  if (Button == vbLeftButton && !Enfocar(c)) return;
  QWidget* w = c.Widget();
  Raton(w, w->rect().center(), BotonQt(Button), false);
}

void PresionarBoton(Control& c, int Button) {
  if (Button == vbLeftButton && !Enfocar(c)) return;
  QWidget* w = c.Widget();
  BotonRaton(w, w->rect().center(), BotonQt(Button), true);
}

void SoltarBoton(Control& c, int Button) {
  // No focus step here: PresionarBoton did it, and the release must follow even if the press moved
  // the focus.
  QWidget* w = c.Widget();
  BotonRaton(w, w->rect().center(), BotonQt(Button), false);
}

void DobleClic(Control& c) {
  if (!Enfocar(c)) return;
  QWidget* w = c.Widget();
  Raton(w, w->rect().center(), Qt::LeftButton, true);
}

void ClicFila(ListView& lv, ListItem& item) {
  if (!Enfocar(lv)) return;
  auto* v = static_cast<QAbstractItemView*>(lv.Widget());
  ClicEnVista(v, v->model()->index(item.Index() - 1, 0), false);
}

void DobleClicFila(ListView& lv, ListItem& item) {
  if (!Enfocar(lv)) return;
  auto* v = static_cast<QAbstractItemView*>(lv.Widget());
  ClicEnVista(v, v->model()->index(item.Index() - 1, 0), true);
}

void MarcarFila(ListView& lv, ListItem& item, bool marcado) {
  auto* v = static_cast<QAbstractItemView*>(lv.Widget());
  v->model()->setData(v->model()->index(item.Index() - 1, 0), marcado ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
  detail::RelanzarPendiente();
}

void ClicColumna(ListView& lv, int index) {
  auto* h = static_cast<QTreeView*>(lv.Widget())->header();
  int s = index - 1;
  // The middle of the header section in viewport coordinates: a section at 100 that is 60 wide is
  // clicked at x = 130.
  QPoint p(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2);
  Raton(h->viewport(), p, Qt::LeftButton, false);
}

void ClicNodo(TreeView& tv, Node& n) {
  if (!Enfocar(tv)) return;
  auto* a = static_cast<QTreeWidget*>(tv.Widget());
  QTreeWidgetItem* i = ItemDe(tv, n);
  // Has to come before visualItemRect, which gives no usable place for a node inside a collapsed
  // branch.
  n.EnsureVisible();
  QRect r = a->visualItemRect(i);
  // Two pixels in from the right end, away from the check box and icon at the start of the item.
  Raton(a->viewport(), QPoint(r.right() - 2, r.center().y()), Qt::LeftButton, false);
}

void DobleClicNodo(TreeView& tv, Node& n) {
  if (!Enfocar(tv)) return;
  auto* a = static_cast<QTreeWidget*>(tv.Widget());
  QTreeWidgetItem* i = ItemDe(tv, n);
  n.EnsureVisible();
  QRect r = a->visualItemRect(i);
  Raton(a->viewport(), QPoint(r.right() - 2, r.center().y()), Qt::LeftButton, true);
}

void MarcarNodo(TreeView& tv, Node& n, bool marcado) {
  QTreeWidgetItem* i = ItemDe(tv, n);
  i->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
  detail::RelanzarPendiente();
}

void ClicBoton(Button& b) {
  QWidget* w = b.Widget();
  // Near the left edge: the button's own part, not its drop-down arrow.
  Raton(w, QPoint(3, w->height() / 2), Qt::LeftButton, false);
}

void ElegirMenu(Button& b, const std::string& key) {
  // The key is looked up before the enabled test, so a missing key is an error on a disabled
  // button too.
  ButtonMenu& m = b.ButtonMenus(key);
  if (!b.Widget()->isEnabled()) return;
  m.Accion()->trigger();
  detail::RelanzarPendiente();
}

void ClicPestana(SSTab& t, int i) {
  QTabBar* b = t.Barra();
  QRect r = b->tabRect(i);
  if (!r.isValid()) return;  // a hidden tab cannot be clicked
  Raton(b, r.center(), Qt::LeftButton, false);
}

namespace {
void ClicEnCelda(MSFlexGrid& g, long row, long col, bool doble) {
  if (!Enfocar(g)) return;
  auto* v = static_cast<QAbstractItemView*>(g.Widget());
  // Row and column are used as they are, without the one taken off for list views.
  ClicEnVista(v, v->model()->index(static_cast<int>(row), static_cast<int>(col)), doble);
}
}  // namespace

void ClicCelda(MSFlexGrid& g, long row, long col) { ClicEnCelda(g, row, col, false); }
void DobleClicCelda(MSFlexGrid& g, long row, long col) { ClicEnCelda(g, row, col, true); }

}  // namespace kes::ui
