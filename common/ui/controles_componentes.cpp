/*
 * Gives a timer that calls a handler at a set interval, and an image list whose entries are found
 * by index or by key. Both of the timer's settings go through Aplicar, which decides whether the
 * QTimer runs; the list leaves its index and key rules to the coleccion helpers.
 */
#include "common/ui/controles.h"

#include <QTimer>
#include <QWidget>

#include "common/ui/coleccion.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

// ---- Timer ----

Timer::Timer(Contenedor* padre, std::string nombre) : nombre_(std::move(nombre)), timer_(new QTimer(padre->Superficie())) {
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (Timer_) Proteger([this] { Timer_(); });
  });
}

Timer::~Timer() { delete timer_; }

void Timer::Enabled(bool e) {
  enabled_ = e;
  Aplicar();
}

void Timer::Interval(int ms) {
  if (ms < 0 || ms > 65535) throw ErrorDe(err::InvalidPropertyValue);
  interval_ = ms;
  Aplicar();
}

void Timer::Aplicar() {
  // Interval 0 means stopped, whereas a QTimer started with 0 would fire on each pass of the event
  // loop. start also restarts a running timer, so setting a property meanwhile begins the wait
  // anew.
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
  else
    timer_->stop();
}

// ---- ImageList ----

ImageList::ImageList(Contenedor*, std::string nombre) : nombre_(std::move(nombre)) {}

ImageList::ListImage& ImageList::Imagenes::Add(int index, const std::string& key, const Picture& picture) {
  index = coleccion::PosicionDeAlta(index, Count());
  coleccion::ExigeClaveUnica(imagenes_, key);
  auto i = std::make_unique<ListImage>();
  i->key_ = key;
  i->picture_ = picture;
  return coleccion::Inserta(imagenes_, index, std::move(i), [](ListImage& e, int k) { e.index_ = k; });
}

ImageList::ListImage& ImageList::Imagenes::operator()(int index) const {
  return coleccion::PorIndice(imagenes_, index);
}

ImageList::ListImage& ImageList::Imagenes::operator()(const std::string& key) const {
  return coleccion::PorClave(imagenes_, key);
}

void ImageList::Imagenes::Remove(int index) {
  coleccion::Quita(imagenes_, index, [](ListImage& e, int k) { e.index_ = k; });
}

}  // namespace kes::ui
