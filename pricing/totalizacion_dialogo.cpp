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
#include "pricing/totalizacion.h"
#include "startup/estado.h"
#include "startup/formato.h"

namespace kes {

namespace {

constexpr int kConfigurados = decimales::Configurados;
constexpr const char* kSinProveedor = "NOENVIADO";
// The dialog's fields that follow the user's discount right, in this order.
constexpr const char* kCamposDescuento[] = {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"};

const UtilesComunes& U() { return gUtilesComunes(); }

std::string Texto(ado::Recordset& rs, const char* campo) { return U().ValorSinNulo(rs(campo).Value()).ToText(); }
Money Importe(ado::Recordset& rs, const char* campo) { return U().TextoAMoneda(Texto(rs, campo)); }

// A text box's amount formatted with the decimals code and read back as money.
Money RedondeoTexto(const std::string& texto, int decimales) {
  return U().TextoAMoneda(FmtMoneda(texto, decimales, false));
}
// A percentage formatted with the decimals code and read back as a double.
double PorcentajeFmt(double porcentaje, int decimales) {
  return U().TextoADoble(FmtMoneda(Variant(porcentaje).ToText(), decimales, false));
}

bool Abierto(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.Eof(); }

}  // namespace

void Totalizacion::IntercambioDialogo() {
  if (p_.Salio()) return;
  libro_ = m_.mTotal == Money() && m_.mEsProveedores && m_.mEsModificacion;
  if (libro_) LibroIvaCompras();
  Entrega();
  DescuentosProveedor();
  if (a_.MuestraFormTotales) {
    MostrarOConducir();
  } else {
    p_([this] { m_.FrmMvVTotales().ObtieneTotales(); });
    m_.Aceptar = true;
  }
  if (m_.Aceptar) Devolucion();
  Liberar();
}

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
    p_([&] {
      if (a_.Totalmanual) *a_.Totalmanual = Importe(rs, "LIVA_TOTAL") != Money();
    });
    p_([&] { w.lNetoGravado = Importe(rs, "liva_impnetograv"); });
    p_([&] { w.lNetoNoGravado = Importe(rs, "LIVA_ImpNetoNGrav"); });
    p_([&] { m_.mAlicIVA = Texto(rs, "Liva_AlicIva"); });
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

void Totalizacion::Entrega() {
  const TotalesDeTrabajo& w = w_;
  const int d = D();
  clsTotales& m = m_;
  const ArgumentosTotalizar& a = a_;
  FrmMvVentasTotales* f = nullptr;
  p_([&] { f = &m.FrmMvVTotales(); });
  if (!f) return;
  p_([&] { f->pIdPercepIVA = a.IdPercIVA; });
  p_([&] { f->pIdPercepIB = a.IDPercIB; });
  p_([&] { f->pesModificacion = m.mEsModificacion; });
  p_([&] { f->pTotalManual = a.Totalmanual && *a.Totalmanual; });
  p_([&] { f->pParcial = RedondeoFmt(w.lParcial, d); });
  p_([&] { f->pImpuestoInterno = RedondeoFmt(w.lImpuestoInterno, d); });
  p_([&] { f->pimpuestoITC = RedondeoFmt(w.lImpuestoITC, d); });
  p_([&] { f->pNetoGravado = RedondeoFmt(w.lNetoGravado, d); });
  p_([&] { f->pNetoGravado1 = RedondeoFmt(w.lNetoGravado1, d); });
  p_([&] { f->pNetoGravado2 = RedondeoFmt(w.lNetoGravado2, d); });
  p_([&] { f->pNetoGravado3 = RedondeoFmt(w.lNetoGravado3, d); });
  p_([&] { f->pNetoNoGravado = RedondeoFmt(w.lNetoNoGravado, d); });
  p_([&] { f->pCondicionIVA = a.CondivaCliente; });
  if (libro_) {
    p_([&] { f->pAlicIVA = m.mAlicIVA; });
    p_([&] { f->pAlicIVA2 = m.mAlicIVA2; });
    p_([&] { f->pAlicIVA3 = m.mAlicIVA3; });
  } else {
    p_([&] { f->pAlicIVA = FmtMoneda(Variant(w.lAlic1).ToText(), kConfigurados, false); });
    p_([&] { f->pAlicIVA2 = FmtMoneda(Variant(w.lAlic2).ToText(), kConfigurados, false); });
    p_([&] { f->pAlicIVA3 = FmtMoneda(Variant(w.lAlic3).ToText(), kConfigurados, false); });
  }
  p_([&] { f->pImporteIVA = RedondeoFmt(w.lImporteIVA1, d); });
  p_([&] { f->pImporteIVARec = RedondeoFmt(w.lImporteIVARec, d); });
  p_([&] { f->pImporteIVA2 = RedondeoFmt(w.lImporteIVA2, d); });
  p_([&] { f->pImporteIVA3 = RedondeoFmt(w.lImporteIVA3, d); });
  p_([&] { f->pImporteFCAnticipo = RedondeoFmt(m.mImporteFCAnticipo, kConfigurados); });
  p_([&] { f->pDescuento = PorcentajeFmt(m.mDescuento, d); });
  p_([&] { f->pDescuento1 = PorcentajeFmt(m.mDescuento1, d); });
  p_([&] { f->pDescuento2 = PorcentajeFmt(m.mDescuento2, d); });
  p_([&] { f->pDescuento3 = PorcentajeFmt(m.mDescuento3, d); });
  p_([&] { f->pServiciosSinIVA = RedondeoFmt(w.lServiciosSinIVA, kConfigurados); });
  p_([&] { f->pRepuestosSinIVA = RedondeoFmt(w.lRepuestosSinIVA, kConfigurados); });
  p_([&] { f->pOtrosSinIVA = RedondeoFmt(w.lOtrosSinIVA, kConfigurados); });
  p_([&] {
    f->pNoHabilitarMediosDePago = m.mNoMostrarMediosDePago;
    f->pEsProveedores = m.mEsProveedores;
    f->pEsFacturaContado = m.mEsFacturaContado;
    f->pTieneTasaIVADiferencial = false;
    f->pImporteIvaServicios = w.lImporteIvaServicios;
    f->pNetoGravadoServicios = w.lNetoGravadoServicios;
    f->pNetoNOGravadoServicios = w.lNetoNOGravadoServicios;
    f->pImporteIvaInsumos = w.lImporteIvaInsumos;
    f->pNetoGravadoInsumos = w.lNetoGravadoInsumos;
    f->pNetoNOGravadoInsumos = w.lNetoNOGravadoInsumos;
    m.mNetoNOGravadoInsumos = w.lNetoNOGravadoInsumos;
    f->pImporteIvaOtrosC = w.lImporteIvaOtrosC;
    f->pNetoGravadoOtrosC = w.lNetoGravadoOtrosC;
    f->pNetoNOGravadoOtrosC = w.lNetoNOGravadoOtrosC;
    f->pTotalCobrarComanda = m.mTotalCobrarComanda > Money() ? m.mTotalCobrarComanda : Money();
    f->pCotizacion = m.mCotizacion;
    f->pPercepcionIVA = w.lPercepcionIVA;
    f->pPercepcionIBrutos = w.lPercepcionIB;
  });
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
      for (int i = 0; i < 5; ++i)
        p_([&] {
          const std::string campo = "PorDto" + std::to_string(i + 1);
          *destino[i] = U().TextoADoble(Variant(Importe(rs, campo.c_str())).ToText());
        });
    }
    p_([&] { gDbDll().CierraRecordset(rs); });
  }
  // Handed over also when no row was found, or there was nothing to read.
  p_([&m] {
    FrmMvVentasTotales& f = m.FrmMvVTotales();
    f.PorcMDescuento1 = m.MPorcMDescuento1;
    f.PorcMDescuento2 = m.MPorcMDescuento2;
    f.PorcMDescuento3 = m.MPorcMDescuento3;
    f.PorcMDescuento4 = m.MPorcMDescuento4;
    f.PorcMDescuento5 = m.MPorcMDescuento5;
  });
}

void Totalizacion::DerechoDescuentos(FrmMvVentasTotales& f) {
  ado::Recordset rs;
  bool hay = false;
  p_([&] { hay = gDbDll().ExisteEnTabla("TA_Usuarios", gUsuarioLogeado, "Nombre", &rs); });
  Variant derecho = Variant::Null();
  if (hay) p_([&] { derecho = rs("V_Descuentos").Value(); });
  if (!derecho.IsNull()) {
    for (const char* campo : kCamposDescuento)
      p_([&] {
        const int i = ui::gAyudaControles().IndicePorCampo(campo, *f.TxtFields);
        if (i != -1) f.TxtFields(i).Enabled(derecho.ToBool());
      });
  }
  p_([&] { gDbDll().CierraRecordset(rs); });
}

void Totalizacion::MostrarOConducir() {
  clsTotales& m = m_;
  FrmMvVentasTotales* pf = nullptr;
  p_([&] { pf = &m.FrmMvVTotales(); });
  if (!pf) return;
  FrmMvVentasTotales& f = *pf;
  // Purchases carry no discount right.
  if (!Trim(gUsuarioLogeado).empty() && !m.mEsProveedores) DerechoDescuentos(f);
  if (m.mEsProveedores) {
    p_([&] { f.pAlicIVA = Variant(w_.lAlic1).ToText(); });
    p_([&] {
      const int i = ui::gAyudaControles().IndicePorCampo("AlicIVA", *f.TxtFields);
      if (i != -1) f.TxtFields(i).Text(f.pAlicIVA);
    });
  }
  if (m.mOcultarTotales) {
    p_([&] { f.SSTab1->TabVisible(0, false); });
    p_([&] { f.CalcularTotales(true, true); });
    p_([&] { f.InicializaGrids(); });
    p_([&] { f.MediosPagoDefault(); });
    p_([&] { f.SSTab1->TabVisible(0, false); });
  }
  p_([&] { f.pTotalCobrarComanda = m.mTotalCobrarComanda; });
  p_([&] { f.pTotal = m.mTotalCobrarComanda; });
  p_([&] { f.YaPaso = true; });
  p_([&] { f.TcCtrol = a_.TcCtrol; });
  p_([&] { f.PEnControladorFiscal = m.PEnControladorFiscal; });
  if (a_.TotalizaTarjeta) {
    m.Aceptar = true;
    return;
  }
  p_([&] { f.Show(ui::vbModal); });
  p_([&] { m.Aceptar = f.pAcepto; });
}

void Totalizacion::Devolucion() {
  clsTotales& m = m_;
  const int d = D();
  FrmMvVentasTotales* pf = nullptr;
  p_([&] { pf = &m.FrmMvVTotales(); });
  if (!pf) return;
  FrmMvVentasTotales& f = *pf;
  p_([&] {
    m.mDescuento = f.pDescuento;
    m.mDescuento1 = f.pDescuento1;
    m.mDescuento2 = f.pDescuento2;
    m.mDescuento3 = f.pDescuento3;
  });
  p_([&] { m.mNoTrasladarDtoACosto = ValorBooleano(std::to_string(f.ChkNoPasarACosto->Value()), true); });
  // Amounts read back with the hand-over's decimals code.
  const std::pair<Money*, const Money*> conD[] = {
      {&m.mImporteFCAnticipo, &f.pImporteFCAnticipo},
      {&m.mImporteDescuento, &f.pImporteDescuento},
      {&m.mImporteDescuento1, &f.pImporteDescuento1},
      {&m.mImporteDescuento2, &f.pImporteDescuento2},
      {&m.mImporteDescuento3, &f.pImporteDescuento3},
      {&m.mSubtotal, &f.pSubtotal},
  };
  for (const auto& [destino, origen] : conD) p_([&, destino, origen] { *destino = RedondeoFmt(*origen, d); });
  p_([&] {
    m.mAlicIVA = f.pAlicIVA;
    m.mAlicIVARec = f.pAlicIVARec;
    m.mAlicIVA2 = f.pAlicIVA2;
    m.mAlicIVA3 = f.pAlicIVA3;
  });
  const std::pair<Money*, const Money*> conD2[] = {
      {&m.mImporteIVA, &f.pImporteIVA},
      {&m.mImporteIVARec, &f.pImporteIVARec},
      {&m.mImporteIVA2, &f.pImporteIVA2},
      {&m.mImporteIVA3, &f.pImporteIVA3},
      {&m.mImporteNetoDelIVA, &f.pNetoGravado},
      {&m.mImporteNetoDelIVA1, &f.pNetoGravado1},
      {&m.mImporteNetoDelIVA2, &f.pNetoGravado2},
      {&m.mImporteNetoDelIVA3, &f.pNetoGravado3},
      {&m.mNetoGravado1CDto, &f.pNetoGravado1CDto},
      {&m.mNetoGravado2CDto, &f.pNetoGravado2CDto},
      {&m.mNetoGravado3CDto, &f.pNetoGravado3CDto},
  };
  for (const auto& [destino, origen] : conD2) p_([&, destino, origen] { *destino = RedondeoFmt(*origen, d); });
  p_([&] { m.mCtaPercepcionesOTRAS = f.pCtaPercepcionesOtras; });
  p_([&] { m.mPercepcionIVA = RedondeoFmt(f.pPercepcionIVA, d); });
  p_([&] { m.mPercepcionOTRAS = RedondeoFmt(f.pPercepcionOTRAS, d); });
  p_([&] { m.mPercepcionIBrutos = RedondeoFmt(RedondeoFmt(f.pPercepcionIBrutos, kConfigurados), d); });
  p_([&] { m.mPercepcionGanancias = RedondeoFmt(RedondeoFmt(f.pPercepcionGan, kConfigurados), d); });
  p_([&] { m.mImpuestoInterno = RedondeoFmt(f.pImpuestoInterno, d); });
  p_([&] { m.mImpuestoITC = RedondeoFmt(f.pimpuestoITC, d); });
  p_([&] { m.mNetoGravado = RedondeoFmt(f.pNetoGravado, d); });
  p_([&] { m.mNetoNoGravado = RedondeoFmt(f.pNetoNoGravado, d); });
  p_([&] { m.mTotal = RedondeoFmt(f.pTotal, kConfigurados); });
  p_([&] { m.mServiciosSinIVA = RedondeoFmt(f.pServiciosSinIVA, kConfigurados); });
  p_([&] { m.mRepuestosSinIVA = RedondeoFmt(f.pRepuestosSinIVA, kConfigurados); });
  p_([&] { m.mOtrosSinIVA = RedondeoFmt(f.pOtrosSinIVA, kConfigurados); });
  p_([&] { m.mTotalDebitos = RedondeoTexto(f.TxtTot_Debitos->Text(), kConfigurados); });
  p_([&] { m.mTotalCobrado = RedondeoTexto(f.TxtTot_Cobrado->Text(), kConfigurados); });
  p_([&] { m.mTotalCreditos = RedondeoTexto(f.TxtTot_Creditos->Text(), kConfigurados); });
  p_([&] {
    if (f.TxtTot_Descuentos->Text().empty()) f.TxtTot_Descuentos->Text("0");
  });
  p_([&] { m.mTotalDescuentos = RedondeoTexto(f.TxtTot_Descuentos->Text(), kConfigurados); });
  p_([&] { m.mTotalRetGan = RedondeoFmt(f.mTotalRetGan, kConfigurados); });
  p_([&] { m.mTotalRetIB = RedondeoFmt(f.mTotalRetIB, kConfigurados); });
  p_([&] { m.mTotalRetIVA = RedondeoFmt(f.mTotalRetIVA, kConfigurados); });
  p_([&] { m.mTotalRetOTRAS = RedondeoFmt(f.mTotalRetOTRAS, kConfigurados); });
  p_([&] { m.mTotalAnticipo = RedondeoTexto(f.TxtAnticipo->Text(), kConfigurados); });
  p_([&] { m.mTienePagos = f.pCargoMediosDePago; });
  p_([&] { m.mImprimirRecibo = f.pImprimirRecibo; });
  p_([&] {
    m.MPorcMDescuento1 = f.PorcMDescuento1;
    m.MPorcMDescuento2 = f.PorcMDescuento2;
    m.MPorcMDescuento3 = f.PorcMDescuento3;
    m.MPorcMDescuento4 = f.PorcMDescuento4;
    m.MPorcMDescuento5 = f.PorcMDescuento5;
  });
  p_([&] {
    m.MImpMDescuento1 = f.ImpMDescuento1;
    m.MImpMDescuento2 = f.ImpMDescuento2;
    m.MImpMDescuento3 = f.ImpMDescuento3;
    m.MImpMDescuento4 = f.ImpMDescuento4;
    m.MImpMDescuento5 = f.ImpMDescuento5;
  });
  p_([&] {
    m.MpNombreEfectivo = f.MpNombreEfectivo;
    m.MpNombreTarjeta = f.MpNombreTarjeta;
  });
}

void Totalizacion::Liberar() {
  clsTotales& m = m_;
  if (!a_.MuestraFormTotales) {
    // Driven unseen: let go of the instance without unloading it.
    if (!p_.Salio()) m.FrmMvVTotales(nullptr);
    return;
  }
  FrmMvVentasTotales* f = m.FrmMvVTotalesActual();
  if (!f) return;
  p_([f] { f->Hide(); });
  if (!m.mTienePagos) {
    p_([f] { f->Unload(); });
    if (!p_.Salio()) m.FrmMvVTotales(nullptr);
  }
}

}  // namespace kes
