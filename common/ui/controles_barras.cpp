/*
 * Puts a scroll bar, a progress bar and a status bar over Qt widgets. Each constructor builds the
 * widget and hands it to Iniciar; after that the other methods reach it through Widget(). The
 * scroll bar turns Qt signals into events, with silencio_ marking its own writes. Panels call back
 * to their status bar, which lays out its row of labels again when one is added or resized.
 */
#include "common/ui/controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <algorithm>

#include "common/ui/coleccion.h"
#include "common/ui/controles_interno.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

using detail::AlineacionQt;

// ---- HScrollBar ----

HScrollBar::HScrollBar(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* s = new QScrollBar(Qt::Horizontal, padre->Superficie());
  s->setRange(0, 32767);
  s->setSingleStep(1);
  s->setPageStep(1);
  Iniciar(s, 1215, 255);
  // Changes made under a Silencio guard are dropped here; Value fires Change itself instead.
  QObject::connect(s, &QScrollBar::valueChanged, s, [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Change); });
  });
  QObject::connect(s, &QScrollBar::sliderMoved, s, [this](int) { Proteger([this] { KES_DISPARAR(Scroll); }); });
}

int HScrollBar::Min() const { return static_cast<QScrollBar*>(Widget())->minimum(); }
void HScrollBar::Min(int m) {
  // Qt moves the value, and the other end if need be, to fit a new limit; the guard keeps that
  // from firing Change. With the value at 5, Min(10) leaves it at 10 with no event.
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
  if (v < s->minimum() || v > s->maximum()) throw ErrorDe(err::InvalidPropertyValue);
  if (v == s->value()) return;
  {
    // The guard must end before Change fires, or signals caused inside the handler would be
    // dropped too.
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
  p->setRange(0, 10000);
  Iniciar(p, 1935, 255);
  Mostrar();
}

void ProgressBar::Min(double m) {
  // The range may not be empty, because Mostrar divides by its width. To go from 0..100 to
  // 200..300, set Max first: Min(200) throws while max_ is 100.
  if (m >= max_) throw ErrorDe(err::InvalidPropertyValue);
  min_ = m;
  value_ = std::max(value_, m);
  Mostrar();
}
void ProgressBar::Max(double m) {
  if (m <= min_) throw ErrorDe(err::InvalidPropertyValue);
  max_ = m;
  value_ = std::min(value_, m);
  Mostrar();
}
void ProgressBar::Value(double v) {
  if (v < min_ || v > max_) throw ErrorDe(err::InvalidPropertyValue);
  value_ = v;
  Mostrar();
}
void ProgressBar::Mostrar() {
  // The properties are double but QProgressBar counts in int, hence the fixed scale. Adding 0.5
  // rounds to the nearest step: 2 in a range of 0 to 3 gives 6667.17, shown as 6667.
  static_cast<QProgressBar*>(Widget())->setValue(static_cast<int>((value_ - min_) / (max_ - min_) * 10000 + 0.5));
}

// ---- StatusBar ----

StatusBar::StatusBar(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* f = new QFrame(padre->Superficie());
  auto* l = new QHBoxLayout(f);
  l->setContentsMargins(1, 1, 1, 1);
  l->setSpacing(2);
  Iniciar(f, 4800, 315);
  Panels.barra_ = this;
  AlRedimensionarForma();
}

void StatusBar::Align(int a) {
  align_ = a;
  AlRedimensionarForma();
}

void StatusBar::AlRedimensionarForma() {
  QWidget* w = Widget();
  QWidget* p = w ? w->parentWidget() : nullptr;
  // Align 0 leaves the bar where it was put; 1 is the top edge and other values the bottom. In a
  // parent 400 high, a bar 21 high goes to y = 379.
  if (!p || align_ == 0) return;
  int alto = w->height();
  w->setGeometry(0, align_ == 1 ? 0 : p->height() - alto, p->width(), alto);
}

void StatusBar::Distribuir() {
  auto* l = static_cast<QHBoxLayout*>(Widget()->layout());
  // The labels all leave the layout first because addWidget appends: adding them back in list
  // order gives a panel inserted in the middle its place.
  for (auto& p : Panels.paneles_) {
    auto* e = static_cast<QLabel*>(p->etiqueta_);
    l->removeWidget(e);
  }
  for (auto& p : Panels.paneles_) {
    auto* e = static_cast<QLabel*>(p->etiqueta_);
    if (p->auto_size_ == sbrSpring) {
      // Both width limits are set in each mode, since the label may still carry the fixed width of
      // its former one. Here ancho_ is the least width, and stretch 1 shares the spare room among
      // spring panels.
      e->setMinimumWidth(APixeles(p->ancho_));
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
  index = coleccion::PosicionDeAlta(index, Count());
  coleccion::ExigeClaveUnica(paneles_, key);
  auto p = std::make_unique<Panel>();
  p->barra_ = barra_;
  p->key_ = key;
  auto* e = new QLabel(barra_->Widget());
  e->setTextFormat(Qt::PlainText);
  e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  e->setText(Q(text));
  p->etiqueta_ = e;
  Panel& r = coleccion::Inserta(paneles_, index, std::move(p), [](Panel& e, int i) { e.index_ = i; });
  barra_->Distribuir();
  return r;
}

StatusBar::Panel& StatusBar::Paneles::operator()(int index) const { return coleccion::PorIndice(paneles_, index); }

StatusBar::Panel& StatusBar::Paneles::operator()(const std::string& key) const {
  return coleccion::PorClave(paneles_, key);
}

void StatusBar::Paneles::Clear() {
  // Deleting a label also takes it out of the layout; it goes before its panel, which holds the
  // pointer.
  for (auto& p : paneles_) delete p->etiqueta_;
  paneles_.clear();
}

std::string StatusBar::Panel::Text() const { return S(static_cast<QLabel*>(etiqueta_)->text()); }
void StatusBar::Panel::Text(const std::string& t) { static_cast<QLabel*>(etiqueta_)->setText(Q(t)); }
std::string StatusBar::Panel::ToolTipText() const { return S(etiqueta_->toolTip()); }
void StatusBar::Panel::ToolTipText(const std::string& t) { etiqueta_->setToolTip(Q(t)); }
// ancho_ is the width asked for; with auto sizing the layout decides, so the label's present width
// is given.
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

}  // namespace kes::ui
