// Article lookup on the demo database: prefixes, bar codes, supplier codes, the business-unit
// check, the kilogram rule and codes that carry SQL characters.
#include <gtest/gtest.h>

#include <string>

#include "common/regional.h"
#include "records/articulos.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"

namespace kes::test {
namespace {

// Differs from the empty text, so a test can tell an argument left alone from one that was
// cleared.
constexpr const char* kSinTocar = "<sin tocar>";

// Pads on the left to the 25 characters of a stored code: "10001" gets 20 blanks. The code may
// have at most 25 characters, because the subtraction is unsigned.
std::string Art(const std::string& codigo) { return std::string(25 - codigo.size(), ' ') + codigo; }

// The thirteen arguments of one call, with values that show whether the lookup touched them.
struct Llamada {
  explicit Llamada(std::string c) : codigo(std::move(c)) {}
  std::string codigo;
  bool soloLectura = true;
  bool buscaCodigoBarra = false;
  std::string desc = kSinTocar;
  std::string cta;
  std::string unidad = kSinTocar;
  std::string lista;
  double cantidad = 7;
  Money importe = Money::FromLong(5);
  std::string lote = kSinTocar;
  std::string tipo;
  int16_t modo = 0;
};

class Articulos : public BaseDll {
 protected:
  // Shared by the searches of one test, so a later lookup receives it in the state the earlier one
  // left.
  ado::Recordset rs;

  Articulos() {
    FijarRegionalArgentina();
    Demo();
    gUNegocio = "   1";
    gUnidadMedidaKG = "KG";
  }
  // These globals outlive the fixture: a mask left set, for instance, would have the next test's
  // codes decoded as in-store bar codes.
  ~Articulos() override {
    gMascaraCodigoBarra.clear();
    gDecimalesCodigoBarra.clear();
    gAsignacionAutomaticaDeLoteING = false;
    gAsignacionAutomaticaDeLoteINGOP = false;
    gRazonSocialPorUneg = false;
    gUNegocio.clear();
    gUnidadMedidaKG.clear();
  }

  // The lookup writes its results back into l, the code included. A second search with the same
  // Llamada would start from the changed code, so the tests build a new one for each search.
  bool Buscar(Llamada& l) {
    return BuscaArticulo(l.codigo, rs, l.soloLectura, l.buscaCodigoBarra, l.desc, l.cta, l.unidad, l.lista,
                         l.cantidad, l.importe, l.lote, l.tipo, l.modo);
  }
  // A column of an article as stored, without the blanks on the left.
  static std::string Columna(const std::string& articulo, const std::string& columna) {
    ado::Recordset r = gDbDll().gCnn.Execute("SELECT LTRIM(" + columna + ") FROM V_MA_ARTICULOS WHERE IdArticulo = '" +
                                            Art(articulo) + "'");
    // The first row is read straight away, so the article must be in the demo data.
    std::string v = r(0).Value().Texto();
    r.Close();
    return v;
  }
  // The value of the record set's last column, which Q2 to Q6 name IDUNIDAD.
  std::string UltimaColumna() {
    // The article's own unit and the packaging unit share the name IDUNIDAD, and a read by name
    // gives the first. The packaging unit therefore has to be read by position.
    ado::Fields& f = rs.GetFields();
    EXPECT_EQ(f[f.Count() - 1].Name(), "IDUNIDAD");
    return f[f.Count() - 1].Value().Texto();
  }
};

// Blanks count as no code. The lookup ends before it opens the record set or writes an output, and
// even the bar-code flag stays on, which a short code would otherwise turn off.
TEST_F(Articulos, ABlankCodeChangesNothing) {
  for (const char* codigo : {"", "   "}) {
    Llamada l{codigo};
    l.buscaCodigoBarra = true;
    EXPECT_FALSE(Buscar(l));
    EXPECT_EQ(l.codigo, codigo);
    EXPECT_TRUE(l.buscaCodigoBarra);
    EXPECT_EQ(l.desc, kSinTocar);
    EXPECT_EQ(l.unidad, kSinTocar);
    EXPECT_EQ(l.cantidad, 7);
    EXPECT_EQ(l.lote, kSinTocar);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
  }
}

// On success the code comes back padded to its stored width, with the description and unit filled
// in. Quantity and amount keep the caller's 7 and 5, since a plain code carries neither.
TEST_F(Articulos, TheArticleCodeFindsTheArticle) {
  Llamada l{"10001"};
  ASSERT_TRUE(Buscar(l));
  EXPECT_EQ(l.codigo, Art("10001"));
  EXPECT_EQ(l.desc, "Tornillo autoperforante punta mecha 6 x 1/2\"");
  EXPECT_EQ(l.unidad, "  UN");
  EXPECT_EQ(l.cantidad, 7);
  EXPECT_EQ(l.importe, Money::FromLong(5));
  EXPECT_EQ(l.lote, kSinTocar);
  EXPECT_EQ(rs("IdArticulo").Value().Texto(), Art("10001"));
}

// The number before the asterisk becomes the quantity and is cut from the code: "2,5* 10002" gives
// 2.5, with the decimal comma of the regional settings, and the blank after the asterisk is
// dropped. A zero or missing number sets the quantity to 0 but leaves the whole text as the code,
// so nothing is found. In the last two programs the text is not split and the quantity stays 7.
TEST_F(Articulos, QuantityPrefix) {
  struct Caso {
    const char* programa;
    const char* codigo;
    bool encontrado;
    const char* codigoFinal;
    double cantidad;
  };
  const Caso casos[] = {
      {"LABORES", "3*10001", true, "                    10001", 3},
      {"LABORES", "2,5* 10002", true, "                    10002", 2.5},
      {"LABORES", "0*123", false, "0*123", 0},
      {"LABORES", "*10001", false, "*10001", 0},
      {"V_MA_ARTICULOS", "3*123", false, "3*123", 7},
      {"v_ma_enseres2", "3*10001", false, "3*10001", 7},
  };
  for (const Caso& c : casos) {
    programa::SetNombre(c.programa);
    Llamada l{c.codigo};
    EXPECT_EQ(Buscar(l), c.encontrado) << c.programa << " " << c.codigo;
    EXPECT_EQ(l.codigo, c.codigoFinal) << c.programa << " " << c.codigo;
    EXPECT_DOUBLE_EQ(l.cantidad, c.cantidad) << c.programa << " " << c.codigo;
  }
}

// With either automatic-batch switch on, digits before an A, in upper or lower case, are split off
// as the batch: "12A345" leaves batch "12" and code "345". "A345" gives an empty batch, which is
// not the same as an untouched one. The text stays whole when nothing follows the A, when
// something other than digits precedes it, when both switches are off, or in the V_MA_ARTICULOS
// program.
TEST_F(Articulos, BatchPrefix) {
  struct Caso {
    bool ing, ingop;
    const char* programa;
    const char* codigo;
    const char* codigoFinal;
    const char* lote;
  };
  const Caso casos[] = {
      {true, false, "LABORES", "12A345", "345", "12"},
      {false, true, "LABORES", "12a10001", "                    10001", "12"},
      {true, false, "LABORES", "A345", "345", ""},
      {true, false, "LABORES", "12A", "12A", kSinTocar},
      {true, false, "LABORES", "X2A345", "X2A345", kSinTocar},
      {true, false, "LABORES", "5A", "5A", kSinTocar},
      {false, false, "LABORES", "12A345", "12A345", kSinTocar},
      {true, true, "V_MA_ARTICULOS", "12A345", "12A345", kSinTocar},
  };
  for (const Caso& c : casos) {
    gAsignacionAutomaticaDeLoteING = c.ing;
    gAsignacionAutomaticaDeLoteINGOP = c.ingop;
    programa::SetNombre(c.programa);
    Llamada l{c.codigo};
    // The result is not checked because the split is kept even when no article matches. An
    // expected code without padding, such as "345", is one that was not found; the padded 10001
    // was.
    Buscar(l);
    EXPECT_EQ(l.codigo, c.codigoFinal) << c.codigo;
    EXPECT_EQ(l.lote, c.lote) << c.codigo;
  }
}

// The limit lies at four characters: "123" clears the flag and "1234" keeps it. The flag is passed
// by reference, so a caller that reuses its variable for another search sees the change.
TEST_F(Articulos, ShortCodesTurnTheBarCodeSearchOffInTheCallersVariable) {
  for (const auto& [codigo, sigue] : {std::pair{"123", false}, {"1234", true}}) {
    Llamada l{codigo};
    l.buscaCodigoBarra = true;
    Buscar(l);
    EXPECT_EQ(l.buscaCodigoBarra, sigue) << codigo;
  }
}

// The bar-code flag is off here, so these columns are reached after the article code has failed to
// match. l.unidad receives the article's own unit whichever bar code was used; the unit of the
// package that was scanned is only in the last column.
TEST_F(Articulos, FurtherBarCodesGiveTheArticleWithThePackagingUnitLast) {
  struct Caso {
    const char* codigo;
    const char* articulo;
    const char* unidadEmpaque;
  };
  const Caso casos[] = {
      {"7820000010010", "10010", "  BL"},   // CODIGOBARRA2 with its unit
      {"7820000010003", "10003", "  UN"},   // CODIGOBARRA2 without one: the base unit
      {"7810000010003", "10003", "  UN"},   // CODIGOBARRA1
      {"7830000010003", "10003", "  RL"},   // CODIGOBARRA3
      {"7840000010003", "10003", "  UN"},   // CODIGOBARRA4
  };
  // Repeated for a read-only and an updatable record set, which must give the same article and the
  // same last column.
  for (bool soloLectura : {true, false}) {
    for (const Caso& c : casos) {
      Llamada l{c.codigo};
      l.soloLectura = soloLectura;
      ASSERT_TRUE(Buscar(l)) << c.codigo;
      EXPECT_EQ(l.codigo, Art(c.articulo));
      EXPECT_EQ(l.unidad, "  UN");
      EXPECT_EQ(UltimaColumna(), c.unidadEmpaque) << c.codigo;
      EXPECT_EQ(rs("IDUNIDAD").Value().Texto(), "  UN") << "by name, the article's own unit";
    }
    Llamada dun{Columna("10010", "CODIGOBARRADUN")};
    dun.soloLectura = soloLectura;
    // Checked before the search, so that a change in the demo data shows up as such and not as a
    // failed lookup.
    ASSERT_EQ(dun.codigo.size(), 14u);
    ASSERT_TRUE(Buscar(dun));
    EXPECT_EQ(dun.codigo, Art("10010"));
    EXPECT_EQ(UltimaColumna(), "  BL");
  }
}

// A caller that edits through the record set needs both the cursor and the lock to allow it, so
// the two are checked together.
TEST_F(Articulos, ReadOnlyOrDynamicAsAsked) {
  for (bool soloLectura : {true, false}) {
    Llamada l{"10001"};
    l.soloLectura = soloLectura;
    ASSERT_TRUE(Buscar(l));
    EXPECT_EQ(rs.CursorType(), soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic);
    EXPECT_EQ(rs.LockType(), soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic);
  }
}

TEST_F(Articulos, TheMainBarCodeGoesBeforeTheDecodingWhenAsked) {
  // An article whose main bar code is also an in-store code of the layout.
  gDbDll().gCnn.Execute("UPDATE V_MA_ARTICULOS SET CodigoBarra = '" + Art("2010010012345") +
                        "' WHERE IdArticulo = '" + Art("10001") + "'");
  // The C positions hold the article code and the T positions the amount. 2010010012345 splits
  // into 2, 01001, 001234 and 5, and with two decimals 001234 is 12.34.
  gMascaraCodigoBarra = "2CCCCCTTTTTT0";
  gDecimalesCodigoBarra = "2";

  // With the flag on, the full code is compared with the stored bar codes first. It matches there,
  // so nothing is decoded and amount and quantity stay as they were.
  Llamada l{"2010010012345"};
  l.buscaCodigoBarra = true;
  ASSERT_TRUE(Buscar(l));
  EXPECT_EQ(l.codigo, Art("10001"));
  EXPECT_EQ(l.importe, Money::FromLong(5));
  EXPECT_EQ(l.cantidad, 7);

  // With the flag off the same digits are decoded first. The search then goes on with "01001",
  // which matches no article, yet the decoded code, the amount and a quantity of 1 still reach the
  // caller.
  Llamada sin{"2010010012345"};
  EXPECT_FALSE(Buscar(sin));
  EXPECT_EQ(sin.codigo, "01001");
  EXPECT_EQ(sin.importe, *Money::Parse("12.34"));
  EXPECT_EQ(sin.cantidad, 1);
}

// The flag changes the order of the search and not what can be found: an article code is still
// reached when bar codes go first, and a main bar code when they do not.
TEST_F(Articulos, BarCodeFirstStillFindsTheArticleCodeLast) {
  Llamada l{"10002"};
  l.buscaCodigoBarra = true;
  ASSERT_TRUE(Buscar(l));
  EXPECT_EQ(l.codigo, Art("10002"));
  Llamada cb{Columna("10002", "CodigoBarra")};
  ASSERT_EQ(cb.codigo.size(), 13u);
  ASSERT_TRUE(Buscar(cb));
  EXPECT_EQ(cb.codigo, Art("10002"));
}

TEST_F(Articulos, SearchOrderWhenOneCodeStandsInSeveralColumns) {
  // The updates make codes collide. "10001" becomes the DUN code of article 10004 besides being an
  // article code, and "ZZ-1" becomes the main bar code of 10003 and a further bar code of 10005.
  // The article returned then tells which column was searched first.
  ado::Connection& cn = gDbDll().gCnn;
  cn.Execute("UPDATE V_MA_ARTICULOS SET CODIGOBARRADUN = '" + Art("10001") + "' WHERE IdArticulo = '" + Art("10004") + "'");
  cn.Execute("UPDATE V_MA_ARTICULOS SET CodigoBarra = '" + Art("ZZ-1") + "' WHERE IdArticulo = '" + Art("10003") + "'");
  cn.Execute("UPDATE V_MA_ARTICULOS SET CODIGOBARRA1 = '" + Art("ZZ-1") + "' WHERE IdArticulo = '" + Art("10005") + "'");
  struct Caso {
    const char* codigo;
    bool buscaCodigoBarra;
    const char* articulo;
  };
  const Caso casos[] = {
      {"10001", false, "10001"},  // article code first
      {"10001", true, "10004"},   // bar codes first, the article code last
      {"ZZ-1", false, "10003"},   // main bar code before the further ones
      {"ZZ-1", true, "10003"},
  };
  for (const Caso& c : casos) {
    Llamada l{c.codigo};
    l.buscaCodigoBarra = c.buscaCodigoBarra;
    ASSERT_TRUE(Buscar(l)) << c.codigo;
    EXPECT_EQ(l.codigo, Art(c.articulo)) << c.codigo << " " << c.buscaCodigoBarra;
  }
}

// Account and list may come with or without their left padding: "2" works like "     2", and "7"
// like "   7". An account is required for this search, and the list adds codes to those stored
// with the article.
TEST_F(Articulos, SupplierCodes) {
  struct Caso {
    const char* codigo;
    const char* cta;
    const char* lista;
    const char* articulo;  // nullptr: not found
  };
  const Caso casos[] = {
      {"AB.12", "     2", "", "10070"},  // stored as typed: the unpadded retry
      {"AB.12", "2", "", "10070"},
      {"AB.12", "2", "7", "10070"},      // the list holds it padded
      {"L7-68", "2", "   7", "10068"},   // only the list knows this code
      {"L7-68", "2", "", nullptr},
      {"L7-68", "", "7", nullptr},       // no supplier, no supplier search
      {"HC-68", "2", "", "10068"},
      {"HC-68", "3", "", nullptr},       // another supplier's article
      {"HC-68", "2", "7", "10068"},      // not in the list: the supplier's code
      {"VL.5", "2", "7", nullptr},       // a sales list is no purchase list
      {"AB.12", "", "", nullptr},
  };
  for (const Caso& c : casos) {
    Llamada l{c.codigo};
    l.cta = c.cta;
    l.lista = c.lista;
    EXPECT_EQ(Buscar(l), c.articulo != nullptr) << c.codigo << " " << c.cta << " " << c.lista;
    // When nothing should be found, the outputs are left unchecked.
    if (c.articulo) {
      EXPECT_EQ(l.codigo, Art(c.articulo)) << c.codigo;
      EXPECT_EQ(l.unidad, "  UN") << c.codigo;
      EXPECT_EQ(rs("IdArticulo").Value().Texto(), Art(c.articulo)) << c.codigo;
    }
  }
}

TEST_F(Articulos, WithTheListTheSupplierCodeGoesThroughTheListFirst) {
  // The list row of "AB.12" points at another article than the one that stores the code.
  gDbDll().gCnn.Execute("UPDATE V_MA_PRECIOS SET IDARTICULO = '" + Art("10002") + "' WHERE IDARTICULO = '" +
                        Art("10070") + "' AND IDLISTA = '   7' AND TIPOLISTA = 'C'");
  // List "7" leads to 10002 through the changed row. Without a list, or with "8", where the code
  // is not found, the search falls back to the article that stores the code, 10070.
  for (const auto& [lista, articulo] : {std::pair{"7", "10002"}, {"", "10070"}, {"8", "10070"}}) {
    Llamada l{"AB.12"};
    l.cta = "2";
    l.lista = lista;
    ASSERT_TRUE(Buscar(l)) << lista;
    EXPECT_EQ(l.codigo, Art(articulo)) << lista;
  }
}

// Unlike a blank code, which leaves the record set closed, a failed search leaves its last, empty
// result open, so a caller has to look at Eof and not at State. The unit is cleared, while
// description and quantity keep their values.
TEST_F(Articulos, ACodeFoundNowhereLeavesAnOpenEmptyRecordSet) {
  Llamada l{"NOEXISTE"};
  l.buscaCodigoBarra = true;
  EXPECT_FALSE(Buscar(l));
  EXPECT_EQ(l.codigo, "NOEXISTE");
  EXPECT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(l.unidad, "");
  EXPECT_EQ(l.desc, kSinTocar);
  EXPECT_EQ(l.cantidad, 7);
}

// The empty text shows that the Null was read and converted; a skipped description would still
// hold the preset text.
TEST_F(Articulos, ANullDescriptionGivesAnEmptyText) {
  Llamada l{"90003"};
  ASSERT_TRUE(Buscar(l));
  EXPECT_EQ(l.desc, "");
}

// The code is compared as data. The quote in "CJ'01" does not end the SQL text, and _ and % stand
// for themselves and not for other characters, so "CJ_01" does not find "CJ'01".
TEST_F(Articulos, CodesWithSqlCharactersMatchExactly) {
  const std::pair<const char*, const char*> casos[] = {
      {"CJ'01", "CJ'01"},       {"CJ_01", nullptr},          {"CJ%01", nullptr}, {"CJ%", nullptr},
      {"' OR '1'='1", nullptr}, {"CJX01'; --", nullptr},
  };
  for (const auto& [codigo, articulo] : casos) {
    for (bool barra : {false, true}) {
      Llamada l{codigo};
      l.buscaCodigoBarra = barra;
      // Account and list are set so that the supplier searches receive these codes too, and not
      // just the article and bar-code ones.
      l.cta = "2";
      l.lista = "7";
      EXPECT_EQ(Buscar(l), articulo != nullptr) << codigo;
      if (articulo) {
        EXPECT_EQ(l.codigo, Art(articulo));
        EXPECT_EQ(l.desc, "Cinta de embalar transparente");
      }
    }
  }
}

// In 2090001015007 the digits 90001 are the article and 01500, with three decimals, is 1.5. That
// quantity stays when the article is measured in gUnidadMedidaKG. Otherwise it is replaced by 1
// with the sign of the prefix, so -2090002015007 gives -1. An article that is not found has no
// such unit and also ends at 1.
TEST_F(Articulos, KilogramRuleOfTheWeighedLayout) {
  gMascaraCodigoBarra = "0CCCCCQQQQQ";
  gDecimalesCodigoBarra = "3";
  struct Caso {
    const char* codigo;
    bool encontrado;
    double cantidad;
  };
  const Caso casos[] = {
      {"2090001015007", true, 1.5},    // measured in KG: the weighed quantity stays
      {"-2090001015007", true, -1.5},
      {"2090002015007", true, 1},      // in units: only the sign
      {"-2090002015007", true, -1},
      {"2099999015007", false, 1},     // not found: the rule still applies
  };
  for (const Caso& c : casos) {
    Llamada l{c.codigo};
    EXPECT_EQ(Buscar(l), c.encontrado) << c.codigo;
    EXPECT_DOUBLE_EQ(l.cantidad, c.cantidad) << c.codigo;
  }
  // With P in place of Q the digits are read the same way, but article 90002 now keeps 1.5
  // although it is not measured in kilograms.
  gMascaraCodigoBarra = "0CCCCCPPPPP";  // the rule is only for the quantity layout
  Llamada l{"2090002015007"};
  ASSERT_TRUE(Buscar(l));
  EXPECT_DOUBLE_EQ(l.cantidad, 1.5);
}

// Error 13 is Type mismatch. In the first code letters fall on the T positions, and in the second
// "x" stands where the quantity should be. The lookup does not turn either into "not found", so
// callers must be ready for the error.
TEST_F(Articulos, LayoutDigitsThatAreNoNumberReachTheCaller) {
  gMascaraCodigoBarra = "CCCCCTTTTTT";
  Llamada l{"ABCDEFGHIJKL"};
  EXPECT_EQ(NumeroError([&] { Buscar(l); }), 13);
  Llamada q{"x*10001"};
  EXPECT_EQ(NumeroError([&] { Buscar(q); }), 13);
}

// An article of another unit is refused when the program is one of the sales ones, in any letter
// case, gRazonSocialPorUneg is on, the type is not FP, NCFP or NP, and modo is 0. With modo 1 it
// is accepted without a box and modo becomes 2; the values 2 and 5 are accepted and kept. Most
// rows change one condition of the first, refused case.
TEST_F(Articulos, BusinessUnitCheckInTheSalesPrograms) {
  struct Caso {
    const char* programa;
    bool porUneg;
    const char* articulo;
    const char* tipo;
    int16_t modo;
    bool mensaje;
    bool resultado;
    int16_t modoFinal;
  };
  const Caso casos[] = {
      {"V_MV_TRUEQUE", true, "10005", "", 0, true, false, 0},
      {"V_MV_TRUEQUE", true, "10005", "", 1, false, true, 2},
      {"V_MV_TRUEQUE", true, "10005", "", 2, false, true, 2},
      {"V_MV_TRUEQUE", true, "10005", "", 5, false, true, 5},
      {"fs_v_mv_truequeH", true, "10005", "FC", 0, true, false, 0},
      {"FS_V_MV_TRUEQUE", true, "10005", "", 0, true, false, 0},
      {"V_ALBARANESPORCOBRAR", true, "10005", "", 0, true, false, 0},
      {"V_MV_TRUEQUE", true, "10005", "FP", 0, false, true, 0},
      {"V_MV_TRUEQUE", true, "10005", "ncfp", 0, false, true, 0},
      {"V_MV_TRUEQUE", true, "10005", "NP", 0, false, true, 0},
      {"V_MV_TRUEQUE", true, "10001", "", 0, false, true, 0},  // the user's own unit
      {"V_MV_TRUEQUE", true, "10401", "", 0, false, true, 0},  // no unit
      {"V_MV_TRUEQUE", false, "10005", "", 0, false, true, 0},
      {"LABORES", true, "10005", "", 0, false, true, 0},
      {"V_MV_MOSTRADOR", true, "10005", "", 0, false, true, 0},
  };
  for (const Caso& c : casos) {
    programa::SetNombre(c.programa);
    gRazonSocialPorUneg = c.porUneg;
    // Queued before the search, because the box comes up inside Buscar.
    if (c.mensaje) guion.Responder(vb::OK);
    // Boxes add up over the cases, so each case is measured against the count before its own
    // search.
    size_t cajas = guion.Cajas().size();
    Llamada l{c.articulo};
    l.tipo = c.tipo;
    l.modo = c.modo;
    EXPECT_EQ(Buscar(l), c.resultado) << c.programa << " " << c.articulo << " " << c.modo;
    EXPECT_EQ(l.modo, c.modoFinal) << c.programa << " " << c.articulo;
    EXPECT_NE(l.desc, kSinTocar) << "the description is read also for a refused article";
    // Stops the test here if no box came up, since Ultima would otherwise describe a box from an
    // earlier case.
    ASSERT_EQ(guion.Cajas().size(), cajas + (c.mensaje ? 1 : 0)) << c.programa << " " << c.articulo;
    if (c.mensaje) {
      EXPECT_EQ(guion.Ultima().prompt, "Este articulo pertenece a una unidad de negocio distinta a la seleccionada");
      EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly);
      // The title is the program name as it was set, with its letter case kept.
      EXPECT_EQ(guion.Ultima().titulo, c.programa);
    }
  }
}

}  // namespace
}  // namespace kes::test
