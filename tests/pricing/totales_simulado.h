#pragma once
// Headless stand-in of the totals and payments dialog, a dialog that overrides only the hooks.
// It records every operation called on it, in order, and when shown modally (through GuionFormularios) does what the test set as
// the user's doing: accept or cancel, payments entered, the receipt, the outputs and the
// summary-box texts. Stand-ins made by one FabricaTotalesSimulada share one record, so the
// record outlives a dialog that the engine unloads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pricing/frm_mv_ventas_totales.h"

namespace kes::test {

struct UsuarioTotales {
  bool Acepta = true;
  bool CargaPagos = false;     // pCargoMediosDePago
  bool ImprimeRecibo = false;  // pImprimirRecibo, kept only when accepting
  bool PagoDuplicado = false;  // what ObtieneTotales reports in lerror
  // Texts of TxtTot_Debitos, TxtTot_Cobrado, TxtTot_Creditos, TxtTot_Descuentos and TxtAnticipo.
  std::string Debitos, Cobrado, Creditos, Descuentos, Anticipo;
  // Sets the output members when the user accepts.
  std::function<void(FrmMvVentasTotales&)> Salidas;
};

using RegistroTotales = std::shared_ptr<std::vector<std::string>>;

class FrmMvVentasTotalesSimulado : public FrmMvVentasTotales {
 public:
  explicit FrmMvVentasTotalesSimulado(RegistroTotales registro = std::make_shared<std::vector<std::string>>(),
                                      UsuarioTotales usuario = {});

  UsuarioTotales Usuario;
  RegistroTotales Registro;
  const std::vector<std::string>& Llamadas() const { return *Registro; }

  // The user's doing in the modal display: for GuionFormularios::Al.
  void Responder();
  static void ResponderComoUsuario(FrmMvVentasTotalesSimulado& f) { f.Responder(); }

 protected:
  void Form_Load() override;
  void AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override;
  void AlInicializaGrids() override;
  void AlMediosPagoDefault() override;
  void AlObtieneTotales(bool& lerror) override;
  void AlShow(int modal) override;
  void AlHide() override;
  void AlUnload(int UnloadMode) override;

 private:
  void Anotar(std::string llamada) { Registro->push_back(std::move(llamada)); }
  void LlenarResumen();
};

// Installs a factory of stand-ins for the engine; the previous factory comes back at the end.
class FabricaTotalesSimulada {
 public:
  FabricaTotalesSimulada();
  ~FabricaTotalesSimulada();
  FabricaTotalesSimulada(const FabricaTotalesSimulada&) = delete;
  FabricaTotalesSimulada& operator=(const FabricaTotalesSimulada&) = delete;

  RegistroTotales Registro = std::make_shared<std::vector<std::string>>();
  UsuarioTotales Usuario;  // copied into each dialog made
  int Creados = 0;

 private:
  FabricaFrmMvVentasTotales previa_;
};

}  // namespace kes::test
