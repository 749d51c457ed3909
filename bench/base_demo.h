#pragma once
// The benchmarks' database: the demo built from db/ in a temporary program folder and opened
// on gDbDll as an administrator; removed again at the end.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/ado/ado.h"
#include "common/programa.h"
#include "data/db_dll.h"

namespace kes::bench {

struct BaseDemo {
  std::filesystem::path carpeta;

  explicit BaseDemo(const std::string& nombre) {
    carpeta = std::filesystem::temp_directory_path() / ("kes_bench_" + nombre + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    programa::SetCarpeta(carpeta.string());
    std::filesystem::path db = KES_SOURCE_DIR "/db";
    ado::CrearBaseDesdeScripts((carpeta / "EMPRESA.db").string(),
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
    std::filesystem::remove_all(carpeta, ec);
  }
  BaseDemo(const BaseDemo&) = delete;
  BaseDemo& operator=(const BaseDemo&) = delete;
};

}  // namespace kes::bench
