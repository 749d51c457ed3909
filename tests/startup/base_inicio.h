#pragma once
// Shared set-up of the start-up tests: the demo database in the program folder, the main
// instance opened on it, and clean login state and seams afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/costuras.h"
#include "startup/estado.h"
#include "startup/sentencias.h"
#include "tests/data/base_dll.h"

namespace kes::test {

class BaseInicio : public BaseDll {
 protected:
  ~BaseInicio() override {
    costuras::Vaciar();
    gUsuarioLogeado.clear();
    gParametroAdicional.clear();
    gCaja = "1";
    gIdControlAcceso = 0;
    gTablaConfig.clear();
    VaciarCamposSQL(gCamposSQL);
    VaciarSentenciasSQL(gSentenciasSQL);
  }

  // "<folder>/<nombre>.db" from the schema and the demo seed.
  void CrearDemo(const std::string& nombre = "EMPRESA") {
    ado::CrearBaseDesdeScripts(carpeta.Archivo(nombre + ".db"),
                               {(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                (CarpetaFuentes() / "db" / "demo.sql").string()});
  }

  // The main instance opened on the demo database as `usuario`.
  DB_Dll& Demo(const std::string& usuario = "admin") {
    CrearDemo();
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA", usuario);
    db.OpenServerADODB(false, ado::adUseClient, "", true, true);
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  // The first column of every row of a query, as text ("<null>" for Null).
  static std::vector<std::string> Columna(DB_Dll& db, const std::string& sql) {
    std::vector<std::string> out;
    ado::Recordset rs = db.gCnn.Execute(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      const Variant& v = rs(0).Value();
      out.push_back(v.IsNull() ? "<null>" : v.Texto());
    }
    rs.Close();
    return out;
  }
};

}  // namespace kes::test
