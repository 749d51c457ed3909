// Storing an item-group picture and writing its five thumbnails.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/mensajes.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "startup/archivos.h"
#include "tables/rt_img_thumbs.h"

namespace kes::Rt_ImgThumbs {
namespace {

namespace fs = std::filesystem;

struct Caja {
  const char* subcarpeta;
  float ancho, alto;
};
constexpr Caja kCajas[kMiniaturas] = {
    {"thumbs0", 20, 24}, {"thumbs1", 60, 80}, {"thumbs2", 100, 120}, {"thumbs3", 200, 240}, {"thumbs4", 300, 360},
};
// The extensions a group's picture is searched under (BuscarArchivoImagen's order).
constexpr const char* kExtensionesImagen[] = {"jpg", "jpeg", "bmp", "gif", "png"};
constexpr const char* kExtensionMiniatura = ".bmp";

constexpr const char* kSalto = "\r\n";
constexpr const char* kNoSeCargo = "No se pudo cargar la imagen ";
constexpr const char* kNoSeCreo = "No se pudo crear la carpeta ";
constexpr const char* kNoSeGrabo = "No se pudo grabar la miniatura ";

void Avisar(const std::string& texto) { MsgBox(texto, vb::OKOnly); }

std::string SinBarraInvertida(std::string ruta) {
  std::replace(ruta.begin(), ruta.end(), '\\', '/');
  return ruta;
}

bool MismoArchivo(const std::string& a, const std::string& b) {
  return IgualSinCaso(SinBarraInvertida(Trim(a)), SinBarraInvertida(Trim(b)));
}

// The whole number nearest to v, a half going to the even one; a side is at least one pixel.
int Pixeles(float v) { return std::max(1, static_cast<int>(std::nearbyint(v))); }

// The picture folder and its thumbnail folders, each made when missing; false (told) when one
// cannot be made. The picture folder comes first, so a missing parent leaves nothing made.
bool PrepararCarpetas(const std::string& prefijo) {
  std::vector<std::string> carpetas{gUtilesComunes().DivideRuta(prefijo).Carpeta};
  for (const Caja& c : kCajas) carpetas.push_back(prefijo + c.subcarpeta);
  for (const std::string& carpeta : carpetas) {
    if (carpeta.empty() || ExisteCarpeta(carpeta)) continue;
    try {
      CrearCarpeta(carpeta);
    } catch (const Error& e) {
      Avisar(kNoSeCreo + carpeta + kSalto + e.Description);
      return false;
    }
  }
  return true;
}

// Every other file of the group under a picture extension, so the stored one is the one found.
void BorrarOtrasImagenes(const std::string& base, const std::string& guardado) {
  for (const char* extension : kExtensionesImagen) {
    const std::string otro = base + "." + extension;
    if (otro == guardado) continue;
    std::error_code ec;
    fs::remove(otro, ec);  // a file that stays is found again by the next search
  }
}

}  // namespace

void ReducirProporcional(float& Medida, float& OtraMedida, float Paso) {
  const float p = Medida > 0 ? OtraMedida * 100.0f / Medida : 0.0f;
  Medida = Medida - Paso;
  OtraMedida = Medida * p / 100.0f;
}

void AjustarProporcion(float Ancho, float Alto, float AnchoMaximo, float AltoMaximo, float& AnchoNuevo,
                       float& AltoNuevo) {
  float ancho = Ancho, alto = Alto;
  for (;;) {
    const bool anchoGrande = ancho > AnchoMaximo, altoGrande = alto > AltoMaximo;
    if (!anchoGrande && !altoGrande) break;
    if (altoGrande && (!anchoGrande || ancho < alto))
      ReducirProporcional(alto, ancho, alto - AltoMaximo);
    else
      ReducirProporcional(ancho, alto, ancho - AnchoMaximo);
  }
  AnchoNuevo = ancho;
  AltoNuevo = alto;
}

std::string RutaMiniatura(const std::string& Carpeta, const std::string& Nombre, int Tamano) {
  return RutaCompleta(Carpeta) + kCajas[Tamano].subcarpeta + "/" + Nombre + kExtensionMiniatura;
}

bool ExisteCarpeta(const std::string& Ruta) {
  std::error_code ec;
  return fs::is_directory(Ruta, ec);
}

void CrearCarpeta(const std::string& Ruta) {
  std::error_code ec;
  if (fs::create_directory(Ruta, ec) || ExisteCarpeta(Ruta)) return;
  throw ErrorDe(ec == std::errc::no_such_file_or_directory ? err::PathNotFound : err::PathFileAccess, Ruta);
}

std::optional<ui::Picture> BitmapAPicture(const ui::MapaBits& Bitmap) {
  if (Bitmap.Vacio()) return std::nullopt;
  return Bitmap.Imagen();
}

bool NombreDentroDeCarpeta(const std::string& Nombre) {
  return Nombre.find_first_of("/\\:") == std::string::npos && Nombre.find("..") == std::string::npos;
}

bool GenerarMiniaturas(const std::string& Carpeta, const std::string& ArchivoOrigen, const std::string& Nombre,
                       int Indice, std::string& ArchivoDestino) {
  // Lower case, as the search for the group's picture writes it.
  const std::string extension = TextoMinusculas(gUtilesComunes().DivideRuta(Trim(ArchivoOrigen)).Extension);
  std::string archivo = Trim(Nombre);
  if (Indice != 0) archivo += "_" + std::to_string(Indice);
  ArchivoDestino = Carpeta + archivo + "." + extension;
  // The folder as finding and showing resolve it.
  const std::string prefijo = RutaCompleta(Carpeta);
  const std::string guardado = prefijo + archivo + "." + extension;
  const bool yaGuardado = MismoArchivo(ArchivoDestino, ArchivoOrigen) || MismoArchivo(guardado, ArchivoOrigen);

  // A source that is no picture is refused before anything is made; the copy holds its bytes.
  ui::MapaBits imagen;
  const std::string origen = yaGuardado ? guardado : ArchivoOrigen;
  try {
    imagen = ui::MapaBits::Cargar(origen);
  } catch (const Error& e) {
    Avisar(kNoSeCargo + origen + kSalto + e.Description);
    return false;
  }
  if (!PrepararCarpetas(prefijo)) return false;
  if (!yaGuardado && !CopiaArchivo(ArchivoOrigen, guardado)) {
    Avisar(kNoSeCargo + ArchivoOrigen + kSalto + "en " + ArchivoDestino);
    return false;
  }

  for (int t = 0; t < kMiniaturas; ++t) {
    const Caja& c = kCajas[t];
    float ancho = 0, alto = 0;
    AjustarProporcion(static_cast<float>(imagen.Ancho()), static_cast<float>(imagen.Alto()), c.ancho, c.alto, ancho,
                      alto);
    const int w = Pixeles(ancho), h = Pixeles(alto);
    const std::string miniatura = RutaMiniatura(Carpeta, Nombre, t);
    try {
      const std::optional<ui::Picture> pic = BitmapAPicture(imagen.Escalado(w, h));
      if (!pic) throw ErrorDe(err::InvalidPicture, miniatura);
      ui::SavePicture(*pic, miniatura);
    } catch (const Error& e) {
      Avisar(kNoSeGrabo + miniatura + " (" + std::to_string(w) + " x " + std::to_string(h) + ")" + kSalto +
             e.Description);
      return false;
    }
  }
  BorrarOtrasImagenes(prefijo + archivo, guardado);
  return true;
}

}  // namespace kes::Rt_ImgThumbs
