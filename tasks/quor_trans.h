#pragma once
// Copies of service tasks and business units into the technical-service ("S.A.T.")
// database, kept open on gDbDllSat when the configuration names its server.
//
// Configuration keys (main database): SAT_Servidor (blank: no such database),
// SAT_BaseDeDatos, SAT_Usuario, SAT_Password. The password is used as stored and never
// shown or logged (the data-access object masks it in its messages).
#include <string>

#include "startup/estado.h"

namespace kes::QuorTrans {

// True while the last ConectarSAT opened the technical-service database.
inline bool& ConectadoSAT = gEstadoLogin.Modulos.ConectadoSAT;

// Reads the keys again and (re)opens gDbDllSat; ConectadoSAT tells the outcome. A failed
// open is reported to the operator. Other failures reach the caller.
void ConectarSAT();

// Copies the task's main columns into the technical-service database, adding the task
// there when missing. A task missing in the main database is skipped. Failures go to the
// general error dialog (4 retries the step, 5 goes on, any other answer leaves).
void TransfiereTareaSAT(const std::string& IdTarea, bool CodigoExacto = true);

// Adds the business unit (code and description) to the technical-service database when it
// is missing there; an existing one is left as it is. CodigoExacto: look the unit up by its
// 4-character code; otherwise by its trimmed code. Failures as in TransfiereTareaSAT.
void TransfiereUnidadNegocioSAT(const std::string& Codigo, bool CodigoExacto = true);

}  // namespace kes::QuorTrans
