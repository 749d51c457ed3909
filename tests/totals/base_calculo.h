#pragma once
// Shared set-up of the totals calculation's and the perceptions' tests: a loaded dialog on
// the demo database, its form-level state within reach, the routines run inside a step
// runner whose handler records each error, and the sales form released afterwards.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/money.h"
#include "common/pasos.h"
#include "data/db_dll.h"
#include "pricing/frm_mv_ventas.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

// The calculation tests' view of the form-level state.
struct PruebaCalculoTotales {
  FrmMvVentasTotales& f;
  std::array<bool*, 4> Banderas() {
    return {&f.RecalcularIva, &f.RecalcularIvaRec, &f.RecalcularIva2, &f.RecalcularIva3};
  }
  void MarcarBanderas(bool v) {
    for (bool* b : Banderas()) *b = v;
  }
  bool AlgunaBandera() {
    for (bool* b : Banderas())
      if (*b) return true;
    return false;
  }
  Money& ParcialBase() { return f.ParcialBase; }
  Money& NetoGravadoBase() { return f.NetoGravadoBase; }
  Money& NetoNoGravadoBase() { return f.NetoNoGravadoBase; }
  Money& ServiciosBase() { return f.ServiciosBase; }
  Money& ArticulosBase() { return f.ArticulosBase; }
  Money RecargoTarjeta() const { return f.RecargoTarjeta; }
  Money RecargoTarjetaNeto() const { return f.RecargoTarjetaNeto; }
  bool UsaMultiplesDescuentos() const { return f.UsaMultiplesDescuentos; }
  Money& OtrosConceptosBase() { return f.OtrosConceptosBase; }
  bool& Error() { return f.Error; }
  bool& Aceptando() { return f.Aceptando; }
  int CampoActual() const { return f.CampoActual; }
  std::string& AnteriorAlicIva() { return f.AnteriorAlicIva; }
  const std::string& AnteriorPorcentDescuento() const { return f.AnteriorPorcentDescuento; }
  const std::string& AnteriorImporteIVA() const { return f.AnteriorImporteIVA; }
  const std::string& AnteriorImpIVA2() const { return f.AnteriorImpIVA2; }
};

}  // namespace kes::totales

namespace kes::test {

// The dialog with each totals calculation recorded by its arguments (CalcularIVA, ReCalcularNeto).
class FrmContado : public totales::FrmMvVentasTotales {
 public:
  std::vector<std::pair<bool, bool>> Calculos;

 protected:
  void AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override {
    Calculos.emplace_back(CalcularIVA, ReCalcularNeto);
    totales::FrmMvVentasTotales::AlCalcularTotales(CalcularIVA, ReCalcularNeto);
  }
};

inline Money M(const char* t) { return *Money::Parse(t); }

class BaseCalculo : public BaseTotales {
 protected:
  FrmContado f;
  totales::PruebaCalculoTotales p{f};
  std::vector<long> errores;  // what the caller's handler saw

  BaseCalculo() { f.Load(); }
  ~BaseCalculo() override {
    f.Unload();
    LiberarFrmMvVentas();
  }

  // Runs a routine as its callers do, inside a handler that records the error and leaves.
  void Correr(const std::function<void()>& rutina) {
    Pasos pasos([this](const Error& e) {
      errores.push_back(e.Number);
      return 3;
    });
    pasos(rutina);
  }
  void Calcular(bool CalcularIVA = true, bool ReCalcularNeto = true) {
    Correr([&] { f.CalcularTotales(CalcularIVA, ReCalcularNeto); });
  }

  std::string T(const char* DataField) { return totales::Campo(DataField, *f.TxtFields).Text(); }
  void Poner(const char* DataField, const std::string& texto) { totales::Campo(DataField, *f.TxtFields).Text(texto); }
  void Configurar(const char* clave, const char* valor) {
    gDbDll().gCnn.Execute(std::string("UPDATE TA_CONFIGURACION SET Valor = '") + valor + "' WHERE Clave = '" + clave +
                          "'");
  }

  // A sale of one net at the general rate 21 % and no other rate.
  void Venta(Money neto) {
    f.pAlicIVA = "21";
    f.pAlicIVARec = "0";
    f.pAlicIVA2 = "0";
    f.pAlicIVA3 = "0";
    f.pNetoGravado = neto;
    f.pNetoGravado1 = neto;
    p.ParcialBase() = neto;
  }
};

}  // namespace kes::test
