// The exchange of Totalizar with the totals dialog, run against the headless stand-in, whose
// user's doing and figures the test sets.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tests/pricing/casos_intercambio.h"

namespace kes::test {
namespace {

// Traits for the typed Intercambio suite. Nuevo builds the dialog and Responder plays the user's
// answer. ConPagos and Decimales fake the dialog's figures, and their Esperado partners state what
// must come back, so a figure changed in one half has to be changed in the other.
struct ConSimulado {
  using Dialogo = FrmMvVentasTotalesSimulado;

  template <class G, class... P>
  static std::unique_ptr<G> Nuevo(const UsuarioTotales& usuario, P&&... p) {
    // The caller's own arguments go first, then a new list of strings and the user, so dialogs
    // built here do not share a list.
    return std::make_unique<G>(std::forward<P>(p)..., std::make_shared<std::vector<std::string>>(), usuario);
  }
  static void Responder(Dialogo& f, const UsuarioTotales&) { f.Responder(); }

  static std::optional<Esperado> CompraEsperado() {
    Esperado e;
    e.mImporteNetoDelIVA = M("1000");
    e.mImporteIVA = M("210");
    return e;
  }

  static void ConPagos(UsuarioTotales& u) {
    u.CargaPagos = true;
    u.ImprimeRecibo = true;
    // Text amounts take a point for thousands and a comma for decimals: "1.210,5" and "1210,5" are
    // both expected back as 1210.5.
    u.Debitos = "1.210,5";
    u.Cobrado = "1210,5";
    u.Creditos = "0";
    u.Descuentos = "";
    u.Anticipo = "100";
    u.Salidas = [](FrmMvVentasTotales& f) {
      f.pTotal = M("1210.5");
      f.pDescuento = 5;
      f.pImporteDescuento = M("50.004");
      f.mTotalRetIB = M("12.345");
      f.ChkNoPasarACosto->Value(0);
      f.PorcMDescuento2 = 3;
      f.ImpMDescuento2 = M("30");
      f.MpNombreEfectivo = "EFECTIVO";
      f.MpNombreTarjeta = "VISA";
      f.pCtaPercepcionesOtras = "210202";
    };
  }
  static Esperado ConPagosEsperado() {
    Esperado e;
    e.mTotal = M("1210.5");
    e.mDescuento = 5;
    e.mImporteDescuento = M("50");
    e.mTotalDebitos = M("1210.5");
    e.mTotalCobrado = M("1210.5");
    // Amounts come back at two decimals and a tie goes to the even digit: 12.345 becomes 12.34.
    // The discount of 50.004 above becomes 50 the same way.
    e.mTotalRetIB = M("12.34");
    e.mTotalAnticipo = M("100");
    e.MPorcMDescuento2 = 3;
    e.MImpMDescuento2 = M("30");
    e.MpNombreEfectivo = "EFECTIVO";
    e.MpNombreTarjeta = "VISA";
    e.mCtaPercepcionesOTRAS = "210202";
    e.TxtTot_Descuentos = "0";
    return e;
  }

  // The figures faked with more decimals than any letter keeps.
  static void Decimales(UsuarioTotales& u) {
    u.Salidas = [](FrmMvVentasTotales& f) {
      f.pImporteIVA = M("210.125");
      f.pPercepcionIBrutos = M("3.125");  // -1, then the letter's
      f.pTotal = M("1210.125");
    };
  }
  static std::optional<Esperado> DecimalesEsperado(const std::string& letra) {
    Esperado e;
    // Letter B, in either case, keeps the third decimal of the VAT. The perception and the total
    // are still rounded to two: 3.125 gives 3.12.
    const bool b = letra == "B" || letra == "b";
    e.mImporteIVA = M(b ? "210.125" : "210.12");
    e.mPercepcionIBrutos = M("3.12");
    e.mTotal = M("1210.12");
    return e;
  }

  static const char* CobradoSilencioso() { return "50"; }  // as the stand-in's user set it

  // Accepted as handed over: the engine's own figures.
  static std::optional<Esperado> LetraBEsperado() {
    Esperado e;
    e.mImporteNetoDelIVA = M("7.9975");
    e.mImporteIVA = M("2.1259");
    e.mDescuento = 2.345;
    return e;
  }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Simulado, Intercambio, ConSimulado);

}  // namespace kes::test
