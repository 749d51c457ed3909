// Connection-string parsing and the choice of engine.
#include "common/ado/cadena.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "common/ado/backend.h"
#include "common/error.h"
#include "common/programa.h"
#include "common/texto.h"

namespace kes::ado {

// Turns a connection string into key and value pairs, then works out from them the server, the
// database, the engine and, for an embedded database, its file. Parse stores the pairs under
// normalized keys; the getters search them anew at each call and try aliases in a fixed order.
// QueMotor picks the engine from the provider and server keys, and Servidor and Base ask it
// whether the data source names a server or a database. SinClaves edits the text and its
// lower-case copy in step, so that a position found in one holds in the other.
std::string SinClaves(const std::string& texto) {
  std::string r = texto, m = TextoMinusculas(texto);
  for (const char* clave : {"pwd", "password"}) {
    for (size_t p = m.find(clave); p != std::string::npos; p = m.find(clave, p + 1)) {
      if (p > 0 && std::isalnum(static_cast<unsigned char>(m[p - 1]))) continue;
      size_t k = p + std::strlen(clave);
      while (k < m.size() && m[k] == ' ') ++k;
      if (k >= m.size() || m[k] != '=') continue;
      size_t fin = m.find(';', k + 1);
      if (fin == std::string::npos) fin = m.size();
      r.replace(k + 1, fin - k - 1, "****");
      m.replace(k + 1, fin - k - 1, "****");
    }
  }
  return r;
}

namespace {

// Does not return, and Parse relies on that: after its check for an unclosed quote it goes
// straight on to read the character.
[[noreturn]] void Malformada(const std::string& texto, const std::string& motivo) {
  throw FalloProveedor(err::EFail, 0, "08001", "Cadena de conexión no válida (" + motivo + "): " + SinClaves(texto));
}

bool EmpiezaCon(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }

}  // namespace

// "Data Source" becomes "datasource", the form in which the getters name their keys. The casts are
// needed because isspace and tolower are undefined for negative char values.
std::string NormalizarClave(std::string_view clave) {
  std::string r;
  for (char c : clave)
    if (!std::isspace(static_cast<unsigned char>(c))) r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

CadenaConexion CadenaConexion::Parse(std::string_view texto) {
  CadenaConexion c;
  c.texto_ = std::string(texto);
  size_t i = 0;
  while (i < texto.size()) {
    size_t fin = texto.find(';', i);
    size_t igual = texto.find('=', i);
    if (fin == std::string_view::npos) fin = texto.size();
    // The next '=' lies beyond this segment, or there is none. Blank segments are skipped, so
    // "a=1;;b=2;" gives two pairs, while "a=1;b" fails on "b".
    if (igual == std::string_view::npos || igual > fin) {
      if (!RecortarBlancos(texto.substr(i, fin - i)).empty())
        Malformada(c.texto_, "falta '=' en '" + RecortarBlancos(texto.substr(i, fin - i)) + "'");
      i = fin + 1;
      continue;
    }
    std::string clave = NormalizarClave(texto.substr(i, igual - i));
    if (clave.empty()) Malformada(c.texto_, "clave vacía");
    size_t v = igual + 1;
    while (v < texto.size() && (texto[v] == ' ' || texto[v] == '\t')) ++v;
    std::string valor;
    if (v < texto.size() && (texto[v] == '"' || texto[v] == '\'')) {
      char q = texto[v];
      size_t k = v + 1;
      for (;; ++k) {
        if (k >= texto.size()) Malformada(c.texto_, "comillas sin cerrar");
        if (texto[k] == q) {
          // A doubled quote stands for one and does not end the value: 'it''s' gives it's.
          if (k + 1 < texto.size() && texto[k + 1] == q) {
            valor += q;
            ++k;
            continue;
          }
          break;
        }
        valor += texto[k];
      }
      // The earlier end may lie inside the quotes: for Database="a;b" it is the inner semicolon.
      // It is looked for again after the closing quote, and only blanks may stand before it.
      fin = texto.find(';', k + 1);
      if (fin == std::string_view::npos) fin = texto.size();
      if (!RecortarBlancos(texto.substr(k + 1, fin - k - 1)).empty()) Malformada(c.texto_, "texto tras las comillas");
    } else {
      valor = RecortarBlancos(texto.substr(v, fin - v));
    }
    // The first occurrence of a key wins.
    bool ya = std::any_of(c.pares_.begin(), c.pares_.end(), [&](auto& p) { return p.first == clave; });
    if (!ya) c.pares_.emplace_back(std::move(clave), std::move(valor));
    i = fin + 1;
  }
  if (c.pares_.empty()) Malformada(c.texto_, "vacía");
  return c;
}

std::string CadenaConexion::Valor(std::string_view clave) const {
  std::string k = NormalizarClave(clave);
  for (auto& p : pares_)
    if (p.first == k) return p.second;
  return {};
}

// Tells a key given with an empty value from a missing one, which Valor cannot. The getters below
// therefore stop at the first alias present, even an empty one.
bool CadenaConexion::Tiene(std::string_view clave) const {
  std::string k = NormalizarClave(clave);
  return std::any_of(pares_.begin(), pares_.end(), [&](auto& p) { return p.first == k; });
}

std::string CadenaConexion::Proveedor() const { return Valor("provider"); }

std::string CadenaConexion::Servidor() const {
  for (auto k : {"server", "address", "addr", "networkaddress"})
    if (Tiene(k)) return Valor(k);
  if (QueMotor() != Motor::Access && !ContieneSinCaso(Proveedor(), "oracle"))
    return Valor("datasource");
  return {};
}

std::string CadenaConexion::Base() const {
  for (auto k : {"database", "initialcatalog"})
    if (Tiene(k)) return Valor(k);
  if (QueMotor() == Motor::Access || ContieneSinCaso(Proveedor(), "oracle"))
    return Valor("datasource");
  return {};
}

std::string CadenaConexion::Usuario() const {
  for (auto k : {"uid", "userid", "user"})
    if (Tiene(k)) return Valor(k);
  return {};
}

std::string CadenaConexion::Clave() const {
  for (auto k : {"pwd", "password"})
    if (Tiene(k)) return Valor(k);
  return {};
}

// Reads the server keys itself: Servidor calls this method, so using it here would recurse without
// end.
CadenaConexion::Motor CadenaConexion::QueMotor() const {
  std::string prov = TextoMinusculas(Proveedor());
  if (EmpiezaCon(prov, "microsoft.jet.oledb")) return Motor::Access;
  // Decided before the server keys are read, so an Oracle data source called "sqlite" still goes
  // to the external engine.
  if (prov.find("oracle") != std::string::npos) return Motor::Externo;
  std::string srv;
  for (auto k : {"server", "address", "addr", "networkaddress", "datasource"})
    if (Tiene(k)) {
      srv = TextoMinusculas(RecortarBlancos(Valor(k)));
      break;
    }
  if (srv == "sqlite" || EmpiezaCon(srv, "sqlite:")) return Motor::Embebido;
  return Motor::Externo;
}

std::string CadenaConexion::ArchivoEmbebido() const {
  namespace fs = std::filesystem;
  if (QueMotor() == Motor::Access) {
    std::string f = Valor("datasource");
    if (RecortarBlancos(f).empty())
      throw FalloProveedor(err::EFail, 0, "3024", "No se indicó el archivo de base de datos (Data Source)", Proveedor());
    return f;
  }
  // From here on the string must be one for which QueMotor gives Embebido; the cut below takes the
  // prefix for granted.
  std::string srv = RecortarBlancos(Servidor());
  // "sqlite:" has seven characters: "sqlite:datos" gives "datos", placed under the program folder,
  // while "sqlite" and "sqlite:" give nothing and mean the program folder itself.
  std::string carpeta = srv.size() > 7 ? RecortarBlancos(srv.substr(7)) : std::string();
  if (carpeta.empty()) carpeta = programa::Carpeta();
  else if (fs::path(carpeta).is_relative()) carpeta = (fs::path(programa::Carpeta()) / carpeta).string();
  std::string base = RecortarBlancos(Base());
  // The database is a name, never a path.
  if (base.empty() || base.find_first_of("/\\:") != std::string::npos || base == "." || base == "..")
    throw FalloProveedor(err::EFail, 4060, "42000", "No se puede abrir la base de datos '" + base + "'", Proveedor());
  // The extension is added to whatever name was given: "ventas" gives "ventas.db", and "ventas.db"
  // gives "ventas.db.db".
  return (fs::path(carpeta) / (base + ".db")).string();
}

}  // namespace kes::ado
