// 200 calls of the totals dialog's CalcularTotales(True, True) on a sale whose other-concepts
// grid holds 2,000 rows, 20 of them card surcharges, against the same text reads and money
// steps in a plain loop over a vector of texts. Every iteration times both sides, and the
// three configuration reads of each call alone, so the ratios (`relacion`, and
// `relacion_cfg` against the floor plus those reads) are taken under the same load.
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "bench/base_demo.h"
#include "common/regional.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "pricing/frm_mv_ventas.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

using namespace kes;

namespace {

constexpr int kLlamadas = 200;
constexpr long kFilas = 2000;
using Fila = std::array<std::string, 3>;

Fila FilaConcepto(long i) {
  if (i % 100 == 0) return {"Recargo", std::to_string(i % 7 + 10) + ",25", std::to_string(i % 7 + 12) + ",40"};
  return {"Concepto " + std::to_string(i), std::to_string(i % 50) + ",10", std::to_string(i % 50) + ",12"};
}

// The demo database, the sales form's grid and a sale of three rates with tab and general
// discounts and an advance.
struct Documento : bench::BaseDemo {
  std::vector<Fila> filas;
  totales::FrmMvVentasTotales f;

  Documento() : BaseDemo("totales_dialogo") {
    FijarRegionalArgentina();
    gCantidadDecimales = "2";
    ui::MSFlexGrid& g = gFrmMvVentas().MSFlexGrid3;
    g.Cols(3);
    g.Rows(kFilas + 1);
    for (long i = 1; i <= kFilas; ++i) {
      filas.push_back(FilaConcepto(i));
      for (long k = 0; k < 3; ++k) g.TextMatrix(i, k, filas.back()[static_cast<size_t>(k)]);
    }
    f.Load();
    f.pAlicIVA = "21";
    f.pAlicIVARec = "10,5";
    f.pAlicIVA2 = "10,5";
    f.pAlicIVA3 = "27";
    f.pNetoGravado = Money::FromLong(30000);
    f.pNetoGravado1 = Money::FromLong(15000);
    f.pNetoGravado2 = Money::FromLong(10000);
    f.pNetoGravado3 = Money::FromLong(5000);
    f.pNetoNoGravado = Money::FromLong(2000);
    f.pNetoGravadoServicios = Money::FromLong(8000);
    f.pNetoGravadoInsumos = Money::FromLong(22000);
    f.pParcial = Money::FromLong(32000);
    f.pDescuento1 = 5;
    f.pDescuento2 = 2.5;
    f.pDescuento = 10;
    f.pImporteFCAnticipo = Money::FromLong(300);
  }
  ~Documento() {
    f.Unload();
    LiberarFrmMvVentas();
  }
};

// The floor: the grid's texts compared and read, the rate and the summed fields read, the
// percentages, products and VAT of the steps, and the field texts made, over plain vectors.
[[gnu::noinline]] Money Piso(const Documento& d, std::vector<std::string>& textos) {
  const UtilesComunes& u = gUtilesComunes();
  const auto& f = d.f;
  Money total;
  for (int llamada = 0; llamada < kLlamadas; ++llamada) {
    textos.clear();
    const double tasa = u.TextoAMoneda(totales::TextoPlano(u.TextoAMoneda("21"))).ToDouble();
    Money recargo, recargoNeto;
    for (const Fila& r : d.filas)
      if (IgualSinCaso(r[0], "Recargo")) {
        recargo += u.TextoAMoneda(r[2]);
        recargoNeto += u.TextoAMoneda(r[1]);
      }
    Money parcial = f.pParcial - totales::PorcentajeDe(f.pNetoGravadoServicios, f.pDescuento1) -
                    totales::PorcentajeDe(f.pNetoGravadoInsumos, f.pDescuento2);
    const Money dto = totales::PorcentajeDe(parcial, f.pDescuento);
    Money neto = f.pNetoGravado - recargoNeto - totales::PorcentajeDe(f.pNetoGravadoServicios, f.pDescuento1) -
                 totales::PorcentajeDe(f.pNetoGravadoInsumos, f.pDescuento2);
    neto -= totales::PorcentajeDe(neto, f.pDescuento) + f.pImporteFCAnticipo;
    const Money suma = f.pNetoGravado1 + f.pNetoGravado2 + f.pNetoGravado3;
    Money iva;
    for (const auto& [n, t] : {std::pair{f.pNetoGravado1, f.pAlicIVA}, std::pair{f.pNetoGravado2, f.pAlicIVA2},
                               std::pair{f.pNetoGravado3, f.pAlicIVA3}, std::pair{neto, f.pAlicIVARec}}) {
      const Money base = neto.Proporcion(n, suma);
      iva += Money::FromDouble(totales::ProductoMoneda(base, u.TextoAMoneda(t)).ToDouble() / 100);
      textos.push_back(totales::TextoPlano(iva));
    }
    neto += recargoNeto;
    for (const Money m : {parcial, dto, neto, f.pNetoNoGravado, iva, recargo, f.pImporteFCAnticipo})
      for (int k = 0; k < 4; ++k) textos.push_back(totales::TextoFmt(m));
    total = Money();
    for (size_t k = 0; k < 11; ++k) total += u.TextoAMoneda(textos[k % textos.size()]);
    benchmark::DoNotOptimize(tasa);
  }
  return total;
}

// The three configuration reads each call makes, which the floor leaves out.
[[gnu::noinline]] void LeerConfiguracion() {
  for (int llamada = 0; llamada < kLlamadas; ++llamada)
    for (const char* clave : {"PIVA", "cfgRecargoTJTSinIVA", "UsaMultiplesDescuentosCompras"})
      benchmark::DoNotOptimize(Cfg(clave));
}

[[gnu::noinline]] void Calcular(Documento& d) {
  for (int llamada = 0; llamada < kLlamadas; ++llamada) d.f.CalcularTotales(true, true);
}

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CalcularTotales(benchmark::State& state) {
  using reloj = std::chrono::steady_clock;
  Documento d;  // made per run: its forms go before the QApplication
  std::vector<std::string> textos;
  double piso = 0, cfg = 0, calculo = 0;
  for (auto _ : state) {
    auto t0 = reloj::now();
    benchmark::DoNotOptimize(Piso(d, textos));
    piso += Segundos(reloj::now() - t0);
    t0 = reloj::now();
    LeerConfiguracion();
    cfg += Segundos(reloj::now() - t0);
    t0 = reloj::now();
    Calcular(d);
    const double t = Segundos(reloj::now() - t0);
    calculo += t;
    state.SetIterationTime(t);
  }
  state.counters["piso_ms"] = benchmark::Counter(piso * 1000, benchmark::Counter::kAvgIterations);
  state.counters["cfg_ms"] = benchmark::Counter(cfg * 1000, benchmark::Counter::kAvgIterations);
  state.counters["relacion"] = piso > 0 ? calculo / piso : 0;
  // Against the floor with the configuration reads added.
  state.counters["relacion_cfg"] = piso + cfg > 0 ? calculo / (piso + cfg) : 0;
}

BENCHMARK(BM_CalcularTotales)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
