#pragma once
// Shared set-up of the data-access object tests: a program folder with embedded databases,
// scripted boxes and connection dialog, a recorded exit, and clean global instances.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/programa.h"
#include "data/db_dll.h"
#include "data/tratamiento_errores.h"
#include "tests/support/testsupport.h"

namespace kes::test {

// A connection dialog that answers with what the test queued.
class DialogoGuion : public DialogoConexion {
 public:
  struct Respuesta {
    bool aceptar = false;
    std::string db, servidor, usuario, clave;
    int plataforma = 0;
  };
  std::vector<Respuesta> respuestas;
  std::vector<Respuesta> vistos;  // the fields as the dialog was shown
  int cargas = 0, descargas = 0, ocultados = 0;

  void Load() override { ++cargas; }
  void MostrarModal() override {
    vistos.push_back({false, TxtDbName, TxtServidor, TxtUserId, TxtUserPassword, CboPlataformaDB});
    if (respuestas.empty()) throw CajaInesperada("dialogo de conexion inesperado");
    Respuesta r = respuestas.front();
    respuestas.erase(respuestas.begin());
    Aceptar = r.aceptar;
    if (r.aceptar) {
      TxtDbName = r.db;
      TxtServidor = r.servidor;
      TxtUserId = r.usuario;
      TxtUserPassword = r.clave;
      CboPlataformaDB = r.plataforma;
    }
  }
  void Hide() override { ++ocultados; }
  void Unload() override { ++descargas; }
};

// A file dialog that gives the queued paths (nullopt: cancelled).
using ArchivoGuion = ui::GuionDialogoArchivo;

class BaseDll : public ::testing::Test {
 protected:
  CarpetaTemporal carpeta;
  GuionMensajes guion;
  DialogoGuion dialogo;
  ArchivoGuion archivos;
  std::vector<int> salidas;  // exit codes passed to the exit hook

  BaseDll() {
    programa::SetNombre("LABORES");
    SetDialogoConexion(&dialogo);
    SetServicioDialogoArchivo(&archivos);
    programa::SetHookTerminar([this](int c) { salidas.push_back(c); });
    SetRelojKSERR([] { return Fecha::Crear(2024, 3, 5, 14, 7, 9); });
  }
  ~BaseDll() override {
    ado::inyector::Limpiar();
    LiberarInstanciasDbDll();
    SetDialogoConexion(nullptr);
    SetServicioDialogoArchivo(nullptr);
    programa::SetHookTerminar({});
    SetRelojKSERR({});
    programa::SetNombre("");
  }
  void TearDown() override {
    EXPECT_EQ(guion.Pendientes(), 0u);
    EXPECT_TRUE(dialogo.respuestas.empty());
  }

  // "<folder>/<nombre>.db" from the suite's schema, or from the given SQL.
  void CrearBase(const std::string& nombre, const std::string& sql = "") {
    std::vector<std::string> scripts{(CarpetaFuentes() / "db" / "esquema.sql").string()};
    if (!sql.empty()) {
      std::string script = carpeta.Archivo(nombre + ".sql");
      std::ofstream(script) << sql;
      scripts = {script};
    }
    ado::CrearBaseDesdeScripts(carpeta.Archivo(nombre + ".db"), scripts);
  }

  // "<folder>/<nombre>.db" from the schema and the demo seed.
  void CrearDemo(const std::string& nombre = "EMPRESA") {
    ado::CrearBaseDesdeScripts(carpeta.Archivo(nombre + ".db"), {(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                                                 (CarpetaFuentes() / "db" / "demo.sql").string()});
  }

  // The main instance opened on the demo database as `usuario` (the administrator test runs
  // unless `validaAdmin` is false).
  DB_Dll& Demo(const std::string& usuario = "admin", bool validaAdmin = true) {
    CrearDemo();
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA", usuario);
    db.OpenServerADODB(false, ado::adUseClient, "", validaAdmin, true);
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  // Sets the credentials of an instance for the embedded database `nombre`.
  static void Credenciales(DB_Dll& db, const std::string& nombre, const std::string& usuario = "admin") {
    db.gServidor = "sqlite";
    db.gDBName = nombre;
    db.gUsuario = usuario;
    db.gUserPassWord = "s3cr3to";
  }

  // The main instance opened on EMPRESA (the suite's schema), as an administrator.
  DB_Dll& Principal() {
    CrearBase("EMPRESA");
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA");
    db.OpenServerADODB(false, ado::adUseClient, "", false, true);
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  static long Contar(DB_Dll& db, const std::string& sql) {
    ado::Recordset rs = db.gCnn.Execute(sql);
    long n = rs(0).Value().ToLong();
    rs.Close();
    return n;
  }

  static ado::inyector::Fallo Red() { return {}; }  // E_FAIL with native 11
  static ado::inyector::Fallo FalloApertura() { return {err::EFail, 17, "08001", "SQL Server does not exist"}; }
};

}  // namespace kes::test
