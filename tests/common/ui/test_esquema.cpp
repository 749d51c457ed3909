// The schema service: columns by name whatever the letter case, read once per table and
// connection, sizes that are not known left at 0, and only plain names sent to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/esquema.h"
#include "tests/common/ui/base_labores.h"

namespace kes::test {
namespace {

// The direct reading, keeping every statement it is asked to run.
class EsquemaContado : public ui::EsquemaDirecto {
 public:
  std::vector<std::string> sentencias;

 protected:
  ado::Recordset Abrir(const std::string& Sentencia, const std::string& ConnString) override {
    sentencias.push_back(Sentencia);
    return EsquemaDirecto::Abrir(Sentencia, ConnString);
  }
};

class Esquema : public BaseLabores {
 protected:
  EsquemaContado esquema;
};

TEST_F(Esquema, ColumnsAreReadOncePerTableWhateverTheLetterCase) {
  const auto& cols = esquema.ColumnasDe("v_ta_labores", Cadena());
  ASSERT_TRUE(cols.count("DESCRIPCION"));
  EXPECT_EQ(cols.at("DESCRIPCION").tipo, ado::adVarChar);
  EXPECT_EQ(cols.at("DESCRIPCION").tamanio, 50);
  EXPECT_EQ(cols.at("VALORCOSTO").tipo, ado::adCurrency);
  EXPECT_EQ(&esquema.ColumnasDe(" V_TA_LABORES ", Cadena()), &cols);
  EXPECT_EQ(esquema.sentencias, std::vector<std::string>{"SELECT * FROM v_ta_labores WHERE 1 = 0"});
  EXPECT_THROW(esquema.ColumnasDe("V_TA_LABORES", Cadena("OTRA")), Error);
  EXPECT_EQ(esquema.sentencias.size(), 2u) << "another connection string reads again";
}

TEST_F(Esquema, AComputedColumnOfAnEmptyResultHasNoKnownLength) {
  ado::Connection cn;
  cn.Open(Cadena());
  cn.Execute("CREATE VIEW V_PRUEBA AS SELECT IdTarea, RTRIM(Descripcion) + '.' AS Texto FROM V_TA_LABORES");
  cn.Close();
  const auto& cols = esquema.ColumnasDe("V_PRUEBA", Cadena());
  ASSERT_TRUE(cols.count("TEXTO"));
  EXPECT_EQ(cols.at("TEXTO").tamanio, 0) << "no limit rather than one character";
  EXPECT_EQ(cols.at("IDTAREA").tamanio, 4);
}

TEST_F(Esquema, OnlyAPlainNameReachesTheStatement) {
  for (const char* nombre : {"V_TA_LABORES; DROP TABLE TA_LABORES", "V_TA_LABORES WHERE 1=1 --", "a'b", ""})
    EXPECT_THROW(esquema.ColumnasDe(nombre, Cadena()), Error) << nombre;
  EXPECT_TRUE(esquema.sentencias.empty());
  EXPECT_NO_THROW(esquema.ColumnasDe("[V_TA_LABORES]", Cadena()));
}

}  // namespace
}  // namespace kes::test
