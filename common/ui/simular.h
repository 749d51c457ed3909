#pragma once
// The user's hand, for tests: keys and clicks delivered to the controls' widgets, so that
// they run the same path as real input (KeyPreview, default and cancel buttons, events).
// An exception raised by form code on the way (an unexpected box) is rethrown here.
#include <string>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"
#include "common/ui/msflexgrid.h"
#include "common/ui/sstab.h"
#include "common/ui/toolbar.h"
#include "common/ui/treeview.h"

namespace kes::ui {

// Types the text into the control, one key at a time ("\r" is Enter, "\b" Backspace).
void Teclear(Control& c, const std::string& texto);
// Presses and releases a key (VB key code and shift state) in the control; the codes of the
// numeric pad (96 to 111) come from the pad.
void PulsarTecla(Control& c, int KeyCode, int Shift = 0);
// The key held down in the control, and its release, apart (for what shows while it is held).
void PresionarTecla(Control& c, int KeyCode, int Shift = 0);
void SoltarTecla(Control& c, int KeyCode, int Shift = 0);
// The same in whatever has the focus on the form.
void PulsarTecla(Formulario& f, int KeyCode, int Shift = 0);
// Clicks the control; a control that takes the focus gets it first, as with the mouse.
void Clic(Control& c, int Button = vbLeftButton);
void DobleClic(Control& c);
// A mouse button held down on the control (the focus first, as with Clic), and its release,
// apart; the pair makes one click.
void PresionarBoton(Control& c, int Button = vbLeftButton);
void SoltarBoton(Control& c, int Button = vbLeftButton);
// List views: click on an item, tick or clear its check box, click a column header.
void ClicFila(ListView& lv, ListItem& item);
void DobleClicFila(ListView& lv, ListItem& item);
void MarcarFila(ListView& lv, ListItem& item, bool marcado);
void ClicColumna(ListView& lv, int index);
// Flex grids: click or double-click the cell (row, col), which becomes the current one.
void ClicCelda(MSFlexGrid& g, long row, long col);
void DobleClicCelda(MSFlexGrid& g, long row, long col);
// Tree views: click on a node, tick or clear its check box.
void ClicNodo(TreeView& tv, Node& n);
void DobleClicNodo(TreeView& tv, Node& n);
void MarcarNodo(TreeView& tv, Node& n, bool marcado);
// Toolbars: click a button (a disabled one does nothing); pick the entry of a button's
// drop-down menu by its key (error 35601 when missing; nothing while the button is disabled).
void ClicBoton(Button& b);
void ElegirMenu(Button& b, const std::string& key);
// Tab controls: click tab i of the strip (a hidden or disabled tab is not selected).
void ClicPestana(SSTab& t, int i);

}  // namespace kes::ui
