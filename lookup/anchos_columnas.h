#pragma once
// The lookup column-width file CONSULTASLEN.KST: one line per table or view,
// "TABLE","w1|w2|...|" with the widths in twips.
#include <functional>
#include <string>
#include <vector>

namespace kes {

constexpr const char* kArchivoAnchos = "CONSULTASLEN.KST";
constexpr const char* kArchivoAnchosAux = "CONSULTASLEN.AUX";

// The table whose record a query uses: the stock view shares the article view's record.
std::string TablaAnchos(const std::string& tablaConsulta);

// Applies the remembered widths of `tabla` to `columnas` columns: for each matching record in
// file order, aplicar(i, width) for i = 0 .. columnas-1. A record with fewer widths than columns,
// or an unreadable file, ends the reading silently (columns already set keep their widths).
void LeerAnchosColumnas(const std::string& carpeta, const std::string& tabla, int columnas,
                        const std::function<void(int, float)>& aplicar);

// Rewrites the file: the records of other tables as they were, then one record for `tabla`
// with `anchos`. Written through CONSULTASLEN.AUX, which then takes the file's name.
void GrabarAnchosColumnas(const std::string& carpeta, const std::string& tabla, const std::vector<float>& anchos);

}  // namespace kes
