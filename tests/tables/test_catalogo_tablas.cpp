// The master-tables catalogue: its 28 rows in order and the key column of each table.
#include <gtest/gtest.h>

#include "tables/catalogo_tablas.h"

namespace kes::tablas {
namespace {

// One expected row: the title shown, the table behind it and its key column, spelled exactly as
// the code must return them.
struct Fila {
  const char* titulo;
  const char* tabla;
  const char* clave;
};

// The position in this list is the expected catalogue index, so a new row goes where the catalogue
// has it. Too many entries for kFilasCatalogo do not compile; too few leave null pointers at the
// end.
constexpr Fila kFilas[kFilasCatalogo] = {
    {"Bancos", "V_TA_Bancos", "IDBanco"},
    {"Categorias de Clientes", "V_TA_Categoria", "IDCategoria"},
    {"Categorias de Articulos", "V_TA_CategoriaArticulo", "IDCategoria"},
    {"Condiciones de Compra/Venta", "V_TA_Cpra_Vta", "IDCOND_CPRA_VTA"},
    {"Cajas habilitadas", "V_Ta_Cajas", "IDCajas"},
    {"Clasificaciones", "TA_CLASIFICACIONES", "CODIGO"},
    {"Condición de IVA", "Ta_Condiva", "CODIGO"},
    {"Destinos", "V_Ta_Destino", "IDDestino"},
    {"Depósitos", "V_TA_Deposito", "IDDeposito"},
    {"Monedas (Modifique la Descripción)", "Ta_Monedas", "CODIGO"},
    {"Motivos de Falla", "V_TA_MotivosFalla", "CODIGO"},
    {"Motivos de Stock", "V_TA_MotivoStock", "IDMotivoStock"},
    {"Motivos de Compra", "V_TA_MotivoCpra", "IDMotivoCpra"},
    {"Motivos de Ventas", "V_TA_MotivoVta", "IDMotivoVta"},
    {"Origen", "V_Ta_Origen", "IDOrigen"},
    {"Paises", "Ta_Paises", "CODIGO"},
    {"Percepciones", "V_Ta_Percepcion", "IDPercepcion"},
    {"Politicas de Precios", "V_Ta_PoliticaPrecios", "CODIGO"},
    {"Pr Tipicos", "Ta_Tipicos", "CODIGO"},
    {"Provincias", "Ta_Estados", "CODIGO"},
    {"Retenciones", "V_Ta_Retenciones", "IDRetencion"},
    {"Rubros", "V_TA_Rubros", "IDRubro"},
    {"Tarifas de Fletes", "V_TA_TarifaFlete", "IdTarifaFlete"},
    {"Tipos de Documento", "Ta_TipoDocumento", "CODIGO"},
    {"Tipo de Aceites", "V_TA_TipoAceites", "CODIGO"},
    {"Tipo de Artículos", "V_TA_TipoArticulo", "IDTIPO"},
    {"Unidades de Medida", "V_TA_Unidad", "IDUnidad"},
    {"Unidades de Negocio", "V_TA_UnidadNegocio", "CODIGO"},
};

// The empty setting matters here, because it leaves the Rubros row with its default title.
TEST(CatalogoTablas, TwentyEightRowsInTheirOrderWithTheirKeyColumns) {
  const Catalogo c = ArmarCatalogo("");
  for (int i = 0; i < kFilasCatalogo; ++i) {
    // Adds the row index to any failure message, since the three checks look alike for every row.
    SCOPED_TRACE(i);
    EXPECT_EQ(c[static_cast<size_t>(i)].Titulo, kFilas[i].titulo);
    EXPECT_EQ(c[static_cast<size_t>(i)].Tabla, kFilas[i].tabla);
    EXPECT_EQ(CampoClaveDe(kFilas[i].tabla), kFilas[i].clave);
  }
}

// Most of these keys have a fixed spelling whatever the case of the table name. Rubros is
// different: its key follows the letters given, so "v_ta_rubros" gives "IDrubro" while
// "V_TA_Rubros" in the list above gives "IDRubro".
TEST(CatalogoTablas, TheKeyRuleIgnoresTheTableNamesLetterCase) {
  EXPECT_EQ(CampoClaveDe("v_ta_rubros"), "IDrubro");
  EXPECT_EQ(CampoClaveDe("V_TA_CAJAS"), "IDCajas");
  EXPECT_EQ(CampoClaveDe("v_ta_cpra_vta"), "IDCOND_CPRA_VTA");
  EXPECT_EQ(CampoClaveDe("V_TA_TARIFAFLETE"), "IdTarifaFlete");
  EXPECT_EQ(CampoClaveDe("v_ta_categoriaarticulo"), "IDCategoria");
  // Outside the named tables every key is CODIGO, also for a V_TA_ name.
  EXPECT_EQ(CampoClaveDe("V_TA_Labores"), "CODIGO");
  // An empty table name is accepted and gets the general key too.
  EXPECT_EQ(CampoClaveDe(""), "CODIGO");
}

// The setting replaces the title of the kFilaRubros row only when it holds something besides
// spaces.
TEST(CatalogoTablas, TheItemGroupsCaptionComesFromTheSettingInProperCase) {
  struct Caso {
    const char* nombre;
    const char* titulo;
  };
  // An empty or blank setting falls back to "Rubros". The last case checks that an accented letter
  // does not count as a word break: "líneas" becomes "Líneas", with the n still small.
  for (const Caso& c : {Caso{"", "Rubros"}, Caso{"   ", "Rubros"}, Caso{"MATERIAL ELECTRICO", "Material Electrico"},
                        Caso{"FAMILIAS", "Familias"}, Caso{"líneas", "Líneas"}})
    EXPECT_EQ(ArmarCatalogo(c.nombre)[kFilaRubros].Titulo, c.titulo) << c.nombre;
}

}  // namespace
}  // namespace kes::tablas
