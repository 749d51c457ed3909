// The totals dialog's interface: a new instance, loading on first use, the placeholder's
// notice, the factory, the tab control, and the headless stand-in driven by the form script.
#include <gtest/gtest.h>

#include <QTabBar>
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/mensajes.h"
#include "common/utiles_comunes.h"
#include "pricing/frm_mv_ventas.h"
#include "pricing/frm_mv_ventas_totales.h"
#include "tests/pricing/totales_simulado.h"

using kes::FrmMvVentasTotales;
using kes::Money;
using kes::test::FabricaTotalesSimulada;
using kes::test::FrmMvVentasTotalesSimulado;
using kes::ui::GuionFormularios;
namespace vb = kes::vb;
using Llamadas = std::vector<std::string>;

namespace {

// Searches the control array in order and returns the control's own Index(), not its position in
// the loop, so the result can be passed straight to TxtFields(i). The comparison ignores case, so
// two spellings of one field name give the same first match. Returns -1 when no control is bound
// to the field, and callers must check for that before indexing.
int IndiceDe(kes::ui::ControlArray<kes::ui::TextBox>& campos, const std::string& campo) {
  for (auto& t : campos)
    if (kes::IgualSinCaso(t.DataField(), campo)) return t.Index();
  return -1;
}

}  // namespace

// Walks the public fields by type through pointers to members, so one loop checks every field in a
// list. A field missing from its list is simply not checked, so a new field has to be added by
// hand.
TEST(FrmMvVentasTotales, ANewInstanceIsEmptyAndNotLoaded) {
  FrmMvVentasTotales f;
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(f.pCondicionIVA, "");
  EXPECT_FALSE(f.pAcepto);
  Money FrmMvVentasTotales::*dinero[] = {
      &FrmMvVentasTotales::pParcial,           &FrmMvVentasTotales::pImpuestoInterno,
      &FrmMvVentasTotales::pimpuestoITC,       &FrmMvVentasTotales::pNetoGravado,
      &FrmMvVentasTotales::pNetoGravado1,      &FrmMvVentasTotales::pNetoGravado2,
      &FrmMvVentasTotales::pNetoGravado3,      &FrmMvVentasTotales::pNetoNoGravado,
      &FrmMvVentasTotales::pImporteIVA,        &FrmMvVentasTotales::pImporteIVA2,
      &FrmMvVentasTotales::pImporteIVA3,       &FrmMvVentasTotales::pImporteIVARec,
      &FrmMvVentasTotales::pImporteFCAnticipo, &FrmMvVentasTotales::pImporteDescuento,
      &FrmMvVentasTotales::pImporteDescuento1, &FrmMvVentasTotales::pImporteDescuento2,
      &FrmMvVentasTotales::pImporteDescuento3, &FrmMvVentasTotales::pSubtotal,
      &FrmMvVentasTotales::pServiciosSinIVA,   &FrmMvVentasTotales::pRepuestosSinIVA,
      &FrmMvVentasTotales::pOtrosSinIVA,       &FrmMvVentasTotales::pImporteIvaServicios,
      &FrmMvVentasTotales::pNetoGravadoServicios, &FrmMvVentasTotales::pNetoNOGravadoServicios,
      &FrmMvVentasTotales::pImporteIvaInsumos, &FrmMvVentasTotales::pNetoGravadoInsumos,
      &FrmMvVentasTotales::pNetoNOGravadoInsumos, &FrmMvVentasTotales::pImporteIvaOtrosC,
      &FrmMvVentasTotales::pNetoGravadoOtrosC, &FrmMvVentasTotales::pNetoNOGravadoOtrosC,
      &FrmMvVentasTotales::pTotalCobrarComanda, &FrmMvVentasTotales::pTotal,
      &FrmMvVentasTotales::pCotizacion,        &FrmMvVentasTotales::pPercepcionIVA,
      &FrmMvVentasTotales::pPercepcionIBrutos, &FrmMvVentasTotales::pPercepcionOTRAS,
      &FrmMvVentasTotales::pPercepcionGan,     &FrmMvVentasTotales::pNetoGravado1CDto,
      &FrmMvVentasTotales::pNetoGravado2CDto,  &FrmMvVentasTotales::pNetoGravado3CDto,
      &FrmMvVentasTotales::ImpMDescuento1,     &FrmMvVentasTotales::ImpMDescuento2,
      &FrmMvVentasTotales::ImpMDescuento3,     &FrmMvVentasTotales::ImpMDescuento4,
      &FrmMvVentasTotales::ImpMDescuento5,     &FrmMvVentasTotales::mTotalRetGan,
      &FrmMvVentasTotales::mTotalRetIB,        &FrmMvVentasTotales::mTotalRetIVA,
      &FrmMvVentasTotales::mTotalRetOTRAS,
  };
  for (auto m : dinero) EXPECT_EQ(f.*m, Money());
  double FrmMvVentasTotales::*tasas[] = {
      &FrmMvVentasTotales::pDescuento,      &FrmMvVentasTotales::pDescuento1,     &FrmMvVentasTotales::pDescuento2,
      &FrmMvVentasTotales::pDescuento3,     &FrmMvVentasTotales::PorcMDescuento1, &FrmMvVentasTotales::PorcMDescuento2,
      &FrmMvVentasTotales::PorcMDescuento3, &FrmMvVentasTotales::PorcMDescuento4, &FrmMvVentasTotales::PorcMDescuento5,
  };
  for (auto m : tasas) EXPECT_EQ(f.*m, 0.0);
  bool FrmMvVentasTotales::*banderas[] = {
      &FrmMvVentasTotales::pesModificacion,          &FrmMvVentasTotales::pTotalManual,
      &FrmMvVentasTotales::pNoHabilitarMediosDePago, &FrmMvVentasTotales::pEsProveedores,
      &FrmMvVentasTotales::pEsFacturaContado,        &FrmMvVentasTotales::pTieneTasaIVADiferencial,
      &FrmMvVentasTotales::pCargoMediosDePago,       &FrmMvVentasTotales::pImprimirRecibo,
      &FrmMvVentasTotales::YaPaso,                   &FrmMvVentasTotales::PEnControladorFiscal,
  };
  for (auto m : banderas) EXPECT_FALSE(f.*m);
  std::string FrmMvVentasTotales::*textos[] = {
      &FrmMvVentasTotales::apTC,        &FrmMvVentasTotales::apCpte,          &FrmMvVentasTotales::pIdPercepIVA,
      &FrmMvVentasTotales::pIdPercepIB, &FrmMvVentasTotales::pAlicIVA,        &FrmMvVentasTotales::pAlicIVA2,
      &FrmMvVentasTotales::pAlicIVA3,   &FrmMvVentasTotales::pAlicIVARec,     &FrmMvVentasTotales::pCtaPercepcionesOtras,
      &FrmMvVentasTotales::MpNombreEfectivo, &FrmMvVentasTotales::MpNombreTarjeta, &FrmMvVentasTotales::TcCtrol,
  };
  for (auto m : textos) EXPECT_EQ(f.*m, "");
  EXPECT_FALSE(f.Loaded());  // reading members does not load it
}

// Loading happens lazily: whichever control or operation is touched first must trigger it, before
// the use itself takes effect.
TEST(FrmMvVentasTotales, TheFirstUseOfAControlOrAnOperationLoadsIt) {
  using Uso = void (*)(FrmMvVentasTotales&);
  // None of the lambdas captures anything, so each converts to the plain function pointer Uso and
  // the table can stay a constant array.
  const std::pair<const char*, Uso> usos[] = {
      {"TxtFields", [](FrmMvVentasTotales& f) { f.TxtFields(0).Enabled(false); }},
      {"SSTab1", [](FrmMvVentasTotales& f) { (void)f.SSTab1->TabVisible(1); }},
      {"ChkNoPasarACosto", [](FrmMvVentasTotales& f) { (void)f.ChkNoPasarACosto->Value(); }},
      {"TxtTot_Descuentos", [](FrmMvVentasTotales& f) { (void)f.TxtTot_Descuentos->Text(); }},
      {"TxtAnticipo", [](FrmMvVentasTotales& f) { (void)f.TxtAnticipo->Text(); }},
      {"CalcularTotales", [](FrmMvVentasTotales& f) { f.CalcularTotales(true, true); }},
      {"InicializaGrids", [](FrmMvVentasTotales& f) { f.InicializaGrids(); }},
      {"MediosPagoDefault", [](FrmMvVentasTotales& f) { f.MediosPagoDefault(); }},
      {"ObtieneTotales", [](FrmMvVentasTotales& f) { f.ObtieneTotales(); }},
  };
  for (auto& [nombre, usar] : usos) {
    SCOPED_TRACE(nombre);
    FrmMvVentasTotalesSimulado f;
    usar(f);
    EXPECT_TRUE(f.Loaded());
    // Fatal check, since front() on an empty vector is undefined.
    ASSERT_FALSE(f.Llamadas().empty());
    EXPECT_EQ(f.Llamadas().front(), "Load");
    // Operations also log themselves after the load, so the test counts the "Load" entries instead
    // of comparing the length of the log.
    EXPECT_EQ(std::count(f.Llamadas().begin(), f.Llamadas().end(), "Load"), 1);
  }
}

TEST(FrmMvVentasTotales, TheNamedControlsAreThere) {
  FrmMvVentasTotales f;
  for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2", "AlicIVA"}) {
    SCOPED_TRACE(campo);
    int i = IndiceDe(*f.TxtFields, campo);
    // Stops here on -1, which would otherwise be used as an index on the next line.
    ASSERT_GE(i, 0);
    EXPECT_STREQ(f.TxtFields(i).TypeName(), "TextBox");
  }
  // The two spellings differ only in case, so the list above reaches this one control twice.
  EXPECT_EQ(IndiceDe(*f.TxtFields, "AlicIva"), IndiceDe(*f.TxtFields, "AlicIVA"));
  EXPECT_STREQ(f.ChkNoPasarACosto->TypeName(), "CheckBox");
  EXPECT_EQ(f.ChkNoPasarACosto->Value(), kes::ui::vbUnchecked);
  // The &* turns each control member into a plain pointer, because the elements of a braced list
  // in a range-for must all have the same type.
  for (auto* t : {&*f.TxtTot_Debitos, &*f.TxtTot_Cobrado, &*f.TxtTot_Creditos, &*f.TxtTot_Descuentos, &*f.TxtAnticipo})
    EXPECT_EQ(t->Text(), "");
  EXPECT_EQ(f.SSTab1->Tabs(), 2);
}

// The form has two tabs and starts with both showing. Hiding tab 0 must reach the underlying Qt
// tab bar as well as the control's own state, and the selection must end on tab 1, the one still
// visible.
TEST(FrmMvVentasTotales, HidingTabZeroHidesIt) {
  FrmMvVentasTotales f;
  f.SSTab1->TabVisible(0, false);
  EXPECT_FALSE(f.SSTab1->TabVisible(0));
  EXPECT_FALSE(f.SSTab1->Barra()->isTabVisible(0));
  EXPECT_TRUE(f.SSTab1->TabVisible(1));
  EXPECT_EQ(f.SSTab1->Tab(), 1);
}

TEST(FrmMvVentasTotales, ThePlaceholderShownModallyTellsTheOperatorAndEndsCancelled) {
  kes::GuionMensajes mensajes;
  // The answer is queued first because the message box comes up inside Show, before control
  // returns to the test.
  mensajes.Responder(vb::OK);
  GuionFormularios formularios;  // no modal display is expected
  FrmMvVentasTotales f;
  // Both flags start as true, so finding them false afterwards proves that Show reset them and not
  // that they kept their defaults.
  f.pAcepto = true;
  f.pImprimirRecibo = true;
  f.Show(kes::ui::vbModal);
  ASSERT_EQ(mensajes.Cajas().size(), 1u);
  EXPECT_EQ(mensajes.Ultima().prompt, kes::kAvisoTotalesNoDisponible);
  EXPECT_EQ(mensajes.Ultima().titulo, "Aviso al Operador");
  EXPECT_FALSE(f.pAcepto);
  EXPECT_FALSE(f.pImprimirRecibo);
  // Show loads the dialog even though it never becomes visible, so the caller still holds a loaded
  // form after the notice.
  EXPECT_TRUE(f.Loaded());
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(formularios.Mostrados().empty());
}

// typeid on the dereferenced pointer gives the dynamic type and demands an exact match, so a class
// derived from the placeholder would fail the first and last checks.
TEST(FrmMvVentasTotales, TheFactoryGivesThePlaceholderUntilADialogIsInstalled) {
  EXPECT_EQ(typeid(*kes::NuevoFrmMvVentasTotales()), typeid(FrmMvVentasTotales));
  {
    // The simulated factory is installed only for the life of this object. The inner block ends
    // that life, and the last check confirms that the placeholder is back.
    FabricaTotalesSimulada fabrica;
    auto f = kes::NuevoFrmMvVentasTotales();
    EXPECT_NE(dynamic_cast<FrmMvVentasTotalesSimulado*>(f.get()), nullptr);
    EXPECT_EQ(fabrica.Creados, 1);
  }
  EXPECT_EQ(typeid(*kes::NuevoFrmMvVentasTotales()), typeid(FrmMvVentasTotales));
}

// The stand-in shown through the form script, as the engine drives it.
TEST(FrmMvVentasTotales, TheStandInReturnsWhatTheScriptedUserDid) {
  struct Caso {
    const char* nombre;
    bool acepta, pagos;
    bool pAcepto, pImprimirRecibo;
    const char* descuentos;
  };
  // Both rows ask for a printed receipt, yet the cancelled one expects pImprimirRecibo to be
  // false: cancelling overrides what the scripted user ticked.
  const Caso casos[] = {
      {"accepted with payments and receipt", true, true, true, true, "15"},
      {"cancelled", false, false, false, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    FabricaTotalesSimulada fabrica;
    fabrica.Usuario.Acepta = c.acepta;
    fabrica.Usuario.CargaPagos = c.pagos;
    fabrica.Usuario.ImprimeRecibo = true;
    fabrica.Usuario.Debitos = "1210";
    fabrica.Usuario.Descuentos = c.descuentos;
    // These outputs are written only on acceptance, which is why pTotal is expected to be 1210 in
    // the first row and zero in the second.
    fabrica.Usuario.Salidas = [](FrmMvVentasTotales& f) {
      f.pTotal = Money::FromLong(1210);
      f.MpNombreEfectivo = "EFECTIVO";
    };
    GuionFormularios guion;
    guion.Al<FrmMvVentasTotalesSimulado>(&FrmMvVentasTotalesSimulado::ResponderComoUsuario);

    auto f = kes::NuevoFrmMvVentasTotales();
    f->pCondicionIVA = "1";
    f->SSTab1->TabVisible(0, false);
    f->CalcularTotales(true, true);
    f->InicializaGrids();
    f->MediosPagoDefault();
    f->SSTab1->TabVisible(0, false);
    f->YaPaso = true;
    f->Show(kes::ui::vbModal);
    // The results are read while the dialog is still loaded. Using a control of an unloaded dialog
    // loads it, which would add another entry to the log and upset the final Loaded() check.
    const bool acepto = f->pAcepto;
    const std::string descuentos = f->TxtTot_Descuentos->Text();
    f->Hide();
    // The dialog stays loaded when payments were entered and is unloaded otherwise, so Loaded() at
    // the end must equal c.pagos.
    if (!f->pCargoMediosDePago) f->Unload();

    EXPECT_EQ(guion.Pendientes(), 0u);
    EXPECT_EQ(guion.Mostrados(), Llamadas{"FrmMvVentasTotales"});
    EXPECT_EQ(acepto, c.pAcepto);
    EXPECT_EQ(f->pCargoMediosDePago, c.pagos);
    EXPECT_EQ(f->pImprimirRecibo, c.pImprimirRecibo);
    EXPECT_EQ(descuentos, c.descuentos);
    EXPECT_EQ(f->pTotal, c.acepta ? Money::FromLong(1210) : Money());
    // The first Hide comes from the scripted user closing the dialog during Show, the second from
    // the explicit call above. Setting plain fields such as pCondicionIVA or YaPaso leaves no
    // entry.
    Llamadas esperadas = {"Load",
                          "TabVisible(0, False)",
                          "CalcularTotales(True, True)",
                          "InicializaGrids",
                          "MediosPagoDefault",
                          "TabVisible(0, False)",
                          "Show(vbModal)",
                          "Hide",
                          "Hide"};
    if (!c.pagos) esperadas.push_back("Unload");
    EXPECT_EQ(*fabrica.Registro, esperadas);
    EXPECT_EQ(f->Loaded(), c.pagos);
  }
}

// Here the operation runs without any Show. It loads the dialog first, then fills the summary
// boxes and reports the duplicated payment through the reference argument, while the dialog stays
// invisible.
TEST(FrmMvVentasTotales, TheStandInDrivenUnseenFillsTheSummaryBoxes) {
  FabricaTotalesSimulada fabrica;
  fabrica.Usuario.Cobrado = "500";
  fabrica.Usuario.PagoDuplicado = true;
  auto f = kes::NuevoFrmMvVentasTotales();
  bool lerror = false;
  f->ObtieneTotales(lerror);
  EXPECT_TRUE(lerror);
  EXPECT_EQ(f->TxtTot_Cobrado->Text(), "500");
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(*fabrica.Registro, (Llamadas{"Load", "ObtieneTotales"}));
}

// A dialog of its own that overrides only the hooks, computes on load as the real one does,
// and notes each hook with whether the dialog was loaded when it ran.
class DialogoPropio : public FrmMvVentasTotales {
 public:
  Llamadas Notas;

 protected:
  // Calls the public operations while the load is still in progress. The form must already count
  // as loaded at this point: the expected notes hold a single Load, and none of them is marked as
  // unloaded.
  void Form_Load() override {
    Notas.push_back("Load");
    CalcularTotales();
    InicializaGrids();
    MediosPagoDefault();
  }
  void AlCalcularTotales(bool, bool) override {
    Notar("CalcularTotales");
    TxtTot_Debitos->Text("1210");
  }
  void AlInicializaGrids() override { Notar("InicializaGrids"); }
  void AlMediosPagoDefault() override { Notar("MediosPagoDefault"); }
  void AlObtieneTotales(bool& lerror) override {
    Notar("ObtieneTotales");
    lerror = true;
  }
  // The qualified call goes directly to the base form's display, without virtual dispatch. That
  // display is what the form script answers, so leaving it out would leave the scripted reply
  // unused.
  void AlShow(int modal) override {
    Notar("Show");
    kes::ui::Formulario::Show(modal);
  }
  void AlHide() override { Notar("Hide"); }
  void AlUnload(int) override { Notar("Unload"); }

 private:
  // A hook run too early shows up in the list itself: "Hide" when loaded, "Hide unloaded" when
  // not. Comparing Notas with the plain names therefore checks order and load state together.
  void Notar(const std::string& hook) { Notas.push_back(hook + (Loaded() ? "" : " unloaded")); }
};

TEST(FrmMvVentasTotales, ADialogOverridingOnlyTheHooksRunsThemLoaded) {
  using Uso = void (*)(FrmMvVentasTotales&);
  // What Form_Load leaves in Notas. A row's own hook follows it, so the CalcularTotales row
  // expects that name twice: once from the load and once from the call.
  const Llamadas alCargar = {"Load", "CalcularTotales", "InicializaGrids", "MediosPagoDefault"};
  struct Caso {
    const char* nombre;
    Uso usar;
    Llamadas despues;  // after the load
  };
  const Caso casos[] = {
      {"CalcularTotales", [](FrmMvVentasTotales& f) { f.CalcularTotales(true, true); }, {"CalcularTotales"}},
      {"InicializaGrids", [](FrmMvVentasTotales& f) { f.InicializaGrids(); }, {"InicializaGrids"}},
      {"MediosPagoDefault", [](FrmMvVentasTotales& f) { f.MediosPagoDefault(); }, {"MediosPagoDefault"}},
      {"ObtieneTotales",
       [](FrmMvVentasTotales& f) {
         bool lerror = false;
         f.ObtieneTotales(lerror);
         EXPECT_TRUE(lerror);
       },
       {"ObtieneTotales"}},
      {"Show modeless", [](FrmMvVentasTotales& f) { f.Show(); }, {"Show"}},
      {"Hide", [](FrmMvVentasTotales& f) { f.Hide(); }, {"Hide"}},
      {"Unload unloaded", [](FrmMvVentasTotales& f) { EXPECT_TRUE(f.Unload()); }, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DialogoPropio d;
    FrmMvVentasTotales& f = d;  // as the engine holds it
    c.usar(f);
    // An empty despues also means that no load is expected. Only the Unload row has it: unloading
    // a dialog that was never loaded succeeds, runs no hook and must not load it first.
    Llamadas esperadas = c.despues.empty() ? Llamadas{} : alCargar;
    esperadas.insert(esperadas.end(), c.despues.begin(), c.despues.end());
    EXPECT_EQ(d.Notas, esperadas);
    EXPECT_EQ(f.Loaded(), !c.despues.empty());
  }
  // Shown modally and closed by the user, then hidden and unloaded as the engine does.
  GuionFormularios guion;
  // Hide ends the modal display, so Show returns with pAcepto still true. The placeholder's own
  // showing would have reset it.
  guion.Al<DialogoPropio>([](DialogoPropio& d) {
    d.pAcepto = true;
    d.Hide();
  });
  auto d = std::make_unique<DialogoPropio>();
  FrmMvVentasTotales& f = *d;
  f.Show(kes::ui::vbModal);
  EXPECT_TRUE(f.pAcepto);
  EXPECT_EQ(f.TxtTot_Debitos->Text(), "1210");
  f.Hide();
  EXPECT_TRUE(f.Unload());
  EXPECT_FALSE(f.Loaded());
  Llamadas esperadas = alCargar;
  // Show and the first Hide happen inside the modal call; the second Hide and Unload are the
  // explicit calls above.
  esperadas.insert(esperadas.end(), {"Show", "Hide", "Hide", "Unload"});
  EXPECT_EQ(d->Notas, esperadas);
  // The script records the form's name, not the C++ class, so a derived dialog appears under the
  // base name.
  EXPECT_EQ(guion.Mostrados(), Llamadas{"FrmMvVentasTotales"});
}

// The form is shared by the whole process, so the test releases it at the start and the end to
// keep grid contents from leaking between tests. Unlike the totals dialog, using its grids does
// not load it.
TEST(FrmMvVentas, TheAccessorCreatesOneFormWithTheTwoGrids) {
  kes::LiberarFrmMvVentas();
  auto& f = kes::gFrmMvVentas();
  EXPECT_EQ(&kes::gFrmMvVentas(), &f);
  EXPECT_EQ(f.Name(), "FrmMvVentas");
  EXPECT_STREQ(f.MSFlexGrid1.TypeName(), "MSFlexGrid");
  EXPECT_STREQ(f.MSFlexGrid3.TypeName(), "MSFlexGrid");
  kes::Grilla* otros = &f.MSFlexGrid3;  // goes to the engine as a grid
  otros->Rows(3);
  otros->Cols(4);
  otros->TextMatrix(2, 3, "1105");
  EXPECT_EQ(kes::gFrmMvVentas().MSFlexGrid3.TextMatrix(2, 3), "1105");
  EXPECT_FALSE(f.Loaded());
  // f and otros belong to the form released here, so the next check asks the accessor again. The
  // row count going from 3 back to 2 shows that a different form answers.
  kes::LiberarFrmMvVentas();
  EXPECT_EQ(kes::gFrmMvVentas().MSFlexGrid3.Rows(), 2);  // a new form after the release
  kes::LiberarFrmMvVentas();
}
