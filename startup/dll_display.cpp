/*
 * Draws, animates and polls a small progress window. Dll_Display owns at most one Lbf_CtrlDisplay,
 * which Cartel() creates on demand, so updating a closed notice builds a new one. A long operation
 * calls CartelMostrar repeatedly: besides setting the lines it pumps events, which lets Timer1
 * turn the ring and a click arrive. The cancel state has no field of its own; it is the caption of
 * the Cancelar button.
 */
#include "startup/dll_display.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/error.h"
#include "common/pasos.h"

namespace kes {
namespace {

using namespace kes::ui;

constexpr int kCuadros = 12;
constexpr int kLadoCuadro = 32;  // pixels
constexpr int kOpacidad = 200;

// Not destroyed by the exit handlers: a program that ends with the notice shown must not
// unload its window after the form registry and Qt are gone.
Dll_Display* g_cartel = nullptr;

std::string TextoDeValor(const Variant& v) {
  if (v.IsNull()) return {};
  try {
    return v.ToText();
  } catch (const Error&) {
    // A value that cannot become text blanks its line instead of stopping the caller's operation.
    return {};
  }
}

}  // namespace

// Twelve dots on a ring; the lit one moves a step clockwise each picture, the ones behind it fade.
ui::Picture CuadroAnimacion(int numero) {
  QPixmap p(kLadoCuadro, kLadoCuadro);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  const double centro = kLadoCuadro / 2.0, radio = kLadoCuadro / 2.0 - 5;
  for (int i = 0; i < kCuadros; ++i) {
    // C++ keeps the sign of a negative remainder, hence the addition and second modulo. For numero
    // 1, dot 0 gives 0 (lit) and dot 11 gives -11, then 1: one step behind, alpha 205.
    int atras = ((numero - 1 - i) % kCuadros + kCuadros) % kCuadros;  // 0: the lit dot
    // The quarter turn subtracted puts dot 0 at the top; y grows downwards, so growing angles run
    // clockwise.
    double angulo = 2 * std::numbers::pi * i / kCuadros - std::numbers::pi / 2;
    QColor c(0, 84, 166);
    c.setAlpha(atras < 4 ? 255 - atras * 50 : 50);
    g.setBrush(c);
    double r = atras == 0 ? 3.6 : 2.6;
    g.drawEllipse(QPointF(centro + radio * std::cos(angulo), centro + radio * std::sin(angulo)), r, r);
  }
  return ui::Picture(p);
}

Lbf_CtrlDisplay::Lbf_CtrlDisplay() : Formulario("Lbf_CtrlDisplay") {
  BorderStyle(vbBSNone);
  ControlBox(false);
  ShowInTaskbar(false);
  BackColor(vbWhite);
  Caption("Procesando Datos");
  Move(0, 0, 7845, 2790);
  for (int i = 0; i < 3; ++i) {
    Label& l = LblCtrol(i);
    l.Move(0, 120 + i * 360, 7845, 360);
    l.Alignment(vbCenter);
    l.FontName("MS Sans Serif");
    l.FontSize(12);
    l.FontBold(true);
    l.BackColor(vbWhite);
    l.Caption("");
  }
  Image1.Move((7845 - ATwips(kLadoCuadro)) / 2, 1290, ATwips(kLadoCuadro), ATwips(kLadoCuadro));
  ImageList1.ImageWidth(kLadoCuadro);
  ImageList1.ImageHeight(kLadoCuadro);
  for (int i = 1; i <= kCuadros; ++i) ImageList1.ListImages.Add(-1, "", CuadroAnimacion(i));
  Timer1.Interval(100);
  Timer1.Timer_ = [this] { Timer1_Timer(); };
  CmdDisplayCancelar.Move((7845 - 1215) / 2, 2790 - 120 - 375, 1215, 375);
  CmdDisplayCancelar.BackColor(vbWhite);
  CmdDisplayCancelar.Caption("&Cancelar");
  CmdDisplayCancelar.Click = [this] { CmdDisplayCancelar_Click(); };
}

void Lbf_CtrlDisplay::Form_Load() {
  Pasos p(Pasos::Saltar);
  p([&] { Centrar(); });
  // Also clears the cancel state: run again on a shown window, this would lose a click not yet
  // reported.
  p([&] { CmdDisplayCancelar.Caption("&Cancelar"); });
  p([&] { Image1.Picture(ImageList1.ListImages(1).Picture()); });
  // Without a border the window is its client area: keep it at its place and size.
  p([&] { Move(Left(), Top(), ScaleWidth(), ScaleHeight()); });
  p([&] { Opacidad(kOpacidad); });
}

void Lbf_CtrlDisplay::Timer1_Timer() {
  Pasos p(Pasos::Saltar);
  p([&] {
    ++contador_;
    Image1.Picture(ImageList1.ListImages(contador_).Picture());
  });
  p([&] {
    // After picture 12 the counter returns to 0, so the next tick asks for picture 1, not 13.
    if (contador_ >= kCuadros) contador_ = 0;
  });
}

// This text is the cancel flag and must stay equal to the one CartelMostrar compares with.
void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { CmdDisplayCancelar.Caption("Abortado"); }

Dll_Display::Dll_Display() = default;

Dll_Display::~Dll_Display() {
  IgnorandoFallo([&] { CartelCerrar(); });
}

Lbf_CtrlDisplay& Dll_Display::Cartel() {
  if (!ventana_) ventana_ = std::make_unique<Lbf_CtrlDisplay>();
  ventana_->Load();
  return *ventana_;
}

void Dll_Display::CartelInicio(const std::string& Titulo, bool PermiteCancelar) {
  Lbf_CtrlDisplay& v = Cartel();
  v.Caption(Titulo);
  v.CmdDisplayCancelar.Visible(PermiteCancelar);
  v.Show(vbModeless);
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<Variant>& L1, const std::optional<Variant>& l2,
                                const std::optional<Variant>& l3) {
  Lbf_CtrlDisplay& v = Cartel();
  const std::optional<Variant>* lineas[] = {&L1, &l2, &l3};
  for (int i = 0; i < 3; ++i)
    if (*lineas[i]) v.LblCtrol(i).Caption(TextoDeValor(**lineas[i]));
  v.Refresh();
  // Read before DoEvents, so a click handled by this call's DoEvents is reported by the next call.
  Cancelado = v.CmdDisplayCancelar.Caption() == "Abortado";
  DoEvents();
}

void Dll_Display::CartelCerrar() {
  if (!ventana_) return;
  ventana_->Hide();
  ventana_->Unload();
  ventana_.reset();
}

void Dll_Display::Siempre_Visible(bool vNewValue) { Cartel().SiempreVisible(vNewValue); }

Dll_Display& gCartel() {
  if (!g_cartel) g_cartel = new Dll_Display();
  return *g_cartel;
}

void LiberarCartel() {
  // The pointer is cleared before the delete, so a second call does nothing and a later gCartel()
  // builds a new instance.
  delete std::exchange(g_cartel, nullptr);
}

}  // namespace kes
