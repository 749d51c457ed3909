/*
 * Works out new costs for the recipe articles of a task and then writes them as one batch.
 * RecalculaCostoArticulos walks the articles; for each, ParteTareas adds up the work and
 * ParteInsumos the inputs, and the sum becomes an update that is held in a list, not run.
 * ParteInsumos can set a reason on the Articulo, which replaces the update with a line of the
 * closing box. Consultas remembers lookups for the whole pass, and its CuentaCajas stands in as
 * the message service to tell which lookups showed a box. EscribirPase gets the held updates once
 * the reading is over.
 */
#include "tasks/rt_articulos.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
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

// One recipe while its cost is worked out. ParteInsumos goes on through the remaining rows after
// setting motivo, so with several problems the last one is reported.
struct Articulo {
  std::string clave;           // quoted key of the sub-queries
  std::optional<std::string> motivo;  // set: the cost is not written
};

// Sums hours times hourly cost over every task of the recipe, not just the task the pass was asked
// for. The inner join leaves out rows whose task is not in V_TA_Labores.
Money ParteTareas(const Articulo& a) {
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  Money parte;
  db.AbrirRecordset("SELECT V_MA_INSUMOSTAREAS.*, V_TA_Labores.ValorCosto AS ValorCosto "
                    "FROM V_MA_INSUMOSTAREAS INNER JOIN V_TA_Labores ON V_MA_INSUMOSTAREAS.IdTarea = V_TA_Labores.IdTarea "
                    "WHERE V_MA_INSUMOSTAREAS.IDARTICULO = " + a.clave,
                    rs);
  while (!rs.Eof()) {
    // A local of its own, because HorasDeMinutos changes its first argument.
    Money minutos = rs("Minutos").Value().ToMoney();
    const int16_t segundos = rs("Segundos").Value().ToInteger();
    const Money horas = HorasDeMinutos(minutos, segundos);
    parte = parte + horas * rs("VALORCOSTO").Value().ToMoney();
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return parte;
}

// Passes every box on to the service in place and counts them, while a pass lasts.
class CuentaCajas : public ServicioMensajes {
 public:
  // Takes the place of the current service on construction; the destructor puts that one back,
  // also when an exception ends the pass.
  CuentaCajas() : previo_(SetServicioMensajes(this)) {}
  ~CuentaCajas() override { SetServicioMensajes(previo_); }
  // A copy's destructor would put the previous service back while the first object is still
  // counting.
  CuentaCajas(const CuentaCajas&) = delete;
  CuentaCajas& operator=(const CuentaCajas&) = delete;
  int MsgBox(const std::string& prompt, int estilo, const std::string& titulo) override {
    ++cajas;
    // Without this detour Mensajes() would lead back to this object and the call would never end.
    // Its destructor resumes the counting even if the box throws.
    Desviar d(*this);
    return Mensajes().MsgBox(prompt, estilo, titulo);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& titulo,
                                      const std::string& defecto, bool oculto) override {
    ++cajas;
    Desviar d(*this);
    return Mensajes().InputBox(prompt, titulo, defecto, oculto);
  }
  long cajas = 0;

 private:
  // The service in place answers the box; this one comes back after it.
  struct Desviar {
    explicit Desviar(CuentaCajas& c) : c_(c) { SetServicioMensajes(c_.previo_); }
    ~Desviar() { SetServicioMensajes(&c_); }
    CuentaCajas& c_;
  };
  ServicioMensajes* previo_;
};

// What a pass has looked up already: every recipe that uses an input asks for its cost and
// its unit equivalence again. A lookup is kept only when it showed no box, so a failing one
// is asked (and shown) again at each use, as before.
struct Consultas {
  CuentaCajas cajas;
  // The currency is left out of the key because it is the same for the whole pass. The date is in
  // it, so a pass that crosses midnight looks the price up again.
  std::map<std::pair<std::string, std::string>, Money> costos;  // by input and date
  struct Equivalencia {
    bool tiene = false;
    std::string operador, unidadBase;
    double coeficiente = 0;
    bool sinUnidad = false;
  };
  std::map<std::pair<std::string, std::string>, Equivalencia> equivalencias;  // by input and unit
};

Money ParteInsumos(clsTotales& totales, const std::string& Moneda, Articulo& a, Consultas& ya) {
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
    // The call works on these copies, so the caller's Moneda and the key keep their values
    // whatever it does with its arguments.
    std::string codigo = insumo, fecha = Fecha::Hoy().TextoLargo(), moneda = Moneda;
    const auto clave = std::pair{insumo, fecha};
    if (auto it = ya.costos.find(clave); it != ya.costos.end()) return it->second;
    int16_t clase = 0;
    const long cajas = ya.cajas.cajas;
    const Money m = totales.ImporteLista(std::string(), clase, codigo, false, Money(), "V", 0.0, fecha, 0.0, moneda);
    // An equal count means no box was shown. An exception leaves before this line, so a failed
    // lookup is not kept either.
    if (ya.cajas.cajas == cajas) ya.costos.emplace(clave, m);
    return m;
  };
  auto equivalencia = [&](const std::string& insumo, const std::string& unidad) {
    const auto clave = std::pair{insumo, unidad};
    if (auto it = ya.equivalencias.find(clave); it != ya.equivalencias.end()) return it->second;
    Consultas::Equivalencia e;
    const long cajas = ya.cajas.cajas;
    e.tiene = Stock::IdArticuloTieneEquivalencias(insumo, unidad, e.operador, e.unidadBase, e.coeficiente, e.sinUnidad);
    // A missing equivalence found without a box is kept too; the loop below shows its own notice,
    // so that still appears for each row.
    if (ya.cajas.cajas == cajas) ya.equivalencias.emplace(clave, e);
    return e;
  };
  while (!rs.Eof()) {
    const std::string insumo = Trim(rs("IdArticuloInsumo").Value().Texto());
    const std::string unidad = Trim(u.ValorSinNulo(rs("IdUnidadInsumo").Value()).ToText());
    const Variant base = rs("IDUNIDAD_BASE").Value();
    Money precio;
    // The sub-query gives Null both for a missing input and for one without a unit; the second
    // query tells them apart and runs only on Null.
    if (base.IsNull() && !db.ExisteEnTabla("V_MA_ARTICULOS", insumo, "IdArticulo")) {
      a.motivo = kInsumoInexistente;
      costo(insumo);  // shows the lookup's own message
    } else if (unidad != Trim(u.ValorSinNulo(base).ToText())) {
      const Consultas::Equivalencia e = equivalencia(insumo, unidad);
      if (!e.tiene) {
        MsgBox("No tiene equivalencia informada", vb::OKOnly + vb::Information, "ATENCION");
        a.motivo = kSinEquivalencia;
      } else {
        precio = Stock::AplicaEquivalencia(costo(insumo), e.operador, e.coeficiente);
      }
    } else {
      precio = costo(insumo);
    }
    const Money importe = Money::FromDouble(rs("Cantidad").Value().ToDouble() * precio.ToDouble());
    // The running total is cut to the configured decimals after each row, not once at the end:
    // with two decimals, three amounts of 0.004 add up to 0.00, not 0.01.
    parte = u.TextoAMoneda(FmtMoneda(Variant(parte + importe).ToText(), decimales::Configurados, false));
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return parte;
}

}  // namespace

// Dividing by 60.0 keeps the fraction that integer division would lose: 1 minute and 30 seconds
// sets Minutos to 1.5 and returns 0.025.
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
  // With no articles it leaves before the message service is replaced, and returns an empty
  // result.
  if (rs.State() != ado::adStateOpen || rs.Eof()) {
    db.CierraRecordset(rs);
    return {};
  }

  // Every new cost first, with the lookups' boxes and the error dialog, no transaction open.
  std::optional<clsTotales> totales;
  Consultas ya;
  const double filas = rs.RecordCount();
  std::vector<FilaPase> cambios;
  std::vector<std::string> sinCambio;
  for (double i = 1; !rs.Eof(); ++i) {
    // Set before the article is worked out: with 3 rows the bar shows 33, 66 and 100, the last
    // while the third is still being computed.
    PBActualizando.Value(std::floor(i * 100 / filas));
    const std::string idArticulo = Trim(rs("IdArticulo").Value().Texto());
    // Each article on its own: a failure leaves its cost as it was and the others go on.
    try {
      // Created inside the try, so a failure here is reported for this article and the next one
      // tries again.
      if (!totales) totales.emplace();
      const std::string codigo = u.RellenaCodigo(idArticulo, kLargoArticulo);
      Articulo a{db.SQLValue(codigo, "'").ToText(), std::nullopt};
      Money total = ParteTareas(a);
      total = total + ParteInsumos(*totales, Moneda, a, ya);
      if (a.motivo) {
        const std::string linea = idArticulo + ": " + *a.motivo;
        // The query gives an article once per recipe row that names the task, so the same line
        // could come up twice.
        if (std::find(sinCambio.begin(), sinCambio.end(), linea) == sinCambio.end()) sinCambio.push_back(linea);
      } else {
        const std::string sql = "update v_ma_articulos set Costo = " + db.SQLValue(total, "@").ToText() +
                                " where idarticulo = " + Entrecomillar(codigo);
        // The update runs after this iteration has ended, so the text is captured by value.
        cambios.push_back({idArticulo, [&db, sql] {
          std::string texto = sql;  // the call rewrites its text
          db.EjecutaConsultaSQL(texto);
        }});
      }
    } catch (const Error& e) {
      u.ManejaError(e, vb::OKOnly + vb::Critical, std::string(kRutina) + " - " + idArticulo);
    }
    // Outside the try, so that a failed article is also passed over; otherwise the loop would stay
    // on it.
    rs.MoveNext();
  }
  db.CierraRecordset(rs);

  // Then all of them in one transaction, and the report after it.
  ResultadoPase r = EscribirPase(db, cambios);
  // After an undone write every article keeps its old cost, so a list of only some of them would
  // mislead.
  if (!r.deshecho && !sinCambio.empty()) {
    std::string lista;
    for (const std::string& s : sinCambio) lista += "\n" + s;
    MsgBox("Los siguientes artículos conservan su costo anterior:" + lista, vb::OKOnly + vb::Information, "ATENCION");
  }
  return r;
}

}  // namespace kes::RT_ARTICULOS
