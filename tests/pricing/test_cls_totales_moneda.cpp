// Currency conversion on the demo database (quotes of the business days from 02/01/2025)
// with the server clock fixed.
#include <gtest/gtest.h>

#include <string>

#include "common/ado/funciones.h"
#include "common/regional.h"
#include "pricing/cls_totales.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;

namespace {

Money M(const char* t) { return *Money::Parse(t); }

struct Moneda : BaseDll {
  Fecha ahora = Fecha::Crear(2025, 1, 6, 9, 30, 0);

  Moneda() {
    FijarRegionalArgentina();
    ado::SetRelojServidor([this] { return ahora; });
    Demo();
  }
  ~Moneda() override { ado::SetRelojServidor({}); }

  static long Uno(const std::string& sql) { return Contar(gDbDll(), sql); }

  // The arguments of one call, preset to values the method must either keep or replace.
  struct Llamada {
    Money importe = Money::FromLong(100);
    bool error = false;
    std::string moneda;
    Money cotizacion = Money::FromLong(-1);
    int32_t id = 77;
    std::string fecha;
    Money resultado;
  };
  static Llamada Convertir(std::string moneda, Money cotizacion, std::string fecha) {
    Llamada l;
    l.moneda = std::move(moneda);
    l.cotizacion = cotizacion;
    l.fecha = std::move(fecha);
    clsTotales t;
    l.resultado = t.ImporteMoneda(l.importe, l.error, l.moneda, l.cotizacion, l.id, l.fecha);
    return l;
  }
};

// Without the quote tables any lookup would fail with an unexpected box.
TEST_F(Moneda, LocalCurrencyOrAGivenQuoteNeedNoLookup) {
  gDbDll().gCnn.Execute("DROP TABLE TA_COTIZACION");
  gDbDll().gCnn.Execute("DROP TABLE TA_MONEDAS");
  for (const char* local : {"1", " 1 "}) {
    Llamada l = Convertir(local, Money::FromLong(55), "02/01/2025");
    EXPECT_EQ(l.resultado, Money::FromLong(100)) << local;
    EXPECT_EQ(l.cotizacion, Money::FromLong(1)) << local;
    EXPECT_EQ(l.id, 77) << local;
    EXPECT_FALSE(l.error) << local;
    EXPECT_EQ(l.fecha, "02/01/2025");
  }
  Llamada l = Convertir("2", Money::FromLong(1000), "02/01/2025");
  EXPECT_EQ(l.resultado, Money::FromLong(100000));
  EXPECT_EQ(l.cotizacion, Money::FromLong(1000));
  EXPECT_EQ(l.id, 77);
  EXPECT_FALSE(l.error);

  clsTotales t;
  bool error = false;
  EXPECT_EQ(t.ImporteMoneda(M("12.5"), error), M("12.5"));  // the defaults: local currency
  EXPECT_TRUE(guion.Cajas().empty());
}

// The statement compares the "dd/mm/yyyy" text with the stored date and time.
TEST_F(Moneda, StoredQuoteOfTheDay) {
  const long id = Uno("SELECT id FROM TA_COTIZACION WHERE FECHA_HORA = '2025-01-02 00:00:00'");
  Llamada l = Convertir(" 2", Money::FromLong(-1), "02/01/2025");
  EXPECT_EQ(l.resultado, Money::FromLong(103250));
  EXPECT_EQ(l.cotizacion, M("1032.5"));
  EXPECT_EQ(l.id, id);
  EXPECT_FALSE(l.error);
  EXPECT_EQ(l.moneda, " 2");  // the code is trimmed for use only

  l = Convertir("5", Money::FromLong(-1), "03/01/2025");
  EXPECT_EQ(l.cotizacion, M("1216.5"));
  EXPECT_EQ(l.resultado, Money::FromLong(121650));
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Moneda, StoredZeroOrEmptyQuoteConvertsAtOne) {
  gDbDll().gCnn.Execute("UPDATE TA_COTIZACION SET moneda3 = 0, moneda4 = NULL WHERE FECHA_HORA = '2025-01-02'");
  for (const char* moneda : {"3", "4"}) {
    Llamada l = Convertir(moneda, Money::FromLong(-1), "02/01/2025");
    EXPECT_EQ(l.resultado, Money::FromLong(100)) << moneda;
    EXPECT_EQ(l.cotizacion, Money::FromLong(1)) << moneda;
    EXPECT_NE(l.id, 77) << moneda;
  }
}

// A Saturday has no row; neither has a text that is no date, nor one that tries to widen the
// condition: nothing is converted silently.
TEST_F(Moneda, NoRowForTheDateGivesTheMessageAndZero) {
  for (const char* fecha : {"04/01/2025", "x", "02/01/2025' OR '1'='1"}) {
    guion.Responder(vb::OK);
    Llamada l = Convertir("2", Money::FromLong(-1), fecha);
    EXPECT_EQ(l.resultado, Money()) << fecha;
    EXPECT_TRUE(l.error) << fecha;
    EXPECT_EQ(l.id, 0) << fecha;
    EXPECT_EQ(l.cotizacion, Money::FromLong(-1)) << fecha;
    EXPECT_EQ(guion.Ultima().prompt, "No se ha informado la cotización de Dólares, para el dia " + std::string(fecha) +
                                         " por favor carguelo y vuelvalo a intentar!!!");
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador!!!");
    EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Critical);
  }
  EXPECT_EQ(guion.Cajas().size(), 3u);
}

// A blank date becomes the server's date and time, which only a row stored at that instant matches.
TEST_F(Moneda, BlankDateIsTheServerClock) {
  Llamada l = Convertir("1", Money::FromLong(-1), "  ");
  EXPECT_EQ(l.fecha, "06/01/2025 09:30:00");
  EXPECT_EQ(l.resultado, Money::FromLong(100));

  guion.Responder(vb::OK);
  l = Convertir("2", Money::FromLong(-1), "");
  EXPECT_EQ(l.fecha, "06/01/2025 09:30:00");
  EXPECT_TRUE(l.error);
  EXPECT_NE(guion.Ultima().prompt.find("para el dia 06/01/2025 09:30:00 por favor"), std::string::npos);

  ahora = Fecha::Crear(2025, 1, 6);
  l = Convertir("2", Money::FromLong(-1), "");
  EXPECT_EQ(l.fecha, "06/01/2025");
  EXPECT_EQ(l.cotizacion, M("1037.5"));
  EXPECT_FALSE(l.error);
}

// A code without a quote column reaches the caller's handler; nothing is shown here.
TEST_F(Moneda, CurrencyWithoutAQuoteColumnRaises) {
  clsTotales t;
  bool error = false;
  std::string moneda = "7", fecha = "02/01/2025";
  Money cotizacion = Money::FromLong(-1);
  int32_t id = 0;
  EXPECT_EQ(NumeroError([&] { t.ImporteMoneda(Money::FromLong(1), error, moneda, cotizacion, id, fecha); }), 3265);
  EXPECT_FALSE(error);
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
