#pragma once
// Item-group pictures: resolving the picture folder and finding a group's picture in it.
// Paths may come from the configuration written with "\"; they are turned into "/" here.
#include <optional>
#include <string>

#include "common/ui/mapa_bits.h"

namespace kes::Rt_ImgThumbs {

// A full path: "" for fewer than 3 characters; a file (a point from the second character on)
// absolute as it is, else under the program folder; a folder likewise, with a trailing "/".
// Absolute: beginning with a separator or with a drive ("C:").
std::string RutaCompleta(const std::string& Ruta);

// The first existing picture Nombre (trimmed) + "." + extension in the folder Carpeta, in the
// order jpg, jpeg, bmp, gif, png; "" when there is none.
std::string BuscarArchivoImagen(const std::string& Nombre, const std::string& Carpeta);

// ---- storing a picture and its thumbnails ----

// Thumbnail sizes, "thumbs0" (the smallest) to "thumbs4".
constexpr int kMiniaturas = 5;
// The thumbnail Nombre + ".bmp" of size Tamano (0 .. kMiniaturas - 1) of the folder Carpeta.
std::string RutaMiniatura(const std::string& Carpeta, const std::string& Nombre, int Tamano);

// Stores ArchivoOrigen as the picture Nombre (trimmed, + "_" + Indice when not 0) + "." + its
// extension in lower case in the folder Carpeta (resolved by RutaCompleta), unless it already
// is that file, and writes its five thumbnails Nombre + ".bmp" into Carpeta + "thumbs0" ..
// "thumbs4", making the missing folders one level at a time. The group's files under the
// other picture extensions are then deleted. ArchivoDestino receives Carpeta + the stored
// name. False, after telling the operator, when the source is no picture, a folder cannot be
// made, the copy fails or a thumbnail cannot be written (a missing folder leaves nothing made).
bool GenerarMiniaturas(const std::string& Carpeta, const std::string& ArchivoOrigen, const std::string& Nombre,
                       int Indice, std::string& ArchivoDestino);

// The size Ancho x Alto fitted into the box AnchoMaximo x AltoMaximo keeping its proportions,
// never enlarged: a side too large is reduced to the box by ReducirProporcional (with both too
// large, the height when the width is the smaller, else the width), and the result fitted again.
void AjustarProporcion(float Ancho, float Alto, float AnchoMaximo, float AltoMaximo, float& AnchoNuevo,
                       float& AltoNuevo);
// Medida reduced by Paso, and OtraMedida to keep their ratio (0 when Medida is not positive).
void ReducirProporcional(float& Medida, float& OtraMedida, float Paso);

// True when Ruta is an existing folder.
bool ExisteCarpeta(const std::string& Ruta);
// Creates the folder Ruta, whose parent must exist; raises the file system's error otherwise.
void CrearCarpeta(const std::string& Ruta);
// A picture of the bitmap; none for an empty bitmap.
std::optional<ui::Picture> BitmapAPicture(const ui::MapaBits& Bitmap);

// True when Nombre names a file inside its folder: no separator, drive mark or "..".
bool NombreDentroDeCarpeta(const std::string& Nombre);

}  // namespace kes::Rt_ImgThumbs
