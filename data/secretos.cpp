/*
 * Masks passwords and connection strings in a text before it is shown or logged. Sources register
 * in a list local to a function, and every masking call asks them again for their current secrets.
 * Those are replaced word for word first; a regular expression then covers password values that no
 * source reported.
 */
#include "data/secretos.h"

#include <algorithm>
#include <regex>

namespace kes {
namespace {

std::vector<const FuenteSecretos*>& Fuentes() {
  static std::vector<const FuenteSecretos*> fuentes;
  return fuentes;
}

constexpr const char* kMascara = "****";

void ReemplazarTodo(std::string& texto, const std::string& buscar) {
  if (buscar.empty()) return;
  // Going on 4 characters later, the length of the mask, keeps the search from matching a secret
  // of asterisks inside the mask just written, which would never end.
  for (size_t p = texto.find(buscar); p != std::string::npos; p = texto.find(buscar, p + 4))
    texto.replace(p, buscar.size(), kMascara);
}

}  // namespace

void RegistrarFuenteSecretos(const FuenteSecretos* fuente) {
  if (fuente) Fuentes().push_back(fuente);
}

void QuitarFuenteSecretos(const FuenteSecretos* fuente) {
  auto& f = Fuentes();
  f.erase(std::remove(f.begin(), f.end(), fuente), f.end());
}

std::string OcultarSecretos(std::string_view texto) {
  std::string r(texto);
  // Whole secrets first (longest first, so a connection string goes before its password).
  std::vector<std::string> secretos;
  for (const FuenteSecretos* f : Fuentes())
    for (auto& s : f->Secretos())
      if (s.size() >= 3) secretos.push_back(std::move(s));
  std::sort(secretos.begin(), secretos.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const auto& s : secretos) ReemplazarTodo(r, s);

  static const std::regex clave(R"(((?:^|[;\s"'])(?:pwd|password|jet oledb:database password)\s*=\s*)([^;"']*))",
                                std::regex::icase);
  return std::regex_replace(r, clave, std::string("$1") + kMascara);
}

}  // namespace kes
