#pragma once
// The printing library's report class. The suite's report engine does not exist on this
// platform: a request to print is recorded (report file, parameters, selection formula,
// parameter text and the data-source line with its password masked) and the operator is
// told in one information box that reports cannot be printed on this installation.
#include <memory>
#include <string>
#include <vector>

#include "common/variant.h"

namespace kes::ui {

struct PedidoReporte {
  std::string Reporte;  // the name given
  std::string Archivo;  // the report file in the report folder
  std::vector<std::string> Parametros;
  std::string Formula;  // selection formula
  std::string Dsn;      // the data-source line, "PWD=****"
  std::string TextoParametros;
  std::vector<Variant> Resto;  // the optional arguments, as given
};

class Reporteador {
 public:
  // The folder of the report files.
  const std::string& RutaReportes() const { return ruta_; }
  void RutaReportes(const std::string& ruta) { ruta_ = ruta; }

  // Dsn: "DSN=...; UID=...; PWD=..."; its password is never kept, shown or logged.
  void ImprimeReporte(const std::string& Reporte, const std::vector<std::string>& Parametros,
                      const std::string& Formula, const std::string& Dsn, const std::string& TextoParametros,
                      const Variant& Opcional1 = {}, const Variant& Opcional2 = {}, const Variant& Opcional3 = {},
                      const Variant& Opcional4 = {}, const Variant& Opcional5 = {}, const Variant& Opcional6 = {},
                      const Variant& Opcional7 = {});

  // The requests made, oldest first.
  const std::vector<PedidoReporte>& Pedidos() const { return pedidos_; }

 private:
  std::string ruta_;
  std::vector<PedidoReporte> pedidos_;
};

// Shared instance, created on first use; the exit procedure releases it.
Reporteador& gReporteador();
void LiberarReporteador();

// The report file of a report: "<folder>/<name>.rpt".
std::string ArchivoReporte(const std::string& Ruta, const std::string& Reporte);

}  // namespace kes::ui
