/*
 * Repeats a change already saved on the main database in the databases that keep copies: first the
 * active points of sale that take the table's category, then the group's database. ReplicaTabla
 * builds one row condition from the key values, gathers the destinations and passes each to
 * Servir, which connects and writes or deletes there. All copies are served through the single
 * connection object gDbDllGrupo, so they go strictly one after another and each connection
 * replaces the last. Errors go to the common handler, whose answer decides whether the run goes
 * on.
 */
#include "records/replicacion.h"

#include <vector>

#include "common/ado/ado.h"
#include "common/ajustes.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_lexico.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "records/replicacion_sentencias.h"
#include "startup/cfg.h"
#include "startup/conexiones.h"
#include "startup/servidor.h"

namespace kes::ModNegocio {

namespace {

// Which points of sale receive a table.
enum class Categoria { Articulos, Precios, Cuentas, Tablas, Configuracion, Ninguna };

struct CategoriaTablas {
  Categoria categoria;
  std::vector<const char*> tablas;
};

// A table that is in no list goes to no point of sale, though it can still go to the group. Names
// are compared without regard to case, and the first list that holds the table decides.
const std::vector<CategoriaTablas>& Categorias() {
  static const std::vector<CategoriaTablas> c{
      {Categoria::Articulos, {"V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}},
      {Categoria::Precios, {"V_MA_PRECIOS", "V_MA_PRECIOSCAB", "V_MA_Precios_Borrador"}},
      {Categoria::Cuentas,
       {"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN", "MA_CUENTAS_AUTOCPTES"}},
      {Categoria::Tablas,
       {"TA_CCOSTO",         "TA_CONDIVA",        "TA_CUENTASIVA",      "TA_ESTADOS",         "TA_MONEDAS",
        "TA_PAISES",         "TA_LABORES",        "TA_TIPODOCUMENTO",   "TA_TIPOVEHICULO",    "TA_USUARIOS",
        "V_TA_BANCOS",       "V_TA_CAJAS",        "V_TA_CATEGORIA",     "V_TA_COLORES",       "V_TA_CPRA_VTA",
        "V_TA_CPRA_VTADIAS", "V_TA_DEPOSITO",     "V_TA_FAMILIAS",      "V_TA_INPUT_COMPRAS", "V_TA_INPUT_VENTAS",
        "V_TA_MOTIVOCPRA",   "V_TA_MOTIVOVTA",    "V_TA_MOTIVOSTOCK",   "V_TA_PERCEPCION",    "V_TA_ORIGEN",
        "V_TA_RUBROS",       "V_TA_STATUS",       "V_TA_LABORES",       "V_TA_TECNICOS",      "V_TA_UNIDAD",
        "V_TA_UNIDADNEGOCIO", "V_TA_VENDEDORES"}},
      {Categoria::Configuracion, {"TA_CONFIGURACION"}},
  };
  return c;
}

Categoria CategoriaDe(const std::string& tabla) {
  for (const auto& c : Categorias())
    for (const char* t : c.tablas)
      if (IgualSinCaso(tabla, t)) return c.categoria;
  return Categoria::Ninguna;
}

// The exclusion flag of a point of sale for the category; a Null flag is false.
const char* Bandera(Categoria c) {
  // A flag that is true excludes the point of sale. Configuracion has no flag, so every active
  // point receives it; Ninguna does not get this far, as PuntosDeVenta returns before.
  switch (c) {
    case Categoria::Articulos: return "OL_ExceptoArticulos";
    case Categoria::Precios: return "OL_ExceptoPrecios";
    case Categoria::Cuentas: return "OL_ExceptoCuentas";
    case Categoria::Tablas: return "OL_ExceptoTablas";
    default: return nullptr;
  }
}

struct PuntoDeVenta {
  std::string server, dbname, usuario, password, codigo, descripcion;
};

constexpr const char* kPuntosDeVenta =
    "SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO ";

// The active points of sale that receive the category, in CODIGO order.
std::vector<PuntoDeVenta> PuntosDeVenta(Categoria categoria, Pasos& p) {
  // The rows are copied to memory and the recordset is closed before any copy is served, so no
  // cursor stays open on the main connection during slow remote work.
  std::vector<PuntoDeVenta> r;
  if (categoria == Categoria::Ninguna) return r;
  DB_Dll& principal = gDbDll();
  ado::Recordset rs;
  p([&] { principal.AbrirRecordset(kPuntosDeVenta, rs); });
  p([&] {
    // The handler may choose to go on after a failed opening; the list is then empty instead of
    // raising a second error here.
    if (rs.State() != ado::adStateOpen) return;
    for (; !rs.Eof(); rs.MoveNext()) {
      if (const char* b = Bandera(categoria)) {
        const Variant v = rs(b).Value();
        if (!v.IsNull() && !v.IsEmpty() && v.ToBool()) continue;
      }
      auto texto = [&](const char* c) { return rs(c).Value().Texto(); };
      r.push_back({texto("Server"), texto("Dbname"), texto("Usuario"), texto("Password"), texto("Codigo"),
                   texto("Descripcion")});
    }
  });
  principal.CierraRecordset(rs);
  return r;
}

// ConectaBaseGrupo fills in an empty server, base or user but not an empty password, so the
// group's password has to be fetched and passed.
std::string ClaveGrupo() { return Ajuste("Grupo", "Clave"); }

int Manejador(const Error& e) { return TratamientoErroresGeneral(e); }

// One copy: connect, read its columns, run the step of the operation.
void Servir(Pasos& p, const std::string& tabla, long operacion, const std::string& condicion, const std::string& tipos,
            const std::string& servidor, const std::string& base, const std::string& usuario,
            const std::string& clave) {
  // Starts false so that a connection attempt that raises an error counts as not open.
  bool abierta = false;
  p([&] { abierta = ConectaBaseGrupo(servidor, base, usuario, clave); });
  if (!abierta || p.Salio()) return;  // reported by the connection itself
  DB_Dll& copia = gDbDllGrupo();
  std::string campos;
  p([&] { campos = VerificaCampos(tabla, copia, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", "OBSERVACIONES"); });
  if (p.Salio()) return;
  // Operations 1 and 2 share one path and 3 deletes. Another value connects and reads the columns
  // but changes no rows.
  if (operacion == 1 || operacion == 2)
    p([&] { ReplicaGrabar(copia, tabla, condicion, tipos, campos); });
  else if (operacion == 3)
    p([&] { ReplicaBorrar(copia, tabla, condicion, tipos); });
}

void SinConexion(const std::string& descripcion) {
  MsgBox("No se pudo conectar al Punto de ventas " + descripcion, vb::OKOnly | vb::Information, "Aviso al operador");
}

}  // namespace

// Values are appended as they come, so they must already be SQL literals. With key CODIGO, value
// 'A1' and Condicion "BAJA = 0" the text is " WHERE BAJA = 0 AND CODIGO = 'A1'"; without Condicion
// it is " WHERE CODIGO = 'A1'". Empty values are skipped.
CondicionFila ArmaCondicion(const Claves& claves, const std::array<std::string, 6>& valores,
                            const std::string& Condicion) {
  CondicionFila r;
  if (!Condicion.empty())
    r.texto = BuscarSinCaso(Condicion, "WHERE ") != std::string::npos ? Condicion : " WHERE " + Condicion;
  for (size_t i = 0; i < valores.size(); ++i) {
    if (valores[i].empty()) continue;
    // A value without a key column cannot narrow the statement, so the whole condition is marked
    // invalid and ReplicaTabla refuses to write with it.
    if (claves[i].empty()) r.valida = false;
    // The two spellings differ only in case, which SQL ignores.
    const char* conector = !r.texto.empty() ? " AND " : (i == 1 ? " Where " : " WHERE ");
    r.texto += conector + claves[i] + " = " + valores[i];
  }
  if (Trim(r.texto).empty()) r.valida = false;
  return r;
}

bool ReplicaEnGrupo(const std::string& Tabla) {
  const std::string tabla = QuitarMarcaAdmin(Tabla);
  // Anything other than exactly "0" turns the group off, and this comes before the exceptions
  // below.
  if (Cfg("GRP_Deshabilitado") != "0") return false;
  if (IgualSinCaso(tabla, "ma_cuentas_servicios")) return true;
  std::string lista;
  Cfg("GRP_Tablas", lista);
  if (Trim(lista).empty()) return false;
  // The bars make the search match whole names: "|CLIENTES|" is not found inside "|VT_CLIENTES|".
  // Only the leading bar is supplied, so the setting must close its last name with one.
  if (lista[0] != '|') lista = "|" + lista;
  // The two V_MV_ names are searched inside the table's name, so longer names containing them also
  // go to the group, listed or not, provided the list is not empty.
  return BuscarSinCaso(lista, "|" + tabla + "|") != std::string::npos ||
         BuscarSinCaso(tabla, "V_MV_STATUS") != std::string::npos ||
         BuscarSinCaso(tabla, "V_MV_CPTE") != std::string::npos;
}

bool ConectaBaseGrupo(std::string Servidor, std::string Base, std::string Usuario, std::string Password) {
  if (Servidor.empty()) Servidor = Cfg("GRP_Server");
  if (Base.empty()) Base = Cfg("GRP_Base");
  if (Usuario.empty()) Usuario = Cfg("GRP_User");
  DB_Dll& grupo = gDbDllGrupo();
  // The object is reused for each destination, so the previous connection is closed first. The
  // flag is lowered before that, and no failure from here on can leave it claiming an open
  // connection.
  if (grupo.gOpenFlag) {
    grupo.gOpenFlag = false;
    if (grupo.gCnn.State() == ado::adStateOpen) grupo.gCnn.Close();
  }
  // "SRV1:1433" becomes "SRV1"; without a colon, find gives npos and the whole text is kept.
  grupo.gServidor = Servidor.substr(0, Servidor.find(':'));
  grupo.gDBName = Base;
  grupo.gUsuario = Usuario;
  grupo.gUserPassWord = Password;
  grupo.OpenServerADODB(false, ado::adUseClient, "", true, true);
  return grupo.gOpenFlag;
}

void ReplicaTabla(const std::string& Tabla, long Operacion, const std::string& ValorClave1,
                  const std::string& ValorClave2, const std::string& ValorClave3, const std::string& ValorClave4,
                  const std::string& ValorClave5, const std::string& ValorClave6, const std::string& Condicion) {
  try {
    Pasos p(Manejador);
    const std::string tabla = QuitarMarcaAdmin(Tabla);
    const Claves claves = ClavesTabla(tabla);
    const CondicionFila condicion =
        ArmaCondicion(claves, {ValorClave1, ValorClave2, ValorClave3, ValorClave4, ValorClave5, ValorClave6}, Condicion);
    const std::vector<PuntoDeVenta> puntos = PuntosDeVenta(CategoriaDe(tabla), p);
    bool grupo = false;
    p([&] { grupo = ReplicaEnGrupo(tabla); });
    if (p.Salio()) return;

    // A statement without a complete condition would change other rows of every copy.
    const bool escribe = Operacion >= 1 && Operacion <= 3;
    // Checked before the first connection, so a refused change reaches no copy at all. A table
    // with no destination passes without a warning.
    if (escribe && !condicion.valida && (!puntos.empty() || grupo)) {
      AvisaSinClave(tabla, "");
      return;
    }

    for (const PuntoDeVenta& pv : puntos) {
      // Without a server or a database of its own the copy would be tested or served on
      // another database than the one the row names.
      const std::string servidor = ServidorSinPuerto(Trim(pv.server));
      if (servidor.empty() || Trim(pv.dbname).empty()) {
        SinConexion(pv.descripcion);
        continue;
      }
      bool conectado = false;
      // This connection only tests that the point answers. One that does not is reported and
      // skipped, and the others are still served.
      p([&] { conectado = ConectarBaseRemota(pv.server, pv.dbname, pv.usuario, pv.password, pv.codigo, Variant("")); });
      if (p.Salio()) return;
      if (!conectado) {
        SinConexion(pv.descripcion);
        continue;
      }
      // The test connection is closed at once, because Servir opens its own through gDbDllGrupo.
      p([&] {
        DB_Dll& remota = gDbDllRemota();
        remota.gOpenFlag = false;
        if (remota.gCnn.State() == ado::adStateOpen) remota.gCnn.Close();
      });
      // Served on exactly what was tested (an empty user still takes GRP_User).
      Servir(p, tabla, Operacion, condicion.texto, "111", servidor, Trim(pv.dbname), Trim(pv.usuario),
             Trim(pv.password));
      // Leaving here also skips the remaining points and the group.
      if (p.Salio()) return;
    }

    if (grupo) {
      std::string tipos, servidor, base, usuario;
      p([&] {
        tipos = Cfg("GRP_Tipos");
        servidor = Cfg("GRP_Server");
        base = Cfg("GRP_Base");
        usuario = Cfg("GRP_User");
      });
      if (p.Salio()) return;
      Servir(p, tabla, Operacion, condicion.texto, tipos, servidor, base, usuario, ClaveGrupo());
    }
  } catch (const Interrupcion&) {
    // An interruption must go on up to the caller; without this clause, placed before the general
    // one, it would be swallowed as an ordinary error.
    throw;
  } catch (...) {
    // Nothing reaches the caller, whose own change has already been saved.
    TratamientoErroresGeneral(ErrorActual(std::current_exception()));
  }
}

}  // namespace kes::ModNegocio
