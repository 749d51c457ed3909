#pragma once
// Item-group pictures: resolving the picture folder and finding a group's picture in it.
// Paths may come from the configuration written with "\"; they are turned into "/" here.
#include <string>

namespace kes::Rt_ImgThumbs {

// A full path: "" for fewer than 3 characters; a file (a point from the second character on)
// absolute as it is, else under the program folder; a folder likewise, with a trailing "/".
// Absolute: beginning with a separator or with a drive ("C:").
std::string RutaCompleta(const std::string& Ruta);

// The first existing picture Nombre (trimmed) + "." + extension in the folder Carpeta, in the
// order jpg, jpeg, bmp, gif, png; "" when there is none.
std::string BuscarArchivoImagen(const std::string& Nombre, const std::string& Carpeta);

}  // namespace kes::Rt_ImgThumbs
