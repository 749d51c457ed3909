#pragma once
// A bitmap in memory, counted in pixels: read from a picture file, scaled smoothly, turned
// into a Picture, and a Picture written as a BMP file. Its users need no Qt.
#include <memory>
#include <string>

#include "common/ui/control.h"

class QImage;

namespace kes::ui {

class MapaBits {
 public:
  MapaBits();  // empty
  // A missing file raises error 53, one that is no picture 481.
  static MapaBits Cargar(const std::string& archivo);

  bool Vacio() const;
  int Ancho() const;  // pixels; 0 when empty
  int Alto() const;
  // The whole bitmap scaled smoothly onto ancho x alto pixels; empty when either is not
  // positive or this one is empty.
  MapaBits Escalado(int ancho, int alto) const;
  // A picture holding this bitmap; an empty one when the bitmap is empty.
  Picture Imagen() const;

 private:
  explicit MapaBits(const QImage& img);
  std::shared_ptr<const QImage> img_;
};

// Writes the picture as a BMP file, written beside `archivo` and renamed over an existing
// one. An empty picture raises error 481 and touches nothing.
void SavePicture(const Picture& p, const std::string& archivo);

}  // namespace kes::ui
