/*
 * Puts VB-style controls and pictures on top of Qt widgets and translates colours, key codes,
 * modifiers and twips between the two. A Control joins its form on construction, receives its
 * widget in Iniciar, and may later swap it in Reemplazar or give it away in Soltar; members that
 * read or set widget state need it present. Exceptions must not cross Qt's event code, so Proteger
 * catches them and keeps one in g_pendiente. Setters such as Enabled, Visible and Move call
 * RelanzarPendiente after the Qt call, which throws it again in their caller.
 */
#include "common/ui/control.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "common/ui/formulario.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

// ---- pictures ----

Picture::Picture() = default;
Picture::Picture(const QPixmap& p) : p_(p.isNull() ? nullptr : std::make_shared<const QPixmap>(p)) {}
bool Picture::Vacia() const { return !p_; }
// Setting the lowest bit keeps the handle of a loaded picture from being 0, the value for no
// picture.
long Picture::Handle() const { return p_ ? static_cast<long>(p_->cacheKey() & 0x7FFFFFFF) | 1 : 0; }
int Picture::Width() const { return p_ ? ATwips(p_->width()) : 0; }
int Picture::Height() const { return p_ ? ATwips(p_->height()) : 0; }
const QPixmap& Picture::Pixmap() const {
  static const QPixmap vacia;
  return p_ ? *p_ : vacia;
}

Picture LoadPicture(const std::string& archivo) {
  if (archivo.empty()) return Picture();
  QString ruta = detail::Q(archivo);
  if (!QFileInfo::exists(ruta)) throw ErrorDe(err::FileNotFound, archivo);
  QPixmap p(ruta);
  if (p.isNull()) throw ErrorDe(err::InvalidPicture);
  return Picture(p);
}

// ---- conversions ----

namespace detail {

QColor ColorQt(long c) {
  // The top bit marks a system colour, whose low byte selects a palette role: 0x80000005 gives the
  // Base colour. Without it the bytes are blue, green and red from high to low, so 0x0000FF is
  // pure red.
  if (c & 0x80000000L) {
    QPalette pal = QApplication::palette();
    switch (c & 0xFF) {
      case 0x05: return pal.color(QPalette::Base);
      case 0x08: return pal.color(QPalette::Text);
      case 0x0D: return pal.color(QPalette::Highlight);
      case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
      case 0x12: return pal.color(QPalette::ButtonText);
      default: return pal.color(QPalette::Button);
    }
  }
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

std::string ColorCss(long c) {
  QColor q = ColorQt(c);
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", q.red(), q.green(), q.blue());
  return b;
}

int CodigoShift(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= vbShiftMask;
  if (m & Qt::ControlModifier) s |= vbCtrlMask;
  if (m & Qt::AltModifier) s |= vbAltMask;
  return s;
}

Qt::KeyboardModifiers ModificadoresQt(int Shift) {
  Qt::KeyboardModifiers m;
  if (Shift & vbShiftMask) m |= Qt::ShiftModifier;
  if (Shift & vbCtrlMask) m |= Qt::ControlModifier;
  if (Shift & vbAltMask) m |= Qt::AltModifier;
  return m;
}

namespace {
struct ParTecla {
  int qt, vb;
};
// Searched from both sides, and the first match wins, so order matters: 187 stands for equal and
// plus but goes back to Key_Equal, and vbKeyReturn goes back to Key_Return rather than Key_Enter.
constexpr ParTecla kTeclas[] = {
    {Qt::Key_Backspace, vbKeyBack},  {Qt::Key_Tab, vbKeyTab},         {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},   {Qt::Key_Enter, vbKeyReturn},    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},        {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape},  {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},   {Qt::Key_PageDown, vbKeyPageDown}, {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},       {Qt::Key_Left, vbKeyLeft},       {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},     {Qt::Key_Down, vbKeyDown},       {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},   {Qt::Key_Print, 44},             {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},            {Qt::Key_Plus, 187},             {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},            {Qt::Key_Period, 190},           {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},        {Qt::Key_BracketLeft, 219},      {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},     {Qt::Key_Apostrophe, 222},       {Qt::Key_Asterisk, vbKeyMultiply},
};
}  // namespace

int CodigoTecla(const QKeyEvent& e) {
  int k = e.key();
  bool teclado_num = e.modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
  // Qt reports keypad digits with the same keys as the top row; the modifier tells them apart, so
  // keypad 5 gives vbKeyNumpad0 + 5.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return teclado_num ? vbKeyNumpad0 + (k - Qt::Key_0) : k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
  // Must come before the table, where keys such as Key_Plus carry their main keyboard codes.
  if (teclado_num) {
    switch (k) {
      case Qt::Key_Asterisk: return vbKeyMultiply;
      case Qt::Key_Plus: return vbKeyAdd;
      case Qt::Key_Minus: return vbKeySubtract;
      case Qt::Key_Period:
      case Qt::Key_Comma: return vbKeyDecimal;
      case Qt::Key_Slash: return vbKeyDivide;
      default: break;
    }
  }
  for (auto& t : kTeclas)
    if (t.qt == k) return t.vb;
  // Letters with accents and other characters of the layout: their upper-case code.
  QString txt = e.text();
  // For example ñ (241) gives the code of Ñ, 209; a letter beyond 255 gives 0.
  if (!txt.isEmpty() && txt.at(0).unicode() < 256 && txt.at(0).isLetter()) return txt.at(0).toUpper().unicode();
  return 0;
}

int CodigoAscii(const QKeyEvent& e) {
  QString t = e.text();
  if (t.isEmpty()) {
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
    if (e.key() == Qt::Key_Escape) return 27;
    if (e.key() == Qt::Key_Backspace) return 8;
    return 0;
  }
  char16_t c = t.at(0).unicode();
  if (c == 127) return 0;  // Delete has no character in VB
  // Characters past Latin-1, such as the euro sign (0x20AC), give 0.
  return c < 256 ? c : 0;
}

int TeclaQt(int kc) {
  if ((kc >= vbKeyA && kc <= vbKeyA + 25) || (kc >= vbKey0 && kc <= vbKey0 + 9)) return kc;
  if (kc >= vbKeyNumpad0 && kc <= vbKeyNumpad0 + 9) return Qt::Key_0 + (kc - vbKeyNumpad0);
  if (kc >= vbKeyF1 && kc <= vbKeyF1 + 23) return Qt::Key_F1 + (kc - vbKeyF1);
  switch (kc) {
    case vbKeyAdd: return Qt::Key_Plus;
    case vbKeySubtract: return Qt::Key_Minus;
    case vbKeyDecimal: return Qt::Key_Period;
    case vbKeyDivide: return Qt::Key_Slash;
    case vbKeyTab: return Qt::Key_Tab;
    default: break;
  }
  for (auto& t : kTeclas)
    if (t.vb == kc) return t.qt;
  return Qt::Key_unknown;
}

// ---- exceptions across Qt ----

namespace {
std::exception_ptr g_pendiente;
}

std::vector<QEventLoop*>& Esperas() {
  static std::vector<QEventLoop*> v;
  return v;
}

namespace {
// Runs from the event loop: an exception still kept there was not taken back by any code
// of ours, so with no modal wait to return it to, it ends the main loop (as an untrapped
// error ends a VB program).
void TerminarSiSigue() {
  // Nothing to do when the exception was rethrown meanwhile, when a wait can receive it, or when
  // no loop runs that exit could end.
  if (!g_pendiente || !Esperas().empty() || QThread::currentThread()->loopLevel() == 0) return;
  QCoreApplication::exit(1);
}
}  // namespace

bool Proteger(const std::function<void()>& f) noexcept {
  // While an exception is kept, f is not run at all, so false does not tell whether f started.
  if (g_pendiente) return false;
  try {
    f();
    return true;
  } catch (...) {
    g_pendiente = std::current_exception();
    // The waits end when they see the exception; one whose caller caught it goes on
    // waiting. The main loop is not asked to end here: the code that sent the event may
    // still take the exception back.
    for (auto* e : Esperas()) e->quit();
    // Queued, so it runs after the current event has returned to the loop and a setter up the
    // stack has had its chance to rethrow.
    if (QCoreApplication::instance())
      QMetaObject::invokeMethod(QCoreApplication::instance(), &TerminarSiSigue, Qt::QueuedConnection);
    return false;
  }
}

bool HayPendiente() { return static_cast<bool>(g_pendiente); }

void RelanzarPendiente() {
  if (!g_pendiente) return;
  auto e = g_pendiente;
  // Cleared before the throw; otherwise Proteger would go on refusing handlers after the caller
  // had caught the exception.
  g_pendiente = nullptr;
  std::rethrow_exception(e);
}

}  // namespace detail

using detail::Q;
using detail::S;

// ---- Control ----

Control::Control(Contenedor* padre, std::string nombre)
    : padre_(padre), forma_(&padre->Forma()), nombre_(std::move(nombre)) {
  forma_->Agregar(this);
}

Control::~Control() {
  auto& f = *forma_;
  for (auto* o : registrados_) f.Desregistrar(o);
  f.Quitar(this);
  QWidget* w = widget_;
  widget_ = nullptr;
  // The pointer is already null if Qt destroyed the widget first or Soltar gave it away; delete
  // then does nothing.
  delete w;
}

Formulario& Control::Parent() const { return *forma_; }

void Control::Iniciar(QWidget* w, int ancho, int alto) {
  widget_ = w;
  // Qt may destroy the widget before the control, for instance with its parent widget; clearing
  // the pointer keeps the destructor from deleting it twice.
  destruido_ = QObject::connect(w, &QObject::destroyed, [this] { widget_ = nullptr; });
  w->resize(APixeles(ancho), APixeles(alto));
  w->setFocusPolicy(PuedeTenerFoco() && tab_stop_ ? Qt::StrongFocus : Qt::NoFocus);
  RegistrarWidget(w);
  w->setVisible(true);
}

void Control::Reemplazar(QWidget* w) {
  QWidget* viejo = widget_;
  w->setGeometry(viejo->geometry());
  w->setFont(viejo->font());
  w->setToolTip(viejo->toolTip());
  // WA_ForceDisabled and isHidden tell what was set on the widget itself, not what it inherits
  // from a disabled or hidden parent.
  w->setEnabled(!viejo->testAttribute(Qt::WA_ForceDisabled));
  w->setFocusPolicy(viejo->focusPolicy());
  bool oculto = viejo->isHidden();
  auto& f = padre_->Forma();
  for (auto* o : registrados_) f.Desregistrar(o);
  registrados_.clear();
  widget_ = nullptr;
  delete viejo;
  // Assigned after the deletion, because the old widget's destroyed hook sets widget_ to null.
  widget_ = w;
  destruido_ = QObject::connect(w, &QObject::destroyed, [this] { widget_ = nullptr; });
  RegistrarWidget(w);
  w->setVisible(!oculto);
  // The style sheet is rebuilt from the stored colours rather than copied. Qt's tab chain does not
  // place the new widget yet, hence the mark that follows.
  AplicarEstilo();
  f.tab_sucio_ = true;
}

void Control::RegistrarWidget(QObject* w) {
  registrados_.push_back(w);
  padre_->Forma().Registrar(w, this);
}

QWidget* Control::Soltar() {
  QWidget* w = widget_;
  // The caller holds the widget from now on. With the hook left in place, its later destruction
  // would write to a control that may be gone.
  QObject::disconnect(destruido_);
  for (auto* o : registrados_) forma_->Liberar(o);
  registrados_.clear();
  widget_ = nullptr;
  return w;
}

bool Control::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
void Control::Enabled(bool e) {
  widget_->setEnabled(e);
  // Disabling the focused widget moves the focus and can run handlers; an exception they left
  // surfaces here.
  detail::RelanzarPendiente();
}
bool Control::Visible() const { return !widget_->isHidden(); }
void Control::Visible(bool v) {
  widget_->setVisible(v);
  detail::RelanzarPendiente();
}
bool Control::VisibleEnFormulario() const {
  if (!Visible()) return false;
  // Climbs through parents that are controls themselves, and one hidden ancestor is enough for
  // False; it ends at a parent that is not a Control.
  const auto* marco = dynamic_cast<const Control*>(padre_);
  return !marco || marco->VisibleEnFormulario();
}

int Control::Left() const { return ATwips(widget_->x()); }
int Control::Top() const { return ATwips(widget_->y()); }
int Control::Width() const { return ATwips(widget_->width()); }
int Control::Height() const { return ATwips(widget_->height()); }
void Control::Left(int t) { Move(t); }
void Control::Top(int t) { Move(Left(), t); }
void Control::Width(int t) { Move(Left(), Top(), t); }
void Control::Height(int t) { Move(Left(), Top(), Width(), t); }
void Control::Move(int left, std::optional<int> top, std::optional<int> width, std::optional<int> height) {
  // Omitted values are taken from the widget in pixels, without a trip through twips; a negative
  // width or height becomes 0.
  widget_->setGeometry(APixeles(left), top ? APixeles(*top) : widget_->y(),
                       width ? std::max(0, APixeles(*width)) : widget_->width(),
                       height ? std::max(0, APixeles(*height)) : widget_->height());
  detail::RelanzarPendiente();
}

std::string Control::ToolTipText() const { return S(widget_->toolTip()); }
void Control::ToolTipText(const std::string& t) { widget_->setToolTip(Q(t)); }

int Control::TabIndex() const {
  auto& t = padre_->Forma().tab_;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == this) return static_cast<int>(i);
  return 0;
}

void Control::TabIndex(int i) {
  auto& f = padre_->Forma();
  auto& t = f.tab_;
  // Taken out first, so the position counts the other controls: with four in the list, TabIndex 9
  // is clamped to 3 and the control goes last.
  t.erase(std::remove(t.begin(), t.end(), this), t.end());
  i = std::clamp(i, 0, static_cast<int>(t.size()));
  t.insert(t.begin() + i, this);
  f.tab_sucio_ = true;
  if (f.Visible()) f.OrdenTabulacion();
}

void Control::TabStop(bool t) {
  tab_stop_ = t;
  // Without a tab stop the control can still take the focus by a click, unless it cannot hold the
  // focus at all.
  widget_->setFocusPolicy(PuedeTenerFoco() ? (t ? Qt::StrongFocus : Qt::ClickFocus) : Qt::NoFocus);
}

long Control::BackColor() const {
  // -1 means no colour of its own; the default returned then is not written to the style sheet.
  if (back_ != -1) return back_;
  return FondoVentana() ? vbWindowBackground : vbButtonFace;
}
void Control::BackColor(long c) {
  back_ = c;
  AplicarEstilo();
}
long Control::ForeColor() const {
  if (fore_ != -1) return fore_;
  return FondoVentana() ? vbWindowText : vbButtonText;
}
void Control::ForeColor(long c) {
  fore_ = c;
  AplicarEstilo();
}

void Control::AplicarEstilo() {
  std::string d;
  if (back_ != -1) d += "background-color: " + detail::ColorCss(back_) + ";";
  if (fore_ != -1) d += "color: " + detail::ColorCss(fore_) + ";";
  d += EstiloExtra();
  // The whole sheet is replaced at every call, so one set on the widget directly is lost.
  // BackColor 0xFF gives "background-color: #ff0000;" inside the braces.
  std::string hoja = d.empty() ? std::string() : SelectorEstilo() + " { " + d + " }";
  hoja += ReglasExtra();
  widget_->setStyleSheet(Q(hoja));
}

std::string Control::FontName() const { return S(widget_->font().family()); }
void Control::FontName(const std::string& n) {
  QFont f = widget_->font();
  f.setFamily(Q(n));
  widget_->setFont(f);
}
double Control::FontSize() const { return widget_->font().pointSizeF(); }
void Control::FontSize(double s) {
  QFont f = widget_->font();
  // Qt refuses sizes of 0 or less. FontSize reads -1 for a font measured in pixels, and passing
  // that back leaves the size alone.
  if (s > 0) f.setPointSizeF(s);
  widget_->setFont(f);
}
bool Control::FontBold() const { return widget_->font().bold(); }
void Control::FontBold(bool b) {
  QFont f = widget_->font();
  f.setBold(b);
  widget_->setFont(f);
}
void Control::FontBoldSize(bool b, double s) {
  QFont f = widget_->font();
  f.setBold(b);
  if (s > 0) f.setPointSizeF(s);
  widget_->setFont(f);
}
bool Control::FontItalic() const { return widget_->font().italic(); }
void Control::FontItalic(bool b) {
  QFont f = widget_->font();
  f.setItalic(b);
  widget_->setFont(f);
}

void Control::SetFocus() {
  auto& f = padre_->Forma();
  if (!f.ValidarSalida(this)) {
    detail::RelanzarPendiente();
    return;
  }
  // Validate was raised above: the focus-out does not raise it again.
  bool previo = f.validado_;
  f.validado_ = true;
  WidgetTeclado()->setFocus(Qt::OtherFocusReason);
  // The earlier value returns instead of false, so a nested SetFocus keeps the outer mark; this
  // comes before the rethrow, which would skip it.
  f.validado_ = previo;
  detail::RelanzarPendiente();
}

void Control::Refresh() { widget_->repaint(); }

void Control::ZOrder(int posicion) {
  if (posicion == 0)
    widget_->raise();
  else
    widget_->lower();
}

bool Control::AlEvento(QObject*, QEvent*) { return false; }

void Control::CopiarDe(const Control& o) {
  // Both widgets must exist. Geometry goes over in pixels; name, parent, visibility and place in
  // the tab order are not copied.
  widget_->setGeometry(o.widget_->geometry());
  widget_->setFont(o.widget_->font());
  widget_->setToolTip(o.widget_->toolTip());
  widget_->setEnabled(o.Enabled());
  tag_ = o.tag_;
  data_field_ = o.data_field_;
  causes_validation_ = o.causes_validation_;
  TabStop(o.tab_stop_);
  back_ = o.back_;
  fore_ = o.fore_;
  AplicarEstilo();
}

}  // namespace kes::ui
