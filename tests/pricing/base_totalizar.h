#pragma once
// Shared set-up of the document totalization tests: the demo database with Argentine
// settings and 2 decimals, the headless stand-in of the totals dialog, in-memory grids with
// the suite's column layout, and the login-state values the totalization reads restored.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/grilla.h"
#include "common/money.h"
#include "common/regional.h"
#include "pricing/cls_totales.h"
#include "pricing/totalizacion.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"
#include "tests/pricing/totales_simulado.h"

namespace kes::test {

inline Money M(const char* t) { return *Money::Parse(t); }

// Whether the stand-in's record holds a display, or an unload.
inline bool Mostrado(const std::vector<std::string>& llamadas) {
  for (const auto& l : llamadas)
    if (l.rfind("Show", 0) == 0) return true;
  return false;
}
inline bool Descargado(const std::vector<std::string>& llamadas) {
  for (const auto& l : llamadas)
    if (l == "Unload") return true;
  return false;
}

// Cells of one data row, by column.
using Fila = std::map<long, std::string>;

// A grid of `cols` columns: the title row and the given rows.
inline GrillaMemoria Grid(long cols, std::initializer_list<Fila> filas = {}) {
  GrillaMemoria g(1, cols);
  for (const Fila& f : filas) {
    const long r = g.Rows();
    g.Rows(r + 1);
    for (const auto& [c, texto] : f) g.TextMatrix(r, c, texto);
  }
  return g;
}
// The three grids with as many columns as the document forms give them.
inline GrillaMemoria Servicios(std::initializer_list<Fila> filas = {}) { return Grid(24, filas); }
inline GrillaMemoria Articulos(std::initializer_list<Fila> filas = {}) { return Grid(97, filas); }
inline GrillaMemoria Otros(std::initializer_list<Fila> filas = {}) { return Grid(7, filas); }

// Rows: a service (code, time h:m, net hourly price, rate), an article (code, quantity,
// net unit price, rate) and an other concept (code, amount, account, kind).
inline Fila Servicio(const std::string& tiempo, const std::string& precio, const std::string& tasa = "") {
  return {{0, "T1"}, {2, tiempo}, {5, "0"}, {6, precio}, {23, tasa}};
}
inline Fila Articulo(const std::string& cantidad, const std::string& neto, const std::string& tasa = "21") {
  return {{0, "A1"}, {7, cantidad}, {14, neto}, {16, "0"}, {17, neto}, {33, tasa}};
}
inline Fila Otro(const std::string& importe, const std::string& cuenta = "", const std::string& tipo = "",
                 const std::string& codigo = "O1") {
  return {{0, codigo}, {1, importe}, {3, cuenta}, {4, tipo}};
}

class BaseTotalizar : public BaseDll {
 protected:
  FabricaTotalesSimulada fabrica;
  std::string decimales_, m3_, bl_, kg_, iibb_;

  BaseTotalizar()
      : decimales_(gCantidadDecimales), m3_(gUnidadMedidaM3), bl_(gUnidadMedidaBL), kg_(gUnidadMedidaKG),
        iibb_(gPorcPercepcionIIBB) {
    FijarRegionalArgentina();
    Demo();
    gCantidadDecimales = "2";
    gUnidadMedidaM3.clear();
    gUnidadMedidaBL.clear();
    gUnidadMedidaKG.clear();
    gPorcPercepcionIIBB.clear();
  }
  ~BaseTotalizar() override {
    gCantidadDecimales = decimales_;
    gUnidadMedidaM3 = m3_;
    gUnidadMedidaBL = bl_;
    gUnidadMedidaKG = kg_;
    gPorcPercepcionIIBB = iibb_;
  }

  // Sets a configuration value, or removes the key (nullptr).
  static void Clave(const std::string& clave, const char* valor) {
    gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    if (valor) GrabaCfg(clave, valor);
  }

  // Steps 1 to 7 in only-totals mode; the working totals of the call.
  static TotalesDeTrabajo Trabajo(clsTotales& t, ArgumentosTotalizar a) {
    a.SoloTotalizar = true;
    Totalizacion z(t, std::move(a));
    z.Ejecutar();
    return z.Trabajo();
  }
  static ArgumentosTotalizar Documento(Grilla* servicios, Grilla* articulos, Grilla* otros,
                                       const std::string& letra = "A", const std::string& condicion = "1") {
    ArgumentosTotalizar a;
    a.MSFlexGrid1 = servicios;
    a.MSFlexGrid2 = articulos;
    a.MSFlexGrid3 = otros;
    a.CondivaCliente = condicion;
    a.letra = letra;
    return a;
  }
};

}  // namespace kes::test
