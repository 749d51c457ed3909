#pragma once
// Shared set-up of the load and acceptance tests: a totals dialog on the demo database with
// its inputs set before it loads, the form-level state within reach, configuration keys set
// for the test, and the company's VAT condition restored.
#include <string>

#include "common/money.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

// The tests' view of the form-level state.
struct PruebaAceptarTotales {
  FrmMvVentasTotales& f;
  bool& Aceptando() { return f.Aceptando; }
  int& IntentosAceptar() { return f.IntentosAceptar; }
  const std::string& MpCuentaContado() const { return f.MpCuentaContado; }
};

}  // namespace kes::totales

namespace kes::test {

inline Money Pesos(const char* t) { return *Money::Parse(t); }

class BaseCarga : public BaseTotales {
 protected:
  totales::FrmMvVentasTotales f;
  totales::PruebaAceptarTotales e{f};

  BaseCarga() : condicion_(gCondIvaEmpresa), maxDto_(gMaxDto) { gMaxDto = Money::FromLong(15); }
  ~BaseCarga() override {
    f.Unload();
    gCondIvaEmpresa = condicion_;
    gMaxDto = maxDto_;
  }

  // A sale of one net at the general rate of 21 %, before the load.
  void Venta(const char* neto) {
    f.pParcial = Pesos(neto);
    f.pNetoGravado = Pesos(neto);
    f.pNetoGravado1 = Pesos(neto);
    f.pAlicIVA = "21";
    f.pAlicIVA2 = "0";
    f.pAlicIVA3 = "0";
  }
  ui::TextBox& C(const char* DataField) { return totales::Campo(DataField, *f.TxtFields); }
  std::string T(const char* DataField) { return C(DataField).Text(); }
  // Sets a configuration value, or removes the key (nullptr).
  static void Clave(const std::string& clave, const char* valor) {
    gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = " + Entrecomillar(TextoMayusculas(clave)));
    if (valor) GrabaCfg(clave, valor);
  }

 private:
  int16_t condicion_;
  Money maxDto_;
};

}  // namespace kes::test
