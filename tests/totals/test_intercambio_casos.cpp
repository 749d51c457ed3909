// The engine's exchange cases with the real totals dialog: the user types and presses keys,
// and the figures the stand-in fakes are the dialog's own, computed from the demo documents.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/programa.h"
#include "common/ui/simular.h"
#include "pricing/frm_mv_ventas.h"
#include "startup/estado.h"
#include "tests/pricing/casos_intercambio.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::test {
namespace {

class ConDialogo {
 public:
  using Dialogo = totales::FrmMvVentasTotales;

  ConDialogo() : condicion_(gCondIvaEmpresa), maxDto_(gMaxDto) {
    programa::SetNombre("FACTURACION");
    gCondIvaEmpresa = 1;
    gMaxDto = Money::FromLong(15);
  }
  ~ConDialogo() {
    gCondIvaEmpresa = condicion_;
    gMaxDto = maxDto_;
    ui::LiberarAyudaControles();
    LiberarFrmMvVentas();
  }
  ConDialogo(const ConDialogo&) = delete;
  ConDialogo& operator=(const ConDialogo&) = delete;

  template <class G, class... P>
  static std::unique_ptr<G> Nuevo(const UsuarioTotales&, P&&... p) {
    return std::make_unique<G>(std::forward<P>(p)...);
  }

  // Esc cancels. Accepting, the user types first (Salidas), ticks the receipt when asked, and
  // presses F2: with payments the cash the load offers for the balance is entered by the
  // acceptance itself; without, the offer is emptied and F2 pressed until the dialog closes.
  static void Responder(Dialogo& f, const UsuarioTotales& u) {
    if (!u.Acepta) {
      ui::PulsarTecla(f, ui::vbKeyEscape);
      return;
    }
    if (u.Salidas) u.Salidas(f);
    f.ChkImprimeCobranza.Value(u.ImprimeRecibo ? ui::vbChecked : ui::vbUnchecked);
    for (int i = 0; i < 3 && f.Visible(); ++i) {
      if (!u.CargaPagos) {
        f.TxtAux1.Text("");
        f.TxtAux2.Text("");
      }
      ui::PulsarTecla(f, ui::vbKeyF2);
    }
  }

  // In manual-total mode the dialog takes the net from the tab subtotals, which the VAT book
  // does not fill: its read-back is the dialog's calculation (net 0), not the book's.
  static std::optional<Esperado> CompraEsperado() { return std::nullopt; }

  // A general discount of 5 %, the rest in cash.
  static void ConPagos(UsuarioTotales& u) {
    u.CargaPagos = true;
    u.ImprimeRecibo = true;
    u.Salidas = [](kes::FrmMvVentasTotales& b) {
      auto& f = static_cast<Dialogo&>(b);
      ui::TextBox& dto = totales::Campo("PorcentDescuento", *f.TxtFields);
      dto.Text("5");
      f.CampoValida(dto);
      f.TxtAux1.Text("EF");
      f.TxtAux2.Text("1149,50");
    };
  }
  static Esperado ConPagosEsperado() {
    Esperado e;
    e.mTotal = M("1149.5");
    e.mDescuento = 5;
    e.mImporteDescuento = M("50");
    e.mTotalDebitos = M("1149.5");
    e.mTotalCobrado = M("1149.5");
    e.mNoTrasladarDtoACosto = false;
    e.TxtTot_Descuentos = "0";
    return e;
  }

  static void Decimales(UsuarioTotales&) {}
  // Letter A: net 1000.60 as handed over, VAT 21 % of it. Letter B: the demo row's shown price
  // equals its net unit price, so the engine's net (price less the VAT of the net unit price)
  // and the dialog's VAT at the rate on it do not add up to the price; a row as the line
  // totals leave it does (IntercambioDialogo.ALetterBArticleReadsBackAtItsPrice).
  static std::optional<Esperado> DecimalesEsperado(const std::string& letra) {
    if (letra != "A") return std::nullopt;
    Esperado e;
    e.mImporteIVA = M("210.13");
    e.mTotal = M("1210.73");
    return e;
  }

  // Nothing is collected until the user enters a payment.
  static const char* CobradoSilencioso() { return "0"; }

  static std::optional<Esperado> LetraBEsperado() { return std::nullopt; }

 private:
  int16_t condicion_;
  Money maxDto_;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Dialogo, Intercambio, ConDialogo);

}  // namespace kes::test
