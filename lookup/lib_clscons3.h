#pragma once
// The lookup request object: a caller names a table or view (or hands over a complete SELECT),
// says which column it wants back and calls ConsultaSearch. The request is turned into the
// lookup statement (from the lookup-definition file consultas.kst or from the table's own
// columns), shown in the list or tree lookup dialog, and the choice is kept in ValorDevuelto,
// Valores and Cantidades for the caller to read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/variant.h"
#include "lookup/coleccion.h"

namespace kes {

class UtilesComunes;

class Lib_ClsCons3 {
 public:
  // Reads the configuration keys MostrarStockenConsultas, Stk_Nivel1 to 4 and UsaConsultaLike
  // on the main connection; a value that cannot be read leaves the member as read.
  Lib_ClsCons3();
  ~Lib_ClsCons3();
  Lib_ClsCons3(const Lib_ClsCons3&) = delete;
  Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

  // ---- Public members, in interface order ----
  Variant StkNivel1;                  // "Stk_Nivel1"; the number 0 when that value is empty text
  Variant StkNivel2;
  Variant StkNivel3;
  Variant StkNivel4;
  std::string MuestraStock;           // "MostrarStockenConsultas" as stored
  ColeccionTextos CmpsDevueltos;      // columns whose values callers want back in Valores
  ColeccionTextos Valores;            // after a lookup: the dialog's Valores (nullptr: cancelled)
  Coleccion<double> Cantidades;       // after a list lookup: the dialog's Cantidades
  bool Checks = false;                // multi-selection for the next lookup
  Variant ValorDevuelto;              // the chosen CampoDevuelto value; "" when nothing was chosen
  std::string gConnString;            // handed to the list dialog; empty: taken from gDbDll
  std::string gRutaMascaraConsultas;  // full path of the lookup-definition file
  bool gUsarMascarasConsultas = false;  // table names are looked up in the definition file
  bool UsaCantidades = false;         // the list dialog's quantity column
  std::string CampoDevuelto;          // the column whose value becomes ValorDevuelto

  // ---- Methods, in interface order ----
  // A check list: each option's first character is its initial tick ("1" ticked), the rest its
  // text. Always returns "" and leaves the ticked options in Valores (nullptr when cancelled).
  // CmpsDevueltos is accepted and not used.
  std::string CheckOpciones(const std::string& Titulo, ColeccionTextos CmpsDevueltos,
                            const std::vector<Variant>& Opc);
  // A single choice among the options: the chosen option's text, "" when cancelled.
  std::string MenuOpciones(const std::string& Titulo, const std::vector<Variant>& Opc);

  // The lookup. SQL: a table or view name, or a complete statement containing SELECT.
  // CmpsDevueltos: columns collected into Valores; emptied when the request ends (pass the
  // member to keep it). CampoBusqueda and Where are in and out: the request may fill in the
  // search column and rewrites the condition. No error leaves it.
  void ConsultaSearch(std::string SQL, ColeccionTextos CmpsDevueltos = nullptr, const std::string& Clave = "",
                      std::string* CampoBusqueda = nullptr, std::string* Where = nullptr,
                      const std::string& SentenciaOpcional = "", bool TreeView = false,
                      const std::string& ValoresDefault = "");

  // A single choice among the lines of a text file: the chosen line; "" when cancelled or when
  // the file cannot be opened. Separador is accepted and not used.
  std::string ConsultaDesdeArchivo(const std::string& Titulo, const std::string& QueArchivo,
                                   const std::string& Separador = "");

 private:
  friend std::optional<std::string> SentenciaConsulta(Lib_ClsCons3& cons, std::string SQL, std::string& CampoBusqueda,
                                                      std::string& Where, const std::string& SentenciaOpcional);
  UtilesComunes& Utiles();
  void DialogoLista(const std::string& SQL, const ColeccionTextos& CmpsDevueltos, const std::string& Clave,
                    const std::string& CampoBusqueda, const std::string& ValoresDefault);
  void DialogoArbol(const std::string& SQL);
  enum class Picker { Checks, Menu, Archivo };
  std::string MostrarPicker(Picker tipo, const std::string& Titulo, const std::vector<std::string>& filas,
                            const std::string& archivo);

  std::unique_ptr<UtilesComunes> mUtiles;  // created on first use
  bool mUsaConsultaLike = false;           // "UsaConsultaLike" is "SI"
};

// The statement a request shows, built as ConsultaSearch builds it (condition, row limit, route,
// definition file or automatic columns); CampoBusqueda and Where change as the request changes
// them. nullopt when the request ends without a dialog (a definition without a search column:
// the operator has been told).
std::optional<std::string> SentenciaConsulta(Lib_ClsCons3& cons, std::string SQL, std::string& CampoBusqueda,
                                             std::string& Where, const std::string& SentenciaOpcional = "");

// The shared instance, created on first use (which reads its configuration keys).
Lib_ClsCons3& gClsCons3();
// Releases the shared instance (the exit procedure); the next use creates a new one.
void LiberarClsCons3();

class Lib_FrmCons3;
// The list lookup dialog's shared instance, created on first use; each request and picker
// discards it at its end, so the next one starts with a fresh dialog.
Lib_FrmCons3& gFrmCons3();
void DescartarFrmCons3();
// The same for the tree lookup dialog.
class Lib_FrmCons3Tree;
Lib_FrmCons3Tree& gFrmCons3Tree();
void DescartarFrmCons3Tree();

}  // namespace kes
