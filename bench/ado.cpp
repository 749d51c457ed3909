// Record-set reads and updates and the rewriter's cost against bare sqlite3 on the same connection
// settings, and the memory a record set holds against the size of its rows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/argumentos.h"
#include "common/ado/ado.h"
#include "common/ado/funciones.h"
#include "common/ado/reescritor.h"
#include "common/ado/tipos_ado.h"
#include "common/programa.h"

// Bytes held through operator new, and their peak since the last reset (sqlite3's own memory is
// not counted: it goes through malloc).
namespace {
// Both counters are atomic because operator new and delete may run on any thread, and constant
// initialization makes them usable by allocations made before main.
std::atomic<long long> gRetenidos{0}, gPico{0};
// Counts the block's usable size rather than the n asked for. Liberar can read the same figure
// back from the pointer, so the two sides cancel out without a size header.
void* Reservar(size_t n) {
  // A request for zero bytes still needs a non-null pointer. malloc(0) may return null, which the
  // next line would take for exhausted memory.
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  long long ahora = gRetenidos += static_cast<long long>(malloc_usable_size(p));
  long long pico = gPico.load(std::memory_order_relaxed);
  // A failed exchange reloads pico with the value now stored, so the loop ends once this thread
  // has raised the peak or another has stored one at least as high.
  while (ahora > pico && !gPico.compare_exchange_weak(pico, ahora)) {
  }
  return p;
}
void Liberar(void* p) {
  if (!p) return;
  // The size has to be read before free, after which the pointer can no longer be queried.
  gRetenidos -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

// These replacements take effect for the whole program, so the counters include allocations by the
// benchmark library and the standard library. The forms for over-aligned types are not replaced
// and stay uncounted.
void* operator new(size_t n) { return Reservar(n); }
void* operator new[](size_t n) { return Reservar(n); }
void operator delete(void* p) noexcept { Liberar(p); }
void operator delete[](void* p) noexcept { Liberar(p); }
void operator delete(void* p, size_t) noexcept { Liberar(p); }
void operator delete[](void* p, size_t) noexcept { Liberar(p); }

using namespace kes;
using namespace kes::ado;

namespace {

// The readers address these columns by position, 0 to 4, so changing their order means changing
// every loop that uses the query.
const char* kConsulta = "SELECT IdArticulo, Descripcion, Costo, Precio, Activo FROM ART";

// The record set's connection settings (SqliteBackend::AbrirArchivo with the default journal).
sqlite3* AbrirComoElMotor(const std::string& archivo) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_extended_result_codes(db, 1);
  RegistrarFunciones(db);
  sqlite3_busy_timeout(db, 30000);
  // With synchronous=FULL each commit waits for the disk, so that wait is part of the update
  // timings. The caller owns the returned handle and closes it.
  sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr,
               nullptr);
  return db;
}

struct Base {
  std::filesystem::path carpeta;
  std::string archivo, demo;
  Base() {
    // The process id in the folder name keeps two simultaneous runs from sharing, or deleting,
    // each other's files.
    carpeta = std::filesystem::temp_directory_path() / ("kes_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    programa::SetCarpeta(carpeta.string());
    std::string script = (carpeta / "art.sql").string();
    {
      FILE* f = std::fopen(script.c_str(), "w");
      std::fputs("CREATE TABLE ART (IdArticulo VARCHAR(25) COLLATE NOCASE PRIMARY KEY, "
                 "Descripcion VARCHAR(60) COLLATE NOCASE, Costo MONEY, Precio MONEY, Activo BIT);\n",
                 f);
      // Closing flushes the script to disk, so its text is complete when CrearBaseDesdeScripts
      // reads it below.
      std::fclose(f);
    }
    archivo = (carpeta / "bench.db").string();
    CrearBaseDesdeScripts(archivo, {script});
    sqlite3* db;
    sqlite3_open(archivo.c_str(), &db);
    // One transaction around the 100,000 inserts; otherwise each would be a commit of its own,
    // with its own wait for the disk.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "INSERT INTO ART VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < 100000; ++i) {
      // Ids run from 100000 to 199999, all six digits long, so comparing them as text orders them
      // as numbers. The update benchmark's filter, below '110000', therefore picks exactly i = 0
      // to 9999.
      std::string id = std::to_string(100000 + i), d = "Articulo de ferreteria numero " + std::to_string(i);
      // SQLITE_TRANSIENT makes sqlite3 copy the text. sqlite3_reset keeps bindings, so they
      // outlive id and d, which end with each turn.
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
    // The demo database, for the article view the lookups read.
    std::filesystem::path scripts = KES_SOURCE_DIR "/db";
    demo = (carpeta / "EMPRESA.db").string();
    CrearBaseDesdeScripts(demo, {(scripts / "esquema.sql").string(), (scripts / "demo.sql").string()});
  }
  ~Base() {
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
  }
  std::string Cadena() const { return "Provider=SQLOLEDB;Server=sqlite;Database=bench;"; }
};

// Built on the first call and destroyed at normal program exit, which is when the temporary folder
// goes.
Base& LaBase() {
  static Base b;
  return b;
}

void LecturaSqlite(benchmark::State& s) {
  sqlite3* db = AbrirComoElMotor(LaBase().archivo);
  // Rewriting happens once, outside the timed loop, whereas preparing the statement is timed in
  // every iteration.
  const std::string sql = Reescribir(kConsulta).front().texto;
  for (auto _ : s) {
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    double suma = 0;
    size_t largo = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Copying into a std::string requires non-null text, which holds because the constructor of
      // Base fills every column of every row.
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
    // Opening and closing the record set are timed; the connection is opened once, before the
    // loop.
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

// Peak and retained bytes of a record set over the 100,000 rows, against their raw size: the bytes
// of each text plus the size of each number as the record set types it (MONEY 8, BIT 1).
void MemoriaRecordset(benchmark::State& s) {
  // For the row with i = 0 this adds 6 bytes of id, 31 of description and 17 of numbers, 54 in
  // all.
  double crudos = 0;
  {
    sqlite3* db = AbrirComoElMotor(LaBase().archivo);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, kConsulta, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      crudos += sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1) + 8 + 8 + 1;
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  Connection cn;
  cn.Open(LaBase().Cadena());
  {
    Recordset calentar;  // prepared statement and rewrite cached, as on every later open
    calentar.Open(kConsulta, cn);
  }
  double pico = 0, retenidos = 0;
  for (auto _ : s) {
    const long long antes = gRetenidos.load();
    // Lowering the peak to the present level makes the later difference cover this opening alone,
    // not earlier, higher peaks.
    gPico = antes;
    Recordset rs;
    rs.Open(kConsulta, cn);
    // Taken while rs is still open, since its destruction ends the iteration. The counters report
    // the last iteration, not an average.
    retenidos = static_cast<double>(gRetenidos.load() - antes);
    pico = static_cast<double>(gPico.load() - antes);
    benchmark::DoNotOptimize(rs.RecordCount());
  }
  s.counters["crudos_MB"] = crudos / 1e6;
  s.counters["pico_MB"] = pico / 1e6;
  s.counters["retenidos_MB"] = retenidos / 1e6;
  s.counters["pico_x_crudos"] = pico / crudos;
}
BENCHMARK(MemoriaRecordset)->Unit(benchmark::kMillisecond);

// The same UPDATE statements the record set issues, on the record set's connection settings.
void ActualizacionSqlite(benchmark::State& s) {
  sqlite3* db = AbrirComoElMotor(LaBase().archivo);
  int vuelta = 0;
  for (auto _ : s) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "UPDATE [ART] SET [Precio] = ? WHERE [IdArticulo] = ?", -1, &st, nullptr);
    // Covers ids 100000 to 109999, the same 10,000 rows the record-set version selects with its
    // WHERE.
    for (int i = 0; i < 10000; ++i) {
      std::string id = std::to_string(100000 + i);
      // vuelta shifts the prices by one each round: the row with i = 3 gets 6 in the first round
      // and 7 in the second.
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

// Opening the updatable record set is part of the work.
void ActualizacionRecordset(benchmark::State& s) {
  Connection cn;
  cn.Open(LaBase().Cadena());
  int vuelta = 0;
  for (auto _ : s) {
    Recordset rs;
    rs.Open("SELECT IdArticulo, Precio FROM ART WHERE IdArticulo < '110000'", cn, adOpenDynamic, adLockOptimistic);
    cn.BeginTrans();
    int i = 0;
    while (!rs.Eof()) {
      rs.GetFields()[1L] = Money::FromLong(i++ * 2 + vuelta);
      // The new price is written row by row, before MoveNext leaves the row; the surrounding
      // transaction leaves a single commit per round.
      rs.Update();
      rs.MoveNext();
    }
    cn.CommitTrans();
    ++vuelta;
  }
}
BENCHMARK(ActualizacionRecordset)->Unit(benchmark::kMillisecond);

// A lookup's statement on the article view, as the lookup dialog issues it with a search typed.
const char* kSentencia =
    "SELECT TOP 1000 DESCRIPCION,IDARTICULO,Familia,PRECIO1,PRECIO2,Stock,PUNTOPEDIDO FROM VT_MA_ARTICULOS  "
    "with(nolock)  WHERE SUSPENDIDO = 0 AND LTRIM(RTRIM(DESCRIPCION)) LIKE N'TORNILLO%' ORDER BY DESCRIPCION";

// What the engine knows of the demo database's schema, as it loads it on opening.
CatalogoSql CatalogoDemo(sqlite3* db) {
  CatalogoSql cat;
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db,
                     "SELECT m.name, c.name, c.type FROM sqlite_master m, pragma_table_info(m.name) c "
                     "WHERE m.type IN ('table','view')",
                     -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto texto = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
    int tipo = TipoDesdeDeclarado(texto(2)).tipo;
    // The date test comes first, then text; a column of neither kind is still added, with class 0.
    unsigned clase = EsTipoFecha(tipo) ? CatalogoSql::Fecha : EsTipoTexto(tipo) ? CatalogoSql::Texto : 0u;
    cat.Agregar(texto(0), texto(1), clase);
  }
  sqlite3_finalize(st);
  return cat;
}

void Reescritura(benchmark::State& s) {
  sqlite3* db = AbrirComoElMotor(LaBase().demo);
  CatalogoSql cat = CatalogoDemo(db);
  // The catalogue is complete by now, so the timed loop measures the rewriter alone with no
  // connection open.
  sqlite3_close(db);
  for (auto _ : s) benchmark::DoNotOptimize(Reescribir(kSentencia, &cat));
}
BENCHMARK(Reescritura)->Unit(benchmark::kMicrosecond);

void PrepararReescrita(benchmark::State& s) {
  sqlite3* db = AbrirComoElMotor(LaBase().demo);
  CatalogoSql cat = CatalogoDemo(db);
  std::string sql = Reescribir(kSentencia, &cat).front().texto;
  // The statement is prepared but never stepped, so this measures parsing and planning of the
  // rewritten text, not the search itself.
  for (auto _ : s) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      s.SkipWithError(sqlite3_errmsg(db));
      // SkipWithError does not leave the loop by itself; the break does, and the connection is
      // still closed below.
      break;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}
BENCHMARK(PrepararReescrita)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Repetitions are interleaved at random by default, so without this call the cost of building
  // both databases would fall on whichever benchmark happened to run first.
  LaBase();  // built before any timing
  return kes::bench::Correr(argc, argv, /*intercalar=*/true);
}
