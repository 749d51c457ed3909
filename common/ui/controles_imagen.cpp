/*
 * Shows group frames and pictures through QGroupBox and QLabel. Captions live in the widget, while
 * border, stretch and picture are also kept in fields, from which styles, redraws and copies are
 * worked out.
 */
#include "common/ui/controles.h"

#include <QGroupBox>
#include <QLabel>

#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

// ---- Frame ----

Frame::Frame(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  Iniciar(new QGroupBox(padre->Superficie()), 1815, 1215);
  Caption(Name());
}

std::string Frame::Caption() const { return S(static_cast<QGroupBox*>(Widget())->title()); }
void Frame::Caption(const std::string& c) { static_cast<QGroupBox*>(Widget())->setTitle(Q(c)); }

void Frame::BorderStyle(int b) {
  // Set before AplicarEstilo, as EstiloExtra builds its style from this field.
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

// The border is drawn by the label's frame, so there is no style to add.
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

void Image::Mostrar() {
  auto* l = static_cast<QLabel*>(Widget());
  l->setScaledContents(stretch_);
  l->setPixmap(picture_.Pixmap());
  // Unstretched, the control takes the picture's size: a 32 by 16 pixmap makes the label 32 by 16.
  // An empty picture leaves the size alone.
  if (!stretch_ && !picture_.Vacia()) l->resize(picture_.Pixmap().size());
}

void Image::CopiarDe(const Control& o) {
  auto& i = static_cast<const Image&>(o);
  Control::CopiarDe(o);
  // Set directly so that Picture, next, redraws once with both values; Stretch would first redraw
  // with the old picture.
  stretch_ = i.stretch_;
  Picture(i.picture_);
}

}  // namespace kes::ui
