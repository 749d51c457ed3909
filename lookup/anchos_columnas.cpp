/*
 * Remembers the column widths of lookup queries in a shared text file with one record per table or
 * view. Both reading and saving turn the query's table into its record name with TablaAnchos and
 * split lines with LeerRegistro, so the format written by GrabarAnchosColumnas must stay one that
 * LeerRegistro accepts.
 */
#include "lookup/anchos_columnas.h"

#include <filesystem>

#include "common/archivos_texto.h"
#include "common/error.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"

namespace kes {
namespace {

// Parses a line written as two quoted texts separated by a comma.
bool LeerRegistro(const std::string& linea, std::string& tabla, std::string& anchos) {
  std::vector<std::string> campos;
  size_t i = 0;
  // The limit includes the end of the line so that an empty second field still counts: "A," gives
  // "A" and an empty text.
  while (i <= linea.size() && campos.size() < 2) {
    while (i < linea.size() && linea[i] == ' ') ++i;
    std::string campo;
    if (i < linea.size() && linea[i] == '"') {
      // A quoted field runs to the next quote and may hold commas; an unquoted one stops at the
      // first comma. A quote left open rejects the line.
      size_t fin = linea.find('"', i + 1);
      if (fin == std::string::npos) return false;
      campo = linea.substr(i + 1, fin - i - 1);
      i = fin + 1;
      while (i < linea.size() && linea[i] == ' ') ++i;
    } else {
      size_t fin = linea.find(',', i);
      campo = linea.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
      i = fin == std::string::npos ? linea.size() : fin;
    }
    campos.push_back(campo);
    if (i < linea.size() && linea[i] == ',') ++i;
    else break;
  }
  if (campos.size() < 2) return false;
  tabla = campos[0];
  anchos = campos[1];
  return true;
}

std::string Ruta(const std::string& carpeta, const char* archivo) {
  return gUtilesComunes().AgregaBarra(carpeta) + archivo;
}

}  // namespace

std::string TablaAnchos(const std::string& tablaConsulta) {
  return IgualSinCaso(tablaConsulta, "Stk_ma_articulos") ? std::string("VT_MA_ARTICULOS") : tablaConsulta;
}

void LeerAnchosColumnas(const std::string& carpeta, const std::string& tablaConsulta, int columnas,
                        const std::function<void(int, float)>& aplicar) {
  std::string ruta = Ruta(carpeta, kArchivoAnchos);
  if (!std::filesystem::exists(ruta)) return;
  std::string tabla = TablaAnchos(tablaConsulta);
  // An unreadable file leaves the computed widths.
  IgnorandoFallo([&] {
    for (const auto& linea : LeerLineas(ruta)) {
      std::string t, anchos;
      if (linea.empty()) continue;
      // Leaves the whole reading, not just this line: records after a malformed one are not
      // applied.
      if (!LeerRegistro(linea, t, anchos)) return;
      if (!IgualSinCaso(t, tabla)) continue;
      for (int i = 0; i < columnas; ++i) {
        size_t barra = anchos.find('|');
        // With "1200|800|" and three columns, columns 0 and 1 get 1200 and 800; the third finds no
        // bar and the reading ends.
        if (barra == std::string::npos) return;
        float w = static_cast<float>(gUtilesComunes().TextoAMoneda(anchos.substr(0, barra)).ToDouble());
        aplicar(i, w);
        anchos.erase(0, barra + 1);
      }
    }
  });
}

void GrabarAnchosColumnas(const std::string& carpeta, const std::string& tablaConsulta,
                          const std::vector<float>& anchos) {
  std::string ruta = Ruta(carpeta, kArchivoAnchos);
  std::string tabla = TablaAnchos(tablaConsulta);
  std::vector<std::string> lineas;
  if (std::filesystem::exists(ruta)) {
    // A read failure here is not swallowed: it reaches the caller before anything is written, so
    // the other tables' records are not replaced by a partial list.
    for (const auto& linea : LeerLineas(ruta)) {
      std::string t, a;
      // Drops every earlier record of this table, duplicates included. Lines that cannot be parsed
      // are kept as they are; blank ones go.
      if (LeerRegistro(linea, t, a) && IgualSinCaso(t, tabla)) continue;
      if (!linea.empty()) lineas.push_back(linea);
    }
  }
  std::string w;
  // The bar follows each width, the last one too, because the reader takes a width only when it
  // finds a bar after it.
  for (float a : anchos) w += NumeroATexto(static_cast<double>(a)) + "|";
  lineas.push_back("\"" + tabla + "\",\"" + w + "\"");
  // One atomic replace under a temporary name of its own: no peer reads the temporary file, and a
  // fixed name would let two workstations saving at once lose each other's widths.
  EscribirLineas(ruta, lineas);
}

}  // namespace kes
