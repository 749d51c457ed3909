#pragma once
// Shared set-up of the replication tests: the main instance on the demo database, copies
// built from the suite's schema, and readers of rows and AUX_ERR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/regional.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"

namespace kes::test {

struct BaseReplicacion : BaseDll {
  std::optional<std::string> tempPrevio;

  BaseReplicacion() {
    if (const char* t = std::getenv("TEMP")) tempPrevio = t;
    setenv("TEMP", carpeta.Ruta().c_str(), 1);
    FijarRegionalArgentina();
    gTablaConfig.clear();
  }
  ~BaseReplicacion() override {
    if (tempPrevio) setenv("TEMP", tempPrevio->c_str(), 1);
    else unsetenv("TEMP");
    gTablaConfig.clear();
  }

  // "<folder>/<nombre>.db" from the schema (and the demo seed when `demo`) plus extra SQL.
  void CrearCon(const std::string& nombre, bool demo, const std::string& extra = "") {
    std::vector<std::string> scripts{(CarpetaFuentes() / "db" / "esquema.sql").string()};
    if (demo) scripts.push_back((CarpetaFuentes() / "db" / "demo.sql").string());
    if (!extra.empty()) {
      scripts.push_back(carpeta.Archivo(nombre + "_extra.sql"));
      std::ofstream(scripts.back()) << extra;
    }
    ado::CrearBaseDesdeScripts(carpeta.Archivo(nombre + ".db"), scripts);
  }

  // The main instance on the demo database plus extra SQL, as an administrator.
  DB_Dll& Principal(const std::string& extra = "") {
    CrearCon("EMPRESA", true, extra);
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA");
    db.OpenServerADODB(false, ado::adUseClient, "", true, true);
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  // An instance opened on a copy built from the schema plus extra SQL (its login is no
  // administrator there: the copy has no users).
  DB_Dll& Copia(DB_Dll& db, const std::string& nombre, const std::string& extra = "") {
    CrearCon(nombre, false, extra);
    Credenciales(db, nombre);
    db.OpenServerADODB(false, ado::adUseClient, "", true, true);
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  static void Ejecutar(DB_Dll& db, const std::string& sql) { db.gCnn.Execute(sql); }

  // The values of the first row, by column name; empty when there is no row.
  static std::vector<Variant> Fila(DB_Dll& db, const std::string& sql) {
    std::vector<Variant> r;
    ado::Recordset rs = db.gCnn.Execute(sql);
    if (!rs.Eof())
      for (long i = 0; i < rs.GetFields().Count(); ++i) r.push_back(rs(i).Value());
    rs.Close();
    return r;
  }
  static Variant Valor(DB_Dll& db, const std::string& sql) {
    auto f = Fila(db, sql);
    return f.empty() ? Variant() : f.front();
  }

  struct FilaAux {
    std::string proceso, descripcion, sql;
    long error = 0;
  };
  static std::vector<FilaAux> AuxErr() {
    std::vector<FilaAux> r;
    ado::Recordset rs = gDbDll().gCnn.Execute("SELECT Proceso, Error, Descripcion, SQL FROM AUX_ERR ORDER BY ID");
    for (; !rs.Eof(); rs.MoveNext())
      r.push_back({rs("Proceso").Value().Texto(), rs("Descripcion").Value().Texto(), rs("SQL").Value().Texto(),
                   rs("Error").Value().IsNull() ? 0 : rs("Error").Value().ToLong()});
    rs.Close();
    return r;
  }

  std::string LogKSERR() const {
    std::ifstream in(carpeta.Archivo("KSERR.LOG"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace kes::test
