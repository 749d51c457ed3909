#pragma once
// Records what PLANILLA hands to the spreadsheet viewer; the first `fallas` calls fail as a
// statement on a missing table does.
#include <string>
#include <vector>

#include "common/error.h"
#include "common/ui/exporta_planilla.h"
#include "common/variant.h"

namespace kes::test {

class PlanillaGrabada : public ui::ServicioPlanilla {
 public:
  struct Vista {
    std::string fuente, cadena, titulo;
  };
  std::vector<Vista> vistas;
  int fallas = 0;
  PlanillaGrabada() : previo_(ui::SetServicioPlanilla(this)) {}
  ~PlanillaGrabada() override { ui::SetServicioPlanilla(previo_); }
  PlanillaGrabada(const PlanillaGrabada&) = delete;
  PlanillaGrabada& operator=(const PlanillaGrabada&) = delete;
  void MuestraPlanilla(const std::string& Fuente, const std::string& ConnString, const std::string& Titulo,
                       const Variant&) override {
    vistas.push_back({Fuente, ConnString, Titulo});
    if (fallas > 0) {
      --fallas;
      throw kes::Error(-2147217865, "Invalid object name '" + Fuente + "'.");
    }
  }

 private:
  ui::ServicioPlanilla* previo_;
};

}  // namespace kes::test
