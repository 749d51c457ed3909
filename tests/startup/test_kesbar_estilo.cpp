// The form decoration reaches the action toolbar KesBar of a maintenance form.
#include <gtest/gtest.h>

#include <QToolButton>

#include "startup/decoracion.h"
#include "startup/estado.h"
#include "tests/common/ui/frm_mantenimiento.h"

using namespace kes;

namespace {

TEST(KesBarEstilo, AplicarIconoYEstiloFijaStyleBar) {
  // The toolbar style is a global, so its value is saved here and put back at the end. The size
  // check can leave the test early, but it comes before the first write, so nothing needs
  // restoring then.
  double previo = gFlatToolbars;
  ui::prueba::FrmMantenimiento f;
  auto botones = f.KesBar1.Widget()->findChildren<QToolButton*>();
  ASSERT_EQ(botones.size(), 8);
  for (auto [estilo, plano] : {std::pair{1.0, true}, std::pair{0.0, false}}) {
    gFlatToolbars = estilo;
    AplicarIconoYEstilo(f);
    EXPECT_EQ(f.KesBar1.StyleBar(), estilo);
    for (auto* b : botones) EXPECT_EQ(b->autoRaise(), plano) << estilo;
  }
  gFlatToolbars = previo;
}

}  // namespace
