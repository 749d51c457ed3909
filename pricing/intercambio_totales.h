#pragma once
// The exchange of Totalizar with the totals dialog, as data. kEntrega is what the engine sets in
// the dialog (before showing it or driving it unseen); kDevolucion is what it takes back from
// an accepted dialog. A row names the engine's member, the dialog's member and the rounding
// code; the engine applies each table in its order, one row a step of its error handling
// (answer 4 repeats the row, 5 goes on with the next). A dialog reads its inputs and sets its
// outputs against these same rows.
//
// Rounding codes: D is the call's decimals code (4 for letter "B", else the configured
// decimals); "formatted" means FmtMoneda with the code and read back. Every row's types are
// checked against its code when this header compiles.
#include <span>
#include <string>
#include <variant>

#include "common/money.h"
#include "pricing/cls_totales.h"
#include "pricing/frm_mv_ventas_totales.h"
#include "pricing/totalizacion.h"

namespace kes::intercambio {

// A member of C, by its type; Mas... are further kinds of member.
template <class C, class... Mas>
using Miembro = std::variant<Money C::*, double C::*, float C::*, std::string C::*, bool C::*, Mas...>;

// A fixed value handed over in place of an engine member.
struct Fijo {
  explicit constexpr Fijo(bool v) : valor(v) {}
  bool valor;
};

// The engine's side of a hand-over row: the engine, the call's working totals, the call's
// arguments (a flag the caller may not keep reads as False), or a fixed value.
using DelMotor = std::variant<Miembro<clsTotales>, Miembro<TotalesDeTrabajo>, Miembro<ArgumentosTotalizar>,
                              bool* ArgumentosTotalizar::*, Fijo>;
// The dialog's side of a read-back row: a member, a text box's Text or a check box's Value.
using F = FrmMvVentasTotales;
using DelDialogo = Miembro<F, ControlAlUsar<ui::TextBox> F::*, ControlAlUsar<ui::CheckBox> F::*>;

enum class Redondeo {
  Ninguno,        // as it stands
  D,              // money formatted with D
  Configurado,    // money, or a text box's text, formatted with the configured decimals
  ConfiguradoYD,  // money formatted with the configured decimals, then with D
  PorcentajeD,    // a percentage as text formatted with D, read back as a double
  TasaTexto,      // a single-precision rate as text formatted with the configured decimals
  NoNegativo,     // money; 0 unless greater than 0
  Booleano,       // a check box's Value as text through ValorBooleano, default True
  CeroSiVacio,    // a text box's text as Configurado; an empty box is first set to "0"
};

// When the engine hands a row over.
enum class Tramo {
  Totales,   // the document's totals, before the supplier's discounts are read
  Cascada,   // the cascaded discounts, once the supplier's are read (or not found)
  AlMostrar  // the dialog shown or driven, before its display
};
// Rows only for a purchase being modified that takes its figures from the VAT book, or only
// for any other call.
enum class Cuando { Siempre, ConLibroIva, SinLibroIva };

struct FilaEntrega {
  DelMotor motor;
  Miembro<F> dialogo;
  Redondeo redondeo = Redondeo::Ninguno;
  Tramo tramo = Tramo::Totales;
  Cuando cuando = Cuando::Siempre;
  Money clsTotales::*tambien = nullptr;  // an engine member set to the same value at the same step
};

struct FilaDevolucion {
  Miembro<clsTotales> motor;
  DelDialogo dialogo;
  Redondeo redondeo = Redondeo::Ninguno;
};

// What one row reads and writes.
struct Lados {
  clsTotales& m;
  const TotalesDeTrabajo& w;
  const ArgumentosTotalizar& a;
  F& f;
};

// One row, applied; d is the call's decimals code.
void Entregar(const FilaEntrega& fila, Lados& l, int d);
void Devolver(const FilaDevolucion& fila, Lados& l, int d);

// ---- the hand-over, in its order ----
using R = Redondeo;
using T = TotalesDeTrabajo;
using A = ArgumentosTotalizar;
using M = clsTotales;
inline constexpr FilaEntrega kEntrega[] = {
    {&A::IdPercIVA, &F::pIdPercepIVA},
    {&A::IDPercIB, &F::pIdPercepIB},
    {&M::mEsModificacion, &F::pesModificacion},
    {&A::Totalmanual, &F::pTotalManual},
    {&T::lParcial, &F::pParcial, R::D},
    {&T::lImpuestoInterno, &F::pImpuestoInterno, R::D},
    {&T::lImpuestoITC, &F::pimpuestoITC, R::D},
    {&T::lNetoGravado, &F::pNetoGravado, R::D},
    {&T::lNetoGravado1, &F::pNetoGravado1, R::D},
    {&T::lNetoGravado2, &F::pNetoGravado2, R::D},
    {&T::lNetoGravado3, &F::pNetoGravado3, R::D},
    {&T::lNetoNoGravado, &F::pNetoNoGravado, R::D},
    {&A::CondivaCliente, &F::pCondicionIVA},
    {&M::mAlicIVA, &F::pAlicIVA, R::Ninguno, Tramo::Totales, Cuando::ConLibroIva},
    {&M::mAlicIVA2, &F::pAlicIVA2, R::Ninguno, Tramo::Totales, Cuando::ConLibroIva},
    {&M::mAlicIVA3, &F::pAlicIVA3, R::Ninguno, Tramo::Totales, Cuando::ConLibroIva},
    {&T::lAlic1, &F::pAlicIVA, R::TasaTexto, Tramo::Totales, Cuando::SinLibroIva},
    {&T::lAlic2, &F::pAlicIVA2, R::TasaTexto, Tramo::Totales, Cuando::SinLibroIva},
    {&T::lAlic3, &F::pAlicIVA3, R::TasaTexto, Tramo::Totales, Cuando::SinLibroIva},
    {&T::lImporteIVA1, &F::pImporteIVA, R::D},
    {&T::lImporteIVARec, &F::pImporteIVARec, R::D},
    {&T::lImporteIVA2, &F::pImporteIVA2, R::D},
    {&T::lImporteIVA3, &F::pImporteIVA3, R::D},
    {&M::mImporteFCAnticipo, &F::pImporteFCAnticipo, R::Configurado},
    {&M::mDescuento, &F::pDescuento, R::PorcentajeD},
    {&M::mDescuento1, &F::pDescuento1, R::PorcentajeD},
    {&M::mDescuento2, &F::pDescuento2, R::PorcentajeD},
    {&M::mDescuento3, &F::pDescuento3, R::PorcentajeD},
    {&T::lServiciosSinIVA, &F::pServiciosSinIVA, R::Configurado},
    {&T::lRepuestosSinIVA, &F::pRepuestosSinIVA, R::Configurado},
    {&T::lOtrosSinIVA, &F::pOtrosSinIVA, R::Configurado},
    {&M::mNoMostrarMediosDePago, &F::pNoHabilitarMediosDePago},
    {&M::mEsProveedores, &F::pEsProveedores},
    {&M::mEsFacturaContado, &F::pEsFacturaContado},
    {Fijo(false), &F::pTieneTasaIVADiferencial},
    {&T::lImporteIvaServicios, &F::pImporteIvaServicios},
    {&T::lNetoGravadoServicios, &F::pNetoGravadoServicios},
    {&T::lNetoNOGravadoServicios, &F::pNetoNOGravadoServicios},
    {&T::lImporteIvaInsumos, &F::pImporteIvaInsumos},
    {&T::lNetoGravadoInsumos, &F::pNetoGravadoInsumos},
    {&T::lNetoNOGravadoInsumos, &F::pNetoNOGravadoInsumos, R::Ninguno, Tramo::Totales, Cuando::Siempre,
     &M::mNetoNOGravadoInsumos},
    {&T::lImporteIvaOtrosC, &F::pImporteIvaOtrosC},
    {&T::lNetoGravadoOtrosC, &F::pNetoGravadoOtrosC},
    {&T::lNetoNOGravadoOtrosC, &F::pNetoNOGravadoOtrosC},
    {&M::mTotalCobrarComanda, &F::pTotalCobrarComanda, R::NoNegativo},
    {&M::mCotizacion, &F::pCotizacion},
    {&T::lPercepcionIVA, &F::pPercepcionIVA},
    {&T::lPercepcionIB, &F::pPercepcionIBrutos},
    {&M::MPorcMDescuento1, &F::PorcMDescuento1, R::Ninguno, Tramo::Cascada},
    {&M::MPorcMDescuento2, &F::PorcMDescuento2, R::Ninguno, Tramo::Cascada},
    {&M::MPorcMDescuento3, &F::PorcMDescuento3, R::Ninguno, Tramo::Cascada},
    {&M::MPorcMDescuento4, &F::PorcMDescuento4, R::Ninguno, Tramo::Cascada},
    {&M::MPorcMDescuento5, &F::PorcMDescuento5, R::Ninguno, Tramo::Cascada},
    {&M::mTotalCobrarComanda, &F::pTotalCobrarComanda, R::Ninguno, Tramo::AlMostrar},
    {&M::mTotalCobrarComanda, &F::pTotal, R::Ninguno, Tramo::AlMostrar},
    {Fijo(true), &F::YaPaso, R::Ninguno, Tramo::AlMostrar},
    {&A::TcCtrol, &F::TcCtrol, R::Ninguno, Tramo::AlMostrar},
    {&M::PEnControladorFiscal, &F::PEnControladorFiscal, R::Ninguno, Tramo::AlMostrar},
};

// ---- the read-back of an accepted dialog, in its order ----
inline constexpr FilaDevolucion kDevolucion[] = {
    {&M::mDescuento, &F::pDescuento},
    {&M::mDescuento1, &F::pDescuento1},
    {&M::mDescuento2, &F::pDescuento2},
    {&M::mDescuento3, &F::pDescuento3},
    {&M::mNoTrasladarDtoACosto, &F::ChkNoPasarACosto, R::Booleano},
    {&M::mImporteFCAnticipo, &F::pImporteFCAnticipo, R::D},
    {&M::mImporteDescuento, &F::pImporteDescuento, R::D},
    {&M::mImporteDescuento1, &F::pImporteDescuento1, R::D},
    {&M::mImporteDescuento2, &F::pImporteDescuento2, R::D},
    {&M::mImporteDescuento3, &F::pImporteDescuento3, R::D},
    {&M::mSubtotal, &F::pSubtotal, R::D},
    {&M::mAlicIVA, &F::pAlicIVA},
    {&M::mAlicIVARec, &F::pAlicIVARec},
    {&M::mAlicIVA2, &F::pAlicIVA2},
    {&M::mAlicIVA3, &F::pAlicIVA3},
    {&M::mImporteIVA, &F::pImporteIVA, R::D},
    {&M::mImporteIVARec, &F::pImporteIVARec, R::D},
    {&M::mImporteIVA2, &F::pImporteIVA2, R::D},
    {&M::mImporteIVA3, &F::pImporteIVA3, R::D},
    {&M::mImporteNetoDelIVA, &F::pNetoGravado, R::D},
    {&M::mImporteNetoDelIVA1, &F::pNetoGravado1, R::D},
    {&M::mImporteNetoDelIVA2, &F::pNetoGravado2, R::D},
    {&M::mImporteNetoDelIVA3, &F::pNetoGravado3, R::D},
    {&M::mNetoGravado1CDto, &F::pNetoGravado1CDto, R::D},
    {&M::mNetoGravado2CDto, &F::pNetoGravado2CDto, R::D},
    {&M::mNetoGravado3CDto, &F::pNetoGravado3CDto, R::D},
    {&M::mCtaPercepcionesOTRAS, &F::pCtaPercepcionesOtras},
    {&M::mPercepcionIVA, &F::pPercepcionIVA, R::D},
    {&M::mPercepcionOTRAS, &F::pPercepcionOTRAS, R::D},
    {&M::mPercepcionIBrutos, &F::pPercepcionIBrutos, R::ConfiguradoYD},
    {&M::mPercepcionGanancias, &F::pPercepcionGan, R::ConfiguradoYD},
    {&M::mImpuestoInterno, &F::pImpuestoInterno, R::D},
    {&M::mImpuestoITC, &F::pimpuestoITC, R::D},
    {&M::mNetoGravado, &F::pNetoGravado, R::D},
    {&M::mNetoNoGravado, &F::pNetoNoGravado, R::D},
    {&M::mTotal, &F::pTotal, R::Configurado},
    {&M::mServiciosSinIVA, &F::pServiciosSinIVA, R::Configurado},
    {&M::mRepuestosSinIVA, &F::pRepuestosSinIVA, R::Configurado},
    {&M::mOtrosSinIVA, &F::pOtrosSinIVA, R::Configurado},
    {&M::mTotalDebitos, &F::TxtTot_Debitos, R::Configurado},
    {&M::mTotalCobrado, &F::TxtTot_Cobrado, R::Configurado},
    {&M::mTotalCreditos, &F::TxtTot_Creditos, R::Configurado},
    {&M::mTotalDescuentos, &F::TxtTot_Descuentos, R::CeroSiVacio},
    {&M::mTotalRetGan, &F::mTotalRetGan, R::Configurado},
    {&M::mTotalRetIB, &F::mTotalRetIB, R::Configurado},
    {&M::mTotalRetIVA, &F::mTotalRetIVA, R::Configurado},
    {&M::mTotalRetOTRAS, &F::mTotalRetOTRAS, R::Configurado},
    {&M::mTotalAnticipo, &F::TxtAnticipo, R::Configurado},
    {&M::mTienePagos, &F::pCargoMediosDePago},
    {&M::mImprimirRecibo, &F::pImprimirRecibo},
    {&M::MPorcMDescuento1, &F::PorcMDescuento1},
    {&M::MPorcMDescuento2, &F::PorcMDescuento2},
    {&M::MPorcMDescuento3, &F::PorcMDescuento3},
    {&M::MPorcMDescuento4, &F::PorcMDescuento4},
    {&M::MPorcMDescuento5, &F::PorcMDescuento5},
    {&M::MImpMDescuento1, &F::ImpMDescuento1},
    {&M::MImpMDescuento2, &F::ImpMDescuento2},
    {&M::MImpMDescuento3, &F::ImpMDescuento3},
    {&M::MImpMDescuento4, &F::ImpMDescuento4},
    {&M::MImpMDescuento5, &F::ImpMDescuento5},
    {&M::MpNombreEfectivo, &F::MpNombreEfectivo},
    {&M::MpNombreTarjeta, &F::MpNombreTarjeta},
};

// ---- the check of every row's types ----
namespace detalle {

// The kinds of value, in the order of Miembro's alternatives, then the two controls.
enum class Tipo { Dinero, Doble, Simple, Texto, Bandera, CajaTexto, Casilla, Ninguno };

constexpr Tipo TipoDe(const DelMotor& x) {
  switch (x.index()) {
    case 0: return static_cast<Tipo>(std::get<0>(x).index());
    case 1: return static_cast<Tipo>(std::get<1>(x).index());
    case 2: return static_cast<Tipo>(std::get<2>(x).index());
    default: return Tipo::Bandera;
  }
}
template <class V>
constexpr Tipo TipoDe(const V& x) {
  return static_cast<Tipo>(x.index());
}

// The kind a code gives from a kind; Ninguno where the code does not take it.
constexpr Tipo Salida(Tipo t, Redondeo r) {
  switch (r) {
    case Redondeo::Ninguno: return t == Tipo::CajaTexto || t == Tipo::Casilla ? Tipo::Ninguno : t;
    case Redondeo::D:
    case Redondeo::ConfiguradoYD:
    case Redondeo::NoNegativo: return t == Tipo::Dinero ? Tipo::Dinero : Tipo::Ninguno;
    case Redondeo::Configurado: return t == Tipo::Dinero || t == Tipo::CajaTexto ? Tipo::Dinero : Tipo::Ninguno;
    case Redondeo::PorcentajeD: return t == Tipo::Doble ? Tipo::Doble : Tipo::Ninguno;
    case Redondeo::TasaTexto: return t == Tipo::Simple ? Tipo::Texto : Tipo::Ninguno;
    case Redondeo::Booleano: return t == Tipo::Casilla ? Tipo::Bandera : Tipo::Ninguno;
    case Redondeo::CeroSiVacio: return t == Tipo::CajaTexto ? Tipo::Dinero : Tipo::Ninguno;
  }
  return Tipo::Ninguno;
}

constexpr bool Coherentes() {
  for (const auto& f : kEntrega) {
    const Tipo t = Salida(TipoDe(f.motor), f.redondeo);
    if (t == Tipo::Ninguno || t != TipoDe(f.dialogo) || (f.tambien && t != Tipo::Dinero)) return false;
  }
  for (const auto& f : kDevolucion) {
    const Tipo t = Salida(TipoDe(f.dialogo), f.redondeo);
    if (t == Tipo::Ninguno || t != TipoDe(f.motor)) return false;
  }
  return true;
}
static_assert(Coherentes(), "a row's members and rounding code do not agree");

}  // namespace detalle

}  // namespace kes::intercambio
