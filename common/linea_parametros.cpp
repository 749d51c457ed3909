/*
 * Builds and reads parameter lines made of "@key=value" fields separated by semicolons. Two
 * builders write the launch form and the INI form; LeerLineaParametros reads the known keys
 * through ValorLineaParametros. Keys match in either case, and field order does not matter to the
 * reader.
 */
#include "common/utiles_comunes.h"
#include "common/linea_parametros.h"
#include "common/texto.h"

#include <algorithm>

namespace kes {
namespace {

}  // namespace

std::string LineaParametrosLanzamiento(const std::string& servidor, const std::string& dbname,
                                       const std::string& usuario, const std::string& password,
                                       const std::string& parametroAdicional, const std::string& usuarioLogeado,
                                       const std::string& caja) {
  std::string l;
  l += " ; @server=" + servidor;
  l += "; @dbname=" + dbname;
  l += "; @usuario=" + usuario;
  l += "; @Password=" + password;
  l += "; @ParametroAdicional=" + parametroAdicional;
  l += std::string("; ") + kMarcaLinea + " ; @UsuarioLogeado = " + usuarioLogeado;
  l += "; @Caja=" + caja;
  l += ";";
  return l;
}

std::string LineaParametrosIni(std::string servidor, std::string dbname, std::string usuario, std::string password) {
  // The parameters are taken by value, so the bars are removed from local copies and the caller's
  // strings stay unchanged.
  for (std::string* v : {&servidor, &dbname, &usuario, &password}) std::erase(*v, '|');
  return "@server=" + servidor + "; @dbname= " + dbname + "; @usuario= " + usuario + "; @Password= " + password +
         "; @ParametroAdicional=; @Caja=1;" + kMarcaLinea;
}

// Gives no value when the key is missing and "" when it is there with nothing after it;
// LeerLineaParametros depends on the difference for @Caja.
std::optional<std::string> ValorLineaParametros(const std::string& linea, const std::string& clave) {
  if (clave.empty()) return std::nullopt;
  // Only the search uses the lowered copy. The value is cut from linea at the same positions,
  // which keeps its capitals but requires that lowering does not change the length.
  const std::string l = TextoMinusculas(linea);
  const std::string k = TextoMinusculas(clave);
  // A key is only a key when a blank, "=" or ";" follows it ("@Usuario" is not "@UsuarioLogeado").
  size_t pos = 0;
  for (;; ++pos) {
    pos = l.find(k, pos);
    if (pos == std::string::npos) return std::nullopt;
    size_t sig = pos + k.size();
    // After a rejected match the loop moves on one character and searches again, so
    // "@UsuarioLogeado = ana; @Usuario=x" still yields "x" for "@Usuario".
    if (sig == l.size() || l[sig] == ' ' || l[sig] == '=' || l[sig] == ';') break;
  }
  size_t ini = pos + k.size();
  size_t fin = linea.find(';', ini);
  std::string valor = linea.substr(ini, fin == std::string::npos ? std::string::npos : fin - ini);
  // Only the separator goes: a "=" inside the value (a password, say) stays.
  size_t i = valor.find_first_not_of(' ');
  // " = ana" becomes "ana" after trimming, and "=a=b" becomes "a=b".
  if (i != std::string::npos && valor[i] == '=') valor.erase(0, i + 1);
  return Trim(valor);
}

ParametrosLinea LeerLineaParametros(const std::string& linea) {
  auto valor = [&](const char* clave) { return ValorLineaParametros(linea, clave).value_or(std::string()); };
  ParametrosLinea p;
  p.ParametroAdicional = valor("@ParametroAdicional");
  p.Menu = valor("@Menu");
  p.Servidor = valor("@Server");
  p.DbName = valor("@DbName");
  p.Usuario = valor("@Usuario");
  p.Password = valor("@Password");
  p.UsuarioLogeado = valor("@UsuarioLogeado");
  // The default applies only when the key is absent: "@Caja=;" gives "".
  p.Caja = ValorLineaParametros(linea, "@Caja").value_or("1");
  // A leading "#" selects Oracle and is not part of the name: "#srv" sets the flag and leaves
  // "srv".
  if (!p.Servidor.empty() && p.Servidor[0] == '#') {
    p.Oracle = true;
    p.Servidor.erase(0, 1);
  }
  return p;
}

}  // namespace kes
