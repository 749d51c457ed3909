#pragma once
// One call of clsTotales::Totalizar: its arguments, the working totals it builds from the
// three grids, and the step runner that takes every failing statement to ManejaError
// "Totalizar" (4 repeats the statement, 5 goes on with the next one, any other answer ends
// the call). Nothing of a call outlives it.
#include <string>

#include "common/grilla.h"
#include "common/money.h"
#include "common/pasos.h"

namespace kes {

class clsTotales;
class FrmMvVentasTotales;
namespace intercambio {
enum class Tramo;
}  // namespace intercambio

// The amount formatted by FmtMoneda with the decimals code and read back as money.
Money RedondeoFmt(Money m, int decimales);

struct ArgumentosTotalizar {
  Grilla* MSFlexGrid1 = nullptr;  // services
  Grilla* MSFlexGrid2 = nullptr;  // articles
  Grilla* MSFlexGrid3 = nullptr;  // other concepts
  std::string CondivaCliente;
  std::string letra;
  bool ExIvaServicios = false;
  bool ExIvaArticulos = false;
  bool ExIvaOtros = false;
  bool MuestraFormTotales = true;
  std::string Proveedor = "NOENVIADO";
  std::string CondicionCpra;
  bool SoloTotalizar = false;
  std::string IDPercIB;
  std::string IdPercIVA;
  bool* Totalmanual = nullptr;  // the caller's flag; null when it keeps none
  std::string TcCtrol;
  std::string Sucursal;
  bool TotalizaTarjeta = false;
};

// The working totals of one call, all zero at its start.
struct TotalesDeTrabajo {
  Money lParcial;
  Money lNetoGravado, lNetoNoGravado;
  Money lImporteIVA;
  Money lImporteIVA1, lImporteIVA2, lImporteIVA3;
  Money lNetoGravado1, lNetoGravado2, lNetoGravado3;
  Money lImporteIVARec;
  Money lImpuestoInterno, lImpuestoITC;
  Money lPercepcionIVA, lPercepcionIB;
  Money lServiciosSinIVA, lRepuestosSinIVA, lOtrosSinIVA;
  Money lImporteIvaServicios, lNetoGravadoServicios, lNetoNOGravadoServicios;
  Money lImporteIvaInsumos, lNetoGravadoInsumos, lNetoNOGravadoInsumos;
  Money lImporteIvaOtrosC, lNetoGravadoOtrosC, lNetoNOGravadoOtrosC;
  Money lRecargoTarjeta;
  Money lAdicionalArticulos;
  // The document's up to three VAT rates in percent, single precision; 0 = slot free.
  float lAlic1 = 0, lAlic2 = 0, lAlic3 = 0;
  // The row being filed.
  Money lIvaFila, lNetoFila;
  float lAlicFila = 0;
  // The perception step.
  bool lDosAlicuotas = false;
  Money lMinimoNoImponible;
  Money lPorcIB;
};

class Totalizacion {
 public:
  Totalizacion(clsTotales& motor, ArgumentosTotalizar argumentos);

  // Steps 1 to 8 in order.
  void Ejecutar();

  const TotalesDeTrabajo& Trabajo() const { return w_; }
  const ArgumentosTotalizar& Argumentos() const { return a_; }
  // The decimals code of the hand-over: 4 for letter "B" (any case), else -1.
  int D() const;
  // True when the operator chose to leave the call.
  bool Salio() const { return p_.Salio(); }

 private:
  // Steps 1 to 3: members cleared, the dialog made and told the customer's condition.
  void Preparar();
  void PasadaServicios();
  void PasadaArticulos();
  void PasadaOtrosConceptos();
  // Files the current row (lAlicFila, lIvaFila, lNetoFila) in the rate slots.
  void Archivar();
  // Step 5: the total before perceptions and the VAT and gross-income perceptions.
  void Percepciones();
  void PercepcionIVA();
  void PercepcionIB();
  // Steps 6 and 7.
  void ResultadosSoloTotales();
  void ResultadosTarjeta();
  // Step 8: the exchange with the totals dialog.
  void IntercambioDialogo();
  void LibroIvaCompras();
  // The dialog, made when absent; null when making it failed.
  FrmMvVentasTotales* Dialogo();
  void Entrega();
  // The rows of the hand-over table of one stretch, each a step.
  void Entregar(intercambio::Tramo tramo, FrmMvVentasTotales& f);
  void DescuentosProveedor();
  void DerechoDescuentos(FrmMvVentasTotales& f);
  void MostrarOConducir();
  void Devolucion();
  void Liberar();

  // Cell of the current row of the grid of the pass.
  std::string Celda(long col) const { return grilla_->TextMatrix(fila_, col); }

  clsTotales& m_;
  ArgumentosTotalizar a_;
  TotalesDeTrabajo w_;
  Pasos p_;

  // The pass under way and the current row's values.
  Grilla* grilla_ = nullptr;
  long fila_ = 0;
  bool vacia_ = false, exento_ = false;
  double tasa_ = 0, minutos_ = 0, cantidad_ = 0;
  Money precio_, importe_, final_, unitario_, interno_, adicional_;
  std::string cuentaRecargo_, tipo_;
  // The purchase being modified totals zero: its figures come from the VAT book.
  bool libro_ = false;
};

}  // namespace kes
