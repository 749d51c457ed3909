#pragma once
// VB-style form: Load, Show (modal or modeless), Hide and Unload with the events
// Form_Load, Form_Activate, Form_QueryUnload and Form_Unload in VB's order; measures in
// twips; KeyPreview (the form sees every key before its controls). A form's public
// variables are plain members of the derived class, read by the caller after Show vbModal.
//
// Modal display goes through a replaceable service: the program waits for the form in a
// nested event loop; tests install GuionFormularios, which acts on each modal form as it is
// shown and fails at once on one that it did not expect.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/control.h"

class QEventLoop;

namespace kes::ui {

class Formulario : public Contenedor {
 public:
  explicit Formulario(std::string nombre);
  ~Formulario() override;
  Formulario(const Formulario&) = delete;
  Formulario& operator=(const Formulario&) = delete;

  QWidget* Superficie() const override;
  Formulario& Forma() override { return *this; }
  QWidget* Ventana() const;

  const std::string& Name() const { return nombre_; }
  const std::string& Tag() const { return tag_; }
  void Tag(std::string t) { tag_ = std::move(t); }

  // VB's Load statement: raises Form_Load once until the form is unloaded.
  void Load();
  bool Loaded() const { return cargado_; }
  // Loads when needed, shows, raises Form_Activate; vbModal waits until hidden or unloaded.
  void Show(int modal = vbModeless);
  // Loads when needed and hides (ends a modal display).
  void Hide();
  // Form_QueryUnload(Cancel, UnloadMode), then Form_Unload(Cancel); false when cancelled.
  bool Unload(int UnloadMode = vbFormCode);
  bool Visible() const;
  void Visible(bool v);
  bool Modal() const { return modal_; }

  std::string Caption() const;
  void Caption(const std::string& c);
  const Picture& Icon() const { return icono_; }
  void Icon(const Picture& p);
  bool KeyPreview() const { return key_preview_; }
  void KeyPreview(bool k) { key_preview_ = k; }
  bool Enabled() const;
  void Enabled(bool e);

  // Outer size and position (borders and caption included); ScaleWidth/ScaleHeight are
  // the inner area. All in twips.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Left(int t);
  void Top(int t);
  void Width(int t);
  void Height(int t);
  void Move(int left, std::optional<int> top = {}, std::optional<int> width = {}, std::optional<int> height = {});
  int ScaleWidth() const;
  int ScaleHeight() const;
  void ScaleWidth(int t);
  void ScaleHeight(int t);
  // Centres the form on the screen.
  void Centrar();

  int BorderStyle() const { return borde_; }
  void BorderStyle(int b);
  bool ControlBox() const { return control_box_; }
  void ControlBox(bool c);
  bool MinButton() const { return min_button_; }
  void MinButton(bool m);
  bool MaxButton() const { return max_button_; }
  void MaxButton(bool m);
  bool ShowInTaskbar() const { return en_barra_; }
  void ShowInTaskbar(bool s);
  int StartUpPosition() const { return inicio_; }
  void StartUpPosition(int s) { inicio_ = s; }
  // Keeps the window above the others.
  bool SiempreVisible() const { return siempre_visible_; }
  void SiempreVisible(bool s);
  // Window opacity, 0 (transparent) to 255 (opaque).
  int Opacidad() const { return opacidad_; }
  void Opacidad(int alfa);

  long BackColor() const;
  void BackColor(long c);
  std::string FontName() const;
  void FontName(const std::string& n);
  double FontSize() const;
  void FontSize(double s);
  bool FontBold() const;
  void FontBold(bool b);
  // Rendered size of a text in the form's font, in twips.
  int TextWidth(const std::string& texto) const;
  int TextHeight(const std::string& texto) const;

  // The control with the focus (nullptr when none of this form's).
  Control* ActiveControl() const;
  // Every control of the form, in creation order.
  const std::vector<Control*>& Controls() const { return controles_; }
  // Moves the focus to the next (or previous) control in tab order, as the Tab key does.
  void FocoSiguiente(bool adelante = true);
  void Refresh();

  // The modal display's wait: runs events until the form is hidden or unloaded.
  void EsperarCierre();

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }
  virtual void Form_Resize() {}
  virtual void Form_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
  virtual void Form_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }

 private:
  friend class Control;
  class Ventana_;
  class Despacho;
  friend class Ventana_;
  friend class Despacho;
  void Agregar(Control* c);
  void Quitar(Control* c);
  void Registrar(QObject* w, Control* c);
  void Desregistrar(QObject* w);
  void Liberar(QObject* w);  // as Desregistrar, its event filter taken off too (w is alive)
  void OrdenTabulacion();
  bool Despachar(Control* c, QObject* w, QEvent* e);
  bool DespacharTecla(Control* c, QObject* w, QEvent* e);
  bool ValidarSalida(Control* destino);
  void Activar();
  // The form stops being the active one; the one it took over from (or the last visible
  // one) becomes active again. Without eventos no Deactivate or Activate is raised.
  void CederActivacion(bool desactivar, bool eventos = true);
  void AplicarBanderas();
  void AlCerrarVentana(bool& aceptar);
  void AlCambiarTamano();
  void TerminarEspera();
  int MarcoAncho() const;
  int MarcoAlto() const;

  std::string nombre_, tag_;
  std::unique_ptr<Ventana_> ventana_;
  std::unique_ptr<Despacho> despacho_;
  std::vector<Control*> controles_;
  std::vector<Control*> tab_;  // tab order
  Picture icono_;
  QEventLoop* espera_ = nullptr;
  bool cargado_ = false, modal_ = false, key_preview_ = false;
  bool control_box_ = true, min_button_ = true, max_button_ = true, en_barra_ = true, siempre_visible_ = false;
  int borde_ = vbSizable, inicio_ = vbStartUpWindowsDefault, opacidad_ = 255;
  long back_ = -1;
  bool tab_sucio_ = true;
  int reentrada_ = 0;
  Control* activo_ = nullptr;
  Formulario* activado_desde_ = nullptr;
  bool validado_ = false;  // the focus move under way already raised Validate
};

// Loaded forms, in the order they were loaded (VB's Forms collection).
std::vector<Formulario*> Forms();

// Screen: size in twips and the mouse pointer.
struct Pantalla {
  int Width() const;
  int Height() const;
  int TwipsPerPixelX() const { return TwipsPorPixel; }
  int TwipsPerPixelY() const { return TwipsPorPixel; }
  int MousePointer() const;
  void MousePointer(int p);
  Formulario* ActiveForm() const;
};
inline Pantalla Screen;

// DoEvents: processes pending events. The variant leaves user input (keys, mouse) waiting,
// for loops that must not be re-entered.
void DoEvents();
void DoEventsSinEntrada();

// Modal display of the system's own forms.
class ServicioFormularios {
 public:
  virtual ~ServicioFormularios() = default;
  // Called by Show vbModal once the form is loaded, visible and active; returns when the
  // modal display ends.
  virtual void MostrarModal(Formulario& f) = 0;
};
// Installs the service (not owned); nullptr restores the default: a nested event loop, or,
// on the offscreen platform where nobody could close the form, FormularioInesperado.
ServicioFormularios* SetServicioFormularios(ServicioFormularios* s);
ServicioFormularios& Modales();

// A modal form that no one expected (or one left open by the test's action).
struct FormularioInesperado : CajaInesperada {
  using CajaInesperada::CajaInesperada;
};

// Scripted modal display for tests. Installs itself on construction and restores the
// previous service on destruction. Each modal form shown takes the next queued action,
// which fills it and presses its buttons; the form must be hidden or unloaded when the
// action returns.
class GuionFormularios : public ServicioFormularios {
 public:
  GuionFormularios();
  ~GuionFormularios() override;
  GuionFormularios(const GuionFormularios&) = delete;
  GuionFormularios& operator=(const GuionFormularios&) = delete;

  // Next modal form must be an F (or derive from it).
  template <class F>
  GuionFormularios& Al(std::function<void(F&)> accion) {
    acciones_.push_back([accion = std::move(accion)](Formulario& f) {
      auto* p = dynamic_cast<F*>(&f);
      if (!p) return false;
      accion(*p);
      return true;
    });
    return *this;
  }
  // Next modal form, whatever it is.
  GuionFormularios& AlSiguiente(std::function<void(Formulario&)> accion);

  // Names of the forms shown modally, in order.
  const std::vector<std::string>& Mostrados() const { return mostrados_; }
  size_t Pendientes() const { return acciones_.size(); }

  void MostrarModal(Formulario& f) override;

 private:
  ServicioFormularios* previo_;
  std::vector<std::function<bool(Formulario&)>> acciones_;
  std::vector<std::string> mostrados_;
};

// Renders a form (shown or not) to a PNG file; creates the folder. False when it fails.
bool GuardarImagen(Formulario& f, const std::string& ruta);

}  // namespace kes::ui
