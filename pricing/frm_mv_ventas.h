#pragma once
// FrmMvVentas: the suite's sales form as the totals engine reaches it, a form with the
// services grid MSFlexGrid1 and the other-concepts grid MSFlexGrid3 and no logic of its own.
#include <functional>
#include <string>

#include "common/money.h"
#include "common/ui/formulario.h"
#include "common/ui/msflexgrid.h"

namespace kes {

class FrmMvVentas : public ui::Formulario {
 public:
  FrmMvVentas();
  ui::MSFlexGrid MSFlexGrid1{this, "MSFlexGrid1"};
  ui::MSFlexGrid MSFlexGrid3{this, "MSFlexGrid3"};

  // Receives the card surcharge of an accepted totals dialog; the sales form does nothing
  // with it here.
  void AgregoRegargo(Money cualquierimporte);
  // Voids a whole document; nothing here.
  void AnulacionCompleta(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                         const std::string& letra);

  // Test seam: sees every amount AgregoRegargo receives.
  std::function<void(Money cualquierimporte)> AlAgregarRecargo;
};

// The shared instance, created on first use.
FrmMvVentas& gFrmMvVentas();
// Releases it (the exit and tests); the next use creates a new one.
void LiberarFrmMvVentas();

}  // namespace kes
