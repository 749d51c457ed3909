/*
 * Checks the shared helpers that turn typed text into numbers and money, pad and cut codes, clean
 * and split texts, and ask the operator what to do after an error. Number reading depends on the
 * separators in ConfigRegional(), which is shared by the process, so the fixture resets them
 * around each test. Message boxes are answered by a GuionMensajes script, whose answers must be
 * queued before the call that shows the box.
 */
#include "common/utiles_comunes.h"

#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

#include "common/archivos_texto.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/regional.h"

namespace kes {
namespace {

// The reset after each test matters as much as the one before: a test here changes the separators,
// and tests outside this fixture would otherwise inherit them.
class UtilesComunesTest : public ::testing::Test {
 protected:
  void SetUp() override { FijarRegionalArgentina(); }
  void TearDown() override { FijarRegionalArgentina(); }
  UtilesComunes u;
};

TEST_F(UtilesComunesTest, TextoAMonedaLeeLosTextosDeFmtMonedaYDeNumeros) {
  struct Caso {
    const char* texto;
    int64_t raw;
  } casos[] = {
      {"", 0},           {" ", 0},            {"   ", 0},           {"1.234,50", 12345000},
      {"1234,50", 12345000}, {"-1.234,5678", -12345678}, {"1.234", 12340000}, {"12.345.678", 123456780000},
      {"0,00005", 0},    {"0,00015", 2},      {"-0,00025", -2},     {"1234.5", 12345000},
      {" 0.25", 2500},   {"-.5", -5000},      {"1,5e+03", 15000000}, {"+7", 70000},
  };
  // raw() counts ten-thousandths, so "1.234,50" is 12345000. A point followed by groups of three
  // digits separates thousands ("1.234" is 12340000), but in "1234.5" it is the decimal mark.
  // Blank text is zero, and halves go to the even count: "0,00015" is 1.5 counts and gives 2.
  for (const auto& c : casos) EXPECT_EQ(u.TextoAMoneda(c.texto).raw(), c.raw) << "[" << c.texto << "]";

  // Whatever the plain number-to-text conversion writes comes back as that number.
  for (double d : {1234.5, -0.0001, 1e-05, 123456789.1234, 0.1, -987654.25})
    EXPECT_EQ(u.TextoAMoneda(NumeroATexto(d)), Money::FromDouble(d)) << d;
}

TEST_F(UtilesComunesTest, TextosQueNoSonNumerosFallan) {
  for (const char* t : {"abc", "12a", "1,2,3", "--1", ",", "1 2", "1,5e"})
    EXPECT_EQ(test::NumeroError([&] { u.TextoAMoneda(t); }), err::TypeMismatch) << t;
  EXPECT_EQ(test::NumeroError([&] { u.TextoADoble("x"); }), err::TypeMismatch);
  // The text is a valid number but lies above the money limit of 922337203685477.5807, so the
  // error is an overflow and not a type mismatch.
  EXPECT_EQ(test::NumeroError([&] { u.TextoAMoneda("99999999999999999"); }), err::Overflow);
  // A Long ends at 2147483647.
  EXPECT_EQ(test::NumeroError([&] { u.TextoALong("3000000000"); }), err::Overflow);
}

TEST_F(UtilesComunesTest, OtrosSeparadoresRegionales) {
  // ConfigRegional() gives a reference to the shared settings, so these two writes stay in force
  // until TearDown.
  ConfigRegional().decimal = '.';
  ConfigRegional().miles = ',';
  EXPECT_EQ(u.TextoAMoneda("1,234.50").raw(), 12345000);
  EXPECT_EQ(u.TextoAMoneda("1234.5").raw(), 12345000);
  EXPECT_DOUBLE_EQ(u.TextoADoble("2,500.25"), 2500.25);
}

TEST_F(UtilesComunesTest, TextoADobleYTextoALong) {
  EXPECT_DOUBLE_EQ(u.TextoADoble("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(u.TextoADoble("1.234,5"), 1234.5);
  EXPECT_DOUBLE_EQ(u.TextoADoble(" "), 0);
  EXPECT_DOUBLE_EQ(u.TextoADoble("21.0"), 21.0);
  EXPECT_EQ(u.TextoALong("12"), 12);
  // Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
  EXPECT_EQ(u.TextoALong("2,5"), 2);
  EXPECT_EQ(u.TextoALong("3,5"), 4);
  EXPECT_EQ(u.TextoALong("-7"), -7);
  EXPECT_EQ(u.TextoALong(""), 0);
}

TEST_F(UtilesComunesTest, RellenaCodigo) {
  struct Caso {
    const char* codigo;
    int largo;
    std::string esperado;
  } casos[] = {
      {"1", 4, "   1"},   {" 12 ", 4, "  12"}, {"ABCD", 4, "ABCD"},   {"12345", 4, "12345"},
      {"Ñ", 3, "  Ñ"},    {"", 4, "    "},     {"7", 25, std::string(24, ' ') + "7"},
      // Multi-byte characters count once: four 4-byte characters still fit in 4.
      {"😀😀😀", 4, " 😀😀😀"}, {"😀😀😀😀", 4, "😀😀😀😀"}, {" 😀😀😀😀a ", 4, " 😀😀😀😀a "},
  };
  // The code is trimmed and then filled with blanks on the left: " 12 " becomes "  12". When the
  // trimmed code is longer than the width, the text comes back untouched, outer blanks included,
  // as in the last row, where five characters do not fit in 4.
  for (const auto& c : casos) EXPECT_EQ(u.RellenaCodigo(c.codigo, c.largo), c.esperado) << c.codigo;
  // The width is 4 when none is given.
  EXPECT_EQ(u.RellenaCodigo("1"), "   1");
}

TEST_F(UtilesComunesTest, CortaTextoCuentaCaracteres) {
  EXPECT_EQ(u.CortaTexto("abcdef", 3), "abc");
  EXPECT_EQ(u.CortaTexto("ab", 5), "ab");
  // The text has five characters but seven bytes in UTF-8; cutting by bytes could split the ñ.
  EXPECT_EQ(u.CortaTexto("ñandú", 3), "ñan");
  EXPECT_EQ(u.CortaTexto("ñandú", 5), "ñandú");
  EXPECT_EQ(u.CortaTexto("abc", 0), "");
}

TEST_F(UtilesComunesTest, ValorSinNulo) {
  Variant n = u.ValorSinNulo(Variant::Null());
  ASSERT_TRUE(n.EsTexto());
  EXPECT_EQ(n.str(), "");
  EXPECT_EQ(u.ValorSinNulo(Variant(5)).Tipo(), VarTipo::Long);
  EXPECT_EQ(u.ValorSinNulo(Variant("x")).str(), "x");
  // Only Null becomes an empty text. Empty stays Empty, and the number above keeps its type.
  EXPECT_TRUE(u.ValorSinNulo(Variant()).IsEmpty());
}

TEST_F(UtilesComunesTest, PalabrasCaracteresYReemplazos) {
  EXPECT_EQ(u.CuentaPalabras("LEN"), 1);
  EXPECT_EQ(u.CuentaPalabras(""), 0);
  EXPECT_EQ(u.CuentaPalabras("  a  b\tc\r\nd "), 4);

  EXPECT_EQ(u.QuitaCaracteres("a|b=c|", "|", "="), "abc");
  std::string sucio = std::string("AB") + CaracterWin1252(0) + CaracterWin1252(255) + "\nC\r";
  // Only the characters listed are removed, so the carriage return stays.
  EXPECT_EQ(u.QuitaCaracteres(sucio, CaracterWin1252(0), CaracterWin1252(255), "\n"), "ABC\r");

  EXPECT_EQ(u.Reemplaza("1,5", ",", "."), "1.5");
  EXPECT_EQ(u.Reemplaza("a*b*", "*", "%"), "a%b%");
  // Reemplaza respects case, so the capital A is kept; ReemplazaTexto below ignores it, for
  // accented letters too.
  EXPECT_EQ(u.Reemplaza("Aa", "a", "x"), "Ax");
  // An empty search text changes nothing.
  EXPECT_EQ(u.Reemplaza("abc", "", "x"), "abc");
  EXPECT_EQ(u.ReemplazaTexto("select * from v_ma_articulos, V_MA_ARTICULOS", "V_MA_ARTICULOS", "VT_MA_ARTICULOS"),
            "select * from VT_MA_ARTICULOS, VT_MA_ARTICULOS");
  EXPECT_EQ(u.ReemplazaTexto("AÑO año", "año", "x"), "x x");
}

TEST_F(UtilesComunesTest, CodigosYListas) {
  // Digits with blanks around them are a numeric code; a letter or a hyphen makes the code a text.
  EXPECT_FALSE(u.EsCodigoTexto("007"));
  EXPECT_FALSE(u.EsCodigoTexto(" 12 "));
  EXPECT_TRUE(u.EsCodigoTexto("A1"));
  EXPECT_TRUE(u.EsCodigoTexto("1-2"));

  EXPECT_TRUE(u.EstaEnLista(std::string("IdTarea").substr(0, 2), {"ID"}));
  EXPECT_TRUE(u.EstaEnLista("ajp", {"AJP", "AJN", "VS", "IR"}));
  EXPECT_FALSE(u.EstaEnLista("FC", {"AJP", "AJN", "VS", "IR"}));
  EXPECT_TRUE(u.EstaEnLista(3, std::vector<Variant>{1, 2, 3}));
  // Null equals nothing, not even another Null, so it is not found in a list that holds one.
  EXPECT_FALSE(u.EstaEnLista(Variant::Null(), {Variant::Null(), ""}));
}

TEST_F(UtilesComunesTest, LimpiaCadenaDejaLetrasDigitosYBlancosInteriores) {
  struct Caso {
    const char* texto;
    const char* limpio;
  } casos[] = {
      {"4509-1234-5678-9012", "4509123456789012"},
      {"  4509 1234  ", "4509 1234"},
      {"%B4509123456789012^PEREZ/JUAN?", "B4509123456789012PEREZJUAN"},
      {"12\t34\r\n\x01" "56\x7f", "123456"},
      {"Núñez Ávila, José", "Núñez Ávila José"},
      {"Çà ü ÿ ß", "Çà ü ÿ ß"},
      {"3×4÷2 = 6", "342  6"},
      {"Nº 12 — 34 ¿€?", "N 12  34"},
      {"\xff\xfe" "12\xc3", "12"},  // stray bytes and a cut sequence
      {"- . / -", ""},
      {"", ""},
  };
  // Characters are removed first and the ends trimmed afterwards: in "Nº 12 — 34 ¿€?" the blank
  // before the signs becomes the last character and goes too. Inner blanks are not merged, so
  // "3×4÷2 = 6" keeps the two that stood around the equals sign. A tab is dropped, not turned into
  // a blank.
  for (const auto& c : casos) EXPECT_EQ(u.LimpiaCadena(c.texto), c.limpio) << "[" << c.texto << "]";
}

TEST_F(UtilesComunesTest, AgregaBarra) {
  EXPECT_EQ(u.AgregaBarra("/opt/kes"), "/opt/kes/");
  EXPECT_EQ(u.AgregaBarra("/opt/kes/"), "/opt/kes/");
  // An empty path stays empty; adding the slash would turn it into the root folder.
  EXPECT_EQ(u.AgregaBarra(""), "");
}

TEST_F(UtilesComunesTest, DivideRutaEnCarpetaArchivoYExtension) {
  struct Caso {
    const char* ruta;
    const char* carpeta;
    const char* archivo;
    const char* extension;
  };
  const Caso casos[] = {
      {"/home/u/Fotos/perro.JPG", "/home/u/Fotos/", "perro", "JPG"},
      {"C:\\Fotos\\perro.jpeg", "C:\\Fotos\\", "perro", "jpeg"},
      {"/a/b.c/foto", "/a/b.c/", "foto", ""},  // a point in the folder is no extension
      {"foto.tar.gz", "", "foto.tar", "gz"},     // the last point of the name
      {"foto.", "", "foto", ""},
      {"/a/", "/a/", "", ""},
      {"", "", "", ""},
  };
  for (const Caso& c : casos) {
    // Both "/" and "\" end the folder, which keeps its last separator. The extension comes without
    // its point, so folder and name can be joined directly.
    const PartesRuta p = u.DivideRuta(c.ruta);
    EXPECT_EQ(p.Carpeta, c.carpeta) << c.ruta;
    EXPECT_EQ(p.Archivo, c.archivo) << c.ruta;
    EXPECT_EQ(p.Extension, c.extension) << c.ruta;
  }
}

TEST_F(UtilesComunesTest, ManejaErrorDevuelveLaRespuestaDelOperador) {
  GuionMensajes guion;
  // The script hands out its answers in the order queued, one for each box. ManejaError returns
  // them as numbers: Retry 4, Ignore 5, Abort 3, Cancel 2.
  guion.Responder(vb::Retry).Responder(vb::Ignore).Responder(vb::Abort).Responder(vb::Cancel);
  Error e(err::DivisionByZero, "División por cero");
  EXPECT_EQ(u.ManejaError(e, std::nullopt, "ImporteLista"), 4);
  const auto& caja = guion.Ultima();
  // The low four bits of the style hold the set of buttons; the mask leaves out the icon and the
  // other flags.
  EXPECT_EQ(caja.estilo & 0xF, vb::AbortRetryIgnore);
  EXPECT_NE(caja.titulo.find("ImporteLista"), std::string::npos);
  EXPECT_NE(caja.prompt.find("División por cero"), std::string::npos);
  EXPECT_NE(caja.prompt.find("11"), std::string::npos);
  EXPECT_EQ(u.ManejaError(e), 5);
  EXPECT_EQ(u.ManejaError(e), 3);
  EXPECT_EQ(u.ManejaError(e, vb::RetryCancel), 2);
  // A style given by the caller is used exactly as it is, with nothing added.
  EXPECT_EQ(guion.Ultima().estilo, vb::RetryCancel);
}

TEST_F(UtilesComunesTest, ManejaErrorGobiernaLosPasos) {
  GuionMensajes guion;
  guion.Responder(vb::Retry).Responder(vb::Abort);
  int intentos = 0, despues = 0;
  // The number returned by ManejaError decides what Pasos does next. Retry runs the first step
  // again, so intentos reaches 2; Abort in the second step leaves the sequence, so the third step
  // does not run.
  Pasos p([&](const Error& e) { return gUtilesComunes().ManejaError(e, std::nullopt, "Totalizar"); });
  p([&] {
    if (++intentos == 1) throw Error(err::Overflow, "Desbordamiento");
  });
  p([&] { throw Error(err::TypeMismatch, "No coinciden los tipos"); });
  p([&] { ++despues; });
  EXPECT_EQ(intentos, 2);
  EXPECT_TRUE(p.Salio());
  EXPECT_EQ(despues, 0);
  // Both answers were used, which shows that exactly two boxes asked for one.
  EXPECT_EQ(guion.Pendientes(), 0u);
}

TEST(InstanciaCompartida, SeCreaUnaVezYSeLibera) {
  UtilesComunes* a = &gUtilesComunes();
  EXPECT_EQ(a, &gUtilesComunes());
  // From here on the pointer a must not be used; the next call to gUtilesComunes() has to give a
  // working object again.
  LiberarUtilesComunes();
  EXPECT_EQ(gUtilesComunes().RellenaCodigo("1"), "   1");
}

TEST(TextosSinCaso, LetrasAcentuadas) {
  EXPECT_EQ(TextoMayusculas("pc-josé|ñandú"), "PC-JOSÉ|ÑANDÚ");
  EXPECT_EQ(TextoMinusculas("ÁÉÍÓÚÜÑ"), "áéíóúüñ");
  EXPECT_TRUE(IgualSinCaso("BaseDeDatos", "BASEDEDATOS"));
  EXPECT_FALSE(IgualSinCaso("abc", "abd"));
  // The length counts characters, not the seven bytes of the UTF-8 text.
  EXPECT_EQ(LargoTexto("ñandú"), 5u);
}

}  // namespace
}  // namespace kes
