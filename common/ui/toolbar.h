#pragma once
// Action toolbar: a row of buttons by key that raises ButtonClick with the pressed button,
// aligned to the top of its form. StyleBar picks the look: 0 raised buttons, any other
// value flat ones. A button shows its caption and, from the toolbar's ImageList, a picture;
// a button with ButtonMenus gets a drop-down part whose entries raise ButtonMenuClick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/control.h"

class QAction;
class QMenu;

namespace kes::ui {

class ImageList;
class Toolbar;
class Button;

// An entry of a button's drop-down menu.
class ButtonMenu {
 public:
  const std::string& Key() const { return key_; }
  int Index() const { return index_; }
  std::string Text() const;
  void Text(const std::string& t);
  // Qt side, for the layer and its tests.
  QAction* Accion() const { return accion_; }

 private:
  friend class Button;
  QAction* accion_ = nullptr;
  std::string key_;
  int index_ = 0;
};

class Button {
 public:
  class Menus {
   public:
    ButtonMenu& Add(int index = -1, const std::string& key = "", const std::string& text = "");
    ButtonMenu& operator()(int index) const;               // 1-based
    ButtonMenu& operator()(const std::string& key) const;  // by key (error 35601 when missing)
    int Count() const { return static_cast<int>(menus_.size()); }

   private:
    friend class Button;
    Button* boton_ = nullptr;
    std::vector<std::unique_ptr<ButtonMenu>> menus_;
  };

  Button();
  const std::string& Key() const { return key_; }
  int Index() const { return index_; }
  std::string Caption() const;
  void Caption(const std::string& c);
  std::string ToolTipText() const;
  void ToolTipText(const std::string& t);
  bool Enabled() const;
  void Enabled(bool e);
  // Picture from the toolbar's ImageList, by index (1-based) or key; 0 or "" removes it.
  // Without an ImageList: error 35613.
  int Image() const { return image_; }
  void Image(int index);
  void Image(const std::string& key);
  Menus ButtonMenus;
  // Raises ButtonClick as a mouse click does (nothing while the button is disabled).
  void Pulsar();

  // Qt side, for the layer and its tests.
  QWidget* Widget() const { return boton_; }
  QMenu* Menu() const { return menu_; }

 private:
  friend class Toolbar;
  void Elegir(ButtonMenu& m);
  void AplicarForma();
  Toolbar* barra_ = nullptr;
  QWidget* boton_ = nullptr;
  QMenu* menu_ = nullptr;
  std::string key_;
  int index_ = 0;
  int image_ = 0;
};

template <class... I>
struct EventosToolbar : EventosControl<I...> {
  std::function<void(I..., Button& Button)> ButtonClick;
  std::function<void(I..., ButtonMenu& ButtonMenu)> ButtonMenuClick;
};

class Toolbar : public ControlDe<EventosToolbar> {
 public:
  using Button = kes::ui::Button;
  class Botones {
   public:
    Button& Add(int index = -1, const std::string& key = "", const std::string& caption = "");
    Button& operator()(int index) const;               // 1-based
    Button& operator()(const std::string& key) const;  // by key (error 35601 when missing)
    int Count() const { return static_cast<int>(botones_.size()); }

   private:
    friend class Toolbar;
    Toolbar* barra_ = nullptr;
    std::vector<std::unique_ptr<Button>> botones_;
  };

  Toolbar(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "Toolbar"; }
  Botones Buttons;
  double StyleBar() const { return style_bar_; }
  void StyleBar(double s);
  // The pictures of the buttons (not owned; it must outlive the toolbar's use of it).
  kes::ui::ImageList* ImageList() const { return imagenes_; }
  void ImageList(kes::ui::ImageList* il);
  bool PuedeTenerFoco() const override { return false; }
  void AlRedimensionarForma() override;

 protected:
  // A button was pressed (mouse or Pulsar): raises ButtonClick.
  virtual void AlPulsar(Button& b);
  // A menu entry of a button was picked: raises ButtonMenuClick.
  virtual void AlElegirMenu(ButtonMenu& m);

 private:
  friend class kes::ui::Button;
  void Distribuir();
  void AplicarLook(QWidget* boton) const;
  double style_bar_ = 0;
  kes::ui::ImageList* imagenes_ = nullptr;
};

}  // namespace kes::ui
