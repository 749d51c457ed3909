/*
 * Builds a complete form in its constructor and wires handlers that append one text per event to a
 * shared list. Keys reach the form first through key preview and go on to the action bar, while
 * typing, tab changes and toolbar clicks arrive through the handlers. The list keeps the order in
 * which the handlers ran, so a test can compare sequences as well as single events.
 */
#pragma once
// A small maintenance form for tests: key preview into the action toolbar KesBar1, fields
// on the three tabs of SSTab1, a template toolbar with a menu and a documents toolbar. It
// records the events it sees.
#include <string>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/kesbar.h"
#include "common/ui/sstab.h"
#include "common/ui/toolbar.h"

namespace kes::ui::prueba {

class FrmMantenimiento : public Formulario {
 public:
  KesBar KesBar1{this, "KesBar1"};
  // Declared ahead of the arrays and TbarDoc because members are built in declaration order and
  // those take a tab page of SSTab1 as their container.
  SSTab SSTab1{this, "SSTab1"};
  ControlArray<Label> lblLabels{&SSTab1.Pestana(0), "lblLabels"};
  ControlArray<TextBox> TxtFields{&SSTab1.Pestana(0), "TxtFields"};
  Toolbar TbarDoc{&SSTab1.Pestana(2), "TbarDoc"};
  // Must stay ahead of TbarPlantilla, which is built inside this frame.
  Frame FrmPlantilla{this, "FrmPlantilla"};
  Toolbar TbarPlantilla{&FrmPlantilla, "TbarPlantilla"};
  std::vector<std::string> eventos;

  FrmMantenimiento() : Formulario("FrmMantenimiento") {
    Caption("Carga de Tareas");
    KeyPreview(true);
    Move(0, 0, 9000, 6600);
    SSTab1.Move(120, 900, 8700, 4200);
    SSTab1.TabCaption(0, "Carga de Datos");
    SSTab1.TabCaption(1, "Descripción Adicional");
    SSTab1.TabCaption(2, "Archivos Relacionados");
    const char* titulos[] = {"Código", "Descripción"};
    for (int i = 0; i < 2; ++i) {
      // Rows are 420 twips apart: row 0 sits at 240 and row 1 at 660, with label and box at the
      // same height.
      lblLabels.Crear(i).Move(120, 240 + i * 420, 1300, 315);
      lblLabels(i).Caption(titulos[i]);
      TxtFields.Crear(i).Move(1500, 240 + i * 420, i == 0 ? 1000 : 5000, 315);
    }
    TxtFields(0).Text("12");
    TxtFields(1).Text("Soldadura de caños");
    // The second argument replaces the array's default container, so index 2 lives on the second
    // tab and still shares the handlers of TxtFields.
    TextBox& adicional = TxtFields.Crear(2, &SSTab1.Pestana(1));
    adicional.MultiLine(true);
    adicional.Move(120, 120, 8200, 3000);
    adicional.DataField("DescripcionAdicional");
    TxtFields.Crear(3, &SSTab1.Pestana(2)).Move(120, 2800, 1000, 315);
    TbarDoc.Buttons.Add(-1, "", "Agregar Documento");
    TbarDoc.Buttons.Add(-1, "", "Eliminar Documento");
    TbarDoc.Buttons.Add(-1, "", "Ejecutar Documento");
    FrmPlantilla.BorderStyle(0);
    FrmPlantilla.Move(120, 5250, 3000, 900);
    Button& plantillas = TbarPlantilla.Buttons.Add(-1, "", "Plantillas  ");
    plantillas.ToolTipText("Selector de Plantillas");
    // Key and text are the same, so choosing Grabar records "ButtonMenuClick Grabar Grabar".
    for (const char* k : {"Aplicar", "Grabar", "Eliminar"}) plantillas.ButtonMenus.Add(-1, k, k);

    // The handlers capture this, so the form must stay at one address while they can fire.
    KesBar1.click = [this](std::string& BTag) { eventos.push_back("click " + BTag); };
    SSTab1.Click = [this](int PreviousTab) { eventos.push_back("Tab " + std::to_string(PreviousTab)); };
    TxtFields.KeyDown = [this](int Index, int& KeyCode, int) {
      eventos.push_back("KeyDown " + std::to_string(Index) + " " + std::to_string(KeyCode));
    };
    TxtFields.KeyPress = [this](int Index, int& KeyAscii) {
      eventos.push_back("KeyPress " + std::to_string(Index) + " " + std::to_string(KeyAscii));
    };
    TbarDoc.ButtonClick = [this](Button& Button) {
      eventos.push_back("ButtonClick " + std::to_string(Button.Index()));
    };
    TbarPlantilla.ButtonMenuClick = [this](ButtonMenu& ButtonMenu) {
      eventos.push_back("ButtonMenuClick " + ButtonMenu.Key() + " " + ButtonMenu.Text());
    };
  }

  // Whether the user sees the control (its own Visible and that of everything around it).
  bool LoVe(Control& c) const { return c.Widget()->isVisibleTo(Ventana()); }

 protected:
  void Form_KeyDown(int& KeyCode, int) override { KesBar1.ProcesaTecla(KeyCode); }
};

}  // namespace kes::ui::prueba
