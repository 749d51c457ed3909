// What a master-table save writes besides the fields, and its effects on related tables: the
// due-day rows, the cash-box notice, the depot check, the agent key, the freight trigger and
// the account allocation of a new motive.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/ado/ado.h"
#include "common/programa.h"
#include "common/ui/vb.h"
#include "tasks/quor_trans.h"
#include "tests/tables/base_grabar.h"

namespace kes::test {
namespace {

constexpr int kCpraVta = 3, kCajas = 4, kClasificaciones = 5, kDepositos = 8, kMotivoCpra = 12, kMotivoVta = 13,
              kTipicos = 18, kRubros = 21, kTarifas = 22, kUnidadesNegocio = 27;

namespace fs = std::filesystem;

using Efectos = BaseGrabar;
using Filas = std::vector<std::string>;

TEST_F(Efectos, TheExtraColumnsOfConditionsUnitsGroupsAndTypicalTexts) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  struct Caso {
    int ventas, compras;
    const char* para;
  };
  // All four cases save the same record, and each expects a different value from the one before,
  // so a save that skipped the column would be caught.
  for (const Caso& c : {Caso{1, 1, "VC"}, Caso{0, 0, ""}, Caso{1, 0, "V"}, Caso{0, 1, "C"}}) {
    f.Elegir(kCpraVta);
    ASSERT_TRUE(f.Ir("3"));
    f.chkHabilitadoVentas.Value(c.ventas);
    f.chkHabilitadoCompras.Value(c.compras);
    f.Campo("DtoMaximo").Text("");
    f.Guardar(false);
    ASSERT_FALSE(f.Error);
    // A blank maximum discount becomes 100, both in the field and in the table.
    EXPECT_EQ(f.Campo("DtoMaximo").Text(), "100");
    // COALESCE tells an empty string from NULL: with both boxes clear the result must be "/100",
    // not "<null>/100".
    EXPECT_EQ(Consulta("SELECT COALESCE(HabilitadoPara, '<null>') || '/' || DtoMaximo FROM V_TA_CPRA_VTA"
                       " WHERE IdCond_Cpra_Vta = '   3'"),
              Filas{std::string(c.para) + "/100"});
  }

  f.Elegir(kUnidadesNegocio);
  ASSERT_TRUE(f.Ir("2"));
  // Values made only of spaces must be stored as NULL, not as spaces.
  f.dpdGrupoUnidadNegocio.Text("  ");
  f.Campo("SucursalCuenta").Text(" ");
  f.chkUnegMod.Value(ui::vbChecked);
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  // Each IS NULL test yields 1 in SQLite, and the ticked box adds another 1, hence "111".
  EXPECT_EQ(Consulta("SELECT (Grupo IS NULL) || (SucursalCuenta IS NULL) || ModificaDiferencias FROM"
                     " V_TA_UnidadNegocio WHERE Codigo = '   2'"),
            Filas{"111"});

  for (int fila : {kRubros, kClasificaciones}) {
    f.Elegir(fila);
    ASSERT_TRUE(f.Ir("2"));
    // The colour is saved from the background of the box, the same property that the load sets;
    // its text plays no part.
    f.Campo("color").BackColor(255);
    f.Guardar(false);
    ASSERT_FALSE(f.Error);
  }
  EXPECT_EQ(Consulta("SELECT Color FROM V_TA_RUBROS WHERE IdRubro = '   2'"), Filas{"255"});
  EXPECT_EQ(Consulta("SELECT Color FROM TA_CLASIFICACIONES WHERE Codigo = '   2'"), Filas{"255"});

  f.Elegir(kTipicos);
  ASSERT_TRUE(f.Ir("1"));
  // Taken before the save: changing only the description must write the formatted text back
  // unchanged.
  const Filas rtf = Consulta("SELECT Campo FROM TA_TIPICOS WHERE Codigo = '   1'");
  f.TxtFields(1).Text("Otra descripción");
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  EXPECT_EQ(Consulta("SELECT Campo FROM TA_TIPICOS WHERE Codigo = '   1'"), rtf);
  EXPECT_TRUE(guion.Cajas().empty());
}

struct Vencimientos : BaseGrabar {
  // The padding is a fixed three spaces, so the code must have one character. Sorting by rowid
  // gives the order of insertion, which is needed because the ranges may contain equal rows such
  // as "0/0".
  Filas Rangos(const std::string& c) {
    return Consulta("SELECT Hasta || '/' || Vence FROM V_TA_CPRA_VTADIAS WHERE IdCond_Cpra_Vta = '   " + c +
                    "' ORDER BY rowid");
  }
  Filas CantidadDias(const std::string& c) {
    return Consulta("SELECT CantidadDias FROM V_TA_CPRA_VTA WHERE IdCond_Cpra_Vta = '   " + c + "'");
  }
  // Sets the form's range members directly, without opening the dialog. The values test the
  // conversion: "5 días" is stored as 5 and "x" as 0. The third and fourth ranges are left alone
  // and stored as 0/0.
  static void DosRangos(FormGrabar& f) {
    f.Hasta1 = "10";
    f.Vence1 = "5 días";
    f.Hasta2 = "30";
    f.Vence2 = "x";
  }
};

TEST_F(Vencimientos, WithoutTheDialogTheRowsStayAndTwoRangesStoreFourRows) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(kCpraVta);
  const Filas antes = Rangos("2");
  ASSERT_TRUE(f.Ir("2"));
  // No range was set on the form, so the save must leave the due-day rows and the 30 days as they
  // are.
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  EXPECT_EQ(Rangos("2"), antes);
  EXPECT_EQ(CantidadDias("2"), Filas{"30"});

  ASSERT_TRUE(f.Ir("2"));
  DosRangos(f);
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  EXPECT_EQ(Rangos("2"), (Filas{"10/5", "30/0", "0/0", "0/0"}));
  // Storing ranges replaces the condition's own 30 days with 999.
  EXPECT_EQ(CantidadDias("2"), Filas{"999"});
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Vencimientos, AFailedWriteKeepsTheOldRowsAndADeleteRemovesThemAlways) {
  // The condition's write is refused after its due-day rows went in.
  Preparar(
      "CREATE TRIGGER rechazo BEFORE UPDATE ON V_TA_CPRA_VTA WHEN NEW.Descripcion = 'falla'"
      " BEGIN SELECT RAISE(ABORT, 'rechazada'); END;");
  FormGrabar f;
  Abrir(f);
  f.Elegir(kCpraVta);
  const Filas antes = Rangos("2");
  ASSERT_TRUE(f.Ir("2"));
  DosRangos(f);
  // This description sets off the trigger. RAISE(ABORT) undoes only the statement that failed, so
  // the due-day rows already written go back to the old ones only if the save rolls back its whole
  // transaction.
  f.TxtFields(1).Text("falla");
  guion.Responder(vb::Cancel);
  f.Guardar(false);
  EXPECT_TRUE(f.Error);
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(Rangos("2"), antes);
  EXPECT_EQ(CantidadDias("2"), Filas{"30"});

  // The condition goes with its ranges, dialog opened or not.
  f.Inicializa();
  ASSERT_TRUE(f.Releer("2"));
  f.Eliminar();
  EXPECT_FALSE(f.Error);
  EXPECT_TRUE(CantidadDias("2").empty());
  EXPECT_TRUE(Rangos("2").empty());
}

TEST_F(Efectos, ACashBoxMovedToAnotherUnitNamesItsUsers) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(kCajas);
  ASSERT_TRUE(f.Ir("2"));
  // Typed without padding and stored as "   2". The notice only informs: the move is saved as
  // well.
  f.Campo("UnidadNegocio").Text("2");
  guion.Responder(vb::OK);
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Cajas()[0].prompt,
            "Los siguientes usuarios estaban relacionados a la caja y a la unidad de negocio: \r\noperador");
  EXPECT_EQ(guion.Cajas()[0].titulo, "Aviso al Usuario");
  EXPECT_EQ(guion.Cajas()[0].estilo, vb::Information);
  EXPECT_EQ(Consulta("SELECT UnidadNegocio FROM V_TA_CAJAS WHERE IdCajas = '   2'"), Filas{"   2"});

  // A box nobody has shows nothing.
  ASSERT_TRUE(f.Releer("4"));
  f.Campo("UnidadNegocio").Text("1");
  f.Guardar(false);
  EXPECT_FALSE(f.Error);
  // Still the one box of the first save, so this one opened none.
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(Efectos, ADepotWithValidMovementsOfItsUnitCannotMove) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(kDepositos);
  ASSERT_TRUE(f.Ir("1"));
  f.Campo("UnidadNegocio").Text("2");
  // A second change, harmless in itself, shows that the refusal holds back the whole record and
  // not just the unit.
  f.TxtFields(1).Text("Cambiado");
  guion.Responder(vb::OK);
  f.Guardar(false);
  EXPECT_TRUE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Cajas()[0].prompt,
            "El depósito que intenta modificar tiene movimientos cargados referentes a la unidad de negocio "
            "asociada(   1).\r\nImposible cambiar la asociación de la unidad de negocio.");
  EXPECT_EQ(guion.Cajas()[0].titulo, "Aviso al Operador");
  // The field returns to the unit that was loaded, in its padded form.
  EXPECT_EQ(f.Campo("UnidadNegocio").Text(), "   1");
  EXPECT_EQ(Consulta("SELECT Descripcion || UnidadNegocio FROM V_TA_DEPOSITO WHERE IdDeposito = '   1'"),
            Filas{"Depósito Central   1"});
  // The refused save must not reach the PV1 database either; the accepted one further down does,
  // with depot 3 alone.
  EXPECT_TRUE(EnPV1("SELECT IdDeposito FROM V_TA_DEPOSITO").empty());

  // Voided movements and movements without a unit do not hold a depot.
  ASSERT_TRUE(f.Releer("3"));
  f.Campo("UnidadNegocio").Text("2");
  f.Guardar(false);
  EXPECT_FALSE(f.Error);
  EXPECT_EQ(Consulta("SELECT UnidadNegocio FROM V_TA_DEPOSITO WHERE IdDeposito = '   3'"), Filas{"   2"});
  EXPECT_EQ(EnPV1("SELECT IdDeposito FROM V_TA_DEPOSITO"), Filas{"   3"});
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(Efectos, TheAgentKeyTakesTheTrimmedCode) {
  Preparar("INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('  12', 'Doce');");
  FormGrabar f;
  Abrir(f);
  f.Elegir(kUnidadesNegocio);
  ASSERT_TRUE(f.Ir("12"));
  // Spaces on both sides of the code must not get into the key, which has to end in exactly "12"
  // for the load to find it.
  f.TxtFields(0).Text(" 12 ");
  f.chkAgenteRetPercp.Value(ui::vbChecked);
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  EXPECT_EQ(Consulta("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'AGENTE_RETPERC_UN_12'"), Filas{"SI"});
  ASSERT_TRUE(f.Ir("12"));
  // Clearing the box writes NO over the value instead of deleting the key. The single row in the
  // result also shows that the second save added no duplicate.
  f.chkAgenteRetPercp.Value(ui::vbUnchecked);
  f.Guardar(false);
  EXPECT_EQ(Consulta("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'AGENTE_RETPERC_UN_12'"), Filas{"NO"});
}

TEST_F(Efectos, OnlyAChangedTariffAmountAsksForTheRecalculation) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(kTarifas);
  ASSERT_TRUE(f.Ir("1"));
  // Only the description changes, so the amount still equals the one kept at load time and no
  // question is asked.
  f.TxtFields(1).Text("Otra");
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  EXPECT_TRUE(guion.Cajas().empty());
  ASSERT_TRUE(f.Ir("1"));
  f.Campo("Importe").Text("40");
  // Declining the recalculation does not cancel the save, which must still end without error.
  guion.Responder(vb::No);
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Cajas()[0].prompt.find("recalcule"), std::string::npos);
}

struct Motivos : BaseGrabar {
  // Gives one line per tax condition, such as "   1/410101/<null>/410103". COALESCE is needed
  // because joining a NULL with || makes the whole line NULL. The view and its key column choose
  // between sales and purchases; the code must have one character, as the padding is fixed.
  Filas Asignacion(const std::string& vista, const std::string& clave, const std::string& c) {
    return Consulta(
        "SELECT CondIva || '/' || COALESCE(Repuestos, '<null>') || '/' || COALESCE(Servicios, '<null>') ||"
        " '/' || COALESCE(Otros, '<null>') FROM " +
        vista + " WHERE " + clave + " = '   " + c + "' ORDER BY CondIva");
  }
  // Code and description are typed after Elegir, which fills in a code of its own and empties the
  // description. The caller must queue the replies first, because the save of a new motive asks
  // about its accounts.
  static void Nuevo(FormGrabar& f, int fila, const std::string& codigo) {
    f.Elegir(fila);
    f.Inicializa();
    f.TxtFields(0).Text(codigo);
    f.TxtFields(1).Text("Motivo " + codigo);
    f.Guardar(true);
  }
};

TEST_F(Motivos, NoStoresTheDefaultAccountsForTheSixConditions) {
  Preparar(
      "DELETE FROM TA_CONFIGURACION WHERE Clave = 'CUENTAVENTASDEFAULTSERV';"
      "UPDATE TA_CONFIGURACION SET Valor = 'si' WHERE Clave = 'NOUSASERVICIOS';");
  FormGrabar f;
  Abrir(f);
  // The first reply declines to assign accounts now; the second closes the notice that the
  // defaults were used.
  guion.Responder(vb::No).Responder(vb::OK);
  Nuevo(f, kMotivoVta, "8");
  ASSERT_FALSE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Cajas()[0].titulo, "Aviso al Operador");
  EXPECT_EQ(guion.Cajas()[0].estilo, vb::YesNo | vb::Question);
  EXPECT_EQ(guion.Cajas()[0].prompt,
            "Al dar de alta un Motivo de Compra o Ventas se debe informar la Cuenta a la cual se asignará su importe"
            "\r\r¿Desea ahora asignar las cuentas correspondientes al motivo Informado?");
  EXPECT_EQ(guion.Cajas()[1].prompt,
            "Se asignaron las cuentas informadas por default en Configuración (Solapa de Facturación)");
  EXPECT_EQ(guion.Cajas()[1].titulo, "Aviso al operador");
  Filas esperadas;
  // The services account is missing from the configuration, but NOUSASERVICIOS is 'si', so that
  // column stays NULL and the other two are still written for conditions 1 to 6.
  for (int i = 1; i <= 6; ++i) esperadas.push_back("   " + std::to_string(i) + "/410101/<null>/410103");
  EXPECT_EQ(Asignacion("V_TA_INPUT_VENTAS", "IdMotivoVta", "8"), esperadas);
}

TEST_F(Motivos, AMissingAccountShowsTheFirstMessageAndWritesNoRows) {
  Preparar("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('CUENTAVENTASDEFAULTINS', 'CUENTAVENTASDEFAULTOTROS');");
  FormGrabar f;
  Abrir(f);
  guion.Responder(vb::No).Responder(vb::OK);
  Nuevo(f, kMotivoCpra, "8");
  // Only the allocation is given up: the motive itself is saved and the save counts as good.
  EXPECT_FALSE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 2u);
  // Both the articles and the others account are missing, yet only the first one is reported
  // before the allocation stops.
  EXPECT_EQ(guion.Cajas()[1].prompt,
            "No ha informado una cuenta por Default para Articulos, no se asignará ninguna cuenta, deberá asignarlas "
            "manualmente");
  EXPECT_EQ(guion.Cajas()[1].estilo, vb::Critical);
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_MOTIVOCPRA WHERE IdMotivoCpra = '   8'"), Filas{"Motivo 8"});
  EXPECT_TRUE(Asignacion("V_TA_INPUT_COMPRAS", "IdMotivoCpra", "8").empty());
}

TEST_F(Motivos, AFailedAllocationRowLeavesNone) {
  // The fourth row is refused as a duplicate: the three before it go too.
  Preparar("INSERT INTO V_TA_INPUT_COMPRAS (IdMotivoCpra, CondIva) VALUES ('   8', '   4');");
  FormGrabar f;
  Abrir(f);
  guion.Responder(vb::No).Responder(vb::Cancel);
  Nuevo(f, kMotivoCpra, "8");
  EXPECT_TRUE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_NE(guion.Cajas()[1].titulo.find("Actualizar Datos"), std::string::npos) << guion.Cajas()[1].titulo;
  // Only the row inserted beforehand is left, recognisable by its NULL accounts; the rows for
  // conditions 1 to 3 were rolled back.
  EXPECT_EQ(Asignacion("V_TA_INPUT_COMPRAS", "IdMotivoCpra", "8"), Filas{"   4/<null>/<null>/<null>"});
  // The motive survives although f.Error is set, so its own write does not belong to the
  // transaction of the allocation rows.
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_MOTIVOCPRA WHERE IdMotivoCpra = '   8'"), Filas{"Motivo 8"});
}

TEST_F(Motivos, YesStartsTheAllocationProgramWithThePurchasesMark) {
  Preparar();
  const fs::path salida = carpeta.Ruta() / "argv.txt";
  const fs::path programa = fs::path(programa::Carpeta()) / "V_TA_REPARTOCtas";
  {
    // A small shell script takes the place of the allocation program and records its first
    // argument. The enclosing block closes the stream before the script is started, since Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream p(programa);
    p << "#!/bin/sh\nprintf '%s' \"$1\" > '" << salida.string() << "'\n";
  }
  // A file created through ofstream has no execute permission, so it has to be added before the
  // form can start it.
  fs::permissions(programa, fs::perms::owner_all);
  FormGrabar f;
  Abrir(f);
  guion.Responder(vb::Yes);
  Nuevo(f, kMotivoCpra, "8");
  ASSERT_FALSE(f.Error);
  // The program runs as a separate process, so its output is awaited for up to 200 steps of 10 ms,
  // about two seconds.
  for (int i = 0; i < 200 && !fs::exists(salida); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream leido(salida);
  const std::string argumento((std::istreambuf_iterator<char>(leido)), {});
  EXPECT_TRUE(argumento.starts_with("@parametroadicional=COMPRAS;")) << argumento;
  // A second parameter, spelled with capitals, must follow the purchases mark in the same
  // argument.
  EXPECT_NE(argumento.find("@ParametroAdicional=", 10), std::string::npos) << argumento;
  // With Yes the form writes no allocation rows of its own and leaves them to the program.
  EXPECT_TRUE(Asignacion("V_TA_INPUT_COMPRAS", "IdMotivoCpra", "8").empty());
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(Efectos, ASavedBusinessUnitReachesTheTechnicalServiceDatabaseOnce) {
  Preparar(
      "DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'SAT_%';"
      "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('SAT', 'SAT_SERVIDOR', 'sqlite:" +
      carpeta.Ruta().string() +
      "'), ('SAT', 'SAT_BASEDEDATOS', 'SAT'), ('SAT', 'SAT_USUARIO', 'tecnico'), ('SAT', 'SAT_PASSWORD', 'x');");
  // Creates the database that the SAT settings above point to, in the fixture's own folder, before
  // any save tries to connect to it.
  CrearBase("SAT");
  FormGrabar f;
  Abrir(f);
  f.Elegir(kUnidadesNegocio);
  // The second save of the same unit must find the row made by the first; inserting again would
  // give two descriptions below.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(f.Ir("2"));
    f.Guardar(false);
    ASSERT_FALSE(f.Error);
  }
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_UnidadNegocio", "SAT"), Filas{"Sucursal Rosario"});
  // This flag is static and outlives the test. Clearing it makes the next user connect again
  // instead of relying on a connection to this test's folder.
  QuorTrans::ConectadoSAT = false;
}

}  // namespace
}  // namespace kes::test
