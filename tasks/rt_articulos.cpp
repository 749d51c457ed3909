#include "tasks/rt_articulos.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/fecha.h"
#include "common/mensajes.h"
#include "common/ui/controles.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "pricing/cls_totales.h"
#include "pricing/stock.h"
#include "startup/formato.h"

namespace kes::RT_ARTICULOS {

namespace {

constexpr int kLargoTarea = 4;
constexpr int kLargoArticulo = 25;
constexpr const char* kRutina = "RecalculaCostoArticulos";

// Why an article keeps its stored cost.
constexpr const char* kSinEquivalencia = "un insumo no tiene equivalencia de unidad informada";
constexpr const char* kInsumoInexistente = "un insumo no existe";

struct Articulo {
  std::string clave;           // quoted key of the sub-queries
  std::optional<std::string> motivo;  // set: the cost is not written
};

Money ParteTareas(const Articulo& a) {
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  Money parte;
  db.AbrirRecordset("SELECT V_MA_INSUMOSTAREAS.*, V_TA_Labores.ValorCosto AS ValorCosto "
                    "FROM V_MA_INSUMOSTAREAS INNER JOIN V_TA_Labores ON V_MA_INSUMOSTAREAS.IdTarea = V_TA_Labores.IdTarea "
                    "WHERE V_MA_INSUMOSTAREAS.IDARTICULO = " + a.clave,
                    rs);
  while (!rs.Eof()) {
    Money minutos = rs("Minutos").Value().ToMoney();
    const int16_t segundos = rs("Segundos").Value().ToInteger();
    const Money horas = HorasDeMinutos(minutos, segundos);
    parte = parte + horas * rs("VALORCOSTO").Value().ToMoney();
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return parte;
}

Money ParteInsumos(clsTotales& totales, const std::string& Moneda, Articulo& a) {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs;
  Money parte;
  db.AbrirRecordset("SELECT V_MA_INSUMOS.*, V_MA_ARTICULOS.COSTO AS COSTO , (SELECT V_MA_ARTICULOS.IDUNIDAD FROM "
                    "V_MA_ARTICULOS WHERE IDARTICULO = V_MA_INSUMOS.IDARTICULOINSUMO) AS IDUNIDAD_BASE "
                    "FROM V_MA_INSUMOS INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOS.IDARTICULO = V_MA_ARTICULOS.IDARTICULO "
                    "WHERE V_MA_INSUMOS.IDARTICULO = " + a.clave,
                    rs);
  auto costo = [&](const std::string& insumo) {
    std::string codigo = insumo, fecha = Fecha::Hoy().TextoLargo(), moneda = Moneda;
    int16_t clase = 0;
    return totales.ImporteLista(std::string(), clase, codigo, false, Money(), "V", 0.0, fecha, 0.0, moneda);
  };
  while (!rs.Eof()) {
    const std::string insumo = Trim(rs("IdArticuloInsumo").Value().Texto());
    const std::string unidad = Trim(u.ValorSinNulo(rs("IdUnidadInsumo").Value()).ToText());
    const Variant base = rs("IDUNIDAD_BASE").Value();
    Money precio;
    if (base.IsNull() && !db.ExisteEnTabla("V_MA_ARTICULOS", insumo, "IdArticulo")) {
      a.motivo = kInsumoInexistente;
      costo(insumo);  // shows the lookup's own message
    } else if (unidad != Trim(u.ValorSinNulo(base).ToText())) {
      std::string operador, unidadBase;
      double coeficiente = 0;
      bool sinUnidad = false;
      if (!Stock::IdArticuloTieneEquivalencias(insumo, unidad, operador, unidadBase, coeficiente, sinUnidad)) {
        MsgBox("No tiene equivalencia informada", vb::OKOnly + vb::Information, "ATENCION");
        a.motivo = kSinEquivalencia;
      } else {
        precio = Stock::AplicaEquivalencia(costo(insumo), operador, coeficiente);
      }
    } else {
      precio = costo(insumo);
    }
    const Money importe = Money::FromDouble(rs("Cantidad").Value().ToDouble() * precio.ToDouble());
    parte = u.TextoAMoneda(FmtMoneda(Variant(parte + importe).ToText(), decimales::Configurados, false));
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return parte;
}

}  // namespace

Money HorasDeMinutos(Money& Minutos, int16_t Segundos) {
  Minutos = Minutos + Money::FromDouble(Segundos / 60.0);
  return Money::FromDouble(Minutos.ToDouble() / 60);
}

ResultadoPase RecalculaCostoArticulos(ui::ProgressBar& PBActualizando, const std::string& IdTarea,
                                      const std::string& Moneda) {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  const std::string tarea = u.RellenaCodigo(Trim(IdTarea), kLargoTarea);
  ado::Recordset rs;
  db.AbrirRecordset("SELECT v_ma_insumostareas.*, V_MA_ARTICULOS.DESCRIPCION AS Descripcion, V_MA_ARTICULOS.COSTO AS "
                    "Costo FROM V_MA_INSUMOSTAREAS INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOSTAREAS.IdArticulo = "
                    "V_MA_Articulos.IDARTICULO where V_MA_INSUMOSTAREAS.idTAREA = " +
                        Entrecomillar(tarea) + " and v_ma_articulos.ActualizaCosto = 1",
                    rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  PBActualizando.Min(0);
  PBActualizando.Max(100);
  if (rs.State() != ado::adStateOpen || rs.Eof()) {
    db.CierraRecordset(rs);
    return {};
  }

  // Every new cost first, with the lookups' boxes and the error dialog, no transaction open.
  std::optional<clsTotales> totales;
  const double filas = rs.RecordCount();
  std::vector<FilaPase> cambios;
  std::vector<std::string> sinCambio;
  for (double i = 1; !rs.Eof(); ++i) {
    PBActualizando.Value(std::floor(i * 100 / filas));
    const std::string idArticulo = Trim(rs("IdArticulo").Value().Texto());
    // Each article on its own: a failure leaves its cost as it was and the others go on.
    try {
      if (!totales) totales.emplace();
      const std::string codigo = u.RellenaCodigo(idArticulo, kLargoArticulo);
      Articulo a{db.SQLValue(codigo, "'").ToText(), std::nullopt};
      Money total = ParteTareas(a);
      total = total + ParteInsumos(*totales, Moneda, a);
      if (a.motivo) {
        const std::string linea = idArticulo + ": " + *a.motivo;
        if (std::find(sinCambio.begin(), sinCambio.end(), linea) == sinCambio.end()) sinCambio.push_back(linea);
      } else {
        const std::string sql = "update v_ma_articulos set Costo = " + db.SQLValue(total, "@").ToText() +
                                " where idarticulo = " + Entrecomillar(codigo);
        cambios.push_back({idArticulo, [&db, sql] {
          std::string texto = sql;  // the call rewrites its text
          db.EjecutaConsultaSQL(texto);
        }});
      }
    } catch (const Error& e) {
      u.ManejaError(e, vb::OKOnly + vb::Critical, std::string(kRutina) + " - " + idArticulo);
    }
    rs.MoveNext();
  }
  db.CierraRecordset(rs);

  // Then all of them in one transaction, and the report after it.
  ResultadoPase r = EscribirPase(db, cambios);
  if (!r.deshecho && !sinCambio.empty()) {
    std::string lista;
    for (const std::string& s : sinCambio) lista += "\n" + s;
    MsgBox("Los siguientes artículos conservan su costo anterior:" + lista, vb::OKOnly + vb::Information, "ATENCION");
  }
  return r;
}

}  // namespace kes::RT_ARTICULOS
