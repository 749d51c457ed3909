#include "common/ui/toolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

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
  l->addStretch(1);
  Iniciar(f, 4800, 420);
  Buttons.barra_ = this;
  AlRedimensionarForma();
}

void Toolbar::StyleBar(double s) {
  style_bar_ = s;
  for (auto& b : Buttons.botones_) AplicarLook(b->boton_);
}

void Toolbar::AplicarLook(QWidget* boton) const { static_cast<QToolButton*>(boton)->setAutoRaise(style_bar_ != 0); }

void Toolbar::AlRedimensionarForma() {
  QWidget* w = Widget();
  QWidget* p = w ? w->parentWidget() : nullptr;
  if (!p) return;
  w->setGeometry(0, 0, p->width(), w->height());
}

void Toolbar::Distribuir() {
  auto* l = static_cast<QHBoxLayout*>(Widget()->layout());
  for (auto& b : Buttons.botones_) l->removeWidget(b->boton_);
  int i = 0;
  for (auto& b : Buttons.botones_) l->insertWidget(i++, b->boton_);
}

Toolbar::Button& Toolbar::Botones::Add(int index, const std::string& key, const std::string& caption) {
  int n = Count();
  if (index < 1 || index > n + 1) index = n + 1;
  if (!key.empty())
    for (auto& b : botones_)
      if (b->key_ == key) throw Error(35602, "Key is not unique in collection");
  auto b = std::make_unique<Button>();
  b->barra_ = barra_;
  b->key_ = key;
  auto* w = new QToolButton(barra_->Widget());
  w->setToolButtonStyle(Qt::ToolButtonTextOnly);
  w->setFocusPolicy(Qt::NoFocus);
  w->setText(Q(caption));
  barra_->AplicarLook(w);
  b->boton_ = w;
  Button* r = b.get();
  QObject::connect(w, &QToolButton::clicked, w, [r] { Proteger([r] { r->Pulsar(); }); });
  botones_.insert(botones_.begin() + (index - 1), std::move(b));
  for (size_t k = 0; k < botones_.size(); ++k) botones_[k]->index_ = static_cast<int>(k) + 1;
  barra_->Distribuir();
  return *r;
}

Toolbar::Button& Toolbar::Botones::operator()(int index) const {
  if (index < 1 || index > Count()) throw Error(35600, "Index out of bounds");
  return *botones_[static_cast<size_t>(index - 1)];
}

Toolbar::Button& Toolbar::Botones::operator()(const std::string& key) const {
  for (auto& b : botones_)
    if (b->key_ == key) return *b;
  throw Error(35601, "Element not found");
}

std::string Toolbar::Button::Caption() const { return S(static_cast<QToolButton*>(boton_)->text()); }
void Toolbar::Button::Caption(const std::string& c) { static_cast<QToolButton*>(boton_)->setText(Q(c)); }
std::string Toolbar::Button::ToolTipText() const { return S(boton_->toolTip()); }
void Toolbar::Button::ToolTipText(const std::string& t) { boton_->setToolTip(Q(t)); }

void Toolbar::Button::Pulsar() {
  Toolbar* t = barra_;
  if (t->arreglo_) {
    if (t->arreglo_->ButtonClick) t->arreglo_->ButtonClick(t->Index(), key_);
  } else if (t->ButtonClick) {
    t->ButtonClick(key_);
  }
}

}  // namespace kes::ui
