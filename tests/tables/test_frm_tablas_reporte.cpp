// REPORTE of the master-tables form: the report of each table, this workstation's work rows
// of RP_TABLAS, and the request handed to the report class without the password.
#include <string>
#include <vector>

#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

// Work rows are keyed by gSeccionIni in the Usuario column, so the tests plant rows under that key
// and under a foreign one, press REPORTE and see which of them changed. No form is opened here;
// each test opens its own.
class Reporte : public BaseTablas {
 protected:
  // Rows of another workstation and stale rows of this one.
  static constexpr const char* kFilasPrevias =
      "INSERT INTO AUX_ESTADISTICACTA (Usuario, Nombre, Grupo) VALUES ('OTRA|PC', '   1', 'Ajena'),"
      " ('OTRA|PC', '   2', 'Ajena');";

  void SetUp() override { DemoCon(""); }

  // Leaves three rows: two of OTRA|PC and "  99" under the current gSeccionIni. The key is read at
  // the moment of the call, so a test that changes it must do so with that in mind.
  void Previas(Formulario& f) {
    gDbDll().gCnn.Execute(kFilasPrevias);
    gDbDll().gCnn.Execute("INSERT INTO AUX_ESTADISTICACTA (Usuario, Nombre, Grupo) VALUES (" +
                          Entrecomillar(gSeccionIni) + ", '  99', 'Vieja')");
    (void)f;
  }

  // Gives each row as "Nombre=Grupo", for example "  99=Vieja". The codes are padded with blanks
  // to four characters, so ordering them as text is also numeric order: "   7", "  11", " 285".
  std::vector<std::string> Filas(const std::string& clave) {
    return Consulta("SELECT Nombre || '=' || Grupo FROM AUX_ESTADISTICACTA WHERE Usuario = " + Entrecomillar(clave) +
                    " ORDER BY Nombre");
  }

  // The count is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value. With two requests the failure is recorded and the last one is returned.
  static const ui::PedidoReporte& UnicoPedido() {
    const std::vector<ui::PedidoReporte>& p = ui::gReporteador().Pedidos();
    EXPECT_EQ(p.size(), 1u);
    return p.back();
  }
};

TEST_F(Reporte, BancosReplacesThisWorkstationsRowsAndAsksForRpTablas) {
  Formulario f;
  Abrir(f);
  Previas(f);
  const std::string clave = gSeccionIni;
  ASSERT_FALSE(clave.empty());
  guion.Responder(vb::OK);  // the report class tells the operator
  f.Pulsar("REPORTE");
  // The full list is compared, so a surviving "  99=Vieja" would fail here: the stale row has to
  // be deleted before the banks are written.
  EXPECT_EQ(Filas(clave), (std::vector<std::string>{"   7=Banco de Galicia y Buenos Aires",
                                                    "  11=Banco de la Nación Argentina",
                                                    "  14=Banco de la Provincia de Buenos Aires",
                                                    "  17=Banco BBVA Argentina", "  20=Banco de la Provincia de Córdoba",
                                                    "  72=Banco Santander Argentina", " 285=Banco Macro"}));
  // The delete must be limited to this workstation's key, since the table is shared.
  EXPECT_EQ(Filas("OTRA|PC"), (std::vector<std::string>{"   1=Ajena", "   2=Ajena"}));

  const ui::PedidoReporte& p = UnicoPedido();
  EXPECT_EQ(p.Reporte, "RP_TABLAS");
  EXPECT_EQ(p.Parametros, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(p.Formula, "{aux_ESTADISTICACTA.usuario} = '" + Trim(clave) + "'");
  EXPECT_EQ(p.TextoParametros, "Parametros = ' Bancos'");
  EXPECT_EQ(p.Dsn, "DSN=EMPRESA; UID=admin; PWD=****");
  // The message shown to the operator is searched as well as the request's own texts.
  for (const std::string& t : {p.Reporte, p.Formula, p.Dsn, p.TextoParametros, guion.Ultima().prompt})
    EXPECT_EQ(t.find("demo"), std::string::npos) << t;
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_TRUE(f.RsTabla && f.RsTabla->State() == ado::adStateOpen) << "REPORTE reopens the record set";
}

TEST_F(Reporte, AWorkstationKeyWithAQuoteEntersTheRowsAndTheFormulaDoubled) {
  Formulario f;
  Abrir(f, "V_TA_CategoriaArticulo");
  // Changed after the form is open, so REPORTE has to read the key when it is pressed.
  gSeccionIni = "PC-3|O'NEIL";
  guion.Responder(vb::OK);
  f.Pulsar("REPORTE");
  EXPECT_EQ(Filas("PC-3|O'NEIL"),
            (std::vector<std::string>{"   1=Línea económica", "   2=Línea estándar", "   3=Línea profesional"}));
  // The stored row keeps the single quote, which Filas finds above, while the formula's literal
  // carries it doubled: O'NEIL becomes O''NEIL.
  EXPECT_EQ(UnicoPedido().Formula, "{aux_ESTADISTICACTA.usuario} = 'PC-3|O''NEIL'");
  EXPECT_EQ(UnicoPedido().TextoParametros, "Parametros = ' Categorias de Articulos'");
}

TEST_F(Reporte, RowsTheDatabaseRefusesAreShownAndNoReportIsAskedFor) {
  Formulario f;
  Abrir(f);
  Previas(f);
  const std::string clave = gSeccionIni;
  // Created after Previas, whose own inserts it would abort too. It fires on inserts only, so the
  // delete succeeds first and has to be rolled back when the insert fails.
  gDbDll().gCnn.Execute(
      "CREATE TRIGGER sin_lugar BEFORE INSERT ON AUX_ESTADISTICACTA BEGIN SELECT RAISE(ABORT, 'sin lugar'); END;");
  guion.Responder(vb::OK);
  f.Pulsar("REPORTE");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().prompt.find("sin lugar"), std::string::npos) << guion.Ultima().prompt;
  EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
  EXPECT_TRUE(ui::gReporteador().Pedidos().empty());
  // The delete went back with the refused insert.
  EXPECT_EQ(Filas(clave), std::vector<std::string>{"  99=Vieja"});
  // The failure must not stay in the connection's error collection, and the form must still work:
  // NUEVO is pressed next to show it.
  EXPECT_EQ(gDbDll().gCnn.GetErrors().Count(), 0);
  f.Pulsar("NUEVO");
  EXPECT_TRUE(f.Nuevo);
}

// The tables with a report of their own write no work rows.
struct Propio {
  const char* tabla;
  int respuesta;  // to "Desea un reporte detallado?"; 0: not asked
  // The report name expected in the request.
  const char* reporte;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Propio;
// without it the parameter would be printed as raw bytes. The answer is included because two cases
// share one table.
void PrintTo(const Propio& c, std::ostream* os) { *os << c.tabla << " " << c.respuesta; }

class ReportePropio : public Reporte, public ::testing::WithParamInterface<Propio> {};

TEST_P(ReportePropio, AsksOnlyForTheBusinessUnitsAndWritesNoRows) {
  const Propio& c = GetParam();
  Formulario f;
  Abrir(f, c.tabla);
  Previas(f);
  const std::string clave = gSeccionIni;
  // Answers are queued in the order the boxes appear: the question first, then the report class's
  // notice.
  if (c.respuesta) guion.Responder(c.respuesta);
  guion.Responder(vb::OK);
  f.Pulsar("REPORTE");
  // Fatal on a wrong count, because the first box is read by index below.
  ASSERT_EQ(guion.Cajas().size(), c.respuesta ? 2u : 1u);
  if (c.respuesta) {
    EXPECT_EQ(guion.Cajas()[0].prompt, "Desea un reporte detallado?");
    EXPECT_EQ(guion.Cajas()[0].titulo, "Atención");
    EXPECT_EQ(guion.Cajas()[0].estilo, vb::YesNo | vb::Question);
  }
  const ui::PedidoReporte& p = UnicoPedido();
  EXPECT_EQ(p.Reporte, c.reporte);
  EXPECT_EQ(p.Formula, "");
  // The stale row is still there and alone, so REPORTE neither deleted nor inserted for this key.
  EXPECT_EQ(Filas(clave), std::vector<std::string>{"  99=Vieja"});
  EXPECT_EQ(Filas("OTRA|PC").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Casos, ReportePropio,
                         ::testing::Values(Propio{"V_TA_UnidadNegocio", vb::Yes, "RP_TABLAS_UnidadNegocio2"},
                                           Propio{"V_TA_UnidadNegocio", vb::No, "RP_TABLAS_UnidadNegocio"},
                                           Propio{"V_TA_Deposito", 0, "RP_TABLAS_Depositos"},
                                           Propio{"V_TA_Cpra_Vta", 0, "RP_TABLAS_Cpra_Vta"},
                                           Propio{"V_TA_MotivoStock", 0, "RP_TABLAS_MotivoStock"}));

}  // namespace
}  // namespace kes::test
