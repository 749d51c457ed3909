// The exchange of Totalizar with the totals dialog, run against the headless stand-in: the
// purchase VAT book, supplier discounts, the user's discount right, hidden totals, card and
// silent modes, cancel and accept, the read-back and its rounding, and the release.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/formulario.h"
#include "tests/pricing/base_totalizar.h"

using namespace kes;
using namespace kes::test;
using Llamadas = std::vector<std::string>;

namespace {

constexpr const char* kCamposDescuento[] = {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"};

// What the dialog held when it was shown or driven.
struct Visto {
  bool hay = false;
  Money pNetoGravado, pImporteIVA, pTotalCobrarComanda, pTotal;
  bool pTotalManual = false;
  std::string pAlicIVA, campoAlicIVA;
  std::array<double, 5> PorcMDescuento{};
  std::array<bool, 5> habilitados{};
};

Visto Capturar(FrmMvVentasTotales& f) {
  Visto v;
  v.hay = true;
  v.pNetoGravado = f.pNetoGravado;
  v.pImporteIVA = f.pImporteIVA;
  v.pTotalCobrarComanda = f.pTotalCobrarComanda;
  v.pTotal = f.pTotal;
  v.pTotalManual = f.pTotalManual;
  v.pAlicIVA = f.pAlicIVA;
  auto& campos = *f.TxtFields;
  v.campoAlicIVA = f.TxtFields(ui::gAyudaControles().IndicePorCampo("AlicIVA", campos)).Text();
  v.PorcMDescuento = {f.PorcMDescuento1, f.PorcMDescuento2, f.PorcMDescuento3, f.PorcMDescuento4, f.PorcMDescuento5};
  for (int i = 0; i < 5; ++i)
    v.habilitados[static_cast<size_t>(i)] =
        f.TxtFields(ui::gAyudaControles().IndicePorCampo(kCamposDescuento[i], campos)).Enabled();
  return v;
}

// A stand-in that also notes, into the test's Visto, what it held when driven unseen; or
// fails in one operation.
class Espia : public FrmMvVentasTotalesSimulado {
 public:
  Espia(RegistroTotales registro, Visto& visto) : FrmMvVentasTotalesSimulado(std::move(registro)), visto_(visto) {}
  bool fallaMediosPagoDefault = false;

 protected:
  void AlObtieneTotales(bool& lerror) override {
    visto_ = Capturar(*this);
    FrmMvVentasTotalesSimulado::AlObtieneTotales(lerror);
  }
  void AlMediosPagoDefault() override {
    FrmMvVentasTotalesSimulado::AlMediosPagoDefault();
    if (fallaMediosPagoDefault) throw Error(err::InvalidProcedureCall, "sin medios de pago");
  }

 private:
  Visto& visto_;
};

struct Intercambio : BaseTotalizar {
  ui::GuionFormularios formularios;
  Visto visto;  // at the modal display

  // The next modal display notes the dialog's inputs and answers as the stand-in's user.
  void AlMostrar() {
    formularios.Al<FrmMvVentasTotalesSimulado>([this](FrmMvVentasTotalesSimulado& f) {
      visto = Capturar(f);
      f.Responder();
    });
  }
  void TearDown() override {
    BaseTotalizar::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // A purchase being modified, the key of the demo VAT-book row.
  static void CompraModificada(clsTotales& t) {
    t.mEsProveedores = true;
    t.mEsModificacion = true;
    t.mProveedor = "     1";
    t.mTc = "FC";
    t.mSucursal = "0003";
    t.mNumero = "00004567";
    t.mLetra = "A";
  }
};

}  // namespace

TEST_F(Intercambio, APurchaseBeingModifiedTakesItsFiguresFromTheVatBook) {
  clsTotales t;
  CompraModificada(t);
  GrillaMemoria s = Servicios(), a = Articulos(), o = Otros();
  fabrica.Usuario.CargaPagos = true;  // kept, to be looked at
  AlMostrar();
  bool manual = false;
  t.Totalizar(&s, &a, &o, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "", manual);
  ASSERT_TRUE(visto.hay);
  EXPECT_EQ(visto.pNetoGravado, M("1000"));
  EXPECT_EQ(visto.pImporteIVA, M("210"));
  EXPECT_TRUE(visto.pTotalManual);
  EXPECT_TRUE(manual);
  EXPECT_EQ(visto.pAlicIVA, "21");
  EXPECT_EQ(visto.campoAlicIVA, "21");
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mImporteNetoDelIVA, M("1000"));
  EXPECT_EQ(t.mImporteIVA, M("210"));
  EXPECT_EQ(t.mAlicIVA, "21");
}

TEST_F(Intercambio, WithoutAVatBookRowTheGridFiguresStand) {
  clsTotales t;
  CompraModificada(t);
  t.mNumero = "00009999";
  t.mAlicIVA = "10,50";
  t.FrmMvVTotales(std::make_unique<Espia>(fabrica.Registro, visto));
  bool manual = false;
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", false, "", "", manual);
  ASSERT_TRUE(visto.hay);
  EXPECT_EQ(visto.pNetoGravado, Money());
  EXPECT_EQ(visto.pImporteIVA, Money());
  EXPECT_FALSE(visto.pTotalManual);
  EXPECT_FALSE(manual);
  EXPECT_EQ(visto.pAlicIVA, "10,50");
  EXPECT_EQ(t.mAlicIVA, "10,50");
}

TEST_F(Intercambio, TheVatBookIsReadOnlyForAPurchaseBeingModifiedThatTotalsZero) {
  gDbDll().gCnn.Execute("DROP TABLE libroivacompras");  // any read would show its error
  GrillaMemoria o = Otros({Otro("100")});
  struct Caso {
    const char* nombre;
    bool proveedores, modificacion;
    Grilla* otros;
  } casos[] = {{"a sale", false, true, nullptr}, {"a new purchase", true, false, nullptr}, {"a purchase with lines", true, true, &o}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    clsTotales t;
    CompraModificada(t);
    t.mEsProveedores = c.proveedores;
    t.mEsModificacion = c.modificacion;
    t.Totalizar(nullptr, nullptr, c.otros, "1", "A", false, false, false, false);
    EXPECT_TRUE(t.Aceptar);
  }
}

TEST_F(Intercambio, SupplierDiscountsComeFromThePurchaseCondition) {
  Clave("UsaMultiplesDescuentosCompras", "SI");
  clsTotales t;
  t.mEsProveedores = true;
  t.MPorcMDescuento1 = 7;
  t.MPorcMDescuento5 = 1;
  AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, "     1", " 1 ");
  EXPECT_EQ(visto.PorcMDescuento, (std::array<double, 5>{10, 5, 0, 0, 0}));
  EXPECT_EQ(t.MPorcMDescuento1, 10.0);
  EXPECT_EQ(t.MPorcMDescuento2, 5.0);
  EXPECT_EQ(t.MPorcMDescuento5, 0.0);
}

TEST_F(Intercambio, WithoutSupplierOrConditionTheEnginesOwnDiscountsAreHandedOver) {
  Clave("UsaMultiplesDescuentosCompras", "SI");
  gDbDll().gCnn.Execute("DROP TABLE C_PROVEEDORES_CCOMPRA");  // any read would show its error
  const std::pair<const char*, const char*> casos[] = {{"NOENVIADO", "   1"}, {"noenviado", "   1"}, {"     1", "  "}};
  for (auto& [proveedor, condicion] : casos) {
    SCOPED_TRACE(std::string(proveedor) + "/" + condicion);
    clsTotales t;
    t.mEsProveedores = true;
    t.MPorcMDescuento1 = 7;
    t.MPorcMDescuento3 = 2.5;
    AlMostrar();
    t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, proveedor, condicion);
    EXPECT_EQ(visto.PorcMDescuento, (std::array<double, 5>{7, 0, 2.5, 0, 0}));
  }
}

TEST_F(Intercambio, AMissingConditionRowHandsThePreviousDiscounts) {
  Clave("UsaMultiplesDescuentosCompras", "SI");
  clsTotales t;
  t.mEsProveedores = true;
  t.MPorcMDescuento2 = 4;
  AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, "     1", "99");
  EXPECT_EQ(visto.PorcMDescuento, (std::array<double, 5>{0, 4, 0, 0, 0}));
}

TEST_F(Intercambio, TheUsersDiscountRightEnablesTheDiscountAndRateFields) {
  gDbDll().gCnn.Execute("INSERT INTO TA_USUARIOS (Nombre, Administrador, V_Descuentos) VALUES ('cajero', 0, NULL)");
  const std::string previo = gUsuarioLogeado;
  struct Caso {
    const char* usuario;
    bool proveedores;
    bool habilitados;
  } casos[] = {{"operador", false, false}, {"admin", false, true}, {"cajero", false, true},
               {"operador", true, true}, {"", false, true}, {"nadie", false, true}};
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.usuario) + (c.proveedores ? " purchase" : ""));
    gUsuarioLogeado = c.usuario;
    clsTotales t;
    t.mEsProveedores = c.proveedores;
    AlMostrar();
    t.Totalizar(nullptr, nullptr, nullptr, "1", "A");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(visto.habilitados[i], c.habilitados) << kCamposDescuento[i];
  }
  gUsuarioLogeado = previo;
}

TEST_F(Intercambio, ANegativeAmountToCollectIsHandedAsZeroAndThenAsIt) {
  clsTotales t;
  t.mTotalCobrarComanda = M("-10");
  t.FrmMvVTotales(std::make_unique<Espia>(fabrica.Registro, visto));
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false);
  EXPECT_EQ(visto.pTotalCobrarComanda, Money());  // unseen: the hand-over alone
  clsTotales u;
  u.mTotalCobrarComanda = M("-10");
  AlMostrar();
  u.Totalizar(nullptr, nullptr, nullptr, "1", "A");
  EXPECT_EQ(visto.pTotalCobrarComanda, M("-10"));
  EXPECT_EQ(visto.pTotal, M("-10"));
}

TEST_F(Intercambio, HiddenTotalsDriveTheDialogBeforeShowingIt) {
  clsTotales t;
  t.mOcultarTotales = true;
  AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A");
  EXPECT_EQ(*fabrica.Registro, (Llamadas{"Load", "TabVisible(0, False)", "CalcularTotales(True, True)",
                                         "InicializaGrids", "MediosPagoDefault", "TabVisible(0, False)",
                                         "Show(vbModal)", "Hide", "Hide", "Unload"}));
}

TEST_F(Intercambio, ADialogErrorGoesToTotalizarsHandler) {
  clsTotales t;
  t.mOcultarTotales = true;
  auto espia = std::make_unique<Espia>(fabrica.Registro, visto);
  espia->fallaMediosPagoDefault = true;
  t.FrmMvVTotales(std::move(espia));
  guion.Responder(vb::Ignore);
  AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - Totalizar");
  EXPECT_NE(guion.Ultima().prompt.find("sin medios de pago"), std::string::npos);
  EXPECT_TRUE(t.Aceptar);  // the call went on to the display
}

TEST_F(Intercambio, CardModeDrivesTheDialogUnseenAndReadsItBack) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  bool manual = false;
  t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "", manual, "", "",
              true);
  EXPECT_FALSE(Mostrado(*fabrica.Registro));
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mTotal, M("121"));
  EXPECT_EQ(t.mTotalCobrarComanda, M("121"));
  EXPECT_EQ(t.mImporteNetoDelIVA, M("100"));  // read back from the dialog
  EXPECT_EQ(t.mImporteIVA, M("21"));
  EXPECT_EQ(t.mNetoGravado, M("100"));
  EXPECT_EQ(t.mOtrosSinIVA, M("100"));
  EXPECT_EQ(t.mAlicIVA, "21,00");
  EXPECT_TRUE(Descargado(*fabrica.Registro));
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
}

TEST_F(Intercambio, ACancelledDialogIsUnloadedAndReadsNothingBack) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  fabrica.Usuario.Acepta = false;
  t.mTienePagos = true;
  AlMostrar();
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_FALSE(t.Aceptar);
  EXPECT_EQ(t.mTotal, M("121"));  // as the grids gave it
  EXPECT_EQ(t.mImporteNetoDelIVA, Money());
  EXPECT_FALSE(t.mTienePagos);
  EXPECT_TRUE(Descargado(*fabrica.Registro));
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
}

TEST_F(Intercambio, AnAcceptedDialogWithPaymentsIsKeptAndReusedByTheNextCall) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("1000")});
  fabrica.Usuario.CargaPagos = true;
  fabrica.Usuario.ImprimeRecibo = true;
  fabrica.Usuario.Debitos = "1.210,5";
  fabrica.Usuario.Cobrado = "1210,5";
  fabrica.Usuario.Creditos = "0";
  fabrica.Usuario.Descuentos = "";
  fabrica.Usuario.Anticipo = "100";
  fabrica.Usuario.Salidas = [](FrmMvVentasTotales& f) {
    f.pTotal = M("1210.5");
    f.pDescuento = 5;
    f.pImporteDescuento = M("50.004");
    f.mTotalRetIB = M("12.345");
    f.ChkNoPasarACosto->Value(0);
    f.PorcMDescuento2 = 3;
    f.ImpMDescuento2 = M("30");
    f.MpNombreEfectivo = "EFECTIVO";
    f.MpNombreTarjeta = "VISA";
    f.pCtaPercepcionesOtras = "210202";
  };
  AlMostrar();
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mTotal, M("1210.5"));
  EXPECT_EQ(t.mDescuento, 5.0);
  EXPECT_EQ(t.mImporteDescuento, M("50"));
  EXPECT_EQ(t.mTotalDebitos, M("1210.5"));
  EXPECT_EQ(t.mTotalCobrado, M("1210.5"));
  EXPECT_EQ(t.mTotalDescuentos, Money());
  EXPECT_EQ(t.mTotalRetIB, M("12.34"));
  EXPECT_EQ(t.mTotalAnticipo, M("100"));
  EXPECT_FALSE(t.mNoTrasladarDtoACosto);
  EXPECT_TRUE(t.mTienePagos);
  EXPECT_TRUE(t.mImprimirRecibo);
  EXPECT_EQ(t.MPorcMDescuento2, 3.0);
  EXPECT_EQ(t.MImpMDescuento2, M("30"));
  EXPECT_EQ(t.MpNombreEfectivo, "EFECTIVO");
  EXPECT_EQ(t.MpNombreTarjeta, "VISA");
  EXPECT_EQ(t.mCtaPercepcionesOTRAS, "210202");
  FrmMvVentasTotales* f = t.FrmMvVTotalesActual();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Loaded());
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->TxtTot_Descuentos->Text(), "0");
  EXPECT_FALSE(Descargado(*fabrica.Registro));
  // The next call works on the same dialog.
  fabrica.Registro->clear();
  AlMostrar();
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_EQ(fabrica.Creados, 1);
  EXPECT_EQ(t.FrmMvVTotalesActual(), f);
  EXPECT_EQ(*fabrica.Registro, (Llamadas{"Show(vbModal)", "Hide", "Hide"}));
}

TEST_F(Intercambio, AmountsReadBackWithTheLettersDecimals) {
  const std::pair<const char*, const char*> casos[] = {{"A", "210.12"}, {"B", "210.125"}, {"b", "210.125"}};
  for (auto& [letra, iva] : casos) {
    SCOPED_TRACE(letra);
    clsTotales t;
    fabrica.Usuario.Salidas = [](FrmMvVentasTotales& f) {
      f.pImporteIVA = M("210.125");
      f.pPercepcionIBrutos = M("3.125");  // -1, then the letter's
      f.pTotal = M("1210.125");
    };
    AlMostrar();
    t.Totalizar(nullptr, nullptr, nullptr, "1", letra);
    EXPECT_EQ(t.mImporteIVA, M(iva));
    EXPECT_EQ(t.mPercepcionIBrutos, M("3.12"));
    EXPECT_EQ(t.mTotal, M("1210.12"));
  }
}

TEST_F(Intercambio, SilentModeDrivesTheDialogAndLetsGoOfItWithoutUnloading) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  fabrica.Usuario.Cobrado = "50";
  t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, false);
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(*fabrica.Registro, (Llamadas{"Load", "ObtieneTotales"}));
  EXPECT_EQ(t.mTotalCobrado, M("50"));
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
}

TEST_F(Intercambio, TheHandOverRoundsWithTheLettersDecimals) {
  clsTotales t;
  GrillaMemoria a = Articulos({Articulo("1", "10,12345")});  // 10.1234 as money, VAT 2.1259
  t.mDescuento = 2.345;
  fabrica.Usuario.CargaPagos = true;
  AlMostrar();
  t.Totalizar(nullptr, &a, nullptr, "1", "A");
  FrmMvVentasTotales* d = t.FrmMvVTotalesActual();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->pNetoGravado, M("10.12"));
  EXPECT_EQ(d->pImporteIVA, M("2.13"));
  EXPECT_EQ(d->pDescuento, 2.34);  // half to even
  EXPECT_EQ(d->pNetoGravadoInsumos, M("10.1234"));  // unrounded
  EXPECT_EQ(d->pImporteIvaInsumos, M("2.1259"));
  EXPECT_EQ(d->pAlicIVA, "21,00");
  EXPECT_FALSE(d->pTieneTasaIVADiferencial);
  // Letter B: four decimals both ways (net and VAT reconciled with the shown price).
  clsTotales b;
  b.mDescuento = 2.345;
  AlMostrar();
  b.Totalizar(nullptr, &a, nullptr, "1", "B");
  EXPECT_EQ(b.mImporteNetoDelIVA, M("7.9975"));
  EXPECT_EQ(b.mImporteIVA, M("2.1259"));
  EXPECT_EQ(b.mDescuento, 2.345);
}
