// The schema checks of the data-access object on a live connection to the demo database.
#include <gtest/gtest.h>

#include "tests/data/base_dll.h"

namespace kes::test {
namespace {

struct EsquemaConexion : BaseDll {};

TEST_F(EsquemaConexion, TablesAndColumnsAreFoundAndAMissingColumnIsAdded) {
  DB_Dll& db = Demo();
  EXPECT_TRUE(db.ExisteTablaDB("MA_CUENTAS"));
  EXPECT_TRUE(db.ExisteTablaDB(" ma_cuentas "));
  EXPECT_FALSE(db.ExisteTablaDB("NO_EXISTE"));
  EXPECT_TRUE(db.ExisteCampoDB("MA_CUENTAS", "descripcion"));
  EXPECT_FALSE(db.ExisteCampoDB("MA_CUENTAS", "SALDO_PRUEBA"));

  // Without adding nothing changes; a missing table gets nothing. The answer is always True.
  EXPECT_TRUE(db.VerCampoDB("MA_CUENTAS", "SALDO_PRUEBA", false));
  EXPECT_FALSE(db.ExisteCampoDB("MA_CUENTAS", "SALDO_PRUEBA"));
  EXPECT_TRUE(db.VerCampoDB("NO_EXISTE", "SALDO_PRUEBA", true, "INT", true));
  EXPECT_FALSE(db.ExisteTablaDB("NO_EXISTE"));
  // With adding: the column exists afterwards, with its default on the rows already there.
  EXPECT_TRUE(db.VerCampoDB("MA_CUENTAS", "SALDO_PRUEBA", true, "INT", false, Variant(0)));
  EXPECT_TRUE(db.ExisteCampoDB("MA_CUENTAS", "SALDO_PRUEBA"));
  EXPECT_EQ(db.gCnn.Execute("SELECT COUNT(*) FROM MA_CUENTAS WHERE SALDO_PRUEBA <> 0")(0L).Value().ToLong(), 0);

  db.AddField("MA_CUENTAS", "NOTA_PRUEBA", "VARCHAR(20)", true);
  EXPECT_TRUE(db.ExisteCampoDB("MA_CUENTAS", "NOTA_PRUEBA"));
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
