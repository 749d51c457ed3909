#pragma once
// The lookup dialog on the demo database: a program folder holding EMPRESA.db (schema and
// demo data) opened on gDbDll, scripted boxes, and helpers to load and read the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/programa.h"
#include "common/regional.h"
#include "data/db_dll.h"
#include "data/tratamiento_errores.h"
#include "lookup/lib_frmcons3.h"
#include "tests/support/testsupport.h"

namespace kes::test {

class BaseConsulta : public ::testing::Test {
 protected:
  CarpetaTemporal carpeta;
  GuionMensajes guion;
  std::unique_ptr<Lib_FrmCons3> frm;

  BaseConsulta() {
    FijarRegionalArgentina();
    programa::SetNombre("LABORES");
    SetRelojKSERR([] { return Fecha::Crear(2025, 3, 5, 14, 7, 9); });
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"),
                               {(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                (CarpetaFuentes() / "db" / "demo.sql").string()});
    DB_Dll& db = gDbDll();
    db.gServidor = "sqlite";
    db.gDBName = "EMPRESA";
    db.gUsuario = "mostrador";
    db.gUserPassWord = "s3cr3to";
    db.OpenServerADODB(false, ado::adUseClient, "", false, true);
    EXPECT_TRUE(db.gOpenFlag);
  }
  ~BaseConsulta() override {
    if (frm && frm->Loaded()) frm->Unload();
    frm.reset();
    LiberarInstanciasDbDll();
    SetRelojKSERR({});
    programa::SetNombre("");
  }
  void TearDown() override { EXPECT_EQ(guion.Pendientes(), 0u); }

  // A fresh dialog for `sql`, loaded (the load sequence runs) after `preparar` sets members.
  Lib_FrmCons3& Abrir(const std::string& sql, const std::function<void(Lib_FrmCons3&)>& preparar = {}) {
    if (frm && frm->Loaded()) frm->Unload();
    frm = std::make_unique<Lib_FrmCons3>();
    frm->SQL = sql;
    if (preparar) preparar(*frm);
    frm->Load();
    return *frm;
  }

  static std::vector<std::string> Encabezados(Lib_FrmCons3& f) {
    std::vector<std::string> r;
    for (int i = 1; i <= f.ListView1.ColumnHeaders.Count(); ++i) r.push_back(f.ListView1.ColumnHeaders(i).Text());
    return r;
  }
  // Column c (1-based) of every row, in list order.
  static std::vector<std::string> Columna(Lib_FrmCons3& f, int c) {
    std::vector<std::string> r;
    for (int i = 1; i <= f.ListView1.ListItems.Count(); ++i) {
      ui::ListItem& it = f.ListView1.ListItems(i);
      r.push_back(c == 1 ? it.Text() : it.SubItems(c - 1));
    }
    return r;
  }
  static std::string Seleccionado(Lib_FrmCons3& f, int c = 1) {
    ui::ListItem* it = f.ListView1.SelectedItem();
    if (!it) return "<ninguno>";
    return c == 1 ? it->Text() : it->SubItems(c - 1);
  }
  long Contar(const std::string& sql) {
    ado::Recordset rs = gDbDll().gCnn.Execute(sql);
    long n = rs(0L).Value().ToLong();
    rs.Close();
    return n;
  }
};

}  // namespace kes::test
