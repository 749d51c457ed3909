/*
 * Wraps a SqliteBackend and forwards each call to it, so code that opens some other connection
 * string still runs on the embedded engine. Abrir rewrites the string and Ejecutar notes the SQL;
 * the rest passes straight through, so transactions begun, confirmed or undone by their own
 * methods leave no entry in the statement list. The lists belong to the caller and must outlive
 * this object, which keeps only a reference and a pointer to them.
 */
#pragma once
// A test engine: the embedded database behind any connection string, every statement kept.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ado/backend.h"
#include "common/ado/cadena.h"
#include "common/ado/sqlite_backend.h"

namespace kes::test {

// The embedded engine on the named database, keeping the text of every statement and, when
// given, the database of every connection opened.
class MotorEspia : public ado::Backend {
 public:
  explicit MotorEspia(std::vector<std::string>& sentencias, std::vector<std::string>* aperturas = nullptr)
      : sentencias_(sentencias), aperturas_(aperturas) {}
  void Abrir(const ado::CadenaConexion& cadena, int segundos) override {
    if (aperturas_) aperturas_->push_back(cadena.Base());
    // Only the database name survives from the caller's string: for EMPRESA the engine gets
    // "Server=sqlite;Database=EMPRESA;". The name was noted beforehand, so a failed opening is
    // listed too.
    motor_.Abrir(ado::CadenaConexion::Parse("Provider=SQLOLEDB;Server=sqlite;Database=" + cadena.Base() + ";"),
                 segundos);
  }
  void Cerrar() override { motor_.Cerrar(); }
  bool Abierto() const override { return motor_.Abierto(); }
  ado::Resultado Ejecutar(std::string_view sql, std::span<const Variant> parametros = {}) override {
    // Noted before running, so a statement that throws is still listed. The text is copied out of
    // the view; parameter values are not kept.
    sentencias_.emplace_back(sql);
    return motor_.Ejecutar(sql, parametros);
  }
  void IniciarTransaccion() override { motor_.IniciarTransaccion(); }
  void ConfirmarTransaccion() override { motor_.ConfirmarTransaccion(); }
  void DeshacerTransaccion() override { motor_.DeshacerTransaccion(); }
  bool EnTransaccion() override { return motor_.EnTransaccion(); }
  Variant UltimaIdentidad() override { return motor_.UltimaIdentidad(); }
  ado::ListaTablas Tablas() override { return motor_.Tablas(); }
  ado::ListaColumnas ColumnasDe(std::string_view tabla) override { return motor_.ColumnasDe(tabla); }
  void SetTiempoEspera(int segundos) override { motor_.SetTiempoEspera(segundos); }
  void SetAislamiento(long nivel) override { motor_.SetAislamiento(nivel); }
  std::string BaseActual() override { return motor_.BaseActual(); }
  void SetBaseActual(std::string_view base) override { motor_.SetBaseActual(base); }
  std::string Proveedor() const override { return motor_.Proveedor(); }

 private:
  ado::SqliteBackend motor_;
  std::vector<std::string>& sentencias_;
  std::vector<std::string>* aperturas_;
};

}  // namespace kes::test
