/*
 * Reads and writes settings stored as rows of one configuration table, each with a key, a value
 * and an auxiliary value. The public functions choose the connection, main or gDbDllEstad(), and
 * pass their own name for error reports; LeerClave and GrabarClave do the work. A failed read goes
 * to the general error dialog, while a failed write is logged and returned as false. Both share
 * gTablaConfig, which receives the default table name whenever it is found blank.
 */
#include "startup/cfg.h"

#include "common/pasos.h"
#include "common/registro.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/secretos.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "startup/estado.h"

namespace kes {
namespace {

constexpr const char* kTablaConfig = "TA_CONFIGURACION";

void TablaPorDefecto() {
  if (Trim(gTablaConfig).empty()) gTablaConfig = kTablaConfig;
}

// A key with no row gives a single space and clears ValorAux; an abandoned read gives "". Callers
// that test for an empty value must therefore trim the result.
std::string LeerClave(DB_Dll& db, const std::string& Clave, std::string& ValorAux, const char* rutina) {
  TablaPorDefecto();
  std::string clave = Trim(Clave);
  std::string sql = "SELECT VALOR, valoraux FROM " + gTablaConfig + " with(nolock)  WHERE CLAVE = " + Entrecomillar(clave);
  // GrabarClave stores keys in capitals, so capitalising the statement gives these two keys their
  // stored form.
  if (IgualSinCaso(clave, "[FECHA DESDE]") || IgualSinCaso(clave, "[FECHA HASTA]")) sql = TextoMayusculas(sql);

  std::string resultado;
  ado::Recordset rs;
  Pasos p([&](const Error& e) -> int {
    // Only Continuar is passed on; any other answer becomes 0.
    return TratamientoErroresGeneral(e, std::nullopt, rutina) == respuesta::Continuar ? respuesta::Continuar : 0;
  });
  p([&] { db.AbrirRecordset(sql, rs); });
  p([&] {
    if (rs.Bof()) {
      resultado = " ";
      ValorAux.clear();
    } else {
      resultado = gUtilesComunes().ValorSinNulo(rs("VALOR").Value()).ToText();
      ValorAux = gUtilesComunes().ValorSinNulo(rs("VALORAUX").Value()).ToText();
    }
  });
  if (p.Salio()) {
    db.CierraRecordset(rs);
    return "";
  }
  p([&] { db.CierraRecordset(rs); });
  if (p.Salio()) return "";
  // A missing or blank THEME reads as "1". A failed read has already returned "" above and does
  // not get this default.
  if (IgualSinCaso(Clave, "THEME") && Trim(resultado).empty()) resultado = "1";
  return resultado;
}

// Updates the row of the key, or adds one when there is none. Later steps still run after a
// failure, so false does not prove that nothing was written.
bool GrabarClave(DB_Dll& db, const std::string& Clave, const Variant& Valor, const std::string& ValorAux,
                 bool PoliticaNegocio, const std::string& Grupo, bool TrimValor, const char* rutina) {
  TablaPorDefecto();
  std::string clave = Trim(Clave);
  std::string sql = "SELECT * FROM " + gTablaConfig + " with(nolock)  WHERE CLAVE = " + Entrecomillar(clave);

  // Every failing step is skipped; the first failure is what the caller and the log hear of.
  bool fallo = false;
  ado::Recordset rs;
  Pasos p([&](const Error& e) -> int {
    // Only the first failure is logged, with secrets hidden in its description; later ones are
    // often just its consequences.
    if (!fallo) RegistrarError(std::string(rutina) + ": " + OcultarSecretos(e.Description) + " (" + clave + ")");
    fallo = true;
    return respuesta::Continuar;
  });
  p([&] { db.AbrirRecordset(sql, rs, db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic); });
  p([&] {
    if (rs.Bof()) rs.AddNew();
  });
  p([&] { rs("GRUPO") = Variant(Grupo); });
  p([&] { rs("CLAVE") = Variant(TextoMayusculas(clave)); });
  p([&] {
    // Null is stored as empty text.
    std::string valor = Valor.IsNull() ? std::string() : Valor.ToText();
    rs("VALOR") = Variant(TrimValor ? Trim(valor) : valor);
  });
  p([&] { rs("POLITICANEGOCIO") = Variant(PoliticaNegocio); });
  p([&] {
    // An empty ValorAux leaves the stored one untouched, so this call cannot blank it.
    if (!ValorAux.empty()) rs("VALORAUX") = Variant(Trim(ValorAux));
  });
  p([&] { rs.Update(); });
  p([&] { db.CierraRecordset(rs); });
  // Still open means a step failed. ADO refuses to close a recordset with an edit pending, so the
  // edit is cancelled first, and each call is guarded so that one failing does not prevent the
  // other.
  if (rs.State() != ado::adStateClosed) {
    IgnorandoFallo([&] { rs.CancelUpdate(); });
    IgnorandoFallo([&] { rs.Close(); });
  }
  return !fallo;
}

}  // namespace

std::string Cfg(const std::string& Clave, std::string& ValorAux) {
  // With the main connection closed the answer is "" without any dialog, and ValorAux keeps its
  // content. CfgKS makes no such test.
  if (!gDbDll().gOpenFlag) return "";
  return LeerClave(gDbDll(), Clave, ValorAux, "Cfg");
}

std::string Cfg(const std::string& Clave) {
  std::string aux;
  return Cfg(Clave, aux);
}

std::string CfgKS(const std::string& Clave, std::string& ValorAux) {
  return LeerClave(gDbDllEstad(), Clave, ValorAux, "CfgKS");
}

std::string CfgKS(const std::string& Clave) {
  std::string aux;
  return CfgKS(Clave, aux);
}

bool GrabaCfg(const std::string& Clave, const Variant& Valor, const std::string& ValorAux, bool PoliticaNegocio,
              const std::string& Grupo, bool TrimValor) {
  return GrabarClave(gDbDll(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, TrimValor, "GrabaCfg");
}

bool GrabaCfgKS(const std::string& Clave, const Variant& Valor, const std::string& ValorAux, bool PoliticaNegocio,
                const std::string& Grupo, bool TrimValor) {
  return GrabarClave(gDbDllEstad(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, TrimValor, "GrabaCfgKS");
}

bool EsAlicuotaIVA(float Alicuota) {
  // Both sides are compared as Money, so a rate such as 10.5 need not match bit for bit as a
  // float. Each setting is read from the database in turn until one matches.
  Money tasa = Money::FromDouble(static_cast<double>(Alicuota));
  for (const char* clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"})
    if (gUtilesComunes().TextoAMoneda(Cfg(clave)) == tasa) return true;
  return false;
}

}  // namespace kes
