#pragma once
// Confirmation of the recalculations a changed hourly cost of a task starts: the quotations
// that use the task (Insumos False) or the recipe articles whose task inputs name it (Insumos
// True). The pass is chosen before Load, which runs its query and sets HayDatos; "Autorizar"
// recalculates and stores, "Cancelar" closes without changes. The record set stays open for
// the life of the instance.
#include <memory>
#include <string>

#include "common/ado/ado.h"
#include "common/money.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"
#include "tasks/cotizar.h"
#include "tasks/escritura_pase.h"

namespace kes {

class clsTotales;
class frmV_TA_Labores;

class FrmConfirmaTareas : public ui::Formulario {
 public:
  // Labores: the task form whose code field (TxtFields(0)) names the task.
  explicit FrmConfirmaTareas(frmV_TA_Labores& Labores);
  ~FrmConfirmaTareas() override;

  ui::Label lblTitulo{this, "lblTitulo"};
  ui::ListView LvwActualizar{this, "LvwActualizar"};
  ui::ProgressBar PBActualizando{this, "PBActualizando"};
  ui::CommandButton cmdAutorizar{this, "cmdAutorizar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar"};

  // ---- the caller's interface ----
  std::string pMonedaOriginal;
  bool HayDatos = false;
  bool Insumos = false;

  // Recalculates the quotation on which the record set stands (its component costs written
  // into the row, not stored) and keeps its cost and first sale price.
  void Totaliza_Cotizar();

 protected:
  void Form_Load() override;
  void cmdAutorizar_Click();
  void cmdCancelar_Click();

 private:
  void InicializaLista();
  void CargarLista();
  // The quotations that use the task (the condition of the quotations pass's query).
  std::string CondicionCotizaciones() const;
  // The quotations pass of "Autorizar": every quotation computed, then all stored at once.
  ResultadoPase AutorizarCotizaciones();

  frmV_TA_Labores& labores_;
  std::string tarea_;
  ado::Recordset Rs;
  CostoCotizacion costo_;
  std::unique_ptr<clsTotales> totales_;
};

}  // namespace kes
