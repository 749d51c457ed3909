#pragma once
// The writes of a cost-change pass. The pass first computes every new value, showing its boxes
// and questions where they arise with no transaction open; then EscribirPase stores all its
// rows in one transaction with no box inside it; then the caller reports what it collected.
// A kill at any moment leaves every row of the pass stored or none.
#include <functional>
#include <string>
#include <vector>

namespace kes {

class DB_Dll;

struct FilaPase {
  std::string codigo;  // the article it stores, for the report
  // Runs the row's statements on the main connection. A refused statement raises or leaves
  // its errors on the connection.
  std::function<void()> escribir;
};

struct ResultadoPase {
  long rechazadas = 0;      // rows the engine refused, each undone alone; the others are stored
  std::vector<std::string> codigos;  // the refused rows' codes
  std::string primerError;  // the first refusal's description
  bool deshecho = false;    // nothing stored: the commit was refused or the pass was cut short
  std::string motivo;       // why, when deshecho
};

// A refusal of the row's own data (a constraint, a trigger, a value the column cannot take)
// undoes that row only; any other failure (the connection, a lock, the disk) and a refused
// commit undo the whole pass. A row for which the engine ends the transaction on its own is
// refused, and the rows stored before it are written again in a new transaction.
ResultadoPase EscribirPase(DB_Dll& db, const std::vector<FilaPase>& filas);

}  // namespace kes
