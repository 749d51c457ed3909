/*
 * Gives the names of the key columns of a table, worked out from the table's name alone, without
 * asking the database. The name passes through QuitarMarcaAdmin and is then tried against an
 * ordered list of rules, of which the first that fits decides. A rule fits whole names or a
 * prefix, ignoring case, and may carry exceptions that replace its keys. The keys are either fixed
 * or start with one built from the name itself. The result is a Claves filled from its first slot
 * on, which one overload returns and the other copies into eight separate strings.
 */
#include "records/claves_tabla.h"

#include <optional>
#include <string_view>
#include <vector>

#include "common/utiles_comunes.h"
#include "data/sql_texto.h"

namespace kes::ModNegocio {

namespace {

using Lista = std::vector<const char*>;

// Clave1 = "ID" + the name from position `corte` on, a final S (either case) dropped when
// `quitaS`, except for the names in `conS`.
struct Derivacion {
  // Counted from 0: 5 skips "V_TA_" or "P_TA_", 3 skips "TA_".
  size_t corte = 0;
  // Only one S is dropped, so "V_TA_Bancos" gives "IDBanco".
  bool quitaS = false;
  // Holds whole table names, not the part left after the cut: "P_TA_Areas" keeps its S and gives
  // "IDAreas".
  Lista conS;
};

// A name with keys of its own inside a rule.
struct Excepcion {
  // Compared as a whole name, even inside a prefix rule.
  const char* nombre;
  Lista claves;
};

// One entry of the list. It is filled by position in the three builders below, so reordering or
// inserting members means changing those builders too.
struct Regla {
  enum Como { Nombre, Prefijo } como;
  Lista nombres;  // Nombre: any of them; Prefijo: the one the name begins with
  Lista claves;   // fixed keys (after the derived one, when there is one)
  // Empty for the rules made by Nombres and Prefijo, whose keys are all fixed.
  std::optional<Derivacion> derivada;
  std::vector<Excepcion> excepciones;  // tried first
};

Regla Nombres(Lista nombres, Lista claves) { return {Regla::Nombre, std::move(nombres), std::move(claves), {}, {}}; }
// One prefix per rule. The exceptions are names that share the prefix but have other keys, which
// saves placing a rule of their own above it.
Regla Prefijo(const char* prefijo, Lista claves, std::vector<Excepcion> excepciones = {}) {
  return {Regla::Prefijo, {prefijo}, std::move(claves), {}, std::move(excepciones)};
}
// siguientes are the fixed keys that follow the derived one: "MA_ARTICULOS" gives "IDARTICULO" and
// then "DESCRIPCION".
Regla Derivada(Lista nombres, Derivacion d, std::vector<Excepcion> excepciones = {}, Lista siguientes = {}) {
  return {Regla::Nombre, std::move(nombres), std::move(siguientes), std::move(d), std::move(excepciones)};
}

// The order of the rules matters. Whole names must stand above a prefix that also covers them, and
// longer prefixes above shorter ones: "TA_Cpte" has CODIGO and DESCRIPCION, but below the "TA_"
// rule it would get CODIGO alone, and "MA_CLI" below "MA_" would lose Codigo_sucursal. The rules
// for "[MA" and "MV_" have no keys on purpose of their place: they catch what the rules above left
// over and end the search with no key names.
const std::vector<Regla>& Reglas() {
  static const std::vector<Regla> r{
      Nombres({"V_TA_CategoriaArticulo"}, {"IdCategoria"}),
      Nombres({"s_ta_equiv"}, {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}),
      Nombres({"V_MA_ARTCATREL"}, {"IDARTICULO", "IDCATEGORIA"}),
      Nombres({"V_TA_INTERODBC"}, {"Proveedor"}),
      Nombres({"AC_VENTASDIARIA", "AC_VENTASMES"}, {"UNEGOCIO", "FECHA", "IDARTICULO"}),
      Nombres({"ta_cai"}, {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}),
      Nombres({"V_TA_Cpte"}, {"CODIGO", "TALONARIO"}),
      Nombres({"V_TA_PERCEPCION"}, {"IDPERCEPCION"}),
      Nombres({"V_TA_RETENCIONES"}, {"IDRETENCION"}),
      Nombres({"V_ta_PoliticaPrecios"}, {"codigo"}),
      Nombres({"V_TA_TarifaFlete"}, {"IdTarifaFlete"}),
      Nombres({"V_TA_UnidadNegocio"}, {"Codigo"}),
      Nombres({"V_TA_FAMILIAS"}, {"IdFamilia"}),
      Nombres({"V_TA_FAMILIAS_USUARIOS"}, {"GrupoUser", "IdFamilia"}),
      Nombres({"V_TA_LABORES"}, {"IDTAREA"}),
      Derivada({"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
                "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CPRA_VTA",
                "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"},
               {5, true, {}},
               {{"V_TA_Cajas", {"IDCajas"}}, {"V_TA_TipoArticulo", {"IDTIPO"}}, {"V_TA_CPRA_VTA", {"IDCOND_CPRA_VTA"}}}),
      Derivada({"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso",
                "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs",
                "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"},
               {5, true, {"P_TA_Areas"}}),
      Nombres({"P_SINDICATOS"}, {"IdSindicato"}),
      Derivada({"P_TA_Funciones"}, {5, false, {}}),
      Derivada({"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}, {3, true, {}},
               {{"TA_TipoArticulo", {"IDTIPO"}}}),
      Nombres({"P_MA_Clientes"}, {"IDCLIENTE"}),
      Nombres({"TA_Cpte"}, {"CODIGO", "DESCRIPCION"}),
      Derivada({"V_MA_ARTICULOS"}, {5, true, {}}),
      Derivada({"MA_ARTICULOS"}, {3, true, {}}, {}, {"DESCRIPCION"}),
      Nombres({"MA_MODELOS"}, {"TIPO_REG", "NOMBRE", "SECUENCIA"}),
      Nombres({"MA_CHOFERES"}, {"CODIGO", "NOMBRES"}),
      Nombres({"MA_DESTINATARIOS"}, {"CODIGO", "NOMBRE"}),
      Nombres({"MA_VEHICULOS"}, {"PATENTE", "MODELO"}),
      Nombres({"MA_CONTACTOS"}, {"NOMBRE_Y_APELLIDO"}),
      Nombres({"MV_EJERCICIOS"}, {"PERIODO"}),
      Nombres({"TA_USUARIOS"}, {"NOMBRE", "GRUPO"}),
      Nombres({"MV_APLICACION"},
              {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN",
               "IDCOMPROBANTE_PRINT"}),
      Nombres({"MV_ASIENTOS"},
              {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}),
      Nombres({"MV_ASIENTOSCCOSTO"},
              {"PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "CUENTA", "SECUENCIA", "CCOSTO", "TIPO_REG"}),
      Nombres({"MA_CUENTASCCOSTO"}, {"CODIGO", "CCOSTO"}),
      Nombres({"MA_CUENTASCCOSTO_UNEG"}, {"CODIGO", "CCOSTO", "UNEGOCIO"}),
      Nombres({"MA_CUENTAS_CCDIST"}, {"ID"}),
      Nombres({"TA_REPORTES"}, {"NOMBRE"}),
      Prefijo("TA_", {"CODIGO"},
              {{"ta_configuracion", {"Clave"}},
               {"ta_cotizacion", {"FECHA_HORA"}},
               {"ta_config_form", {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
               {"TA_CONFIG_IMP_CPTE", {"tc", "letra", "usuario"}},
               {"TA_LOGOS", {"IDLOGO"}},
               {"ta_cuentasiva", {"CFI_IVARI"}},
               {"ta_menu", {"Menu", "Clave"}},
               {"TA_RANGOS_DATOS_ADIC", {"DESCRIPCION"}},
               {"TA_LABORES", {"USUARIO", "SISTEMA", "TAREA"}},
               {"TA_VISTAS", {"Nombre", "Campo", "TipoVista"}},
               {"TA_MONEDAS_BILLETE", {"CUENTA", "DENOMINACION"}}}),
      Prefijo("MA_PRO", {"Codigo", "Razon_Social"}),
      Prefijo("MA_VEN", {"Codigo", "Razon_Social"}),
      Prefijo("MA_TRA", {"Codigo", "Razon_Social"}),
      Prefijo("MA_AGE", {"Codigo", "Razon_Social"}),
      Prefijo("MA_CLI", {"Codigo", "Codigo_sucursal"}),
      Prefijo("MA_CON", {"id"}),
      Prefijo("MA_CUE", {"CODIGO"},
              {{"MA_CUENTAS_USUARIOS", {"GrupoUser", "Cuenta"}},
               {"MA_CUENTAS", {"codigo"}},
               {"MA_CUENTASSUC", {"CODIGO", "SUCURSAL"}},
               {"MA_CUENTAS_AUTOCPTES", {"CUENTA", "SUCURSALCUENTA"}},
               {"MA_CUENTAS_SALDOS", {"CUENTA", "IDVENDEDOR"}}}),
      Prefijo("MA_EST", {"ID"}),
      Prefijo("MA_", {"Codigo"},
              {{"MA_ClavePIN", {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
               {"MA_SUBDIARIOSCOMPROBANTES", {"SUBDIARIO", "TC"}},
               {"MA_CALENDARIO", {"FECHA"}},
               {"MA_CASH_CONTROL", {"ID"}},
               {"MA_CASH-DETALLE", {"ID"}},
               {"MA_CASH_PROYECTADO", {"ID"}},
               {"MA_CASH_CTAS_PRINCIPALES", {"ID"}},
               {"MA_CASH-GRUPO", {"CODIGO_CASH"}}}),
      Prefijo("[MA_CA", {"Codigo", "nombre"}),
      Prefijo("[MA", {}),
      Prefijo("MV_PRO", {"ID", "ASUNTO"}),
      Prefijo("MV_AGE", {"ID"}),
      Prefijo("MV_", {}),
      Nombres({"v_ta_input_compras"}, {"IdMotivoCpra", "CondIva"}),
      Nombres({"v_ta_input_ventas"}, {"IdMotivoVta", "CondIva"}),
      Nombres({"v_ta_colores"}, {"Color"}),
      Nombres({"v_ta_ctrl_chequeras"}, {"idbanco", "Serie", "Talonario"}),
      Nombres({"v_ta_cuentascomision"}, {"id"}),
      Nombres({"v_ta_interfaces"}, {"nombre"}),
      Nombres({"V_TA_Interfaces_Detalle"}, {"INTERFACE", "NOMBRE_CAMPO"}),
      Nombres({"V_TA_Interfaces_asignacionCampos"}, {"INTERFACE", "CAMPO_ORIGEN", "CAMPO_TABLA", "TABLA_ORIGEN", "CAMPO"}),
      Nombres({"V_TA_Interfaces_EquiSueldo"}, {"TIPO", "SECUENCIA"}),
      Nombres({"V_TA_Interfaces_Equivalencia"}, {"INTERFACE", "CAMPO_ORIGEN", "CAMPO"}),
      Nombres({"V_TA_INTERFACES_FILTROS"}, {"NOMBRE_INTERFACE", "CAMPO"}),
      Nombres({"v_ta_vendedores", "v_ta_vendedorescm"}, {"idvendedor"}),
      Nombres({"P_MA_FAMILIAR"}, {"IDEMPRESA", "LEGAJO", "APELLIDO", "NOMBRE"}),
      Nombres({"P_MA_LEGAJOS"}, {"IDEMPRESA", "LEGAJO"}),
      Nombres({"V_MA_INSUMOS"}, {"IDARTICULO", "IDARTICULOINSUMO"}),
      Nombres({"V_MA_PRECIOS"}, {"IDLISTA", "TipoLista", "IDARTICULO"}),
      Nombres({"V_MA_PRECIOSCAB"}, {"IDLISTA", "TIPOLISTA"}),
      Nombres({"V_MV_STATUS"}, {"TC", "IDCOMPROBANTE", "IDTAREA", "FECHAHORA"}),
      Nombres({"V_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"}),
      Nombres({"V_MV_CPTE_ELECTRONICOS"}, {"TC", "IDCOMPROBANTE", "IDREQUERIMIENTO"}),
      Nombres({"V_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA"}),
      Nombres({"V_MV_CPTEACCIONES"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}),
      Nombres({"V_MV_CPTEDOC"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "DOCUMENTO"}),
      Nombres({"V_MV_CPTEENCOMISION"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "IMPORTE"}),
      Nombres({"V_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDARTICULO", "SECUENCIA"}),
      Nombres({"V_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDTAREA", "SECUENCIA"}),
      Nombres({"V_MV_CPTETERCEROS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DETALLE"}),
      Nombres({"C_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "CUENTA"}),
      Nombres({"C_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "CUENTA", "TIPO_OBS"}),
      Nombres({"C_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDARTICULO", "CANTIDAD"}),
      Nombres({"C_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"}),
      Nombres({"P_MV_CTROLHORARIOS"}, {"IDEMPRESA", "LEGAJO", "FECHAOPERATIVA"}),
      Nombres({"P_MV_LIQUIDACIONES"}, {"EMPRESA", "NRO_LiQ", "LEGAJO", "PRIORIDAD", "CONCEPTO"}),
      Nombres({"P_MV_LIQUIDACIONESCAB"}, {"EMPRESA", "NRO_LiQ", "LEGAJO"}),
      Nombres({"V_MV_COMANDA"}, {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"}),
      Nombres({"V_MV_PRECIOSHIS"}, {"FECHAHORA", "IDARTICULO", "USUARIO"}),
      Nombres({"V_MV_STOCK"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO"}),
  };
  // The list is built on the first call and lives until the program ends, so the reference stays
  // valid between calls.
  return r;
}

// The underscore is an ordinary character here, not a wildcard. "ma_ventas" begins with "MA_VEN",
// and a name equal to the prefix counts as well.
bool Empieza(std::string_view nombre, std::string_view prefijo) {
  return nombre.size() >= prefijo.size() && IgualSinCaso(nombre.substr(0, prefijo.size()), prefijo);
}

// The kind of the rule selects the comparison for all its names. Exceptions are not looked at
// here, so an exception has effect only if its name also fits the rule: "V_TA_Cajas" stands both
// among the names and among the exceptions.
bool Coincide(const Regla& r, std::string_view nombre) {
  for (const char* n : r.nombres)
    if (r.como == Regla::Prefijo ? Empieza(nombre, n) : IgualSinCaso(nombre, n)) return true;
  return false;
}

std::string Derivar(const Derivacion& d, const std::string& nombre) {
  // substr throws when the start lies beyond the end of the text, so a name no longer than the cut
  // gives an empty part and the key is just "ID".
  std::string parte = nombre.size() > d.corte ? nombre.substr(d.corte) : std::string();
  bool quita = d.quitaS;
  // The exemption is tested on the full table name, before the last letter is looked at.
  for (const char* n : d.conS)
    if (IgualSinCaso(nombre, n)) quita = false;
  // The letters keep the case of the name received: "V_MA_ARTICULOS" gives "IDARTICULO",
  // "v_ta_bancos" gives "IDbanco". Code that compares these keys as text has to allow for that.
  if (quita && !parte.empty() && (parte.back() == 'S' || parte.back() == 's')) parte.pop_back();
  return "ID" + parte;
}

// Packs the keys without gaps. A derived key takes slot 0 and moves the fixed ones up by one; an
// empty one takes no slot, so the fixed keys start at 0.
Claves Llenar(const Lista& claves, std::string primera = {}) {
  Claves c;
  size_t i = 0;
  if (!primera.empty()) c[i++] = std::move(primera);
  // Keys beyond the size of Claves are dropped without notice, and unused slots stay as a new
  // Claves has them. "MV_APLICACION" lists eight keys, as many as the overload with separate
  // strings can pass on, so a ninth would not reach its callers.
  for (const char* k : claves)
    if (i < c.size()) c[i++] = k;
  return c;
}

}  // namespace

Claves ClavesTabla(const std::string& Tabla) {
  const std::string nombre = QuitarMarcaAdmin(Tabla);
  // The search ends at the first rule that fits, even when that rule has no keys; later rules are
  // not tried to fill the gap.
  for (const Regla& r : Reglas()) {
    if (!Coincide(r, nombre)) continue;
    // An exception replaces the whole answer of the rule, the derived key included. "ta_menu" fits
    // the "TA_" rule but gets Menu and Clave instead of CODIGO, and "V_TA_Cajas" gets "IDCajas"
    // where the derivation would give "IDCaja".
    for (const Excepcion& e : r.excepciones)
      if (IgualSinCaso(nombre, e.nombre)) return Llenar(e.claves);
    return Llenar(r.claves, r.derivada ? Derivar(*r.derivada, nombre) : std::string());
  }
  // No rule fits the name: the caller gets a Claves with nothing filled in, the same as for a rule
  // without keys, so the two cases cannot be told apart.
  return {};
}

// The same lookup for callers that hold the keys in separate strings. All eight are overwritten,
// so a value left from an earlier table does not survive in a slot that this one does not use.
void ClavesTabla(const std::string& Tabla, std::string& Clave1, std::string& Clave2, std::string& Clave3,
                 std::string& Clave4, std::string& Clave5, std::string& Clave6, std::string& Clave7,
                 std::string& Clave8) {
  // The lookup is complete before the first string is assigned, so Tabla may be the same variable
  // as one of the keys. The indexes 0 to 7 below need a Claves of at least eight slots.
  Claves c = ClavesTabla(Tabla);
  Clave1 = c[0], Clave2 = c[1], Clave3 = c[2], Clave4 = c[3];
  Clave5 = c[4], Clave6 = c[5], Clave7 = c[6], Clave8 = c[7];
}

}  // namespace kes::ModNegocio
