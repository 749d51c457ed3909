#pragma once
// The folder picker: a drive list, the folders of the chosen drive and the folder selected.
// After the modal display SelPath holds the folder accepted, empty when cancelled.
#include <string>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listas_carpetas.h"

namespace kes {

class FrmDir : public ui::Formulario {
 public:
  FrmDir();

  ui::Label lblDisco{this, "lblDisco"};
  ui::DriveListBox Drive1{this, "Drive1"};
  ui::DirListBox Dir1{this, "Dir1"};
  ui::Label LblDir{this, "LblDir"};
  ui::CommandButton cmdAceptar{this, "cmdAceptar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar"};

  std::string SelPath;

 protected:
  void Form_Load() override;
  void Drive1_Change();
  void Dir1_Change();
  void cmdAceptar_Click();
  void cmdCancelar_Click();

 private:
  // The folder list on the chosen drive's root; a folder that cannot be opened leaves it.
  void IrAUnidad();
};

}  // namespace kes
