#pragma once
// The master-tables form on the demo database with one reachable point of sale
// (PV1, built from the schema) and the save reachable directly.
#include <string>
#include <vector>

#include "common/ado/tipos_ado.h"
#include "common/variant.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {

struct FormGrabar : Formulario {
  using frmTablas::ActualizarDatos;
  using frmTablas::Hasta2;
  using frmTablas::Hasta3;
  using frmTablas::Hasta4;
  using frmTablas::Vence1;
  using frmTablas::Vence2;
  using frmTablas::Vence3;

  // Saves the form as a new (Nuevo), existing (Existe) or deleted (Borrando)
  // record.
  void Guardar(bool nuevo) {
    Nuevo = nuevo;
    Existe = !nuevo;
    Borrando = false;
    Error = false;
    ActualizarDatos();
  }
  void Eliminar() {
    Nuevo = false;
    Existe = false;
    Borrando = true;
    Error = false;
    ActualizarDatos();
  }
  // Leaves RsTabla on the row whose trimmed key is `clave` and loads it; False
  // when none.
  bool Ir(const std::string &clave) {
    ado::Recordset &rs = *RsTabla;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      if (Trim(rs(CampoClave).Value().Texto()) == clave) {
        AsignarDatos();
        return true;
      }
    return false;
  }
  // Reopens the current table (as a new visit does) and goes to `clave`.
  bool Releer(const std::string &clave) {
    AbrirRecordset(TablaActiva);
    return Ir(clave);
  }
};

class BaseGrabar : public BaseTablas {
protected:
  // Point of sale 1 is PV1; the demo's others are gone.
  void Preparar(const std::string &extra = "") {
    DemoCon("DELETE FROM V_TA_TPV;"
            "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, "
            "Usuario, Password, INTERNET, BAJA, CONECTADO,"
            " OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, "
            "OL_ExceptoTablas) VALUES"
            " ('   1', 'PV Uno', 'sqlite', 'PV1', 'replica', '', 0, 0, 1, 0, "
            "0, 0, 0);" +
            extra);
    ado::CrearBaseDesdeScripts(
        carpeta.Archivo("PV1.db"),
        {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  }

  // The first column of a query on PV1.
  std::vector<std::string> EnPV1(const std::string &sql) {
    DB_Dll v;
    Credenciales(v, "PV1");
    v.OpenServerADODB(false, ado::adUseClient, "", false, false);
    std::vector<std::string> filas = Columna(v, sql);
    v.gCnn.Close();
    return filas;
  }
};

} // namespace kes::test
