#include "tasks/quor_trans.h"

#include <array>

#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "startup/cfg.h"
#include "startup/formato.h"

namespace kes::QuorTrans {

namespace {

constexpr long kTimeOutSAT = 360;

// How a task column is copied.
enum class Copia { Valor, Booleano };

struct ColumnaTarea {
  const char* nombre;
  Copia copia;
};

// The task columns kept in step, in the order they are written. IDTAREA comes first and is
// written from the code, not from the main row.
constexpr std::array<ColumnaTarea, 12> kColumnasTarea{{
    {"Descripcion", Copia::Valor},
    {"HorasEstimadas", Copia::Valor},
    {"ValorHora", Copia::Valor},
    {"modificavalor", Copia::Booleano},
    {"Exento", Copia::Booleano},
    {"IdTecnico", Copia::Valor},
    {"pidedatosadic", Copia::Booleano},
    {"TasaIVA", Copia::Valor},
    {"descripcionadicional", Copia::Valor},
    {"Segundos", Copia::Valor},
    {"VALORCOSTO", Copia::Valor},
    {"HabilitarPara", Copia::Valor},
}};

// The value written for a column of the main row. Nulls become empty texts, except in a
// column that takes no text, where an empty text would be refused: there Null stays Null.
// A flag reads false only as ValorBooleano's false words; a Null flag is False.
Variant ValorCopiado(const ado::Field& origen, const ado::Field& destino, Copia copia) {
  const Variant& v = origen.Value();
  if (copia == Copia::Booleano) {
    if (v.IsNull() || v.IsEmpty()) return Variant(false);
    return Variant(ValorBooleano(gUtilesComunes().ValorSinNulo(v).ToText(), true));
  }
  if (v.IsNull() && !ADOText(destino.Type())) return Variant::Null();
  return gUtilesComunes().ValorSinNulo(v);
}

}  // namespace

void ConectarSAT() {
  ConectadoSAT = false;
  const std::string servidor = Trim(Cfg("SAT_Servidor"));
  if (servidor.empty()) return;

  DB_Dll& sat = gDbDllSat();
  sat.gProveedor = gDbDll().gProveedor;
  sat.gServidor = servidor;
  sat.gDBName = Trim(Cfg("SAT_BaseDeDatos"));
  sat.gUsuario = Trim(Cfg("SAT_Usuario"));
  sat.gUserPassWord = Trim(Cfg("SAT_Password"));
  sat.OpenServerADODB(false, ado::adUseClient, "", false, true);

  if (sat.gOpenFlag) {
    sat.gCnn.SetCommandTimeout(kTimeOutSAT);
    ConectadoSAT = true;
  } else {
    MsgBox("No se pudo conectar a la Base de Datos S.A.T., por favor, verifique la configuración del Sistema...",
           vb::OKOnly | vb::Critical, "Aviso al Operador");
  }
}

void TransfiereTareaSAT(const std::string& IdTarea, bool /*CodigoExacto*/) {
  DB_Dll& principal = gDbDll();
  DB_Dll& sat = gDbDllSat();
  const std::string codigo = gUtilesComunes().RellenaCodigo(Trim(IdTarea), 4);
  ado::Recordset rs, rsSat;
  bool sinTarea = false;

  Pasos p(TratamientoErroresGeneralEn("TransfiereTareaSAT"));
  p([&] { principal.AbrirRecordset("Select * from v_ta_labores where IdTarea = " + Entrecomillar(codigo), rs); });
  p([&] { sinTarea = rs.Eof(); });
  if (sinTarea || p.Salio()) return;

  p([&] {
    sat.AbrirRecordset("Select * from V_TA_LABORES where IDTAREA = " + Entrecomillar(codigo), rsSat, sat.gCnn,
                       ado::adOpenDynamic, ado::adLockOptimistic);
  });
  p([&] {
    if (rsSat.Eof()) rsSat.AddNew();
  });
  p([&] { rsSat("IDTAREA") = Variant(codigo); });
  for (const ColumnaTarea& c : kColumnasTarea)
    p([&] { rsSat(c.nombre) = ValorCopiado(rs(c.nombre), rsSat(c.nombre), c.copia); });
  p([&] { rsSat.Update(); });
  // Leaving early drops the pending edit with the record set.
  sat.CierraRecordset(rsSat);
}

void TransfiereUnidadNegocioSAT(const std::string& Codigo, bool CodigoExacto) {
  DB_Dll& principal = gDbDll();
  DB_Dll& sat = gDbDllSat();
  const std::string codigo = gUtilesComunes().RellenaCodigo(Codigo, 4);
  ado::Recordset rs, rsSat;
  bool sinUnidad = false;
  bool nueva = false;
  std::string descripcion;

  Pasos p(TratamientoErroresGeneralEn("TransfiereUnidadNegocioSAT"));
  p([&] {
    std::string sql = CodigoExacto
                          ? "SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=" + Entrecomillar(codigo)
                          : "SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(RTRIM(CODIGO))=" + Entrecomillar(Trim(Codigo));
    principal.AbrirRecordset(sql, rs);
  });
  p([&] { sinUnidad = rs.Eof(); });
  if (sinUnidad || p.Salio()) return;
  p([&] { descripcion = gUtilesComunes().ValorSinNulo(rs("Descripcion").Value()).ToText(); });

  p([&] {
    sat.AbrirRecordset("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=" + Entrecomillar(codigo), rsSat, sat.gCnn,
                       ado::adOpenDynamic, ado::adLockOptimistic);
  });
  p([&] { nueva = rsSat.Eof(); });
  if (nueva) {
    p([&] { rsSat.AddNew(); });
    p([&] { rsSat("Codigo") = Variant(codigo); });
    p([&] { rsSat("Descripcion") = Variant(descripcion); });
    p([&] { rsSat.Update(); });
  }
  sat.CierraRecordset(rsSat);
}

}  // namespace kes::QuorTrans
