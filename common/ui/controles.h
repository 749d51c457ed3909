/*
 * Declares VB-style controls as thin C++ classes over Qt widgets. A visual control is built from a
 * Contenedor and a name, derives from ControlDe with an event struct, and answers virtual
 * questions about focus, Enter, clicks and style, so code holding only a Control can treat them
 * alike. Frame and PictureBox are also Contenedor, which lets controls nest. Properties either
 * live in a field here or are read through to the widget, and that decides where a change must be
 * made. Timer and ImageList stand outside the Control hierarchy and only borrow the constructor
 * shape.
 */
#pragma once
// The standard controls: TextBox, Label, CommandButton, CheckBox, OptionButton, ComboBox,
// ListBox, Frame, Image, PictureBox, HScrollBar, Timer, StatusBar, ProgressBar, ImageList.
// Properties are getter/setter pairs with VB's names; changes made by code raise the same
// events VB raises for them (Change, Click).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/control.h"

// Only a pointer to QTimer is held below, so this declaration is enough here; code that calls its
// methods needs the full Qt header. QMetaObject::Connection is different: ComboBox stores it by
// value and needs its complete type.
class QTimer;

namespace kes::ui {

// ---- TextBox ----
template <class... I>
struct EventosTextBox : EventosControl<I...> {
  std::function<void(I...)> Change;
};

class TextBox : public ControlDe<EventosTextBox> {
 public:
  TextBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "TextBox"; }

  std::string Text() const;
  // Since a change made by code also raises Change, a Change handler that rewrites the text can be
  // entered again from inside itself. Such a handler has to settle on a value that no longer
  // changes.
  void Text(const std::string& t);
  // Limits what the user types or pastes; text set by code stays whole.
  int MaxLength() const { return max_length_; }
  // Not an upper bound on Text(): with MaxLength(5), code can still store an eight-character
  // string and read all eight back.
  void MaxLength(int n);
  bool Locked() const { return locked_; }
  void Locked(bool l);
  std::string PasswordChar() const { return password_char_; }
  void PasswordChar(const std::string& c);
  // Design-time: a multi-line box keeps Enter and wraps its lines.
  bool MultiLine() const { return multi_line_; }
  // The flag reaches beyond wrapping: AceptaEnter and SelectorEstilo both read multi_line_, so
  // keyboard handling and the style rule switch together with the kind of edit widget.
  void MultiLine(bool m);
  int Alignment() const { return alignment_; }
  void Alignment(int a);
  // 0 none, 1 fixed single (the default).
  int BorderStyle() const { return border_style_; }
  void BorderStyle(int b);
  int SelStart() const;
  void SelStart(int s);
  int SelLength() const;
  void SelLength(int n);
  std::string SelText() const;
  void SelText(const std::string& t);

  // A single-line box answers false, which leaves Enter free for the form's Default button; a
  // multi-line box needs the key for its own line breaks.
  bool AceptaEnter() const override { return multi_line_; }
  QWidget* WidgetTeclado() const override;

 protected:
  // Qt matches a style sheet type selector against the widget's class. The name therefore has to
  // agree with the widget in use, or the rule would match nothing and the box would lose its
  // colours and border.
  std::string SelectorEstilo() const override { return multi_line_ ? "QPlainTextEdit" : "QLineEdit"; }
  std::string EstiloExtra() const override;
  bool FondoVentana() const override { return true; }
  // The source arrives as the base type, so the properties declared in TextBox can be read only
  // after a cast to TextBox.
  void CopiarDe(const Control& o) override;

 private:
  void Crear();
  void AlCambiarTexto();
  void LimitarIngreso();
  std::string ultimo_;
  int max_length_ = 0;
  bool locked_ = false, multi_line_ = false;
  std::string password_char_;
  int alignment_ = vbLeftJustify;
  int border_style_ = 1;
  int sel_start_ = 0;
};

// ---- Label ----
class Label : public ControlDe<EventosControl> {
 public:
  Label(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "Label"; }
  std::string Caption() const { return caption_; }
  void Caption(const std::string& c);
  int Alignment() const { return alignment_; }
  void Alignment(int a);
  bool AutoSize() const { return auto_size_; }
  void AutoSize(bool a);
  bool WordWrap() const;
  void WordWrap(bool w);
  int BackStyle() const { return back_style_; }  // 0 transparent, 1 opaque
  void BackStyle(int b);
  int BorderStyle() const { return border_style_; }
  void BorderStyle(int b);
  bool PuedeTenerFoco() const override { return false; }
  // QLabel has no clicked signal of its own, so a label has to get Click from mouse events. This
  // is independent of focus: a label can be clicked although PuedeTenerFoco is false.
  bool ClicPorRaton() const override { return true; }

 protected:
  std::string SelectorEstilo() const override { return "QLabel"; }
  std::string EstiloExtra() const override;
  void CopiarDe(const Control& o) override;

 private:
  std::string caption_;
  int alignment_ = vbLeftJustify, back_style_ = 1, border_style_ = 0;
  bool auto_size_ = false;
};

// ---- CommandButton ----
class CommandButton : public ControlDe<EventosControl> {
 public:
  CommandButton(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "CommandButton"; }
  std::string Caption() const;
  void Caption(const std::string& c);
  // The button Enter presses / Esc presses anywhere on the form.
  bool Default() const { return default_; }
  void Default(bool d);
  bool Cancel() const { return cancel_; }
  // Stores the flag and nothing more; it matters when EsCancel is next asked.
  void Cancel(bool c) { cancel_ = c; }
  // Value = True presses the button (raises Click).
  bool Value() const { return false; }
  // A press leaves no state behind: after Value(true), Value() still returns false, so the
  // property cannot be used to find out whether the button was pressed.
  void Value(bool v);
  int Style() const { return style_; }  // 0 standard, 1 graphical
  void Style(int s) { style_ = s; }
  void Picture(const kes::ui::Picture& p);

  bool EsBoton() const override { return true; }
  // These overrides let code that knows only the base Control pick out the button for Enter or Esc
  // and then press it through PulsarPorTeclado.
  bool EsDefault() const override { return default_; }
  bool EsCancel() const override { return cancel_; }
  void PulsarPorTeclado() override;

 protected:
  std::string SelectorEstilo() const override { return "QPushButton"; }
  void CopiarDe(const Control& o) override;

 private:
  bool default_ = false, cancel_ = false;
  int style_ = 0;
};

// ---- CheckBox ----
class CheckBox : public ControlDe<EventosControl> {
 public:
  CheckBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "CheckBox"; }
  std::string Caption() const;
  void Caption(const std::string& c);
  // vbUnchecked, vbChecked or vbGrayed; a change raises Click.
  int Value() const { return value_; }
  void Value(int v);

 protected:
  std::string SelectorEstilo() const override { return "QCheckBox"; }
  void CopiarDe(const Control& o) override;

 private:
  void Mostrar();
  // Value() answers from this field and not from the widget. A user's click has to be stored here
  // before Click is raised, or the handler would read the old state.
  int value_ = vbUnchecked;
};

// ---- OptionButton ----
class OptionButton : public ControlDe<EventosControl> {
 public:
  OptionButton(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "OptionButton"; }
  std::string Caption() const;
  void Caption(const std::string& c);
  // True selects it (and clears the other options of its container); raises Click.
  bool Value() const;
  // No copy of the state is kept in this class. Exclusion works per container: two Frames with
  // three options each can have two options selected at once, one in each Frame.
  void Value(bool v);

 protected:
  std::string SelectorEstilo() const override { return "QRadioButton"; }
  void CopiarDe(const Control& o) override;
};

// ---- ComboBox and ListBox ----
template <class... I>
struct EventosComboBox : EventosControl<I...> {
  std::function<void(I...)> Change, DropDown;
};

class ComboBox : public ControlDe<EventosComboBox> {
 public:
  ComboBox(Contenedor* padre, std::string nombre);
  // With Reutilizable on, the Qt box can outlive this object, so the object's end and the widget's
  // end are separate events here.
  ~ComboBox() override;
  const char* TypeName() const override { return "ComboBox"; }
  // On: when this control goes, its box is reset and kept for the next control of the same
  // form and name, which takes it instead of making one (for dialogs opened again and again).
  void Reutilizable(bool r) { reutilizable_ = r; }
  // Design-time: vbComboDropdown (editable) or vbComboDropdownList.
  int Style() const { return style_; }
  void Style(int s);
  bool Sorted() const { return sorted_; }
  // Only sets the flag; items already in the list keep their order. Set it before filling the
  // list.
  void Sorted(bool s) { sorted_ = s; }
  bool Locked() const { return locked_; }
  void Locked(bool l);

  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  void List(int index, const std::string& t);
  long ItemData(int index) const;
  void ItemData(int index, long d);
  int NewIndex() const { return new_index_; }
  // -1 when nothing is selected; a change raises Click.
  int ListIndex() const;
  // Because a change raises Click, a Click handler that selects another item causes a nested
  // Click.
  void ListIndex(int i);
  std::string Text() const;
  // Editable: sets the text (raises Change); list: selects the matching item or errors 383.
  void Text(const std::string& t);
  int SelStart() const;
  void SelStart(int s);
  int SelLength() const;
  void SelLength(int n);

  QWidget* WidgetTeclado() const override;

 protected:
  std::string SelectorEstilo() const override { return "QComboBox"; }
  bool FondoVentana() const override { return true; }
  void CopiarDe(const Control& o) override;

 private:
  void Comprobar(int index) const;
  void UnirEdicion();
  std::string Clave() const;
  int style_ = vbComboDropdown;
  bool sorted_ = false, locked_ = false, reutilizable_ = false;
  // Handles that let single signal connections be cut. They matter with a reused box: a connection
  // still bound to this object after its destruction would call into freed memory.
  QMetaObject::Connection clic_;
  std::vector<QMetaObject::Connection> cambios_;
  // Stays -1 until an item has been added.
  int new_index_ = -1;
  int sel_start_ = 0;
};

class ListBox : public ControlDe<EventosControl> {
 public:
  ListBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "ListBox"; }
  bool Sorted() const { return sorted_; }
  // Has no effect on the order of items already present, as in ComboBox.
  void Sorted(bool s) { sorted_ = s; }
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  void List(int index, const std::string& t);
  long ItemData(int index) const;
  void ItemData(int index, long d);
  int NewIndex() const { return new_index_; }
  int ListIndex() const;
  void ListIndex(int i);
  std::string Text() const;

 protected:
  std::string SelectorEstilo() const override { return "QListWidget"; }
  bool FondoVentana() const override { return true; }

 private:
  void Comprobar(int index) const;
  bool sorted_ = false;
  int new_index_ = -1;
};

// ---- containers: Frame and PictureBox ----
class Frame : public ControlDe<EventosControl>, public Contenedor {
 public:
  Frame(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "Frame"; }
  // Children are placed directly inside the frame's own widget, so their positions are relative to
  // it and they hide and move with it.
  QWidget* Superficie() const override { return Widget(); }
  // A nested container passes on the form it belongs to, so a control inside a Frame inside a
  // PictureBox still reaches the same Formulario.
  Formulario& Forma() override { return Parent(); }
  std::string Caption() const;
  void Caption(const std::string& c);
  int BorderStyle() const { return border_style_; }  // 0 none, 1 fixed single
  void BorderStyle(int b);
  bool PuedeTenerFoco() const override { return false; }
  bool ClicPorRaton() const override { return true; }

 protected:
  std::string SelectorEstilo() const override { return "QGroupBox"; }
  std::string EstiloExtra() const override;

 private:
  int border_style_ = 1;
};

// Within this class the name Picture means the property, which hides the type of the same name.
// That is why the type is written kes::ui::Picture here, as it is in Image and ListImage.
class PictureBox : public ControlDe<EventosControl>, public Contenedor {
 public:
  PictureBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "PictureBox"; }
  QWidget* Superficie() const override { return Widget(); }
  Formulario& Forma() override { return Parent(); }
  const kes::ui::Picture& Picture() const { return picture_; }
  void Picture(const kes::ui::Picture& p);
  int BorderStyle() const { return border_style_; }
  void BorderStyle(int b);
  bool ClicPorRaton() const override { return true; }

 protected:
  std::string SelectorEstilo() const override { return "QLabel"; }
  std::string EstiloExtra() const override;

 private:
  kes::ui::Picture picture_;
  int border_style_ = 1;
};

// ---- Image ----
class Image : public ControlDe<EventosControl> {
 public:
  Image(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "Image"; }
  const kes::ui::Picture& Picture() const { return picture_; }
  void Picture(const kes::ui::Picture& p);
  // False: the control takes the picture's size; True: the picture fills the control.
  bool Stretch() const { return stretch_; }
  // Switching this changes which side decides the size, so with False a size set earlier on the
  // control can give way to the picture's.
  void Stretch(bool s);
  bool PuedeTenerFoco() const override { return false; }
  bool ClicPorRaton() const override { return true; }

 protected:
  void CopiarDe(const Control& o) override;

 private:
  void Mostrar();
  kes::ui::Picture picture_;
  bool stretch_ = false;
};

// ---- HScrollBar ----
template <class... I>
struct EventosScroll : EventosControl<I...> {
  std::function<void(I...)> Change, Scroll;
};

// Has no fields of its own: range, steps and position are read through to the widget, so there is
// no second copy to keep in step.
class HScrollBar : public ControlDe<EventosScroll> {
 public:
  HScrollBar(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "HScrollBar"; }
  int Min() const;
  void Min(int m);
  int Max() const;
  void Max(int m);
  // A change raises Change.
  int Value() const;
  void Value(int v);
  int SmallChange() const;
  void SmallChange(int s);
  int LargeChange() const;
  void LargeChange(int l);
};

// ---- ProgressBar ----
class ProgressBar : public ControlDe<EventosControl> {
 public:
  ProgressBar(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "ProgressBar"; }
  double Min() const { return min_; }
  void Min(double m);
  double Max() const { return max_; }
  void Max(double m);
  // Outside Min..Max raises error 380.
  double Value() const { return value_; }
  // Widen the range first: with the initial 0 to 100, Value(150) raises the error, while Max(200)
  // followed by Value(150) is accepted.
  void Value(double v);
  bool PuedeTenerFoco() const override { return false; }

 private:
  void Mostrar();
  double min_ = 0, max_ = 100, value_ = 0;
};

// ---- StatusBar ----
class StatusBar : public ControlDe<EventosControl> {
 public:
  class Panel {
   public:
    const std::string& Key() const { return key_; }
    int Index() const { return index_; }
    std::string Text() const;
    void Text(const std::string& t);
    std::string ToolTipText() const;
    void ToolTipText(const std::string& t);
    int Width() const;
    void Width(int twips);
    int AutoSize() const { return auto_size_; }
    void AutoSize(int a);
    int Alignment() const { return alignment_; }
    void Alignment(int a);

   private:
    // This friendship also covers classes nested in StatusBar, so Paneles can fill in these
    // private fields when it adds a panel.
    friend class StatusBar;
    // A plain back pointer that owns nothing. Ownership runs the other way: the bar holds Panels,
    // which holds each Panel, so a panel does not outlive its bar.
    StatusBar* barra_ = nullptr;
    QWidget* etiqueta_ = nullptr;
    std::string key_;
    // ancho_ is in twips, 1440 to the inch, so a new panel starts one inch wide, or 96 pixels at
    // 96 dpi.
    int index_ = 0, auto_size_ = sbrNoAutoSize, alignment_ = 0, ancho_ = 1440;
  };
  class Paneles {
   public:
    Panel& Add(int index = -1, const std::string& key = "", const std::string& text = "");
    // Valid numbers run from 1 to Count(), so with three panels the last is 3, not 2. The result
    // is a modifiable Panel even through a const Paneles, because constness does not pass through
    // unique_ptr.
    Panel& operator()(int index) const;             // 1-based
    Panel& operator()(const std::string& key) const;  // by key (error 35601 when missing)
    int Count() const { return static_cast<int>(paneles_.size()); }
    void Clear();

   private:
    friend class StatusBar;
    StatusBar* barra_ = nullptr;
    // Each panel has its own allocation, so a Panel& from Add stays valid when the vector grows;
    // it dangles after Clear. The unique_ptr elements also make the bar impossible to copy.
    std::vector<std::unique_ptr<Panel>> paneles_;
  };

  StatusBar(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "StatusBar"; }
  Paneles Panels;
  // 0 none, 1 top, 2 bottom (the default): the bar follows the form's width.
  int Align() const { return align_; }
  void Align(int a);
  bool PuedeTenerFoco() const override { return false; }
  void AlRedimensionarForma() override;

 private:
  void Distribuir();
  int align_ = 2;
};

// ---- non-visual controls ----
class Timer {
 public:
  Timer(Contenedor* padre, std::string nombre);
  ~Timer();
  // A copy would hold the same raw timer_ pointer, and two destructors would then answer for one
  // QTimer.
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  const std::string& Name() const { return nombre_; }
  bool Enabled() const { return enabled_; }
  void Enabled(bool e);
  int Interval() const { return interval_; }  // ms; 0 stops it
  void Interval(int ms);
  // Raised each interval while events are processed.
  std::function<void()> Timer_;

 private:
  void Aplicar();
  std::string nombre_;
  QTimer* timer_;
  // A new timer is enabled but has interval 0, so it stays silent until Interval receives a
  // positive value.
  bool enabled_ = true;
  int interval_ = 0;
};

class ImageList {
 public:
  class ListImage {
   public:
    const std::string& Key() const { return key_; }
    int Index() const { return index_; }
    const kes::ui::Picture& Picture() const { return picture_; }

   private:
    friend class ImageList;
    std::string key_;
    int index_ = 0;
    kes::ui::Picture picture_;
  };
  class Imagenes {
   public:
    ListImage& Add(int index = -1, const std::string& key = "", const Picture& picture = Picture());
    ListImage& operator()(int index) const;             // 1-based
    ListImage& operator()(const std::string& key) const;
    int Count() const { return static_cast<int>(imagenes_.size()); }
    // Destroys the images, so any ListImage& or Picture reference obtained earlier dangles
    // afterwards.
    void Clear() { imagenes_.clear(); }
    // Each ListImage stores its own index_, separate from its place in the vector; entries after
    // the removed one move down a place, so their stored numbers match only if they are
    // renumbered.
    void Remove(int index);

   private:
    std::vector<std::unique_ptr<ListImage>> imagenes_;
  };

  ImageList(Contenedor* padre, std::string nombre);
  const std::string& Name() const { return nombre_; }
  Imagenes ListImages;
  int ImageWidth() const { return image_width_; }  // pixels
  // Records the size only; pictures already in the list are not rescaled.
  void ImageWidth(int w) { image_width_ = w; }
  int ImageHeight() const { return image_height_; }
  void ImageHeight(int h) { image_height_ = h; }

 private:
  std::string nombre_;
  int image_width_ = 16, image_height_ = 16;
};

}  // namespace kes::ui
