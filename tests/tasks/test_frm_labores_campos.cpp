// The task form's fields on the demo database: the check of each field with its messages,
// the check of all of them, loading an existing task and starting a new one, the tab of
// the additional description and the task code handed over at start-up.
#include "tasks/documentos_tarea.h"
#include "tests/tasks/base_campos_labores.h"

using namespace kes;
using namespace kes::test;

namespace {

// A code typed as "6" comes back padded to four characters, "   6", the form in which the table
// stores it. The rest of the test depends on that padding, since the row and its documents are
// both kept under the padded code.
TEST_F(CamposLabores, ACodeTypedWithoutItsBlanksLoadsTheTask) {
  Formulario f;
  Abrir(f);
  // The documents are stored before the code is checked because loading the task is what fills the
  // form's list. They go under the padded code; the order given here is the order expected back.
  DocumentosTarea::Grabar(gRutaDocTareas, "   6", {"/manuales/canillas.pdf", "/manuales/sifones.pdf"});
  f.Validar("IdTarea", "6");
  EXPECT_FALSE(f.Error);
  EXPECT_TRUE(f.Existe);
  EXPECT_FALSE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(0).Text(), "   6");
  EXPECT_EQ(f.Texto("Descripcion"), "Reparación de pérdida de agua");
  EXPECT_EQ(f.Texto("lHorasEstimadas"), "1");
  EXPECT_EQ(f.Texto("lMinutosEstimados"), "30");
  EXPECT_EQ(f.Texto("IdTecnico"), "   3");
  EXPECT_EQ(f.Texto("Codigo"), "4102") << "CuentaContable";
  EXPECT_EQ(f.Marcas(), "VN 000000");
  EXPECT_EQ(f.chkFields(0).Value(), ui::vbChecked) << "ModificaValor";
  EXPECT_EQ(f.chkFields(2).Value(), ui::vbUnchecked) << "PideDatosAdic";
  EXPECT_EQ(f.CostoOriginal, Money::FromLong(10500));
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "...");
  EXPECT_EQ(f.Documentos(), (std::vector<std::string>{"/manuales/canillas.pdf", "/manuales/sifones.pdf"}));
  // The detail is enabled and the record set stands on the task's row.
  EXPECT_TRUE(f.TxtFields(1).Enabled());
  EXPECT_TRUE(f.KesBar1.GrabarHabilitado());
  EXPECT_FALSE(f.KesBar1.NuevoHabilitado());
  // The record set stays open after the load, with an updatable lock type. In ADO, optimistic
  // locking leaves the row unlocked while it is only being shown.
  ASSERT_EQ(f.RsTarea->State(), ado::adStateOpen);
  EXPECT_EQ(f.RsTarea->CursorType(), ado::adOpenDynamic);
  EXPECT_EQ(f.RsTarea->LockType(), ado::adLockOptimistic);
  EXPECT_EQ((*f.RsTarea)("IdTarea").Value().Texto(), "   6");

  // Another code typed while a task is shown loads that one.
  f.Validar("IdTarea", "7");
  // There is no CANCELAR between the two codes, so this load must replace everything task 6 left
  // behind. Its two documents must go too, as none are stored for task 7.
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Mantenimiento preventivo de caldera");
  EXPECT_EQ(f.Texto("IdTareaComplementaria"), "   8");
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "Limpieza de quemadores");
  EXPECT_EQ(f.Marcas(), "VN 110000");
  EXPECT_TRUE(f.SSTab1.TabVisible(1)) << "task 7 asks for the additional description";
  EXPECT_TRUE(f.Documentos().empty());
}

// The estimated time, the letters of the areas and the flags as stored.
struct Carga {
  const char* codigo;
  const char* horas;
  const char* minutos;
  // The area letters, one blank, then six flag digits. A task with no areas keeps the blank, so
  // its text starts with it: " 000000".
  const char* marcas;
};

TEST_F(CamposLabores, TheEstimatedTimeAreasAndFlagsLoadAsStored) {
  // The rows are altered before the form opens. They cover stored values that need converting: a
  // NULL time must read as 0 hours and 0 minutes, lower-case 'vn' as "VN", and a NULL flag as 0.
  DemoCon(
      "UPDATE V_TA_LABORES SET HorasEstimadas = NULL, HabilitarPara = 'vn', PIDEkm = NULL, PIDEhs = 1 "
      "WHERE IdTarea = '  10';"
      "UPDATE V_TA_LABORES SET HabilitarPara = NULL, PIDENROEXP = NULL WHERE IdTarea = '   9';");
  Formulario f;
  Abrir(f);
  // One form runs through all the codes, so a value left over from the previous task would show.
  // Task 9, for example, follows task 11 and must drop both its "VT" and its 000111.
  for (const Carga& c : {Carga{"6", "1", "30", "VN 000000"}, Carga{"12", "0", "30", "CVTN 000000"},
                         Carga{"4", "0", "45", "CV 000000"}, Carga{"3", "2", "0", "VN 000100"},
                         Carga{"10", "0", "0", "VN 000110"}, Carga{"11", "1", "0", "VT 000111"},
                         Carga{"9", "1", "0", " 000000"}}) {
    SCOPED_TRACE(c.codigo);
    f.Validar("IdTarea", c.codigo);
    EXPECT_TRUE(f.Existe);
    EXPECT_EQ(f.Texto("lHorasEstimadas"), c.horas);
    EXPECT_EQ(f.Texto("lMinutosEstimados"), c.minutos);
    EXPECT_EQ(f.Marcas(), c.marcas);
  }
}

TEST_F(CamposLabores, AnUnknownCodeStartsANewTaskFromTheSelectedTemplate) {
  // The two rows reach their controls by different routes: the text box is one of the TxtFields
  // array and is told apart by its DATAFIELD, while the check box has no DATAFIELD and is found by
  // its name. The last part of the form key is the template's name, which must be the one selected
  // in CboPlantilla.
  DemoCon(
      "INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR) VALUES "
      "('frmV_TA_Labores@frmV_TA_Labores@General', '', 'TextBox', 'TxtFields', 'Text', 'TasaIVA', '10.5'),"
      "('frmV_TA_Labores@frmV_TA_Labores@General', '', 'CheckBox', 'chkHabNov', 'Value', '', '1');");
  Formulario f;
  Abrir(f);
  // Task 7 is given a document and loaded first, so that there is something to clear. Without it,
  // the empty list expected for the new task would prove nothing.
  DocumentosTarea::Grabar(gRutaDocTareas, "   7", {"/manuales/caldera.pdf"});
  f.Validar("IdTarea", "7");
  ASSERT_EQ(f.Documentos().size(), 1u);
  ASSERT_EQ(f.CboPlantilla.Text(), "General");

  f.Validar("IdTarea", "13");
  EXPECT_FALSE(f.Error);
  EXPECT_TRUE(f.Nuevo);
  EXPECT_FALSE(f.Existe);
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
  for (const char* campo : {"Descripcion", "adicional", "lHorasEstimadas", "ValorCosto", "IdTecnico",
                            "IdTareaComplementaria", "DescripcionAdicional", "Codigo"})
    EXPECT_EQ(f.Texto(campo), "") << campo;
  EXPECT_EQ(f.Texto("TasaIVA"), "10.5") << "from the template";
  // Task 7 showed "VN 110000". The template sets only chkHabNov, which gives the single letter N,
  // and the six flags return to 0.
  EXPECT_EQ(f.Marcas(), "N 000000") << "task 7's flags are gone, the template's stand";
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "...");
  EXPECT_TRUE(f.Documentos().empty());
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
  EXPECT_TRUE(f.TxtFields(1).Enabled());
  EXPECT_TRUE(f.KesBar1.GrabarHabilitado());
  ASSERT_EQ(f.RsTarea->State(), ado::adStateOpen);
  // Open and at the end means that the lookup ran and found no row, which is what makes the task
  // new. A failed lookup must not be taken for this.
  EXPECT_TRUE(f.RsTarea->Eof());
}

TEST_F(CamposLabores, WhileSavingTheCodeIsLookedUpAgainButNothingIsLoadedOrCleared) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  f.Campo("Descripcion").Text("Cambiada");
  // With Grabando set, checking the code refreshes only Existe and Nuevo. A normal load here would
  // overwrite the edited description with the stored one just before it is saved.
  f.Grabando = true;
  f.Validar("IdTarea", "6");
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Cambiada");
  f.Validar("IdTarea", "13");
  EXPECT_TRUE(f.Nuevo);
  EXPECT_FALSE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Cambiada");
  // Code 13 is new, yet task 6's areas and flags remain: the clearing and the template are skipped
  // as well as the load.
  EXPECT_EQ(f.Marcas(), "VN 000000");
}

// Each field's check: the value and the message it gives ("" when accepted).
struct Chequeo {
  const char* dataField;
  const char* texto;
  const char* mensaje;
};

TEST_F(CamposLabores, EachFieldIsCheckedWithItsOwnMessage) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  const char* segundos = "Debe ingresar un valor entre 0 y 60 !!!";
  const char* rango = "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
  const char* noHabilitada = "Alicuota de IVA no habilitada en configuración";
  const char* cuenta = "La cuenta ingresada no es válida.";
  const char* propia = "El código informado para tarea complementaria no puede ser igual al de la tarea actual!!!";
  const char* incorrecta = "El código de tarea complementaria informado es incorrecto!!!";
  // Segundos accepts both ends, 0 and 60, and lets text that is not a number pass without a range
  // check. TasaIVA checks the range before the configuration: 150 gets the range message, while 7
  // is in range but not enabled. An account must match whole, so "41" is refused although 4102
  // exists, and a quote is plain text that matches nothing. The blanks in "  6 " do not hide that
  // it is the current task.
  for (const Chequeo& c : {
           Chequeo{"Segundos", "0", ""}, Chequeo{"Segundos", "60", ""}, Chequeo{"Segundos", "", ""},
           Chequeo{"Segundos", "abc", ""}, Chequeo{"Segundos", "12x", ""}, Chequeo{"Segundos", "61", segundos},
           Chequeo{"Segundos", "-1", segundos},
           Chequeo{"TasaIVA", "", ""}, Chequeo{"TasaIVA", "0", ""}, Chequeo{"TasaIVA", "21", ""},
           Chequeo{"TasaIVA", "10.5", ""}, Chequeo{"TasaIVA", "150", rango}, Chequeo{"TasaIVA", "-5", rango},
           Chequeo{"TasaIVA", "7", noHabilitada},
           Chequeo{"Codigo", "", ""}, Chequeo{"Codigo", "4102", ""}, Chequeo{"Codigo", "41", cuenta},
           Chequeo{"Codigo", "9999", cuenta}, Chequeo{"Codigo", "4102' OR '1'='1", cuenta},
           Chequeo{"IdTareaComplementaria", "  6 ", propia}, Chequeo{"IdTareaComplementaria", "99", incorrecta},
           Chequeo{"IdTareaComplementaria", "O'8", incorrecta},
           Chequeo{"Descripcion", "", " Debe informar la Dscripciónl! "}, Chequeo{"Descripcion", "Algo", ""},
           Chequeo{"IdTarea", "", " Debe informar el Codigo!"},
           Chequeo{"adicional", "", ""}, Chequeo{"ValorCosto", "x", ""}, Chequeo{"DescripcionAdicional", "", ""}})
    Espera(f, c.dataField, c.texto, c.mensaje);
}

TEST_F(CamposLabores, TheComplementaryTaskShowsItsDescription) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  // A valid code comes first so that the label holds a description. The refused code and the empty
  // one must then each put "..." back.
  Espera(f, "IdTareaComplementaria", "8", "");
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "Limpieza de quemadores");
  guion.Responder(vb::OK);
  f.Validar("IdTareaComplementaria", "6");
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "...");
  Espera(f, "IdTareaComplementaria", "", "");
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "...");
}

TEST_F(CamposLabores, ARefusedFieldKeepsTheFocusAndTheHiddenAccountLeavesItAlone) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  // The focus is placed on another field before each check, so finding it on Segundos can only
  // come from the refusal. A refused Codigo leaves it on Descripcion.
  f.Campo("Descripcion").SetFocus();
  Espera(f, "Segundos", "61", "Debe ingresar un valor entre 0 y 60 !!!");
  EXPECT_EQ(f.ActiveControl(), &f.Campo("Segundos"));
  f.Campo("Descripcion").SetFocus();
  Espera(f, "Codigo", "9999", "La cuenta ingresada no es válida.");
  EXPECT_EQ(f.ActiveControl(), &f.Campo("Descripcion"));
}

TEST_F(CamposLabores, AFailureInsideTheCheckIsShownWithoutSettingError) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  // Unlike Segundos, TasaIVA does not let "abc" pass: the check itself fails. The box then has an
  // empty text and the form's usual title, and the focus still goes to the field, but Error stays
  // false.
  guion.Responder(vb::OK);
  f.Validar("TasaIVA", "abc");
  EXPECT_FALSE(f.Error);
  EXPECT_EQ(guion.Ultima().prompt, "");
  EXPECT_EQ(guion.Ultima().titulo, kAviso);
  EXPECT_EQ(f.ActiveControl(), &f.Campo("TasaIVA"));
}

TEST_F(CamposLabores, DatosvalidosStopsAtTheFirstRefusedFieldInIndexOrder) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  // Checking all the fields includes the task code, whose check normally reloads the task.
  // Grabando prevents that, so the wrong values typed below are still there when their turn comes.
  f.Grabando = true;
  EXPECT_TRUE(f.Datosvalidos());
  EXPECT_TRUE(guion.Cajas().empty());

  struct Caso {
    std::vector<std::pair<const char*, const char*>> valores;
    const char* mensaje;
    // Used only to name the case in a failure trace. The message is what shows which field was
    // refused.
    const char* campo;
  };
  for (const Caso& c : {Caso{{{"Descripcion", ""}, {"Segundos", "99"}}, " Debe informar la Dscripciónl! ", "Descripcion"},
                        Caso{{{"Segundos", "99"}, {"Codigo", "41"}}, "Debe ingresar un valor entre 0 y 60 !!!",
                             "Segundos"},
                        Caso{{{"Codigo", "41"}, {"IdTareaComplementaria", "6"}}, "La cuenta ingresada no es válida.",
                             "Codigo"},
                        Caso{{{"IdTareaComplementaria", "6"}}, "El código informado para tarea complementaria no puede "
                                                               "ser igual al de la tarea actual!!!",
                             "IdTareaComplementaria"}}) {
    SCOPED_TRACE(c.campo);
    f.Validar("IdTarea", "6");  // Grabando: looked up again, nothing reloaded
    // Each case starts from values that are accepted: a description and three blanks. Otherwise
    // the wrong value of one case would still be refused in the next and hide the field under
    // test.
    for (const char* campo : {"Descripcion", "Segundos", "Codigo", "IdTareaComplementaria"})
      f.Campo(campo).Text(std::string(campo) == "Descripcion" ? "Reparación" : "");
    for (const auto& [campo, texto] : c.valores) f.Campo(campo).Text(texto);
    size_t antes = guion.Cajas().size();
    guion.Responder(vb::OK);
    EXPECT_FALSE(f.Datosvalidos());
    EXPECT_TRUE(f.Error);
    // Exactly one box, although the first three cases hold two wrong fields. With Descripcion
    // empty and Segundos at 99, only the description's message appears.
    ASSERT_EQ(guion.Cajas().size() - antes, 1u);
    EXPECT_EQ(guion.Ultima().prompt, c.mensaje);
  }
}

TEST_F(CamposLabores, TheAdditionalDescriptionTabFollowsItsBox) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "6");
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
  f.chkFields(2).Value(ui::vbChecked);
  EXPECT_TRUE(f.SSTab1.TabVisible(1));
  f.chkFields(2).Value(ui::vbUnchecked);
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
  // The box is ticked by hand so that the tab is visible before task 1 loads. The load must then
  // hide it, and not merely find it hidden.
  f.chkFields(2).Value(ui::vbChecked);
  f.Validar("IdTarea", "1");
  EXPECT_FALSE(f.SSTab1.TabVisible(1)) << "task 1 asks for no additional description";
  f.Validar("IdTarea", "3");
  EXPECT_TRUE(f.SSTab1.TabVisible(1));
  f.Pulsar("CANCELAR");
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
}

// A lookup that fails is no answer: the form and its flags stay as they were.
TEST_F(CamposLabores, AFailedLookupSetsErrorAndChangesNothing) {
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "7");
  ASSERT_EQ(f.lblDescTareaComp.Caption(), "Limpieza de quemadores");
  for (const char* campo : {"IdTarea", "Codigo", "IdTareaComplementaria"}) {
    SCOPED_TRACE(campo);
    // A failed lookup must behave alike while editing and while saving. In both cases the form
    // must not take it for a missing code and start a new task.
    for (bool grabando : {false, true}) {
      f.Grabando = grabando;
      f.Campo(campo).Text("9");
      size_t antes = guion.Cajas().size();
      // The fault hits the next database call, so it is set after the text is in place and
      // immediately before the check. A query in between would use it up.
      ado::inyector::FallarProxima(kVistaInvalida);
      guion.Responder(vb::Abort);
      f.CampoValida(f.Indice(campo), f.Campo(campo));
      EXPECT_TRUE(f.Error);
      ASSERT_EQ(guion.Cajas().size() - antes, 1u) << "only the data-access object's box";
      EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
      EXPECT_TRUE(f.Existe);
      EXPECT_FALSE(f.Nuevo);
      EXPECT_EQ(f.Texto("Descripcion"), "Mantenimiento preventivo de caldera");
      EXPECT_EQ(f.Marcas(), "VN 110000");
    }
    // Grabando must be off before this reload: while it is set, the "9" left in the field would
    // not be replaced by the stored value and would carry over to the next one.
    f.Grabando = false;
    f.Validar("IdTarea", "7");
  }
}

TEST_F(CamposLabores, AFailedComplementaryDescriptionLeavesTheTaskLoadedWithError) {
  Formulario f;
  Abrir(f);
  // The task's row is found; the lookup of its complementary task's description fails.
  ado::inyector::FallarLlamada(2, kVistaInvalida);
  // Two answers are queued because this failure shows two boxes, whereas a failed lookup of the
  // typed code itself shows one.
  guion.Responder(vb::Abort).Responder(vb::Abort);
  f.Validar("IdTarea", "7");
  EXPECT_EQ(guion.Cajas().size(), 2u);
  EXPECT_TRUE(f.Error);
  // The task's own row was found before the failure, so it counts as existing and its fields stay
  // loaded. Only Error and the "..." label tell that the load was incomplete.
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Mantenimiento preventivo de caldera");
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "...");
}

TEST_F(CamposLabores, TheCodeHandedOverAtStartUpIsOpened) {
  // The command line must be set before the form opens, since opening it is what reads the code.
  // gParametroAdicional keeps it as handed over, "7" without padding.
  SetLineaComando(Linea("7"));
  Formulario f;
  Abrir(f);
  EXPECT_EQ(gParametroAdicional, "7");
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.Texto("Descripcion"), "Mantenimiento preventivo de caldera");
  EXPECT_TRUE(f.TxtFields(1).Enabled());
  EXPECT_TRUE(f.KesBar1.GrabarHabilitado());
}

TEST_F(CamposLabores, AMissingCodeHandedOverAtStartUpStartsThatTask) {
  // Task 55 is not in the demo data, so opening ends as if the code had been typed: a new task
  // with its fields enabled, not an error.
  SetLineaComando(Linea("55"));
  Formulario f;
  Abrir(f);
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(0).Text(), "55");
  EXPECT_TRUE(f.TxtFields(1).Enabled());
}

}  // namespace
