// The price-policy formulas editor opened from the master-tables form on "Politicas de
// Precios", the storage of its formulas, and the re-application of a policy to the articles
// and price rows that carry it.
#include <filesystem>
#include <string>
#include <vector>

#include "common/ui/simular.h"
#include "tables/frm_politica_formulas.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kVariables{"<COSTO>",  "<CLASE1>", "<CLASE2>", "<CLASE3>", "<CLASE4>",
                                          "<CLASE5>", "<CLASE6>", "<CLASE7>", "<CLASE8>"};
const char* const kColumnas[] = {"FCOSTO",  "FCLASE1", "FCLASE2", "FCLASE3", "FCLASE4",
                                 "FCLASE5", "FCLASE6", "FCLASE7", "FCLASE8"};

std::string Art(const std::string& c) { return "'" + std::string(25 - c.size(), ' ') + c + "'"; }

struct FormPolitica : Formulario {
  using frmTablas::AplicarPoliticaPrecios;
};

struct Editor : frmPoliticaFormulas {
  using frmPoliticaFormulas::frmPoliticaFormulas;
  std::vector<std::string> Textos() {
    std::vector<std::string> t;
    for (int i = 0; i < TxtFields.Count(); ++i) t.push_back(TxtFields(i).Text());
    return t;
  }
};

class Politica : public BaseTablas {
 protected:
  FormPolitica f;

  // The form on the policies with `codigo` in its code field. Articles A1..A3 carry policy 3
  // with one price row each, and A3 a second one; A9 and its price row carry policy 1. Every
  // row starts with DesdeTrigger 1.
  void Preparar(const std::string& codigo, const std::string& extra = "") {
    DemoCon(
        "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, PoliticaPrecios, DesdeTrigger) VALUES (" + Art("A1") +
        ", 'a', '   3', 1), (" + Art("A2") + ", 'b', '   3', 1), (" + Art("A3") + ", 'c', '   3', 1), (" + Art("A9") +
        ", 'd', '   1', 1);\n"
        "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PoliticaPrecios, DesdeTrigger) VALUES "
        "('   1', 'V', " + Art("A1") + ", '   3', 1), ('   1', 'V', " + Art("A3") + ", '   3', 1), ('   2', 'V', " +
        Art("A3") + ", '   3', 1), ('   1', 'V', " + Art("A9") + ", '   1', 1);\n" + extra);
    Abrir(f, tablas::kPoliticaPrecios);
    ASSERT_EQ(f.TablaActiva, tablas::kPoliticaPrecios);
    if (codigo == "3") {
      f.Cargar(f.IndexCmb(tablas::kPoliticaPrecios), codigo);
    } else {
      f.TxtFields(0).Text(codigo);
      f.Nuevo = true;
    }
    f.cmdPoliticasFormulas.Enabled(true);
  }
  // Presses "&Usar Fórmulas"; `accion` acts on the editor while it is up.
  void Formulas(std::function<void(Editor&)> accion) {
    formularios.Al<frmPoliticaFormulas>([&](frmPoliticaFormulas& e) { accion(static_cast<Editor&>(e)); });
    ui::Clic(f.cmdPoliticasFormulas);
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }
  std::vector<std::string> Guardadas(const std::string& codigo) {
    std::vector<std::string> r;
    for (const char* c : kColumnas)
      for (const std::string& v :
           Consulta(std::string("SELECT COALESCE(") + c + ", '<null>') FROM V_TA_POLITICAPRECIOS WHERE Codigo = '" +
                    codigo + "'"))
        r.push_back(v);
    return r;
  }
  // Aplicar with the save refused, then Cancelar.
  void Rechazado();
  // The DesdeTrigger marks of a view, by article and list.
  std::vector<std::string> Marcas(const char* vista) {
    return Consulta(std::string("SELECT TRIM(IdArticulo) || '=' || COALESCE(DesdeTrigger, 'n') FROM ") + vista +
                    " WHERE TRIM(IdArticulo) LIKE 'A_' ORDER BY IdArticulo" + (std::string(vista) == "V_MA_PRECIOS" ? ", IDLISTA" : ""));
  }
};

TEST_F(Politica, ANewPolicyShowsItsVariablesAndTheConfiguredNames) {
  Preparar("77", "DELETE FROM TA_CONFIGURACION WHERE Clave = 'NOM_PCLASE3';");
  Formulas([&](Editor& e) {
    EXPECT_EQ(e.Caption(), "Fórmulas de Políticas de Precios");
    EXPECT_EQ(e.Textos(), kVariables);
    EXPECT_TRUE(e.cmdAplicar.Enabled());
    EXPECT_EQ(e.lblTitulo.Caption(), "   VARIABLE   NOMBRE         FORMULA");
    EXPECT_EQ(e.TxtFields(0).DataField(), "FCosto");
    EXPECT_EQ(e.TxtFields(8).DataField(), "FClase8");
    EXPECT_EQ(e.LBLNCLASE(4).Caption(), "CLASE4");
    EXPECT_EQ(e.lblEjemplo(1).Caption(), "<CLASE1> %- 20    Resta un 20% a la calse 1)");
    EXPECT_EQ(e.lblOperador(6).Caption(), "\\");
    const std::vector<std::string> nombres{"COSTO (Precio Costo)", "Lista", "Mayorista", "", "Distribuidor",
                                           "Gremio", "Contado", "Tarjeta", "Especial"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(e.Lblclase(i).Caption(), nombres[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(e.Label1.Caption().empty());
    ui::Clic(e.cmdCancelar);
  });
}

// A Null formula shows its variable, an empty one leaves Aplicar off, blanks turn it on.
TEST_F(Politica, StoredFormulasNullsAndEmptyTexts) {
  Preparar("3", "UPDATE V_TA_POLITICAPRECIOS SET FCosto = '<COSTO> * 1.21', FClase1 = '', FClase2 = NULL "
                "WHERE Codigo = '   3';");
  Formulas([&](Editor& e) {
    std::vector<std::string> esperados = kVariables;
    esperados[0] = "<COSTO> * 1.21";
    esperados[1] = "";
    EXPECT_EQ(e.Textos(), esperados);
    EXPECT_FALSE(e.cmdAplicar.Enabled());
    e.TxtFields(1).Text("  ");
    EXPECT_TRUE(e.cmdAplicar.Enabled());
    e.TxtFields(5).Text("");
    EXPECT_FALSE(e.cmdAplicar.Enabled());
    ui::Clic(e.cmdCancelar);
  });
  EXPECT_EQ(Guardadas("   3")[1], "") << "Cancelar stores nothing";
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=1", "A2=1", "A3=1", "A9=1"}));
}

// The nine texts are stored trimmed and exactly as typed, quotes included; blanks store "".
TEST_F(Politica, FormulasAreStoredTrimmedAndIntact) {
  Preparar("3");
  Editor e(f);
  e.Show();
  e.TxtFields(0).Text("  <COSTO> \\ 1.21 ");
  e.TxtFields(1).Text("<CLASE1> %+ 20 'x'");
  e.TxtFields(2).Text("   ");
  ASSERT_TRUE(e.GuardarFormulas("   3"));
  std::vector<std::string> esperados = kVariables;
  esperados[0] = "<COSTO> \\ 1.21";
  esperados[1] = "<CLASE1> %+ 20 'x'";
  esperados[2] = "";
  EXPECT_EQ(Guardadas("   3"), esperados);
  EXPECT_EQ(Guardadas("   1"), std::vector<std::string>(9, "<null>"));
  e.Unload();
}

// Articles first, then price rows, one statement per row, each counted from 1.
TEST_F(Politica, ReapplyingRewritesEveryRowOfThePolicy) {
  Preparar("3");
  std::vector<std::string> lineas;
  const ResultadoPolitica r =
      ReaplicarPolitica("   3", [&](const std::string& l) { lineas.push_back(l); });
  EXPECT_TRUE(r.Completo());
  EXPECT_EQ(r.filas, 6);
  const std::string p = "Actualizando articulo " + std::string(23, ' ');
  EXPECT_EQ(lineas, (std::vector<std::string>{p + "A1 (1 DE 3)", p + "A2 (2 DE 3)", p + "A3 (3 DE 3)",
                                              p + "A1 (1 DE 3)", p + "A3 (2 DE 3)", p + "A3 (3 DE 3)"}));
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=0", "A2=0", "A3=0", "A9=1"}));
  EXPECT_EQ(Marcas("V_MA_PRECIOS"), (std::vector<std::string>{"A1=0", "A3=0", "A3=0", "A9=1"}));

  // A policy no article carries still reaches its price rows.
  gDbDll().gCnn.Execute("UPDATE V_MA_PRECIOS SET PoliticaPrecios = '   2' WHERE IdArticulo = " + Art("A9"));
  lineas.clear();
  EXPECT_TRUE(ReaplicarPolitica("   2", [&](const std::string& l) { lineas.push_back(l); }).Completo());
  EXPECT_EQ(lineas, std::vector<std::string>{p + "A9 (1 DE 1)"});
  EXPECT_EQ(Marcas("V_MA_PRECIOS"), (std::vector<std::string>{"A1=0", "A3=0", "A3=0", "A9=0"}));
  EXPECT_EQ(Marcas("V_MA_ARTICULOS").back(), "A9=1");
}

// Aplicar saves the policy record first, then stores the formulas in its row and re-applies
// it; the editor closes itself. Runs once the form's field checks accept a record.
TEST_F(Politica, ApplyingSavesTheRecordStoresTheFormulasAndReapplies) {
  Preparar("77");
  f.Campo("Descripcion").Text("Por formulas");
  for (int n = 1; n <= 8; ++n) f.Campo("Clase" + std::to_string(n)).Text("0");
  Formulas([&](Editor& e) {
    e.TxtFields(3).Text(" <CLASE1> %+ 20 'x' ");
    ui::Clic(e.cmdAplicar);
    EXPECT_TRUE(e.AplicoFormulas);
    EXPECT_FALSE(e.Visible());
  });
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_POLITICAPRECIOS WHERE Codigo = '  77'"),
            std::vector<std::string>{"Por formulas"});
  std::vector<std::string> esperados = kVariables;
  esperados[3] = "<CLASE1> %+ 20 'x'";
  EXPECT_EQ(Guardadas("  77"), esperados);

  // Policy 3 typed into the code field: its check finds and loads it.
  f.TxtFields(0).Text("3");
  f.CampoValida(0, f.TxtFields(0));
  ASSERT_TRUE(f.Existe);
  std::string linea;
  Formulas([&](Editor& e) {
    ui::Clic(e.cmdAplicar);
    linea = e.Label1.Caption();
  });
  EXPECT_EQ(linea, "Actualizando articulo " + std::string(23, ' ') + "A3 (3 DE 3)");
  EXPECT_EQ(Guardadas("   3"), kVariables);
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=0", "A2=0", "A3=0", "A9=1"}));
  EXPECT_EQ(Marcas("V_MA_PRECIOS"), (std::vector<std::string>{"A1=0", "A3=0", "A3=0", "A9=1"}));
}

// A refused save stops Aplicar: nothing stored, nothing re-applied, the editor stays open.
void Politica::Rechazado() {
  Formulas([&](Editor& e) {
    e.TxtFields(1).Text("<CLASE1> %+ 20");
    ui::Clic(e.cmdAplicar);
    EXPECT_TRUE(e.Visible());
    EXPECT_FALSE(e.AplicoFormulas);
    EXPECT_TRUE(e.cmdAplicar.Enabled());
    EXPECT_TRUE(e.cmdCancelar.Enabled());
    ui::Clic(e.cmdCancelar);
  });
  EXPECT_EQ(Guardadas("   3"), std::vector<std::string>(9, "<null>"));
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=1", "A2=1", "A3=1", "A9=1"}));
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_POLITICAPRECIOS WHERE Codigo = '   3'"),
            std::vector<std::string>{"Sin recargo"});
}

TEST_F(Politica, ASaveRefusedByTheFieldChecksStoresNothing) {
  Preparar("3");
  f.Campo("Descripcion").Text("");
  guion.Responder(vb::OK);  // the field check's notice
  Rechazado();
}

// The database refuses the policy's write: its dialog is told to go on.
TEST_F(Politica, ASaveRefusedByTheDatabaseStoresNothing) {
  Preparar("3", "CREATE TRIGGER rechaza BEFORE UPDATE ON V_TA_POLITICAPRECIOS "
                "BEGIN SELECT RAISE(ABORT, 'politica rechazada'); END;");
  guion.Responder(vb::Ignore);
  Rechazado();
}

TEST_F(Politica, ApplyingOnDemandAsksFirstAndReportsRefusedRows) {
  Preparar("3");
  guion.Responder(vb::No);
  f.AplicarPoliticaPrecios();
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Cajas()[0].prompt, "Este proceso recalcula el precio de todos los articulos con la politica 3 - "
                                     "Confirma ?");
  EXPECT_EQ(guion.Cajas()[0].titulo, "Atencion");
  EXPECT_EQ(guion.Cajas()[0].estilo, vb::Question + vb::YesNo + vb::DefaultButton1);
  EXPECT_TRUE(f.CmdAplicarPolitica.Enabled());
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=1", "A2=1", "A3=1", "A9=1"}));

  ado::inyector::FallarSentencia(2, "SET politicaprecios",
                                 {err::EFail, 2627, "23000", "Violation of PRIMARY KEY constraint 'PK_PRUEBA'."});
  guion.Responder(vb::Yes).Responder(vb::OK);
  f.AplicarPoliticaPrecios();
  ado::inyector::Limpiar();
  ASSERT_EQ(guion.Cajas().size(), 3u);
  const auto& aviso = guion.Cajas()[2];
  EXPECT_EQ(aviso.titulo, "Aviso al operador!");
  EXPECT_NE(aviso.prompt.find("rechazó 1 actualizaciones"), std::string::npos) << aviso.prompt;
  EXPECT_NE(aviso.prompt.find("V_MA_ARTICULOS A2"), std::string::npos) << aviso.prompt;
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=0", "A2=1", "A3=0", "A9=1"}));
  EXPECT_EQ(Marcas("V_MA_PRECIOS"), (std::vector<std::string>{"A1=0", "A3=0", "A3=0", "A9=1"}));
  EXPECT_TRUE(f.CmdAplicarPolitica.Enabled());

  guion.Responder(vb::Yes).Responder(vb::OK);
  f.AplicarPoliticaPrecios();
  ASSERT_EQ(guion.Cajas().size(), 5u);
  EXPECT_EQ(guion.Cajas()[4].prompt, "Proceso finalizado");
  EXPECT_EQ(guion.Cajas()[4].estilo, vb::Information);
  EXPECT_EQ(Marcas("V_MA_ARTICULOS"), (std::vector<std::string>{"A1=0", "A2=0", "A3=0", "A9=1"}));
  EXPECT_TRUE(f.CmdAplicarPolitica.Enabled());
}

TEST_F(Politica, APictureIsWritten) {
  Preparar("3");
  Editor e(f);
  e.Show();
  fs::path png = fs::path(KES_BINARY_DIR) / "png" / "frmPoliticaFormulas.png";
  ASSERT_TRUE(ui::GuardarImagen(e, png.string()));
  EXPECT_GT(fs::file_size(png), 1000u);
  e.Unload();
}

}  // namespace
}  // namespace kes::test
