// Accepting the totals dialog with payments on the demo database: the pending quick entry, the
// card surcharge handed to the sales form, the retentions of an acceptance from the totals tab,
// a failure of the sequence under F2, and the perceptions beside the retention lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/simular.h"
#include "pricing/frm_mv_ventas.h"
#include "tests/totals/base_carga.h"
#include "tests/totals/pagos_prueba.h"
#include "totals/mod_medios_de_pago_grilla.h"

namespace kes::test {
namespace {

namespace col = totales::ModMediosDePago::col;

class AceptarPagos : public BaseCarga {
 protected:
  AceptarPagos() { programa::SetNombre("FACTURACION"); }
  ~AceptarPagos() override { LiberarFrmMvVentas(); }

  void Pagar(const char* codigo, const std::string& importe) { test::Pagar(f, codigo, importe); }
  // The payment lines with an account: account and amount.
  std::vector<std::pair<std::string, std::string>> Lineas() {
    std::vector<std::pair<std::string, std::string>> v;
    auto& g = f.MSFlexGrid2;
    for (long r = 1; r < g.Rows(); ++r)
      if (!g.TextMatrix(r, col::Cpte).empty()) v.emplace_back(g.TextMatrix(r, col::Cpte), g.TextMatrix(r, col::Importe));
    return v;
  }
};

TEST_F(AceptarPagos, APendingCodeAndAmountBecomeALineFirst) {
  Venta("100");
  f.Show();
  ASSERT_TRUE(Lineas().empty());
  f.TxtAux1.Text("EF");
  f.TxtAux2.Text("121");
  f.CmdAceptar_Click();
  EXPECT_EQ(Lineas(), (std::vector<std::pair<std::string, std::string>>{{"  EF", "121"}}));
  EXPECT_TRUE(f.pCargoMediosDePago);
  EXPECT_TRUE(f.pAcepto);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(gUtilesComunes().TextoAMoneda(f.TxtTot_Cobrado->Text()), Pesos("121"));
  EXPECT_TRUE(guion.Cajas().empty());
}

// Kept: the surcharge goes to the sales form and onto the debits, then the general discount
// applied again writes the document total back over them.
TEST_F(AceptarPagos, ACardSurchargeGoesToTheSalesForm) {
  Venta("100");
  f.Show();
  // A card line of 121 whose instalment plan added a surcharge of 10.
  auto& g = f.MSFlexGrid2;
  g.TextMatrix(1, col::Cpte, "  TJ");
  g.TextMatrix(1, col::AuxMedioDePago, "TJ");
  g.TextMatrix(1, col::Importe, "131");
  g.TextMatrix(1, col::Observaciones, "@10");
  f.TxtAux1.Text("");
  f.TxtAux2.Text("");
  std::vector<Money> recargos;
  gFrmMvVentas().AlAgregarRecargo = [&](Money m) { recargos.push_back(m); };
  f.CmdAceptar_Click();
  EXPECT_EQ(recargos, std::vector<Money>{Pesos("10")});
  EXPECT_EQ(f.TxtImporteRecargo.Text(), "");
  EXPECT_EQ(f.TxtTot_Debitos->Text(), T("TOTAL"));
  EXPECT_NE(f.TxtTot_Debitos->Text(), "131") << "the debits with the surcharge, written over";
  EXPECT_EQ(f.pNetoGravado, Pesos("100"));
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.pCargoMediosDePago);
  EXPECT_TRUE(guion.Cajas().empty());
}

// Mended: an acceptance from the totals tab keeps the retention lines' totals.
TEST_F(AceptarPagos, AnAcceptanceFromTheTotalsTabKeepsTheRetentionLines) {
  Venta("100");
  f.Show();
  Pagar("RI", "50");
  Pagar("EF", "71");
  for (int intento = 1; intento <= 3; ++intento) {
    SCOPED_TRACE(intento);
    f.SSTab1->Tab(0);
    f.CmdAceptar_Click();
    EXPECT_EQ(f.mTotalRetIVA, Pesos("50"));
    EXPECT_EQ(f.Visible(), intento < 3);
  }
  EXPECT_TRUE(f.pAcepto);
  EXPECT_FALSE(f.pImprimirRecibo);
  EXPECT_EQ(f.mTotalRetIB, Money());
  EXPECT_TRUE(guion.Cajas().empty());
}

// Mended: the perception fields do not write the retention totals, which are the lines'.
TEST_F(AceptarPagos, AVatPerceptionAndARetentionLineGoEachTheirWay) {
  Venta("100");
  f.pEsProveedores = true;
  f.Show();
  ui::TextBox& percepcion = C("PercepIVA");
  percepcion.Text("30");
  f.CampoValida(percepcion);
  Pagar("RI", "50");
  Pagar("EF", T("TOTAL"));
  f.CmdAceptar_Click();
  EXPECT_TRUE(f.pAcepto);
  EXPECT_EQ(f.pPercepcionIVA, Pesos("30"));
  EXPECT_EQ(f.mTotalRetIVA, Pesos("50"));
}

// Mended: a failure inside the sequence started by F2 is reported and ends the accepting mode.
TEST_F(AceptarPagos, AFailureInTheValidationUnderF2IsReported) {
  Venta("100");
  f.Show();
  Pagar("EF", "121");
  // The line's voucher number is past the grid's last column: reading it fails.
  f.MSFlexGrid2.Cols(col::Numero);
  guion.Responder(vb::OK);
  ui::PulsarTecla(f, ui::vbKeyF2);
  ASSERT_FALSE(guion.Cajas().empty());
  EXPECT_NE(guion.Ultima().titulo.find("CmdAceptar_Click"), std::string::npos) << guion.Ultima().titulo;
  EXPECT_FALSE(e.Aceptando());
  EXPECT_FALSE(f.pAcepto);
  EXPECT_TRUE(f.Visible());
}

}  // namespace
}  // namespace kes::test
