// The master-tables form's toolbar: new, delete, save, spreadsheet, lookup, report, close and
// cancel.
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/reporteador.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/estado.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

// The toolbar's keys.
constexpr const char* kNuevo = "NUEVO";
// The keys must stay in upper case, because the clicked key is converted to upper case before it
// is compared.
constexpr const char* kBorrar = "BORRAR";
constexpr const char* kGrabar = "GRABAR";
constexpr const char* kPlanilla = "PLANILLA";
constexpr const char* kConsultar = "CONSULTAR";
constexpr const char* kReporte = "REPORTE";
constexpr const char* kCerrar = "CERRAR";
constexpr const char* kCancelar = "CANCELAR";

constexpr const char* kPreguntaBaja = "Confirma la baja de este registro?";
constexpr const char* kTituloBaja = "Atención!";
constexpr const char* kPreguntaDetallado = "Desea un reporte detallado?";
constexpr const char* kTituloReporte = "Atención";
constexpr const char* kTituloErrorReporte = "Atencion";

constexpr const char* kReporteGeneral = "RP_TABLAS";

// The tables whose report is their own, without work rows.
struct ReportePropio {
  const char* tabla;
  const char* reporte;
};
// A table listed here skips CargarFilasReporte and prints without a selection formula. The
// business unit is not in the list because its report depends on a question to the operator.
constexpr ReportePropio kReportesPropios[] = {
    {tablas::kDeposito, "RP_TABLAS_Depositos"},
    {tablas::kCpraVta, "RP_TABLAS_Cpra_Vta"},
    {tablas::kMotivoStock, "RP_TABLAS_MotivoStock"},
};
constexpr const char* kReporteUnidadNegocio = "RP_TABLAS_UnidadNegocio";
constexpr const char* kReporteUnidadNegocioDetallado = "RP_TABLAS_UnidadNegocio2";

// Grabando stays set for the length of a save, whatever happens in it.
struct Marca {
  explicit Marca(bool& b) : b_(b) { b_ = true; }
  ~Marca() { b_ = false; }
  // A copy would clear the flag when destroyed, while the save is still running.
  Marca(const Marca&) = delete;
  Marca& operator=(const Marca&) = delete;
  bool& b_;
};

}  // namespace

// A key that matches none of the branches does nothing. The flags for a new record are set after
// Inicializa, so they hold whatever it leaves behind.
void frmTablas::KesBar1_click(std::string& BTag) {
  Manejar("KesBar1_click", [&] {
    const std::string clave = TextoMayusculas(BTag);
    if (clave == kNuevo) {
      Inicializa();
      Nuevo = true;
      Borrando = false;
      Existe = false;
      FocoCodigo();
    } else if (clave == kBorrar) {
      Borrar();
    } else if (clave == kGrabar) {
      Grabar();
    } else if (clave == kPlanilla) {
      const int fila = CmbTablas.ListIndex();
      // With no row selected ListIndex is negative and must not index the catalogue; the title is
      // then empty.
      const std::string titulo = fila >= 0 ? CatalogoTablas[static_cast<size_t>(fila)].Titulo : "";
      ui::gExportaPlanilla().MuestraPlanilla(TablaActiva, gDbDll().gConnString, titulo, "");
    } else if (clave == kConsultar) {
      Consultar();
    } else if (clave == kReporte) {
      Reporte();
    } else if (clave == kCerrar) {
      int Cancel = 0;
      Form_Unload(Cancel);
    } else if (clave == kCancelar) {
      Cancelar();
    }
  });
}

void frmTablas::FocoCodigo() {
  ui::TextBox& codigo = TxtFields(0);
  codigo.SetFocus();
  codigo.SelStart(0);
  // Trailing blanks stay out of the selection: "12  " selects two characters, and typing replaces
  // the code.
  codigo.SelLength(static_cast<int>(LargoTexto(Trim(codigo.Text()))));
}

// The question defaults to No. Borrando with Nuevo and Existe off is what makes ActualizarDatos
// delete instead of store.
void frmTablas::Borrar() {
  if (MsgBox(kPreguntaBaja, vb::YesNo | vb::Exclamation | vb::DefaultButton2, kTituloBaja) == vb::Yes) {
    Nuevo = false;
    Borrando = true;
    Existe = false;
    ActualizarDatos();
    // Another record is loaded only when the delete went through; after a failed or refused one
    // neither the move nor the load runs.
    if (!Error && RsTabla && RsTabla->State() == ado::adStateOpen) {
      if (!RsTabla->Bof()) RsTabla->MoveFirst();
      if (!RsTabla->Eof()) AsignarDatos();
    }
  }
  FocoCodigo();
}

// Checks, stores and only then clears. A refused field or a failed save returns before Inicializa,
// so the operator's entry is not cleared and can be corrected.
void frmTablas::Grabar() {
  Marca grabando(Grabando);
  if (!Datosvalidos()) return;
  ActualizarDatos();
  if (Error) return;
  Inicializa();
  DetalleOn(false);
  // The record is already stored at this point. A focus failure let through would reach the error
  // dialog, where answer 4 runs the whole handler again.
  IgnorandoFallo([&] { FocoCodigo(); });
}

// Drops the entry by reopening the table and showing its first row; an empty table leaves the
// cleared form.
void frmTablas::Cancelar() {
  Inicializa();
  AbrirRecordset(TablaActiva);
  if (RsTabla && RsTabla->State() == ado::adStateOpen && !RsTabla->Eof()) AsignarDatos();
  FocoCodigo();
}

void frmTablas::Reporte() {
  // Also sets CampoClave for the table, which CargarFilasReporte puts into its SELECT.
  AbrirRecordset(TablaActiva);
  std::string reporte;
  for (const ReportePropio& r : kReportesPropios)
    if (tablas::EsTabla(TablaActiva, r.tabla)) reporte = r.reporte;
  std::string formula;
  if (tablas::EsTabla(TablaActiva, tablas::kUnidadNegocio)) {
    reporte = MsgBox(kPreguntaDetallado, vb::YesNo | vb::Question, kTituloReporte) == vb::Yes
                  ? kReporteUnidadNegocioDetallado
                  : kReporteUnidadNegocio;
  } else if (reporte.empty()) {
    reporte = kReporteGeneral;
    if (!CargarFilasReporte()) return;
    // The work table holds rows of several workstations, so the report is limited to those of this
    // one.
    formula = "{aux_ESTADISTICACTA.usuario} = " + Entrecomillar(Trim(gSeccionIni));
  }
  const std::vector<std::string> parametros{"", ""};
  ui::gReporteador().ImprimeReporte(reporte, parametros, formula, gDsnImpresion,
                                    "Parametros = ' " + CmbTablas.Text() + "'", {}, {}, {}, {}, Variant(""),
                                    Variant(""), Variant(""));
}

bool frmTablas::CargarFilasReporte() {
  DB_Dll& db = gDbDll();
  ado::Errors& errores = db.gCnn.GetErrors();
  const std::string clave = Entrecomillar(gSeccionIni);
  std::string primerError;
  // Failures are detected by counting the connection's errors, so entries left by earlier
  // statements have to go first.
  errores.Clear();
  {
    // This workstation's rows are replaced whole, or not at all.
    ado::Transaccion t = db.Transaccion();
    db.EjecutaConsultaSQL("DELETE AUX_ESTADISTICACTA WHERE USUARIO = " + clave);
    // Skipped when the delete has already failed. For a gSeccionIni of PC1, a record with key 5
    // and description Centro becomes the row PC1, 5, Centro.
    if (errores.Count() == 0)
      db.EjecutaConsultaSQL("INSERT INTO AUX_ESTADISTICACTA (USUARIO,NOMBRE,GRUPO) (SELECT " + clave + "," +
                            CampoClave + ",DESCRIPCION FROM " + TablaActiva + ")");
    if (errores.Count() == 0) t.Confirmar();
    else primerError = errores[0].Description;
  }
  errores.Clear();
  if (primerError.empty()) return true;
  MsgBox(primerError, vb::Critical, kTituloErrorReporte);
  return false;
}

}  // namespace kes
