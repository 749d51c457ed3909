#pragma once
// The totals and payments dialog: the document's totals (tab 0) and its payments (tab 1),
// behind the interface the totals engine drives (pricing/frm_mv_ventas_totales.h): the
// engine's public members and controls are the base's; this class lays the window out,
// loads it, and overrides the hooks of the base's operations.
//
// The source files follow the dialog's concerns: frm_mv_ventas_totales.cpp (construction),
// frm_mv_ventas_totales_carga.cpp (loading, tabs and keys), frm_mv_ventas_totales_aceptar.cpp
// (accepting and cancelling), frm_mv_ventas_totales_diseno.cpp (the window's control table),
// frm_mv_ventas_totales_calculo.cpp (the totals calculation), frm_mv_ventas_totales_percepcion.cpp
// (the perceptions), frm_mv_ventas_totales_cuotas.cpp (card instalments),
// frm_mv_ventas_totales_grilla.cpp (the payment grid's set-up and its editors' properties),
// frm_mv_ventas_totales_pagos.cpp (payment totals, change and the default cash line),
// frm_mv_ventas_totales_cheques.cpp (cheques in portfolio and duplicate lines),
// frm_mv_ventas_totales_validacion.cpp (the checks of a typed figure),
// frm_mv_ventas_totales_validacion_pagos.cpp (the checks of a payment cell) and
// frm_mv_ventas_totales_edicion.cpp (the totals fields' events and the manual total).
#include <string>

#include "common/money.h"
#include "common/por_referencia.h"
#include "common/ui/controles.h"
#include "common/ui/msflexgrid.h"
#include "pricing/frm_mv_ventas_totales.h"

namespace kes::totales {

class FrmMvVentasTotales : public kes::FrmMvVentasTotales {
 public:
  FrmMvVentasTotales();
  ~FrmMvVentasTotales() override;

  // ---- controls: SSTab1, TxtFields, ChkNoPasarACosto, TxtAnticipo and the TxtTot_ boxes
  // are the base's ----

  // Over the tabs' lower edge, seen on both tabs.
  ui::Frame FrmBtn{this, "FrmBtn"};
  ui::CommandButton CmdAceptar{&FrmBtn, "CmdAceptar"};
  ui::CommandButton CmdConsulta{&FrmBtn, "CmdConsulta"};
  ui::CommandButton CmdCancelar{&FrmBtn, "CmdCancelar"};

  // Tab 0, totals: the fields TxtFields are made on FrameTot, the cascaded ones on Frame1.
  ui::Frame FrameTot{Pestana(0), "FrameTot"};
  ui::Label lbldescServicios{&FrameTot, "lbldescServicios"};
  ui::Label lbldescArticulos{&FrameTot, "lbldescArticulos"};
  ui::Label LblOtrosConceptos{&FrameTot, "LblOtrosConceptos"};
  ui::ControlArray<ui::Label> lblPorcDto{&FrameTot, "lblPorcDto"};
  ui::ControlArray<ui::Label> lblTotales{&FrameTot, "lblTotales"};
  ui::CommandButton CmdCargaPercepciones{&FrameTot, "CmdCargaPercepciones"};
  ui::Label Label1{&FrameTot, "Label1"};
  ui::Frame Frame1{&FrameTot, "Frame1"};
  ui::Label lblLineaDtos{&Frame1, "lblLineaDtos"};
  ui::Label Label3{&Frame1, "Label3"};
  ui::Label lblTotalDescontado{&Frame1, "lblTotalDescontado"};

  // Tab 1, payments.
  ui::Label LBLTOTAL{Pestana(1), "LBLTOTAL"};
  ui::Label lblVuelto{Pestana(1), "lblVuelto"};
  // Quick entry: headers, account code, its description, amount.
  ui::ControlArray<ui::Label> Label6{Pestana(1), "Label6"};
  ui::TextBox TxtAux1{Pestana(1), "TxtAux1"};
  ui::Label LblDescAux{Pestana(1), "LblDescAux"};
  ui::TextBox TxtAux2{Pestana(1), "TxtAux2"};
  // The ten most-used payment tiles: picture (its Tag the account), code, description.
  ui::ControlArray<ui::Image> ImgMP{Pestana(1), "ImgMP"};
  ui::ControlArray<ui::Label> LblCod{Pestana(1), "LblCod"};
  ui::ControlArray<ui::Label> LblMPDesc{Pestana(1), "LblMPDesc"};
  // The payment grid and its in-cell editor.
  ui::Label Label2{Pestana(1), "Label2"};
  ui::MSFlexGrid MSFlexGrid2{Pestana(1), "MSFlexGrid2"};
  ui::TextBox txtEdit2{Pestana(1), "txtEdit2"};
  // The summary: the frame and its captions lie behind the boxes, which are on the tab.
  ui::Frame FrmTotales{Pestana(1), "FrmTotales"};
  ui::ControlArray<ui::Label> lblTitulo{&FrmTotales, "lblTitulo"};
  ui::TextBox TxtImporteRecargo{Pestana(1), "TxtImporteRecargo"};
  // Never shown.
  ui::Frame Frame2{Pestana(1), "Frame2"};
  ui::TextBox TxtTot_RetGan2{&Frame2, "TxtTot_RetGan2"};
  ui::TextBox TxtTot_RetIB2{&Frame2, "TxtTot_RetIB2"};
  ui::TextBox TxtTot_RetIVA2{&Frame2, "TxtTot_RetIVA2"};
  ui::CheckBox ChkImprimeCobranza{Pestana(1), "ChkImprimeCobranza"};
  // Hidden voucher fields by DataField: CABCUENTA (the document's account, read), SUCURSAL,
  // NUMERO and LETRA (written by AsignarNumeroComprobante).
  ui::ControlArray<ui::TextBox> TxtCpte{this, "TxtCpte"};

  // ---- loading, tabs, keys and acceptance ----
  // (frm_mv_ventas_totales_carga.cpp) The tab just made current: the caption, the amount to
  // collect, the banner and the focus; every failure is passed over.
  void SSTab1_Click(int PreviousTab);
  // (frm_mv_ventas_totales_aceptar.cpp) The accept sequence of the button and of F2: the
  // discount again, the rate check, the duplicated payments, the pending quick entry, then
  // Aceptar. An early end or a failure (shown under "CmdAceptar_Click") leaves Aceptando False.
  void CmdAceptar_Click();
  // False when a taxed net has no VAT rate, unless the company is not registered for VAT.
  bool ValidaAlicuotasIva();
  // The print-receipt preference written, every figure and payment line checked, the results
  // copied, the card surcharge handed to the sales form; then closed, or sent to the payments
  // tab (the third time closing).
  void Aceptar();
  // Every totals field, lowest index first, then every payment line with an account (account,
  // voucher, amount, due date) through the in-cell editor; false at the first refusal.
  bool Datosvalidos();
  // The totals fields into the result members.
  void CargarValores();
  // Not accepted, hidden; nothing copied or written. Also the window's close box.
  void CmdCancelar_Click();

 protected:
  // The 31 steps of the load: rates, fields shown and locked, captions, the starting tab, the
  // first calculations and the default payment. An invalid call is passed over; any other
  // failure goes to the data-access error dialog ("Form_Load").
  void Form_Load() override;
  // In manual-total mode the focus to SubArticulos, when it can take it.
  void Form_Activate() override;
  // F5 the lookup, Esc cancel, F2 accept (all passed on); Shift+Enter the next tab (consumed).
  void Form_KeyDown(int& KeyCode, int Shift) override;
  // The close box cancels, leaving the dialog loaded for its caller.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // Shown as any form (modal: until it hides itself).
  void AlShow(int modal) override;

 private:
  friend struct PruebaAceptarTotales;  // the load and acceptance tests' view of the state
  void EventosFormulario();            // hooks the tab control and the buttons
  // The caption of LBLTOTAL for an amount.
  void TituloTotal(Money Importe);

 public:
  // ---- voucher members (frm_mv_ventas_totales_numeracion.cpp) ----
  // Branch "0000", number "00000000" and letter of the next receipt (FNTC) for the holder of
  // CABCUENTA, from the numbering service. Failures go to the data-access error dialog.
  void AsignarNumeroComprobante();
  // The receipt's voucher type, "CB".
  std::string FNTC() const;
  // Blanks the cells of the row from column Desde to the last one.
  void BlanqueaFila(ui::MSFlexGrid& MsFlexGrid, long Fila, long Desde = 0);
  // The trimmed EQU_ key of FC, NC, ND or CB (any case, blanks ignored); "" for other types.
  std::string ObtieneEQCpteCont(const std::string& TC) const;
  // TIPOREGFACTURACION as configured, untrimmed (" " when missing).
  std::string ObtieneTipoRegCont() const;
  // The trimmed NUM_ key of TC; TC as passed when it has none.
  std::string NumerarEnBaseA(std::string TC) const;
  // True when the MA_CUENTAS account (NUL characters removed) is a fixed asset; its
  // depreciation accounts in CDAcum and CdEjer, both "" for an unknown account.
  bool EsBiendeUso(const std::string& QueCuenta, PorRef<std::string> CDAcum = std::string(),
                   PorRef<std::string> CdEjer = std::string());

  // A card payment of SaldoPagar (0: the shortfall) in instalments on the plan of pCuenta
  // (frm_mv_ventas_totales_cuotas.cpp): without a step with a surcharge nothing is shown and
  // nothing changes; SaldoPagar is lowered to the document total; the outputs and the card
  // texts are written only when the instalments dialog is accepted.
  void VerCuotas(const std::string& pCuenta, int& Cuotas, Money& ImporteTJT, Money& ImporteRecargoTJT,
                 Money& SaldoPagar, std::string& lSocio, std::string& lCupon, std::string& lAutorizo);

  // ---- the payment grid ----
  // The payment editors (txtEdit2, TxtAux1, TxtAux2) take on the column's DataField, Tag and
  // MaxLength; any other text box is left as it is.
  void TextPropiedades(ui::TextBox& Texto, long Columna);
  // The retention outputs from the lines of kind RI, RB and RG.
  void Tot_Retenciones();
  // The payment totals, then the change or shortfall in lblVuelto.
  void MuestraVuelto();
  // Each line's amount cell white on red when negative, else black on white; the current
  // cell stays. A cell that is no number raises the error.
  void PintarImportes();
  // True when some line names an account.
  bool CargoMediosDePago();
  // Fills the current line from the cheque in portfolio (bank code, "series-number"), adds a
  // line, and removes an earlier line of the same cheque.
  void AgregaCheque(std::string& CodBanco, std::string& NroCheque);
  // True when a line other than the current one holds the cheque of the bank and the
  // "series-number" (a text without a dash is the number alone); Enfila is then that line.
  bool PagoCpteMPDuplicado(std::string& Tco, std::string& Banco, std::string& Cheque, long& Enfila);
  // Removes the line (blanks it when it is the only one), then sums the payments again.
  void PagoCpteMPVaciaLinea(long Enfila);

 protected:
  // The payment grid's set-up and the print-receipt check box, each step whatever the last did.
  void AlInicializaGrids() override;
  // The payment totals, the surcharge, the advance, the retentions and the title total, each
  // statement whatever the last did; lerror True on a change line as large as the document.
  void AlObtieneTotales(bool& lerror) override;
  // The default cash line for the balance (none while accepting) and the banner.
  void AlMediosPagoDefault() override;

 private:
  friend struct PruebaFrmMvVentasTotales;  // the tests' view of the form-level state
  friend struct PruebaPagosTotales;        // the same, for the payment tests

  // The container of a tab of SSTab1, reached without loading the dialog.
  ui::SSTab::Pagina* Pestana(int i) { return &SSTab1.Diseno().Pestana(i); }
  // ---- layout ----
  void CrearControles();
  void CrearCamposComprobante();
  // ---- end of layout ----
  // The key filters of the dialog's editors: the totals fields and the payment columns.
  void FiltrosDeTeclas();
  // The balance still to pay: document total and surcharge less what was collected.
  Money SaldoPagos();
  // lblVuelto: a shortfall on black, else the change on red; with CeroEnNegro a zero balance
  // as "Su vuelto: 0" on black.
  void Banner(Money Saldo, bool CeroEnNegro);
  // The default cash line on the current line, for the balance; false when it ended the
  // proposal (duplicated payments).
  bool PasoPorDefecto(Money Saldo);
  // Opens the per-province perceptions dialog and takes its total as PercepIb
  // (frm_carga_percepciones.cpp).
  void CmdCargaPercepciones_Click();

  // ---- form-level state ----
  int CampoActual = 0;  // the TxtFields element that last had the focus
  bool Error = false;   // the last validation refused the value
  bool Aceptando = false;
  int IntentosAceptar = 0;  // acceptances turned into a switch to the payments tab
  // The VAT at that rate must be computed again.
  bool RecalcularIva = false, RecalcularIvaRec = false, RecalcularIva2 = false, RecalcularIva3 = false;
  // The last accepted text of the field of that name.
  std::string AnteriorPorcentDescuento, AnteriorPorcentDescuento1, AnteriorPorcentDescuento2,
      AnteriorPorcentDescuento3, AnteriorAlicIva, AnteriorAlicIvaRec, AnteriorAlicIva2, AnteriorAlicIva3,
      AnteriorImporteIVA, AnteriorImpIVARec, AnteriorImpIVA2, AnteriorImpIVA3, AnteriorImpuestoInt,
      AnteriorPercepIVA, AnteriorPercepIb;
  // Amounts before the discounts, and the tab subtotals the per-tab discounts apply to.
  Money ParcialBase, NetoGravadoBase, NetoGravado2Base, NetoGravado3Base, NetoNoGravadoBase;
  Money ServiciosBase, ArticulosBase, OtrosConceptosBase;
  bool UsaMultiplesDescuentos = false;
  std::string MpCuentaContado;  // the default cash payment's account
  // Card surcharge of the payments.
  Money RecargoTarjeta, RecargoTarjetaNeto;
  int CuotasTarjeta = 0;
  Money ImporteTarjeta;
  // The payment editor used last (txtEdit2, TxtAux1 or TxtAux2); never cleared.
  ui::TextBox* EditorActivo = nullptr;
  // ---- end of form-level state ----

  // ---- the payment grid's editor, quick entry and lookups (frm_mv_ventas_totales_editor.cpp,
  // frm_mv_ventas_totales_entrada_rapida.cpp, frm_mv_ventas_totales_consultas.cpp) ----
 public:
  // Opens the editor over the grid's current cell unless the cell never opens for its line;
  // a character code above 32 (or below 0) starts the text, 0 to 32 take the cell's text. On
  // the payment grid a foreign-currency amount moves to the next row instead.
  void MsflexGridEdt(ui::MSFlexGrid& MsFlexGrid, ui::TextBox& Edt, int KeyAscii);
  // What a key does when the editor is left: Enter commits through the grid's focus and
  // moves to the next cell of the line, Esc drops the text, Up and Down change rows.
  void EditKeyCode(ui::MSFlexGrid& MsFlexGrid, ui::TextBox& Edt, int KeyCode, int Shift);
  // Delete removes (or blanks) the current row, Insert adds an empty row below it.
  void MsflexKey(ui::MSFlexGrid& MsFlexGrid, int KeyCode);
  // The ten tiles from the keys "MpMasUtilizados0" to "9", or, with none configured, from
  // the payment-method accounts by description. A failure reaches the caller.
  void LlenaMediosMasUtilizados();
  // Enter in the code box: the account on the last line (a new one when it has an account),
  // validated, then the amount box.
  void TxtAux1_KeyPress(int& KeyAscii);
  // Enter in the amount box: the amount on the last line, validated, the default payment,
  // a new empty line and the code box again.
  void TxtAux2_KeyPress(int& KeyAscii);
  // F5: the lookup of the payment editor used last, by its Tag; the chosen code goes through
  // the editor's own Enter. A failure leaves the lookup where it stands, without a message.
  void CmdConsultar();
  void CmdConsulta_Click();

 private:
  void EventosPagos();  // hooks the grid's, the editors', the tiles' and CmdConsulta's events
  // True when the current cell of the payment grid never opens for its line and mode.
  bool CeldaCerrada(const ui::MSFlexGrid& MsFlexGrid);
  // The next row (appended on the last one), column 0.
  void AvanzaFila(ui::MSFlexGrid& MsFlexGrid);
  // The scroll check: one row down when the current cell falls below the grid's height.
  void DesplazaGrilla(ui::MSFlexGrid& MsFlexGrid);
  void MSFlexGrid2_EnterCell();
  void MSFlexGrid2_LeaveCell();
  void MSFlexGrid2_GotFocus();
  void MSFlexGrid2_KeyDown(int& KeyCode, int Shift);
  void MSFlexGrid2_KeyPress(int& KeyAscii);
  void MSFlexGrid2_DblClick();
  void txtEdit2_GotFocus();
  void txtEdit2_LostFocus();
  void txtEdit2_KeyDown(int& KeyCode, int Shift);
  void txtEdit2_KeyPress(int& KeyAscii);
  void ImgMP_Click(int Index);
  void LblCod_Click(int Index);
  void LblMPDesc_Click(int Index);
  void TxtAux1_GotFocus();
  void TxtAux1_KeyDown(int& KeyCode, int Shift);
  void TxtAux1_LostFocus();
  void TxtAux1_Validate(bool& Cancel);
  void TxtAux2_GotFocus();
  void TxtAux2_LostFocus();
  void TxtAux2_Validate(bool& Cancel);
  // The portfolio cheque lookup of the series column: true when it ends the lookup (nothing
  // chosen, or the cheque taken to the line); false for a number of blanks, which goes on as
  // any other code.
  bool ConsultaChequeCartera(ui::TextBox& Editor);
  // The code the code box's Enter last took to a line; leaving the box does not take it again.
  std::string CodigoProcesado;

  // ---- the totals calculation (frm_mv_ventas_totales_calculo.cpp) and the perceptions
  // (frm_mv_ventas_totales_percepcion.cpp) ----
 public:
  // The PorcDto % of Importe; 0 when either is 0.
  Money ImportePorcentajeDto(Money Importe, double PorcDto) const;
  // Importe less its PorcDto %; Importe itself when either is 0.
  Money ImporteMenosPorcDto(Money Importe, double PorcDto) const;
  // A sale's VAT and gross-income perceptions recomputed from V_Ta_Percepcion on the net
  // shown, then the total (and the payments tab's documents total). Only after a general
  // discount unless forced; never on a purchase or when both perceptions are 0. A failure
  // reaches the caller.
  void RecalculaPercepcion(bool ForzarRecalcular = false);

  // ---- validation (frm_mv_ventas_totales_validacion.cpp) and the totals fields' events
  // (frm_mv_ventas_totales_edicion.cpp) ----
 public:
  // Checks the text of a field or payment editor by its DataField, stores the accepted value
  // and recalculates what it feeds. A refusal sets Error and shows one critical box; a
  // failure goes to the data-access error dialog ("CampoValida"). Other DataFields pass.
  void CampoValida(ui::TextBox& Texto);
  // An advance key: validates the field, then moves on when it was accepted; in the typed
  // total of the manual-total mode the nets and VAT are taken out of the total.
  void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);

 private:
  struct Validacion;  // the state of one CampoValida call
  using CasoValidacion = void (FrmMvVentasTotales::*)(Validacion& v);
  void ValidaTasa(Validacion& v);
  void ValidaImporte(Validacion& v);
  void ValidaImpDescuento(Validacion& v);
  void ValidaPorcentDescuento(Validacion& v);
  void ValidaDescuentoSolapa(Validacion& v);
  bool NetoConDescuento();
  void ValidaNetoGravado(Validacion& v);
  void ValidaNetoNoGravado(Validacion& v);
  void ValidaParcial(Validacion& v);
  void ValidaTotal(Validacion& v);
  void ValidaDescuentoCascada(Validacion& v);
  void ValidaSubtotalSolapa(Validacion& v);
  // The payment cells (frm_mv_ventas_totales_validacion_pagos.cpp), on the grid's current row:
  // the account completes the line from MA_CUENTAS (description, kind, bank, card instalments,
  // currency and quote); the amount is written and a card line's voucher data asked for or
  // filled in; bank, series, cheque number, clearing and due date are checked.
  void ValidaMpCuenta(Validacion& v);
  void ValidaMpImporte(Validacion& v);
  void ValidaMpBanco(Validacion& v);
  void ValidaMpSerie(Validacion& v);
  void ValidaMpComprobante(Validacion& v);
  void ValidaMpClearing(Validacion& v);
  void ValidaMpVencimiento(Validacion& v);
  struct CuentaPago;  // the account of a payment line as MA_CUENTAS holds it
  // A line of a card account without its member number, while accepting: fillers.
  void RellenaTarjetaAceptando(const CuentaPago& c, long Fila);
  // The account's card instalments, surcharge note and amount (or the balance) on the line.
  void CompletaTarjeta(const CuentaPago& c, long Fila);
  // The quote of a foreign-currency account; false when the operator cancelled it.
  bool CompletaMoneda(const CuentaPago& c, long Fila);
  // The own cheque of a bank account: chequebook, signed cheques and the other lines.
  void ValidaChequePropio(Validacion& v, const std::string& Clave);
  // True for an empty text, refused with Mensaje on a line of a cheque account.
  bool VacioEnCheque(Validacion& v, const char* Mensaje);
  // The amount of the text into Importe and Base, the VAT flags set when it changed, then
  // the totals unless accepting.
  void GuardaConBase(Validacion& v, Money& Importe, Money& Base);
  // RecalcularIva, RecalcularIvaRec and RecalcularIva2 set (not RecalcularIva3).
  void MarcaTresIva();

  void EventosCampos();  // hooks the TxtFields events below
  void TxtFields_GotFocus(int Index);
  void TxtFields_LostFocus(int Index);
  void TxtFields_KeyPress(int Index, int& KeyAscii);
  void TxtFields_Validate(int Index, bool& Cancel);
  // The row label of a field bold blue or plain black, and the nets or subtotals it takes.
  void Resalta(int lIndex, bool Resaltado);
  // Manual total: the subtotals typed into the tabs make Parcial and the net taxed amount.
  void RefrescaTotalManual();
  // Manual total: the net taxed amount, the per-rate nets and the VAT that make up the
  // typed total.
  void NetoDeTotal();

 protected:
  // Every figure of the totals tab from the inputs, the bases and the sales document's
  // card-surcharge rows; the VAT flags are cleared at the end. A failure reaches the caller,
  // with what was written kept and the flags as they were.
  void AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override;

 private:
  friend struct PruebaCalculoTotales;  // the calculation tests' view of the form-level state
  struct Calculo;                      // the working values of one calculation
  void AplicaDescuentosMultiples();
  void AplicaDescuentosSolapas();
  void CalculaDescuentoGeneral();
  void CalculaNetoGravado(Calculo& c);
  void CalculaNetoNoGravado(Calculo& c);
  void CalculaIva(const Calculo& c);
  void CalculaIvaRec(const Calculo& c);
  void CalculaIva2(const Calculo& c);
  void CalculaIva3(const Calculo& c);
  void SumaTotal();
  void MarcaRecalcularIva(bool Valor);
  // The text and the amount of the totals field of a DataField.
  void TextoCampo(const std::string& DataField, const std::string& Texto);
  Money ImporteCampo(const std::string& DataField);
  // The amounts the total is made of, as the fields show them, summed.
  Money SumaCampos();
};

}  // namespace kes::totales
