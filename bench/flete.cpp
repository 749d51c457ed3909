// Freight-tariff cost recalculation of 1,000 and 10,000 articles on one tariff each (one
// price-list row per article, half of them with a supplier that has discounts), through the
// master-tables form's RecalcularCostosTarifaFlete with the question answered by a script and
// the notice drawn offscreen, against one set-based pass that computes the same insurance,
// freight, discounts and costs (one UPDATE of the articles, its mirror on the price rows and one
// INSERT ... SELECT of the history rows, in one transaction). Every iteration starts from the
// same stored values, so every article changes in every step it takes part in (the third only
// for the articles with a supplier); the two ways are checked to agree before they are timed.
// The amounts are exact at three decimals, so no rounding tie can tell the two apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/base_demo.h"
#include "common/mensajes.h"
#include "common/ui/ayuda_controles.h"
#include "common/programa.h"
#include "common/regional.h"
#include "startup/estado.h"
#include "tables/frm_tablas.h"

using namespace kes;

namespace {

constexpr int kPequena = 1000, kGrande = 10000;

std::string Tarifa(long articulos) { return articulos == kGrande ? "  BG" : "  BP"; }

struct Formulario : frmTablas {
  using frmTablas::RecalcularCostosTarifaFlete;
};

// The demo database with a bench tariff of each size, its articles and one supplier.
struct Base : bench::BaseDemo {
  Base() : BaseDemo("flete") {
    FijarRegionalArgentina();
    ado::Connection cn = gDbDll().gCnn;
    cn.Execute("INSERT INTO V_TA_TARIFAFLETE (IdTarifaFlete, Descripcion, Importe, Tipo) VALUES "
               "('  BP', 'Banco chica', 15, 'K'), ('  BG', 'Banco grande', 15, 'K')");
    cn.Execute("INSERT INTO MA_CUENTASADIC (Codigo, Dto1, Dto2, Dto3) VALUES ('    BS', 10, 5, 0)");
    cn.Execute("BEGIN");
    for (long n : {kPequena, kGrande}) {
      const std::string serie = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(n) + ") ";
      const std::string base = n == kGrande ? "800000" : "700000";
      cn.Execute(serie + "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, IdTarifaFlete, Precio1, "
                         "PorcSeguro, Kilos, M3, Impuestos, CuentaProveedor, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, "
                         "Dto7, Dto8, Dto9, Rec1, Rec2, Rec3) "
                         "SELECT printf('%25d', " + base + " + i), 'Flete ' || i, '  UN', '" + Tarifa(n) +
                         "', 1000 + i % 50 * 20, 2, 2 + i % 4, 0, 0, CASE WHEN i % 2 = 0 THEN '    BS' END, "
                         "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM n");
      cn.Execute(serie + "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, COSTO) "
                         "SELECT '   1', 'V', printf('%25d', " + base + " + i), 0 FROM n");
    }
    cn.Execute("COMMIT");
    programa::SetNombre("V_TA_CATALOGOS");
    // The connection is open already, so the start-up reads no parameter line: the table is set.
    gParametroAdicional = "V_TA_TarifaFlete";
  }

  // Every article of the tariff as before a run: what each step computes differs.
  static void Reiniciar(long articulos) {
    ado::Connection cn = gDbDll().gCnn;
    const std::string t = "'" + Tarifa(articulos) + "'";
    cn.Execute("BEGIN");
    const std::string d = "CASE WHEN CuentaProveedor IS NULL THEN 0 ELSE 1 END";
    cn.Execute("UPDATE V_MA_ARTICULOS SET Precio2 = 0, Precio3 = 0, Dto1 = " + d + ", Dto2 = " + d + ", Dto3 = " + d +
               ", Costo = 0 WHERE IdTarifaFlete = " + t);
    cn.Execute("UPDATE V_MA_PRECIOS SET PRECIO2 = 0, PRECIO3 = 0, Dto1 = 0, Dto2 = 0, Dto3 = 0, COSTO = 0 "
               "WHERE IDARTICULO IN (SELECT IdArticulo FROM V_MA_ARTICULOS WHERE IdTarifaFlete = " + t + ")");
    cn.Execute("DELETE FROM V_MV_PRECIOSHIS");
    cn.Execute("COMMIT");
  }

  // The set-based pass. Only steps whose values this data can reach are spelled out: the
  // period discounts Dto4 to Dto6 apply when today lies within a valid period.
  static void Conjunto(long articulos) {
    ado::Connection cn = gDbDll().gCnn;
    const std::string t = "'" + Tarifa(articulos) + "'";
    cn.Execute("BEGIN");
    cn.Execute(
        "UPDATE V_MA_ARTICULOS SET Precio3 = n.p3, Precio2 = n.p2, Dto1 = n.d1, Dto2 = n.d2, Dto3 = n.d3, "
        "DesdeTrigger = 1, Usuario = 'admin', Costo = round((Precio1 - Impuestos) * (1 - n.d1 / 100.0) * "
        "(1 - n.d2 / 100.0) * (1 - n.d3 / 100.0) * CASE WHEN FhDtoDesde <= date('now') AND FhDtoHasta >= "
        "date('now') AND FhDtoHasta >= FhDtoDesde THEN (1 - Dto4 / 100.0) * (1 - Dto5 / 100.0) * "
        "(1 - Dto6 / 100.0) ELSE 1 END * (1 - Dto7 / 100.0) * (1 - Dto8 / 100.0) * (1 - Dto9 / 100.0) * "
        "(1 + Rec1 / 100.0) * (1 + Rec2 / 100.0) * (1 + Rec3 / 100.0) + n.p2 + n.p3, 3) "
        "FROM (SELECT a.IdArticulo AS id, round(a.Precio1 * a.PorcSeguro / 100, 4) AS p3, "
        "round(COALESCE(t.Importe * CASE WHEN upper(t.Tipo) = 'M' THEN a.M3 ELSE a.Kilos END, 0), 4) AS p2, "
        "COALESCE(c.Dto1, a.Dto1) AS d1, COALESCE(c.Dto2, a.Dto2) AS d2, COALESCE(c.Dto3, a.Dto3) AS d3 "
        "FROM V_MA_ARTICULOS a LEFT JOIN V_TA_TARIFAFLETE t ON t.IdTarifaFlete = a.IdTarifaFlete "
        "LEFT JOIN MA_CUENTASADIC c ON c.Codigo = a.CuentaProveedor WHERE a.IdTarifaFlete = " + t + ") n "
        "WHERE V_MA_ARTICULOS.IdArticulo = n.id");
    cn.Execute("UPDATE V_MA_PRECIOS SET PRECIO3 = a.Precio3, PRECIO2 = a.Precio2, Dto1 = a.Dto1, Dto2 = a.Dto2, "
               "Dto3 = a.Dto3, COSTO = a.Costo, DesdeTrigger = 1 FROM V_MA_ARTICULOS a "
               "WHERE a.IdArticulo = V_MA_PRECIOS.IDARTICULO AND a.IdTarifaFlete = " + t);
    cn.Execute("INSERT INTO V_MV_PRECIOSHIS (FechaHora, IdArticulo, IdUnidad, Costo, Usuario, Observaciones) "
               "SELECT datetime('now'), IdArticulo, IdUnidad, Costo, 'admin', 'Variacion del importe de flete' "
               "FROM V_MA_ARTICULOS WHERE IdTarifaFlete = " + t);
    cn.Execute("COMMIT");
  }

  // Each article's new values and its price row's, and the number of history rows.
  static std::map<std::string, std::string> Estado(long articulos) {
    std::map<std::string, std::string> m;
    ado::Recordset rs = gDbDll().gCnn.Execute(
        "SELECT a.IdArticulo, printf('%.4f|%.4f|%g|%g|%g|%.4f|%.4f|%.4f', a.Precio3, a.Precio2, a.Dto1, a.Dto2, "
        "a.Dto3, a.Costo, p.PRECIO2, p.COSTO) FROM V_MA_ARTICULOS a JOIN V_MA_PRECIOS p ON p.IDARTICULO = "
        "a.IdArticulo WHERE a.IdTarifaFlete = '" + Tarifa(articulos) + "'");
    for (; !rs.Eof(); rs.MoveNext()) m[rs(0).Value().ToText()] = rs(1).Value().ToText();
    rs.Close();
    ado::Recordset h = gDbDll().gCnn.Execute("SELECT COUNT(*) FROM V_MV_PRECIOSHIS");
    m["historia"] = h(0).Value().ToText();
    h.Close();
    return m;
  }
};

Base& base() {
  static Base b;
  return b;
}

Formulario& forma() {
  static Formulario* f = [] {
    base();
    auto* nueva = new Formulario;
    nueva->Show();
    return nueva;
  }();
  return *f;
}

GuionMensajes& guion() {
  static GuionMensajes g;
  return g;
}

void Procedimiento(long articulos) {
  Formulario& f = forma();
  f.TxtFields(ui::gAyudaControles().IndicePorCampo("IdTarifaFlete", f.TxtFields)).Text(Tarifa(articulos));
  guion().Responder(vb::Yes);
  f.RecalcularCostosTarifaFlete();
}

bool Coinciden() {
  forma();
  for (long n : {kPequena, kGrande}) {
    Base::Reiniciar(n);
    Procedimiento(n);
    auto uno = Base::Estado(n);
    Base::Reiniciar(n);
    Base::Conjunto(n);
    auto otro = Base::Estado(n);
    size_t distintos = 0;
    for (auto& [k, v] : uno)
      if (otro[k] != v) {
        if (distintos++ < 3) std::printf("%s: %s / %s\n", k.c_str(), v.c_str(), otro[k].c_str());
      }
    std::printf("articles: %zu, history rows: %s, different: %zu, boxes: %zu\n", uno.size() - 1,
                uno["historia"].c_str(), distintos, guion().Cajas().size());
    if (distintos > 0 || uno.size() != static_cast<size_t>(n) + 1 || uno["historia"] != std::to_string(n))
      return false;
  }
  return guion().Cajas().size() == 2;  // the two questions, no other box
}

void BM_RecalcularCostosTarifaFlete(benchmark::State& state) {
  static const bool coinciden = Coinciden();
  if (!coinciden) {
    state.SkipWithError("the two calculations differ");
    return;
  }
  const long n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Base::Reiniciar(n);
    state.ResumeTiming();
    Procedimiento(n);
  }
  state.counters["articulos"] = static_cast<double>(n);
}

void BM_PasadaConjunto(benchmark::State& state) {
  const long n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Base::Reiniciar(n);
    state.ResumeTiming();
    Base::Conjunto(n);
  }
  state.counters["articulos"] = static_cast<double>(n);
}

BENCHMARK(BM_RecalcularCostosTarifaFlete)->Arg(kPequena)->Arg(kGrande)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PasadaConjunto)->Arg(kPequena)->Arg(kGrande)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
