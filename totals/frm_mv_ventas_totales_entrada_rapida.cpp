// The quick payment entry above the grid (a code, then an amount, one line per entry) and
// the ten tiles of the most-used payment methods.
#include <string>

#include "common/ado/ado.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

constexpr int kTiles = 10;
constexpr const char* kClaveTile = "MpMasUtilizados";
constexpr const char* kCuentasMedioPago =
    "SELECT * FROM MA_CUENTAS WHERE NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO <> '' ORDER BY DESCRIPCION ";
constexpr int kLargoCodigoTile = 4;
// A code box text longer than this is hidden and its Enter dropped.
constexpr size_t kLargoMaximoCodigo = 10;
constexpr int kEnter = ui::vbKeyReturn;
constexpr const char* kPrefijoRecargo = "@";


// The whole trimmed text selected, as the quick-entry boxes show it on the focus.
void Seleccionar(ui::TextBox& t) {
  t.SelStart(0);
  t.SelLength(static_cast<int>(LargoTexto(Trim(t.Text()))));
}

// Only an amount above 0 is copied into the line; a text that is no amount counts as none,
// and the amount's validation refuses it.
bool ImportePositivo(const std::string& texto) {
  bool positivo = false;
  Pasos(Pasos::Saltar)([&] { positivo = gUtilesComunes().TextoAMoneda(texto) > Money(); });
  return positivo;
}

}  // namespace

void FrmMvVentasTotales::LlenaMediosMasUtilizados() {
  const UtilesComunes& u = gUtilesComunes();
  DB_Dll& db = gDbDll();
  bool configurado = false;
  for (int n = 0; n < kTiles; ++n) {
    const std::string valor = Cfg(kClaveTile + std::to_string(n));
    if (EnBlanco(valor)) {
      LblCod(n).Caption("");
      continue;
    }
    configurado = true;
    ImgMP(n).Tag(valor);
    LblCod(n).Caption(u.CortaTexto(valor, kLargoCodigoTile));
    LblMPDesc(n).Caption(" " + db.DatosTabla("MA_CUENTAS", u.RellenaCodigo(Trim(valor), kLargoCodigoTile),
                                             "DESCRIPCION", "codigoopcional", int{ado::adBSTR}, "", true)
                                   .ToText());
  }
  if (configurado) return;

  ado::Recordset rs;
  db.AbrirRecordset(kCuentasMedioPago, rs);
  int n = 0;
  while (n < kTiles && rs.State() == ado::adStateOpen && !rs.Eof()) {
    const std::string codigo = Trim(TextoDe(rs, "CodigoOpcional"));
    if (!codigo.empty()) {
      ImgMP(n).Tag(codigo);
      LblCod(n).Caption(u.CortaTexto(codigo, kLargoCodigoTile));
      LblMPDesc(n).Caption("  " + Trim(TextoDe(rs, "Descripcion")));
      ++n;
    }
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
}

// A tile with no account does nothing: the code box keeps what it holds.
void FrmMvVentasTotales::ImgMP_Click(int Index) {
  const std::string codigo = ImgMP(Index).Tag();
  if (EnBlanco(codigo)) return;
  TxtAux1.Text(codigo);
  int tecla = kEnter;
  TxtAux1_KeyPress(tecla);
}
void FrmMvVentasTotales::LblCod_Click(int Index) { ImgMP_Click(Index); }
void FrmMvVentasTotales::LblMPDesc_Click(int Index) { ImgMP_Click(Index); }

void FrmMvVentasTotales::TxtAux1_GotFocus() {
  // The code column's properties, then the focus colours and the whole code selected.
  TextPropiedades(TxtAux1, col::Cpte);
  TxtAux1.BackColor(gColorFondo);
  TxtAux1.ForeColor(gColorLetra);
  Seleccionar(TxtAux1);
  TxtAux2.BackColor(ui::vbWhite);
  auto& g = MSFlexGrid2;
  g.Row(g.Rows() - 1);
  g.Col(col::Cpte);
  EditorActivo = &TxtAux1;
}

void FrmMvVentasTotales::TxtAux1_KeyDown(int& KeyCode, int Shift) {
  (void)KeyCode;
  (void)Shift;
  if (LargoTexto(Trim(TxtAux1.Text())) <= kLargoMaximoCodigo) return;
  TxtAux1.BackColor(ui::vbWhite);
  TxtAux1.ForeColor(ui::vbWhite);
}

void FrmMvVentasTotales::TxtAux1_KeyPress(int& KeyAscii) {
  const std::string codigo = Trim(TxtAux1.Text());
  if (KeyAscii == kEnter && LargoTexto(codigo) > kLargoMaximoCodigo) KeyAscii = 0;
  if (KeyAscii != kEnter || codigo.empty()) return;
  auto& g = MSFlexGrid2;
  g.Row(g.Rows() - 1);
  g.Col(col::Cpte);
  // A line that already has an account is never reused.
  if (!EnBlanco(g.TextMatrix(g.Row(), col::Cpte))) {
    g.Rows(g.Rows() + 1);
    g.Row(g.Rows() - 1);
  }
  TextPropiedades(TxtAux1, col::Cpte);
  EditorActivo = &TxtAux1;
  CampoValida(TxtAux1);
  if (Error) {
    g.TextMatrix(g.Row(), col::Cpte, "");
    CodigoProcesado.clear();
    return;
  }
  g.TextMatrix(g.Row(), col::Cpte, gUtilesComunes().RellenaCodigo(Trim(TxtAux1.Text()), kLargoCodigoTile));
  // The focus move below raises the box's leave validation: the code is taken already.
  CodigoProcesado = Trim(TxtAux1.Text());
  TxtAux2.SetFocus();
  LblDescAux.Caption(g.TextMatrix(g.Row(), col::Descripcion));
  // A card line whose surcharge set the amount too is confirmed at once.
  if (g.TextMatrix(g.Row(), col::Observaciones).starts_with(kPrefijoRecargo)) {
    int tecla = kEnter;
    TxtAux2_KeyPress(tecla);
  }
}

void FrmMvVentasTotales::TxtAux1_LostFocus() {
  TxtAux1.BackColor(ui::vbWhite);
  TxtAux1.ForeColor(ui::vbBlack);
}

// Leaving the box takes its code as Enter does, unless Enter already took this same code.
void FrmMvVentasTotales::TxtAux1_Validate(bool& Cancel) {
  (void)Cancel;  // nothing holds the focus
  if (!TxtAux1.CausesValidation()) return;
  if (!CodigoProcesado.empty() && Trim(TxtAux1.Text()) == CodigoProcesado) return;
  int tecla = kEnter;
  TxtAux1_KeyPress(tecla);
}

void FrmMvVentasTotales::TxtAux2_GotFocus() {
  Pasos p(Pasos::Saltar);
  p([&] { TxtAux2.BackColor(gColorFondo); });
  p([&] { TxtAux2.ForeColor(gColorLetra); });
  p([&] { Seleccionar(TxtAux2); });
  p([&] { TxtAux1.BackColor(ui::vbWhite); });
  p([&] {
    if (EnBlanco(TxtAux1.Text())) TxtAux1.SetFocus();
  });
}

void FrmMvVentasTotales::TxtAux2_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEnter) return;
  auto& g = MSFlexGrid2;
  g.Row(g.Rows() - 1);
  g.Col(col::Importe);
  TextPropiedades(TxtAux2, col::Importe);
  EditorActivo = &TxtAux2;
  if (ImportePositivo(TxtAux2.Text())) g.TextMatrix(g.Row(), col::Importe, TxtAux2.Text());
  CampoValida(TxtAux2);
  if (Error) return;
  MediosPagoDefault();
  g.Rows(g.Rows() + 1);
  g.Row(g.Rows() - 1);
  DesplazaGrilla(g);
  TxtAux1.SetFocus();
  TxtAux1.Text("");
  TxtAux2.Text("");
  CodigoProcesado.clear();
}

void FrmMvVentasTotales::TxtAux2_LostFocus() {
  TxtAux2.BackColor(ui::vbWhite);
  TxtAux2.ForeColor(ui::vbBlack);
}

void FrmMvVentasTotales::TxtAux2_Validate(bool& Cancel) { (void)Cancel; }

}  // namespace kes::totales
