/*
 * Runs a dialog with the stored properties and keeps the choice in them; both Show methods send a
 * cancel to Cancelado, which throws or lets the method return normally.
 */
#include "common/ui/commondialog.h"

#include "common/error.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/dialogo_color.h"

namespace kes::ui {

CommonDialog::CommonDialog(Contenedor*, std::string nombre) : nombre_(std::move(nombre)) {}

void CommonDialog::Cancelado() const {
  if (cancel_error_) throw Error(cdlCancel, "Cancel was selected", nombre_);
}

void CommonDialog::ShowOpen() {
  DialogoArchivo d;
  d.TituloDialogo = titulo_;
  d.FiltroArchivos = filtro_;
  d.IndiceFiltro = indice_;
  // Emptied before the dialog runs, so no earlier path survives a cancel or an exception.
  archivo_.clear();
  d.MostrarAbrir();
  if (d.FueCancelado) return Cancelado();
  archivo_ = d.NombreArchivo;
}

void CommonDialog::ShowColor() {
  std::optional<long> c = MostrarDialogoColor(color_);
  if (!c) return Cancelado();
  color_ = *c;
}

}  // namespace kes::ui
