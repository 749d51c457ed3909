#pragma once
// The statements that bring one copy of one record in line with the main database: the
// copy's column list, the save step (existence test, then insert or update) and the delete
// step. The source row is read through gDbDll(); statements run on the copy's instance and
// are judged by its connection's Errors.
//
// Values are written so that the copy receives the same value: texts quoted with inner
// quotes doubled, only a real Null as NULL, numbers with "." and at full precision, dates as
// 'yyyy-mm-ddThh:mm:ss'. Column names are bracketed. No statement runs without a row
// condition. The main database is only written with AUX_ERR rows.
#include <string>

#include "common/variant.h"
#include "data/db_dll.h"

namespace kes::ModNegocio {

// The column names of Tabla in the database of Conexion, in schema order, joined by ",",
// without the excluded names (compared without case). Failures go to the general error
// dialog ("VerificaCampos"); any answer but retry or ignore gives "".
std::string VerificaCampos(const std::string& Tabla, DB_Dll& Conexion, const std::string& Excluido1 = "",
                           const std::string& Excluido2 = "", const std::string& Excluido3 = "",
                           const std::string& Excluido4 = "", const std::string& Excluido5 = "");

// After a save: the row is inserted into the copy when missing (kind 1 of Tipos is "1") or
// updated when it exists (kind 2). Campos is the copy's column list (VerificaCampos).
// A refused query has been reported by the data layer; a run-time error reaches the caller.
void ReplicaGrabar(DB_Dll& Copia, const std::string& Tabla, const std::string& Condicion, const std::string& Tipos,
                   const std::string& Campos);
// After a delete: the row is deleted from the copy when kind 3 of Tipos is "1".
void ReplicaBorrar(DB_Dll& Copia, const std::string& Tabla, const std::string& Condicion, const std::string& Tipos);

// Refuses a row condition that is empty: shows "No se replicó <Tabla>: el registro no tiene
// clave" and records it in AUX_ERR. True when refused.
bool RechazaSinClave(const std::string& Tabla, const std::string& Condicion, const std::string& Servidor);
// That message and AUX_ERR row (process: the program, and "/" + Servidor when given).
void AvisaSinClave(const std::string& Tabla, const std::string& Servidor);

// How a value of a column of that ADO type is written into a replication statement: the
// numeric types, Boolean (11) and date-time (135) apart, every other type as text.
enum class ClaseValor { Numerico, Booleano, Fecha, Texto };
ClaseValor ClaseDeTipo(long tipo);
// The SQL literal of the value for that class: NULL only for a real Null.
std::string LiteralReplica(const Variant& valor, ClaseValor clase);

// The statement as written to AUX_ERR for Tabla: for tables that hold secrets, every value
// literal replaced by '***'.
std::string SentenciaParaRegistro(const std::string& Tabla, const std::string& Sentencia);

}  // namespace kes::ModNegocio
