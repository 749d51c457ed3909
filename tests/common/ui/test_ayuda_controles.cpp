// The field helper AyudaControles and the form routines of UtilesComunes on a form bound to
// V_TA_LABORES of the demo database.
#include <gtest/gtest.h>

#include <string>

#include "common/mensajes.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/simular.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "tests/common/ui/base_labores.h"

namespace kes::test {
namespace {

using ui::AyudaControles;
using ui::gAyudaControles;

class Ayuda : public BaseLabores {
 protected:
  FrmLabores f;
  // The helper is shared by the whole process, so it is released after each test to keep recorded
  // filters from reaching the next one. This body runs before f is destroyed, so the controls
  // still exist at that moment.
  ~Ayuda() override { ui::LiberarAyudaControles(); }
};

TEST_F(Ayuda, IndicePorCampoIgnoresCaseAndGivesMinusOneForAnUnknownField) {
  struct Caso {
    const char* campo;
    int esperado;
  };
  // The result is the control's index, not its position: ValorCosto was created third but answers
  // 8. Neither an unknown name nor an empty one matches, and both give -1.
  for (const Caso& c : {Caso{"valorcosto", 8}, Caso{"VALORCOSTO", 8}, Caso{"IdTarea", 0},
                        Caso{"descripcionadicional", 7}, Caso{"NoExiste", -1}, Caso{"", -1}})
    EXPECT_EQ(gAyudaControles().IndicePorCampo(c.campo, f.TxtFields), c.esperado) << c.campo;
  EXPECT_EQ(gAyudaControles().IndicePorCampo("valorhora", f.lblLabels), 4);

  ui::ControlArray<ui::TextBox> totales{&f, "TxtTotales"};
  // Ignoring case, AlicIVA is also the beginning of AlicIvaRec, and the search must still answer
  // with the index of the full name, 3.
  totales.Crear(3).DataField("AlicIVA");
  totales.Crear(5).DataField("AlicIvaRec");
  EXPECT_EQ(gAyudaControles().IndicePorCampo("alicIVA", totales), 3);
  EXPECT_EQ(gAyudaControles().IndicePorCampo("NoExiste", totales), -1);
}

TEST_F(Ayuda, PreparaCamposTakesTheLengthsAndFiltersFromTheColumns) {
  gAyudaControles().PreparaCampos(f.TxtFields, "V_TA_LABORES", Cadena());
  EXPECT_EQ(f.TxtFields(0).MaxLength(), 4);
  EXPECT_EQ(f.TxtFields(1).MaxLength(), 50);
  EXPECT_EQ(f.TxtFields(7).MaxLength(), 3000);
  EXPECT_EQ(f.TxtFields(2).MaxLength(), 2) << "a DataField that is no column is left alone";
  // ValorCosto is a money column and gets the decimal filter. The code column gets none although
  // its values look like numbers, because it holds padded text.
  EXPECT_EQ(gAyudaControles().FiltroDe(f.TxtFields(8)), AyudaControles::Filtro::Decimal);
  EXPECT_EQ(gAyudaControles().FiltroDe(f.TxtFields(0)), AyudaControles::Filtro::Ninguno);
  EXPECT_EQ(gAyudaControles().FiltroDe(f.TxtFields(2)), AyudaControles::Filtro::Ninguno);
  // The view's name in other letter case reads the same columns.
  f.TxtFields(1).MaxLength(0);
  // The limit was set to 0 just before, so the 50 can only come from this second call.
  gAyudaControles().PreparaCampos(f.TxtFields, "v_ta_labores", Cadena());
  EXPECT_EQ(f.TxtFields(1).MaxLength(), 50);
}

TEST_F(Ayuda, PreparaCamposNeverShowsThePasswordOfAFailingConnection) {
  try {
    // The server path does not exist, so opening must fail. The error text is then searched for
    // both the password and its key, since a message that quoted the connection string would
    // contain them.
    gAyudaControles().PreparaCampos(f.TxtFields, "V_TA_LABORES", "PROVIDER=SQLOLEDB;Server=sqlite:/no/existe;"
                                                                "Database=NOEXISTE;UId=admin;Pwd=s3cr3to;");
    FAIL() << "a missing database must fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.Description.find("s3cr3to"), std::string::npos) << e.Description;
    EXPECT_EQ(e.Description.find("Pwd="), std::string::npos) << e.Description;
  }
}

TEST_F(Ayuda, AsignaCamposFillsTheBoundFieldsSoThatMoneyReadsBack) {
  // This box is not bound to a real column, so the value set here must still be there after the
  // fill.
  f.TxtFields(2).Text("1");
  ado::Recordset rs;
  // Codes are text padded on the left to four characters, so the key needs its three spaces. The
  // boxes show the padding too, as in "   6" and "   3".
  rs.Open("SELECT * FROM V_TA_LABORES WHERE IdTarea = '   6'", Cadena());
  ASSERT_FALSE(rs.Eof());
  gAyudaControles().AsignaCampos(f.TxtFields, rs);
  // Closed before the checks, so the texts must already be in the boxes.
  rs.Close();
  EXPECT_EQ(f.TxtFields(0).Text(), "   6");
  EXPECT_EQ(f.TxtFields(1).Text(), "Reparación de pérdida de agua");
  // Compares the amount and not the text, so the check holds however many decimals the box shows.
  EXPECT_EQ(gUtilesComunes().TextoAMoneda(f.TxtFields(8).Text()), Money::FromLong(10500)) << f.TxtFields(8).Text();
  EXPECT_EQ(f.TxtFields(5).Text(), "   3");
  EXPECT_EQ(f.TxtFields(7).Text(), "") << "Null reads as an empty text";
  EXPECT_EQ(f.TxtFields(2).Text(), "1") << "a DataField that is no column is left alone";
}

TEST_F(Ayuda, MoneyWithDecimalsGoesOutInTheRegionalFormatWithoutGrouping) {
  ado::Connection cn;
  cn.Open(Cadena());
  // The change stays in this test's own database, which is built anew for each test.
  cn.Execute("UPDATE V_TA_LABORES SET ValorCosto = 1234567.25 WHERE IdTarea = '   6'");
  ado::Recordset rs;
  rs.Open("SELECT * FROM V_TA_LABORES WHERE IdTarea = '   6'", cn);
  gAyudaControles().AsignaCampos(f.TxtFields, rs);
  rs.Close();
  cn.Close();
  // A grouping point would not fit these fields: the decimal filter drops a typed point, so 1.5
  // becomes 15.
  EXPECT_EQ(f.TxtFields(8).Text(), "1234567,25");
  EXPECT_EQ(gUtilesComunes().TextoAMoneda(f.TxtFields(8).Text()), *Money::Parse("1234567.25"));
}

TEST_F(Ayuda, LimpiaControlesEmptiesTheDataControlsAndOptionOneKeepsTheCode) {
  // Every box starts with a text, so one that LimpiaControles skips is easy to tell from one it
  // emptied.
  for (ui::TextBox& t : f.TxtFields) t.Text("x");
  f.chkFields(0).Value(ui::vbChecked);
  f.lblDesc(1).Caption("Juan Pérez");
  f.txtSuelto.Text("sin campo");

  // Option 1 spares the box at index 0, the record's code. The call without an option further down
  // empties that one as well.
  gAyudaControles().LimpiaControles(f, 1);
  EXPECT_EQ(f.TxtFields(0).Text(), "x");
  for (int i : {1, 2, 5, 7, 8}) EXPECT_EQ(f.TxtFields(i).Text(), "") << i;
  EXPECT_EQ(f.chkFields(0).Value(), ui::vbUnchecked);
  EXPECT_EQ(f.lblDesc(1).Caption(), "...");
  EXPECT_EQ(f.lblLabels(4).Caption(), "Valor Hora 1:") << "a caption is no description label";
  EXPECT_EQ(f.txtSuelto.Text(), "sin campo") << "a box without a DataField holds no data";

  gAyudaControles().LimpiaControles(f);
  EXPECT_EQ(f.TxtFields(0).Text(), "");
}

// Enter advances and typed characters are filtered as a maintenance form wires them.
class Teclas : public Ayuda {
 protected:
  Teclas() {
    // Records the filter of each column first, so that the KeyPress handler finds the decimal
    // filter for index 8.
    gAyudaControles().PreparaCampos(f.TxtFields, "V_TA_LABORES", Cadena());
    f.TxtFields.KeyDown = [](int, int& KeyCode, int) {
      if (gAyudaControles().EsTeclaAvance(KeyCode)) gAyudaControles().AvanzaFoco(KeyCode);
    };
    // KeyAscii is passed by reference, and the filter rejects a character by setting it to 0.
    f.TxtFields.KeyPress = [this](int Index, int& KeyAscii) {
      gAyudaControles().FiltraTecla(f.TxtFields(Index), KeyAscii);
    };
    f.Show();
  }
  // Runs before the destructor of Ayuda, so the form is unloaded while the helper still holds its
  // filters.
  ~Teclas() override { f.Unload(); }
};

TEST_F(Teclas, EnterMovesToTheNextFieldInTabOrder) {
  EXPECT_TRUE(gAyudaControles().EsTeclaAvance(ui::vbKeyReturn));
  EXPECT_FALSE(gAyudaControles().EsTeclaAvance(ui::vbKeyTab));
  f.TxtFields(1).SetFocus();
  ui::PulsarTecla(f.TxtFields(1), ui::vbKeyReturn);
  // Index 8 was created right after 1, and tab order follows creation rather than the index.
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(8));
  EXPECT_EQ(f.TxtFields(1).Text(), "");
}

TEST_F(Teclas, NumericFieldsTakeDigitsOneDecimalSeparatorAndALeadingMinus) {
  struct Caso {
    const char* tecleado;
    const char* queda;
  };
  // In "1,5,2" the second comma is dropped and the 2 stays, which gives 1,52. A minus counts only
  // at the start, so "1-2" gives 12. In "12\b3" the backspace removes the 2 before the 3 arrives,
  // which gives 13.
  for (const Caso& c : {Caso{"a", ""}, Caso{"1,5", "1,5"}, Caso{"1,5,2", "1,52"}, Caso{"-12", "-12"},
                        Caso{"1-2", "12"}, Caso{"1.5", "15"}, Caso{"12\b3", "13"}}) {
    ui::TextBox& t = f.TxtFields(8);
    t.Text("");
    t.SetFocus();
    ui::Teclear(t, c.tecleado);
    EXPECT_EQ(t.Text(), c.queda) << c.tecleado;
  }
  ui::Teclear(f.TxtFields(1), "Año 2024, 1,5 - a");
  EXPECT_EQ(f.TxtFields(1).Text(), "Año 2024, 1,5 - a") << "text columns filter nothing";
}

TEST_F(Teclas, AFieldNotPreparedFollowsTheRuleOfItsDataFieldAtEachKey) {
  const AyudaControles::FiltroCampo reglas[] = {{"MP_Vencimiento", AyudaControles::Filtro::Fecha},
                                                {"mp_importe", AyudaControles::Filtro::Decimal},
                                                {"MP_Comprobante", AyudaControles::Filtro::Entero}};
  // The rules are found by field name in any letter case: the rule for mp_importe also serves a
  // DataField of MP_Importe.
  gAyudaControles().FiltrosPorCampo(reglas);
  ui::TextBox& t = f.txtSuelto;
  t.KeyPress = [&t](int& KeyAscii) { gAyudaControles().FiltraTecla(t, KeyAscii); };
  struct Caso {
    const char* campo;
    int largo;
    const char* tecleado;
    const char* queda;
  };
  // The date rule keeps digits and slashes, so "1a/2-0,5" becomes 1/205. The integer rule drops
  // comma and inner minus and leaves 1234. MP_Cuenta has no rule, so only its length of 4 cuts the
  // text. With no DataField and a length of 0 everything passes, as 0 means no limit.
  for (const Caso& c : {Caso{"MP_VENCIMIENTO", 0, "1a/2-0,5", "1/205"}, Caso{"MP_Importe", 0, "-1a,5,2", "-1,52"},
                        Caso{"mp_comprobante", 0, "12,3-4", "1234"}, Caso{"MP_Cuenta", 4, "ab-/cd", "ab-/"},
                        Caso{"", 0, "Año 1/2", "Año 1/2"}}) {
    t.DataField(c.campo);  // the payment editor changes it per column
    t.MaxLength(c.largo);
    t.Text("");
    t.SetFocus();
    ui::Teclear(t, c.tecleado);
    EXPECT_EQ(t.Text(), c.queda) << c.campo;
  }
  // A filter PreparaCampos recorded wins over the rule of the DataField.
  f.TxtFields(8).DataField("MP_Vencimiento");
  EXPECT_EQ(gAyudaControles().FiltroDe(f.TxtFields(8)), AyudaControles::Filtro::Decimal);
}

TEST_F(Teclas, AFullFieldWithoutFilterTakesACharacterOnlyOverItsSelection) {
  ui::TextBox& t = f.txtSuelto;
  t.MaxLength(3);
  t.Text("abc");
  int KeyAscii = 'd';
  // The box already holds its 3 characters and nothing is selected, so the key is cancelled.
  gAyudaControles().FiltraTecla(t, KeyAscii);
  EXPECT_EQ(KeyAscii, 0);
  t.SelStart(1);
  t.SelLength(1);
  // Set again because the call before left it at 0. With one character selected, the new one
  // replaces it and the length stays at 3.
  KeyAscii = 'd';
  gAyudaControles().FiltraTecla(t, KeyAscii);
  EXPECT_EQ(KeyAscii, 'd');
  // Backspace adds no character, so it must pass even when the box is full and nothing is
  // selected.
  KeyAscii = ui::vbKeyBack;
  t.SelLength(0);
  gAyudaControles().FiltraTecla(t, KeyAscii);
  EXPECT_EQ(KeyAscii, ui::vbKeyBack);
}

TEST_F(Teclas, ResaltaControlSelectsTheWholeTextSoThatTypingReplacesIt) {
  ui::TextBox& t = f.TxtFields(1);
  t.Text("123,45");
  t.SetFocus();
  // Puts the caret in the middle, so a selection that started from it would not cover the whole
  // text.
  t.SelStart(2);
  gAyudaControles().ResaltaControl(t, true);
  EXPECT_EQ(t.SelStart(), 0);
  EXPECT_EQ(t.SelLength(), 6);
  EXPECT_EQ(t.SelText(), "123,45");
  ui::Teclear(t, "7");
  EXPECT_EQ(t.Text(), "7");
  // The ñ takes two bytes in UTF-8, so a count of bytes would give 4 instead of 3.
  t.Text("Año");
  gAyudaControles().ResaltaControl(t, true);
  EXPECT_EQ(t.SelLength(), 3) << "characters, not bytes";
  // Passing false removes the selection and leaves the caret after the last character.
  gAyudaControles().ResaltaControl(t, false);
  EXPECT_EQ(t.SelLength(), 0);
  EXPECT_EQ(t.SelStart(), 3);
}

TEST_F(Teclas, EnterIsDroppedInASingleLineFieldAndKeptInAMultiLineOne) {
  int KeyAscii = ui::vbKeyReturn;
  gAyudaControles().FiltraTecla(f.TxtFields(1), KeyAscii);
  EXPECT_EQ(KeyAscii, 0);
  KeyAscii = ui::vbKeyReturn;
  // Neither column has a filter of its own. What differs is MultiLine, which the form sets on
  // index 7, where Enter has to start a new line.
  gAyudaControles().FiltraTecla(f.TxtFields(7), KeyAscii);
  EXPECT_EQ(KeyAscii, ui::vbKeyReturn);
}

TEST_F(Ayuda, FiltersOfAFormThatIsGoneAreForgotten) {
  auto otro = std::make_unique<FrmLabores>();
  gAyudaControles().PreparaCampos(otro->TxtFields, "V_TA_LABORES", Cadena());
  EXPECT_EQ(gAyudaControles().FiltroDe(otro->TxtFields(8)), AyudaControles::Filtro::Decimal);
  otro.reset();
  FrmLabores nuevo;
  // The new form was never prepared, so a decimal filter here could only be a leftover of the
  // destroyed one.
  EXPECT_EQ(gAyudaControles().FiltroDe(nuevo.TxtFields(8)), AyudaControles::Filtro::Ninguno);
}

TEST_F(Ayuda, EsArregloControlesTellsAnArrayElementFromASingleControl) {
  EXPECT_TRUE(ui::EsArregloControles(f.TxtFields(0)));
  // lblLabels has a single element and still counts as an array, so the answer does not depend on
  // how many there are.
  EXPECT_TRUE(ui::EsArregloControles(f.lblLabels(4)));
  EXPECT_FALSE(ui::EsArregloControles(f.txtSuelto));
}

TEST_F(Ayuda, PreparaFormularioCentresTheForm) {
  // Starts in the corner, so the last check shows that the form really moved.
  f.Move(0, 0);
  ui::PreparaFormulario(f, false);
  // Within the pixel that twips round to.
  EXPECT_NEAR(f.Left(), (ui::Screen.Width() - f.Width()) / 2, ui::TwipsPorPixel);
  EXPECT_NEAR(f.Top(), (ui::Screen.Height() - f.Height()) / 2, ui::TwipsPorPixel);
  EXPECT_GT(f.Left(), 0);
}

TEST(UtilesFormulario, CursorEsperaAndEsNumerico) {
  FijarRegionalArgentina();
  ui::CursorEspera(1);
  EXPECT_EQ(ui::Screen.MousePointer(), ui::vbHourglass);
  // Screen is shared, so the pointer is also put back for the tests that follow.
  ui::CursorEspera(0);
  EXPECT_EQ(ui::Screen.MousePointer(), ui::vbDefault);
  EXPECT_TRUE(ui::EsNumerico("1,5"));
  EXPECT_TRUE(ui::EsNumerico("100"));
  EXPECT_FALSE(ui::EsNumerico("abc"));
  EXPECT_FALSE(ui::EsNumerico(Variant::Null()));
}

}  // namespace
}  // namespace kes::test
