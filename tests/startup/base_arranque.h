#pragma once
// Start-up tests: the demo database and a statistics database in the program folder, the
// installation settings naming the statistics database, and configuration readers over both.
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
    costuras::Cfg = [](const std::string& c, std::string& a) { return Leer(gDbDll(), c, a); };
    costuras::CfgKS = [](const std::string& c, std::string& a) { return Leer(gDbDllEstad(), c, a); };
    costuras::GrabaCfgKS = [](const std::string& c, const Variant& v, const std::string&, bool, const std::string& g,
                              bool) {
      DB_Dll& db = gDbDllEstad();
      db.gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + c + "'");
      db.gCnn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('" + g + "', '" +
                      TextoMayusculas(c) + "', '" + v.ToText() + "')");
    };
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

  // Stand-in reader of the configuration table of an instance.
  static std::string Leer(DB_Dll& db, const std::string& clave, std::string& aux) {
    if (!db.gOpenFlag) return "";
    ado::Recordset rs =
        db.gCnn.Execute("SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '" + Trim(clave) + "'");
    std::string v = " ";
    aux.clear();
    if (!rs.Eof()) {
      v = rs("VALOR").Value().Texto();
      aux = rs("VALORAUX").Value().Texto();
    }
    rs.Close();
    return v;
  }
};

}  // namespace kes::test
