#pragma once
// The due-day ranges of a purchase or sale condition: up to four pairs of "until day" and
// "due day of the next month". The caller sets idcond_cpra_vta before the modal display and,
// when Aceptado, reads the fields "H1".."H4" and "D1".."D4"; the dialog writes nothing.
#include <string>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"

namespace kes {

class FrmDias : public ui::Formulario {
 public:
  FrmDias();

  ui::Label lblTitulo{this, "lblTitulo"};
  ui::Label lblHasta{this, "lblHasta"};
  ui::Label lblVence{this, "lblVence"};
  // H1, D1, H2, D2, H3, D3, H4, D4.
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields"};
  ui::Label lblNota{this, "lblNota"};
  ui::CommandButton cmdAceptar{this, "cmdAceptar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar"};

  // The condition whose ranges are shown.
  std::string idcond_cpra_vta;
  // True when the dialog was closed with Aceptar and every field passed its check.
  bool Aceptado = false;

  // Checks the field `index` and then the order of all ranges; a failure sets Error and
  // shows the message of the last failing check.
  void CampoValida(int index, ui::TextBox& Texto);
  // Every field in order, up to the first refused one; True when all passed.
  bool Datosvalidos();

 protected:
  bool Error = false;
  std::string Mensaje;

  void Form_Load() override;
  // The stored ranges, in the order of HASTA, at most four.
  void AsignarDatos();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void TxtFields_KeyPress(int index, int& KeyAscii);

 private:
  void Fallo(const char* mensaje);
  // The order of the ranges that hold a value: each "hasta" and each "vence" above the one before.
  void ValidaOrden();
};

}  // namespace kes
