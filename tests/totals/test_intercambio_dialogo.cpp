// The totals engine's sequence with the real dialog installed in its factory, on demo
// documents: only-totals mode never loads it, card and silent modes read a dialog loaded and
// never shown, hidden totals drive it before the display, and an acceptance by F2 or a cancel
// by Esc end the display as the engine expects.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>

#include "common/ui/simular.h"
#include "pricing/frm_mv_ventas.h"
#include "tests/pricing/base_totalizar.h"
#include "tests/pricing/casos_intercambio.h"
#include "tests/totals/pagos_prueba.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/instalar_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

namespace kes::test {
namespace {

namespace col = totales::ModMediosDePago::col;

class IntercambioDialogo : public BaseTotalizar {
 protected:
  ui::GuionFormularios formularios;
  FabricaFrmMvVentasTotales previa = totales::InstalarDialogoTotales();
  int16_t condicion_ = gCondIvaEmpresa;
  Money maxDto_ = gMaxDto;

  IntercambioDialogo() {
    programa::SetNombre("FACTURACION");
    gCondIvaEmpresa = 1;
    gMaxDto = Money::FromLong(15);
  }
  ~IntercambioDialogo() override {
    InstalarFabricaTotales(std::move(previa));
    gCondIvaEmpresa = condicion_;
    gMaxDto = maxDto_;
    ui::LiberarAyudaControles();
    LiberarFrmMvVentas();
  }
  void TearDown() override {
    BaseTotalizar::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }
  // What the dialog never sets comes back as the engine left it.
  static void ExpectSinSalidasDelDialogo(const clsTotales& t) {
    EXPECT_EQ(t.mTotalRetOTRAS, Money());
    EXPECT_EQ(t.mPercepcionOTRAS, Money());
    EXPECT_EQ(t.mPercepcionGanancias, Money());
    EXPECT_EQ(t.mCtaPercepcionesOTRAS, "");
    EXPECT_EQ(t.MpNombreEfectivo, "");
    EXPECT_EQ(t.MpNombreTarjeta, "");
  }
  // The next modal display: the dialog as shown, then what the operator does.
  void AlMostrar(std::function<void(totales::FrmMvVentasTotales&)> accion) {
    formularios.Al<totales::FrmMvVentasTotales>(std::move(accion));
  }
};

TEST_F(IntercambioDialogo, TheEngineMakesTheRealDialog) {
  std::unique_ptr<kes::FrmMvVentasTotales> d = NuevoFrmMvVentasTotales();
  ASSERT_TRUE(d);
  EXPECT_EQ(typeid(*d), typeid(totales::FrmMvVentasTotales));
}

TEST_F(IntercambioDialogo, OnlyTotalsNeverLoadsIt) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, true, "NOENVIADO", "", true);
  const kes::FrmMvVentasTotales* d = t.FrmMvVTotalesActual();
  EXPECT_TRUE(d == nullptr || !d->Loaded());
  EXPECT_EQ(t.mTotal, M("121"));
}

TEST_F(IntercambioDialogo, CardAndSilentModesReadADialogLoadedAndNeverShown) {
  for (bool tarjeta : {true, false}) {
    SCOPED_TRACE(tarjeta ? "card" : "silent");
    clsTotales t;
    GrillaMemoria o = Otros({Otro("100")});
    bool manual = false;
    t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, tarjeta, "NOENVIADO", "", false, "", "", manual,
                "", "", tarjeta);
    EXPECT_TRUE(formularios.Mostrados().empty());
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotal, M("121"));
    EXPECT_EQ(t.mImporteNetoDelIVA, M("100"));
    EXPECT_EQ(t.mImporteIVA, M("21"));
    EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(IntercambioDialogo, HiddenTotalsDriveTheLoadedDialogBeforeItIsShown) {
  clsTotales t;
  t.mOcultarTotales = true;
  GrillaMemoria o = Otros({Otro("100")});
  bool visto = false;
  AlMostrar([&](totales::FrmMvVentasTotales& f) {
    visto = true;
    EXPECT_FALSE(f.SSTab1->TabVisible(0));
    EXPECT_EQ(f.SSTab1->Tab(), 1);
    EXPECT_TRUE(f.YaPaso);  // cleared by the load, set by the engine
    EXPECT_EQ(f.TxtTot_Debitos->Text(), "121,00");
    ui::PulsarTecla(f, ui::vbKeyEscape);
  });
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_TRUE(visto);
  EXPECT_FALSE(t.Aceptar);
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr) << "cancelled: unloaded and dropped";
}

TEST_F(IntercambioDialogo, AnAcceptanceByF2HandsBackWhatTheDialogShows) {
  clsTotales t;
  t.mNoMostrarMediosDePago = true;
  GrillaMemoria o = Otros({Otro("100")});
  AlMostrar([&](totales::FrmMvVentasTotales& f) {
    totales::Campo("PorcentDescuento", *f.TxtFields).Text("10");
    ui::PulsarTecla(f, ui::vbKeyF2);
    EXPECT_FALSE(f.Visible());
  });
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mDescuento, 10.0);
  EXPECT_EQ(t.mImporteDescuento, M("10"));
  EXPECT_EQ(t.mNetoGravado, M("90"));
  EXPECT_EQ(t.mImporteIVA, M("18.9"));
  EXPECT_EQ(t.mTotal, M("108.9"));
  EXPECT_FALSE(t.mTienePagos);
  EXPECT_FALSE(t.mImprimirRecibo);
  ExpectSinSalidasDelDialogo(t);
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
  EXPECT_TRUE(guion.Cajas().empty());
}

// A demo sale of a service and two articles with a general discount, paid in cash by the
// quick entry and accepted by F2; shown again as it was left, pictured, and cancelled.
TEST_F(IntercambioDialogo, ADemoSaleEndToEnd) {
  clsTotales t;
  GrillaMemoria s = Servicios({Servicio("1:00", "100", "21")}), a = Articulos({Articulo("2", "50")});
  totales::FrmMvVentasTotales* dialogo = nullptr;
  AlMostrar([&](totales::FrmMvVentasTotales& f) {
    dialogo = &f;
    ui::TextBox& dto = totales::Campo("PorcentDescuento", *f.TxtFields);
    dto.Text("10");
    f.CampoValida(dto);
    Pagar(f, "EF", totales::Campo("TOTAL", *f.TxtFields).Text());
    f.lbldescServicios.Caption("(visto)");  // a new load would set it again
    ui::PulsarTecla(f, ui::vbKeyF2);
  });
  t.Totalizar(&s, &a, nullptr, "1", "A");
  ASSERT_NE(dialogo, nullptr);
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mDescuento, 10.0);
  EXPECT_EQ(t.mImporteDescuento, M("20"));
  EXPECT_EQ(t.mNetoGravado, M("180"));
  EXPECT_EQ(t.mImporteIVA, M("37.8"));
  EXPECT_EQ(t.mTotal, M("217.8"));
  EXPECT_EQ(t.mTotalCobrado, M("217.8"));
  EXPECT_TRUE(t.mTienePagos);
  EXPECT_FALSE(t.mImprimirRecibo);
  ExpectSinSalidasDelDialogo(t);
  ASSERT_EQ(t.FrmMvVTotalesActual(), dialogo) << "kept for the next call";
  EXPECT_TRUE(dialogo->Loaded());
  EXPECT_FALSE(dialogo->Visible());

  // The next totalization shows the same dialog, not loaded again, its payments as left.
  AlMostrar([&](totales::FrmMvVentasTotales& f) {
    EXPECT_EQ(&f, dialogo);
    EXPECT_EQ(f.lbldescServicios.Caption(), "(visto)");
    auto& g = f.MSFlexGrid2;
    ASSERT_GE(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, col::Cpte), "  EF");
    EXPECT_EQ(gUtilesComunes().TextoAMoneda(g.TextMatrix(1, col::Importe)), M("217.8"));
    // More payments, pictured on both tabs.
    EscribirLineas(f, 2,
                   {
                       {"  TJ", "Tarjetas de crédito a cobrar", "", "", "", "", "50", "TJ"},
                       {"  CH", "Valores a depositar", "   7", "A", "12345678", "30/06/25", "30,35", "CH"},
                       {"  RI", "Retenciones de IVA sufridas", "", "", "", "", "10", "RI"},
                   });
    f.MuestraVuelto();
    // The tab change validates the tab discounts: the discounted totals stand.
    RetratarSolapas(f, "FrmMvVentasTotales_venta_demo", [&] {
      EXPECT_EQ(totales::Campo("NetoGravado", *f.TxtFields).Text(), "180,00");
      EXPECT_EQ(totales::Campo("TOTAL", *f.TxtFields).Text(), "217,80");
    });
    EXPECT_EQ(gUtilesComunes().TextoAMoneda(f.TxtTot_Cobrado->Text()), M("308.15"));
    ui::PulsarTecla(f, ui::vbKeyEscape);
  });
  t.Totalizar(&s, &a, nullptr, "1", "A");
  EXPECT_FALSE(t.Aceptar);
  EXPECT_FALSE(t.mTienePagos);
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr) << "cancelled: unloaded and dropped";
  EXPECT_TRUE(guion.Cajas().empty());
}

// Letter B as the line totals leave an article: the shown price carries the VAT of the net
// unit price. The dialog's VAT on the net the engine hands over adds up to that price.
TEST_F(IntercambioDialogo, ALetterBArticleReadsBackAtItsPrice) {
  for (const char* letra : {"B", "b"}) {
    SCOPED_TRACE(letra);
    clsTotales t;
    t.mNoMostrarMediosDePago = true;
    GrillaMemoria a = Articulos({{{0, "A1"}, {7, "1"}, {14, "1210,72"}, {16, "0"}, {17, "1000,595"}, {33, "21"}}});
    AlMostrar([&](totales::FrmMvVentasTotales& f) {
      EXPECT_EQ(totales::Campo("TOTAL", *f.TxtFields).Text(), "1210,72");
      ui::PulsarTecla(f, ui::vbKeyF2);
    });
    t.Totalizar(nullptr, &a, nullptr, "1", letra);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotal, M("1210.72"));
    EXPECT_EQ(t.mImporteNetoDelIVA + t.mImporteIVA, M("1210.72"));
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

// A purchase whose totals are typed: the total the user typed is the one handed back.
TEST_F(IntercambioDialogo, APurchaseInManualTotalModeHandsBackTheTypedTotal) {
  clsTotales t;
  CompraModificada(t);
  AlMostrar([&](totales::FrmMvVentasTotales& f) {
    EXPECT_TRUE(f.pTotalManual);
    ui::TextBox& total = totales::Campo("TOTAL", *f.TxtFields);
    total.Text("1300");
    f.CampoValida(total);
    for (int i = 0; i < 3 && f.Visible(); ++i) {
      f.TxtAux1.Text("");
      f.TxtAux2.Text("");
      ui::PulsarTecla(f, ui::vbKeyF2);
    }
    EXPECT_FALSE(f.Visible());
  });
  bool manual = false;
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "", manual);
  EXPECT_TRUE(manual);
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mTotal, M("1300"));
  ExpectSinSalidasDelDialogo(t);
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
