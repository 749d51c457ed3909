// Restricted-table synonyms on the demo database: an ordinary user reads the restricted views.
#include <gtest/gtest.h>

#include "tests/data/base_dll.h"

namespace kes::test {

class SinonimosDemo : public BaseDll {
 protected:
  static long Filas(DB_Dll& db, std::string sql) {
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    long n = rs.RecordCount();
    db.CierraRecordset(rs);
    return n;
  }
};

TEST_F(SinonimosDemo, OrdinaryUserReadsTheRestrictedAccountsAndAdminTheWholeTable) {
  DB_Dll& admin = Demo("admin");
  ASSERT_TRUE(admin.gEsAdmin);
  long todas = Contar(admin, "SELECT COUNT(*) FROM MA_CUENTAS");
  long visibles = Contar(admin, "SELECT COUNT(*) FROM SS_MA_CUENTAS");
  ASSERT_LT(visibles, todas);  // the seed has confidential accounts
  EXPECT_EQ(Filas(admin, "SELECT * FROM MA_CUENTAS WHERE Codigo <> ''"), todas);
  LiberarInstanciasDbDll();

  DB_Dll& operador = Demo("operador");
  ASSERT_FALSE(operador.gEsAdmin);
  EXPECT_EQ(Filas(operador, "SELECT * FROM MA_CUENTAS WHERE Codigo <> ''"), visibles);
  EXPECT_EQ(Filas(operador, "SELECT * FROM ma_cuentas"), visibles);  // name at the end of the text
  EXPECT_EQ(Filas(operador, "SELECT * FROM @Admin_MA_CUENTAS WHERE Codigo <> ''"), todas);
}

}  // namespace kes::test
