#pragma once
// The registered connections file BASES.TXT in the program folder: one connection per line,
// five comma-separated fields (connection name, database, user, enciphered password, server),
// lines ended by CR LF, appended to and never rewritten.
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// One line of the file as read: fields trimmed and unquoted; Clave still enciphered.
struct BaseRegistrada {
  std::string Nombre, Base, Usuario, Clave, Servidor;
};

// The key of a registered connection: database (trimmed, upper case), " / ", server
// (trimmed, upper case, cut before its first ":").
std::string NombreConexion(std::string_view base, std::string_view servidor);

// The five fields of a line: commas outside double quotes separate, each field is trimmed and
// loses its surrounding quotes; missing fields are empty, fields past the fifth are ignored.
BaseRegistrada LeerCamposBase(std::string_view linea);

// Every line of the file in order; empty when the file is missing or unreadable.
std::vector<BaseRegistrada> LeerBases(const std::string& ruta);

// Program folder with a trailing separator followed by "BASES.TXT".
std::string RutaBasesPredeterminada();

namespace LBM_Common {

// Full path of the connections file; set to the default when blank at the time of writing.
extern std::string gRutaBases;

// Appends one registration; the password is enciphered with Cifrar. Raises kes::Error when
// the file cannot be written or a field would break the line's format.
void RegistrarBase(const std::string& nombre, const std::string& base, const std::string& usuario,
                   const std::string& password, const std::string& servidor);

}  // namespace LBM_Common

}  // namespace kes
