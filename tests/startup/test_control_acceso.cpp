/*
 * Checks the life of one run's row in Control_Acceso. RegistrarControlAcceso inserts the row and
 * leaves its ID in gIdControlAcceso; RegistraEgreso later uses that ID to fill in EGRESO, and
 * FinalizarAplicacion does the same before it releases the shared objects, since the row is
 * written through the main connection. Around this, the tests cover how a program's name becomes
 * the logged form and task, what is left after a failed lookup or insert, and the argument
 * MenuExes hands to the program it starts.
 */
#include "startup/control_acceso.h"

#include "common/sistema_info.h"
#include "common/utiles_comunes.h"
#include "startup/dll_display.h"
#include "startup/lanzar.h"
#include "tests/startup/base_inicio.h"

#include <sys/wait.h>

#include <filesystem>
#include <fstream>

using namespace kes;
using namespace kes::test;

namespace {

struct ControlAcceso : BaseInicio {};

// One row of Control_Acceso in comparable form. The two times are reduced to flags: ingreso says
// that the entry time has its full 14 characters, egreso that the exit time is not Null.
struct Fila {
  std::string Maquina, Usuario, Formulario, Tarea, NombreUsuario;
  bool ingreso = false, egreso = false;
};

// Reads the row by its ID. A missing row is recorded as a failure and gives back an empty Fila, so
// the test runs on without reading past the end.
Fila LeerFila(DB_Dll& db, long id) {
  ado::Recordset rs = db.gCnn.Execute("SELECT * FROM Control_Acceso WHERE ID = " + std::to_string(id));
  Fila f;
  EXPECT_FALSE(rs.Eof()) << "no row " << id;
  if (!rs.Eof()) {
    // The values fill the members by position, so this list must keep the order of the
    // declarations in Fila.
    f = {rs("Maquina").Value().Texto(), rs("Usuario").Value().Texto(), rs("Formulario").Value().Texto(),
         rs("Tarea").Value().Texto(), rs("NombreUsuario").Value().Texto(),
         rs("Ingreso").Value().Texto().size() == 14, !rs("EGRESO").Value().IsNull()};
  }
  rs.Close();
  return f;
}

}  // namespace

TEST_F(ControlAcceso, EntryRowCarriesTheRunAndItsMenuTask) {
  DB_Dll& db = Demo();
  // A wrong name is set first, to show that registering replaces it with the user of the
  // connection.
  gUsuarioLogeado = "otro";
  RegistrarControlAcceso();
  EXPECT_EQ(gUsuarioLogeado, "admin");
  ASSERT_GT(gIdControlAcceso, 0);
  Fila f = LeerFila(db, gIdControlAcceso);
  EXPECT_EQ(f.Maquina, TextoMayusculas(Trim(gSistemaInfo().NombreEquipo())));
  EXPECT_EQ(f.Usuario, "ADMIN");
  EXPECT_EQ(f.Formulario, "LABORES");
  EXPECT_EQ(f.Tarea, "CARGA DE TAREAS");  // TA_MENU.Proceso SHELL:V_TA_LABORES granted to admin
  EXPECT_EQ(f.NombreUsuario, "admin");
  EXPECT_TRUE(f.ingreso);
  EXPECT_FALSE(f.egreso);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ControlAcceso, ExitClosesThisRunsRowEvenAfterAnotherWorkstationInserted) {
  DB_Dll& db = Demo();
  RegistrarControlAcceso();
  // Kept in a local variable so that the checks do not depend on the global staying as it is.
  const long propio = gIdControlAcceso;
  ASSERT_GT(propio, 0);
  // Another workstation's run starts on its own connection after ours.
  DB_Dll& otra = gDbDllSat();
  Credenciales(otra, "EMPRESA");
  otra.OpenServerADODB(false, ado::adUseClient, "", false, false);
  ASSERT_TRUE(otra.gOpenFlag);
  otra.gCnn.Execute("INSERT INTO Control_Acceso (Maquina, Usuario, Formulario) VALUES ('PC2', 'OPERADOR', 'X')");
  const long ajeno = Contar(db, "SELECT MAX(ID) FROM Control_Acceso");
  // The other row now has the highest ID, so an exit that closed the latest row instead of its own
  // would be caught.
  ASSERT_GT(ajeno, propio);

  RegistraEgreso();
  EXPECT_TRUE(LeerFila(db, propio).egreso);
  EXPECT_FALSE(LeerFila(db, ajeno).egreso);

  // A second exit leaves the recorded time alone.
  db.gCnn.Execute("UPDATE Control_Acceso SET EGRESO = 'marca' WHERE ID = " + std::to_string(propio));
  RegistraEgreso();
  EXPECT_EQ(Columna(db, "SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(propio)),
            std::vector<std::string>{"marca"});
}

// Several programs share one logged form: V_MV_MOSTRADOR, for example, is logged as V_MV_TRUEQUE.
// A name without an entry keeps its own spelling, as Labores does. The two flags are independent
// of the name: radovo gets a row but no task lookup, and EM_SALVAGUARDA gets neither.
TEST_F(ControlAcceso, NameTable) {
  struct Caso {
    const char* programa;
    const char* formulario;
    bool tarea, registra;
  } casos[] = {
      {"fs_v_mv_truequeH", "V_MV_TRUEQUE", true, true},  {"V_MV_MOSTRADOR", "V_MV_TRUEQUE", true, true},
      {"V_MV_MOSTRADORGB", "V_MV_MOSTRADORG", true, true}, {"V_MA_ENSERES2", "V_MA_ARTICULOS", true, true},
      {"em_dbmonton", "Vigiabase", true, true},           {"radovo", "radovo", false, true},
      {"EM_SALVAGUARDA", "EM_SALVAGUARDA", false, false}, {"Labores", "Labores", true, true},
  };
  for (const auto& c : casos) {
    NombreControlAcceso n = NombreParaControlAcceso(c.programa);
    EXPECT_EQ(n.Formulario, c.formulario) << c.programa;
    EXPECT_EQ(n.BuscaTarea, c.tarea) << c.programa;
    EXPECT_EQ(n.Registra, c.registra) << c.programa;
  }
}

TEST_F(ControlAcceso, TaskFallbacksAndTheProgramThatWritesNoRow) {
  DB_Dll& db = Demo("operador");
  RegistrarControlAcceso("V_TA_CATALOGOS");  // not granted to operador
  EXPECT_EQ(LeerFila(db, gIdControlAcceso).Tarea, "");
  // The task not granted to the user is still not found; what changes is the running program, and
  // under this name the empty task becomes "MENU PRINCIPAL".
  programa::SetNombre("mq100kx");
  RegistrarControlAcceso("V_TA_CATALOGOS");
  EXPECT_EQ(LeerFila(db, gIdControlAcceso).Tarea, "MENU PRINCIPAL");
  programa::SetNombre("LABORES");
  // The database is EMPRESA, so the match ignores capitals. In this case a lookup without result
  // logs the program's name, here LABORES, but a name that skips the lookup still gets an empty
  // task.
  db.gUsuario = "empresa";  // the database user named as the database
  RegistrarControlAcceso("RADOVO");
  EXPECT_EQ(LeerFila(db, gIdControlAcceso).Tarea, "");  // no lookup for this name
  RegistrarControlAcceso("V_TA_CATALOGOS");
  EXPECT_EQ(LeerFila(db, gIdControlAcceso).Tarea, "LABORES");

  const long filas = Contar(db, "SELECT COUNT(*) FROM Control_Acceso");
  // Set to zero so that the check below can tell that no new ID was stored.
  gIdControlAcceso = 0;
  RegistrarControlAcceso("em_salvaguarda");
  EXPECT_EQ(gIdControlAcceso, 0);
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM Control_Acceso"), filas);
}

TEST_F(ControlAcceso, AFailedTaskLookupLeavesTheTaskEmpty) {
  DB_Dll& db = Demo();
  db.gUsuario = "empresa";  // would log the program's name if the lookup found no row
  db.gCnn.Execute("DROP TABLE TA_MENU");
  guion.Responder(vb::Ignore);  // the record set's own error dialog
  RegistrarControlAcceso("V_TA_CATALOGOS");
  ASSERT_GT(gIdControlAcceso, 0);
  EXPECT_EQ(LeerFila(db, gIdControlAcceso).Tarea, "");
  // The single box is the record set's own, so the failed lookup adds no second message, and the
  // row is still written.
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(ControlAcceso, AFailedInsertIsReportedAndLeavesNoId) {
  DB_Dll& db = Demo();
  db.gCnn.Execute("DROP TABLE Control_Acceso");
  guion.Responder(vb::OK);
  RegistrarControlAcceso();
  EXPECT_EQ(gIdControlAcceso, 0);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador!");
  // Besides the box shown to the operator, the failure leaves one row in AUX_ERR.
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM AUX_ERR"), 1);
}

TEST_F(ControlAcceso, FinalizarClosesTheRowAndReleasesTheSharedObjectsInOrder) {
  Demo();
  RegistrarControlAcceso();
  const long id = gIdControlAcceso;
  std::vector<std::string> orden;
  // Opens the notice window so that there is something to release; its window must be null
  // afterwards.
  gCartel().CartelInicio("Prueba", false);
  // Each release notes whether the main instance was open at that moment, which is how the order
  // becomes visible: "ayuda:1" ran before the main instance was released, "planilla:0" after it.
  costuras::LiberarAyudaControles = [&] { orden.push_back("ayuda:" + std::to_string(gDbDll().gOpenFlag)); };
  costuras::LiberarExportaPlanilla = [&] { orden.push_back("planilla:" + std::to_string(gDbDll().gOpenFlag)); };
  costuras::LiberarReporteador = [&] { orden.push_back("reporteador"); };
  FinalizarAplicacion();
  // The main instance was still open before its release and is a new, closed one after it.
  EXPECT_EQ(orden, (std::vector<std::string>{"ayuda:1", "planilla:0", "reporteador"}));
  EXPECT_FALSE(gDbDll().gOpenFlag);
  EXPECT_EQ(gCartel().Ventana(), nullptr);
  // The main connection is closed by now, so the row is read through another instance.
  DB_Dll& otra = gDbDllSat();
  Credenciales(otra, "EMPRESA");
  otra.OpenServerADODB(false, ado::adUseClient, "", false, false);
  EXPECT_TRUE(LeerFila(otra, id).egreso);
}

TEST_F(ControlAcceso, MenuExesHandsOnTheMainConnection) {
  namespace fs = std::filesystem;
  DB_Dll& db = Demo();
  db.gServidor = "SRV1";
  gUsuarioLogeado = "admin";
  gCaja = "3";
  fs::path salida = carpeta.Ruta() / "argv.txt";
  {
    // The program to start is a shell script that writes its first argument to a file. The inner
    // block closes the stream before the start, because Linux refuses to run a file that is still
    // open for writing.
    std::ofstream f(carpeta.Ruta() / "V_TA_CATALOGOS");
    f << "#!/bin/sh\nprintf '%s' \"$1\" > '" << salida.string() << "'\n";
  }
  fs::permissions(carpeta.Ruta() / "V_TA_CATALOGOS", fs::perms::owner_all);
  std::string extra = "tabla BANCOS";
  long pid = 0;
  MenuExes("SHELL:V_TA_CATALOGOS", extra, pid);
  ASSERT_GT(pid, 0);
  int st = 0;
  // The start does not wait for the program, so the file can be read reliably once the process has
  // ended.
  ASSERT_EQ(waitpid(static_cast<pid_t>(pid), &st, 0), pid);
  // The argument carries the server name set above and, of the extra text "tabla BANCOS", just the
  // second word. The comparison is exact, since the script adds no line end.
  EXPECT_EQ(LeerBytes(salida),
            " ; @server=SRV1; @dbname=EMPRESA; @usuario=admin; @Password=s3cr3to; @ParametroAdicional=BANCOS; "
            "KES0@ ; @UsuarioLogeado = admin; @Caja=3;");

  // A missing program goes to the general error dialog; Ignorar shows the "not implemented" box.
  guion.Responder(vb::Ignore).Responder(vb::OK);
  // Cleared because the earlier start left a process number in it, which would hide a failed
  // start.
  pid = 0;
  MenuExes("SHELL:NO_EXISTE", extra, pid);
  EXPECT_EQ(pid, 0);
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_NE(guion.Cajas()[0].titulo.find("MenuExes"), std::string::npos);
  EXPECT_EQ(guion.Cajas()[1].titulo, "Atención");
}
