#pragma once
// Start-up tests: the demo database and a statistics database in the program folder, the
// installation settings naming the statistics database.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/ajustes.h"
#include "common/utiles_comunes.h"
#include "tests/startup/base_inicio.h"

namespace kes::test {

class BaseArranque : public BaseInicio {
 protected:
  std::string temp_previo;
  std::vector<std::string> clsCons3;  // what start-up handed to the lookup object

  BaseArranque() {
    if (const char* t = std::getenv("TEMP")) temp_previo = t;
    setenv("TEMP", carpeta.Ruta().c_str(), 1);
    CrearDemo();
    CrearBase("ESTAD");
    Ajustes("[Estadisticas]\nBase=ESTAD\nClave=x\n");
    costuras::PreparaClsCons3 = [this](const std::string& cs, bool usar, const std::string& ruta) {
      clsCons3 = {cs, usar ? "1" : "0", ruta};
    };
  }
  ~BaseArranque() override {
    if (temp_previo.empty()) unsetenv("TEMP");
    else setenv("TEMP", temp_previo.c_str(), 1);
  }

  void Ajustes(const std::string& texto) {
    std::filesystem::create_directories(std::filesystem::path(ArchivoAjustes()).parent_path());
    std::ofstream(ArchivoAjustes()) << texto;
    chmod(ArchivoAjustes().c_str(), 0600);
  }

};

}  // namespace kes::test
