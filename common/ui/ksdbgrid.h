#pragma once
// KSDBGRID: a small stand-in for the suite's data grid. It carries the page size, the text of
// the selected fields and its inner flex grid (MsFlexGrid), which fills the control.
#include <memory>
#include <string>

#include "common/ui/control.h"
#include "common/ui/msflexgrid.h"

namespace kes::ui {

class KSDBGRID : public ControlDe<EventosControl>, public Contenedor {
 public:
  KSDBGRID(Contenedor* padre, std::string nombre);
  ~KSDBGRID() override;
  const char* TypeName() const override { return "KSDBGRID"; }
  QWidget* Superficie() const override { return Widget(); }
  Formulario& Forma() override { return Parent(); }

  const std::string& PageSize() const { return page_size_; }
  void PageSize(std::string p) { page_size_ = std::move(p); }
  const std::string& CamposSel() const { return campos_sel_; }
  void CamposSel(std::string c) { campos_sel_ = std::move(c); }
  MSFlexGrid& MsFlexGrid() const { return *grilla_; }

  bool PuedeTenerFoco() const override { return false; }

 private:
  std::string page_size_, campos_sel_;
  std::unique_ptr<MSFlexGrid> grilla_;
};

}  // namespace kes::ui
