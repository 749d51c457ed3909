// The task form's save and delete on the demo database: the row as stored and loaded back,
// its replication to the demo's points of sale, the copy in a technical-service database,
// the documents store, the conversion message, and failures of the write and of the store.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tasks/documentos_tarea.h"
#include "tests/tasks/base_campos_labores.h"

using namespace kes;
using namespace kes::test;
namespace fs = std::filesystem;

namespace {

// The demo's point of sale that is never created.
constexpr const char* kSinMendoza = "No se pudo conectar al Punto de ventas Local Mendoza";
constexpr const char* kTituloError = "Aviso al Operador - Actualizar Datos";
// Base names of the two copies the fixture creates. Mendoza is left out on purpose, so each
// replication also meets a connection that fails.
const std::vector<std::string> kPuntosDeVenta{"GESTION_ROS", "GESTION_CBA"};

// Makes members of the form reachable that the tests call or check directly.
struct FormGrabar : Formulario {
  using frmV_TA_Labores::ActualizarDatos;
  using frmV_TA_Labores::Borrando;

  // Sets the text without running the field's validation. Entering a code goes through Codigo()
  // instead, which is what looks the task up.
  void Escribir(const std::string& dataField, const std::string& texto) { Campo(dataField).Text(texto); }
  // The code typed and entered.
  void Codigo(const std::string& codigo) { Validar("IdTarea", codigo); }
};

class GrabarLabores : public CamposLabores {
 protected:
  std::string archivoDocs = carpeta.Archivo("RARAVUderir.kst");

  // Both copies exist before a form is opened and start without tasks, so a row found there later
  // was put there by the test.
  GrabarLabores() {
    for (const std::string& b : kPuntosDeVenta) Base(b);
  }
  // The flag is static and outlives the fixture; left on, it would carry the technical-service
  // connection into the next test.
  ~GrabarLabores() override { QuorTrans::ConectadoSAT = false; }

  // An empty database of the suite's schema in the program folder.
  void Base(const std::string& nombre) {
    ado::CrearBaseDesdeScripts(carpeta.Archivo(nombre + ".db"), {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  }

  void Abrir(FormGrabar& f) {
    CamposLabores::Abrir(f);
    // Confirms that the form uses the same store file the tests read; otherwise the checks on
    // documents would look at the wrong file.
    ASSERT_EQ(gRutaDocTareas, archivoDocs);
  }

  // One replication: the demo's unreachable point of sale is reported once.
  void Replica() { guion.Responder(vb::OK); }

  // Columns of the task's row ("<null>" for Null); empty when the task is not there.
  static std::vector<std::string> Fila(ado::Connection cn, const std::string& codigo,
                                       const std::vector<std::string>& columnas) {
    std::vector<std::string> r;
    // The code goes into the statement as it stands, so callers pass it padded to four characters
    // and with quotes already doubled, as in " a''b".
    ado::Recordset rs = cn.Execute("SELECT * FROM V_TA_LABORES WHERE IdTarea = '" + codigo + "'");
    if (!rs.Eof())
      for (const std::string& c : columnas) {
        const Variant& v = rs(c).Value();
        // Null gets its own mark so that it cannot be mistaken for an empty text.
        r.push_back(v.IsNull() ? "<null>" : v.ToText());
      }
    rs.Close();
    return r;
  }
  // In the main database.
  static std::vector<std::string> Fila(const std::string& codigo, const std::vector<std::string>& columnas) {
    return Fila(gDbDll().gCnn, codigo, columnas);
  }
  // In another database of the program folder.
  std::vector<std::string> Fila(const std::string& base, const std::string& codigo,
                                const std::vector<std::string>& columnas) {
    // A separate connection reads the copy directly, independent of the one the form works with.
    DB_Dll db;
    Credenciales(db, base);
    db.OpenServerADODB(false, ado::adUseClient, "", false, false);
    EXPECT_TRUE(db.gOpenFlag) << base;
    std::vector<std::string> r = Fila(db.gCnn, codigo, columnas);
    db.gCnn.Close();
    return r;
  }
  // One column is asked for, so an existing row gives one element and a missing one gives none.
  bool Esta(const std::string& codigo) { return !Fila(codigo, {"IdTarea"}).empty(); }

  // The form in its idle state after a finished save or delete.
  static void Limpio(FormGrabar& f, const std::string& propuesta) {
    EXPECT_FALSE(f.Error);
    EXPECT_FALSE(f.Nuevo || f.Existe || f.Borrando || f.Grabando);
    EXPECT_EQ(f.TxtFields(0).Text(), propuesta);
    EXPECT_EQ(f.Texto("Descripcion"), "");
    EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    EXPECT_TRUE(f.KesBar1.NuevoHabilitado());
  }

  // New task 13 filled in as the operator would.
  static void Tarea13(FormGrabar& f) {
    f.Codigo("13");
    // An ASSERT in a helper returns from the helper alone; the calling test goes on.
    ASSERT_TRUE(f.Nuevo);
    f.Escribir("Descripcion", "Revisión de tablero");
    // One hour and 30 minutes are stored together as 1 * 60 + 30 = 90 minutes in HorasEstimadas;
    // the seconds have a column of their own.
    f.Escribir("lHorasEstimadas", "1");
    f.Escribir("lMinutosEstimados", "30");
    f.Escribir("Segundos", "15");
    f.Escribir("ValorHora", "12500");
    f.Escribir("ValorCosto", "8000");
    f.Escribir("IdTecnico", "2");
    // The blanks around the account must be gone in the stored row, which holds "4102".
    f.Escribir("Codigo", " 4102 ");
    // Compras and Trans ticked give the letters "CT" in HabilitarPara.
    f.chkHabCompras.Value(ui::vbChecked);
    f.chkHabTrans.Value(ui::vbChecked);
  }
};

TEST_F(GrabarLabores, ANewTaskIsStoredReplicatedAndLoadsBackTheSame) {
  FormGrabar f;
  Abrir(f);
  Tarea13(f);
  f.Escribir("DescripcionAdicional", "  Con medición de aislación.  ");
  f.chkFields(0).Value(ui::vbChecked);
  f.ListView1.ListItems.Add(-1, "", "/planos/tablero.pdf");
  Replica();
  f.Pulsar("GRABAR");
  Limpio(f, "14");
  // A single box: the two reachable copies are written without a message and the missing one is
  // reported once.
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, kSinMendoza);

  const std::vector<std::string> columnas{"IdTarea",        "Descripcion", "HorasEstimadas", "Segundos",
                                          "HabilitarPara",  "CuentaContable", "IdTecnico",  "ValorHora",
                                          "DescripcionAdicional", "ModificaValor", "Exento", "PIDEhs"};
  // The row as it must be stored: the code and the technician padded to four characters, the time
  // as 90 minutes, and the blanks around the additional description removed.
  const std::vector<std::string> esperada{"  13", "Revisión de tablero", "90", "15", "CT", "4102", "   2", "12500",
                                          "Con medición de aislación.", "Verdadero", "Falso", "0"};
  EXPECT_EQ(Fila("  13", columnas), esperada);
  EXPECT_EQ(DocumentosTarea::Leer(archivoDocs, Variant("13")), std::vector<std::string>{"/planos/tablero.pdf"});
  // Replicated with the key "'  13'": the row as stored reaches both reachable points of sale.
  for (const std::string& b : kPuntosDeVenta) EXPECT_EQ(Fila(b, "  13", columnas), esperada) << b;

  // Loading has to undo the conversions: 90 minutes become 1 and 30 again, and "CT" ticks two of
  // the four area boxes.
  f.Codigo("13");
  ASSERT_TRUE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Revisión de tablero");
  EXPECT_EQ(f.Texto("lHorasEstimadas"), "1");
  EXPECT_EQ(f.Texto("lMinutosEstimados"), "30");
  EXPECT_EQ(f.Texto("Segundos"), "15");
  EXPECT_EQ(f.Texto("Codigo"), "4102");
  EXPECT_EQ(f.Texto("IdTecnico"), "   2");
  EXPECT_EQ(f.Texto("DescripcionAdicional"), "Con medición de aislación.");
  for (ui::CheckBox* k : {&f.chkHabCompras, &f.chkHabTrans}) EXPECT_EQ(k->Value(), ui::vbChecked) << k->Name();
  for (ui::CheckBox* k : {&f.chkHabVentas, &f.chkHabNov}) EXPECT_EQ(k->Value(), ui::vbUnchecked) << k->Name();
  EXPECT_EQ(f.chkFields(0).Value(), ui::vbChecked);
  EXPECT_EQ(f.Documentos(), std::vector<std::string>{"/planos/tablero.pdf"});
}

TEST_F(GrabarLabores, EstimatedTimeAreasAndFlagsAsStored) {
  // One task per case; fila lists the expected columns in the order in which the query below asks
  // for them.
  struct Caso {
    const char* codigo;
    const char* horas;
    const char* minutos;
    const char* segundos;
    int ventas;  // value of the Ventas box
    int pideHs;  // value of the PIDEhs box
    std::vector<std::string> fila;  // HorasEstimadas, Segundos, HabilitarPara, PIDEhs, PIDEkm
  };
  // An empty time box counts as 0, so "" and "15" give 15 minutes. 60 seconds stay 60 and are not
  // carried into the minutes. "12x" is read as 12. A greyed Ventas box adds no letter, while a
  // greyed PIDEhs is stored as 2.
  const Caso casos[] = {
      {"13", "", "15", "", ui::vbUnchecked, ui::vbUnchecked, {"15", "0", "", "0", "0"}},
      {"14", "0", "0", "60", ui::vbChecked, ui::vbChecked, {"0", "60", "V", "1", "0"}},
      {"15", "2", "", "12x", ui::vbGrayed, ui::vbGrayed, {"120", "12", "", "2", "0"}},
  };
  FormGrabar f;
  Abrir(f);
  // The same form serves every case, so each save must also leave it ready for the next code.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    f.Codigo(c.codigo);
    f.Escribir("Descripcion", "Tarea");
    f.Escribir("lHorasEstimadas", c.horas);
    f.Escribir("lMinutosEstimados", c.minutos);
    f.Escribir("Segundos", c.segundos);
    f.chkHabVentas.Value(c.ventas);
    f.ChkPideHs.Value(c.pideHs);
    Replica();
    f.Pulsar("GRABAR");
    EXPECT_FALSE(f.Error);
    EXPECT_EQ(Fila(gUtilesComunes().RellenaCodigo(c.codigo), {"HorasEstimadas", "Segundos", "HabilitarPara", "PIDEhs",
                                                              "PIDEkm"}),
              c.fila);
  }
  // A greyed flag loads back ticked.
  f.Codigo("15");
  EXPECT_EQ(f.ChkPideHs.Value(), ui::vbChecked);
  EXPECT_EQ(f.chkHabVentas.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.Texto("lHorasEstimadas"), "2");
  // The minutes were left empty when saving, but 120 minutes load back as 2 and 0.
  EXPECT_EQ(f.Texto("lMinutosEstimados"), "0");
}

TEST_F(GrabarLabores, AChangedTaskIsReplicatedByItsFilledOutCode) {
  FormGrabar f;
  Abrir(f);
  f.Codigo("7");
  ASSERT_TRUE(f.Existe);
  f.Escribir("Descripcion", "Mantenimiento anual de caldera");
  Replica();
  f.Pulsar("GRABAR");
  // Changing an existing task uses up no new code, so 13 is still the one offered.
  Limpio(f, "13");
  // The areas were not touched and must come through the save as they were.
  EXPECT_EQ(Fila("   7", {"Descripcion", "HabilitarPara"}),
            (std::vector<std::string>{"Mantenimiento anual de caldera", "VN"}));
  for (const std::string& b : kPuntosDeVenta)
    EXPECT_EQ(Fila(b, "   7", {"Descripcion"}), std::vector<std::string>{"Mantenimiento anual de caldera"}) << b;

  // A quote in the code is doubled in the replication key.
  f.Codigo("a'b");
  ASSERT_TRUE(f.Nuevo);
  f.Escribir("Descripcion", "Con comilla");
  Replica();
  f.Pulsar("GRABAR");
  EXPECT_FALSE(f.Error);
  for (const std::string& b : kPuntosDeVenta)
    EXPECT_EQ(Fila(b, " a''b", {"Descripcion"}), std::vector<std::string>{"Con comilla"}) << b;
}

TEST_F(GrabarLabores, BorrarAnsweredNoChangesNothing) {
  FormGrabar f;
  Abrir(f);
  DocumentosTarea::Grabar(archivoDocs, Variant("   7"), {"/manuales/caldera.pdf"});
  f.Codigo("7");
  // No answer for a replication is queued, because none may start after No.
  guion.Responder(vb::No);
  f.Pulsar("BORRAR");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Confirma la baja de este registro?");
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");
  // DefaultButton2 puts the focus on No, so a hasty Enter deletes nothing.
  EXPECT_EQ(guion.Ultima().estilo, vb::YesNo | vb::Exclamation | vb::DefaultButton2);
  EXPECT_TRUE(f.Existe);
  EXPECT_FALSE(f.Nuevo || f.Borrando);
  EXPECT_EQ(f.Texto("Descripcion"), "Mantenimiento preventivo de caldera");
  EXPECT_TRUE(Esta("   7"));
}

TEST_F(GrabarLabores, BorrarAnsweredYesDeletesHereAndInTheCopiesAndKeepsTheDocuments) {
  FormGrabar f;
  Abrir(f);
  f.Codigo("7");
  // The copies start empty, so the task is saved once to put it there; otherwise its absence after
  // the delete would prove nothing.
  Replica();
  f.Pulsar("GRABAR");
  for (const std::string& b : kPuntosDeVenta) ASSERT_FALSE(Fila(b, "   7", {"IdTarea"}).empty()) << b;
  DocumentosTarea::Grabar(archivoDocs, Variant("   7"), {"/manuales/caldera.pdf"});
  const std::string docs = LeerBytes(archivoDocs);

  f.Codigo("7");
  // The confirmation comes first and the replication message second, so the answers are queued in
  // that order.
  guion.Responder(vb::Yes);
  Replica();
  f.Pulsar("BORRAR");
  Limpio(f, "13");
  EXPECT_FALSE(Esta("   7"));
  for (const std::string& b : kPuntosDeVenta) EXPECT_TRUE(Fila(b, "   7", {"IdTarea"}).empty()) << b;
  // Deleting a task leaves its related documents in the store, byte for byte.
  EXPECT_EQ(LeerBytes(archivoDocs), docs);
}

// The code overtyped with another task's without Enter: BORRAR deletes the loaded task, here
// and in both copies, and the other task stays everywhere.
TEST_F(GrabarLabores, BorrarAfterOvertypingTheCodeDeletesTheLoadedTaskEverywhere) {
  FormGrabar f;
  Abrir(f);
  // Saving both tasks puts them in the copies, so a delete of the wrong one would show there too.
  for (const char* codigo : {"6", "7"}) {
    f.Codigo(codigo);
    Replica();
    f.Pulsar("GRABAR");
  }
  for (const std::string& b : kPuntosDeVenta)
    for (const char* codigo : {"   6", "   7"}) ASSERT_FALSE(Fila(b, codigo, {"IdTarea"}).empty()) << b << codigo;

  f.Codigo("7");
  ASSERT_TRUE(f.Existe);
  // Changes the text without validation: the box shows 6 while task 7 is still the one loaded.
  f.TxtFields(0).Text("6");
  guion.Responder(vb::Yes);
  Replica();
  f.Pulsar("BORRAR");
  EXPECT_FALSE(f.Error);
  EXPECT_FALSE(Esta("   7"));
  EXPECT_TRUE(Esta("   6"));
  for (const std::string& b : kPuntosDeVenta) {
    EXPECT_TRUE(Fila(b, "   7", {"IdTarea"}).empty()) << b;
    EXPECT_FALSE(Fila(b, "   6", {"IdTarea"}).empty()) << b;
  }
}

TEST_F(GrabarLabores, ADeleteThatFailsIsNotReplicated) {
  for (int respuesta : {vb::Abort, vb::Ignore}) {
    SCOPED_TRACE(respuesta);
    FormGrabar f;
    Abrir(f);
    f.Codigo("6");
    Replica();
    f.Pulsar("GRABAR");
    f.Codigo("6");
    // Set after the code has been entered, so that the lookup does not run into the failure meant
    // for the delete.
    ado::inyector::FallarLlamada(1, {-2147217873, 547, "23000", "The DELETE statement conflicted."});
    // One answer confirms and one closes the error dialog. None is queued for a replication, since
    // a delete that failed here must not reach the copies.
    guion.Responder(vb::Yes).Responder(respuesta);
    f.Pulsar("BORRAR");
    EXPECT_EQ(guion.Ultima().titulo, kTituloError);
    EXPECT_TRUE(f.Error);
    EXPECT_TRUE(Esta("   6"));
    for (const std::string& b : kPuntosDeVenta) EXPECT_FALSE(Fila(b, "   6", {"IdTarea"}).empty()) << b;
    // Clears the failure so that the next round's save starts without it. Task 6 is still there,
    // so the same code serves again.
    ado::inyector::Limpiar();
  }
}

TEST_F(GrabarLabores, WithTheTechnicalServiceDatabaseASavedTaskArrivesThere) {
  Base("SAT");
  // The settings are written before the form opens, because the connection is already expected
  // right after opening.
  DemoCon(
       "DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'SAT_%';"
       "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES"
       " ('SAT', 'SAT_SERVIDOR', 'sqlite:" + carpeta.Ruta().string() + "', '', 0),"
       " ('SAT', 'SAT_BASEDEDATOS', 'SAT', '', 0), ('SAT', 'SAT_USUARIO', 'tecnico', '', 0),"
       " ('SAT', 'SAT_PASSWORD', 'x', '', 0);");
  FormGrabar f;
  Abrir(f);
  ASSERT_TRUE(QuorTrans::ConectadoSAT);
  Tarea13(f);
  Replica();
  f.Pulsar("GRABAR");
  EXPECT_FALSE(f.Error);
  EXPECT_EQ(Fila("SAT", "  13", {"Descripcion", "HorasEstimadas", "HabilitarPara", "IdTecnico"}),
            (std::vector<std::string>{"Revisión de tablero", "90", "CT", "   2"}));
  // A deletion does not reach it.
  f.Codigo("13");
  guion.Responder(vb::Yes);
  Replica();
  f.Pulsar("BORRAR");
  EXPECT_FALSE(Esta("  13"));
  // The task was deleted from the main database, but its row in this copy stays.
  EXPECT_FALSE(Fila("SAT", "  13", {"IdTarea"}).empty());
}

TEST_F(GrabarLabores, LettersInAnAmountAreNamedWithTheFieldAndNothingIsWritten) {
  FormGrabar f;
  Abrir(f);
  // Another task's documents give the store some contents, so the comparison below would notice an
  // unwanted write.
  DocumentosTarea::Grabar(archivoDocs, Variant("   6"), {"/manuales/canillas.pdf"});
  const std::string docs = LeerBytes(archivoDocs);
  Tarea13(f);
  f.Escribir("ValorHora2", "abc");
  f.ListView1.ListItems.Add(-1, "", "/planos/tablero.pdf");
  // One answer is enough: the save stops at the conversion and never reaches the replication.
  guion.Responder(vb::OK);
  f.Pulsar("GRABAR");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Error en conversion de datos");
  EXPECT_EQ(guion.Ultima().estilo, vb::Critical | vb::OKOnly);
  EXPECT_EQ(guion.Ultima().prompt,
            "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
            "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: /ValorHora2");
  EXPECT_TRUE(f.Error);
  EXPECT_FALSE(f.Grabando);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  // The focus goes to the field named in the message, so the operator can correct it at once.
  EXPECT_EQ(f.ActiveControl(), &f.Campo("ValorHora2"));
  EXPECT_FALSE(Esta("  13"));
  EXPECT_EQ(LeerBytes(archivoDocs), docs);
  // The form keeps what was typed.
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.Texto("Descripcion"), "Revisión de tablero");
  EXPECT_EQ(f.Texto("ValorHora2"), "abc");
  EXPECT_EQ(f.Documentos(), std::vector<std::string>{"/planos/tablero.pdf"});

  // Mended, the same form saves.
  f.Escribir("ValorHora2", "11000");
  Replica();
  f.Pulsar("GRABAR");
  EXPECT_FALSE(f.Error);
  EXPECT_EQ(Fila("  13", {"ValorHora2"}), std::vector<std::string>{"11000"});
  EXPECT_EQ(DocumentosTarea::Leer(archivoDocs, Variant("13")), std::vector<std::string>{"/planos/tablero.pdf"});
}

TEST_F(GrabarLabores, ARowThatCannotBeWrittenLeavesTheStoreAndTheForm) {
  // The answer to the error dialog: Retry writes the row on the second attempt and goes on,
  // but the save still counts as failed; Ignore and Abort write nothing after the row.
  struct Caso {
    int respuesta;
    // Whether the row, its copies and the document list are expected to be stored after this
    // answer.
    bool escrita;
  };
  // Retry comes last because its document list for task 13 stays in the store; the clean-up below
  // removes just the rows.
  for (const Caso& c : {Caso{vb::Abort, false}, Caso{vb::Ignore, false}, Caso{vb::Retry, true}}) {
    SCOPED_TRACE(c.respuesta);
    FormGrabar f;
    Abrir(f);
    DocumentosTarea::Grabar(archivoDocs, Variant("   6"), {"/manuales/canillas.pdf"});
    const std::string docs = LeerBytes(archivoDocs);
    Tarea13(f);
    f.ListView1.ListItems.Add(-1, "", "/planos/tablero.pdf");
    // As GRABAR does: the code is looked up again and nothing is cleared.
    f.Grabando = true;
    // Must run before the failure is set up, or its own lookup could use up the failure intended
    // for the write.
    ASSERT_TRUE(f.Datosvalidos());
    // The message script is shared by the three rounds, so the boxes of this one are counted from
    // here.
    size_t antes = guion.Cajas().size();
    ado::inyector::FallarProxima({-2147467259, 1205, "40001", "Transaction was deadlocked."});
    guion.Responder(c.respuesta);
    // With Retry the row is written after all and the save goes on to the copies, which brings the
    // message about the missing one.
    if (c.escrita) Replica();
    f.ActualizarDatos();
    ASSERT_GE(guion.Cajas().size() - antes, 1u);
    EXPECT_EQ(guion.Cajas()[antes].titulo, kTituloError);
    EXPECT_NE(guion.Cajas()[antes].prompt.find("deadlocked"), std::string::npos);
    // Holds for Retry as well, although everything was stored by then.
    EXPECT_TRUE(f.Error);
    EXPECT_EQ(Esta("  13"), c.escrita);
    for (const std::string& b : kPuntosDeVenta) EXPECT_EQ(!Fila(b, "  13", {"IdTarea"}).empty(), c.escrita) << b;
    if (c.escrita) {
      EXPECT_EQ(DocumentosTarea::Leer(archivoDocs, Variant("13")), std::vector<std::string>{"/planos/tablero.pdf"});
    } else {
      EXPECT_EQ(LeerBytes(archivoDocs), docs);
    }
    EXPECT_EQ(f.Texto("Descripcion"), "Revisión de tablero");
    ado::inyector::Limpiar();
    // Undoes what Retry stored, and Base() empties the copies, so that each round begins with task
    // 13 as a new one.
    gDbDll().gCnn.Execute("DELETE FROM V_TA_LABORES WHERE IdTarea = '  13'");
    for (const std::string& b : kPuntosDeVenta) Base(b);
  }
}

TEST_F(GrabarLabores, GrabarWhoseWriteFailsKeepsTheFormsContents) {
  // The database itself refuses each insert, so the error travels the real path and not through
  // the injector. A new task is needed to set it off, as updates do not fire this trigger.
  DemoCon(
       "CREATE TRIGGER sin_altas BEFORE INSERT ON V_TA_LABORES BEGIN SELECT RAISE(ABORT, 'alta rechazada'); END;");
  FormGrabar f;
  Abrir(f);
  Tarea13(f);
  f.ListView1.ListItems.Add(-1, "", "/planos/tablero.pdf");
  // Leaves tab 0 first, so that the check below can see the form return to it.
  f.SSTab1.Tab(2);
  guion.Responder(vb::Abort);
  f.Pulsar("GRABAR");
  // The error alone: with the row refused, no replication follows.
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, kTituloError);
  EXPECT_NE(guion.Ultima().prompt.find("alta rechazada"), std::string::npos) << guion.Ultima().prompt;
  EXPECT_TRUE(f.Error);
  EXPECT_FALSE(f.Grabando);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_FALSE(Esta("  13"));
  // The store may or may not exist by now; what counts is that it lists nothing for task 13.
  EXPECT_FALSE(fs::exists(archivoDocs) && !DocumentosTarea::Leer(archivoDocs, Variant("13")).empty());
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
  EXPECT_EQ(f.Texto("Descripcion"), "Revisión de tablero");
  EXPECT_EQ(f.chkHabTrans.Value(), ui::vbChecked);
  EXPECT_EQ(f.Documentos(), std::vector<std::string>{"/planos/tablero.pdf"});
}

TEST_F(GrabarLabores, AStoreThatCannotBeWrittenFailsTheSaveAfterTheRow) {
  FormGrabar f;
  Abrir(f);
  Tarea13(f);
  f.ListView1.ListItems.Add(-1, "", "/planos/tablero.pdf");
  // A folder where the store should be.
  fs::create_directories(archivoDocs);
  // The order of the answers shows the order of the save: row and copies first, the document store
  // last.
  Replica();
  guion.Responder(vb::Abort);
  f.Pulsar("GRABAR");
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Ultima().titulo, kTituloError);
  EXPECT_TRUE(f.Error);
  // The row is not taken back when the store fails; the form keeps the list so that it can be
  // saved again.
  EXPECT_TRUE(Esta("  13"));
  EXPECT_EQ(f.Documentos(), std::vector<std::string>{"/planos/tablero.pdf"});
  EXPECT_EQ(f.TxtFields(0).Text(), "13");

  // A second GRABAR saves the list.
  fs::remove(archivoDocs);
  Replica();
  // Task 13 already exists now, so this save must update its row and then store the list that was
  // left over.
  f.Pulsar("GRABAR");
  Limpio(f, "14");
  EXPECT_EQ(DocumentosTarea::Leer(archivoDocs, Variant("13")), std::vector<std::string>{"/planos/tablero.pdf"});
}

TEST_F(GrabarLabores, ARefusedFieldOnAnotherTabStopsGrabarOnTabZero) {
  FormGrabar f;
  Abrir(f);
  Tarea13(f);
  // The blanks are ignored in the comparison: " 13 " is the current task 13, and a task cannot
  // complement itself.
  f.Escribir("IdTareaComplementaria", " 13 ");
  f.SSTab1.Tab(2);
  guion.Responder(vb::OK);
  f.Pulsar("GRABAR");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "El código informado para tarea complementaria no puede ser igual al de la tarea actual!!!");
  EXPECT_TRUE(f.Error);
  EXPECT_FALSE(f.Grabando);
  // The form was on tab 2 when GRABAR was pressed and must end on tab 0.
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_FALSE(Esta("  13"));
  EXPECT_EQ(f.Texto("Descripcion"), "Revisión de tablero");
}

}  // namespace
