// Filling the lookup dialog from VT_MA_ARTICULOS against reading the same rows through the
// record set alone. For each size the article table holds exactly that many rows, so both
// sides sort and read the same rows; the fill is timed from Load to the end of Unload,
// including the event turn that hands the rows to the view.
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/base_demo.h"
#include "bench/relacion.h"
#include "lookup/lib_frmcons3.h"

using namespace kes;

namespace {

const std::string kConsulta =
    "SELECT DESCRIPCION,IDARTICULO,Familia,PRECIO1,PRECIO2,Stock,PUNTOPEDIDO FROM VT_MA_ARTICULOS  with(nolock)  "
    "WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION";

// The demo database opened on gDbDll; Filas(n) leaves exactly n articles, none suspended.
class Base : public bench::BaseDemo {
 public:
  Base() : BaseDemo("lookup") {}

  void Filas(int64_t n) {
    if (n == filas_) return;
    ado::Connection& c = gDbDll().gCnn;
    c.Execute("DELETE FROM V_MA_ARTICULOS");
    c.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
        ") INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, Costo, Precio1, Precio2, "
        "Stock, PuntoPedido) SELECT printf('%25d', 500000 + i), 'Articulo de ferreteria ' || (i * 7919 % " +
        std::to_string(n) + "), '101', '  UN', i % 500, i % 500 * 1.6, i % 500 * 1.4, i % 37, i % 5 * 4 FROM n");
    filas_ = n;
  }

 private:
  int64_t filas_ = -1;
};

Base& base() {
  static Base b;
  return b;
}

// Opens the lookup statement on the record set the dialog uses and reads every field of every row.
// Both sides stay out of line so that profiles name them.
[[gnu::noinline]] long LeerRecordset() {
  ado::Recordset rs;
  std::string s = kConsulta;
  gDbDll().AbrirRecordset(s, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  long filas = 0;
  ado::Fields& f = rs.GetFields();
  while (!rs.Eof()) {
    for (long k = 0; k < f.Count(); ++k) benchmark::DoNotOptimize(f[k].Value());
    ++filas;
    rs.MoveNext();
  }
  gDbDll().CierraRecordset(rs);
  return filas;
}

// Load, the event turn that hands the rows to the view, and Unload of the lookup dialog.
[[gnu::noinline]] long CargarDialogo(Lib_FrmCons3& f) {
  f.Load();
  QCoreApplication::processEvents();
  long filas = f.ListView1.ListItems.Count();
  f.Unload();
  return filas;
}

void Preparar(Lib_FrmCons3& f) {
  f.SQL = kConsulta;
  f.MuestraStock = "SI";
  f.StkNivel1 = 32768L;
  f.StkNivel2 = 16711680L;
  f.StkNivel3 = 255L;
  f.StkNivel4 = 8421504L;
}

void BM_LecturaRecordset(benchmark::State& state) {
  base().Filas(state.range(0));
  long filas = 0;
  for (auto _ : state) filas = LeerRecordset();
  state.counters["filas"] = static_cast<double>(filas);
}

// The fill against the record set's read of the same rows.
void BM_CargaDialogo(benchmark::State& state) {
  base().Filas(state.range(0));
  bench::CargaContraLectura(state, [] { LeerRecordset(); }, [] {
    auto f = std::make_shared<Lib_FrmCons3>();
    Preparar(*f);
    return std::function<long()>([f] { return CargarDialogo(*f); });
  });
}

// Each size's two sides one after the other, on the same table.
void Registrar() {
  for (int64_t n : {1000, 10000, 20000}) {
    benchmark::RegisterBenchmark("BM_LecturaRecordset", BM_LecturaRecordset)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CargaDialogo", BM_CargaDialogo)->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Registrar();
  return kes::bench::MainConQApplication(argc, argv);
}
