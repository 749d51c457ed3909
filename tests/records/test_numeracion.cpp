// Invoice letter, talonario proposal and its check against the recorded vouchers, on the demo
// database with a fixed server clock.
#include <gtest/gtest.h>

#include "common/mensajes.h"
#include "records/numeracion.h"
#include "tests/records/base_numeracion.h"

using namespace kes;
using kes::test::Contable;
using kes::test::Propuesta;
using kes::test::Verificado;

namespace {

// Checks how an invoice letter is chosen, how a voucher number is proposed from the talonario rows
// of V_TA_CPTE, and how that number moves on when a recorded voucher already holds it. A test
// seeds rows, calls Contable for the bare proposal or Verificado for the proposal with its
// optional check, and compares the Propuesta that comes back. It may also look at
// gTalonarioActual, the message boxes and the SQL text found by Con. Answers to boxes have to be
// queued in guion before the call, and Con is asked before the next call, since it searches the
// latest one.
class Numeracion : public test::BaseNumeracion {
 protected:
  const std::string kColumnasA = "TALONARIO, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA";
  const std::string kColumnasX = "TALONARIO, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_HASTA";

  long Filas(const std::string& sql) { return Contar(gDbDll(), sql); }
  // The type is stored exactly as given, so callers write its padding to four characters: '  RC'
  // needs two blanks, CBFP none. Values are pasted in unescaped, so none may contain a quote.
  void Asiento(const std::string& tc, const std::string& numero, int asiento = 90, int mes = 3,
               const std::string& letra = "X") {
    Sql("INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO) "
        "VALUES ('110101', 1, '" + tc + "', '0001', '" + numero + "', '" + letra + "', " + std::to_string(asiento) +
        ", " + std::to_string(mes) + ")");
  }
};

// ---- LetraComprobante ----

TEST_F(Numeracion, LetraPorCondicionesDeIva) {
  // A company of 2 or blank gives C. For company 1, clients 3, 4, 6 and 7 give B, while 1, 2, a
  // blank and the unknown x give A. Company 1 with client 5 is left to the next test because that
  // pair reads the clock.
  struct {
    const char* empresa;
    const char* cliente;
    const char* letra;
  } casos[] = {{"2", "1", "C"},    {"2", "5", "C"},    {"", "1", "C"},    {"1", "", "A"},  {"1", "1", "A"},
               {"1", "2", "A"},    {"   1", "   2", "A"}, {"1", "3", "B"}, {"1", "4", "B"}, {"1", "6", "B"},
               {"1", "7", "B"},    {"1", "x", "A"},    {"1", "4 exento", "B"}};
  for (auto& c : casos) EXPECT_EQ(LetraComprobante(c.empresa, c.cliente), c.letra) << c.empresa << "/" << c.cliente;
  // Client 5 with company 2 is among the cases, so zero clock reads also shows that the company is
  // judged before the date.
  EXPECT_EQ(lecturasReloj, 0);
  EXPECT_TRUE(sentencias.empty());
}

TEST_F(Numeracion, ClienteCincoSegunLaFechaDelServidor) {
  struct {
    Fecha ahora;
    const char* letra;
  } casos[] = {{Fecha::Crear(2021, 6, 30, 23, 59, 0), "B"},
               {Fecha::Crear(2021, 6, 30, 23, 59, 59), "B"},
               {Fecha::Crear(2021, 7, 1, 0, 0, 0), "A"},
               {Fecha::Crear(2025, 3, 10, 9, 30, 0), "A"}};
  for (auto& c : casos) {
    ahora = c.ahora;
    lecturasReloj = 0;
    EXPECT_EQ(LetraComprobante("1", "5"), c.letra) << c.ahora.TextoLargo();
    EXPECT_EQ(lecturasReloj, 1);
  }
}

// ---- TCNumeracion ----

TEST_F(Numeracion, TipoQueComparteLaNumeracion) {
  Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NUM_NC', ' FC ')");
  EXPECT_EQ(TCNumeracion("NC"), "FC");
  EXPECT_EQ(TCNumeracion(" nc "), "FC");
  EXPECT_EQ(TCNumeracion("FC"), "FC");
  // Without a setting the argument comes back as it was, leading blank included; trimming and case
  // folding serve the lookup.
  EXPECT_EQ(TCNumeracion(" FC"), " FC");

  // The credit note then takes its number from the invoices' talonarios.
  gUsuarioLogeado = "nadie";
  Propuesta p = Verificado("NC", {"", "", "A"}, false);
  EXPECT_EQ(p.Numero, "00000125");
  EXPECT_FALSE(Con("CODIGO = '  FC'").empty());
  EXPECT_TRUE(Con("CODIGO = '  NC'").empty());
  // With the last argument true the redirection is not applied: the number is 7, not the 125 of
  // the invoices.
  EXPECT_EQ(Verificado("NC", {"", "", "A"}, false, true).Numero, "00000007");
}

// ---- ExisteAsiento ----

TEST_F(Numeracion, AsientoDeUnComprobante) {
  std::string asiento = "sin tocar";
  EXPECT_FALSE(ExisteAsiento("oc", "0001", "00000031", "X", asiento, "", true));
  EXPECT_EQ(asiento, "sin tocar");
  // The type oc, even in lower case, is answered false before any SQL is sent; OrdenDeCompra shows
  // those vouchers checked in C_MV_CPTE.
  EXPECT_TRUE(sentencias.empty());

  Asiento("  RC", "00000050", 45, 3);
  EXPECT_TRUE(ExisteAsiento("RC", "0001", "00000050", "X", asiento, "", true));
  EXPECT_EQ(asiento, "03 - 000045");
  EXPECT_TRUE(ExisteAsiento("RC", "0001", "00000050", "X", asiento, "110101", false));
  asiento = "sin tocar";
  EXPECT_FALSE(ExisteAsiento("RC", "0001", "00000050", "X", asiento, "4101", true));
  EXPECT_FALSE(ExisteAsiento("RC", "0001", "00000051", "X", asiento, "", true));
  EXPECT_EQ(asiento, "sin tocar");

  // The demo's invoice, stored under the four-character type.
  EXPECT_TRUE(ExisteAsiento("FC", "0001", "00000125", "A", asiento, "", true));
  EXPECT_EQ(asiento, "01 - 000002");
}

// ---- Obtener_Nro_Comprobante_Contable ----

TEST_F(Numeracion, SinTalonarioPropuestaFija) {
  gTalonarioActual = 9;
  // With no talonario row for the type the proposal is branch 1, number 1 and letter X, unpadded,
  // whatever the caller passed. The limit, the modify flag and gTalonarioActual keep their values.
  EXPECT_EQ(Contable("ZZ", {"0004", "00000010", "B", "sin tocar", true}), (Propuesta{"1", "1", "X", "sin tocar", true}));
  EXPECT_EQ(gTalonarioActual, 9);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Numeracion, TalonarioElegido) {
  // The stored last number is proposed as it stands, 15 giving 00000015, except that 0 becomes 1.
  // Letters match in either case and keep the caller's spelling, so "a" picks the A_ columns and
  // returns as "a".
  struct {
    const char* valores;
    const char* letra;
    Propuesta esperada;
    int talonario;
  } casos[] = {{"7, 'ABC', 3, 15, 100, 1", "A", {"0003", "00000015", "A", "00000100", true}, 7},
               {"8, 'ABC', 3, 0, 100, 0", "a", {"0003", "00000001", "a", "00000100", false}, 8}};
  for (auto& c : casos) {
    UnTalonario("  PR", kColumnasA + ", Modificanumeracion", c.valores);
    EXPECT_EQ(Contable("PR", {"", "", c.letra}), c.esperada) << c.valores;
    EXPECT_EQ(gTalonarioActual, c.talonario);
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Numeracion, LetraQueElTalonarioNoSirve) {
  gUsuarioLogeado = "nadie";
  const std::string columnas = "TALONARIO, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA, B_SUC_DEFAULT, "
                               "B_ULTIMO_NRO, B_NRO_HASTA";
  UnTalonario("  FC", columnas, "1, 'B', 2, 9, 50, 1, 20, 90");
  Propuesta p = Contable("FC", {"", "", "A"});
  EXPECT_EQ(p.Letra, "B");
  EXPECT_EQ(p.Sucursal, "0001");
  EXPECT_EQ(p.Numero, "00000020");

  UnTalonario("  OT", columnas, "1, 'B', 2, 9, 50, 1, 20, 90");
  // For type OT the letter list does not decide: A stays and the A_ columns give branch 2 and
  // number 9, where the invoice fell to B.
  p = Contable("OT", {"", "", "A"});
  EXPECT_EQ(p.Letra, "A");
  EXPECT_EQ(p.Sucursal, "0002");
  EXPECT_EQ(p.Numero, "00000009");

  // An empty letter tries X, then the talonario's first letter.
  UnTalonario("  FC", columnas, "1, 'BA', 2, 9, 50, 1, 20, 90");
  EXPECT_EQ(Contable("FC", {"", "", " "}).Letra, "B");
}

TEST_F(Numeracion, TalonariosAgotados) {
  // Three ways of being used up: the last number equals the limit (100 of 100), it is NULL, or it
  // lies past the limit (200 of 150).
  UnTalonario("  NC", kColumnasA, "1, 'A', 1, 100, 100");
  OtroTalonario("  NC", kColumnasA, "2, 'A', 1, NULL, 100");
  OtroTalonario("  NC", kColumnasA, "3, 'A', 1, 200, 150");
  guion.Responder(vb::OK);
  Propuesta p = Contable("NC", {"", "77", ""});
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt,
            "Todos los talonarios del comprobante NC se encuentran utilizados, debe dar de alta un nuevo talonario "
            "para el comprobante NC");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly);
  EXPECT_EQ(guion.Ultima().titulo, "");
  // The user's defaults stand: branch 0001 without its "*", letter A.
  EXPECT_EQ(p.Sucursal, "0001");
  EXPECT_EQ(p.Numero, "77");
  EXPECT_EQ(p.Letra, "A");
  EXPECT_EQ(p.NroHasta, "sin tocar");
}

TEST_F(Numeracion, TalonariosVencidos) {
  gUsuarioLogeado = "nadie";
  UnTalonario("  FC", kColumnasA + ", VenceA", "1, 'A', 1, 10, 100, '31/01/2025'");
  OtroTalonario("  FC", kColumnasA + ", VenceA", "2, 'A', 1, 10, 100, '28/02/2025'");
  Propuesta p = Contable("FC", {"", "55", "A"}, "15/03/2025");
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_EQ(p.Sucursal, "");
  EXPECT_EQ(p.Numero, "55");
  EXPECT_EQ(gTalonarioActual, 0);
}

TEST_F(Numeracion, VencimientoComoFecha) {
  gUsuarioLogeado = "nadie";
  // As text, 01/02/2025 would sort before 31/01/2025 and the first and fourth cases would flip.
  // The expiry day itself is still valid, and an empty expiry sets no end. Values that are not
  // dates compare as text: LOTE-A is within LOTE-B, lote-c is past it.
  struct {
    const char* vence;
    const char* fecha;
    bool vigente;
  } casos[] = {{"31/01/2025", "01/02/2025", false}, {"31/01/2025", "31/01/2025", true},
               {"31/01/2025", "15/01/2025", true},  {"01/02/2025", "31/01/2025", true},
               {"", "01/02/2025", true},            {"LOTE-B", "LOTE-A", true},
               {"LOTE-B", "lote-c", false}};
  for (auto& c : casos) {
    UnTalonario("  PR", kColumnasA + ", VenceA", std::string("4, 'A', 1, 10, 100, '") + c.vence + "'");
    Propuesta p = Contable("PR", {"", "", "A"}, c.fecha);
    EXPECT_EQ(p.Numero == "00000010", c.vigente) << c.vence << " / " << c.fecha;
  }
}

TEST_F(Numeracion, SucursalYLetraDelUsuario) {
  Sql("UPDATE TA_USUARIOS SET sucot = '0002', letot = 'B' WHERE Nombre = 'admin'");
  const std::string columnas = "TALONARIO, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA, B_SUC_DEFAULT, "
                               "B_ULTIMO_NRO, B_NRO_HASTA";
  for (const char* codigo : {"  FC", "  NC"}) {
    // Talonario 1 has branch 2 for A but 5 for B, talonario 2 has branch 2 for both, and talonario
    // 3 has it for B only. This separates the query's branch filter from the check on each row.
    UnTalonario(codigo, columnas, "1, 'AB', 2, 1, 99, 5, 10, 99");
    OtroTalonario(codigo, columnas, "2, 'AB', 2, 1, 99, 2, 20, 99");
    OtroTalonario(codigo, columnas, "3, 'AB', 1, 1, 99, 2, 30, 99");
  }

  Propuesta p = Contable("FC", {"", "", ""});
  EXPECT_EQ(p.Sucursal, "0002");
  // The query keeps talonarios 1 and 2 by their A branch. Talonario 1 is then refused because its
  // B branch is 5, which leaves number 20 of talonario 2.
  EXPECT_EQ(p.Numero, "00000020");
  EXPECT_EQ(p.Letra, "B");
  EXPECT_EQ(gTalonarioActual, 2);
  auto talonarios = Con("ORDER BY TALONARIO");
  ASSERT_EQ(talonarios.size(), 1u);
  EXPECT_NE(talonarios[0].find(" AND A_SUC_DEFAULT = '0002'"), std::string::npos);

  // The branch is not checked for a credit note: the first talonario of branch 0002 serves.
  p = Contable("NC", {"", "", ""});
  EXPECT_EQ(p.Sucursal, "0005");
  EXPECT_EQ(p.Numero, "00000010");
  EXPECT_EQ(gTalonarioActual, 1);

  // A branch without talonarios of its own reads them all; none is of branch 3.
  Sql("UPDATE TA_USUARIOS SET sucot = '0003' WHERE Nombre = 'admin'");
  p = Contable("FC", {"", "41", ""});
  EXPECT_EQ(p.Sucursal, "0003");
  EXPECT_EQ(p.Numero, "41");
  EXPECT_EQ(p.Letra, "B");
  EXPECT_TRUE(guion.Cajas().empty());

  // "0000" is no default branch, and the letter default goes with it.
  Sql("UPDATE TA_USUARIOS SET sucot = '0000' WHERE Nombre = 'admin'");
  p = Contable("FC", {"", "", ""});
  // The empty letter goes through X, which AB lacks, to the first letter A; talonario 1 then
  // serves with its A branch 2.
  EXPECT_EQ(p.Letra, "A");
  EXPECT_EQ(p.Sucursal, "0002");
  EXPECT_EQ(gTalonarioActual, 1);
  EXPECT_TRUE(Con("A_SUC_DEFAULT =").empty());
}

TEST_F(Numeracion, TalonariosDeLaUnidadDeNegocioPrimero) {
  gUsuarioLogeado = "nadie";
  Propuesta p = Contable("FC", {"", "", "A"}, "", "2");
  EXPECT_EQ(p.Sucursal, "0002");
  EXPECT_EQ(p.Numero, "00000018");
  EXPECT_EQ(p.NroHasta, "00005000");
  EXPECT_TRUE(p.ModificaNumeracion);
  EXPECT_EQ(gTalonarioActual, 2);

  p = Contable("FC", {"", "", "A"});
  EXPECT_EQ(p.Numero, "00000125");
  EXPECT_FALSE(p.ModificaNumeracion);
  EXPECT_EQ(gTalonarioActual, 1);

  // A unit with no talonario of its own and no general one: all of the type are read.
  Sql("DELETE FROM V_TA_CPTE WHERE CODIGO = '  FC' AND UNEGOCIO IS NULL");
  p = Contable("FC", {"", "", "A"}, "", "7");
  EXPECT_EQ(p.Numero, "00000018");
  // Descending order puts the unit's own rows before the general ones, whose UNEGOCIO is NULL. The
  // next pattern cannot match this query, because UNEGOCIO follows its ORDER BY, so the two counts
  // prove two separate reads.
  EXPECT_EQ(Con("ORDER BY UNEGOCIO DESC, TALONARIO").size(), 1u);
  EXPECT_EQ(Con("ORDER BY TALONARIO").size(), 1u);
}

TEST_F(Numeracion, ColumnasDeLetraQueFaltan) {
  UnTalonario("  PR", kColumnasA, "1, 'D', 1, 10, 100");
  OtroTalonario("  PR", kColumnasA, "2, 'D', 1, 20, 100");
  // Each failing step is answered Ignore: the range, the expiry and the choice of each row.
  for (int i = 0; i < 6; ++i) guion.Responder(vb::Ignore);
  Propuesta p = Contable("PR", {"", "33", "D"});
  // Two rows times three failing steps make six boxes: Ignore goes on with the next step, and
  // neither row ends up chosen.
  ASSERT_EQ(guion.Cajas().size(), 6u);
  for (const auto& caja : guion.Cajas()) EXPECT_NE(caja.titulo.find("Obtener_Nro_Comprobante_Contable"), std::string::npos);
  EXPECT_EQ(p.Numero, "33");
  EXPECT_EQ(p.Letra, "D");
  EXPECT_EQ(p.NroHasta, "sin tocar");

  // Abort leaves at once.
  guion.Responder(vb::Abort);
  p = Contable("PR", {"", "33", "D"});
  EXPECT_EQ(guion.Cajas().size(), 7u);
  EXPECT_EQ(p.Numero, "33");
}

TEST_F(Numeracion, ComillasEnTipoYSucursal) {
  // Asterisks are removed and quotes doubled on the way to SQL: *0'1 is searched as '0''1', and
  // the three characters of F'C get one blank of padding. No talonario matches, hence the fixed
  // branch 1 and letter X.
  Propuesta p = Contable("F'C", {"*0'1", "", "*A'"});
  EXPECT_EQ(p.Sucursal, "1");
  EXPECT_EQ(p.Letra, "X");
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_FALSE(Con("CODIGO = ' F''C'").empty());
  EXPECT_FALSE(Con("A_SUC_DEFAULT = '0''1'").empty());

  p = Verificado("R'C", {"", "", ""});
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_FALSE(Con("DELETE V_MV_CTROL_CPTE WHERE TC = 'R''C'").empty());
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), 5);
}

// ---- Obtener_Nro_Comprobante ----

TEST_F(Numeracion, TipoVacioNoHaceNada) {
  Propuesta p = Verificado("  ", {"0009", "00000009", "C", "sin tocar", true});
  EXPECT_EQ(p.Sucursal, "0009");
  EXPECT_EQ(p.Numero, "00000009");
  EXPECT_EQ(p.Letra, "C");
  EXPECT_TRUE(p.ModificaNumeracion);
  EXPECT_TRUE(sentencias.empty());
}

TEST_F(Numeracion, SinVerificarQuedaLaPropuestaDelTalonario) {
  Propuesta p = Verificado("FC", {"", "", ""}, false);
  EXPECT_EQ(p.Sucursal, "0001");
  EXPECT_EQ(p.Numero, "00000125");
  EXPECT_EQ(p.Letra, "A");
  EXPECT_TRUE(Con("MV_ASIENTOS").empty());
}

TEST_F(Numeracion, NumeroDeFacturaYaAsentado) {
  Propuesta p = Verificado("FC", {"", "", ""});
  EXPECT_EQ(p.Sucursal, "0001");
  EXPECT_EQ(p.Numero, "00000126");
  EXPECT_EQ(p.Letra, "A");
  auto maximo = Con("MAX(NUMERO)");
  ASSERT_EQ(maximo.size(), 1u);
  EXPECT_NE(maximo[0].find("TC = '  FC'"), std::string::npos);
  // An invoice type keeps its control rows.
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'FC'"), 2);
}

TEST_F(Numeracion, ViajeYaRegistrado) {
  UnTalonario("  VJ", kColumnasA, "1, 'A', 1, 120, 9999");
  EXPECT_EQ(Verificado("VJ", {"", "", ""}).Numero, "00000120");

  // IDCOMPROBANTE joins branch, number and letter: 0001, 00000120, A. Number 500 belongs to
  // another branch and 900 to another letter, so neither pushes the result past 121.
  Sql("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000120A'), ('VJ', '000200000500A'), "
      "('VJ', '000100000900X')");
  Propuesta p = Verificado("VJ", {"", "", ""});
  EXPECT_EQ(p.Sucursal, "0001");
  EXPECT_EQ(p.Numero, "00000121");
  EXPECT_EQ(p.Letra, "A");
  EXPECT_TRUE(Con("MV_ASIENTOS").empty());
}

TEST_F(Numeracion, AjusteDeStockYaRegistrado) {
  UnTalonario(" AJP", kColumnasX, "1, 'X', 1, 2, 9999");
  EXPECT_EQ(Verificado("AJP", {"", "", ""}).Numero, "00000002");
  // Number 2 was free and stayed, while 3 moves on to 4. The check asks for the exact number, so a
  // higher recorded one does not move a free number.
  UnTalonario(" AJP", kColumnasX, "1, 'X', 1, 3, 9999");
  EXPECT_EQ(Verificado("AJP", {"", "", ""}).Numero, "00000004");
}

TEST_F(Numeracion, CierreDeCajaConAsiento) {
  UnTalonario("CBFP", kColumnasX, "1, 'X', 1, 41, 9999");
  Asiento("CBFP", "00000030", 91);
  Asiento("CBFP", "00000041", 92);
  struct {
    const char* comprobante;
    const char* numero;
  } casos[] = {{nullptr, "00000042"}, {"000100000042X", "00000042"}, {"000100000050X", "00000051"}};
  for (auto& c : casos) {
    if (c.comprobante) {
      // Earlier vouchers of the type go first, so the case rests on the two entries and this one
      // row. Entries up to 41 alone give 42; a voucher 50 lifts the result to 51.
      Sql("DELETE FROM V_MV_CPTE WHERE TC = 'CBFP'");
      Sql(std::string("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('CBFP', '") + c.comprobante + "')");
    }
    EXPECT_EQ(Verificado("CBFP", {"", "", ""}).Numero, c.numero) << (c.comprobante ? c.comprobante : "-");
  }
}

TEST_F(Numeracion, NumeroAsentadoQueNoEsNumero) {
  UnTalonario("CBFP", kColumnasX, "1, 'X', 1, 41, 9999");
  Asiento("CBFP", "00000041", 92);
  // ABCDEFGH sorts above the digits, so it becomes the maximum and cannot be turned into a number.
  // After Ignore the talonario's own 41 stands.
  Asiento("CBFP", "ABCDEFGH", 93);
  guion.Responder(vb::Ignore);
  Propuesta p = Verificado("CBFP", {"", "", ""});
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("Obtener_Nro_Comprobante"), std::string::npos);
  // The shorter routine name is the start of the longer one, so the search above would not tell by
  // itself which of them raised the box.
  EXPECT_EQ(guion.Ultima().titulo.find("Obtener_Nro_Comprobante_Contable"), std::string::npos);
  EXPECT_EQ(p.Numero, "00000041");
}

TEST_F(Numeracion, OrdenDeCompra) {
  UnTalonario("  OC", kColumnasX, "1, 'X', 1, 99, 9999");
  EXPECT_EQ(Verificado("OC", {"", "", ""}).Numero, "00000099");
  EXPECT_TRUE(Con("MV_ASIENTOS").empty());

  // Order 99 is taken, so 100 follows. The row with 99999999 does not count for the maximum; one
  // more than it would need nine digits.
  Sql("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA) VALUES "
      "('OC', '000100000099X', '210101', '0001', '00000099', 'X'), "
      "('OC', '000199999999X', '210101', '0001', '99999999', 'X')");
  EXPECT_EQ(Verificado("OC", {"", "", ""}).Numero, "00000100");
}

TEST_F(Numeracion, FilaDeControlSinAsiento) {
  UnTalonario("  RC", kColumnasX, "1, 'X', 1, 43, 9999");
  Propuesta p = Verificado("RC", {"", "", ""});
  // A control row without an entry does not occupy its number: the row is deleted, taking the
  // demo's five to four, and 43 stays.
  EXPECT_EQ(p.Numero, "00000043");
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'RC' AND NUMERO = '00000043'"), 0);
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), 4);
  // The check that leads to the delete reads committed rows; the delete is the only write.
  auto asientos = Con("FROM MV_ASIENTOS");
  ASSERT_EQ(asientos.size(), 1u);
  EXPECT_EQ(asientos[0].find("nolock"), std::string::npos);
  ASSERT_EQ(Con("DELETE").size(), 1u);
  for (const auto& s : sentencias) {
    if (s.find("DELETE") == std::string::npos) {
      EXPECT_EQ(TextoMayusculas(s.substr(0, 6)), "SELECT") << s;
    }
  }

  // The demo's receipt 42 has an entry: the number moves on and no row is deleted.
  UnTalonario("  RC", kColumnasX, "1, 'X', 1, 42, 9999");
  EXPECT_EQ(Verificado("RC", {"", "", ""}).Numero, "00000043");
  EXPECT_TRUE(Con("DELETE").empty());
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), 4);
}

TEST_F(Numeracion, ChequeoFallidoNoBorra) {
  UnTalonario("  RC", kColumnasX, "1, 'X', 1, 44, 9999");
  // With the table gone the check cannot answer. Taking that failure for "no entry" would delete
  // the control row of receipt 44, so the count below must still be five.
  Sql("ALTER TABLE MV_ASIENTOS RENAME TO MV_ASIENTOS_AUSENTE");
  // The failed open of the check and the reading of its closed record set, both ignored.
  guion.Responder(vb::Ignore).Responder(vb::Ignore);
  Propuesta p = Verificado("RC", {"", "", ""});
  EXPECT_EQ(p.Numero, "00000044");
  EXPECT_EQ(guion.Cajas().size(), 2u);
  EXPECT_TRUE(Con("DELETE").empty());
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), 5);
}

}  // namespace
