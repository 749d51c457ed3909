/*
 * Finds accounts in MA_CUENTAS and answers what the payment screens ask about them: who may use an
 * account, which ones are payment methods and of what kind. The kind tests share one path: a
 * search fills a record set, LeerHallada copies the needed columns and closes it, and DeTipo
 * judges the copy. Rights come from MA_CUENTAS_USUARIOS, where having no rows means no
 * restriction. Two loaders at the end fill the shared arrays of digits and code lengths per level,
 * and neither depends on the other.
 */
#include "records/cuentas.h"

#include <initializer_list>
#include <optional>

#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "lookup/lib_clscons3.h"
#include "records/cuentas_interno.h"
#include "startup/cfg.h"
#include "startup/estado.h"

namespace kes {

namespace cuentas {

void Abrir(const std::string& sql, ado::Recordset& rs, bool soloLectura) {
  std::string sentencia = sql;
  if (soloLectura) gDbDll().AbrirRecordset(sentencia, rs);
  else gDbDll().AbrirRecordset(sentencia, rs, {}, ado::adOpenDynamic, ado::adLockOptimistic);
}

std::string Campo(ado::Recordset& rs, const char* nombre) {
  return gUtilesComunes().ValorSinNulo(rs(nombre).Value()).ToText();
}

}  // namespace cuentas

namespace {

using cuentas::Abrir;
using cuentas::Campo;

constexpr const char* kCRLF = "\r\n";

// The lookup over every payment-method account, and the list of them.
constexpr const char* kSentenciaCuentasMedioPago =
    "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND mediodepago <> '')  "
    "order by Descripcion, CodigoOpcional ";
constexpr const char* kSentenciaListaMedioPago =
    "Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is not null AND MEDIODEPAGO <> '') "
    "order by CodigoOpcional";

// The lookup over the payment-method accounts listed for the login.
std::string SentenciaCuentasDelUsuario(const std::string& usuario) {
  // The conditions on MedioDePago also drop listed accounts that are missing from MA_CUENTAS,
  // because the outer join gives them a null there. CodigoOpcional must stay among the columns:
  // ConsultaCuentasMedioPago returns it.
  return "SELECT dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTAS.CodigoOpcional,dbo.MA_CUENTAS_USUARIOS.Cuenta, "
         "dbo.MA_CUENTAS_USUARIOS.GrupoUser, dbo.MA_CUENTAS.MedioDePago "
         " FROM dbo.MA_CUENTAS_USUARIOS LEFT OUTER JOIN dbo.MA_CUENTAS ON dbo.MA_CUENTAS_USUARIOS.Cuenta = "
         "dbo.MA_CUENTAS.CODIGO"
         " WHERE (dbo.MA_CUENTAS.MedioDePago IS NOT NULL) AND (dbo.MA_CUENTAS.MedioDePago <> '') AND "
         "(dbo.MA_CUENTAS_USUARIOS.GrupoUser = " +
         Entrecomillar(usuario) + ")";
}

// The account a kind test found, read before its record set is discarded.
struct CuentaHallada {
  std::string codigo, descripcion, medio, vista;
};

// The columns are read only when a row was found, and the record set is closed in both cases, so
// callers must not use it afterwards.
std::optional<CuentaHallada> LeerHallada(ado::Recordset& rs, bool hallada) {
  std::optional<CuentaHallada> c;
  if (hallada)
    c = CuentaHallada{Trim(Campo(rs, "Codigo")), Trim(Campo(rs, "Descripcion")), Trim(Campo(rs, "MedioDePago")),
                      Trim(Campo(rs, "TipoVista"))};
  gDbDll().CierraRecordset(rs);
  return c;
}

// The account whose column (trimmed) equals the value (trimmed).
std::optional<CuentaHallada> CuentaPor(const char* columna, const std::string& valor) {
  ado::Recordset rs;
  bool hallada = gDbDll().ExisteEnTabla("ma_cuentas", Trim(valor), columna, &rs, 8, "", true);
  return LeerHallada(rs, hallada);
}

// By Codigo when given, else by the optional code when it is not blank.
std::optional<CuentaHallada> PorCodigoOOpcional(const std::string& CodigoOpcional, const std::string& Codigo) {
  // A given Codigo decides alone: when it matches nothing, the optional code is not tried.
  if (!Codigo.empty()) return CuentaPor("Codigo", Codigo);
  if (!Trim(CodigoOpcional).empty()) return CuentaPor("CodigoOpcional", CodigoOpcional);
  return std::nullopt;
}

bool UnoDe(const std::string& medio, std::initializer_list<const char*> medios) {
  for (const char* m : medios)
    if (IgualSinCaso(medio, m)) return true;
  return false;
}

// The kind test on the account found: its description goes to Descripcion.
bool DeTipo(const std::optional<CuentaHallada>& c, std::string& Descripcion,
            std::initializer_list<const char*> medios, const char* vista = nullptr) {
  // With no account found, Descripcion keeps the caller's old text. An account of another kind
  // still sets it, so a filled Descripcion does not mean the test passed.
  if (!c) return false;
  Descripcion = c->descripcion;
  return UnoDe(c->medio, medios) && (!vista || IgualSinCaso(c->vista, vista));
}

// Position n - 1 belongs to level n in both key lists, so their order must follow the levels.
constexpr const char* kClavesDigitos[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                                          "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
constexpr const char* kClavesNiveles[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                                          "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA",      "DIGITOS_SUBCUENTA"};

// CInt: nearest 16-bit integer, halves to even; error 6 outside the range.
int16_t Entero16(double d) { return Variant(d).ToInteger(); }

}  // namespace

// Searching "15" by code when no account has that code, but account 1101 has it as its optional
// code, sets Codigo to "1101" and PorCodigoOpcional to true.
bool BuscaCuenta(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional) {
  auto buscar = [&](const char* columna) {
    Abrir(std::string("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + columna + " =  " + Entrecomillar(Codigo), Rs,
          SoloLectura);
    // A newly opened set stands on its first row, so Bof is true here only when the query returned
    // nothing.
    return !Rs.Bof();
  };
  if (buscar(PorCodigoOpcional ? "CodigoOpcional" : "Codigo")) {
    Codigo = Campo(Rs, "Codigo");
    return true;
  }
  // This fallback leaves PorCodigoOpcional true and Codigo as given, so the flag does not tell the
  // caller which column matched.
  if (PorCodigoOpcional) return buscar("Codigo");
  if (!buscar("CodigoOpcional")) return false;
  PorCodigoOpcional = true;
  Codigo = Campo(Rs, "Codigo");
  return true;
}

bool CuentaHabilitadaUsuario(const std::string& Usuario, const std::string& Cuenta) {
  if (!gSSBloqueoActivo) return true;
  DB_Dll& db = gDbDll();
  // A lookup that did not answer says nothing about the right: the account is refused.
  std::string grupo = db.DatosTabla("TA_USUARIOS", Usuario, "GRUPO", "NOMBRE", 8, "", true, false).Texto();
  // The failure flag is tested after each lookup, before its result is used; otherwise a failed
  // search would look like "no group" or "not listed" and grant the account.
  if (db.gFalloUltimaBusqueda) return false;
  if (Trim(grupo).empty()) return true;
  bool delGrupo = db.ExisteEnTabla("MA_CUENTAS_USUARIOS", Cuenta, "CUENTA", nullptr, 8,
                                   " CUENTA = " + Entrecomillar(Cuenta) + " AND GRUPOUSER = " + Entrecomillar(grupo),
                                   true);
  if (db.gFalloUltimaBusqueda) return false;
  if (delGrupo) return true;
  // Reached when the user's group does not list the account. If 1101 is listed for group A alone,
  // a user of group B is refused here; an account listed for no group is allowed.
  bool restringida = db.ExisteEnTabla("MA_CUENTAS_USUARIOS", Cuenta, "CUENTA", nullptr, 8, "", true);
  if (db.gFalloUltimaBusqueda) return false;
  return !restringida;
}

std::string ConsultaCuentasMedioPago() {
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  Abrir("select * from ma_cuentas_usuarios where grupouser = " + Entrecomillar(db.gUsuario), rs);
  bool propias = !rs.Bof();
  db.CierraRecordset(rs);

  Lib_ClsCons3& cons = gClsCons3();
  // Both statements select this column, so the same setting serves either list. It must be set
  // before the search runs.
  cons.CampoDevuelto = "CodigoOpcional";
  cons.ConsultaSearch(propias ? SentenciaCuentasDelUsuario(db.gUsuario) : std::string(kSentenciaCuentasMedioPago),
                      cons.CmpsDevueltos, "", nullptr, nullptr, "", false, "");
  // The dialog hands codes back filled to their key width: a blank optional code is no choice.
  return Trim(gUtilesComunes().ValorSinNulo(cons.ValorDevuelto).ToText());
}

bool ValidaCuentaUsuario(std::string& Valor) {
  Valor = Trim(Valor);
  if (Valor.empty()) return false;
  DB_Dll& db = gDbDll();
  Valor = db.DatosTabla("MA_CUENTAS", Valor, "Codigo", "CODIGOOPCIONAL", 8, "", true, false).Texto();

  const std::string delUsuario = "select * from ma_cuentas_usuarios where grupouser=" + Entrecomillar(db.gUsuario);
  ado::Recordset rs;
  Abrir(delUsuario + " and cuenta=" + Entrecomillar(Valor), rs);
  bool habilitada = !rs.Bof();
  if (!habilitada) {
    // A login that lists no account may use every one.
    Abrir(delUsuario, rs);
    // The record set now holds the login's whole list, so an empty one grants the right.
    habilitada = rs.Bof();
  }
  db.CierraRecordset(rs);
  return habilitada;
}

std::string ListaCuentasMedioPago(std::string& Lista, std::string& Codigos) {
  Lista.clear();
  Codigos.clear();
  std::string resultado;
  ado::Recordset rs;
  Abrir(kSentenciaListaMedioPago, rs);
  while (!rs.Eof()) {
    std::string opcional = Campo(rs, "CodigoOpcional");
    if (!Trim(opcional).empty()) {
      Lista += opcional + ": " + Campo(rs, "Descripcion") + kCRLF;
      // Each entry brings its own separator, so the texts start with one: optional codes 10 and 20
      // give " , 10 , 20". Skipping an account in all three texts keeps their entries in step.
      resultado += " , " + opcional;
      Codigos += " , " + Campo(rs, "Codigo");
    }
    rs.MoveNext();
  }
  gDbDll().CierraRecordset(rs);
  return resultado;
}

bool EsCuentaEfectivo(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo) {
  Descripcion.clear();
  std::optional<CuentaHallada> c;
  if (!Codigo.empty()) {
    c = CuentaPor("Codigo", Codigo);
  } else {
    // BuscaCuenta overwrites the code it receives, so it works on a copy and the caller's optional
    // code stays unchanged.
    std::string copia = Trim(CodigoOpcional);
    if (copia.empty()) return false;
    // An optional code that matches nothing is tried as an account code.
    ado::Recordset rs;
    bool porOpcional = true;
    bool hallada = BuscaCuenta(copia, rs, true, porOpcional);
    c = LeerHallada(rs, hallada);
  }
  return DeTipo(c, Descripcion, {"EF", "RI", "RG", "RB", "RO"});
}

bool EsCuentaBancaria(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion) {
  std::optional<CuentaHallada> c;
  // Here the optional code takes precedence over Codigo, the reverse of the cheque and card tests.
  bool porOpcional = !CodigoOpcional.empty();
  if (porOpcional) c = CuentaPor("CodigoOpcional", CodigoOpcional);
  else if (!Trim(Codigo).empty()) c = CuentaPor("Codigo", Codigo);
  bool bancaria = DeTipo(c, Descripcion, {"CH"}, "BC");
  // Codigo is replaced even when the account found is not a bank account.
  if (c && porOpcional) Codigo = c->codigo;
  return bancaria;
}

// A bank account passes this test too, since TipoVista is not looked at.
bool EsCuentaCheque(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo) {
  return DeTipo(PorCodigoOOpcional(CodigoOpcional, Codigo), Descripcion, {"CH"});
}

bool EsCuentaTarjeta(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo) {
  return DeTipo(PorCodigoOOpcional(CodigoOpcional, Codigo), Descripcion, {"TJ"});
}

void CargaDigitosPlan() {
  for (int n = 1; n <= 6; ++n) DigitosNivel[n] = Entero16(Val(Cfg(kClavesDigitos[n - 1])));
}

void CargaNivelesPlan() {
  for (int n = 1; n <= 6; ++n) {
    double digitos = Val(Cfg(kClavesNiveles[n - 1]));
    // Each length adds to the one before, so the levels must be filled in ascending order: digits
    // 1, 1, 2, 2, 3, 3 give 1, 2, 4, 6, 9, 12. A level of 0 digits repeats the previous length. If
    // a sum overflows, the levels already filled keep their new values.
    LargoNivel[n] = Entero16(n == 1 ? digitos : digitos + LargoNivel[n - 1]);
  }
}

}  // namespace kes
