// Accounts by code and optional code, the users' rights to them, the check and the list of the
// payment-method accounts, their kinds and the digit layout of the chart, on the demo data.
#include <gtest/gtest.h>

#include "records/cuentas.h"
#include "tests/records/base_cuentas.h"

using namespace kes;

namespace {

class Cuentas : public test::BaseCuentas {};

TEST_F(Cuentas, BuscaCuentaFallsBackOnTheOtherCode) {
  Como("admin");
  struct Caso {
    const char* codigo;
    bool porOpcional;
    bool hallada;
    const char* codigoFinal;
    bool porOpcionalFinal;
  } casos[] = {
      {"EF", true, true, "110101", true},       // by optional code
      {"110101", true, true, "110101", true},   // an account code given as optional code
      {"110101", false, true, "110101", false}, // by code
      {"ef", false, true, "110101", true},      // an optional code given as account code
      {"ZZ", false, false, "ZZ", false},
      {"ZZ", true, false, "ZZ", true},
      {"O'Brien", false, false, "O'Brien", false},  // quoted safely
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + (c.porOpcional ? " por opcional" : " por codigo"));
    std::string codigo = c.codigo;
    bool porOpcional = c.porOpcional;
    ado::Recordset rs;
    EXPECT_EQ(BuscaCuenta(codigo, rs, true, porOpcional), c.hallada);
    EXPECT_EQ(codigo, c.codigoFinal);
    EXPECT_EQ(porOpcional, c.porOpcionalFinal);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    if (c.hallada) EXPECT_EQ(rs("Descripcion").Value(), Variant("Caja en pesos"));
    else EXPECT_TRUE(rs.Bof() && rs.Eof());
    gDbDll().CierraRecordset(rs);
  }
}

TEST_F(Cuentas, BuscaCuentaUsesTheCallersRecordSetForEditing) {
  Como("admin");
  std::string codigo = "TJ";
  bool porOpcional = false;
  ado::Recordset rs;
  ASSERT_TRUE(BuscaCuenta(codigo, rs, false, porOpcional));
  EXPECT_EQ(codigo, "110203");
  EXPECT_EQ(rs.LockType(), ado::adLockOptimistic);
  rs("Descripcion") = Variant("Tarjetas a cobrar");
  rs.Update();
  gDbDll().CierraRecordset(rs);
  EXPECT_EQ(gDbDll().DatosTabla("MA_CUENTAS", "110203", "Descripcion"), Variant("Tarjetas a cobrar"));
}

TEST_F(Cuentas, CuentaHabilitadaUsuarioWithTheSwitchOffReadsNothing) {
  Como("operador");
  gSSBloqueoActivo = false;
  ado::inyector::FallarProxima(FalloConsulta());
  EXPECT_TRUE(CuentaHabilitadaUsuario("operador", "110102"));
  EXPECT_EQ(ado::inyector::LlamadasPendientes(), 1);  // no query ran
}

TEST_F(Cuentas, CuentaHabilitadaUsuarioByGroup) {
  Como("admin");
  Ejecutar("INSERT INTO TA_USUARIOS (Nombre, Grupo, Administrador) VALUES ('sin grupo', '  ', 0)");
  Ejecutar("INSERT INTO TA_USUARIOS (Nombre, Grupo, Administrador) VALUES ('O''Neil', 'O''GRUPO', 0)");
  Ejecutar("INSERT INTO MA_CUENTAS_USUARIOS (GrupoUser, Cuenta) VALUES ('O''GRUPO', '110104')");
  gSSBloqueoActivo = true;
  struct Caso {
    const char* usuario;
    const char* cuenta;
    bool habilitada;
  } casos[] = {
      {"nadie", "110102", true},          // no user row
      {"sin grupo", "110102", true},      // blank group
      {" operador ", "110102", false},    // listed only for ADMINISTRACION
      {"admin", "110102", true},          // listed for the user's group
      {"operador", "110203", false},      // a login's row counts as a group here
      {"operador", "110110285", true},    // listed for no group
      {"O'Neil", "110104", true},         // quotes in the group and the user
      {"operador", "110104", false},
      {"operador", "11'01", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.usuario) + " / " + c.cuenta);
    EXPECT_EQ(CuentaHabilitadaUsuario(c.usuario, c.cuenta), c.habilitada);
  }
}

// A lookup that fails (the operator aborts it) refuses the account instead of granting it:
// the group's lookup (its query dialog, then the lookup's own box) and each existence check.
TEST_F(Cuentas, CuentaHabilitadaUsuarioRefusesWhenALookupFails) {
  Como("admin");
  gSSBloqueoActivo = true;
  struct Caso {
    int llamada;
    size_t cajas;
  } casos[] = {{1, 2}, {2, 1}, {3, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.llamada);
    size_t antes = guion.Cajas().size();
    ado::inyector::FallarLlamada(c.llamada, FalloConsulta());
    for (size_t i = 0; i < c.cajas; ++i) guion.Responder(vb::Abort);
    EXPECT_FALSE(CuentaHabilitadaUsuario("operador", "110110285"));
    ASSERT_EQ(guion.Cajas().size(), antes + c.cajas);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
    ado::inyector::Limpiar();
  }
  EXPECT_TRUE(CuentaHabilitadaUsuario("operador", "110110285"));
}

TEST_F(Cuentas, ValidaCuentaUsuarioForALoginWithoutRows) {
  Como("operador");
  ado::inyector::FallarProxima(FalloConsulta());
  std::string valor = "   ";
  EXPECT_FALSE(ValidaCuentaUsuario(valor));
  EXPECT_EQ(ado::inyector::LlamadasPendientes(), 1);  // no query ran
  ado::inyector::Limpiar();

  valor = " bn ";
  EXPECT_TRUE(ValidaCuentaUsuario(valor));
  EXPECT_EQ(valor, "110103");
  valor = "QQ'";
  EXPECT_TRUE(ValidaCuentaUsuario(valor));
  EXPECT_EQ(valor, "");
  valor = "FF";  // the confidential account is out of the restricted view
  EXPECT_TRUE(ValidaCuentaUsuario(valor));
  EXPECT_EQ(valor, "");
}

TEST_F(Cuentas, ValidaCuentaUsuarioForALoginWithRows) {
  Como("cajero");
  struct Caso {
    const char* valor;
    bool valida;
    const char* codigo;
  } casos[] = {{"EF", true, "110101"}, {"tj", true, "110203"}, {"BN", false, "110103"}, {"QQ", false, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    std::string valor = c.valor;
    EXPECT_EQ(ValidaCuentaUsuario(valor), c.valida);
    EXPECT_EQ(valor, c.codigo);
  }
}

TEST_F(Cuentas, ListaCuentasMedioPagoSkipsBlankOptionalCodes) {
  Como("operador");
  std::string lista = "previa", codigos = "previos";
  EXPECT_EQ(ListaCuentasMedioPago(lista, codigos), " , BB , BG , BM , BN , CH , DO , EF , RB , RI , RO , TC , TD , TJ , TR");
  EXPECT_EQ(codigos, " , 110110017 , 110104 , 110110285 , 110103 , 110202 , 110102 , 110101 , 110305 , 110303 , 110306 , 110206 , 110204 , 110203 , 110106");
  EXPECT_EQ(lista,
            "BB: Banco BBVA cuenta corriente\r\n"
            "BG: Banco Galicia cuenta corriente\r\n"
            "BM: Banco Macro cuenta corriente\r\n"
            "BN: Banco Nación cuenta corriente\r\n"
            "CH: Valores a depositar\r\n"
            "DO: Caja en dólares\r\n"
            "EF: Caja en pesos\r\n"
            "RB: Retenciones de Ingresos Brutos sufridas\r\n"
            "RI: Retenciones de IVA sufridas\r\n"
            "RO: Otras retenciones sufridas\r\n"
            "TC: Tarjetas corporativas a cobrar\r\n"
            "TD: Tarjetas de débito a cobrar\r\n"
            "TJ: Tarjetas de crédito a cobrar\r\n"
            "TR: Transferencias bancarias\r\n");

  Ejecutar("UPDATE MA_CUENTAS SET MedioDePago = NULL WHERE Codigo <> '110304'");
  EXPECT_EQ(ListaCuentasMedioPago(lista, codigos), "");
  EXPECT_EQ(lista, "");
  EXPECT_EQ(codigos, "");
}

TEST_F(Cuentas, KindTests) {
  Como("admin");
  Ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, MedioDePago, TipoVista) "
           "VALUES ('110205', '  Tarjeta bancaria  ', 'TB', 'TJ', 'BC')");
  struct Caso {
    const char* opcional;
    const char* codigo;
    bool efectivo, bancaria, cheque, tarjeta;
    const char* descripcion;
  } casos[] = {
      {"EF", "", true, false, false, false, "Caja en pesos"},        // "ef " stored
      {"", "110101", true, false, false, false, "Caja en pesos"},
      {"CH", "", false, false, true, false, "Valores a depositar"},  // " ch" stored
      {"BN", "", false, true, true, false, "Banco Nación cuenta corriente"},
      {"TB", "", false, false, false, true, "Tarjeta bancaria"},     // BC with TJ is no bank account
      {"RI", "", true, false, false, false, "Retenciones de IVA sufridas"},
      {"", "110304", true, false, false, false, "Retenciones de Ganancias sufridas"},
      {"", "110201", false, false, false, false, "Deudores por ventas"},  // no payment method
      {"Q'", "", false, false, false, false, "sin cambio"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.opcional) + "/" + c.codigo);
    std::string d = "sin cambio";
    EXPECT_EQ(EsCuentaEfectivo(c.opcional, d, c.codigo), c.efectivo);
    EXPECT_EQ(d, std::string(c.descripcion) == "sin cambio" ? "" : c.descripcion);
    d = "sin cambio";
    EXPECT_EQ(EsCuentaCheque(c.opcional, d, c.codigo), c.cheque);
    EXPECT_EQ(d, c.descripcion);
    d = "sin cambio";
    EXPECT_EQ(EsCuentaTarjeta(c.opcional, d, c.codigo), c.tarjeta);
    EXPECT_EQ(d, c.descripcion);
    d = "sin cambio";
    std::string codigo = c.codigo;
    EXPECT_EQ(EsCuentaBancaria(c.opcional, codigo, d), c.bancaria);
    EXPECT_EQ(d, c.descripcion);
  }
}

TEST_F(Cuentas, KindTestsFindTheAccountEachTheirOwnWay) {
  Como("admin");
  // An account code given as optional code: only the cash test tries it as a code.
  std::string d;
  EXPECT_FALSE(EsCuentaCheque("110202", d));
  EXPECT_EQ(d, "");
  EXPECT_FALSE(EsCuentaEfectivo("110202", d));
  EXPECT_EQ(d, "Valores a depositar");
  EXPECT_TRUE(EsCuentaEfectivo(" 110101 ", d));
  EXPECT_EQ(d, "Caja en pesos");

  // The bank test looks by optional code first and hands back the account's code.
  std::string codigo = "110101";
  EXPECT_TRUE(EsCuentaBancaria(" bm ", codigo, d));
  EXPECT_EQ(codigo, "110110285");
  codigo = " 110104 ";
  EXPECT_TRUE(EsCuentaBancaria("", codigo, d));
  EXPECT_EQ(codigo, " 110104 ");
  EXPECT_EQ(d, "Banco Galicia cuenta corriente");
  codigo = "110104";
  EXPECT_FALSE(EsCuentaBancaria("ZZ", codigo, d));
  EXPECT_EQ(codigo, "110104");

  // Nothing to look for.
  d = "x";
  codigo = "  ";
  EXPECT_FALSE(EsCuentaBancaria("", codigo, d));
  EXPECT_FALSE(EsCuentaCheque(" ", d));
  EXPECT_FALSE(EsCuentaTarjeta("", d));
  EXPECT_EQ(d, "x");
  EXPECT_FALSE(EsCuentaEfectivo(" ", d));
  EXPECT_EQ(d, "");
}

TEST_F(Cuentas, LevelsOfTheChart) {
  Como("admin");
  CargaDigitosPlan();
  CargaNivelesPlan();
  EXPECT_EQ(DigitosNivel, (std::array<int16_t, 7>{0, 1, 1, 2, 2, 3, 2}));
  EXPECT_EQ(LargoNivel, (std::array<int16_t, 7>{0, 1, 2, 4, 6, 9, 11}));

  Clave("DIGITOS_RUBRO", "02");
  Clave("DIGITOS_SUBRUBRO", nullptr);
  Clave("DIGITOS_CUENTA", "x3");
  Clave("DIGITOS_SUBCUENTA", "2.5");  // halves go to the even neighbour
  Clave("DIGITOS_CAPITULO", " 3.5 ");
  CargaDigitosPlan();
  CargaNivelesPlan();
  EXPECT_EQ(DigitosNivel, (std::array<int16_t, 7>{0, 4, 1, 2, 0, 0, 2}));
  EXPECT_EQ(LargoNivel, (std::array<int16_t, 7>{0, 4, 5, 7, 7, 7, 10}));  // 2.5 + 7 in double
}

TEST_F(Cuentas, LevelCountBeyondSixteenBitsRaisesOverflow) {
  Como("admin");
  Clave("DIGITOS_SUBCUENTA", "40000");
  EXPECT_EQ(test::NumeroError([] { CargaDigitosPlan(); }), err::Overflow);
  Clave("DIGITOS_SUBCUENTA", "2");
  Clave("DIGITOS_CUENTA", "32760");  // fits alone, not added to the levels above it
  EXPECT_EQ(test::NumeroError([] { CargaDigitosPlan(); }), 0);
  EXPECT_EQ(test::NumeroError([] { CargaNivelesPlan(); }), err::Overflow);
}

}  // namespace
