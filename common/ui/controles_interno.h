#pragma once
// Helpers shared by the standard controls' files (not for form code).
#include <Qt>

#include "common/ui/vb.h"

namespace kes::ui::detail {

// VB's Alignment as a Qt alignment; arriba puts the text at the top (labels), else centred.
inline Qt::Alignment AlineacionQt(int a, bool arriba) {
  Qt::Alignment v = arriba ? Qt::AlignTop : Qt::AlignVCenter;
  switch (a) {
    case vbRightJustify: return v | Qt::AlignRight;
    case vbCenter: return v | Qt::AlignHCenter;
    default: return v | Qt::AlignLeft;
  }
}

}  // namespace kes::ui::detail
