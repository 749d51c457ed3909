/*
 * Checks the rewriting of table names into their SS_ counterparts for users who are not
 * administrators. SS_TSinonimos takes the text with the administrator flag, the confidentiality
 * flag and the program name, and each of these can switch off some or all of the replacements; an
 * @Admin_ marker in the text keeps the plain name. SinonimosEjecutaConsultaSQL sits in front of it
 * and decides, from the kind of statement, whether the names are replaced or only the marker is
 * removed. Both return new text, so the cases are plain tables of input and expected output.
 */
#include <gtest/gtest.h>

#include "data/sql_texto.h"

using namespace kes;

namespace {

// The program name matters because some programs skip a rule; the default used here skips none of
// those tested below.
std::string NoAdmin(const std::string& sql, bool conf = false, const std::string& programa = "Labores") {
  return SS_TSinonimos(sql, false, conf, programa);
}

}  // namespace

// Every replacement of the rule table, in its own neighbourhood.
TEST(SS_TSinonimos, EachReplacementOfTheTable) {
  // The characters around each name belong to the pair, so they must come through unchanged. In
  // the last group the result is not just a prefix: AC_CUENTASDIARIO_CCOSTO becomes
  // SS_AC_CUENTAS_DIARIO_CCOSTO, with one more underscore. The shorter AC_CUENTASDIARIO rule must
  // therefore not take the start of the longer name.
  const char* reglas[][2] = {
      {" MA_CUENTAS ", " SS_MA_CUENTAS "},
      {"(MA_CUENTAS ", "(SS_MA_CUENTAS "},
      {" MA_CUENTAS.", " SS_MA_CUENTAS."},
      {"(MA_CUENTAS.", "(SS_MA_CUENTAS."},
      {",MA_CUENTAS.", ",SS_MA_CUENTAS."},
      {"{MA_CUENTAS.", "{SS_MA_CUENTAS."},
      {"@Admin_MA_CUENTAS", "MA_CUENTAS"},
      {" V_TA_DEPOSITO ", " SS_V_TA_DEPOSITO "},
      {"(V_TA_DEPOSITO ", "(SS_V_TA_DEPOSITO "},
      {" V_TA_DEPOSITO.", " SS_V_TA_DEPOSITO."},
      {"(V_TA_DEPOSITO.", "(SS_V_TA_DEPOSITO."},
      {",V_TA_DEPOSITO.", ",SS_V_TA_DEPOSITO."},
      {" MV_ASIENTOS ", " SS_MV_ASIENTOS "},
      {"(MV_ASIENTOS ", "(SS_MV_ASIENTOS "},
      {" MV_ASIENTOS.", " SS_MV_ASIENTOS."},
      {"(MV_ASIENTOS.", "(SS_MV_ASIENTOS."},
      {",MV_ASIENTOS.", ",SS_MV_ASIENTOS."},
      {" V_TA_FAMILIAS ", " SS_V_TA_FAMILIAS "},
      {"(V_TA_FAMILIAS ", "(SS_V_TA_FAMILIAS "},
      {" V_TA_FAMILIAS.", " SS_V_TA_FAMILIAS."},
      {"(V_TA_FAMILIAS.", "(SS_V_TA_FAMILIAS."},
      {",V_TA_FAMILIAS.", ",SS_V_TA_FAMILIAS."},
      {" V_TA_CAJAS ", " SS_V_TA_CAJAS "},
      {"(V_TA_CAJAS ", "(SS_V_TA_CAJAS "},
      {" V_TA_CAJAS.", " SS_V_TA_CAJAS."},
      {"(V_TA_CAJAS.", "(SS_V_TA_CAJAS."},
      {",V_TA_CAJAS.", ",SS_V_TA_CAJAS."},
      {" AC_CUENTASDIARIO ", " SS_AC_CUENTASDIARIO "},
      {"(AC_CUENTASDIARIO ", "(SS_AC_CUENTASDIARIO "},
      {" AC_CUENTASDIARIO.", " SS_AC_CUENTASDIARIO."},
      {"(AC_CUENTASDIARIO.", "(SS_AC_CUENTASDIARIO."},
      {",AC_CUENTASDIARIO.", ",SS_AC_CUENTASDIARIO."},
      {" AC_CUENTASDIARIO_CCOSTO ", " SS_AC_CUENTAS_DIARIO_CCOSTO "},
      {"(AC_CUENTASDIARIO_CCOSTO ", "(SS_AC_CUENTAS_DIARIO_CCOSTO "},
      {" AC_CUENTASDIARIO_CCOSTO.", " SS_AC_CUENTAS_DIARIO_CCOSTO."},
      {"(AC_CUENTASDIARIO_CCOSTO.", "(SS_AC_CUENTAS_DIARIO_CCOSTO."},
      {",AC_CUENTASDIARIO_CCOSTO.", ",SS_AC_CUENTAS_DIARIO_CCOSTO."},
  };
  // Seven pairs for MA_CUENTAS, which has the brace and marker forms as well, and five for each of
  // the other six names: 7 + 30 = 37.
  ASSERT_EQ(std::size(reglas), 37u);
  for (const auto& r : reglas) {
    // The first pair gives SELECT X MA_CUENTAS CODIGO X.
    std::string en = std::string("SELECT X") + r[0] + "CODIGO X";
    std::string sale = std::string("SELECT X") + r[1] + "CODIGO X";
    // Confidentiality is on because the MV_ASIENTOS pairs are replaced only then.
    EXPECT_EQ(NoAdmin(en, true), sale) << en;
    // The rule writes the view name in capitals whatever the case of the table name.
    std::string minus = en;
    // The cast is needed because tolower is undefined for negative char values.
    for (auto& c : minus) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The surrounding text stays in lower case. A lower-case marker is recognised as well, and the
    // name after it also comes out in capitals.
    std::string esperado = "select x" + std::string(r[1]) + "codigo x";
    if (std::string(r[0]).find("@Admin_") != std::string::npos) esperado = "select xMA_CUENTAScodigo x";
    EXPECT_EQ(NoAdmin(minus, true), esperado) << minus;
  }
}

// For an administrator only the marker is removed, in any case, and names stay as written, even
// under confidentiality. For others, a mention of the entries while confidentiality is off stops
// every replacement, so MA_CUENTAS stays plain too, though the marker is still removed.
// MV_ASIENTOSHIS, which merely begins with that name, is enough to cause this.
TEST(SS_TSinonimos, ExamplesForAdministratorsAndOthers) {
  struct Caso {
    const char* en;
    bool admin, conf;
    const char* sale;
  } casos[] = {
      {"SELECT * FROM MA_CUENTAS WHERE CODIGO = '1'", false, false, "SELECT * FROM SS_MA_CUENTAS WHERE CODIGO = '1'"},
      {"SELECT * FROM ma_cuentas WHERE CODIGO = '1'", false, false, "SELECT * FROM SS_MA_CUENTAS WHERE CODIGO = '1'"},
      {"SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS INNER JOIN X ON X.C = MA_CUENTAS.CODIGO", false, false,
       "SELECT SS_MA_CUENTAS.CODIGO FROM SS_MA_CUENTAS INNER JOIN X ON X.C = SS_MA_CUENTAS.CODIGO"},
      {"SELECT * FROM @admin_V_TA_FAMILIAS WHERE 1=1", false, false, "SELECT * FROM V_TA_FAMILIAS WHERE 1=1"},
      {"SELECT * FROM @ADMIN_V_TA_FAMILIAS WHERE 1=1", true, false, "SELECT * FROM V_TA_FAMILIAS WHERE 1=1"},
      {"SELECT * FROM MA_CUENTAS WHERE 1=1", true, false, "SELECT * FROM MA_CUENTAS WHERE 1=1"},
      {"SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE 1=1", false, false,
       "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1"},
      // accounting entries: rewritten only under confidentiality, and then everything
      {"SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C WHERE @Admin_X = 1", false, false,
       "SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C WHERE X = 1"},
      {"SELECT * FROM MV_ASIENTOSHIS H, MA_CUENTAS C", false, false, "SELECT * FROM MV_ASIENTOSHIS H, MA_CUENTAS C"},
      {"SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C", false, true, "SELECT * FROM SS_MV_ASIENTOS A, SS_MA_CUENTAS C"},
      {"SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C", true, true, "SELECT * FROM MV_ASIENTOS A, MA_CUENTAS C"},
      // names that only contain a table name, and text already rewritten
      {"SELECT * FROM MA_CUENTASSUC , V_MA_CUENTAS , SS_MA_CUENTAS ", false, false,
       "SELECT * FROM MA_CUENTASSUC , V_MA_CUENTAS , SS_MA_CUENTAS "},
  };
  for (const auto& c : casos) EXPECT_EQ(SS_TSinonimos(c.en, c.admin, c.conf, "Labores"), c.sale) << c.en;
}

// Whole names wherever a name can stand, never inside quoted text.
TEST(SS_TSinonimos, WholeNamesInEveryPositionButNotInsideLiterals) {
  // A name may follow a dot, a bracket, a double quote, a comma, a tab or a line break, and may
  // end the text. A leading # makes it a different name, that of a temporary table, so it stays.
  // Single quotes delimit text, and a doubled one inside does not close it: in 'O''Neil
  // MA_CUENTAS' the name is still within the literal. Comments have to be recognised too, or the
  // apostrophe in don't would open a literal and hide the JOIN after it.
  struct Caso {
    const char* en;
    const char* sale;
  } casos[] = {
      {"SELECT * FROM MA_CUENTAS", "SELECT * FROM SS_MA_CUENTAS"},
      {"SELECT * FROM MA_CUENTAS,V_TA_CAJAS", "SELECT * FROM SS_MA_CUENTAS,SS_V_TA_CAJAS"},
      {"SELECT * FROM (SELECT * FROM MA_CUENTAS)", "SELECT * FROM (SELECT * FROM SS_MA_CUENTAS)"},
      {"SELECT *\r\nFROM\tMA_CUENTAS\r\nWHERE 1=1", "SELECT *\r\nFROM\tSS_MA_CUENTAS\r\nWHERE 1=1"},
      {"SELECT * FROM\nMA_CUENTAS\n", "SELECT * FROM\nSS_MA_CUENTAS\n"},
      {"SELECT * FROM [MA_CUENTAS]", "SELECT * FROM [SS_MA_CUENTAS]"},
      {"SELECT * FROM dbo.MA_CUENTAS", "SELECT * FROM dbo.SS_MA_CUENTAS"},
      {"SELECT * FROM [dbo].[V_TA_CAJAS] C", "SELECT * FROM [dbo].[SS_V_TA_CAJAS] C"},
      {"SELECT * FROM \"MA_CUENTAS\"", "SELECT * FROM \"SS_MA_CUENTAS\""},
      {"SELECT * FROM X WHERE D = ' MA_CUENTAS ' AND C IN (SELECT C FROM MA_CUENTAS)",
       "SELECT * FROM X WHERE D = ' MA_CUENTAS ' AND C IN (SELECT C FROM SS_MA_CUENTAS)"},
      {"SELECT * FROM X WHERE D = 'O''Neil MA_CUENTAS' OR E = 'a'", "SELECT * FROM X WHERE D = 'O''Neil MA_CUENTAS' OR E = 'a'"},
      // text mentioning the entries does not turn the rewriting off
      {"SELECT * FROM MA_CUENTAS WHERE DESCRIPCION LIKE '%MV_ASIENTOS%'",
       "SELECT * FROM SS_MA_CUENTAS WHERE DESCRIPCION LIKE '%MV_ASIENTOS%'"},
      // the marker inside text is text
      {"SELECT * FROM @Admin_MA_CUENTAS WHERE D = '@Admin_X'", "SELECT * FROM MA_CUENTAS WHERE D = '@Admin_X'"},
      {"SELECT * FROM #MA_CUENTAS", "SELECT * FROM #MA_CUENTAS"},
      // a quote inside a comment opens no text
      {"SELECT * FROM X -- don't\nJOIN MA_CUENTAS C ON 1=1", "SELECT * FROM X -- don't\nJOIN SS_MA_CUENTAS C ON 1=1"},
      {"SELECT * FROM X /* it's */ JOIN MA_CUENTAS C ON 1=1", "SELECT * FROM X /* it's */ JOIN SS_MA_CUENTAS C ON 1=1"},
  };
  for (const auto& c : casos) EXPECT_EQ(NoAdmin(c.en), c.sale) << c.en;
}

TEST(SS_TSinonimos, ProgramsThatSkipARuleAreComparedWithoutCase) {
  // Three names in one statement show that a program loses just its own rule while the other two
  // still apply.
  const std::string sql = "SELECT * FROM V_TA_DEPOSITO D, V_TA_FAMILIAS F, V_TA_CAJAS C";
  EXPECT_EQ(NoAdmin(sql, false, "Labores"), "SELECT * FROM SS_V_TA_DEPOSITO D, SS_V_TA_FAMILIAS F, SS_V_TA_CAJAS C");
  // These skip the V_TA_DEPOSITO rule.
  for (const char* p : {"RP_ACOPIO", "rp_acopio", "V_Cons_Cedula_Acopio"})
    EXPECT_EQ(NoAdmin(sql, false, p), "SELECT * FROM V_TA_DEPOSITO D, SS_V_TA_FAMILIAS F, SS_V_TA_CAJAS C") << p;
  // These skip the V_TA_FAMILIAS rule.
  for (const char* p : {"KSTRANS", "KsTrans", "rxv"})
    EXPECT_EQ(NoAdmin(sql, false, p), "SELECT * FROM SS_V_TA_DEPOSITO D, V_TA_FAMILIAS F, SS_V_TA_CAJAS C") << p;
}

// This reads a global, so it holds only while nothing run earlier in the same process has set it.
TEST(SS_TSinonimos, ConfidentialityIsOffUntilTheConfigurationSetsIt) { EXPECT_FALSE(gSSConfidencialidad); }

TEST(SinonimosEjecutaConsultaSQL, WhichStatementsGetTheSynonyms) {
  // A statement opened as a recordset gets the full replacement; otherwise only the marker is
  // removed. The exception is a batch that creates a temporary table and fills it with INSERT and
  // SELECT, since it reads tables as a query does. A DELETE in such a batch turns the replacement
  // off, and so does a marker: beside @Admin_V_TA_CAJAS, MA_CUENTAS stays plain as well.
  struct Caso {
    const char* en;
    bool recordset;
    const char* sale;
  } casos[] = {
      {"SELECT * FROM MA_CUENTAS WHERE 1=1", false, "SELECT * FROM MA_CUENTAS WHERE 1=1"},
      {"UPDATE @admin_MA_CUENTAS SET X = 1", false, "UPDATE MA_CUENTAS SET X = 1"},
      {"SELECT * FROM MA_CUENTAS WHERE 1=1", true, "SELECT * FROM SS_MA_CUENTAS WHERE 1=1"},
      {"SELECT * FROM @Admin_MA_CUENTAS WHERE 1=1", true, "SELECT * FROM MA_CUENTAS WHERE 1=1"},
      {"CREATE TABLE #T (A INT) INSERT INTO #T SELECT A FROM MA_CUENTAS DROP TABLE #T", false,
       "CREATE TABLE #T (A INT) INSERT INTO #T SELECT A FROM SS_MA_CUENTAS DROP TABLE #T"},
      {"CREATE TABLE #T (A INT) DELETE FROM MA_CUENTAS DROP TABLE #T", false,
       "CREATE TABLE #T (A INT) DELETE FROM MA_CUENTAS DROP TABLE #T"},
      {"CREATE TABLE #T (A INT) INSERT INTO #T SELECT A FROM @Admin_V_TA_CAJAS, MA_CUENTAS DROP TABLE #T", false,
       "CREATE TABLE #T (A INT) INSERT INTO #T SELECT A FROM V_TA_CAJAS, MA_CUENTAS DROP TABLE #T"},
      // words inside text do not choose the rewriting
      {"CREATE TABLE #T (A INT) INSERT INTO #T SELECT A FROM MA_CUENTAS WHERE D <> 'DELETE' DROP TABLE #T", false,
       "CREATE TABLE #T (A INT) INSERT INTO #T SELECT A FROM SS_MA_CUENTAS WHERE D <> 'DELETE' DROP TABLE #T"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(SinonimosEjecutaConsultaSQL(c.en, c.recordset, false, false, "Labores"), c.sale) << c.en;
  // The administrator flag wins over the recordset flag: the same text with that flag off gets
  // SS_MA_CUENTAS in the table above.
  EXPECT_EQ(SinonimosEjecutaConsultaSQL("SELECT * FROM MA_CUENTAS WHERE 1=1", true, true, false, "Labores"),
            "SELECT * FROM MA_CUENTAS WHERE 1=1");
}
