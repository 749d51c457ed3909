// Screen layouts and templates on the demo database, with a sample form that carries every
// kind of control that is saved: a TxtFields array keyed by IdTarea (a later element bound to
// Codigo), a free text box, check boxes in and out of an array, option buttons, a combo,
// CboPlantilla, a three-header list view and a KSDBGRID.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/ksdbgrid.h"
#include "common/ui/listview.h"
#include "records/plantillas.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"
#include "tests/support/otro_puesto.h"

using namespace kes;

namespace {

// Checks that the state of a form's controls can be saved as rows of TA_CONFIG_FORM, put back,
// listed and deleted. A named template has an empty USUARIO and belongs to everyone, while a
// layout is stored under the form's name and the logged-in user. Tests usually fill the sample
// form, save it, change the controls and apply the template, so that a value seen afterwards must
// come from the table; others write or edit rows directly. The failure tests inject an error at a
// counted database call and check that the old rows survive and the operator is told.
constexpr const char* kForm = "frmMuestra";
// Key of the template Verano: the form name twice and then the template name, joined by @.
constexpr const char* kVerano = "frmMuestra@frmMuestra@Verano";

// Members are built in the order declared, and the controls are saved and restored in that order.
// Moving a member therefore changes the expected rows and which controls come before a failing
// one.
class FormMuestra : public ui::Formulario {
 public:
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields", 3};
  ui::TextBox TxtLibre{this, "TxtLibre"};
  ui::ControlArray<ui::CheckBox> chkFields{this, "chkFields", 2};
  ui::CheckBox chkSuelto{this, "chkSuelto"};
  ui::OptionButton optUno{this, "optUno"};
  ui::OptionButton optDos{this, "optDos"};
  ui::ComboBox cboClase{this, "cboClase"};
  ui::ComboBox CboPlantilla{this, "CboPlantilla"};
  ui::ListView ListView1{this, "ListView1"};
  ui::KSDBGRID Grilla{this, "Grilla"};

  explicit FormMuestra(const std::string& nombre = kForm) : Formulario(nombre) {
    // Element 0 is the key field because of this column name, so its text is neither saved nor
    // restored. Codigo would be a key name here too, but on element 2 it is handled as ordinary
    // text.
    TxtFields(0).DataField("IdTarea");
    TxtFields(1).DataField("Descripcion");
    TxtFields(2).DataField("Codigo");
    chkSuelto.DataField("Exento");
    cboClase.DataField("Clase");
    for (const char* item : {"A", "B", "C"}) {
      cboClase.AddItem(item);
      // Both combos get the same items, so a saved index of 2 would be valid in either and a wrong
      // restore into CboPlantilla would show.
      CboPlantilla.AddItem(item);
    }
    Encabezados({"Nombre", "Tipo", "Fecha"});
    Grilla.MsFlexGrid().Cols(3);
  }
  void Encabezados(const std::vector<std::string>& textos) {
    ListView1.ColumnHeaders.Clear();
    // A new header starts at 900, a width no template in these tests stores, so 900 afterwards
    // means the header was left alone.
    for (const auto& t : textos) ListView1.ColumnHeaders.Add(-1, "", t, 900);
  }
  // Looks up by text because tests rebuild the headers in another order. Headers count from 1, and
  // -1 stands for a header that is not there.
  int AnchoDe(const std::string& texto) const {
    for (int i = 1; i <= ListView1.ColumnHeaders.Count(); ++i)
      if (ListView1.ColumnHeaders(i).Text() == texto) return ListView1.ColumnHeaders(i).Width();
    return -1;
  }
};

// TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR.
using Fila = std::tuple<std::string, std::string, std::string, std::string, std::string>;

class Plantillas : public test::BaseDll {
 protected:
  // Read while the fixture is built, before SetUp switches to ANA, so the destructor can put the
  // global user name back for the tests that follow.
  std::string usuarioPrevio_ = gUsuarioLogeado;
  FormMuestra form;

  void SetUp() override {
    Demo("admin", false);
    gUsuarioLogeado = "ANA";
  }
  ~Plantillas() override { gUsuarioLogeado = usuarioPrevio_; }

  static void Ejecutar(const std::string& sql) { gDbDll().gCnn.Execute(sql); }
  static long Filas(const std::string& donde) {
    return Contar(gDbDll(), "SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE " + donde);
  }
  // Rows come in ID order, the order they were written, so comparing vectors checks the sequence
  // as well as the values. An empty user reads a template. The key is pasted in unescaped and may
  // not hold a quote.
  static std::vector<Fila> Leer(const std::string& formulario, const std::string& usuario = "") {
    ado::Recordset rs = gDbDll().gCnn.Execute(
        "SELECT TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR FROM TA_CONFIG_FORM WHERE FORMULARIO = '" +
        formulario + "' AND USUARIO = '" + usuario + "' ORDER BY ID");
    std::vector<Fila> filas;
    for (; !rs.Eof(); rs.MoveNext())
      filas.emplace_back(rs(0).Value().Texto(), rs(1).Value().Texto(), rs(2).Value().Texto(), rs(3).Value().Texto(),
                         rs(4).Value().Texto());
    return filas;
  }
  // Writes a row without going through the save, for values the save would not produce, such as a
  // check box holding "mucho".
  static void Insertar(const std::string& formulario, const std::string& usuario, const Fila& f) {
    Ejecutar("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR) "
             "VALUES ('" + formulario + "', '" + usuario + "', '" + std::get<0>(f) + "', '" + std::get<1>(f) +
             "', '" + std::get<2>(f) + "', '" + std::get<3>(f) + "', '" + std::get<4>(f) + "')");
  }

  // Gives the controls values that differ from their starting state, with a different width per
  // column, so a lost or swapped value shows up. Choosing optDos also leaves optUno off.
  void Llenar() {
    form.TxtFields(0).Text("T001");
    form.TxtFields(1).Text("Pintura");
    form.TxtFields(2).Text("110101");
    form.TxtLibre.Text("libre");
    form.chkFields(0).Value(ui::vbChecked);
    form.chkFields(1).Value(ui::vbGrayed);
    form.chkSuelto.Value(ui::vbChecked);
    form.optDos.Value(true);
    form.cboClase.ListIndex(2);
    form.ListView1.ColumnHeaders(1).Width(1500);
    form.ListView1.ColumnHeaders(2).Width(600);
    form.ListView1.ColumnHeaders(3).Width(1200);
    form.Grilla.PageSize("50");
    form.Grilla.CamposSel("IdTarea,Descripcion");
    form.Grilla.MsFlexGrid().ColWidth(0, 300);
    form.Grilla.MsFlexGrid().ColWidth(1, 1800);
    form.Grilla.MsFlexGrid().ColWidth(2, 750);
  }
  // The save takes the template's name from the text of CboPlantilla, so the text has to be set
  // first.
  void Guardar(const std::string& nombre) {
    form.CboPlantilla.Text(nombre);
    GuardaPlantilla(kForm, form);
  }
  void Aplicar(const std::string& nombre) {
    form.CboPlantilla.Text(nombre);
    AplicaPlantilla(kForm, form);
  }
  std::vector<std::string> Lista() const {
    std::vector<std::string> items;
    for (int i = 0; i < form.CboPlantilla.ListCount(); ++i) items.push_back(form.CboPlantilla.List(i));
    return items;
  }
};

TEST_F(Plantillas, WithoutTemplatesTheListIsGeneralAndApplyingItChangesNothing) {
  CargaPlantillas(kForm, form);
  EXPECT_EQ(Lista(), std::vector<std::string>{"General"});
  EXPECT_EQ(form.CboPlantilla.Text(), "General");

  Llenar();
  AplicaPlantilla(kForm, form);
  EXPECT_EQ(form.TxtFields(1).Text(), "Pintura");
  EXPECT_EQ(form.chkFields(1).Value(), ui::vbGrayed);
  EXPECT_TRUE(form.optDos.Value());
  EXPECT_EQ(form.cboClase.ListIndex(), 2);
  EXPECT_EQ(form.AnchoDe("Nombre"), 1500);
  EXPECT_EQ(form.Grilla.PageSize(), "50");
  EXPECT_EQ(form.CboPlantilla.Text(), "General");
}

TEST_F(Plantillas, TheDemoTemplateIsListedForTheTaskForm) {
  FormMuestra tareas("frmV_TA_Labores");
  CargaPlantillas("frmV_TA_Labores", tareas);
  EXPECT_EQ(tareas.CboPlantilla.ListCount(), 1);
  EXPECT_EQ(tareas.CboPlantilla.List(0), "Instalaciones");
  // General is an item only while the form has no template; here it is just the text shown, and
  // the list holds the one real name.
  EXPECT_EQ(tareas.CboPlantilla.Text(), "General");
}

TEST_F(Plantillas, SavingWritesTheRowsOfEachKindAndListsTheName) {
  Llenar();
  form.Grilla.MsFlexGrid().Col(2);  // the current column is the last: widths are still real
  Guardar("Verano");
  // TxtFields(0), the key field, has no row. DATAFIELD tells rows apart according to the kind: the
  // bound column, the index for the unbound check box array, the control's name for option
  // buttons, the header text for the list view. Grid widths leave it empty and depend on row
  // order.
  std::vector<Fila> esperadas = {
      {"TextBox", "TxtFields", "Text", "Descripcion", "Pintura"},
      {"TextBox", "TxtFields", "Text", "Codigo", "110101"},
      {"TextBox", "TxtLibre", "Text", "", "libre"},
      {"CheckBox", "chkFields", "Value", "0", "1"},
      {"CheckBox", "chkFields", "Value", "1", "2"},
      {"CheckBox", "chkSuelto", "Value", "Exento", "1"},
      {"OptionButton", "optUno", "Value", "optUno", "False"},
      {"OptionButton", "optDos", "Value", "optDos", "True"},
      {"ComboBox", "cboClase", "ListIndex", "Clase", "2"},
      {"ComboBox", "CboPlantilla", "ListIndex", "", "-1"},
      {"ListView", "ListView1", "ColWidth", "Nombre", "1500"},
      {"ListView", "ListView1", "ColWidth", "Tipo", "600"},
      {"ListView", "ListView1", "ColWidth", "Fecha", "1200"},
      {"ListView", "ListView1", "ColPosition", "Nombre", "1"},
      {"ListView", "ListView1", "ColPosition", "Tipo", "2"},
      {"ListView", "ListView1", "ColPosition", "Fecha", "3"},
      {"KSDBGRID", "Grilla", "PageSize", "", "50"},
      {"KSDBGRID", "Grilla", "CamposSel", "", "IdTarea,Descripcion"},
      {"KSDBGRID", "Grilla", "ColWidth", "", "300"},
      {"KSDBGRID", "Grilla", "ColWidth", "", "1800"},
      {"KSDBGRID", "Grilla", "ColWidth", "", "750"},
  };
  EXPECT_EQ(Leer(kVerano), esperadas);
  EXPECT_EQ(Lista(), std::vector<std::string>{"Verano"});
  EXPECT_EQ(form.CboPlantilla.Text(), "Verano");
}

TEST_F(Plantillas, SavingAgainReplacesOnlyThatTemplate) {
  const Fila otra{"TextBox", "TxtLibre", "Text", "", "otra"};
  Insertar("frmMuestra@frmMuestra@Invierno", "", otra);
  Insertar("frmMuestra", "ANA", otra);  // a user's layout of the same form
  Llenar();
  Guardar("Verano");
  // Taken after the first save: an equal count after the second shows that the old rows were
  // replaced, not added to.
  const long filas = Filas("FORMULARIO = '" + std::string(kVerano) + "'");
  form.TxtLibre.Text("cambiado");
  Guardar("Verano");

  EXPECT_EQ(Filas("FORMULARIO = '" + std::string(kVerano) + "'"), filas);
  EXPECT_EQ(Filas("FORMULARIO = '" + std::string(kVerano) + "' AND VALOR = 'libre'"), 0);
  EXPECT_EQ(Leer("frmMuestra@frmMuestra@Invierno"), std::vector<Fila>{otra});
  EXPECT_EQ(Leer("frmMuestra", "ANA"), std::vector<Fila>{otra});
  EXPECT_EQ(Lista(), (std::vector<std::string>{"Invierno", "Verano"}));
}

TEST_F(Plantillas, RoundTripsOfTextsChecksOptionsAndCombos) {
  // The z closing the 3000 characters would be lost if the text were cut anywhere. Outer blanks do
  // not survive the trip: "  con blancos  " returns as "con blancos".
  struct Caso {
    const char* nombre;
    std::string guardado, restaurado;
  } textos[] = {
      {"quote", "D'Angelo \"x\"", "D'Angelo \"x\""},
      {"3000 characters", std::string(2999, 'x') + "z", std::string(2999, 'x') + "z"},
      {"blanks", "  con blancos  ", "con blancos"},
  };
  for (const auto& c : textos) {
    SCOPED_TRACE(c.nombre);
    Llenar();
    form.TxtLibre.Text(c.guardado);
    Guardar("Verano");
    form.TxtLibre.Text("otro");
    Aplicar("Verano");
    EXPECT_EQ(form.TxtLibre.Text(), c.restaurado);
  }

  Llenar();
  Guardar("Verano");
  form.chkFields(1).Value(ui::vbUnchecked);
  form.optUno.Value(true);
  form.cboClase.ListIndex(0);
  Aplicar("Verano");
  EXPECT_EQ(form.chkFields(1).Value(), ui::vbGrayed);
  EXPECT_EQ(form.chkFields(0).Value(), ui::vbChecked);
  EXPECT_TRUE(form.optDos.Value());
  EXPECT_FALSE(form.optUno.Value());
  EXPECT_EQ(form.cboClase.ListIndex(), 2);
  EXPECT_EQ(form.CboPlantilla.Text(), "Verano");

  // A combo saved at 0 or -1 keeps its current choice.
  for (int guardado : {0, -1}) {
    SCOPED_TRACE(guardado);
    form.cboClase.ListIndex(guardado);
    Guardar("Verano");
    form.cboClase.ListIndex(1);
    Aplicar("Verano");
    EXPECT_EQ(form.cboClase.ListIndex(), 1);
  }
}

TEST_F(Plantillas, CboPlantillaIsNeverChangedByARestore) {
  Ejecutar("DELETE FROM TA_CONFIG_FORM");
  Insertar(kVerano, "", {"ComboBox", "CboPlantilla", "ListIndex", "", "2"});
  // This second row shows that the restore did run: cboClase moves to 1, while index 2 of the row
  // above would have turned the shown name into C.
  Insertar(kVerano, "", {"ComboBox", "cboClase", "ListIndex", "Clase", "1"});
  Aplicar("Verano");
  EXPECT_EQ(form.CboPlantilla.Text(), "Verano");
  EXPECT_EQ(form.cboClase.ListIndex(), 1);
}

TEST_F(Plantillas, ColumnWidthsComeBackPerHeaderAndPerGridColumn) {
  Llenar();
  Guardar("Verano");
  // The headers come back in another order, with one the template does not know.
  form.Encabezados({"Fecha", "Nuevo", "Nombre"});
  form.Grilla.MsFlexGrid().Cols(2);
  for (long i = 0; i < 2; ++i) form.Grilla.MsFlexGrid().ColWidth(i, 450);
  Aplicar("Verano");
  // Widths are matched by header text, not position: Nombre, now third, gets its 1500 and Fecha,
  // now first, its 1200. Nuevo has no row and keeps 900. Grid widths go by column number instead.
  EXPECT_EQ(form.AnchoDe("Nombre"), 1500);
  EXPECT_EQ(form.AnchoDe("Fecha"), 1200);
  EXPECT_EQ(form.AnchoDe("Nuevo"), 900);
  EXPECT_EQ(form.ListView1.ColumnHeaders(1).Position(), 1);  // positions are not applied
  EXPECT_EQ(form.Grilla.MsFlexGrid().ColWidth(0), 300);
  EXPECT_EQ(form.Grilla.MsFlexGrid().ColWidth(1), 1800);  // the third saved width has no column

  // A stored width of 0 never hides a column.
  Ejecutar("UPDATE TA_CONFIG_FORM SET VALOR = '0' WHERE PROPIEDAD = 'ColWidth'");
  Aplicar("Verano");
  EXPECT_EQ(form.AnchoDe("Nombre"), 1500);
  EXPECT_EQ(form.Grilla.MsFlexGrid().ColWidth(1), 1800);
}

TEST_F(Plantillas, LayoutsBelongToTheirUserAndFitTheScreen) {
  form.Move(300, 450, 6000, 4500);
  ASSERT_TRUE(GuardaConfigForm(form, "", ""));
  // The form's own four rows, for its position and size, carry the form's name as TIPOOBJETO.
  EXPECT_EQ(Filas("FORMULARIO = 'frmMuestra' AND USUARIO = 'ANA' AND TIPOOBJETO = 'frmMuestra'"), 4);

  form.Move(600, 600, 4500, 3000);
  gUsuarioLogeado = "JUAN";
  RestauraConfigForm(form, "", "");
  EXPECT_EQ(form.Left(), 600);  // ANA's layout is not JUAN's
  EXPECT_EQ(form.Width(), 4500);

  gUsuarioLogeado = "ANA";
  RestauraConfigForm(form, "", "");
  EXPECT_EQ(form.Left(), 300);
  EXPECT_EQ(form.Top(), 450);
  EXPECT_EQ(form.Width(), 6000);
  EXPECT_EQ(form.Height(), 4500);

  // A left edge 1500 past the screen width would put the form out of sight, so it is restored at
  // 0; Top is within range and keeps 450.
  Ejecutar("UPDATE TA_CONFIG_FORM SET VALOR = '" + std::to_string(ui::Screen.Width() + 1500) +
           "' WHERE USUARIO = 'ANA' AND PROPIEDAD = 'Left'");
  RestauraConfigForm(form, "", "");
  EXPECT_EQ(form.Left(), 0);
  EXPECT_EQ(form.Top(), 450);

  // A form with a fixed border keeps its current size: the stored 6000 by 4500 is not applied.
  form.BorderStyle(ui::vbFixedSingle);
  form.Move(300, 450, 4500, 3000);
  RestauraConfigForm(form, "", "");
  EXPECT_EQ(form.Width(), 4500);
  EXPECT_EQ(form.Height(), 3000);
}

TEST_F(Plantillas, AKeyOverAHundredCharactersKeepsOneSetOfRows) {
  // The key is 22 characters of prefix plus these 120, 142 in all, and is stored cut to 100. The
  // delete before a save must use the same cut key; the full one would match nothing and the
  // second save would double the rows.
  const std::string nombre(120, 'n');
  Llenar();
  Guardar(nombre);
  const long filas = Filas("FORMULARIO LIKE 'frmMuestra@frmMuestra@nnn%'");
  ASSERT_GT(filas, 0);
  Guardar(nombre);
  EXPECT_EQ(Filas("FORMULARIO LIKE 'frmMuestra@frmMuestra@nnn%'"), filas);
  EXPECT_EQ(Filas("LENGTH(FORMULARIO) = 100"), filas);
}

TEST_F(Plantillas, AFailureAfterTheDeleteKeepsTheOldTemplateAndTellsTheOperator) {
  Llenar();
  Guardar("Verano");
  const std::vector<Fila> antes = Leer(kVerano);
  form.TxtLibre.Text("cambiado");
  form.CboPlantilla.Text("Verano");
  // Call 1 begins the transaction, 2 deletes, 3 and 4 insert, 5 fails.
  ado::inyector::FallarLlamada(5, {err::EFail, 208, "42S02", "Invalid object name 'TA_CONFIG_FORM'."});
  guion.Responder(vb::OK);
  GuardaPlantilla(kForm, form);

  // The delete and the two inserts that succeeded are rolled back with the failed one, so the
  // template reads exactly as before.
  EXPECT_EQ(Leer(kVerano), antes);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "No se pudo grabar la plantilla Verano\r\nInvalid object name 'TA_CONFIG_FORM'.");
  EXPECT_EQ(guion.Ultima().titulo, "Atención");
  EXPECT_EQ(Lista(), std::vector<std::string>{"Verano"});
}

TEST_F(Plantillas, AConnectionLostInTheMiddleOfASaveIsAFailedSave) {
  Llenar();
  Guardar("Verano");
  const std::vector<Fila> antes = Leer(kVerano);
  form.TxtLibre.Text("cambiado");
  ado::inyector::FallarLlamada(5, Red());  // reconnected and retried outside the transaction
  guion.Responder(vb::OK);
  form.CboPlantilla.Text("Verano");
  GuardaPlantilla(kForm, form);

  ASSERT_EQ(guion.Cajas().size(), 1u);
  // Only the start of the text is compared, because the line after it is the connection's own
  // error description.
  EXPECT_EQ(guion.Ultima().prompt.rfind("No se pudo grabar la plantilla Verano\r\n", 0), 0u);
  std::vector<Fila> despues = Leer(kVerano);
  // The insert retried on the new connection is outside the lost transaction and may stay as an
  // extra row. The count may therefore grow, but the old rows must still come first and unchanged.
  ASSERT_GE(despues.size(), antes.size());
  EXPECT_EQ(std::vector<Fila>(despues.begin(), despues.begin() + static_cast<long>(antes.size())), antes);
}

// Another workstation's read holds the COMMIT past the time-out: that save fails and leaves
// no transaction behind, so the next save lands and stays after the connection closes.
TEST_F(Plantillas, ARefusedCommitFailsThatSaveOnlyAndTheNextOneIsKept) {
  Llenar();
  // A one-second limit keeps the wait for the blocked COMMIT short.
  gDbDll().gCnn.SetCommandTimeout(1);
  const std::string clave = "FORMULARIO = 'frmMuestra' AND USUARIO = 'ANA'";
  {
    // Its read lock lasts until the end of this block; the second save comes after the block
    // because it needs the lock released.
    test::OtroPuesto otro(carpeta.Archivo("EMPRESA.db"));
    ASSERT_EQ(otro.RetenerLectura(), SQLITE_OK);
    std::string descripcion;
    EXPECT_FALSE(GuardaConfigForm(form, "", "", &descripcion));
    EXPECT_NE(descripcion.find("Lock request time out"), std::string::npos) << descripcion;
    EXPECT_EQ(gDbDll().gCnn.NivelTransaccion(), 0);
  }
  EXPECT_TRUE(GuardaConfigForm(form));
  const long filas = Filas(clave);
  EXPECT_GT(filas, 10);
  // Closing the connection discards anything not committed, so an equal count after reopening
  // proves that the second save was really committed.
  gDbDll().gCnn.Close();
  gDbDll().gCnn.Open();
  EXPECT_EQ(Filas(clave), filas);
}

TEST_F(Plantillas, ApplyingAfterANewCodeLeavesTheCode) {
  Llenar();
  Guardar("Verano");
  // Stands for a new code typed before applying a template: T999 must stay, while the emptied
  // Codigo box gets its saved 110101 back.
  form.TxtFields(0).Text("T999");
  form.TxtFields(2).Text("");
  Aplicar("Verano");
  EXPECT_EQ(form.TxtFields(0).Text(), "T999");
  EXPECT_EQ(form.TxtFields(2).Text(), "110101");  // a later Codigo element is restored

  // The key field's test ignores letter case and covers Cuenta and any "ID..." column.
  for (const char* campo : {"codigo", "CUENTA", "idTecnico"}) {
    SCOPED_TRACE(campo);
    form.TxtFields(0).DataField(campo);
    Guardar("Verano");
    EXPECT_EQ(Filas("FORMULARIO = '" + std::string(kVerano) + "' AND NOMBRE = 'TxtFields'"), 2);  // 1 and 2 only
  }
}

TEST_F(Plantillas, ANameWithBlanksOrQuotesIsSavedListedAndDeleted) {
  Llenar();
  // The name is trimmed before it becomes part of the key, so these rows land under kVerano. The
  // delete trims too, which is why it finds them below.
  Guardar(" Verano ");
  Guardar("O'Neil");
  EXPECT_EQ(Lista(), (std::vector<std::string>{"O'Neil", "Verano"}));
  ASSERT_GT(Filas("FORMULARIO = '" + std::string(kVerano) + "'"), 0);

  form.CboPlantilla.Text(" Verano ");
  EliminaPlantilla(kForm, form);
  EXPECT_EQ(Filas("FORMULARIO = '" + std::string(kVerano) + "'"), 0);
  EXPECT_EQ(Lista(), std::vector<std::string>{"O'Neil"});
  EXPECT_EQ(form.CboPlantilla.Text(), "General");

  form.CboPlantilla.Text("O'Neil");
  EliminaPlantilla(kForm, form);
  EXPECT_EQ(Lista(), std::vector<std::string>{"General"});
}

TEST_F(Plantillas, AFailedDeleteTellsTheOperatorAndKeepsTheList) {
  Llenar();
  Guardar("Verano");
  ado::inyector::FallarLlamada(1, {err::EFail, 1205, "40001", "Deadlock victim."});
  guion.Responder(vb::OK);
  form.CboPlantilla.Text("Verano");
  EliminaPlantilla(kForm, form);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "No se pudo eliminar la plantilla Verano\r\nDeadlock victim.");
  EXPECT_EQ(Lista(), std::vector<std::string>{"Verano"});
}

TEST_F(Plantillas, RowsOfUnknownControlsAreIgnoredAndABadValueAbandonsOnlyItsControl) {
  // Controls are restored in creation order: TxtLibre, chkSuelto, optUno, cboClase.
  Ejecutar("DELETE FROM TA_CONFIG_FORM");
  Insertar(kVerano, "", {"TextBox", "TxtFantasma", "Text", "", "nadie"});
  Insertar(kVerano, "", {"TextBox", "TxtLibre", "Text", "", "llega"});
  // "mucho" is not a number, so this control's restore fails and chkSuelto stays unchecked;
  // cboClase, which comes later, is still restored.
  Insertar(kVerano, "", {"CheckBox", "chkSuelto", "Value", "Exento", "mucho"});
  Insertar(kVerano, "", {"ComboBox", "cboClase", "ListIndex", "Clase", "2"});
  Aplicar("Verano");
  EXPECT_EQ(form.TxtLibre.Text(), "llega");
  EXPECT_EQ(form.chkSuelto.Value(), ui::vbUnchecked);
  EXPECT_EQ(form.cboClase.ListIndex(), 2);

  // A second failure ends the restore.
  Insertar(kVerano, "", {"OptionButton", "optUno", "Value", "optUno", "quizas"});
  form.TxtLibre.Text("");
  form.cboClase.ListIndex(0);
  Aplicar("Verano");
  EXPECT_EQ(form.TxtLibre.Text(), "llega");
  // chkSuelto is the first failure and optUno the second, so cboClase is never reached and stays
  // at 0. TxtLibre comes before both and is restored.
  EXPECT_EQ(form.cboClase.ListIndex(), 0);
}

TEST_F(Plantillas, TheNameFilterSavesAndRestoresOneControl) {
  form.Move(300, 450, 6000, 4500);
  Llenar();
  ASSERT_TRUE(GuardaConfigForm(form, "", ""));
  const long todas = Filas("FORMULARIO = 'frmMuestra' AND USUARIO = 'ANA'");

  form.TxtLibre.Text("nuevo");
  form.TxtFields(1).Text("nueva");
  ASSERT_TRUE(GuardaConfigForm(form, "", "TxtLibre"));
  // The filtered save replaces just the rows of TxtLibre, so the total does not change and the
  // rest of the user's layout stays stored.
  EXPECT_EQ(Filas("FORMULARIO = 'frmMuestra' AND USUARIO = 'ANA'"), todas);
  EXPECT_EQ(Filas("USUARIO = 'ANA' AND NOMBRE = 'TxtLibre' AND VALOR = 'nuevo'"), 1);
  EXPECT_EQ(Filas("USUARIO = 'ANA' AND VALOR = 'nueva'"), 0);  // other controls are not written

  form.TxtLibre.Text("");
  // Its stored value is checked, so finding it unchecked after the restore proves that the filter
  // skipped it.
  form.chkSuelto.Value(ui::vbUnchecked);
  form.Move(600, 600);
  RestauraConfigForm(form, "", "TxtLibre");
  EXPECT_EQ(form.TxtLibre.Text(), "nuevo");
  EXPECT_EQ(form.chkSuelto.Value(), ui::vbUnchecked);
  EXPECT_EQ(form.Left(), 300);  // the form's own position whatever the filter
}

}  // namespace
