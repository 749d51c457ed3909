/*
 * Runs the life of the master-tables form, from wiring its controls through start-up to the end of
 * the program. Loading starts the application, reads its settings, fills the tree and the combo
 * from one catalogue, opens the initial table and resets the fields for a new record. The active
 * table decides the key field, which is bound to TxtFields(0), and the recordset kept in RsTabla.
 * Start-up order matters, because later steps use the configuration, the catalogue and the table
 * set up by earlier ones. DetalleOn switches fields and buttons between the idle and the editing
 * state.
 */
#include "tables/frm_tablas.h"

#include "common/pasos.h"
#include "common/programa.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/bases_txt.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "startup/control_acceso.h"
#include "startup/estado.h"
#include "startup/inicio.h"

namespace kes {
namespace {

constexpr const char* kRaiz = "D";
constexpr const char* kCarpetaImagenesPredeterminada = "Imagenes\\ImagenesWeb\\";

// The tables whose fields take no limits and filters from their columns.
constexpr const char* kSinPreparaCampos[] = {tablas::kClasificaciones, tablas::kTipoAceites, tablas::kTipicos,
                                             tablas::kMotivosFalla};

}  // namespace

frmTablas::frmTablas() : ui::Formulario("frmTablas") {
  CrearControles();
  DeclararEnlace();
  ConectarEventos();
  ConectarSelectores();
  ConectarPolitica();
}

frmTablas::~frmTablas() = default;

// Runs a body as a single step whose failure goes to the error handling under the name rutina.
void frmTablas::Manejar(const char* rutina, const std::function<void()>& cuerpo) {
  Pasos p(ManejaErrorEn(rutina));
  p(cuerpo);
}

void frmTablas::Form_Load() {
  Pasos p(ManejaErrorEn("Load"));
  p([&] {
    bool leerIni = false;
    std::string parametros, cadena;
    long cursor = ado::adUseClient;
    IniciarAplicacion(leerIni, parametros, cadena, cursor);
  });
  p([&] { AplicarSkin(*this); });
  p([&] {
    CarpetaImagenes = Trim(Cfg("RutaImagenes"));
    // This return leaves only the current step; the rest of the load goes on.
    if (!CarpetaImagenes.empty()) return;
    GrabaCfg("RutaImagenes", Variant(kCarpetaImagenesPredeterminada), "", false, "DATOS", true);
    // Read back after the default is written, so the form works with the value the configuration
    // now returns.
    CarpetaImagenes = Trim(Cfg("RutaImagenes"));
  });
  p([&] { AplicarIconoYEstilo(*this); });
  p([&] {
    ui::PreparaFormulario(*this, false);
    ui::CursorEspera(0);
  });
  p([&] { ActualizarBarraEstado(sbStatusBar, ""); });
  // The catalogue must exist before CargarCatalogo lists it, and the combo must be filled before
  // AbrirTablaInicial picks a row in it.
  p([&] { CatalogoTablas = tablas::ArmarCatalogo(Cfg("NombreRubro")); });
  p([&] { CargarCatalogo(); });
  p([&] { AbrirTablaInicial(); });
  p([&] { AbrirTabla(); });
  p([&] { Inicializa(); });
  p([&] { KesBar1.ReporteHabilitado(true); });
  p([&] {
    RutaBases = RutaBasesPredeterminada();
    CargarBases();
  });
  p([&] { CuentaCtroDist = Trim(Cfg("CuentaCtroDist")); });
}

void frmTablas::CargarCatalogo() {
  TreeView1.Nodes.Clear();
  CmbTablas.Clear();
  ui::Node& raiz = TreeView1.Nodes.Add("", ui::tvwFirst, kRaiz, "Tablas");
  raiz.Expanded(true);
  // The tree starts on its root, so that taking the focus chooses no node of its own.
  raiz.Selected(true);
  for (const tablas::FilaCatalogo& fila : CatalogoTablas) {
    const std::string titulo = Trim(fila.Titulo);
    if (titulo.empty()) continue;
    CmbTablas.AddItem(titulo);
    TreeView1.Nodes.Add(kRaiz, ui::tvwChild, Trim(fila.Tabla), titulo);
  }
}

void frmTablas::AbrirTablaInicial() {
  // The parameter line only chooses a row; the table opened is always the row's own.
  const int inicial = IndexCmb(Trim(gParametroAdicional));
  // Assigning the index the combo already has would be no change of selection, so in that case the
  // click handler is called directly.
  if (CmbTablas.ListIndex() == inicial) CmbTablas_Click();
  else CmbTablas.ListIndex(inicial);
}

// An unknown name gives 0, the same as a match on the first row, so a wrong parameter opens the
// first table.
int frmTablas::IndexCmb(const std::string& tabla) const {
  for (int i = 0; i < tablas::kFilasCatalogo; ++i)
    if (IgualSinCaso(CatalogoTablas[static_cast<size_t>(i)].Tabla, tabla)) return i;
  return 0;
}

// Also falls back to 0, both for a name not in the list and for an empty list.
int frmTablas::IndexEmpresa(const std::string& Nombre) const {
  for (int i = 0; i < CmbEmpresas.ListCount(); ++i)
    if (IgualSinCaso(Trim(CmbEmpresas.List(i)), Nombre)) return i;
  return 0;
}

void frmTablas::AbrirRecordset(const std::string& Tabla) {
  Pasos p(ManejaErrorEn("Abrir Recordset"));
  p([&] {
    // The key field is bound before the recordset opens; Inicializa later reads this DataField to
    // look up the last code.
    CampoClave = tablas::CampoClaveDe(Tabla);
    TxtFields(0).DataField(CampoClave);
  });
  p([&] { VisibilidadInicial(); });
  p([&] {
    // The recordset object is created on first use and reused for each table opened afterwards.
    if (!RsTabla) RsTabla = std::make_unique<ado::Recordset>();
    gDbDll().AbrirRecordset("SELECT * FROM " + Tabla, *RsTabla, {}, ado::adOpenDynamic, ado::adLockOptimistic,
                            ado::adCmdUnspecified, true);
  });
}

// Returns the form to a blank new record. The general clearing comes first, because later steps
// put values back, such as the proposed code in TxtFields(0).
void frmTablas::Inicializa() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  Pasos p(Pasos::Saltar);
  p([&] {
    Nuevo = false;
    Borrando = false;
    Existe = false;
  });
  p([&] { ayuda.LimpiaControles(*this); });
  p([&] {
    // For the listed tables the return ends this step before PreparaCampos is called; the
    // following steps still run.
    for (const char* t : kSinPreparaCampos)
      if (tablas::EsTabla(TablaActiva, t)) return;
    ayuda.PreparaCampos(TxtFields, TablaActiva, gDbDll().gConnString);
  });
  p([&] {
    if (tablas::EsTabla(TablaActiva, tablas::kRubros)) Picture1.Picture(ui::Picture());
  });
  p([&] {
    for (std::string* v : {&Hasta1, &Hasta2, &Hasta3, &Hasta4, &Vence1, &Vence2, &Vence3, &Vence4}) v->clear();
  });
  p([&] {
    ui::TextBox& codigo = TxtFields(0);
    const Variant mayor = gUtilesComunes().ValorSinNulo(gDbDll().BuscaUltimoCodigo(TablaActiva, codigo.DataField(), 8, ""));
    // Proposes the highest code plus one: 41 gives 42. The cast to an integer matters, since
    // to_string on a double would produce "42.000000".
    codigo.Text(std::to_string(static_cast<long long>(mayor.ToDouble()) + 1));
  });
  p([&] { CmbEmpresas.ListIndex(0); });
  p([&] {
    for (ui::CheckBox* k : {&chkDepCompartido, &chkHabilitadoVentas, &chkHabilitadoCompras, &chkHabNCPE})
      k->Value(ui::vbUnchecked);
  });
  p([&] {
    RchDesc.TextRTF("");
    RchDesc.Text("");
  });
  p([&] { DetalleOn(false); });
  p([&] { TxtFields(ayuda.IndicePorCampo("color", TxtFields)).BackColor(ui::vbWhite); });
  p([&] {
    for (ui::Label* l : {&lbldepositoAsociado, &lblDepDif, &lblMotivoDif}) l->Caption("...");
  });
  p([&] {
    for (ui::CheckBox* k : {&chkUnegMod, &ChkUsaEfc, &chkPesable, &chkAgenteRetPercp}) k->Value(ui::vbUnchecked);
  });
}

// Despite the parameter's name, true means editing: it enables the fields, Borrar, Grabar and
// Cancelar, and disables Nuevo. False is the idle state.
void frmTablas::DetalleOn(bool Off) {
  for (ui::TextBox& t : TxtFields) t.Enabled(Off);
  // The code field stays usable when idle, so a record's code can be typed there.
  if (!Off) TxtFields(0).Enabled(true);
  KesBar1.NuevoHabilitado(!Off);
  KesBar1.BorrarHabilitado(Off);
  KesBar1.GrabarHabilitado(Off);
  KesBar1.CancelarHabilitado(Off);
  // PLANILLA follows the idle state and CERRAR stays enabled, as on the task form.
  KesBar1.PlanillaHabilitado(!Off);
  KesBar1.CerrarHabilitado(true);
  CmdVencimientos.Enabled(Off);
  KesBar1.ReporteHabilitado(true);
}

void frmTablas::InicializaDetalle() { lblDescCuentaContable.Caption("..."); }

void frmTablas::Form_Unload(int& Cancel) {
  (void)Cancel;
  Pasos p(Pasos::Saltar);
  p([&] { ui::Screen.MousePointer(ui::vbDefault); });
  p([&] {
    // RsTabla is null if no table was ever opened. It is closed here before the next step destroys
    // it.
    if (RsTabla) gDbDll().CierraRecordset(*RsTabla);
  });
  p([&] { RsTabla.reset(); });
  p([&] { Hide(); });
  // The run's access-log row keeps no exit time; the shared objects are still released.
  p([&] { LiberarComponentes(); });
  // Comes last because it ends the run; the recordset and the shared objects have to be released
  // before it.
  programa::Terminar(0);
}

}  // namespace kes
