/*
 * Shows a row of QToolButtons in a frame kept at the top of its parent and turns their clicks into
 * toolbar events. A click runs through Pulsar or Elegir to the toolbar's virtual handlers, which
 * raise the event. Qt parents own the widgets and menus, while the collections own the Button and
 * ButtonMenu objects by unique_ptr, so the addresses captured by the signal handlers survive
 * insertions. Changes that affect a button's size end in Distribuir, which rebuilds the row and
 * resizes the bar.
 */
#include "common/ui/toolbar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

#include "common/ui/coleccion.h"
#include "common/ui/controles.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

Toolbar::Toolbar(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* f = new QFrame(padre->Superficie());
  f->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* l = new QHBoxLayout(f);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(2);
  // The stretch takes the spare width, keeping the buttons to the left; Distribuir inserts them
  // ahead of it.
  l->addStretch(1);
  Iniciar(f, 4800, 420);
  // Buttons.Add works through this pointer, and the alignment below needs the widget handed over
  // by Iniciar.
  Buttons.barra_ = this;
  AlRedimensionarForma();
}

void Toolbar::StyleBar(double s) {
  style_bar_ = s;
  for (auto& b : Buttons.botones_) AplicarLook(b->boton_);
}

// Only the pointer changes: buttons keep the icons they already have until their Image is set
// again.
void Toolbar::ImageList(kes::ui::ImageList* il) { imagenes_ = il; }

void Toolbar::AplicarLook(QWidget* boton) const { static_cast<QToolButton*>(boton)->setAutoRaise(style_bar_ != 0); }

// Takes the parent's width unless the buttons need more: with a parent of 600 and a hint of 750
// the bar is 750 wide. The height can grow here but not shrink.
void Toolbar::AlRedimensionarForma() {
  QWidget* w = Widget();
  QWidget* p = w ? w->parentWidget() : nullptr;
  if (!p) return;
  int alto = std::max(w->height(), w->sizeHint().height());
  // Never narrower than its buttons.
  w->setGeometry(0, 0, std::max(p->width(), w->sizeHint().width()), alto);
}

// Takes the buttons out and puts them back in collection order. removeWidget leaves the widgets
// alive, and filling positions 0 to n - 1 keeps the stretch last.
void Toolbar::Distribuir() {
  auto* l = static_cast<QHBoxLayout*>(Widget()->layout());
  for (auto& b : Buttons.botones_) l->removeWidget(b->boton_);
  int i = 0;
  for (auto& b : Buttons.botones_) l->insertWidget(i++, b->boton_);
  AlRedimensionarForma();
}

void Toolbar::AlPulsar(Button& b) { KES_DISPARAR(ButtonClick, b); }

void Toolbar::AlElegirMenu(ButtonMenu& m) { KES_DISPARAR(ButtonMenuClick, m); }

Button& Toolbar::Botones::Add(int index, const std::string& key, const std::string& caption) {
  // Position and key are checked before the widget is created, so a rejected call leaves no stray
  // button on the bar.
  index = coleccion::PosicionDeAlta(index, Count());
  coleccion::ExigeClaveUnica(botones_, key);
  auto b = std::make_unique<Button>();
  b->barra_ = barra_;
  b->key_ = key;
  auto* w = new QToolButton(barra_->Widget());
  w->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Each button as wide as its caption and picture: a narrow bar never cuts a caption.
  w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  // A click leaves the focus on the control that had it.
  w->setFocusPolicy(Qt::NoFocus);
  w->setText(Q(caption));
  barra_->AplicarLook(w);
  b->boton_ = w;
  // Taken before the unique_ptr is moved into the collection; the object itself stays where it is.
  Button* r = b.get();
  QObject::connect(w, &QToolButton::clicked, w, [r] { Proteger([r] { r->Pulsar(); }); });
  coleccion::Inserta(botones_, index, std::move(b), [](Button& e, int i) { e.index_ = i; });
  barra_->Distribuir();
  return *r;
}

Button& Toolbar::Botones::operator()(int index) const { return coleccion::PorIndice(botones_, index); }

Button& Toolbar::Botones::operator()(const std::string& key) const { return coleccion::PorClave(botones_, key); }

// ---- Button ----

Button::Button() { ButtonMenus.boton_ = this; }

std::string Button::Caption() const { return S(static_cast<QToolButton*>(boton_)->text()); }
void Button::Caption(const std::string& c) {
  static_cast<QToolButton*>(boton_)->setText(Q(c));
  AplicarForma();
}
std::string Button::ToolTipText() const { return S(boton_->toolTip()); }
void Button::ToolTipText(const std::string& t) { boton_->setToolTip(Q(t)); }
// Reads the button's own setting; isEnabled would also be false while the toolbar or its form is
// disabled.
bool Button::Enabled() const { return !boton_->testAttribute(Qt::WA_ForceDisabled); }
void Button::Enabled(bool e) { boton_->setEnabled(e); }

void Button::Image(int index) {
  auto* b = static_cast<QToolButton*>(boton_);
  if (index == 0) {
    image_ = 0;
    b->setIcon(QIcon());
  } else {
    if (!barra_->imagenes_) throw Error(35613, "ImageList must be initialized before it can be used");
    // Looked up before image_ changes, so an index that fails leaves the current picture in place.
    const auto& imagen = barra_->imagenes_->ListImages(index);
    image_ = index;
    b->setIcon(QIcon(imagen.Picture().Pixmap()));
    b->setIconSize(QSize(barra_->imagenes_->ImageWidth(), barra_->imagenes_->ImageHeight()));
  }
  AplicarForma();
}

void Button::Image(const std::string& key) {
  if (key.empty()) return Image(0);
  if (!barra_->imagenes_) throw Error(35613, "ImageList must be initialized before it can be used");
  // The key is turned into its index, so Image() reports a number either way.
  Image(barra_->imagenes_->ListImages(key).Index());
}

// Reads image_ and the current text, so both must be up to date before the call. Picture and
// caption give text under the icon, a picture alone gives just the icon, and anything else gives
// text only.
void Button::AplicarForma() {
  auto* b = static_cast<QToolButton*>(boton_);
  bool icono = image_ != 0, texto = !b->text().isEmpty();
  b->setToolButtonStyle(icono && texto ? Qt::ToolButtonTextUnderIcon
                        : icono        ? Qt::ToolButtonIconOnly
                                       : Qt::ToolButtonTextOnly);
  barra_->Distribuir();
}

void Button::Pulsar() {
  // Unlike Enabled(), this also counts a disabled parent, so a call from code does nothing on a
  // disabled toolbar.
  if (!boton_->isEnabled()) return;
  barra_->AlPulsar(*this);
}

void Button::Elegir(ButtonMenu& m) {
  if (!boton_->isEnabled()) return;
  barra_->AlElegirMenu(m);
}

// ---- ButtonMenus ----

std::string ButtonMenu::Text() const { return S(accion_->text()); }
void ButtonMenu::Text(const std::string& t) { accion_->setText(Q(t)); }

ButtonMenu& Button::Menus::Add(int index, const std::string& key, const std::string& text) {
  int n = Count();
  index = coleccion::PosicionDeAlta(index, n);
  coleccion::ExigeClaveUnica(menus_, key);
  Button* b = boton_;
  auto* w = static_cast<QToolButton*>(b->boton_);
  // The menu is made with the first entry, so a button without entries has no drop-down part. In
  // this popup mode the main part still raises ButtonClick.
  if (!b->menu_) {
    b->menu_ = new QMenu(w);
    w->setMenu(b->menu_);
    w->setPopupMode(QToolButton::MenuButtonPopup);
  }
  auto m = std::make_unique<ButtonMenu>();
  m->key_ = key;
  m->accion_ = new QAction(Q(text), b->menu_);
  ButtonMenu* r = m.get();
  QObject::connect(r->accion_, &QAction::triggered, b->menu_, [b, r] { Proteger([b, r] { b->Elegir(*r); }); });
  // Must be read before the collection changes. With three entries, index 2 inserts before the
  // current second one, while index 4 gives null, which makes insertAction append.
  QAction* antes = index <= n ? menus_[static_cast<size_t>(index - 1)]->accion_ : nullptr;
  b->menu_->insertAction(antes, r->accion_);
  coleccion::Inserta(menus_, index, std::move(m), [](ButtonMenu& e, int i) { e.index_ = i; });
  // The drop-down part widens the button, so the bar is laid out again.
  b->barra_->Distribuir();
  return *r;
}

ButtonMenu& Button::Menus::operator()(int index) const { return coleccion::PorIndice(menus_, index); }

ButtonMenu& Button::Menus::operator()(const std::string& key) const { return coleccion::PorClave(menus_, key); }

}  // namespace kes::ui
