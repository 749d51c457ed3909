#pragma once
// The formulas of a price policy: one for the cost price and one per price class. The editor
// is given the master-tables form whose code field names the policy; applying saves the policy
// record through that form, stores the nine texts and re-applies the policy.
#include <functional>
#include <string>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"

namespace kes {

class frmTablas;

// What a re-application of a policy wrote.
struct ResultadoPolitica {
  long filas = 0;                    // article and price rows rewritten
  std::vector<std::string> fallidas;  // "V_MA_..." + the article of each row refused
  std::string primerError;           // the first refusal's description
  bool deshecho = false;             // nothing stored
  std::string motivo;                // why, when deshecho
  bool Completo() const { return !deshecho && fallidas.empty(); }
};

// Rewrites every article, then every price row, whose policy is `codigo` (at key width) with
// DesdeTrigger 0, one statement per row, all in one transaction: a row the database refuses is
// undone alone and named. Before each row pending events run without user input, and `estado`
// (when set) receives the status line.
ResultadoPolitica ReaplicarPolitica(const std::string& codigo, const std::function<void(const std::string&)>& estado);

// The report of a re-application that did not store every row; empty when it did.
std::string InformeFallas(const ResultadoPolitica& r);

class frmPoliticaFormulas : public ui::Formulario {
 public:
  explicit frmPoliticaFormulas(frmTablas& tablas);

  ui::Label lblTitulo{this, "lblTitulo"};
  ui::ControlArray<ui::Label> LBLNCLASE{this, "LBLNCLASE"};
  ui::ControlArray<ui::Label> Lblclase{this, "Lblclase"};
  // DataFields FCosto, FClase1 .. FClase8.
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields"};
  ui::ControlArray<ui::Label> Line1{this, "Line1"};
  ui::Label lblVariables{this, "lblVariables"};
  ui::Label lblListaVariables{this, "lblListaVariables"};
  ui::Label lblRegla{this, "lblRegla"};
  ui::ControlArray<ui::Label> lblOperador{this, "lblOperador"};
  ui::ControlArray<ui::Label> lblNombreOperador{this, "lblNombreOperador"};
  ui::ControlArray<ui::Label> lblEjemplo{this, "lblEjemplo"};
  ui::Label Label1{this, "Label1"};
  ui::CommandButton cmdAplicar{this, "cmdAplicar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar"};

  // True once the formulas were applied, just before the editor closes itself.
  bool AplicoFormulas = false;

  // Stores the nine trimmed texts in the policy row `codigo` (at key width). A failure goes to
  // the error dialog; False then.
  bool GuardarFormulas(const std::string& codigo);

 protected:
  void Form_Load() override;
  void TxtFields_Change(int index);
  void TxtFields_GotFocus(int index);
  void TxtFields_LostFocus(int index);
  void TxtFields_KeyDown(int index, int& KeyCode, int Shift);
  void cmdAplicar_Click();
  void CmdCancelar_Click();

 private:
  frmTablas& tablas_;
  bool aplicando_ = false;
  ui::TextBox& Campo(const std::string& dataField);
};

}  // namespace kes
