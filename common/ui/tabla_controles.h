#pragma once
// A form's design as data: one row per control, read by name, applied by one loop.
//
//   constexpr ui::DisenoFormulario kForma{.Caption = "Consulta...", .BorderStyle = ui::vbFixedDialog,
//                                         .ScaleWidth = 4980, .ScaleHeight = 3675};
//   constexpr ui::FilaControl kControles[] = {
//       {.tipo = ui::Tipo::SSTab, .nombre = "SSTab1", .rect = {120, 780, 11160, 5580}},
//       {.tipo = ui::Tipo::Pestana, .nombre = "SSTab1", .indice = 0, .Caption = "Carga de Datos"},
//       {.tipo = ui::Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .contenedor = "SSTab1", .pestana = 0,
//        .DataField = "IdTarea", .Tag = "V_TA_LABORES", .rect = {2280, 180, 900, 315}, .MaxLength = 4,
//        .TabIndex = 0},
//       {.tipo = ui::Tipo::CommandButton, .nombre = "cmdAceptar", .Caption = "&Aceptar",
//        .rect = {780, 3285, 1110, 315}, .Default = true},
//   };
//   ui::ArmarFormulario(*this, kForma, kControles, {TxtFields, lblLabels});
//
// A row with an index is an element of the control array of that name, created on its
// container unless it exists already; a row without one is the form's control of that name.
// Rows are applied in their order, so the table's order is the creation order of the array
// elements (and, for rows with a TabIndex, the order in which tab positions are taken).
// Designated initializers go in the order the fields are declared below; a field left out
// keeps the control's default (kind and name have none and must be given). A row that names
// no control, a container or kind other than the control's own, or a property its kind does
// not have is an error (number 5).
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "common/ui/control.h"
#include "common/ui/formulario.h"

namespace kes::ui {

// The kind of a row: a control class, or one tab of an SSTab (Caption, Visible, Enabled).
enum class Tipo {
  TextBox,
  Label,
  CommandButton,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Frame,
  PictureBox,
  Image,
  HScrollBar,
  ProgressBar,
  StatusBar,
  ListView,
  TreeView,
  DriveListBox,
  DirListBox,
  SSTab,
  Toolbar,
  MSFlexGrid,
  Pestana,
  Propio,  // a control of the program's own, made of the kit's controls (any kind not above)
};

// A rectangle in twips, relative to the container.
struct Twips {
  int left = 0, top = 0, width = 0, height = 0;
};

constexpr int kSinValor = -1;  // an integer property left at the control's default

struct FilaControl {
  Tipo tipo;
  const char* nombre;
  int indice = kSinValor;           // element of a control array; a tab for Tipo::Pestana
  const char* contenedor = nullptr;  // a Frame, PictureBox or SSTab of the form; nullptr: the form
  int pestana = kSinValor;          // the tab of the SSTab named by contenedor
  const char* DataField = nullptr;
  const char* Tag = nullptr;
  const char* Caption = nullptr;  // labels, buttons, check and option boxes, frames, tabs
  const char* Text = nullptr;     // text and combo boxes
  Twips rect{};                   // all zero: the control's own size and place
  int MaxLength = 0;              // text boxes; 0: no limit
  bool Visible = true;
  bool Enabled = true;
  bool MultiLine = false;  // text boxes
  const char* ToolTipText = nullptr;
  int TabIndex = kSinValor;
  // Looks.
  int Alignment = kSinValor;    // labels and text boxes
  int Style = kSinValor;        // buttons and combo boxes
  int BorderStyle = kSinValor;  // labels, frames, picture boxes and text boxes
  bool WordWrap = false;        // labels
  bool Sorted = false;          // combo and list boxes
  const char* PasswordChar = nullptr;
  bool Default = false;  // buttons: Enter presses it
  bool Cancel = false;   // buttons: Esc presses it
  bool FontBold = false;
  const char* FontName = nullptr;
  double FontSize = 0;
  long BackColor = kSinValor;
  long ForeColor = kSinValor;
  bool FontItalic = false;
  bool Locked = false;            // text boxes
  const char* Picture = nullptr;  // images: a picture of the program's resources (":/name")
  bool Stretch = false;           // images: the picture fills the control
  int ZOrder = kSinValor;         // 0 in front of the controls on its container, 1 behind them
  bool TabStop = true;            // false: Tab and Enter pass the control over
};

// The form's own properties.
struct DisenoFormulario {
  const char* Caption = nullptr;
  int BorderStyle = kSinValor;
  int ScaleWidth = kSinValor, ScaleHeight = kSinValor;
  bool ControlBox = true, MinButton = true, MaxButton = true, ShowInTaskbar = true;
  bool KeyPreview = false;
  int StartUpPosition = kSinValor;
  long BackColor = kSinValor;
};

// A control array the rows may name: its elements are found or created through it.
class Arreglo {
 public:
  // Implicit, so that a form lists its arrays as {TxtFields, lblLabels}.
  template <class T>
  Arreglo(ControlArray<T>& a)
      : nombre_(a.Name()), elemento_([&a](int i, Contenedor* en) -> Control& {
          if (a.Existe(i)) return a(i);
          return a.Crear(i, en);
        }) {}
  const std::string& Nombre() const { return nombre_; }
  // Element i, created on `en` when it does not exist.
  Control& Elemento(int i, Contenedor* en) const { return elemento_(i, en); }

 private:
  std::string nombre_;
  std::function<Control&(int, Contenedor*)> elemento_;
};

// Applies the form's properties, then every row in order.
void ArmarFormulario(Formulario& f, const DisenoFormulario& diseno, std::span<const FilaControl> filas,
                     std::initializer_list<Arreglo> arreglos = {});
// Only the rows (a form whose own properties are set elsewhere, or a second table).
void ArmarControles(Formulario& f, std::span<const FilaControl> filas, std::initializer_list<Arreglo> arreglos = {});
// The parts of a control made of other controls, whose container it is: rows without a
// container go on `en`, and a row names the part of that name on its container first, so
// parts may share names with the form's own controls.
void ArmarControles(Contenedor& en, std::span<const FilaControl> filas, std::initializer_list<Arreglo> arreglos = {});

}  // namespace kes::ui
