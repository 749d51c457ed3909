#pragma once
// Progress notice: a small modeless, translucent window with a title, three centred lines,
// a running animation and an optional Cancelar button that the long operation polls.
// One shared instance, gCartel(), created on first use and released at program exit.
#include <memory>
#include <optional>
#include <string>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/variant.h"

namespace kes {

// The notice's window.
class Lbf_CtrlDisplay : public ui::Formulario {
 public:
  ui::ControlArray<ui::Label> LblCtrol{this, "LblCtrol", 3};
  ui::Image Image1{this, "Image1"};
  ui::ImageList ImageList1{this, "ImageList1"};
  ui::Timer Timer1{this, "Timer1"};
  ui::CommandButton CmdDisplayCancelar{this, "CmdDisplayCancelar"};

  Lbf_CtrlDisplay();
  // Animation counter: the picture shown is its number (0 right after the twelfth).
  int Contador() const { return contador_; }

 protected:
  void Form_Load() override;

 private:
  void Timer1_Timer();
  void CmdDisplayCancelar_Click();
  int16_t contador_ = 0;
};

class Dll_Display {
 public:
  Dll_Display();
  ~Dll_Display();
  Dll_Display(const Dll_Display&) = delete;
  Dll_Display& operator=(const Dll_Display&) = delete;

  // Caption Titulo; the Cancelar button only when PermiteCancelar; shown modeless.
  void CartelInicio(const std::string& Titulo, bool PermiteCancelar);
  // Replaces the lines given (Null shows empty), redraws, reports whether Cancelar was
  // pressed, then lets pending window events run.
  void CartelMostrar(bool& Cancelado, const std::optional<Variant>& L1 = std::nullopt,
                     const std::optional<Variant>& l2 = std::nullopt, const std::optional<Variant>& l3 = std::nullopt);
  // Hides, unloads and releases the window; harmless when there is none.
  void CartelCerrar();
  // Puts the window into (or takes it out of) the topmost band.
  void Siempre_Visible(bool vNewValue);

  // The window, nullptr while closed.
  Lbf_CtrlDisplay* Ventana() const { return ventana_.get(); }

 private:
  Lbf_CtrlDisplay& Cartel();
  std::unique_ptr<Lbf_CtrlDisplay> ventana_;
};

// Shared instance, created on first use; the exit procedure releases it.
Dll_Display& gCartel();
void LiberarCartel();

// The twelve animation pictures, drawn by the program.
ui::Picture CuadroAnimacion(int numero);

}  // namespace kes
