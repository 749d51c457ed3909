#pragma once
// The state of one CampoValida call, shared by the files of its cases.
#include <functional>
#include <string>

#include "common/error.h"
#include "common/pasos.h"
#include "common/ui/controles.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "totals/frm_mv_ventas_totales.h"

namespace kes::totales {

// One call: the control, its trimmed DataField and text, and the refusal; a statement runs
// only while nothing refused the value and the error dialog did not answer "leave".
struct FrmMvVentasTotales::Validacion {
  explicit Validacion(ui::TextBox& c) : Control(c) {}
  ui::TextBox& Control;
  std::string Campo, Texto;
  bool NetosModificados = false;
  std::string Mensaje;
  Pasos pasos{[](const kes::Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "CampoValida"); }};

  void operator()(const std::function<void()>& paso) {
    if (Sigue()) pasos(paso);
  }
  bool Sigue() const { return Mensaje.empty() && !pasos.Salio(); }
  void Rechazar(std::string m) { Mensaje = std::move(m); }
  // A numeric text, else the refusal Mensaje.
  bool ExigeNumero(const char* m) {
    if (!IsNumeric(Variant(Texto))) Rechazar(m);
    return Sigue();
  }
};

}  // namespace kes::totales
