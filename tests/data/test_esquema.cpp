/*
 * Checks the schema helpers: finding tables and columns, composing the ALTER TABLE text and adding
 * a column that is missing. The helpers work through a FuenteEsquema, here EsquemaFalso, and pass
 * failures to a handler made by Respuestas, whose number decides between repeating and giving up.
 * A case sets the failures and answers first, calls the helper, then compares the requests,
 * statements and routine names that both doubles recorded.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/money.h"
#include "common/regional.h"
#include "data/esquema_db.h"

using namespace kes;

namespace {

// A schema in memory; each call can be made to fail a number of times.
class EsquemaFalso : public FuenteEsquema {
 public:
  // The stray blanks and mixed case in these names make the helpers trim and ignore case on the
  // schema's side too, not just on the argument.
  std::vector<std::string> tablas{"TA_USUARIOS  ", "V_MA_ARTICULOS", "MA_CUENTAS"};
  std::map<std::string, std::vector<std::string>> columnas{{"MA_CUENTAS", {"CODIGO", " Descripcion "}}};
  std::vector<std::string> ejecutadas;
  std::vector<std::string> pedidas;  // catalog|table of each column request
  int fallasTablas = 0, fallasEjecutar = 0;

  std::vector<std::string> Tablas() override {
    // The counter falls on each call and may go below zero: with 1 the first call throws and the
    // second returns the list.
    if (fallasTablas-- > 0) throw Error(-2147467259, "sin conexion");
    return tablas;
  }
  std::vector<std::string> Columnas(const std::string& catalogo, const std::string& tabla) override {
    pedidas.push_back(catalogo + "|" + tabla);
    // Indexing the map with an unknown table creates an empty list, so such a table has no columns
    // and raises no error.
    return columnas[tabla];
  }
  void Ejecutar(const std::string& s) override {
    if (fallasEjecutar-- > 0) throw Error(5, "fallo");
    ejecutadas.push_back(s);
  }
};

// Plays the error dialog: answers are used up from the front and each routine name is recorded.
// Once they run out it returns 3, abort, so an unexpected failure cannot repeat for ever.
struct Respuestas {
  std::vector<int> respuestas;
  std::vector<std::string> rutinas;
  ManejadorErrores Manejador() {
    // The handler holds the address of this object, which must therefore outlive it.
    return [this](const Error&, const std::string& rutina) {
      rutinas.push_back(rutina);
      int r = respuestas.empty() ? 3 : respuestas.front();
      if (!respuestas.empty()) respuestas.erase(respuestas.begin());
      return r;
    };
  }
};

}  // namespace

TEST(ExisteTablaDB, FindsTablesAndViewsTrimmedWithoutCase) {
  EsquemaFalso db;
  Respuestas r;
  EXPECT_TRUE(ExisteTablaDB(db, "ta_usuarios", r.Manejador()));
  EXPECT_TRUE(ExisteTablaDB(db, " V_MA_ARTICULOS ", r.Manejador()));
  EXPECT_FALSE(ExisteTablaDB(db, "TA_USUARIO", r.Manejador()));
  db.tablas.clear();
  EXPECT_FALSE(ExisteTablaDB(db, "TA_USUARIOS", r.Manejador()));
  // An empty table list is a plain "not found" and does not reach the handler.
  EXPECT_TRUE(r.rutinas.empty());
}

TEST(ExisteTablaDB, ErrorsGoToTheDialogWhoseAnswerRepeatsOrGivesUp) {
  struct C {
    std::vector<int> respuestas;
    bool resultado;
  } casos[] = {{{4}, true}, {{5}, false}, {{3}, false}};
  for (auto& c : casos) {
    EsquemaFalso db;
    // One failure is enough to tell the answers apart: after 4 the second attempt finds the table,
    // while 5 and 3 give False although the table exists.
    db.fallasTablas = 1;
    Respuestas r{c.respuestas, {}};
    EXPECT_EQ(ExisteTablaDB(db, "MA_CUENTAS", r.Manejador()), c.resultado);
    EXPECT_EQ(r.rutinas, std::vector<std::string>{"VerificaCampos"});
  }
}

TEST(ExisteCampoDB, LooksInTheTableOfTheCatalogUnlessTheMainProviderIsOracle) {
  EsquemaFalso db;
  Respuestas r;
  EXPECT_TRUE(ExisteCampoDB(db, "MA_CUENTAS", "descripcion", "KES", "SQLOLEDB", r.Manejador()));
  EXPECT_FALSE(ExisteCampoDB(db, "MA_CUENTAS", "SALDO", "KES", "SQLOLEDB", r.Manejador()));
  EXPECT_EQ(db.pedidas, (std::vector<std::string>{"KES|MA_CUENTAS", "KES|MA_CUENTAS"}));
  // With Oracle the answer is True even for SALDO, which is not in the list, and no columns are
  // requested: the count stays at 2.
  EXPECT_TRUE(ExisteCampoDB(db, "MA_CUENTAS", "SALDO", "KES", "OraOLEDB.Oracle.1", r.Manejador()));
  EXPECT_EQ(db.pedidas.size(), 2u);
}

TEST(AddField, StatementTextAndSilentExecution) {
  EXPECT_EQ(SentenciaAddField("MA_CUENTAS", "SALDO", "MONEY", true, std::nullopt),
            "ALTER TABLE dbo.MA_CUENTAS ADD SALDO MONEY Null ");
  // The blank after the table name stays in the ALTER TABLE part but is trimmed inside the
  // constraint name.
  EXPECT_EQ(SentenciaAddField("MA_CUENTAS ", "ACTIVA", "BIT", false, Variant(1)),
            "ALTER TABLE dbo.MA_CUENTAS  ADD ACTIVA BIT Not Null  CONSTRAINT DF_MA_CUENTAS_ACTIVA DEFAULT (1)");
  {
    // Defaults that are no text are SQL literals whatever the decimal separator.
    Regional antes = ConfigRegional();
    // The regional settings are shared by the whole process, so they are changed for this block
    // and put back at its end.
    ConfigRegional().decimal = ',';
    ConfigRegional().miles = '.';
    struct {
      Variant valor;
      const char* sql;
    } casos[] = {{0.5, "0.5"}, {Money::Parse("-1.25").value(), "-1.25"}, {true, "1"}, {false, "0"},
                 {"getdate()", "getdate()"}, {"'N'", "'N'"}};
    // Numbers keep the point and booleans become 1 or 0. Text goes in unchanged, so a character
    // default must bring its own quotes, as 'N' does.
    for (auto& c : casos)
      EXPECT_EQ(SentenciaAddField("T", "C", "X", false, c.valor),
                std::string("ALTER TABLE dbo.T ADD C X Not Null  CONSTRAINT DF_T_C DEFAULT (") + c.sql + ")")
          << c.sql;
    ConfigRegional() = antes;
  }
  EsquemaFalso db;
  Respuestas r{{4}, {}};
  db.fallasEjecutar = 1;
  AddField(db, "T", "C", "INT", true, std::nullopt, r.Manejador());
  // The failed attempt records nothing, so the single statement comes from the retry that answer 4
  // caused.
  EXPECT_EQ(db.ejecutadas, std::vector<std::string>{"ALTER TABLE dbo.T ADD C INT Null "});
  EXPECT_EQ(r.rutinas, std::vector<std::string>{"errAddField"});
}

TEST(VerCampoDB, AddsAMissingColumnOfAnExistingTableOnly) {
  struct C {
    const char* tabla;
    const char* campo;
    bool agregar;
    const char* proveedor;
    bool agrega;
  } casos[] = {
      {"MA_CUENTAS", "SALDO", true, "SQLOLEDB", true},     {"MA_CUENTAS", "CODIGO", true, "SQLOLEDB", false},
      {"NO_EXISTE", "SALDO", true, "SQLOLEDB", false},     {"MA_CUENTAS", "SALDO", false, "SQLOLEDB", false},
      {"MA_CUENTAS", "SALDO", true, "OraOLEDB.Oracle.1", false},
  };
  for (auto& c : casos) {
    EsquemaFalso db;
    Respuestas r;
    // The answer is True in each row, whether or not a column was added, so the recorded
    // statements are what tells the rows apart.
    EXPECT_TRUE(VerCampoDB(db, c.tabla, c.campo, "KES", c.proveedor, r.Manejador(), c.agregar, "MONEY", false,
                           Variant("0")));
    std::vector<std::string> esperado;
    if (c.agrega)
      esperado.push_back("ALTER TABLE dbo.MA_CUENTAS ADD SALDO MONEY Not Null  CONSTRAINT DF_MA_CUENTAS_SALDO DEFAULT (0)");
    EXPECT_EQ(db.ejecutadas, esperado) << c.tabla << " " << c.campo;
  }
}
