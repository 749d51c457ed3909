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
    ReiniciarEstadoLogin();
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
