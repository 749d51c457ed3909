/*
 * Checks how the remembered column widths of a table are read from and written to a text file in a
 * given folder. Each record holds a quoted table name and a list of widths ended by bars, with
 * decimals in the regional format, so the tests fix the Argentine settings first. Each test works
 * in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/archivos_texto.h"
#include "common/regional.h"
#include "lookup/anchos_columnas.h"
#include "tests/support/testsupport.h"

using namespace kes;

namespace {
// Collects the callback's calls by 0-based column, so a column that received no width is simply
// absent from the map.
std::map<int, float> Leer(const std::string& carpeta, const std::string& tabla, int columnas) {
  std::map<int, float> r;
  LeerAnchosColumnas(carpeta, tabla, columnas, [&](int i, float w) { r[i] = w; });
  return r;
}
}  // namespace

TEST(AnchosColumnas, ReadingAppliesTheTablesRecordsInTurn) {
  FijarRegionalArgentina();
  test::CarpetaTemporal dir;
  std::string carpeta = dir.Ruta().string();
  EXPECT_TRUE(Leer(carpeta, "VT_CLIENTES", 3).empty());  // no file
  EscribirLineas(dir.Archivo(kArchivoAnchos), {"\"vt_clientes\",\"1500|3000|\"", "\"V_TA_RUBROS\",\"10|20|30|40|\"",
                                               "\"VT_MA_ARTICULOS\",\"100|200,5|300|400|\""});
  // Fewer widths than columns: the first two are set, the third keeps its width.
  EXPECT_EQ(Leer(carpeta, "VT_CLIENTES", 3), (std::map<int, float>{{0, 1500}, {1, 3000}}));
  // More widths than columns: the extra ones are ignored.
  EXPECT_EQ(Leer(carpeta, "V_TA_RUBROS", 2), (std::map<int, float>{{0, 10}, {1, 20}}));
  // The stock view reads the article view's record.
  EXPECT_EQ(Leer(carpeta, "Stk_MA_Articulos", 2), (std::map<int, float>{{0, 100}, {1, 200.5f}}));
}

TEST(AnchosColumnas, RewriteKeepsOtherTablesAndPutsTheCurrentLast) {
  FijarRegionalArgentina();
  test::CarpetaTemporal dir;
  std::string carpeta = dir.Ruta().string();
  GrabarAnchosColumnas(carpeta, "VT_CLIENTES", {1500, 3000});
  EXPECT_EQ(test::LeerBytes(dir.Archivo(kArchivoAnchos)), "\"VT_CLIENTES\",\"1500|3000|\"\r\n");
  EscribirLineas(dir.Archivo(kArchivoAnchos), {"\"VT_CLIENTES\",\"1|2|\"", "\"V_TA_RUBROS\",\"10|20|\""});
  // The old record is replaced rather than updated: the name is written in the caller's case, and
  // 2400.5 is stored as 2400,5.
  GrabarAnchosColumnas(carpeta, "vt_clientes", {1200, 2400.5f, 900});
  EXPECT_EQ(test::LeerBytes(dir.Archivo(kArchivoAnchos)),
            "\"V_TA_RUBROS\",\"10|20|\"\r\n\"vt_clientes\",\"1200|2400,5|900|\"\r\n");
  // The auxiliary file must not outlive the rewrite.
  EXPECT_FALSE(std::filesystem::exists(dir.Archivo(kArchivoAnchosAux)));
}
