// The master-tables form: start-up on the demo database from the parameter line, the table
// catalogue in the tree and the combo, the proposal of codes, the enabling of the detail, the
// toolbar and the end of the program.
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ado/backend.h"
#include "tests/support/motor_espia.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

using Tablas = BaseTablas;

// With no table named, start-up opens row 0 of the catalogue. The test reads the result at every
// place it shows: status bar, tree, combo, record set, edit flags, configuration and access log.
TEST_F(Tablas, StartsOnBancosWithTheCatalogueInTheTreeAndTheCombo) {
  Formulario f;
  Abrir(f);
  EXPECT_TRUE(salidas.empty());
  EXPECT_EQ(f.Caption(), "MotivoParaDiferencias ");
  EXPECT_EQ(f.BorderStyle(), ui::vbFixedSingle);
  EXPECT_FALSE(f.MaxButton());
  EXPECT_TRUE(f.KeyPreview());
  std::vector<std::string> paneles;
  // Panels are counted from 1, unlike the combo rows and the field array, which start at 0.
  for (int i = 1; i <= f.sbStatusBar.Panels.Count(); ++i) paneles.push_back(f.sbStatusBar.Panels(i).Key());
  EXPECT_EQ(paneles, (std::vector<std::string>{"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"}));
  EXPECT_EQ(f.sbStatusBar.Panels("SERVER").Text(), "Srv: sqlite");
  EXPECT_EQ(f.sbStatusBar.Panels("BASEDEDATOS").Text(), "Db: EMPRESA");

  // The root and one node per row; the combo lists the captions in catalogue order.
  ASSERT_EQ(f.TreeView1.Nodes.Count(), 29);
  // The root's key is "D"; the table nodes checked here are keyed by table name, which is how
  // other tests reach them.
  EXPECT_EQ(f.TreeView1.Nodes("D").Text(), "Tablas");
  EXPECT_TRUE(f.TreeView1.Nodes("D").Expanded());
  EXPECT_EQ(f.TreeView1.Nodes("D").Children(), 28);
  EXPECT_EQ(f.TreeView1.Nodes("V_TA_UnidadNegocio").Text(), "Unidades de Negocio");
  ASSERT_EQ(f.CmbTablas.ListCount(), 28);
  // A combo row and its catalogue row share the same index, so the row numbers passed to Elegir in
  // these tests are catalogue positions.
  for (int i = 0; i < 28; ++i) EXPECT_EQ(f.CmbTablas.List(i), f.CatalogoTablas[static_cast<size_t>(i)].Titulo);
  EXPECT_EQ(f.CmbTablas.List(21), "Rubros");

  // Bancos open, idle, with the next code proposed.
  EXPECT_EQ(f.CmbTablas.ListIndex(), 0);
  EXPECT_EQ(f.TablaActiva, "V_TA_Bancos");
  EXPECT_EQ(f.CampoClave, "IDBanco");
  EXPECT_EQ(f.TxtFields(0).DataField(), "IDBanco");
  ASSERT_TRUE(f.RsTabla);
  EXPECT_EQ(f.RsTabla->State(), ado::adStateOpen);
  EXPECT_EQ(f.RsTabla->RecordCount(), 7);
  // The proposal is the greatest code plus one, not the row count plus one: Bancos has 7 rows, but
  // its greatest code is 285, so 286 is proposed.
  EXPECT_EQ(f.Codigo(), "286");
  EXPECT_EQ(f.TxtFields(1).Text(), "");
  EXPECT_FALSE(f.Nuevo || f.Existe || f.Borrando || f.Grabando);
  EXPECT_TRUE(f.KesBar1.NuevoHabilitado());
  EXPECT_FALSE(f.KesBar1.GrabarHabilitado());
  EXPECT_TRUE(f.KesBar1.ReporteHabilitado());

  // The picture folder is stored when missing; the account and the connections file are kept.
  EXPECT_EQ(f.CarpetaImagenes, "Imagenes\\ImagenesWeb\\");
  EXPECT_EQ(Consulta("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'RUTAIMAGENES'"),
            std::vector<std::string>{"Imagenes\\ImagenesWeb\\"});
  EXPECT_EQ(f.CuentaCtroDist, "5204");
  EXPECT_EQ(f.RutaBases, programa::Carpeta() + "/BASES.TXT");
  EXPECT_EQ(f.CmbEmpresas.ListCount(), 0) << "no connections file";

  // The access log names the program and its menu task, without an exit yet.
  std::vector<std::string> fila = FilaAcceso();
  ASSERT_EQ(fila.size(), 2u);
  EXPECT_EQ(fila[0], "V_TA_CATALOGOS");
  EXPECT_EQ(fila[1], "<null>");

  fs::path png = fs::path(KES_BINARY_DIR) / "png" / "frmTablas.png";
  ASSERT_TRUE(ui::GuardarImagen(f, png.string()));
  // The size limit catches a picture file that was created but holds next to nothing.
  EXPECT_GT(fs::file_size(png), 1000u);
}

// The start table from the parameter line.
struct Inicio {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* caso;
  const char* parametro;
  // SQL run on the demo database before the form opens; empty when the case needs no change.
  const char* extra;
  // Expected position in the combo, counted from 0.
  int fila;
  const char* tabla;
  const char* titulo;
  // Expected proposal after start-up, which is the greatest stored code plus one.
  const char* codigo;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const Inicio& c, std::ostream* os) { *os << c.caso; }

class TablaInicial : public BaseTablas, public ::testing::WithParamInterface<Inicio> {};

TEST_P(TablaInicial, IsTheCatalogueRowTheParameterNames) {
  const Inicio& c = GetParam();
  // The extra SQL has to run before Abrir, because the renamed Rubros title must already be in the
  // configuration when start-up builds the tree and the combo.
  DemoCon(c.extra);
  Formulario f;
  Abrir(f, c.parametro);
  EXPECT_EQ(f.CmbTablas.ListIndex(), c.fila);
  EXPECT_EQ(f.TablaActiva, c.tabla);
  EXPECT_EQ(f.CmbTablas.Text(), c.titulo);
  EXPECT_EQ(f.TreeView1.Nodes(c.tabla).Text(), c.titulo);
  ASSERT_TRUE(f.RsTabla);
  // The statement uses the catalogue's spelling, not the parameter's: "v_ta_rubros" still gives
  // "SELECT * FROM V_TA_Rubros".
  EXPECT_EQ(f.RsTabla->Source(), std::string("SELECT * FROM ") + c.tabla);
  EXPECT_EQ(f.Codigo(), c.codigo);
}

// The cases cover a name in other letter case, a title replaced from the configuration and shown
// as "Material Electrico", a table outside the catalogue and an empty parameter, both falling back
// to row 0, and row 27, the last of the 28.
INSTANTIATE_TEST_SUITE_P(
    Casos, TablaInicial,
    ::testing::Values(
        Inicio{"RubrosEnOtraLetra", "v_ta_rubros", "", 21, "V_TA_Rubros", "Rubros", "16"},
        Inicio{"RubrosConNombre", "V_TA_RUBROS",
               "UPDATE TA_CONFIGURACION SET Valor = 'MATERIAL ELECTRICO' WHERE Clave = 'NOMBRERUBRO';", 21,
               "V_TA_Rubros", "Material Electrico", "16"},
        Inicio{"TablaFueraDelCatalogo", "TA_USUARIOS", "", 0, "V_TA_Bancos", "Bancos", "286"},
        Inicio{"SinParametro", "", "", 0, "V_TA_Bancos", "Bancos", "286"},
        Inicio{"UltimaFila", "v_ta_unidadnegocio", "", 27, "V_TA_UnidadNegocio", "Unidades de Negocio", "3"}),
    [](const ::testing::TestParamInfo<Inicio>& i) { return std::string(i.param.caso); });

TEST_F(Tablas, AParameterOutsideTheCatalogueNeverReachesTheStatements) {
  std::vector<std::string> sentencias;
  // The replacement factory hands out an engine that records statements. It captures the vector by
  // reference, so the previous factory is put back before the vector goes out of scope.
  ado::FabricaBackend previa =
      ado::SetFabricaExterna([&](const ado::CadenaConexion&) { return std::make_unique<MotorEspia>(sentencias); });
  Formulario f;
  SetLineaComando(" ; @server=espia; @dbname=EMPRESA; @usuario=admin; @Password=demo; "
                  "@ParametroAdicional=TA_USUARIOS; KES0@ ; @UsuarioLogeado = admin; @Caja=1;");
  f.Show();
  ado::SetFabricaExterna(previa);
  // Without an open connection few or no statements would be recorded, and the loop below could
  // pass without checking anything.
  ASSERT_TRUE(gDbDll().gOpenFlag);
  EXPECT_EQ(f.TablaActiva, "V_TA_Bancos");
  bool bancos = false;
  for (const std::string& s : sentencias) {
    // Trimmed and compared without case, so a variant spelling of the forbidden statement is
    // caught too.
    EXPECT_FALSE(IgualSinCaso(Trim(s), "SELECT * FROM TA_USUARIOS")) << s;
    bancos = bancos || s == "SELECT * FROM V_TA_Bancos";
  }
  EXPECT_TRUE(bancos);
}

// Choosing a table shows its greatest code; NUEVO proposes the next one.
struct Codigos {
  int fila;
  const char* tabla;
  const char* mayor;
  // One more than the greatest code: 15 gives 16, and 0 gives 1.
  const char* propuesto;
};

TEST_F(Tablas, ATableChosenShowsItsGreatestCodeAndNuevoProposesTheNext) {
  Formulario f;
  // Starting on row 26 makes the first choice in the loop, row 0, a real change of table.
  Abrir(f, "V_TA_Unidad");
  for (const Codigos& c : {Codigos{0, "V_TA_Bancos", "285", "286"}, Codigos{21, "V_TA_Rubros", "15", "16"},
                           Codigos{24, "V_TA_TipoAceites", "0", "1"}, Codigos{26, "V_TA_Unidad", "0", "1"},
                           Codigos{23, "Ta_TipoDocumento", "96", "97"}}) {
    SCOPED_TRACE(c.tabla);
    // Text is put in the description first, so that finding it empty after the choice proves it
    // was cleared.
    f.TxtFields(1).Text("escrito antes");
    f.Elegir(c.fila);
    EXPECT_EQ(f.TablaActiva, c.tabla);
    EXPECT_EQ(f.Codigo(), c.mayor);
    EXPECT_EQ(f.TxtFields(1).Text(), "") << "the description is emptied";
    f.Pulsar("NUEVO");
    EXPECT_TRUE(f.Nuevo);
    EXPECT_FALSE(f.Existe || f.Borrando);
    EXPECT_EQ(f.Codigo(), c.propuesto);
    EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));
    // The whole proposal is selected, 3 characters for "286", so typing a code replaces it instead
    // of adding to it.
    EXPECT_EQ(f.TxtFields(0).SelLength(), static_cast<int>(std::string(c.propuesto).size()));
  }
}

TEST_F(Tablas, ChoosingATableKeepsTheFlagsAndTheOtherFields) {
  Formulario f;
  Abrir(f);
  f.Pulsar("NUEVO");
  f.Campo("CantidadDias").Text("30");
  f.Elegir(3);
  EXPECT_TRUE(f.Nuevo) << "the edit flags keep their values";
  EXPECT_EQ(f.Campo("CantidadDias").Text(), "30");
  EXPECT_EQ(f.Codigo(), "4");
}

TEST_F(Tablas, TheTreeOpensTheNodesTableAndTheRootOpensBancos) {
  Formulario f;
  Abrir(f);
  // Clicking a node also moves the combo to that table's row, so the two stay in step in this
  // direction.
  ui::ClicNodo(f.TreeView1, f.TreeView1.Nodes("V_TA_Deposito"));
  EXPECT_EQ(f.CmbTablas.ListIndex(), 8);
  EXPECT_EQ(f.TablaActiva, "V_TA_Deposito");
  EXPECT_EQ(f.Codigo(), "9");
  ui::ClicNodo(f.TreeView1, f.TreeView1.Nodes("D"));
  EXPECT_EQ(f.CmbTablas.ListIndex(), 0);
  EXPECT_EQ(f.TablaActiva, "V_TA_Bancos");
  // Choosing a table shows the greatest code, 285; the 286 seen at start-up is the next one.
  EXPECT_EQ(f.Codigo(), "285");
  // A choice in the combo leaves the tree's selection where it was.
  f.Elegir(5);
  EXPECT_EQ(f.TablaActiva, "TA_CLASIFICACIONES");
  EXPECT_EQ(f.TreeView1.SelectedItem(), &f.TreeView1.Nodes("D"));
}

TEST_F(Tablas, NodeLabelsAndTheCombosTextCannotBeChanged) {
  Formulario f;
  Abrir(f);
  f.TreeView1.Nodes("V_TA_Rubros").Selected(true);
  f.TreeView1.StartLabelEdit();
  EXPECT_EQ(f.TreeView1.Nodes("V_TA_Rubros").Text(), "Rubros");
  int cancelar = 0;
  std::string texto = "Otro";
  // The handler is called directly with a changed label. It answers through the first argument,
  // which is passed by reference: a nonzero value rejects the new text.
  f.TreeView1.AfterLabelEdit(cancelar, texto);
  EXPECT_EQ(cancelar, 1);

  f.CmbTablas.SetFocus();
  ui::Teclear(f.CmbTablas, "Cajas");
  EXPECT_EQ(f.CmbTablas.ListIndex(), 0);
  EXPECT_EQ(f.TablaActiva, "V_TA_Bancos");
  // The control with the focus is cyan and turns white when it loses it; CampoActual then holds
  // the index of the focused field.
  EXPECT_EQ(f.CmbTablas.BackColor(), ui::vbCyan);
  ui::Clic(f.TxtFields(0));
  EXPECT_EQ(f.CmbTablas.BackColor(), ui::vbWhite);
  EXPECT_EQ(f.TxtFields(0).BackColor(), ui::vbCyan);
  EXPECT_EQ(f.CampoActual, 0);

  f.Elegir(27);
  // The list and its selection are noted first, since the test is about typing and the arrow key
  // leaving them as they were, whatever they hold.
  const int grupos = f.dpdGrupoUnidadNegocio.ListCount();
  const int elegido = f.dpdGrupoUnidadNegocio.ListIndex();
  ui::Teclear(f.dpdGrupoUnidadNegocio, "CENTRO");
  ui::PulsarTecla(f.dpdGrupoUnidadNegocio, ui::vbKeyDown);
  EXPECT_EQ(f.dpdGrupoUnidadNegocio.ListCount(), grupos);
  EXPECT_EQ(f.dpdGrupoUnidadNegocio.ListIndex(), elegido);
}

TEST_F(Tablas, TheRegisteredConnectionsAreTheDestinationCompanies) {
  // Written before the form opens because start-up reads it. The second name is quoted, so its
  // comma stays inside the name and does not split the field.
  std::ofstream(carpeta.Archivo("BASES.TXT")) << "EMPRESA en SRV1,EMPRESA,admin,x,SRV1\n"
                                                 "\"SUR, Sucursal\",SUR,admin,x,SRV2\n";
  Formulario f;
  Abrir(f);
  std::vector<std::string> empresas;
  for (int i = 0; i < f.CmbEmpresas.ListCount(); ++i) empresas.push_back(f.CmbEmpresas.List(i));
  EXPECT_EQ(empresas, (std::vector<std::string>{"", "EMPRESA en SRV1", "SUR, Sucursal"}));
  // Loaded after the start-up's Inicializa: the next one selects the empty row.
  EXPECT_EQ(f.CmbEmpresas.ListIndex(), -1);
  f.Pulsar("NUEVO");
  EXPECT_EQ(f.CmbEmpresas.ListIndex(), 0);
  // Names are matched without regard to case; one that is not in the list gives 0, the empty row.
  EXPECT_EQ(f.IndexEmpresa("empresa EN srv1"), 1);
  EXPECT_EQ(f.IndexEmpresa("SUR, Sucursal"), 2);
  EXPECT_EQ(f.IndexEmpresa("OTRA"), 0);
}

TEST_F(Tablas, DetalleOnEnablesTheEditingKeysAndTheDetailTheOtherWayRound) {
  Formulario f;
  Abrir(f, "V_TA_Cpra_Vta");
  // The third pass returns to True, so the switch is checked in both directions and not just from
  // the start-up state.
  for (bool Off : {true, false, true}) {
    SCOPED_TRACE(Off ? "DetalleOn(True)" : "DetalleOn(False)");
    f.DetalleOn(Off);
    EXPECT_EQ(f.KesBar1.NuevoHabilitado(), !Off);
    for (const char* k : {"BORRAR", "GRABAR", "CANCELAR"}) EXPECT_EQ(f.KesBar1.Habilitado(k), Off) << k;
    EXPECT_EQ(f.KesBar1.PlanillaHabilitado(), !Off);
    EXPECT_TRUE(f.KesBar1.CerrarHabilitado());
    EXPECT_TRUE(f.KesBar1.ReporteHabilitado());
    EXPECT_EQ(f.CmdVencimientos.Enabled(), Off);
    // Field 0, the code, stays enabled in both states so that a record can still be picked; the
    // other fields follow Off.
    for (ui::TextBox& t : f.TxtFields) EXPECT_EQ(t.Enabled(), t.Index() == 0 || Off) << t.Index();
  }
}

TEST_F(Tablas, InicializaClearsTheFormAndTheKeptValues) {
  Formulario f;
  Abrir(f, "V_TA_Rubros");
  f.TxtFields(1).Text("Algo");
  f.chkPesable.Value(ui::vbChecked);
  f.chkHabNCPE.Value(ui::vbChecked);
  f.lblDepDif.Caption("Depósito Central");
  f.Campo("color").BackColor(ui::vbRed);
  f.RchDesc.Text("texto");
  // These are range texts kept for the save. If they outlived Inicializa, the ranges of one
  // condition could be stored with the next.
  f.Hasta1 = "30";
  f.Vence4 = "90";
  f.Existe = true;
  f.Inicializa();
  EXPECT_FALSE(f.Nuevo || f.Existe || f.Borrando);
  EXPECT_EQ(f.TxtFields(1).Text(), "");
  EXPECT_EQ(f.chkPesable.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.chkHabNCPE.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.lblDepDif.Caption(), "...");
  EXPECT_EQ(f.Campo("color").BackColor(), ui::vbWhite);
  EXPECT_EQ(f.RchDesc.Text(), "");
  EXPECT_EQ(f.Hasta1, "");
  EXPECT_EQ(f.Vence4, "");
  EXPECT_EQ(f.Codigo(), "16");
  EXPECT_TRUE(f.KesBar1.NuevoHabilitado());
}

TEST_F(Tablas, BorrarAnsweredNoChangesNothing) {
  Formulario f;
  Abrir(f);
  f.DetalleOn(true);
  f.Existe = true;
  // The answer is queued before the press because the question appears while the press is being
  // handled.
  guion.Responder(vb::No);
  f.Pulsar("BORRAR");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Confirma la baja de este registro?");
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");
  // The second button, No, is the default, so pressing Enter at once does not delete the record.
  EXPECT_EQ(guion.Ultima().estilo, vb::YesNo | vb::Exclamation | vb::DefaultButton2);
  EXPECT_TRUE(f.Existe);
  EXPECT_FALSE(f.Borrando || f.Nuevo);
  EXPECT_EQ(Consulta("SELECT COUNT(*) FROM V_TA_BANCOS"), std::vector<std::string>{"7"});
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));
}

TEST_F(Tablas, PlanillaHandsTheWholeTableAndItsCaptionToTheViewer) {
  Formulario f;
  Abrir(f, "V_TA_Deposito");
  // Stands in for the viewer and records what it is handed, so it is created before the toolbar
  // press.
  PlanillaGrabada planilla;
  f.Pulsar("PLANILLA");
  ASSERT_EQ(planilla.vistas.size(), 1u);
  EXPECT_EQ(planilla.vistas[0].fuente, "V_TA_Deposito");
  EXPECT_EQ(planilla.vistas[0].cadena, gDbDll().gConnString);
  EXPECT_EQ(planilla.vistas[0].titulo, "Depósitos");
}

TEST_F(Tablas, AFailingToolbarActionIsShownUnderTheHandlersNameAndTheFormGoesOn) {
  Formulario f;
  Abrir(f);
  PlanillaGrabada planilla;
  // Makes the viewer call fail, which sends the toolbar handler down its error path.
  planilla.fallas = 1;
  guion.Responder(vb::Abort);
  f.Pulsar("PLANILLA");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - KesBar1_click");
  EXPECT_NE(guion.Ultima().prompt.find("Invalid object name"), std::string::npos);
  f.Pulsar("NUEVO");
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.Codigo(), "286");
}

TEST_F(Tablas, CerrarClosesTheRecordSetAndEndsTheProgramWithoutAnExitTime) {
  Formulario f;
  Abrir(f);
  // Leaves the form in the middle of an edit, so that CERRAR is tried with a new record pending.
  f.DetalleOn(true);
  f.Nuevo = true;
  // Under test the end of the program arrives as an exception, and the exit code is kept in
  // salidas.
  EXPECT_THROW(f.Pulsar("CERRAR"), programa::ProgramaTerminado);
  EXPECT_EQ(salidas, std::vector<int>{0});
  EXPECT_FALSE(f.RsTabla);
  EXPECT_FALSE(f.Ventana()->isVisible());
  EXPECT_EQ(FilaAcceso(), (std::vector<std::string>{"V_TA_CATALOGOS", "<null>"}));
}

TEST_F(Tablas, TheCloseBoxEndsTheProgramTheSameWay) {
  Formulario f;
  Abrir(f);
  f.Ventana()->close();
  // The close box is handled inside a Qt event, which exceptions must not cross. The one raised
  // there is held back, and this call throws it again where the test can catch it.
  EXPECT_THROW(ui::detail::RelanzarPendiente(), programa::ProgramaTerminado);
  EXPECT_EQ(salidas, std::vector<int>{0});
  EXPECT_FALSE(f.RsTabla);
  EXPECT_EQ(FilaAcceso(), (std::vector<std::string>{"V_TA_CATALOGOS", "<null>"}));
}

}  // namespace
}  // namespace kes::test
