#pragma once
// The on-screen numeric keypad: digit, ".", "Supr" and "OK" keys over a hidden text that
// holds the value being typed. The host pushes its field's text in through Importe, hears
// every actual change of the text through ImporteCambiado and the user's OK through
// ImporteConfirmado. The digit and "." keys answer the mouse only: the press starts a new
// value when none is being typed, the release adds the character. While the hidden text has
// the focus, the keys of the keyboard change it, and digits and Backspace light up the key
// they match for as long as they are held.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/money.h"
#include "common/ui/controles.h"

namespace kes {

// The amount a text holds (TextoAMoneda); none for a text that is no amount or is out of range.
std::optional<Money> ImporteDeTexto(std::string_view texto);

class UCTecladoNum : public ui::PictureBox {
 public:
  UCTecladoNum(ui::Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "UCTecladoNum"; }
  bool PuedeTenerFoco() const override { return false; }

  // Index 0 to 9 the digit, 10 the "." key.
  ui::ControlArray<ui::CommandButton> CmbBoton{this, "CmbBoton"};
  ui::CommandButton CmdBorrar{this, "CmdBorrar"};
  ui::CommandButton CmdAceptar{this, "CmdAceptar"};
  ui::TextBox TxtImporte{this, "TxtImporte"};

  // Sets the keypad's text (write-only).
  void Importe(const std::string& valor);
  // Raises ImporteCambiado with the current text.
  void TeclaPulsada();
  // Raises ImporteConfirmado.
  void TeclaOK();
  // Paints the on-screen key of a physical key code (8, 48 to 57, 96 to 105; others none).
  void ColorTeclaPresionada(int KeyCode, bool presionada);

  // The whole new text; what the handler does to Valor stays with the host.
  std::function<void(std::string& Valor)> ImporteCambiado;
  std::function<void()> ImporteConfirmado;

  static constexpr int kPunto = 10;  // CmbBoton index of the "." key

 private:
  void CmbBoton_MouseDown(int Index);
  void CmbBoton_MouseUp(int Index);
  void CmdBorrar_Click();
  void CmdAceptar_Click();
  void TxtImporte_Change();
  // Focus to the text with the caret after its last character.
  void EnfocarTexto();
  void Pintar(ui::CommandButton& tecla, bool presionada);

  long ColorPresionada = ui::RGB(0, 255, 0);
  long ColorNormal = ui::vbButtonFace;
  bool EnEdicion = false;
};

}  // namespace kes
