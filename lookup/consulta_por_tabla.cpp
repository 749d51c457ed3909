/*
 * Derives a lookup's column names from a table name, runs the lookup through gClsCons3 and hands
 * the chosen code back. ReglasConsultaPorTabla tries exact names first and name prefixes last.
 * ConsultaPorTabla then passes either the bare table name, for the definitions route, or a
 * complete SELECT. Cl1 changes meaning on the way: it goes in as the code column's name and comes
 * out as the chosen value.
 */
#include "lookup/consulta_por_tabla.h"

#include <filesystem>
#include <initializer_list>

#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "lookup/lib_clscons3.h"
#include "startup/mascaras_consultas.h"

namespace kes {

namespace {

bool EsUno(const std::string& tb, std::initializer_list<const char*> nombres) {
  for (const char* n : nombres)
    if (IgualSinCaso(tb, n)) return true;
  return false;
}

// "ID" + the name after its prefix, as written; the last S (or s) removed when asked.
std::string Id(const std::string& tb, size_t prefijo, bool sinS = true) {
  // With a prefix of 5, "V_TA_Rubros" gives "IDRubro", and "P_TA_Areas" with sinS off keeps its S
  // as "IDAreas". The min keeps substr from throwing on a name shorter than the prefix.
  std::string r = "ID" + tb.substr(std::min(prefijo, tb.size()));
  if (sinS && !r.empty() && (r.back() == 'S' || r.back() == 's')) r.pop_back();
  return r;
}

std::string Prefijo(const std::string& tb, size_t n) { return TextoMayusculas(tb.substr(0, std::min(n, tb.size()))); }

// The definitions route: consultas.kst in the program folder, and not one of the sibling
// programs that always take the plain query.
bool RutaDefiniciones() {
  std::string ruta = gUtilesComunes().AgregaBarra(programa::Carpeta()) + kArchivoMascaras;
  std::error_code ec;
  // With the error_code overload a path that cannot be examined counts as absent instead of
  // throwing.
  if (!std::filesystem::is_regular_file(ruta, ec)) return false;
  return !EsUno(programa::Nombre(), {"plantel", "rxv", "kstrans"});
}

}  // namespace

bool ReglasConsultaPorTabla(std::string& TB, std::string& CmpDisplay, std::string& Cl1, std::string& Cl2) {
  auto poner = [&](const std::string& d, const std::string& c1, const std::string& c2) {
    CmpDisplay = d;
    Cl1 = c1;
    Cl2 = c2;
    return true;
  };
  if (EsUno(TB, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
    // TB is the caller's own string, so the statement built later reads from the renamed view too.
    TB = "VT_TA_Cpte";
    return poner("Descripcion", "Codigo", "");
  }
  if (EsUno(TB, {"V_TA_PERCEPCION"})) return poner("DESCRIPCION", "IDPERCEPCION", "");
  if (EsUno(TB, {"V_TA_RETENCIONES"})) return poner("DESCRIPCION", "IDRETENCION", "");
  if (EsUno(TB, {"V_TA_UNIDADNEGOCIO"})) return poner("DESCRIPCION", "CODIGO", "");
  if (EsUno(TB, {"V_ta_PoliticaPrecios"})) return poner("Descripcion", "codigo", "");
  if (EsUno(TB, {"V_TA_CATEGORIAARTICULO"})) return poner("DESCRIPCION", "idcategoria", "");
  if (EsUno(TB, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
                 "V_TA_Labores", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock",
                 "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
    // The derived name is the default; the next three lines replace it where the column breaks the
    // pattern. V_TA_Cajas, for one, would give "IDCaja" but needs "IDCajas".
    std::string codigo = Id(TB, 5);
    if (IgualSinCaso(TB, "V_TA_CPRA_VTA")) codigo = "IDCOND_CPRA_VTA";
    if (IgualSinCaso(TB, "V_TA_TipoArticulo")) codigo = "IDTIPO";
    if (IgualSinCaso(TB, "V_TA_Cajas")) codigo = "IDCajas";
    return poner(IgualSinCaso(TB, "V_TA_Tecnicos") ? "NOMBRE" : "DESCRIPCION", codigo, "");
  }
  if (EsUno(TB, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                 "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso",
                 "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs",
                 "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
    return poner(IgualSinCaso(TB, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion",
                 Id(TB, 5, !IgualSinCaso(TB, "P_TA_Areas")), "");
  }
  if (EsUno(TB, {"P_SINDICATOS"})) return poner("Descripcion", "IdSindicato", "");
  if (EsUno(TB, {"P_TA_Funciones"})) return poner("DESCRIPCION", Id(TB, 5, false), "");
  // These names carry a prefix of three characters, so "TA_Deposito" gives "IDDeposito".
  if (EsUno(TB, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}))
    return poner("DESCRIPCION", IgualSinCaso(TB, "TA_TipoArticulo") ? "IDTIPO" : Id(TB, 3), "");
  if (EsUno(TB, {"P_MA_Clientes"})) return poner("RAZON_SOCIAL", "IDCLIENTE", "");
  if (EsUno(TB, {"TA_Cpte"})) return poner("DESCRIPCION", "CODIGO", "DESCRIPCION");
  if (EsUno(TB, {"V_TA_VENDEDORES"})) return poner("NOMBRE", "idvendedor", "NOMBRE");
  if (EsUno(TB, {"V_MA_ARTICULOS"})) return poner("DESCRIPCION", Id(TB, 5), "DESCRIPCION");
  if (EsUno(TB, {"V_MV_COTIZAR"})) return poner("COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES");
  if (EsUno(TB, {"MA_ARTICULOS"})) return poner("DESCRIPCION", Id(TB, 3), "DESCRIPCION");
  if (EsUno(TB, {"MA_MODELOS"})) return poner("NOMBRE", "NOMBRE", "NOMBRE");
  if (EsUno(TB, {"MA_CHOFERES"})) return poner("APELLIDO", "CODIGO", "NOMBRES");
  if (EsUno(TB, {"MA_DESTINATARIOS"})) return poner("NOMBRE", "CODIGO", "NOMBRE");
  if (EsUno(TB, {"MA_VEHICULOS"})) return poner("PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE", "MODELO");
  if (EsUno(TB, {"MV_EJERCICIOS"})) return poner("DESCRIPCION", "PERIODO", "DESCRIPCION");
  if (EsUno(TB, {"TA_USUARIOS"})) return poner("NOMBRE", "NOMBRE", "");

  // Prefix rules must stay below the exact names: TA_USUARIOS also begins with "TA_" and would
  // otherwise get CODIGO instead of NOMBRE. Prefijo returns capitals, so the comparisons here
  // ignore the case of TB.
  const std::string p3 = Prefijo(TB, 3), p6 = Prefijo(TB, 6);
  if (p3 == "TA_") return poner("DESCRIPCION", "CODIGO", "DESCRIPCION");
  if (p3 == "MA_") {
    if (p6 == "MA_PRO" || p6 == "MA_VEN" || p6 == "MA_TRA" || p6 == "MA_CON" || p6 == "MA_AGE")
      return poner("Razon_Social", "Codigo", "Razon_Social");
    if (p6 == "MA_CLI") return poner("Razon_Social", "Codigo", "Codigo_sucursal");
    return poner("Descripcion", "Codigo", "Descripcion");
  }
  // A name written in brackets does not begin with "MA_", so it needs its own test.
  if (p3 == "[MA" && p6 == "[MA_CA") return poner("nombre", "Codigo", "nombre");
  if (p3 == "MV_" && p6 == "MV_PRO") return poner("ASUNTO", "ID", "ASUNTO");
  return false;
}

void ConsultaPorTabla(std::string& TB, std::string& CmpDisplay, std::string& Cl1, std::string& Cl2, bool flag,
                      const std::string& SQLWHERE) {
  // The result is not needed: when no rule applies, the column names the caller passed in are used
  // as they are.
  ReglasConsultaPorTabla(TB, CmpDisplay, Cl1, Cl2);
  Lib_ClsCons3& cons = gClsCons3();
  if (RutaDefiniciones()) {
    // No naming rule covers these two views, so the code column is set here, whatever the caller
    // gave.
    if (EsUno(TB, {"VT_CLIENTES", "VT_PROVEEDORES"})) Cl1 = "CODIGO";
    // SentenciaConsulta falls back on this statement when it takes its automatic route, for
    // example when the definition file has no entry for the table.
    std::string opcional = "select " + CmpDisplay + "," + Cl1 + " from " + TB + " " + SQLWHERE;
    cons.CampoDevuelto = Cl1;
    std::string campoBusqueda, where = SQLWHERE;
    cons.ConsultaSearch(TB, nullptr, "", &campoBusqueda, &where, opcional, false, "");
  } else {
    if (!flag) {
      // No lookup ran: nothing was chosen, so no code comes back.
      Cl1.clear();
      return;
    }
    // A blank display column would leave "select ,CODIGO from ..."; the asterisk keeps the column
    // list valid.
    if (Trim(CmpDisplay).empty()) CmpDisplay = " * ";
    // ConsultaSearch clears CampoDevuelto after showing its dialog, so it has to be set before
    // each call.
    cons.CampoDevuelto = Cl1;
    // Text containing SELECT is taken as a complete statement, so the definition file is not
    // consulted. The condition is already in the text, which is why no separate one is passed.
    cons.ConsultaSearch("select " + CmpDisplay + "," + Cl1 + " from " + TB + " " + SQLWHERE, nullptr, "", nullptr,
                        nullptr, "", false, "");
  }
  // ConsultaSearch sets ValorDevuelto to "" before it starts, so an earlier lookup's choice is not
  // returned here.
  const Variant& v = cons.ValorDevuelto;
  Cl1 = (v.IsEmpty() || v.IsNull()) ? std::string() : v.ToText();
}

}  // namespace kes
