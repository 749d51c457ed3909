// The placeholder sales form's two methods: the card surcharge it receives, and the void that
// does nothing.
#include <gtest/gtest.h>

#include <vector>

#include "common/money.h"
#include "pricing/frm_mv_ventas.h"

namespace kes {
namespace {

TEST(FrmMvVentas, AgregoRegargoHandsTheAmountToTheSeamAndChangesNothingElse) {
  LiberarFrmMvVentas();
  FrmMvVentas& f = gFrmMvVentas();
  std::vector<Money> vistos;
  f.AlAgregarRecargo = [&](Money m) { vistos.push_back(m); };
  f.AgregoRegargo(Money::FromLong(10));
  f.AgregoRegargo(*Money::Parse("-0.0001"));
  EXPECT_EQ(vistos, (std::vector<Money>{*Money::Parse("10.00"), Money::Raw(-1)}));
  EXPECT_EQ(f.MSFlexGrid3.Rows(), 2);
  EXPECT_FALSE(f.Loaded());
  f.AlAgregarRecargo = nullptr;
  f.AgregoRegargo(Money::FromLong(5));  // without a seam: nothing
  EXPECT_EQ(vistos.size(), 2u);
  LiberarFrmMvVentas();
}

TEST(FrmMvVentas, AnulacionCompletaLeavesTheFormAsItWas) {
  LiberarFrmMvVentas();
  FrmMvVentas& f = gFrmMvVentas();
  f.MSFlexGrid3.TextMatrix(1, 1, "150");
  f.AnulacionCompleta("FC", "0001", "00001234", "A");
  EXPECT_EQ(f.MSFlexGrid3.TextMatrix(1, 1), "150");
  EXPECT_EQ(f.MSFlexGrid3.Rows(), 2);
  EXPECT_EQ(f.MSFlexGrid1.Rows(), 2);
  EXPECT_EQ(f.Caption(), "Ventas");
  EXPECT_FALSE(f.Loaded());
  LiberarFrmMvVentas();
}

}  // namespace
}  // namespace kes
