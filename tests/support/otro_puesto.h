#pragma once
// Another workstation on an embedded database file: a connection of its own, straight on the
// engine, with the suite's collation and functions and a busy time-out of its own.
#include <sqlite3.h>

#include <string>

#include "common/ado/funciones.h"

namespace kes::test {

class OtroPuesto {
 public:
  explicit OtroPuesto(const std::string& archivo, int esperaMs = 0) {
    sqlite3_open_v2(archivo.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    ado::RegistrarFunciones(db_);
    sqlite3_busy_timeout(db_, esperaMs);
  }
  ~OtroPuesto() { sqlite3_close_v2(db_); }
  OtroPuesto(const OtroPuesto&) = delete;
  OtroPuesto& operator=(const OtroPuesto&) = delete;

  // The engine's result code (SQLITE_OK, SQLITE_BUSY, ...).
  int Ejecutar(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // Starts a read and keeps it open (its shared lock blocks every commit) until Soltar.
  int RetenerLectura() { return Ejecutar("BEGIN; SELECT COUNT(*) FROM sqlite_master;"); }
  int Soltar() { return Ejecutar("COMMIT"); }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace kes::test
