#pragma once
// The quote dialog of a payment in a foreign currency: the quantity of that currency, its
// quote (proposed for the day, editable on the keyboard or the keypad) and the amount in
// local money, quantity times quote. The currency is the account's, shown in a disabled
// list of TA_MONEDAS that keeps each row's code. PideCotizacionMoneda runs it.
#include <string>

#include "common/ado/ado.h"
#include "common/fecha.h"
#include "common/money.h"
#include "common/por_referencia.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "totals/uc_teclado_num.h"

namespace kes {

class FrmCotiz : public ui::Formulario {
 public:
  FrmCotiz();
  ~FrmCotiz() override;

  ui::Label lblCantidad{this, "lblCantidad"};
  ui::TextBox TxtCantidad{this, "TxtCantidad"};
  ui::CommandButton CmdOK{this, "CmdOK"};
  ui::Label lblCotiz{this, "lblCotiz"};
  ui::TextBox TxtCotiz{this, "TxtCotiz"};
  ui::Label lblMoneda{this, "lblMoneda"};
  ui::ComboBox CmbMoneda{this, "CmbMoneda"};
  ui::Label lblImporte{this, "lblImporte"};
  ui::TextBox TxtImporte{this, "TxtImporte"};
  ui::CommandButton CmdCancelar{this, "CmdCancelar"};
  UCTecladoNum UCTecladoNum1{this, "UCTecladoNum1"};

  // After Aceptar: the code of the chosen currency (a number text) and the quote.
  std::string Moneda;
  Money Cotizacion;
  bool Cancelar = false;
  Fecha FechaAsiento;

  // The currencies by CODIGO, each entry keeping its code; the first one selected.
  void CargarMonedas();
  // The quote stays as it was set.
  void CargarCotizacionMoneda(int Indice);
  // Amount = quantity times quote; no amount while either is no number.
  void ObtieneTxtImporte();
  // Selects the entry whose code, read as a number, is Codigo; error 380 when there is none.
  void SeleccionarMoneda(const std::string& Codigo);

 protected:
  void Form_Load() override;

 private:
  void CmdOK_Click();
  void CmdCancelar_Click();
  void TxtCantidad_KeyDown(int& KeyCode);
  void TxtCotiz_KeyDown(int& KeyCode);
  void CmbMoneda_KeyDown(int& KeyCode);
  void Numero_KeyPress(ui::TextBox& Campo, int& KeyAscii);
  void Campo_GotFocus(int Campo);
  void Campo_LostFocus(ui::TextBox& Campo);
  void UCTecladoNum1_ImporteCambiado(const std::string& Valor);
  void UCTecladoNum1_ImporteConfirmado();
  ui::TextBox* CampoDelTeclado();

  int CampoTeclado = 0;  // 1 the quote, 2 the quantity, 3 the amount; 0 none yet
  ado::Recordset rsMonedas;
};

namespace ModMediosDePago {

// Asks for the quantity and the quote of a payment in the currency whose code the account
// carries in Moneda, on the date FechaAsiento. Accepted: Moneda gets that code as a number
// text, Cotizacion, Cantidad and Importe the dialog's texts. Cancelled (or not shown):
// Moneda gets the code, the other texts stay as they came, and Cancelado is True.
void PideCotizacionMoneda(std::string& Moneda, std::string& Cotizacion, std::string& Cantidad, std::string& Importe,
                          std::string& FechaAsiento, PorRef<bool> Cancelado = false);

}  // namespace ModMediosDePago

}  // namespace kes
