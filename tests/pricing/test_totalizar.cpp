// Document totalization in only-totals mode: the three grid passes, the rate slots, unit
// totals, the results of the short modes and failures through ManejaError.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <string>

#include "common/mensajes.h"
#include "tests/pricing/base_totalizar.h"

using namespace kes;
using namespace kes::test;

namespace {

using Totalizar = BaseTotalizar;

}  // namespace

TEST_F(Totalizar, EmptyDocumentsGiveZeroTotalsAndTheDialogIsMadeButNeverShown) {
  GrillaMemoria s = Servicios(), a = Articulos(), o = Otros();
  struct Caso {
    const char* nombre;
    Grilla *g1, *g2, *g3;
  } casos[] = {{"absent grids", nullptr, nullptr, nullptr}, {"empty grids", &s, &a, &o}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    clsTotales t;
    t.apTC = "FC";
    t.apCpte = "0001-00000125";
    // Leftovers of an earlier use, set so that the zeros below prove that the call resets them.
    t.mTotal = t.mTotalM3 = t.mImporteIVAInsumos = t.mPorcentajeRetIVA = M("9");
    t.mImprimirRecibo = t.mTienePagos = true;
    // The ninth argument asks for the dialog, while the last one limits the call to the totals.
    // The dialog is therefore made and given its data, but not shown.
    t.Totalizar(c.g1, c.g2, c.g3, "2", "A", false, false, false, true, "NOENVIADO", "", true);
    EXPECT_EQ(t.mTotal, Money());
    EXPECT_EQ(t.mServiciosSinIVA, Money());
    EXPECT_EQ(t.mRepuestosSinIVA, Money());
    EXPECT_EQ(t.mOtrosSinIVA, Money());
    EXPECT_EQ(t.mTotalDebitos, Money());
    EXPECT_EQ(t.mTotalM3, Money());
    EXPECT_EQ(t.mImporteIVAInsumos, Money());
    EXPECT_EQ(t.mPorcentajeRetIVA, Money());
    EXPECT_EQ(t.mAlicIVA, "0,00");
    EXPECT_FALSE(t.mImprimirRecibo);
    EXPECT_FALSE(t.mTienePagos);  // the dialog would have been shown
    ASSERT_NE(t.FrmMvVTotalesActual(), nullptr);
    EXPECT_EQ(t.FrmMvVTotalesActual()->apTC, "FC");
    EXPECT_EQ(t.FrmMvVTotalesActual()->apCpte, "0001-00000125");
    EXPECT_EQ(t.FrmMvVTotalesActual()->pCondicionIVA, "2");
  }
  // One dialog for each of the two calls.
  EXPECT_EQ(fabrica.Creados, 2);
  EXPECT_FALSE(Mostrado(*fabrica.Registro));
}

TEST_F(Totalizar, PaymentsAreKeptWhenTheDialogIsNotToBeShown) {
  clsTotales t;
  t.mTienePagos = true;
  // Same call with the ninth argument false: mTienePagos is cleared just when the dialog was asked
  // for.
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true);
  EXPECT_TRUE(t.mTienePagos);
}

TEST_F(Totalizar, RateSlotsFillInOrderOfFirstAppearanceAcrossThePasses) {
  clsTotales t;
  // Services run first, then articles, then other concepts, and a rate takes a slot when it first
  // appears. The 10,5 % of the articles joins the first service in slot 1, and the other concept
  // at 21 % joins the second service in slot 2.
  GrillaMemoria s = Servicios({Servicio("1:00", "100", "10,5"), Servicio("2:00", "100")});
  GrillaMemoria a = Articulos({Articulo("1", "100", "27"), Articulo("2", "50", "10,5"), Articulo("1", "100", "2,5")});
  GrillaMemoria o = Otros({Otro("100")});
  const TotalesDeTrabajo w = Trabajo(t, Documento(&s, &a, &o));
  EXPECT_EQ(w.lAlic1, 10.5f);
  EXPECT_EQ(w.lAlic2, 21.0f);  // the second service, at the general rate
  EXPECT_EQ(w.lAlic3, 27.0f);
  EXPECT_EQ(w.lImporteIVA1, M("21"));  // 10.5 + 10.5
  EXPECT_EQ(w.lNetoGravado1, M("200"));
  EXPECT_EQ(w.lImporteIVA2, M("63"));  // 42 + 21
  EXPECT_EQ(w.lNetoGravado2, M("300"));
  EXPECT_EQ(w.lImporteIVA3, M("27"));
  EXPECT_EQ(w.lNetoGravado3, M("100"));
  // The fourth rate counts in the totals and in no slot.
  EXPECT_EQ(w.lImporteIVA, M("113.5"));
  EXPECT_EQ(w.lNetoGravado, M("700"));
  EXPECT_EQ(w.lParcial, M("700"));
  EXPECT_EQ(t.mTotal, M("813.5"));
  // The rate handed over is that of the first slot.
  EXPECT_EQ(t.mAlicIVA, "10,50");
}

TEST_F(Totalizar, AServiceAtItsOwnRateCarriesTheSurchargeAtHalfOfIt) {
  clsTotales t;
  // The time is in hours and minutes: 1:30 at 1000 an hour makes 1500.
  GrillaMemoria s = Servicios({Servicio("1:30", "1000", "10,5")});
  const TotalesDeTrabajo w = Trabajo(t, Documento(&s, nullptr, nullptr, "A", "2"));
  EXPECT_EQ(w.lNetoGravado, M("1500"));
  EXPECT_EQ(w.lImporteIVA, M("157.5"));
  EXPECT_EQ(w.lImporteIVARec, M("78.75"));  // 5.25 %
  EXPECT_EQ(w.lAlic1, 10.5f);
  EXPECT_EQ(w.lImporteIVA1, M("157.5"));
  EXPECT_EQ(w.lImporteIvaServicios, M("157.5"));
  EXPECT_EQ(w.lNetoGravadoServicios, M("1500"));
  EXPECT_EQ(w.lServiciosSinIVA, M("1500"));
  // 1500 + 157.5 of VAT + 78.75 of surcharge.
  EXPECT_EQ(t.mTotal, M("1736.25"));
}

TEST_F(Totalizar, AServiceWithoutTimeOrPriceAddsNoVat) {
  struct Caso {
    const char* tiempo;
    const char* precio;
  } casos[] = {{"0:00", "1000"}, {"", "1000"}, {"-1:00", "1000"}, {"1:00", "0"}};
  // Zero, empty and negative times and a zero price must leave the rate slot free as well, or a
  // rate with no VAT behind it would be reported.
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.tiempo) + " x " + c.precio);
    clsTotales t;
    GrillaMemoria s = Servicios({Servicio(c.tiempo, c.precio)});
    const TotalesDeTrabajo w = Trabajo(t, Documento(&s, nullptr, nullptr, "A", "2"));
    EXPECT_EQ(w.lImporteIVA, Money());
    EXPECT_EQ(w.lImporteIVARec, Money());
    EXPECT_EQ(w.lAlic1, 0.0f);
    // Compared with the net as calculated, so the cases need no figure of their own.
    EXPECT_EQ(t.mTotal, w.lNetoGravado);
  }
}

TEST_F(Totalizar, ExemptServicesGoToTheUntaxedNet) {
  clsTotales t;
  Fila exenta = Servicio("1:00", "100");
  // Column 5 marks the service as exempt, and the blanks around the 1 do not matter.
  exenta[5] = " 1 ";
  GrillaMemoria s = Servicios({exenta, Servicio("1:00", "200"), {{0, "  "}, {2, "1:00"}, {6, "999"}}});
  TotalesDeTrabajo w = Trabajo(t, Documento(&s, nullptr, nullptr));
  EXPECT_EQ(w.lNetoNoGravado, M("100"));
  EXPECT_EQ(w.lNetoNOGravadoServicios, M("100"));
  EXPECT_EQ(w.lNetoGravado, M("200"));
  EXPECT_EQ(w.lImporteIVA, M("42"));
  EXPECT_EQ(w.lServiciosSinIVA, M("300"));  // the row without a code is skipped
  auto todo = Documento(&s, nullptr, nullptr);
  // The flag exempts the whole pass: the 200 that was taxed joins the 100, and no slot is filled.
  todo.ExIvaServicios = true;
  w = Trabajo(t, todo);
  EXPECT_EQ(w.lNetoNoGravado, M("300"));
  EXPECT_EQ(w.lImporteIVA, Money());
  EXPECT_EQ(w.lAlic1, 0.0f);
}

TEST_F(Totalizar, TheArticlesExemptionMarkIsItsLeadingNumber) {
  struct Caso {
    const char* marca;
    bool exento;
  } casos[] = {{"0", false}, {"", false}, {"1", true}, {"2", true}, {" 1 exento", true}};
  // The cell is read as a number and not compared as text: "2" and " 1 exento" exempt the article
  // just like "1", while an empty cell counts as 0.
  for (auto& c : casos) {
    SCOPED_TRACE(std::string("'") + c.marca + "'");
    clsTotales t;
    Fila f = Articulo("2", "100", "10,5");
    f[16] = c.marca;
    GrillaMemoria a = Articulos({f});
    const TotalesDeTrabajo w = Trabajo(t, Documento(nullptr, &a, nullptr));
    EXPECT_EQ(w.lImporteIVA, c.exento ? Money() : M("21"));
    EXPECT_EQ(w.lNetoGravado, c.exento ? Money() : M("200"));
    EXPECT_EQ(w.lNetoNoGravado, c.exento ? M("200") : Money());
    EXPECT_EQ(w.lAlic1, c.exento ? 0.0f : 10.5f);
    // The articles' own VAT matches the document's because there are no other rows.
    EXPECT_EQ(t.mImporteIVAInsumos, w.lImporteIVA);
  }
}

TEST_F(Totalizar, ALetterBArticleReconcilesNetAndVatWithTheFinalPrice) {
  clsTotales t;
  Fila f = Articulo("7", "82,64", "21");
  // Column 14 is the final price of a unit. VAT is 82.64 x 21 % x 7 = 121.4808, and the net is
  // what remains of 99.99 x 7 = 699.93, so that both add up exactly to the final price.
  f[14] = "99,99";
  GrillaMemoria a = Articulos({f});
  TotalesDeTrabajo w = Trabajo(t, Documento(nullptr, &a, nullptr, "B"));
  EXPECT_EQ(w.lImporteIVA, M("121.4808"));
  EXPECT_EQ(w.lNetoGravado, M("578.4492"));
  EXPECT_EQ(w.lNetoGravado1, M("578.4492"));
  EXPECT_EQ(w.lNetoGravadoInsumos, M("578.48"));  // the line amount, 82.64 x 7
  EXPECT_EQ(t.mTotal, M("699.93"));
  // Not on a letter-A document, nor with a discount, nor on the excluded voucher types.
  w = Trabajo(t, Documento(nullptr, &a, nullptr, "A"));
  EXPECT_EQ(w.lNetoGravado, M("578.48"));
  // The discount is set to 0 so that the voucher type alone prevents the reconciliation. "ncfp"
  // and "b" also show that case is ignored in both.
  a.TextMatrix(1, 11, "0");
  t.mTc = "ncfp";
  w = Trabajo(t, Documento(nullptr, &a, nullptr, "b"));
  EXPECT_EQ(w.lNetoGravado, M("578.48"));
  // Back to a voucher type that reconciles, so that the discount is now the one reason not to.
  t.mTc = "FC";
  a.TextMatrix(1, 11, "10");
  w = Trabajo(t, Documento(nullptr, &a, nullptr, "B"));
  EXPECT_EQ(w.lNetoGravado, M("520.632"));  // 74.376 x 7
}

TEST_F(Totalizar, ArticleTaxesDiscountsAndAdditionalAmounts) {
  clsTotales t;
  Fila f = Articulo("3", "100", "21");
  f[11] = "10";     // 90 a unit
  f[40] = "2,5";    // internal tax a unit
  f[93] = "1";      // ITC a unit
  f[96] = "15";     // additional amount of the row
  GrillaMemoria a = Articulos({f});
  TotalesDeTrabajo w = Trabajo(t, Documento(nullptr, &a, nullptr, "A", "6"));
  // VAT is taken on the discounted price: 90 x 21 % x 3.
  EXPECT_EQ(w.lImporteIVA, M("56.7"));
  EXPECT_EQ(w.lImporteIVARec, M("28.35"));  // 90 x 10.5 % x 3
  EXPECT_EQ(w.lImpuestoInterno, M("7.5"));
  EXPECT_EQ(w.lImpuestoITC, M("3"));
  // Three units at 90 plus the 15. The additional amount counts once for the row and is not
  // multiplied by the quantity.
  EXPECT_EQ(w.lParcial, M("285"));
  EXPECT_EQ(w.lRepuestosSinIVA, M("285"));
  EXPECT_EQ(w.lAdicionalArticulos, M("15"));
  EXPECT_EQ(w.lNetoGravado, M("285"));  // 270 + the additional amount
  EXPECT_EQ(w.lNetoGravadoInsumos, M("270"));
  // No taxed net: the additional amounts go to the untaxed net.
  a.TextMatrix(1, 16, "1");
  w = Trabajo(t, Documento(nullptr, &a, nullptr));
  EXPECT_EQ(w.lNetoGravado, Money());
  EXPECT_EQ(w.lNetoNoGravado, M("285"));
  EXPECT_EQ(w.lImporteIVA, Money());
}

TEST_F(Totalizar, UnitTotalsFollowTheConfiguredUnits) {
  Fila f1 = Articulo("2", "10"), f2 = Articulo("3,5", "10");
  // Columns 62, 63 and 64 hold the M3, BL and KG figures of a row. They are read without their
  // blanks and added up as they stand, not multiplied by the quantity.
  f1[62] = " 1,25 ";
  f1[63] = "4";
  f1[64] = "10";
  f2[62] = "0,75";
  f2[63] = " 6 ";
  f2[64] = "2,5";
  GrillaMemoria a = Articulos({f1, f2});
  clsTotales t;
  t.Totalizar(nullptr, &a, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true);
  EXPECT_EQ(t.mTotalM3, Money());
  // 2 + 3.5 units. The other two totals stay at zero while their units are not configured.
  EXPECT_EQ(t.mTotalBL, M("5.5"));  // without a package unit, the quantities
  EXPECT_EQ(t.mTotalKG, Money());
  gUnidadMedidaM3 = "M3";
  gUnidadMedidaBL = "BL";
  gUnidadMedidaKG = "KG";
  t.Totalizar(nullptr, &a, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true);
  EXPECT_EQ(t.mTotalM3, M("2"));
  EXPECT_EQ(t.mTotalBL, M("10"));
  EXPECT_EQ(t.mTotalKG, M("12.5"));
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true);
  EXPECT_EQ(t.mTotalM3, Money());  // always the last call's articles
}

TEST_F(Totalizar, OtherConceptsPerceptionRowsAndTheSurchargeAccount) {
  clsTotales t;
  // Rows typed RB or RI are perceptions, in either case and with blanks, and stay out of the net
  // even with an account, as the 200 does. The 50 without a code counts for the card surcharge but
  // not for the net, which is just the last 100 of account 43101.
  GrillaMemoria o = Otros({Otro("15", "", "rb"), Otro("7", "", "RI"), Otro("50", " 43101 ", "", ""),
                           Otro("100", "43101"), Otro("200", "4101", " Ri ")});
  const TotalesDeTrabajo w = Trabajo(t, Documento(nullptr, nullptr, &o));
  EXPECT_EQ(w.lPercepcionIB, M("15"));
  EXPECT_EQ(w.lPercepcionIVA, M("207"));
  EXPECT_EQ(w.lRecargoTarjeta, M("150"));  // also the row without a code
  EXPECT_EQ(w.lOtrosSinIVA, M("100"));
  EXPECT_EQ(w.lNetoGravado, M("100"));
  EXPECT_EQ(w.lImporteIVA, M("21"));
  EXPECT_EQ(t.mImporteIVAOtros, M("21"));
  EXPECT_EQ(t.mTotal, M("343"));  // 121 + 15 + 207
  EXPECT_EQ(t.mOtrosSinIVA, M("100"));
}

TEST_F(Totalizar, TheSurchargeAccountComesFromTheSettings) {
  // The configured account replaces 43101, and with the setting gone 43101 applies again.
  Clave("CtaRecargo", "110203");
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100", "110203"), Otro("30", "43101")});
  EXPECT_EQ(Trabajo(t, Documento(nullptr, nullptr, &o)).lRecargoTarjeta, M("100"));
  Clave("CtaRecargo", nullptr);
  EXPECT_EQ(Trabajo(t, Documento(nullptr, nullptr, &o)).lRecargoTarjeta, M("30"));
}

TEST_F(Totalizar, OtherConceptsAreFiledUnderTheGeneralRateTheyAreTaxedAt) {
  clsTotales t;
  Fila diez = Otro("100");
  // The row's own 10,5 % is not used: the 100 is taxed at the general 21 % and takes that slot. In
  // the same column -1 means exempt.
  diez[6] = "10,5";
  Fila exento = Otro("40");
  exento[6] = "-1";
  GrillaMemoria o = Otros({diez, exento});
  TotalesDeTrabajo w = Trabajo(t, Documento(nullptr, nullptr, &o));
  EXPECT_EQ(w.lAlic1, 21.0f);
  EXPECT_EQ(w.lAlic2, 0.0f);
  EXPECT_EQ(w.lImporteIVA1, M("21"));
  EXPECT_EQ(w.lNetoGravado1, M("100"));
  EXPECT_EQ(w.lNetoNoGravado, M("40"));
  EXPECT_EQ(w.lNetoNOGravadoOtrosC, M("40"));
  auto exentos = Documento(nullptr, nullptr, &o);
  exentos.ExIvaOtros = true;
  w = Trabajo(t, exentos);
  // With the flag set the 100 joins the 40 that was already exempt.
  EXPECT_EQ(w.lNetoNoGravado, M("140"));
  EXPECT_EQ(w.lAlic1, 0.0f);
}

TEST_F(Totalizar, CardModeSetsTheAmountToCollect) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  bool manual = false;
  // The last argument turns on card mode. Here the only-totals argument is false, yet the call
  // needs no user: it accepts by itself and sets the amount to collect to the total.
  t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "", manual, "", "",
              true);
  EXPECT_EQ(t.mTotal, M("121"));
  EXPECT_EQ(t.mTotalCobrarComanda, M("121"));
  EXPECT_TRUE(t.Aceptar);
}

TEST_F(Totalizar, ANonNumericCellAsksTheOperatorStatementByStatement) {
  GrillaMemoria s = Servicios({Servicio("1:00", "cien"), Servicio("1:00", "100")});
  {
    SCOPED_TRACE("ignore: the next statement runs");
    clsTotales t;
    // Retry runs the failing statement again, which fails again and brings the second dialog.
    // Ignore then goes on with the statement after it.
    guion.Responder(vb::Retry).Responder(vb::Ignore);
    t.Totalizar(&s, nullptr, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true);
    ASSERT_EQ(guion.Cajas().size(), 2u);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - Totalizar");
    EXPECT_NE(guion.Ultima().prompt.find("(13)"), std::string::npos) << guion.Ultima().prompt;
    EXPECT_EQ(t.mTotal, M("121"));  // the bad row counts as price 0
  }
  {
    SCOPED_TRACE("abort: the call ends");
    clsTotales t;
    t.mTotal = M("5");
    // Abort leaves before the results are handed over, so the earlier total of 5 survives.
    guion.Responder(vb::Abort);
    t.Totalizar(&s, nullptr, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true);
    // The script keeps the dialogs of both blocks: two from the first and one from this one.
    EXPECT_EQ(guion.Cajas().size(), 3u);
    EXPECT_EQ(t.mTotal, M("5"));
  }
}

TEST_F(Totalizar, TheServicesPassYieldsToPendingEvents) {
  // Counts the user events delivered to it, which shows whether a pass lets the event queue run.
  struct Receptor : QObject {
    int eventos = 0;
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) ++eventos;
      return true;
    }
  } receptor;
  // A posted event waits in the queue until events are processed. Qt takes ownership of it, so it
  // is created with new and not deleted here.
  QCoreApplication::postEvent(&receptor, new QEvent(QEvent::User));
  clsTotales t;
  GrillaMemoria a = Articulos({Articulo("1", "100")});
  t.ObtieneImporte(nullptr, &a, nullptr);
  EXPECT_EQ(receptor.eventos, 0);  // only the services pass yields
  GrillaMemoria s = Servicios({Servicio("1:00", "100")});
  t.ObtieneImporte(&s, nullptr, nullptr);
  EXPECT_EQ(receptor.eventos, 1);
  // Removes what is still queued for the receiver, a local object, if the services pass did not
  // deliver it.
  QCoreApplication::removePostedEvents(&receptor);
}

TEST_F(Totalizar, TheHandOverDecimalsAreFourForLetterB) {
  clsTotales t;
  // With four decimals a letter B document can hand over figures such as a VAT of 121.4808. The
  // other letters, and no letter, give -1.
  for (const char* l : {"B", "b"}) EXPECT_EQ(Totalizacion(t, Documento(nullptr, nullptr, nullptr, l)).D(), 4) << l;
  for (const char* l : {"A", "C", ""}) EXPECT_EQ(Totalizacion(t, Documento(nullptr, nullptr, nullptr, l)).D(), -1) << l;
}
