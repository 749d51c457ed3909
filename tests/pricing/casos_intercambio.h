#pragma once
// The exchange of Totalizar with the totals dialog, as typed cases run against any kind of
// dialog: the purchase VAT book, supplier discounts, the user's discount right, hidden totals,
// card and silent modes, cancel and accept, the read-back and its rounding, and the release.
//
// A kind of dialog K brings:
//   using Dialogo = ...;                            the dialog class the engine is given
//   template <class G, class... P> static std::unique_ptr<G> Nuevo(const UsuarioTotales&, P&&...);
//   static void Responder(Dialogo&, const UsuarioTotales&);   the user at the modal display
//   static std::optional<Esperado> CompraEsperado();   the read-back of the VAT-book purchase
//   static void ConPagos(UsuarioTotales&);          an acceptance with payments, receipt ticked
//   static Esperado ConPagosEsperado();             what the engine reads back from it
//   static void Decimales(UsuarioTotales&);         an acceptance of an article of 1000.595
//   static std::optional<Esperado> DecimalesEsperado(const std::string& letra);   its read-back
//   static const char* CobradoSilencioso();         the collected total of a silent call
//   static std::optional<Esperado> LetraBEsperado();   the read-back of letter B, discount 2.345
// (no Esperado: the kind's figures for that letter are not the engine's to check)
// and its constructor and destructor set and restore what the dialog needs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/formulario.h"
#include "common/utiles_comunes.h"
#include "tests/pricing/base_totalizar.h"

namespace kes::test {

inline constexpr const char* kCamposDescuento[] = {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec",
                                                   "AlicIva2"};

// What the dialog held when it was shown or driven.
struct Visto {
  bool hay = false;
  Money pNetoGravado, pImporteIVA, pTotalCobrarComanda, pTotal, pNetoGravadoInsumos, pImporteIvaInsumos;
  bool pTotalManual = false, pTieneTasaIVADiferencial = false;
  double pDescuento = 0;
  std::string pAlicIVA, campoAlicIVA;
  std::array<double, 5> PorcMDescuento{};
  std::array<bool, 5> habilitados{};
};

inline Visto Capturar(FrmMvVentasTotales& f) {
  Visto v;
  v.hay = true;
  v.pNetoGravado = f.pNetoGravado;
  v.pImporteIVA = f.pImporteIVA;
  v.pTotalCobrarComanda = f.pTotalCobrarComanda;
  v.pTotal = f.pTotal;
  v.pNetoGravadoInsumos = f.pNetoGravadoInsumos;
  v.pImporteIvaInsumos = f.pImporteIvaInsumos;
  v.pTotalManual = f.pTotalManual;
  v.pTieneTasaIVADiferencial = f.pTieneTasaIVADiferencial;
  v.pDescuento = f.pDescuento;
  v.pAlicIVA = f.pAlicIVA;
  auto& campos = *f.TxtFields;
  v.campoAlicIVA = f.TxtFields(ui::gAyudaControles().IndicePorCampo("AlicIVA", campos)).Text();
  v.PorcMDescuento = {f.PorcMDescuento1, f.PorcMDescuento2, f.PorcMDescuento3, f.PorcMDescuento4, f.PorcMDescuento5};
  for (int i = 0; i < 5; ++i)
    v.habilitados[static_cast<size_t>(i)] =
        f.TxtFields(ui::gAyudaControles().IndicePorCampo(kCamposDescuento[i], campos)).Enabled();
  return v;
}

// A rate as a number, whatever decimals its text shows.
inline double Tasa(const std::string& texto) { return gUtilesComunes().TextoADoble(texto); }

// A dialog D that notes the engine's operations on it, in order: what the dialog does inside
// one of them (its own load, the user's doing at the display) is not the engine's.
template <class D>
class Grabado : public D {
 public:
  template <class... A>
  explicit Grabado(RegistroTotales registro, A&&... a) : D(std::forward<A>(a)...), registro_(std::move(registro)) {
    this->SSTab1.Diseno().AlCambiarTabVisible = [this](int i, bool v) {
      Anotar("TabVisible(" + std::to_string(i) + ", " + (v ? "True" : "False") + ")");
    };
  }
  // Notes what the engine handed over, before the dialog's own load works on it.
  std::function<void(FrmMvVentasTotales&)> AlCargar;

 protected:
  bool Exterior() const { return dentro_ == 0; }
  void Form_Load() override {
    if (AlCargar) AlCargar(*this);
    Anotar("Load");
    Dentro([this] { D::Form_Load(); });
  }
  void AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override {
    Anotar(std::string("CalcularTotales(") + (CalcularIVA ? "True" : "False") + ", " +
           (ReCalcularNeto ? "True" : "False") + ")");
    Dentro([&] { D::AlCalcularTotales(CalcularIVA, ReCalcularNeto); });
  }
  void AlInicializaGrids() override {
    Anotar("InicializaGrids");
    Dentro([this] { D::AlInicializaGrids(); });
  }
  void AlMediosPagoDefault() override {
    Anotar("MediosPagoDefault");
    Dentro([this] { D::AlMediosPagoDefault(); });
  }
  void AlObtieneTotales(bool& lerror) override {
    Anotar("ObtieneTotales");
    Dentro([&] { D::AlObtieneTotales(lerror); });
  }
  void AlShow(int modal) override {
    Anotar(modal == ui::vbModal ? "Show(vbModal)" : "Show(vbModeless)");
    Dentro([&] { D::AlShow(modal); });
  }
  void AlHide() override {
    Anotar("Hide");
    Dentro([this] { D::AlHide(); });
  }
  void AlUnload(int UnloadMode) override {
    Anotar("Unload");
    Dentro([&] { D::AlUnload(UnloadMode); });
  }

 private:
  void Anotar(std::string llamada) {
    if (Exterior()) registro_->push_back(std::move(llamada));
  }
  template <class F>
  void Dentro(F&& f) {
    struct Nivel {
      int& n;
      explicit Nivel(int& m) : n(m) { ++n; }
      ~Nivel() { --n; }
    } nivel(dentro_);
    f();
  }
  RegistroTotales registro_;
  int dentro_ = 0;
};

// A recorded dialog that also notes, into the test's Visto, what it held when the engine
// read it unseen; or fails in the engine's call of one operation.
template <class D>
class Espia : public Grabado<D> {
 public:
  template <class... A>
  Espia(Visto& visto, RegistroTotales registro, A&&... a)
      : Grabado<D>(std::move(registro), std::forward<A>(a)...), visto_(visto) {}
  bool fallaMediosPagoDefault = false;

 protected:
  void AlObtieneTotales(bool& lerror) override {
    if (this->Exterior()) visto_ = Capturar(*this);
    Grabado<D>::AlObtieneTotales(lerror);
  }
  void AlMediosPagoDefault() override {
    const bool delMotor = this->Exterior();
    Grabado<D>::AlMediosPagoDefault();
    if (fallaMediosPagoDefault && delMotor) throw Error(err::InvalidProcedureCall, "sin medios de pago");
  }

 private:
  Visto& visto_;
};

// A purchase being modified, the key of the demo VAT-book row.
inline void CompraModificada(clsTotales& t) {
  t.mEsProveedores = true;
  t.mEsModificacion = true;
  t.mProveedor = "     1";
  t.mTc = "FC";
  t.mSucursal = "0003";
  t.mNumero = "00004567";
  t.mLetra = "A";
}

// The engine's read-back of one acceptance.
struct Esperado {
  Money mTotal, mImporteDescuento, mTotalDebitos, mTotalCobrado, mTotalDescuentos, mTotalRetIB, mTotalAnticipo,
      MImpMDescuento2, mImporteIVA, mImporteNetoDelIVA, mPercepcionIBrutos;
  double mDescuento = 0, MPorcMDescuento2 = 0;
  bool mNoTrasladarDtoACosto = false;
  std::string MpNombreEfectivo, MpNombreTarjeta, mCtaPercepcionesOTRAS, TxtTot_Descuentos;
};

// The demo documents of these cases are all sales of letter A unless a case says otherwise.
template <class K>
class Intercambio : public BaseTotalizar {
 protected:
  using Dialogo = typename K::Dialogo;
  using Llamadas = std::vector<std::string>;

  K tipo;
  ui::GuionFormularios formularios;
  RegistroTotales registro = std::make_shared<std::vector<std::string>>();
  UsuarioTotales usuario;  // the user of each dialog made
  int creados = 0;
  Visto visto;    // at the modal display
  Visto cargado;  // as handed over, when the dialog loaded

  Intercambio() {
    previa_ = InstalarFabricaTotales([this]() -> std::unique_ptr<FrmMvVentasTotales> {
      ++creados;
      auto d = K::template Nuevo<Grabado<Dialogo>>(usuario, registro);
      d->AlCargar = [this](FrmMvVentasTotales& f) { cargado = Capturar(f); };
      return d;
    });
  }
  ~Intercambio() override { InstalarFabricaTotales(std::move(previa_)); }
  void TearDown() override {
    BaseTotalizar::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // The next modal display notes the dialog's inputs and answers as the user.
  void AlMostrar() {
    formularios.Al<Dialogo>([this](Dialogo& f) {
      visto = Capturar(f);
      K::Responder(f, usuario);
    });
  }
  std::unique_ptr<Espia<Dialogo>> NuevoEspia() {
    auto d = K::template Nuevo<Espia<Dialogo>>(usuario, visto, registro);
    d->AlCargar = [this](FrmMvVentasTotales& f) { cargado = Capturar(f); };
    return d;
  }
  bool Mostrado() const { return kes::test::Mostrado(*registro); }
  bool Descargado() const { return kes::test::Descargado(*registro); }


 private:
  FabricaFrmMvVentasTotales previa_;
};

TYPED_TEST_SUITE_P(Intercambio);

TYPED_TEST_P(Intercambio, APurchaseBeingModifiedTakesItsFiguresFromTheVatBook) {
  clsTotales t;
  CompraModificada(t);
  GrillaMemoria s = Servicios(), a = Articulos(), o = Otros();
  this->usuario.CargaPagos = true;  // kept, to be looked at
  this->AlMostrar();
  bool manual = false;
  t.Totalizar(&s, &a, &o, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "", manual);
  const Visto& cargado = this->cargado;
  ASSERT_TRUE(cargado.hay);
  EXPECT_EQ(cargado.pNetoGravado, M("1000"));
  EXPECT_EQ(cargado.pImporteIVA, M("210"));
  EXPECT_EQ(cargado.pAlicIVA, "21");
  EXPECT_TRUE(this->visto.pTotalManual);
  EXPECT_TRUE(manual);
  EXPECT_EQ(Tasa(this->visto.campoAlicIVA), 21.0);
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(Tasa(t.mAlicIVA), 21.0);
  if (const std::optional<Esperado> e = TypeParam::CompraEsperado()) {
    EXPECT_EQ(t.mImporteNetoDelIVA, e->mImporteNetoDelIVA);
    EXPECT_EQ(t.mImporteIVA, e->mImporteIVA);
  }
}

TYPED_TEST_P(Intercambio, WithoutAVatBookRowTheGridFiguresStand) {
  clsTotales t;
  CompraModificada(t);
  t.mNumero = "00009999";
  t.mAlicIVA = "10,50";
  t.FrmMvVTotales(this->NuevoEspia());
  bool manual = false;
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", false, "", "", manual);
  const Visto& visto = this->visto;
  ASSERT_TRUE(visto.hay);
  EXPECT_EQ(visto.pNetoGravado, Money());
  EXPECT_EQ(visto.pImporteIVA, Money());
  EXPECT_FALSE(visto.pTotalManual);
  EXPECT_FALSE(manual);
  EXPECT_EQ(visto.pAlicIVA, "10,50");
  EXPECT_EQ(t.mAlicIVA, "10,50");
}

TYPED_TEST_P(Intercambio, TheVatBookIsReadOnlyForAPurchaseBeingModifiedThatTotalsZero) {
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
  EXPECT_TRUE(this->guion.Cajas().empty());
}

TYPED_TEST_P(Intercambio, SupplierDiscountsComeFromThePurchaseCondition) {
  this->Clave("UsaMultiplesDescuentosCompras", "SI");
  clsTotales t;
  t.mEsProveedores = true;
  t.MPorcMDescuento1 = 7;
  t.MPorcMDescuento5 = 1;
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, "     1", " 1 ");
  EXPECT_EQ(this->visto.PorcMDescuento, (std::array<double, 5>{10, 5, 0, 0, 0}));
  EXPECT_EQ(t.MPorcMDescuento1, 10.0);
  EXPECT_EQ(t.MPorcMDescuento2, 5.0);
  EXPECT_EQ(t.MPorcMDescuento5, 0.0);
}

TYPED_TEST_P(Intercambio, WithoutSupplierOrConditionTheEnginesOwnDiscountsAreHandedOver) {
  this->Clave("UsaMultiplesDescuentosCompras", "SI");
  gDbDll().gCnn.Execute("DROP TABLE C_PROVEEDORES_CCOMPRA");  // any read would show its error
  const std::pair<const char*, const char*> casos[] = {{"NOENVIADO", "   1"}, {"noenviado", "   1"}, {"     1", "  "}};
  for (auto& [proveedor, condicion] : casos) {
    SCOPED_TRACE(std::string(proveedor) + "/" + condicion);
    clsTotales t;
    t.mEsProveedores = true;
    t.MPorcMDescuento1 = 7;
    t.MPorcMDescuento3 = 2.5;
    this->AlMostrar();
    t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, proveedor, condicion);
    EXPECT_EQ(this->visto.PorcMDescuento, (std::array<double, 5>{7, 0, 2.5, 0, 0}));
  }
}

TYPED_TEST_P(Intercambio, AMissingConditionRowHandsThePreviousDiscounts) {
  this->Clave("UsaMultiplesDescuentosCompras", "SI");
  clsTotales t;
  t.mEsProveedores = true;
  t.MPorcMDescuento2 = 4;
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, true, "     1", "99");
  EXPECT_EQ(this->visto.PorcMDescuento, (std::array<double, 5>{0, 4, 0, 0, 0}));
}

TYPED_TEST_P(Intercambio, TheUsersDiscountRightEnablesTheDiscountAndRateFields) {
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
    this->AlMostrar();
    t.Totalizar(nullptr, nullptr, nullptr, "1", "A");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(this->visto.habilitados[i], c.habilitados) << kCamposDescuento[i];
  }
  gUsuarioLogeado = previo;
}

TYPED_TEST_P(Intercambio, ANegativeAmountToCollectIsHandedAsZeroAndThenAsIt) {
  clsTotales t;
  t.mTotalCobrarComanda = M("-10");
  t.FrmMvVTotales(this->NuevoEspia());
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false);
  EXPECT_EQ(this->visto.pTotalCobrarComanda, Money());  // unseen: the hand-over alone
  clsTotales u;
  u.mTotalCobrarComanda = M("-10");
  this->AlMostrar();
  u.Totalizar(nullptr, nullptr, nullptr, "1", "A");
  EXPECT_EQ(this->visto.pTotalCobrarComanda, M("-10"));
  EXPECT_EQ(this->cargado.pTotal, M("-10"));
}

TYPED_TEST_P(Intercambio, HiddenTotalsDriveTheDialogBeforeShowingIt) {
  clsTotales t;
  t.mOcultarTotales = true;
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A");
  EXPECT_EQ(*this->registro, (typename TestFixture::Llamadas{"Load", "TabVisible(0, False)",
                                                             "CalcularTotales(True, True)", "InicializaGrids",
                                                             "MediosPagoDefault", "TabVisible(0, False)",
                                                             "Show(vbModal)", "Hide", "Unload"}));
}

TYPED_TEST_P(Intercambio, ADialogErrorGoesToTotalizarsHandler) {
  clsTotales t;
  t.mOcultarTotales = true;
  auto espia = this->NuevoEspia();
  espia->fallaMediosPagoDefault = true;
  t.FrmMvVTotales(std::move(espia));
  this->guion.Responder(vb::Ignore);
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, nullptr, "1", "A");
  ASSERT_EQ(this->guion.Cajas().size(), 1u);
  EXPECT_EQ(this->guion.Ultima().titulo, "Aviso al Operador - Totalizar");
  EXPECT_NE(this->guion.Ultima().prompt.find("sin medios de pago"), std::string::npos);
  EXPECT_TRUE(t.Aceptar);  // the call went on to the display
}

TYPED_TEST_P(Intercambio, CardModeDrivesTheDialogUnseenAndReadsItBack) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  bool manual = false;
  t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "", manual, "", "",
              true);
  EXPECT_FALSE(this->Mostrado());
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mTotal, M("121"));
  EXPECT_EQ(t.mTotalCobrarComanda, M("121"));
  EXPECT_EQ(t.mImporteNetoDelIVA, M("100"));  // read back from the dialog
  EXPECT_EQ(t.mImporteIVA, M("21"));
  EXPECT_EQ(t.mNetoGravado, M("100"));
  EXPECT_EQ(t.mOtrosSinIVA, M("100"));
  EXPECT_EQ(t.mAlicIVA, "21,00");
  EXPECT_TRUE(this->Descargado());
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
}

TYPED_TEST_P(Intercambio, ACancelledDialogIsUnloadedAndReadsNothingBack) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  this->usuario.Acepta = false;
  t.mTienePagos = true;
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_FALSE(t.Aceptar);
  EXPECT_EQ(t.mTotal, M("121"));  // as the grids gave it
  EXPECT_EQ(t.mImporteNetoDelIVA, Money());
  EXPECT_FALSE(t.mTienePagos);
  EXPECT_TRUE(this->Descargado());
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
}

TYPED_TEST_P(Intercambio, AnAcceptedDialogWithPaymentsIsKeptAndReusedByTheNextCall) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("1000")});
  TypeParam::ConPagos(this->usuario);
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  const Esperado e = TypeParam::ConPagosEsperado();
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(t.mTotal, e.mTotal);
  EXPECT_EQ(t.mDescuento, e.mDescuento);
  EXPECT_EQ(t.mImporteDescuento, e.mImporteDescuento);
  EXPECT_EQ(t.mTotalDebitos, e.mTotalDebitos);
  EXPECT_EQ(t.mTotalCobrado, e.mTotalCobrado);
  EXPECT_EQ(t.mTotalDescuentos, e.mTotalDescuentos);
  EXPECT_EQ(t.mTotalRetIB, e.mTotalRetIB);
  EXPECT_EQ(t.mTotalAnticipo, e.mTotalAnticipo);
  EXPECT_EQ(t.mNoTrasladarDtoACosto, e.mNoTrasladarDtoACosto);
  EXPECT_TRUE(t.mTienePagos);
  EXPECT_TRUE(t.mImprimirRecibo);
  EXPECT_EQ(t.MPorcMDescuento2, e.MPorcMDescuento2);
  EXPECT_EQ(t.MImpMDescuento2, e.MImpMDescuento2);
  EXPECT_EQ(t.MpNombreEfectivo, e.MpNombreEfectivo);
  EXPECT_EQ(t.MpNombreTarjeta, e.MpNombreTarjeta);
  EXPECT_EQ(t.mCtaPercepcionesOTRAS, e.mCtaPercepcionesOTRAS);
  FrmMvVentasTotales* f = t.FrmMvVTotalesActual();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Loaded());
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->TxtTot_Descuentos->Text(), e.TxtTot_Descuentos);
  EXPECT_FALSE(this->Descargado());
  // The next call works on the same dialog.
  this->registro->clear();
  this->AlMostrar();
  t.Totalizar(nullptr, nullptr, &o, "1", "A");
  EXPECT_EQ(this->creados, 1);
  EXPECT_EQ(t.FrmMvVTotalesActual(), f);
  EXPECT_EQ(*this->registro, (typename TestFixture::Llamadas{"Show(vbModal)", "Hide"}));
}

TYPED_TEST_P(Intercambio, AmountsReadBackWithTheLettersDecimals) {
  for (const char* letra : {"A", "B", "b"}) {
    SCOPED_TRACE(letra);
    clsTotales t;
    GrillaMemoria a = Articulos({Articulo("1", "1000,595")});
    this->usuario = {};
    TypeParam::Decimales(this->usuario);
    this->AlMostrar();
    t.Totalizar(nullptr, &a, nullptr, "1", letra);
    const std::optional<Esperado> e = TypeParam::DecimalesEsperado(letra);
    if (!e) continue;
    EXPECT_EQ(t.mImporteIVA, e->mImporteIVA);
    EXPECT_EQ(t.mPercepcionIBrutos, e->mPercepcionIBrutos);
    EXPECT_EQ(t.mTotal, e->mTotal);
  }
}

TYPED_TEST_P(Intercambio, SilentModeDrivesTheDialogAndLetsGoOfItWithoutUnloading) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("100")});
  this->usuario.Cobrado = "50";
  t.Totalizar(nullptr, nullptr, &o, "1", "A", false, false, false, false);
  EXPECT_TRUE(t.Aceptar);
  EXPECT_EQ(*this->registro, (typename TestFixture::Llamadas{"Load", "ObtieneTotales"}));
  EXPECT_EQ(t.mTotalCobrado, M(TypeParam::CobradoSilencioso()));
  EXPECT_EQ(t.FrmMvVTotalesActual(), nullptr);
}

TYPED_TEST_P(Intercambio, TheHandOverRoundsWithTheLettersDecimals) {
  clsTotales t;
  GrillaMemoria a = Articulos({Articulo("1", "10,12345")});  // 10.1234 as money, VAT 2.1259
  t.mDescuento = 2.345;
  this->usuario.CargaPagos = true;
  this->AlMostrar();
  t.Totalizar(nullptr, &a, nullptr, "1", "A");
  const Visto& d = this->cargado;
  ASSERT_TRUE(d.hay);
  EXPECT_EQ(d.pNetoGravado, M("10.12"));
  EXPECT_EQ(d.pImporteIVA, M("2.13"));
  EXPECT_EQ(d.pDescuento, 2.34);  // half to even
  EXPECT_EQ(d.pNetoGravadoInsumos, M("10.1234"));  // unrounded
  EXPECT_EQ(d.pImporteIvaInsumos, M("2.1259"));
  EXPECT_EQ(d.pAlicIVA, "21,00");
  EXPECT_FALSE(d.pTieneTasaIVADiferencial);
  // Letter B: four decimals both ways (net and VAT reconciled with the shown price).
  clsTotales b;
  b.mDescuento = 2.345;
  this->usuario = {};
  this->AlMostrar();
  b.Totalizar(nullptr, &a, nullptr, "1", "B");
  EXPECT_TRUE(b.Aceptar);
  if (const std::optional<Esperado> e = TypeParam::LetraBEsperado()) {
    EXPECT_EQ(b.mImporteNetoDelIVA, e->mImporteNetoDelIVA);
    EXPECT_EQ(b.mImporteIVA, e->mImporteIVA);
    EXPECT_EQ(b.mDescuento, e->mDescuento);
  }
}

REGISTER_TYPED_TEST_SUITE_P(Intercambio, APurchaseBeingModifiedTakesItsFiguresFromTheVatBook,
                            WithoutAVatBookRowTheGridFiguresStand,
                            TheVatBookIsReadOnlyForAPurchaseBeingModifiedThatTotalsZero,
                            SupplierDiscountsComeFromThePurchaseCondition,
                            WithoutSupplierOrConditionTheEnginesOwnDiscountsAreHandedOver,
                            AMissingConditionRowHandsThePreviousDiscounts,
                            TheUsersDiscountRightEnablesTheDiscountAndRateFields,
                            ANegativeAmountToCollectIsHandedAsZeroAndThenAsIt, HiddenTotalsDriveTheDialogBeforeShowingIt,
                            ADialogErrorGoesToTotalizarsHandler, CardModeDrivesTheDialogUnseenAndReadsItBack,
                            ACancelledDialogIsUnloadedAndReadsNothingBack,
                            AnAcceptedDialogWithPaymentsIsKeptAndReusedByTheNextCall,
                            AmountsReadBackWithTheLettersDecimals,
                            SilentModeDrivesTheDialogAndLetsGoOfItWithoutUnloading,
                            TheHandOverRoundsWithTheLettersDecimals);

}  // namespace kes::test
