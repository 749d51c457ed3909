// The service-task form: start-up on the demo database with the run command's line, the
// proposal of the next code, the enabling of the detail, the toolbar and the closing.
#include <QImage>
#include <QTableWidget>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/esquema.h"
#include "common/ui/simular.h"
#include "data/esquema_principal.h"
#include "lookup/instalar.h"
#include "startup/inicio.h"
#include "tasks/frm_v_ta_labores.h"
#include "tasks/quor_trans.h"
#include "tests/startup/base_arranque.h"
#include "tests/support/imagen.h"
#include "tests/support/planilla_grabada.h"

using namespace kes;
using namespace kes::test;
namespace fs = std::filesystem;

namespace {

// tools/demo.sh's parameter line.
constexpr const char* kLineaDemo =
    " ; @server=sqlite; @dbname=EMPRESA; @usuario=admin; @Password=demo; @ParametroAdicional=; KES0@ ; "
    "@UsuarioLogeado = admin; @Caja=1;";

// Compared character by character, so a changed space fails the test. HorasEstimadas holds
// minutes: 90 gives 90 / 60 = 1 and 90 % 60 = 30, shown as 1:30.
constexpr const char* kSentenciaPlanilla =
    "SELECT IdTarea, Descripcion, CONVERT(nvarchar,(HorasEstimadas / 60)) + ':' + "
    "CONVERT(nvarchar,CONVERT(int, HorasEstimadas) % 60) AS [Horas Estimadas],ValorHora , ModificaValor From "
    "V_TA_Labores ORDER BY RTRIM(LTRIM(IDTAREA))";

// The form with its state in view.
struct Formulario : frmV_TA_Labores {
  using frmV_TA_Labores::Borrando;
  using frmV_TA_Labores::CostoOriginal;
  using frmV_TA_Labores::Existe;
  using frmV_TA_Labores::Grabando;
  using frmV_TA_Labores::Nuevo;
  using frmV_TA_Labores::RsTarea;
  using frmV_TA_Labores::TablaActiva;

  // Finds the label by its DataField, so the tests do not depend on its index. The first price's
  // field has no number: 1 gives ValorHora, 3 gives ValorHora3.
  ui::Label& Titulo(int n) {
    return lblLabels(ui::gAyudaControles().IndicePorCampo(n == 1 ? "ValorHora" : "ValorHora" + std::to_string(n),
                                                          lblLabels));
  }
  ui::CheckBox& Exento() { return chkFields(1); }
  // Goes through the button, so a disabled one does nothing; calling KesBar1.click raises the
  // event whatever the button's state.
  void Pulsar(const std::string& clave) { ui::ClicBoton(KesBar1.Buttons(clave)); }
};

// Sets up, before any form exists, the process-wide state that the form reads when it loads:
// program name, lookups, schema and command line. A test that needs other data calls Demo first,
// then Abrir, then acts through the toolbar or the fields; guion answers the message boxes and
// salidas collects the exit codes.
class FormLabores : public BaseArranque {
 protected:
  FormLabores() {
    programa::SetNombre("V_TA_LABORES");
    InstalarConsultas();
    InstalarEsquemaPrincipal();
    // The form's connection takes its server, database and user from this line, so it must be in
    // place before Abrir.
    SetLineaComando(kLineaDemo);
    QuorTrans::ConectadoSAT = false;
  }
  // These settings are global and outlive the fixture; left in place they would reach the next
  // test in the same process.
  ~FormLabores() override {
    SetLineaComando("");
    ui::LiberarAyudaControles();
    ui::SetServicioEsquema(nullptr);
    ui::LiberarExportaPlanilla();
    QuorTrans::ConectadoSAT = false;
  }

  // The demo database with extra statements run after its seed.
  void Demo(const std::string& extra) {
    // The order matters: the tables, then the demo rows, then the extra statements, which change
    // or delete those rows.
    std::vector<std::string> scripts{(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                     (CarpetaFuentes() / "db" / "demo.sql").string()};
    scripts.push_back(carpeta.Archivo("extra.sql"));
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the scripts are run.
    std::ofstream(scripts.back()) << extra;
    // The file's name matches the @dbname of the command line, and the call belongs before Abrir,
    // which connects to it.
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"), scripts);
  }

  // Loads and shows the form, as the program's main does.
  static void Abrir(Formulario& f) {
    f.Show();
    // A failed ASSERT leaves this function but not the test that called it.
    ASSERT_TRUE(gDbDll().gOpenFlag);
  }

  // The program ended once, with the record set released and the exit time in the access log.
  void Terminado(Formulario& f) {
    // One element means that the program ended once, and its value is the exit code 0; a second
    // exit would add another element.
    EXPECT_EQ(salidas, std::vector<int>{0});
    EXPECT_FALSE(f.RsTarea);
    std::vector<std::string> fila = FilaAcceso();
    // FilaAcceso returns an empty vector when the row is missing, so the size is checked before
    // fila[2] is read.
    ASSERT_EQ(fila.size(), 3u);
    EXPECT_NE(fila[2], "<null>") << "EGRESO";
  }

  // This run's access-log row, read on a connection of its own (the exit releases gDbDll).
  std::vector<std::string> FilaAcceso() {
    DB_Dll v;
    Credenciales(v, "EMPRESA");
    v.OpenServerADODB(false, ado::adUseClient, "", false, false);
    ado::Recordset rs = v.gCnn.Execute("SELECT Formulario, Tarea, EGRESO FROM Control_Acceso WHERE ID = " +
                                       std::to_string(gIdControlAcceso));
    std::vector<std::string> fila;
    // With no row the vector stays empty, which the callers' check for three values catches. A
    // null is written as "<null>" to tell it from an empty text.
    if (!rs.Eof())
      for (int i = 0; i < 3; ++i) fila.push_back(rs(i).Value().IsNull() ? "<null>" : rs(i).Value().Texto());
    rs.Close();
    return fila;
  }
};

TEST_F(FormLabores, StartsOnTheDemoDatabaseWithTheRunCommandsLine) {
  Formulario f;
  Abrir(f);
  EXPECT_TRUE(salidas.empty());
  EXPECT_EQ(f.Caption(), "Carga de Tareas");
  EXPECT_EQ(f.BorderStyle(), ui::vbFixedSingle);
  EXPECT_FALSE(f.MinButton());
  EXPECT_FALSE(f.MaxButton());
  EXPECT_TRUE(f.KeyPreview());

  // The greatest demo code is 12; the proposal is selected so typing replaces it.
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
  EXPECT_EQ(f.TxtFields(0).SelStart(), 0);
  // Two characters from position 0 cover the whole "13".
  EXPECT_EQ(f.TxtFields(0).SelLength(), 2);
  std::vector<std::string> titulos;
  for (int n = 1; n <= 8; ++n) titulos.push_back(f.Titulo(n).Caption());
  EXPECT_EQ(titulos, (std::vector<std::string>{"Lista", "Mayorista", "Minorista", "Distribuidor", "Gremio", "Contado",
                                               "Tarjeta", "Especial"}));

  // Idle: the detail disabled, the proposal in the code field, the hint with the configured rate.
  EXPECT_FALSE(f.Nuevo || f.Existe || f.Borrando || f.Grabando);
  EXPECT_EQ(f.TablaActiva, "V_TA_Labores");
  ASSERT_TRUE(f.RsTarea);
  EXPECT_EQ(f.RsTarea->State(), ado::adStateOpen);
  EXPECT_EQ(f.RsTarea->RecordCount(), 12);
  EXPECT_EQ(f.CostoOriginal, Money());
  EXPECT_TRUE(f.Exento().Visible()) << "the demo uses exempt tasks";
  EXPECT_EQ(f.lBLIVA.Caption(), "Si no se informa una Alicuota, se tomará la informada en configuración: 21");
  EXPECT_EQ(f.lblDescTareaComp.Caption(), "...");
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  ASSERT_EQ(f.ListView1.ColumnHeaders.Count(), 1);
  EXPECT_EQ(f.ListView1.ColumnHeaders(1).Text(), "Archivo Relacionado");
  EXPECT_EQ(f.ListView1.ColumnHeaders(1).Width(), f.ListView1.Width() - 60);
  // The template list: the demo's one template, "General" selected.
  std::vector<std::string> plantillas;
  for (int i = 0; i < f.CboPlantilla.ListCount(); ++i) plantillas.push_back(f.CboPlantilla.List(i));
  EXPECT_EQ(plantillas, std::vector<std::string>{"Instalaciones"});
  // "General" is the combo's text and not one of its entries, so it does not appear in the list
  // checked above.
  EXPECT_EQ(f.CboPlantilla.Text(), "General");
  // Index 10 is Codigo, the account; its caption and its description are hidden along with it.
  EXPECT_FALSE(f.TxtFields(10).Visible());
  EXPECT_FALSE(f.lblLabels(10).Visible());
  EXPECT_FALSE(f.lblDesc(2).Visible());
  EXPECT_EQ(f.sbStatusBar.Panels("SERVER").Text(), "Srv: sqlite");
  EXPECT_EQ(f.sbStatusBar.Panels("BASEDEDATOS").Text(), "Db: EMPRESA");
  EXPECT_EQ(f.sbStatusBar.Panels("USUARIO").Text(), "Uid: admin");

  // The access log names the program and its menu task.
  std::vector<std::string> fila = FilaAcceso();
  ASSERT_EQ(fila.size(), 3u);
  EXPECT_EQ(fila[0], "V_TA_LABORES");
  EXPECT_TRUE(IgualSinCaso(fila[1], "Carga de Tareas")) << fila[1];
  // The exit time stays null while the program runs; Terminado checks that closing fills it.
  EXPECT_EQ(fila[2], "<null>");

  fs::path png = RutaImagen("frmV_TA_Labores.png");
  // An image left by an earlier run would let the checks below pass without anything having been
  // saved.
  fs::remove(png);
  ASSERT_TRUE(ui::GuardarImagen(f, png.string()));
  QImage img(QString::fromStdString(png.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(UnSoloColor(img)) << "nothing was drawn";
}

TEST_F(FormLabores, EveryControlOfTheFormIsThere) {
  // Not shown, so no database is opened: what is checked here is how the controls stand once the
  // form is constructed.
  Formulario f;
  struct Campo {
    int indice;
    const char* dataField;
    const char* tag;
    int maxLength;
  };
  for (const Campo& c : {Campo{0, "IdTarea", "V_TA_LABORES", 4}, Campo{1, "Descripcion", "", 0},
                         Campo{5, "IdTecnico", "V_TA_Tecnicos", 0}, Campo{7, "DescripcionAdicional", "", 3000},
                         Campo{10, "Codigo", "MA_CUENTAS", 0}, Campo{18, "adicional", "", 50},
                         Campo{19, "IdTareaComplementaria", "V_TA_LABORES", 4}}) {
    EXPECT_EQ(f.TxtFields(c.indice).DataField(), c.dataField);
    EXPECT_EQ(f.TxtFields(c.indice).Tag(), c.tag) << c.indice;
    // 0 in the table means that the length is not checked for that field, not that it must be 0.
    if (c.maxLength) {
      EXPECT_EQ(f.TxtFields(c.indice).MaxLength(), c.maxLength) << c.indice;
    }
  }
  EXPECT_EQ(f.TxtFields.LBound(), 0);
  EXPECT_EQ(f.TxtFields.UBound(), 19);
  // With bounds 0 and 19, a count of 20 means that the array has no gaps, so an index in that
  // range can be used without asking whether it exists.
  EXPECT_EQ(f.TxtFields.Count(), 20);
  EXPECT_TRUE(f.TxtFields(7).MultiLine());
  // Every caption carries its field's DataField.
  for (ui::Label& l : f.lblLabels) EXPECT_EQ(l.DataField(), f.TxtFields(l.Index()).DataField());
  EXPECT_EQ(f.lblLabels(0).Caption(), "Código Tarea:");
  EXPECT_EQ(f.lblLabels(19).Caption(), "Tarea Complementaria:");
  EXPECT_EQ(f.lblDesc(1).DataField(), "IdTecnico");
  EXPECT_EQ(f.lblDesc(1).Tag(), "nombre");
  EXPECT_EQ(f.lblDesc(2).DataField(), "Codigo");
  EXPECT_EQ(f.lblDesc(2).Tag(), "Descripcion");

  std::vector<std::string> marcas;
  for (ui::CheckBox& k : f.chkFields) marcas.push_back(k.DataField() + "=" + k.Caption());
  EXPECT_EQ(marcas, (std::vector<std::string>{"ModificaValor=Permite Modificar el Valor", "Exento=Es exento de IVA",
                                              "PideDatosAdic=Requiere descripción adicional"}));
  EXPECT_EQ(f.chkHabNov.Caption(), "Habilitar para Novedades / Tareas");
  EXPECT_EQ(f.ChkPideKM.Caption(), "Pide Kilometros Actuales");

  std::vector<std::string> tabs;
  for (int i = 0; i < f.SSTab1.Tabs(); ++i) tabs.push_back(f.SSTab1.TabCaption(i));
  EXPECT_EQ(tabs, (std::vector<std::string>{"Carga de Datos", "Descripción Adicional", "Archivos Relacionados"}));
  EXPECT_EQ(f.TbarDoc.Buttons.Count(), 3);
  EXPECT_EQ(f.TbarDoc.Buttons(3).ToolTipText(), "Ejecutar Documento");
  EXPECT_GE(f.ImageList1.ListImages.Count(), 5);
  ui::Button& plantillas = f.TbarPlantilla.Buttons(1);
  EXPECT_EQ(plantillas.Caption(), "Plantillas  ");
  EXPECT_EQ(plantillas.ToolTipText(), "Selector de Plantillas");
  EXPECT_EQ(plantillas.ButtonMenus.Count(), 3);
  EXPECT_EQ(plantillas.ButtonMenus(3).Key(), "Eliminar");
  std::vector<std::string> paneles;
  for (int i = 1; i <= f.sbStatusBar.Panels.Count(); ++i) paneles.push_back(f.sbStatusBar.Panels(i).Key());
  EXPECT_EQ(paneles, (std::vector<std::string>{"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"}));
}

// The next code and the captions on small databases.
struct Propuesta {
  // Also used as the test's name, so it must be unique and hold just letters, digits and
  // underscores, as GoogleTest requires.
  const char* caso;
  // SQL run after the demo's rows are in place.
  const char* extra;
  const char* codigo;
  // The third price's caption: the configured class name, or the form's own text when there is
  // none.
  const char* titulo3;
  // Whether the box for exempt tasks is visible.
  bool exento;
};

// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const Propuesta& p, std::ostream* os) { *os << p.caso; }

class ProponeCodigo : public FormLabores, public ::testing::WithParamInterface<Propuesta> {};

TEST_P(ProponeCodigo, FromTheGreatestShortCode) {
  const Propuesta& c = GetParam();
  // Has to come before the form opens, because the proposal and the captions are worked out during
  // the load.
  Demo(c.extra);
  Formulario f;
  Abrir(f);
  EXPECT_EQ(f.TxtFields(0).Text(), c.codigo);
  EXPECT_EQ(f.Titulo(3).Caption(), c.titulo3);
  // Stays the same in all the cases: taking away the name of class 3 must not disturb its
  // neighbour.
  EXPECT_EQ(f.Titulo(4).Caption(), "Distribuidor");
  EXPECT_EQ(f.Exento().Visible(), c.exento);
}

constexpr const char* kSinTareas = "DELETE FROM V_TA_LABORES;";

// The proposal is the greatest short code plus one: no tasks give 1, and 99 with 7 gives 100.
// Four-digit codes are not counted, so 999 beside 1000 gives 1000. A class name that is missing or
// blank leaves the caption "Valor Hora 3:". The exempt box is hidden by the value No, while a
// missing key leaves it visible.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProponeCodigo,
    ::testing::Values(
        Propuesta{"VistaVacia", kSinTareas, "1", "Minorista", true},
        Propuesta{"Hasta99", "DELETE FROM V_TA_LABORES; INSERT INTO V_TA_LABORES (IdTarea) VALUES ('  99'), ('   7');",
                  "100", "Minorista", true},
        Propuesta{"Hasta999ConTarea1000",
                  "DELETE FROM V_TA_LABORES; INSERT INTO V_TA_LABORES (IdTarea) VALUES (' 999'), ('1000');", "1000",
                  "Minorista", true},
        Propuesta{"SinNombreDeClase3", "DELETE FROM TA_CONFIGURACION WHERE Clave = 'NOM_PCLASE3';", "13",
                  "Valor Hora 3:", true},
        Propuesta{"NombreDeClase3EnBlanco", "UPDATE TA_CONFIGURACION SET Valor = '  ' WHERE Clave = 'NOM_PCLASE3';",
                  "13", "Valor Hora 3:", true},
        Propuesta{"SinExentas", "UPDATE TA_CONFIGURACION SET Valor = 'No' WHERE Clave = 'USATAREASEXENTAS';", "13",
                  "Minorista", false},
        Propuesta{"SinClaveDeExentas", "DELETE FROM TA_CONFIGURACION WHERE Clave = 'USATAREASEXENTAS';", "13",
                  "Minorista", true}),
    [](const ::testing::TestParamInfo<Propuesta>& i) { return std::string(i.param.caso); });

TEST_F(FormLabores, DetalleOnEnablesTheEditingKeysAndTheDetailTheOtherWayRound) {
  Formulario f;
  Abrir(f);
  // The argument reads the other way round from its name: true enables the detail and the editing
  // keys, and disables NUEVO and PLANILLA. The sequence crosses the change in both directions.
  for (bool Off : {true, false, true}) {
    SCOPED_TRACE(Off ? "DetalleOn(True)" : "DetalleOn(False)");
    f.DetalleOn(Off);
    EXPECT_EQ(f.KesBar1.NuevoHabilitado(), !Off);
    for (const char* k : {"BORRAR", "GRABAR", "CANCELAR"}) EXPECT_EQ(f.KesBar1.Habilitado(k), Off) << k;
    EXPECT_EQ(f.KesBar1.PlanillaHabilitado(), !Off);
    EXPECT_FALSE(f.KesBar1.ReporteHabilitado());
    EXPECT_TRUE(f.KesBar1.CerrarHabilitado());
    EXPECT_EQ(f.SSTab1.TabEnabled(2), Off);
    // The code field, index 0, stays enabled in both states, so a code can be typed while the rest
    // of the detail is off.
    for (ui::TextBox& t : f.TxtFields) EXPECT_EQ(t.Enabled(), t.Index() == 0 || Off) << t.Index();
    for (ui::CheckBox& k : f.chkFields) EXPECT_EQ(k.Enabled(), Off) << k.Index();
    for (ui::CheckBox* k : {&f.chkHabCompras, &f.chkHabVentas, &f.chkHabTrans, &f.chkHabNov})
      EXPECT_EQ(k->Enabled(), Off) << k->Name();
    // DetalleOn leaves these boxes alone; they are enabled in both states.
    for (ui::CheckBox* k :
         {&f.chkFhPresentacion, &f.chkFhEmision, &f.chkNroExp, &f.chkFhEntrega, &f.ChkPideHs, &f.ChkPideKM})
      EXPECT_TRUE(k->Enabled()) << k->Name();
  }
}

TEST_F(FormLabores, NuevoAndCancelarClearTheFormAndProposeTheCodeAgain) {
  Formulario f;
  Abrir(f);
  f.TxtFields(0).Text("4");
  f.TxtFields(1).Text("Algo escrito");
  f.chkHabVentas.Value(ui::vbChecked);
  // The flags are set by hand, without loading a task, to see that NUEVO clears leftovers from
  // whatever came before.
  f.Existe = true;
  f.Borrando = true;
  f.CostoOriginal = Money::FromLong(10500);
  std::string tag = "nuevo";  // the key is compared without regard to letter case
  f.KesBar1.click(tag);
  EXPECT_TRUE(f.Nuevo);
  EXPECT_FALSE(f.Existe || f.Borrando);
  EXPECT_EQ(f.CostoOriginal, Money()) << "the cost of the task loaded before is forgotten";
  // Nothing was saved, so the greatest code is still 12 and the typed 4 gives way to 13 again.
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
  EXPECT_EQ(f.TxtFields(1).Text(), "");
  EXPECT_EQ(f.chkHabVentas.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));
  EXPECT_EQ(f.TxtFields(0).SelLength(), 2);

  // While the detail is enabled NUEVO is dead; CANCELAR clears.
  f.DetalleOn(true);
  f.TxtFields(1).Text("Otra cosa");
  // Set as if a save were under way, so that CANCELAR has this flag to clear as well.
  f.Grabando = true;
  f.Pulsar("NUEVO");
  // The text survives because the disabled button did not pass the click on; had NUEVO run, the
  // field would be empty.
  EXPECT_EQ(f.TxtFields(1).Text(), "Otra cosa");
  f.Pulsar("CANCELAR");
  EXPECT_FALSE(f.Grabando || f.Nuevo || f.Existe || f.Borrando);
  EXPECT_EQ(f.TxtFields(1).Text(), "");
  EXPECT_TRUE(f.KesBar1.NuevoHabilitado());
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));

  // REPORTE and keys the form does not know change nothing.
  f.TxtFields(1).Text("Queda");
  // Raised directly, because REPORTE is disabled and a click on its button would not reach the
  // handler.
  for (std::string otra : {std::string("REPORTE"), std::string("OTRA")}) f.KesBar1.click(otra);
  EXPECT_EQ(f.TxtFields(1).Text(), "Queda");
}

TEST_F(FormLabores, PlanillaHandsTheTaskStatementToTheViewer) {
  Formulario f;
  Abrir(f);
  // Must exist before the click: it takes the viewer's place and records the statement, connection
  // string and title that the form hands over, without opening a window.
  PlanillaGrabada planilla;
  f.Pulsar("PLANILLA");
  ASSERT_EQ(planilla.vistas.size(), 1u);
  EXPECT_EQ(planilla.vistas[0].fuente, kSentenciaPlanilla);
  EXPECT_EQ(planilla.vistas[0].cadena, gDbDll().gConnString);
  EXPECT_EQ(planilla.vistas[0].titulo, "Planilla de datos de Tareas");
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
}

TEST_F(FormLabores, PlanillaOnTheRealViewerShowsTheTwelveTasks) {
  Formulario f;
  Abrir(f);
  ui::VisorPlanillaQt visor;
  ui::ServicioPlanilla* previo = ui::SetServicioPlanilla(&visor);
  f.Pulsar("PLANILLA");
  // The service is a global pointer to a local object. It is put back right after the click,
  // before any ASSERT can leave the test and let the pointer outlive visor.
  ui::SetServicioPlanilla(previo);
  ASSERT_EQ(visor.Ventanas().size(), 1u);
  EXPECT_EQ(visor.Ventanas()[0]->windowTitle().toStdString(), "Planilla de datos de Tareas");
  auto* t = visor.Ventanas()[0]->findChild<QTableWidget*>();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rowCount(), 12);
  std::string horas6;
  // The row is looked up by its code, since the statement sorts the trimmed codes as text, which
  // puts 10 before 6. If the task were missing, horas6 would stay empty and fail the comparison.
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->item(r, 0)->text().trimmed() == "6") horas6 = t->item(r, 2)->text().toStdString();
  // The task's 90 minutes, as the statement formats them.
  EXPECT_EQ(horas6, "1:30");
  visor.CerrarTodas();
}

TEST_F(FormLabores, AFailedQueryOnTheViewerIsShownAndTheFormGoesOn) {
  Formulario f;
  Abrir(f);
  ui::VisorPlanillaQt visor;
  ui::ServicioPlanilla* previo = ui::SetServicioPlanilla(&visor);
  // Armed after the form has opened, so the failure falls on the viewer's query and not on the
  // load.
  ado::inyector::FallarProxima({-2147217865, 208, "42S02", "Invalid object name 'V_TA_Labores'."});
  guion.Responder(vb::Ignore);
  f.Pulsar("PLANILLA");
  ui::SetServicioPlanilla(previo);
  // The statement ran on the main connection, whose error dialog reported the failure.
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("AbrirRecordset"), std::string::npos) << guion.Ultima().titulo;
  EXPECT_NE(guion.Ultima().prompt.find("Invalid object name"), std::string::npos);
  EXPECT_TRUE(visor.Ventanas().empty());
  // The toolbar must still answer after the failure, and the proposal must still be found.
  f.Pulsar("NUEVO");
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(0).Text(), "13");
}

TEST_F(FormLabores, AFailingToolbarActionGoesToTheErrorDialogUnderTheHandlersName) {
  struct Caso {
    // How many calls to the viewer fail before one succeeds.
    int fallas;
    std::vector<int> respuestas;
    // Calls expected in all. One failure answered with Retry makes two, the second of which
    // succeeds; two failures answered with Retry and Abort also make two, but the action is given
    // up; Ignore or Abort at the first failure makes one.
    size_t llamadas;
  };
  // Retry runs the action again; any other answer ends it.
  for (const Caso& c : {Caso{1, {vb::Retry}, 2}, Caso{2, {vb::Retry, vb::Abort}, 2}, Caso{1, {vb::Ignore}, 1},
                        Caso{1, {vb::Abort}, 1}}) {
    Formulario f;
    Abrir(f);
    PlanillaGrabada planilla;
    planilla.fallas = c.fallas;
    for (int r : c.respuestas) guion.Responder(r);
    // guion is shared by the cases, so the boxes of this one are counted from here; there must be
    // as many as answers.
    size_t antes = guion.Cajas().size();
    f.Pulsar("PLANILLA");
    EXPECT_EQ(planilla.vistas.size(), c.llamadas);
    ASSERT_EQ(guion.Cajas().size() - antes, c.respuestas.size());
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - KesBar1_click");
    EXPECT_NE(guion.Ultima().prompt.find("Invalid object name"), std::string::npos);
    f.Pulsar("NUEVO");
    EXPECT_TRUE(f.Nuevo);
    EXPECT_EQ(f.TxtFields(0).Text(), "13");
  }
}

TEST_F(FormLabores, AFailureInInicializaIsShownAndAnsweredStepByStep) {
  Formulario f;
  Abrir(f);
  // Closed before the table goes, so that the form does not keep a record set open on it.
  gDbDll().CierraRecordset(*f.RsTarea);
  gDbDll().gCnn.Execute("DROP TABLE V_TA_LABORES");
  // The record set's own dialog first, then the proposal fails in Inicializa's handler:
  // going on runs the last step, which leaves the list with its one column; Abort leaves
  // the procedure before it.
  struct Caso {
    int respuesta;
    int columnas;
  };
  for (const Caso& c : {Caso{vb::Ignore, 1}, Caso{vb::Abort, 2}}) {
    // The extra column shows whether the last step ran: it starts with two, and Inicializa brings
    // them back to one if it gets that far. The first case ends with one, so adding another gives
    // the second case its two as well.
    f.ListView1.ColumnHeaders.Add(-1, "", "Otra");
    size_t antes = guion.Cajas().size();
    // The first answer is for the record set's dialog and the second for Inicializa's own, the one
    // that decides how the procedure goes on.
    guion.Responder(vb::Abort).Responder(c.respuesta);
    f.Inicializa();
    ASSERT_EQ(guion.Cajas().size() - antes, 2u);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - Inicializa");
    EXPECT_EQ(f.ListView1.ColumnHeaders.Count(), c.columnas);
  }
}

TEST_F(FormLabores, CerrarWritesTheExitAndEndsTheProgram) {
  Formulario f;
  Abrir(f);
  // The end of the program arrives as an exception instead of ending the process, so the test can
  // go on to check what was left behind.
  EXPECT_THROW(f.Pulsar("CERRAR"), programa::ProgramaTerminado);
  EXPECT_FALSE(f.Ventana()->isVisible());
  Terminado(f);
}

TEST_F(FormLabores, TheCloseBoxWritesTheExitAndEndsTheProgram) {
  Formulario f;
  Abrir(f);
  f.Ventana()->close();
  // An exception must not cross Qt's event handling, so the one raised during close() is kept and
  // thrown again here, outside it. Without this call the test would not see the program end.
  EXPECT_THROW(ui::detail::RelanzarPendiente(), programa::ProgramaTerminado);
  Terminado(f);
}

}  // namespace
