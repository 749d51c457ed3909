#include "common/ui/ksdbgrid.h"

#include <QFrame>

namespace kes::ui {

KSDBGRID::KSDBGRID(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* marco = new QFrame(padre->Superficie());
  marco->setFrameStyle(QFrame::NoFrame);
  Iniciar(marco, 4815, 2415);
  grilla_ = std::make_unique<kes::ui::MSFlexGrid>(this, "MsFlexGrid");
  grilla_->Move(0, 0, Width(), Height());
}

// The inner grid goes first: its widget is a child of this control's.
KSDBGRID::~KSDBGRID() { grilla_.reset(); }

}  // namespace kes::ui
