// The related-documents store: record layout, load, save, compaction and locking.
#include "tasks/documentos_tarea.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "common/error.h"
#include "tests/support/testsupport.h"

using namespace kes;
using namespace kes::test;
namespace fs = std::filesystem;

namespace {

// Checks a file of fixed-length records shared by several tasks, each record holding a
// four-character task code and a document path. Saving a task blanks its old records and appends
// the new ones, and compaction later drops the blank ones through a work file and a backup.
// Expected contents are built with Registro and Libre and mostly compared byte by byte with the
// file, which also fixes the order and the released places. The last test runs savers in child
// processes against compactions in the parent.
constexpr size_t kLargo = RegDocumentoTarea::kLargo;

// Opening the stream truncates the file, so this replaces any earlier contents.
void Grabar(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

// A record as the other programs of the suite write it: code, path, CR LF, raw bytes.
std::string Registro(const std::string& codigo, const std::string& ruta) {
  // The code must already have its four characters and the path its stored bytes, since nothing is
  // converted here. Blanks fill up to the last two bytes, which are CR LF.
  std::string r = codigo + ruta;
  r.resize(kLargo - 2, ' ');
  return r + "\r\n";
}

// A released record looks like this: blank code and blank path, with the line end kept.
std::string Libre() { return Registro("", ""); }

struct Almacen : ::testing::Test {
  CarpetaTemporal carpeta;
  // Only the name is set; the file does not exist until a test or the store creates it.
  std::string archivo = carpeta.Archivo("RARAVUderir.kst");
  std::string Bytes() const { return LeerBytes(archivo); }
};

TEST_F(Almacen, TheCodeIsStoredAsGivenAndThePathTrimmed) {
  DocumentosTarea::Grabar(archivo, Variant("7"), {"  /Manuales/Diseño caldera.pdf  ", "/b"});
  // The code 7 is padded on the right, not aligned, and ñ is stored as the single byte F1.
  EXPECT_EQ(Bytes(), Registro("7   ", "/Manuales/Dise\xF1o caldera.pdf") + Registro("7   ", "/b"));
  // Reading with the code aligned to the right still finds the records, because codes are compared
  // without their outer blanks.
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("   7")),
            (std::vector<std::string>{"/Manuales/Diseño caldera.pdf", "/b"}));
}

TEST_F(Almacen, AMissingFileLoadsEmptyAndIsCreated) {
  EXPECT_TRUE(DocumentosTarea::Leer(archivo, Variant("1")).empty());
  ASSERT_TRUE(fs::exists(archivo));
  EXPECT_EQ(fs::file_size(archivo), 0u);
}

TEST_F(Almacen, SavingTwiceReleasesTheFirstGroupAndAppendsAnother) {
  Grabar(archivo, Registro("   3", "/otra/tarea.doc"));
  DocumentosTarea::Grabar(archivo, Variant("   7"), {"/a.pdf", "/b.pdf"});
  // The same list is still released and appended again: the two freed places are not reused, so
  // the file grows from three records to five.
  DocumentosTarea::Grabar(archivo, Variant("   7"), {"/a.pdf", "/b.pdf"});
  EXPECT_EQ(Bytes(), Registro("   3", "/otra/tarea.doc") + Libre() + Libre() + Registro("   7", "/a.pdf") +
                         Registro("   7", "/b.pdf"));
  // An empty list only releases.
  DocumentosTarea::Grabar(archivo, Variant("   7"), {});
  EXPECT_EQ(Bytes(), Registro("   3", "/otra/tarea.doc") + Libre() + Libre() + Libre() + Libre());
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("   3")), std::vector<std::string>{"/otra/tarea.doc"});
}

TEST_F(Almacen, SavingChangesTouchesOnlyWhatTheReadListLostOrGained) {
  // Read: a, b, a. Another workstation then added c to the same task.
  Grabar(archivo, Registro("   7", "/a") + Registro("   3", "/otra") + Registro("   7", "/b") + Registro("   7", "/a") +
                      Registro("   7", "/c"));
  // The list as this workstation read it, before c was added. Saving compares the new list with
  // this one and not with the file, which is why c survives every case below.
  const std::vector<std::string> leidas{"/a", "/b", "/a"};
  struct Caso {
    const char* nombre;
    std::vector<std::string> lista;
    std::string despues;
  };
  // Equal paths are counted one by one. Going from a, b, a to a, b loses one a, and the first a
  // record is the one released. Going to b, d loses both and appends d at the end.
  const std::vector<Caso> casos{
      {"unchanged", leidas,
       Registro("   7", "/a") + Registro("   3", "/otra") + Registro("   7", "/b") + Registro("   7", "/a") +
           Registro("   7", "/c")},
      {"one of two equal paths removed", {"/a", "/b"},
       Libre() + Registro("   3", "/otra") + Registro("   7", "/b") + Registro("   7", "/a") + Registro("   7", "/c")},
      {"removed and added", {"/b", "/d"},
       Libre() + Registro("   3", "/otra") + Registro("   7", "/b") + Libre() + Registro("   7", "/c") +
           Registro("   7", "/d")},
      {"all removed", {},
       Libre() + Registro("   3", "/otra") + Libre() + Libre() + Registro("   7", "/c")},
  };
  const std::string antes = Bytes();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case starts from the same bytes, not from the result of the previous one.
    Grabar(archivo, antes);
    DocumentosTarea::GrabarCambios(archivo, Variant("   7"), leidas, c.lista);
    EXPECT_EQ(Bytes(), c.despues);
  }
  // Nothing read (a new task's list): every path is appended, what is there stays.
  Grabar(archivo, antes);
  DocumentosTarea::GrabarCambios(archivo, Variant("7"), {}, {"/e"});
  // Reading follows the file's order and keeps duplicates.
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("7")), (std::vector<std::string>{"/a", "/b", "/a", "/c", "/e"}));
}

TEST_F(Almacen, ARecordBelongsByItsCleanedCodeInAnyCase) {
  struct Caso {
    std::string codigo;
    bool suyo;
  };
  // The code with zero bytes needs its explicit length, since a plain literal would end at the
  // first zero. Outer blanks and zeros are ignored, but an inner blank makes another code.
  const std::vector<Caso> casos{{" 12 ", true}, {"12  ", true}, {"  12", true}, {std::string("12\0\0", 4), true},
                                {" 1 2", false}, {" 120", false}, {"    ", false}};
  std::string datos;
  // The index in each path tells which records were matched.
  for (size_t i = 0; i < casos.size(); ++i) datos += Registro(casos[i].codigo, "/doc" + std::to_string(i));
  datos += Registro("  ab", "/letras") + Registro("  AB", "/LETRAS");
  Grabar(archivo, datos);

  std::vector<std::string> esperado;
  for (size_t i = 0; i < casos.size(); ++i)
    if (casos[i].suyo) esperado.push_back("/doc" + std::to_string(i));
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("  12")), esperado);
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("Ab")), (std::vector<std::string>{"/letras", "/LETRAS"}));

  // Releasing must select the same records as reading does.
  DocumentosTarea::Grabar(archivo, Variant("  12"), {});
  const std::string despues = Bytes();
  // Each slice is one record. The one with a blank code keeps its path, so it differs from a
  // released record and counts as untouched.
  for (size_t i = 0; i < casos.size(); ++i)
    EXPECT_EQ(despues.substr(i * kLargo, kLargo) == Libre(), casos[i].suyo)
        << "record " << i;
}

TEST_F(Almacen, ARecordWithABlankPathIsKeptButNeverListed) {
  // The first record has a code but no path: it is in use, though there is nothing to list. The
  // last one is free.
  Grabar(archivo, Registro("   5", "") + Registro("   5", "/manual.pdf") + Libre());
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("   5")), std::vector<std::string>{"/manual.pdf"});
  DocumentosTarea::Grabar(archivo, Variant("   6"), {"/seis.pdf"});
  DocumentosTarea::Reorganizar(archivo);
  // Compaction decides by the code, so the record with the blank path stays and just the free one
  // goes.
  EXPECT_EQ(Bytes(), Registro("   5", "") + Registro("   5", "/manual.pdf") + Registro("   6", "/seis.pdf"));
}

TEST_F(Almacen, AShortLastRecordIsNotReadAndTheNextAppendWritesOverIt) {
  // The tail after the first record is shorter than a record, as an interrupted write would leave
  // it.
  Grabar(archivo, Registro("   1", "/uno") + "   2/trunca");
  EXPECT_TRUE(DocumentosTarea::Leer(archivo, Variant("2")).empty());
  DocumentosTarea::Grabar(archivo, Variant("   3"), {"/tres"});
  // The append starts at the end of the last whole record, so the remains are overwritten and
  // later records stay aligned.
  EXPECT_EQ(Bytes(), Registro("   1", "/uno") + Registro("   3", "/tres"));
}

TEST_F(Almacen, BackupAndWorkFilesTakeTheFirstFreeName) {
  const std::string base = carpeta.Archivo("RARAVUderir.");
  EXPECT_EQ(DocumentosTarea::NombreRespaldo(archivo), base + "pld");
  Grabar(base + "pld", "");
  Grabar(base + "p01", "");
  EXPECT_EQ(DocumentosTarea::NombreRespaldo(archivo), base + "p02");
  // Numbers have two digits up to 99 and then grow to three, so the next name is p100.
  for (int n = 2; n <= 99; ++n) Grabar(base + (n < 10 ? "p0" : "p") + std::to_string(n), "");
  EXPECT_EQ(DocumentosTarea::NombreRespaldo(archivo), base + "p100");
  fs::create_directory(base + "p100");  // anything at the name counts
  EXPECT_EQ(DocumentosTarea::NombreRespaldo(archivo), base + "p101");

  const std::string carpetaPrograma = carpeta.Ruta().string();
  // The work file goes in the program folder and counts from 000 in its extension.
  EXPECT_EQ(DocumentosTarea::NombreTrabajo(carpetaPrograma), carpeta.Archivo("$kestr$.000"));
  Grabar(carpeta.Archivo("$kestr$.000"), "resto");
  EXPECT_EQ(DocumentosTarea::NombreTrabajo(carpetaPrograma), carpeta.Archivo("$kestr$.001"));
}

TEST_F(Almacen, CompactionKeepsTheRecordsInUseInOrderAndLeavesABackup) {
  // The record with a path but no code is dropped like the free ones; after compaction its path
  // remains only in the backup.
  const std::string antes = Registro("   1", "/a") + Libre() + Registro("   2", "/b") + Registro("    ", "/huerfano") +
                            Registro("   1", "/c") + Libre();
  Grabar(archivo, antes);
  // Compaction puts a new file in place of the old one, so the permissions must be carried over
  // for other users of the group to keep their access.
  fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write);
  Grabar(carpeta.Archivo("RARAVUderir.pld"), "anterior");
  Grabar(carpeta.Archivo("$kestr$.000"), "resto");

  // The name ending in pld is taken by an earlier backup, so the result is p01.
  EXPECT_EQ(DocumentosTarea::Reorganizar(archivo), carpeta.Archivo("RARAVUderir.p01"));
  EXPECT_EQ(Bytes(), Registro("   1", "/a") + Registro("   2", "/b") + Registro("   1", "/c"));
  EXPECT_EQ(fs::status(archivo).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
  EXPECT_EQ(LeerBytes(carpeta.Archivo("RARAVUderir.p01")), antes);
  EXPECT_EQ(LeerBytes(carpeta.Archivo("RARAVUderir.pld")), "anterior");
  // A leftover work file is neither reused nor deleted. This run works under 001 and leaves
  // nothing there.
  EXPECT_EQ(LeerBytes(carpeta.Archivo("$kestr$.000")), "resto");
  EXPECT_FALSE(fs::exists(carpeta.Archivo("$kestr$.001")));
}

TEST_F(Almacen, AnIncompleteWorkFileLeavesTheStoreAsItWas) {
  const std::string antes = Registro("   1", "/a") + Libre() + Registro("   2", "/b");
  Grabar(archivo, antes);
  // The replacement writer stops after 100 bytes to imitate a short write. The previous writer is
  // kept so that it can be put back.
  auto previo = DocumentosTarea::SetEscritorTrabajo(
      [](const std::string& ruta, std::string_view bytes) { Grabar(ruta, std::string(bytes.substr(0, 100))); });
  try {
    DocumentosTarea::Reorganizar(archivo);
    // This failure does not end the test, so the writer is still restored below.
    ADD_FAILURE() << "no error raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, err::PathFileAccess);
    EXPECT_NE(e.Description.find("$kestr$.000"), std::string::npos) << e.Description;
  }
  DocumentosTarea::SetEscritorTrabajo(previo);
  EXPECT_EQ(Bytes(), antes);
  EXPECT_FALSE(fs::exists(carpeta.Archivo("$kestr$.000")));
  // The backup is made before the work file is checked, so it remains even though compaction
  // failed.
  EXPECT_EQ(LeerBytes(carpeta.Archivo("RARAVUderir.pld")), antes);
}

TEST_F(Almacen, CompactingAMissingStoreFailsAndWritesNothing) {
  EXPECT_EQ(NumeroError([&] { DocumentosTarea::Reorganizar(archivo); }), err::FileNotFound);
  // Unlike reading, compaction does not create a missing store, and it leaves no backup or work
  // file either.
  EXPECT_TRUE(fs::is_empty(carpeta.Ruta()));
}

// Saves a task's list n times in a child process; the child's exit status tells failure.
pid_t GrabarEnOtroProceso(const std::string& archivo, const std::string& tarea, const std::vector<std::string>& rutas,
                          int veces) {
  // The parent gets the child's id, or -1 when the fork fails; the caller checks for that.
  pid_t pid = ::fork();
  if (pid == 0) {
    int estado = 0;
    try {
      for (int i = 0; i < veces; ++i) DocumentosTarea::Grabar(archivo, Variant(tarea), rutas);
    } catch (...) {
      // The exit status is the child's only report. Ending with _exit keeps it from returning into
      // the test and deleting the parent's temporary folder.
      estado = 1;
    }
    ::_exit(estado);
  }
  return pid;
}

TEST_F(Almacen, WorkstationsSavingAtOnceKeepEachTheirList) {
  const std::vector<std::string> siete{"/siete/a.pdf", "/siete/b.pdf", "/siete/c.pdf"};
  const std::vector<std::string> ocho{"/ocho/x.doc", "/ocho/y.doc"};
  // A third task that neither child saves; its record has to come through every compaction.
  DocumentosTarea::Grabar(archivo, Variant("   9"), {"/nueve.txt"});
  pid_t a = GrabarEnOtroProceso(archivo, "   7", siete, 50);
  pid_t b = GrabarEnOtroProceso(archivo, "   8", ocho, 50);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  // Compactions meanwhile replace the file under the savers.
  int ea = -1, eb = -1;
  bool finA = false, finB = false;
  for (int i = 0; i < 40 && !(finA && finB); ++i) {
    DocumentosTarea::Reorganizar(archivo);
    // WNOHANG returns 0 while the child still runs. Once it has been collected, the flag prevents
    // a second wait, which would fail.
    finA = finA || ::waitpid(a, &ea, WNOHANG) == a;
    finB = finB || ::waitpid(b, &eb, WNOHANG) == b;
  }
  // The loop can end after 40 compactions with a child still saving, so the remaining wait blocks.
  if (!finA) {
    ASSERT_EQ(::waitpid(a, &ea, 0), a);
  }
  if (!finB) {
    ASSERT_EQ(::waitpid(b, &eb, 0), b);
  }
  EXPECT_TRUE(WIFEXITED(ea) && WEXITSTATUS(ea) == 0);
  EXPECT_TRUE(WIFEXITED(eb) && WEXITSTATUS(eb) == 0);

  // A save lost to a replaced file would show here as missing or doubled paths.
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("   7")), siete);
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("   8")), ocho);
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("   9")), std::vector<std::string>{"/nueve.txt"});
  DocumentosTarea::Reorganizar(archivo);
  // Three, two and one records remain; the places freed by the repeated saves are gone.
  EXPECT_EQ(fs::file_size(archivo), 6 * kLargo);
}

}  // namespace
