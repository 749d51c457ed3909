#pragma once
// FrmCuotas: a card payment in instalments. It shows the card account's plan (up to 24 steps
// of instalments and surcharge percent), chooses the smallest step that covers the
// instalments typed, computes the surcharge on the card total less the perceptions it
// holds, lets the operator pay only part of it by card, and takes the card number, coupon
// and authorisation. The totals dialog's VerCuotas sets the inputs, shows it modally and
// reads the fields and pAceptar and pRecargoTjt back. One shared instance (gFrmCuotas).
//
// While it lives, the card number typed into SOCIO counts as a secret: it is masked in every
// error box and log line of the data-access layer.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/money.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "data/secretos.h"

namespace kes::totales {

class FrmCuotas : public ui::Formulario, private FuenteSecretos {
 public:
  static constexpr int kPasosPlan = 24;  // plan steps the dialog shows

  FrmCuotas();
  ~FrmCuotas() override;

  // ---- the caller's interface ----
  std::string pCuenta;  // card account: its plan, and the title label
  bool pAceptar = false;
  // While open, the surcharge percent of the chosen step; after Aceptar the RECARGO amount;
  // 0 after Cancelar or an unload.
  Money pRecargoTjt;
  Money pTotalTjt;  // charged to the card before the surcharge
  Money pTotalPer;  // perceptions held in pTotalTjt, left out of the surcharge base

  ui::ControlArray<ui::Label> lblLabels{this, "lblLabels"};
  // CUOTAS, IMPORTE, RECARGO, TOTAL, SOCIO, CUPONNRO, AUTORIZACION, PERCEPCIONES.
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields"};
  ui::CommandButton CmdAceptar{this, "CmdAceptar"};
  ui::CommandButton CmdCancelar{this, "CmdCancelar"};
  ui::Frame FrmBillete{this, "FrmBillete"};
  ui::Label LBLTARJETA{&FrmBillete, "LBLTARJETA"};
  ui::ControlArray<ui::Label> lblPlan{&FrmBillete, "lblPlan"};
  ui::ControlArray<ui::TextBox> TxtBilletes{&FrmBillete, "TxtBilletes"};  // instalments of step i
  ui::ControlArray<ui::TextBox> TxtCantidad{&FrmBillete, "TxtCantidad"};  // surcharge percent of step i

  // The plan of pCuenta into the boxes (every box emptied first).
  void CargarCuotas();
  // Chooses the smallest step that covers CUOTAS (halves to even), paints it yellow and the
  // others white, takes its percent and runs CalculaRecargo; false when no step covers it.
  bool CuotaValida();
  // RECARGO from the base and the percent, IMPORTE as the card total plus RECARGO.
  void CalculaRecargo();
  // Checks one field and sets Error; a refusal is shown in a box.
  void CampoValida(ui::TextBox& Campo);

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void TxtFields_GotFocus(int Index);
  void TxtFields_LostFocus(int Index);
  void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
  void TxtFields_KeyPress(int Index, int& KeyAscii);
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 private:
  ui::TextBox& Campo(const char* DataField);
  // The IMPORTE checks; false when the amount is refused.
  bool ImporteValido(ui::TextBox& importe);
  void CuotasValidas(ui::TextBox& cuotas);
  // Shows a refusal and sets Error.
  void Rechazar(const char* mensaje);
  std::vector<std::string> Secretos() const override;

  bool Error = false;
  std::vector<bool> marcados_;  // by field index: to be checked when left
};

// Opens the plan of the card account into rs: its steps by ascending instalments, read-only
// and forward-only. A plan that cannot be read is reported and leaves rs closed.
void AbrirPlan(const std::string& Cuenta, ado::Recordset& rs);

// An amount with the configured rounding: its FmtMoneda text read back as money.
Money RedondeoConfigurado(Money Importe);
// The amount of a typed or shown text; a text that is no number counts as 0.
Money ImporteDe(const std::string& Texto);
// A count typed as a number, rounded to a whole one with halves to even (2.5 gives 2).
int64_t CantidadDe(const std::string& Texto);

// The shared instance, created on first use.
FrmCuotas& gFrmCuotas();
// Releases it (the exit and tests); the next use creates a new one.
void LiberarFrmCuotas();

}  // namespace kes::totales
