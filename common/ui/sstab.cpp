/*
 * Builds a tab control from a QTabBar and a framed panel that holds one surface per page. `tabs_`
 * and `actual_` are the truth and the bar only mirrors them: setters change the state, and
 * Sincronizar then copies it to the bar and shows the right page. A click on the bar comes back
 * through PorUsuario, which either selects the tab or puts the bar back. Distribuir does the
 * geometry, on each resize and whenever the number of tabs is set.
 */
#include "common/ui/sstab.h"

#include <QApplication>
#include <QFrame>
#include <QResizeEvent>
#include <QTabBar>

#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

// The control's own widget: lays out the strip and the panel whenever it is resized.
class SSTab::Lienzo : public QFrame {
 public:
  Lienzo(QWidget* padre, SSTab* t) : QFrame(padre), tab_(t) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QFrame::resizeEvent(e);
    tab_->Distribuir();
  }

 private:
  SSTab* tab_;
};

SSTab::SSTab(Contenedor* padre, std::string nombre, int tabs) : ControlDe(padre, std::move(nombre)) {
  auto* l = new Lienzo(padre->Superficie(), this);
  barra_ = new QTabBar(l);
  barra_->setFocusPolicy(Qt::NoFocus);
  barra_->setExpanding(true);
  barra_->setDrawBase(false);
  panel_ = new QFrame(l);
  static_cast<QFrame*>(panel_)->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  barra_->raise();
  QObject::connect(barra_, &QTabBar::currentChanged, barra_, [this](int i) {
    // Sincronizar itself moves the bar's current tab; without this test those changes would be
    // taken for the user's clicks.
    if (silencio_) return;
    Proteger([this, i] { PorUsuario(i); });
  });
  Iniciar(l, 4815, 3015);
  RegistrarWidget(barra_);
  Tabs(tabs < 1 ? 1 : tabs);
}

void SSTab::Comprobar(int i) const {
  if (i < 0 || i >= Tabs()) throw Error(380, "Invalid property value");
}

void SSTab::Tabs(int n) {
  if (n < 1) throw Error(380, "Invalid property value");
  while (Tabs() < n) {
    int i = Tabs();
    tabs_.push_back(Ficha{"Tab " + std::to_string(i)});
    // Lowering the count cuts `tabs_` but not `paginas_`, so going from 3 tabs to 1 and back to 3
    // finds the old pages with their controls, under fresh default captions. There are thus never
    // fewer pages than tabs.
    if (static_cast<int>(paginas_.size()) <= i) {
      auto p = std::make_unique<Pagina>();
      p->tab_ = this;
      p->index_ = i;
      p->superficie_ = new QWidget(panel_);
      p->superficie_->setVisible(false);
      paginas_.push_back(std::move(p));
    }
  }
  if (Tabs() > n) tabs_.resize(static_cast<size_t>(n));
  // A current tab that was cut off gives way to the last one left: with tab 4 current and n = 3,
  // tab 2 is selected and Click fires.
  if (actual_ >= n)
    Seleccionar(n - 1);
  else
    Sincronizar();
  Distribuir();
  detail::RelanzarPendiente();
}

void SSTab::Tab(int i) {
  Comprobar(i);
  Seleccionar(i);
  detail::RelanzarPendiente();
}

std::string SSTab::TabCaption(int i) const {
  Comprobar(i);
  return tabs_[static_cast<size_t>(i)].caption;
}

void SSTab::TabCaption(int i, const std::string& c) {
  Comprobar(i);
  tabs_[static_cast<size_t>(i)].caption = c;
  Sincronizar();
}

bool SSTab::TabVisible(int i) const {
  Comprobar(i);
  return tabs_[static_cast<size_t>(i)].visible;
}

void SSTab::TabVisible(int i, bool v) {
  Comprobar(i);
  tabs_[static_cast<size_t>(i)].visible = v;
  int destino = -1;
  if (!v && i == actual_) {
    // The nearest visible tab to the right is preferred, then the nearest to the left: hiding
    // current tab 1 of 0 to 3 while 2 is hidden selects 3. With none visible, `actual_` stays and
    // its page is hidden.
    for (int j = i + 1; j < Tabs() && destino < 0; ++j)
      if (tabs_[static_cast<size_t>(j)].visible) destino = j;
    for (int j = i - 1; j >= 0 && destino < 0; --j)
      if (tabs_[static_cast<size_t>(j)].visible) destino = j;
  }
  if (destino >= 0)
    Seleccionar(destino);
  else
    Sincronizar();
  detail::RelanzarPendiente();
}

bool SSTab::TabEnabled(int i) const {
  Comprobar(i);
  return tabs_[static_cast<size_t>(i)].enabled;
}

void SSTab::TabEnabled(int i, bool e) {
  Comprobar(i);
  tabs_[static_cast<size_t>(i)].enabled = e;
  Sincronizar();
}

SSTab::Pagina& SSTab::Pestana(int i) {
  Comprobar(i);
  return *paginas_[static_cast<size_t>(i)];
}

void SSTab::Seleccionar(int i) {
  if (i == actual_) {
    Sincronizar();
    return;
  }
  int previo = actual_;
  actual_ = i;
  // The bar and pages are brought up to date before Click fires, so its handler finds the new tab
  // in place; it receives the index of the tab left.
  Sincronizar();
  KES_DISPARAR(Click, previo);
}

void SSTab::PorUsuario(int i) {
  // The bar has already moved when this runs, so a refused tab needs Sincronizar to set it back to
  // `actual_`.
  bool elegible =
      i >= 0 && i < Tabs() && tabs_[static_cast<size_t>(i)].visible && tabs_[static_cast<size_t>(i)].enabled;
  if (elegible)
    Seleccionar(i);
  else
    Sincronizar();
}

void SSTab::Sincronizar() {
  {
    Silencio s(silencio_);
    while (barra_->count() > Tabs()) barra_->removeTab(barra_->count() - 1);
    while (barra_->count() < Tabs()) barra_->addTab(QString());
    for (int i = 0; i < Tabs(); ++i) {
      const Ficha& f = tabs_[static_cast<size_t>(i)];
      barra_->setTabText(i, Q(f.caption));
      barra_->setTabEnabled(i, f.enabled);
      barra_->setTabVisible(i, f.visible);
    }
    // Adding, removing or hiding tabs can make the bar choose another current tab, so it is set
    // again at the end.
    if (tabs_[static_cast<size_t>(actual_)].visible) barra_->setCurrentIndex(actual_);
  }
  // The page being left is hidden last, so a focused control on it hands the focus on
  // once the new page is there: to the new page's first control in the tab order.
  for (int i = 0; i < static_cast<int>(paginas_.size()); ++i)
    if (i == actual_ && tabs_[static_cast<size_t>(i)].visible)
      paginas_[static_cast<size_t>(i)]->superficie_->setVisible(true);
  QWidget* foco = QApplication::focusWidget();
  for (int i = 0; foco && i < static_cast<int>(paginas_.size()); ++i) {
    // Looks for the page that is about to be hidden and holds the focus; only one page can contain
    // it.
    if (i == actual_ || !paginas_[static_cast<size_t>(i)]->superficie_->isAncestorOf(foco)) continue;
    if (actual_ < static_cast<int>(paginas_.size()) && tabs_[static_cast<size_t>(actual_)].visible)
      EnfocarPrimero(paginas_[static_cast<size_t>(actual_)]->superficie_);
    break;
  }
  // `paginas_` can be longer than `tabs_`; comparing with `actual_` first keeps the index into
  // `tabs_` in range.
  for (int i = 0; i < static_cast<int>(paginas_.size()); ++i)
    if (i != actual_ || !tabs_[static_cast<size_t>(i)].visible)
      paginas_[static_cast<size_t>(i)]->superficie_->setVisible(false);
}

void SSTab::EnfocarPrimero(QWidget* pagina) {
  QWidget* ventana = pagina->window();
  // The focus chain is a ring, so coming back to the window means that the page has no control to
  // take the focus; nothing is changed here then.
  for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
    if (!pagina->isAncestorOf(w) || !w->isVisibleTo(ventana) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
      continue;
    w->setFocus(Qt::TabFocusReason);
    return;
  }
}

void SSTab::Distribuir() {
  QWidget* w = Widget();
  // Lienzo's resize event can lead here before the widget is registered or the bar made.
  if (!w || !barra_) return;
  int alto = barra_->sizeHint().height();
  barra_->setGeometry(0, 0, w->width(), alto);
  // The panel starts one pixel under the bar, which was raised to cover that row: a bar 24 high in
  // a height of 200 gives y = 23 and height 177.
  panel_->setGeometry(0, alto - 1, w->width(), std::max(0, w->height() - alto + 1));
  QRect r = static_cast<QFrame*>(panel_)->contentsRect();
  // Hidden pages are sized too, so a page already has its place when it is shown.
  for (auto& p : paginas_) p->superficie_->setGeometry(r);
}

}  // namespace kes::ui
