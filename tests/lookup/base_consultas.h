#pragma once
// Shared set-up of the lookup tests: a program folder holding the demo database (schema and
// seed), the main connection opened on it, scripted boxes and modal forms, and fresh shared
// lookup instances for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/formulario.h"
#include "lookup/lib_clscons3.h"
#include "lookup/lib_frmcons3.h"
#include "startup/mascaras_consultas.h"
#include "tests/data/base_dll.h"

namespace kes::test {

class BaseConsultas : public BaseDll {
 protected:
  ui::GuionFormularios formularios;

  ~BaseConsultas() override {
    DescartarFrmCons3();
    LiberarClsCons3();
  }
  void TearDown() override {
    BaseDll::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // The main connection on the demo database EMPRESA.
  DB_Dll& Demo() { return BaseDll::Demo("admin", false); }

  static void Ejecutar(const std::string& sql) { gDbDll().gCnn.Execute(sql); }

  // Sets a configuration key's value (nullptr: the key has no row).
  static void Configurar(const std::string& clave, const char* valor) {
    Ejecutar("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    if (valor)
      Ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('CONSULTAS', '" + clave + "', '" +
               valor + "')");
  }

  // consultas.kst in the program folder with these records; its path set on the shared object.
  std::string Definiciones(const std::vector<RegMascaraConsulta>& registros) {
    std::string ruta = carpeta.Archivo(kArchivoMascaras);
    std::string bytes;
    for (const auto& r : registros) bytes += ArmarRegistroMascara(r);
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
    gClsCons3().gRutaMascaraConsultas = ruta;
    gClsCons3().gUsarMascarasConsultas = true;
    return ruta;
  }
  std::string DefinicionesPorDefecto() { return Definiciones(MascarasPorDefecto()); }
};

}  // namespace kes::test
