/*
 * Holds the login state and resets it by assignment, which keeps the references to its fields
 * valid.
 */
#include "startup/estado.h"

#include "data/bases_txt.h"
#include "data/sql_texto.h"
#include "startup/sentencias.h"

namespace kes {

EstadoLogin gEstadoLogin;

void ReiniciarEstadoLogin() {
  gEstadoLogin = EstadoLogin{};
  gSSConfidencialidad = false;
  LBM_Common::gRutaBases.clear();
  VaciarCamposSQL(gCamposSQL);
  VaciarSentenciasSQL(gSentenciasSQL);
}

}  // namespace kes
