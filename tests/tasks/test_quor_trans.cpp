// Copies of tasks and business units into the technical-service database.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/ado/ado.h"
#include "records/cuentas.h"
#include "records/numeracion.h"
#include "startup/estado.h"
#include "tasks/quor_trans.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;
namespace ado = kes::ado;

namespace {

// Configurar stores this text as the S.A.T. password and SinClaveALaVista then searches the boxes
// and the log for it, so it has to be distinctive enough not to turn up there by chance.
constexpr const char* kClaveSat = "Cl4v3S4t";
// Compared whole with the second box of a failed connection, so a change of one character in the
// routine's message shows up as a failure.
constexpr const char* kMensajeSinSat =
    "No se pudo conectar a la Base de Datos S.A.T., por favor, verifique la configuración del Sistema...";

// The thirteen columns kept in step.
const std::vector<std::string> kColumnas{"IDTAREA",  "Descripcion", "HorasEstimadas", "ValorHora",     "modificavalor",
                                         "Exento",   "IdTecnico",   "pidedatosadic",  "TasaIVA",       "descripcionadicional",
                                         "Segundos", "VALORCOSTO",  "HabilitarPara"};

// Works with two databases in the test's own folder: EMPRESA behind gDbDll(), which holds the SAT_
// keys and the source rows, and SAT behind gDbDllSat(), which receives the copies. The
// configuration table and ConectadoSAT outlive a test, so both are cleared on the way in and on
// the way out.
struct TransferenciaSAT : BaseDll {
  std::optional<std::string> tempPrevio;

  TransferenciaSAT() {
    // Copied into a string before setenv runs, because the pointer from getenv may stop being
    // valid once the variable is changed.
    if (const char* t = std::getenv("TEMP")) tempPrevio = t;
    // Log() looks for KSERR.LOG in this folder, so TEMP has to point here before a routine under
    // test writes an error.
    setenv("TEMP", carpeta.Ruta().c_str(), 1);
    gTablaConfig.clear();
    QuorTrans::ConectadoSAT = false;
  }
  ~TransferenciaSAT() override {
    // A TEMP that did not exist is removed again rather than left empty, since programs can tell
    // the two apart.
    if (tempPrevio) setenv("TEMP", tempPrevio->c_str(), 1);
    else unsetenv("TEMP");
    gTablaConfig.clear();
    QuorTrans::ConectadoSAT = false;
  }

  // The main instance on the demo database, with extra SQL run after the seed.
  DB_Dll& Principal(const std::string& extra = "") {
    // The order matters: the schema creates the tables, the seed fills them, and the extra script
    // comes last so that it can add rows or even drop and rebuild a table.
    std::vector<std::string> scripts{(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                     (CarpetaFuentes() / "db" / "demo.sql").string()};
    if (!extra.empty()) {
      scripts.push_back(carpeta.Archivo("extra.sql"));
      // The stream is a temporary, destroyed at the end of this statement, so the script is
      // flushed and closed before the database is built from it.
      std::ofstream(scripts.back()) << extra;
    }
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"), scripts);
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA");
    db.OpenServerADODB(false, ado::adUseClient, "", true, true);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a reference.
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  // Deletes before inserting, so exactly one row holds the key whether or not the seed already had
  // it, and a test may set the same key again.
  static void Clave(const std::string& clave, const std::string& valor) {
    gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    gDbDll().gCnn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES ('SAT', '" +
                          clave + "', '" + valor + "', '', 0)");
  }

  // The blanks around the server and the user are deliberate: OpensWithTrimmedKeysAndLongTimeOut
  // expects both values to arrive without them.
  void Configurar(const std::string& base) {
    Clave("SAT_SERVIDOR", " sqlite:" + carpeta.Ruta().string() + " ");
    Clave("SAT_BASEDEDATOS", base);
    Clave("SAT_USUARIO", " tecnico ");
    Clave("SAT_PASSWORD", kClaveSat);
  }

  // Main demo database and an empty S.A.T. database, connected.
  DB_Dll& Conectado(const std::string& extra = "") {
    // The main database must be open before the keys can be stored in it, and SAT must exist
    // before ConectarSAT, which fails on a missing database.
    Principal(extra);
    CrearBase("SAT");
    Configurar("SAT");
    QuorTrans::ConectarSAT();
    EXPECT_TRUE(QuorTrans::ConectadoSAT);
    return gDbDllSat();
  }

  // The columns of one row as texts ("<null>" for Null); empty when there is no row.
  static std::vector<std::string> Fila(DB_Dll& db, const std::string& sql, const std::vector<std::string>& columnas) {
    std::vector<std::string> out;
    ado::Recordset rs = db.gCnn.Execute(sql);
    // Reads the first row only, so the query has to select a single one for the result to be
    // definite.
    if (!rs.Eof())
      for (auto& c : columnas) {
        const Variant& v = rs(c).Value();
        out.push_back(v.IsNull() ? "<null>" : v.ToText());
      }
    rs.Close();
    return out;
  }
  // The code is compared as stored, padded with blanks on the left to four characters: task 7 is
  // asked for as "   7". The result follows the order of kColumnas, so index 1 is the description.
  static std::vector<std::string> Tarea(DB_Dll& db, const std::string& codigo) {
    return Fila(db, "SELECT * FROM V_TA_LABORES WHERE IdTarea = '" + codigo + "'", kColumnas);
  }

  // A missing file gives an empty text, not an error. A search that must find nothing therefore
  // also passes when no log was written.
  std::string Log() const {
    std::ifstream in(carpeta.Archivo("KSERR.LOG"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void SinClaveALaVista() const {
    for (auto& c : guion.Cajas()) {
      EXPECT_EQ(c.prompt.find(kClaveSat), std::string::npos) << c.prompt;
      EXPECT_EQ(c.titulo.find(kClaveSat), std::string::npos) << c.titulo;
    }
    EXPECT_EQ(Log().find(kClaveSat), std::string::npos);
  }
};

// ---- Connection ----

TEST_F(TransferenciaSAT, BlankServerTriesNothing) {
  Principal();
  // The first pass leaves SAT_SERVIDOR as the scripts set it; the second stores three blanks,
  // which must count as no server too.
  for (const char* servidor : {"", "   "}) {
    if (*servidor) Clave("SAT_SERVIDOR", servidor);
    Clave("SAT_BASEDEDATOS", "SAT");
    // Set to true beforehand so that the false below proves ConectarSAT clears the flag itself,
    // even when it has nothing to connect to.
    QuorTrans::ConectadoSAT = true;
    QuorTrans::ConectarSAT();
    EXPECT_FALSE(QuorTrans::ConectadoSAT);
    EXPECT_FALSE(gDbDllSat().gOpenFlag);
    EXPECT_EQ(gDbDllSat().gServidor, "");
  }
  // A blank server is treated as a service not in use, so the operator gets no message.
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(TransferenciaSAT, OpensWithTrimmedKeysAndLongTimeOut) {
  DB_Dll& sat = Conectado();
  EXPECT_EQ(sat.gServidor, "sqlite:" + carpeta.Ruta().string());
  EXPECT_EQ(sat.gDBName, "SAT");
  EXPECT_EQ(sat.gUsuario, "tecnico");
  EXPECT_EQ(sat.gUserPassWord, kClaveSat);
  EXPECT_EQ(sat.gProveedor, gDbDll().gProveedor);
  EXPECT_EQ(sat.gCnn.CommandTimeout(), 360);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(TransferenciaSAT, MissingDatabaseIsReportedWithoutThePassword) {
  Conectado();
  // Each run reads the keys again: a database that does not exist ends the connection.
  Clave("SAT_BASEDEDATOS", "NOEXISTE");
  // Answers are queued before the call, one for each box: No to the connection error, then OK to
  // the notice that follows it.
  guion.Responder(vb::No).Responder(vb::OK);
  QuorTrans::ConectarSAT();
  EXPECT_FALSE(QuorTrans::ConectadoSAT);
  // Fatal, because the lines below index both boxes.
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Cajas()[0].titulo, " Error de Conexion a Base de Datos");
  EXPECT_EQ(guion.Cajas()[1].prompt, kMensajeSinSat);
  EXPECT_EQ(guion.Cajas()[1].estilo, vb::OKOnly | vb::Critical);
  EXPECT_EQ(guion.Cajas()[1].titulo, "Aviso al Operador");
  SinClaveALaVista();
}

// ---- Tasks ----

TEST_F(TransferenciaSAT, TaskOverwritesItsColumnsAndKeepsTheOthers) {
  DB_Dll& sat = Conectado();
  DB_Dll& principal = gDbDll();
  // The row already exists with other values. ValorHora2 is not in kColumnas, so its 555 must
  // survive the copies, while the listed columns take the main database's values.
  sat.gCnn.Execute(
      "INSERT INTO V_TA_LABORES (IdTarea, Descripcion, ValorHora, ValorHora2, Exento, ModificaValor, PideDatosAdic, "
      "HabilitarPara) VALUES ('   7', 'Vieja', 1, 555, 1, 1, 0, 'T')");

  // The code comes with stray blanks and must still find "   7": it is trimmed and padded again to
  // the key's width.
  QuorTrans::TransfiereTareaSAT(" 7 ", true);
  EXPECT_EQ(Tarea(sat, "   7"), Tarea(principal, "   7"));
  EXPECT_EQ(Fila(sat, "SELECT ValorHora2 FROM V_TA_LABORES WHERE IdTarea = '   7'", {"ValorHora2"}),
            std::vector<std::string>{"555"});

  // Changes the source after the first copy, so the second one must refresh a row it wrote itself.
  principal.gCnn.Execute(
      "UPDATE V_TA_LABORES SET Descripcion = 'Caldera mural', ValorHora = 31000, Exento = 1, HabilitarPara = 'C', "
      "HorasEstimadas = 200 WHERE IdTarea = '   7'");
  QuorTrans::TransfiereTareaSAT("7", true);
  EXPECT_EQ(Tarea(sat, "   7"), Tarea(principal, "   7"));
  EXPECT_EQ(Tarea(sat, "   7")[1], "Caldera mural");
  EXPECT_EQ(Fila(sat, "SELECT ValorHora2 FROM V_TA_LABORES WHERE IdTarea = '   7'", {"ValorHora2"}),
            std::vector<std::string>{"555"});

  // Task 3 is not yet in the S.A.T. database, so this copy inserts it, and ValorHora2, which is
  // not copied, stays Null.
  QuorTrans::TransfiereTareaSAT("3", true);
  EXPECT_EQ(Tarea(sat, "   3"), Tarea(principal, "   3"));
  EXPECT_EQ(Fila(sat, "SELECT ValorHora2 FROM V_TA_LABORES WHERE IdTarea = '   3'", {"ValorHora2"}),
            std::vector<std::string>{"<null>"});
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(TransferenciaSAT, MissingTaskAndQuotedCodes) {
  // The doubled quote is SQL's escape: the stored code is two blanks, an O and one quote, four
  // characters in all.
  DB_Dll& sat = Conectado("INSERT INTO V_TA_LABORES (IdTarea, Descripcion, ModificaValor, Exento, PideDatosAdic) "
                          "VALUES ('  O''', 'Con comilla', 0, 0, 0);");
  QuorTrans::TransfiereTareaSAT("99", true);
  // The quotes must be taken as part of the code. Read as SQL, the condition would hold for the
  // stored tasks and a row would be copied.
  QuorTrans::TransfiereTareaSAT("x' OR '1'='1", true);
  EXPECT_EQ(Contar(sat, "SELECT COUNT(*) FROM V_TA_LABORES"), 0);

  QuorTrans::TransfiereTareaSAT("O'", true);
  EXPECT_EQ(Fila(sat, "SELECT * FROM V_TA_LABORES", {"IdTarea", "Descripcion"}),
            (std::vector<std::string>{"  O'", "Con comilla"}));
  EXPECT_EQ(Contar(sat, "SELECT COUNT(*) FROM V_TA_LABORES"), 1);
  EXPECT_TRUE(guion.Cajas().empty());
}

// A server's V_TA_LABORES may allow Null flags; a Null flag must not turn into True.
TEST_F(TransferenciaSAT, FlagsNullZeroAndOne) {
  // Runs as the extra script, so only the main database gets the nullable table. Dropping it also
  // removes the demo's tasks, which leaves these four. Row 13 mixes Null, 1 and 0 to show that
  // each flag is converted on its own.
  const std::string tabla =
      "DROP TABLE V_TA_LABORES;\n"
      "CREATE TABLE V_TA_LABORES (IdTarea VARCHAR(4) COLLATE NOCASE NOT NULL, Descripcion VARCHAR(50) NULL, "
      "adicional VARCHAR(50) NULL, DescripcionAdicional VARCHAR(3000) NULL, HorasEstimadas INT NULL, "
      "Segundos FLOAT NULL, ValorHora MONEY NULL, ValorHora2 MONEY NULL, ValorCosto MONEY NULL, TasaIVA FLOAT NULL, "
      "ModificaValor BIT NULL, Exento BIT NULL, PideDatosAdic BIT NULL, IdTecnico VARCHAR(4) NULL, "
      "HabilitarPara VARCHAR(10) NULL, PRIMARY KEY (IdTarea));\n"
      "INSERT INTO V_TA_LABORES (IdTarea, Descripcion, ModificaValor, Exento, PideDatosAdic) VALUES "
      "('  10', 'Nulos', NULL, NULL, NULL), ('  11', 'Ceros', '0', '0', '0'), ('  12', 'Unos', 1, 1, 1), "
      "('  13', 'Mezcla', NULL, 1, 0);\n";
  DB_Dll& sat = Conectado(tabla);
  struct Caso {
    const char* codigo;
    std::vector<std::string> flags;  // ModificaValor, Exento, PideDatosAdic
  } casos[] = {
      {"  10", {"Falso", "Falso", "Falso"}},
      {"  11", {"Falso", "Falso", "Falso"}},
      {"  12", {"Verdadero", "Verdadero", "Verdadero"}},
      {"  13", {"Falso", "Verdadero", "Falso"}},
  };
  for (auto& c : casos) {
    QuorTrans::TransfiereTareaSAT(c.codigo, true);
    EXPECT_EQ(Fila(sat, std::string("SELECT * FROM V_TA_LABORES WHERE IdTarea = '") + c.codigo + "'",
                   {"ModificaValor", "Exento", "PideDatosAdic"}),
              c.flags)
        << c.codigo;
  }
  // Null amounts and rates stay Null; a Null text column arrives empty.
  EXPECT_EQ(Fila(sat, "SELECT * FROM V_TA_LABORES WHERE IdTarea = '  10'",
                 {"HorasEstimadas", "ValorHora", "TasaIVA", "IdTecnico", "HabilitarPara"}),
            (std::vector<std::string>{"<null>", "<null>", "<null>", "", ""}));
  EXPECT_TRUE(guion.Cajas().empty());
}

// The update fails once: the general dialog names the routine; the answer decides.
TEST_F(TransferenciaSAT, FailingUpdateGoesToTheGeneralDialog) {
  // Ignore gives up the copy and leaves no row; Retry runs the update again and succeeds, since
  // the injected failure strikes once; Abort leaves no row either.
  struct Caso {
    int respuesta;
    long filas;  // rows in the S.A.T. database afterwards
  } casos[] = {{vb::Ignore, 0}, {vb::Retry, 1}, {vb::Abort, 0}};
  DB_Dll& sat = Conectado();
  for (auto& c : casos) {
    // Empties the table so that the count below belongs to this answer alone. It has to come
    // before the failure is armed, because it is a database call itself.
    sat.gCnn.Execute("DELETE FROM V_TA_LABORES");
    // The boxes pile up over the loop, so each case checks for one more than before.
    const size_t antes = guion.Cajas().size();
    // The description carries the connection string, as a provider's may.
    ado::inyector::Fallo f{err::EFail, 0, "HY000", "Fallo de escritura en " + sat.gConnString};
    // Two opens and then the update.
    ado::inyector::FallarLlamada(3, f);
    guion.Responder(c.respuesta);
    QuorTrans::TransfiereTareaSAT("7", true);
    ASSERT_EQ(guion.Cajas().size(), antes + 1) << c.respuesta;
    const auto& caja = guion.Ultima();
    EXPECT_NE(caja.prompt.find("Fallo de escritura en"), std::string::npos);
    EXPECT_NE(caja.titulo.find(" - TransfiereTareaSAT"), std::string::npos) << caja.titulo;
    EXPECT_EQ(caja.estilo, vb::AbortRetryIgnore | vb::Critical);
    EXPECT_EQ(Contar(sat, "SELECT COUNT(*) FROM V_TA_LABORES"), c.filas) << c.respuesta;
    // No failure is still armed, so the injected one was used up by this case and cannot reach the
    // next.
    EXPECT_EQ(ado::inyector::LlamadasPendientes(), -1);
  }
  // Also proves that the log was written, without which the password search below would pass on an
  // empty text.
  EXPECT_NE(Log().find("Rutina: - TransfiereTareaSAT"), std::string::npos);
  SinClaveALaVista();
  // Nothing was left pending: the next copy works.
  QuorTrans::TransfiereTareaSAT("7", true);
  EXPECT_EQ(Tarea(sat, "   7"), Tarea(gDbDll(), "   7"));
}

// ---- Business units ----

TEST_F(TransferenciaSAT, BusinessUnitAddedOnlyWhenMissing) {
  DB_Dll& sat = Conectado();
  // A name different from the main database's, to show that an existing unit is left alone,
  // whereas a task is overwritten.
  sat.gCnn.Execute("INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   1', 'Nombre anterior')");
  const std::vector<std::string> cols{"Codigo", "Descripcion"};
  auto unidad = [&](const char* codigo) {
    return Fila(sat, std::string("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE Codigo = '") + codigo + "'", cols);
  };

  QuorTrans::TransfiereUnidadNegocioSAT("1", true);
  EXPECT_EQ(unidad("   1"), (std::vector<std::string>{"   1", "Nombre anterior"}));

  // The code is accepted clean or with blanks around it, and under both values of the second
  // argument; either way the unit is stored as "   2".
  struct Caso {
    const char* codigo;
    bool exacto;
  } casos[] = {{"2", true}, {" 2 ", false}};
  for (auto& c : casos) {
    // Removed before each case, as a unit left by the previous one would make the copy do nothing
    // and the check pass regardless.
    sat.gCnn.Execute("DELETE FROM V_TA_UnidadNegocio WHERE Codigo = '   2'");
    QuorTrans::TransfiereUnidadNegocioSAT(c.codigo, c.exacto);
    EXPECT_EQ(unidad("   2"), (std::vector<std::string>{"   2", "Sucursal Rosario"})) << c.codigo;
  }

  // Neither an unknown code nor a lone quote adds a row or shows a box: the count stays at units 1
  // and 2.
  QuorTrans::TransfiereUnidadNegocioSAT("9", true);
  QuorTrans::TransfiereUnidadNegocioSAT("'", false);
  EXPECT_EQ(Contar(sat, "SELECT COUNT(*) FROM V_TA_UnidadNegocio"), 2);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(TransferenciaSAT, FailingUnitInsertGoesToTheGeneralDialog) {
  DB_Dll& sat = Conectado();
  // As with the tasks, the third call is the one that writes, so the failure hits the insert.
  ado::inyector::FallarLlamada(3, {err::EFail, 0, "HY000", "Fallo de escritura"});
  guion.Responder(vb::Ignore);
  QuorTrans::TransfiereUnidadNegocioSAT("2", true);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find(" - TransfiereUnidadNegocioSAT"), std::string::npos);
  EXPECT_EQ(Contar(sat, "SELECT COUNT(*) FROM V_TA_UnidadNegocio"), 0);
  // The same copy now succeeds, which shows that the ignored failure left nothing behind to block
  // it.
  QuorTrans::TransfiereUnidadNegocioSAT("2", true);
  EXPECT_EQ(Contar(sat, "SELECT COUNT(*) FROM V_TA_UnidadNegocio"), 1);
}

// The module state of the services above start-up goes back with the login state.
TEST(EstadoModulos, TheLoginResetAlsoClearsTheLevelsTheTalonarioAndTheServiceLink) {
  // Each value differs from its cleared state, so the checks after the reset cannot pass by
  // accident.
  DigitosNivel[1] = 2;
  LargoNivel[6] = 12;
  gTalonarioActual = 7;
  QuorTrans::ConectadoSAT = true;
  // Written through the short name and read through gEstadoLogin: both must be the same storage,
  // or the reset would clear a copy and leave the one in use.
  EXPECT_EQ(gEstadoLogin.Modulos.LargoNivel[6], 12) << "the names are the fields";
  ReiniciarEstadoLogin();
  EXPECT_EQ(DigitosNivel[1], 0);
  EXPECT_EQ(LargoNivel[6], 0);
  EXPECT_EQ(gTalonarioActual, 0);
  EXPECT_FALSE(QuorTrans::ConectadoSAT);
}

}  // namespace
