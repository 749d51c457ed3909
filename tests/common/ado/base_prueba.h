#pragma once
// A small database built from the suite's scripts in a temporary program folder.
#include <filesystem>
#include <string>

#include "common/ado/ado.h"
#include "tests/support/testsupport.h"

namespace kes::test {

class BasePrueba {
 public:
  // Builds "<folder>/<nombre>.db" from db/esquema.sql and, when `demo`, db/demo.sql.
  explicit BasePrueba(bool demo = true, const std::string& nombre = "prueba") : nombre_(nombre) {
    auto db = CarpetaFuentes() / "db";
    std::vector<std::string> scripts{(db / "esquema.sql").string()};
    if (demo) scripts.push_back((db / "demo.sql").string());
    ado::CrearBaseDesdeScripts(carpeta_.Archivo(nombre + ".db"), scripts);
  }
  std::string Cadena() const {
    return "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + nombre_ + ";UId=admin;Pwd=secreto;";
  }
  ado::Connection Abrir() const {
    ado::Connection c;
    c.Open(Cadena());
    return c;
  }
  const CarpetaTemporal& Carpeta() const { return carpeta_; }

 private:
  CarpetaTemporal carpeta_;
  std::string nombre_;
};

}  // namespace kes::test
