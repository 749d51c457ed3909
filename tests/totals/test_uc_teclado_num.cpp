// The on-screen keypad on a host form: what the host hears from the mouse keys, "Supr", "OK"
// and Importe, and the keys painted while a key or a button is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/formulario.h"
#include "common/ui/simular.h"
#include "totals/uc_teclado_num.h"

namespace kes {
namespace {

using ui::vbButtonFace;
// The colour of a key while it is held; at rest it goes back to vbButtonFace.
constexpr long kVerde = ui::RGB(0, 255, 0);

// A form that holds one keypad and writes down, in order, what the keypad tells it. Both events go
// to the same list, so a test can check the sequence of texts and confirmations and not just the
// final value. The mouse keys go through Pulsar and Oir, while the tests of held keys act on the
// controls directly.
class FrmHost : public ui::Formulario {
 public:
  UCTecladoNum Teclado{this, "Teclado"};
  std::vector<std::string> oidos;  // each ImporteCambiado's text, "OK" for ImporteConfirmado

  FrmHost() : ui::Formulario("FrmHost") {
    Teclado.ImporteCambiado = [this](std::string& Valor) { oidos.push_back(Valor); };
    Teclado.ImporteConfirmado = [this] { oidos.push_back("OK"); };
    Show();
  }
  // Unloading in the destructor's body happens while the keypad and the list its handlers write to
  // still exist.
  ~FrmHost() override { Unload(); }

  // Clicks the keys named by the text: digits, ".", "<" for "Supr" and "=" for "OK".
  void Pulsar(const std::string& teclas) {
    for (char t : teclas) {
      // A digit's key has the digit as its index, so '7' presses key 7, and "." has an index of
      // its own. Other characters are not expected here.
      if (t == '<') ui::Clic(Teclado.CmdBorrar);
      else if (t == '=') ui::Clic(Teclado.CmdAceptar);
      else ui::Clic(Teclado.CmbBoton(t == '.' ? UCTecladoNum::kPunto : t - '0'));
    }
  }
  // Only the list is emptied, not the keypad, so each call goes on from the text the previous one
  // left.
  std::vector<std::string> Oir(const std::string& teclas) {
    oidos.clear();
    Pulsar(teclas);
    return oidos;
  }
};

using Oidos = std::vector<std::string>;

TEST(UCTecladoNum, TheMouseKeysStartANewValueAfterOkAndTellEveryChange) {
  FrmHost f;
  EXPECT_EQ(f.Oir("="), (Oidos{"0", "OK"})) << "OK on an empty text";
  // The first key after OK empties the old value, heard as "", and then each key gives the text so
  // far.
  EXPECT_EQ(f.Oir("12.5"), (Oidos{"", "1", "12", "12.", "12.5"}));
  EXPECT_EQ(f.Teclado.TxtImporte.Text(), "12.5");
  EXPECT_EQ(f.Oir(".7"), (Oidos{"12.57"})) << "a second \".\" is ignored; the value goes on";
  EXPECT_EQ(f.Oir("<<"), (Oidos{"12.5", "12."})) << "Supr takes the last character and keeps the value going";
  // The text was "12.", so the two digits give "12.5" and "12.50". OK then rewrites it as "12,5",
  // with a comma and no trailing zero, and that change is heard before the confirmation.
  EXPECT_EQ(f.Oir("50="), (Oidos{"12.5", "12.50", "12,5", "OK"})) << "OK gives the plain text of the amount first";
  EXPECT_EQ(f.Oir("3"), (Oidos{"", "3"}));

  f.Teclado.Importe("4,2");
  f.oidos.clear();
  f.Teclado.Importe("4,2");
  EXPECT_TRUE(f.oidos.empty()) << "the text it already holds raises nothing";
  EXPECT_EQ(f.Oir("."), (Oidos{})) << "nor does \".\" after a \",\"";
  // Four presses but three events, since the last one finds the text already empty.
  EXPECT_EQ(f.Oir("<<<<"), (Oidos{"4,", "4", ""})) << "Supr on an empty text raises nothing";
  EXPECT_EQ(f.ActiveControl(), &f.Teclado.TxtImporte) << "each key leaves the focus in the keypad's text";
}

TEST(UCTecladoNum, AChangeTheHostMakesToTheValueIsNotTakenBack) {
  FrmHost f;
  // The text is recorded before it is overwritten, so the list shows what the keypad sent. If the
  // 99 were taken back, the digits after it would be added to it.
  f.Teclado.ImporteCambiado = [&](std::string& Valor) {
    f.oidos.push_back(Valor);
    Valor = "99";
  };
  EXPECT_EQ(f.Oir("=12"), (Oidos{"0", "OK", "", "1", "12"}));
  EXPECT_EQ(f.Teclado.TxtImporte.Text(), "12");
}

TEST(UCTecladoNum, TheKeyboardInTheTextTypesAndLightsTheMatchingKeyWhileHeld) {
  FrmHost f;
  ui::TextBox& texto = f.Teclado.TxtImporte;
  texto.SetFocus();
  ui::PresionarTecla(texto, ui::vbKeyNumpad0 + 7);
  EXPECT_EQ(f.Teclado.CmbBoton(7).BackColor(), kVerde);
  // Checked before the key is released: typing takes effect on the press, unlike the mouse keys,
  // whose digit comes on the release.
  EXPECT_EQ(f.oidos, (Oidos{"7"})) << "the typed character changes the text";
  ui::SoltarTecla(texto, ui::vbKeyNumpad0 + 7);
  EXPECT_EQ(f.Teclado.CmbBoton(7).BackColor(), vbButtonFace);

  ui::PresionarTecla(texto, ui::vbKey0 + 3);
  EXPECT_EQ(f.Teclado.CmbBoton(3).BackColor(), kVerde) << "the digits of the main keyboard too";
  ui::SoltarTecla(texto, ui::vbKey0 + 3);
  ui::PresionarTecla(texto, ui::vbKeyBack);
  EXPECT_EQ(f.Teclado.CmdBorrar.BackColor(), kVerde);
  ui::SoltarTecla(texto, ui::vbKeyBack);
  EXPECT_EQ(f.Teclado.CmdBorrar.BackColor(), vbButtonFace);
  EXPECT_EQ(f.oidos, (Oidos{"7", "73", "7"}));

  ui::PresionarTecla(texto, ui::vbKeyA);
  // A key with no counterpart on the keypad must light none of them.
  for (ui::CommandButton& b : f.Teclado.CmbBoton) EXPECT_EQ(b.BackColor(), vbButtonFace) << b.Caption();
  ui::SoltarTecla(texto, ui::vbKeyA);
}

TEST(UCTecladoNum, AHeldMouseButtonLightsItsKeyUntilReleased) {
  FrmHost f;
  ui::PresionarBoton(f.Teclado.CmbBoton(5));
  EXPECT_EQ(f.Teclado.CmbBoton(5).BackColor(), kVerde);
  EXPECT_EQ(f.oidos, (Oidos{})) << "the value starts on the press, and the empty text is no change";
  ui::SoltarBoton(f.Teclado.CmbBoton(5));
  EXPECT_EQ(f.Teclado.CmbBoton(5).BackColor(), vbButtonFace);
  EXPECT_EQ(f.oidos, (Oidos{"5"})) << "the digit comes on the release";

  ui::PresionarBoton(f.Teclado.CmdBorrar);
  EXPECT_EQ(f.Teclado.CmdBorrar.BackColor(), kVerde);
  ui::SoltarBoton(f.Teclado.CmdBorrar);
  EXPECT_EQ(f.Teclado.CmdBorrar.BackColor(), vbButtonFace);
  // Supr by mouse lights its key on the press, and its change has been heard by the time the
  // button is released.
  EXPECT_EQ(f.oidos, (Oidos{"5", ""}));

  ui::Teclear(f.Teclado.TxtImporte, "8");
  EXPECT_EQ(f.oidos, (Oidos{"5", "", "8"})) << "Supr did not end the value being typed";
}

}  // namespace
}  // namespace kes
