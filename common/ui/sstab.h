#pragma once
// Tab control: a strip of tabs over a panel, one container per tab. Controls are placed on
// a tab by creating them on Pestana(i); their coordinates are relative to the panel under
// the strip. Only the selected tab's controls are shown, and none of a hidden tab's, while
// each control's own Visible stays as the form set it.
//
// Tab (the selected tab) set from code or by a click raises Click(PreviousTab); a hidden or
// disabled tab cannot be selected by a click. Hiding the selected tab selects the next
// visible one (or the previous one when none follows). A focused control on a tab that
// goes out of sight hands the focus to the first control, in the tab order, of the tab
// selected in its place (as any focus move: LostFocus, then GotFocus).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/control.h"

class QTabBar;

namespace kes::ui {

template <class... I>
struct EventosSSTab : EventosControl<I...> {
  std::function<void(I..., int PreviousTab)> Click;
};

class SSTab : public ControlDe<EventosSSTab> {
 public:
  // The container of one tab.
  class Pagina : public Contenedor {
   public:
    QWidget* Superficie() const override { return superficie_; }
    Formulario& Forma() override { return tab_->Parent(); }
    int Index() const { return index_; }

   private:
    friend class SSTab;
    SSTab* tab_ = nullptr;
    QWidget* superficie_ = nullptr;
    int index_ = 0;
  };

  SSTab(Contenedor* padre, std::string nombre, int tabs = 3);
  const char* TypeName() const override { return "SSTab"; }

  // Number of tabs (at least 1). Fewer tabs keep the removed ones' containers and their
  // controls, out of sight; the selected tab moves to the last one left.
  int Tabs() const { return static_cast<int>(tabs_.size()); }
  void Tabs(int n);
  int Tab() const { return actual_; }
  void Tab(int i);
  std::string TabCaption(int i) const;
  void TabCaption(int i, const std::string& c);
  bool TabVisible(int i) const;
  void TabVisible(int i, bool v);
  bool TabEnabled(int i) const;
  void TabEnabled(int i, bool e);
  // The container of tab i (error 380 outside 0 to Tabs - 1).
  Pagina& Pestana(int i);

  bool PuedeTenerFoco() const override { return false; }

  // Qt side: the strip of tabs (for the layer and its tests).
  QTabBar* Barra() const { return barra_; }

 private:
  struct Ficha {
    std::string caption;
    bool visible = true, enabled = true;
  };
  void Comprobar(int i) const;
  void Seleccionar(int i);
  void PorUsuario(int i);
  void Sincronizar();
  void Distribuir();
  // The focus to the page's first control in the tab order that can take it.
  static void EnfocarPrimero(QWidget* pagina);
  class Lienzo;

  std::vector<Ficha> tabs_;
  std::vector<std::unique_ptr<Pagina>> paginas_;  // never fewer than tabs_
  QTabBar* barra_ = nullptr;
  QWidget* panel_ = nullptr;
  int actual_ = 0;
};

}  // namespace kes::ui
