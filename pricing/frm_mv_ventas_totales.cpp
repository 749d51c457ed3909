/*
 * Builds the placeholder dialog, runs its operations and chooses which dialog the engine gets.
 * Most operations go through Cargar first and call their hook only if the form is still loaded, so
 * a derived dialog can rely on its controls in every hook. The constructor lays the controls out
 * through Diseno(), which leaves the form unloaded. NuevoFrmMvVentasTotales asks the installed
 * factory and falls back on the placeholder.
 */
#include "pricing/frm_mv_ventas_totales.h"

#include "common/mensajes.h"

namespace kes {

namespace {

FabricaFrmMvVentasTotales& Fabrica() {
  // A local static is built on first call, so a factory can be installed even during the start-up
  // of another unit's globals.
  static FabricaFrmMvVentasTotales f;
  return f;
}

// The fields, by DataField, on the totals tab.
struct Campo {
  const char* data_field;
  int left, top;
};
constexpr Campo kCampos[] = {
    {"PorcentDescuento", 1800, 240}, {"ImpDescuento", 3600, 240}, {"AlicIVA", 1800, 720},
    {"AlicIvaRec", 3600, 720},       {"AlicIva2", 5400, 720},
};

constexpr int kAnchoCampo = 1600, kAltoCampo = 315;

}  // namespace

void SSTabTotales::TabVisible(int i, bool v) {
  // The tab changes first, so the callback already sees the new state.
  ui::SSTab::TabVisible(i, v);
  if (AlCambiarTabVisible) AlCambiarTabVisible(i, v);
}

FrmMvVentasTotales::FrmMvVentasTotales() : Formulario("FrmMvVentasTotales") {
  Caption("Totales y Medios de Pago");
  BorderStyle(ui::vbFixedDialog);
  StartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 8400, 4800);
  // Reaching the tab with -> would load the form in the middle of its own construction.
  auto& tab = SSTab1.Diseno();
  tab.Move(120, 120, 8040, 4080);
  tab.TabCaption(0, "Totales");
  tab.TabCaption(1, "Medios de Pago");
  auto& campos = TxtFields.Diseno();
  for (int i = 0; i < static_cast<int>(std::size(kCampos)); ++i) {
    auto& t = campos.Crear(i);
    t.DataField(kCampos[i].data_field);
    t.Move(kCampos[i].left, kCampos[i].top, kAnchoCampo, kAltoCampo);
    t.Alignment(ui::vbRightJustify);
  }
  TxtAnticipo.Diseno().Move(1800, 1200, kAnchoCampo, kAltoCampo);
  ChkNoPasarACosto.Diseno().Move(1800, 1680, 3600, kAltoCampo);
  ChkNoPasarACosto.Diseno().Caption("No pasar descuento a costo");
  ui::TextBox* resumen[] = {&TxtTot_Debitos.Diseno(), &TxtTot_Cobrado.Diseno(), &TxtTot_Creditos.Diseno(),
                            &TxtTot_Descuentos.Diseno()};
  for (int i = 0; i < 4; ++i) {
    resumen[i]->Move(240 + i * 1920, 3000, kAnchoCampo, kAltoCampo);
    resumen[i]->Alignment(ui::vbRightJustify);
    resumen[i]->Locked(true);
  }
}

// This initializer replaces the one in the class, which puts TxtAnticipo on tab 0. SSTab1 is
// declared earlier, so its tab already exists here.
FrmMvVentasTotales::FrmMvVentasTotales(DisenoPropio)
    : Formulario("FrmMvVentasTotales"), TxtAnticipo{*this, &SSTab1.Diseno().Pestana(1), "TxtAnticipo"} {}

FrmMvVentasTotales::~FrmMvVentasTotales() = default;

bool FrmMvVentasTotales::Cargar() {
  Load();
  return Loaded();
}

void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
  if (Cargar()) AlCalcularTotales(CalcularIVA, ReCalcularNeto);
}
void FrmMvVentasTotales::InicializaGrids() {
  if (Cargar()) AlInicializaGrids();
}
void FrmMvVentasTotales::MediosPagoDefault() {
  if (Cargar()) AlMediosPagoDefault();
}
void FrmMvVentasTotales::ObtieneTotales(bool& lerror) {
  if (Cargar()) AlObtieneTotales(lerror);
}
void FrmMvVentasTotales::Show(int modal) {
  if (Cargar()) AlShow(modal);
}
void FrmMvVentasTotales::Hide() {
  if (!Cargar()) return;
  // The hook runs while the dialog is still visible.
  AlHide();
  Formulario::Hide();
}
bool FrmMvVentasTotales::Unload(int UnloadMode) {
  if (!Loaded()) return true;
  // The hook runs before the form decides, so it may run for an unload that is then cancelled.
  AlUnload(UnloadMode);
  return Formulario::Unload(UnloadMode);
}

void FrmMvVentasTotales::AlCalcularTotales(bool, bool) {}
void FrmMvVentasTotales::AlInicializaGrids() {}
void FrmMvVentasTotales::AlMediosPagoDefault() {}
void FrmMvVentasTotales::AlObtieneTotales(bool&) {}
void FrmMvVentasTotales::AlHide() {}
void FrmMvVentasTotales::AlUnload(int) {}

// The modal case never opens the form: after the notice both outputs are set to false and Hide
// runs, so the caller reads a cancelled dialog.
void FrmMvVentasTotales::AlShow(int modal) {
  if (modal != ui::vbModal) {
    Formulario::Show(modal);
    return;
  }
  MsgBox(kAvisoTotalesNoDisponible, vb::OKOnly | vb::Exclamation, "Aviso al Operador");
  pAcepto = false;
  pImprimirRecibo = false;
  Hide();
}

FabricaFrmMvVentasTotales InstalarFabricaTotales(FabricaFrmMvVentasTotales fabrica) {
  // Hands back the previous factory, so a caller can put it back later.
  return std::exchange(Fabrica(), std::move(fabrica));
}

std::unique_ptr<FrmMvVentasTotales> NuevoFrmMvVentasTotales() {
  if (auto& f = Fabrica()) return f();
  return std::make_unique<FrmMvVentasTotales>();
}

}  // namespace kes
