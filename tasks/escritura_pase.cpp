/*
 * Stores a list of rows in one outer transaction, with an inner one around each row so that a
 * refused row can be undone alone. Failures that are not about a row's data leave through the
 * outer catch, which reports the whole pass as undone.
 */
#include "tasks/escritura_pase.h"

#include <optional>

#include "common/ado/ado.h"
#include "common/error.h"
#include "data/db_dll.h"

namespace kes {
namespace {

// The SQLSTATE classes of a refused value: data exceptions (22) and constraints (23).
bool EsRechazo(const std::string& sqlstate) {
  return sqlstate.rfind("22", 0) == 0 || sqlstate.rfind("23", 0) == 0;
}

}  // namespace

ResultadoPase EscribirPase(DB_Dll& db, const std::vector<FilaPase>& filas) {
  ado::Connection& cn = db.gCnn;
  ResultadoPase r;
  std::vector<bool> rechazada(filas.size(), false);
  try {
    // Each new turn follows a row that ended the transaction and is now marked in `rechazada`, so
    // the loop cannot run forever. Rows may be written more than once, so `escribir` must be
    // repeatable.
    for (;;) {
      ado::Transaccion pase(cn);
      bool perdida = false;
      for (size_t i = 0; i < filas.size() && !perdida; ++i) {
        if (rechazada[i]) continue;
        ado::Transaccion fila(cn);
        // Errors left by an earlier statement would otherwise be charged to this row.
        cn.GetErrors().Clear();
        std::optional<std::string> fallo;
        std::string sqlstate;
        try {
          filas[i].escribir();
        } catch (const Error& e) {
          fallo = e.Description;
        }
        if (ado::Errors& errores = cn.GetErrors(); errores.Count() > 0) {
          if (!fallo) fallo = errores[0].Description;
          sqlstate = errores[0].SQLState;
          errores.Clear();
        } else if (fallo) {
          sqlstate = "22000";  // raised before the provider: a value that cannot be converted
        }
        if (!fallo) {
          fila.Confirmar();
          continue;
        }
        // Level zero means that the engine closed the outer transaction too.
        perdida = cn.NivelTransaccion() == 0;
        if (!perdida && !EsRechazo(sqlstate)) throw Error(err::EFail, *fallo);
        if (!perdida) fila.Deshacer();
        rechazada[i] = true;
        ++r.rechazadas;
        r.codigos.push_back(filas[i].codigo);
        if (r.primerError.empty()) r.primerError = *fallo;
      }
      if (perdida) continue;
      pase.Confirmar();
      return r;
    }
  } catch (const Error& e) {
    // A fresh result, because refusals counted so far mean nothing once no row is stored.
    ResultadoPase deshecho;
    deshecho.deshecho = true;
    deshecho.motivo = e.Description;
    return deshecho;
  }
}

}  // namespace kes
