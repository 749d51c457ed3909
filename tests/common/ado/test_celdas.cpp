// The packed cells of a result, and record sets that read, edit, add and delete rows over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/ado/celdas.h"
#include "tests/common/ado/base_prueba.h"

namespace kes::ado {
namespace {

// Same type and same value (texts byte for byte; Null and Empty by type alone).
void Igual(const Variant& esperado, const Variant& leido, const std::string& caso) {
  ASSERT_EQ(leido.Tipo(), esperado.Tipo()) << caso;
  if (esperado.IsNull() || esperado.IsEmpty()) return;
  if (esperado.EsTexto()) EXPECT_EQ(leido.str(), esperado.str()) << caso;
  else EXPECT_TRUE(leido == esperado) << caso;
}

std::string Texto(size_t fila, size_t largo) {
  std::string t = "fila " + std::to_string(fila) + " ";
  while (t.size() < largo) t += static_cast<char>('a' + t.size() % 26);
  return t.substr(0, largo);
}

TEST(Celdas, CadaTipoVuelveComoEntro) {
  const struct {
    const char* caso;
    Variant valor;
  } casos[] = {
      {"Empty", Variant()},
      {"Null", Variant::Null()},
      {"True", Variant(true)},
      {"False", Variant(false)},
      {"Integer", Variant(static_cast<int16_t>(-32768))},
      {"Long", Variant(2147483647)},
      {"Single", Variant(1.5f)},
      {"Double", Variant(-1e300)},
      {"Currency", Variant(Money::Raw(-922337203685477580))},
      {"Date", Variant(Fecha::Crear(1999, 12, 31, 23, 59, 58))},
      {"texto vacío", Variant(std::string())},
      {"texto corto", Variant("ñandú")},
      {"255 bytes", Variant(std::string(255, 'x'))},
      {"256 bytes", Variant(std::string(256, 'y'))},
      {"mayor que un bloque", Variant(std::string(200000, 'z'))},
      {"con ceros", Variant(std::string("a\0b", 3))},
  };
  Celdas c(2);
  for (auto& k : casos) {
    c.Agregar(k.valor);
    c.AgregarEntero(7);  // a neighbour that must stay readable
  }
  ASSERT_EQ(c.Filas(), std::size(casos));
  // Read backwards, so that no row is read right after the one before it.
  for (size_t i = std::size(casos); i-- > 0;) {
    Igual(casos[i].valor, c.Valor(i, 0), casos[i].caso);
    EXPECT_EQ(c.Tipo(i, 0), casos[i].valor.Tipo()) << casos[i].caso;
    EXPECT_EQ(c.Texto(i, 0), casos[i].valor.EsTexto() ? casos[i].valor.str() : std::string()) << casos[i].caso;
    Igual(Variant(7), c.Valor(i, 1), casos[i].caso);
  }
  EXPECT_EQ(c.size(), 2 * std::size(casos));
  Igual(casos[3].valor, c[6], "índice plano");
  EXPECT_THROW(c.at(c.size()), std::out_of_range);
}

TEST(Celdas, FilasQueCruzanBloques) {
  // Rows of uneven size, so that many of them begin near the end of a block.
  Celdas c(3);
  const size_t n = 5000;
  for (size_t f = 0; f < n; ++f) {
    c.AgregarTexto(Texto(f, 10 + f % 90));
    c.AgregarDinero(Money::Raw(static_cast<int64_t>(f)));
    if (f % 7 == 0) c.AgregarNulo();
    else c.AgregarTexto(Texto(f, 300 + f % 50));
  }
  ASSERT_EQ(c.Filas(), n);
  for (size_t f : {size_t{0}, n - 1, n / 2, size_t{1}, n - 2})
    EXPECT_EQ(c.Texto(f, 2), f % 7 == 0 ? std::string() : Texto(f, 300 + f % 50)) << f;
  for (size_t f = 0; f < n; ++f) {
    ASSERT_EQ(c.Texto(f, 0), Texto(f, 10 + f % 90)) << f;
    ASSERT_EQ(c.Valor(f, 1).ToMoney(), Money::Raw(static_cast<int64_t>(f))) << f;
    ASSERT_EQ(c.Tipo(f, 2), f % 7 == 0 ? VarTipo::Null : VarTipo::String) << f;
  }
}

TEST(Celdas, FilasReemplazadasAgregadasYBorradas) {
  Celdas c(2);
  for (int f = 0; f < 4; ++f) {
    c.AgregarEntero(f);
    c.AgregarTexto("v" + std::to_string(f));
  }
  EXPECT_EQ(c.Valor(1, 1).str(), "v1");  // row 1 is the one last read
  c.FijarFila(1, {Variant(10), Variant(std::string(1000, 'L'))});
  EXPECT_EQ(c.Valor(1, 1).str(), std::string(1000, 'L'));
  EXPECT_EQ(c.Valor(1, 0).ToLong(), 10);
  c.AgregarFila({Variant::Null(), Variant("nueva")});
  c.BorrarFila(0);
  ASSERT_EQ(c.Filas(), 4u);
  const std::string esperados[] = {std::string(1000, 'L'), "v2", "v3", "nueva"};
  for (size_t f = 0; f < 4; ++f) EXPECT_EQ(c.Texto(f, 1), esperados[f]) << f;
  EXPECT_TRUE(c.Valor(3, 0).IsNull());
  EXPECT_THROW(c.AgregarFila({Variant(1)}), std::logic_error);

  Celdas copia = c;
  copia.FijarFila(2, {Variant(3), Variant("cambiada")});
  EXPECT_EQ(c.Texto(2, 1), "v3");
  EXPECT_EQ(copia.Texto(2, 1), "cambiada");
  EXPECT_EQ(copia.Texto(0, 1), std::string(1000, 'L'));

  Celdas movida = std::move(copia);
  EXPECT_EQ(movida.Texto(2, 1), "cambiada");
  EXPECT_EQ(copia.Filas(), 0u);  // NOLINT: a moved-from set is empty and usable
  copia.AgregarEntero(1);
  copia.AgregarTexto("otra");
  EXPECT_EQ(copia.Texto(0, 1), "otra");
}

class RecordsetEmpaquetado : public ::testing::Test {
 protected:
  test::BasePrueba base{false};
  Connection cn = base.Abrir();
};

// Editing and deleting over the packed rows: the row read back is the one written, the others stay.
TEST_F(RecordsetEmpaquetado, EdicionAltaYBajaSobreMuchasFilas) {
  cn.Execute("CREATE TABLE T_PAQ (Id INT PRIMARY KEY, Nombre VARCHAR(200) COLLATE NOCASE, Importe MONEY)");
  cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
             "INSERT INTO T_PAQ SELECT i, printf('%0*d', 20 + i % 150, i), i * 1.25 FROM n");
  Recordset rs;
  rs.Open("SELECT Id, Nombre, Importe FROM T_PAQ ORDER BY Id", cn, adOpenKeyset, adLockOptimistic);
  ASSERT_EQ(rs.RecordCount(), 3000);
  rs.SetAbsolutePosition(1500);
  rs("Nombre") = std::string(200, 'N');
  rs.Update();
  rs.MoveNext();
  rs.Delete();
  rs.MoveNext();
  EXPECT_EQ(rs("Id").Value().ToLong(), 1502);
  rs.AddNew();
  rs("Id") = 5000;
  rs("Nombre") = "alta";
  rs.Update();
  EXPECT_EQ(rs.RecordCount(), 3000);
  rs.MoveFirst();
  long f = 0;
  while (!rs.Eof()) {
    const long id = rs("Id").Value().ToLong();
    if (id == 1500) EXPECT_EQ(rs("Nombre").Value().str(), std::string(200, 'N'));
    else if (id == 5000) EXPECT_TRUE(rs("Importe").Value().IsNull());
    else ASSERT_EQ(rs("Importe").Value().ToMoney(), Money::FromDouble(id * 1.25)) << id;
    EXPECT_NE(id, 1501);
    ++f;
    rs.MoveNext();
  }
  EXPECT_EQ(f, 3000);
  EXPECT_EQ(cn.Execute("SELECT Nombre FROM T_PAQ WHERE Id = 1500")(0L).Value().str(), std::string(200, 'N'));
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM T_PAQ WHERE Id = 1501")(0L).Value().ToLong(), 0);
}

// The declared-size check runs on updates that set a text, whatever the case of its name, and
// an update of the other columns passes.
TEST_F(RecordsetEmpaquetado, LargoDeclaradoEnActualizaciones) {
  cn.Execute("CREATE TABLE T_LARGO (Id INT PRIMARY KEY, Corto VARCHAR(3), Importe MONEY)");
  cn.Execute("INSERT INTO T_LARGO VALUES (1, 'abc', 1)");
  cn.Execute("UPDATE T_LARGO SET Importe = 2 WHERE Id = 1");
  for (const char* sql : {"UPDATE T_LARGO SET corto = 'abcd' WHERE Id = 1",
                          "UPDATE T_LARGO SET Importe = 3, CORTO = 'abcd' WHERE Id = 1"}) {
    EXPECT_EQ(test::NumeroError([&] { cn.Execute(sql); }), hr::Desborde) << sql;
    EXPECT_EQ(cn.GetErrors()[0].NativeError, 8152) << sql;
  }
  EXPECT_EQ(cn.Execute("SELECT Corto FROM T_LARGO")(0L).Value().str(), "abc");
  EXPECT_EQ(cn.Execute("SELECT Importe FROM T_LARGO")(0L).Value().ToMoney(), Money::FromLong(2));
}

}  // namespace
}  // namespace kes::ado
