// The statements that bring one copy of a record in line with the main database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "common/utiles_comunes.h"
#include "records/replicacion_sentencias.h"
#include "tests/records/base_replicacion.h"

using namespace kes;
using namespace kes::test;
using namespace kes::ModNegocio;

namespace {

// These names fill the five optional arguments of VerificaCampos. IMAGE is not among them, so it
// stays in the column list and has to be held back elsewhere.
constexpr const char* kExcluidos[] = {"ID", "IMAGEN", "TRANSMISION", "RECEPCION", "OBSERVACIONES"};

// A table with the columns that insert and update treat apart, a name with a blank and a
// reserved word; the copy logs every statement that reaches it.
constexpr const char* kFixture =
    "CREATE TABLE V_TA_PRUEBA (Codigo VARCHAR(4) NOT NULL PRIMARY KEY, Nombre VARCHAR(20) NULL,"
    " IMAGE VARCHAR(20) NULL, IMAGEN VARCHAR(20) NULL, [NUMERO ASIENTO] INT NULL, [Order] MONEY NULL);\n";
// SQLite triggers run once for each row changed, so a statement that matches no row leaves no
// entry. Deletes are not logged at all, and tests that care about them must look at the rows.
constexpr const char* kBitacora =
    "CREATE TABLE BITACORA (Tipo VARCHAR(10));\n"
    "CREATE TRIGGER b_ins AFTER INSERT ON V_TA_DEPOSITO BEGIN INSERT INTO BITACORA VALUES ('INSERT'); END;\n"
    "CREATE TRIGGER b_upd AFTER UPDATE ON V_TA_DEPOSITO BEGIN INSERT INTO BITACORA VALUES ('UPDATE'); END;\n";
// A copy whose depots cannot be changed: a view in place of the table, over the copy's row.
constexpr const char* kDepositosFijos =
    "DROP TABLE BITACORA;\n"
    "CREATE TABLE DEPOSITOS_FIJOS AS SELECT * FROM V_TA_DEPOSITO;\n"
    "DROP TABLE V_TA_DEPOSITO;\n"
    "CREATE VIEW V_TA_DEPOSITO AS SELECT * FROM DEPOSITOS_FIJOS;\n"
    "INSERT INTO DEPOSITOS_FIJOS (IdDeposito, Descripcion, Compartido, Confidencial) VALUES ('  D1', 'O''Brien', 0, 0);\n";

// The leading blank lets the same text be appended to a SELECT or an UPDATE and also be passed as
// the condition of a save or delete.
const char* kDeposito = " WHERE IdDeposito = '  D1'";

// Preparar must run first in each test, because the helpers that work on the copy dereference the
// pointer it sets.
struct Sentencias : BaseReplicacion {
  // Points at the shared group instance, which this fixture does not own.
  DB_Dll* copia = nullptr;

  // The extra script runs after the fixture's tables and triggers exist, so a test can drop or
  // replace them or add a trigger that refuses statements.
  void Preparar(const std::string& extraCopia = "") {
    Principal(kFixture);
    // Each value tests one thing on the way to the copy: a quote inside a text, the word null as
    // text, nine decimals, a set Confidencial flag and a date with seconds.
    Ejecutar(gDbDll(),
             "INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio, Compartido, Capacidad, IdUnidad,"
             " EmpresaDestino, Confidencial, FechaHora_Grabacion) VALUES ('  D1', 'O''Brien', '   1', 0,"
             " 0.333333333, '  M3', 'null', 1, '2024-03-05 14:07:09')");
    copia = &Copia(gDbDllGrupo(), "COPIA", std::string(kFixture) + kBitacora + extraCopia);
  }
  // The columns are read from the copy, not from the main database, so a table the copy lacks
  // yields an empty list.
  std::string Campos(const std::string& tabla) {
    return VerificaCampos(tabla, *copia, kExcluidos[0], kExcluidos[1], kExcluidos[2], kExcluidos[3], kExcluidos[4]);
  }
  // The default enables insert, update and delete. The column list is read again on each call, so
  // a change to the copy's structure is picked up.
  void Grabar(const std::string& tabla, const std::string& condicion, const std::string& tipos = "111") {
    ReplicaGrabar(*copia, tabla, condicion, tipos, Campos(tabla));
  }
  // Reading also empties the log, so each call returns what happened since the one before. Some
  // tests call it only to discard the entries of their own preparation.
  std::vector<std::string> Bitacora() {
    std::vector<std::string> r;
    ado::Recordset rs = copia->gCnn.Execute("SELECT Tipo FROM BITACORA");
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs(0).Value().Texto());
    rs.Close();
    Ejecutar(*copia, "DELETE FROM BITACORA");
    return r;
  }
  long ContarCopia(const std::string& sql) { return Contar(*copia, sql); }
};

// ---- Value literals ----

TEST(LiteralReplica, EachClassWritesTheSameValue) {
  // The regional settings are fixed with a decimal comma so that the cases prove the literals do
  // not follow them: 12.5 must still be written with a point.
  FijarRegionalArgentina();
  struct Caso {
    Variant valor;
    ClaseValor clase;
    const char* literal;
  };
  // Doubles carry enough digits to be read back unchanged, as in 0.30000000000000004. A text in a
  // numeric column stays bare only if it is a number; otherwise it is quoted and cannot end the
  // statement. Any nonzero number counts as true and an empty text as false. The text 'null' keeps
  // its quotes, which sets it apart from a real NULL.
  const Caso casos[] = {
      {Variant(0.333333333), ClaseValor::Numerico, "0.333333333"},
      {Variant(0.1 + 0.2), ClaseValor::Numerico, "0.30000000000000004"},
      {Variant(1e20), ClaseValor::Numerico, "1e+20"},
      {Variant(12.5f), ClaseValor::Numerico, "12.5"},
      {Variant(*Money::Parse("12.5")), ClaseValor::Numerico, "12.5"},
      {Variant(*Money::Parse("-0.0001")), ClaseValor::Numerico, "-0.0001"},
      {Variant(7), ClaseValor::Numerico, "7"},
      {Variant(int16_t{-3}), ClaseValor::Numerico, "-3"},
      {Variant("42.5"), ClaseValor::Numerico, "42.5"},
      {Variant("1); DELETE FROM T --"), ClaseValor::Numerico, "'1); DELETE FROM T --'"},
      {Variant::Null(), ClaseValor::Numerico, "NULL"},
      {Variant(true), ClaseValor::Booleano, "1"},
      {Variant(false), ClaseValor::Booleano, "0"},
      {Variant(-1), ClaseValor::Booleano, "1"},
      {Variant("Verdadero"), ClaseValor::Booleano, "1"},
      {Variant("True"), ClaseValor::Booleano, "1"},
      {Variant("falso"), ClaseValor::Booleano, "0"},
      {Variant(""), ClaseValor::Booleano, "0"},
      {Variant::Null(), ClaseValor::Booleano, "NULL"},
      {Variant(Fecha::Crear(2024, 3, 5, 14, 7, 9)), ClaseValor::Fecha, "'2024-03-05T14:07:09'"},
      {Variant(Fecha::Crear(2024, 12, 31)), ClaseValor::Fecha, "'2024-12-31T00:00:00'"},
      {Variant("O'Brien"), ClaseValor::Texto, "'O''Brien'"},
      {Variant("null"), ClaseValor::Texto, "'null'"},
      {Variant("NULL"), ClaseValor::Texto, "'NULL'"},
      {Variant(""), ClaseValor::Texto, "''"},
      {Variant::Null(), ClaseValor::Texto, "NULL"},
  };
  for (const Caso& c : casos) EXPECT_EQ(LiteralReplica(c.valor, c.clase), c.literal) << c.literal;
}

TEST(LiteralReplica, ClassesByTypeCode) {
  for (long t : {2, 3, 4, 5, 6, 14, 16, 17, 18, 19, 20, 21, 131, 139}) EXPECT_EQ(ClaseDeTipo(t), ClaseValor::Numerico) << t;
  EXPECT_EQ(ClaseDeTipo(11), ClaseValor::Booleano);
  EXPECT_EQ(ClaseDeTipo(135), ClaseValor::Fecha);
  // Codes that land in Texto have their values written as quoted literals, so the class decides
  // how a column travels.
  for (long t : {129, 130, 200, 201, 202, 203, 72, 134, 205}) EXPECT_EQ(ClaseDeTipo(t), ClaseValor::Texto) << t;
}

TEST(SentenciaParaRegistro, SecretTablesLoseEveryValue) {
  const std::string sql = "INSERT INTO TA_USUARIOS([Nombre],[Administrador]) VALUES ('pepe''s',1) WHERE X = 12.5";
  // Quoted texts and bare numbers are both replaced, while table and column names survive. The
  // doubled quote in 'pepe''s' does not end the literal, so no tail of it is left behind, and 12.5
  // is replaced as a whole.
  EXPECT_EQ(SentenciaParaRegistro("TA_USUARIOS", sql),
            "INSERT INTO TA_USUARIOS([Nombre],[Administrador]) VALUES ('***','***') WHERE X = '***'");
  // The table name is given in lower case here, and the values are masked all the same.
  EXPECT_EQ(SentenciaParaRegistro("ma_clavepin", "DELETE ma_clavepin WHERE CUENTA = 'x1'"),
            "DELETE ma_clavepin WHERE CUENTA = '***'");
  EXPECT_EQ(SentenciaParaRegistro("V_TA_DEPOSITO", sql), sql);
}

// ---- Column list ----

TEST_F(Sentencias, ColumnListLeavesOutTheExcludedNamesInAnyCase) {
  Preparar("CREATE TABLE V_TA_EXCL (id INT, Codigo VARCHAR(4), imagen VARCHAR(9), Transmision BIT,"
           " recepcion BIT, Observaciones VARCHAR(9), IMAGE VARCHAR(9), [Order] INT);\n");
  // Exclusion compares whole names without regard to case: imagen goes and IMAGE stays. Order
  // comes back without brackets, so whoever builds a statement from the list must add them.
  EXPECT_EQ(VerificaCampos("V_TA_EXCL", *copia, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", "OBSERVACIONES"),
            "Codigo,IMAGE,Order");
  // Without the optional names nothing is left out, not even id.
  EXPECT_EQ(VerificaCampos("v_ta_excl", *copia), "id,Codigo,imagen,Transmision,recepcion,Observaciones,IMAGE,Order");
  EXPECT_EQ(VerificaCampos("NO_EXISTE", *copia), "");
}

TEST_F(Sentencias, AFailingColumnReadGoesToTheGeneralDialog) {
  Preparar();
  // Read before any failure is injected, to have the full list that a successful retry must
  // return.
  const std::string todas = Campos("V_TA_PRUEBA");
  ASSERT_EQ(todas, "Codigo,Nombre,IMAGE,NUMERO ASIENTO,Order");
  struct Caso {
    int respuesta;
    std::string lista;
  };
  for (const Caso& c : {Caso{vb::Abort, ""}, Caso{vb::Retry, todas}}) {
    // The answer has to be waiting before the failure occurs. Only the next database call fails,
    // so Retry reads the columns again and succeeds, while Abort gives up with an empty list.
    guion.Responder(c.respuesta);
    ado::inyector::FallarProxima({err::EFail, 11, "08S01", "red caida"});
    EXPECT_EQ(Campos("V_TA_PRUEBA"), c.lista) << c.respuesta;
    EXPECT_NE(guion.Ultima().titulo.find("VerificaCampos"), std::string::npos) << guion.Ultima().titulo;
    EXPECT_NE(guion.Ultima().prompt.find("red caida"), std::string::npos);
  }
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

// ---- Save step ----

TEST_F(Sentencias, RestrictedRowArrivesEqualUnderTheDecimalComma) {
  Preparar();
  // The premise of the test: with a point as separator, the check on Capacidad would prove nothing
  // about regional settings.
  ASSERT_EQ(ConfigRegional().decimal, ',');
  Grabar("V_TA_DEPOSITO", kDeposito);
  EXPECT_EQ(Bitacora(), std::vector<std::string>{"INSERT"});

  const std::string sql = std::string("SELECT * FROM V_TA_DEPOSITO") + kDeposito;
  // Both sides use SELECT *, and the loop below compares by position, so the two tables must have
  // their columns in the same order.
  auto origen = Fila(gDbDll(), sql), destino = Fila(*copia, sql);
  ASSERT_EQ(origen.size(), destino.size());
  ASSERT_FALSE(origen.empty());
  for (size_t i = 0; i < origen.size(); ++i) EXPECT_TRUE(origen[i].contenido() == destino[i].contenido()) << i;
  EXPECT_EQ(Valor(*copia, "SELECT Descripcion FROM V_TA_DEPOSITO" + std::string(kDeposito)).Texto(), "O'Brien");
  EXPECT_EQ(Valor(*copia, "SELECT EmpresaDestino FROM V_TA_DEPOSITO" + std::string(kDeposito)).Texto(), "null");
  // The doubles are compared for equality, not nearness, so a literal that lost a digit would fail
  // here.
  EXPECT_EQ(Valor(*copia, "SELECT Capacidad FROM V_TA_DEPOSITO" + std::string(kDeposito)).ToDouble(), 0.333333333);
  EXPECT_TRUE(Valor(*copia, "SELECT Confidencial FROM V_TA_DEPOSITO" + std::string(kDeposito)).ToBool());
  EXPECT_EQ(Valor(*copia, "SELECT FechaHora_Grabacion FROM V_TA_DEPOSITO" + std::string(kDeposito)).ToDate(),
            Fecha::Crear(2024, 3, 5, 14, 7, 9));

  // The confidential row is found again through the real table: a second save changes nothing.
  Grabar("V_TA_DEPOSITO", kDeposito);
  EXPECT_TRUE(Bitacora().empty());
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_TRUE(AuxErr().empty());
}

TEST_F(Sentencias, UpdateWritesExactlyWhatDiffers) {
  Preparar();
  Grabar("V_TA_DEPOSITO", kDeposito);
  // Discards the INSERT entry of the first save, so the next reading shows only what the change
  // causes.
  Bitacora();

  // The name changes only in case, so a comparison that ignores case would miss it. The other
  // column goes from the text 'null' to a real Null, which must not be taken as equal either.
  Ejecutar(gDbDll(), "UPDATE V_TA_DEPOSITO SET Descripcion = 'O''BRIEN', EmpresaDestino = NULL" + std::string(kDeposito));
  Grabar("V_TA_DEPOSITO", kDeposito);
  // Two columns differ, yet a single UPDATE carries both.
  EXPECT_EQ(Bitacora(), std::vector<std::string>{"UPDATE"});
  EXPECT_EQ(Valor(*copia, "SELECT Descripcion FROM V_TA_DEPOSITO" + std::string(kDeposito)).Texto(), "O'BRIEN");
  EXPECT_TRUE(Valor(*copia, "SELECT EmpresaDestino FROM V_TA_DEPOSITO" + std::string(kDeposito)).IsNull());

  // An empty text over a Null is a change too.
  Ejecutar(gDbDll(), "UPDATE V_TA_DEPOSITO SET EmpresaDestino = ''" + std::string(kDeposito));
  Grabar("V_TA_DEPOSITO", kDeposito);
  EXPECT_EQ(Bitacora(), std::vector<std::string>{"UPDATE"});
  EXPECT_EQ(Valor(*copia, "SELECT EmpresaDestino FROM V_TA_DEPOSITO" + std::string(kDeposito)).Texto(), "");
  EXPECT_FALSE(Valor(*copia, "SELECT EmpresaDestino FROM V_TA_DEPOSITO" + std::string(kDeposito)).IsNull());

  Grabar("V_TA_DEPOSITO", kDeposito);
  // Once the empty text has arrived, both sides are equal again and no statement is sent.
  EXPECT_TRUE(Bitacora().empty());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Sentencias, ImageIsNeverWrittenImagenOnlyByAnUpdate) {
  Preparar();
  Ejecutar(gDbDll(), "INSERT INTO V_TA_PRUEBA VALUES ('A1', 'uno', 'img', 'imgn', 7, 12.5)");
  // The copy has no such row, so this save inserts. IMAGEN is missing from the column list and
  // IMAGE is held back although listed, so both remain Null in the copy.
  Grabar("V_TA_PRUEBA", " WHERE Codigo = 'A1'");
  auto f = Fila(*copia, "SELECT Nombre, IMAGE, IMAGEN, [NUMERO ASIENTO], [Order] FROM V_TA_PRUEBA WHERE Codigo = 'A1'");
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].Texto(), "uno");
  EXPECT_TRUE(f[1].IsNull());
  EXPECT_TRUE(f[2].IsNull());
  EXPECT_EQ(f[3].ToLong(), 7);
  EXPECT_EQ(f[4].ToMoney(), *Money::Parse("12.5"));

  Ejecutar(gDbDll(), "UPDATE V_TA_PRUEBA SET Nombre = 'dos', IMAGE = 'img2', IMAGEN = 'imgn2', [NUMERO ASIENTO] = 8,"
                     " [Order] = 0.0001 WHERE Codigo = 'A1'");
  Grabar("V_TA_PRUEBA", " WHERE Codigo = 'A1'");
  f = Fila(*copia, "SELECT Nombre, IMAGE, IMAGEN, [NUMERO ASIENTO], [Order] FROM V_TA_PRUEBA WHERE Codigo = 'A1'");
  EXPECT_EQ(f[0].Texto(), "dos");
  EXPECT_TRUE(f[1].IsNull());
  // An update is not bound by the column list, so IMAGEN arrives now, while IMAGE still stays
  // Null. The name with a blank and the reserved word must be bracketed in this statement too.
  EXPECT_EQ(f[2].Texto(), "imgn2");
  EXPECT_EQ(f[3].ToLong(), 8);
  EXPECT_EQ(f[4].ToMoney(), *Money::Parse("0.0001"));
  EXPECT_TRUE(guion.Cajas().empty());
}

// Counts the events that reach it.
struct Receptor : QObject {
  int eventos = 0;
  bool event(QEvent* e) override {
    // Qt may send the object events of other types, so only the type posted by the test is
    // counted. All of them go on to the base class.
    if (e->type() == QEvent::User) ++eventos;
    return QObject::event(e);
  }
};

TEST_F(Sentencias, OnlyAnInsertYieldsToPendingEvents) {
  Preparar();
  Receptor r;
  QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
  Grabar("V_TA_DEPOSITO", kDeposito);  // insert
  // Posted events wait in Qt's queue until something processes them, so a count of 1 shows that
  // the insert did. Other handlers can therefore run in the middle of a replication that inserts.
  EXPECT_EQ(r.eventos, 1);
  Ejecutar(gDbDll(), "UPDATE V_TA_DEPOSITO SET Descripcion = 'otra'" + std::string(kDeposito));
  QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
  Grabar("V_TA_DEPOSITO", kDeposito);  // update
  ReplicaBorrar(*copia, "V_TA_DEPOSITO", kDeposito, "111");
  // The second event is still waiting after an update and a delete.
  EXPECT_EQ(r.eventos, 1);
  // Delivering it by hand shows that it was pending all along and not lost, which would have given
  // the same count above.
  QCoreApplication::sendPostedEvents(&r);
  EXPECT_EQ(r.eventos, 2);
}

TEST_F(Sentencias, TheLastOfTwoSourceRowsIsInserted) {
  Preparar();
  Ejecutar(gDbDll(), "INSERT INTO V_TA_PRUEBA (Codigo, Nombre) VALUES ('A1', 'par')");
  Ejecutar(gDbDll(), "INSERT INTO V_TA_PRUEBA (Codigo, Nombre) VALUES ('A2', 'par')");
  // The condition matches both A1 and A2, but a save handles one record. One row is inserted, and
  // it carries the values of A2.
  Grabar("V_TA_PRUEBA", " WHERE Nombre = 'par'");
  EXPECT_EQ(ContarCopia("SELECT COUNT(*) FROM V_TA_PRUEBA"), 1);
  EXPECT_EQ(ContarCopia("SELECT COUNT(*) FROM V_TA_PRUEBA WHERE Codigo = 'A2'"), 1);
}

TEST_F(Sentencias, OperationKindsEnableEachStatement) {
  Preparar();
  struct Caso {
    const char* tipos;
    bool inserta, actualiza, borra;
  };
  // The first position enables inserts, the second updates and the third deletes. A position
  // missing from a shorter text counts as off, so "1" only inserts and an empty text allows
  // nothing.
  const Caso casos[] = {{"111", true, true, true}, {"110", true, true, false}, {"011", false, true, true},
                        {"101", true, false, true}, {"1", true, false, false},  {"", false, false, false}};
  for (const Caso& c : casos) {
    // Each kind is tried from a known state. With the copy emptied, the save can only insert.
    Ejecutar(*copia, "DELETE FROM V_TA_DEPOSITO");
    Ejecutar(gDbDll(), "UPDATE V_TA_DEPOSITO SET Descripcion = 'origen'" + std::string(kDeposito));
    Grabar("V_TA_DEPOSITO", kDeposito, c.tipos);
    EXPECT_EQ(ContarCopia("SELECT COUNT(*) FROM V_TA_DEPOSITO"), c.inserta ? 1 : 0) << c.tipos;

    Ejecutar(*copia, "DELETE FROM V_TA_DEPOSITO");
    // A row with another description forces the update path. Whether or not the update is enabled,
    // the row remains for the delete step that follows.
    Ejecutar(*copia, "INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('  D1', 'copia')");
    Grabar("V_TA_DEPOSITO", kDeposito, c.tipos);
    EXPECT_EQ(Valor(*copia, "SELECT Descripcion FROM V_TA_DEPOSITO").Texto(), c.actualiza ? "origen" : "copia")
        << c.tipos;

    ReplicaBorrar(*copia, "V_TA_DEPOSITO", kDeposito, c.tipos);
    EXPECT_EQ(ContarCopia("SELECT COUNT(*) FROM V_TA_DEPOSITO"), c.borra ? 0 : 1) << c.tipos;
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

// ---- Rejections ----

TEST_F(Sentencias, RejectedUpdateAndDeleteAreRecordedAndShown) {
  // SQLite refuses to update or delete through a view without a trigger for it, yet still reads
  // from it. The save therefore finds the row, chooses an update and is rejected.
  Preparar(kDepositosFijos);
  Ejecutar(gDbDll(), "UPDATE V_TA_DEPOSITO SET Descripcion = 'nueva'" + std::string(kDeposito));

  guion.Responder(vb::OK).Responder(vb::OK);
  std::vector<ado::ErrorADO> errores;
  Grabar("V_TA_DEPOSITO", kDeposito);
  // Copied at once, because the delete that follows reports its own error through the same
  // collection.
  errores.push_back(copia->gCnn.GetErrors().Item(0));
  ReplicaBorrar(*copia, "V_TA_DEPOSITO", kDeposito, "111");
  errores.push_back(copia->gCnn.GetErrors().Item(0));

  ASSERT_EQ(guion.Cajas().size(), 2u);
  auto aux = AuxErr();
  ASSERT_EQ(aux.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& caja = guion.Cajas()[i];
    EXPECT_EQ(caja.prompt, errores[i].Description + "\r\nNo se pudo actualizar la base de datos COPIA Server: sqlite");
    EXPECT_EQ(caja.titulo, "Atención");
    EXPECT_EQ(caja.estilo, vb::OKOnly | vb::Critical);
    EXPECT_EQ(aux[i].proceso, "LABORES/sqlite");
    EXPECT_EQ(aux[i].error, errores[i].NativeError);
    // The box shows the whole description, while the record keeps it cut to 250 characters.
    EXPECT_EQ(aux[i].descripcion, gUtilesComunes().CortaTexto(errores[i].Description, 250));
  }
  EXPECT_NE(aux[0].sql.find("UPDATE V_TA_DEPOSITO SET [Descripcion]='nueva'"), std::string::npos) << aux[0].sql;
  EXPECT_EQ(aux[1].sql, "DELETE V_TA_DEPOSITO" + std::string(kDeposito));
  EXPECT_EQ(Valor(*copia, "SELECT Descripcion FROM V_TA_DEPOSITO").Texto(), "O'Brien");
}

TEST_F(Sentencias, RejectedInsertIsShownAndRecorded) {
  Preparar("CREATE TRIGGER no_ins BEFORE INSERT ON V_TA_DEPOSITO BEGIN SELECT RAISE(ABORT, 'sin altas'); END;\n");
  guion.Responder(vb::OK);
  Grabar("V_TA_DEPOSITO", kDeposito);
  const ado::ErrorADO error = copia->gCnn.GetErrors().Item(0);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  // A refused insert is reported differently from a refused update or delete: the text goes before
  // the driver's message, the title has no accent and the style is Information instead of
  // Critical.
  EXPECT_EQ(guion.Ultima().prompt, "Error en base de datos " + error.Description);
  EXPECT_EQ(guion.Ultima().titulo, "Atencion");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly | vb::Information);
  auto aux = AuxErr();
  ASSERT_EQ(aux.size(), 1u);
  EXPECT_EQ(aux[0].proceso, "LABORES/sqlite");
  EXPECT_EQ(aux[0].error, error.NativeError);
  EXPECT_EQ(aux[0].sql.rfind("INSERT INTO V_TA_DEPOSITO([IdDeposito],", 0), 0u) << aux[0].sql;
  // The recorded statement keeps the doubled quote, exactly as it was sent.
  EXPECT_NE(aux[0].sql.find("'O''Brien'"), std::string::npos);
  EXPECT_EQ(ContarCopia("SELECT COUNT(*) FROM V_TA_DEPOSITO"), 0);
}

TEST_F(Sentencias, RejectedUserStatementCarriesNoValue) {
  Preparar("CREATE TRIGGER no_usr BEFORE INSERT ON TA_USUARIOS BEGIN SELECT RAISE(ABORT, 'sin usuarios'); END;\n");
  Ejecutar(gDbDll(), "INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Grupo, Administrador) VALUES"
                     " ('secreto', 'Nombre Secreto', 'G9', 1)");
  guion.Responder(vb::OK);
  // The user's name and group appear in the condition as well as among the values of the row.
  Grabar("TA_USUARIOS", " WHERE NOMBRE = 'secreto' AND GRUPO = 'G9'");
  auto aux = AuxErr();
  ASSERT_EQ(aux.size(), 1u);
  EXPECT_EQ(aux[0].sql.find("secreto"), std::string::npos) << aux[0].sql;
  // find distinguishes case, so the full name 'Nombre Secreto' needs a check of its own beside the
  // one for 'secreto'.
  EXPECT_EQ(aux[0].sql.find("Secreto"), std::string::npos) << aux[0].sql;
  EXPECT_EQ(aux[0].sql.find("G9"), std::string::npos) << aux[0].sql;
  // Shows that the statement was recorded with its values masked; an empty text would also pass
  // the three checks above.
  EXPECT_NE(aux[0].sql.find("'***'"), std::string::npos) << aux[0].sql;
  EXPECT_EQ(aux[0].descripcion.find("secreto"), std::string::npos) << aux[0].descripcion;
}

TEST_F(Sentencias, ADeleteOnAClosedCopyIsReportedNotTakenAsDone) {
  Preparar();
  // Only the connection is closed, without telling the data layer. The delete must notice the
  // failure itself and report it like any other rejection.
  copia->gCnn.Close();
  guion.Responder(vb::OK);
  ReplicaBorrar(*copia, "V_TA_DEPOSITO", kDeposito, "111");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().prompt.find("No se pudo actualizar la base de datos COPIA Server: sqlite"), std::string::npos);
  ASSERT_EQ(AuxErr().size(), 1u);
  EXPECT_EQ(AuxErr()[0].sql, "DELETE V_TA_DEPOSITO" + std::string(kDeposito));
}

TEST_F(Sentencias, AnEmptyConditionIsRefused) {
  Preparar();
  Ejecutar(*copia, "INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('  D1', 'copia')");
  // Removes the entry left by the row inserted by hand, so the log can be expected empty at the
  // end.
  Bitacora();
  guion.Responder(vb::OK).Responder(vb::OK).Responder(vb::OK);
  Grabar("V_TA_DEPOSITO", "");
  ReplicaBorrar(*copia, "V_TA_DEPOSITO", "", "111");
  // A condition made of blanks is refused like an empty one, since it would reach every row of the
  // table.
  ReplicaBorrar(*copia, "V_TA_DEPOSITO", "   ", "111");
  ASSERT_EQ(guion.Cajas().size(), 3u);
  for (const auto& caja : guion.Cajas()) {
    EXPECT_EQ(caja.prompt, "No se replicó V_TA_DEPOSITO: el registro no tiene clave");
    EXPECT_EQ(caja.titulo, "Atención");
  }
  EXPECT_EQ(AuxErr().size(), 3u);
  EXPECT_TRUE(Bitacora().empty());
  // The log has no entries for deletes, so this row is what shows that neither refused delete was
  // carried out.
  EXPECT_EQ(Valor(*copia, "SELECT Descripcion FROM V_TA_DEPOSITO").Texto(), "copia");
}

TEST_F(Sentencias, ACopyWithoutTheTableGetsNoStatement) {
  Preparar();
  Ejecutar(*copia, "DROP TABLE V_TA_PRUEBA");
  Ejecutar(gDbDll(), "INSERT INTO V_TA_PRUEBA (Codigo, Nombre) VALUES ('A1', 'uno')");
  EXPECT_EQ(Campos("V_TA_PRUEBA"), "");
  guion.Responder(vb::Abort);  // the data layer's report of the refused existence test
  Grabar("V_TA_PRUEBA", " WHERE Codigo = 'A1'");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  // The save stops at the failed existence test. No INSERT is built or sent, so there is no
  // rejected statement to record.
  EXPECT_TRUE(AuxErr().empty());
  EXPECT_EQ(Contar(gDbDll(), "SELECT COUNT(*) FROM V_TA_PRUEBA"), 1);
}

}  // namespace
