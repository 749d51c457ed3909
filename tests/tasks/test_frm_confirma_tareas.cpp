// The cost-change confirmation on the demo database: GRABAR with a new hourly cost of task 1
// (9000 before) opens the quotations pass, then the articles pass; "Autorizar" stores the
// quotations' figures in their articles and the recipe articles' costs.
#include <QImage>
#include <QString>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tasks/frm_confirma_tareas.h"
#include "tests/support/imagen.h"
#include "tests/support/otro_puesto.h"
#include "tests/support/texto_dibujado.h"
#include "tests/tasks/base_campos_labores.h"

using namespace kes;
using namespace kes::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFinalizada = "Actualizanción Finalizada!!!";
constexpr const char* kTitulo = "Aviso al Usuario";
constexpr const char* kDeshecho = "La actualización no se completó; no se modificó ningún registro.";

std::string Art(const std::string& c) { return "'" + std::string(25 - c.size(), ' ') + c + "'"; }
Money M(const char* t) { return *Money::Parse(t); }

// The costing fixture's quotation, for article 98009: printing by task 1, extrusion by task 2.
const std::string kCotizacion =
    "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, Moneda) VALUES "
    "(" + Art("Q1") + ", 'Otros 1', '  UN', 0.1, '   1'), (" + Art("Q3") + ", 'Otros 3', '  UN', 50, '   1'), "
    "(" + Art("98009") + ", 'Bolsa de prueba', '  UN', 0, '   1');\n"
    "INSERT INTO V_MV_COTIZAR (IdArticulo, Cot_fecha, cot_lista, Cot_Ancho, Cot_Largo, Cot_micrones, Cot_Pesoesp, "
    "Cot_Bolsas, Cot_Material, cot_colorpor, Cot_ColorValorKg, Cot_CodImpresion, cot_caras, Cot_Extrusion, "
    "Cot_Otros1, Cot_Otros3, Cot_Otros5, Cot_Cant5, Cot_Cant6, Cot_Cant7, Cot_PorRecargo, Cot_porutilidad) VALUES "
    "(" + Art("98009") + ", '2025-01-02', NULL, 30, 40, 50, 0.92, 1000, '                    97001', 10, 4, '   1', "
    "2, '   2', " + Art("Q1") + ", " + Art("Q3") + ", '   5', 2, 0, 0, 5, 30);\n";

const std::vector<std::string> kPuntosDeVenta{"GESTION_ROS", "GESTION_CBA"};

struct Labores : Formulario {};

class ConfirmaTareas : public CamposLabores {
 protected:
  ui::GuionFormularios formularios;
  std::vector<std::string> pases;  // "C" or "I" (Insumos) per dialog shown

  ConfirmaTareas() {
    for (const std::string& b : kPuntosDeVenta)
      ado::CrearBaseDesdeScripts(carpeta.Archivo(b + ".db"), {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  }

  static Variant Valor(const std::string& sql) {
    ado::Recordset rs = gDbDll().gCnn.Execute(sql);
    Variant v = rs.Eof() ? Variant() : rs(0).Value();
    rs.Close();
    return v;
  }
  static Money Articulo(const std::string& columna, const std::string& codigo) {
    return Valor("SELECT " + columna + " FROM V_MA_ARTICULOS WHERE IdArticulo = " + Art(codigo)).ToMoney();
  }
  static std::vector<std::string> Filas(FrmConfirmaTareas& c) {
    std::vector<std::string> r;
    for (int i = 1; i <= c.LvwActualizar.ListItems.Count(); ++i)
      r.push_back(Trim(c.LvwActualizar.ListItems(i).SubItems(1)) + " " + c.LvwActualizar.ListItems(i).SubItems(2));
    return r;
  }
  // One dialog of the script: its pass noted, then the button pressed.
  void Pase(bool autorizar, std::function<void(FrmConfirmaTareas&)> revisar = {}) {
    formularios.Al<FrmConfirmaTareas>([this, autorizar, revisar](FrmConfirmaTareas& c) {
      pases.push_back(c.Insumos ? "I" : "C");
      EXPECT_EQ(c.pMonedaOriginal, "1");
      if (revisar) revisar(c);
      if (autorizar) guion.Responder(vb::OK);
      ui::Clic(autorizar ? c.cmdAutorizar : c.cmdCancelar);
    });
  }
  // Task `codigo` saved with the hourly cost `costo`.
  void Grabar(Labores& f, const std::string& codigo, const std::string& costo) {
    Abrir(f);
    f.Validar("IdTarea", codigo);
    ASSERT_TRUE(f.Existe);
    f.Campo("ValorCosto").Text(costo);
    guion.Responder(vb::OK);  // the demo's unreachable point of sale
    f.Pulsar("GRABAR");
    EXPECT_FALSE(f.Error);
    EXPECT_EQ(formularios.Pendientes(), 0u);
    EXPECT_EQ(f.Texto("Descripcion"), "");  // cleared after both passes
  }
  // The code column as drawn at its width, one text per row.
  static std::vector<std::string> CodigosDibujados(FrmConfirmaTareas& c) {
    c.LvwActualizar.ListItems(1);  // the rows are in the view
    auto* vista = static_cast<QTreeView*>(c.LvwActualizar.Widget());
    const std::vector<TextoDibujado> textos = TextosDibujados(*vista->viewport());
    std::vector<std::string> r;
    for (int i = 0; i < c.LvwActualizar.ListItems.Count(); ++i)
      r.push_back(TextoEn(textos, vista->visualRect(vista->model()->index(i, 1))).toStdString());
    return r;
  }
  // Every article's cost and first price and every quotation's stored costs, as text.
  static std::string Estado() {
    std::string r;
    for (const char* sql : {"SELECT IdArticulo, Costo, Precio1 FROM V_MA_ARTICULOS ORDER BY IdArticulo",
                            "SELECT IdCotizar, Cot_CostoExtrusion, cot_costootros1, cot_costoimp, cot_costoimpresion, "
                            "cot_CostoOtros5 FROM V_MV_COTIZAR ORDER BY IdCotizar"}) {
      ado::Recordset rs = gDbDll().gCnn.Execute(sql);
      for (; !rs.Eof(); rs.MoveNext()) {
        for (long i = 0; i < rs.GetFields().Count(); ++i) {
          const Variant v = rs(i).Value();
          r += (v.IsNull() ? "NULL" : v.ToText()) + "|";
        }
        r += "\n";
      }
    }
    return r;
  }
  // n copies of quotation 98001, for its article.
  static void Cotizaciones(int n) {
    const std::string columnas =
        "IdArticulo, Cot_fecha, Cot_Ancho, Cot_Largo, Cot_micrones, Cot_Pesoesp, Cot_Bolsas, Cot_Material, "
        "cot_colorpor, Cot_ColorValorKg, Cot_CodImpresion, cot_caras, Cot_Extrusion, Cot_Otros5, Cot_Cant5, Cot_Cant6, "
        "Cot_Cant7, Cot_PorRecargo, Cot_porutilidad";
    gDbDll().gCnn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(n) + ") INSERT INTO V_MV_COTIZAR (" + columnas + ") SELECT " + columnas +
                          " FROM V_MV_COTIZAR, n WHERE IdArticulo = " + Art("98001"));
  }
  static void Png(FrmConfirmaTareas& c, const std::string& nombre) {
    fs::path png = RutaImagen(nombre);
    fs::remove(png);
    ASSERT_TRUE(ui::GuardarImagen(c, png.string()));
    QImage img(QString::fromStdString(png.string()));
    ASSERT_FALSE(img.isNull());
    EXPECT_FALSE(UnSoloColor(img)) << "nothing was drawn";
  }
};

TEST_F(ConfirmaTareas, AutorizarInBothPassesStoresTheQuotationsAndTheRecipeCosts) {
  DemoCon(kCotizacion);
  Labores f;
  Pase(true, [&](FrmConfirmaTareas& c) {
    EXPECT_EQ(c.Caption(), "Confirmar Actualización");
    EXPECT_EQ(c.lblTitulo.Caption(), "El cambio en el Costo de la tarea  1 afecta el costo de los siguientes articulos:");
    EXPECT_EQ(Filas(c), (std::vector<std::string>{"98001 Bolsa 30 x 40 impresa dos caras", "98009 Bolsa de prueba"}));
    ASSERT_EQ(c.LvwActualizar.ColumnHeaders.Count(), 3);
    EXPECT_EQ(c.LvwActualizar.ColumnHeaders(1).Width(), 0);
    EXPECT_EQ(c.LvwActualizar.ColumnHeaders(2).Text(), "Código");
    // Widths come back through whole pixels.
    EXPECT_NEAR(c.LvwActualizar.ColumnHeaders(3).Width(), c.LvwActualizar.Width() - 1510, 15);
    // The 25-character codes, padded as stored, show their digits in the 1450-twip column.
    EXPECT_EQ(c.LvwActualizar.ListItems(1).SubItems(1), std::string(20, ' ') + "98001");
    const std::vector<std::string> dibujados = CodigosDibujados(c);
    ASSERT_EQ(dibujados.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
      const std::string codigo = c.LvwActualizar.ListItems(i).SubItems(1), visto = dibujados[i - 1];
      EXPECT_EQ(Trim(visto), Trim(codigo));
      EXPECT_TRUE(codigo.ends_with(visto)) << "only leading blanks are left out: [" << visto << "]";
    }
    Png(c, "FrmConfirmaTareas_cotizaciones.png");
  });
  Pase(true, [&](FrmConfirmaTareas& c) {
    EXPECT_EQ(c.lblTitulo.Caption(), "El cambio en el Costo de la tarea 1 afecta el costo de los siguientes articulos:");
    EXPECT_EQ(Filas(c), (std::vector<std::string>{"96001 Tablero eléctrico armado", "96002 Ambiente pintado 12 m2"}));
    Png(c, "FrmConfirmaTareas_articulos.png");
  });
  Grabar(f, "1", "12000");
  EXPECT_EQ(pases, (std::vector<std::string>{"C", "I"}));
  ASSERT_GE(guion.Cajas().size(), 3u);
  for (size_t i : {guion.Cajas().size() - 2, guion.Cajas().size() - 1}) {
    EXPECT_EQ(guion.Cajas()[i].prompt, kFinalizada);
    EXPECT_EQ(guion.Cajas()[i].titulo, kTitulo);
    EXPECT_EQ(guion.Cajas()[i].estilo, vb::Information);
  }
  EXPECT_EQ(Articulo("Costo", "98009"), M("1283.16"));
  EXPECT_EQ(Articulo("Precio1", "98009"), M("1668.11"));
  const std::string cot = " FROM V_MV_COTIZAR WHERE IdArticulo = " + Art("98009");
  EXPECT_EQ(Valor("SELECT cot_costoimpresion" + cot).ToMoney(), Money::FromLong(2720));
  EXPECT_EQ(Valor("SELECT Cot_CostoExtrusion" + cot).ToMoney(), M("0.8125"));
  EXPECT_EQ(Valor("SELECT cot_costootros1" + cot).ToMoney(), M("0.1"));
  // 1.5083 h at 12000, 12 m of a 21000 roll of 100 m and two breakers of 5400.
  EXPECT_EQ(Articulo("Costo", "96001"), M("31419.60"));
  // 4 h at 12000, three 4-litre cans at 18720 a litre and 2 litres of thinner at 3300.
  EXPECT_EQ(Articulo("Costo", "96002"), M("279240"));
  EXPECT_EQ(Articulo("Costo", "96003"), Money::FromLong(5000));  // not marked for updating
}

TEST_F(ConfirmaTareas, CancelarInTheQuotationsPassStoresNothingAndTheArticlesPassFollows) {
  DemoCon(kCotizacion);
  Labores f;
  Pase(false);
  Pase(true);
  Grabar(f, "1", "12000");
  EXPECT_EQ(pases, (std::vector<std::string>{"C", "I"}));
  EXPECT_EQ(Articulo("Costo", "98009"), Money());
  EXPECT_TRUE(Valor("SELECT Cot_CostoExtrusion FROM V_MV_COTIZAR WHERE IdArticulo = " + Art("98009")).IsNull() ||
              Valor("SELECT Cot_CostoExtrusion FROM V_MV_COTIZAR WHERE IdArticulo = " + Art("98009")).ToMoney() ==
                  Money());
  EXPECT_EQ(Articulo("Costo", "96001"), M("31419.60"));
}

// Which passes are shown: none with the cost unchanged or for a task nothing uses (7), only
// the articles pass for one used by recipes alone.
TEST_F(ConfirmaTareas, WithTheCostUnchangedNeitherPassOpens) {
  DemoCon("");
  Labores f;
  Grabar(f, "1", "9000");
  EXPECT_TRUE(pases.empty());
}

TEST_F(ConfirmaTareas, ATaskUsedByNothingShowsNeitherPass) {
  DemoCon("");
  Labores f;
  Grabar(f, "7", "99");
  EXPECT_TRUE(pases.empty());
}

TEST_F(ConfirmaTareas, ATaskUsedByNoQuotationShowsOnlyTheArticlesPass) {
  DemoCon("INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES "
          "('                    96002', '   7', 60, 0);");
  Labores f;
  Pase(false);
  Grabar(f, "7", "99");
  EXPECT_EQ(pases, std::vector<std::string>{"I"});
}

TEST_F(ConfirmaTareas, AnArticleListedTwiceIsRecalculatedTwiceAlike) {
  DemoCon("INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES "
          "('                    96001', '   1', 90, 30);");
  Labores f;
  Pase(false);
  Pase(true, [](FrmConfirmaTareas& c) {
    EXPECT_EQ(Filas(c), (std::vector<std::string>{"96001 Tablero eléctrico armado", "96002 Ambiente pintado 12 m2",
                                                  "96001 Tablero eléctrico armado"}));
  });
  Grabar(f, "1", "12000");
  // Both task rows are in the recipe: 2 x 1.5083 h at 12000 plus its inputs (13320).
  EXPECT_EQ(Articulo("Costo", "96001"), M("49519.20"));
  EXPECT_EQ(guion.Ultima().prompt, kFinalizada);
}

TEST_F(ConfirmaTareas, ARefusedUpdateIsCountedInsteadOfTheSuccessText) {
  DemoCon(kCotizacion + "CREATE TRIGGER rechaza BEFORE UPDATE ON V_MA_ARTICULOS WHEN OLD.IdArticulo = " + Art("98009") +
          " BEGIN SELECT RAISE(ABORT, 'rechazado'); END;");
  Labores f;
  Pase(true);
  Pase(false);
  Grabar(f, "1", "12000");
  bool contada = false;
  for (const auto& caja : guion.Cajas())
    if (caja.prompt.find("1 registro no pudo ser actualizado") == 0) {
      contada = true;
      EXPECT_NE(caja.prompt.find("rechazado"), std::string::npos) << caja.prompt;
      EXPECT_EQ(caja.titulo, kTitulo);
    }
  EXPECT_TRUE(contada);
  for (const auto& caja : guion.Cajas()) EXPECT_NE(caja.prompt, kFinalizada);
  // The other quotation's article is stored.
  EXPECT_NE(Articulo("Costo", "98001"), Money());
  EXPECT_EQ(Articulo("Costo", "98009"), Money());
}

TEST_F(ConfirmaTareas, AQuotationThatCannotBeCalculatedIsReportedAndSkipped) {
  DemoCon(kCotizacion + "UPDATE V_MV_COTIZAR SET Cot_Cant6 = NULL WHERE IdArticulo = " + Art("98001") + ";");
  Labores f;
  Pase(true, [&](FrmConfirmaTareas&) { guion.Responder(vb::OK); });  // the error box
  Pase(false);
  Grabar(f, "1", "12000");
  bool informada = false;
  for (const auto& caja : guion.Cajas())
    if (caja.titulo.find("cmdAutorizar_Click - 98001") != std::string::npos) informada = true;
  EXPECT_TRUE(informada);
  EXPECT_EQ(guion.Ultima().prompt.rfind("1 registro no pudo ser actualizado", 0), 0u) << guion.Ultima().prompt;
  EXPECT_EQ(Articulo("Costo", "98001"), Money());
  EXPECT_TRUE(Valor("SELECT Cot_CostoExtrusion FROM V_MV_COTIZAR WHERE IdArticulo = " + Art("98001")).IsNull());
  // The loop went on to the next quotation.
  EXPECT_EQ(Articulo("Costo", "98009"), M("1283.16"));
}

// Every box of both passes (a component article missing, an input without equivalence, the
// list of articles that kept their cost, the closing boxes) is shown with no transaction open:
// another workstation writes while each is up without waiting at all.
TEST_F(ConfirmaTareas, WhileAnyBoxOfEitherPassIsUpAnotherWorkstationWrites) {
  DemoCon(kCotizacion + "UPDATE V_MV_COTIZAR SET Cot_Otros2 = " + Art("NOHAY") + " WHERE IdArticulo = " +
          Art("98009") + ";\n"
          "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, Moneda) VALUES (" + Art("SINEQ") +
          ", 'Sin equivalencia', '  UN', 3, '   1');\n"
          "INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + Art("96001") +
          ", " + Art("SINEQ") + ", '  ZZ', 1);\n"
          "CREATE TABLE T_OTRO (n INT);\n");
  test::OtroPuesto otro(carpeta.Archivo("EMPRESA.db"), 0);
  std::vector<std::string> cajas;
  std::vector<int> escrituras;
  guion.AlMostrar([&](const GuionMensajes::Caja& c) {
    cajas.push_back(c.prompt);
    escrituras.push_back(otro.Ejecutar("INSERT INTO T_OTRO VALUES (1)"));
  });
  Labores f;
  Pase(true, [&](FrmConfirmaTareas&) { guion.Responder(vb::OK); });
  Pase(true, [&](FrmConfirmaTareas&) { guion.Responder(vb::OK).Responder(vb::OK); });
  Grabar(f, "1", "12000");
  auto mostrada = [&](const std::string& inicio) {
    return std::any_of(cajas.begin(), cajas.end(), [&](const std::string& c) { return c.rfind(inicio, 0) == 0; });
  };
  for (const char* caja : {"El Artículo informado no existe!!!", "No tiene equivalencia informada",
                           "Los siguientes artículos conservan su costo anterior:", kFinalizada})
    EXPECT_TRUE(mostrada(caja)) << caja;
  EXPECT_EQ(escrituras, std::vector<int>(cajas.size(), SQLITE_OK));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T_OTRO").ToLong(), static_cast<long>(cajas.size()));
  EXPECT_EQ(Articulo("Costo", "96002"), M("279240"));  // the pass went on
}

// Another workstation's read holds each pass's COMMIT past the time-out: every article and
// quotation stays as it was, and each pass shows one box, which says so.
TEST_F(ConfirmaTareas, APassWhoseCommitIsRefusedChangesNothingAndShowsOneBox) {
  DemoCon(kCotizacion);
  test::OtroPuesto otro(carpeta.Archivo("EMPRESA.db"));
  std::string antes;
  size_t cajasAntes = 0;
  std::vector<std::string> cajas;
  auto retener = [&](FrmConfirmaTareas&) {
    if (antes.empty()) antes = Estado();
    cajasAntes = guion.Cajas().size();
    gDbDll().gCnn.SetCommandTimeout(1);
    ASSERT_EQ(otro.RetenerLectura(), SQLITE_OK);
  };
  guion.AlMostrar([&](const GuionMensajes::Caja& c) {
    if (cajasAntes == 0) return;
    cajas.push_back(c.prompt);
    otro.Soltar();
  });
  Labores f;
  Pase(true, retener);
  Pase(true, retener);
  Grabar(f, "1", "12000");
  ASSERT_EQ(cajas.size(), 2u);
  for (const std::string& c : cajas) EXPECT_EQ(c.rfind(kDeshecho, 0), 0u) << c;
  EXPECT_NE(cajas[0].find("Lock request time out"), std::string::npos) << cajas[0];
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(gDbDll().gCnn.NivelTransaccion(), 0);
}

// A network fault at the 300th write of 321 quotations leaves all of them and their article
// as they were; the pass then stores every one.
TEST_F(ConfirmaTareas, AQuotationsPassCutShortAtItsThreeHundredthWriteChangesNothing) {
  Labores f;
  Abrir(f);
  Cotizaciones(320);
  f.TxtFields(0).Text("1");
  const std::string antes = Estado();
  ado::inyector::FallarSentencia(300, "update v_ma_articulos", {err::EFail, 11, "08S01", "General network error."});
  for (bool cortado : {true, false}) {
    FrmConfirmaTareas c(f);
    c.pMonedaOriginal = "1";
    c.Load();
    ASSERT_EQ(c.LvwActualizar.ListItems.Count(), 321);
    Pase(true);
    c.Show(ui::vbModal);
    if (cortado) {
      EXPECT_EQ(guion.Ultima().prompt, std::string(kDeshecho) + "\r\nGeneral network error.");
      EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
      EXPECT_EQ(Estado(), antes);
    } else {
      EXPECT_EQ(guion.Ultima().prompt, kFinalizada);
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_COTIZAR WHERE Cot_CostoExtrusion IS NOT NULL").ToLong(), 321);
      EXPECT_NE(Articulo("Costo", "98001"), Money());
    }
  }
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

TEST_F(ConfirmaTareas, OneHundredAndFiftyQuotationsEndTheBarAt100) {
  Labores f;
  Abrir(f);
  const std::string columnas =
      "IdArticulo, Cot_fecha, Cot_Ancho, Cot_Largo, Cot_micrones, Cot_Pesoesp, Cot_Bolsas, Cot_Material, "
      "cot_colorpor, Cot_ColorValorKg, Cot_CodImpresion, cot_caras, Cot_Extrusion, Cot_Otros5, Cot_Cant5, Cot_Cant6, Cot_Cant7, "
      "Cot_PorRecargo, Cot_porutilidad";
  for (int i = 0; i < 149; ++i)  // with the demo quotation: 150
    gDbDll().gCnn.Execute("INSERT INTO V_MV_COTIZAR (" + columnas + ") SELECT " + columnas +
                          " FROM V_MV_COTIZAR WHERE IdArticulo = " + Art("98001") + " LIMIT 1");
  f.TxtFields(0).Text("1");
  FrmConfirmaTareas c(f);
  c.pMonedaOriginal = "1";
  c.Load();
  ASSERT_TRUE(c.HayDatos);
  ASSERT_EQ(c.LvwActualizar.ListItems.Count(), 150);
  Pase(true);
  c.Show(ui::vbModal);
  EXPECT_EQ(formularios.Pendientes(), 0u);
  EXPECT_EQ(guion.Ultima().prompt, kFinalizada);
  EXPECT_EQ(c.PBActualizando.Value(), 100);
  EXPECT_NE(Articulo("Costo", "98001"), Money());
}

}  // namespace
