// Replication of a saved or deleted record to the points of sale and the company group.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "common/programa.h"
#include "records/replicacion.h"
#include "tests/records/base_replicacion.h"

using namespace kes;
using namespace kes::test;
using namespace kes::ModNegocio;

namespace {

// SinClaves searches boxes, error records and the log for these two spellings, so each must be a
// text that nothing else would print. The first goes into kes.ini, the second into the Password
// column of point of sale 1.
constexpr const char* kClaveGrupo = "Gr0up0-S3creto";
constexpr const char* kClavePV = "PvCl4ve";
// The demo's own failure reasons give way to a table of the test's.
constexpr const char* kMotivos =
    "DROP TABLE IF EXISTS V_TA_MOTIVOSFALLA;\n"
    "CREATE TABLE V_TA_MOTIVOSFALLA (IdMotivo VARCHAR(4) NOT NULL PRIMARY KEY, Descripcion VARCHAR(40) NULL);\n";

// The leading blanks are part of the key. Run against a copy, the count is 1 once the task has
// arrived and 0 while it is absent.
const char* kTarea = "SELECT COUNT(*) FROM V_TA_LABORES WHERE IdTarea = '   7'";
const std::string kSinPV3 = "No se pudo conectar al Punto de ventas PV Caido";
const std::string kSinPV4 = "No se pudo conectar al Punto de ventas PV Sin Server";

// Clave and Grupo are static because the ReplicaEnGrupo test calls them without an object of this
// fixture.
struct Replicacion : BaseReplicacion {
  // Points of sale 1 (reachable, through "pv/sqlite:1433"), 2 (reachable, tables excluded,
  // articles flag Null), 3 (unreachable), 4 (no server), 5 (inactive); the group GRUPO.
  void Preparar(const std::string& extraCopias = "") {
    // The demo's points of sale are deleted first, so only these five rows are served. CONECTADO
    // starts at 0 for the reachable 1 and at 1 for the unreachable 3, which makes a change in
    // either direction visible afterwards.
    Principal(std::string(kMotivos) +
              "INSERT INTO V_TA_MOTIVOSFALLA VALUES ('  M1', 'Rotura');\n"
              "DELETE FROM V_TA_TPV;\n"
              "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, Usuario, Password, INTERNET, BAJA,"
              " CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, OL_ExceptoTablas) VALUES"
              " ('   1', 'PV Uno', 'pv/sqlite:1433', 'PV1', 'replica', '" + std::string(kClavePV) + "', 0, 0, 0, 0, 0, 0, 0),"
              " ('   2', 'PV Dos', ' sqlite ', 'PV2', 'replica', '', 0, 0, 1, NULL, 1, 1, 1),"
              " ('   3', 'PV Caido', 'sqlite', 'NOEXISTE', 'replica', '', 0, 0, 1, 0, 0, 0, 0),"
              " ('   4', 'PV Sin Server', '', 'PV1', 'replica', '', 0, 0, 1, 0, 0, 0, 0),"
              " ('   5', 'PV Web', 'sqlite', 'PV1', 'replica', '', 1, 0, 1, 0, 0, 0, 0);\n");
    // NOEXISTE is left out on purpose: point of sale 3 names it, and the missing database is what
    // makes it unreachable. The counts of exactly 0 or 1 in the tests need copies that start
    // without the replicated rows.
    for (const char* b : {"PV1", "PV2", "GRUPO"}) CrearCon(b, false, kMotivos + extraCopias);
    Grupo("0", "V_TA_LABORES|V_TA_MOTIVOSFALLA|", "111", "sqlite:1433", "GRUPO", "grupo");
    std::string ini = programa::CarpetaConfiguracion() + "/kes.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // chmod restricts it to its owner.
    std::ofstream(ini) << "[Grupo]\nClave=" << kClaveGrupo << "\n";
    chmod(ini.c_str(), 0600);
  }
  // Deleting before inserting leaves one row per key, so a test can call this again to override
  // what Preparar wrote. The arguments are pasted into the SQL as they come and must not contain a
  // single quote.
  static void Clave(const std::string& clave, const std::string& valor, const std::string& aux = "") {
    gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    gDbDll().gCnn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES"
                          " ('GRUPO', '" + clave + "', '" + valor + "', '" + aux + "', 0)");
  }
  // The table list travels in ValorAux with Valor left empty, unlike the other five settings. Each
  // name in the list ends with a bar, and a name without it does not match.
  static void Grupo(const std::string& deshabilitado, const std::string& tablas, const std::string& tipos,
                    const std::string& servidor, const std::string& base, const std::string& usuario) {
    Clave("GRP_DESHABILITADO", deshabilitado);
    Clave("GRP_TABLAS", "", tablas);
    Clave("GRP_TIPOS", tipos);
    Clave("GRP_SERVER", servidor);
    Clave("GRP_BASE", base);
    Clave("GRP_USER", usuario);
  }
  // Rows of the copy that meet the condition (-1 when the copy cannot be read).
  long Filas(const std::string& base, const std::string& sql) {
    DB_Dll& db = gDbDllEstad();  // a spare instance to read the copies
    // gOpenFlag is cleared by hand beside each close. It is read after the open to tell whether
    // that worked, so a value left over from an earlier copy would pass for success.
    if (db.gOpenFlag) db.gCnn.Close();
    db.gOpenFlag = false;
    Credenciales(db, base);
    db.OpenServerADODB(false, ado::adUseClient, "", false, false);
    if (!db.gOpenFlag) return -1;
    long n = Contar(db, sql);
    db.gCnn.Close();
    db.gOpenFlag = false;
    return n;
  }
  // The list holds all boxes since the test began and is not emptied between replications, so a
  // later step has to look at the last one or compare sizes.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> r;
    for (const auto& c : guion.Cajas()) r.push_back(c.prompt);
    return r;
  }
  // Both the statement and the description of each error record are checked, because a password
  // could travel in either one.
  void SinClaves() const {
    for (const auto& c : guion.Cajas())
      for (const char* k : {kClaveGrupo, kClavePV}) {
        EXPECT_EQ(c.prompt.find(k), std::string::npos) << c.prompt;
        EXPECT_EQ(c.titulo.find(k), std::string::npos) << c.titulo;
      }
    for (const auto& a : AuxErr())
      for (const char* k : {kClaveGrupo, kClavePV}) {
        EXPECT_EQ(a.sql.find(k), std::string::npos);
        EXPECT_EQ(a.descripcion.find(k), std::string::npos);
      }
    for (const char* k : {kClaveGrupo, kClavePV}) EXPECT_EQ(LogKSERR().find(k), std::string::npos);
  }
  // One replication that goes through the points of sale shows two boxes, one for number 3 and one
  // for number 4, so veces = 1 queues two answers. They must be queued before ReplicaTabla runs.
  void EsperarInalcanzables(int veces) {
    for (int i = 0; i < 2 * veces; ++i) guion.Responder(vb::OK);
  }
  // PV1 holds the task already and has a column the main database lacks: its update fails at
  // run time, and the general dialog's answer decides what follows.
  long GrupoTrasErrorEnPV1(int respuesta) {
    Preparar();
    DB_Dll& db = gDbDllEstad();
    Credenciales(db, "PV1");
    db.OpenServerADODB(false, ado::adUseClient, "", false, false);
    db.gCnn.Execute("ALTER TABLE V_TA_LABORES ADD COLUMN SOLO_COPIA VARCHAR(5) NULL");
    // With the row already present, the save takes the update path instead of inserting.
    db.gCnn.Execute("INSERT INTO V_TA_LABORES (IdTarea, Descripcion) VALUES ('   7', 'vieja')");
    db.gCnn.Close();
    db.gOpenFlag = false;
    guion.Responder(respuesta);
    // After Ignore the loop goes on to points of sale 3 and 4, whose boxes need answers too. After
    // Abort they are not reached, so nothing more is queued.
    if (respuesta == vb::Ignore) EsperarInalcanzables(1);
    ReplicaTabla("V_TA_LABORES", 1, "'   7'");
    EXPECT_NE(guion.Cajas().front().titulo.find("Aviso al operador!!! - 2"), std::string::npos)
        << guion.Cajas().front().titulo;
    // The group is served last, so 1 here means the replication ran to its end and 0 that it
    // stopped at PV1.
    return Filas("GRUPO", kTarea);
  }
};

TEST_F(Replicacion, ASavedTaskReachesTheCopiesItIsMeantFor) {
  Preparar();
  // Taken before any replication, to show at the end that operation 3 deletes from the copies and
  // leaves the main database as it was.
  const long principal = Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_LABORES");
  EsperarInalcanzables(1);
  ReplicaTabla("V_TA_LABORES", 1, "'   7'");
  EXPECT_EQ(Prompts(), (std::vector<std::string>{kSinPV3, kSinPV4}));
  for (const auto& c : guion.Cajas()) {
    EXPECT_EQ(c.titulo, "Aviso al operador");
    EXPECT_EQ(c.estilo, vb::OKOnly | vb::Information);
  }
  EXPECT_EQ(Filas("PV1", kTarea), 1);
  // PV2 can be reached, but its OL_ExceptoTablas is 1, so the task is withheld from it.
  EXPECT_EQ(Filas("PV2", kTarea), 0);
  EXPECT_EQ(Filas("GRUPO", kTarea), 1);
  EXPECT_EQ(gDbDllGrupo().gServidor, "sqlite");  // "sqlite:1433", the group served last
  EXPECT_EQ(gDbDllGrupo().gDBName, "GRUPO");
  // The result of each contact is written back: 3 drops from 1 to 0 and 1 rises from 0. Number 4
  // has no server to try and keeps its 1.
  EXPECT_EQ(Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_TPV WHERE CODIGO = '   3' AND CONECTADO = 0"), 1);
  EXPECT_EQ(Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_TPV WHERE CODIGO = '   1' AND CONECTADO <> 0"), 1);
  EXPECT_EQ(Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_TPV WHERE CODIGO = '   4' AND CONECTADO <> 0"), 1);
  EXPECT_FALSE(gDbDllRemota().gOpenFlag);

  EsperarInalcanzables(1);
  // Operation 3 deletes. It needs its own pair of answers, since the unreachable points of sale
  // are reported again.
  ReplicaTabla("V_TA_LABORES", 3, "'   7'");
  EXPECT_EQ(Filas("PV1", kTarea), 0);
  EXPECT_EQ(Filas("GRUPO", kTarea), 0);
  EXPECT_EQ(Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_LABORES"), principal);
  EXPECT_TRUE(AuxErr().empty());
  SinClaves();
}

TEST_F(Replicacion, PointsOfSaleInCodeOrderThenTheGroup) {
  // Every copy refuses the insert with its own name, so the boxes record the order served.
  Preparar();
  for (const char* b : {"PV1", "PV2", "GRUPO"}) {
    DB_Dll& db = gDbDllEstad();
    Credenciales(db, b);
    db.OpenServerADODB(false, ado::adUseClient, "", false, false);
    db.gCnn.Execute(std::string("CREATE TRIGGER rechazo BEFORE INSERT ON TA_CONFIGURACION BEGIN SELECT RAISE(ABORT, 'copia ") +
                    b + "'); END");
    db.gCnn.Close();
    db.gOpenFlag = false;
  }
  // The list now names only TA_CONFIGURACION, so the group takes part in this replication. The row
  // sent, GRP_TIPOS, is one that this same call has just written.
  Grupo("0", "TA_CONFIGURACION|", "111", "sqlite", "GRUPO", "grupo");
  // Five answers for five boxes: three refused inserts and two failed connections.
  for (int i = 0; i < 5; ++i) guion.Responder(vb::OK);
  ReplicaTabla("TA_CONFIGURACION", 1, "'GRP_TIPOS'");
  auto p = Prompts();
  ASSERT_EQ(p.size(), 5u);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
  // rest of the driver's message is left open.
  EXPECT_EQ(p[0].rfind("Error en base de datos copia PV1", 0), 0u) << p[0];
  EXPECT_EQ(p[1].rfind("Error en base de datos copia PV2", 0), 0u) << p[1];  // configuration: flags not read
  EXPECT_EQ(p[2], kSinPV3);
  EXPECT_EQ(p[3], kSinPV4);
  EXPECT_EQ(p[4].rfind("Error en base de datos copia GRUPO", 0), 0u) << p[4];
  // Only the three refused inserts leave an error record. A point of sale that cannot be reached
  // gives a box and no record.
  EXPECT_EQ(AuxErr().size(), 3u);
  SinClaves();
}

TEST_F(Replicacion, Categories) {
  Preparar();
  // Accounts, under the administrator prefix: PV1 and PV4 (no server) are the only ones not excluded.
  std::string codigo = Valor(gDbDll(), "SELECT MIN(Codigo) FROM MA_CUENTAS").Texto();
  ASSERT_FALSE(codigo.empty());
  EsperarInalcanzables(1);
  ReplicaTabla("@admin_MA_CUENTAS", 1, "'" + codigo + "'");
  EXPECT_EQ(Filas("PV1", "SELECT COUNT(*) FROM MA_CUENTAS"), 1);
  EXPECT_EQ(Filas("PV2", "SELECT COUNT(*) FROM MA_CUENTAS"), 0);
  // MA_CUENTAS is not in GRP_TABLAS, so the group gets nothing although the points of sale do.
  EXPECT_EQ(Filas("GRUPO", "SELECT COUNT(*) FROM MA_CUENTAS"), 0);

  // Articles reach the point of sale whose articles flag is Null.
  std::string articulo = Valor(gDbDll(), "SELECT MIN(IdArticulo) FROM V_MA_ARTICULOS").Texto();
  EsperarInalcanzables(1);
  ReplicaTabla("V_MA_ARTICULOS", 1, "'" + articulo + "'");
  EXPECT_EQ(Filas("PV1", "SELECT COUNT(*) FROM V_MA_ARTICULOS"), 1);
  EXPECT_EQ(Filas("PV2", "SELECT COUNT(*) FROM V_MA_ARTICULOS"), 1);

  // A table of no category: no point-of-sale test; its key value has no column name.
  Ejecutar(gDbDll(), "UPDATE V_TA_TPV SET CONECTADO = 1");
  guion.Responder(vb::OK);
  // With no column name to pair with '  M1', no condition can be built. The row is refused with
  // one box and one error record instead of being sent unfiltered.
  ReplicaTabla("V_TA_MOTIVOSFALLA", 1, "'  M1'");
  EXPECT_EQ(Prompts().back(), "No se replicó V_TA_MOTIVOSFALLA: el registro no tiene clave");
  EXPECT_EQ(AuxErr().size(), 1u);
  // All flags were set to 1 just before, so a single attempt on the unreachable number 3 would
  // have left a 0 here.
  EXPECT_EQ(Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_TPV WHERE CONECTADO = 0"), 0);
  const size_t cajas = guion.Cajas().size();
  // Six empty key values come first, then the condition itself in the last argument. That replaces
  // the missing column name, and the same row now reaches the group without a box.
  ReplicaTabla("V_TA_MOTIVOSFALLA", 1, "", "", "", "", "", "", "IdMotivo = '  M1'");
  EXPECT_EQ(guion.Cajas().size(), cajas);
  EXPECT_EQ(Filas("GRUPO", "SELECT COUNT(*) FROM V_TA_MOTIVOSFALLA WHERE IdMotivo = '  M1'"), 1);
  EXPECT_EQ(Filas("PV1", "SELECT COUNT(*) FROM V_TA_MOTIVOSFALLA"), 0);
  SinClaves();
}

TEST_F(Replicacion, OperationsTwoActsAsOneOthersWriteNothing) {
  Preparar();
  // These operations run before operation 2 because they expect copies that do not hold the task
  // yet. The unreachable points of sale are still given answers for each round.
  for (long op : {0L, 4L}) {
    EsperarInalcanzables(1);
    ReplicaTabla("V_TA_LABORES", op, "'   7'");
    EXPECT_EQ(Filas("PV1", kTarea), 0) << op;
    EXPECT_EQ(Filas("GRUPO", kTarea), 0) << op;
  }
  EsperarInalcanzables(1);
  ReplicaTabla("V_TA_LABORES", 2, "'   7'");
  EXPECT_EQ(Filas("PV1", kTarea), 1);
  EXPECT_EQ(Filas("GRUPO", kTarea), 1);
}

TEST_F(Replicacion, AGroupThatCannotBeOpenedIsReportedOnce) {
  Preparar();
  // No database called NOGRUPO is created, so opening the group fails after the points of sale
  // have been served.
  Grupo("0", "V_TA_LABORES|", "111", "sqlite", "NOGRUPO", "grupo");
  const long aux = static_cast<long>(AuxErr().size());
  EsperarInalcanzables(1);
  guion.Responder(vb::OK);  // the data layer's connection error
  ReplicaTabla("V_TA_LABORES", 1, "'   7'");
  // Two boxes come from points of sale 3 and 4 and one from the group. PV1 keeps the task it
  // received earlier in the run.
  EXPECT_EQ(guion.Cajas().size(), 3u);
  EXPECT_EQ(Filas("PV1", kTarea), 1);
  EXPECT_EQ(static_cast<long>(AuxErr().size()), aux);
  SinClaves();
}

TEST_F(Replicacion, ACopyWithoutTheTableDoesNotStopTheOthers) {
  Preparar();
  DB_Dll& db = gDbDllEstad();
  Credenciales(db, "PV1");
  db.OpenServerADODB(false, ado::adUseClient, "", false, false);
  db.gCnn.Execute("DROP TABLE V_TA_LABORES");
  db.gCnn.Close();
  db.gOpenFlag = false;
  // Answers are used in the order queued, so this one must come before those for 3 and 4. Abort
  // here ends only PV1's turn, and the group is still served.
  guion.Responder(vb::Abort);  // the data layer's report of PV1's refused existence test
  EsperarInalcanzables(1);
  ReplicaTabla("V_TA_LABORES", 1, "'   7'");
  ASSERT_EQ(guion.Cajas().size(), 3u);
  EXPECT_NE(guion.Cajas()[0].titulo.find("AbrirRecordset"), std::string::npos) << guion.Cajas()[0].titulo;
  EXPECT_EQ(Filas("GRUPO", kTarea), 1);
  EXPECT_TRUE(AuxErr().empty());
}

TEST_F(Replicacion, AbortOfARunTimeErrorLeavesTheRestUnserved) {
  EXPECT_EQ(GrupoTrasErrorEnPV1(vb::Abort), 0);
  // The general dialog is the only box, since Abort stops the run before the connections to 3 and
  // 4 are tried.
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(Replicacion, IgnoreOfARunTimeErrorGoesOnWithTheNextCopies) {
  EXPECT_EQ(GrupoTrasErrorEnPV1(vb::Ignore), 1);
  // The dialog for PV1, then the boxes of 3 and 4.
  EXPECT_EQ(guion.Cajas().size(), 3u);
}

TEST_F(Replicacion, TheDemoReachesItsPointsOfSale) {
  DB_Dll& db = Principal();
  for (const char* b : {"GESTION_ROS", "GESTION_CBA"}) CrearCon(b, false);
  EXPECT_FALSE(ReplicaEnGrupo("V_TA_LABORES"));  // the demo's group is disabled
  ReplicaTabla("V_TA_LABORES", 1, "'   1'");
  EXPECT_TRUE(Prompts().empty());
  for (const char* b : {"GESTION_ROS", "GESTION_CBA"})
    EXPECT_EQ(Filas(b, "SELECT COUNT(*) FROM V_TA_LABORES WHERE IdTarea = '   1'"), 1) << b;
  // Its point of sale without a database, once active, is reported.
  Ejecutar(db, "UPDATE V_TA_TPV SET BAJA = 0 WHERE CODIGO = '   5'");
  guion.Responder(vb::OK);
  // A different task is sent this time, so the counts below cannot be met by the rows of the first
  // replication.
  ReplicaTabla("V_TA_LABORES", 1, "'   2'");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"No se pudo conectar al Punto de ventas Local Mendoza"});
  for (const char* b : {"GESTION_ROS", "GESTION_CBA"})
    EXPECT_EQ(Filas(b, "SELECT COUNT(*) FROM V_TA_LABORES WHERE IdTarea = '   2'"), 1) << b;
}

TEST(ReplicaEnGrupo, Rules) {
  struct Caso {
    const char* deshabilitado;
    const char* tablas;
    const char* tabla;
    bool resultado;
  };
  // Only the exact text "0" enables the group: a missing key, "N" and " 0" all refuse. Names match
  // without regard to case and need the closing bar, so V_TA_BANCOS at the end of a list fails.
  // The @admin_ prefix is ignored, and MA_CUENTAS_SERVICIOS passes even with an empty list.
  const Caso casos[] = {
      {nullptr, "V_TA_LABORES|", "V_TA_LABORES", false}, {"N", "V_TA_LABORES|", "V_TA_LABORES", false},
      {" 0", "V_TA_LABORES|", "V_TA_LABORES", false},    {"0", "V_TA_LABORES|", "V_TA_LABORES", true},
      {"0", "V_TA_LABORES|V_TA_BANCOS", "v_ta_labores", true},
      {"0", "V_TA_LABORES|V_TA_BANCOS", "V_TA_BANCOS", false},
      {"0", "V_TA_LABORES|", "@admin_V_TA_LABORES", true}, {"0", "V_TA_LABORES|", "V_MV_CPTE_OBSERV", true},
      {"0", "", "ma_cuentas_servicios", true},           {"0", "", "MA_CUENTAS_SERVICIOS", true},
      {"0", "", "V_MV_STATUS", false},                   {"0", "", "V_TA_LABORES", false},
  };
  // TestBody is pure virtual in gtest, so it needs a body before the fixture can be built by hand.
  // gtest does not call SetUp or TearDown on such an object.
  struct Base : BaseReplicacion {
    void TestBody() override {}
  } b;
  b.Principal();
  for (const Caso& c : casos) {
    // Each case starts without group settings, so the one with a null flag really runs with the
    // key absent.
    b.Ejecutar(gDbDll(), "DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'GRP_%'");
    if (c.deshabilitado) Replicacion::Clave("GRP_DESHABILITADO", c.deshabilitado);
    Replicacion::Clave("GRP_TABLAS", "", c.tablas);
    EXPECT_EQ(ReplicaEnGrupo(c.tabla), c.resultado) << (c.deshabilitado ? c.deshabilitado : "-") << " " << c.tablas
                                                    << " " << c.tabla;
  }
}

TEST(ArmaCondicion, Terms) {
  const Claves claves{"IdLista", "IdArticulo", "", "", "", "", "", ""};
  struct Caso {
    std::array<std::string, 6> valores;
    const char* condicion;
    const char* texto;
    bool valida;
  };
  // The text is compared exactly, including " Where" when the first value is empty and the second
  // is used. A condition that already contains "where" is taken as it stands. A value in the third
  // place has no column name, so the text becomes " WHERE  = 'z'" and is marked invalid, as is
  // having neither values nor condition.
  const Caso casos[] = {
      {{"", "'A1'"}, "", " Where IdArticulo = 'A1'", true},
      {{"1"}, "", " WHERE IdLista = 1", true},
      {{"1", "'A1'"}, "", " WHERE IdLista = 1 AND IdArticulo = 'A1'", true},
      {{"1"}, "IdLista = 1", " WHERE IdLista = 1 AND IdLista = 1", true},
      {{}, "x where IdLista = 2", "x where IdLista = 2", true},
      {{"", "", "'z'"}, "", " WHERE  = 'z'", false},
      {{}, "", "", false},
  };
  for (const Caso& c : casos) {
    CondicionFila r = ArmaCondicion(claves, c.valores, c.condicion);
    EXPECT_EQ(r.texto, c.texto);
    EXPECT_EQ(r.valida, c.valida) << c.texto;
  }
}

}  // namespace
