#pragma once
// The embedded engine: a SQLite database file, with the SQL Server dialect rewritten, the
// collation and functions registered, and declared text sizes enforced.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/ado/backend.h"
#include "common/ado/reescritor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kes::ado {

class SqliteBackend : public Backend {
 public:
  SqliteBackend();
  ~SqliteBackend() override;

  void Abrir(const CadenaConexion& cadena, int segundosEspera) override;
  void Cerrar() override;
  bool Abierto() const override { return db_ != nullptr; }
  Resultado Ejecutar(std::string_view sql, std::span<const Variant> parametros = {}) override;
  void IniciarTransaccion() override;
  void ConfirmarTransaccion() override;
  void DeshacerTransaccion() override;
  bool EnTransaccion() override;
  void CrearPunto(const std::string& nombre) override;
  void VolverAPunto(const std::string& nombre) override;
  void LiberarPunto(const std::string& nombre) override;
  Resultado EjecutarEditable(std::string_view sql) override;
  std::string CondicionIdentidad() const override { return "rowid = ?"; }
  Variant UltimaIdentidad() override;
  ListaTablas Tablas() override;
  ListaColumnas ColumnasDe(std::string_view tabla) override;
  void SetTiempoEspera(int segundos) override;
  void SetAislamiento(long nivel) override;
  std::string BaseActual() override { return base_; }
  void SetBaseActual(std::string_view base) override;
  std::string Proveedor() const override { return proveedor_; }

  // Opens (creating it when missing) a database file directly, for building databases from scripts.
  // The file must hold a database and, unless soloLectura, be writable with its folder.
  void AbrirArchivo(const std::string& archivo, bool crear, bool soloLectura = false);
  sqlite3* Manejador() const { return db_; }

 private:
  struct Preparada;
  // `reescrita`: the text shown in errors when `sql` is its parameterized form.
  Preparada& Preparar(const std::string& sql, const std::string& original, const std::string& reescrita = {});
  void CargarCatalogo();
  void Comprobar(const std::string& archivo, bool soloLectura);
  void CrearControlesDeLargo();
  void Transaccion(SentenciaSql::Tipo tipo);
  [[noreturn]] void Fallar(int rc, const std::string& original, const std::string& reescrita, bool alPreparar);
  void Paso(const std::string& sql);
  // The schema cookies of the main and the temporary database: they change with every schema
  // change committed by any connection. Empty when they cannot be read.
  std::optional<std::pair<int, int>> VersionEsquema();
  std::vector<ObjetoBase> LeerTablas();
  std::vector<ColumnaTabla> LeerColumnas(std::string_view tabla);
  void SoltarEsquema();

  sqlite3* db_ = nullptr;
  std::string proveedor_ = "SQLOLEDB";
  std::string base_;
  std::string archivo_;
  int nivel_ = 0;
  bool editable_ = false;  // Ejecutar adds the rowid to a plain query
  bool catalogoViejo_ = true;
  CatalogoSql catalogo_;
  std::unordered_map<std::string, std::shared_ptr<const std::vector<SentenciaSql>>> reescrituras_;
  std::unordered_map<std::string, std::unique_ptr<Preparada>> preparadas_;
  // The tables and the columns of each table asked for, as read at the cookies beside them:
  // replication asks for the columns of one table at every row it copies.
  sqlite3_stmt* versionPrincipal_ = nullptr;
  sqlite3_stmt* versionTemporal_ = nullptr;
  std::optional<std::pair<std::pair<int, int>, ListaTablas>> tablas_;
  std::unordered_map<std::string, std::pair<std::pair<int, int>, ListaColumnas>> columnas_;
};

}  // namespace kes::ado
