/*
 * Turns the live state of a form into rows of one table and back again. Saving collects the rows
 * from the controls and then replaces the stored ones in a transaction; restoring walks the
 * controls and queries each value on its own, so both directions must agree on the type, name,
 * property and DATAFIELD used for each kind of control. The template functions are a thin layer
 * over these two: they read the name from the form's combo, build the suffix that marks a
 * template, and reload the combo after a save or a delete.
 */
#include "records/plantillas.h"

#include <optional>
#include <vector>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/controles.h"
#include "common/ui/ksdbgrid.h"
#include "common/ui/listview.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/secretos.h"
#include "data/sql_texto.h"
#include "startup/estado.h"

namespace kes {
namespace {

// Keys are cut to these widths both when written and when searched; a name longer than its column
// would otherwise never find its own row.
constexpr int kLargoFormulario = 100;  // FORMULARIO
constexpr int kLargoCampo = 50;        // USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD
// Answer of the step handler in RestauraConfigForm that ends the restore; Salio() is tested after
// each control for it.
constexpr int kSalir = 0;
constexpr long kControlNoEncontrado = 730;
const char* const kGeneral = "General";
const char* const kCombo = "CboPlantilla";
const char* const kTitulo = "Atención";

std::string Corta(const std::string& texto, int largo) { return gUtilesComunes().CortaTexto(texto, largo); }
// A key column's value as a literal, cut to the column's width.
std::string Literal(const std::string& texto, int largo = kLargoCampo) { return Entrecomillar(Corta(texto, largo)); }

// FORMULARIO and USUARIO of a key: a suffix with "@" is a template, shared by all users.
struct Clave {
  // Both arrive already cut to their columns from ClaveDe, so the SQL builders quote them without
  // a further cut.
  std::string formulario, usuario;
};
// A form "FrmX" with suffix "Lista" gives "FrmXLista" and the logged user; with "@Lista@Mayo" it
// gives "FrmX@Lista@Mayo" and an empty user. The cut applies to name and suffix together, so only
// the first 100 characters tell two keys apart.
Clave ClaveDe(const ui::Formulario& f, const std::string& sufijo) {
  bool plantilla = sufijo.find('@') != std::string::npos;
  return {Corta(f.Name() + sufijo, kLargoFormulario), plantilla ? std::string() : Corta(gUsuarioLogeado, kLargoCampo)};
}
// The leading "@" is what makes ClaveDe choose the empty user, and the second one lets
// CargaPlantillas find where the name starts.
std::string SufijoPlantilla(const std::string& sufijo, const std::string& nombre) { return "@" + sufijo + "@" + nombre; }

// What tells a stored row apart: TIPOOBJETO, NOMBRE, PROPIEDAD and DATAFIELD; VALOR is the value.
struct Fila {
  // datafield is not always a data binding: it also holds a column's header text or an element's
  // index, whatever separates rows that agree in the other three.
  std::string tipo, nombre, propiedad, datafield, valor;
};

// The casts in FilasDe and RestaurarControl are unchecked and rely on this classification, so a
// type name must be mapped only to the class that really carries it. A new kind needs a value here
// and a case in both switches, or it is saved without being restored.
enum class Clase { Otra, Texto, Casilla, Opcion, Combo, Lista, Grilla };
Clase ClaseDe(const ui::Control& c) {
  const std::string tipo = c.TypeName();
  if (IgualSinCaso(tipo, "TEXTBOX")) return Clase::Texto;
  if (IgualSinCaso(tipo, "CHECKBOX")) return Clase::Casilla;
  if (IgualSinCaso(tipo, "OPTIONBUTTON")) return Clase::Opcion;
  if (IgualSinCaso(tipo, "COMBOBOX")) return Clase::Combo;
  if (IgualSinCaso(tipo, "LISTVIEW")) return Clase::Lista;
  if (IgualSinCaso(tipo, "KSDBGRID")) return Clase::Grilla;
  return Clase::Otra;
}

// Element 0 of "Txtfields" bound to the record's key: never saved nor restored.
bool EsCampoClave(const ui::Control& c) {
  if (!IgualSinCaso(c.Name(), "Txtfields") || c.Index() != 0) return false;
  const UtilesComunes& u = gUtilesComunes();
  // The second test compares only the first two characters, so a column such as "IDCLIENTE" counts
  // as a key through its "ID".
  return u.EstaEnLista(c.DataField(), {"Codigo", "Cuenta"}) || u.EstaEnLista(u.CortaTexto(c.DataField(), 2), {"ID"});
}

// DATAFIELD of a check box (the element's index, else its DataField) and of an option button
// (the element's index, else its own name).
std::string DatoCasilla(const ui::Control& c) {
  // The elements of a control array share one name, so the index has to tell their rows apart:
  // element 3 is stored with DATAFIELD "3". Save and restore both call this function and must keep
  // doing so, or the rows are not found.
  return ui::EsArregloControles(c) ? std::to_string(c.Index()) : c.DataField();
}
std::string DatoOpcion(const ui::Control& c) {
  return ui::EsArregloControles(c) ? std::to_string(c.Index()) : c.Name();
}

// The rows a control is saved as, in the order they are written.
void FilasDe(const ui::Control& c, std::vector<Fila>& filas) {
  const std::string tipo = c.TypeName(), nombre = c.Name();
  auto fila = [&](const std::string& propiedad, const std::string& dato, const std::string& valor) {
    filas.push_back({tipo, nombre, propiedad, dato, valor});
  };
  switch (ClaseDe(c)) {
    case Clase::Texto:
      if (!EsCampoClave(c)) fila("Text", c.DataField(), static_cast<const ui::TextBox&>(c).Text());
      break;
    case Clase::Casilla:
      fila("Value", DatoCasilla(c), std::to_string(static_cast<const ui::CheckBox&>(c).Value()));
      break;
    case Clase::Opcion:
      // Stored as words, which RestaurarControl reads back with ToBool.
      fila("Value", DatoOpcion(c), static_cast<const ui::OptionButton&>(c).Value() ? "True" : "False");
      break;
    case Clase::Combo:
      fila("ListIndex", c.DataField(), std::to_string(static_cast<const ui::ComboBox&>(c).ListIndex()));
      break;
    case Clase::Lista: {
      // Headers count from 1, unlike the grid columns below. A width is keyed by its header's
      // text, so it survives a change in the order of the columns but not a change of the text.
      auto& columnas = static_cast<const ui::ListView&>(c).ColumnHeaders;
      for (int i = 1; i <= columnas.Count(); ++i)
        fila("ColWidth", columnas(i).Text(), std::to_string(columnas(i).Width()));
      for (int i = 1; i <= columnas.Count(); ++i)
        fila("ColPosition", columnas(i).Text(), std::to_string(columnas(i).Position()));
      break;
    }
    case Clase::Grilla: {
      auto& g = static_cast<const ui::KSDBGRID&>(c);
      fila("PageSize", "", g.PageSize());
      fila("CamposSel", "", g.CamposSel());
      // These rows are alike in all key columns, so the order of insertion alone says which column
      // a width belongs to: the third ColWidth row is column 2. Writing them in another order
      // would move widths between columns.
      for (long i = 0; i < g.MsFlexGrid().Cols(); ++i) fila("ColWidth", "", std::to_string(g.MsFlexGrid().ColWidth(i)));
      break;
    }
    case Clase::Otra: break;
  }
}

std::vector<Fila> FilasDelFormulario(const ui::Formulario& f, const std::string& sufijo, const std::string& nombre) {
  std::vector<Fila> filas;
  for (const ui::Control* c : f.Controls())
    if (nombre.empty() || IgualSinCaso(c->TypeName(), nombre) || IgualSinCaso(c->Name(), nombre)) FilasDe(*c, filas);
  // The form's rows carry its own name as type and as name, which is how RestaurarFormulario looks
  // them up. A suffix leaves them out, so a template holds no window position or size.
  if (sufijo.empty() && (nombre.empty() || IgualSinCaso(nombre, f.Name()))) {
    for (auto [propiedad, valor] : {std::pair{"Top", f.Top()}, {"Left", f.Left()}, {"Width", f.Width()},
                                    {"Height", f.Height()}})
      filas.push_back({f.Name(), f.Name(), propiedad, "", std::to_string(valor)});
  }
  return filas;
}

// Runs one statement on the main connection; false with the database's description when it
// failed (EjecutaConsultaSQL leaves its errors in gCnn) or, enTransaccion, when the transaction
// it ran in is gone (the connection was lost and opened again).
bool Ejecutar(DB_Dll& db, std::string sql, std::string& descripcion, bool enTransaccion) {
  // Errors left by an earlier statement would otherwise be read below as a failure of this one.
  db.gCnn.GetErrors().Clear();
  db.EjecutaConsultaSQL(sql);
  auto& errores = db.gCnn.GetErrors();
  if (errores.Count() > 0) {
    descripcion = errores.Item(0).Description;
    return false;
  }
  // After a reconnection the statement itself may have succeeded while the earlier delete and
  // inserts went with the old transaction. A nesting level of 0 reveals this, and the caller then
  // stops instead of storing half a layout.
  if (enTransaccion && db.gCnn.NivelTransaccion() == 0) {
    descripcion = "Se perdio la conexion con la base de datos " + db.gDBName;
    return false;
  }
  return true;
}

// VALOR goes in at full length. The key columns are cut exactly as Valores cuts them when it
// searches.
std::string Insercion(const Clave& k, const Fila& f) {
  return "INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR) VALUES (" +
         Entrecomillar(k.formulario) + ", " + Entrecomillar(k.usuario) + ", " + Literal(f.tipo) + ", " +
         Literal(f.nombre) + ", " + Literal(f.propiedad) + ", " + Literal(f.datafield) + ", " +
         Entrecomillar(f.valor) + ")";
}

// The VALOR of the stored rows of one property, in ID order.
std::vector<std::string> Valores(DB_Dll& db, const Clave& k, const std::string& tipo, const std::string& nombre,
                                 const std::string& propiedad, const std::string& dato, bool todos) {
  // Every key column is compared, so an empty dato finds only rows stored with an empty DATAFIELD,
  // not the rows of any DATAFIELD.
  std::string sql = "SELECT VALOR FROM TA_CONFIG_FORM with(nolock) WHERE FORMULARIO = " + Entrecomillar(k.formulario) +
                    " AND USUARIO = " + Entrecomillar(k.usuario) + " AND TIPOOBJETO = " + Literal(tipo) +
                    " AND NOMBRE = " + Literal(nombre) + " AND DATAFIELD = " + Literal(dato) +
                    " AND PROPIEDAD = " + Literal(propiedad) + " ORDER BY ID";
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs);
  std::vector<std::string> valores;
  while (!rs.Eof()) {
    valores.push_back(rs("VALOR").Value().Texto());
    if (!todos) break;
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return valores;
}

// No row gives nullopt and leaves the control alone, whereas a stored empty text is a value and
// clears a text box.
std::optional<std::string> Valor(DB_Dll& db, const Clave& k, const ui::Control& c, const std::string& propiedad,
                                 const std::string& dato) {
  auto v = Valores(db, k, c.TypeName(), c.Name(), propiedad, dato, false);
  if (v.empty()) return std::nullopt;
  return v.front();
}

// A stored number (CLng of the text: a text that is no number raises error 13).
long Numero(const std::string& valor) { return Variant(Trim(valor)).ToLong(); }

// Properties are applied one at a time, so when a stored text cannot be converted, what was set
// before it stays and the rest of this control is skipped by the caller's step.
void RestaurarControl(DB_Dll& db, const Clave& k, ui::Control& c) {
  switch (ClaseDe(c)) {
    case Clase::Texto:
      if (EsCampoClave(c)) return;
      if (auto v = Valor(db, k, c, "Text", c.DataField())) static_cast<ui::TextBox&>(c).Text(Trim(*v));
      break;
    case Clase::Casilla:
      if (auto v = Valor(db, k, c, "Value", DatoCasilla(c)))
        static_cast<ui::CheckBox&>(c).Value(Variant(Trim(*v)).ToInteger());
      break;
    case Clase::Opcion:
      if (auto v = Valor(db, k, c, "Value", DatoOpcion(c)))
        static_cast<ui::OptionButton&>(c).Value(Variant(Trim(*v)).ToBool());
      break;
    case Clase::Combo: {
      // This combo is saved like any other but not restored: it names the template being applied,
      // and setting its index could show another name.
      if (IgualSinCaso(c.Name(), kCombo)) return;
      if (auto v = Valor(db, k, c, "ListIndex", c.DataField())) {
        int indice = Variant(Trim(*v)).ToInteger();
        // A saved 0 (first item) or -1 (no choice) leaves the present choice; a saved 3 selects
        // the fourth item.
        if (indice > 0) static_cast<ui::ComboBox&>(c).ListIndex(indice);
      }
      break;
    }
    case Clase::Lista: {
      // Each header takes the width saved under its own text; positions are not applied.
      auto& columnas = static_cast<ui::ListView&>(c).ColumnHeaders;
      for (int i = 1; i <= columnas.Count(); ++i) {
        auto v = Valor(db, k, c, "ColWidth", columnas(i).Text());
        if (!v) continue;
        long ancho = Numero(*v);
        // A column saved with width 0 keeps its present width instead of being hidden.
        if (ancho > 0) columnas(i).Width(static_cast<int>(ancho));
        ui::DoEventsSinEntrada();
      }
      break;
    }
    case Clase::Grilla: {
      auto& g = static_cast<ui::KSDBGRID&>(c);
      if (auto v = Valor(db, k, c, "PageSize", "")) g.PageSize(Trim(*v));
      if (auto v = Valor(db, k, c, "CamposSel", "")) g.CamposSel(Trim(*v));
      // The saved widths in ID order go to columns 0, 1, 2 ...; extra rows are ignored.
      auto anchos = Valores(db, k, c.TypeName(), c.Name(), "ColWidth", "", true);
      ui::MSFlexGrid& grilla = g.MsFlexGrid();
      // The loop stops at the shorter of the two: three saved widths on a grid of five columns
      // leave columns 3 and 4 as they are.
      for (long i = 0; i < static_cast<long>(anchos.size()) && i < grilla.Cols(); ++i) {
        long ancho = Numero(anchos[static_cast<size_t>(i)]);
        if (ancho > 0) grilla.ColWidth(i, ancho);
        ui::DoEventsSinEntrada();
      }
      break;
    }
    case Clase::Otra: break;
  }
}

void RestaurarFormulario(DB_Dll& db, const Clave& k, ui::Formulario& f) {
  auto valor = [&](const char* propiedad) -> std::optional<long> {
    auto v = Valores(db, k, f.Name(), f.Name(), propiedad, "", false);
    if (v.empty()) return std::nullopt;
    return Numero(v.front());
  };
  if (auto v = valor("Top")) f.Top(static_cast<int>(*v));
  if (auto v = valor("Left")) f.Left(static_cast<int>(*v));
  // A form with a fixed border takes only its saved position and keeps its own size.
  if (f.BorderStyle() != ui::vbFixedSingle && f.BorderStyle() != ui::vbFixedDialog) {
    if (auto v = valor("Width")) f.Width(static_cast<int>(*v));
    if (auto v = valor("Height")) f.Height(static_cast<int>(*v));
  }
  // A position saved on a larger or second screen could open the window out of sight, so with a
  // screen width of 15000 a Left of 16000 becomes 0. These limits also run when nothing was
  // stored. Only the top left corner is tested, so the window may still reach past the right or
  // bottom edge.
  if (f.Left() < 0 || f.Left() > ui::Screen.Width()) f.Left(0);
  if (f.Top() < 0 || f.Top() > ui::Screen.Height()) f.Top(0);
  if (f.Width() > ui::Screen.Width()) f.Width(ui::Screen.Width());
}

// A control of that name that is not a combo box is passed over. Finding none raises an error,
// which the callers here turn into a skipped step. The form keeps ownership of the result.
ui::ComboBox& ComboPlantillas(ui::Formulario& f) {
  for (ui::Control* c : f.Controls())
    if (IgualSinCaso(c->Name(), kCombo))
      if (auto* combo = dynamic_cast<ui::ComboBox*>(c)) return *combo;
  throw Error(kControlNoEncontrado, std::string("No se encontró el control '") + kCombo + "'");
}

// The form's template combo and its text trimmed (the template's name); nullptr without one.
ui::ComboBox* ComboYNombre(ui::Formulario& f, std::string& nombre) {
  ui::ComboBox* combo = nullptr;
  // The error for a missing combo ends this step before the assignment, so combo stays null and
  // the callers do nothing.
  Pasos(Pasos::Saltar)([&] {
    combo = &ComboPlantillas(f);
    nombre = Trim(combo->Text());
  });
  return combo;
}

// The description is shown as received, so it must already have gone through OcultarSecretos:
// GuardaConfigForm does that before returning it, EliminaPlantilla in its call.
void AvisarFallo(const char* accion, const std::string& nombre, const std::string& descripcion) {
  MsgBox(std::string("No se pudo ") + accion + " la plantilla " + nombre + "\r\n" + descripcion, vb::Exclamation,
         kTitulo);
}

}  // namespace

bool GuardaConfigForm(ui::Formulario& Form, const std::string& Sufijo, const std::string& Nombre,
                      std::string* Descripcion) {
  DB_Dll& db = gDbDll();
  std::string descripcion;
  try {
    const Clave k = ClaveDe(Form, Sufijo);
    // The controls are read before the transaction opens, so an error while reading them leaves
    // the table untouched and no locks are held meanwhile.
    const std::vector<Fila> filas = FilasDelFormulario(Form, Sufijo, Nombre);
    std::string borrado = "DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = " + Entrecomillar(k.formulario) +
                          " AND USUARIO = " + Entrecomillar(k.usuario);
    if (!Nombre.empty()) borrado += " AND NOMBRE = " + Literal(Nombre);
    // Nothing lands unless every statement did; an early return rolls back.
    auto transaccion = db.Transaccion();
    bool bien = Ejecutar(db, borrado, descripcion, true);
    // The first failed statement ends the loop, which also keeps its description from being
    // overwritten by a later one.
    for (size_t i = 0; bien && i < filas.size(); ++i) bien = Ejecutar(db, Insercion(k, filas[i]), descripcion, true);
    if (bien) {
      transaccion.Confirmar();
      return true;
    }
  } catch (const Error& e) {
    descripcion = e.Description;
  }
  if (Descripcion) *Descripcion = OcultarSecretos(descripcion);
  return false;
}

void RestauraConfigForm(ui::Formulario& Form, const std::string& Sufijo, const std::string& Nombre) {
  DB_Dll& db = gDbDll();
  const Clave k = ClaveDe(Form, Sufijo);
  int fallos = 0;
  bool propio = false;
  // The condition covers both tests: the first failing control makes fallos 1 and the restore goes
  // on, the second makes it 2 and ends it. Once propio is set, a single failure is enough.
  Pasos p([&](const Error&) { return ++fallos >= 2 || propio ? kSalir : respuesta::Continuar; });
  const std::vector<ui::Control*> controles = Form.Controls();
  for (ui::Control* c : controles) {
    if (!Nombre.empty() && !IgualSinCaso(c->Name(), Nombre)) continue;
    p([&] { RestaurarControl(db, k, *c); });
    if (p.Salio()) return;
  }
  if (!Sufijo.empty()) return;
  propio = true;
  p([&] { RestaurarFormulario(db, k, Form); });
}

void CargaPlantillas(const std::string& Sufijo, ui::Formulario& Form) {
  DB_Dll& db = gDbDll();
  Pasos p(Pasos::Saltar);
  ui::ComboBox* combo = nullptr;
  bool hay = false;
  ado::Recordset rs;
  p([&] {
    combo = &ComboPlantillas(Form);
    combo->Clear();
  });
  // The remaining steps use the pointer without testing it.
  if (!combo) return;
  p([&] {
    // The pattern opens with a wildcard because the form's name stands before the suffix. A
    // template has one row per saved property, and the grouping reduces them to one name.
    db.AbrirRecordset("select formulario from ta_config_form where formulario like " +
                          Entrecomillar("%@" + Sufijo + "@%") + " group by formulario",
                      rs);
  });
  p([&] {
    // The match is repeated here in upper case, so a difference in case does not lose a template.
    // For "FRM@Lista@Mayo" the mark "@LISTA@" is found at 3 and is 7 long, so the name starts at
    // 10: "Mayo". It is cut from the original text and keeps its case.
    const std::string marca = TextoMayusculas("@" + Sufijo + "@");
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string formulario = rs("formulario").Value().Texto();
      size_t pos = TextoMayusculas(formulario).find(marca);
      if (pos == std::string::npos) continue;  // matched only through a wildcard of the pattern
      combo->AddItem(Trim(formulario.substr(pos + marca.size())));
      hay = true;
    }
  });
  p([&] { db.CierraRecordset(rs); });
  p([&] {
    if (!hay) combo->AddItem(kGeneral);
    // The text is set even when no stored template has this name: saving then creates it, while
    // applying it finds no rows and changes nothing.
    combo->Text(kGeneral);
  });
}

void GuardaPlantilla(const std::string& Sufijo, ui::Formulario& Form) {
  std::string nombre;
  ui::ComboBox* combo = ComboYNombre(Form, nombre);
  if (!combo) return;
  Pasos p(Pasos::Saltar);
  p([&] {
    std::string descripcion;
    if (!GuardaConfigForm(Form, SufijoPlantilla(Sufijo, nombre), "", &descripcion))
      AvisarFallo("grabar", nombre, descripcion);
  });
  p([&] { CargaPlantillas(Sufijo, Form); });
  // The reload has just put "General" in the combo, so the name read at the start has to be set
  // again. This happens after a failed save too, and the operator can retry with the same name.
  p([&] { combo->Text(nombre); });
}

void AplicaPlantilla(const std::string& Sufijo, ui::Formulario& Form) {
  std::string nombre;
  if (ComboYNombre(Form, nombre)) RestauraConfigForm(Form, SufijoPlantilla(Sufijo, nombre), "");
}

void EliminaPlantilla(const std::string& Sufijo, ui::Formulario& Form) {
  DB_Dll& db = gDbDll();
  std::string nombre;
  if (!ComboYNombre(Form, nombre)) return;
  Pasos p(Pasos::Saltar);
  p([&] {
    // The key is built and cut just as ClaveDe does when saving, or the template of a long name
    // would not be found. FORMULARIO alone identifies it, since templates have no user.
    const std::string formulario = Corta(Form.Name() + SufijoPlantilla(Sufijo, nombre), kLargoFormulario);
    std::string descripcion;
    // A single statement opens no transaction, so the check for a lost one is off; with true,
    // level 0 would be reported as a failure even after a good delete.
    if (!Ejecutar(db, "DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = " + Entrecomillar(formulario), descripcion, false))
      AvisarFallo("eliminar", nombre, OcultarSecretos(descripcion));
  });
  p([&] { CargaPlantillas(Sufijo, Form); });
}

}  // namespace kes
