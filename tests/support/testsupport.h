#pragma once
// Test helpers: a temporary folder that is also the program folder.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace kes::test {

// Creates a fresh temporary folder, makes it the program folder and the
// configuration folder for the duration of the object; removes it afterwards.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const std::filesystem::path& Ruta() const { return ruta_; }
  std::string Archivo(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  std::filesystem::path ruta_;
};

// Checks the condition until it holds or the limit passes (a limit that only stops a broken
// build from hanging, never a measure); true when it held.
bool EsperarQue(const std::function<bool()>& condicion, std::chrono::seconds limite = std::chrono::seconds(120));

// The error number that f raises (kes::Error), or 0 when it raises none.
long NumeroError(const std::function<void()>& f);

// Whole content of a file as bytes.
std::string LeerBytes(const std::filesystem::path& p);
// The source tree (for db/ scripts and fixtures).
std::filesystem::path CarpetaFuentes();

}  // namespace kes::test
