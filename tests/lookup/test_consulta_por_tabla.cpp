// Lookup by table name: the naming rules and the two routes.
#include <gtest/gtest.h>

#include "common/ui/simular.h"
#include "lookup/consulta_por_tabla.h"
#include "tests/lookup/base_consultas.h"

using namespace kes;

namespace {

// Checks how a lookup by table name settles its column names and which statement its list dialog
// receives. One test runs ReglasConsultaPorTabla over a table of cases; the others call
// ConsultaPorTabla on the demo data and answer the dialog from a script. That script must be
// queued before the call, because the dialog opens and closes inside it. The name arguments are
// rewritten in place, so the assertions read them back afterwards, together with what the script
// kept from the dialog.
struct Regla {
  // Letter case matters to the expected result: V_TA_Bancos gives IDBanco while v_ta_bancos gives
  // IDbanco, so rows that differ only in case are not duplicates.
  const char* tb;
  const char* tbFinal;
  // Doubles as the marker for tables that match no rule: "=" here means the function must also
  // return false.
  const char* display;
  const char* codigo;
  // An empty string is an expected result in its own right: the rule must blank the caller's
  // value, not keep it.
  const char* segunda;
};

// "=" keeps the caller's value.
const Regla kReglas[] = {
    {"TA_COMPROBANTES", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
    {"v_ta_cpte", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
    {"V_TA_PERCEPCION", "=", "DESCRIPCION", "IDPERCEPCION", ""},
    {"V_TA_RETENCIONES", "=", "DESCRIPCION", "IDRETENCION", ""},
    {"V_TA_UNIDADNEGOCIO", "=", "DESCRIPCION", "CODIGO", ""},
    {"V_TA_POLITICAPRECIOS", "=", "Descripcion", "codigo", ""},
    {"V_TA_CATEGORIAARTICULO", "=", "DESCRIPCION", "idcategoria", ""},
    {"V_TA_Bancos", "=", "DESCRIPCION", "IDBanco", ""},
    {"v_ta_bancos", "=", "DESCRIPCION", "IDbanco", ""},
    {"V_TA_Deposito", "=", "DESCRIPCION", "IDDeposito", ""},
    {"V_TA_Tecnicos", "=", "NOMBRE", "IDTecnico", ""},
    {"V_TA_CPRA_VTA", "=", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
    {"V_TA_TipoArticulo", "=", "DESCRIPCION", "IDTIPO", ""},
    {"V_TA_Cajas", "=", "DESCRIPCION", "IDCajas", ""},
    {"V_TA_ORIGEN", "=", "DESCRIPCION", "IDORIGEN", ""},
    {"P_TA_Grupos", "=", "Descripcion", "IDGrupo", ""},
    {"P_TA_TITULOs", "=", "Descripcion", "IDTITULO", ""},
    {"P_TA_Areas", "=", "Descripcion", "IDAreas", ""},
    {"P_MA_Empresas", "=", "NombreEmpresa", "IDEmpresa", ""},
    {"P_SINDICATOS", "=", "Descripcion", "IdSindicato", ""},
    {"P_TA_Funciones", "=", "DESCRIPCION", "IDFunciones", ""},
    {"TA_Rubros", "=", "DESCRIPCION", "IDRubro", ""},
    {"TA_TipoArticulo", "=", "DESCRIPCION", "IDTIPO", ""},
    {"P_MA_Clientes", "=", "RAZON_SOCIAL", "IDCLIENTE", ""},
    {"TA_Cpte", "=", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
    {"V_TA_VENDEDORES", "=", "NOMBRE", "idvendedor", "NOMBRE"},
    {"V_MA_ARTICULOS", "=", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
    {"V_MV_COTIZAR", "=", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
    {"MA_ARTICULOS", "=", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
    {"MA_MODELOS", "=", "NOMBRE", "NOMBRE", "NOMBRE"},
    {"MA_CHOFERES", "=", "APELLIDO", "CODIGO", "NOMBRES"},
    {"MA_DESTINATARIOS", "=", "NOMBRE", "CODIGO", "NOMBRE"},
    {"MA_VEHICULOS", "=", "PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE", "MODELO"},
    {"MV_EJERCICIOS", "=", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
    {"TA_USUARIOS", "=", "NOMBRE", "NOMBRE", ""},
    {"TA_CPRA_VTA", "=", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
    {"MA_PROVEEDORES", "=", "Razon_Social", "Codigo", "Razon_Social"},
    {"ma_proveedores", "=", "Razon_Social", "Codigo", "Razon_Social"},
    {"MA_AGENTES", "=", "Razon_Social", "Codigo", "Razon_Social"},
    {"MA_CLIENTES", "=", "Razon_Social", "Codigo", "Codigo_sucursal"},
    {"MA_CUENTAS", "=", "Descripcion", "Codigo", "Descripcion"},
    {"[MA_CAMIONES]", "=", "nombre", "Codigo", "nombre"},
    {"MV_PROYECTOS", "=", "ASUNTO", "ID", "ASUNTO"},
    {"MV_OTRA", "=", "=", "=", "="},
    {"[MA_OTRA]", "=", "=", "=", "="},
    {"VT_CLIENTES", "=", "=", "=", "="},
};

TEST(ConsultaPorTablaReglas, NamesFromTheTableName) {
  for (const Regla& r : kReglas) {
    // Fresh copies for each row, since the call rewrites them. The one-letter values match no
    // expected name, which tells a value left alone from one that was set.
    std::string tb = r.tb, display = "D", codigo = "C", segunda = "S";
    bool aplica = ReglasConsultaPorTabla(tb, display, codigo, segunda);
    // Looks at the first character only. For "" that is the terminating zero, so an empty
    // expectation is compared as empty instead of falling back to the previous value.
    auto o = [](const char* esperado, const char* previo) { return std::string(*esperado == '=' ? previo : esperado); };
    // MV_OTRA has "=" as its display and must return false; TA_Rubros has DESCRIPCION and must
    // return true.
    EXPECT_EQ(aplica, std::string(r.display) != "=") << r.tb;
    EXPECT_EQ(tb, o(r.tbFinal, r.tb)) << r.tb;
    EXPECT_EQ(display, o(r.display, "D")) << r.tb;
    EXPECT_EQ(codigo, o(r.codigo, "C")) << r.tb;
    EXPECT_EQ(segunda, o(r.segunda, "S")) << r.tb;
  }
}

class ConsultaPorTablaDemo : public test::BaseConsultas {
 protected:
  void SetUp() override { Demo(); }

  // Picks the row whose description is `descripcion` in the next list dialog and accepts it;
  // keeps the statement the dialog received.
  void ElegirBanco(const std::string& descripcion) {
    // The description is captured by value because the script runs later, when ElegirBanco has
    // already returned.
    formularios.Al<Lib_FrmCons3>([this, descripcion](Lib_FrmCons3& d) {
      sql = d.SQL;
      campo = d.CampoDevuelto;
      // Rows count from 1. The loop does not stop at a match, so with equal descriptions the last
      // one is the row clicked last.
      for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) {
        ui::ListItem& item = d.ListView1.ListItems(i);
        if (item.Text() == descripcion) ui::ClicFila(d.ListView1, item);
      }
      ui::Clic(d.CmdAceptar);
    });
  }
  // Both stay empty if the dialog is never shown.
  std::string sql, campo;
};

TEST_F(ConsultaPorTablaDemo, DefinitionsRouteReturnsTheChosenBank) {
  DefinicionesPorDefecto();  // no record for the banks: the optional statement is used
  std::string tb = "V_TA_BANCOS", display, codigo, segunda;
  ElegirBanco("Banco Macro");
  ConsultaPorTabla(tb, display, codigo, segunda, false, "");
  // The two blanks at the end are one after the table name and one after the filter, which is
  // empty here.
  EXPECT_EQ(sql, "select DESCRIPCION,IDBANCO from V_TA_BANCOS  ");
  EXPECT_EQ(campo, "IDBANCO");
  // The leading blank belongs to the code, which is filled to four characters; a trimmed result
  // would fail.
  EXPECT_EQ(codigo, " 285");  // the stored code
  EXPECT_EQ(display, "DESCRIPCION");
  EXPECT_EQ(segunda, "");
}

TEST_F(ConsultaPorTablaDemo, DefinitionsRouteUsesTheTablesRecord) {
  // The bar-separated columns of the record become the SELECT list expected below, in the same
  // order.
  Definiciones({{"BANCOS", "V_TA_BANCOS", "|DESCRIPCION|IDBANCO|", ""}});
  std::string tb = "V_TA_BANCOS", display, codigo, segunda;
  ElegirBanco("Banco de Galicia y Buenos Aires");
  ConsultaPorTabla(tb, display, codigo, segunda, false, "");
  EXPECT_EQ(sql, "SELECT TOP 1000 DESCRIPCION,IDBANCO FROM V_TA_BANCOS  with(nolock)  ORDER BY DESCRIPCION ");
  EXPECT_EQ(codigo, "   7");
}

TEST_F(ConsultaPorTablaDemo, SiblingProgramsTakeThePlainQuery) {
  Definiciones({{"BANCOS", "V_TA_BANCOS", "|DESCRIPCION|IDBANCO|", ""}});
  // Same record as in the previous test, but under this program name and with the run flag on, the
  // expected statement has no TOP 1000, nolock or ORDER BY.
  programa::SetNombre("KsTrans");
  std::string tb = "V_TA_BANCOS", display, codigo, segunda;
  ElegirBanco("Banco BBVA Argentina");
  ConsultaPorTabla(tb, display, codigo, segunda, true, " WHERE CUIT <> ''");
  // The filter brings its own leading blank, hence two blanks before WHERE and one after it.
  EXPECT_EQ(sql, "select DESCRIPCION,IDBANCO from V_TA_BANCOS  WHERE CUIT <> '' ");
  EXPECT_EQ(codigo, "  17");
}

TEST_F(ConsultaPorTablaDemo, PlainRouteWithoutColumnsShowsEveryColumn) {
  std::string tb = "V_TA_BANCOS", display, codigo = "IdBanco", segunda;
  tb = "V_TA_BANCOS ";  // matches no rule: the caller's names are used
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    sql = d.SQL;
    ui::Clic(d.CmdCancelar);
  });
  ConsultaPorTabla(tb, display, codigo, segunda, true, "");
  // An empty display turns into " * ", with a blank on each side. The three blanks at the end are
  // the one inside the table name, the one that follows the name and the one after the empty
  // filter.
  EXPECT_EQ(sql, "select  * ,IdBanco from V_TA_BANCOS   ");
  EXPECT_EQ(display, " * ");
  EXPECT_EQ(codigo, "");  // cancelled
}

// Without the definitions file and with the run flag off no lookup runs, and no code comes back.
TEST_F(ConsultaPorTablaDemo, NoLookupGivesNoCode) {
  gClsCons3().ValorDevuelto = std::string("   7");  // a previous lookup's choice
  std::string tb = "V_TA_BANCOS", display, codigo, segunda;
  ConsultaPorTabla(tb, display, codigo, segunda, false, "");
  EXPECT_EQ(codigo, "");
  // The naming rules are applied even when no lookup follows, so the display name is filled while
  // the code stays blank.
  EXPECT_EQ(display, "DESCRIPCION");
  EXPECT_TRUE(formularios.Mostrados().empty());
}

}  // namespace
