// The per-province perceptions dialog on the demo database: rows added, updated and removed,
// the amounts read as the totals fields read them, Aceptar, F2, Cancelar and the close box,
// the rows kept within one document and cleared for the next, and the totals dialog's button
// taking the total into PercepIb on a purchase.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/formulario.h"
#include "common/ui/simular.h"
#include "data/db_dll.h"
#include "pricing/frm_mv_ventas.h"
#include "tests/support/imagen.h"
#include "tests/totals/base_calculo.h"
#include "totals/frm_carga_percepciones.h"

namespace kes::test {
namespace {

using totales::FrmCargaPercepciones;
using totales::gFrmCargaPercepciones;

constexpr const char* kSinProvincia = "Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!";
constexpr const char* kSinImporte = "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!";
// The provinces of the demo by description.
enum Provincia { kBuenosAires = 0, kCiudad = 1, kCordoba = 2, kMendoza = 3, kSantaFe = 4 };

// Fixture for the dialog tests. The dialog is one shared object, so rows and the last total
// survive from one Abrir to the next within a test. guion holds the answers for message boxes and
// formularios the actions for modal forms; both are queued before the step that uses them.
class CargaPercepciones : public BaseTotales {
 protected:
  GuionMensajes guion;

  // Frees the shared forms so the next test loads them afresh, then fails the test if a queued
  // answer or action was never used. A derived fixture's destructor runs before this one, so its
  // own form is unloaded while the shared dialog still exists.
  ~CargaPercepciones() override {
    totales::LiberarFrmCargaPercepciones();
    LiberarFrmMvVentas();
    EXPECT_EQ(guion.Pendientes(), 0u);
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // Shows the shared dialog modally with the action run on it.
  FrmCargaPercepciones& Abrir(std::function<void(FrmCargaPercepciones&)> accion) {
    // The action is queued before Show because a modal Show does not return until the form is
    // closed. The action must therefore end by closing the dialog: Aceptar, Cancelar, F2 or the
    // close box.
    formularios.Al<FrmCargaPercepciones>(std::move(accion));
    FrmCargaPercepciones& f = gFrmCargaPercepciones();
    f.Show(ui::vbModal);
    // The reference is to the shared object, so callers can still read pAcepto and
    // pTotalPercepciones after the dialog has closed.
    return f;
  }
  // Sets the amount through Text, not key by key, so a text such as "abc" reaches the check made
  // by the add button. A provincia of -1 leaves no province selected.
  static void Agregar(FrmCargaPercepciones& f, int provincia, const std::string& importe) {
    f.CmbProvincias.ListIndex(provincia);
    f.TxtImporte.Text(importe);
    ui::Clic(f.imgAgregar);
  }
  // The rows as "code|description|amount".
  static std::vector<std::string> Filas(FrmCargaPercepciones& f) {
    std::vector<std::string> r;
    // ListItems counts from 1, unlike the combo's List, which counts from 0. SubItems(1) is the
    // description and SubItems(2) the amount as typed.
    for (int i = 1; i <= f.LstPercepciones.ListItems.Count(); ++i) {
      ui::ListItem& it = f.LstPercepciones.ListItems(i);
      r.push_back(it.Text() + "|" + it.SubItems(1) + "|" + it.SubItems(2));
    }
    return r;
  }
  // An add that is refused with one critical box.
  void Rechazar(FrmCargaPercepciones& f, int provincia, const std::string& importe, const char* mensaje) {
    SCOPED_TRACE(importe);
    // The rows and the number of boxes are taken before the click, so the checks below prove that
    // one box more appeared and that the refused add changed no row.
    const auto antes = Filas(f);
    const size_t cajas = guion.Cajas().size();
    guion.Responder(vb::OK);
    Agregar(f, provincia, importe);
    // A failed ASSERT leaves only this helper, not the test that called it; it stops Ultima() from
    // being read when no new box appeared.
    ASSERT_EQ(guion.Cajas().size(), cajas + 1);
    EXPECT_EQ(guion.Ultima().prompt, mensaje);
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical | vb::OKOnly);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador!!!");
    EXPECT_EQ(Filas(f), antes);
  }
};

TEST_F(CargaPercepciones, RowsAreAddedOrReplacedInPlaceAndTheirAmountsReadAsTheTotalsRead) {
  FrmCargaPercepciones& r = Abrir([&](FrmCargaPercepciones& f) {
    ASSERT_EQ(f.CmbProvincias.ListCount(), 5);
    // An entry is the description, 200 spaces and the code padded to four characters. The code in
    // the rows is this one, not the position in the list: Córdoba is position 2 but code 3.
    EXPECT_EQ(f.CmbProvincias.List(0), "Buenos Aires" + std::string(200, ' ') + "   1");
    Agregar(f, kBuenosAires, "100");
    Agregar(f, kCordoba, "20");
    EXPECT_EQ(f.CmbProvincias.ListIndex(), -1) << "the selection is cleared";
    EXPECT_EQ(f.TxtImporte.Text(), "");
    // A second add for a province already listed replaces its amount: the row keeps first place
    // and reads 12,50, neither 112,50 nor a third row.
    Agregar(f, kBuenosAires, "12,50");
    EXPECT_EQ(Filas(f), (std::vector<std::string>{"1|Buenos Aires|12,50", "3|Córdoba|20"}));
    EXPECT_EQ(f.LstPercepciones.ListItems(1).SmallIcon(), 1);
    // Text that is no number and a zero get the same message. The third call has a good amount but
    // no province, so it gets the other message and leaves "10" in the box for the check further
    // down.
    Rechazar(f, kMendoza, "abc", kSinImporte);
    Rechazar(f, kMendoza, "0", kSinImporte);
    Rechazar(f, -1, "10", kSinProvincia);
    // Enter in the amount adds the row, then goes back to the provinces.
    f.CmbProvincias.ListIndex(kMendoza);
    EXPECT_EQ(f.TxtImporte.Text(), "10") << "a refused amount stays in its box";
    f.TxtImporte.Text("");
    f.TxtImporte.SetFocus();
    // Only zero is refused, not a negative: -5 is a valid row and lowers the total.
    ui::Teclear(f.TxtImporte, "-5");
    ui::PulsarTecla(f.TxtImporte, ui::vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.CmbProvincias);
    EXPECT_EQ(Filas(f).back(), "7|Mendoza|-5");
    ui::PulsarTecla(f.CmbProvincias, ui::vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.TxtImporte);
    ui::PulsarTecla(f.TxtImporte, ui::vbKeyF2);  // accepts from anywhere on the form
  });
  EXPECT_TRUE(r.pAcepto);
  // 12,50 for Buenos Aires, 20 for Córdoba and -5 for Mendoza give 27.5; the replaced 100 no
  // longer counts.
  EXPECT_EQ(r.pTotalPercepciones, M("27.5"));
  EXPECT_FALSE(r.Visible());
}

TEST_F(CargaPercepciones, RemovingAsksFirstAndNeedsASelectedRow) {
  Abrir([&](FrmCargaPercepciones& f) {
    Agregar(f, kSantaFe, "10");
    Agregar(f, kCiudad, "30");
    // Drops any selection left by the adds, so the click on the delete picture has no row to work
    // on and must warn instead of asking.
    f.LstPercepciones.SelectedItem(nullptr);
    guion.Responder(vb::OK);
    ui::Clic(f.imgEliminar);
    ASSERT_EQ(guion.Cajas().size(), 1u);
    EXPECT_EQ(guion.Ultima().prompt, "Debe seleccionar un item para poder eliminarlo");
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador!!!");
    EXPECT_EQ(guion.Ultima().estilo & vb::Critical, vb::Critical);

    // Row 1 is Santa Fe, the first one added. Answering No keeps both rows and the selection, so
    // the second click asks about the same row without selecting it again.
    f.LstPercepciones.SelectedItem(&f.LstPercepciones.ListItems(1));
    guion.Responder(vb::No);
    ui::Clic(f.imgEliminar);
    EXPECT_EQ(guion.Ultima().prompt, "Realmente desea eliminar el item seleccionado?");
    EXPECT_EQ(guion.Ultima().estilo, vb::YesNo | vb::Question);
    EXPECT_EQ(guion.Ultima().titulo, "");
    EXPECT_EQ(Filas(f).size(), 2u);
    guion.Responder(vb::Yes);
    ui::Clic(f.imgEliminar);
    EXPECT_EQ(Filas(f), (std::vector<std::string>{"0|Ciudad Autónoma de Buenos Aires|30"}));
    ui::Clic(f.CmdAceptar);
  });
  EXPECT_EQ(gFrmCargaPercepciones().pTotalPercepciones, M("30"));
}

TEST_F(CargaPercepciones, TheListIsReadOnceAndTheCloseBoxCancelsKeepingTheRows) {
  FrmCargaPercepciones& r = Abrir([&](FrmCargaPercepciones& f) {
    Agregar(f, kCordoba, "40");
    ui::Clic(f.CmdAceptar);
  });
  // Adds a sixth province after the first opening has filled the combo. The count of 5 in the next
  // opening shows that the list is not read again while the form stays loaded.
  gDbDll().gCnn.Execute("INSERT INTO TA_ESTADOS (Codigo, Descripcion) VALUES ('  14', 'Tucumán')");
  Abrir([&](FrmCargaPercepciones& f) {
    EXPECT_EQ(f.CmbProvincias.ListCount(), 5);
    EXPECT_EQ(Filas(f), (std::vector<std::string>{"3|Córdoba|40"}));
    Agregar(f, kMendoza, "5");
    // Mendoza's 5 is in the list when the window closes, yet the total stays 40 and not 45: the
    // total changes on accepting, while the rows change at once and are both there in the third
    // opening.
    f.Ventana()->close();
  });
  EXPECT_FALSE(r.pAcepto);
  EXPECT_EQ(r.pTotalPercepciones, M("40")) << "kept from the last Aceptar";
  EXPECT_TRUE(r.Loaded());
  Abrir([&](FrmCargaPercepciones& f) {
    EXPECT_EQ(Filas(f).size(), 2u);
    ui::Clic(f.CmdCancelar);
  });
}

TEST_F(CargaPercepciones, WithoutTheProvincesTableTheListStaysEmptyAfterTheErrorDialog) {
  // The table has to go before the first opening, since the provinces are read only once. Abort is
  // queued for the error box, and the dialog still appears with an empty combo.
  gDbDll().gCnn.Execute("DROP TABLE TA_ESTADOS");
  guion.Responder(vb::Abort);
  Abrir([&](FrmCargaPercepciones& f) {
    EXPECT_EQ(f.CmbProvincias.ListCount(), 0);
    ui::Clic(f.CmdCancelar);
  });
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("LlenarComboProvincias()"), std::string::npos) << guion.Ultima().titulo;
}

TEST_F(CargaPercepciones, ItsPictureWithTwoRows) {
  Abrir([&](FrmCargaPercepciones& f) {
    Agregar(f, kBuenosAires, "100");
    Agregar(f, kSantaFe, "50,25");
    EXPECT_EQ(f.Caption(), "Carga de Percepciones");
    EXPECT_FALSE(f.ShowInTaskbar());
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_EQ(f.imgAgregar.ToolTipText(), "Agregar Item");
    EXPECT_EQ(f.imgEliminar.ToolTipText(), "Eliminar Item");
    EXPECT_EQ(f.LstPercepciones.ColumnHeaders(2).Text(), "Descripcion");
    EXPECT_EQ(f.LstPercepciones.ColumnHeaders(3).Width(), 1200);
    const auto ruta = RutaImagen("FrmCargaPercepciones.png");
    ASSERT_TRUE(ui::GuardarImagen(f, ruta.string()));
    // The picture is not compared with a stored one; more than one colour is enough to show that
    // something was drawn.
    EXPECT_FALSE(UnSoloColor(QImage(QString::fromStdString(ruta.string()))));
    ui::Clic(f.CmdCancelar);
  });
}

// ---- the totals dialog's button ----

class PercepcionesPorProvincia : public CargaPercepciones {
 protected:
  // Built after the base fixture, so the database is ready when the form loads, and unloaded in
  // this class's destructor before the base frees the shared dialog.
  std::unique_ptr<FrmContado> f = Compra();

  static std::unique_ptr<FrmContado> Compra() {
    auto t = std::make_unique<FrmContado>();
    // The purchase flag, the rates and the net amounts are set before Load. With the flag the
    // button is visible; the sale in the last test leaves it alone and has none.
    t->pEsProveedores = true;
    t->pAlicIVA = "21";
    t->pAlicIVARec = t->pAlicIVA2 = t->pAlicIVA3 = "0";
    t->pNetoGravado = t->pNetoGravado1 = M("1000");
    t->Load();
    return t;
  }
  ~PercepcionesPorProvincia() override {
    if (f) f->Unload();
  }
  std::string PercepIb() { return totales::Campo("PercepIb", *f->TxtFields).Text(); }
  void Boton(std::function<void(FrmCargaPercepciones&)> accion) {
    // Queued before the click, because the click opens the dialog modally and returns once the
    // action has closed it.
    formularios.Al<FrmCargaPercepciones>(std::move(accion));
    f->CmdCargaPercepciones.Click();
  }
};

TEST_F(PercepcionesPorProvincia, TheTotalBecomesTheGrossIncomePerceptionOfAPurchase) {
  EXPECT_TRUE(f->CmdCargaPercepciones.Visible());
  f->CalcularTotales(true, true);
  const std::string total = totales::Campo("TOTAL", *f->TxtFields).Text();
  // Emptied after the first calculation, so an entry found later can only come from the button.
  f->Calculos.clear();
  Boton([&](FrmCargaPercepciones& d) {
    Agregar(d, kBuenosAires, "100");
    Agregar(d, kCordoba, "50");
    ui::Clic(d.CmdAceptar);
  });
  EXPECT_EQ(PercepIb(), "150,00");
  EXPECT_EQ(f->pPercepcionIBrutos, M("150"));
  EXPECT_FALSE(f->Calculos.empty()) << "the totals are recalculated";
  EXPECT_NE(totales::Campo("TOTAL", *f->TxtFields).Text(), total);

  // Cancelar leaves the field as it was; the rows stay for the same document.
  Boton([&](FrmCargaPercepciones& d) {
    EXPECT_EQ(Filas(d).size(), 2u);
    // The cancelled 900 is not written to the field, but its row stays in the list and counts when
    // F2 accepts the next opening: 100 + 50 + 900 = 1050,00.
    Agregar(d, kMendoza, "900");
    ui::Clic(d.CmdCancelar);
  });
  EXPECT_EQ(PercepIb(), "150,00");
  EXPECT_EQ(f->pPercepcionIBrutos, M("150"));

  // F2 accepts like Aceptar, with the row left from the cancelled opening.
  Boton([&](FrmCargaPercepciones& d) { ui::PulsarTecla(d.TxtImporte, ui::vbKeyF2); });
  EXPECT_EQ(PercepIb(), "1050,00");
}

TEST_F(PercepcionesPorProvincia, TheNextDocumentStartsWithoutTheLastOnesProvinces) {
  Boton([&](FrmCargaPercepciones& d) {
    Agregar(d, kSantaFe, "70");
    ui::Clic(d.CmdAceptar);
  });
  // Ending one document and starting another clears the rows, though the dialog object is the
  // same. Accepting the empty list writes 0,00.
  f->Unload();
  f = Compra();
  Boton([&](FrmCargaPercepciones& d) {
    EXPECT_TRUE(Filas(d).empty());
    ui::Clic(d.CmdAceptar);
  });
  EXPECT_EQ(PercepIb(), "0,00");

  // A sale has no button.
  auto venta = std::make_unique<FrmContado>();
  venta->Load();
  EXPECT_FALSE(venta->CmdCargaPercepciones.Visible());
  venta->Unload();
}

}  // namespace
}  // namespace kes::test
