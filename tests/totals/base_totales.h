#pragma once
// Shared set-up of the totals dialog's tests: the demo database with Argentine settings and
// 2 configured decimals, scripted boxes and modal forms, the program's name, and the field
// helper released afterwards.
#include <gtest/gtest.h>

#include <string>

#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/formulario.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"

namespace kes::test {

class BaseTotales : public BaseDll {
 protected:
  ui::GuionFormularios formularios;  // no modal form is expected unless a test queues one

  BaseTotales() : decimales_(gCantidadDecimales) {
    FijarRegionalArgentina();
    programa::SetNombre("FACTURACION");
    Demo();
    gCantidadDecimales = "2";
  }
  ~BaseTotales() override {
    gCantidadDecimales = decimales_;
    ui::LiberarAyudaControles();
  }

 private:
  std::string decimales_;
};

}  // namespace kes::test
