/*
 * Implements the temporary program folder and the helpers that wait, read files and catch error
 * numbers.
 */
#include "tests/support/testsupport.h"

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "common/error.h"
#include "common/programa.h"

namespace kes::test {

CarpetaTemporal::CarpetaTemporal() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    ruta_ = base / ("kes-test-" + std::to_string(rd()));
    // create_directory returns false when the folder already exists, so a clash draws another
    // number instead of sharing a folder.
    if (std::filesystem::create_directory(ruta_)) break;
  }
  programa::SetCarpeta(ruta_.string());
  programa::SetCarpetaConfiguracion((ruta_ / "config").string());
}

CarpetaTemporal::~CarpetaTemporal() {
  // Only the folder still in use is given up (a newer one may already have replaced it).
  if (programa::Carpeta() == ruta_.string()) programa::SetCarpeta("");
  if (programa::CarpetaConfiguracion() == (ruta_ / "config").string()) programa::SetCarpetaConfiguracion("");
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(ruta_, ec);
}

bool EsperarQue(const std::function<bool()>& condicion, std::chrono::seconds limite) {
  const auto fin = std::chrono::steady_clock::now() + limite;
  // The condition is tested before the clock, so it runs at least once even with a limit of zero.
  while (!condicion()) {
    if (std::chrono::steady_clock::now() >= fin) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string LeerBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Only kes::Error is caught; other exceptions pass through to the caller.
long NumeroError(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number;
  }
  return 0;
}

std::filesystem::path CarpetaFuentes() { return KES_SOURCE_DIR; }

}  // namespace kes::test
