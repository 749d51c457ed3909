#pragma once
// clsTotales: the pricing and document-totals engine. A program that edits a document makes
// one instance per document; its public members are its interface (the caller sets the
// inputs, calls the operations and reads the results from the same members), and it holds
// the totals and payments dialog that it opens.
//
// The settings that steer pricing are read once, at construction; the VAT rates are read
// again by Inicializa and by every ImporteSinIvaSegunLetra. Money results convert doubles
// half to even at the fourth decimal; a division by zero raises error 11 and an amount
// beyond the money range error 6.
#include <cstdint>
#include <memory>
#include <string>

#include "common/grilla.h"
#include "common/money.h"
#include "common/por_referencia.h"
#include "pricing/frm_mv_ventas_totales.h"

namespace kes {

namespace ui {
class Label;
class StatusBar;
}  // namespace ui

class clsTotales {
 public:
  clsTotales();
  ~clsTotales();
  clsTotales(const clsTotales&) = delete;
  clsTotales& operator=(const clsTotales&) = delete;

  // ---- public members, in interface order ----
  std::string apTC, apCpte;
  std::string pTC;  // held for callers, never read here
  Money mTotalCobrarComanda;
  double mDescuento = 0, mDescuento1 = 0, mDescuento2 = 0, mDescuento3 = 0;
  Money mImporteFCAnticipo;
  Money mImporteDescuento, mImporteDescuento1, mImporteDescuento2, mImporteDescuento3;
  Money mNetoNOGravadoInsumos;
  bool mNoTrasladarDtoACosto = false;
  Money mSubtotal;
  std::string mAlicIVA, mAlicIVARec, mAlicIVA2, mAlicIVA3;
  Money mImporteIVA, mImporteIVARec, mImporteIVA2, mImporteIVA3;
  Money mImporteNetoDelIVA, mImporteNetoDelIVA1, mImporteNetoDelIVA2, mImporteNetoDelIVA3;
  Money mNetoGravado1CDto, mNetoGravado2CDto, mNetoGravado3CDto;
  Money mImporteIVAInsumos, mImporteIVAOtros;
  std::string mCtaPercepcionesOTRAS;
  Money mPercepcionIVA, mPercepcionOTRAS, mPercepcionIBrutos, mPercepcionGanancias;
  Money mRetencionGanancias;
  Money mImpuestoInterno, mImpuestoITC;
  Money mNetoGravado, mNetoNoGravado;
  Money mTotal;
  Money mServiciosSinIVA, mRepuestosSinIVA, mOtrosSinIVA;
  Money mTotalM3, mTotalBL, mTotalKG;
  bool Aceptar = false;
  bool NoCalculaDescuentos = false;

  // FrmMvVTotales: the engine's totals and payments dialog, made through the dialog factory
  // on first use. Setting it replaces the dialog; nullptr clears it (the next use makes a
  // new one). FrmMvVTotalesActual reads it without making one.
  FrmMvVentasTotales& FrmMvVTotales();
  void FrmMvVTotales(std::unique_ptr<FrmMvVentasTotales> dialogo);
  FrmMvVentasTotales* FrmMvVTotalesActual() const { return dialogo_.get(); }

  bool mNoMostrarMediosDePago = false;
  bool mEsProveedores = false;
  bool mEsModificacion = false;
  bool mEsFacturaContado = false;
  bool PEnControladorFiscal = false;
  Money mTotalDebitos, mTotalCobrado, mTotalCreditos, mTotalDescuentos;
  Money mTotalRetGan, mTotalRetIB, mTotalRetIVA, mTotalRetOTRAS;
  Money mTotalAnticipo;
  bool mTienePagos = false;
  bool mImprimirRecibo = false;
  Money mPorcentajeRetGan, mPorcentajeRetIB, mPorcentajeRetIVA;
  double MPorcRecargo = 0;  // held for callers, never read here
  double MPorcMDescuento1 = 0, MPorcMDescuento2 = 0, MPorcMDescuento3 = 0, MPorcMDescuento4 = 0, MPorcMDescuento5 = 0;
  Money MImpMDescuento1, MImpMDescuento2, MImpMDescuento3, MImpMDescuento4, MImpMDescuento5;
  bool mOcultarTotales = false;
  std::string mFechaCpte;  // held for callers, never read here
  double gAlicIVA = 0, gAlicIvaRec = 0;
  bool gDevolucionProveedor = false;
  std::string MpNombreEfectivo, MpNombreTarjeta;
  Money mCotizacion;
  std::string mProveedor, mTc, mSucursal, mNumero, mLetra;

  // ---- operations ----
  // Reloads the VAT rates and clears the previous document's totals.
  void Inicializa();
  // The document total of Totalizar in only-totals mode; the totals dialog is never shown.
  Money ObtieneImporte(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3,
                       const std::string& CondivaCliente = "", const std::string& letra = "",
                       const std::string& IDPercIB = "", const std::string& IdPercIVA = "",
                       bool ExIvaServicios = false, bool ExIvaArticulos = false, bool ExIvaOtros = false);
  // Importe x rate / 100, unrounded; a rate of 0 means gAlicIVA.
  double ImporteIVA(Money Importe, double TasaIVA = 0);
  // The perceptions and retentions shared over the lines with a positive amount (column 4
  // of the services, 15 of the articles, 2 of the other concepts); 0 when there are none.
  // An absent grid has no lines.
  Money ImporteProporcionalPercep(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3);
  // The VAT surcharge: 0 unless the dialog's pCondicionIVA is "2" or "6".
  Money ImporteIVAREC(Money Importe, Money AlicuotaIREC = Money());
  // Blanks the other-concept rows posted to the card-surcharge account ("CtaRecargo", else
  // "43101"); no row is removed. Failures are skipped silently; an absent grid does nothing.
  void EliminaRecargoTjt(Grilla* MSFlexGrid3);
  // Totals a document's three grids (each may be absent) into the public members: the
  // passes, the perceptions, then only-totals results (SoloTotalizar), card results
  // (TotalizaTarjeta) and the exchange with the totals dialog. Failures go to ManejaError
  // "Totalizar" statement by statement. Totalmanual is the caller's in/out flag.
  void Totalizar(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3, const std::string& CondivaCliente,
                 const std::string& letra, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros,
                 bool MuestraFormTotales, const std::string& Proveedor, const std::string& CondicionCpra,
                 bool SoloTotalizar, const std::string& IDPercIB, const std::string& IdPercIVA, bool& Totalmanual,
                 const std::string& TcCtrol = "", const std::string& Sucursal = "", bool TotalizaTarjeta = false);
  // The same with Totalmanual False and the arguments after it at their defaults.
  void Totalizar(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3, const std::string& CondivaCliente,
                 const std::string& letra, bool ExIvaServicios = false, bool ExIvaArticulos = false,
                 bool ExIvaOtros = false, bool MuestraFormTotales = true, const std::string& Proveedor = "NOENVIADO",
                 const std::string& CondicionCpra = "", bool SoloTotalizar = false, const std::string& IDPercIB = "",
                 const std::string& IdPercIVA = "");

  // Line totals of the document grids: each recomputes the cells of one row after the user
  // edited it. A failure goes to ManejaError under the routine's name; 4 repeats the failed
  // step, 5 goes on, any other answer leaves with the cells as far as written.
  //
  // Services: the shown hourly price (column 3, with VAT on letter "B" unless the task is
  // exempt), the exemption (5) and the amount of the time worked (4). The task is read from
  // V_TA_LABORES. TotalFinal recomputes the amount alone, from the price already shown.
  void TotalizaLineaTareas(Grilla& MSFlexGrid1, long Linea, const std::string& letra, const std::string& IDTAREA,
                           bool TotalFinal = false, bool EsExentoDeIvaServicios = false);
  // Articles: shown unit price (14), discount (29), amount (15), price after discount with
  // VAT (27) and line total (18). Letter "C", and with final prices any letter other than
  // "B", becomes "B" in the caller's variable. TotalFinal keeps the prices shown and
  // recomputes the amounts from the line's own figures. IdArticulo and Compras are not used.
  void TotalizaLineaArticulos(Grilla& MSFlexGrid2, long Linea, std::string& letra, const std::string& IdArticulo,
                              bool TotalFinal = false, bool Compras = false, bool EsExentoDeIvaArticulos = false,
                              bool Redondear = true);
  // Other concepts: the net amount (1) formatted and the amount with the general VAT rate
  // (2). TotalFinal does nothing. letra and Compras are not used.
  void TotalizaLineaOtrosConceptos(Grilla& MSFlexGrid3, long Linea, const std::string& letra, bool TotalFinal = false,
                                   bool Compras = false, bool ExentoIva = false);

  // The net of a price that may carry VAT. On a letter other than "B" or "C" with final
  // prices configured, letra becomes "B" in the caller's variable.
  Money ImporteSinIvaSegunLetra(Money Importe, std::string& letra, bool Exento = false, bool ClienteExento = false,
                                double Alic = 0);
  // The price with VAT on a letter-"B" document. Exento is accepted and does not count.
  Money ImporteConIvaSegunLetra(Money Importe, const std::string& letra, bool Exento = false,
                                bool ClienteExentoIVA = false, double Alic = 0);
  // The price of an article in class ClasePR (0 the cost, 1 to 8 the sale classes) from the
  // article master (IdLista empty) or from the list IdLista of type TipoLista: offers by date
  // and by quantity (sale classes only; ClasePR comes back as the class used), the article's
  // currency at FechaCPte's quote, internal taxes of final prices, the VAT of the list or of the
  // master, and for purchases the discount cascade of MsFlexGrid's current row (columns 47 to
  // 49 read, 50 to 58 written) and of the row. The by-reference arguments receive what is
  // written to them. Failures go to the error dialog; the amount reached so far is returned
  // when the operator leaves.
  Money ImporteLista(PorRef<std::string> IdLista, PorRef<int16_t> ClasePR, PorRef<std::string> CodArticulo,
                     PorRef<bool> TieneIVA = false, PorRef<Money> PrecioConIVA = Money(),
                     PorRef<std::string> TipoLista = "V", PorRef<double> TasaIVA = 0.0,
                     PorRef<std::string> FechaCPte = "", PorRef<double> MPorcRecargo = 0.0,
                     PorRef<std::string> MonedaCpte = "1", PorRef<std::string> CodArtPro = "",
                     PorRef<Money> Precio_Lista = Money(), PorRef<bool> esproveedores = false,
                     Grilla* MsFlexGrid = nullptr, PorRef<bool> SinMensajeError = false,
                     PorRef<double> CantidadOferta = 0.0);
  // Importe in the local currency: Moneda "1" sets Cotizacion to 1; Cotizacion -1 with another
  // currency takes the quote stored for exactly fecha (0 or empty counts as 1) and its row id;
  // without a row: a message, lHayError, 0, IdCotizacion 0 and Cotizacion left at -1. A blank
  // fecha becomes the server's date and time. Failures reach the caller.
  Money ImporteMoneda(PorRef<Money> Importe, PorRef<bool> lHayError, PorRef<std::string> Moneda = "1",
                      PorRef<Money> Cotizacion = Money::FromLong(-1), PorRef<int32_t> IdCotizacion = 0,
                      PorRef<std::string> fecha = "");
  Money ImporteConIva(Money Importe, double Alic);
  // Error 11 when Alic is -100.
  Money ImporteSinAlicIva(Money Importe, double Alic);
  // Importe in the last panel of StatB (the panels keyed "M3", "BL" and "KG" show the unit
  // totals) and in LblBlack with two decimals and grouping; either may be absent.
  void MuestraImporte(const std::string& Importe, ui::StatusBar* StatB = nullptr, ui::Label* LblBlack = nullptr);
  Money ImportePorcentajeDto(Money Importe, double PorcDto);
  Money ImporteMenosPorcDto(Money Importe, double PorcDto);

  // The settings read at construction; they never change afterwards.
  struct Ajustes {
    int cfgClasePrecioOferta = 0;
    bool cfgUsaMultiplesDescuentosCompras = false;
    bool cfgClase2ConIVA = false;
    bool cfgMaestroArticuloConIVA = false;
    bool cfgCompraSoloLoDeLista = false;
    bool cfgPreciosFinales = false;
    bool cfgPreciosFinalesPerc = false;
    bool cfgPreciosFinalesNeto = false;
    bool cfgCompraImporteListaBruto = false;
  };
  const Ajustes& Configuracion() const { return cfg_; }

 private:
  void CargaAlicuotasIva();

  std::unique_ptr<FrmMvVentasTotales> dialogo_;
  Ajustes cfg_;
};

}  // namespace kes
