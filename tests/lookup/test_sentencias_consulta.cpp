// The statements a lookup request builds, route by route, and the row limit.
#include <gtest/gtest.h>

#include <optional>

#include "tests/lookup/base_consultas.h"

using namespace kes;

namespace {

// Adds two tables with known columns to the demo data, so that the automatically built column
// lists can be predicted. The second table is created in lower case and queried in upper case.
class SentenciasConsulta : public test::BaseConsultas {
 protected:
  void SetUp() override {
    Demo();
    Ejecutar("CREATE TABLE V_TA_X (CODIGO VARCHAR(4), DESCRIPCION VARCHAR(50), ACTIVO BIT)");
    Ejecutar("CREATE TABLE v_mv_mutuales (ID INT, NOMBRE VARCHAR(30), FECHAHORA_GRABACION DATETIME, CUOTA MONEY)");
  }
};

// State of the definitions file when the request runs: not written, written without records,
// written with the default records, or written with the records of the case.
enum class Archivo { Ninguno, Vacio, PorDefecto, Propio };

// One request and its expected outcome. campoBusqueda and where are the values passed in, and
// their Final counterparts are what the call must leave in the same variables.
struct Caso {
  const char* nombre;
  Archivo archivo;
  std::vector<RegMascaraConsulta> registros;  // Archivo::Propio
  bool usarMascaras;
  std::string sql, campoBusqueda, where, opcional;
  std::string sentencia, campoBusquedaFinal, whereFinal;
};

// With a definition, its first column is the default search field, and its own filter beats the
// caller's condition, which beats the table's default filter. Without one, columns are listed in
// reverse and the second is the sort field: CODIGO, DESCRIPCION, ACTIVO gives
// "ACTIVO,DESCRIPCION,CODIGO" ordered by DESCRIPCION. Text containing "select" in any case counts
// as a complete statement, gets no TOP, and has its condition appended. Conditions are wrapped in
// parentheses unless already enclosed or one character long. Blanks are part of the expected text.
const Caso kCasos[] = {
    {"ClientesPorDefecto", Archivo::PorDefecto, {}, true, "VT_CLIENTES", "", "", "",
     "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 "
     "ORDER BY RAZON_SOCIAL",
     "RAZON_SOCIAL", ""},
    {"ClientesConCondicion", Archivo::PorDefecto, {}, true, "VT_CLIENTES", "", "CODIGO > 5", "",
     "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE  (CODIGO > 5)  "
     "ORDER BY RAZON_SOCIAL",
     "RAZON_SOCIAL", " (CODIGO > 5) "},
    {"ArticulosVanALaVista", Archivo::PorDefecto, {}, true, "v_ma_articulos", "", "", "",
     "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
     "ORDER BY DESCRIPCION",
     "DESCRIPCION", ""},
    {"ProveedoresConBusquedaDelLlamador", Archivo::PorDefecto, {}, true, "VT_PROVEEDORES", "CODIGO", "", "",
     "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY CODIGO",
     "CODIGO", ""},
    {"RegistroEnMinusculasYBlancos_SoloElPrimero", Archivo::Propio,
     {{"A", " vt_clientes ", "|CODIGO|RAZON_SOCIAL|", ""}, {"B", "VT_CLIENTES", "|CONTACTO|CODIGO|", ""}}, true,
     "VT_CLIENTES", "", "", "",
     "SELECT TOP 1000 CODIGO,RAZON_SOCIAL FROM vt_clientes  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY CODIGO",
     "CODIGO", ""},
    {"FiltroDeLaDefinicionGanaALaCondicion", Archivo::Propio,
     {{"BANCOS", "V_TA_BANCOS", "|DESCRIPCION|IDBANCO|", "CUIT <> ''"}}, true, "V_TA_BANCOS", "", "IdBanco > 5", "",
     "SELECT TOP 1000 DESCRIPCION,IDBANCO FROM V_TA_BANCOS  with(nolock)  WHERE CUIT <> '' ORDER BY DESCRIPCION",
     "DESCRIPCION", " (IdBanco > 5) "},
    {"UnaColumnaConBusquedaDada", Archivo::Propio, {{"BANCOS", "V_TA_BANCOS", "|DESCRIPCION|", ""}}, true,
     "V_TA_BANCOS", "IDBANCO", "", "",
     "SELECT TOP 1000 DESCRIPCION FROM V_TA_BANCOS  with(nolock)  ORDER BY IDBANCO", "IDBANCO", ""},
    {"SinColumnasConBusquedaDada", Archivo::Propio, {{"BANCOS", "V_TA_BANCOS", "", ""}}, true, "V_TA_BANCOS",
     "IDBANCO", "", "", "SELECT TOP 1000 * FROM V_TA_BANCOS  with(nolock)  ORDER BY IDBANCO", "IDBANCO", ""},
    {"DefinicionSinColumnaDeBusqueda", Archivo::Propio, {{"BANCOS", "V_TA_BANCOS", "||IDBANCO|", ""}}, true,
     "V_TA_BANCOS", "", "", "", "SELECT TOP 1000 ,IDBANCO FROM V_TA_BANCOS with(nolock) ", "", ""},
    {"SentenciaCompletaDeArticulos", Archivo::PorDefecto, {}, true, "SELECT CODIGO, NOMBRE FROM V_MA_ARTICULOS", "",
     "X=1", "", "SELECT CODIGO, NOMBRE FROM VT_MA_ARTICULOS WHERE  (X=1) ", "", " WHERE  (X=1) "},
    {"CondicionEntreParentesisNoSeEnvuelve", Archivo::Ninguno, {}, false, "select * from V_TA_BANCOS", "", "(A=1)",
     "", "select * from V_TA_BANCOS WHERE (A=1)", "", " WHERE (A=1)"},
    {"CondicionDeUnCaracterNoSeEnvuelve", Archivo::Ninguno, {}, false, "select * from V_TA_BANCOS", "", " X ", "",
     "select * from V_TA_BANCOS WHERE  X ", "", " WHERE  X "},
    {"NombreConSelectEsSentencia", Archivo::PorDefecto, {}, true, "V_SeLeCtOs", "", "", "", "V_SeLeCtOs", "", ""},
    {"ColumnasAutomaticas", Archivo::Ninguno, {}, false, "V_TA_X", "", "", "",
     "SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_X  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
    {"ColumnasAutomaticasConCondicion", Archivo::Ninguno, {}, false, "V_TA_X", "", "ACTIVO = 1", "",
     "SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_X WHERE   (ACTIVO = 1)  ORDER BY DESCRIPCION", "DESCRIPCION",
     " (ACTIVO = 1) "},
    {"ColumnasAutomaticasSaltanAuditoria", Archivo::Ninguno, {}, false, "V_TA_BANCOS", "", "", "",
     "SELECT TOP 1000 CUIT,Descripcion,IdBanco FROM V_TA_BANCOS  ORDER BY Descripcion", "Descripcion", ""},
    {"MutualesTomanAuditoria", Archivo::Ninguno, {}, false, "V_MV_MUTUALES", "", "", "",
     "SELECT TOP 1000 CUOTA,FECHAHORA_GRABACION,NOMBRE,ID FROM V_MV_MUTUALES  ORDER BY FECHAHORA_GRABACION",
     "FECHAHORA_GRABACION", ""},
    {"SinRegistroParaLaTabla", Archivo::PorDefecto, {}, true, "V_TA_X", "", "", "",
     "SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_X  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
    {"ArchivoVacio", Archivo::Vacio, {}, true, "V_TA_X", "", "", "",
     "SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_X  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
    {"SentenciaOpcional", Archivo::Ninguno, {}, false, "V_TA_X", "CODIGO", "A = 1", "select CODIGO from V_TA_X ",
     "select CODIGO from V_TA_X ", "CODIGO", " (A = 1) "},
    {"DepositosSinDefinicion", Archivo::Ninguno, {}, false, "V_TA_DEPOSITO", "OTRA", "", "",
     "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO", "IDDEPOSITO", ""},
    {"DefinicionesEnUsoSinArchivo", Archivo::Ninguno, {}, true, "V_TA_BANCOS", "", "", "", "V_TA_BANCOS", "", ""},
};

// Joins the fixture with the case parameter, so each case starts from a newly prepared database
// and folder.
class RutasConsulta : public SentenciasConsulta, public ::testing::WithParamInterface<Caso> {};

TEST_P(RutasConsulta, GiveTheStatementExactly) {
  const Caso& c = GetParam();
  Lib_ClsCons3& cons = gClsCons3();
  cons.gUsarMascarasConsultas = c.usarMascaras;
  // The path is set even if no file is written there, which is what the case
  // DefinicionesEnUsoSinArchivo needs: definitions are switched on but cannot be found, and the
  // table name comes back unchanged.
  cons.gRutaMascaraConsultas = carpeta.Archivo(kArchivoMascaras);
  if (c.archivo == Archivo::Vacio) Definiciones({});
  if (c.archivo == Archivo::PorDefecto) DefinicionesPorDefecto();
  if (c.archivo == Archivo::Propio) Definiciones(c.registros);
  // Set again after the helpers have written the file, so that the value of the case is the one in
  // force whatever they did to the flag.
  cons.gUsarMascarasConsultas = c.usarMascaras;

  // Working copies, because the call rewrites both strings and the case table is constant.
  std::string campo = c.campoBusqueda, where = c.where;
  // An empty optional would mean that the request ended with a message; every case in the table
  // must produce a statement.
  std::optional<std::string> s = SentenciaConsulta(cons, c.sql, campo, where, c.opcional);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(*s, c.sentencia);
  EXPECT_EQ(campo, c.campoBusquedaFinal);
  EXPECT_EQ(where, c.whereFinal);
}

// gtest makes the test name from this text, so each nombre must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, RutasConsulta, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(SentenciasConsulta, RowLimitFromTopConsArt) {
  // A missing, blank, zero or non-numeric setting falls back to 1000. Otherwise the leading number
  // counts, so "40 filas" gives 40, and halves go to the even neighbour: 12.5 gives 12 and 13.5
  // gives 14.
  struct {
    const char* valor;
    const char* top;
  } casos[] = {{nullptr, "SELECT TOP 1000 "}, {" ", "SELECT TOP 1000 "},  {"", "SELECT TOP 1000 "},
               {"0", "SELECT TOP 1000 "},     {"mil", "SELECT TOP 1000 "}, {"250", "SELECT TOP 250 "},
               {"40 filas", "SELECT TOP 40 "}, {"12.5", "SELECT TOP 12 "},  {"13.5", "SELECT TOP 14 "}};
  Lib_ClsCons3& cons = gClsCons3();
  for (const auto& c : casos) {
    // A null valor stands for a missing key, which is a different case from a key with empty text.
    Configurar("TOPCONSART", c.valor);  // read at every request
    std::string campo, where;
    std::optional<std::string> s = SentenciaConsulta(cons, "V_TA_X", campo, where);
    ASSERT_TRUE(s.has_value());
    // Only the start of the statement is compared, as the rest does not depend on the limit. The
    // failure text replaces a null valor because streaming a null character pointer is undefined.
    EXPECT_EQ(s->substr(0, std::string(c.top).size()), c.top) << (c.valor ? c.valor : "(missing)");
  }
}

TEST_F(SentenciasConsulta, DefinitionWithoutSearchColumnTellsTheOperatorAndEnds) {
  // Neither list has a second column and campo is empty, so no sort field can be found. The same
  // lists do work in the case table, where the caller supplies IDBANCO.
  for (const char* columnas : {"|DESCRIPCION|", ""}) {
    Definiciones({{"BANCOS", "V_TA_BANCOS", columnas, ""}});
    // Each pass opens one message box and uses up one answer, so the answer is queued inside the
    // loop.
    guion.Responder(vb::OK);
    std::string campo, where;
    EXPECT_FALSE(SentenciaConsulta(gClsCons3(), "V_TA_BANCOS", campo, where).has_value());
    EXPECT_EQ(guion.Ultima().prompt, "Debe configurar la consulta para esta tabla");
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador");
    EXPECT_EQ(guion.Ultima().estilo, vb::Information + vb::OKOnly);
  }
}

TEST_F(SentenciasConsulta, TableThatCannotBeOpenedGivesEveryColumn) {
  guion.Responder(vb::Ignore);  // the data-access object's error dialog
  std::string campo = "CODIGO", where;
  std::optional<std::string> s = SentenciaConsulta(gClsCons3(), "V_TA_NOEXISTE", campo, where);
  ASSERT_TRUE(s.has_value());
  // With the columns unreadable the statement falls back to the asterisk, keeping the row limit
  // and the caller's sort field.
  EXPECT_EQ(*s, "SELECT TOP 1000  *  FROM V_TA_NOEXISTE  ORDER BY CODIGO");
  // The operator sees one error box for the failed table and no second message from the request.
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(SentenciasConsulta, ConstructionReadsTheConfiguration) {
  // The settings must be written before the first call to gClsCons3, because the object reads them
  // when it is built.
  Configurar("STK_NIVEL2", "");
  Configurar("STK_NIVEL3", nullptr);
  Configurar("MOSTRARSTOCKENCONSULTAS", "si");
  Lib_ClsCons3& cons = gClsCons3();
  EXPECT_EQ(cons.StkNivel1, Variant("32768"));
  // The type is compared as well as the value, so a text "0" would not be accepted in place of the
  // number.
  EXPECT_EQ(cons.StkNivel2.Tipo(), Variant(0).Tipo());  // empty text: the long integer 0
  EXPECT_EQ(cons.StkNivel2, Variant(0));
  EXPECT_EQ(cons.StkNivel3, Variant(" "));  // a missing key reads as one blank
  EXPECT_EQ(cons.StkNivel4, Variant("8421504"));
  EXPECT_EQ(cons.MuestraStock, "si");
  // A new object already has both collections, so callers can push column names at once without
  // creating a list.
  ASSERT_TRUE(cons.CmpsDevueltos && cons.Valores);
  EXPECT_TRUE(cons.CmpsDevueltos->empty() && cons.Valores->empty());
  EXPECT_FALSE(cons.Cantidades);
  EXPECT_FALSE(cons.Checks);
  // Nothing has been looked up yet, which is told apart from the empty text left by a cancelled
  // request.
  EXPECT_TRUE(cons.ValorDevuelto.IsEmpty());
}

// Uses plain TEST instead of the shared fixture, so no demo database is connected when the object
// is built. The stock levels are then the number 0 and not the configured texts such as "32768".
TEST(ClsCons3SinConexion, ConstructionWithoutConnectionGivesZeroLevels) {
  test::CarpetaTemporal carpeta;
  {
    // The inner block destroys the object before the database instances are released below.
    Lib_ClsCons3 cons;
    EXPECT_EQ(cons.StkNivel1, Variant(0));
    EXPECT_EQ(cons.StkNivel4, Variant(0));
    EXPECT_EQ(cons.MuestraStock, "");
  }
  LiberarInstanciasDbDll();
}

}  // namespace
