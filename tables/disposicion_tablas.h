#pragma once
// What each table of the catalogue shows of the detail area besides its code and its
// description: one row per table that adds something, and a row for all the others. The
// fields are named by DataField (letter case ignored). The first settings are applied by
// AbrirRecordset, the rest by AbrirTabla, each in the order of its steps.
#include <span>
#include <string>

namespace kes::tablas {

using Campos = std::span<const char* const>;

inline constexpr const char* kSoloDescripcion[] = {"Descripcion"};

struct Disposicion {
  const char* tabla = nullptr;  // nullptr: every table without a row of its own
  // First settings: the fields shown, FrmEmpresas and FrmMotivoStock shown, and the labels of
  // the days, the surcharge and the maximum discount shown.
  Campos camposIniciales = kSoloDescripcion;
  bool empresasInicial = false;
  bool motivoStockInicial = false;
  bool etiquetas = false;
  // AbrirTabla, by step.
  bool vencimientos = false;     // CmdVencimientos
  bool aplicarPolitica = false;  // CmdAplicarPolitica
  // The fields of the table's own: when `propios` is not empty, only they are enabled and
  // shown and `habilitados` only enabled; every other field is disabled and hidden.
  Campos habilitados = {};
  Campos propios = {};
  bool percepcion = false;     // FrmPercepcion
  bool politicas = false;      // FrmPoliticas
  bool unidadNegocio = false;  // frmUNegocio and the business-unit field
  bool motivoStock = false;    // FrmMotivoStock
  bool tarifa = false;         // FrmTarifa with amount and type
  bool compartido = false;     // chkDepCompartido
  bool deposito = false;       // frmDeposito, chkAgenteRetPercp and the stock groups
  bool habilitado = false;     // "Habilitado para" Ventas and Compras, the maximum discount
  bool ncpe = false;           // chkHabNCPE
  bool color = false;          // the colour field and CmdColor
  bool imagen = false;         // FrmImagen and chkPesable
  bool rtf = false;            // RchDesc
};

// The row of `tabla` (letter case ignored); the common row when it has none.
const Disposicion& DisposicionDe(const std::string& tabla);

}  // namespace kes::tablas
