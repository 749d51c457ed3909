#pragma once
// The account, bank and cheque services on the demo database: the main connection opened as
// a chosen login (the administrator test runs), scripted boxes and lookup dialogs, and the
// lock switch restored after each test.
#include <gtest/gtest.h>

#include <string>

#include "startup/estado.h"
#include "tests/lookup/base_consultas.h"

namespace kes::test {

class BaseCuentas : public BaseConsultas {
 protected:
  bool bloqueoPrevio_ = gSSBloqueoActivo;

  ~BaseCuentas() override { gSSBloqueoActivo = bloqueoPrevio_; }

  // The demo database opened as `usuario`: "admin" sees every account, "operador" and
  // logins without a user row read the restricted views.
  DB_Dll& Como(const std::string& usuario) { return BaseDll::Demo(usuario, true); }

  // A configuration key's value (nullptr: the key has no row).
  static void Clave(const std::string& clave, const char* valor) { Configurar(clave, valor); }

  // A failure of the engine that is no lost connection.
  static ado::inyector::Fallo FalloConsulta() {
    return {err::EFail, 208, "42S02", "Invalid object name 'MA_CUENTAS_USUARIOS'."};
  }
};

}  // namespace kes::test
