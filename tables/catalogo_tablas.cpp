/*
 * Supplies the list of master tables with their captions and works out the key column of each.
 * Names are compared without case, so V_Ta_ and V_TA_ count as the same prefix. The key comes from
 * a chain of tests in which the first match ends the search, and CODIGO is what remains for tables
 * that match nothing.
 */
#include "tables/catalogo_tablas.h"

#include "common/texto.h"

namespace kes::tablas {
namespace {

// The tables whose key is "ID" and the name after "V_TA_".
constexpr const char* kClavePorNombre[] = {"V_Ta_Origen", "V_Ta_Destino", "V_TA_Categoria", kCpraVta, kMotivoStock,
                                           kRubros,       "V_TA_TipoArticulo", "V_TA_Unidad", kDeposito, kMotivoCpra,
                                           kMotivoVta, kBancos, "V_Ta_Retenciones", kCajas, kPercepcion};

// Replaces the derived key of a table: V_Ta_Retenciones would give IDRetencione, and its row makes
// it IDRetencion. A row has effect only when the table is also in kClavePorNombre.
struct ClaveFija {
  const char* tabla;
  const char* clave;
};
constexpr ClaveFija kClavesFijas[] = {
    {kCpraVta, "IDCOND_CPRA_VTA"},
    {"V_TA_TipoArticulo", "IDTIPO"},
    {"V_Ta_Retenciones", "IDRetencion"},
    {kPercepcion, "IDPercepcion"},
};

}  // namespace

bool EsTabla(const std::string& tabla, const char* nombre) { return IgualSinCaso(tabla, nombre); }

Catalogo ArmarCatalogo(const std::string& NombreRubro) {
  const std::string rubros = Trim(NombreRubro).empty() ? "Rubros" : NombrePropio(NombreRubro);
  // The item groups must stay at index 21, the value of kFilaRubros, so a row inserted above them
  // shifts it. With fewer rows than kFilasCatalogo the array still compiles and ends in blank
  // entries.
  return {{
      {"Bancos", kBancos},
      {"Categorias de Clientes", "V_TA_Categoria"},
      {"Categorias de Articulos", "V_TA_CategoriaArticulo"},
      {"Condiciones de Compra/Venta", kCpraVta},
      {"Cajas habilitadas", kCajas},
      {"Clasificaciones", kClasificaciones},
      {"Condición de IVA", "Ta_Condiva"},
      {"Destinos", "V_Ta_Destino"},
      {"Depósitos", kDeposito},
      {"Monedas (Modifique la Descripción)", "Ta_Monedas"},
      {"Motivos de Falla", kMotivosFalla},
      {"Motivos de Stock", kMotivoStock},
      {"Motivos de Compra", kMotivoCpra},
      {"Motivos de Ventas", kMotivoVta},
      {"Origen", "V_Ta_Origen"},
      {"Paises", "Ta_Paises"},
      {"Percepciones", kPercepcion},
      {"Politicas de Precios", kPoliticaPrecios},
      {"Pr Tipicos", kTipicos},
      {"Provincias", "Ta_Estados"},
      {"Retenciones", "V_Ta_Retenciones"},
      {rubros, kRubros},
      {"Tarifas de Fletes", kTarifaFlete},
      {"Tipos de Documento", "Ta_TipoDocumento"},
      {"Tipo de Aceites", kTipoAceites},
      {"Tipo de Artículos", "V_TA_TipoArticulo"},
      {"Unidades de Medida", "V_TA_Unidad"},
      {"Unidades de Negocio", kUnidadNegocio},
  }};
}

std::string CampoClaveDe(const std::string& tabla) {
  if (EsTabla(tabla, kTarifaFlete)) return "IdTarifaFlete";
  for (const char* t : kClavePorNombre) {
    if (!EsTabla(tabla, t)) continue;
    // The 5 is the length of "V_TA_": V_TA_Bancos gives IDBancos, and the final s is then dropped
    // to leave IDBanco.
    std::string clave = "ID" + tabla.substr(BuscarSinCaso(tabla, "V_TA_") + 5);
    // Set apart because this key keeps its s; the branch below would make it IDCaja.
    if (EsTabla(tabla, kCajas)) clave = "IDCajas";
    else if (clave.ends_with('s') || clave.ends_with('S')) clave.pop_back();
    for (const ClaveFija& f : kClavesFijas)
      if (EsTabla(tabla, f.tabla)) clave = f.clave;
    return clave;
  }
  // Kept out of kClavePorNombre, where the name would give IDCategoriaArticulo.
  if (EsTabla(tabla, "V_TA_CategoriaArticulo")) return "IDCategoria";
  return "CODIGO";
}

}  // namespace kes::tablas
