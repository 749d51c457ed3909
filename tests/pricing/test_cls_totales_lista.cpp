// Price resolution on the demo database with the server clock fixed and the Argentine
// regional settings. Lists "  90" (sales) and "  91" (purchases) are the tests' own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "common/ado/funciones.h"
#include "common/grilla.h"
#include "common/regional.h"
#include "pricing/cls_totales.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;

namespace {

Money M(const char* t) { return *Money::Parse(t); }

// Pads with blanks on the left to the width of the stored key: "90" with width 4 becomes "  90".
// The code must not be longer than `largo`, because the subtraction is unsigned and would wrap to
// a huge length.
std::string Codigo(const std::string& c, size_t largo) { return std::string(largo - c.size(), ' ') + c; }

constexpr const char* kArticulo = "10001";
constexpr const char* kDolares = "95001";  // cost 10 in currency "   2"

// Fixture for ImporteLista, with the server clock fixed and several currencies enabled. Its
// helpers write list rows, master prices and settings into the demo database; a test then fills a
// Pedido and passes it to Precio, which runs the call on a new engine and leaves the outputs in
// the same Pedido.
struct Lista : BaseDll {
  Fecha ahora = Fecha::Crear(2025, 1, 6, 9, 30, 0);

  Lista() {
    FijarRegionalArgentina();
    // The clock function reads `ahora` through this fixture each time it is called, so it must not
    // outlive the object.
    ado::SetRelojServidor([this] { return ahora; });
    Demo();
    gUsaMultilesMonedas = true;  // as the demo's UsaMultilesMonedas loads it
  }
  ~Lista() override {
    gUsaMultilesMonedas = false;
    // Removes the clock function, which would otherwise still point to the destroyed fixture.
    ado::SetRelojServidor({});
  }

  static void Sql(const std::string& sql) { gDbDll().gCnn.Execute(sql); }

  // The configuration value as stored (nullopt: no row); read when an engine is made.
  static void Clave(const std::string& clave, const std::optional<std::string>& valor) {
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    if (valor)
      Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', '" + clave + "', '" +
          *valor + "', 0)");
  }

  // A row of list `lista` for the article, with the columns of `columnas` ("COSTO = 1, ...").
  static void Fila(const std::string& lista, const std::string& tipo, const std::string& articulo,
                   const std::string& columnas) {
    const std::string clave = " WHERE IDLISTA = '" + Codigo(lista, 4) + "' AND TIPOLISTA = '" + tipo +
                              "' AND IDARTICULO = '" + Codigo(articulo, 25) + "'";
    // Any existing row with this key goes first, so the article has a single row in the list and
    // no columns left from an earlier call.
    Sql("DELETE FROM V_MA_PRECIOS" + clave);
    Sql("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IdMoneda) VALUES ('" + Codigo(lista, 4) + "', '" +
        tipo + "', '" + Codigo(articulo, 25) + "', '   1')");
    // The columns are applied with an UPDATE so that a test can write them as one assignment list,
    // including IdMoneda, which replaces the currency set by the INSERT. An empty text leaves the
    // bare row.
    if (!columnas.empty()) Sql("UPDATE V_MA_PRECIOS SET " + columnas + clave);
  }
  static void Maestro(const std::string& articulo, const std::string& columnas) {
    // Only changes an article that the demo already has; no row is added for an unknown code.
    Sql("UPDATE V_MA_ARTICULOS SET " + columnas + " WHERE IdArticulo = '" + Codigo(articulo, 25) + "'");
  }

  // The sixteen arguments of one call, preset so that what the method writes shows.
  struct Pedido {
    std::string lista = "";
    int16_t clase = 0;
    std::string articulo = kArticulo;
    bool tieneIva = false;
    Money conIva = Money();
    std::string tipo = "V";
    double tasa = 0;
    // Day first: 2 January 2025, the date whose quote the currency tests use and later remove.
    std::string fecha = "02/01/2025";
    double recargo = 0;
    std::string moneda = "1";
    // A recognisable text, so a test can tell an argument that was left alone from one that was
    // set to empty.
    std::string artPro = "previo";
    Money precioLista = Money();
    bool proveedores = false;
    Grilla* grilla = nullptr;
    bool sinMensaje = false;
    double cantidad = 0;
  };
  // A new engine is built per call, so settings stored just before it apply. `preparar` runs
  // between construction and the call, for switches that are fields of the engine. The Pedido is
  // changed by the call, so using it again passes on the values that came back.
  static Money Precio(Pedido& q, const std::function<void(clsTotales&)>& preparar = {}) {
    clsTotales t;
    if (preparar) preparar(t);
    return t.ImporteLista(q.lista, q.clase, q.articulo, q.tieneIva, q.conIva, q.tipo, q.tasa, q.fecha, q.recargo,
                          q.moneda, q.artPro, q.precioLista, q.proveedores, q.grilla, q.sinMensaje, q.cantidad);
  }
};

// Without the article and list tables any lookup would fail with an unexpected box.
TEST_F(Lista, BlankCodeReturnsZeroWithTheDateFilled) {
  Sql("DROP VIEW VT_MA_PRECIOS_ARTICULOS");
  Sql("DROP TABLE V_MA_PRECIOS");
  for (const char* lista : {"", "  90"}) {
    // The class 9 is invalid too, yet no box is expected: the blank code is decided before the
    // class is checked. The empty date still comes back filled with the fixed clock.
    Pedido q{.lista = lista, .clase = 9, .articulo = "   ", .fecha = ""};
    EXPECT_EQ(Precio(q), Money()) << lista;
    EXPECT_EQ(q.fecha, "06/01/2025 09:30:00");
    EXPECT_EQ(q.artPro, "previo");
  }
  clsTotales t;
  // The first three arguments are references and need variables; the others are left to their
  // defaults.
  std::string lista, codigo;
  int16_t clase = 1;
  EXPECT_EQ(t.ImporteLista(lista, clase, codigo), Money());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Lista, ClassOutsideZeroToEight) {
  // The values just outside the range on either side, each with and without a list, which makes
  // the four boxes counted at the end.
  for (int16_t clase : {-1, 9})
    for (const char* lista : {"", "  90"}) {
      guion.Responder(vb::OK);
      Pedido q{.lista = lista, .clase = clase};
      EXPECT_EQ(Precio(q), Money());
      EXPECT_EQ(guion.Ultima().prompt,
                "La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo");
      EXPECT_EQ(guion.Ultima().titulo, "Error de Carga!!!");
      EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Critical);
    }
  EXPECT_EQ(guion.Cajas().size(), 4u);
}

TEST_F(Lista, VatOfAListWithVatIncluded) {
  // The price includes VAT, so the call returns 1210 / 1.21 = 1000 and hands back 1210 as the
  // price with VAT. The doubled quote in the supplier code is SQL for a single one.
  Fila("90", "V", kArticulo, "COSTO = 500, PRECIO1 = 1210, ConIva = 1, IDARTICULOPROVEEDOR = 'P''1'");
  Pedido q{.lista = "90", .clase = 1};
  EXPECT_EQ(Precio(q), Money::FromLong(1000));
  EXPECT_TRUE(q.tieneIva);
  EXPECT_EQ(q.conIva, Money::FromLong(1210));
  EXPECT_EQ(q.artPro, "P'1");

  // The cost is never taken as VAT-inclusive; the caller's values stay.
  Pedido costo{.lista = "90", .clase = 0, .tieneIva = true, .conIva = Money::FromLong(7)};
  EXPECT_EQ(Precio(costo), Money::FromLong(500));
  EXPECT_TRUE(costo.tieneIva);
  EXPECT_EQ(costo.conIva, Money::FromLong(7));

  // ConIva is still 1, but the exemption prevails: the 1210 is returned whole, and the caller's
  // true and 7 are reset to false and 0. A NULL supplier code comes back as an empty text.
  Sql("UPDATE V_MA_PRECIOS SET Exento = 1, IDARTICULOPROVEEDOR = NULL WHERE IDLISTA = '  90'");
  Pedido exento{.lista = "90", .clase = 1, .tieneIva = true, .conIva = Money::FromLong(7)};
  EXPECT_EQ(Precio(exento), Money::FromLong(1210));
  EXPECT_FALSE(exento.tieneIva);
  EXPECT_EQ(exento.conIva, Money());
  EXPECT_EQ(exento.artPro, "");

  // A given rate replaces the general one.
  Sql("UPDATE V_MA_PRECIOS SET Exento = 0 WHERE IDLISTA = '  90'");
  Pedido tasa{.lista = "90", .clase = 1, .tasa = 10};
  // With a rate of 10 the divisor is 1.10 and not 1.21: 1210 / 1.10 = 1100.
  EXPECT_EQ(Precio(tasa), M("1100"));
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Lista, DateOffers) {
  Clave("ClasePrecioOferta", "3");
  Fila("90", "V", kArticulo,
       "PRECIO1 = 100, PRECIO3 = 80, fhofertadesde = '2025-03-01 00:00:00', fhofertahasta = '2025-03-31 00:00:00'");
  // Both ends of the window count, but the end is midnight of the 31st, so one minute later the
  // offer is over. While the offer holds, class 1 is replaced by the configured class 3, and the
  // caller sees the new class. A text that is not a date gets no offer.
  struct Caso {
    const char* fecha;
    int16_t clase;
    long importe;
  } casos[] = {{"01/03/2025", 3, 80}, {"31/03/2025", 3, 80},  {"15/03/2025 18:00", 3, 80},
               {"28/02/2025", 1, 100}, {"01/04/2025", 1, 100}, {"31/03/2025 00:01", 1, 100},
               {"x", 1, 100}};
  for (const Caso& c : casos) {
    Pedido q{.lista = "90", .clase = 1, .fecha = c.fecha};
    EXPECT_EQ(Precio(q), Money::FromLong(c.importe)) << c.fecha;
    EXPECT_EQ(q.clase, c.clase) << c.fecha;
  }
  // Without an end date the offer stays open, so a date in 2030 still gets the 80.
  Sql("UPDATE V_MA_PRECIOS SET fhofertahasta = NULL WHERE IDLISTA = '  90'");
  Pedido abierta{.lista = "90", .clase = 1, .fecha = "01/04/2030"};
  EXPECT_EQ(Precio(abierta), Money::FromLong(80));
  EXPECT_EQ(abierta.clase, 3);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Lista, QuantityOffers) {
  Fila("90", "V", kArticulo, "PRECIO1 = 100, PRECIO9 = 270, PRECIO10 = 180, cantidadof2 = 3, cantidadof3 = 2");
  // An offer applies when the quantity, rounded, is a multiple of the offer's quantity, and its
  // price is divided by that quantity: 180 / 2 and 270 / 3 both give 90. Only the class tells them
  // apart: 6 fits both and takes 10, 3 and 9 take 9, and 2.5 rounds to 2 and takes 10. Quantities
  // 1 and 5 fit neither.
  struct Caso {
    double cantidad;
    int16_t clase;
    long importe;
  } casos[] = {{6, 10, 90}, {2.5, 10, 90}, {3, 9, 90}, {9, 9, 90}, {1, 1, 100}, {5, 1, 100}};
  for (const Caso& c : casos) {
    Pedido q{.lista = "90", .clase = 1, .cantidad = c.cantidad};
    EXPECT_EQ(Precio(q), Money::FromLong(c.importe)) << c.cantidad;
    EXPECT_EQ(q.clase, c.clase) << c.cantidad;
  }
  // An offer quantity that rounds to 0 is no offer.
  Sql("UPDATE V_MA_PRECIOS SET cantidadof2 = 0.4, cantidadof3 = NULL WHERE IDLISTA = '  90'");
  Pedido q{.lista = "90", .clase = 1, .cantidad = 6};
  EXPECT_EQ(Precio(q), Money::FromLong(100));
  EXPECT_EQ(q.clase, 1);
  EXPECT_TRUE(guion.Cajas().empty());
}

// The cost recalculations store what class 0 gives as a cost: no offer may reach it.
TEST_F(Lista, CostIsNeverRepricedByAnOffer) {
  Clave("ClasePrecioOferta", "3");
  Fila("90", "V", kArticulo,
       "COSTO = 50, PRECIO3 = 80, PRECIO10 = 180, cantidadof3 = 2, fhofertadesde = '2025-03-01 00:00:00'");
  Maestro(kArticulo, "Costo = 40, Precio1 = 90, Precio3 = 70");
  // The date lies inside the offer and 6 is a multiple of 2, so both kinds of offer would apply to
  // a sale; class 0 must still return the cost of 50 and remain class 0.
  Pedido lista{.lista = "90", .clase = 0, .fecha = "15/03/2025", .cantidad = 6};
  EXPECT_EQ(Precio(lista), Money::FromLong(50));
  EXPECT_EQ(lista.clase, 0);
  Pedido maestro{.clase = 0};
  EXPECT_EQ(Precio(maestro), Money::FromLong(40));
  EXPECT_EQ(maestro.clase, 0);
  // A sale request takes the master's offer class.
  Pedido venta{.clase = 1};
  EXPECT_EQ(Precio(venta), Money::FromLong(70));
  EXPECT_EQ(venta.clase, 3);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Lista, ForeignCurrencyAtTheDocumentDate) {
  Pedido maestro{.articulo = kDolares};
  // The cost of 10 is converted at the quote for the document date: 10 * 1032.5 = 10325. When the
  // requested currency is the article's own, as in the next request, the 10 stays.
  EXPECT_EQ(Precio(maestro), Money::FromLong(10325));
  Pedido enDolares{.articulo = kDolares, .moneda = "2"};
  EXPECT_EQ(Precio(enDolares), Money::FromLong(10));
  Pedido lista{.lista = "1", .articulo = kDolares};  // the demo's sale list
  EXPECT_EQ(Precio(lista), Money::FromLong(10325));
  // Without a quote the price stays as it is.
  Sql("UPDATE TA_COTIZACION SET moneda2 = NULL WHERE FECHA_HORA = '2025-01-02'");
  EXPECT_EQ(Precio(lista), Money::FromLong(10));
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Lista, ArticleNotInTheList) {
  Maestro(kArticulo, "Precio1 = 123.4567");
  guion.Responder(vb::OK);
  Pedido q{.lista = "90", .clase = 1};
  // The master's price is rounded to two decimals on this path: 123.4567 comes back as 123.46.
  EXPECT_EQ(Precio(q), M("123.46"));
  EXPECT_EQ(guion.Ultima().prompt,
            "El Artículo informado no existe en la lista de precios especificada, se tomaran los precios de la lista base");
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Question);

  // Suppressing the message also suppresses the fallback: the result is 0 and not the master's
  // price, and the number of boxes does not change.
  Pedido callado{.lista = "90", .clase = 1, .sinMensaje = true};
  EXPECT_EQ(Precio(callado), Money());
  EXPECT_EQ(guion.Cajas().size(), 1u);

  // An article missing from the master as well gives a single error box, with or without a list.
  // The quote in the code must be handled as plain text in the searches.
  for (const char* lista : {"90", ""}) {
    guion.Responder(vb::OK);
    Pedido ninguno{.lista = lista, .clase = 1, .articulo = "NO'EXISTE"};
    EXPECT_EQ(Precio(ninguno), Money()) << lista;
    EXPECT_EQ(guion.Ultima().prompt, "El Artículo informado no existe!!!");
    EXPECT_EQ(guion.Ultima().titulo, "Error de Carga!!!");
    EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Critical);
  }

  // Purchases that price only what is in the list.
  Clave("CompraSoloLoDeLista", "SI");
  guion.Responder(vb::OK);
  // With this setting on, a purchase does not fall back to the master: it returns 0 after the
  // notice, and the silent request returns 0 without one.
  Pedido compra{.lista = "91", .tipo = "C", .proveedores = true};
  EXPECT_EQ(Precio(compra), Money());
  EXPECT_EQ(guion.Ultima().prompt, "El Artículo informado no existe en la lista de precios especificada");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Question);
  Pedido compraCallada{.lista = "91", .tipo = "C", .proveedores = true, .sinMensaje = true};
  EXPECT_EQ(Precio(compraCallada), Money());
  EXPECT_EQ(guion.Cajas().size(), 4u);
}

// The master's price taken for an article missing from the list is converted only at a quote.
TEST_F(Lista, FallbackToTheMasterConvertsOnlyAtAQuote) {
  guion.Responder(vb::OK).Responder(vb::OK);
  // List 90 has no row for this article, so each call shows the notice and takes the master's cost
  // of 10, converted to 10325 while the quote exists and left at 10 once it is NULL.
  Pedido q{.lista = "90", .articulo = kDolares};
  EXPECT_EQ(Precio(q), Money::FromLong(10325));
  Sql("UPDATE TA_COTIZACION SET moneda2 = NULL WHERE FECHA_HORA = '2025-01-02'");
  EXPECT_EQ(Precio(q), Money::FromLong(10));
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

// Adds a purchase line to the price fixture: a grid with discounts of 10 and 5 in columns 47 and
// 48, and a cost of 1000 in list 91. The base constructor has loaded the demo by then, so the list
// row can be written here. The columns run to 58, the last one that ImporteLista fills.
struct Compras : Lista {
  GrillaMemoria grilla{3, 59};

  Compras() {
    // The call receives the grid without a row number, so the current row has to be the line that
    // holds the discounts.
    grilla.Row(1);
    grilla.TextMatrix(1, 47, "10");
    grilla.TextMatrix(1, 48, "5");
    Fila("91", "C", kArticulo, "COSTO = 1000");
  }
  Pedido Compra(Grilla* g) { return Pedido{.lista = "91", .tipo = "C", .proveedores = true, .grilla = g}; }
  void Columnas(const std::string& columnas) {
    Sql("UPDATE V_MA_PRECIOS SET " + columnas + " WHERE IDLISTA = '  91'");
  }
};

TEST_F(Compras, GridDiscountsAndSurcharges) {
  Pedido q = Compra(&grilla);
  // The discounts are applied one after the other: 1000 * 0.90 * 0.95 = 855, and the price with
  // VAT is 855 * 1.21 = 1034.55. The list price is reported before any discount.
  EXPECT_EQ(Precio(q), Money::FromLong(855));
  EXPECT_EQ(q.precioLista, Money::FromLong(1000));
  EXPECT_EQ(q.conIva, M("1034.55"));
  for (long c = 50; c <= 58; ++c) EXPECT_EQ(grilla.TextMatrix(1, c), "0") << c;

  Columnas("Rec1 = 10");
  q = Compra(&grilla);
  // The surcharge is applied to the discounted price: 855 * 1.10 = 940.5.
  EXPECT_EQ(Precio(q), M("940.5"));

  // Distinct values show that each column gets its own field: column c must hold c - 49, from Dto4
  // in column 50 to Rec2 in column 57. The 9.5 in Rec3 must appear with a decimal comma.
  Columnas("Dto4 = 1, Dto5 = 2, Dto6 = 3, Dto7 = 4, Dto8 = 5, Dto9 = 6, Rec1 = 7, Rec2 = 8, Rec3 = 9.5");
  q = Compra(&grilla);
  Precio(q);
  for (long c = 50; c <= 57; ++c) EXPECT_EQ(grilla.TextMatrix(1, c), std::to_string(c - 49)) << c;
  EXPECT_EQ(grilla.TextMatrix(1, 58), "9,5");
  EXPECT_EQ(grilla.TextMatrix(1, 47), "10");
  EXPECT_TRUE(guion.Cajas().empty());
}

// The window of Dto4 to Dto6 is judged by the server's clock, not by the document's date.
TEST_F(Compras, DiscountWindow) {
  // Dto4 of 50 halves the 855 only with no dates at all or with the clock, 6 January at 09:30,
  // between both. A start without an end gives no discount, and an end of 6 January means
  // midnight, which has already passed.
  struct Caso {
    const char* desde;
    const char* hasta;
    long importe;
  } casos[] = {{"NULL", "NULL", 427},
               {"'2025-01-01'", "NULL", 855},
               {"'2025-01-01'", "'2025-01-31'", 427},
               {"'2025-01-07'", "'2025-01-31'", 855},
               {"'2025-01-01'", "'2025-01-06'", 855},
               {"'2025-01-31'", "'2025-01-01'", 855}};
  for (const Caso& c : casos) {
    Columnas(std::string("Dto4 = 50, FhDtoDesde = ") + c.desde + ", FhDtoHasta = " + c.hasta);
    Pedido q = Compra(&grilla);
    q.fecha = "01/03/2026";
    // The table stores whole numbers, so 427 stands for the expected 427.5.
    EXPECT_EQ(Precio(q), c.importe == 427 ? M("427.5") : Money::FromLong(c.importe)) << c.desde << " " << c.hasta;
    // The grid shows the discount even when the window keeps it out of the price.
    EXPECT_EQ(grilla.TextMatrix(1, 50), "50");
  }
}

TEST_F(Compras, StandingDiscountsUnlessSwitchedOff) {
  Columnas("Dto7 = 10");
  Pedido q = Compra(&grilla);
  // Dto7 needs no dates: 855 * 0.90 = 769.5.
  EXPECT_EQ(Precio(q), M("769.5"));
  q = Compra(&grilla);
  // The switch leaves out the discount of the list row but not the two from the grid, so the
  // result is 855 and not 1000.
  EXPECT_EQ(Precio(q, [](clsTotales& t) { t.NoCalculaDescuentos = true; }), Money::FromLong(855));
}

TEST_F(Compras, GrossListAmountAndNoGrid) {
  Clave("CompraImporteListaBruto", "SI");
  Pedido q = Compra(&grilla);
  // With this setting the gross amount is returned before any discount, the price with VAT stays 0
  // and the discount columns of the grid are not filled.
  EXPECT_EQ(Precio(q), Money::FromLong(1000));
  EXPECT_EQ(q.precioLista, Money::FromLong(1000));
  EXPECT_EQ(q.conIva, Money());
  EXPECT_EQ(grilla.TextMatrix(1, 50), "");

  Clave("CompraImporteListaBruto", std::nullopt);
  Columnas("Dto4 = 10");
  q = Compra(nullptr);
  // Without a grid its 10 and 5 are unknown, but the discount of the list row still applies: 1000
  // * 0.90 = 900, and 900 * 1.21 = 1089.
  EXPECT_EQ(Precio(q), Money::FromLong(900));
  EXPECT_EQ(q.conIva, Money::FromLong(1089));
  EXPECT_EQ(grilla.TextMatrix(1, 50), "");
}

// A failing step asks the operator: 5 goes on with the next step, any other answer returns the
// amount reached so far. Here the conversion into pesos overflows the money range.
TEST_F(Lista, FailuresGoToTheErrorDialog) {
  // At the quote of 1032.5 this price would be about 1.25e15, while a Money ends near 9.2e14, so
  // the conversion step is the one that fails.
  Fila("90", "V", kArticulo, "PRECIO1 = 1210000000000, IdMoneda = '   2', ConIva = 1");
  guion.Responder(vb::Ignore);
  Pedido q{.lista = "90", .clase = 1};
  Precio(q);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - ImporteLista");
  EXPECT_EQ(guion.Ultima().estilo, vb::AbortRetryIgnore + vb::Critical);
  // After Ignore the VAT step still runs, on the price that was not converted, which is why the
  // price with VAT equals the list price.
  EXPECT_TRUE(q.tieneIva);
  EXPECT_EQ(q.conIva, Money::FromLong(1210000000000));

  guion.Responder(vb::Abort);
  Pedido abandona{.lista = "90", .clase = 1};
  // After Abort the price reached before the conversion is returned and the VAT step is skipped,
  // so the flag keeps its initial false.
  EXPECT_EQ(Precio(abandona), Money::FromLong(1210000000000));
  EXPECT_FALSE(abandona.tieneIva);
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

}  // namespace
