// The totals dialog: a new instance, loading on first use, the 38 fields by DataField, the
// window's controls, both tabs painted, the editors' key filters, and the engine's factory.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/ayuda_controles.h"
#include "data/db_dll.h"
#include "pricing/intercambio_totales.h"
#include "tests/support/imagen.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

// The tests' view of the form-level state.
struct PruebaFrmMvVentasTotales {
  FrmMvVentasTotales& f;
  // Returns a reference, so a test can plant a value and later see whether a load has overwritten
  // it.
  int& IntentosAceptar() { return f.IntentosAceptar; }

  // Members are grouped by type, so one loop compares many of them with the same initial value. A
  // member added to the dialog is not covered until it is listed here.
  void EsperarEstadoInicial() const {
    EXPECT_EQ(f.CampoActual, 0);
    EXPECT_EQ(f.IntentosAceptar, 0);
    EXPECT_EQ(f.CuotasTarjeta, 0);
    for (bool b : {f.Error, f.Aceptando, f.RecalcularIva, f.RecalcularIvaRec, f.RecalcularIva2, f.RecalcularIva3,
                   f.UsaMultiplesDescuentos})
      EXPECT_FALSE(b);
    for (const std::string* t :
         {&f.AnteriorPorcentDescuento, &f.AnteriorPorcentDescuento1, &f.AnteriorPorcentDescuento2,
          &f.AnteriorPorcentDescuento3, &f.AnteriorAlicIva, &f.AnteriorAlicIvaRec, &f.AnteriorAlicIva2,
          &f.AnteriorAlicIva3, &f.AnteriorImporteIVA, &f.AnteriorImpIVARec, &f.AnteriorImpIVA2, &f.AnteriorImpIVA3,
          &f.AnteriorImpuestoInt, &f.AnteriorPercepIVA, &f.AnteriorPercepIb, &f.MpCuentaContado})
      EXPECT_EQ(*t, "");
    for (const Money* m : {&f.ParcialBase, &f.NetoGravadoBase, &f.NetoGravado2Base, &f.NetoGravado3Base,
                           &f.NetoNoGravadoBase, &f.ServiciosBase, &f.ArticulosBase, &f.OtrosConceptosBase,
                           &f.RecargoTarjeta, &f.RecargoTarjetaNeto, &f.ImporteTarjeta})
      EXPECT_EQ(*m, Money());
    EXPECT_EQ(f.EditorActivo, nullptr);
  }
};

}  // namespace kes::totales

namespace kes::test {
namespace {

using totales::FrmMvVentasTotales;
using totales::PruebaFrmMvVentasTotales;
using Base = kes::FrmMvVentasTotales;

class Totales : public BaseTotales {
 protected:
  FrmMvVentasTotales f;
  // This body runs before `f` and the BaseTotales part are destroyed, so a dialog that a test has
  // loaded is unloaded while both still exist.
  ~Totales() override { f.Unload(); }
};

// A member of the dialog at its initial value: empty, 0 or False.
struct EsInicial {
  // Works as a visitor for the exchange tables, whose `dialogo` entry is a variant of pointers to
  // members of the base dialog. The compiler picks the overload by the member's type: the one for
  // ControlAlUsar is more specialised and wins for controls, and plain variables fall to the
  // general one.
  const Base& f;
  template <class T>
  bool operator()(T Base::*m) const {
    // T{} is the empty string, 0 or false according to the member, so one comparison serves all
    // the value types.
    return f.*m == T{};
  }
  template <class C>
  bool operator()(ControlAlUsar<C> Base::*) const {
    return true;  // the controls are checked below
  }
};

TEST_F(Totales, ANewDialogHoldsNothingAndIsNotLoaded) {
  // Walking the tables instead of naming the members brings a row added to them under this check
  // with no change here.
  for (const auto& fila : intercambio::kEntrega) EXPECT_TRUE(std::visit(EsInicial{f}, fila.dialogo));
  for (const auto& fila : intercambio::kDevolucion) EXPECT_TRUE(std::visit(EsInicial{f}, fila.dialogo));
  for (const std::string* t : {&f.apTC, &f.apCpte, &f.pFechaCpte}) EXPECT_EQ(*t, "");
  EXPECT_FALSE(f.pAcepto);
  PruebaFrmMvVentasTotales{f}.EsperarEstadoInicial();
  EXPECT_FALSE(f.Loaded());
  // Diseno() reaches a control without loading the dialog, while indexing TxtFields directly loads
  // it, as the next test shows. Use Diseno() wherever the unloaded state is what is being checked.
  EXPECT_EQ(f.ChkNoPasarACosto.Diseno().Value(), ui::vbUnchecked);
  for (auto* t : {&f.TxtTot_Debitos.Diseno(), &f.TxtTot_Cobrado.Diseno(), &f.TxtTot_Creditos.Diseno(),
                  &f.TxtTot_Descuentos.Diseno(), &f.TxtAnticipo.Diseno()})
    EXPECT_EQ(t->Text(), "");
}

TEST_F(Totales, AVariableDoesNotLoadTheDialogItsFieldsLoadItOnce) {
  PruebaFrmMvVentasTotales estado{f};
  f.pCotizacion = Money::FromLong(1210);
  f.pAlicIVA = "21";
  f.pFechaCpte = "05/03/2024";
  f.pEsFacturaContado = true;
  // A value other than zero is planted so that the zero found after the load proves that the load
  // ran.
  estado.IntentosAceptar() = 3;
  EXPECT_FALSE(f.Loaded());

  // This read is what triggers the load. The designed text is "0.00" with a point, so "0,00" with
  // a comma shows a computed text and not the designed one.
  EXPECT_EQ(f.TxtFields(12).Text(), "0,00");  // the load computed it
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(estado.IntentosAceptar(), 0) << "the load sets it";
  EXPECT_TRUE(guion.Cajas().empty());

  // Planted again with another value: a second load would set it back to 0, and the reads that
  // follow must leave it at 2.
  estado.IntentosAceptar() = 2;
  (void)f.TxtFields(0).Text();
  (void)f.SSTab1->Tab();
  EXPECT_EQ(estado.IntentosAceptar(), 2) << "a loaded dialog is not loaded again";
  EXPECT_EQ(f.pCotizacion, Money::FromLong(1210));
  EXPECT_EQ(f.pFechaCpte, "05/03/2024");
}

// The 38 fields: index, DataField, editable before the load, on Frame1 (the cascade).
struct Campo {
  int indice;
  const char* campo;
  bool editable;
  bool cascada = false;
};
// Each index from 0 to 37 appears once, so together with the count of 38 no field goes unchecked.
// On Frame1 a percentage sits five places above its amount: PorcMDescuento1 is 22 and
// ImpMDescuento1 is 17.
constexpr Campo kCampos[] = {
    {14, "SubServicios", false},        {29, "PorcentDescuento1", true},   {32, "ImpDescuento1", false},
    {15, "SubArticulos", false},        {30, "PorcentDescuento2", true},   {33, "ImpDescuento2", false},
    {16, "SubOtrosConceptos", false},   {31, "PorcentDescuento3", true},   {34, "ImpDescuento3", false},
    {0, "Parcial", false},              {1, "PorcentDescuento", true},     {2, "ImpDescuento", true},
    {13, "SubTOTAL", false},            {10, "NetoGravado", false},        {11, "NetoNoGravado", false},
    {3, "AlicIva", true},               {4, "ImporteIVA", false},          {5, "AlicIVARec", true},
    {6, "ImpIVARec", false},            {27, "AlicIVA2", true},            {28, "ImpIVA2", false},
    {35, "AlicIVA3", true},             {36, "ImpIVA3", false},            {37, "ITC", false},
    {9, "ImpuestoInt", false},          {7, "PercepIVA", false},           {8, "PercepIb", false},
    {12, "TOTAL", false},               {22, "PorcMDescuento1", true, true}, {23, "PorcMDescuento2", true, true},
    {24, "PorcMDescuento3", true, true}, {25, "PorcMDescuento4", true, true}, {26, "PorcMDescuento5", true, true},
    {17, "ImpMDescuento1", false, true}, {18, "ImpMDescuento2", false, true}, {19, "ImpMDescuento3", false, true},
    {20, "ImpMDescuento4", false, true}, {21, "ImpMDescuento5", false, true},
};

TEST_F(Totales, EveryFieldIsFoundByItsDataFieldInAnyLetterCase) {
  auto& campos = f.TxtFields.Diseno();
  ASSERT_EQ(campos.Count(), 38);
  for (const Campo& c : kCampos) {
    SCOPED_TRACE(c.campo);
    // The name is looked up as written, in capitals and in small letters, and all three must give
    // the same index, since callers don't agree on the letter case.
    for (const std::string& nombre : {std::string(c.campo), TextoMayusculas(c.campo), TextoMinusculas(c.campo)})
      EXPECT_EQ(totales::IndiceCampo(nombre, campos), c.indice) << nombre;
    ui::TextBox& t = campos(c.indice);
    EXPECT_EQ(t.Locked(), !c.editable);
    EXPECT_EQ(t.Text(), "0.00");
    EXPECT_EQ(t.Alignment(), ui::vbRightJustify);
    // The cast gives both branches of the conditional the same pointer type, so either frame can
    // be compared with the address of the container.
    EXPECT_EQ(&t.Container(), c.cascada ? static_cast<ui::Contenedor*>(&f.Frame1) : &f.FrameTot);
  }
  for (const char* total : {"total", "TOTAL", "Total"}) EXPECT_EQ(totales::IndiceCampo(total, campos), 12);
  // The match must be on the whole name: AlicIva (3), AlicIVA2 (27) and AlicIVA3 (35) begin with
  // the same letters, and a search by prefix could stop at the wrong one.
  EXPECT_EQ(totales::IndiceCampo("alicivarec", campos), 5);
  EXPECT_EQ(totales::IndiceCampo("PercepIB", campos), 8);
  // None of the placeholder's fields is left at its index.
  const char* provisionales[] = {"PorcentDescuento", "ImpDescuento", "AlicIVA", "AlicIvaRec", "AlicIva2"};
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(IgualSinCaso(campos(i).DataField(), provisionales[i])) << i;
  // The light-yellow subtotals and total.
  for (int i : {14, 15, 16, 12}) {
    // Colours are held as blue, green, red from the high byte down, so C0 is the blue part and the
    // two FF are green and red.
    EXPECT_EQ(campos(i).BackColor(), 0xC0FFFF) << i;
    EXPECT_TRUE(campos(i).FontBold()) << i;
    EXPECT_EQ(campos(i).FontItalic(), i != 12) << i;
  }
  // The labels have an array of their own with its own numbering: AlicIva2 is 21 here but 27 among
  // the text boxes. An index found in one array must not be used on the other.
  EXPECT_EQ(totales::IndiceCampo("AlicIva2", f.lblTotales), 21);
  EXPECT_EQ(totales::IndiceCampo("alicIVA3", f.lblTotales), 2);
  EXPECT_EQ(f.lblTotales.Count(), 22);
  EXPECT_FALSE(f.Loaded());
}

TEST_F(Totales, AnUnknownDataFieldIsReportedByTheCallersDialogAndNoFieldChanges) {
  std::vector<std::string> antes;
  // The texts are copied before the failing step and compared in the same order after it, which
  // shows that the error changed none of the 38 fields.
  for (const ui::TextBox& t : *f.TxtFields) antes.push_back(t.Text());
  guion.Responder(vb::Abort);
  Pasos p([](const Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "CalcularTotales"); });
  // The lookup raises the error before Text("9") can run. `p` passes the error to the handler
  // above, and the Abort queued as its answer makes Salio() true.
  p([&] { totales::Campo("NoExiste", *f.TxtFields).Text("9"); });
  EXPECT_TRUE(p.Salio());
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().prompt.find("'NoExiste'"), std::string::npos) << guion.Ultima().prompt;
  size_t i = 0;
  for (const ui::TextBox& t : *f.TxtFields) EXPECT_EQ(t.Text(), antes[i++]) << t.DataField();
}

TEST_F(Totales, TheWindowTabsButtonsAndSummaryBoxes) {
  EXPECT_EQ(f.Caption(), "Totales");
  EXPECT_EQ(f.BorderStyle(), ui::vbFixedSingle);
  EXPECT_FALSE(f.MinButton());
  EXPECT_FALSE(f.MaxButton());
  EXPECT_FALSE(f.ShowInTaskbar());
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(f.StartUpPosition(), ui::vbStartUpWindowsDefault);
  EXPECT_EQ(f.ScaleWidth(), 9660);
  EXPECT_EQ(f.ScaleHeight(), 6270);

  auto& tab = f.SSTab1.Diseno();
  ASSERT_EQ(tab.Tabs(), 2);
  EXPECT_EQ(tab.TabCaption(0), "&Totales");
  EXPECT_EQ(tab.TabCaption(1), "Carga de &Medios de pago");
  EXPECT_EQ(f.CmdAceptar.Caption(), "[F2]  Aceptar");
  EXPECT_EQ(f.CmdConsulta.Caption(), "[F5] Consultar");
  EXPECT_EQ(f.CmdCancelar.Caption(), "[ESC] Cancelar");
  EXPECT_TRUE(f.CmdCancelar.Cancel());
  EXPECT_FALSE(f.CmdAceptar.Cancel());
  EXPECT_EQ(&f.CmdAceptar.Container(), &f.FrmBtn);
  EXPECT_EQ(&f.FrmBtn.Container(), static_cast<ui::Contenedor*>(&f)) << "over both tabs";
  EXPECT_EQ(f.FrmBtn.BorderStyle(), 0);

  struct Resumen {
    ui::TextBox& caja;
    const char* tag;
    bool locked, enabled;
  };
  // Two boxes break the pattern: the discounts box is the one not locked, and the surcharge box is
  // the one disabled and without a tag.
  const Resumen cajas[] = {
      {f.TxtTot_Debitos.Diseno(), "fecha", true, true},    {f.TxtTot_Cobrado.Diseno(), "fecha", true, true},
      {f.TxtTot_Creditos.Diseno(), "fecha", true, true},   {f.TxtTot_Descuentos.Diseno(), "fecha", false, true},
      {f.TxtAnticipo.Diseno(), "fecha", true, true},       {f.TxtImporteRecargo, "", true, false},
  };
  for (const Resumen& c : cajas) {
    SCOPED_TRACE(c.caja.Name());
    EXPECT_EQ(c.caja.DataField(), "Fecha");
    EXPECT_EQ(c.caja.MaxLength(), 10);
    EXPECT_EQ(c.caja.Tag(), c.tag);
    EXPECT_EQ(c.caja.Locked(), c.locked);
    EXPECT_EQ(c.caja.Enabled(), c.enabled);
    EXPECT_EQ(c.caja.Alignment(), ui::vbRightJustify);
    EXPECT_EQ(&c.caja.Container(), &tab.Pestana(1));
  }
  // The blanks at the end belong to the captions and are compared too, so trimming them in the
  // dialog breaks these lines.
  EXPECT_EQ(f.lblTitulo(0).Caption(), "Comprobantes                      ");
  EXPECT_EQ(f.lblTitulo(1).Caption(), "Total Medios de Pago       ");
  EXPECT_EQ(f.lblTitulo(5).Caption(), "Importe Recargo ");
  EXPECT_EQ(f.FrmTotales.Caption(), "TOTALES");

  EXPECT_FALSE(f.Frame2.Visible());
  for (ui::TextBox* t : {&f.TxtTot_RetGan2, &f.TxtTot_RetIB2, &f.TxtTot_RetIVA2}) EXPECT_EQ(t->Tag(), "fecha");
  EXPECT_FALSE(f.CmdCargaPercepciones.Visible());
  EXPECT_EQ(f.CmdCargaPercepciones.ToolTipText(), "Carga de Percepciones");
  auto& chk = f.ChkNoPasarACosto.Diseno();
  EXPECT_FALSE(chk.Visible());
  EXPECT_EQ(chk.Caption(), "** sin uso aqui ** No trasladar el Dto Total a Costos");
  EXPECT_EQ(chk.ToolTipText(), "No trasladar el descuento total a los costos");
  EXPECT_EQ(&chk.Container(), &tab.Pestana(0));
  EXPECT_EQ(f.ChkImprimeCobranza.Caption(), "&Imprimir Recibo");

  // The payments tab.
  EXPECT_EQ(f.LBLTOTAL.Caption(), "Total   0.00");
  EXPECT_EQ(f.TxtAux1.MaxLength(), 250);
  EXPECT_EQ(f.TxtAux1.DataField(), "codigo");
  EXPECT_EQ(f.TxtAux2.DataField(), "Cantidad");
  EXPECT_EQ(f.LblDescAux.Caption(), "...");
  EXPECT_EQ(f.Label6(0).Caption(), "CODIGO");
  EXPECT_EQ(f.Label6(1).Caption(), "DETALLE");
  EXPECT_EQ(f.Label6(2).Caption(), "IMPORTE");
  EXPECT_EQ(f.Label2.Caption(), "Medios de Pago");
  EXPECT_FALSE(f.txtEdit2.Visible());
  EXPECT_EQ(f.txtEdit2.BorderStyle(), 0);
  // The count is asserted first because the loop below indexes the pictures from 0 to 9, and the
  // code and description labels with the same numbers.
  ASSERT_EQ(f.ImgMP.Count(), 10);
  for (int n = 0; n < 10; ++n) {
    EXPECT_FALSE(f.ImgMP(n).Picture().Vacia()) << n;
    EXPECT_EQ(f.ImgMP(n).Tag(), "") << n;
    EXPECT_EQ(f.LblCod(n).Caption(), "1") << n;
    EXPECT_EQ(f.LblMPDesc(n).Caption(), "...") << n;
  }
  // All the controls above were reached without a load, so the values checked are those of the
  // design.
  EXPECT_FALSE(f.Loaded());
}

TEST_F(Totales, BothTabsArePainted) {
  f.Show();
  ASSERT_TRUE(f.Loaded());
  for (int i : {0, 1}) {
    f.SSTab1->Tab(i);
    // Lets the events left pending by the tab change run, so that the grab shows the tab just
    // chosen.
    ui::DoEvents();
    QImage img = f.Ventana()->grab().toImage();
    const auto ruta = RutaImagen("FrmMvVentasTotales_" + std::to_string(i) + ".png");
    ASSERT_TRUE(img.save(QString::fromStdString(ruta.string()))) << ruta;
    // A window that was not painted would come out in a single colour. The image is not compared
    // with a reference, so changes of layout pass.
    EXPECT_FALSE(UnSoloColor(img)) << ruta;
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Totales, TheTotalsAndPaymentEditorsFilterKeysByDataField) {
  // The filter refuses a key by setting KeyAscii to 0, so the lambda returns true when the key
  // gets through. Going through unsigned char keeps characters above 127 from turning negative.
  auto filtra = [](ui::TextBox& t, char c) {
    int KeyAscii = static_cast<unsigned char>(c);
    ui::gAyudaControles().FiltraTecla(t, KeyAscii);
    return KeyAscii != 0;
  };
  ui::TextBox& dto = totales::Campo("PorcentDescuento", f.TxtFields.Diseno());
  dto.Text("");
  EXPECT_FALSE(filtra(dto, 'a'));
  EXPECT_TRUE(filtra(dto, '5'));
  EXPECT_TRUE(filtra(dto, ','));
  ui::TextBox& editor = f.txtEdit2;  // takes the DataField of the column it stands on
  editor.DataField("MP_Cuenta");
  EXPECT_TRUE(filtra(editor, 'a'));
  editor.DataField("MP_Vencimiento");
  EXPECT_FALSE(filtra(editor, 'a'));
  EXPECT_TRUE(filtra(editor, '/'));
  // Written in small letters on purpose: the column must be recognised in any letter case. An
  // amount takes the comma and refuses the slash, the reverse of what a date needs.
  editor.DataField("mp_importe");
  EXPECT_FALSE(filtra(editor, '/'));
  EXPECT_TRUE(filtra(editor, ','));
  editor.DataField("MP_CLEARING");
  EXPECT_FALSE(filtra(editor, ','));
  EXPECT_TRUE(filtra(editor, '7'));

  ui::TextBox& total = totales::Campo("TOTAL", f.TxtFields.Diseno());
  total.Text("123,45");
  ui::gAyudaControles().ResaltaControl(total, true);
  // With `true` the helper selects the whole text.
  EXPECT_EQ(total.SelText(), "123,45");
}

TEST_F(Totales, TheEngineStillGetsThePlaceholder) {
  std::unique_ptr<Base> d = NuevoFrmMvVentasTotales();
  ASSERT_TRUE(d);
  // typeid on the object gives its real type, so this fails if the factory returns the derived
  // dialog. That one is expected only after InstalarDialogoTotales has been called, which this
  // fixture does not do.
  EXPECT_EQ(typeid(*d), typeid(Base));
}

}  // namespace
}  // namespace kes::test
