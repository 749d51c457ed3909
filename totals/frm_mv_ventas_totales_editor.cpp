// The payment grid's in-cell editor: which cells open and where the editor stands, the keys
// in the editor and on the grid, and the focus events that keep the editor, the cell and the
// payment totals in step.
#include <initializer_list>
#include <string>

#include "common/archivos_texto.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/formulario.h"
#include "common/ui/vb.h"
#include "common/variant.h"
#include "records/cuentas.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

// The spelling differs in case from the control's name in the layout, which is why the comparison
// ignores case.
constexpr const char* kGrillaPagos = "MsFlexGrid2";
// Compared with the DataField of the editor to tell that the amount was the cell being edited.
constexpr const char* kCampoImporte = "MP_IMPORTE";
constexpr int kCaracterEspacio = 32;  // opens the editor with the cell's own text
// A SelStart beyond the text is cut to its length, so a figure larger than a cell's text puts the
// caret at the end.
constexpr int kCaretAlFinal = 1000;

// The editor leaves its cell with the advance keys and with the row keys Up and Down, which
// the editor's moves know; any other key (Insert among them) is the text box's.
bool EsTeclaDelEditor(int KeyCode) {
  return ui::gAyudaControles().EsTeclaAvance(KeyCode) || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown;
}

// The editing routines take a grid as a parameter; the closed cells, the column jumps and the
// emptying of a line apply only when this returns true.
bool EsGrillaPagos(const ui::MSFlexGrid& g) { return IgualSinCaso(Trim(g.Name()), kGrillaPagos); }

// The code is trimmed and case is ignored, so " nc " matches "NC"; an empty code matches none of
// the codes used here.
bool CodigoEs(const std::string& codigo, std::initializer_list<const char*> codigos) {
  for (const char* c : codigos)
    if (IgualSinCaso(Trim(codigo), c)) return true;
  return false;
}

// The class of a line, from its code in column 0, through the account services.
struct ClaseLinea {
  bool efectivoOTarjeta = false;
  bool chequeNoBancario = false;
};
// The descriptions and the account that the services hand back are dropped; only the yes or no
// counts. The card question is asked only when the line is not cash, and the bank question only
// when it is a cheque.
ClaseLinea ClaseDe(const std::string& codigo) {
  std::string descripcion, cuenta;
  ClaseLinea c;
  c.efectivoOTarjeta = EsCuentaEfectivo(codigo, descripcion) || EsCuentaTarjeta(codigo, descripcion);
  c.chequeNoBancario = EsCuentaCheque(codigo, descripcion) && !EsCuentaBancaria(codigo, cuenta, descripcion);
  return c;
}

// The cells that never open, by mode and line; one bit per column.
enum class Linea { Cualquiera, EfectivoOTarjeta, ChequeNoBancario, Comprobante };
constexpr unsigned Columnas(std::initializer_list<long> columnas) {
  unsigned bits = 0;
  // Columns 0 and 2 give 1 | 4 = 5. A column must fit the bits of an unsigned; since kCerradas is
  // constexpr, a shift out of range does not compile.
  for (long c : columnas) bits |= 1u << c;
  return bits;
}
// Rows add up: a cell is closed as soon as one row that fits the mode and the line has its bit. A
// cash line in a sale thus closes Descripcion and Banco by the general row and five more columns
// by its own, while Importe stays open.
constexpr struct {
  // Must equal pEsProveedores, so a rule for both modes needs a row in each.
  bool proveedores;
  Linea linea;
  unsigned cerradas;
} kCerradas[] = {
    {true, Linea::Cualquiera, Columnas({col::Descripcion, col::Banco, col::AuxMedioDePago})},
    {true, Linea::EfectivoOTarjeta,
     Columnas({col::CodBanco, col::Serie, col::Numero, col::Vencimiento, col::Clearing})},
    {true, Linea::ChequeNoBancario, Columnas({col::Vencimiento, col::Importe, col::Clearing})},
    {true, Linea::Comprobante, Columnas({col::Serie, col::Clearing})},
    {false, Linea::Cualquiera, Columnas({col::Descripcion, col::Banco})},
    {false, Linea::EfectivoOTarjeta,
     Columnas({col::CodBanco, col::Serie, col::Numero, col::Vencimiento, col::Clearing})},
    {false, Linea::Comprobante, Columnas({col::Serie, col::Clearing})},
};

}  // namespace

// The handlers keep a plain pointer to the form, so it must stay alive while its controls can
// raise events. The three parts of a tile are wired one by one because each can take the click.
void FrmMvVentasTotales::EventosPagos() {
  auto& g = MSFlexGrid2;
  g.EnterCell = [this] { MSFlexGrid2_EnterCell(); };
  g.LeaveCell = [this] { MSFlexGrid2_LeaveCell(); };
  g.GotFocus = [this] { MSFlexGrid2_GotFocus(); };
  g.KeyDown = [this](int& KeyCode, int Shift) { MSFlexGrid2_KeyDown(KeyCode, Shift); };
  g.KeyPress = [this](int& KeyAscii) { MSFlexGrid2_KeyPress(KeyAscii); };
  g.DblClick = [this] { MSFlexGrid2_DblClick(); };
  txtEdit2.GotFocus = [this] { txtEdit2_GotFocus(); };
  txtEdit2.LostFocus = [this] { txtEdit2_LostFocus(); };
  txtEdit2.KeyDown = [this](int& KeyCode, int Shift) { txtEdit2_KeyDown(KeyCode, Shift); };
  txtEdit2.KeyPress = [this](int& KeyAscii) { txtEdit2_KeyPress(KeyAscii); };
  ImgMP.Click = [this](int i) { ImgMP_Click(i); };
  LblCod.Click = [this](int i) { LblCod_Click(i); };
  LblMPDesc.Click = [this](int i) { LblMPDesc_Click(i); };
  TxtAux1.GotFocus = [this] { TxtAux1_GotFocus(); };
  TxtAux1.KeyDown = [this](int& KeyCode, int Shift) { TxtAux1_KeyDown(KeyCode, Shift); };
  TxtAux1.KeyPress = [this](int& KeyAscii) { TxtAux1_KeyPress(KeyAscii); };
  TxtAux1.LostFocus = [this] { TxtAux1_LostFocus(); };
  TxtAux1.Validate = [this](bool& Cancel) { TxtAux1_Validate(Cancel); };
  TxtAux2.GotFocus = [this] { TxtAux2_GotFocus(); };
  TxtAux2.KeyPress = [this](int& KeyAscii) { TxtAux2_KeyPress(KeyAscii); };
  TxtAux2.LostFocus = [this] { TxtAux2_LostFocus(); };
  TxtAux2.Validate = [this](bool& Cancel) { TxtAux2_Validate(Cancel); };
  CmdConsulta.Click = [this] { CmdConsulta_Click(); };
}

bool FrmMvVentasTotales::CeldaCerrada(const ui::MSFlexGrid& g) {
  const long columna = g.Col();
  // Also keeps the shift below within range; a column outside the grid's own counts as open.
  if (columna < 0 || columna >= ModMediosDePago::kColumnas) return false;
  const std::string codigo = g.TextMatrix(g.Row(), col::Cpte);
  // Asked once before the loop, as several rows may need the answer and each call goes to the
  // account services.
  const ClaseLinea clase = ClaseDe(codigo);
  const bool comprobante = pEsProveedores ? CodigoEs(codigo, {"PG", "NCC"}) : CodigoEs(codigo, {"NC", "CB"});
  for (const auto& r : kCerradas) {
    // Passes over rows of the other mode and rows that do not close this column, so the switch
    // only has to judge the kind of line.
    if (r.proveedores != pEsProveedores || !(r.cerradas & (1u << columna))) continue;
    switch (r.linea) {
      case Linea::Cualquiera: return true;
      case Linea::EfectivoOTarjeta:
        if (clase.efectivoOTarjeta) return true;
        break;
      case Linea::ChequeNoBancario:
        if (clase.chequeNoBancario) return true;
        break;
      case Linea::Comprobante:
        if (comprobante) return true;
        break;
    }
  }
  return false;
}

// Ends on the first cell of the next line, adding a line when the current one is the last. With 5
// rows and the current row 4, the grid grows to 6 and row 5 becomes current.
void FrmMvVentasTotales::AvanzaFila(ui::MSFlexGrid& g) {
  if (g.Row() < g.Rows() - 1) {
    g.Row(g.Row() + 1);
  } else {
    g.Rows(g.Rows() + 1);
    g.Row(g.Rows() - 1);
  }
  g.Col(col::Cpte);
}

void FrmMvVentasTotales::DesplazaGrilla(ui::MSFlexGrid& g) {
  // Scrolls by a single row per call, when the bottom of the current cell lies below the grid;
  // that suits moves of one row at a time.
  if (g.Height() < g.CellTop() + g.CellHeight()) g.TopRow(g.TopRow() + 1);
}

// Opens the editor over the current cell, or refuses: a closed cell leaves everything as it is,
// and the amount of a foreign currency line moves on to the next line instead.
void FrmMvVentasTotales::MsflexGridEdt(ui::MSFlexGrid& MsFlexGrid, ui::TextBox& Edt, int KeyAscii) {
  Pasos p(SaltaLlamadaInvalida("MSFLEXGRIDEDT"));
  auto& g = MsFlexGrid;
  if (EsGrillaPagos(g)) {
    bool cerrada = false, extranjera = false;
    p([&] { cerrada = CeldaCerrada(g); });
    // Salio is checked as well because a step that failed leaves cerrada at false, which would
    // read as an open cell.
    if (cerrada || p.Salio()) return;
    // Val gives 0 for a blank text, so a line without a currency, or with 1, is edited normally; a
    // 2 makes it foreign.
    p([&] { extranjera = g.Col() == col::Importe && Val(g.TextMatrix(g.Row(), col::Moneda)) > 1; });
    if (p.Salio()) return;
    if (extranjera) {
      p([&] { AvanzaFila(g); });
      p([&] {
        if (!pEsProveedores && pEsFacturaContado) MediosPagoDefault();
      });
      return;
    }
  }
  // Cell positions count from the corner of the grid, while the editor shares the grid's
  // container, so the grid's own position is added.
  p([&] { Edt.Move(g.Left() + g.CellLeft(), g.Top() + g.CellTop(), g.CellWidth(), g.CellHeight()); });
  p([&] { Edt.Visible(true); });
  p([&] { TextPropiedades(Edt, g.Col()); });
  p([&] {
    // A typed character replaces the cell's text: 5 on a cell with "120" opens the editor with "5"
    // and the caret behind it. A space, or a control code such as 13, keeps "120" and puts the
    // caret at its end.
    if (KeyAscii < 0 || KeyAscii > kCaracterEspacio) {
      Edt.Text(CaracterWin1252(KeyAscii));
      Edt.SelStart(1);
    } else {
      Edt.Text(g.TextMatrix(g.Row(), g.Col()));
      Edt.SelStart(kCaretAlFinal);
    }
  });
  p([&] { DesplazaGrilla(g); });
  // Comes after the editor is made visible, since a hidden control cannot take the focus.
  p([&] { Edt.SetFocus(); });
}

// Moves on from a cell after its text was accepted. Return, Up and Down give the focus to the grid
// first, so that its GotFocus stores the text in the old cell before the row or column changes.
void FrmMvVentasTotales::EditKeyCode(ui::MSFlexGrid& MsFlexGrid, ui::TextBox& Edt, int KeyCode, int Shift) {
  (void)Shift;
  Pasos p(SaltaLlamadaInvalida("EditKeyCode"));
  auto& g = MsFlexGrid;
  switch (KeyCode) {
    case ui::vbKeyReturn: {
      // The grid's GotFocus commits the text before the next cell is chosen.
      p([&] { g.SetFocus(); });
      p([&] { ui::DoEvents(); });
      const bool pagos = EsGrillaPagos(g);
      // For a grid other than the payment grid the first column is also the last, so Return there
      // goes straight to the next line.
      const long ultima = pagos ? col::Clearing : col::Cpte;
      p([&] {
        const long actual = g.Col();
        if (actual == ultima) {
          AvanzaFila(g);
          return;
        }
        if (!pagos) return;
        const std::string codigo = g.TextMatrix(g.Row(), col::Cpte);
        const bool comprobante = CodigoEs(codigo, {"NC", "CB"});
        switch (actual) {
          // On a cash or card line the bank, number and date cells are closed, so the move jumps
          // to the amount.
          case col::Cpte: g.Col(ClaseDe(codigo).efectivoOTarjeta ? col::Importe : col::CodBanco); break;
          case col::CodBanco: g.Col(col::Serie); break;
          // NC and CB lines go from the number to the amount, past the due date.
          case col::Numero: g.Col(comprobante ? col::Importe : col::Vencimiento); break;
          case col::Importe:
            // For these lines the amount is the last cell to fill in; others still have Clearing
            // to visit.
            if (ClaseDe(codigo).efectivoOTarjeta || comprobante)
              AvanzaFila(g);
            else
              g.Col(col::Clearing);
            break;
          default: g.Col(actual + 1); break;
        }
      });
      break;
    }
    case ui::vbKeyEscape:
      // Hidden before the grid gets the focus: GotFocus and LeaveCell store the text only while
      // the editor is visible, so this order discards what was typed.
      p([&] { Edt.Visible(false); });
      p([&] { g.SetFocus(); });
      break;
    case ui::vbKeyUp:
      p([&] { g.SetFocus(); });
      p([&] { ui::DoEvents(); });
      p([&] {
        // Stops at the first row below the fixed ones and keeps the column, whereas Down returns
        // to the first column.
        if (g.Row() > g.FixedRows()) g.Row(g.Row() - 1);
      });
      break;
    case ui::vbKeyDown:
      p([&] { g.SetFocus(); });
      p([&] { ui::DoEvents(); });
      p([&] {
        // Unlike Return, Down does not add a line at the end.
        if (g.Row() < g.Rows() - 1) {
          g.Row(g.Row() + 1);
          g.Col(col::Cpte);
        }
      });
      break;
    default: break;
  }
  p([&] { DesplazaGrilla(g); });
}

void FrmMvVentasTotales::MsflexKey(ui::MSFlexGrid& MsFlexGrid, int KeyCode) {
  Pasos p(SaltaLlamadaInvalida("MSFlexGrid1_KeyDown"));
  auto& g = MsFlexGrid;
  if (KeyCode == ui::vbKeyDelete) {
    p([&] {
      if (EsGrillaPagos(g))
        PagoCpteMPVaciaLinea(g.Row());
      else if (g.Rows() > 2)
        g.RemoveItem(g.Row());
    });
  } else if (KeyCode == ui::vbKeyInsert) {
    // The new line goes below the current one.
    p([&] { g.AddItem("", g.Row() + 1); });
  }
}

void FrmMvVentasTotales::MSFlexGrid2_EnterCell() {
  EditorActivo = &txtEdit2;
  TextPropiedades(txtEdit2, MSFlexGrid2.Col());
}

void FrmMvVentasTotales::MSFlexGrid2_LeaveCell() {
  if (!txtEdit2.Visible()) return;
  // During this event Row and Col still name the cell being left, so the text lands there. Hiding
  // the editor afterwards keeps GotFocus from storing it again in the new cell.
  MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), MSFlexGrid2.Col(), txtEdit2.Text());
  txtEdit2.Visible(false);
}

void FrmMvVentasTotales::MSFlexGrid2_GotFocus() {
  auto& g = MSFlexGrid2;
  EditorActivo = &txtEdit2;
  TextPropiedades(txtEdit2, g.Col());
  // Without an open editor there is nothing to store, and the totals are not worked out again.
  if (!txtEdit2.Visible()) return;
  g.TextMatrix(g.Row(), g.Col(), txtEdit2.Text());
  txtEdit2.Visible(false);
  ObtieneTotales();
}

void FrmMvVentasTotales::MSFlexGrid2_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  MsflexKey(MSFlexGrid2, KeyCode);
  TextPropiedades(txtEdit2, MSFlexGrid2.Col());
  EditorActivo = &txtEdit2;
  txtEdit2.Text(Trim(txtEdit2.Text()));
  // Delete may just have emptied a payment line, so the change is shown again.
  MuestraVuelto();
}

void FrmMvVentasTotales::MSFlexGrid2_KeyPress(int& KeyAscii) {
  TextPropiedades(txtEdit2, MSFlexGrid2.Col());
  MsflexGridEdt(MSFlexGrid2, txtEdit2, KeyAscii);
  ui::gAyudaControles().FiltraTecla(txtEdit2, KeyAscii);
  // The character is the editor's now; the grid itself takes none (its own search would
  // move the current cell and close the editor).
  KeyAscii = 0;
}

void FrmMvVentasTotales::MSFlexGrid2_DblClick() {
  // The space code makes the editor open with the cell's own text instead of replacing it.
  MsflexGridEdt(MSFlexGrid2, txtEdit2, kCaracterEspacio);
  EditorActivo = &txtEdit2;
  TextPropiedades(txtEdit2, MSFlexGrid2.Col());
}

void FrmMvVentasTotales::txtEdit2_GotFocus() {
  txtEdit2.BackColor(gColorFondo);
  txtEdit2.ForeColor(gColorLetra);
  EditorActivo = &txtEdit2;
  TextPropiedades(txtEdit2, MSFlexGrid2.Col());
}

void FrmMvVentasTotales::txtEdit2_LostFocus() {
  txtEdit2.BackColor(ui::vbWhite);
  txtEdit2.ForeColor(ui::vbBlack);
}

void FrmMvVentasTotales::txtEdit2_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (!EsTeclaDelEditor(KeyCode)) return;
  CampoValida(txtEdit2);
  // Read before the move, because entering another cell sets the editor up for that column.
  const std::string campo = Trim(txtEdit2.DataField());
  // A refused text leaves the editor where it is, so the operator can correct it.
  if (!Error) EditKeyCode(MSFlexGrid2, txtEdit2, KeyCode, 0);
  if (IgualSinCaso(campo, kCampoImporte)) MediosPagoDefault();
}

void FrmMvVentasTotales::txtEdit2_KeyPress(int& KeyAscii) {
  TextPropiedades(txtEdit2, MSFlexGrid2.Col());
  EditorActivo = &txtEdit2;
  ui::gAyudaControles().FiltraTecla(txtEdit2, KeyAscii);
}

}  // namespace kes::totales
