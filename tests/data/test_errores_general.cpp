/*
 * Checks how an error is turned into a message box, an answer and a line of KSERR.LOG, and tests
 * two helpers: the masking of passwords in text and the check that a file can be opened. The
 * fixture sends TEMP to a private folder, fixes the log clock and scripts the answers of the
 * boxes, so prompts, titles and log bytes can be compared exactly. A case that expects a box must
 * queue its answer before calling TratamientoErroresGeneral, and the fixture checks at the end
 * that no answer is left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/mensajes.h"
#include "data/secretos.h"
#include "data/tratamiento_errores.h"
#include "tests/support/testsupport.h"

using namespace kes;
namespace fs = std::filesystem;

namespace {

Fecha Momento() { return Fecha::Crear(2024, 3, 5, 14, 7, 9); }

// TEMP points into a private folder; the log clock is fixed.
struct ErroresGeneral : ::testing::Test {
  test::CarpetaTemporal carpeta;
  GuionMensajes guion;
  std::string tempPrevio;
  bool habiaTemp = false;
  void SetUp() override {
    // Whether TEMP existed is kept apart from its value, because TearDown must unset a variable
    // that was missing instead of leaving it empty.
    if (const char* t = std::getenv("TEMP")) habiaTemp = true, tempPrevio = t;
    // The blanks around the path require the handler to trim TEMP; otherwise the log would not end
    // up where Log() reads it.
    setenv("TEMP", ("  " + carpeta.Ruta().string() + "  ").c_str(), 1);
    SetRelojKSERR(Momento);
  }
  void TearDown() override {
    SetRelojKSERR({});
    if (habiaTemp) setenv("TEMP", tempPrevio.c_str(), 1);
    else unsetenv("TEMP");
    // An answer still queued means that an expected box was not shown.
    EXPECT_EQ(guion.Pendientes(), 0u);
  }
  std::string Log() const { return test::LeerBytes(carpeta.Ruta() / "KSERR.LOG"); }
};

}  // namespace

TEST(LineaKSERR, AnswerWords) {
  struct Caso {
    int respuesta;
    const char* palabra;
  } casos[] = {{4, "Reintentar"}, {5, "Ignorar"}, {3, "Abortar"}, {2, "Cancelar"}, {6, "Sí"}, {7, "No"}, {1, ""}, {0, ""}};
  // OK (1) and 0 have no word, so the log line then ends after the colon and blank.
  for (const auto& c : casos) EXPECT_EQ(PalabraRespuesta(c.respuesta), c.palabra) << c.respuesta;
}

TEST(LineaKSERR, PiecesAndBlanks) {
  // The date is month first, so 5 March gives 03-05. A routine name is trimmed and gets a dash in
  // front, while an empty one leaves two blanks after "Rutina:".
  EXPECT_EQ(LineaKSERR(Momento(), "AbrirRecordset  ", "  Ha ocurrido el Siguiente Error (3709) X ", 4),
            "03-05-2024 14:07:09 Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (3709) X "
            "Respondió : Reintentar");
  EXPECT_EQ(LineaKSERR(Fecha::Crear(2023, 12, 31, 23, 59, 58), "", "M", 7),
            "12-31-2023 23:59:58 Rutina:  Mensaje M Respondió : No");
  EXPECT_EQ(MensajeError(Error(-2147217900, "  Sintaxis  ")), "Ha ocurrido el Siguiente Error (-2147217900) Sintaxis");
}

TEST_F(ErroresGeneral, ShowsTheBoxAndLogsInTheTemporaryFolder) {
  guion.Responder(vb::Ignore);
  // Without a style the box takes the critical icon with Abort, Retry and Ignore; the answer
  // Ignore comes back as 5.
  EXPECT_EQ(TratamientoErroresGeneral(Error(3709, "X", "Microsoft OLE DB"), std::nullopt, "CargarConfiguracion"), 5);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Ha ocurrido el Siguiente Error (3709) X");
  EXPECT_EQ(guion.Ultima().estilo, vb::AbortRetryIgnore | vb::Critical);
  EXPECT_EQ(guion.Ultima().titulo, "Microsoft OLE DB - CargarConfiguracion Aviso al operador!!! - 2 ");
  EXPECT_EQ(Log(),
            "03-05-2024 14:07:09 Rutina: - CargarConfiguracion Mensaje Ha ocurrido el Siguiente Error (3709) X "
            "Respondi\xf3 : Ignorar\r\n");
}

TEST_F(ErroresGeneral, ErrorZeroTouchesTheLogWithoutWriting) {
  // No answer is queued since number 0 shows no box, yet the log file is created and stays empty.
  EXPECT_EQ(TratamientoErroresGeneral(Error(0, "nada")), 0);
  EXPECT_TRUE(guion.Cajas().empty());
  ASSERT_TRUE(fs::exists(carpeta.Ruta() / "KSERR.LOG"));
  EXPECT_EQ(Log(), "");
}

TEST_F(ErroresGeneral, WithoutTempUsesTheWorkstationTemporaryFolder) {
  unsetenv("TEMP");
  setenv("TMPDIR", carpeta.Ruta().string().c_str(), 1);
  guion.Responder(vb::OK);
  EXPECT_EQ(TratamientoErroresGeneral(Error(53, "No existe"), vb::OKOnly), 1);
  unsetenv("TMPDIR");
  EXPECT_EQ(guion.Ultima().titulo, " Aviso al operador!!! - 2 ");
  EXPECT_EQ(Log(), "03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (53) No existe Respondi\xf3 : \r\n");
}

TEST_F(ErroresGeneral, AnUnwritableLogStillGivesTheAnswer) {
  // A folder with the log's name makes opening it as a file fail, even for root.
  fs::create_directory(carpeta.Ruta() / "KSERR.LOG");
  guion.Responder(vb::Retry);
  EXPECT_EQ(TratamientoErroresGeneral(Error(5, "x")), 4);
}

TEST_F(ErroresGeneral, ConnectionStringPasswordsNeverReachTheBoxOrTheLog) {
  guion.Responder(vb::Abort);
  TratamientoErroresGeneral(Error(-2147467259, "No se pudo abrir PROVIDER=SQLOLEDB;Server=S1;UId=ana;Pwd=Cl4ve;"));
  EXPECT_EQ(guion.Ultima().prompt,
            "Ha ocurrido el Siguiente Error (-2147467259) No se pudo abrir PROVIDER=SQLOLEDB;Server=S1;UId=ana;Pwd=****;");
  EXPECT_EQ(Log().find("Cl4ve"), std::string::npos);
}

TEST(OcultarSecretos, PasswordKeysInAnyCase) {
  struct Caso {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;", "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=****;"},
      {"x pwd = abc", "x pwd = ****"},
      {"Jet OLEDB:Database Password=zz;", "Jet OLEDB:Database Password=****;"},
      {"Sin secretos (3709)", "Sin secretos (3709)"},
  };
  // The key and the blanks around the equals sign stay; the value is replaced up to the semicolon
  // or the end of the text.
  for (const auto& c : casos) EXPECT_EQ(OcultarSecretos(c.texto), c.esperado) << c.texto;
}

TEST(OcultarSecretos, SecretsOfLiveSources) {
  struct Fuente : FuenteSecretos {
    // The two-letter secret stays readable in the result, and the empty one must be skipped
    // because it would match at every position.
    std::vector<std::string> Secretos() const override { return {"s3cr3t", "ab", ""}; }
  } fuente;
  RegistrarFuenteSecretos(&fuente);
  EXPECT_EQ(OcultarSecretos("login s3cr3t failed; ab"), "login **** failed; ab");
  // The source is registered by address, so it must be withdrawn before the local object ends.
  QuitarFuenteSecretos(&fuente);
  EXPECT_EQ(OcultarSecretos("login s3cr3t"), "login s3cr3t");
}

TEST(PuedeAbrirArchivo, FilesFoldersQuotesAndLocks) {
  test::CarpetaTemporal carpeta;
  std::string archivo = carpeta.Archivo("datos.txt");
  std::ofstream(archivo) << "x";
  // The quoted path is kept in a variable to show that the call strips the quotes for itself and
  // leaves the caller's text alone.
  std::string copia = "\"" + archivo + "\"";
  EXPECT_TRUE(PuedeAbrirArchivo(copia));
  EXPECT_EQ(copia, "\"" + archivo + "\"");
  EXPECT_FALSE(PuedeAbrirArchivo(carpeta.Archivo("falta.txt")));
  EXPECT_FALSE(PuedeAbrirArchivo(carpeta.Ruta().string()));
  if (geteuid() != 0) {  // root reads every file
    chmod(archivo.c_str(), 0);
    EXPECT_FALSE(PuedeAbrirArchivo(archivo));
  }
}
