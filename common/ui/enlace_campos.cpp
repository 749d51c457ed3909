/*
 * Moves values between a recordset row and a form's controls through bindings declared beforehand.
 * Campo ties a binding to one text box of the array, while Columna leaves the box pointer null,
 * and that null is what tells the two kinds apart when loading and saving. Cargar and Grabar wrap
 * each transfer in a step of the caller's Pasos, and see only the bindings, filter and reader set
 * before they are called.
 */
#include "common/ui/enlace_campos.h"

#include <algorithm>

#include "common/error.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"

namespace kes::ui {

EnlaceCampos::EnlaceCampos(ControlArray<TextBox>& campos, Escritor escritor)
    : campos_(campos), escritor_(std::move(escritor)) {}

EnlaceCampos& EnlaceCampos::Campo(const std::string& dataField, Enlace enlace) {
  const int i = gAyudaControles().IndicePorCampo(dataField, campos_);
  if (i < 0) throw Error(err::InvalidProcedureCall, "No field is bound to " + dataField, "EnlaceCampos");
  TextBox& campo = campos_(i);
  if (enlace.columna.empty()) enlace.columna = campo.DataField();
  enlaces_.push_back({std::move(enlace), &campo});
  return *this;
}

EnlaceCampos& EnlaceCampos::Columna(Enlace enlace) {
  enlaces_.push_back({std::move(enlace), nullptr});
  return *this;
}

const EnlaceCampos::Declarado* EnlaceCampos::DelCampo(const TextBox& campo) const {
  for (const Declarado& d : enlaces_)
    if (d.campo == &campo) return &d;
  return nullptr;
}

// Compares control addresses, so a box listed in the controles of a Columna is left to that
// binding by the loops that go field by field.
bool EnlaceCampos::TomadoPorColumna(const TextBox& campo) const {
  for (const Declarado& d : enlaces_) {
    const auto& c = d.enlace.controles;
    if (!d.campo && std::find(c.begin(), c.end(), &campo) != c.end()) return true;
  }
  return false;
}

std::string EnlaceCampos::ColumnaDe(const TextBox& campo) const {
  const Declarado* d = DelCampo(campo);
  return d ? d->enlace.columna : campo.DataField();
}

EnlaceCampos& EnlaceCampos::Participa(std::function<bool(const TextBox&)> filtro) {
  filtro_ = std::move(filtro);
  return *this;
}

EnlaceCampos& EnlaceCampos::LeerCon(Lector lector) {
  lector_ = std::move(lector);
  return *this;
}

void EnlaceCampos::Cargar(ado::Recordset& rs, Pasos& p) const {
  // Without a reader, AsignaCampos fills the boxes in one step and the conversions run afterwards,
  // so what a conversion puts in a box replaces the earlier text.
  if (!lector_) {
    p([&] { gAyudaControles().AsignaCampos(campos_, rs); });
    for (const Declarado& d : enlaces_)
      if (d.enlace.cargar && Aplica(d.enlace) && (!d.campo || Toma(*d.campo)))
        p([&] { d.enlace.cargar(rs(d.enlace.columna).Value()); });
    return;
  }
  for (TextBox& t : campos_) {
    if (!Toma(t) || TomadoPorColumna(t)) continue;
    const Declarado* d = DelCampo(t);
    if (d && !Aplica(d->enlace)) continue;
    p([&] {
      const Variant valor = rs(ColumnaDe(t)).Value();
      if (d && d->enlace.cargar) d->enlace.cargar(valor);
      else lector_(t, valor);
    });
  }
  for (const Declarado& d : enlaces_)
    if (!d.campo && d.enlace.cargar && Aplica(d.enlace)) p([&] { d.enlace.cargar(rs(d.enlace.columna).Value()); });
}

void EnlaceCampos::Grabar(ado::Recordset& rs, Pasos& p) {
  for (TextBox& t : campos_) {
    if (!Toma(t) || TomadoPorColumna(t)) continue;
    const Declarado* propio = DelCampo(t);
    if (propio && !Aplica(propio->enlace)) continue;
    p([&] {
      // Set before the conversion or the write, so a failure handler can ask Escribiendo() which
      // box was involved.
      escribiendo_ = &t;
      if (const Declarado* d = propio; d && d->enlace.grabar) {
        rs(d->enlace.columna) = d->enlace.grabar();
        return;
      }
      // A local copy, because the writer takes the name by non-const reference and may change it
      // without touching the binding.
      std::string columna = ColumnaDe(t);
      const std::string texto = Trim(t.Text());
      if (escritor_) escritor_(rs, columna, texto);
      else rs(columna) = Variant(texto);
    });
  }
  // Cleared before the column bindings run, so their failures are not attributed to the last
  // field.
  escribiendo_ = nullptr;
  for (const Declarado& d : enlaces_)
    if (!d.campo && d.enlace.grabar && Aplica(d.enlace)) p([&] { rs(d.enlace.columna) = d.enlace.grabar(); });
}

}  // namespace kes::ui
