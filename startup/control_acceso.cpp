/*
 * Logs a program's run: one Control_Acceso row at the start, its exit time at the end, then the
 * release of the shared objects. RegistrarControlAcceso translates the program name, may look up
 * the user's menu task, gathers the fields in gCamposSQL and executes the insert built from them.
 * The row's identity goes into gIdControlAcceso, by which RegistraEgreso finds the row again. The
 * exit time has to be written before LiberarComponentes releases the connection, an order
 * FinalizarAplicacion keeps.
 */
#include "startup/control_acceso.h"

#include <array>

#include "common/error.h"
#include "common/fecha.h"
#include "common/lector_ini.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/sistema_info.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "startup/costuras.h"
#include "startup/dll_display.h"
#include "startup/estado.h"
#include "startup/formato.h"
#include "startup/script_transaccion.h"
#include "startup/sentencias.h"

namespace kes {
namespace {

// Compares whole names, ignoring letter case.
bool EnLista(const std::string& nombre, std::initializer_list<const char*> lista) {
  for (const char* n : lista)
    if (IgualSinCaso(nombre, n)) return true;
  return false;
}

}  // namespace

// The first matching list decides and the result is not translated again: V_MV_MOSTRADORGB becomes
// V_MV_MOSTRADORG and stays so, although V_MV_MOSTRADORG itself is logged as V_MV_TRUEQUE.
NombreControlAcceso NombreParaControlAcceso(const std::string& programa) {
  if (EnLista(programa, {"FS_V_MV_TRUEQUE", "FS_V_MV_TRUEQUEh", "V_MV_MOSTRADORG", "V_MV_MOSTRADOR"}))
    return {"V_MV_TRUEQUE"};
  if (EnLista(programa, {"V_MV_MOSTRADORGB"})) return {"V_MV_MOSTRADORG"};
  if (EnLista(programa, {"FS_V_MV_PITANZAH"})) return {"FS_V_MV_PITANZA"};
  if (EnLista(programa, {"EM_CUADERNOENSERES2"})) return {"EM_CUADERNOENSERES"};
  if (EnLista(programa, {"EM_CUADERNORETOQUE2"})) return {"EM_CUADERNORETOQUE"};
  if (EnLista(programa, {"V_MA_ARANCEL2"})) return {"V_MA_PRECIOS"};
  if (EnLista(programa, {"V_MA_ENSERES2"})) return {"V_MA_ARTICULOS"};
  if (EnLista(programa, {"UTLALCABALAH"})) return {"UTLALCABALA"};
  if (EnLista(programa, {"EM_DBMONTON"})) return {"Vigiabase"};
  // Logged under their own names without a menu lookup, so their Tarea is written empty.
  if (EnLista(programa, {"UTLALCABALA", "Utl_CtrlAlcabala", "Utl_CtrlAlcabalah", "RELOJFINIQUITO",
                         "Pasarela_Enseres", "MA_BUdesZENDA", "CONS_MV_APUNTES", "EM_QRV_ResenaAcopio", "RADOVO",
                         "PASARELAPADRONES"}))
    return {programa, false};
  // The one name that gets no row, so gIdControlAcceso is left unchanged.
  if (EnLista(programa, {"EM_Salvaguarda"})) return {programa, false, false};
  return {programa};
}

void RegistrarControlAcceso(const std::string& Proceso) {
  DB_Dll& db = gDbDll();
  Pasos paso(Pasos::Saltar);
  std::string nombre;
  std::string tarea;
  NombreControlAcceso reg;
  paso([&] { nombre = Proceso.empty() ? programa::Nombre() : Proceso; });
  // Done before the early return below, so the user name is also set for a program that is not
  // logged. CargarConfiguracion searches the user's row by it.
  paso([&] { gUsuarioLogeado = db.gUsuario; });
  paso([&] {
    reg = NombreParaControlAcceso(nombre);
    nombre = reg.Formulario;
  });
  if (!reg.Registra) return;
  if (reg.BuscaTarea) {
    ado::Recordset rs;
    paso([&] {
      // The log name may stand anywhere within Proceso. The query has no order, so with several
      // matching tasks the first row delivered gives the name.
      db.AbrirRecordset(
          "SELECT TA_LABORES.USUARIO, TA_MENU.Proceso, TA_MENU.Clave, TA_MENU.Nombre FROM TA_LABORES with(nolock) "
          "INNER JOIN TA_MENU with(nolock) ON TA_LABORES.TAREA = TA_MENU.Clave WHERE TA_LABORES.USUARIO = " +
              Entrecomillar(gUsuarioLogeado) + " AND TA_MENU.Proceso LIKE " + Entrecomillar("%" + nombre + "%"),
          rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true);
    });
    paso([&] {
      if (rs.State() != ado::adStateOpen) return;  // a failed lookup leaves the task empty
      if (!rs.Eof()) {
        // A menu row comes first. Without one, MQ100KX has a fixed task name, and a login named
        // like the database or the supervisor login gets the program's name; for other users the
        // task stays empty.
        tarea = gUtilesComunes().ValorSinNulo(rs("Nombre").Value()).Texto();
      } else if (IgualSinCaso(programa::Nombre(), "MQ100KX")) {
        tarea = "Menu Principal";
      } else if (IgualSinCaso(db.gUsuario, db.gDBName) || IgualSinCaso(db.gUsuario, "SUPERVISOR KESTREL ZQ")) {
        tarea = programa::Nombre();
      }
    });
    paso([&] { db.CierraRecordset(rs); });
  }
  auto mayus = [](const std::string& s) { return TextoMayusculas(Trim(s)); };
  // The fields gather in the shared gCamposSQL until ArmaSentenciaSQL reads them, so no other
  // statement may be assembled in between.
  paso([&] { AgregaCampoSQL("Maquina", mayus(gSistemaInfo().NombreEquipo()), "'", true); });
  paso([&] { AgregaCampoSQL("Usuario", mayus(gUsuarioLogeado), "'", false); });
  paso([&] { AgregaCampoSQL("Formulario", mayus(nombre), "'", false); });
  paso([&] { AgregaCampoSQL("Tarea", mayus(tarea), "'", false); });
  paso([&] {
    Fecha ahora = Fecha::Ahora();
    AgregaCampoSQL("Ingreso", ahora.Formato(FormatoFecha()) + " " + ahora.Formato(FormatoHora()), "'", false);
  });
  // Keeps the user name as it was given, while Usuario above holds it trimmed and in capitals.
  paso([&] { AgregaCampoSQL("NombreUsuario", gUsuarioLogeado, "'", false); });
  // Starts as true, meaning failure: if the next step breaks off before the script reports its
  // result, the identity is not read.
  bool hubo = true;
  paso([&] {
    // Clears statements left over from earlier work, which would otherwise be executed together
    // with this insert.
    VaciarSentenciasSQL(gSentenciasSQL);
    std::string where;
    ArmaSentenciaSQL(gCamposSQL, gSentenciasSQL, "Control_Acceso", false, where, false);
    long nro = 0;
    std::string texto, desc;
    GActualizarDatoScript(gSentenciasSQL, hubo, nro, false, false, texto, desc, true);
  });
  // The identity of this connection's own insert: another workstation's row is never taken.
  paso([&] {
    if (hubo) return;
    Variant id = db.gCnn.UltimaIdentidad();
    // Skipped when no identity came back, so gIdControlAcceso keeps its earlier value.
    if (!id.IsNull() && !id.IsEmpty()) gIdControlAcceso = id.ToLong();
  });
}

// The EGRESO IS NULL condition makes a repeated call keep the first exit time. Errors end in a
// message box here, which lets FinalizarAplicacion go on to the releases.
void RegistraEgreso() {
  try {
    std::string sql = std::string("UPDATE CONTROL_ACCESO ") + " SET EGRESO = '" +
                      Fecha::Ahora().Formato(FormatoFechaHora()) + "'" + " WHERE EGRESO IS NULL AND " + " ID = " +
                      std::to_string(gIdControlAcceso);
    gDbDll().EjecutaConsultaSQL(sql);
  } catch (const Interrupcion&) {
    // An Interrupcion is passed on to the caller instead of being shown as a message.
    throw;
  } catch (const Error& e) {
    MsgBox(e.Description, vb::OKOnly);
  } catch (const std::exception& e) {
    MsgBox(e.what(), vb::OKOnly);
  }
}

void FinalizarAplicacion() {
  RegistraEgreso();
  LiberarComponentes();
}

void LiberarComponentes() {
  LiberarLectorIni();
  LiberarUtilesComunes();
  LiberarCartel();
  // Calling an empty std::function throws, so each slot is tested first; a program without the
  // lookup piece leaves its slot empty.
  if (costuras::LiberarAyudaControles) costuras::LiberarAyudaControles();
  LiberarInstanciasDbDll();
  LiberarSistemaInfo();
  if (costuras::LiberarExportaPlanilla) costuras::LiberarExportaPlanilla();
  if (costuras::LiberarReporteador) costuras::LiberarReporteador();
  if (costuras::LiberarConsultas) costuras::LiberarConsultas();
}

}  // namespace kes
