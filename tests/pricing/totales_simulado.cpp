#include "tests/pricing/totales_simulado.h"

namespace kes::test {

namespace {
const char* Booleano(bool b) { return b ? "True" : "False"; }
}  // namespace

FrmMvVentasTotalesSimulado::FrmMvVentasTotalesSimulado(RegistroTotales registro, UsuarioTotales usuario)
    : Usuario(std::move(usuario)), Registro(std::move(registro)) {
  SSTab1.Diseno().AlCambiarTabVisible = [this](int i, bool v) {
    Anotar("TabVisible(" + std::to_string(i) + ", " + Booleano(v) + ")");
  };
}

void FrmMvVentasTotalesSimulado::Form_Load() { Anotar("Load"); }

void FrmMvVentasTotalesSimulado::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
  FrmMvVentasTotales::CalcularTotales(CalcularIVA, ReCalcularNeto);
  Anotar(std::string("CalcularTotales(") + Booleano(CalcularIVA) + ", " + Booleano(ReCalcularNeto) + ")");
}

void FrmMvVentasTotalesSimulado::InicializaGrids() {
  FrmMvVentasTotales::InicializaGrids();
  Anotar("InicializaGrids");
}

void FrmMvVentasTotalesSimulado::MediosPagoDefault() {
  FrmMvVentasTotales::MediosPagoDefault();
  Anotar("MediosPagoDefault");
}

void FrmMvVentasTotalesSimulado::ObtieneTotales(bool& lerror) {
  FrmMvVentasTotales::ObtieneTotales(lerror);
  Anotar("ObtieneTotales");
  LlenarResumen();
  if (Usuario.PagoDuplicado) lerror = true;
}

void FrmMvVentasTotalesSimulado::Show(int modal) {
  Load();
  Anotar(modal == ui::vbModal ? "Show(vbModal)" : "Show(vbModeless)");
  ui::Formulario::Show(modal);
}

void FrmMvVentasTotalesSimulado::Hide() {
  Anotar("Hide");
  FrmMvVentasTotales::Hide();
}

bool FrmMvVentasTotalesSimulado::Unload(int UnloadMode) {
  Anotar("Unload");
  return FrmMvVentasTotales::Unload(UnloadMode);
}

void FrmMvVentasTotalesSimulado::LlenarResumen() {
  TxtTot_Debitos->Text(Usuario.Debitos);
  TxtTot_Cobrado->Text(Usuario.Cobrado);
  TxtTot_Creditos->Text(Usuario.Creditos);
  TxtTot_Descuentos->Text(Usuario.Descuentos);
  TxtAnticipo->Text(Usuario.Anticipo);
}

void FrmMvVentasTotalesSimulado::Responder() {
  pCargoMediosDePago = Usuario.CargaPagos;
  if (Usuario.Acepta) {
    LlenarResumen();
    if (Usuario.Salidas) Usuario.Salidas(*this);
    pImprimirRecibo = Usuario.ImprimeRecibo;
    pAcepto = true;
  } else {
    pImprimirRecibo = false;
    pAcepto = false;
  }
  Hide();
}

FabricaTotalesSimulada::FabricaTotalesSimulada() {
  previa_ = InstalarFabricaTotales([this]() -> std::unique_ptr<FrmMvVentasTotales> {
    ++Creados;
    return std::make_unique<FrmMvVentasTotalesSimulado>(Registro, Usuario);
  });
}

FabricaTotalesSimulada::~FabricaTotalesSimulada() { InstalarFabricaTotales(std::move(previa_)); }

}  // namespace kes::test
