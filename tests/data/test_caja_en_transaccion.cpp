// The rule that no box is shown while a transaction is open on the main connection.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/mensajes.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;

namespace {

class CajaEnTransaccion : public BaseDll {};

// A box and an input box, inside a guard and inside a transaction begun by statement text.
TEST_F(CajaEnTransaccion, ABoxInsideAnOpenTransactionIsCaughtAndOneOutsideIsNot) {
  DB_Dll& db = Demo();
  ASSERT_TRUE(caja_en_transaccion::Activa());
  struct Caso {
    std::function<void()> responder, mostrar;
  } casos[] = {{[&] { guion.Responder(vb::OK); }, [] { MsgBox("Caja", vb::OKOnly, "Prueba"); }},
               {[&] { guion.Escribir("x"); }, [] { InputBox("Caja", "Prueba"); }}};
  auto mostrar = [](const Caso& c) {
    c.responder();
    c.mostrar();
    return caja_en_transaccion::Tomar();
  };
  for (const Caso& c : casos) {
    EXPECT_TRUE(mostrar(c).empty());
    {
      auto t = db.Transaccion();
      const auto v = mostrar(c);
      ASSERT_EQ(v.size(), 1u);
      EXPECT_EQ(v[0].titulo, "Prueba");
      EXPECT_EQ(v[0].prompt, "Caja");
      EXPECT_EQ(v[0].nivel, 1);
    }
    db.gCnn.Execute("BEGIN TRANSACTION");
    EXPECT_EQ(mostrar(c).size(), 1u);
    db.gCnn.Execute("ROLLBACK TRANSACTION");
    EXPECT_TRUE(mostrar(c).empty());
  }
}

// The listed case: the data layer's own error box for a statement failing inside a guard.
TEST_F(CajaEnTransaccion, TheDataLayersErrorBoxForAFailedStatementIsAnAllowedCase) {
  DB_Dll& db = Demo();
  auto t = db.Transaccion();
  ado::Recordset rs;
  guion.Responder(vb::Abort);
  db.AbrirRecordset("SELECT * FROM NO_EXISTE", rs);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_TRUE(caja_en_transaccion::Tomar().empty());
  EXPECT_EQ(db.gCnn.NivelTransaccion(), 1);
  // Shown with the permission: the next box inside is caught again.
  guion.Responder(vb::OK);
  MsgBox("despues");
  EXPECT_EQ(caja_en_transaccion::Tomar().size(), 1u);
}

}  // namespace
