// Record-set reads and updates and the rewriter's cost against bare sqlite3.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "common/ado/ado.h"
#include "common/ado/reescritor.h"
#include "common/programa.h"

using namespace kes;
using namespace kes::ado;

namespace {

const char* kConsulta = "SELECT IdArticulo, Descripcion, Costo, Precio, Activo FROM ART";

struct Base {
  std::filesystem::path carpeta;
  std::string archivo;
  Base() {
    carpeta = std::filesystem::temp_directory_path() / ("kes_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    programa::SetCarpeta(carpeta.string());
    std::string script = (carpeta / "art.sql").string();
    {
      FILE* f = std::fopen(script.c_str(), "w");
      std::fputs("CREATE TABLE ART (IdArticulo VARCHAR(25) COLLATE NOCASE PRIMARY KEY, "
                 "Descripcion VARCHAR(60) COLLATE NOCASE, Costo MONEY, Precio MONEY, Activo BIT);\n",
                 f);
      std::fclose(f);
    }
    archivo = (carpeta / "bench.db").string();
    CrearBaseDesdeScripts(archivo, {script});
    sqlite3* db;
    sqlite3_open(archivo.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "INSERT INTO ART VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < 100000; ++i) {
      std::string id = std::to_string(100000 + i), d = "Articulo de ferreteria numero " + std::to_string(i);
      sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, d.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(st, 3, i * 1.25);
      sqlite3_bind_double(st, 4, i * 1.5 + 0.0125);
      sqlite3_bind_int(st, 5, i % 2);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~Base() {
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
  }
  std::string Cadena() const { return "Provider=SQLOLEDB;Server=sqlite;Database=bench;"; }
};

Base& LaBase() {
  static Base b;
  return b;
}

void LecturaSqlite(benchmark::State& s) {
  sqlite3* db;
  sqlite3_open(LaBase().archivo.c_str(), &db);
  for (auto _ : s) {
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, kConsulta, -1, &st, nullptr);
    double suma = 0;
    size_t largo = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      largo += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).size();
      largo += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).size();
      suma += sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3) + sqlite3_column_int(st, 4);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(suma);
    benchmark::DoNotOptimize(largo);
  }
  sqlite3_close(db);
}
BENCHMARK(LecturaSqlite)->Unit(benchmark::kMillisecond);

void LecturaRecordset(benchmark::State& s) {
  Connection cn;
  cn.Open(LaBase().Cadena());
  for (auto _ : s) {
    Recordset rs;
    rs.Open(kConsulta, cn);
    Fields& f = rs.GetFields();
    double suma = 0;
    size_t largo = 0;
    while (!rs.Eof()) {
      largo += f[0L].Value().str().size() + f[1L].Value().str().size();
      suma += f[2L].Value().ToDouble() + f[3L].Value().ToDouble() + (f[4L].Value().ToBool() ? 1 : 0);
      rs.MoveNext();
    }
    rs.Close();
    benchmark::DoNotOptimize(suma);
    benchmark::DoNotOptimize(largo);
  }
}
BENCHMARK(LecturaRecordset)->Unit(benchmark::kMillisecond);

void ActualizacionSqlite(benchmark::State& s) {
  sqlite3* db;
  sqlite3_open(LaBase().archivo.c_str(), &db);
  // The journal the embedded engine uses by default.
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  int vuelta = 0;
  for (auto _ : s) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "UPDATE ART SET Precio = ? WHERE IdArticulo = ?", -1, &st, nullptr);
    for (int i = 0; i < 10000; ++i) {
      std::string id = std::to_string(100000 + i);
      sqlite3_bind_double(st, 1, i * 2.0 + vuelta);
      sqlite3_bind_text(st, 2, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    ++vuelta;
  }
  sqlite3_close(db);
}
BENCHMARK(ActualizacionSqlite)->Unit(benchmark::kMillisecond);

void ActualizacionRecordset(benchmark::State& s) {
  Connection cn;
  cn.Open(LaBase().Cadena());
  int vuelta = 0;
  for (auto _ : s) {
    s.PauseTiming();
    Recordset rs;
    rs.Open("SELECT IdArticulo, Precio FROM ART WHERE IdArticulo < '110000'", cn, adOpenDynamic, adLockOptimistic);
    s.ResumeTiming();
    cn.BeginTrans();
    int i = 0;
    while (!rs.Eof()) {
      rs.GetFields()[1L] = Money::FromLong(i++ * 2 + vuelta);
      rs.Update();
      rs.MoveNext();
    }
    cn.CommitTrans();
    ++vuelta;
  }
}
BENCHMARK(ActualizacionRecordset)->Unit(benchmark::kMillisecond);

const char* kSentencia =
    "SELECT TOP 1  * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IdArticulo)) ='12345' AND "
    "dbo.V_MA_ARTICULOS.Descripcion LIKE N'TORNILLO%' ORDER BY IdArticulo";

void Reescritura(benchmark::State& s) {
  CatalogoSql cat;
  cat.Agregar("V_MA_ARTICULOS", "IDARTICULO", CatalogoSql::Texto);
  cat.Agregar("V_MA_ARTICULOS", "DESCRIPCION", CatalogoSql::Texto);
  for (auto _ : s) benchmark::DoNotOptimize(Reescribir(kSentencia, &cat));
}
BENCHMARK(Reescritura)->Unit(benchmark::kMicrosecond);

void PrepararReescrita(benchmark::State& s) {
  sqlite3* db;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE V_MA_ARTICULOS (IdArticulo VARCHAR(25), Descripcion VARCHAR(60))", nullptr, nullptr, nullptr);
  std::string sql = Reescribir(kSentencia).front().texto;
  for (auto _ : s) {
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}
BENCHMARK(PrepararReescrita)->Unit(benchmark::kMicrosecond);

}  // namespace
