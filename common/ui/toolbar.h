#pragma once
// Action toolbar: a row of buttons by key that raises ButtonClick with the key, aligned to
// the top of its form. StyleBar picks the look: 0 raised buttons, any other value flat ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/control.h"

namespace kes::ui {

template <class... I>
struct EventosToolbar : EventosControl<I...> {
  std::function<void(I..., const std::string& Key)> ButtonClick;
};

class Toolbar : public ControlDe<EventosToolbar> {
 public:
  class Button {
   public:
    const std::string& Key() const { return key_; }
    int Index() const { return index_; }
    std::string Caption() const;
    void Caption(const std::string& c);
    std::string ToolTipText() const;
    void ToolTipText(const std::string& t);
    // Raises ButtonClick as a mouse click does.
    void Pulsar();

   private:
    friend class Toolbar;
    Toolbar* barra_ = nullptr;
    QWidget* boton_ = nullptr;
    std::string key_;
    int index_ = 0;
  };
  class Botones {
   public:
    Button& Add(int index = -1, const std::string& key = "", const std::string& caption = "");
    Button& operator()(int index) const;              // 1-based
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
  bool PuedeTenerFoco() const override { return false; }
  void AlRedimensionarForma() override;

 private:
  void Distribuir();
  void AplicarLook(QWidget* boton) const;
  double style_bar_ = 0;
};

}  // namespace kes::ui
