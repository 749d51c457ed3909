#pragma once
// Boxes of combo box controls that went, reset to what a new box is, kept by form and control
// name for the next control of the same name: a dialog opened again and again makes its boxes
// once (a new QComboBox with its line edit is some 200 k instructions, mostly Qt's signal
// connections by name).
#include <string>

class QComboBox;
class QWidget;

namespace kes::ui::detail {

// An editable box whose list was not made, with no items, blank and unlocked, with the font,
// colours and tool tip of its parent, moved onto `padre`; nullptr when none is kept.
QComboBox* TomarCaja(const std::string& clave, QWidget* padre);
// Whether `c` (editable, with no signal of its own connected) can be kept: its model is the one
// it was made with and its list was not made (colours and fonts of its own make it).
bool CajaGuardable(const QComboBox* c);
// Resets `c` and keeps it (or deletes it when enough are kept).
void GuardarCaja(const std::string& clave, QComboBox* c);

}  // namespace kes::ui::detail
