/*
 * Opens the statistics and remote connections, which exist beside the main one. For each, the old
 * connection is closed, the g* properties are filled in and OpenServerADODB is called; whether
 * that worked is read from gOpenFlag, not from a return value. The work is cut into Pasos steps
 * whose handler decides what an error does: the statistics opening carries on, the remote one asks
 * the user and may give up. The remote statistics server takes its keys through CfgKS and its
 * first command time-out from gTimeOut, so it relies on what ConectarBaseEstad has set up.
 */
#include "startup/conexiones.h"

#include <cmath>
#include <limits>

#include "common/ajustes.h"
#include "common/error.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/ui/formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "startup/cfg.h"
#include "startup/servicios_db.h"
#include "startup/estado.h"

namespace kes {
namespace {

// The handler's answer for giving up; the function then finds p.Salio() true and returns false.
constexpr int kSalir = 0;

// Null and Empty both become "", so an omitted puerto compares as blank.
std::string Texto(const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.ToText(); }

// Does not reset gOpenFlag itself, which is why ConectarBaseEstad clears the flag by hand when it
// has no database to open.
void Cerrar(DB_Dll& db) {
  if (!db.gOpenFlag) return;
  db.gCnn.Close();
}

}  // namespace

void ConectarBaseEstad() {
  DB_Dll& estad = gDbDllEstad();
  const std::string base = Trim(Ajuste("Estadisticas", "Base", ""));
  Pasos p([](const Error&) { return respuesta::Continuar; });
  // Set before the opening, so the value stands when the database cannot be opened or its key
  // cannot be read.
  p([&] { gTimeOut = 90; });
  p([&] { Cerrar(estad); });
  p([&] {
    estad.gProveedor = "SQLOLEDB";
    estad.gServidor = gDbDll().gServidor;
    estad.gDBName = base;
    estad.gUsuario = base;
    estad.gUserPassWord = Ajuste("Estadisticas", "Clave", "");
  });
  // Without a configured name there is no statistics database to open.
  if (base.empty()) {
    estad.gOpenFlag = false;
  } else {
    p([&] { estad.OpenServerADODB(false, ado::adUseClient, "", true, false); });
  }
  if (estad.gOpenFlag) {
    p([&] { estad.gCnn.SetDefaultDatabase(base); });
    p([&] {
      // The range is checked before the assignment: a stored 40000 raises the overflow, the
      // handler continues, and gTimeOut keeps its 90.
      int32_t t = gUtilesComunes().TextoALong(CfgKS("TimeOut"));
      if (t < std::numeric_limits<int16_t>::min() || t > std::numeric_limits<int16_t>::max())
        throw Error(err::Overflow, "Desbordamiento", "ConectarBaseEstad");
      gTimeOut = t;
    });
    p([&] {
      // Runs before the replacement below, so the table receives 0 while this session works with
      // 90.
      if (gTimeOut == 0) GrabaCfgKS("TimeOut", Variant(0), "", false, "BaseDeDatos");
    });
  }
  p([&] {
    if (gTimeOut == 0) gTimeOut = 90;
  });
}

bool ConectarBaseRemota(const std::string& servidor, const std::string& base, const std::string& usuario,
                        const std::string& clave, const std::string& codigo, const Variant& puerto) {
  DB_Dll& remota = gDbDllRemota();
  DB_Dll& principal = gDbDll();
  bool resultado = false;
  // A closed-object error is passed over without a dialog. For other errors the user chooses:
  // Retry repeats the failing step, and any other answer gives up.
  Pasos p([](const Error& e) {
    if (e.Number == err::ObjectClosed) return respuesta::Continuar;
    int r = TratamientoErroresGeneral(e, vb::RetryCancel, "Conexion Base Remota");
    return r == respuesta::Reintentar ? r : kSalir;
  });
  // Returns before the old connection is closed, so gDbDllRemota stays as it was.
  if (Trim(Texto(puerto)) == "3306") return false;
  p([&] { Cerrar(remota); });
  if (p.Salio()) return false;

  // Leaves its outcome in two places: p.Salio() when the user gave up, gOpenFlag when the server
  // did not open. Callers test them in that order.
  auto abrir = [&](const std::string& srv, const std::string& db, const std::string& usr, const std::string& pwd) {
    p([&] {
      remota.gProveedor = "SQLOLEDB";
      remota.gServidor = ServidorSinPuerto(Trim(srv));
      remota.gDBName = Trim(db);
      remota.gUsuario = Trim(usr);
      remota.gUserPassWord = Trim(pwd);
    });
    p([&] { ui::DoEventsSinEntrada(); });
    p([&] { remota.OpenServerADODB(false, ado::adUseClient, "", true, false); });
  };
  auto conectada = [&] {
    p([&] { remota.gCnn.SetDefaultDatabase(remota.gDBName); });
    p([&] { remota.gCnn.SetCommandTimeout(360); });
    return !p.Salio();
  };

  if (!servidor.empty()) {
    // V_TA_TPV is searched by the padded code. With an empty codigo the literal is built but no
    // statement uses it.
    const std::string cod = codigo.empty() ? std::string() : gUtilesComunes().RellenaCodigo(codigo);
    const std::string literal = SQLValue(Variant(cod), "'").ToText();
    abrir(servidor, base, usuario, clave);
    if (p.Salio()) return false;
    // The point of sale was not reached. With a code, the main database is told so, and which data
    // it still has to receive.
    if (!remota.gOpenFlag) {
      if (codigo.empty()) return false;
      p([&] {
        std::string sql = "UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = " +
                          SQLValue(Variant(FechaServidor()), "'").ToText() + " WHERE CODIGO = " + literal;
        principal.EjecutaConsultaSQL(sql);
      });
      // The running program decides what is pending: V_MA_ARTICULOS sets PEND_ARTICULOS and
      // PEND_PRECIOS, V_TA_VENDEDORES sets PEND_TABLAS. For a program outside these lists sql
      // stays empty and nothing is executed.
      p([&] {
        const std::string prog = programa::Nombre();
        std::string sql;
        if (IgualSinCaso(prog, "V_MA_PARROQUIANOS"))
          sql = "UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = " + literal;
        else if (IgualSinCaso(prog, "V_TA_CATALOGOS") || IgualSinCaso(prog, "V_TA_VENDEDORES"))
          sql = "UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = " + literal;
        else if (IgualSinCaso(prog, "V_MA_ARTICULOS") || IgualSinCaso(prog, "V_MA_ENSERES2") ||
                 IgualSinCaso(prog, "EM_CUADERNORETOQUE2") || IgualSinCaso(prog, "EM_CUADERNORETOQUE"))
          sql = "UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = " + literal;
        if (!sql.empty()) principal.EjecutaConsultaSQL(sql);
      });
      return false;
    }
    if (!conectada()) return false;
    if (!codigo.empty())
      p([&] {
        std::string sql = "UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = " + literal;
        principal.EjecutaConsultaSQL(sql);
      });
    return !p.Salio();
  }

  // The remote statistics server: first and second choice from the statistics configuration.
  for (int intento = 0; intento < 2 && !resultado; ++intento) {
    // The first pass reads grServer with Servidor1 as its default, the second grServer1 with
    // Servidor2.
    const std::string suf = intento == 0 ? "" : "1";
    std::string srv, db, usr, pwd;
    const std::string baseDefecto = Ajuste("EstadisticasRemotas", "Base", "");
    auto leer = [&](const std::string& clave, const std::string& defecto, bool escribir) {
      // A key without a row comes back as " ", so the trimmed text decides whether the default
      // applies. Storing the default gives the next run a row to read.
      std::string v = CfgKS(clave + suf);
      if (Trim(v).empty()) {
        v = defecto;
        // A default password is used but never stored in clear.
        if (escribir) GrabaCfgKS(clave + suf, Variant(v), "", false, "DATOS");
      }
      return v;
    };
    p([&] { srv = leer("grServer", Ajuste("EstadisticasRemotas", intento == 0 ? "Servidor1" : "Servidor2", ""), true); });
    p([&] { db = leer("grdbname", baseDefecto, true); });
    p([&] { usr = leer("gruser", baseDefecto, true); });
    p([&] { pwd = leer("grpass", Ajuste("EstadisticasRemotas", "Clave", ""), false); });
    if (p.Salio()) return false;
    // gTimeOut holds during the opening; conectada raises the limit to 360 once the connection is
    // open.
    p([&] { remota.gCnn.SetCommandTimeout(gTimeOut); });
    abrir(srv, db, usr, pwd);
    if (p.Salio()) return false;
    // A server that did not open leaves resultado false, which sends the loop on to the second
    // choice.
    if (remota.gOpenFlag) resultado = conectada();
  }
  return resultado;
}

}  // namespace kes
