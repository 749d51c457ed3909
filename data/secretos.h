#pragma once
// Connection strings and passwords never reach a message box or a log: every text shown or
// logged by the data-access layer passes through OcultarSecretos first.
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// Something that holds secrets (a data-access object: its connection strings and password).
class FuenteSecretos {
 public:
  virtual ~FuenteSecretos() = default;
  virtual std::vector<std::string> Secretos() const = 0;
};

// Live sources are consulted on every call; a source unregisters itself before it dies.
void RegistrarFuenteSecretos(const FuenteSecretos* fuente);
void QuitarFuenteSecretos(const FuenteSecretos* fuente);

// The text with every password value of a connection string ("Pwd=", "Password=" ...) and
// every secret of a live source replaced by "****". Secrets shorter than three characters
// are masked only inside connection-string keys.
std::string OcultarSecretos(std::string_view texto);

}  // namespace kes
