// Replication of article rows into a copy against the same queries and finished statements
// issued directly through the record set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/base_demo.h"
#include "common/ado/ado.h"
#include "common/programa.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "records/replicacion_sentencias.h"

using namespace kes;

namespace {

// Times the copying of article rows from a main database (gDbDll) to a copy (gDbDllGrupo), once
// for inserts and once for updates, each beside a floor that runs ready-made statements. B()
// creates both databases in a temporary folder on first use and removes them at exit. Each
// iteration first brings the two databases to the needed state with the timer paused, then runs
// Replicar or Piso over the same list of conditions.
constexpr int kFilas = 1000;
const char* kTabla = "V_MA_ARTICULOS";

struct Bases {
  std::filesystem::path carpeta;
  std::vector<std::string> condiciones;

  Bases() {
    // The process id keeps the folders of runs going on at the same time apart.
    carpeta = std::filesystem::temp_directory_path() / ("kes_bench_repl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    programa::SetCarpeta(carpeta.string());
    const std::string esquema = std::string(KES_SOURCE_DIR) + "/db/esquema.sql";
    const std::string filas = (carpeta / "filas.sql").string();
    {
      // The inner block closes the stream, and so flushes it, before the script is read below.
      std::ofstream f(filas);
      for (int i = 0; i < kFilas; ++i) {
        std::string id = std::to_string(100000 + i);
        // Doubled quotes put a real quote in the text: i = 7 gives Articulo de ferreteria '7',
        // cost 7.125 and price 7.5.
        f << "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, Precio1) VALUES ('" << id
          << "', 'Articulo de ferreteria ''" << i << "''', '  UN', " << i << ".125, " << i << ".5);\n";
        // Starts with a space because it is appended directly to the table name. Its position in
        // the list also pairs it with its statement in Piso.
        condiciones.push_back(" WHERE IDARTICULO = '" + id + "'");
      }
    }
    ado::CrearBaseDesdeScripts((carpeta / "EMPRESA.db").string(), {esquema, filas});
    Abrir(gDbDll(), "EMPRESA");
    Reiniciar();
  }
  ~Bases() {
    LiberarInstanciasDbDll();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
  }
  void Abrir(DB_Dll& db, const std::string& base) {
    db.gServidor = "sqlite";
    db.gDBName = base;
    db.gUsuario = "admin";
    db.OpenServerADODB(false, ado::adUseClient, "", false, false);
  }
  // An empty copy, and the main rows as they were seeded.
  void Reiniciar() {
    // The copy from the previous iteration is closed before its file is created again; on the
    // first call there is none open.
    if (gDbDllGrupo().gOpenFlag) gDbDllGrupo().gCnn.Close();
    gDbDllGrupo().gOpenFlag = false;
    ado::CrearBaseDesdeScripts((carpeta / "COPIA.db").string(), {std::string(KES_SOURCE_DIR) + "/db/esquema.sql"});
    Abrir(gDbDllGrupo(), "COPIA");
    // Also drops the suffix CambiarUnaColumna adds, so it does not pile up over iterations: row
    // 100007 goes back to "Articulo 100007".
    gDbDll().gCnn.Execute("UPDATE V_MA_ARTICULOS SET Descripcion = 'Articulo ' || IdArticulo");
  }
  void CambiarUnaColumna() { gDbDll().gCnn.Execute("UPDATE V_MA_ARTICULOS SET Descripcion = Descripcion || ' (b)'"); }
};

Bases& B() {
  static Bases b;
  return b;
}

// Both sides stay out of line so that profiles name them.
[[gnu::noinline]] void Replicar() {
  DB_Dll& copia = gDbDllGrupo();
  for (const auto& c : B().condiciones) {
    // Asked for again on each row, so its cost is part of the measured time.
    std::string campos =
        ModNegocio::VerificaCampos(kTabla, copia, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", "OBSERVACIONES");
    ModNegocio::ReplicaGrabar(copia, kTabla, c, "111", campos);
  }
}

// The finished statements, built before timing, of an insert or of the Descripcion update.
std::vector<std::string> Sentencias(bool insercion) {
  // Reads the main rows as they stand now, so for updates it must run after CambiarUnaColumna. The
  // result has one statement per condition, in the same order.
  std::vector<std::string> r;
  for (const auto& c : B().condiciones) {
    ado::Recordset rs = gDbDll().gCnn.Execute(std::string("SELECT * FROM ") + kTabla + c);
    if (insercion) {
      std::string cols, vals;
      for (long i = 0; i < rs.GetFields().Count(); ++i) {
        ado::Field& f = rs(i);
        cols += (i ? ",[" : "[") + f.Name() + "]";
        // Values go through the replication's own literal conversion, by field type, so that the
        // floor does not depend on a second set of formatting rules.
        vals += (i ? "," : "") + ModNegocio::LiteralReplica(f.Value(), ModNegocio::ClaseDeTipo(f.Type()));
      }
      r.push_back(std::string("INSERT INTO ") + kTabla + "(" + cols + ")  VALUES (" + vals + ")");
    } else {
      r.push_back(std::string("UPDATE ") + kTabla + " SET [Descripcion]=" + Entrecomillar(rs("Descripcion").Value().Texto()) +
                  "   " + c);
    }
    rs.Close();
  }
  return r;
}

[[gnu::noinline]] void Piso(const std::vector<std::string>& sentencias) {
  DB_Dll& copia = gDbDllGrupo();
  for (size_t i = 0; i < sentencias.size(); ++i) {
    const std::string& c = B().condiciones[i];
    ado::Recordset existe, origen;
    // Opened for the cost of the lookup in the copy; its rows are not read.
    copia.AbrirRecordset(std::string("SELECT * FROM ") + kTabla + c, existe);
    gDbDll().AbrirRecordset(std::string("SELECT * FROM ") + kTabla + c, origen);
    for (; !origen.Eof(); origen.MoveNext()) benchmark::DoNotOptimize(origen(0).Value());
    gDbDll().CierraRecordset(origen);
    std::string s = sentencias[i];
    copia.EjecutaConsultaSQL(s);
    copia.CierraRecordset(existe);
  }
}

void BM_ReplicaInsercion(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    // Each iteration needs a fresh copy, since the previous one already holds the rows. The first
    // B() call, which builds the main database, also falls in the paused part.
    B().Reiniciar();
    st.ResumeTiming();
    Replicar();
  }
}
void BM_PisoInsercion(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    B().Reiniciar();
    auto s = Sentencias(true);
    st.ResumeTiming();
    Piso(s);
  }
}
void BM_ReplicaActualizacion(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    B().Reiniciar();
    // This untimed pass puts the rows in the copy, and the change after it makes them differ, so
    // the timed pass has existing rows to update.
    Replicar();
    B().CambiarUnaColumna();
    st.ResumeTiming();
    Replicar();
  }
}
void BM_PisoActualizacion(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    B().Reiniciar();
    Replicar();
    B().CambiarUnaColumna();
    // Taken after the change, so the statements carry the new descriptions.
    auto s = Sentencias(false);
    st.ResumeTiming();
    Piso(s);
  }
}

BENCHMARK(BM_ReplicaInsercion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoInsercion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplicaActualizacion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoActualizacion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
