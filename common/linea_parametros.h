#pragma once
// The parameter line: the text by which a program of the suite hands its connection and
// login state to a program it starts. Its keys, separators and value places are shared
// with the sibling programs and must not change.
#include <optional>
#include <string>

namespace kes {

// Fixed five-character marker that both writers put into the line (nobody reads it).
inline constexpr const char* kMarcaLinea = "KES0@";

// Launch form, as a program writes it for a sibling program it starts:
// " ; @server=S; @dbname=D; @usuario=U; @Password=P; @ParametroAdicional=X; KES0@ ; @UsuarioLogeado = L; @Caja=C;"
// No value is trimmed or changed.
std::string LineaParametrosLanzamiento(const std::string& servidor, const std::string& dbname,
                                       const std::string& usuario, const std::string& password,
                                       const std::string& parametroAdicional, const std::string& usuarioLogeado,
                                       const std::string& caja);

// INI form, built from the connection data kept in the INI file; every "|" is removed from the values:
// "@server=S; @dbname= D; @usuario= U; @Password= P; @ParametroAdicional=; @Caja=1;KES0@"
std::string LineaParametrosIni(std::string servidor, std::string dbname, std::string usuario, std::string password);

// Value of one key: the first occurrence of the key (any letter case) that is followed by a
// blank, "=" or ";"; the text after it up to the next ";" (the rest of the line when there is
// none), without its leading blanks, one "=" and the blanks after it, and without trailing blanks.
// Empty optional when the key does not occur.
std::optional<std::string> ValorLineaParametros(const std::string& linea, const std::string& clave);

// Everything the reader takes from a line. The password is kept in clear because the
// sibling programs need it; it must never be logged or shown.
struct ParametrosLinea {
  std::string ParametroAdicional;
  std::string Menu;
  std::string Servidor;  // without the Oracle marker "#"
  std::string DbName;
  std::string Usuario;
  std::string Password;
  std::string UsuarioLogeado;
  std::string Caja;      // "1" when the key is missing
  bool Oracle = false;   // the server text began with "#"
};

ParametrosLinea LeerLineaParametros(const std::string& linea);

}  // namespace kes
