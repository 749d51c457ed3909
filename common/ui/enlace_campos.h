#pragma once
// A form's field binder: DataField <-> control <-> column, with a conversion for each
// direction, declared once and used both to load a row into the controls and to save them.
//
//   ui::EnlaceCampos enlace(TxtFields, AsignarValorCampo);  // each field: its DataField's column as text
//   enlace.Columna({.columna = "HorasEstimadas", .controles = {&horas, &minutos},
//                   .cargar = [&](const Variant& v) { ... }, .grabar = [&] { return Variant(...); }});
//   enlace.Campo("Codigo", {.columna = "CuentaContable", .cargar = ..., .grabar = ...});
//   enlace.Columna({.columna = "PIDEhs", .controles = {&ChkPideHs}, .cargar = ..., .grabar = ...});
//   ...
//   enlace.Cargar(rs, pasos);  /  enlace.Grabar(rs, pasos);
//
// Load: first every field receives the column its DataField names, as text (AsignaCampos);
// then every binding that has a load conversion, in declaration order. With a field reader
// (Lector), the fields are read one by one instead, from the lowest index to the highest:
// a field's own load conversion, or the reader; then the column bindings.
// Save: first every field, from the lowest index to the highest, that no column binding
// takes over: its own binding's conversion, or the text with blanks trimmed written by the
// default writer; then every column binding with a save conversion, in declaration order.
// A field the filter (Participa) refuses is neither loaded nor saved, and a binding whose
// condition (cuando) is false is skipped both ways; its column is not read.
// Each of these is one step of the caller's Pasos, so the caller's handler decides what a
// failure does; while a field is written, Escribiendo() names it.
#include <functional>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/pasos.h"
#include "common/ui/controles.h"
#include "common/variant.h"

namespace kes::ui {

class EnlaceCampos {
 public:
  // The default writer of a field: its text (blanks trimmed) into the column, converted by
  // the column's type. Empty: the text as it is.
  using Escritor = std::function<void(ado::Recordset& rs, std::string& columna, const std::string& texto)>;

  struct Enlace {
    std::string columna = {};              // Campo: empty for the field's own DataField
    std::vector<Control*> controles = {};  // Columna: the controls it shows (fields it takes over)
    std::function<void(const Variant& valor)> cargar = {};  // the column's value into the controls
    std::function<Variant()> grabar = {};                    // the controls' value for the column
    std::function<bool()> cuando = {};                       // empty: always
  };
  // Loads one field from its column's value.
  using Lector = std::function<void(TextBox& campo, const Variant& valor)>;

  explicit EnlaceCampos(ControlArray<TextBox>& campos, Escritor escritor = {});

  // A field of the array with a column or conversions of its own; it keeps its place among
  // the fields. Error 5 when no field has that DataField.
  EnlaceCampos& Campo(const std::string& dataField, Enlace enlace);
  // A column shown in other controls, or in fields written after the others.
  EnlaceCampos& Columna(Enlace enlace);

  // Which fields take part in load and save (all when not set).
  EnlaceCampos& Participa(std::function<bool(const TextBox&)> filtro);
  // Reads the fields one by one with `lector` (see the load above).
  EnlaceCampos& LeerCon(Lector lector);

  void Cargar(ado::Recordset& rs, Pasos& p) const;
  void Grabar(ado::Recordset& rs, Pasos& p);

  // The field being written by Grabar; nullptr outside the fields.
  TextBox* Escribiendo() const { return escribiendo_; }
  // The column a field is written to (its binding's, else its DataField).
  std::string ColumnaDe(const TextBox& campo) const;

 private:
  struct Declarado {
    Enlace enlace;
    TextBox* campo = nullptr;  // Campo; nullptr for Columna
  };
  const Declarado* DelCampo(const TextBox& campo) const;
  bool TomadoPorColumna(const TextBox& campo) const;
  bool Toma(const TextBox& campo) const { return !filtro_ || filtro_(campo); }
  static bool Aplica(const Enlace& e) { return !e.cuando || e.cuando(); }

  ControlArray<TextBox>& campos_;
  Escritor escritor_;
  std::function<bool(const TextBox&)> filtro_;
  Lector lector_;
  std::vector<Declarado> enlaces_;  // declaration order
  TextBox* escribiendo_ = nullptr;
};

}  // namespace kes::ui
