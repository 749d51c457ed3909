// The totals engine's sequence with the real dialog installed in its factory, on demo
// documents: only-totals mode never loads it, card and silent modes read a dialog loaded and
// never shown, hidden totals drive it before the display, and an acceptance by F2 or a cancel
// by Esc end the display as the engine expects.
#include <gtest/gtest.h>

#include <typeinfo>

#include "common/ui/simular.h"
#include "pricing/frm_mv_ventas.h"
#include "tests/pricing/base_totalizar.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/instalar_totales.h"
#include "totals/utiles_totales.h"

namespace kes::test {
namespace {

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
  // What the dialog never sets comes back as the engine left it.
  EXPECT_EQ(t.mTotalRetOTRAS, Money());
  EXPECT_EQ(t.mPercepcionOTRAS, Money());
  EXPECT_EQ(t.mPercepcionGanancias, Money());
  EXPECT_EQ(t.mCtaPercepcionesOTRAS, "");
  EXPECT_EQ(t.MpNombreEfectivo, "");
  EXPECT_EQ(t.MpNombreTarjeta, "");
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
