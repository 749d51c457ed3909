#pragma once
// Shared set-up of the tests that type payments: the payment tests' dialog shown on its
// payments tab, with the focus colours set and the quick-entry boxes empty.
#include <string>

#include "common/ui/simular.h"
#include "common/ui/vb.h"
#include "data/db_dll.h"
#include "startup/estado.h"
#include "tests/totals/base_pagos.h"

namespace kes::test {

constexpr long kFondoFoco = ui::RGB(10, 20, 30), kLetraFoco = ui::RGB(200, 100, 50);

class BaseEntradaPagos : public BasePagos {
 protected:
  ui::TextBox& e = f.txtEdit2;

  BaseEntradaPagos() : fondo_(gColorFondo), letra_(gColorLetra) {
    gColorFondo = kFondoFoco;
    gColorLetra = kLetraFoco;
    f.Show();
    f.SSTab1->Tab(1);
    f.InicializaGrids();
    f.TxtAux1.Text("");
    f.TxtAux2.Text("");
    estado.Error() = false;
  }
  ~BaseEntradaPagos() override {
    gColorFondo = fondo_;
    gColorLetra = letra_;
  }

  // The configuration key set to the value, or removed when it is empty.
  void Config(const std::string& clave, const std::string& valor) {
    Ejecutar("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
    if (!valor.empty())
      Ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', '" + clave +
               "', '" + valor + "', 0)");
  }
  void Ejecutar(std::string sql) { gDbDll().EjecutaConsultaSQL(sql); }

  // The cell clicked and a character typed on the grid.
  void TeclearCelda(long fila, long columna, const std::string& caracter) {
    ui::ClicCelda(g, fila, columna);
    ui::Teclear(g, caracter);
  }

 private:
  long fondo_, letra_;
};

}  // namespace kes::test
