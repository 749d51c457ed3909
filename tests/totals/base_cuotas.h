#pragma once
// Shared set-up of the card-instalment tests: the totals dialog's set-up (demo database,
// Argentine settings, 2 decimals, scripted boxes and forms) with distinct focus colours, and
// the instalments dialog released afterwards.
#include <gtest/gtest.h>

#include <string>

#include "common/ui/ayuda_controles.h"
#include "common/ui/simular.h"
#include "startup/estado.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_cuotas.h"

namespace kes::test {

constexpr const char* kAvisoCuotas = "Aviso al operador...";
constexpr const char* kMayorACero = "Debe ingresar un valor mayor a cero!!!";
constexpr const char* kSuperaTotal = "Importe Incorrecto, no puede superar el total mas recargos";
constexpr const char* kCuotasIncorrectas = "Cantidad de Cuotas incorrecto";
inline Money M(const char* t) { return *Money::Parse(t); }

constexpr long kFondoFoco = 0x80FFFF, kLetraFoco = 0x800000;

class BaseCuotas : public BaseTotales {
 protected:
  long fondo_, letra_;

  BaseCuotas() : fondo_(gColorFondo), letra_(gColorLetra) {
    gColorFondo = kFondoFoco;
    gColorLetra = kLetraFoco;
  }
  ~BaseCuotas() override {
    totales::LiberarFrmCuotas();
    gColorFondo = fondo_;
    gColorLetra = letra_;
  }
  void TearDown() override {
    BaseTotales::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // A plan for the account: steps 1 to `pasos`, step n with a surcharge of n percent.
  void Plan(const std::string& cuenta, int pasos) {
    for (int n = pasos; n >= 1; --n)  // stored out of order: the plan is read sorted
      gDbDll().gCnn.Execute("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, Denominacion, Recargo) VALUES ('" + cuenta +
                            "', " + std::to_string(n) + ", " + std::to_string(n) + ")");
  }

  static ui::TextBox& Campo(totales::FrmCuotas& f, const char* dataField) {
    return f.TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, f.TxtFields));
  }
  // The text put into the field, then Enter in it.
  static void Entrar(totales::FrmCuotas& f, const char* dataField, const std::string& texto) {
    ui::TextBox& c = Campo(f, dataField);
    c.SetFocus();
    c.Text(texto);
    ui::PulsarTecla(c, ui::vbKeyReturn);
  }
  static std::string Foco(ui::Formulario& f) {
    ui::Control* c = f.ActiveControl();
    return c ? c->DataField() : std::string("(none)");
  }
  // The plan steps painted yellow.
  static std::vector<int> Elegidos(totales::FrmCuotas& f) {
    std::vector<int> r;
    for (int i = 0; i < totales::FrmCuotas::kPasosPlan; ++i) {
      const bool arriba = f.TxtBilletes(i).BackColor() == ui::vbYellow;
      EXPECT_EQ(arriba, f.TxtCantidad(i).BackColor() == ui::vbYellow) << i;
      if (arriba) r.push_back(i);
    }
    return r;
  }
  // The last box shown: a refusal of the dialog's checks.
  void EsperarAviso(const char* mensaje) {
    ASSERT_FALSE(guion.Cajas().empty());
    EXPECT_EQ(guion.Ultima().prompt, mensaje);
    EXPECT_EQ(guion.Ultima().titulo, kAvisoCuotas);
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
  }
};

}  // namespace kes::test
