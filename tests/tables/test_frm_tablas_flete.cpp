// The freight-tariff cost recalculation of the master-tables form, called on a form opened on
// "Tarifas de Fletes" with the tests' own tariffs, suppliers and articles, the question
// answered by the script and the notice watched at every yield.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/ado/backend.h"
#include "common/fecha.h"
#include "common/regional.h"
#include "common/texto.h"
#include "startup/dll_display.h"
#include "tests/support/motor_espia.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

std::string Art(const std::string& c) { return "'" + std::string(25 - c.size(), ' ') + c + "'"; }
std::string Dia(int dias) { return "'" + Fecha::Hoy().SumarDias(dias).Iso() + "'"; }

struct FormFlete : Formulario {
  using frmTablas::RecalcularCostosTarifaFlete;
};

// Counts the notice's openings and keeps every set of lines it showed (consecutive repeats
// once), read at each yield.
class Vigia : public QObject {
 public:
  using Lineas = std::array<std::string, 3>;
  int aperturas = 0;
  std::vector<Lineas> lineas;
  const ui::Formulario* forma = nullptr;  // when set: whether it was enabled under the notice
  bool habilitada = false;

  Vigia() {
    qApp->installEventFilter(this);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Leer(); });
    reloj_.start(0);
  }
  ~Vigia() override { qApp->removeEventFilter(this); }
  bool Contiene(const Lineas& l) const { return std::find(lineas.begin(), lineas.end(), l) != lineas.end(); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && gCartel().Ventana() && o == gCartel().Ventana()->Ventana()) ++aperturas;
    return false;
  }

 private:
  void Leer() {
    Lbf_CtrlDisplay* v = gCartel().Ventana();
    if (!v) return;
    if (forma && forma->Enabled()) habilitada = true;
    Lineas l{v->LblCtrol(0).Caption(), v->LblCtrol(1).Caption(), v->LblCtrol(2).Caption()};
    if (lineas.empty() || lineas.back() != l) lineas.push_back(l);
  }
  QTimer reloj_;
};

class Flete : public BaseTablas {
 protected:
  FormFlete f;

  // Opens the form on the tariffs with the code in its field; per kilo "   K" at 15, per
  // cubic metre "   V" (type "m") at 1000; supplier P1 with discounts 10 and 5, P2 with 8.
  void Preparar() {
    FijarRegionalArgentina();
    Abrir(f, "V_TA_TarifaFlete");
    Sql("INSERT INTO V_TA_TARIFAFLETE (IdTarifaFlete, Descripcion, Importe, Tipo) VALUES "
        "('   K', 'Por kilo', 15, 'K'), ('   V', 'Por volumen', 1000, 'm')");
    Sql("INSERT INTO MA_CUENTASADIC (Codigo, Dto1, Dto2, Dto3) VALUES ('    P1', 10, 5, 0), ('    P2', 8, 0, 0)");
    Tarifa("K");
  }
  void Tarifa(const std::string& codigo) { f.Campo("IdTarifaFlete").Text(codigo); }
  static void Sql(const std::string& sql) { gDbDll().gCnn.Execute(sql); }

  // An article on the tariff with every amount, discount and surcharge 0 and one row in the
  // sale list, then `valores` set on it.
  static void Articulo(const std::string& codigo, const std::string& valores, const std::string& tarifa = "   K") {
    Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, IdTarifaFlete, Costo, Precio1, Precio2, "
        "Precio3, PorcSeguro, Kilos, M3, Impuestos, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8, Dto9, Rec1, Rec2, "
        "Rec3) VALUES (" + Art(codigo) + ", 'Artículo " + codigo + "', '  UN', '" + tarifa +
        "', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    if (!valores.empty()) Sql("UPDATE V_MA_ARTICULOS SET " + valores + " WHERE IdArticulo = " + Art(codigo));
    Sql("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, DesdeTrigger) VALUES ('   1', 'V', " +
        Art(codigo) + ", 0, 0)");
  }
  static Variant Celda(const std::string& columna, const std::string& codigo, const char* tabla) {
    ado::Recordset rs = gDbDll().gCnn.Execute(std::string("SELECT ") + columna + " FROM " + tabla +
                                              " WHERE IdArticulo = " + Art(codigo));
    Variant v = rs.Eof() ? Variant() : rs(0).Value();
    rs.Close();
    return v;
  }
  // Numbers as plain text ("10", "0.5"), a mark as "1" or "0".
  static std::string Valor(const std::string& columna, const std::string& codigo, const char* tabla = "V_MA_ARTICULOS") {
    return Celda("printf('%g', " + columna + ")", codigo, tabla).ToText();
  }
  static Money Monto(const std::string& columna, const std::string& codigo, const char* tabla = "V_MA_ARTICULOS") {
    return Celda(columna, codigo, tabla).ToMoney();
  }
  long Historia(const std::string& codigo) {
    return Contar(gDbDll(), "SELECT COUNT(*) FROM V_MV_PRECIOSHIS WHERE IdArticulo = " + Art(codigo));
  }
  // Runs the procedure with the question answered Yes.
  void Recalcular() {
    guion.Responder(vb::Yes);
    f.RecalcularCostosTarifaFlete();
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(gCartel().Ventana(), nullptr);
    EXPECT_EQ(gDbDll().gCnn.NivelTransaccion(), 0);
  }
};

Money M(const char* t) { return *Money::Parse(t); }

TEST_F(Flete, InsuranceFreightDiscountsAndCostOnTheArticleItsPricesAndTheHistory) {
  Preparar();
  Articulo("A", "Precio1 = 1000, PorcSeguro = 2, Kilos = 3.5, CuentaProveedor = '    P1', Dto7 = 2, Rec1 = 3, "
                "Costo = 900, IdUnidad = '  KG'");
  Articulo("B", "Precio1 = 100, Rec1 = 0.0125, IdUnidad = NULL");
  Vigia vigia;
  vigia.forma = &f;
  Recalcular();

  ASSERT_EQ(guion.Cajas().size(), 1u);
  const auto& q = guion.Cajas()[0];
  EXPECT_EQ(q.prompt,
            "ATENCIÓN: Al modificar el importe de una tarifa de flete se deberán recalcular y actualizar los costos de "
            "los artículos afectados por dicha tarifa.\r\nEsta operación puede tardar varios minutos\r\n¿Desea que el "
            "sistema recalcule y actualice los costos de los artículos afectados por la tarifa?\r\nSI = El sistema "
            "recalculará y actualizará los costo (recomendado)\r\nNO = El importe de la tarifa quedará discordante con "
            "el aplicado en la formulación de los costos.\r\n¿Confirma? (El proceso puede tardar varios minutos)");
  EXPECT_EQ(q.estilo, vb::YesNo + vb::Question + vb::DefaultButton1);
  EXPECT_EQ(q.titulo, "ATENCIÓN");

  EXPECT_EQ(Monto("Precio3", "A"), M("20"));
  EXPECT_EQ(Monto("Precio2", "A"), M("52.5"));
  EXPECT_EQ(Valor("Dto1", "A") + " " + Valor("Dto2", "A") + " " + Valor("Dto3", "A"), "10 5 0");
  EXPECT_EQ(Monto("Costo", "A"), M("935.537"));
  EXPECT_EQ(Valor("DesdeTrigger", "A"), "1");
  EXPECT_EQ(Celda("Usuario", "A", "V_MA_ARTICULOS").ToText(), "admin");
  for (const char* c : {"PRECIO3", "PRECIO2", "Dto1", "Dto2", "COSTO", "DesdeTrigger"})
    EXPECT_EQ(Valor(c, "A", "V_MA_PRECIOS"), Valor(c, "A")) << c;
  EXPECT_EQ(Monto("Costo", "B"), M("100.012")) << "the tie goes to the even digit";

  ASSERT_EQ(Historia("A"), 1);
  const std::string donde = " FROM V_MV_PRECIOSHIS WHERE IdArticulo = " + Art("A");
  EXPECT_EQ(Columna(gDbDll(), "SELECT IdUnidad || '|' || Costo || '|' || Usuario || '|' || Observaciones" + donde),
            std::vector<std::string>{"  KG|935.537|admin|Variacion del importe de flete"});
  EXPECT_EQ(Columna(gDbDll(), "SELECT date(FechaHora)" + donde), std::vector<std::string>{Fecha::Hoy().Iso()});
  EXPECT_EQ(Columna(gDbDll(), "SELECT IdUnidad FROM V_MV_PRECIOSHIS WHERE IdArticulo = " + Art("B")),
            std::vector<std::string>{"<null>"});

  // The notice: opened for steps 1 to 3 and again for step 4, with the article lines.
  EXPECT_EQ(vigia.aperturas, 2);
  EXPECT_FALSE(vigia.habilitada) << "the form is held while the notice yields";
  ASSERT_FALSE(vigia.lineas.empty());
  const Vigia::Lineas inicio{"Recalculando Costos", "Este proceso puede tardar varios minutos", "Espere Por Favor"};
  EXPECT_EQ(vigia.lineas[0], inicio);
  EXPECT_TRUE(vigia.Contiene({"Recalculando Costos (Paso 1 de 4)", "A Artículo A", "100 %"}));
  EXPECT_TRUE(vigia.Contiene({"Recalculando Costos (Paso 2 de 4)", "A Artículo A", "50 %"}));
  EXPECT_TRUE(vigia.Contiene({"Recalculando Costos (Paso 2 de 4)", "B Artículo B", "100 %"}));
  EXPECT_TRUE(vigia.Contiene({"Recalculando Costos (Paso 3 de 4)", "A Artículo A", "100 %"}));
  EXPECT_TRUE(vigia.Contiene({"Recalculando Costos (Paso 4 de 4)", "B Artículo B", "100 %"}));
  EXPECT_FALSE(vigia.Contiene({"Recalculando Costos (Paso 3 de 4)", "B Artículo B", "100 %"})) << "no supplier";
}

// Strict thresholds: 0.01 for the insurance, 0.0199 for the cost (with its history row).
TEST_F(Flete, ThresholdsAreStrict) {
  Preparar();
  struct Caso {
    const char* codigo;
    const char* valores;
    const char* columna;
    const char* despues;
    long historia;
  } casos[] = {
      {"S1", "Precio1 = 1000, PorcSeguro = 2, Precio3 = 19.99, Costo = 1019.99", "Precio3", "19.99", 0},
      {"S2", "Precio1 = 1000, PorcSeguro = 2, Precio3 = 19.9899, Costo = 1020", "Precio3", "20", 0},
      {"C1", "Precio1 = 100, Costo = 100.0199", "Costo", "100.0199", 0},
      {"C2", "Precio1 = 100, Costo = 99.98", "Costo", "100", 1},
  };
  for (const Caso& c : casos) Articulo(c.codigo, c.valores);
  Recalcular();
  for (const Caso& c : casos) {
    EXPECT_EQ(Monto(c.columna, c.codigo), M(c.despues)) << c.codigo;
    EXPECT_EQ(Historia(c.codigo), c.historia) << c.codigo;
  }
  EXPECT_EQ(Monto("PRECIO3", "S2", "V_MA_PRECIOS"), M("20"));
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

// Type "m" multiplies the volume; a tariff without its row gives freight 0.
TEST_F(Flete, FreightByVolumeAndWithoutTheTariffRow) {
  Preparar();
  Articulo("V1", "M3 = 0.25, Kilos = 40, Precio1 = 100, Costo = 100", "   V");
  Articulo("X1", "Precio2 = 30, Precio1 = 100, Costo = 130", "   X");
  Tarifa("V");
  Recalcular();
  EXPECT_EQ(Monto("Precio2", "V1"), M("250"));
  EXPECT_EQ(Monto("Costo", "V1"), M("350"));
  Tarifa("X");
  Recalcular();
  EXPECT_EQ(Monto("Precio2", "X1"), M("0"));
  EXPECT_EQ(Monto("Costo", "X1"), M("100"));
  EXPECT_EQ(Monto("Precio2", "V1"), M("250")) << "another tariff's article";
}

// Dto4 to Dto6 only within the period; a discount that is not positive is skipped.
TEST_F(Flete, PeriodDiscountsAndNegativeDiscounts) {
  Preparar();
  struct Caso {
    const char* codigo;
    std::string desde, hasta;
    const char* costo;
  } casos[] = {
      {"P1", Dia(-1), Dia(1), "90"},     {"P2", Dia(-5), Dia(0), "90"},  {"P3", "''", "' '", "90"},
      {"P4", Dia(1), Dia(-1), "100"},    {"P5", Dia(-1), "''", "100"},   {"P6", "NULL", Dia(1), "100"},
      {"P7", "''", "NULL", "100"},
  };
  for (const Caso& c : casos)
    Articulo(c.codigo, "Precio1 = 100, Dto5 = 10, FhDtoDesde = " + c.desde + ", FhDtoHasta = " + c.hasta);
  Articulo("N1", "Precio1 = 100, Dto1 = -5, Dto8 = -10, Rec2 = -3, Costo = 1");
  Recalcular();
  for (const Caso& c : casos) EXPECT_EQ(Monto("Costo", c.codigo), M(c.costo)) << c.codigo;
  EXPECT_EQ(Monto("Costo", "N1"), M("100"));
}

// One lookup per supplier account in the ordered rows; an account without its row leaves
// every article's discounts as they are.
TEST_F(Flete, OneLookupPerSupplierAndOwnDiscountsWithoutTheSupplierRow) {
  std::vector<std::string> sentencias;
  ado::FabricaBackend previa =
      ado::SetFabricaExterna([&](const ado::CadenaConexion&) { return std::make_unique<MotorEspia>(sentencias); });
  FijarRegionalArgentina();
  SetLineaComando(" ; @server=espia; @dbname=EMPRESA; @usuario=admin; @Password=demo; "
                  "@ParametroAdicional=V_TA_TarifaFlete; KES0@ ; @UsuarioLogeado = admin; @Caja=1;");
  f.Show();
  ado::SetFabricaExterna(previa);
  ASSERT_TRUE(gDbDll().gOpenFlag);
  Sql("INSERT INTO V_TA_TARIFAFLETE (IdTarifaFlete, Descripcion, Importe, Tipo) VALUES ('   K', 'Kilo', 15, 'K')");
  Sql("INSERT INTO MA_CUENTASADIC (Codigo, Dto1, Dto2, Dto3) VALUES ('    P1', 10, 5, 0)");
  Tarifa("K");
  Articulo("D1", "Precio1 = 100, CuentaProveedor = '    P1'");
  Articulo("D2", "Precio1 = 100, CuentaProveedor = '    p1', Dto1 = 3");
  Articulo("D3", "Precio1 = 100, CuentaProveedor = '    P9', Dto1 = 4");
  Articulo("D4", "Precio1 = 100, CuentaProveedor = '    P9', Dto1 = 6, Dto2 = 1");
  Articulo("D5", "Precio1 = 100, CuentaProveedor = ''");

  // No: nothing changes and no notice opens.
  {
    Vigia vigia;
    sentencias.clear();
    guion.Responder(vb::No);
    f.RecalcularCostosTarifaFlete();
    EXPECT_EQ(vigia.aperturas, 0);
    EXPECT_TRUE(sentencias.empty());
    EXPECT_EQ(Valor("Costo", "D1"), "0");
  }

  sentencias.clear();
  Recalcular();
  int busquedas = 0;
  for (const std::string& s : sentencias)
    if (TextoMinusculas(s).find("ma_cuentasadic") != std::string::npos) ++busquedas;
  EXPECT_EQ(busquedas, 2);
  EXPECT_EQ(Valor("Dto1", "D1") + " " + Valor("Dto2", "D1"), "10 5");
  EXPECT_EQ(Valor("Dto1", "D2") + " " + Valor("Dto2", "D2"), "10 5");
  EXPECT_EQ(Valor("Dto1", "D3") + " " + Valor("Dto2", "D3"), "4 0");
  EXPECT_EQ(Valor("Dto1", "D4") + " " + Valor("Dto2", "D4"), "6 1");
  EXPECT_EQ(Valor("Dto1", "D5"), "0");
  EXPECT_EQ(Monto("Costo", "D4"), M("93.06"));
}

// A tariff no article uses: the notice opens, shows its first lines and closes, twice.
TEST_F(Flete, TariffWithoutArticlesOpensAndClosesTheNoticeTwice) {
  Preparar();
  Tarifa("V");
  Vigia vigia;
  Recalcular();
  EXPECT_EQ(vigia.aperturas, 2);
  const Vigia::Lineas inicio{"Recalculando Costos", "Este proceso puede tardar varios minutos", "Espere Por Favor"};
  EXPECT_EQ(vigia.lineas, std::vector<Vigia::Lineas>{inicio});
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

// A Null weight skips its article in the freight step only and names it at the end; the next
// article is right. An injected refusal of a statement is named too, and undoes only its article.
TEST_F(Flete, NullValuesAndRefusedStatementsAreNamedAtTheEnd) {
  Preparar();
  Articulo("F1", "Precio1 = 100, Precio2 = 7, Kilos = NULL, Costo = 107");
  Articulo("F2", "Precio1 = 100, Kilos = 2, Costo = 100");
  Articulo("F3", "Precio1 = 100, Kilos = 1, Impuestos = NULL, Costo = 100");
  Articulo("F4", "Precio1 = 1000, PorcSeguro = 1, Costo = 0");
  ado::inyector::FallarSentencia(1, "set precio3",
                                 {err::EFail, 2627, "23000", "Violation of PRIMARY KEY constraint 'PK_PRUEBA'."});
  guion.Responder(vb::Yes).Responder(vb::OK);
  f.RecalcularCostosTarifaFlete();
  ado::inyector::Limpiar();
  EXPECT_EQ(Monto("Precio2", "F1"), M("7"));
  EXPECT_EQ(Monto("Costo", "F1"), M("107")) << "the stored freight";
  EXPECT_EQ(Monto("Precio2", "F2"), M("30"));
  EXPECT_EQ(Monto("Costo", "F2"), M("130"));
  EXPECT_EQ(Monto("Precio2", "F3"), M("15"));
  EXPECT_EQ(Monto("Costo", "F3"), M("100")) << "skipped in step 4";
  EXPECT_EQ(Monto("Precio3", "F4"), M("0"));
  EXPECT_EQ(Monto("Costo", "F4"), M("0")) << "the whole article is undone";
  EXPECT_EQ(Historia("F4"), 0);
  ASSERT_EQ(guion.Cajas().size(), 2u);
  const std::string& aviso = guion.Cajas()[1].prompt;
  EXPECT_EQ(guion.Cajas()[1].titulo, "ATENCIÓN");
  EXPECT_NE(aviso.find("Recalculando Costos (Paso 2 de 4): F1 Artículo F1 (Kilos sin valor)"), std::string::npos)
      << aviso;
  EXPECT_NE(aviso.find("Recalculando Costos (Paso 4 de 4): F3 Artículo F3 (Impuestos sin valor)"), std::string::npos)
      << aviso;
  EXPECT_NE(aviso.find("rechazó 1 actualizaciones"), std::string::npos) << aviso;
  EXPECT_NE(aviso.find("Recalculando Costos (Paso 1 de 4): F4 Artículo F4 (Violation of PRIMARY KEY"),
            std::string::npos)
      << aviso;
  EXPECT_EQ(aviso.find("F2"), std::string::npos) << aviso;
  EXPECT_TRUE(f.Enabled());
}

// A value that cannot be read goes to the error dialog: Abort leaves the procedure with
// nothing written; Ignore goes on with the next article, which is stored.
TEST_F(Flete, FailuresGoToTheErrorDialogAndLeavingWritesNothing) {
  Preparar();
  Articulo("G1", "Precio1 = 'abc', PorcSeguro = 1");
  Articulo("G2", "Precio1 = 100, Kilos = 1");
  guion.Responder(vb::Yes).Responder(vb::Abort);
  f.RecalcularCostosTarifaFlete();
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Cajas()[1].titulo, "Aviso al Operador");
  EXPECT_EQ(guion.Cajas()[1].estilo, vb::AbortRetryIgnore | vb::Critical);
  EXPECT_EQ(Monto("Precio2", "G2"), M("0"));
  EXPECT_EQ(Monto("Costo", "G2"), M("0"));
  EXPECT_TRUE(f.Enabled());
  EXPECT_EQ(gCartel().Ventana(), nullptr);

  guion.Responder(vb::Yes).Responder(vb::Ignore).Responder(vb::Ignore);
  f.RecalcularCostosTarifaFlete();
  EXPECT_EQ(guion.Cajas().size(), 5u) << "the first article fails in steps 1 and 4";
  EXPECT_EQ(Monto("Precio2", "G2"), M("15"));
  EXPECT_EQ(Monto("Costo", "G2"), M("115"));
  EXPECT_EQ(Monto("Costo", "G1"), M("0"));
}

// A cost the database refuses: its message once in the program's box after the commit, and
// the article left whole as it was.
TEST_F(Flete, RefusedCostsShowTheDatabaseMessageOnceAfterTheCommit) {
  Preparar();
  Articulo("R1", "Precio1 = 100, Kilos = 1");
  Articulo("R2", "Precio1 = 200");
  Sql("CREATE TRIGGER rechaza BEFORE UPDATE OF COSTO ON V_MA_PRECIOS BEGIN SELECT RAISE(ABORT, 'costo rechazado'); END");
  guion.Responder(vb::Yes).Responder(vb::OK);
  f.RecalcularCostosTarifaFlete();
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_NE(guion.Cajas()[1].prompt.find("costo rechazado"), std::string::npos) << guion.Cajas()[1].prompt;
  EXPECT_EQ(guion.Cajas()[1].estilo, vb::OKOnly);
  EXPECT_EQ(guion.Cajas()[1].titulo, "V_TA_CATALOGOS");
  EXPECT_EQ(Monto("Precio2", "R1"), M("0")) << "the article's freight goes with its cost";
  EXPECT_EQ(Monto("Costo", "R1"), M("0"));
  EXPECT_EQ(Monto("Costo", "R2"), M("0"));
  EXPECT_EQ(Historia("R1") + Historia("R2"), 0);
  EXPECT_EQ(gDbDll().gCnn.NivelTransaccion(), 0);
}

}  // namespace
}  // namespace kes::test
