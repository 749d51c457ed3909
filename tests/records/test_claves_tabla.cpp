// Key columns of the replicated tables.
#include <gtest/gtest.h>

#include "records/claves_tabla.h"

using kes::ModNegocio::Claves;
using kes::ModNegocio::ClavesTabla;

namespace {

// Checks which key columns ClavesTabla gives for a table name, through a table of names and
// expected columns. The first test compares the returned list row by row, and the second runs the
// form that fills eight strings. No database is involved: the result depends on the name alone.
struct Caso {
  const char* tabla;
  Claves claves;
};

// Column spelling and order are part of the expectation: "P_TA_Areas" gives "IDAreas" but
// "p_ta_areas" gives "IDareas". Longer names guard the order of the rules: MA_CUENTASSUC has its
// own pair of keys, while MA_CUENTASXX falls to the single "CODIGO". A leading "@admin_", even
// doubled, is ignored, and a name without a rule gives an empty list.
const Caso kCasos[] = {
    {"@admin_V_TA_Bancos", {"IDBanco"}},
    {"v_ta_bancos", {"IDbanco"}},
    {"@ADMIN_@admin_V_TA_Rubros", {"IDRubro"}},
    {"TA_ESTADOS", {"CODIGO"}},
    {"TA_MONEDAS", {"CODIGO"}},
    {"TA_CONFIGURACION", {"Clave"}},
    {"ta_config_form", {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
    {"V_TA_Cajas", {"IDCajas"}},
    {"v_ta_cajas", {"IDCajas"}},
    {"V_TA_Unidad", {"IDUnidad"}},
    {"V_TA_TipoArticulo", {"IDTIPO"}},
    {"V_TA_LABORES", {"IDTAREA"}},
    {"P_TA_Areas", {"IDAreas"}},
    {"p_ta_areas", {"IDareas"}},
    {"P_TA_Grupos", {"IDGrupo"}},
    {"P_TA_Funciones", {"IDFunciones"}},
    {"P_MA_Empresas", {"IDEmpresa"}},
    {"TA_TipoArticulo", {"IDTIPO"}},
    {"TA_Rubros", {"IDRubro"}},
    {"V_MA_ARTICULOS", {"IDARTICULO"}},
    {"MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION"}},
    {"MA_CLAVEPIN", {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
    {"MA_CUENTAS", {"codigo"}},
    {"MA_CUENTASSUC", {"CODIGO", "SUCURSAL"}},
    {"MA_CUENTASXX", {"CODIGO"}},
    {"MA_PROVEEDORES", {"Codigo", "Razon_Social"}},
    {"MA_CLIENTES", {"Codigo", "Codigo_sucursal"}},
    {"MA_CONCEPTOS", {"id"}},
    {"MA_OTRA", {"Codigo"}},
    {"MA_CASH-GRUPO", {"CODIGO_CASH"}},
    {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
    {"MA_CONTACTOS", {"NOMBRE_Y_APELLIDO"}},
    {"MA_CUENTAS_CCDIST", {"ID"}},
    {"MA_CUENTASCCOSTO", {"CODIGO", "CCOSTO"}},
    {"[MA_CAMPOS]", {"Codigo", "nombre"}},
    {"MV_PROYECTOS", {"ID", "ASUNTO"}},
    {"MV_AGENDA", {"ID"}},
    {"MV_OTRO", {}},
    {"MV_ASIENTOS",
     {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
    {"V_MA_PRECIOS", {"IDLISTA", "TipoLista", "IDARTICULO"}},
    {"V_MV_STOCK", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO"}},
    {"v_ta_vendedorescm", {"idvendedor"}},
    {"V_TA_MOTIVOSFALLA", {}},
    {"V_TA_TIPOACEITES", {}},
    {"", {}},
};

TEST(ClavesTabla, RulesInOrder) {
  for (const Caso& c : kCasos) EXPECT_EQ(ClavesTabla(c.tabla), c.claves) << c.tabla;
}

TEST(ClavesTabla, SecondCallSameAndEightOutputs) {
  // The strings start as "x" so that an output the call failed to write would show up.
  std::string k[8] = {"x", "x", "x", "x", "x", "x", "x", "x"};
  // The second pass starts from the first one's results, so a call that appended to its outputs or
  // kept state would fail here.
  for (int vez = 0; vez < 2; ++vez) {
    ClavesTabla("MA_CLAVEPIN", k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    EXPECT_EQ(k[0], "CUENTA");
    EXPECT_EQ(k[1], "MOTIVO");
    EXPECT_EQ(k[2], "FECHASOLICITUD");
    // MA_CLAVEPIN has three keys; the five outputs left over must be emptied, not left alone.
    for (int i = 3; i < 8; ++i) EXPECT_EQ(k[i], "") << i;
  }
  EXPECT_EQ(ClavesTabla("V_TA_Bancos"), ClavesTabla("V_TA_Bancos"));
}

}  // namespace
