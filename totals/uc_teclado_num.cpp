// The keypad's design, its keys and the painting of the key a physical key matches.
#include "totals/uc_teclado_num.h"

#include <string_view>

#include "common/texto.h"
#include "common/ui/tabla_controles.h"
#include "common/utiles_comunes.h"
#include "totals/utiles_totales.h"

namespace kes {
namespace {

// The margin plus four columns or rows: 60 + 4 * 915 = 3720 and 60 + 4 * 840 = 3420.
constexpr int kAncho = 3720, kAlto = 3420;
constexpr long kVerdeClaro = ui::RGB(128, 255, 128);

// Four columns and four rows of keys.
constexpr int kColumna = 915, kFila = 840, kMargen = 60, kTeclaAncho = 870, kTeclaAlto = 780;
// A key spanning several rows also covers the gaps between them: Tecla(1, 3, 3), the OK key,
// starts at 2805, 900 and is 780 + 2 * 840 = 2460 high.
constexpr ui::Twips Tecla(int fila, int columna, int filas = 1) {
  return {kMargen + columna * kColumna, kMargen + fila * kFila, kTeclaAncho, kTeclaAlto + (filas - 1) * kFila};
}

// Style 1 is the graphical button; Pintar depends on it, because a standard button does not show
// its BackColor.
constexpr ui::FilaControl Boton(const char* nombre, int indice, const char* caption, ui::Twips rect) {
  return {.tipo = ui::Tipo::CommandButton, .nombre = nombre, .indice = indice, .Caption = caption, .rect = rect,
          .Style = 1, .FontName = "Calibri", .FontSize = 8.25, .BackColor = ui::vbButtonFace};
}

// The index of a CmbBoton row is the digit that CmbBoton_MouseUp appends, so it must match the
// caption.
constexpr ui::FilaControl kControles[] = {
    Boton("CmbBoton", 7, "7", Tecla(0, 0)),
    Boton("CmbBoton", 8, "8", Tecla(0, 1)),
    Boton("CmbBoton", 9, "9", Tecla(0, 2)),
    Boton("CmdBorrar", ui::kSinValor, "Supr", Tecla(0, 3)),
    Boton("CmbBoton", 4, "4", Tecla(1, 0)),
    Boton("CmbBoton", 5, "5", Tecla(1, 1)),
    Boton("CmbBoton", 6, "6", Tecla(1, 2)),
    Boton("CmdAceptar", ui::kSinValor, "OK", Tecla(1, 3, 3)),
    Boton("CmbBoton", 1, "1", Tecla(2, 0)),
    Boton("CmbBoton", 2, "2", Tecla(2, 1)),
    Boton("CmbBoton", 3, "3", Tecla(2, 2)),
    Boton("CmbBoton", UCTecladoNum::kPunto, ".", Tecla(3, 0)),
    Boton("CmbBoton", 0, "0", Tecla(3, 1)),
    // In the corner left free below the 3, its text as unreadable as its background.
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtImporte",
     .rect = {kMargen + 2 * kColumna, kMargen + 3 * kFila + 240, kTeclaAncho, 300}, .Alignment = ui::vbRightJustify,
     .FontBold = true, .BackColor = ui::vbButtonFace, .ForeColor = ui::vbButtonFace},
};

constexpr int kTeclaBorrar = ui::vbKeyBack;

}  // namespace

// Only a type mismatch or an overflow counts as no amount; any other error goes on to the caller.
std::optional<Money> ImporteDeTexto(std::string_view texto) {
  try {
    return gUtilesComunes().TextoAMoneda(texto);
  } catch (const Error& e) {
    if (e.Number != err::TypeMismatch && e.Number != err::Overflow) throw;
    return std::nullopt;
  }
}

UCTecladoNum::UCTecladoNum(ui::Contenedor* padre, std::string nombre) : ui::PictureBox(padre, std::move(nombre)) {
  BorderStyle(0);
  BackColor(kVerdeClaro);
  Move(Left(), Top(), kAncho, kAlto);
  // The controls are set up before the loop below, which reaches only the array elements that
  // exist by then.
  ui::ArmarControles(*this, kControles, {CmbBoton});
  // The parts are reached with the mouse and by the keypad itself, never by the host's Tab.
  for (ui::CommandButton& b : CmbBoton) b.TabStop(false);
  CmdBorrar.TabStop(false);
  CmdAceptar.TabStop(false);
  TxtImporte.TabStop(false);

  CmbBoton.MouseDown = [this](int Index, int, int, float, float) { CmbBoton_MouseDown(Index); };
  CmbBoton.MouseUp = [this](int Index, int, int, float, float) { CmbBoton_MouseUp(Index); };
  CmdBorrar.Click = [this] { CmdBorrar_Click(); };
  CmdBorrar.MouseDown = [this](int, int, float, float) { Pintar(CmdBorrar, true); };
  CmdBorrar.MouseUp = [this](int, int, float, float) { Pintar(CmdBorrar, false); };
  CmdBorrar.KeyDown = [this](int&, int) { Pintar(CmdBorrar, true); };
  CmdBorrar.KeyUp = [this](int&, int) { Pintar(CmdBorrar, false); };
  CmdAceptar.Click = [this] { CmdAceptar_Click(); };
  CmdAceptar.KeyDown = [this](int&, int) { Pintar(CmdAceptar, true); };
  CmdAceptar.KeyUp = [this](int&, int) { Pintar(CmdAceptar, false); };
  TxtImporte.Change = [this] { TxtImporte_Change(); };
  TxtImporte.KeyDown = [this](int& KeyCode, int) { ColorTeclaPresionada(KeyCode, true); };
  TxtImporte.KeyUp = [this](int& KeyCode, int) { ColorTeclaPresionada(KeyCode, false); };
  TxtImporte.Text("");
}

// Setting the text box raises its Change, so a value that differs from the present text also comes
// back to the host through ImporteCambiado. EnEdicion stays as it is.
void UCTecladoNum::Importe(const std::string& valor) { TxtImporte.Text(valor); }

void UCTecladoNum::TeclaPulsada() {
  std::string valor = TxtImporte.Text();
  if (ImporteCambiado) ImporteCambiado(valor);
}

void UCTecladoNum::TeclaOK() {
  if (ImporteConfirmado) ImporteConfirmado();
}

// Both digit ranges map to the same keys: 53 and 101 each give CmbBoton(5). KeyDown and KeyUp must
// both come through here, or a key would stay lit.
void UCTecladoNum::ColorTeclaPresionada(int KeyCode, bool presionada) {
  if (KeyCode == kTeclaBorrar) return Pintar(CmdBorrar, presionada);
  if (KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKey0 + 9) return Pintar(CmbBoton(KeyCode - ui::vbKey0), presionada);
  if (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyNumpad0 + 9)
    return Pintar(CmbBoton(KeyCode - ui::vbKeyNumpad0), presionada);
}

void UCTecladoNum::Pintar(ui::CommandButton& tecla, bool presionada) {
  tecla.BackColor(presionada ? ColorPresionada : ColorNormal);
}

// The first press after the start or after an OK empties the text, which the host hears as a
// change to an empty value. Later presses keep what is there until CmdAceptar_Click clears
// EnEdicion.
void UCTecladoNum::CmbBoton_MouseDown(int Index) {
  if (!EnEdicion) {
    EnEdicion = true;
    TxtImporte.Text("");
  }
  Pintar(CmbBoton(Index), true);
}

// Runs after CmbBoton_MouseDown has dropped any old value, so it only appends: 1, 2, ".", 5 give
// "1", "12", "12." and "12.5", each reported to the host.
void UCTecladoNum::CmbBoton_MouseUp(int Index) {
  Pintar(CmbBoton(Index), false);
  const std::string texto = TxtImporte.Text();
  // The "." key is tested first because its index, 10, would otherwise be appended as digits. A
  // comma already in the text counts as a separator too, so a second one is not added.
  if (Index == kPunto) {
    if (texto.find_first_of(".,") == std::string::npos) TxtImporte.Text(texto + ".");
  } else {
    TxtImporte.Text(texto + std::to_string(Index));
  }
  EnfocarTexto();
}

void UCTecladoNum::EnfocarTexto() {
  TxtImporte.SetFocus();
  TxtImporte.SelStart(static_cast<int>(LargoTexto(TxtImporte.Text())));
}

// Shortens the text by one: for "12.5" the cursor is 4 and CortaTexto is asked for 3. On an empty
// text the cursor is 0 and nothing is cut. EnEdicion is not set here, so a digit pressed after
// shortening a value the host pushed in starts a new one.
void UCTecladoNum::CmdBorrar_Click() {
  TxtImporte.SetFocus();
  const std::string texto = TxtImporte.Text();
  const int cursor = static_cast<int>(LargoTexto(Trim(texto)));
  TxtImporte.SelStart(cursor);
  if (cursor > 0) TxtImporte.Text(gUtilesComunes().CortaTexto(texto, cursor - 1));
}

// The order matters: the rewritten amount reaches the host through ImporteCambiado first, then
// editing ends, and the confirmation comes last, when the host already has the final text.
void UCTecladoNum::CmdAceptar_Click() {
  // A text typed on the keyboard that is no amount is left as it is, for the host to judge.
  if (auto importe = ImporteDeTexto(TxtImporte.Text())) TxtImporte.Text(totales::TextoPlano(*importe));
  EnEdicion = false;
  TeclaOK();
}

// The one place that reports changes, whether they come from the keyboard, the on-screen keys or
// the host, so the handlers above need not call TeclaPulsada themselves.
void UCTecladoNum::TxtImporte_Change() { TeclaPulsada(); }

}  // namespace kes
