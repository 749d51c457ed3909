#include "common/ui/controles.h"

#include <QTimer>
#include <QWidget>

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
  if (ms < 0 || ms > 65535) throw Error(380, "Invalid property value");
  interval_ = ms;
  Aplicar();
}

void Timer::Aplicar() {
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
  else
    timer_->stop();
}

// ---- ImageList ----

ImageList::ImageList(Contenedor*, std::string nombre) : nombre_(std::move(nombre)) {}

ImageList::ListImage& ImageList::Imagenes::Add(int index, const std::string& key, const Picture& picture) {
  int n = Count();
  if (index < 1 || index > n + 1) index = n + 1;
  if (!key.empty())
    for (auto& i : imagenes_)
      if (i->key_ == key) throw Error(35602, "Key is not unique in collection");
  auto i = std::make_unique<ListImage>();
  i->key_ = key;
  i->picture_ = picture;
  ListImage& r = *i;
  imagenes_.insert(imagenes_.begin() + (index - 1), std::move(i));
  for (size_t k = 0; k < imagenes_.size(); ++k) imagenes_[k]->index_ = static_cast<int>(k) + 1;
  return r;
}

ImageList::ListImage& ImageList::Imagenes::operator()(int index) const {
  if (index < 1 || index > Count()) throw Error(35600, "Index out of bounds");
  return *imagenes_[static_cast<size_t>(index - 1)];
}

ImageList::ListImage& ImageList::Imagenes::operator()(const std::string& key) const {
  for (auto& i : imagenes_)
    if (i->key_ == key) return *i;
  throw Error(35601, "Element not found");
}

void ImageList::Imagenes::Remove(int index) {
  (*this)(index);
  imagenes_.erase(imagenes_.begin() + (index - 1));
  for (size_t k = 0; k < imagenes_.size(); ++k) imagenes_[k]->index_ = static_cast<int>(k) + 1;
}

}  // namespace kes::ui
