/*
 * Runs start-up as a chain of steps sharing one handler, PasoFallido, so after a failure the later
 * steps go on with whatever values exist. The parameter text comes from the caller, the command
 * line or the INI file; its parsed parts go to the login globals and to gDbDll(), which opens the
 * main connection. If that connection is still closed afterwards, the program ends. A connection
 * already open on entry skips the parsing and opening, while the database set-up and the
 * access-log entry are still attempted.
 */
#include "startup/inicio.h"

#include <filesystem>

#include "common/ajustes.h"
#include "common/archivos_texto.h"
#include "common/cifrado.h"
#include "common/error.h"
#include "common/lector_ini.h"
#include "common/linea_parametros.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/sistema_info.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/secretos.h"
#include "data/tratamiento_errores.h"
#include "startup/conexiones.h"
#include "startup/configuracion.h"
#include "startup/control_acceso.h"
#include "startup/costuras.h"
#include "startup/dll_display.h"
#include "startup/estado.h"
#include "startup/mascaras_consultas.h"

namespace fs = std::filesystem;

namespace kes {
namespace {

constexpr const char* kArchivoIni = "MQ100KX.INI";
constexpr const char* kTituloInstalacion = "Aviso al Operador";

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::string& Linea() {
  static std::string l;
  return l;
}

// The first n characters of a UTF-8 text.
std::string PrimerosCaracteres(const std::string& s, size_t n) {
  // Counts lead bytes and steps over the continuation bytes (10xxxxxx) after them, so no character
  // is split: "ñA" with n = 1 gives the two bytes of "ñ".
  size_t i = 0, cuenta = 0;
  while (i < s.size() && cuenta < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++cuenta;
  }
  return s.substr(0, i);
}

// A value kept enciphered in the INI file; a missing key gives the installation's default.
std::string LeerCifrado(const std::string& seccion, const std::string& clave) {
  // The marker tells a missing key from one present but empty. Only a value found in the INI file
  // is deciphered; the installation's default is returned as it stands.
  static const std::string kFalta("\x01");
  std::string v = gLectorIni().LeeValorIni(kArchivoIni, seccion, clave, kFalta);
  if (v == kFalta) return Ajuste("BaseDeDatos", clave, "");
  return Descifrar(v);
}

// A start-up step failed: one line in KSERR.LOG (no box) and the notice closes.
int PasoFallido(const Error& e) {
  // Logging and closing are guarded separately, so a log that cannot be written neither keeps the
  // notice open nor throws out of the handler.
  IgnorandoFallo([&] {
    AgregarLinea(RutaKSERRGeneral(), OcultarSecretos(LineaKSERR(Fecha::Ahora(), "IniciarAplicacion",
                                                                 MensajeError(e), respuesta::Continuar)));
  });
  IgnorandoFallo([] { gCartel().CartelCerrar(); });
  return respuesta::Continuar;
}

}  // namespace

void SetLineaComando(const std::string& linea) { Linea() = linea; }
const std::string& LineaComando() { return Linea(); }

void IniciarAplicacion(bool& LeerIni, std::string& parametros, std::string& cadenaConexion, long& lCursor) {
  Pasos p(PasoFallido);
  DB_Dll& db = gDbDll();
  SistemaInfo& sis = gSistemaInfo();
  // Declared outside the steps because later ones read them; each stays empty if the step that
  // fills it fails.
  std::string rutaApp, texto;

  // What is wrong with the installation is said once, before anything is read.
  p([&] {
    for (const std::string& aviso : {programa::AvisoCarpeta(), AvisoAjustes()})
      if (!aviso.empty()) MsgBox(aviso, vb::Exclamation | vb::OKOnly, kTituloInstalacion);
  });
  p([&] {
    gCartel().CartelInicio("Conectando Base de Datos", false);
    bool cancelado = false;
    gCartel().CartelMostrar(cancelado, Variant("Iniciando Aplicacion"), Variant(programa::Nombre()),
                            Variant("Espere por favor"));
  });
  p([&] { rutaApp = gUtilesComunes().AgregaBarra(programa::Carpeta()); });
  p([&] { gArchivoAyuda = rutaApp + "htmlhelp/quorbitstar.chm"; });
  p([&] {
    gColorLetra = 0;
    gColorFondo = 16777215;
  });
  // A parametros made only of blanks still wins over the command line; the next step then treats
  // it as no line and may turn to the INI file.
  p([&] { texto = parametros.empty() ? LineaComando() : parametros; });
  p([&] {
    if (!Trim(texto).empty() || !LeerIni) return;
    // The suffix follows the user without a separator: computer PC1 and user u1 give
    // "PC1|U1BaseDeDatos". Unlike gSeccionIni below, this name is not cut to 50 characters.
    const std::string seccion =
        TextoMayusculas(sis.NombreEquipo()) + "|" + TextoMayusculas(sis.UsuarioSesion()) + "BaseDeDatos";
    LectorIni& ini = gLectorIni();
    std::string servidor = ini.LeeValorIni(kArchivoIni, seccion, "Servidor", "");
    std::string base = ini.LeeValorIni(kArchivoIni, seccion, "DbName", "");
    std::string usuario = LeerCifrado(seccion, "Usuario");
    std::string clave = LeerCifrado(seccion, "UserPassWord");
    texto = LineaParametrosIni(servidor, base, usuario, clave);
  });
  p([&] {
    gSeccionIni = TextoMayusculas(sis.NombreEquipo()) + "|" + TextoMayusculas(sis.UsuarioSesion());
    if (LargoTexto(Trim(gSeccionIni)) > 50) gSeccionIni = PrimerosCaracteres(gSeccionIni, 50);
  });
  p([&] { gFlatToolbars = Val(gLectorIni().LeeValorIni(kArchivoIni, gSeccionIni, "FlatToolbars", "1")); });

  if (!db.gOpenFlag) {
    ParametrosLinea pl;
    p([&] {
      pl = LeerLineaParametros(texto);
      gParametroAdicional = pl.ParametroAdicional;
      gMenu = pl.Menu;
      gUsuarioLogeado = pl.UsuarioLogeado;
      gCaja = pl.Caja;
    });
    p([&] {
      if (pl.Oracle && cadenaConexion.empty())
        cadenaConexion = "Provider=OraOLEDB.Oracle.1;Data Source=" + pl.DbName + ";User Id=" + pl.Usuario +
                         ";Password=" + pl.Password + ";";
    });
    p([&] {
      // Set before opening, since OpenServerADODB gets no user, server or password as separate
      // arguments. MenuExes later hands the same fields to the programs it starts.
      db.gUsuario = pl.Usuario;
      db.gDBName = pl.DbName;
      db.gUserPassWord = pl.Password;
      db.gServidor = ServidorSinPuerto(pl.Servidor);
    });
    p([&] {
      // A blank user or server sets pide; a blank password or database name does not.
      const bool pide = Trim(pl.Usuario).empty() || Trim(pl.Servidor).empty();
      db.OpenServerADODB(pide, lCursor, cadenaConexion, true, true);
    });
    // Without a main connection the program ends here, before any access-log row.
    if (!db.gOpenFlag) {
      // Terminar comes before the closing step at the end, so the notice is closed here, and a
      // failure to close cannot prevent the exit.
      IgnorandoFallo([] { gCartel().CartelCerrar(); });
      programa::Terminar(1);
    }
    p([&] { ConectarBaseEstad(); });
    p([&] { gUsuarioLogeado = db.gUsuario; });
    p([&] { db.gCnn.SetCommandTimeout(gTimeOut); });
    // Reads at this level do not wait for other sessions' writes, but may return rows that are
    // later rolled back.
    p([&] { db.gCnn.SetIsolationLevel(ado::adXactReadUncommitted); });
  }

  if (!db.gDBName.empty()) {
    const std::string ruta = gUtilesComunes().AgregaBarra(programa::Carpeta()) + kArchivoMascaras;
    // The printing library reads the password from this line; it is never logged.
    p([&] { gDsnImpresion = "DSN=" + db.gDBName + "; UID=" + db.gUsuario + "; PWD=" + db.gUserPassWord; });
    p([&] {
      if (costuras::RutaReportes) costuras::RutaReportes(rutaApp);
    });
    p([&] { db.gCnn.SetDefaultDatabase(db.gDBName); });
    p([&] {
      if (costuras::PreparaClsCons3) costuras::PreparaClsCons3(db.gConnString, true, ruta);
    });
    p([&] {
      std::error_code ec;
      // With ec a failed check does not throw; it counts as a missing file. An existing file is
      // left untouched.
      if (!fs::is_regular_file(ruta, ec)) CreaMascarasConsultas(ruta);
    });
    p([&] { CargarConfiguracion(rutaApp); });
  }
  p([&] { RegistrarControlAcceso(""); });
  // Harmless when PasoFallido has already closed the notice.
  p([&] { gCartel().CartelCerrar(); });
}

}  // namespace kes
