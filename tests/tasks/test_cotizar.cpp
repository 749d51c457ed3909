// Quotation costing on the demo database (2 configured decimals, printing priced per 100 m,
// 10 % for the second face). Components are priced at cost from the article file; printing,
// extrusion and others 5 hold task codes, priced by the service articles of the same number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/regional.h"
#include "pricing/cls_totales.h"
#include "tasks/cotizar.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;

namespace {

Money M(const char* t) { return *Money::Parse(t); }

struct Cotizacion : BaseDll {
  long id = 0;
  std::unique_ptr<clsTotales> totales;

  Cotizacion() {
    FijarRegionalArgentina();
    Demo();
    Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, Moneda) VALUES "
        "('                       Q1', 'Otros 1', '  UN', 0.1, '   1'), "
        "('                       Q3', 'Otros 3', '  UN', 50, '   1')");
    Sql("INSERT INTO V_MV_COTIZAR (Cot_fecha, cot_lista, Cot_Ancho, Cot_Largo, Cot_micrones, Cot_Pesoesp, Cot_Bolsas, "
        "Cot_Material, cot_colorpor, Cot_ColorValorKg, Cot_CodImpresion, cot_caras, Cot_Extrusion, Cot_Otros1, "
        "Cot_Otros3, Cot_Otros5, Cot_Cant5, Cot_Cant6, Cot_Cant7, Cot_PorRecargo, Cot_porutilidad) VALUES "
        "('2025-01-02', NULL, 30, 40, 50, 0.92, 1000, '                    97001', 10, 4, "
        "'   1', 2, '   2', '                       Q1', '                       Q3', '   5', 2, 0, 0, 5, 30)");
    id = Contar(gDbDll(), "SELECT MAX(IdCotizar) FROM V_MV_COTIZAR");
  }
  static void Sql(const std::string& sql) { gDbDll().gCnn.Execute(sql); }
  void Cambiar(const std::string& columnas) {
    Sql("UPDATE V_MV_COTIZAR SET " + columnas + " WHERE IdCotizar = " + std::to_string(id));
  }
  static void Clave(const std::string& clave, const std::string& valor) {
    Sql("UPDATE TA_CONFIGURACION SET Valor = '" + valor + "' WHERE Clave = '" + clave + "'");
  }

  CostoCotizacion Calcular(std::string moneda = "") {
    ado::Recordset rs;
    gDbDll().AbrirRecordset("SELECT * FROM V_MV_COTIZAR WHERE IdCotizar = " + std::to_string(id), rs, {},
                            ado::adOpenDynamic, ado::adLockOptimistic);
    CostoCotizacion c = Totaliza_Cotizar(rs, moneda, totales);
    EXPECT_EQ(moneda, "1");
    rs.Update();
    rs.Close();
    return c;
  }
  Variant Columna(const std::string& nombre) {
    ado::Recordset rs = gDbDll().gCnn.Execute("SELECT " + nombre + " FROM V_MV_COTIZAR WHERE IdCotizar = " +
                                              std::to_string(id));
    Variant v = rs(0).Value();
    rs.Close();
    return v;
  }
};

TEST_F(Cotizacion, TheQuotationsFigures) {
  CostoCotizacion c = Calcular();
  EXPECT_EQ(c.Costo, M("1283.163"));
  EXPECT_EQ(c.Precio1, M("1668.1119"));
  // The printing cost is stored as the number its text means.
  Variant impresion = Columna("cot_costoimpresion");
  EXPECT_FALSE(impresion.EsTexto());
  EXPECT_EQ(impresion.ToMoney(), Money::FromLong(2720));
  EXPECT_EQ(Columna("Cot_CostoExtrusion").ToMoney(), M("0.8125"));
  EXPECT_EQ(Columna("cot_costoimp").ToMoney(), Money::FromLong(3));
  EXPECT_EQ(Columna("cot_CostoOtros5").ToMoney(), M("1.2"));
  EXPECT_EQ(Columna("cot_costootros1").ToMoney(), M("0.1"));
  EXPECT_EQ(Columna("cot_costootros2").ToMoney(), Money());  // no component
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Cotizacion, EdgeCases) {
  struct Caso {
    const char* cambio;
    const char* costo;
    const char* precio;
    long impresion;
  } casos[] = {
      // No colour: the material is not reduced; S 18.83.
      {"cot_colorpor = 0", "1282.2915", "1666.9789", 2720},
      // One face: only the stored printing cost changes.
      {"cot_caras = 1", "1283.163", "1668.1119", 1400},
      {"Cot_porutilidad = 0", "1283.163", "1283.163", 2720},
  };
  for (const Caso& c : casos) {
    Cambiar("cot_colorpor = 10, cot_caras = 2, Cot_porutilidad = 30");
    Cambiar(c.cambio);
    CostoCotizacion r = Calcular();
    EXPECT_EQ(r.Costo, M(c.costo)) << c.cambio;
    EXPECT_EQ(r.Precio1, M(c.precio)) << c.cambio;
    EXPECT_EQ(Columna("cot_costoimpresion").ToMoney(), Money::FromLong(c.impresion)) << c.cambio;
  }
}

// Without a number of metres the printing and others 3 and 4 are priced per metre.
TEST_F(Cotizacion, PricesPerMetreWithoutTheSetting) {
  Clave("COTIZARCOSTOIMPRESIONMTS", "");
  CostoCotizacion c = Calcular();
  EXPECT_EQ(c.Costo, M("126023.163"));
  EXPECT_EQ(Columna("cot_costoimp").ToMoney(), Money::FromLong(300));
  EXPECT_EQ(Columna("cot_costoimpresion").ToMoney(), Money::FromLong(272000));
}

// The demo's two-face quotation: task codes stand for the service articles.
TEST_F(Cotizacion, DemoQuotation) {
  id = Contar(gDbDll(), "SELECT IdCotizar FROM V_MV_COTIZAR WHERE IdArticulo = '                    98001'");
  CostoCotizacion c = Calcular();
  EXPECT_EQ(c.Costo, M("1282.5855"));
  // 38477.565 / 100 in double precision lies just above the half: the profit is 384.7757.
  EXPECT_EQ(c.Precio1, M("1667.3612"));
  EXPECT_EQ(Columna("cot_costoimpresion").ToMoney(), Money::FromLong(2520));
  EXPECT_TRUE(guion.Cajas().empty());
}

// A value that cannot be converted stops the costing; nothing of the row is left pending.
TEST_F(Cotizacion, NullQuantityCancelsThePendingChanges) {
  Cambiar("Cot_Cant5 = NULL");
  ado::Recordset rs;
  gDbDll().AbrirRecordset("SELECT * FROM V_MV_COTIZAR WHERE IdCotizar = " + std::to_string(id), rs, {},
                          ado::adOpenDynamic, ado::adLockOptimistic);
  std::string moneda = "1";
  EXPECT_EQ(NumeroError([&] { Totaliza_Cotizar(rs, moneda, totales); }), err::InvalidUseOfNull);
  EXPECT_EQ(rs.EditMode(), ado::adEditNone);
  rs.Close();
  EXPECT_TRUE(Columna("Cot_CostoExtrusion").IsNull());
}

}  // namespace
