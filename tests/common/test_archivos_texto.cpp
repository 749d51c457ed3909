/*
 * Checks text conversion between UTF-8 and Windows-1252, and the two kinds of file built on it:
 * CRLF text lines and fixed-length records. Callers pass and receive UTF-8, while the assertions
 * on raw bytes pin what reaches the disk. Each file test works in its own temporary folder, and
 * steps within a test build on the file left by the previous ones, so their order matters.
 */
#include "common/archivos_texto.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "common/error.h"
#include "tests/support/testsupport.h"

namespace kes {
namespace {

void Grabar(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

TEST(Win1252, TodosLosBytesVanYVuelven) {
  std::string todos;
  for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);
  // Windows-1252 leaves five byte values unassigned, 0x81 among them; they must survive the round
  // trip too, or rewriting a file would alter it.
  EXPECT_EQ(Utf8AWin1252(Win1252AUtf8(todos)), todos);
  EXPECT_EQ(Win1252AUtf8("\xF1\x80\xD1"), "ñ€Ñ");
  EXPECT_EQ(Utf8AWin1252("año €"), "a\xF1o \x80");
  EXPECT_EQ(Utf8AWin1252("中x"), "?x");
  // Malformed UTF-8 costs one question mark per bad byte: C3 lacks its continuation, x passes
  // through, and the unfinished E2 82 gives two.
  EXPECT_EQ(Utf8AWin1252("\xC3x\xE2\x82"), "?x??");
  EXPECT_EQ(CaracterWin1252(255), "ÿ");
  EXPECT_EQ(CaracterWin1252(0), std::string(1, '\0'));
}

TEST(Win1252, CabeSoloLoQueTieneCodigo) {
  EXPECT_TRUE(CabeEnWin1252("/Manuales/Diseño caldera €.pdf"));
  // A genuine question mark fits, so it must not be mistaken for the replacement character.
  EXPECT_TRUE(CabeEnWin1252("¿?"));
  EXPECT_FALSE(CabeEnWin1252("/Manuales/設計.pdf"));
  EXPECT_FALSE(CabeEnWin1252("a\xC3"));
}

TEST(ArchivosTexto, SeGrabanEnWin1252ConCrLf) {
  test::CarpetaTemporal c;
  std::string ruta = c.Archivo("BASES.TXT");
  EscribirLineas(ruta, {"año", "ñ"});
  EXPECT_EQ(test::LeerBytes(ruta), "a\xF1o\r\n\xF1\r\n");
  AgregarLinea(ruta, "Ñandú");
  AgregarLineas(ruta, {"x", ""});
  // The literal is split after \xD1 because the following a is a hex digit and would join the
  // escape. The empty line is stored as a bare CRLF.
  EXPECT_EQ(test::LeerBytes(ruta), "a\xF1o\r\n\xF1\r\n\xD1" "and\xFA\r\nx\r\n\r\n");
  EXPECT_EQ(LeerLineas(ruta), (std::vector<std::string>{"año", "ñ", "Ñandú", "x", ""}));
}

TEST(ArchivosTexto, LeeLineasConCrLfOLf) {
  test::CarpetaTemporal c;
  std::string ruta = c.Archivo("a.txt");
  // The mix covers both line endings, an empty line in the middle and a last line with no
  // terminator, which still counts.
  Grabar(ruta, "uno\r\ndos\ntres\r\n\r\ncuatro");
  EXPECT_EQ(LeerLineas(ruta), (std::vector<std::string>{"uno", "dos", "tres", "", "cuatro"}));
  Grabar(ruta, "");
  EXPECT_TRUE(LeerLineas(ruta).empty());
  EXPECT_EQ(test::NumeroError([&] { LeerLineas(c.Archivo("falta.txt")); }), err::FileNotFound);
  EXPECT_EQ(test::NumeroError([&] { LeerLineas(c.Ruta().string()); }), err::PathFileAccess);
}

TEST(ArchivosTexto, ElReemplazoEsAtomicoYConservaPermisos) {
  test::CarpetaTemporal c;
  std::string ruta = c.Archivo("CONSULTASLEN.KST");
  EscribirLineas(ruta, {"viejo"});
  ::chmod(ruta.c_str(), 0640);
  EscribirLineas(ruta, {"nuevo", "contenido"});
  EXPECT_EQ(test::LeerBytes(ruta), "nuevo\r\ncontenido\r\n");
  struct stat st {};
  ::stat(ruta.c_str(), &st);
  // The rewrite must carry over the 0640 set on the old file instead of giving the new content a
  // default mode.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  size_t archivos = 0;
  for (auto& e : std::filesystem::directory_iterator(c.Ruta())) archivos += e.is_regular_file();
  EXPECT_EQ(archivos, 1u) << "no temporary file left behind";
  EXPECT_EQ(test::NumeroError([&] { EscribirLineas(c.Archivo("no/existe.txt"), {"x"}); }), err::FileNotFound);
}

TEST(ArchivoRegistros, RegistrosDeLargoFijoByteAByte) {
  test::CarpetaTemporal c;
  ArchivoRegistros a(c.Archivo("consultas.kst"), 1202);
  EXPECT_EQ(a.Cantidad(), 0u);
  EXPECT_FALSE(a.Leer(1));
  EXPECT_TRUE(a.LeerTodos().empty());

  // Field offsets start at 0 and lengths count Windows-1252 bytes, whereas record numbers start at
  // 1. V_MA_ARTÍCULOS therefore takes 14 bytes, although its UTF-8 form has 15.
  std::string r = a.Vacio();
  PonerCampo(r, 0, 50, "V_MA_ARTÍCULOS");
  PonerCampo(r, 50, 4, "DESCRIPCION");  // cut to the field
  a.Escribir(1, r);
  // Writing record 3 when only record 1 exists extends the file to 3606 bytes and leaves record 2
  // blank.
  a.Escribir(3, "corto");
  EXPECT_EQ(std::filesystem::file_size(a.Ruta()), 3u * 1202);
  EXPECT_EQ(a.Cantidad(), 3u);
  EXPECT_EQ(*a.Leer(2), a.Vacio());
  EXPECT_EQ(*a.Leer(3), "corto" + std::string(1197, ' '));
  EXPECT_FALSE(a.Leer(4));

  std::string leido = *a.Leer(1);
  EXPECT_EQ(leido.substr(0, 15), "V_MA_ART\xCD" "CULOS ");
  EXPECT_EQ(CampoRegistro(leido, 0, 14), "V_MA_ARTÍCULOS");
  EXPECT_EQ(CampoRegistro(leido, 50, 4), "DESC");
  EXPECT_EQ(CampoRegistro(leido, 5000, 4), "");

  // One byte over the record length raises an error, unlike PonerCampo, which cuts. The refused
  // write leaves the count at three.
  EXPECT_EQ(test::NumeroError([&] { a.Escribir(2, std::string(1203, 'x')); }), 59);
  EXPECT_EQ(test::NumeroError([&] { a.Leer(0); }), 63);
  EXPECT_EQ(a.LeerTodos().size(), 3u);
}

TEST(ArchivoRegistros, RegistroFinalCortoYReemplazoCompleto) {
  test::CarpetaTemporal c;
  ArchivoRegistros a(c.Archivo("RARAVUderir.kst"), 260);
  // The file has 262 bytes: one full record and a tail of two, which counts as record 2 and reads
  // back padded with blanks.
  Grabar(a.Ruta(), std::string(260, 'a') + "bb");
  EXPECT_EQ(a.Cantidad(), 2u);
  EXPECT_EQ(a.LeerTodos()[1], "bb" + std::string(258, ' '));
  // The short tail has to be filled up first so that the new record starts at offset 520;
  // appending directly would give 522 bytes instead of 780.
  a.Agregar("c");
  EXPECT_EQ(std::filesystem::file_size(a.Ruta()), 3u * 260);
  EXPECT_EQ(*a.Leer(3), "c" + std::string(259, ' '));

  // Going from three records to two shows that the whole file is replaced, with no old third
  // record left at the end.
  a.EscribirTodos({"uno", "dos"});
  EXPECT_EQ(test::LeerBytes(a.Ruta()), "uno" + std::string(257, ' ') + "dos" + std::string(257, ' '));
}

}  // namespace
}  // namespace kes
