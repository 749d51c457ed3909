#pragma once
// The per-province perceptions dialog: the operator lists a gross-income perception amount
// per province of TA_ESTADOS; Aceptar (or F2) hands their sum back in pTotalPercepciones.
// One shared instance for the run, only hidden: its province list is read once, and its
// rows last until the next document's totals dialog clears them (LimpiarPercepciones).
#include <string>

#include "common/money.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"

namespace kes::totales {

class FrmCargaPercepciones : public ui::Formulario {
 public:
  FrmCargaPercepciones();
  ~FrmCargaPercepciones() override;

  // True after Aceptar, False after Cancelar or the close box.
  bool pAcepto = false;
  // The sum of the rows' amounts at the last Aceptar.
  Money pTotalPercepciones;

  ui::ImageList ImageList1{this, "ImageList1"};
  ui::ComboBox CmbProvincias{this, "CmbProvincias"};
  ui::TextBox TxtImporte{this, "TxtImporte"};
  ui::Image imgAgregar{this, "imgAgregar"};
  ui::Image imgEliminar{this, "imgEliminar"};
  ui::ListView LstPercepciones{this, "LstPercepciones"};
  ui::CommandButton CmdAceptar{this, "CmdAceptar"};
  ui::CommandButton CmdCancelar{this, "CmdCancelar"};

  // The provinces by description, each item the description, 200 blanks and the code.
  void LlenarComboProvincias();
  // Removes every row (a new document).
  void LimpiarPercepciones();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  // Adds the selected province's row or updates it; a box and nothing added when there is
  // no province or the amount is 0 or no number.
  void imgAgregar_Click();
  void imgEliminar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmbProvincias_KeyDown(int& KeyCode);
  void TxtImporte_KeyDown(int& KeyCode);
};

// The shared instance, created on first use.
FrmCargaPercepciones& gFrmCargaPercepciones();
// The shared instance when it was created, else nullptr.
FrmCargaPercepciones* FrmCargaPercepcionesCreado();
// Releases it (the exit and tests); the next use creates a new one.
void LiberarFrmCargaPercepciones();

}  // namespace kes::totales
