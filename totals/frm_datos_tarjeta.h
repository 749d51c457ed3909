#pragma once
// FrmDatosTarjeta: the voucher data of a card payment (card number, coupon, instalments,
// authorisation and remarks), typed or read from a card reader into the card-number field.
// The caller sets the seven public texts, shows the dialog modally and reads them back:
// Aceptar leaves the five data texts as typed (trimmed), Cancelar empties them, the close box
// gives all seven back as they were when the dialog loaded.
//
// While it lives, the dialog's card texts count as secrets: they are masked in every error
// box and log line of the data-access layer.
#include <string>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "data/secretos.h"

namespace kes::totales {

class FrmDatosTarjeta : public ui::Formulario, private FuenteSecretos {
 public:
  FrmDatosTarjeta();
  ~FrmDatosTarjeta() override;

  std::string pCodigoCta, pDescripcionCta;
  std::string SocioNro, CuponNro, Cuotas, Autorizacion, Observaciones;

  ui::Label lblTarjeta{this, "lblTarjeta"};
  ui::ControlArray<ui::Label> lblLabels{this, "lblLabels"};
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields"};
  ui::CommandButton CmdAceptar{this, "CmdAceptar"};
  ui::CommandButton CmdCancelar{this, "CmdCancelar"};

  // The five data texts, trimmed, into their fields; then SOCIO takes up to 200 characters.
  void AsignarDatos();
  // The five field texts, trimmed, into the data texts.
  void TomarDatos();
  // Empties the five data texts (code and description stay).
  void InicializaDatos();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
  void TxtFields_KeyPress(int Index, int& KeyAscii);
  void TxtFields_LostFocus(int Index);
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 private:
  ui::TextBox& Campo(const char* DataField);
  // Enter in SOCIO: a reader text split into card number and remarks, or a typed number.
  void LeerTarjeta(int& KeyCode);
  std::vector<std::string> Secretos() const override;

  // The seven texts as they were when the dialog loaded (the close box gives them back).
  std::vector<std::string> recibidos_;
};

}  // namespace kes::totales
