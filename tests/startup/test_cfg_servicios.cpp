// Configuration table, database services, the server name and the file routines.
#include <cstdlib>
#include <fstream>
#include <optional>

#include "common/regional.h"
#include "common/registro.h"
#include "common/utiles_comunes.h"
#include "startup/archivos.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "startup/servicios_db.h"
#include "startup/servidor.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;
namespace ado = kes::ado;

namespace {

// Redirects two process-wide settings for the length of a test: the log destination, so written
// lines land in registro, and TEMP, so the general dialog's log file lands in the test folder. The
// destructor has to undo both, or later tests in the same process would inherit them.
struct Servicios : BaseDll {
  std::vector<std::string> registro;
  // What SetDestinoRegistro returned when the test's own destination was installed. That
  // destination captures this, so it must be replaced by previo before the fixture is gone.
  DestinoRegistro previo;

  // Empty means TEMP was not set at all, which the destructor answers with unsetenv; a TEMP set to
  // an empty text is kept apart and set back as such.
  std::optional<std::string> tempPrevio;

  // The general dialog's log goes into the test folder.
  Servicios() {
    // The text is copied before setenv, because the pointer from getenv may stop being valid once
    // the variable changes.
    if (const char* t = std::getenv("TEMP")) tempPrevio = t;
    setenv("TEMP", carpeta.Ruta().string().c_str(), 1);
    ReiniciarEstadoLogin();
    previo = SetDestinoRegistro([this](const std::string& l) { registro.push_back(l); });
  }
  ~Servicios() override {
    SetDestinoRegistro(previo);
    if (tempPrevio) setenv("TEMP", tempPrevio->c_str(), 1);
    else unsetenv("TEMP");
    ReiniciarEstadoLogin();
  }

  // Gives the first column of the first row as text, with "<sin fila>" for no row and "<null>" for
  // Null, so that an expected "" can match nothing but a stored empty text.
  static std::string Uno(DB_Dll& db, const std::string& sql) {
    ado::Recordset rs = db.gCnn.Execute(sql);
    std::string v = rs.Bof() ? "<sin fila>" : rs(0).Value().IsNull() ? "<null>" : rs(0).Value().ToText();
    rs.Close();
    return v;
  }
};

}  // namespace

TEST_F(Servicios, CfgReadsKeysBlanksAndTheme) {
  DB_Dll& db = Demo();
  // Starts with a text so that the missing key can be seen to clear it.
  std::string aux = "previo";
  // A missing key answers one blank, not an empty text; the empty text is kept for a Null value
  // and for a closed connection, both checked below.
  EXPECT_EQ(Cfg("NO_HAY_TAL_CLAVE", aux), " ");
  EXPECT_EQ(aux, "");
  EXPECT_EQ(gTablaConfig, "TA_CONFIGURACION");
  EXPECT_EQ(Cfg(" MostrarStockenConsultas "), "SI");

  // The row exists but its value is Null, so the answer is "" rather than " ", and the auxiliary
  // text comes back whole, bar included.
  db.gCnn.Execute("UPDATE TA_CONFIGURACION SET ValorAux = 'a|b', Valor = NULL WHERE Clave = 'PERIODO'");
  EXPECT_EQ(Cfg("periodo", aux), "");
  EXPECT_EQ(aux, "a|b");

  EXPECT_EQ(Cfg("theme"), "1");
  // THEME has its own default: a value of blanks and then a deleted row both give "1", where the
  // missing key above gave " ".
  db.gCnn.Execute("UPDATE TA_CONFIGURACION SET Valor = '   ' WHERE Clave = 'THEME'");
  EXPECT_EQ(Cfg("Theme"), "1");
  db.gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = 'THEME'");
  EXPECT_EQ(Cfg("THEME"), "1");

  // The statistics connection reads its own table.
  CrearBase("ESTAD");
  DB_Dll& estad = gDbDllEstad();
  Credenciales(estad, "ESTAD");
  estad.OpenServerADODB(false, ado::adUseClient, "", false, true);
  ASSERT_TRUE(estad.gOpenFlag);
  EXPECT_EQ(CfgKS("PIVA"), " ");
  // The number is stored and read back as the text "120", under a key that matches in any
  // capitals. Cfg still answers " " for it, which shows that the two connections do not share a
  // table.
  EXPECT_TRUE(GrabaCfgKS("TimeOut", 120));
  EXPECT_EQ(CfgKS("TIMEOUT"), "120");
  EXPECT_EQ(Cfg("TIMEOUT"), " ");

  // A closed main connection: an empty text, ValorAux untouched.
  db.gCnn.Close();
  // The connection was closed directly and not through the instance, so the flag is brought into
  // line by hand.
  db.gOpenFlag = false;
  aux = "queda";
  EXPECT_EQ(Cfg("PIVA", aux), "");
  EXPECT_EQ(aux, "queda");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Servicios, CfgFailureShowsTheGeneralDialog) {
  Demo();
  gTablaConfig = "NO_EXISTE";
  // The answers are queued before the call and are used up in the order the dialogs appear.
  guion.Responder(vb::Abort).Responder(vb::Abort);  // the opening's dialog, then Cfg's
  EXPECT_EQ(Cfg("PIVA"), "");
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_NE(guion.Ultima().titulo.find("Cfg Aviso al operador!!! - 2"), std::string::npos);
  // The log file is looked for in the test folder because the fixture pointed TEMP there.
  EXPECT_NE(LeerBytes(carpeta.Ruta() / "KSERR.LOG").find("Rutina: - Cfg "), std::string::npos);
}

TEST_F(Servicios, GrabaCfgCreatesThenUpdatesOneTrimmedCapitalKey) {
  DB_Dll& db = Demo();
  ASSERT_TRUE(gTablaConfig.empty());  // the same default table as Cfg
  EXPECT_TRUE(GrabaCfg(" RutaImagenes ", " C:\\Fotos ", "lista", false, "DATOS", true));
  // The condition is in small letters and still finds the row, so the comparison ignores capitals;
  // the selected column is what proves the key was stored in capitals.
  EXPECT_EQ(Uno(db, "SELECT Clave FROM TA_CONFIGURACION WHERE Clave = 'rutaimagenes'"), "RUTAIMAGENES");
  EXPECT_EQ(Cfg("RutaImagenes"), "C:\\Fotos");

  // Blanks and capitals in the key lead to the same row, so the count stays at 1. This call passes
  // false as its last argument, and the trailing blank of the value is stored with it.
  EXPECT_TRUE(GrabaCfg("  rutaimagenes", "D:\\Otra ", "", true, "DATOS", false));
  EXPECT_EQ(Uno(db, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'RUTAIMAGENES'"), "1");
  EXPECT_EQ(Uno(db, "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'RUTAIMAGENES'"), "D:\\Otra ");
  // The second call passed an empty auxiliary text, which leaves the stored "lista" in place
  // instead of clearing it.
  EXPECT_EQ(Uno(db, "SELECT ValorAux FROM TA_CONFIGURACION WHERE Clave = 'RUTAIMAGENES'"), "lista");
  EXPECT_EQ(Uno(db, "SELECT PoliticaNegocio FROM TA_CONFIGURACION WHERE Clave = 'RUTAIMAGENES'"), "Verdadero");

  // The key goes through SQL with its quote intact, and a Null value is stored as an empty text,
  // not as Null.
  EXPECT_TRUE(GrabaCfg("O'Key", Variant::Null()));
  EXPECT_EQ(Uno(db, "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'O''KEY'"), "");
  EXPECT_TRUE(registro.empty());

  // A value that does not fit is reported to the caller and the log, and nothing is stored.
  EXPECT_FALSE(GrabaCfg("LARGA", std::string(300, 'x')));
  EXPECT_EQ(Uno(db, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'LARGA'"), "0");
  // The log was still empty after the good writes, so this one line belongs to the value of 300
  // characters; it names both the routine and the key.
  ASSERT_EQ(registro.size(), 1u);
  EXPECT_NE(registro[0].find("GrabaCfg: "), std::string::npos);
  EXPECT_NE(registro[0].find("LARGA"), std::string::npos);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Servicios, VatRatesCompareToFourDecimals) {
  Demo();
  for (float tasa : {21.0f, 10.5f, 27.0f, 2.5f, 5.0f}) EXPECT_TRUE(EsAlicuotaIVA(tasa)) << tasa;
  // 20.9999 is one ten-thousandth below 21, so it already differs in the fourth decimal and is
  // refused. Zero is not a rate either.
  for (float tasa : {10.55f, 20.9999f, 0.0f}) EXPECT_FALSE(EsAlicuotaIVA(tasa)) << tasa;
  // 10.55 was refused a moment ago and is accepted once this key holds it, so the rates are looked
  // up again on the later call. As a float 10.55 is not exact, which is why the comparison rounds
  // instead of asking for equality.
  ASSERT_TRUE(GrabaCfg("PIVADIF2", "10.55"));
  EXPECT_TRUE(EsAlicuotaIVA(10.55f));
  EXPECT_FALSE(EsAlicuotaIVA(10.56f));
}

TEST_F(Servicios, ExisteRegistroFindsTrimmedCodesAndConditions) {
  DB_Dll& db = Demo();
  EXPECT_TRUE(ExisteRegistro("V_TA_Cajas", "1", "IdCajas"));
  EXPECT_FALSE(ExisteRegistro("V_TA_Cajas", "3", "IdCajas"));
  // With an empty code and field, the condition alone picks the row.
  EXPECT_TRUE(ExisteRegistro("TA_USUARIOS", "", "", nullptr, 8, "Nombre = 'operador' AND Administrador = 0"));
  // A condition that brings its own WHERE also runs: the answer is False without a dialog, as the
  // check for no boxes further down confirms.
  EXPECT_FALSE(ExisteRegistro("TA_USUARIOS", "", "", nullptr, 8, "x WHERE Nombre = 'nadie'"));
  db.gCnn.Execute("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('O''1', 'x')");
  EXPECT_TRUE(ExisteRegistro("V_TA_Cajas", "O'1", "IdCajas"));
  ado::Recordset rs;
  // When a record set is passed, it comes back open on the row found, so the caller can read other
  // columns without a second query.
  ASSERT_TRUE(ExisteRegistro("V_TA_Cajas", "4", "IdCajas", &rs));
  EXPECT_EQ(rs("Descripcion").Value().Texto(), "Caja Rosario");
  EXPECT_TRUE(guion.Cajas().empty());

  // A missing table is reported in a dialog and then counts as not found, so a False alone does
  // not tell the two cases apart.
  guion.Responder(vb::Abort);
  EXPECT_FALSE(ExisteRegistro("NO_EXISTE", "1", "Codigo"));
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
}

TEST_F(Servicios, ServerDateAndItsFallBacks) {
  Demo();
  Fecha antes = Fecha::Crear(2000, 1, 1);
  {
    PartesFecha p = Fecha::Ahora().Partes();
    // The clock is cut to whole seconds because the server date has no fraction: a start at
    // 10:00:05.7 could otherwise look later than an answer of 10:00:05.
    antes = Fecha::Crear(p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo);
  }
  Fecha f = FechaServidor();
  Fecha despues = Fecha::Ahora();
  EXPECT_GE(f, antes);
  EXPECT_LE(f, despues);
  PartesFecha p = f.Partes();
  EXPECT_EQ(f, Fecha::Crear(p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo));  // whole seconds

  // The query fails: the configured operating date when asked for, else the local clock.
  ado::inyector::Fallo tabla{-2147217865, 208, "42S02", "Invalid object name"};
  gUtilizarFechaDia = true;
  // Makes the next statement fail with the given error, so the fallback runs although the database
  // is in order.
  ado::inyector::FallarProxima(tabla);
  guion.Responder(vb::Abort);
  // This date comes from the FECHAOPERHASTA entry of the demo configuration, the same entry that
  // is overwritten with an unreadable text below.
  EXPECT_EQ(FechaServidor(), Fecha::Crear(2025, 12, 31));

  gUtilizarFechaDia = false;
  ado::inyector::FallarProxima(tabla);
  guion.Responder(vb::Abort);
  Fecha local = FechaServidor();
  EXPECT_GE(local, antes);
  EXPECT_LE(local, Fecha::Ahora());

  // An operating date that is no date gives the local clock too.
  GrabaCfg("FECHAOPERHASTA", "sin fecha");
  gUtilizarFechaDia = true;
  ado::inyector::FallarProxima(tabla);
  guion.Responder(vb::Abort);
  EXPECT_GE(FechaServidor(), antes);
}

// The expected values follow quotes that rise by 1.25 a calendar day from 1032.5 on 02/01/2025.
// 06/01 is four days on, so currency 2 gives 1032.5 + 4 × 1.25 = 1037.5. 04/01 has no quote and
// takes the 1033.75 of the day before, while 01/01, with nothing earlier to fall back on, gives 1.
TEST_F(Servicios, QuotesOnTheDayOrTheLatestEarlierDay) {
  Demo();
  struct Caso {
    std::string moneda, fecha;
    double esperado;
  } casos[] = {
      {"", "02/01/2025", 1},          {"1", "02/01/2025", 1},        {"2", "02/01/2025", 1032.5},
      {" 3 ", "02/01/2025", 1071.8},  {"7", "02/01/2025", 1},        {"2", "04/01/2025", 1033.75},
      {"5", "05/01/2025", 1216.5},    {"1", "04/01/2025", 1},        {"7", "04/01/2025", 0},
      {"2", "01/01/2025", 1},         {"2", "2025-01-06", 1037.5},
  };
  for (auto& c : casos) {
    // Both arguments are taken by reference and may be rewritten, so the call works on copies and
    // the table keeps its original texts for the failure message.
    std::string moneda = c.moneda, fecha = c.fecha;
    EXPECT_EQ(ObtenerCotizacion(moneda, fecha).ToDouble(), c.esperado) << c.moneda << " " << c.fecha;
    EXPECT_EQ(moneda, Trim(c.moneda));
  }
  // A blank date is today's, in the caller's variable too; the latest quote is before it.
  std::string moneda = "2", fecha = "  ";
  // The last demo quote lies 89 days after the first, which makes 1032.5 + 111.25 = 1143.75.
  EXPECT_EQ(ObtenerCotizacion(moneda, fecha).ToDouble(), 1032.5 + 89 * 1.25);
  EXPECT_EQ(fecha, Fecha::Hoy().TextoLargo());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Servicios, FieldsTakeTextsByTheirType) {
  // The texts below use a decimal comma and day-first dates, so their meaning depends on these
  // regional settings being in force.
  FijarRegionalArgentina();
  DB_Dll& db = Demo();
  ado::Recordset rs;
  db.AbrirRecordset("SELECT * FROM V_TA_DEPOSITO WHERE IdDeposito = '   1'", rs, {}, ado::adOpenKeyset,
                    ado::adLockOptimistic);
  ASSERT_FALSE(rs.Bof());
  std::string campo = "[IdUnidad]";
  // The field name is taken by reference and loses its brackets in the caller's variable too. The
  // code "KG" is padded on the left to the four places of the column.
  AsignarValorCampo(rs, campo, "KG");
  EXPECT_EQ(campo, "IdUnidad");
  EXPECT_EQ(rs("IdUnidad").Value().Texto(), "  KG");
  campo = "EmpresaDestino";
  AsignarValorCampo(rs, campo, "  Sur  ");
  EXPECT_EQ(rs("EmpresaDestino").Value().Texto(), "Sur");
  campo = "UnidadNegocio";
  // A text of blanks is stored as Null, not as an empty text.
  AsignarValorCampo(rs, campo, "   ");
  EXPECT_TRUE(rs("UnidadNegocio").Value().IsNull());
  campo = "Capacidad";
  AsignarValorCampo(rs, campo, "12,5");
  EXPECT_EQ(rs("Capacidad").Value().ToDouble(), 12.5);
  AsignarValorCampo(rs, campo, "7.25");  // a lone "." is the decimal point, not grouping
  EXPECT_EQ(rs("Capacidad").Value().ToDouble(), 7.25);
  // With both signs present the point is grouping and the comma the decimal sign, so the result is
  // 1234.5.
  AsignarValorCampo(rs, campo, "1.234,5");
  EXPECT_EQ(rs("Capacidad").Value().ToDouble(), 1234.5);
  campo = "Compartido";
  // "no" turns the field off, while a text with no particular meaning, such as "cualquiera", turns
  // it on.
  AsignarValorCampo(rs, campo, "no");
  EXPECT_FALSE(rs("Compartido").Value().ToBool());
  AsignarValorCampo(rs, campo, "cualquiera");
  EXPECT_TRUE(rs("Compartido").Value().ToBool());
  campo = "FechaHora_Grabacion";
  AsignarValorCampo(rs, campo, "05/03/2025");
  EXPECT_EQ(rs("FechaHora_Grabacion").Value().ToDate(), Fecha::Crear(2025, 3, 5));
  // 31 February does not exist, so the field becomes Null; it does not keep the 5 March assigned
  // just before.
  AsignarValorCampo(rs, campo, "31/02/2025");
  EXPECT_TRUE(rs("FechaHora_Grabacion").Value().IsNull());
  rs.Update();
  db.CierraRecordset(rs);
  // Read again through a new query, which shows that the last of the three assignments reached the
  // table; the number is written with the regional decimal comma.
  EXPECT_EQ(Uno(db, "SELECT Capacidad FROM V_TA_DEPOSITO WHERE IdDeposito = '   1'"), "1234,5");

  db.AbrirRecordset("SELECT * FROM V_MA_ARTICULOS", rs, {}, ado::adOpenKeyset, ado::adLockOptimistic);
  campo = "Costo";
  AsignarValorCampo(rs, campo, "12,5");
  EXPECT_EQ(rs("Costo").Value().ToMoney(), Money::FromDouble(12.5));
  // Drops the pending change before the record set is closed, so the article keeps its cost.
  rs.CancelUpdate();
  db.CierraRecordset(rs);
}

TEST_F(Servicios, TopQueriesForOracle) {
  // The instance is not opened, since the provider named in the connection string is what decides
  // the dialect.
  DB_Dll& db = gDbDll();
  const std::string sql = "Select TOP 1 * from Control_Acceso  with(nolock) ";
  db.gConnString = "Provider=SQLOLEDB;Data Source=srv";
  EXPECT_EQ(AdaptaSQLOracle(sql), sql);
  EXPECT_EQ(AdaptaSQLOracle("len"), "len");
  db.gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=ora";
  // "TOP 1" is cut out, leaving two blanks before the asterisk, and its number returns at the end
  // as a ROWNUM condition. The condition starts with WHERE, and the sample query has none of its
  // own.
  EXPECT_EQ(AdaptaSQLOracle(sql), "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 ");
  // A bare function name is translated too, whatever its capitals and surrounding blanks; other
  // words and queries without TOP pass unchanged.
  EXPECT_EQ(AdaptaSQLOracle(" Len "), "LENGTH");
  EXPECT_EQ(AdaptaSQLOracle("Codigo"), "Codigo");
  EXPECT_EQ(AdaptaSQLOracle("SELECT Codigo FROM T"), "SELECT Codigo FROM T");
  try {
    // The rewriting expects an asterisk after the number, so a TOP with a column list raises an
    // error instead of returning a half-changed query.
    AdaptaSQLOracle("SELECT top 5 Codigo FROM T");
    ADD_FAILURE() << "a TOP without * must fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, err::InvalidProcedureCall);
  }
}

// The name loses what precedes the first slash and the port after the colon: "SRV1/SRV2:1433"
// becomes "SRV2", and "A/B/C" becomes "B/C". A backslash belongs to the instance name and stays.
TEST(ServidorSinPuerto, BareServerNames) {
  struct Caso {
    const char *entrada, *salida;
  } casos[] = {{"SRV1/SRV2:1433", "SRV2"}, {"SRV\\INST:1433", "SRV\\INST"}, {"SRV", "SRV"},
               {" A/B:1 ", "B"},          {"A/B/C", "B/C"},                 {"", ""}};
  for (auto& c : casos) EXPECT_EQ(ServidorSinPuerto(c.entrada), c.salida) << c.entrada;
}

TEST(Archivos, ExistenceAndWholeCopies) {
  CarpetaTemporal carpeta;
  auto escribir = [&](const std::string& nombre, const std::string& bytes) {
    std::ofstream(carpeta.Archivo(nombre), std::ios::binary) << bytes;
    return carpeta.Archivo(nombre);
  };
  std::string vacio = escribir("vacio.bin", "");
  EXPECT_TRUE(ExisteArchivo(vacio));
  EXPECT_FALSE(ExisteArchivo(carpeta.Archivo("falta.bin")));
  EXPECT_FALSE(ExisteArchivo(carpeta.Ruta().string()));
  // Quotes around the path are not removed here, whereas CopiaArchivo below accepts a quoted
  // source.
  EXPECT_FALSE(ExisteArchivo("\"" + vacio + "\""));

  EXPECT_TRUE(CopiaArchivo(vacio, carpeta.Archivo("copia_vacia.bin")));
  EXPECT_EQ(LeerBytes(carpeta.Archivo("copia_vacia.bin")), "");

  // 98309 bytes, deliberately no multiple of 32768, so a copy made in blocks has to handle a short
  // last one.
  std::string datos(32768 * 3 + 5, '\0');
  // The pattern repeats every 251 bytes, which does not divide 32768, so a block that was repeated
  // or put in the wrong place would show in the comparison.
  for (size_t i = 0; i < datos.size(); ++i) datos[i] = static_cast<char>(i * 7 % 251);
  std::string origen = escribir("origen.bin", datos);
  // The old destination is longer than the source, 200000 bytes against 98309, so a copy that did
  // not cut it would leave a tail of z.
  std::string destino = escribir("destino.bin", std::string(200000, 'z'));
  EXPECT_TRUE(CopiaArchivo("\"" + origen + "\"", destino));
  EXPECT_EQ(LeerBytes(destino), datos);

  // Onto itself, from a missing file, or into a missing folder: False, nothing changed.
  EXPECT_FALSE(CopiaArchivo(origen, origen));
  EXPECT_EQ(LeerBytes(origen), datos);
  EXPECT_FALSE(CopiaArchivo(carpeta.Archivo("falta.bin"), destino));
  EXPECT_EQ(LeerBytes(destino), datos);
  EXPECT_FALSE(CopiaArchivo(origen, carpeta.Archivo("no/hay/tal.bin")));
  // A destination that cannot be replaced keeps what it was, and no temporary is left.
  std::filesystem::create_directory(carpeta.Archivo("carpeta"));
  EXPECT_FALSE(CopiaArchivo(origen, carpeta.Archivo("carpeta")));
  size_t archivos = 0;
  for (auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) archivos += e.is_regular_file();
  // The four are vacio.bin, copia_vacia.bin, origen.bin and destino.bin; a fifth would be a
  // temporary left by one of the failed copies.
  EXPECT_EQ(archivos, 4u);
}
