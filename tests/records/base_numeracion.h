#pragma once
// Voucher-numbering tests: the demo database behind an engine that records every statement
// it is sent, the server clock fixed, and "admin" logged in.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/ado/cadena.h"
#include "common/ado/funciones.h"
#include "common/utiles_comunes.h"
#include "records/numeracion.h"
#include "tests/startup/base_inicio.h"
#include "tests/support/motor_espia.h"

namespace kes::test {

class BaseNumeracion : public BaseInicio {
 protected:
  std::vector<std::string> sentencias;  // every statement sent since the set-up
  Fecha ahora = Fecha::Crear(2025, 3, 10, 9, 30, 0);
  int lecturasReloj = 0;
  ado::FabricaBackend fabricaPrevia;

  BaseNumeracion() {
    ado::SetRelojServidor([this] {
      ++lecturasReloj;
      return ahora;
    });
    fabricaPrevia = ado::SetFabricaExterna(
        [this](const ado::CadenaConexion&) { return std::make_unique<MotorEspia>(sentencias); });
    CrearDemo();
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA");
    db.gServidor = "espia";
    db.OpenServerADODB(false, ado::adUseClient, "", true, true);
    EXPECT_TRUE(db.gOpenFlag);
    gUsuarioLogeado = "admin";
    gTalonarioActual = 0;
    sentencias.clear();
  }
  ~BaseNumeracion() override {
    LiberarInstanciasDbDll();
    ado::SetFabricaExterna(fabricaPrevia);
    ado::SetRelojServidor({});
  }

  // Runs a statement of the test's own set-up, out of the record of statements.
  void Sql(const std::string& sql) {
    gDbDll().gCnn.Execute(sql);
    sentencias.clear();
  }

  // The statements sent that contain the text (case ignored).
  std::vector<std::string> Con(const std::string& texto) const {
    std::vector<std::string> out;
    for (const auto& s : sentencias)
      if (TextoMayusculas(s).find(TextoMayusculas(texto)) != std::string::npos) out.push_back(s);
    return out;
  }

  // Replaces the talonarios of a type with one row of the given columns and values.
  void UnTalonario(const std::string& codigo, const std::string& columnas, const std::string& valores) {
    Sql("DELETE FROM V_TA_CPTE WHERE CODIGO = '" + codigo + "'");
    OtroTalonario(codigo, columnas, valores);
  }
  void OtroTalonario(const std::string& codigo, const std::string& columnas, const std::string& valores) {
    Sql("INSERT INTO V_TA_CPTE (CODIGO, " + columnas + ") VALUES ('" + codigo + "', " + valores + ")");
  }
};

// The proposal of the talonarios as the caller sees it.
struct Propuesta {
  std::string Sucursal, Numero, Letra, NroHasta = "sin tocar";
  bool ModificaNumeracion = false;
  bool operator==(const Propuesta&) const = default;
  friend void PrintTo(const Propuesta& p, std::ostream* os) {
    *os << p.Sucursal << " / " << p.Numero << " / " << p.Letra << " / " << p.NroHasta
        << (p.ModificaNumeracion ? " / modificable" : "");
  }
};

inline Propuesta Contable(const std::string& tc, Propuesta p, const std::string& fecha = "",
                          const std::string& unegocio = "") {
  Obtener_Nro_Comprobante_Contable(tc, p.Sucursal, p.Numero, p.Letra, p.ModificaNumeracion, fecha, unegocio,
                                   p.NroHasta);
  return p;
}

inline Propuesta Verificado(const std::string& tc, Propuesta p, bool verificar = true, bool propia = false) {
  Obtener_Nro_Comprobante(tc, p.Sucursal, p.Numero, p.Letra, p.ModificaNumeracion, verificar, "", "", propia);
  return p;
}

}  // namespace kes::test
