// The payment totals, the retentions, the amount colours, the change or shortfall banner and
// the default cash line.
#include <string>

#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "records/bancos.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

// Keeps the payment boxes in step with the lines of MSFlexGrid2. AlObtieneTotales adds up the
// lines and writes the sums into text boxes; SaldoPagos reads those boxes and not the grid, so the
// totals must be refreshed before a balance is taken. A positive balance is still owed and a
// negative one is change, which Banner words and colours. AlMediosPagoDefault uses the same
// balance to offer the cash account or to add the change as a negative line.
constexpr const char* kDuplicados = "Medios de pago incorrectos, verifique duplicados.";
constexpr const char* kTituloDuplicados = "Aviso";
constexpr const char* kPrefijoRecargo = "@";


// The cash account of the default line, read as the quick entry and the change line read it.
bool CuentaContado(const std::string& Cuenta, ado::Recordset& rs) {
  return ExisteRegistro("ma_cuentas", Trim(Cuenta), "CodigoOpcional", &rs, 8, "", true);
}

}  // namespace

// lerror is set to true on a duplicate and otherwise left alone, so the caller has to start it at
// false.
void FrmMvVentasTotales::AlObtieneTotales(bool& lerror) {
  Pasos p(Pasos::Saltar);
  Money cobrado, recargo, creditos;
  auto& g = MSFlexGrid2;
  for (long i = 1; i < g.Rows(); ++i) {
    p([&] { cobrado += Importe(g.TextMatrix(i, col::Importe)); });
    p([&] {
      const std::string nota = g.TextMatrix(i, col::Observaciones);
      // A note such as "@15" carries a surcharge of 15 already contained in the line's amount.
      // With debits of 100 and a line of 115, the collected 115 equals 100 + 15 and no advance
      // remains.
      if (nota.starts_with(kPrefijoRecargo)) recargo += Importe(nota.substr(1));
    });
    p([&] { g.TextMatrix(i, col::Importe, TextoFmt(Importe(g.TextMatrix(i, col::Importe)))); });
  }
  // The discounts count as collected money, next to the payment lines.
  p([&] { cobrado += Importe(TxtTot_Descuentos->Text()); });
  p([&] { TxtTot_Cobrado->Text(TextoFmt(cobrado)); });
  p([&] { TxtTot_Creditos->Text(TextoFmt(creditos)); });
  p([&] { TxtImporteRecargo.Text(TextoFmt(recargo)); });
  p([&] {
    Money anticipo = (cobrado + creditos) - (Importe(TxtTot_Debitos->Text()) + recargo);
    // A payment short of the debits gives no negative advance; the shortfall is the business of
    // SaldoPagos.
    if (anticipo < Money()) anticipo = Money();
    TxtAnticipo->Text(TextoFmt(anticipo));
  });
  p([&] { Tot_Retenciones(); });
  p([&] { LBLTOTAL.Caption("Total :   " + TextoFmt(Importe(Campo("total", *TxtFields).Text()) + recargo)); });
  p([&] {
    const Money documento = Importe(TxtTot_Debitos->Text());
    for (long i = 1; i < g.Rows(); ++i) {
      const Money linea = Importe(g.TextMatrix(i, col::Importe));
      // A line of -500 on a document of 500 cancels it whole and is reported as a duplicate. The
      // first one found ends the search, so a single message appears.
      if (linea < Money() && -linea == documento) {
        MsgBox(kDuplicados, vb::Critical, kTituloDuplicados);
        lerror = true;
        return;
      }
    }
  });
}

void FrmMvVentasTotales::Tot_Retenciones() {
  // The sums start at zero on each call and replace the members at the end, so repeated calls do
  // not pile up.
  Money iva, ib, ganancias;
  auto& g = MSFlexGrid2;
  for (long i = 1; i < g.Rows(); ++i) {
    const std::string tipo = Trim(g.TextMatrix(i, col::AuxMedioDePago));
    Money* total = IgualSinCaso(tipo, "RI")   ? &iva
                   : IgualSinCaso(tipo, "RB") ? &ib
                   : IgualSinCaso(tipo, "RG") ? &ganancias
                                              : nullptr;
    // Lines of another type have no total to add to.
    if (total) *total += Importe(g.TextMatrix(i, col::Importe));
  }
  mTotalRetIVA = iva;
  mTotalRetIB = ib;
  mTotalRetGan = ganancias;
}

Money FrmMvVentasTotales::SaldoPagos() {
  // Debits of 1000 with a surcharge of 50 and 1100 collected give -50, that is, 50 of change.
  return (Importe(TxtTot_Debitos->Text()) + Importe(TxtImporteRecargo.Text())) - Importe(TxtTot_Cobrado->Text());
}

void FrmMvVentasTotales::Banner(Money Saldo, bool CeroEnNegro) {
  // CeroEnNegro decides the exact zero alone: true shows it on black as settled, false lets it
  // fall to the red change branch.
  const bool enNegro = Saldo > Money() || (CeroEnNegro && Saldo == Money());
  if (Saldo > Money())
    lblVuelto.Caption("Faltante: " + TextoFmt(Saldo));
  else if (enNegro)
    lblVuelto.Caption("Su vuelto: 0");
  else
    lblVuelto.Caption("Su vuelto: " + TextoFmt(Abs(Saldo)));
  lblVuelto.BackColor(enNegro ? ui::vbBlack : ui::vbRed);
  lblVuelto.ForeColor(ui::vbWhite);
}

void FrmMvVentasTotales::MuestraVuelto() {
  ObtieneTotales();
  Banner(SaldoPagos(), true);
}

void FrmMvVentasTotales::PintarImportes() {
  auto& g = MSFlexGrid2;
  // The cell colours apply to the current cell, so the loop has to move the selection; it is put
  // back afterwards.
  const long fila = g.Row(), columna = g.Col();
  for (long i = 1; i < g.Rows(); ++i) {
    const bool negativo = Importe(g.TextMatrix(i, col::Importe)) < Money();
    g.Row(i);
    g.Col(col::Importe);
    g.CellBackColor(negativo ? ui::vbRed : ui::vbWhite);
    g.CellForeColor(negativo ? ui::vbWhite : ui::vbBlack);
  }
  g.Row(fila);
  g.Col(columna);
}

void FrmMvVentasTotales::AlMediosPagoDefault() {
  if (Aceptando) return;
  Pasos p(Pasos::Saltar);
  auto& g = MSFlexGrid2;
  Money saldo;
  p([&] { ObtieneTotales(); });
  p([&] { saldo = SaldoPagos(); });
  p([&] {
    if (pTotalCobrarComanda > Money() && !YaPaso) {
      saldo = pTotalCobrarComanda;
      // The order's amount replaces the computed balance and is written to the debits too, so that
      // later SaldoPagos calls start from it.
      TxtTot_Debitos->Text(TextoPlano(saldo));
    }
  });
  bool seguir = true;
  p([&] {
    // Leaves just this step: seguir stays true and the banner is still drawn.
    if (saldo == Money() || pEsProveedores || EnBlanco(MpCuentaContado)) return;
    const long actual = g.Row();
    bool elegida = false;
    // A free current line is taken first, then a free line right below. From an occupied last line
    // a new one is added, but just for change; a shortfall there adds nothing.
    if (EnBlanco(g.TextMatrix(actual, col::Cpte))) {
      elegida = true;
    } else if (actual < g.Rows() - 1) {
      if (EnBlanco(g.TextMatrix(actual + 1, col::Cpte))) {
        g.Row(actual + 1);
        elegida = true;
      }
    } else if (saldo < Money()) {
      g.Rows(g.Rows() + 1);
      g.Row(g.Rows() - 1);
      elegida = true;
    }
    if (elegida) seguir = PasoPorDefecto(saldo);
  });
  if (!seguir) return;
  // The balance shown is the one from before the change line. After paying 120 on 100 a line of
  // -20 settles the grid, yet the banner must still say 20.
  p([&] { Banner(saldo, false); });
}

bool FrmMvVentasTotales::PasoPorDefecto(Money Saldo) {
  Pasos p(Pasos::Saltar);
  auto& g = MSFlexGrid2;
  p([&] {
    // Two rows mean the heading and a single payment line: the quick entry is then prefilled with
    // the cash account and the balance.
    if (g.Rows() != 2) return;
    TxtAux1.Text(MpCuentaContado);
    ado::Recordset rs;
    if (!CuentaContado(MpCuentaContado, rs)) return;
    LblDescAux.Caption(TextoDe(rs, "Descripcion"));
    TxtAux2.Text(Trim(TextoPlano(Saldo)));
  });
  // A shortfall writes no line in the grid; the user confirms it through the quick entry. What
  // follows is for change, where Saldo is negative.
  if (Saldo > Money()) {
    p([&] { PintarImportes(); });
    p([&] { ObtieneTotales(); });
    return true;
  }
  bool seguir = true;
  p([&] {
    ado::Recordset rs;
    if (!CuentaContado(MpCuentaContado, rs)) return;
    const long fila = g.Row();
    p([&] { g.TextMatrix(fila, col::Cpte, MpCuentaContado); });
    p([&] { g.TextMatrix(fila, col::Descripcion, TextoDe(rs, "Descripcion")); });
    p([&] {
      if (IgualSinCaso(Trim(TextoDe(rs, "TipoVista")), "BC"))
        g.TextMatrix(fila, col::CodBanco, BancoDeCuenta(TextoDe(rs, "Codigo")));
    });
    p([&] { g.TextMatrix(fila, col::Importe, TextoPlano(Saldo)); });
    p([&] { PintarImportes(); });
    bool duplicados = false;
    p([&] { ObtieneTotales(duplicados); });
    // The false result makes AlMediosPagoDefault skip the banner, and Error tells the rest of the
    // dialog.
    if (duplicados) {
      Error = true;
      seguir = false;
      return;
    }
    p([&] { g.Col(col::Cpte); });
  });
  return seguir;
}

bool FrmMvVentasTotales::CargoMediosDePago() {
  bool cargo = false;
  Pasos p([](const kes::Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "CargoMediosDePago"); });
  auto& g = MSFlexGrid2;
  long filas = 0;
  p([&] { filas = g.Rows(); });
  // Stops at the first line with an account, or once the error handling has ended the steps.
  for (long i = 1; i < filas && !cargo && !p.Salio(); ++i)
    p([&] { cargo = !EnBlanco(g.TextMatrix(i, col::Cpte)); });
  return cargo;
}

}  // namespace kes::totales
