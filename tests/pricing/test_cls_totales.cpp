// The engine object on the demo database: settings, VAT rates by company condition and
// program, Inicializa, the money arithmetic, VAT by invoice letter and the VAT surcharge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "common/programa.h"
#include "common/regional.h"
#include "pricing/cls_totales.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"
#include "tests/pricing/totales_simulado.h"

using namespace kes;
using namespace kes::test;

namespace {

// Names of the yes/no settings, used both as configuration keys and as labels in failure messages.
// The array inside Bandera pairs with this one by position, so a new setting goes into both at the
// same index, and it also raises the count of reads expected by the failing-configuration test.
constexpr const char* kBanderas[] = {"UsaMultiplesDescuentosCompras", "Clase2ConIVA",       "MaestroArticuloConIVA",
                                     "CompraSoloLoDeLista",           "PreciosFinales",     "PreciosFinalesPerc",
                                     "PreciosFinalesNeto",            "CompraImporteListaBruto"};

// The result of Parse is dereferenced unchecked, so the text has to be a valid amount. Amounts are
// written as text with a decimal point, which states results such as 82.6446 to the last decimal.
Money M(const char* t) { return *Money::Parse(t); }

// Fixture that gives each test the demo database, the Argentine regional settings and a TEMP
// folder of its own. The engine reads its settings and rates while it is being constructed, so a
// test stores its keys with Clave first and creates clsTotales afterwards.
struct Totales : BaseDll {
  std::optional<std::string> temp_previo;

  Totales() {
    // The value is copied into a string before setenv runs, because the pointer from getenv may
    // stop being valid once the environment changes. An empty optional records that the variable
    // did not exist.
    if (const char* t = std::getenv("TEMP")) temp_previo = t;
    setenv("TEMP", carpeta.Ruta().string().c_str(), 1);  // the general dialog's log
    FijarRegionalArgentina();
    Demo();
  }
  ~Totales() override {
    // A variable that was absent is removed again instead of being left empty, so tests that run
    // later in the process find the environment as it was.
    if (temp_previo) setenv("TEMP", temp_previo->c_str(), 1);
    else unsetenv("TEMP");
  }

  // Sets the configuration value of the key as stored (nullopt: no row).
  void Clave(const std::string& clave, const std::optional<std::string>& valor) {
    auto& cn = gDbDll().gCnn;
    // The old row is deleted first, so the key ends with one row at most; with nullopt nothing is
    // inserted and the key is really missing, which is a different case from an empty value.
    cn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    if (valor)
      cn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', '" + clave +
                 "', '" + *valor + "', 0)");
  }

  // Turns a key name into the matching field of the loaded configuration. An unknown name records
  // a failure and returns false, and the calling test goes on.
  static bool Bandera(const clsTotales& t, const std::string& clave) {
    const auto& c = t.Configuracion();
    // Same order as kBanderas: the index found for the name there selects the value here.
    const bool valores[] = {c.cfgUsaMultiplesDescuentosCompras, c.cfgClase2ConIVA,        c.cfgMaestroArticuloConIVA,
                            c.cfgCompraSoloLoDeLista,           c.cfgPreciosFinales,      c.cfgPreciosFinalesPerc,
                            c.cfgPreciosFinalesNeto,            c.cfgCompraImporteListaBruto};
    for (size_t i = 0; i < std::size(kBanderas); ++i)
      if (clave == kBanderas[i]) return valores[i];
    ADD_FAILURE() << clave;
    return false;
  }
};

}  // namespace

TEST_F(Totales, TheDemoSettingsLeaveEverythingOffAndTheRatesConfigured) {
  clsTotales t;
  for (const char* b : kBanderas) EXPECT_FALSE(Bandera(t, b)) << b;
  EXPECT_EQ(t.Configuracion().cfgClasePrecioOferta, 0);
  // Both rates come from the database, from the keys PIVA and PIVARec, and are already loaded by
  // the constructor, without a call to Inicializa.
  EXPECT_EQ(t.gAlicIVA, 21.0);
  EXPECT_EQ(t.gAlicIvaRec, 10.5);
  EXPECT_EQ(t.MpNombreEfectivo, "");
  EXPECT_EQ(t.MpNombreTarjeta, "");
  // FrmMvVTotalesActual only looks at the current dialog, while FrmMvVTotales() creates one when
  // there is none, so the check has to use the former.
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);  // no dialog until it is used
}

TEST_F(Totales, MoneyArithmetic) {
  clsTotales t;
  // Each row keeps its call as a function next to its text, so methods with different arguments
  // share one loop. Results are held to four decimals: 0.0001 plus 21 % is 0.000121 and stays
  // 0.0001, 100 / 1.21 gives 82.6446, and 33.33 % of 33.33 is 11.108889, which becomes 11.1089.
  struct Caso {
    const char* nombre;
    std::function<Money()> calcular;
    const char* esperado;
  } casos[] = {
      {"ImporteConIva(100, 21)", [&] { return t.ImporteConIva(M("100"), 21); }, "121"},
      {"ImporteConIva(0.0001, 21)", [&] { return t.ImporteConIva(M("0.0001"), 21); }, "0.0001"},
      {"ImporteSinAlicIva(121, 21)", [&] { return t.ImporteSinAlicIva(M("121"), 21); }, "100"},
      {"ImporteSinAlicIva(100, 21)", [&] { return t.ImporteSinAlicIva(M("100"), 21); }, "82.6446"},
      {"ImporteSinAlicIva(100, 0)", [&] { return t.ImporteSinAlicIva(M("100"), 0); }, "100"},
      {"ImportePorcentajeDto(0, 10)", [&] { return t.ImportePorcentajeDto(M("0"), 10); }, "0"},
      {"ImportePorcentajeDto(100, 0)", [&] { return t.ImportePorcentajeDto(M("100"), 0); }, "0"},
      {"ImportePorcentajeDto(100, 10)", [&] { return t.ImportePorcentajeDto(M("100"), 10); }, "10"},
      {"ImportePorcentajeDto(33.33, 33.33)", [&] { return t.ImportePorcentajeDto(M("33.33"), 33.33); }, "11.1089"},
      {"ImporteMenosPorcDto(100, 0)", [&] { return t.ImporteMenosPorcDto(M("100"), 0); }, "100"},
      {"ImporteMenosPorcDto(100, 10)", [&] { return t.ImporteMenosPorcDto(M("100"), 10); }, "90"},
      {"ImporteMenosPorcDto(0, 10)", [&] { return t.ImporteMenosPorcDto(M("0"), 10); }, "0"},
  };
  for (auto& c : casos) EXPECT_EQ(c.calcular(), M(c.esperado)) << c.nombre;
  // Without a rate the method takes gAlicIVA, here 21. It returns a double and not a Money, so the
  // VAT of 0.0001 survives as 0.000021, a figure that four decimals would turn into 0.
  EXPECT_EQ(t.ImporteIVA(M("100")), 21.0);
  EXPECT_EQ(t.ImporteIVA(M("100"), 10.5), 10.5);
  EXPECT_EQ(t.ImporteIVA(M("0.0001"), 21), 0.0001 * 21 / 100);  // not rounded
}

TEST_F(Totales, DivisionByZeroAndAmountsOutOfRangeRaiseErrors) {
  clsTotales t;
  // The largest amount that Money can hold, so adding any VAT to it must leave the range.
  const Money tope = Money::Raw(std::numeric_limits<int64_t>::max());
  // Taking VAT out divides by 1 + rate / 100, and a rate of -100 makes that divisor exactly 0.
  EXPECT_EQ(NumeroError([&] { t.ImporteSinAlicIva(M("100"), -100); }), err::DivisionByZero);
  // Here the divisor is about 1e-15 and not 0, so the division itself works, but the quotient of
  // about 1e17 does not fit in a Money. The error is therefore an overflow and not a division by
  // zero.
  EXPECT_EQ(NumeroError([&] { t.ImporteSinAlicIva(M("100"), -99.9999999999999); }), err::Overflow);
  EXPECT_EQ(NumeroError([&] { t.ImporteSinAlicIva(M("100"), std::nan("")); }), err::Overflow);
  EXPECT_EQ(NumeroError([&] { t.ImporteConIva(tope, 21); }), err::Overflow);
  EXPECT_EQ(NumeroError([&] { t.ImporteMenosPorcDto(M("100"), -1e300); }), err::Overflow);
  // This result is a double, so it takes both extremes to overflow: an amount near 9.2e14 times
  // 1e300 passes the largest double, about 1.8e308.
  EXPECT_EQ(NumeroError([&] { t.ImporteIVA(tope, 1e300); }), err::Overflow);
  // The letter is passed by reference and may be rewritten, so the call needs a variable. Letter B
  // without exemptions is a case that really divides by the rate.
  std::string b = "B";
  EXPECT_EQ(NumeroError([&] { t.ImporteSinIvaSegunLetra(M("100"), b, false, false, -100); }), err::DivisionByZero);
}

// Conditions 5 and 7 bring both rates to 0, also when text follows the number as in "5 - Exento",
// while 1 and 6 keep 21 and 10.5. The program V_MV_ABASTO, in upper or lower case, and purchases
// keep the rates even under those conditions.
TEST_F(Totales, CompanyVatConditionProgramAndPurchasesDecideTheRates) {
  struct Caso {
    const char* programa;
    const char* condicion;
    bool proveedores;  // set before Inicializa
    double iva, rec;
  } casos[] = {
      {"LABORES", "1", false, 21, 10.5},
      {"LABORES", "5", false, 0, 0},
      {"LABORES", "7", false, 0, 0},
      {"LABORES", "5 - Exento", false, 0, 0},
      {"LABORES", "6", false, 21, 10.5},
      {"V_MV_ABASTO", "5", false, 21, 10.5},
      {"v_mv_abasto", "7", false, 21, 10.5},
      {"LABORES", "5", true, 21, 10.5},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.programa) + " " + c.condicion + (c.proveedores ? " purchases" : ""));
    // The program name and the condition are in place before the engine is built, so construction
    // and Inicializa both work with the values of this row.
    programa::SetNombre(c.programa);
    Clave("CONDIVAEMPRESA", c.condicion);
    clsTotales t;
    // The purchases flag is a field of the built engine, so Inicializa has to run after it is set.
    // With condition 5 that call must end at 0 and 0 for sales, but at 21 and 10.5 for purchases.
    t.mEsProveedores = c.proveedores;
    t.Inicializa();
    EXPECT_EQ(t.gAlicIVA, c.iva);
    EXPECT_EQ(t.gAlicIvaRec, c.rec);
    // The VAT on 100 equals the rate itself, which shows that the default rate of ImporteIVA
    // follows what Inicializa decided.
    EXPECT_EQ(t.ImporteIVA(M("100")), c.iva);
  }
}

// The comparison ignores case but not blanks: "si" turns a flag on, while " SI" and "SI " leave it
// off, just like an empty or missing value.
TEST_F(Totales, AFlagIsOnOnlyForTheWholeValueSi) {
  const std::pair<std::optional<std::string>, bool> valores[] = {
      {"SI", true}, {"si", true}, {"Si", true}, {" SI", false}, {"SI ", false},
      {"S", false}, {"NO", false}, {"", false}, {std::nullopt, false},
  };
  for (auto& [valor, encendida] : valores) {
    SCOPED_TRACE(valor ? "'" + *valor + "'" : "missing");
    // One value goes into all the flags at once, and a new engine is built for it because a living
    // one keeps the settings it loaded.
    for (const char* b : kBanderas) Clave(b, valor);
    clsTotales t;
    for (const char* b : kBanderas) EXPECT_EQ(Bandera(t, b), encendida) << b;
  }
}

// Reading stops at the first character that is not part of a number, after skipping leading
// blanks, and halves go to the even neighbour: "2.5" gives 2 while "3.5 oferta" gives 4. Text
// without a number and a missing key both give 0.
TEST_F(Totales, TheOfferClassIsTheLeadingNumberRounded) {
  const std::pair<std::optional<std::string>, int> valores[] = {
      {"3", 3}, {"2.5", 2}, {"3.5 oferta", 4}, {" 7", 7}, {"abc", 0}, {std::nullopt, 0},
  };
  for (auto& [valor, clase] : valores) {
    SCOPED_TRACE(valor.value_or("missing"));
    Clave("ClasePrecioOferta", valor);
    EXPECT_EQ(clsTotales().Configuracion().cfgClasePrecioOferta, clase);
  }
}

// Two program names force final prices on even against a stored NO, and V_MV_ABASTO forces them
// off against a stored SI. Names are compared whole and without regard to case, so V_MV_MOSTRADORC
// is not taken for V_MV_MOSTRADOR and follows the key.
TEST_F(Totales, TheProgramOverridesFinalPrices) {
  const std::tuple<const char*, std::optional<std::string>, bool> casos[] = {
      {"V_MV_MOSTRADOR", std::nullopt, true}, {"v_mv_mostradorb", "NO", true}, {"V_MV_ABASTO", "SI", false},
      {"LABORES", "SI", true},                {"LABORES", std::nullopt, false}, {"V_MV_MOSTRADORC", std::nullopt, false},
  };
  for (auto& [nombre, valor, finales] : casos) {
    SCOPED_TRACE(nombre);
    programa::SetNombre(nombre);
    Clave("PreciosFinales", valor);
    EXPECT_EQ(clsTotales().Configuracion().cfgPreciosFinales, finales);
  }
}

TEST_F(Totales, ARateThatIsNoNumberStopsTheConstruction) {
  for (const char* clave : {"PIVA", "PIVARec"}) {
    SCOPED_TRACE(clave);
    // Both keys get a valid number again before one is spoiled. Otherwise the second pass would
    // still find "veintiuno" in PIVA and could fail on that key instead of PIVARec.
    Clave("PIVA", "21");
    Clave("PIVARec", "10.5");
    Clave(clave, "veintiuno");
    try {
      clsTotales t;
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number, err::TypeMismatch);
      // The description has to contain the key, since the error number is the same for both rates.
      EXPECT_NE(e.Description.find(clave), std::string::npos) << e.Description;
    }
  }
  Clave("PIVARec", std::nullopt);
  Clave("PIVA", std::nullopt);
  clsTotales t;  // a missing key gives 0
  EXPECT_EQ(t.gAlicIVA, 0);
  EXPECT_EQ(t.gAlicIvaRec, 0);
}

TEST_F(Totales, AFailingConfigurationShowsItsDialogAndLeavesTheSettingsOff) {
  // Everything is stored as on, and the offer class as 3, so that the values found off at the end
  // can only come from the failed reads.
  for (const char* b : kBanderas) Clave(b, "SI");
  Clave("ClasePrecioOferta", "3");
  gTablaConfig = "NO_EXISTE";
  constexpr int kLecturas = 12;  // offer class, three VAT keys, eight flags
  // Each of the 12 reads shows two dialogs, so 24 answers are queued. This must happen before the
  // constructor, which is where the reads take place.
  for (int i = 0; i < 2 * kLecturas; ++i) guion.Responder(vb::Abort);  // the opening's dialog, then Cfg's
  clsTotales t;
  // The table name is a global, so it is put back as soon as the engine exists, ahead of the
  // checks.
  gTablaConfig.clear();
  EXPECT_EQ(guion.Cajas().size(), 2u * kLecturas);
  for (const char* b : kBanderas) EXPECT_FALSE(Bandera(t, b)) << b;
  EXPECT_EQ(t.Configuracion().cfgClasePrecioOferta, 0);
  EXPECT_EQ(t.gAlicIVA, 0);
}

TEST_F(Totales, InicializaClearsTheTotalsAndKeepsTheRest) {
  clsTotales t;
  // Pointers to members let one loop fill and check each group. A new total of the engine belongs
  // in this list if Inicializa clears it, or in `guardados` if it has to survive.
  Money clsTotales::*borrados[] = {
      &clsTotales::mImporteFCAnticipo,  &clsTotales::mImporteDescuento,   &clsTotales::mImporteDescuento1,
      &clsTotales::mImporteDescuento2,  &clsTotales::mImporteDescuento3,  &clsTotales::mSubtotal,
      &clsTotales::mImporteIVA,         &clsTotales::mImporteIVARec,      &clsTotales::mImporteIVA2,
      &clsTotales::mImporteIVA3,        &clsTotales::mImporteNetoDelIVA,  &clsTotales::mImporteNetoDelIVA1,
      &clsTotales::mImporteNetoDelIVA2, &clsTotales::mImporteNetoDelIVA3, &clsTotales::mImporteIVAInsumos,
      &clsTotales::mImporteIVAOtros,    &clsTotales::mPercepcionIVA,      &clsTotales::mPercepcionOTRAS,
      &clsTotales::mPercepcionIBrutos,  &clsTotales::mPercepcionGanancias, &clsTotales::mRetencionGanancias,
      &clsTotales::mImpuestoInterno,    &clsTotales::mImpuestoITC,        &clsTotales::mNetoGravado,
      &clsTotales::mNetoNoGravado,      &clsTotales::mNetoNOGravadoInsumos, &clsTotales::mTotal,
      &clsTotales::mServiciosSinIVA,    &clsTotales::mRepuestosSinIVA,    &clsTotales::mOtrosSinIVA,
      &clsTotales::mTotalM3,            &clsTotales::mTotalBL,            &clsTotales::mTotalKG,
  };
  Money clsTotales::*guardados[] = {
      &clsTotales::mTotalCobrarComanda, &clsTotales::mNetoGravado1CDto, &clsTotales::mNetoGravado2CDto,
      &clsTotales::mNetoGravado3CDto,   &clsTotales::mTotalDebitos,     &clsTotales::mTotalCobrado,
      &clsTotales::mTotalCreditos,      &clsTotales::mTotalDescuentos,  &clsTotales::mTotalRetGan,
      &clsTotales::mTotalAnticipo,      &clsTotales::mPorcentajeRetIB,  &clsTotales::MImpMDescuento1,
      &clsTotales::MImpMDescuento5,     &clsTotales::mCotizacion,
  };
  double clsTotales::*descuentos[] = {&clsTotales::mDescuento, &clsTotales::mDescuento1, &clsTotales::mDescuento2,
                                      &clsTotales::mDescuento3};
  // Every listed field gets a value other than zero first, since a field that was already zero
  // would pass without having been cleared. The kept fields use 7 and the cleared ones 12.5, so
  // the two groups cannot be confused.
  for (auto m : borrados) t.*m = M("12.5");
  for (auto m : guardados) t.*m = M("7");
  for (auto m : descuentos) t.*m = 5;
  t.mCtaPercepcionesOTRAS = "21010101";
  t.mTc = "FC";
  t.mLetra = "A";
  t.MPorcMDescuento1 = 3;
  t.mEsModificacion = true;
  t.mTienePagos = true;
  t.Inicializa();
  for (auto m : borrados) EXPECT_EQ(t.*m, Money());
  for (auto m : descuentos) EXPECT_EQ(t.*m, 0.0);
  EXPECT_EQ(t.mCtaPercepcionesOTRAS, "");
  for (auto m : guardados) EXPECT_EQ(t.*m, M("7"));
  EXPECT_EQ(t.mTc, "FC");
  EXPECT_EQ(t.mLetra, "A");
  EXPECT_EQ(t.MPorcMDescuento1, 3.0);
  EXPECT_TRUE(t.mEsModificacion);
  EXPECT_TRUE(t.mTienePagos);
}

// For letters B and C the price includes VAT and 121 / 1.21 gives 100; for A it is already net and
// stays 121. Final prices turn A or an empty letter into B, and the caller sees that change. An
// exempt line or final net prices leave the amount alone, and so does an exempt customer, unless
// final prices are on.
TEST_F(Totales, PriceWithoutVatByInvoiceLetter) {
  struct Caso {
    const char* nombre;
    bool finales, neto;
    const char* letra;
    bool exento, cliente_exento;
    const char* esperado;
    const char* letra_despues;
  } casos[] = {
      {"A with final prices", true, false, "A", false, false, "100", "B"},
      {"A without final prices", false, false, "A", false, false, "121", "A"},
      {"lower-case b", false, false, "b", false, false, "100", "b"},
      {"C", false, false, "C", false, false, "100", "C"},
      {"B exempt", false, false, "B", true, false, "121", "B"},
      {"B with final net prices", false, true, "B", false, false, "121", "B"},
      {"B exempt customer", false, false, "B", false, true, "121", "B"},
      {"B exempt customer with final prices", true, false, "B", false, true, "100", "B"},
      {"empty letter with final prices", true, false, "", false, false, "100", "B"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Clave("PreciosFinales", c.finales ? "SI" : "NO");
    Clave("PreciosFinalesNeto", c.neto ? "SI" : "NO");
    clsTotales t;
    // The letter is copied into a variable because the method writes the letter it applied back
    // through the reference; a lower-case b is accepted and returned as it came.
    std::string letra = c.letra;
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("121"), letra, c.exento, c.cliente_exento), M(c.esperado));
    EXPECT_EQ(letra, c.letra_despues);
  }
}

TEST_F(Totales, PriceWithoutVatReadsTheRateAgainOnEveryCall) {
  clsTotales t;
  // The key changes after the engine was built, so 110.5 / 1.105 = 100 is only reached if the call
  // reads PIVA again. It also stores the new rate in gAlicIVA.
  Clave("PIVA", "10.5");
  std::string letra = "B";
  EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("110.5"), letra), M("100"));
  EXPECT_EQ(t.gAlicIVA, 10.5);
  // A rate given by the caller wins over the stored 10.5: 127 / 1.27 = 100.
  EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("127"), letra, false, false, 27), M("100"));
}

// Only letter B, in either case, adds VAT; A and C return the 100 unchanged. A rate of 0 stands
// for the general 21, and 10.5 gives 110.5. The exempt customer stops the VAT, but the first
// exempt flag does not: that row still expects 121.
TEST_F(Totales, PriceWithVatByInvoiceLetter) {
  clsTotales t;
  struct Caso {
    const char* letra;
    bool exento, cliente_exento;
    double alic;
    const char* esperado;
  } casos[] = {
      {"C", false, false, 0, "100"}, {"B", false, false, 0, "121"},   {"b", false, false, 0, "121"},
      {"A", false, false, 0, "100"}, {"B", false, true, 0, "100"},    {"B", true, false, 0, "121"},
      {"B", false, false, 10.5, "110.5"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.letra) + (c.exento ? " exempt" : "") + (c.cliente_exento ? " exempt customer" : ""));
    const std::string letra = c.letra;
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), letra, c.exento, c.cliente_exento, c.alic), M(c.esperado));
  }
}

// The surcharge applies to conditions 2 and 6, compared exactly, so " 2" gets none. A rate of 0
// stands for the configured 10.5, but a tiny one such as 0.0001 is used as given: 100 * 0.0001 /
// 100 = 0.0001.
TEST_F(Totales, VatSurchargeDependsOnTheDialogsCondition) {
  struct Caso {
    const char* condicion;
    const char* alicuota;
    const char* esperado;
  } casos[] = {
      {"1", "0", "0"}, {"2", "0", "10.5"}, {"6", "0", "10.5"}, {"2", "5", "5"},
      {"1", "5", "0"}, {"", "0", "0"},     {" 2", "0", "0"},   {"6", "0.0001", "0.0001"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(std::string("'") + c.condicion + "' " + c.alicuota);
    clsTotales t;
    t.FrmMvVTotales().pCondicionIVA = c.condicion;
    EXPECT_EQ(t.ImporteIVAREC(M("100"), M(c.alicuota)), M(c.esperado));
  }
  clsTotales nuevo;  // its dialog was never used
  EXPECT_EQ(nuevo.ImporteIVAREC(M("100")), Money());
  // Asking for the surcharge reads the condition from the dialog, so the call itself creates one
  // where there was none.
  EXPECT_NE(nuevo.FrmMvVTotalesActual(), nullptr);
}

TEST_F(Totales, TheDialogIsMadeByTheFactoryOnFirstUseAndCanBeReplacedOrCleared) {
  // The factory counts the dialogs it makes. The count is still 0 after the engine is built, which
  // proves that construction alone asks for none.
  FabricaTotalesSimulada fabrica;
  clsTotales t;
  EXPECT_EQ(fabrica.Creados, 0);
  FrmMvVentasTotales& d = t.FrmMvVTotales();
  EXPECT_EQ(&t.FrmMvVTotales(), &d);
  EXPECT_EQ(fabrica.Creados, 1);
  EXPECT_NE(dynamic_cast<FrmMvVentasTotalesSimulado*>(&d), nullptr);
  auto otro = std::make_unique<FrmMvVentasTotales>();
  // The address is taken before the move, which hands ownership to the engine and leaves `otro`
  // empty. The earlier reference `d` must not be used after the replacement.
  auto* p = otro.get();
  t.FrmMvVTotales(std::move(otro));
  EXPECT_EQ(t.FrmMvVTotalesActual(), p);
  t.FrmMvVTotales(nullptr);
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
  // After clearing with null, the next use asks the factory again. The count is 2 and not 3
  // because the replacement dialog was made by the test itself.
  t.FrmMvVTotales();
  EXPECT_EQ(fabrica.Creados, 2);
}
