#pragma once
// Screen layouts and templates kept in TA_CONFIG_FORM: the state of a form's data controls
// (texts, check boxes, options, combo choices, list-view and grid column widths) and, for a
// layout with an empty suffix, the form's own position and size.
//
// - A layout is keyed by the form's name + Sufijo (no "@") and belongs to gUsuarioLogeado.
// - A template is keyed by form + "@" + Sufijo + "@" + name, with an empty user; any user
//   lists, applies, overwrites and deletes it. The form's combo CboPlantilla names it.
//
// The key field (element 0 of "Txtfields" bound to Codigo, Cuenta or an "ID..." column) is
// never saved, so applying a template does not overwrite a code just typed. A save replaces
// the key's rows in one transaction: it lands whole or the old rows stay.
#include <string>

#include "common/ui/formulario.h"

namespace kes {

// Refills CboPlantilla with the names of the templates of Sufijo and shows "General" ("General"
// is the single item when there are none).
void CargaPlantillas(const std::string& Sufijo, ui::Formulario& Form);
// Saves the form as the template named by the combo's text (trimmed), reloads the list and shows
// that name again. A failed save is reported to the operator.
void GuardaPlantilla(const std::string& Sufijo, ui::Formulario& Form);
// Restores the template named by the combo's text (trimmed) onto the form.
void AplicaPlantilla(const std::string& Sufijo, ui::Formulario& Form);
// Deletes the template named by the combo's text (trimmed), of any user, and reloads the list.
// A failed delete is reported to the operator.
void EliminaPlantilla(const std::string& Sufijo, ui::Formulario& Form);

// Rewrites the rows of the form's key and user from the form's current state. With Nombre,
// only the rows of that NOMBRE are deleted and only the controls whose type name or name is
// Nombre are written. True when everything was stored; on false the old rows are kept and
// Descripcion (when given) receives the database's description of the failure.
bool GuardaConfigForm(ui::Formulario& Form, const std::string& Sufijo = "", const std::string& Nombre = "",
                      std::string* Descripcion = nullptr);
// Applies the stored rows of the form's key and user to the form (with Nombre, only to the
// controls of that name; the form's own position and size whatever the filter). A property
// without a row is left as it is. The first failure abandons that control, a second one ends
// the restore, and so does one while the form's own position is restored.
void RestauraConfigForm(ui::Formulario& Form, const std::string& Sufijo = "", const std::string& Nombre = "");

}  // namespace kes
