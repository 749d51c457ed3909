// Banks and their accounts, cheques in portfolio and signed, and the chequebook check, on the
// demo data: chart levels 1-1-2-2-3-2, banks under "110110", deferred cheques under "210110".
#include <gtest/gtest.h>

#include <functional>

#include "records/bancos.h"
#include "tests/records/base_cuentas.h"

using namespace kes;

namespace {

// Checks bank codes against their accounts in both directions, and the lookups of cheques and
// chequebook ranges, on the fixture's demo data. Most tests run a table of cases through one
// function and label each case with a trace. A test that expects a message box queues the answer
// with guion.Responder before the call, then reads the box from guion.Ultima; the others require
// guion.Cajas to stay empty. Settings changed through Clave take effect on the calls that follow
// in the same test.
constexpr const char* kIncoherencia =
    "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al intentar asignar la "
    "cuenta Banco";

class Bancos : public test::BaseCuentas {
 protected:
  void SetUp() override { Como("operador"); }

  // The parse result is dereferenced unchecked, so the text must be a valid amount; the callers
  // pass fixed literals.
  static Money Importe(const char* texto) { return *Money::Parse(texto); }
};

// The chart's levels end at 1, 2, 4, 6, 9 and 11 digits. Prefix "110110" fills six, so the bank
// takes the next three: "7" becomes "007" and the account "110110007". A code longer than the
// prefix is taken as an account, and gives an empty result unless the control names it.
TEST_F(Bancos, CuentaDeBancoFromTheControlOrFromThePrefix) {
  struct Caso {
    const char* codigo;
    bool diferido, esCuenta;
    const char* cuenta;
  } casos[] = {
      {"7", false, false, "110110007"},          // no chequebook: prefix + bank level
      {"7", true, false, "210110007"},
      {" 0017 ", false, false, "110110017"},
      {"11", false, false, "110103"},            // the control's accounts, whatever the prefix
      {"11", true, false, "210102"},
      {" 285", true, false, "210110285"},
      {"110110285", false, false, "110110285"},  // longer than the prefix: an account
      {"110110017", false, false, ""},           // an account the control does not name
      {"1101030", true, false, ""},
      {"110103", false, true, "110103"},
      {"210102", false, true, "210102"},
      {"O'Brien", false, true, ""},              // quoted safely
      {"A'", false, false, "1101100A'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(CuentaDeBanco(c.codigo, c.diferido, c.esCuenta), c.cuenta);
  }
  // The default prefixes end a level, so even the codes that give an empty result show no box.
  EXPECT_TRUE(guion.Cajas().empty());
}

// Without a row in the control, the bank is the last three characters less their leading zeros:
// "110110017" gives "017", then "17". A code shorter than three characters comes back untouched,
// blanks included, as " 7 " shows.
TEST_F(Bancos, BancoDeCuentaFromTheControlOrFromTheCode) {
  struct Caso {
    const char* cuenta;
    const char* banco;
  } casos[] = {
      {"110110007", "7"},     // no row names it: the bank level without leading zeros
      {" 110110017 ", "17"},
      {"110103", "  11"},     // named by the control: its IdBanco as stored
      {"210102", "  11"},
      {"210110285", " 285"},
      {"12", "12"},           // shorter than the bank level: unchanged
      {" 7 ", " 7 "},
      {"110110000", ""},      // all zeros
      {"11'0", "1'0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta);
    EXPECT_EQ(BancoDeCuenta(c.cuenta), c.banco);
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

// The text form pads with zeros and cuts to exactly the width, so width 0 leaves nothing. The
// number form treats the width as a minimum, so "7" at width 0 stays "7" and "000" becomes "0".
TEST_F(Bancos, BankCodeFilledAsTextOrAsNumber) {
  struct Caso {
    const char* codigo;
    int ancho;
    const char* texto;
    const char* numero;
  } casos[] = {
      {"7", 3, "007", "007"},
      {" 7 ", 3, "007", "007"},
      {"0007", 3, "007", "007"},
      {"12345", 3, "345", "12345"},  // the text form keeps the last digits, the number all
      {"A7", 3, "0A7", "A7"},        // no number: unchanged in the number form
      {"7", 0, "", "7"},
      {"000", 0, "", "0"},
      {"", 3, "000", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + "/" + std::to_string(c.ancho));
    EXPECT_EQ(CodigoBancoRelleno(c.codigo, c.ancho, true), c.texto);
    EXPECT_EQ(CodigoBancoRelleno(c.codigo, c.ancho, false), c.numero);
  }
  // A negative width is an error, unlike width 0, which is valid.
  EXPECT_EQ(test::NumeroError([] { CodigoBancoRelleno("7", -1, true); }), err::InvalidProcedureCall);
}

// A prefix whose length ends no level: the message once per call, and a bank level of 0.
TEST_F(Bancos, PrefixEndingNoLevelIsReportedAndGivesWidthZero) {
  // Seven digits fall between the level ends 6 and 9. With width 0 the number form still appends
  // "7", while the text form cuts "A7" to nothing and leaves the bare prefix. Bank "11" gets its
  // account from the control, yet the message appears all the same.
  Clave("TITULOBANCOS", "1101100");
  struct Caso {
    std::function<std::string()> llamada;
    const char* resultado;
  } casos[] = {
      {[] { return CuentaDeBanco("7", false, false); }, "11011007"},  // number form
      {[] { return CuentaDeBanco("A7", false, false); }, "1101100"},  // text form
      {[] { return CuentaDeBanco("11", false, false); }, "110103"},
      {[] { return BancoDeCuenta("1101100007"); }, ""},
      {[] { return BancoDeCuenta("110103"); }, "  11"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resultado);
    // The count taken before the call proves that each call adds exactly one box.
    size_t antes = guion.Cajas().size();
    guion.Responder(vb::OK);
    EXPECT_EQ(c.llamada(), c.resultado);
    ASSERT_EQ(guion.Cajas().size(), antes + 1);
    EXPECT_EQ(guion.Ultima().prompt, kIncoherencia);
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
    EXPECT_EQ(guion.Ultima().titulo, "Atención");
  }
  // An account needs no bank level: no message.
  EXPECT_EQ(CuentaDeBanco("110103", false, true), "110103");
  // The total is still one box per case of the loop, so the account lookup above added none.
  EXPECT_EQ(guion.Cajas().size(), std::size(casos));
}

// A four-digit prefix is followed by a level of two digits, so "7" becomes "07"; the ordinary
// prefix keeps its three.
TEST_F(Bancos, DeferredPrefixHasItsOwnWidth) {
  Clave("TITULOBANCOSDIFERIDO", "2101");  // ends level 3: the bank level has 2 digits
  EXPECT_EQ(CuentaDeBanco("7", true, false), "210107");
  EXPECT_EQ(CuentaDeBanco("7", false, false), "110110007");
}

// Both ends of a range belong to it: 1001 opens one chequebook of series A and 1100 closes the
// next. Blanks around the bank and series, and the case of the series, make no difference.
TEST_F(Bancos, ValidaChequeraInsideTheEnabledRanges) {
  struct Caso {
    const char* banco;
    const char* serie;
    double numero;
  } casos[] = {{"11", "A", 1001}, {" 11 ", " a ", 1100}, {"  11", "A", 1050}, {"285", "A", 20050}, {"11", "B", 5001}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + c.serie + std::to_string(c.numero));
    EXPECT_TRUE(ValidaChequera(c.banco, c.serie, c.numero, true));
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Bancos, ValidaChequeraOutsideTheRangeShowsTheLastOneRead) {
  // Half a unit below 1001 is already outside. With the last argument false, a number out of range
  // is refused without a box.
  EXPECT_FALSE(ValidaChequera("11", "A", 1000.5, false));
  EXPECT_TRUE(guion.Cajas().empty());
  guion.Responder(vb::OK);
  EXPECT_FALSE(ValidaChequera("11", "A", 2000, true));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  // Series A also has the range 1001 to 1050, but the message names just one range.
  EXPECT_EQ(guion.Ultima().prompt, "Rangos Habilitados: \r\nSerie: A Desde: 1051 Hasta: 1100");
  EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");
}

TEST_F(Bancos, ValidaChequeraForAnUnknownSeriesListsTheBanksChequebooks) {
  guion.Responder(vb::OK);
  // For an unknown series the box appears even with the last argument false, which silences only
  // the out-of-range message.
  EXPECT_FALSE(ValidaChequera("11", "Z", 1001, false));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt,
            "Chequeras Habilitadas:\r\n"
            "Serie: B Desde: 5001 Hasta: 5025\r\n"
            "Serie: A Desde: 1051 Hasta: 1100\r\n"
            "Serie: A Desde: 1001 Hasta: 1050\r\n");
  EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");

  guion.Responder(vb::OK);
  EXPECT_FALSE(ValidaChequera("7", "A", 1, true));
  EXPECT_EQ(guion.Ultima().prompt, "No hay Chequeras Habilitadas ");
  EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");

  guion.Responder(vb::OK);
  EXPECT_FALSE(ValidaChequera("2'85", "A'", 1, false));  // quoted safely
  EXPECT_EQ(guion.Ultima().prompt, "No hay Chequeras Habilitadas ");
}

// The amount chooses among cheques with the same bank and number but doesn't decide whether one is
// found: 99 matches no row, and the result is still true, on the 15000 cheque.
TEST_F(Bancos, BuscaChequeEnCarteraPositionsByAmount) {
  struct Caso {
    const char* importe;
    const char* elegido;
  } casos[] = {{"22500.50", "22500.5"}, {"15000", "15000"}, {"99", "15000"}, {"0", "15000"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.importe);
    ado::Recordset rs;
    ASSERT_TRUE(BuscaChequeEnCartera("11", " A-1234 ", rs, Importe(c.importe)));
    EXPECT_EQ(rs("Importe").Value().ToMoney(), Importe(c.elegido));
    EXPECT_EQ(rs("NroComprobanteBancario").Value(), Variant("A-1234"));
    gDbDll().CierraRecordset(rs);
  }
  // One record set serves three lookups with no close in between. A failed lookup leaves it open
  // as well, so the caller must close it whatever the result.
  ado::Recordset rs;
  EXPECT_TRUE(BuscaChequeEnCartera("  20", "C-0077", rs, Importe("1")));
  EXPECT_EQ(rs("Importe").Value().ToMoney(), Importe("8000"));
  EXPECT_FALSE(BuscaChequeEnCartera("11", "A-1235", rs, Importe("0")));
  EXPECT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_FALSE(BuscaChequeEnCartera("1'1", "A'-1234", rs, Importe("0")));
  gDbDll().CierraRecordset(rs);
}

// Account and cheque number must both match: "A-1010" is found under 210102 but not under 110103.
// Blanks around either are ignored.
TEST_F(Bancos, ExisteChequeFirmado) {
  EXPECT_TRUE(ExisteChequeFirmado("210102", "A-1010"));
  EXPECT_TRUE(ExisteChequeFirmado(" 210102 ", " A-1010 "));
  EXPECT_FALSE(ExisteChequeFirmado("210102", "A-1011"));
  EXPECT_FALSE(ExisteChequeFirmado("110103", "A-1010"));
  EXPECT_FALSE(ExisteChequeFirmado("210102'", "A'-1010"));
}

}  // namespace
