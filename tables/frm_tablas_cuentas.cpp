// The master-tables form's account allocation of a new purchase or sale motive:
// the allocation program, or the configured default accounts for the six VAT
// conditions.
#include "common/mensajes.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "startup/lanzar.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

// Length passed to RellenaCodigo for both the motive code and the VAT condition, so the two code
// columns of a row follow one format.
constexpr int kLargoClave = 4;
// The loop counter itself is the stored condition, 1 to 6, so this bound also fixes how many rows
// a motive gets.
constexpr int kCondicionesIva = 6;
constexpr const char *kTituloOperador = "Aviso al Operador";
constexpr const char *kTituloOperadorMin = "Aviso al operador";
// Purchases use the same program as sales, told apart by the extra COMPRAS parameter.
constexpr const char *kProgramaCompras =
    "shell:V_TA_REPARTOCtas @parametroadicional=COMPRAS;";
constexpr const char *kProgramaVentas = "shell:V_TA_REPARTOCtas";

// A default account and its "not used" key, with the message when it is
// missing.
struct CuentaDefecto {
  // Configuration key whose trimmed value is the account.
  const char *clave;
  // Key that excuses an empty account when it holds SI, in upper or lower case.
  const char *noUsa;
  // Column that takes the account; both the sales and the purchase table are written through this
  // one name.
  const char *columna;
  const char *falta;
};
// In the order of the checks.
constexpr CuentaDefecto kCuentas[] = {
    {"CuentaVentasDefaultServ", "NoUsaServicios", "Servicios",
     "No ha informado una cuenta por Default para Servicios, no se asignará "
     "ninguna cuenta, deberá asignarlas "
     "manualmente"},
    {"CuentaVentasDefaultIns", "NoUsaArticulos", "Repuestos",
     "No ha informado una cuenta por Default para Articulos, no se asignará "
     "ninguna cuenta, deberá asignarlas "
     "manualmente"},
    {"CuentaVentasDefaultOtros", "NoUsaOtrosConceptos", "otros",
     "No ha informado una cuenta por Default para Otros Conceptos, no se "
     "asignará ninguna cuenta, deberá "
     "asignarlas manualmente"},
};

} // namespace

// Returns true once the program has been launched or the default rows are stored. It returns false
// for a missing account or a recordset that did not open, and only the second sets Error.
bool frmTablas::AsignarCuentasMotivo() {
  const bool ventas = tablas::EsTabla(TablaActiva, tablas::kMotivoVta);
  if (MsgBox(std::string("Al dar de alta un Motivo de Compra o Ventas se debe "
                         "informar la Cuenta a la cual se "
                         "asignará su importe") +
                 "\r\r" +
                 "¿Desea ahora asignar las cuentas correspondientes al motivo "
                 "Informado?",
             vb::YesNo | vb::Question, kTituloOperador) == vb::Yes) {
    std::string adicional;
    long pid = 0;
    MenuExes(ventas ? kProgramaVentas : kProgramaCompras, adicional, pid);
    return true;
  }
  // A missing key reads as one blank: trimmed, it is no account.
  std::string cuentas[std::size(kCuentas)];
  for (size_t i = 0; i < std::size(kCuentas); ++i)
    cuentas[i] = Trim(Cfg(kCuentas[i].clave));
  // All checks run before the recordset is opened, so a missing account leaves nothing written.
  // With CuentaVentasDefaultIns empty and NoUsaArticulos at "si", the check passes and Repuestos
  // is stored as Null in all six rows.
  for (size_t i = 0; i < std::size(kCuentas); ++i) {
    if (cuentas[i].empty() &&
        !IgualSinCaso(Trim(Cfg(kCuentas[i].noUsa)), "SI")) {
      MsgBox(kCuentas[i].falta, vb::Critical, kTituloOperadorMin);
      return false;
    }
  }
  DB_Dll &db = gDbDll();
  ado::Recordset filas;
  db.AbrirRecordset(std::string("SELECT * FROM ") +
                        (ventas ? "V_TA_INPUT_VENTAS" : "V_TA_INPUT_COMPRAS"),
                    filas, {}, ado::adOpenDynamic, ado::adLockOptimistic);
  if (filas.State() != ado::adStateOpen) {
    Error = true;
    return false;
  }
  const char *columnaMotivo = ventas ? "IdMotivoVTA" : "IdMotivoCPRA";
  const std::string motivo = gUtilesComunes().RellenaCodigo(
      Trim(CampoDe(ventas ? "IdMotivoVta" : "IdMotivoCpra").Text()),
      kLargoClave);
  {
    // The six rows are stored together or none of them.
    ado::Transaccion t = db.Transaccion();
    // One row per VAT condition, each with the same motive and accounts; only CondIVA changes.
    for (int iva = 1; iva <= kCondicionesIva; ++iva) {
      filas.AddNew();
      filas(columnaMotivo) = Variant(motivo);
      filas("CondIVA") = Variant(
          gUtilesComunes().RellenaCodigo(std::to_string(iva), kLargoClave));
      for (size_t i = 0; i < std::size(kCuentas); ++i)
        filas(kCuentas[i].columna) =
            cuentas[i].empty() ? Variant::Null() : Variant(cuentas[i]);
      filas.Update();
    }
    // Reached only after the sixth Update, so an exception in the loop skips the commit.
    t.Confirmar();
  }
  db.CierraRecordset(filas);
  MsgBox("Se asignaron las cuentas informadas por default en Configuración "
         "(Solapa de Facturación)",
         vb::Question | vb::OKOnly, kTituloOperadorMin);
  return true;
}

} // namespace kes
