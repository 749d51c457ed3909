#pragma once
// Where the GUI tests write their pictures (the build folder, never the checkout), and a
// check that a picture shows something.
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>

namespace kes::test {

// <build folder>/png/<nombre>, with the folder created.
inline std::filesystem::path RutaImagen(const std::string& nombre) {
  std::filesystem::path carpeta = std::filesystem::path(KES_BINARY_DIR) / "png";
  std::filesystem::create_directories(carpeta);
  return carpeta / nombre;
}

// True when every pixel has the colour of the first one (nothing was drawn on it).
inline bool UnSoloColor(const QImage& img) {
  if (img.isNull()) return true;
  const QRgb primero = img.pixel(0, 0);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != primero) return false;
  return true;
}

// Writes a picture of w x h pixels, its left half yellow and the rest blue, in the format
// its extension names (a ".gif", which Qt does not write, holds a PNG). False when not written.
inline bool DibujarDosColores(const std::filesystem::path& ruta, int w, int h) {
  std::filesystem::create_directories(ruta.parent_path());
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QPainter(&img).fillRect(0, 0, w / 2, h, Qt::yellow);
  return img.save(QString::fromStdString(ruta.string()), ruta.extension() == ".gif" ? "PNG" : nullptr);
}

}  // namespace kes::test
