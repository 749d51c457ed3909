/*
 * Runs forms with VB's event model on top of Qt windows. Load, Show, Hide and Unload drive a
 * loaded flag, a shared list of loaded forms and one shared active form, which passes from form to
 * form with Deactivate and Activate. Key, mouse and focus events of the registered widgets go
 * through an event filter, which raises the control's handlers before the widget sees the event. A
 * modal Show hands the form to a replaceable service, whose default waits in a nested event loop.
 * Handler errors left pending inside Qt callbacks surface at the next RelanzarPendiente.
 */
#include "common/ui/formulario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "common/programa.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

namespace {
// Load appends here, while Unload, a failed Load and the destructor remove. The load order
// matters: CederActivacion walks it backwards to find the form that takes over.
std::vector<Formulario*>& Cargados() {
  static std::vector<Formulario*> v;
  return v;
}
// Not owned. The destructor clears it when the form that dies is the active one, so it does not
// point at a destroyed form.
Formulario* g_activo = nullptr;
}  // namespace

// The top-level window of a form.
class Formulario::Ventana_ : public QWidget {
 public:
  explicit Ventana_(Formulario* f) : QWidget(nullptr, Qt::Window), f_(f) {}

 protected:
  // A form that is not loaded leaves aceptar true, so its window closes without raising events.
  // For a loaded one the answer is the result of Unload.
  void closeEvent(QCloseEvent* e) override {
    bool aceptar = true;
    f_->AlCerrarVentana(aceptar);
    if (aceptar)
      e->accept();
    else
      e->ignore();
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    f_->AlCambiarTamano();
  }
  // Activation by the window system ends in the same Activar as Show. Whichever comes second finds
  // the form already active and returns, so Form_Activate is raised once.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && f_->cargado_) Proteger([this] { f_->Activar(); });
    return QWidget::event(e);
  }

 private:
  Formulario* f_;
};

// Event filter on every widget of the form's controls.
class Formulario::Despacho : public QObject {
 public:
  explicit Despacho(Formulario* f) : f_(f) {}
  QHash<QObject*, Control*> mapa;
  // Climbs from an inner widget to the registered one that contains it, so a part of a composite
  // control resolves to its control. The climb stops at a window boundary, and a null object gives
  // nullptr.
  Control* Buscar(QObject* o) const {
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
      auto it = mapa.find(w);
      if (it != mapa.end()) return it.value();
      if (w->isWindow()) break;
    }
    return nullptr;
  }

 protected:
  // Returning true keeps the event from the widget. A widget no longer in the map gets its events
  // untouched, even if the filter is still installed on it.
  bool eventFilter(QObject* o, QEvent* e) override {
    auto it = mapa.find(o);
    if (it == mapa.end()) return false;
    return f_->Despachar(it.value(), o, e);
  }

 private:
  Formulario* f_;
};

Formulario::Formulario(std::string nombre)
    : nombre_(std::move(nombre)), ventana_(std::make_unique<Ventana_>(this)), despacho_(std::make_unique<Despacho>(this)) {
  ventana_->setWindowTitle(Q(nombre_));
  // The default 4800 by 3600 twips are outer measures, so the frame is taken off to get the size
  // of the Qt window, which holds just the inner area.
  ventana_->resize(APixeles(4800) - MarcoAncho(), APixeles(3600) - MarcoAlto());
  // The window belongs to ventana_. If Qt deleted it on close, the unique_ptr would delete it a
  // second time.
  ventana_->setAttribute(Qt::WA_DeleteOnClose, false);
}

Formulario::~Formulario() {
  auto& v = Cargados();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (g_activo == this) g_activo = nullptr;
  TerminarEspera();
  // Controls are members of the derived form and are already gone; the window goes last.
  ventana_.reset();
}

QWidget* Formulario::Superficie() const { return ventana_.get(); }
QWidget* Formulario::Ventana() const { return ventana_.get(); }

// Tab order starts as creation order. The Qt chain is not rebuilt here but at the next Show, when
// tab_sucio_ is found set.
void Formulario::Agregar(Control* c) {
  controles_.push_back(c);
  tab_.push_back(c);
  tab_sucio_ = true;
}

void Formulario::Quitar(Control* c) {
  controles_.erase(std::remove(controles_.begin(), controles_.end(), c), controles_.end());
  tab_.erase(std::remove(tab_.begin(), tab_.end(), c), tab_.end());
  // Otherwise the next focus-in would raise LostFocus on a control that is gone.
  if (activo_ == c) activo_ = nullptr;
}

void Formulario::Registrar(QObject* w, Control* c) {
  despacho_->mapa.insert(w, c);
  w->installEventFilter(despacho_.get());
}

// Uses the pointer just as a key and does not touch the object, unlike Liberar, which needs it
// alive.
void Formulario::Desregistrar(QObject* w) { despacho_->mapa.remove(w); }

void Formulario::Liberar(QObject* w) {
  despacho_->mapa.remove(w);
  w->removeEventFilter(despacho_.get());
}

// ---- load, show, hide, unload ----

void Formulario::Load() {
  if (cargado_) return;
  // Set before Form_Load so that a Load or Show made from inside it does not raise the event
  // again. If Form_Load throws, the flag and the list entry are undone and a later Load starts
  // afresh.
  cargado_ = true;
  Cargados().push_back(this);
  try {
    Form_Load();
  } catch (...) {
    cargado_ = false;
    auto& v = Cargados();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    throw;
  }
  detail::RelanzarPendiente();
}

void Formulario::Show(int modal) {
  // Refused before anything changes: a form already on screen cannot be turned into a modal one.
  if (modal == vbModal && Visible()) throw ErrorDe(err::FormShownModal);
  Load();
  if (!cargado_) return;  // unloaded itself while loading
  if (tab_sucio_) OrdenTabulacion();
  AplicarBanderas();
  if (!ventana_->isVisible()) {
    // Centring is limited to a hidden form, so a second Show of a visible modeless form leaves it
    // where the user moved it. The modality is also set here because Qt applies it when a window
    // is shown, not while it is visible.
    if (inicio_ == vbStartUpScreen) Centrar();
    ventana_->setWindowModality(modal == vbModal ? Qt::ApplicationModal : Qt::NonModal);
  }
  const bool es_modal = modal == vbModal;
  modal_ = es_modal;
  try {
    ventana_->show();
    if (QGuiApplication::platformName() != "offscreen") ventana_->raise();
    ventana_->activateWindow();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QApplication::setActiveWindow(ventana_.get());
#pragma GCC diagnostic pop
    detail::RelanzarPendiente();
    // Covers the case where no WindowActivate event has arrived; if one did, this call returns at
    // once.
    Activar();
    // The Activate or GotFocus handlers may already have hidden or unloaded the form. Waiting then
    // would be pointless, so the service is skipped.
    if (es_modal && cargado_ && ventana_->isVisible()) Modales().MostrarModal(*this);
  } catch (...) {
    // A modal form whose display failed (in its Activate, its first GotFocus or the
    // wait) does not stay up blocking the others.
    if (es_modal) {
      modal_ = false;
      ventana_->hide();
      ventana_->setWindowModality(Qt::NonModal);
      // No events here: an error is already on its way to the caller, and another handler running
      // now could raise a second one.
      CederActivacion(false, false);
    }
    throw;
  }
  if (!es_modal) return;
  modal_ = false;
  if (!ventana_->isVisible()) ventana_->setWindowModality(Qt::NonModal);
  detail::RelanzarPendiente();
}

void Formulario::Hide() {
  // Hiding a form that is not loaded still raises its Form_Load, and the form stays loaded
  // afterwards.
  Load();
  bool estaba = ventana_->isVisible();
  ventana_->hide();
  // Forgetting the focused control makes the next Show raise GotFocus again, even when the focus
  // returns to the same control.
  activo_ = nullptr;
  if (estaba) CederActivacion(true);
  TerminarEspera();
  detail::RelanzarPendiente();
}

// Both events run with the form still loaded and on screen, and a nonzero Cancel in either leaves
// it that way. After them the window is just hidden, not destroyed, so the caller can still read
// the form's variables and a later Load raises Form_Load again. An unloaded form answers true
// without events.
bool Formulario::Unload(int UnloadMode) {
  if (!cargado_) return true;
  int cancel = 0;
  Form_QueryUnload(cancel, UnloadMode);
  if (cancel) return false;
  cancel = 0;
  Form_Unload(cancel);
  if (cancel) return false;
  cargado_ = false;
  auto& v = Cargados();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  ventana_->hide();
  activo_ = nullptr;
  // False because the form is already unloaded: it gets no Form_Deactivate, though the form that
  // takes over gets its Form_Activate.
  CederActivacion(false);
  TerminarEspera();
  detail::RelanzarPendiente();
  return true;
}

bool Formulario::Visible() const { return cargado_ && ventana_->isVisible(); }
void Formulario::Visible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

namespace detail {

// The condition is tested again whenever the loop returns, so a stray quit does not end the wait
// early. A pending error does end it, and if the condition is already false no event is processed.
// The guard takes the loop off Esperas on exceptions too, since the loop is a local of the caller.
void Esperar(QEventLoop& bucle, const std::function<bool()>& sigue) {
  Esperas().push_back(&bucle);
  struct Quitar {
    QEventLoop* b;
    ~Quitar() {
      auto& e = Esperas();
      e.erase(std::remove(e.begin(), e.end(), b), e.end());
    }
  } quitar{&bucle};
  // exec refuses (-1) while the application is quitting.
  while (!HayPendiente() && sigue())
    if (bucle.exec() < 0) break;
}

int EsperarDialogo(QDialog& d) {
  d.setWindowModality(Qt::ApplicationModal);
  d.show();
  QEventLoop bucle;
  QObject::connect(&d, &QDialog::finished, &bucle, &QEventLoop::quit);
  Esperar(bucle, [&d] { return d.isVisible(); });
  // The dialog can still be up when the wait ended by a pending error or by the application
  // quitting. The error, if there is one, is raised next and the caller gets no result.
  if (d.isVisible()) d.hide();
  RelanzarPendiente();
  return d.result();
}

}  // namespace detail

void Formulario::EsperarCierre() {
  if (!cargado_ || !ventana_->isVisible()) return;
  QEventLoop bucle;
  // Puts back the previous loop pointer on leaving, so a wait nested in another on the same form
  // does not leave espera_ pointing at a destroyed loop. Both values are taken before espera_ is
  // changed below.
  struct Restaurar {
    QEventLoop*& espera;
    QEventLoop* previo;
    ~Restaurar() { espera = previo; }
  } restaurar{espera_, espera_};
  espera_ = &bucle;
  detail::Esperar(bucle, [this] { return cargado_ && ventana_->isVisible(); });
  detail::RelanzarPendiente();
}

void Formulario::TerminarEspera() {
  if (espera_) espera_->quit();
}

// The new form is recorded as active before the handlers run, so a nested call for it returns at
// once. The previous form's Deactivate comes before this form's Activate, and it is remembered in
// activado_desde_ so that activation can go back to it.
void Formulario::Activar() {
  if (g_activo == this || !cargado_) return;
  Formulario* previo = g_activo;
  g_activo = this;
  if (previo) activado_desde_ = previo;
  if (previo && previo->cargado_) previo->Form_Deactivate();
  Form_Activate();
}

void Formulario::CederActivacion(bool desactivar, bool eventos) {
  if (g_activo != this) return;
  g_activo = nullptr;
  if (eventos && desactivar && cargado_) Form_Deactivate();
  auto& v = Cargados();
  Formulario* otro = nullptr;
  // The remembered form may have been destroyed since, so its pointer is first looked up in the
  // list and dereferenced just when found. Failing that, the most recently loaded visible form is
  // chosen: with three forms loaded and the third leaving, the second is tried before the first.
  if (std::find(v.begin(), v.end(), activado_desde_) != v.end() && activado_desde_->Visible()) otro = activado_desde_;
  for (auto it = v.rbegin(); !otro && it != v.rend(); ++it)
    if (*it != this && (*it)->Visible()) otro = *it;
  activado_desde_ = nullptr;
  // A Form_Deactivate handler may have activated another form meanwhile; that choice stands.
  if (!otro || g_activo) return;
  if (eventos)
    otro->Activar();
  else
    g_activo = otro;
  // Its window too, as the window manager does when the active window goes.
  if (g_activo != otro || !otro->Visible()) return;
  otro->ventana_->activateWindow();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  QApplication::setActiveWindow(otro->ventana_.get());
#pragma GCC diagnostic pop
  if (eventos) detail::RelanzarPendiente();
}

void Formulario::AlCerrarVentana(bool& aceptar) {
  if (!cargado_) return;
  // Set to false first, so that an error inside Unload leaves the window open.
  aceptar = false;
  Proteger([&] { aceptar = Unload(vbFormControlMenu); });
}

// The controls adjust before Form_Resize runs, so the handler finds them already updated. They
// adjust even when the form is not loaded, while the event waits for loading.
void Formulario::AlCambiarTamano() {
  for (auto* c : controles_) c->AlRedimensionarForma();
  if (cargado_) Proteger([this] { Form_Resize(); });
}

// ---- window properties ----

std::string Formulario::Caption() const { return S(ventana_->windowTitle()); }
void Formulario::Caption(const std::string& c) { ventana_->setWindowTitle(Q(c)); }

void Formulario::Icon(const Picture& p) {
  icono_ = p;
  ventana_->setWindowIcon(p.Vacia() ? QIcon() : QIcon(p.Pixmap()));
}

bool Formulario::Enabled() const { return ventana_->isEnabled(); }
void Formulario::Enabled(bool e) { ventana_->setEnabled(e); }

int Formulario::MarcoAncho() const { return borde_ == vbBSNone ? 0 : 8; }
// Nominal frame in pixels, not measured from the real window: a sizable form adds 8 across and 8 +
// 22 = 30 down, a tool window 8 + 16 = 24 down, a borderless one nothing. The getters add it and
// Move subtracts it, so both must use the same figures.
int Formulario::MarcoAlto() const {
  if (borde_ == vbBSNone) return 0;
  return 8 + (borde_ == vbFixedToolWindow || borde_ == vbSizableToolWindow ? 16 : 22);
}

int Formulario::Left() const { return ATwips(ventana_->x()); }
int Formulario::Top() const { return ATwips(ventana_->y()); }
int Formulario::Width() const { return ATwips(ventana_->width() + MarcoAncho()); }
int Formulario::Height() const { return ATwips(ventana_->height() + MarcoAlto()); }
int Formulario::ScaleWidth() const { return ATwips(ventana_->width()); }
int Formulario::ScaleHeight() const { return ATwips(ventana_->height()); }
void Formulario::Left(int t) { Move(t); }
void Formulario::Top(int t) { Move(Left(), t); }
void Formulario::Width(int t) { Move(Left(), Top(), t); }
void Formulario::Height(int t) { Move(Left(), Top(), Width(), t); }
// Turns the inner width into an outer one because Move takes the frame off again.
void Formulario::ScaleWidth(int t) { Move(Left(), Top(), t + ATwips(MarcoAncho())); }
void Formulario::ScaleHeight(int t) { Move(Left(), Top(), Width(), t + ATwips(MarcoAlto())); }

// An omitted measure keeps its present value. The inner size does not go below one pixel, so a
// width smaller than the frame gives 1 instead of a negative size. Fixed borders pin the minimum
// and maximum to the size, which stops the user from dragging it.
void Formulario::Move(int left, std::optional<int> top, std::optional<int> width, std::optional<int> height) {
  ventana_->move(APixeles(left), top ? APixeles(*top) : ventana_->y());
  int w = width ? std::max(1, APixeles(*width) - MarcoAncho()) : ventana_->width();
  int h = height ? std::max(1, APixeles(*height) - MarcoAlto()) : ventana_->height();
  bool fijo = borde_ == vbFixedSingle || borde_ == vbFixedDialog || borde_ == vbFixedToolWindow;
  if (fijo) ventana_->setFixedSize(w, h);
  else ventana_->resize(w, h);
  detail::RelanzarPendiente();
}

void Formulario::Centrar() {
  Move((Screen.Width() - Width()) / 2, (Screen.Height() - Height()) / 2);
}

void Formulario::BorderStyle(int b) {
  // Read before borde_ changes, because Width and Height depend on it. The outer size is kept and
  // the inner one absorbs the difference: going from sizable to no border makes the inner area 8
  // pixels wider and 30 taller.
  int ancho = Width(), alto = Height();
  borde_ = b;
  bool fijo = b == vbFixedSingle || b == vbFixedDialog || b == vbFixedToolWindow;
  // Lifts the limits that setFixedSize leaves behind; with them in place the resize in Move would
  // have no effect.
  if (!fijo) {
    ventana_->setMinimumSize(0, 0);
    ventana_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  // Going back to a sizable border later does not restore these buttons; they must be set again.
  if (b == vbFixedDialog || b == vbFixedToolWindow || b == vbSizableToolWindow) min_button_ = max_button_ = false;
  Move(Left(), Top(), ancho, alto);
  AplicarBanderas();
}
void Formulario::ControlBox(bool c) {
  control_box_ = c;
  AplicarBanderas();
}
void Formulario::MinButton(bool m) {
  min_button_ = m;
  AplicarBanderas();
}
void Formulario::MaxButton(bool m) {
  max_button_ = m;
  AplicarBanderas();
}
void Formulario::ShowInTaskbar(bool s) {
  en_barra_ = s;
  AplicarBanderas();
}
void Formulario::SiempreVisible(bool s) {
  siempre_visible_ = s;
  AplicarBanderas();
}
void Formulario::Opacidad(int alfa) {
  // Out of range values are clamped, so 300 becomes 255 and the window gets 1.0.
  opacidad_ = std::clamp(alfa, 0, 255);
  ventana_->setWindowOpacity(opacidad_ / 255.0);
}

// Rebuilds the whole set of flags from the fields, so the setters can be called in whatever order.
// Without the control box the minimize and maximize buttons are left out too, whatever their
// fields say.
void Formulario::AplicarBanderas() {
  Qt::WindowFlags f = Qt::Window;
  bool herramienta = borde_ == vbFixedToolWindow || borde_ == vbSizableToolWindow || !en_barra_;
  if (herramienta) f = Qt::Tool;
  if (borde_ == vbBSNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (control_box_) {
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (min_button_) f |= Qt::WindowMinimizeButtonHint;
      if (max_button_) f |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (siempre_visible_) f |= Qt::WindowStaysOnTopHint;
  // setWindowFlags hides a visible window, so unchanged flags return early and a window that was
  // visible is shown again afterwards.
  if (f == ventana_->windowFlags()) return;
  bool visible = ventana_->isVisible();
  ventana_->setWindowFlags(f);
  if (visible) ventana_->show();
}

// The value -1 marks a colour that was not set.
long Formulario::BackColor() const { return back_ == -1 ? vbButtonFace : back_; }
void Formulario::BackColor(long c) {
  back_ = c;
  QPalette p = ventana_->palette();
  p.setColor(QPalette::Window, detail::ColorQt(c));
  ventana_->setPalette(p);
  ventana_->setAutoFillBackground(true);
}

std::string Formulario::FontName() const { return S(ventana_->font().family()); }
void Formulario::FontName(const std::string& n) {
  QFont f = ventana_->font();
  f.setFamily(Q(n));
  ventana_->setFont(f);
}
double Formulario::FontSize() const { return ventana_->font().pointSizeF(); }
void Formulario::FontSize(double s) {
  QFont f = ventana_->font();
  if (s > 0) f.setPointSizeF(s);
  ventana_->setFont(f);
}
bool Formulario::FontBold() const { return ventana_->font().bold(); }
void Formulario::FontBold(bool b) {
  QFont f = ventana_->font();
  f.setBold(b);
  ventana_->setFont(f);
}
int Formulario::TextWidth(const std::string& texto) const {
  // Measuring shapes the text; forms measure the same texts in the same fonts over and over,
  // so the widths are kept by font, screen resolution and text.
  // The font's hash stands in the key; the font itself is kept beside the width and compared.
  // Kept for the whole run (not released at exit, after the application's fonts).
  static auto& medidas = *new QHash<QString, std::pair<QFont, int>>;
  const QFont& fuente = ventana_->font();
  QString q = Q(texto);
  QScreen* pantalla = QGuiApplication::primaryScreen();
  QString clave = QString::number(qHash(fuente), 16) + QChar(0) +
                  QString::number(pantalla ? pantalla->logicalDotsPerInchX() : 0.0) + QChar(0) + q;
  auto it = medidas.constFind(clave);
  // Two fonts may share a hash, so the stored font must match as well; on a mismatch the text is
  // measured and the entry replaced.
  if (it != medidas.constEnd() && it->first == fuente) return ATwips(it->second);
  QFontMetrics m(fuente);
  int ancho = 0;
  // The width is that of the widest line. Carriage returns are dropped, so lines ending in CR LF
  // measure the same as with LF alone.
  for (const QString& linea : q.split('\n')) ancho = std::max(ancho, m.horizontalAdvance(QString(linea).remove('\r')));
  // Keeps the shared table bounded: at 1024 entries it is emptied whole and fills again with the
  // texts in use.
  if (medidas.size() >= 1024) medidas.clear();
  medidas.insert(clave, {fuente, ancho});
  return ATwips(ancho);
}
int Formulario::TextHeight(const std::string& texto) const {
  QFontMetrics m(ventana_->font());
  // Counts line feeds plus one, so an empty text has the height of one line and a text with one
  // line break that of two.
  return ATwips(m.height() * static_cast<int>(Q(texto).count('\n') + 1));
}

void Formulario::Refresh() { ventana_->repaint(); }

// ---- focus and tab order ----

Control* Formulario::ActiveControl() const { return despacho_->Buscar(ventana_->focusWidget()); }

// Chains the keyboard widgets in tab_ order for Qt's own Tab handling, passing over controls that
// cannot take the focus.
void Formulario::OrdenTabulacion() {
  tab_sucio_ = false;
  QWidget* previo = nullptr;
  for (auto* c : tab_) {
    if (!c->PuedeTenerFoco() || !c->WidgetTeclado()) continue;
    QWidget* w = c->WidgetTeclado();
    if (previo) QWidget::setTabOrder(previo, w);
    previo = w;
  }
}

// Tries the controls in a circle and stops at the first that can take the focus. The current one
// comes last, so if no other qualifies the focus stays where it is.
void Formulario::FocoSiguiente(bool adelante) {
  if (tab_.empty()) return;
  Control* actual = ActiveControl();
  long n = static_cast<long>(tab_.size());
  long pos = -1;
  for (long i = 0; i < n; ++i)
    if (tab_[static_cast<size_t>(i)] == actual) pos = i;
  for (long k = 1; k <= n; ++k) {
    // The second modulo keeps the index positive going backwards: with four controls, from 0 the
    // step gives -1, then -1 + 4 = 3. With no current control the search starts at the first one,
    // or at the last when going backwards.
    long i = pos < 0 ? (adelante ? k - 1 : n - k) : ((pos + (adelante ? k : -k)) % n + n) % n;
    Control* c = tab_[static_cast<size_t>(i)];
    QWidget* w = c->WidgetTeclado();
    if (c->PuedeTenerFoco() && c->TabStop() && w && w->isVisibleTo(ventana_.get()) && w->isEnabled()) {
      if (c != actual) c->SetFocus();
      return;
    }
  }
}

// True when the focus may leave. Validate is raised just when there is a current control, it
// differs from the target, and the target causes validation; a null target counts as causing it.
// An error in the handler refuses the move as a cancel does.
bool Formulario::ValidarSalida(Control* destino) {
  Control* actual = ActiveControl();
  if (!actual || actual == destino || (destino && !destino->CausesValidation())) return true;
  bool cancel = false;
  Proteger([&] { actual->Disparar(&EventosControl<>::Validate, &EventosControl<int>::Validate, cancel); });
  return !cancel && !detail::HayPendiente();
}

// ---- event dispatch ----

namespace {
bool EsTecla(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }
bool EsRaton(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
}
int BotonVb(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}
// Set while a cancelled Validate puts the focus back, so that the focus events of that return
// raise nothing.
bool g_revirtiendo = false;
// Set when the cancelled move came from a mouse press; mouse events are then swallowed up to and
// including the release.
bool g_clic_anulado = false;
}  // namespace

bool Formulario::Despachar(Control* c, QObject* w, QEvent* e) {
  // The control may not be unloaded while its own event runs.
  struct EnEvento {
    int& n;
    explicit EnEvento(int& c) : n(c) { ++n; }
    ~EnEvento() { --n; }
  } en_evento(c->en_evento_);
  auto t = e->type();
  if (EsTecla(t) || EsRaton(t)) {
    // An event resent below comes through this filter again. Letting it pass here delivers it to
    // the widget; without the check the handlers would run again and resend it without end.
    if (reentrada_) return false;
    if (c->AlEvento(w, e)) return true;
    bool consumido = EsTecla(t) ? DespacharTecla(c, w, e) : false;
    if (EsRaton(t) && w->isWidgetType()) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (g_clic_anulado) {
        if (t == QEvent::MouseButtonRelease) g_clic_anulado = false;
        return true;
      }
      // The event may come from an inner widget, so the point is translated to the control's own
      // area before it becomes twips.
      QPoint p = static_cast<QWidget*>(w)->mapTo(c->Widget(), m->position().toPoint());
      int boton = BotonVb(m->button());
      int sh = detail::CodigoShift(m->modifiers());
      float x = static_cast<float>(ATwips(p.x())), y = static_cast<float>(ATwips(p.y()));
      Proteger([&] {
        if (t == QEvent::MouseButtonPress) {
          c->Disparar(&EventosControl<>::MouseDown, &EventosControl<int>::MouseDown, boton, sh, x, y);
        } else if (t == QEvent::MouseButtonRelease) {
          c->Disparar(&EventosControl<>::MouseUp, &EventosControl<int>::MouseUp, boton, sh, x, y);
          // Click follows MouseUp, and needs the left button released inside the control: pressing
          // and then dragging off it raises no Click.
          if (c->ClicPorRaton() && boton == vbLeftButton && c->Widget()->rect().contains(p))
            c->Disparar(&EventosControl<>::Click, &EventosControl<int>::Click);
        } else {
          c->Disparar(&EventosControl<>::DblClick, &EventosControl<int>::DblClick);
        }
      });
      // After a failing handler the widget does not get the event.
      consumido = detail::HayPendiente();
    }
    if (!consumido) {
      // Deliver it now, so that a widget that ignores it does not pass it on to the
      // containers as a second event.
      ++reentrada_;
      QCoreApplication::sendEvent(w, e);
      --reentrada_;
    }
    return true;
  }
  if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
    auto r = static_cast<QFocusEvent*>(e)->reason();
    // Opening a popup, such as a menu, is not a loss of focus, and inner widgets other than the
    // keyboard one do not count.
    if (r == Qt::PopupFocusReason || w != c->WidgetTeclado() || g_revirtiendo) return false;
    if (t == QEvent::FocusIn) {
      // Coming back to the window does not count as a new focus; the first one does.
      if (c == activo_) return false;
      // The focus moved while the window was inactive (behind a box): the control that had
      // it never saw its focus-out, so it leaves now, ahead of the one that takes it.
      if (Control* previo = activo_) {
        activo_ = nullptr;
        Proteger([&] { previo->Disparar(&EventosControl<>::LostFocus, &EventosControl<int>::LostFocus); });
      }
      activo_ = c;
      Proteger([&] { c->Disparar(&EventosControl<>::GotFocus, &EventosControl<int>::GotFocus); });
      return false;
    }
    // The whole window is losing activation. activo_ is kept, so coming back to the same control
    // raises neither LostFocus nor GotFocus.
    if (r == Qt::ActiveWindowFocusReason) return false;
    if (activo_ == c) activo_ = nullptr;
    // Leaving: Validate first when the control taking the focus causes validation.
    Control* destino = despacho_->Buscar(QApplication::focusWidget());
    // Qt has already moved focusWidget to the receiver when the focus-out arrives, which is how
    // destino is known. Focus going to something that is not a control of this form raises
    // LostFocus without Validate.
    if (!validado_ && destino && destino != c && destino->CausesValidation() && !detail::HayPendiente()) {
      bool cancel = false;
      Proteger([&] { c->Disparar(&EventosControl<>::Validate, &EventosControl<int>::Validate, cancel); });
      if (cancel) {
        // The control keeps the focus and gets no LostFocus. activo_ is restored because it was
        // cleared above. If a mouse button is down, the rest of that click is dropped, so clicking
        // a button after an invalid entry does not press it.
        g_revirtiendo = true;
        c->WidgetTeclado()->setFocus(Qt::OtherFocusReason);
        g_revirtiendo = false;
        activo_ = c;
        g_clic_anulado = QApplication::mouseButtons() != Qt::NoButton;
        return false;
      }
    }
    Proteger([&] { c->Disparar(&EventosControl<>::LostFocus, &EventosControl<int>::LostFocus); });
    return false;
  }
  return c->AlEvento(w, e);
}

// The first match in list order wins. Hidden or disabled buttons are passed over, so Enter or
// Escape does not press something the user could not.
Control* BotonDe(const std::vector<Control*>& controles, bool defecto) {
  for (auto* c : controles) {
    if (!(defecto ? c->EsDefault() : c->EsCancel())) continue;
    QWidget* w = c->Widget();
    if (w && w->isVisibleTo(w->window()) && w->isEnabled()) return c;
  }
  return nullptr;
}

// Returns true when the key must not reach the widget. Handlers cancel a key by setting its code
// to 0. Keys without a code pass straight through, and so does Tab unless Ctrl is held, which
// leaves Tab to Qt's focus chain.
bool Formulario::DespacharTecla(Control* c, QObject* w, QEvent* e) {
  auto* k = static_cast<QKeyEvent*>(e);
  if (!c->PuedeTenerFoco()) return false;
  int kc = detail::CodigoTecla(*k);
  int sh = detail::CodigoShift(k->modifiers());
  if (kc == 0 || (kc == vbKeyTab && !(sh & vbCtrlMask))) return false;
  if (e->type() == QEvent::KeyRelease) {
    bool fin = false;
    Proteger([&] {
      if (key_preview_) Form_KeyUp(kc, sh);
      if (kc) c->Disparar(&EventosControl<>::KeyUp, &EventosControl<int>::KeyUp, kc, sh);
      fin = kc == 0;
    });
    return fin || detail::HayPendiente();
  }
  bool consumido = false;
  Proteger([&] {
    if (key_preview_) {
      Form_KeyDown(kc, sh);
      if (kc == 0) {
        consumido = true;
        return;
      }
    }
    // Enter on a button presses that button, otherwise the default one. The control's KeyDown is
    // not raised then, but the form's already was if KeyPreview is on.
    if (kc == vbKeyReturn && sh == 0 && !c->AceptaEnter()) {
      Control* b = c->EsBoton() ? c : BotonDe(controles_, true);
      if (b) {
        consumido = true;
        b->PulsarPorTeclado();
        return;
      }
    }
    if (kc == vbKeyEscape && sh == 0) {
      if (Control* b = BotonDe(controles_, false)) {
        consumido = true;
        b->PulsarPorTeclado();
        return;
      }
    }
    c->Disparar(&EventosControl<>::KeyDown, &EventosControl<int>::KeyDown, kc, sh);
    // The handler may have unloaded the form, in which case the key goes no further.
    if (kc == 0 || !cargado_) {
      consumido = true;
      return;
    }
    int ascii = detail::CodigoAscii(*k);
    // Keys that give no character, such as arrows, raise no KeyPress and go on to the widget.
    if (!ascii) return;
    int a = ascii;
    if (key_preview_) Form_KeyPress(a);
    if (a) c->Disparar(&EventosControl<>::KeyPress, &EventosControl<int>::KeyPress, a);
    if (a == ascii) return;
    consumido = true;
    if (a == 0) return;
    // The handler changed the character: the control receives the new one.
    int tecla = a == 13  ? static_cast<int>(Qt::Key_Return)
                : a == 8 ? static_cast<int>(Qt::Key_Backspace)
                : QChar(a).isLetterOrNumber() && a < 128 ? QChar(a).toUpper().unicode()
                                                         : static_cast<int>(Qt::Key_unknown);
    // The text carries the new character and tecla its key code where one is derived: a handler
    // turning 97 into 65 sends Key_A with the text "A". Changing a comma to a point sends
    // Key_unknown with the text ".". The counter around the call keeps this new key from raising
    // events again.
    QKeyEvent otro(QEvent::KeyPress, tecla, Qt::NoModifier, QString(QChar(a)));
    ++reentrada_;
    QCoreApplication::sendEvent(w, &otro);
    --reentrada_;
  });
  return consumido || detail::HayPendiente();
}

// ---- globals ----

std::vector<Formulario*> Forms() { return Cargados(); }

int Pantalla::Width() const {
  auto* s = QGuiApplication::primaryScreen();
  // Without a screen the size falls back to 1024 by 768 pixels, in twips.
  return s ? ATwips(s->geometry().width()) : ATwips(1024);
}
int Pantalla::Height() const {
  auto* s = QGuiApplication::primaryScreen();
  return s ? ATwips(s->geometry().height()) : ATwips(768);
}

namespace {
int g_puntero = vbDefault;
}
int Pantalla::MousePointer() const { return g_puntero; }
void Pantalla::MousePointer(int p) {
  // Qt stacks override cursors, so the previous one is removed before another is set and this
  // function keeps at most one. Pointers other than the default and the hourglass show as an
  // arrow.
  if (g_puntero != vbDefault) QApplication::restoreOverrideCursor();
  g_puntero = p;
  if (p == vbHourglass)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (p != vbDefault)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}
Formulario* Pantalla::ActiveForm() const { return g_activo; }

// Runs arbitrary handlers, so the caller's form may be hidden or unloaded on return. An error left
// pending by one of them is raised here, in the caller.
void DoEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  detail::RelanzarPendiente();
}

void DoEventsSinEntrada() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  detail::RelanzarPendiente();
}

// ---- modal display ----

namespace {
class ModalPorDefecto : public ServicioFormularios {
 public:
  void MostrarModal(Formulario& f) override {
    if (QGuiApplication::platformName() == "offscreen")
      throw FormularioInesperado("Formulario modal sin guion: " + f.Name() + " [" + f.Caption() + "]");
    f.EsperarCierre();
  }
};
ModalPorDefecto g_modal_por_defecto;
ServicioFormularios* g_modal = nullptr;
}  // namespace

ServicioFormularios* SetServicioFormularios(ServicioFormularios* s) {
  auto* previo = g_modal;
  g_modal = s;
  return previo;
}
ServicioFormularios& Modales() { return g_modal ? *g_modal : g_modal_por_defecto; }

GuionFormularios::GuionFormularios() : previo_(SetServicioFormularios(this)) {}
// Scripts can be nested if they are destroyed in the reverse order of their construction, since
// each puts back the service it found.
GuionFormularios::~GuionFormularios() { SetServicioFormularios(previo_); }

GuionFormularios& GuionFormularios::AlSiguiente(std::function<void(Formulario&)> accion) {
  acciones_.push_back([accion = std::move(accion)](Formulario& f) {
    accion(f);
    return true;
  });
  return *this;
}

void GuionFormularios::MostrarModal(Formulario& f) {
  mostrados_.push_back(f.Name());
  if (acciones_.empty())
    throw FormularioInesperado("Formulario modal inesperado: " + f.Name() + " [" + f.Caption() + "]");
  auto accion = std::move(acciones_.front());
  // The action leaves the queue before it runs, so a modal form shown from inside it takes the
  // next one. The exceptions thrown here pass through Show, which hides the form.
  acciones_.erase(acciones_.begin());
  if (!accion(f)) throw FormularioInesperado("Se mostró otro formulario modal: " + f.Name());
  if (f.Loaded() && f.Visible()) throw FormularioInesperado("El formulario modal " + f.Name() + " quedó abierto");
}

// ---- pictures of forms ----

bool GuardarImagen(Formulario& f, const std::string& ruta) {
  // Delivers pending layout and update events first, so that the picture shows the form's latest
  // state.
  QCoreApplication::sendPostedEvents();
  QWidget* v = f.Ventana();
  v->ensurePolished();
  QPixmap p = v->grab();
  if (p.isNull()) return false;
  std::error_code ec;
  auto carpeta = std::filesystem::path(ruta).parent_path();
  // The error code is not examined: a folder that could not be created makes the save below return
  // false.
  if (!carpeta.empty()) std::filesystem::create_directories(carpeta, ec);
  return p.save(Q(ruta), "PNG");
}

}  // namespace kes::ui
