#pragma once
// ADO-style connection strings: "key=value;key=value;". Keys are compared without regard to case and
// blanks ("Database =" and "database" are the same key); a value may be quoted with " or '.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kes::ado {

class CadenaConexion {
 public:
  enum class Motor { Embebido, Access, Externo };

  CadenaConexion() = default;
  // Throws FalloProveedor (E_FAIL, SQLSTATE 08001) for a malformed string.
  static CadenaConexion Parse(std::string_view texto);

  const std::string& Texto() const { return texto_; }
  // Value of a key ("" when missing); `clave` is compared without regard to case and blanks.
  std::string Valor(std::string_view clave) const;
  bool Tiene(std::string_view clave) const;
  // Every key (normalized) with its value, in order of first appearance.
  const std::vector<std::pair<std::string, std::string>>& Pares() const { return pares_; }

  std::string Proveedor() const;  // Provider
  std::string Servidor() const;   // Server, Data Source for SQL Server, Address
  std::string Base() const;       // Database, Initial Catalog; Data Source for Oracle and Access
  std::string Usuario() const;    // UId, User Id, User
  std::string Clave() const;      // Pwd, Password

  Motor QueMotor() const;
  // The database file for the embedded engine: "<folder>/<database>.db" for a "sqlite" or
  // "sqlite:<folder>" server (default folder: the program folder), the Data Source for Access.
  // Throws FalloProveedor when the string names no usable file.
  std::string ArchivoEmbebido() const;

 private:
  std::string texto_;
  std::vector<std::pair<std::string, std::string>> pares_;  // normalized key, value
};

// The text with the values of its password keys (Pwd, Password) replaced by "****".
std::string SinClaves(const std::string& texto);

// Normalized key: lower case, blanks removed.
std::string NormalizarClave(std::string_view clave);

}  // namespace kes::ado
