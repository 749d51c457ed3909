#pragma once
// Test set-up for the ODBC engine: the SQLite ODBC driver registered in a private odbcinst.ini,
// so the real driver manager and a real driver run without a server.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kes::test {

// Path of a driver library installed under /usr/lib ("" when missing).
inline std::string BuscarDriverOdbc(const std::string& archivo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::path base : {"/usr/lib", "/usr/lib64", "/usr/local/lib"}) {
    if (fs::exists(base / "odbc" / archivo, ec)) return (base / "odbc" / archivo).string();
    for (auto& d : fs::directory_iterator(base, ec))
      if (fs::exists(d.path() / "odbc" / archivo, ec)) return (d.path() / "odbc" / archivo).string();
  }
  return {};
}

inline std::string DriverSqliteOdbc() { return BuscarDriverOdbc("libsqlite3odbc.so"); }
inline std::string DriverFreeTds() { return BuscarDriverOdbc("libtdsodbc.so"); }

// Name under which the SQLite ODBC driver is registered for the tests.
inline constexpr const char* kDriverSqlitePrueba = "KES SQLite3";

// Registers the test drivers once per process in a private folder named by ODBCSYSINI.
inline void RegistrarDriversPrueba() {
  static const bool hecho = [] {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kes-odbcinst-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "odbcinst.ini") << "[" << kDriverSqlitePrueba << "]\nDescription=SQLite3 for the tests\nDriver="
                                        << DriverSqliteOdbc() << "\n";
    std::ofstream(dir / "odbc.ini") << "";
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
    static fs::path borrar = dir;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(borrar, ec);
    });
    return true;
  }();
  (void)hecho;
}

// Registered before main, ahead of any ODBC call: the driver manager reads its files only once.
inline const bool kDriversPruebaRegistrados = (RegistrarDriversPrueba(), true);

// ADO string that opens a SQLite database file through the ODBC engine.
inline std::string CadenaSqliteOdbc(const std::string& archivo) {
  RegistrarDriversPrueba();
  return std::string("Provider=MSDASQL;Driver=") + kDriverSqlitePrueba + ";Database=" + archivo + ";";
}

}  // namespace kes::test
