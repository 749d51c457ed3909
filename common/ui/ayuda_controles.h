#pragma once
// The suite's field helper AyudaControles: the element of a field array by its DataField,
// field limits and key filters from a table's columns, binding a record to the fields,
// clearing a form's data controls, and Enter as the key that moves to the next field.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/utiles_comunes.h"

namespace kes::ui {

class AyudaControles {
 public:
  // What a field lets through as typed characters: anything (within its MaxLength), digits
  // with a leading "-" (Entero) and one regional decimal separator (Decimal), or digits and
  // "/" (Fecha).
  enum class Filtro { Ninguno, Entero, Decimal, Fecha };
  // The filter of the fields with that DataField.
  struct FiltroCampo {
    const char* DataField;
    Filtro filtro;
  };

  AyudaControles();
  ~AyudaControles();
  AyudaControles(const AyudaControles&) = delete;
  AyudaControles& operator=(const AyudaControles&) = delete;

  // The index of the element whose DataField is Campo (letter case ignored); -1 when none.
  template <class T>
  int IndicePorCampo(const std::string& Campo, const ControlArray<T>& TxtFields) const {
    for (const T& c : TxtFields)
      if (IgualSinCaso(c.DataField(), Campo)) return c.Index();
    return -1;
  }

  // From the columns of Tabla on the connection ConnString: text fields get MaxLength from
  // the column's size and every bound field the key filter of its column's type (digits,
  // one regional decimal separator and "-" for numbers and money). Fields whose DataField
  // is no column are left alone. The columns come from the schema service (common/ui/esquema.h).
  void PreparaCampos(ControlArray<TextBox>& TxtFields, const std::string& Tabla, const std::string& ConnString);

  // Every element whose DataField names a field of the record set receives its value as
  // text: Null as "", numbers and money in the regional format without grouping.
  void AsignaCampos(ControlArray<TextBox>& TxtFields, ado::Recordset& rs) const;

  // Empties the form's data controls: text boxes and check boxes with a DataField, and
  // description labels (a DataField and a Tag) back to "...". Opcion 1 keeps TxtFields(0).
  void LimpiaControles(Formulario& Formulario, int Opcion = 0) const;

  // Enter advances.
  bool EsTeclaAvance(int KeyCode) const;
  // For an advance key: the focus to the next control in tab order of the active form, and
  // KeyCode becomes 0 (the key is used up).
  void AvanzaFoco(int& KeyCode) const;
  // Applies the field's filter: a refused character, and Enter in a single-line field,
  // turn KeyAscii into 0.
  void FiltraTecla(TextBox& Campo, int& KeyAscii) const;
  // The filter PreparaCampos recorded for the field; for a field it did not prepare, the
  // rule of its DataField as it stands now (letter case ignored), else Ninguno.
  Filtro FiltroDe(const TextBox& Campo) const;
  // Adds rules by DataField (a form's editors whose DataField follows what they edit); a rule
  // for a DataField already given replaces it.
  void FiltrosPorCampo(std::span<const FiltroCampo> reglas);

  // Resaltado True: the field's whole text selected, so that typing replaces it; False: no
  // selection, the caret after the text.
  void ResaltaControl(TextBox& Control, bool Resaltado) const;

 private:
  std::map<const QObject*, Filtro> filtros_;   // by the field's widget
  std::map<std::string, Filtro> por_campo_;    // by upper-case DataField
  std::unique_ptr<QObject> contexto_;          // owns the hooks that forget destroyed fields
};

// Shared instance, created on first use; the exit procedure releases it.
AyudaControles& gAyudaControles();
void LiberarAyudaControles();

}  // namespace kes::ui
