/*
 * Lets a test compare the calls made on the totals dialog, with their order and arguments, as
 * plain texts. The hooks append to the record, while the scripted answer is applied apart from
 * them, in a step that sets the dialog's results and then hides it. The factory supplies such
 * dialogs while it lives.
 */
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

void FrmMvVentasTotalesSimulado::AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
  Anotar(std::string("CalcularTotales(") + Booleano(CalcularIVA) + ", " + Booleano(ReCalcularNeto) + ")");
}

void FrmMvVentasTotalesSimulado::AlInicializaGrids() { Anotar("InicializaGrids"); }
void FrmMvVentasTotalesSimulado::AlMediosPagoDefault() { Anotar("MediosPagoDefault"); }

void FrmMvVentasTotalesSimulado::AlObtieneTotales(bool& lerror) {
  Anotar("ObtieneTotales");
  LlenarResumen();
  // Raised but not cleared, so a true passed in survives.
  if (Usuario.PagoDuplicado) lerror = true;
}

void FrmMvVentasTotalesSimulado::AlShow(int modal) {
  Anotar(modal == ui::vbModal ? "Show(vbModal)" : "Show(vbModeless)");
  // Noted before the display, so the entry precedes those made while the dialog is open.
  ui::Formulario::Show(modal);
}

void FrmMvVentasTotalesSimulado::AlHide() { Anotar("Hide"); }
void FrmMvVentasTotalesSimulado::AlUnload(int) { Anotar("Unload"); }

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
  // Usuario is read at each creation, so a change to it reaches later dialogs and not existing
  // ones.
  previa_ = InstalarFabricaTotales([this]() -> std::unique_ptr<FrmMvVentasTotales> {
    ++Creados;
    return std::make_unique<FrmMvVentasTotalesSimulado>(Registro, Usuario);
  });
}

// Nested factories must end in reverse order, or a destroyed one would be installed again.
FabricaTotalesSimulada::~FabricaTotalesSimulada() { InstalarFabricaTotales(std::move(previa_)); }

}  // namespace kes::test
