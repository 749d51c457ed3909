/*
 * Reads image files into a shared, read-only QImage, from which scaled copies and Pictures are
 * made, and writes Pictures out as BMP; a null pointer stands for the empty image.
 */
#include "common/ui/mapa_bits.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "common/archivos_texto.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

MapaBits::MapaBits() = default;
// A null QImage is stored as no pointer, so Vacio need only test the pointer.
MapaBits::MapaBits(const QImage& img) : img_(img.isNull() ? nullptr : std::make_shared<const QImage>(img)) {}

MapaBits MapaBits::Cargar(const std::string& archivo) {
  const QString ruta = detail::Q(archivo);
  if (archivo.empty() || !QFileInfo(ruta).isFile()) throw ErrorDe(err::FileNotFound, archivo);
  QImageReader lector(ruta);
  // The content picks the decoder, so a PNG named .bmp still loads.
  lector.setDecideFormatFromContent(true);
  const QImage img = lector.read();
  if (img.isNull()) throw ErrorDe(err::InvalidPicture, archivo);
  return MapaBits(img);
}

bool MapaBits::Vacio() const { return !img_; }
int MapaBits::Ancho() const { return img_ ? img_->width() : 0; }
int MapaBits::Alto() const { return img_ ? img_->height() : 0; }

MapaBits MapaBits::Escalado(int ancho, int alto) const {
  // An empty source or non-positive size yields an empty result, not an error.
  if (!img_ || ancho <= 0 || alto <= 0) return MapaBits();
  // Proportions are not kept: 200x100 scaled to 50x50 comes out squashed.
  return MapaBits(img_->scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

Picture MapaBits::Imagen() const { return img_ ? Picture(QPixmap::fromImage(*img_)) : Picture(); }

void SavePicture(const Picture& p, const std::string& archivo) {
  if (p.Vacia()) throw ErrorDe(err::InvalidPicture, archivo);
  // Encoding in memory first means a failed conversion throws before archivo is touched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!p.Pixmap().toImage().save(&buffer, "BMP")) throw ErrorDe(err::InvalidPicture, archivo);
  ReemplazarArchivo(archivo, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace kes::ui
