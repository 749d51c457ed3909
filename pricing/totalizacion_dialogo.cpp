// Step 8 of Totalizar: the purchase VAT-book figures, the hand-over to the totals dialog, the
// supplier's cascaded discounts, the user's discount right, showing the dialog or driving it
// unseen, the read-back of what the user accepted and the release of the dialog.
#include <string>

#include "common/ado/ado.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "pricing/cls_totales.h"
#include "pricing/intercambio_totales.h"
#include "pricing/totalizacion.h"
#include "startup/estado.h"
#include "startup/formato.h"

namespace kes {

namespace {

// Must equal the default of ArgumentosTotalizar::Proveedor: it marks a call without a supplier,
// for which DescuentosProveedor reads no discounts.
constexpr const char* kSinProveedor = "NOENVIADO";
// The dialog's fields that follow the user's discount right, in this order.
constexpr const char* kCamposDescuento[] = {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"};

const UtilesComunes& U() { return gUtilesComunes(); }

std::string Texto(ado::Recordset& rs, const char* campo) { return U().ValorSinNulo(rs(campo).Value()).ToText(); }
Money Importe(ado::Recordset& rs, const char* campo) { return U().TextoAMoneda(Texto(rs, campo)); }


// The state goes first so that Eof is not asked of a recordset that did not open.
bool Abierto(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.Eof(); }

}  // namespace

// Entrega comes before DescuentosProveedor, and both before the dialog calculates or is shown,
// because it works from the values handed over. The read-back needs the dialog still held, so
// Liberar comes last; it also runs when the dialog was not accepted.
void Totalizacion::IntercambioDialogo() {
  if (p_.Salio()) return;
  // Settled before Entrega, since Entregar picks the ConLibroIva or SinLibroIva rows by this flag.
  libro_ = m_.mTotal == Money() && m_.mEsProveedores && m_.mEsModificacion;
  if (libro_) LibroIvaCompras();
  Entrega();
  DescuentosProveedor();
  if (a_.MuestraFormTotales) {
    MostrarOConducir();
  } else {
    // Unseen, there is no user to accept, so Aceptar is set by hand to let Devolucion run.
    p_([this] { m_.FrmMvVTotales().ObtieneTotales(); });
    m_.Aceptar = true;
  }
  if (m_.Aceptar) Devolucion();
  Liberar();
}

// Overwrites the working totals with the booked figures, so Entrega then hands these over through
// the same table rows. Without a matching row the totals stay as the grids left them.
void Totalizacion::LibroIvaCompras() {
  TotalesDeTrabajo& w = w_;
  ado::Recordset rs;
  bool hay = false;
  p_([&] {
    gDbDll().AbrirRecordset("SELECT TOP 1 * FROM libroivacompras  with(nolock)  WHERE cuenta = " +
                                Entrecomillar(m_.mProveedor) + " AND tc = " + Entrecomillar(m_.mTc) +
                                " AND sucursal = " + Entrecomillar(m_.mSucursal) + " AND numero = " +
                                Entrecomillar(m_.mNumero) + " AND letra = " + Entrecomillar(m_.mLetra),
                            rs);
    hay = Abierto(rs);
  });
  if (hay) {
    // Writes through to the caller's own flag, true when the booked total is not zero; the
    // hand-over reads that flag again for pTotalManual.
    p_([&] {
      if (a_.Totalmanual) *a_.Totalmanual = Importe(rs, "LIVA_TOTAL") != Money();
    });
    p_([&] { w.lNetoGravado = Importe(rs, "liva_impnetograv"); });
    p_([&] { w.lNetoNoGravado = Importe(rs, "LIVA_ImpNetoNGrav"); });
    p_([&] { m_.mAlicIVA = Texto(rs, "Liva_AlicIva"); });
    // The first rate is also kept as a number because MostrarOConducir rewrites the dialog's
    // pAlicIVA from lAlic1 for suppliers.
    p_([&] { w.lAlic1 = static_cast<float>(U().TextoADoble(m_.mAlicIVA)); });
    p_([&] { m_.mAlicIVA2 = Texto(rs, "Liva_AlicIva2"); });
    p_([&] { m_.mAlicIVA3 = Texto(rs, "Liva_AlicIva3"); });
    p_([&] { w.lImporteIVA1 = Importe(rs, "Liva_ImpIva"); });
    p_([&] { w.lImporteIVA2 = Importe(rs, "Liva_ImpIva2"); });
    p_([&] { w.lImporteIVA3 = Importe(rs, "Liva_ImpIva3"); });
    p_([&] { m_.mAlicIVARec = Texto(rs, "Liva_AlicIvaRec"); });
    p_([&] { w.lImporteIVARec = Importe(rs, "Liva_ImpIvaRec"); });
    p_([&] { w.lImpuestoInterno = Importe(rs, "Liva_Exento"); });
    p_([&] { w.lPercepcionIB = Importe(rs, "Liva_Ret_IBtos"); });
    p_([&] { w.lPercepcionIVA = Importe(rs, "Liva_Ret_Perc"); });
  }
  p_([&] { gDbDll().CierraRecordset(rs); });
}

// When the step fails and the operator goes on, f stays null, so callers must test it before use.
FrmMvVentasTotales* Totalizacion::Dialogo() {
  FrmMvVentasTotales* f = nullptr;
  p_([&] { f = &m_.FrmMvVTotales(); });
  return f;
}

void Totalizacion::Entrega() {
  if (FrmMvVentasTotales* f = Dialogo()) Entregar(intercambio::Tramo::Totales, *f);
}

void Totalizacion::Entregar(intercambio::Tramo tramo, FrmMvVentasTotales& f) {
  // Holds references, not copies: the Cascada rows see the discounts DescuentosProveedor has just
  // stored in the engine.
  intercambio::Lados l{m_, w_, a_, f};
  const int d = D();
  for (const auto& fila : intercambio::kEntrega) {
    if (fila.tramo != tramo) continue;
    // Both sets of rate rows write the same three dialog fields, so only one may run. With libro_
    // true, pAlicIVA takes the text in mAlicIVA and the lAlic1 row is skipped; with it false, the
    // reverse.
    if (fila.cuando != intercambio::Cuando::Siempre && (fila.cuando == intercambio::Cuando::ConLibroIva) != libro_)
      continue;
    p_([&] { intercambio::Entregar(fila, l, d); });
  }
}

void Totalizacion::DescuentosProveedor() {
  clsTotales& m = m_;
  if (m.mEsProveedores && m.Configuracion().cfgUsaMultiplesDescuentosCompras &&
      !IgualSinCaso(a_.Proveedor, kSinProveedor) && !Trim(a_.CondicionCpra).empty()) {
    ado::Recordset rs;
    bool hay = false;
    p_([&] {
      gDbDll().AbrirRecordset("SELECT * FROM C_PROVEEDORES_CCOMPRA  with(nolock)  WHERE IDPROVEEDOR = " +
                                  Entrecomillar(a_.Proveedor) + " AND IDCOND_CPRA_VTA = " +
                                  Entrecomillar(U().RellenaCodigo(a_.CondicionCpra, 4)),
                              rs);
      hay = Abierto(rs);
    });
    if (hay) {
      double* destino[] = {&m.MPorcMDescuento1, &m.MPorcMDescuento2, &m.MPorcMDescuento3, &m.MPorcMDescuento4,
                           &m.MPorcMDescuento5};
      // Each discount is a step of its own, so going on after a failure in one still reads the
      // others.
      for (int i = 0; i < 5; ++i)
        p_([&] {
          // The column number is one above the index: i = 0 reads PorDto1 into MPorcMDescuento1.
          // The figure passes through money on its way to double, so it has no more precision than
          // money holds.
          const std::string campo = "PorDto" + std::to_string(i + 1);
          *destino[i] = U().TextoADoble(Variant(Importe(rs, campo.c_str())).ToText());
        });
    }
    p_([&] { gDbDll().CierraRecordset(rs); });
  }
  // Handed over also when no row was found, or there was nothing to read.
  if (FrmMvVentasTotales* f = Dialogo()) Entregar(intercambio::Tramo::Cascada, *f);
}

void Totalizacion::DerechoDescuentos(FrmMvVentasTotales& f) {
  ado::Recordset rs;
  bool hay = false;
  p_([&] { hay = gDbDll().ExisteEnTabla("TA_Usuarios", gUsuarioLogeado, "Nombre", &rs); });
  // Null stands for no setting: an unknown user or a Null V_Descuentos leaves the boxes as the
  // dialog has them, while a stored False disables them.
  Variant derecho = Variant::Null();
  if (hay) p_([&] { derecho = rs("V_Descuentos").Value(); });
  if (!derecho.IsNull()) {
    for (const char* campo : kCamposDescuento)
      p_([&] {
        // An index of -1 means that no box carries the field, and that field is passed over.
        const int i = ui::gAyudaControles().IndicePorCampo(campo, *f.TxtFields);
        if (i != -1) f.TxtFields(i).Enabled(derecho.ToBool());
      });
  }
  p_([&] { gDbDll().CierraRecordset(rs); });
}

void Totalizacion::MostrarOConducir() {
  clsTotales& m = m_;
  FrmMvVentasTotales* pf = Dialogo();
  if (!pf) return;
  FrmMvVentasTotales& f = *pf;
  // Purchases carry no discount right.
  if (!Trim(gUsuarioLogeado).empty() && !m.mEsProveedores) DerechoDescuentos(f);
  if (m.mEsProveedores) {
    // Replaces the rate text from the hand-over, then copies it to the text box so that the box
    // and the member agree.
    p_([&] { f.pAlicIVA = Variant(w_.lAlic1).ToText(); });
    p_([&] {
      const int i = ui::gAyudaControles().IndicePorCampo("AlicIVA", *f.TxtFields);
      if (i != -1) f.TxtFields(i).Text(f.pAlicIVA);
    });
  }
  // Tab 0 is hidden before the calculation and again after the three calls, so it ends hidden
  // whatever they do to it.
  if (m.mOcultarTotales) {
    p_([&] { f.SSTab1->TabVisible(0, false); });
    p_([&] { f.CalcularTotales(true, true); });
    p_([&] { f.InicializaGrids(); });
    p_([&] { f.MediosPagoDefault(); });
    p_([&] { f.SSTab1->TabVisible(0, false); });
  }
  // Must follow CalcularTotales: these rows set pTotal from mTotalCobrarComanda, and a calculation
  // run later could replace it.
  Entregar(intercambio::Tramo::AlMostrar, f);
  // A card totalling stops short of the display and counts as accepted, so Devolucion still reads
  // the dialog back.
  if (a_.TotalizaTarjeta) {
    m.Aceptar = true;
    return;
  }
  // Modal, so the next step reads pAcepto only once the user has finished with the dialog.
  p_([&] { f.Show(ui::vbModal); });
  p_([&] { m.Aceptar = f.pAcepto; });
}

// Runs only for an accepted dialog. Among the members it takes back is mTienePagos, which Liberar
// then uses to decide whether the dialog is unloaded.
void Totalizacion::Devolucion() {
  FrmMvVentasTotales* f = Dialogo();
  if (!f) return;
  intercambio::Lados l{m_, w_, a_, *f};
  const int d = D();
  for (const auto& fila : intercambio::kDevolucion) p_([&] { intercambio::Devolver(fila, l, d); });
}

void Totalizacion::Liberar() {
  clsTotales& m = m_;
  if (!a_.MuestraFormTotales) {
    // Driven unseen: let go of the instance without unloading it.
    if (!p_.Salio()) m.FrmMvVTotales(nullptr);
    return;
  }
  // Asks for the instance already held; Dialogo() would make a new one just to hide it.
  FrmMvVentasTotales* f = m.FrmMvVTotalesActual();
  if (!f) return;
  p_([f] { f->Hide(); });
  // With payments loaded, the dialog is only hidden and the engine keeps holding it. Otherwise it
  // is unloaded first and the reference dropped afterwards, unless the operator left the call.
  if (!m.mTienePagos) {
    p_([f] { f->Unload(); });
    if (!p_.Salio()) m.FrmMvVTotales(nullptr);
  }
}

}  // namespace kes
