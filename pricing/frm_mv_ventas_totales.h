#pragma once
// FrmMvVentasTotales: the totals and payments dialog as the totals engine drives it, through
// its public members, four operations and a few named controls. The engine keeps one instance
// (made by the installed factory), sets the inputs, shows it modally or drives it unseen and
// reads the outputs back.
//
// This class is the dialog's interface and its placeholder: it holds the members and the
// controls, and its public operations are fixed: each loads the dialog, then runs a protected
// hook. The placeholder's hooks compute nothing, and shown modally it tells the operator that
// the dialog is not available and ends cancelled. The real dialog derives from it, overrides
// the hooks only (never the operations) and installs its factory; a hook never runs on an
// unloaded dialog. The inputs the engine sets and the outputs it reads back, with their
// roundings, are the rows of kEntrega and kDevolucion (pricing/intercambio_totales.h).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/money.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/sstab.h"

namespace kes {

// A control of a form that loads the form on its first use, as a form's control does when
// code reaches it. Diseno() reaches it without loading (the form's own set-up).
template <class T>
class ControlAlUsar {
 public:
  template <class... A>
  explicit ControlAlUsar(ui::Formulario& f, A&&... a) : forma_(f), control_(std::forward<A>(a)...) {}
  T& operator*() { return Usar(); }
  T* operator->() { return &Usar(); }
  // Elements of a control array.
  decltype(auto) operator()(int Index) { return Usar()(Index); }
  T& Diseno() { return control_; }

 private:
  T& Usar() {
    forma_.Load();
    return control_;
  }
  ui::Formulario& forma_;
  T control_;
};

// The dialog's tab control; a change of TabVisible is also reported to AlCambiarTabVisible.
class SSTabTotales : public ui::SSTab {
 public:
  using ui::SSTab::SSTab;
  using ui::SSTab::TabVisible;
  void TabVisible(int i, bool v);
  std::function<void(int Index, bool Visible)> AlCambiarTabVisible;
};

class FrmMvVentasTotales : public ui::Formulario {
 public:
  FrmMvVentasTotales();
  ~FrmMvVentasTotales() override;

  // ---- public members: in = set by the engine, out = read back by it ----
  std::string apTC, apCpte;
  std::string pCondicionIVA;
  std::string pIdPercepIVA, pIdPercepIB;
  bool pesModificacion = false;
  bool pTotalManual = false;
  Money pParcial, pImpuestoInterno, pimpuestoITC, pNetoGravado, pNetoGravado1, pNetoGravado2, pNetoGravado3,
      pNetoNoGravado;
  std::string pAlicIVA, pAlicIVA2, pAlicIVA3, pAlicIVARec;
  Money pImporteIVA, pImporteIVA2, pImporteIVA3, pImporteIVARec;
  Money pImporteFCAnticipo;
  double pDescuento = 0, pDescuento1 = 0, pDescuento2 = 0, pDescuento3 = 0;
  Money pImporteDescuento, pImporteDescuento1, pImporteDescuento2, pImporteDescuento3, pSubtotal;
  Money pServiciosSinIVA, pRepuestosSinIVA, pOtrosSinIVA;
  bool pNoHabilitarMediosDePago = false, pEsProveedores = false, pEsFacturaContado = false;
  bool pTieneTasaIVADiferencial = false;
  Money pImporteIvaServicios, pNetoGravadoServicios, pNetoNOGravadoServicios, pImporteIvaInsumos,
      pNetoGravadoInsumos, pNetoNOGravadoInsumos, pImporteIvaOtrosC, pNetoGravadoOtrosC, pNetoNOGravadoOtrosC;
  Money pTotalCobrarComanda;
  Money pTotal;
  Money pCotizacion;
  Money pPercepcionIVA, pPercepcionIBrutos;
  Money pPercepcionOTRAS, pPercepcionGan;
  std::string pCtaPercepcionesOtras;
  Money pNetoGravado1CDto, pNetoGravado2CDto, pNetoGravado3CDto;
  double PorcMDescuento1 = 0, PorcMDescuento2 = 0, PorcMDescuento3 = 0, PorcMDescuento4 = 0, PorcMDescuento5 = 0;
  Money ImpMDescuento1, ImpMDescuento2, ImpMDescuento3, ImpMDescuento4, ImpMDescuento5;
  Money mTotalRetGan, mTotalRetIB, mTotalRetIVA, mTotalRetOTRAS;
  bool pCargoMediosDePago = false;
  bool pImprimirRecibo = false;
  std::string MpNombreEfectivo, MpNombreTarjeta;
  bool YaPaso = false;
  std::string TcCtrol;
  bool PEnControladorFiscal = false;
  bool pAcepto = false;
  // The document's date, as text; the engine does not set it.
  std::string pFechaCpte;

  // ---- operations: each loads the dialog, then runs its hook (below) ----
  // Recomputes the totals tab from the inputs and the edited fields.
  void CalcularTotales(bool CalcularIVA = false, bool ReCalcularNeto = false);
  // Sets up the payment grid and the print-receipt check box.
  void InicializaGrids();
  // Proposes the default cash payment for the balance and shows the change or shortfall.
  void MediosPagoDefault();
  // Sums the payments into the summary boxes and the retention outputs; lerror becomes True
  // on a duplicated payment.
  void ObtieneTotales(bool& lerror);
  void ObtieneTotales() {
    bool lerror = false;
    ObtieneTotales(lerror);
  }

  // ---- display: Show vbModal returns when the dialog hides itself (accept or cancel) ----
  void Show(int modal = ui::vbModeless);
  // Runs AlHide, then hides the dialog.
  void Hide();
  // A loaded dialog runs AlUnload, then unloads as any form (Form_QueryUnload may cancel it);
  // an unloaded one has nothing to unload: no hook runs and the answer is true.
  bool Unload(int UnloadMode = ui::vbFormCode);

  // ---- controls the engine reads or writes ----
  ControlAlUsar<SSTabTotales> SSTab1{*this, this, "SSTab1", 2};
  // Fields by DataField (found with IndicePorCampo); "AlicIva" and "AlicIVA" are one field.
  ControlAlUsar<ui::ControlArray<ui::TextBox>> TxtFields{*this, &SSTab1.Diseno().Pestana(0), "TxtFields"};
  ControlAlUsar<ui::CheckBox> ChkNoPasarACosto{*this, &SSTab1.Diseno().Pestana(0), "ChkNoPasarACosto"};
  ControlAlUsar<ui::TextBox> TxtAnticipo{*this, &SSTab1.Diseno().Pestana(0), "TxtAnticipo"};
  ControlAlUsar<ui::TextBox> TxtTot_Debitos{*this, &SSTab1.Diseno().Pestana(1), "TxtTot_Debitos"};
  ControlAlUsar<ui::TextBox> TxtTot_Cobrado{*this, &SSTab1.Diseno().Pestana(1), "TxtTot_Cobrado"};
  ControlAlUsar<ui::TextBox> TxtTot_Creditos{*this, &SSTab1.Diseno().Pestana(1), "TxtTot_Creditos"};
  ControlAlUsar<ui::TextBox> TxtTot_Descuentos{*this, &SSTab1.Diseno().Pestana(1), "TxtTot_Descuentos"};

 protected:
  // For a dialog that lays itself out: none of the placeholder's fields or layout, and
  // TxtAnticipo on the payments tab.
  struct DisenoPropio {};
  explicit FrmMvVentasTotales(DisenoPropio);

  // ---- hooks: what a dialog does in each operation; each runs on the loaded dialog, also
  // when the dialog's own Form_Load calls the operation ----
  virtual void AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto);
  virtual void AlInicializaGrids();
  virtual void AlMediosPagoDefault();
  virtual void AlObtieneTotales(bool& lerror);
  // The display itself: a dialog shows itself with ui::Formulario::Show(modal). Here, modeless
  // as any form; modal, the placeholder's notice, pAcepto and pImprimirRecibo False, hidden.
  virtual void AlShow(int modal);
  // Before the dialog is hidden, and before it unloads.
  virtual void AlHide();
  virtual void AlUnload(int UnloadMode);

 private:
  // Loads the dialog; false when it unloaded itself while loading.
  bool Cargar();
};

// The notice of the placeholder shown modally.
inline constexpr const char* kAvisoTotalesNoDisponible =
    "El diálogo de totales y medios de pago todavía no está disponible.";

// Makes the dialog the engine uses. The program installs the real dialog's maker; an empty
// one restores this class. Returns the maker it replaces.
using FabricaFrmMvVentasTotales = std::function<std::unique_ptr<FrmMvVentasTotales>()>;
FabricaFrmMvVentasTotales InstalarFabricaTotales(FabricaFrmMvVentasTotales fabrica);
std::unique_ptr<FrmMvVentasTotales> NuevoFrmMvVentasTotales();

}  // namespace kes
