// The task form as the operator drives it: Enter in the fields, the toolbar's shortcuts, the
// focus colours, the lookups by right click and CONSULTAR, the descriptions beside the
// fields, the template menu and the documents' names that cannot be edited.
#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "lookup/lib_frmcons3.h"
#include "tests/tasks/base_campos_labores.h"

using namespace kes;
using namespace kes::test;

namespace {

// Drives the form through simulated keys, clicks and menu choices. Two scripts work beside each
// test: formularios holds callbacks that act on a lookup window when it comes up, and guion holds
// the answers for message boxes. Both are loaded before the action that opens the window, because
// the checks right after that action expect the window to be already dealt with.
class TeclasLabores : public CamposLabores {
 protected:
  ui::GuionFormularios formularios;

  // Runs the base checks first, then looks for callbacks left unused: a lookup that was expected
  // but did not open fails the test even when its other checks passed.
  void TearDown() override {
    CamposLabores::TearDown();
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  // Accepts the lookup row that shows `texto` in any column; cancels when there is none.
  static void Elegir(Lib_FrmCons3& d, const std::string& texto) {
    // Rows and columns count from 1, but the first column is Text() and SubItems starts at the
    // second. With three headers the texts are Text(), SubItems(1) and SubItems(2), hence the
    // strict < on the column count.
    for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) {
      ui::ListItem& it = d.ListView1.ListItems(i);
      bool esta = Trim(it.Text()) == texto;
      for (int c = 1; c < d.ListView1.ColumnHeaders.Count() && !esta; ++c) esta = Trim(it.SubItems(c)) == texto;
      if (esta) {
        // The row has to be selected before accepting, since the dialog hands back the selected
        // row.
        ui::ClicFila(d.ListView1, it);
        ui::Clic(d.CmdAceptar);
        return;
      }
    }
    // ADD_FAILURE does not leave the function, so the window is still closed and the form's action
    // can finish instead of waiting on it.
    ADD_FAILURE() << "no row " << texto;
    ui::Clic(d.CmdCancelar);
  }

  // The rows of TA_CONFIG_FORM of a template.
  long FilasPlantilla(const std::string& nombre) {
    // A template is a group of rows under one FORMULARIO key, so 0 means that the template does
    // not exist and a positive count that it was saved, whatever the number of fields.
    ado::Recordset rs = gDbDll().gCnn.Execute(
        "SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO = 'frmV_TA_Labores@frmV_TA_Labores@" + nombre + "'");
    long n = rs(0).Value().ToLong();
    rs.Close();
    return n;
  }

  // Keeps the combo's own order, so comparing the result checks the order of the names as well.
  static std::vector<std::string> Plantillas(Formulario& f) {
    std::vector<std::string> v;
    for (int i = 0; i < f.CboPlantilla.ListCount(); ++i) v.push_back(f.CboPlantilla.List(i));
    return v;
  }

  static ui::Button& BotonPlantillas(Formulario& f) { return f.TbarPlantilla.Buttons(1); }
};

TEST_F(TeclasLabores, EnterChecksTheFieldAndMovesOnOrStays) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "3");
  ui::TextBox& descripcion = f.Campo("Descripcion");
  descripcion.SetFocus();
  ui::Teclear(descripcion, "\r");
  // Enter does not follow the control array: Descripcion has index 1 and the next stop, adicional,
  // has index 18.
  EXPECT_EQ(f.ActiveControl(), &f.Campo("adicional"));
  EXPECT_EQ(descripcion.Text(), "Service de aire acondicionado split");

  // The additional description keeps Enter as a line break.
  f.SSTab1.Tab(1);
  // The page is brought up before SetFocus, because a control on a hidden page cannot hold the
  // focus.
  ui::TextBox& adicional = f.Campo("DescripcionAdicional");
  adicional.Text("");
  adicional.SetFocus();
  ui::Teclear(adicional, "uno\rdos");
  EXPECT_EQ(adicional.Text(), "uno\r\ndos");
  EXPECT_EQ(f.ActiveControl(), &adicional);

  // A refused value keeps the focus.
  f.SSTab1.Tab(0);
  ui::TextBox& segundos = f.Campo("Segundos");
  // One above the upper limit of 60, the nearest value that must be refused.
  segundos.Text("61");
  segundos.SetFocus();
  guion.Responder(vb::OK);
  ui::Teclear(segundos, "\r");
  EXPECT_EQ(guion.Ultima().prompt, "Debe ingresar un valor entre 0 y 60 !!!");
  EXPECT_EQ(f.ActiveControl(), &segundos);
  EXPECT_TRUE(f.Error);

  // The code typed and entered opens the task; the toolbar's shortcut reaches it from a field.
  ui::TextBox& codigo = f.TxtFields(0);
  codigo.SetFocus();
  // With the whole code selected, the typed 6 replaces the code of the open task instead of being
  // added to it.
  codigo.SelStart(0);
  codigo.SelLength(static_cast<int>(codigo.Text().size()));
  ui::Teclear(codigo, "6\r");
  EXPECT_EQ(f.Texto("Descripcion"), "Reparación de pérdida de agua");
  EXPECT_EQ(f.ActiveControl(), &f.Campo("Descripcion"));
  // The key goes to the form, not to the button, while the focus is in Descripcion; the emptied
  // field and the enabled NUEVO show that the toolbar got it.
  ui::PulsarTecla(f, ui::KesBar::Atajo("CANCELAR"));
  EXPECT_EQ(f.Texto("Descripcion"), "");
  EXPECT_TRUE(f.KesBar1.NuevoHabilitado());
}

TEST_F(TeclasLabores, TheFocusedFieldIsCyanAndConsultarFollowsItsTag) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  struct Caso {
    const char* campo;
    // True for the fields whose Tag names a lookup table, such as V_TA_Tecnicos for IdTecnico.
    bool consulta;
  };
  ui::TextBox* anterior = nullptr;
  for (const Caso& c : {Caso{"IdTarea", true}, Caso{"Descripcion", false}, Caso{"IdTecnico", true},
                        Caso{"TasaIVA", false}, Caso{"IdTareaComplementaria", true}}) {
    SCOPED_TRACE(c.campo);
    ui::TextBox& campo = f.Campo(c.campo);
    if (std::string(c.campo) == "IdTareaComplementaria") f.SSTab1.Tab(2);
    campo.SetFocus();
    EXPECT_EQ(f.CampoActual, f.Indice(c.campo));
    EXPECT_EQ(f.KesBar1.ConsultarHabilitado(), c.consulta);
    EXPECT_EQ(campo.BackColor(), ui::vbCyan);
    // Null on the first pass, when the loop has not yet left a field. Later passes check that the
    // field just left went back to white.
    if (anterior) {
      EXPECT_EQ(anterior->BackColor(), ui::vbWhite);
    }
    anterior = &campo;
  }
  // A key in a field sets the button too.
  f.KesBar1.ConsultarHabilitado(true);
  f.SSTab1.Tab(0);
  f.Campo("Descripcion").SetFocus();
  // SetFocus has already set the button for this field, so it is forced on again: after that, the
  // typed key alone can account for its being off.
  f.KesBar1.ConsultarHabilitado(true);
  ui::Teclear(f.Campo("Descripcion"), "x");
  EXPECT_FALSE(f.KesBar1.ConsultarHabilitado());

  // No lookup on a field without a Tag: neither the right button nor the key.
  ui::Clic(f.Campo("Descripcion"), ui::vbRightButton);
  std::string clave = "CONSULTAR";
  // Raising the event directly skips the button's disabled state, so it is the handler itself that
  // has to ignore a field without a Tag.
  f.KesBar1.click(clave);
  EXPECT_TRUE(formularios.Mostrados().empty());
}

TEST_F(TeclasLabores, TheTechniciansLookupFillsTheCodeAndItsName) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  ASSERT_EQ(f.lblDesc(1).Caption(), "Walter Ledesma") << "loading shows the name";
  ui::TextBox& tecnico = f.Campo("IdTecnico");
  tecnico.SetFocus();

  // The row is found by the technician's name, but the field receives the code: choosing Daniel
  // Moreno puts 2 in IdTecnico.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { Elegir(d, "Daniel Moreno"); });
  ui::Clic(tecnico, ui::vbRightButton);
  EXPECT_EQ(tecnico.Text(), "2");
  EXPECT_EQ(f.lblDesc(1).Caption(), "Daniel Moreno");
  EXPECT_FALSE(f.Error);
  EXPECT_EQ(f.ActiveControl(), &f.Campo("TasaIVA")) << "entered: the focus moves on";

  // Cancelling does not keep the old value. The field is emptied, its description goes back to
  // "..." and the empty code is accepted without an error.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  tecnico.SetFocus();
  std::string clave = "CONSULTAR";
  f.KesBar1.click(clave);
  EXPECT_EQ(tecnico.Text(), "");
  EXPECT_EQ(f.lblDesc(1).Caption(), "...");
  EXPECT_FALSE(f.Error);

  tecnico.SetFocus();
  guion.Responder(vb::OK);
  ui::Teclear(tecnico, "99\r");
  EXPECT_TRUE(f.Error);
  EXPECT_EQ(guion.Ultima().prompt, "Codigo Inexistente, Tabla V_TA_Tecnicos");
  EXPECT_EQ(guion.Ultima().titulo, kAviso);
  EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  EXPECT_EQ(f.ActiveControl(), &tecnico);
  // The cancelled lookup left the field empty, so its text is just "99"; a selection of 2 covers
  // it all and the next key replaces the refused code.
  EXPECT_EQ(tecnico.SelLength(), 2);
  EXPECT_EQ(f.lblDesc(1).Caption(), "...");
  // The accepted and the cancelled lookup; typing a code opened no window.
  EXPECT_EQ(formularios.Mostrados().size(), 2u);
}

TEST_F(TeclasLabores, AFailedDescriptionLookupIsNotACodeThatDoesNotExist) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  // Armed after the task is open, so the failure falls on the description's query and not on a
  // statement of the load.
  ado::inyector::FallarProxima(kVistaInvalida);
  // The record set's error dialog, then the lookup's own box.
  guion.Responder(vb::Abort).Responder(vb::Abort);
  f.Validar("IdTecnico", "2");
  EXPECT_TRUE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  // Both boxes are checked, since a database error must not be told to the operator as a wrong
  // code.
  for (const auto& c : guion.Cajas()) EXPECT_EQ(c.prompt.find("Codigo Inexistente"), std::string::npos);
  EXPECT_EQ(f.lblDesc(1).Caption(), "...");
}

TEST_F(TeclasLabores, TheCodeFieldsLookupOpensTheChosenTask) {
  Formulario f;
  Abrir(f);
  ui::TextBox& codigo = f.TxtFields(0);
  codigo.SetFocus();
  // Accepting in the code field loads the whole task without a further Enter: Existe, the fields
  // and both descriptions are set when the click returns.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { Elegir(d, "Service de aire acondicionado split"); });
  ui::Clic(codigo, ui::vbRightButton);
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Service de aire acondicionado split");
  EXPECT_EQ(f.lblDesc(1).Caption(), "Daniel Moreno");
  EXPECT_EQ(f.lblDesc(2).Caption(), "Ingresos por servicios") << "the hidden account's description";
}

TEST_F(TeclasLabores, TheAccountsLookupOffersOnlyAccountsThatAreNoTitles) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  std::vector<std::string> filas;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    // The cells are copied while the window is up; Elegir closes it, so it has to come last.
    for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) {
      ui::ListItem& it = d.ListView1.ListItems(i);
      filas.push_back(Trim(it.Text()));
      for (int c = 1; c < d.ListView1.ColumnHeaders.Count(); ++c) filas.push_back(Trim(it.SubItems(c)));
    }
    Elegir(d, "Caja en pesos");
  });
  // Codigo is a hidden field and cannot take the focus, so CampoActual is set by hand; CONSULTAR
  // looks up the field it points to.
  f.CampoActual = f.Indice("Codigo");
  std::string clave = "CONSULTAR";
  f.KesBar1.click(clave);
  EXPECT_EQ(f.Texto("Codigo"), "110101");
  EXPECT_EQ(f.lblDesc(2).Caption(), "Caja en pesos");
  EXPECT_FALSE(f.Error);
  // Gives the next check its meaning: an empty list would not contain VENTAS either.
  EXPECT_NE(std::find(filas.begin(), filas.end(), "Ingresos por servicios"), filas.end());
  EXPECT_EQ(std::find(filas.begin(), filas.end(), "VENTAS"), filas.end()) << "a title account";
}

TEST_F(TeclasLabores, TemplatesAreSavedAppliedAndDeletedFromTheirMenu) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "3");
  f.CboPlantilla.Text("Aire split");
  ui::ElegirMenu(BotonPlantillas(f), "Grabar");
  EXPECT_GT(FilasPlantilla("Aire split"), 0);
  EXPECT_EQ(Plantillas(f), (std::vector<std::string>{"Aire split", "Instalaciones"}));
  EXPECT_EQ(f.CboPlantilla.Text(), "Aire split");

  // A new task takes the selected template; the code stays as typed.
  f.Pulsar("CANCELAR");
  f.CboPlantilla.Text("Aire split");
  // The demo's greatest code is 12, so 13 does not exist and the form starts a new task, the case
  // in which the template is applied by itself.
  f.Validar("IdTarea", "13");
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
  EXPECT_EQ(f.Texto("Descripcion"), "Service de aire acondicionado split");
  EXPECT_EQ(f.Marcas(), "VN 000100");

  // The button applies the selected one to the task on the form.
  f.Campo("Descripcion").Text("Otra");
  ui::ClicBoton(BotonPlantillas(f));
  EXPECT_EQ(f.Texto("Descripcion"), "Service de aire acondicionado split");

  guion.Responder(vb::No);
  ui::ElegirMenu(BotonPlantillas(f), "Eliminar");
  EXPECT_EQ(guion.Ultima().prompt, "Seguro desea borrar la plantilla Aire split");
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  // The second button of a Yes/No box is No, so a hasty Enter keeps the template.
  EXPECT_EQ(guion.Ultima().estilo, vb::YesNo | vb::DefaultButton2);
  EXPECT_GT(FilasPlantilla("Aire split"), 0);
  guion.Responder(vb::Yes);
  ui::ElegirMenu(BotonPlantillas(f), "Eliminar");
  EXPECT_EQ(FilasPlantilla("Aire split"), 0);
  EXPECT_EQ(Plantillas(f), std::vector<std::string>{"Instalaciones"});

  // Without a name every entry only asks for one; the button does nothing.
  f.CboPlantilla.Text("  ");
  f.Campo("Descripcion").Text("Queda");
  for (const char* entrada : {"Aplicar", "Grabar", "Eliminar"}) {
    SCOPED_TRACE(entrada);
    // The boxes of the whole test pile up in guion, so one new box is seen as a difference. The
    // ASSERT also keeps Ultima from being read when it still holds an earlier box.
    size_t antes = guion.Cajas().size();
    guion.Responder(vb::OK);
    ui::ElegirMenu(BotonPlantillas(f), entrada);
    ASSERT_EQ(guion.Cajas().size() - antes, 1u);
    EXPECT_EQ(guion.Ultima().prompt, "Debe seleccionar una plantilla");
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
    EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  }
  ui::ClicBoton(BotonPlantillas(f));
  EXPECT_EQ(f.Texto("Descripcion"), "Queda");
  EXPECT_EQ(FilasPlantilla("  "), 0);
}

TEST_F(TeclasLabores, TheDocumentsNamesCannotBeEditedInPlace) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  f.SSTab1.Tab(2);
  f.ListView1.ListItems.Add(-1, "", "/manuales/canillas.pdf");
  int Cancel = 0;
  f.ListView1.BeforeLabelEdit(Cancel);
  EXPECT_EQ(Cancel, 1);
  // Reset so that the 1 expected next can come from AfterLabelEdit alone.
  Cancel = 0;
  f.ListView1.AfterLabelEdit(Cancel, "otro.pdf");
  EXPECT_EQ(Cancel, 1);
  f.ListView1.LabelEdit(0);  // automatic: the list would let a name be edited
  f.ListView1.SelectedItem(&f.ListView1.ListItems(1));
  // Takes the list's own route to an edit, with a selected row, to see that the refusal holds
  // there too.
  f.ListView1.StartLabelEdit();
  EXPECT_EQ(f.ListView1.ListItems(1).Text(), "/manuales/canillas.pdf");
}

// Every field's colour: cyan exactly for the one with the focus, white for the others.
void UnoCian(Formulario& f, const std::string& despues) {
  SCOPED_TRACE("after " + despues);
  int cian = 0;
  for (ui::TextBox& t : f.TxtFields) {
    const bool foco = f.ActiveControl() == &t;
    const long color = t.BackColor();
    cian += color == ui::vbCyan;
    // A field never focused keeps the window's background, which is white.
    const bool blanco = color == ui::vbWhite || color == ui::vbWindowBackground;
    EXPECT_TRUE(foco ? color == ui::vbCyan : blanco) << t.DataField() << (foco ? " has the focus" : "") << ": " << color;
  }
  EXPECT_EQ(cian, 1) << (f.ActiveControl() ? f.ActiveControl()->Name() : std::string("none"));
}

TEST_F(TeclasLabores, OneFieldShowsTheFocusColourWhateverMovedTheFocus) {
  DemoCon("UPDATE V_TA_TPV SET BAJA = 1;");  // no replication boxes
  Formulario f;
  Abrir(f);
  UnoCian(f, "the load");
  f.Validar("IdTarea", "6");
  UnoCian(f, "opening a task");
  ui::Clic(f.Campo("IdTecnico"));
  UnoCian(f, "a click");
  // The field with the focus goes out of sight with its page, so the colour has to pass to a field
  // on the new one.
  ui::ClicPestana(f.SSTab1, 2);
  UnoCian(f, "a tab change");
  ui::ClicPestana(f.SSTab1, 0);
  UnoCian(f, "a tab change back");
  f.Campo("Descripcion").SetFocus();
  ui::PulsarTecla(f, ui::KesBar::Atajo("CANCELAR"));
  UnoCian(f, "a clear");
  f.Validar("IdTarea", "6");
  ui::Teclear(f.Campo("Descripcion"), "\r");
  UnoCian(f, "Enter");
  // A box takes the window's activation; the focus moves while it is up and when it is gone.
  {
    QWidget caja;
    caja.show();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QApplication::setActiveWindow(&caja);
    // While another window is active, Qt changes the form's focus widget without sending the usual
    // focus events, so colouring that relies on those events alone would leave the old field cyan.
    f.Campo("TasaIVA").SetFocus();
    caja.hide();
    QApplication::setActiveWindow(f.TxtFields(0).Widget()->window());
#pragma GCC diagnostic pop
  }
  UnoCian(f, "a focus moved behind a box");
  guion.Responder(vb::Yes);
  f.Pulsar("BORRAR");
  UnoCian(f, "a delete");
}

}  // namespace
