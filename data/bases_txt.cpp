/*
 * Reads and appends the registered connections, one comma-separated line each. LeerBases splits
 * lines through LeerCamposBase, while RegistrarBase refuses the characters that splitting depends
 * on, so a written line reads back as the same five fields. The password is enciphered on writing
 * and left so on reading.
 */
#include "data/bases_txt.h"

#include "common/archivos_texto.h"
#include "common/cifrado.h"
#include "common/error.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "common/texto.h"

namespace kes {
namespace {

std::string Limpio(std::string_view campo) {
  // Tabs count as blanks around a field too.
  std::string t = RecortarBlancos(campo);
  // The length test keeps a lone quote from counting as its own pair. Blanks inside the quotes
  // stay.
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return t;
}

}  // namespace

std::string NombreConexion(std::string_view base, std::string_view servidor) {
  std::string srv = Trim(servidor);
  // The port is no part of the key: "ventas" on "srv1:1433" gives "VENTAS / SRV1".
  if (size_t dos = srv.find(':'); dos != std::string::npos) srv = srv.substr(0, dos);
  return TextoMayusculas(Trim(base)) + " / " + TextoMayusculas(srv);
}

BaseRegistrada LeerCamposBase(std::string_view linea) {
  std::vector<std::string> campos;
  std::string actual;
  bool comillas = false;
  for (char c : linea) {
    // Quotes are kept in the field, since Limpio removes them later. An unclosed one makes the
    // rest of the line a single field.
    if (c == '"') comillas = !comillas;
    if (c == ',' && !comillas) {
      campos.push_back(Limpio(actual));
      actual.clear();
    } else {
      actual += c;
    }
  }
  campos.push_back(Limpio(actual));
  // Pads or cuts to five, so the indexes below exist even for an empty line.
  campos.resize(5);
  return {campos[0], campos[1], campos[2], campos[3], campos[4]};
}

std::vector<BaseRegistrada> LeerBases(const std::string& ruta) {
  std::vector<BaseRegistrada> r;
  std::vector<std::string> lineas;
  try {
    lineas = LeerLineas(ruta);
  } catch (const Error&) {
    return r;
  }
  for (const auto& l : lineas) r.push_back(LeerCamposBase(l));
  return r;
}

std::string RutaBasesPredeterminada() { return gUtilesComunes().AgregaBarra(programa::Carpeta()) + "BASES.TXT"; }

namespace LBM_Common {

std::string gRutaBases;

void RegistrarBase(const std::string& nombre, const std::string& base, const std::string& usuario,
                   const std::string& password, const std::string& servidor) {
  if (Trim(gRutaBases).empty()) gRutaBases = RutaBasesPredeterminada();
  // The order is the one LeerCamposBase reads; index 3, the password, is relied on below.
  const std::string campos[] = {Trim(nombre), Trim(base), Trim(usuario), Trim(Cifrar(password)), Trim(servidor)};
  std::string linea;
  for (const auto& c : campos) {
    // A comma, quote or line break would shift the fields of every reader.
    if (c.find_first_of(",\"\r\n") != std::string::npos)
      throw Error(err::InvalidProcedureCall, "Dato no válido para el archivo de conexiones: " +
                                                 std::string(&c == &campos[3] ? "(clave)" : c));
    if (&c != &campos[0]) linea += ",";
    linea += c;
  }
  // Reached only after all fields pass, so a refused registration writes nothing.
  AgregarLinea(gRutaBases, linea);
}

}  // namespace LBM_Common

}  // namespace kes
