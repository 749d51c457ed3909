/*
 * Checks the file of query masks, a sequence of fixed-width records without a header, against
 * exact byte positions. CreaMascarasConsultas appends the default records, ArmarRegistroMascara
 * builds single records for hand-made files, and BuscaMascaraConsulta scans from the start for a
 * name. Because the first match wins, a record placed ahead of the defaults overrides them.
 */
#include <gtest/gtest.h>

#include "common/archivos_texto.h"
#include "startup/mascaras_consultas.h"
#include "tests/support/testsupport.h"

using namespace kes;

TEST(MascarasConsultas, NewFileHoldsTheElevenDefaultRecordsByteExact) {
  test::CarpetaTemporal dir;
  std::string ruta = dir.Archivo(kArchivoMascaras);
  CreaMascarasConsultas(ruta);
  std::string b = test::LeerBytes(ruta);
  // A record takes 100 + 100 + 500 + 500 bytes plus CR LF, 1202 in all, and 11 × 1202 = 13222.
  ASSERT_EQ(b.size(), 13222u);
  // Record 1 field by field, record 11 at its offset.
  std::string r1 = b.substr(0, 1202);
  EXPECT_EQ(r1.substr(0, 100), "ARTICULOS" + std::string(91, ' '));
  EXPECT_EQ(r1.substr(100, 100), "V_MA_ARTICULOS" + std::string(86, ' '));
  EXPECT_EQ(r1.substr(200, 500), "|DESCRIPCION|IDARTICULO|" + std::string(476, ' '));
  EXPECT_EQ(r1.substr(700, 500), std::string(500, ' '));
  EXPECT_EQ(r1.substr(1200), "\r\n");
  // Record 11 starts at byte 12020, so its second field is at 12120 and its third at 12220.
  EXPECT_EQ(b.substr(10 * 1202 + 100, 13), "V_TA_DEPOSITO");
  EXPECT_EQ(b.substr(10 * 1202 + 200, 24), "|Descripcion|IdDeposito|");
  for (size_t i = 1; i <= 11; ++i) EXPECT_EQ(b.substr(i * 1202 - 2, 2), "\r\n") << i;
}

TEST(MascarasConsultas, ReaderTakesTheFirstMatchIgnoringCaseAndPadding) {
  test::CarpetaTemporal dir;
  std::string ruta = dir.Archivo(kArchivoMascaras);
  EXPECT_FALSE(BuscaMascaraConsulta(ruta, "V_MA_ARTICULOS"));
  // The name carries a trailing NUL and lower-case letters, yet must match "VT_Clientes " as
  // record b does. The ACTIVO=1 filter, absent from b, tells which one was returned.
  RegMascaraConsulta a{"A", std::string("vt_clientes") + '\0', "|CODIGO|", "ACTIVO=1"};
  RegMascaraConsulta b{"B", "VT_CLIENTES", "|RAZON_SOCIAL|", ""};
  RegMascaraConsulta largo{"C", "V_LARGO", "|" + std::string(600, 'X') + "|", ""};
  ReemplazarArchivo(ruta, ArmarRegistroMascara(a) + ArmarRegistroMascara(b) + ArmarRegistroMascara(largo));
  auto r = BuscaMascaraConsulta(ruta, "VT_Clientes ");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Titulo, "A" + std::string(99, ' '));  // fields come back as stored, blank-padded
  EXPECT_EQ(r->Filtro.substr(0, 8), "ACTIVO=1");
  auto l = BuscaMascaraConsulta(ruta, "v_largo");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->Columnas, "|" + std::string(499, 'X'));  // cut at the field's width
  EXPECT_FALSE(BuscaMascaraConsulta(ruta, "V_MA_ARTICULOS"));
}

TEST(MascarasConsultas, DefaultsGoAfterTheLastWholeRecord) {
  test::CarpetaTemporal dir;
  std::string ruta = dir.Archivo(kArchivoMascaras);
  RegMascaraConsulta propio{"MIO", "V_MA_ARTICULOS", "|IDARTICULO|", ""};
  ReemplazarArchivo(ruta, ArmarRegistroMascara(propio) + "resto");
  CreaMascarasConsultas(ruta);
  // One own record plus 11 defaults make 12. The five bytes of "resto" are no whole record, so the
  // defaults overwrite them instead of starting after them.
  EXPECT_EQ(test::LeerBytes(ruta).size(), 12u * 1202);
  EXPECT_EQ(BuscaMascaraConsulta(ruta, "V_MA_ARTICULOS")->Columnas.substr(0, 12), "|IDARTICULO|");
}
