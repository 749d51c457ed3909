#pragma once
// Base of the VB-style controls: common properties (twips, colours, font, tab order),
// the common events, and control arrays. Form code hooks events by assigning the
// control's (or the control array's, with the Index first) std::function members:
//   TxtFields.KeyPress = [this](int Index, int& KeyAscii) { TxtFields_KeyPress(Index, KeyAscii); };
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMetaObject>

#include "common/error.h"
#include "common/ui/vb.h"

class QWidget;
class QObject;
class QEvent;
class QPixmap;

namespace kes::ui {

class Formulario;

// A picture (LoadPicture, ImageList images, Image and PictureBox contents, form icons).
class Picture {
 public:
  Picture();
  explicit Picture(const QPixmap& p);
  bool Vacia() const;
  long Handle() const;  // 0 when empty
  int Width() const;    // twips
  int Height() const;
  const QPixmap& Pixmap() const;

 private:
  std::shared_ptr<const QPixmap> p_;
};

// "" gives an empty picture; a missing file raises error 53, an unreadable one 481.
Picture LoadPicture(const std::string& archivo);

// Something controls are placed on: a form, a frame, a picture box.
class Contenedor {
 public:
  virtual ~Contenedor() = default;
  virtual QWidget* Superficie() const = 0;
  virtual Formulario& Forma() = 0;
};

// Events every control may raise. I... is empty for a single control and int (the
// Index) for a control array.
template <class... I>
struct EventosControl {
  std::function<void(I...)> Click, DblClick, GotFocus, LostFocus;
  std::function<void(I..., int& KeyCode, int Shift)> KeyDown, KeyUp;
  std::function<void(I..., int& KeyAscii)> KeyPress;
  std::function<void(I..., int Button, int Shift, float X, float Y)> MouseDown, MouseUp;
  std::function<void(I..., bool& Cancel)> Validate;
};

class Control {
 public:
  Control(Contenedor* padre, std::string nombre);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual const char* TypeName() const = 0;
  const std::string& Name() const { return nombre_; }
  int Index() const { return index_; }  // -1 outside a control array
  Formulario& Parent() const;
  Contenedor& Container() const { return *padre_; }

  const std::string& Tag() const { return tag_; }
  void Tag(std::string t) { tag_ = std::move(t); }
  const std::string& DataField() const { return data_field_; }
  void DataField(std::string d) { data_field_ = std::move(d); }

  bool Enabled() const;
  void Enabled(bool e);
  bool Visible() const;
  void Visible(bool v);
  // Shown within the form: this control and every frame or picture box up to the form
  // (the form itself need not be shown yet; a tab page counts as shown).
  bool VisibleEnFormulario() const;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Left(int twips);
  void Top(int twips);
  void Width(int twips);
  void Height(int twips);
  void Move(int left, std::optional<int> top = {}, std::optional<int> width = {}, std::optional<int> height = {});

  std::string ToolTipText() const;
  void ToolTipText(const std::string& t);
  int TabIndex() const;
  void TabIndex(int i);
  bool TabStop() const { return tab_stop_; }
  void TabStop(bool t);
  bool CausesValidation() const { return causes_validation_; }
  void CausesValidation(bool c) { causes_validation_ = c; }

  long BackColor() const;
  void BackColor(long c);
  long ForeColor() const;
  void ForeColor(long c);
  std::string FontName() const;
  void FontName(const std::string& n);
  double FontSize() const;
  void FontSize(double s);
  bool FontBold() const;
  void FontBold(bool b);
  // FontBold and FontSize in one change of the font.
  void FontBoldSize(bool b, double s);
  bool FontItalic() const;
  void FontItalic(bool b);

  // Moves the focus here (the control being left raises Validate first).
  void SetFocus();
  void Refresh();
  void ZOrder(int posicion = 0);

  // Qt side, for the layer itself and for tests.
  QWidget* Widget() const { return widget_; }
  virtual QWidget* WidgetTeclado() const { return widget_; }

  // Hooks of the form's event dispatch.
  virtual bool PuedeTenerFoco() const { return true; }
  virtual bool AceptaEnter() const { return false; }  // keeps Enter from the default button
  virtual bool EsBoton() const { return false; }
  virtual void PulsarPorTeclado() {}                   // Enter on a focused button
  virtual bool ClicPorRaton() const { return false; }  // Click raised from the mouse release
  virtual bool EsDefault() const { return false; }     // takes Enter for the form
  virtual bool EsCancel() const { return false; }      // takes Esc for the form
  virtual void AlRedimensionarForma() {}               // aligned controls follow the form
  virtual bool AlEvento(QObject* w, QEvent* e);        // true consumes the event

  // Raises the common events (to the control array with the Index when in one).
  template <class P, class Q, class... A>
  void Disparar(P EventosControl<>::*propio, Q EventosControl<int>::*arreglo, A&&... a) {
    if (auto* e = DelArreglo()) {
      auto& f = e->*arreglo;
      if (f) f(index_, std::forward<A>(a)...);
    } else {
      auto& f = Propios().*propio;
      if (f) f(std::forward<A>(a)...);
    }
  }

 protected:
  // Subclasses create their widget on Container().Superficie() and hand it over.
  void Iniciar(QWidget* w, int ancho_twips, int alto_twips);
  // Replaces the widget (keeps geometry, visibility, colours and font).
  void Reemplazar(QWidget* w);
  // Further widgets whose events belong to this control (viewport, inner edit).
  void RegistrarWidget(QObject* w);
  // Hands the widget over, alive: its events and its end no longer reach this control.
  QWidget* Soltar();
  virtual EventosControl<>& Propios() = 0;
  virtual EventosControl<int>* DelArreglo() const = 0;
  // Properties copied into a control-array element loaded at run time.
  virtual void CopiarDe(const Control& o);
  // Qt style sheet selector and extra declarations for colours and subclass looks.
  virtual std::string SelectorEstilo() const { return "QWidget"; }
  virtual std::string EstiloExtra() const { return {}; }
  virtual std::string ReglasExtra() const { return {}; }  // whole style sheet rules
  virtual bool FondoVentana() const { return false; }  // defaults to the window colour
  void AplicarEstilo();
  void UnirIndice(int i) { index_ = i; }
  // Programmatic changes go through this guard so Qt signals are not taken as the user's.
  int silencio_ = 0;
  struct Silencio {
    explicit Silencio(int& c) : c_(c) { ++c_; }
    ~Silencio() { --c_; }
    int& c_;
  };

 private:
  template <class T>
  friend class ControlArray;
  friend class Formulario;

  Contenedor* padre_;
  Formulario* forma_;  // kept: a container may be destroyed before the controls on it
  std::string nombre_;
  int index_ = -1;
  std::string tag_, data_field_;
  bool tab_stop_ = true;
  bool causes_validation_ = true;
  long back_ = -1, fore_ = -1;  // -1: the control's default
  QWidget* widget_ = nullptr;
  QMetaObject::Connection destruido_;
  std::vector<QObject*> registrados_;
  int en_evento_ = 0;  // events of this control being dispatched now
};

// A control class with its own event set Ev<I...> (which extends EventosControl<I...>).
template <template <class...> class Ev>
class ControlDe : public Ev<>, public Control {
 public:
  template <class... I>
  using Eventos = Ev<I...>;
  using Control::Control;
  void UnirArreglo(Ev<int>* a, int i) {
    arreglo_ = a;
    UnirIndice(i);
  }

 protected:
  EventosControl<>& Propios() override { return *this; }
  EventosControl<int>* DelArreglo() const override { return arreglo_; }
  Ev<int>* arreglo_ = nullptr;
};

// Raises a control's own event, or its control array's with the Index first.
#define KES_DISPARAR(evento, ...)                                                                 \
  do {                                                                                           \
    if (this->arreglo_) {                                                                        \
      if (this->arreglo_->evento) this->arreglo_->evento(this->Index() __VA_OPT__(, ) __VA_ARGS__); \
    } else if (this->evento) {                                                                   \
      this->evento(__VA_ARGS__);                                                                 \
    }                                                                                            \
  } while (0)

// A control array: elements by Index, created at design time (Crear) or loaded at run
// time (Load, a hidden copy of the lowest element). Its events carry the Index first.
template <class T>
class ControlArray : public T::template Eventos<int> {
 public:
  ControlArray(Contenedor* padre, std::string nombre, int cantidad = 0) : padre_(padre), nombre_(std::move(nombre)) {
    for (int i = 0; i < cantidad; ++i) Crear(i);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const std::string& Name() const { return nombre_; }

  T& operator()(int i) const { return Buscar(i); }
  T& operator[](int i) const { return Buscar(i); }
  bool Existe(int i) const { return elementos_.count(i) != 0; }
  int Count() const { return static_cast<int>(elementos_.size()); }
  int LBound() const { return elementos_.empty() ? 0 : elementos_.begin()->first; }
  int UBound() const { return elementos_.empty() ? -1 : elementos_.rbegin()->first; }

  // Design-time element, optionally on another container.
  T& Crear(int i, Contenedor* en = nullptr) {
    if (i < 0 || i > 32767) throw ErrorDe(err::ControlArrayElement, std::to_string(i));
    if (Existe(i)) throw ErrorDe(err::ObjectLoaded);
    auto e = std::make_unique<T>(en ? en : padre_, nombre_);
    e->UnirArreglo(this, i);
    T& r = *e;
    elementos_[i] = std::move(e);
    return r;
  }
  // Run-time element: a copy of the lowest element, hidden.
  T& Load(int i) {
    if (elementos_.empty()) throw ErrorDe(err::ControlArrayElement, std::to_string(i));
    T& modelo = *elementos_.begin()->second;
    T& e = Crear(i, &modelo.Container());
    static_cast<Control&>(e).CopiarDe(modelo);
    e.Visible(false);
    cargados_.push_back(i);
    return e;
  }
  void Unload(int i) {
    Buscar(i);
    bool de_ejecucion = std::find(cargados_.begin(), cargados_.end(), i) != cargados_.end();
    if (!de_ejecucion) throw ErrorDe(err::UnloadDesignControl);
    if (static_cast<const Control&>(*elementos_.at(i)).en_evento_)
      throw ErrorDe(err::UnloadInContext);
    cargados_.erase(std::find(cargados_.begin(), cargados_.end(), i));
    elementos_.erase(i);
  }

  class iterator {
   public:
    using Base = typename std::map<int, std::unique_ptr<T>>::const_iterator;
    explicit iterator(Base b) : b_(b) {}
    T& operator*() const { return *b_->second; }
    T* operator->() const { return b_->second.get(); }
    iterator& operator++() {
      ++b_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return b_ != o.b_; }
    bool operator==(const iterator& o) const { return b_ == o.b_; }

   private:
    Base b_;
  };
  iterator begin() const { return iterator(elementos_.begin()); }
  iterator end() const { return iterator(elementos_.end()); }

 private:
  T& Buscar(int i) const {
    auto it = elementos_.find(i);
    if (it == elementos_.end()) throw ErrorDe(err::ControlArrayElement, std::to_string(i));
    return *it->second;
  }
  Contenedor* padre_;
  std::string nombre_;
  std::map<int, std::unique_ptr<T>> elementos_;
  std::vector<int> cargados_;
};

namespace detail {
// Runs code called from Qt; an exception that escapes is kept (and every modal wait and
// the main loop are asked to end) so that it can be rethrown where Qt returns to us.
bool Proteger(const std::function<void()>& f) noexcept;
bool HayPendiente();
// Rethrows the kept exception, if any.
void RelanzarPendiente();
}  // namespace detail

}  // namespace kes::ui
