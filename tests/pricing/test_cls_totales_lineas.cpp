// Line totals of the document grids on the in-memory grid, with the Argentine regional
// settings, 2 configured decimals and the demo rate of 21 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/grilla.h"
#include "common/regional.h"
#include "pricing/cls_totales.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;

namespace {

using Celdas = std::map<long, std::string>;

// Fixture with the demo database and an in-memory grid whose row 1 is the document line under
// test. Number formats depend on the regional settings and on two globals, which are fixed here
// and put back at the end. Tests fill cells by column number, run one of the engine's line methods
// and compare the texts left in the row.
struct Lineas : BaseDll {
  std::optional<std::string> temp_previo;
  // This initializer and the next run before the constructor body, so they hold the values from
  // before the body changes the globals.
  std::string decimales_previos = gCantidadDecimales;
  bool maderera_previa = gMaderera;
  // 97 columns, because the articles line reaches column 96.
  GrillaMemoria grilla{2, 97};

  Lineas() {
    if (const char* t = std::getenv("TEMP")) temp_previo = t;
    setenv("TEMP", carpeta.Ruta().string().c_str(), 1);
    FijarRegionalArgentina();
    gCantidadDecimales = "2";
    gMaderera = false;
    Demo();
    // The demo task 1 is not exempt, so an exempt one is added. Its code is stored padded to four
    // characters, while the tests ask for "90", which checks that the lookup pads the code.
    gDbDll().gCnn.Execute("INSERT INTO V_TA_LABORES (IdTarea, Descripcion, Exento) VALUES ('  90', 'Tarea exenta', 1)");
  }
  ~Lineas() override {
    gCantidadDecimales = decimales_previos;
    gMaderera = maderera_previa;
    if (temp_previo) setenv("TEMP", temp_previo->c_str(), 1);
    else unsetenv("TEMP");
  }

  // Turns one setting on, before the engine is made.
  void Activar(const char* bandera) {
    gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + std::string(bandera) + "'");
    gDbDll().gCnn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', '" +
                          std::string(bandera) + "', 'SI', 0)");
  }

  // Writes only the listed columns, so a second call lays changes over a base line, and an empty
  // text blanks a cell that the first call filled.
  void Llenar(const Celdas& celdas) {
    for (auto& [col, texto] : celdas) grilla.TextMatrix(1, col, texto);
  }
  // Looks only at the listed columns; SinCambios is the one that notices writes elsewhere in the
  // row.
  void Esperar(const Celdas& celdas) {
    for (auto& [col, texto] : celdas) EXPECT_EQ(grilla.TextMatrix(1, col), texto) << "column " << col;
  }
  // Every cell of the line outside `escritas` keeps the text it had.
  void SinCambios(const Celdas& antes, std::initializer_list<long> escritas = {}) {
    for (long c = 0; c < grilla.Cols(); ++c) {
      if (std::find(escritas.begin(), escritas.end(), c) != escritas.end()) continue;
      // A column that the test never filled must still be empty, so `antes` needs to list only the
      // cells with text.
      auto it = antes.find(c);
      EXPECT_EQ(grilla.TextMatrix(1, c), it == antes.end() ? "" : it->second) << "column " << c;
    }
  }
};

// A services line of one hour and a half at 1000 an hour, task 1 (not exempt).
const Celdas kServicio = {{2, "1:30"}, {6, "1000"}};
// An articles line of 3 units at 100 with 10 % off and the rate 21.
const Celdas kArticulo = {{7, "3"}, {11, "10"}, {17, "100"}, {33, "21"}};

}  // namespace

// The net price in column 6 gives the shown price in column 3, and that times the hours gives
// column 4. For letter B, 1000 * 1.21 = 1210 and 1:30 counts as 1.5 hours, so the amount is 1815.
// A rate in column 23 replaces the general one: 1105 and 1657,50. Column 5 receives the exemption
// of the task, not the one passed as an argument.
TEST_F(Lineas, ServicesShowThePriceByLetterAndTheAmountOfTheTimeWorked) {
  struct Caso {
    const char* nombre;
    const char* letra;
    const char* tarea;
    Celdas cambios;
    bool exento_servicios;
    Celdas esperado;
  } casos[] = {
      {"letter B", "B", "1", {}, false, {{3, "1210,00"}, {4, "1815,00"}, {5, "0"}, {6, "1000"}}},
      {"letter A", "A", "   1", {}, false, {{3, "1000,00"}, {4, "1500,00"}, {5, "0"}, {6, "1000"}}},
      {"letter b with blanks", " b ", "1 ", {}, false, {{3, "1210,00"}, {4, "1815,00"}}},
      {"letter C shows the net price", "C", "1", {}, false, {{3, "1000,00"}, {4, "1500,00"}}},
      {"exempt services", "B", "1", {}, true, {{3, "1000,00"}, {4, "1500,00"}, {5, "0"}}},
      {"exempt task", "B", "90", {}, false, {{3, "1000,00"}, {4, "1500,00"}, {5, "1"}}},
      {"the line's own rate", "B", "1", {{23, "10,5"}}, false, {{3, "1105,00"}, {4, "1657,50"}}},
      {"a time without a colon is whole hours", "A", "1", {{2, "2"}}, false, {{4, "2000,00"}}},
      {"minutes only", "A", "1", {{2, "0:45"}}, false, {{4, "750,00"}}},
      {"a net price with decimals is written back plain", "A", "1", {{6, "1.000,50"}}, false,
       {{6, "1000,5"}, {3, "1000,50"}, {4, "1500,75"}}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new grid for each row, otherwise cells such as the rate in column 23 would carry over into
    // the next case.
    grilla = GrillaMemoria(2, 97);
    Llenar(kServicio);
    Llenar(c.cambios);
    clsTotales t;
    t.TotalizaLineaTareas(grilla, 1, c.letra, c.tarea, false, c.exento_servicios);
    Esperar(c.esperado);
  }
}

TEST_F(Lineas, AFinalServicesTotalRecomputesOnlyTheAmountAndReadsNoTask) {
  // The net price of 999 does not match the shown 1210 on purpose: 1210 * 1.5 = 1815 proves that
  // the final total starts from column 3 and ignores column 6.
  Celdas antes = {{2, "1:30"}, {3, "1210,00"}, {6, "999"}};
  Llenar(antes);
  clsTotales t;
  t.TotalizaLineaTareas(grilla, 1, "A", "ZZZZ", true);  // no such task: no box
  Esperar({{4, "1815,00"}});
  SinCambios(antes, {4});
}

TEST_F(Lineas, AnUnknownTaskShowsTheBoxAndLeavesTheCellsAsFarAsWritten) {
  Llenar(kServicio);
  // The answer is queued before the call because the dialog opens inside it. Abort ends the method
  // at the failed read, so the shown price and the amount stay empty.
  guion.Responder(vb::Abort);
  clsTotales t;
  t.TotalizaLineaTareas(grilla, 1, "B", "ZZZZ");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("TotalizaLineaTareas"), std::string::npos);
  SinCambios(kServicio, {6});  // the net price was written back before the exemption was read
  Esperar({{6, "1000"}});

  // Going on past both reads of the exemption: the amount comes from the price as it stands.
  grilla = GrillaMemoria(2, 97);
  Llenar(kServicio);
  // A price that the method would not compute itself: with both reads ignored, column 3 keeps 800
  // and the amount is 800 * 1.5 = 1200.
  grilla.TextMatrix(1, 3, "800");
  guion.Responder(vb::Ignore).Responder(vb::Ignore);
  t.TotalizaLineaTareas(grilla, 1, "B", "ZZZZ");
  // One dialog from the aborted call above plus one for each ignored read of the exemption.
  EXPECT_EQ(guion.Cajas().size(), 3u);
  Esperar({{3, "800"}, {4, "1200,00"}});
  EXPECT_EQ(grilla.TextMatrix(1, 5), "");
}

TEST_F(Lineas, ATaskCodeWithAQuoteIsOnlyAnUnknownTask) {
  Llenar(kServicio);
  guion.Responder(vb::Abort);
  clsTotales t;
  // The quotes have to remain part of the code that is searched for. If the OR took effect as a
  // condition, a task would be found, no box would appear and column 5 would be filled.
  t.TotalizaLineaTareas(grilla, 1, "B", "1' OR '1'='1");
  ASSERT_EQ(guion.Cajas().size(), 1u);  // the query ran; only the missing row failed
  EXPECT_NE(guion.Ultima().titulo.find("TotalizaLineaTareas"), std::string::npos);
  EXPECT_EQ(grilla.TextMatrix(1, 5), "");
}

TEST_F(Lineas, ArticlesByLetterAndSettings) {
  // For letter A the net 100 is shown as it is: 10 % of it for 3 units is 30 in column 29, the
  // line is 300 - 30 = 270, and column 27 holds the unit price with VAT and discount, 121 - 12.1 =
  // 108.9. For letter B the same steps start from 121 and give 36.3 and 326.7.
  struct Caso {
    const char* nombre;
    const char* letra;
    // Columns 40 and 93 are amounts per unit and column 96 is added once: 270 + 3 * 2 + 3 * 1 + 5
    // = 284. With final prices the shown price becomes 121 + 3 = 124, but the line amount still
    // comes from 121, so the taxes are counted once in 326.7 + 9 + 5 = 340.7.
    Celdas cambios;
    const char* bandera;  // a setting turned on, or null
    bool exento_articulos, redondear, maderera;
    // Only the columns that matter to the case are listed. In the fixed-price row column 27
    // supplies the price of 130, while the discount is still worked out on 121: 390 - 36.3 =
    // 353.7.
    Celdas esperado;
    const char* letra_despues;
  } casos[] = {
      {"letter A", "A", {}, nullptr, false, true, false,
       {{14, "100,00"}, {17, "100,00"}, {29, "30"}, {15, "270"}, {27, "108,9"}, {18, "270"}}, "A"},
      {"letter B", "B", {}, nullptr, false, true, false,
       {{14, "121,00"}, {17, "100"}, {29, "36,3"}, {15, "326,7"}, {27, ""}, {18, "326,7"}}, "B"},
      {"letter C is B", "C", {}, nullptr, false, true, false, {{14, "121,00"}, {29, "36,3"}, {15, "326,7"}}, "B"},
      {"letter c is B", "c", {}, nullptr, false, true, false, {{14, "121,00"}}, "B"},
      {"letter A with final prices is B", "A", {}, "PreciosFinales", false, true, false,
       {{14, "121,00"}, {29, "36,3"}, {15, "326,7"}}, "B"},
      {"letter B with a blank", "B ", {}, nullptr, false, true, false, {{14, "121,00"}, {15, "326,7"}}, "B "},
      {"not rounded, in units", "A", {{10, "12"}}, nullptr, false, false, false,
       {{14, "100,000"}, {17, "100,000"}, {15, "270"}, {18, "270"}}, "A"},
      {"not rounded, one unit", "A", {{10, "1"}}, nullptr, false, false, false, {{14, "100"}, {17, "100"}}, "A"},
      {"rounded, in units", "A", {{10, "12"}}, nullptr, false, true, false, {{14, "100,00"}}, "A"},
      {"fixed price", "B", {{26, " -1"}, {27, "130"}}, nullptr, false, true, false,
       {{14, "130,00"}, {29, "36,3"}, {15, "353,7"}, {27, "130"}}, "B"},
      {"exempt line", "B", {{16, "1"}}, nullptr, false, true, false, {{14, "100,00"}, {29, "30"}, {15, "270"}}, "B"},
      {"exempt articles", "B", {}, nullptr, true, true, false,
       {{14, "100,00"}, {17, "100"}, {29, "30"}, {15, "270"}, {27, "108,9"}}, "B"},
      {"final net prices", "B", {}, "PreciosFinalesNeto", false, true, false,
       {{14, "100,00"}, {17, "100,00"}, {29, "30"}, {15, "270"}, {27, "108,9"}}, "B"},
      {"timber yard", "A", {}, nullptr, false, true, true, {{14, "100"}, {17, "100"}, {15, "270"}}, "A"},
      {"no discount", "B", {{11, ""}}, nullptr, false, true, false, {{14, "121,00"}, {29, "0"}, {15, "363"}}, "B"},
      {"fixed price without discount keeps column 27", "A", {{11, ""}, {26, "-1"}, {27, "1.210,50"}}, nullptr, false,
       true, false, {{27, "1210,5"}, {15, "300"}}, "A"},
      {"per-unit taxes and the further amount", "A", {{40, "2"}, {93, "1"}, {96, "5"}}, nullptr, false, true, false,
       {{14, "100,00"}, {15, "270"}, {18, "284"}}, "A"},
      {"final prices add the per-unit taxes to the price", "A", {{40, "2"}, {93, "1"}, {96, "5"}}, "PreciosFinales",
       false, true, false, {{14, "124,00"}, {15, "326,7"}, {18, "340,7"}}, "B"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Activar only turns settings on, so both keys are removed first; otherwise the final prices
    // of one row would still apply to the rows after it.
    gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('PreciosFinales', 'PreciosFinalesNeto')");
    if (c.bandera) Activar(c.bandera);
    gMaderera = c.maderera;
    grilla = GrillaMemoria(2, 97);
    Llenar(kArticulo);
    Llenar(c.cambios);
    clsTotales t;
    // The letter goes in by reference because C, c, and A under final prices come back as B. "B "
    // is treated as B but returned with its blank.
    std::string letra = c.letra;
    t.TotalizaLineaArticulos(grilla, 1, letra, "ART", false, false, c.exento_articulos, c.redondear);
    Esperar(c.esperado);
    EXPECT_EQ(letra, c.letra_despues);
  }
}

TEST_F(Lineas, AFinalArticlesTotalWorksOnTheLinesOwnFigures) {
  Llenar(kArticulo);
  clsTotales t;
  std::string letra = "A";
  t.TotalizaLineaArticulos(grilla, 1, letra, "ART");
  // The computed cells are blanked so that the final call has to rebuild them from the price,
  // quantity and discount of the line, and not merely leave the earlier results in place.
  grilla.TextMatrix(1, 29, "");
  grilla.TextMatrix(1, 15, "");
  grilla.TextMatrix(1, 18, "");
  t.TotalizaLineaArticulos(grilla, 1, letra, "ART", true);
  Esperar({{14, "100,00"}, {17, "100,00"}, {29, "30"}, {15, "270"}, {27, "108,9"}, {18, "270"}});
}

TEST_F(Lineas, AFinalArticlesTotalDoesNotAddThePerUnitTaxesAgain) {
  Activar("PreciosFinales");
  Llenar(kArticulo);
  Llenar({{40, "2"}, {93, "1"}});
  clsTotales t;
  std::string letra = "A";
  t.TotalizaLineaArticulos(grilla, 1, letra, "ART");
  // The second call proves something only if the first already added the 2 + 1 per unit to 121,
  // hence the ASSERT. Adding them again would show 127,00.
  ASSERT_EQ(grilla.TextMatrix(1, 14), "124,00");
  t.TotalizaLineaArticulos(grilla, 1, letra, "ART", true);
  EXPECT_EQ(grilla.TextMatrix(1, 14), "124,00");
}

// The letter makes no difference here: 100 becomes 121 for A, B and C. In column 6 only -1 marks
// the line as exempt and 1 does not, unlike column 16 of an articles line, where 1 exempts.
TEST_F(Lineas, OtherConceptsTakeTheGeneralRateUnlessExempt) {
  struct Caso {
    const char* nombre;
    const char* letra;
    Celdas cambios;
    bool exento;
    const char* con_iva;
  } casos[] = {
      {"letter A", "A", {}, false, "121,00"},
      {"letter B", "B", {}, false, "121,00"},
      {"letter C", "C", {}, false, "121,00"},
      {"exempt", "B", {}, true, "100,00"},
      {"exempt line", "A", {{6, "-1"}}, false, "100,00"},
      {"another flag is not exempt", "A", {{6, "1"}}, false, "121,00"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    grilla = GrillaMemoria(2, 97);
    Llenar({{1, "100"}});
    Llenar(c.cambios);
    clsTotales t;
    t.TotalizaLineaOtrosConceptos(grilla, 1, c.letra, false, false, c.exento);
    // Column 1 is rewritten with two decimals as well, so the plain "100" that was entered is
    // expected back as "100,00".
    Esperar({{1, "100,00"}, {2, c.con_iva}});
  }
}

TEST_F(Lineas, AFinalOtherConceptsTotalDoesNothing) {
  Celdas antes = {{1, "100"}};
  Llenar(antes);
  clsTotales t;
  t.TotalizaLineaOtrosConceptos(grilla, 1, "A", true);
  // Not even the format changes: column 1 keeps "100" and column 2 stays empty.
  SinCambios(antes);
}

// Each routine reports a bad number in one dialog titled with its name and, after Abort, leaves
// the row as far as it got. The articles title is spelled TotalizarLineaArticulos, which differs
// from the method's name, and the check relies on that spelling.
TEST_F(Lineas, ANonNumericCellShowsTheBoxOfItsRoutineAndStopsThere) {
  struct Caso {
    const char* rutina;
    Celdas linea;
    std::function<void(clsTotales&, Grilla&)> totalizar;
    // In the articles row the bad text is in column 10, which is needed to format the price. By
    // then column 29 holds the discount of one unit, 10, not yet multiplied by the 3 units.
    Celdas escritas;  // as far as the line got
  } casos[] = {
      {"TotalizaLineaTareas", {{2, "1:30"}, {6, "1000"}, {23, "veintiuno"}},
       [](clsTotales& t, Grilla& g) { t.TotalizaLineaTareas(g, 1, "B", "1"); }, {}},
      {"TotalizarLineaArticulos", {{7, "3"}, {10, "doce"}, {11, "10"}, {17, "100"}, {33, "21"}},
       [](clsTotales& t, Grilla& g) {
         std::string letra = "A";
         t.TotalizaLineaArticulos(g, 1, letra, "ART");
       },
       {{29, "10"}, {14, "100"}}},  // the discount and the price before it is formatted
      {"TotalizaLineaOtrosConceptos", {{1, "cien"}},
       [](clsTotales& t, Grilla& g) { t.TotalizaLineaOtrosConceptos(g, 1, "A"); }, {}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.rutina);
    grilla = GrillaMemoria(2, 97);
    Llenar(c.linea);
    // The script keeps the dialogs of earlier cases, so the number is taken before the call and
    // compared with one more afterwards.
    const size_t cajas = guion.Cajas().size();
    guion.Responder(vb::Abort);
    clsTotales t;
    c.totalizar(t, grilla);
    ASSERT_EQ(guion.Cajas().size(), cajas + 1);
    EXPECT_NE(guion.Ultima().titulo.find(c.rutina), std::string::npos);
    // The expected row is the original line with the partial writes laid over it. SinCambios then
    // gets no exceptions and compares every column, so an unexpected write fails too.
    Celdas esperado = c.linea;
    for (auto& [col, texto] : c.escritas) esperado[col] = texto;
    SinCambios(esperado);
  }
}
