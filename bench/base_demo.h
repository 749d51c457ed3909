#pragma once
// Shared set-up of the benchmarks that work on the demo database: a temporary program folder
// holding the database built from db/, opened on gDbDll, removed at the end; and the main of
// the benchmarks that need a QApplication (offscreen unless a display is set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/argumentos.h"
#include "common/ado/ado.h"
#include "common/programa.h"
#include "data/db_dll.h"

namespace kes::bench {

class BaseDemo {
 public:
  explicit BaseDemo(const std::string& nombre) {
    carpeta_ = std::filesystem::temp_directory_path() / ("kes_bench_" + nombre + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta_);
    programa::SetCarpeta(carpeta_.string());
    std::filesystem::path db = KES_SOURCE_DIR "/db";
    ado::CrearBaseDesdeScripts((carpeta_ / "EMPRESA.db").string(),
                               {(db / "esquema.sql").string(), (db / "demo.sql").string()});
    DB_Dll& d = gDbDll();
    d.gServidor = "sqlite";
    d.gDBName = "EMPRESA";
    d.gUsuario = "admin";
    d.gUserPassWord = "bench";
    d.OpenServerADODB(false, ado::adUseClient, "", false, true);
  }
  ~BaseDemo() {
    LiberarInstanciasDbDll();
    std::error_code ec;
    std::filesystem::remove_all(carpeta_, ec);
  }
  BaseDemo(const BaseDemo&) = delete;
  BaseDemo& operator=(const BaseDemo&) = delete;

 private:
  std::filesystem::path carpeta_;
};

inline int MainConQApplication(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return Correr(argc, argv);
}

}  // namespace kes::bench
