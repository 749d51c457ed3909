/*
 * Wires the task form, starts it and runs its toolbar. The constructor binds controls, columns and
 * events; Form_Load then starts the application, resets the form and, last, opens the task handed
 * over by a caller. Start-up, NUEVO and CANCELAR all reset through Inicializa, which clears the
 * state flags, reopens RsTarea and proposes a code. DetalleOn moves the form between its two
 * states: waiting for a code, or showing a task that can be edited. Closing releases RsTarea and
 * ends the process.
 */
#include "tasks/frm_v_ta_labores.h"

#include "common/pasos.h"
#include "common/programa.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "records/plantillas.h"
#include "startup/cfg.h"
#include "startup/control_acceso.h"
#include "startup/inicio.h"
#include "tasks/quor_trans.h"

namespace kes {
namespace {

constexpr const char* kTabla = "V_TA_Labores";

// The PLANILLA key's spreadsheet.
constexpr const char* kSentenciaPlanilla =
    "SELECT IdTarea, Descripcion, CONVERT(nvarchar,(HorasEstimadas / 60)) + ':' + "
    "CONVERT(nvarchar,CONVERT(int, HorasEstimadas) % 60) AS [Horas Estimadas],ValorHora , ModificaValor From "
    "V_TA_Labores ORDER BY RTRIM(LTRIM(IDTAREA))";
constexpr const char* kTituloPlanilla = "Planilla de datos de Tareas";

// DataField of the hourly value of price class n (1 to 8).
std::string CampoValorHora(int n) { return n == 1 ? "ValorHora" : "ValorHora" + std::to_string(n); }

}  // namespace

frmV_TA_Labores::frmV_TA_Labores() : ui::Formulario("frmV_TA_Labores") {
  CrearControles();
  // The bindings hold references to the text boxes, found by their DataField, so CrearControles
  // has to run first.
  EnlazarCampos();
  ConectarDocumentos();
  ConectarCampos();
  ConectarTeclas();
  KesBar1.click = [this](std::string& BTag) { KesBar1_click(BTag); };
}

frmV_TA_Labores::~frmV_TA_Labores() = default;

void frmV_TA_Labores::Form_Load() {
  Pasos p(ManejaErrorEn("FormLoad"));
  p([&] {
    bool leerIni = false;
    std::string parametros, cadena;
    long cursor = ado::adUseClient;
    IniciarAplicacion(leerIni, parametros, cadena, cursor);
  });
  p([&] { AplicarSkin(*this); });
  p([&] { QuorTrans::ConectarSAT(); });
  p([&] { ActualizarBarraEstado(sbStatusBar, ""); });
  p([&] {
    ui::PreparaFormulario(*this, false);
    ui::CursorEspera(0);
  });
  p([&] { Inicializa(); });
  p([&] {
    ui::TextBox& codigo = TxtFields(0);
    codigo.SelStart(0);
    codigo.SelLength(static_cast<int>(LargoTexto(Trim(codigo.Text()))));
  });
  p([&] { CargaPlantillas(Name(), *this); });
  p([&] { TitulosValorHora(); });
  // Comes last: Inicializa would clear a task opened before it, and a code that does not exist yet
  // takes its values from the templates loaded above.
  p([&] { AbrirTareaInicial(); });
}

void frmV_TA_Labores::TitulosValorHora() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  // Two passes: the first takes the captions from the settings, the second fills those left empty.
  // With NOM_PCLASE3 blank, the label of ValorHora3 reads "Valor Hora 3:"; class 1 belongs to
  // ValorHora, which has no digit.
  for (int n = 1; n <= 8; ++n)
    lblLabels(ayuda.IndicePorCampo(CampoValorHora(n), lblLabels)).Caption(Trim(Cfg("NOM_PCLASE" + std::to_string(n))));
  for (int n = 1; n <= 8; ++n) {
    ui::Label& l = lblLabels(ayuda.IndicePorCampo(CampoValorHora(n), lblLabels));
    if (l.Caption().empty()) l.Caption("Valor Hora " + std::to_string(n) + ":");
  }
}

void frmV_TA_Labores::Inicializa() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  Pasos p(ManejaErrorEn("Inicializa"));
  p([&] {
    Nuevo = false;
    Borrando = false;
    Existe = false;
    TablaActiva = kTabla;
    // A new task is compared with its own cost, never with that of the task loaded before.
    CostoOriginal = Money();
  });
  p([&] { ayuda.LimpiaControles(*this); });
  p([&] { ayuda.PreparaCampos(TxtFields, TablaActiva, gDbDll().gConnString); });
  p([&] { lblDescTareaComp.Caption("..."); });
  p([&] { InicializaDetalle(); });
  p([&] {
    for (ui::CheckBox& k : chkFields) k.Value(ui::vbUnchecked);
  });
  p([&] {
    const bool exentas = !IgualSinCaso(Trim(Cfg("UsaTareasExentas")), "NO");
    chkFields(ayuda.IndicePorCampo("Exento", chkFields)).Visible(exentas);
  });
  p([&] { lBLIVA.Caption("Si no se informa una Alicuota, se tomará la informada en configuración: " + Cfg("PIVA")); });
  p([&] {
    for (ui::CheckBox* k : CasillasSueltas()) k->Value(ui::vbUnchecked);
  });
  p([&] { DetalleOn(false); });
  p([&] { AbrirRecordset(TablaActiva); });
  p([&] {
    ui::TextBox& codigo = TxtFields(0);
    // The search covers only the codes that begin with a blank, so codes filling the first
    // position do not count. If the highest is 125, the field proposes 126; a result that is not
    // numeric is left as it came.
    codigo.Text(gDbDll().BuscaMaximo(TablaActiva, codigo.DataField(), 8, "SUBSTRING (idtarea,1,1) = ' ' ").Texto());
    if (ui::EsNumerico(Variant(codigo.Text()))) codigo.Text(Variant(Val(codigo.Text()) + 1).Texto());
  });
  p([&] {
    SSTab1.TabVisible(1, false);
    ListView1.ListItems.Clear();
    // Inicializa runs again at each reset of the form; without this, every run would add another
    // column.
    ListView1.ColumnHeaders.Clear();
    ListView1.ColumnHeaders.Add(-1, "", "Archivo Relacionado", ListView1.Width() - 60);
    SSTab1.Tab(0);
  });
}

void frmV_TA_Labores::InicializaDetalle() {
  ui::gAyudaControles().LimpiaControles(*this, 1);
  // Unbound but the task's too: a new code starts without the flags, the complementary
  // task's description and the documents of the task shown before.
  for (ui::CheckBox* k : CasillasSueltas()) k->Value(ui::vbUnchecked);
  lblDescTareaComp.Caption("...");
  ListView1.ListItems.Clear();
  // GrabarDocumentosTarea stores the differences between the list and its last load, so the load
  // is forgotten along with the list; otherwise the emptied list would read as documents removed
  // by the operator.
  OlvidarDocumentos();
}

// These boxes stand outside the chkFields array, so loops over that array miss them.
std::vector<ui::CheckBox*> frmV_TA_Labores::CasillasSueltas() {
  return {&chkHabCompras, &chkHabVentas, &chkHabTrans, &chkHabNov, &chkFhPresentacion,
          &chkFhEmision,  &chkNroExp,    &chkFhEntrega, &ChkPideHs, &ChkPideKM};
}

void frmV_TA_Labores::AbrirRecordset(const std::string& Tabla) {
  Pasos p(ManejaErrorEn("AbrirRecordset"));
  p([&] {
    if (!RsTarea) RsTarea = std::make_unique<ado::Recordset>();
    gDbDll().AbrirRecordset("SELECT * FROM " + Tabla, *RsTarea, {}, ado::adOpenDynamic, ado::adLockOptimistic,
                            ado::adCmdUnspecified, true);
  });
}

void frmV_TA_Labores::DetalleOn(bool Off) {
  for (ui::TextBox& t : TxtFields) t.Enabled(Off);
  // The loop above disables this box too when Off is False, and without it no task could be
  // entered.
  if (!Off) TxtFields(0).Enabled(true);
  KesBar1.NuevoHabilitado(!Off);
  KesBar1.BorrarHabilitado(Off);
  KesBar1.GrabarHabilitado(Off);
  KesBar1.CancelarHabilitado(Off);
  KesBar1.PlanillaHabilitado(!Off);
  SSTab1.TabEnabled(2, Off);
  KesBar1.ReporteHabilitado(false);
  for (ui::CheckBox& k : chkFields) k.Enabled(Off);
  for (ui::CheckBox* k : {&chkHabCompras, &chkHabVentas, &chkHabTrans, &chkHabNov}) k->Enabled(Off);
}

void frmV_TA_Labores::FocoCodigo() {
  ui::TextBox& codigo = TxtFields(0);
  codigo.SetFocus();
  codigo.SelStart(0);
  codigo.SelLength(static_cast<int>(LargoTexto(codigo.Text())));
}

void frmV_TA_Labores::LimpiarFormulario() {
  Inicializa();
  FocoCodigo();
}

void frmV_TA_Labores::KesBar1_click(std::string& BTag) {
  Pasos p(ManejaErrorEn("KesBar1_click"));
  p([&] {
    const std::string clave = TextoMayusculas(BTag);
    if (clave == "NUEVO") {
      Inicializa();
      Borrando = false;
      Existe = false;
      Nuevo = true;
      FocoCodigo();
    } else if (clave == "BORRAR") {
      Borrar();
    } else if (clave == "GRABAR") {
      Grabar();
    } else if (clave == "CONSULTAR") {
      Consultar();
    } else if (clave == "PLANILLA") {
      ui::gExportaPlanilla().MuestraPlanilla(kSentenciaPlanilla, gDbDll().gConnString, kTituloPlanilla, "");
    } else if (clave == "CERRAR") {
      int Cancel = 0;
      Form_Unload(Cancel);
    } else if (clave == "CANCELAR") {
      LimpiarFormulario();
      // While Grabando is set, a code entered is checked but its task is not loaded, so the flag
      // must not outlast a cancelled save.
      Grabando = false;
    }
  });
}

void frmV_TA_Labores::Form_Unload(int& Cancel) {
  (void)Cancel;
  // A failing step is passed over, so one error while closing does not keep the later steps or the
  // end of the process from being reached. Cancel is not used: the closing cannot be refused.
  Pasos p(Pasos::Saltar);
  p([&] { ui::Screen.MousePointer(ui::vbDefault); });
  p([&] {
    if (RsTarea) gDbDll().CierraRecordset(*RsTarea);
  });
  p([&] { RsTarea.reset(); });
  p([&] { FinalizarAplicacion(); });
  p([&] { Hide(); });
  programa::Terminar(0);
}

}  // namespace kes
