// Record-set writes change exactly the current row; values read stay valid; transaction guards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sqlite3.h>
#include <sys/stat.h>

#include "common/ado/sqlite_backend.h"
#include "common/ajustes.h"
#include "common/archivos_texto.h"
#include "common/programa.h"

#include "common/ado/ado.h"
#include "tests/common/ado/base_prueba.h"
#include "tests/support/testsupport.h"

using namespace kes;
using namespace kes::ado;

namespace {

// Checks that the embedded engine writes only the row it should and leaves a database file whole
// when something fails. The fixture gives each test a new database holding twin rows, so a write
// that finds its row by visible values alone would touch both. Tests edit through one Recordset
// and then count with separate queries on the same connection, where a wrongly changed twin alters
// the totals. Transaccion is tested on the same tables, alone and nested. The CrearBase and
// AperturaEmbebida tests make their own folder or base, because they replace, reconfigure or spoil
// the file itself.
class EscrituraSegura : public ::testing::Test {
 protected:
  EscrituraSegura() {
    // Two identical rows, in a table without a key, in one whose key the queries leave out, and
    // behind a view (no row identity there).
    cn.Execute("CREATE TABLE GRUPOS (Grupo VARCHAR(4), Nota VARCHAR(10))");
    cn.Execute("CREATE TABLE GRUPOS_PK (Id INT PRIMARY KEY, Grupo VARCHAR(4), Nota VARCHAR(10))");
    cn.Execute("CREATE VIEW V_GRUPOS AS SELECT Grupo, Nota FROM GRUPOS");
    cn.Execute("INSERT INTO GRUPOS (Grupo, Nota) VALUES ('A', 'x')");
    cn.Execute("INSERT INTO GRUPOS (Grupo, Nota) VALUES ('A', 'x')");
    cn.Execute("INSERT INTO GRUPOS_PK (Id, Grupo, Nota) VALUES (1, 'A', 'x')");
    cn.Execute("INSERT INTO GRUPOS_PK (Id, Grupo, Nota) VALUES (2, 'A', 'x')");
  }
  void TearDown() override { inyector::Limpiar(); }

  // The query must return at least one row; the callers pass a COUNT(*), which gives exactly one.
  long Contar(const std::string& sql) { return cn.Execute(sql)(0L).Value().ToLong(); }

  // Declared before cn, which is opened from it and has to be destroyed first.
  test::BasePrueba base{false};
  Connection cn = base.Abrir();
};

TEST_F(EscrituraSegura, UpdateAndDeleteWithoutTheFullKeyChangeOneRow) {
  for (const char* tabla : {"GRUPOS", "GRUPOS_PK"}) {
    SCOPED_TRACE(tabla);
    const std::string t = tabla;
    Recordset rs;
    // Only Grupo is selected and both rows hold 'A', so the visible values cannot tell them apart.
    rs.Open("SELECT Grupo FROM " + t + " WHERE Grupo = 'A'", cn, adOpenDynamic, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 2);
    rs("Grupo") = "B";
    rs.Update();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM " + t + " WHERE Grupo = 'B'"), 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM " + t + " WHERE Grupo = 'A'"), 1);
    // The cursor moves on to the twin. The table goes from A, A to B, A and then to B alone.
    rs.MoveNext();
    rs.Delete();
    rs.Close();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM " + t), 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM " + t + " WHERE Grupo = 'B'"), 1);
  }
}

TEST_F(EscrituraSegura, ARowAddedThroughTheRecordSetIsWrittenByItsOwnIdentity) {
  Recordset rs;
  rs.Open("SELECT Grupo FROM GRUPOS", cn, adOpenDynamic, adLockOptimistic);
  rs.AddNew();
  rs("Grupo") = "A";
  rs.Update();
  // The added row is still current after Update. Three rows now hold 'A' and only this one may
  // become 'C', hence the counts 2 and 1 below.
  rs("Grupo") = "C";
  rs.Update();
  rs.Close();
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS WHERE Grupo = 'A'"), 2);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS WHERE Grupo = 'C'"), 1);
}

TEST_F(EscrituraSegura, AWriteThatWouldChangeSeveralRowsIsRefusedAndUndone) {
  auto demasiadas = [&](bool enTransaccion) {
    Recordset rs;
    // Through the view a condition can use only the column values, and those match both twins.
    rs.Open("SELECT Grupo, Nota FROM V_GRUPOS", cn, adOpenDynamic, adLockOptimistic);
    rs("Nota") = "y";
    EXPECT_EQ(test::NumeroError([&] { rs.Update(); }), err::EFail);
    ASSERT_GT(cn.GetErrors().Count(), 0);
    EXPECT_NE(cn.GetErrors()[0].Description.find("Demasiadas filas"), std::string::npos)
        << cn.GetErrors()[0].Description;
    // Drops the pending edit of Nota, so that the Delete below is tried on an unedited row.
    rs.CancelUpdate();
    EXPECT_EQ(test::NumeroError([&] { rs.Delete(); }), err::EFail);
    rs.Close();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS WHERE Grupo = 'A' AND Nota = 'x'"), 2);
    // Undoing the refused write must not end the caller's transaction, nor leave one open when
    // there was none.
    EXPECT_EQ(cn.NivelTransaccion(), enTransaccion ? 1 : 0);
  };
  demasiadas(false);
  // Inside an open transaction only the refused write is undone.
  cn.BeginTrans();
  // This change belongs to the outer transaction and has to survive both refusals.
  cn.Execute("UPDATE GRUPOS_PK SET Nota = 'z' WHERE Id = 1");
  demasiadas(true);
  cn.CommitTrans();
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS_PK WHERE Nota = 'z'"), 1);
}

TEST_F(EscrituraSegura, AValueReadStaysValidAfterUpdateAndMove) {
  Recordset rs;
  rs.Open("SELECT Id, Grupo FROM GRUPOS_PK ORDER BY Id", cn, adOpenDynamic, adLockOptimistic);
  // Both references are read only after Update, MoveNext and Close. The first must still say 'A'
  // although the field was given 'B' in between.
  const Variant& leido = rs("Grupo");
  rs("Grupo") = "B";
  const Variant& editado = rs("Grupo");
  rs.Update();
  rs.MoveNext();
  rs.Close();
  EXPECT_EQ(leido.str(), "A");
  EXPECT_EQ(editado.str(), "B");
}

TEST_F(EscrituraSegura, TheGuardRollsBackUnlessConfirmedAndNests) {
  // Both rows start with 'x', so 0 means that nothing stayed written.
  const std::string sql = "SELECT COUNT(*) FROM GRUPOS_PK WHERE Nota <> 'x'";
  {  // scope exit
    Transaccion t(cn);
    cn.Execute("UPDATE GRUPOS_PK SET Nota = 'a' WHERE Id = 1");
  }
  EXPECT_EQ(Contar(sql), 0);
  EXPECT_THROW(
      {  // an exception passing through
        Transaccion t(cn);
        cn.Execute("UPDATE GRUPOS_PK SET Nota = 'b' WHERE Id = 1");
        throw std::runtime_error("falla");
      },
      std::runtime_error);
  EXPECT_EQ(Contar(sql), 0);
  EXPECT_EQ(cn.NivelTransaccion(), 0);
  {  // confirmed once
    Transaccion t(cn);
    cn.Execute("UPDATE GRUPOS_PK SET Nota = 'c' WHERE Id = 1");
    t.Confirmar();
    // A guard confirms once; the second call is an error and leaves the committed change in place.
    EXPECT_EQ(test::NumeroError([&] { t.Confirmar(); }), err::NotAllowed);
  }
  EXPECT_EQ(Contar(sql), 1);
  {  // nested: the inner one undone keeps the outer's work; the outer confirms
    Transaccion fuera(cn);
    cn.Execute("UPDATE GRUPOS_PK SET Nota = 'd' WHERE Id = 1");
    {
      // Leaving this block without Confirmar undoes the change to row 2 only; row 1 keeps its 'd'
      // and the level goes back to 1.
      Transaccion dentro(cn);
      cn.Execute("UPDATE GRUPOS_PK SET Nota = 'e' WHERE Id = 2");
    }
    EXPECT_EQ(cn.NivelTransaccion(), 1);
    fuera.Confirmar();
  }
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS_PK WHERE Nota = 'd'"), 1);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS_PK WHERE Nota = 'e'"), 0);
  {  // nested: the inner one confirmed is still undone with the outer
    Transaccion fuera(cn);
    // Destroyed before fuera, being declared later. Its confirmation only hands the work to the
    // outer guard, which then rolls everything back.
    Transaccion dentro(cn);
    cn.Execute("UPDATE GRUPOS_PK SET Nota = 'f' WHERE Id = 2");
    dentro.Confirmar();
  }
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GRUPOS_PK WHERE Nota = 'f'"), 0);
  EXPECT_EQ(cn.NivelTransaccion(), 0);
}

}  // namespace

namespace {

TEST(CrearBase, AFailingScriptLeavesTheOldDatabaseAsItWas) {
  test::CarpetaTemporal carpeta;
  const std::string db = carpeta.Archivo("BASE.db");
  const std::string bueno = carpeta.Archivo("bueno.sql"), malo = carpeta.Archivo("malo.sql");
  std::ofstream(bueno) << "CREATE TABLE T (A INT);\nINSERT INTO T (A) VALUES (1);\n";
  // The first statement succeeds and the second names a missing table, so the failure comes with
  // the creation half done.
  std::ofstream(malo) << "CREATE TABLE U (A INT);\nINSERT INTO NO_EXISTE (A) VALUES (1);\n";
  CrearBaseDesdeScripts(db, {bueno});
  const std::string antes = LeerBytes(db);
  EXPECT_NE(test::NumeroError([&] { CrearBaseDesdeScripts(db, {bueno, malo}); }), 0);
  EXPECT_EQ(LeerBytes(db), antes);
  // Nothing is left beside it.
  size_t archivos = 0;
  // Each entry that is not a .sql script adds 1. Only BASE.db should count; a leftover working
  // file would raise the total.
  for (auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) archivos += e.path().extension() != ".sql";
  EXPECT_EQ(archivos, 1u);
  // A creation that succeeds replaces it.
  std::ofstream(malo, std::ios::trunc) << "CREATE TABLE T (A INT);\nINSERT INTO T (A) VALUES (1);\nINSERT INTO T (A) VALUES (2);\n";
  CrearBaseDesdeScripts(db, {malo});
  Connection cn;
  cn.Open("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + db);
  // Two rows show a replacement: the old database held one.
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM T")(0L).Value().ToLong(), 2);
}

}  // namespace

namespace {

// Opens the file through the backend and asks SQLite which journal mode is really in force. The
// text is copied into modo before the statement is finalized, because SQLite frees it then.
std::string ModoDiario(const std::string& archivo) {
  SqliteBackend b;
  b.AbrirArchivo(archivo, false);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(b.Manejador(), "PRAGMA journal_mode", -1, &st, nullptr);
  std::string modo = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  b.Cerrar();
  return modo;
}

TEST(CrearBase, TheJournalIsTheRollbackOneUnlessTheSettingsAskForWal) {
  test::BasePrueba base(false);
  const std::string archivo = base.Carpeta().Archivo("prueba.db");
  std::filesystem::create_directories(programa::CarpetaConfiguracion());
  // Removes the settings file however the test ends, so that later tests do not read its journal
  // mode.
  struct Borrar {
    ~Borrar() { std::filesystem::remove(ArchivoAjustes()); }
  } borrar;
  std::filesystem::remove(ArchivoAjustes());
  EXPECT_EQ(ModoDiario(archivo), "delete");
  // The second spelling checks that case and surrounding blanks do not matter.
  for (const char* modo : {"WAL", " wal "}) {
    std::ofstream(ArchivoAjustes(), std::ios::trunc) << "[BaseEmbebida]\nDiario=" << modo << "\n";
    ::chmod(ArchivoAjustes().c_str(), 0600);
    EXPECT_EQ(ModoDiario(archivo), "wal") << modo;
  }
  // SQLite records WAL in the database file, so this step shows that the mode is actively set
  // back. Truncating keeps the 0600 permissions given in the loop.
  std::ofstream(ArchivoAjustes(), std::ios::trunc) << "[BaseEmbebida]\nDiario=DELETE\n";
  EXPECT_EQ(ModoDiario(archivo), "delete");
}

}  // namespace

namespace {

TEST(AperturaEmbebida, AnUnusableFileFailsAtOpenNamingIt) {
  namespace fs = std::filesystem;
  test::BasePrueba base(false);
  const std::string archivo = base.Carpeta().Archivo("prueba.db");
  // Returns 0 when the open succeeds and the error number otherwise. The connection is local, so
  // it is gone before the next change of permissions.
  auto abrir = [&](const std::string& extra) {
    Connection cn;
    long n = test::NumeroError([&] { cn.Open(base.Cadena() + extra); });
    if (n != 0) {
      EXPECT_EQ(cn.State(), adStateClosed);
      EXPECT_NE(cn.GetErrors()[0].Description.find(archivo), std::string::npos) << cn.GetErrors()[0].Description;
    }
    return n;
  };
  EXPECT_EQ(abrir(""), 0);
  // The refusals below rely on the system enforcing permission bits, which it does not do for
  // root.
  fs::permissions(archivo, fs::perms::owner_read);
  EXPECT_EQ(abrir(""), err::EFail);
  EXPECT_EQ(abrir("Mode=Read;"), 0);  // read-only access asked
  fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(base.Carpeta().Ruta(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(abrir(""), err::EFail);  // no journal can be made beside it
  // Write access to the folder is restored before the last case, so that only the file's contents
  // can make it fail.
  fs::permissions(base.Carpeta().Ruta(), fs::perms::owner_all);
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  EXPECT_EQ(abrir(""), err::EFail);
}

}  // namespace

namespace {

// The hidden row identity changes nothing the query asked for.
TEST_F(EscrituraSegura, TheHiddenIdentityLeavesColumnsAndOrderAsAsked) {
  // '0' sorts before 'A' and 'z' after 'x', so each query below must put this row first. The
  // ordinals in ORDER BY would point at the wrong column if the hidden one were placed in front.
  cn.Execute("INSERT INTO GRUPOS (Grupo, Nota) VALUES ('0', 'z')");
  for (const char* sql : {"SELECT Grupo, Nota FROM GRUPOS ORDER BY 1", "SELECT TOP 1 Grupo, Nota FROM GRUPOS ORDER BY Grupo",
                          "SELECT * FROM GRUPOS ORDER BY 2 DESC, 1"}) {
    SCOPED_TRACE(sql);
    Recordset rs;
    rs.Open(sql, cn, adOpenDynamic, adLockOptimistic);
    EXPECT_EQ(rs.GetFields().Count(), 2);
    EXPECT_EQ(rs(0L).Value().str(), "0");
    EXPECT_EQ(rs(1L).Value().str(), "z");
    rs.Close();
  }
}

}  // namespace
