// The cost-change confirmation dialog: its layout, the load of either pass and its buttons.
#include "tasks/frm_confirma_tareas.h"

#include <algorithm>

#include "common/mensajes.h"
#include "common/texto.h"
#include "common/ui/tabla_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "pricing/cls_totales.h"
#include "startup/formato.h"
#include "tasks/frm_v_ta_labores.h"
#include "tasks/rt_articulos.h"

namespace kes {
namespace {

constexpr int kLargoTarea = 4;
constexpr int kLargoArticulo = 25;
constexpr const char* kTitulo = "Aviso al Usuario";
constexpr const char* kRutina = "cmdAutorizar_Click";

// The first error left on the connection by the last statement, which are then cleared;
// false when it left none.
bool LeerErrores(std::string& primerError) {
  ado::Errors& errores = gDbDll().gCnn.GetErrors();
  if (errores.Count() == 0) return false;
  if (primerError.empty()) primerError = errores[0].Description;
  errores.Clear();
  return true;
}

constexpr ui::DisenoFormulario kForma{.Caption = "Confirmar Actualización",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 4980,
                                      .ScaleHeight = 3675,
                                      .ControlBox = false,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .StartUpPosition = ui::vbStartUpScreen};

constexpr ui::FilaControl kControles[] = {
    {.tipo = ui::Tipo::Label, .nombre = "lblTitulo", .Caption = "Los siguiente artículos serán actualizados:",
     .rect = {45, 75, 4890, 495}},
    {.tipo = ui::Tipo::ListView, .nombre = "LvwActualizar", .rect = {30, 600, 4905, 2205}},
    {.tipo = ui::Tipo::ProgressBar, .nombre = "PBActualizando", .rect = {30, 2835, 4875, 315}},
    {.tipo = ui::Tipo::CommandButton, .nombre = "cmdAutorizar", .Caption = "&Autorizar", .rect = {780, 3285, 1110, 315}},
    {.tipo = ui::Tipo::CommandButton, .nombre = "cmdCancelar", .Caption = "&Cancelar", .rect = {2880, 3285, 1110, 315}},
};

}  // namespace

FrmConfirmaTareas::FrmConfirmaTareas(frmV_TA_Labores& Labores)
    : ui::Formulario("FrmConfirmaTareas"), labores_(Labores) {
  ui::ArmarFormulario(*this, kForma, kControles);
  cmdAutorizar.Click = [this] { cmdAutorizar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

FrmConfirmaTareas::~FrmConfirmaTareas() = default;

void FrmConfirmaTareas::Form_Load() {
  DB_Dll& db = gDbDll();
  tarea_ = gUtilesComunes().RellenaCodigo(labores_.TxtFields(0).Text(), kLargoTarea);
  const std::string codigo = Entrecomillar(tarea_);
  if (!Insumos) {
    std::string sql = "Select * from v_mv_cotizar where Cot_Material= " + codigo + " or Cot_CodImpresion= " + codigo +
                      " or Cot_Extrusion= " + codigo;
    for (int i = 1; i <= 7; ++i) sql += " or Cot_Otros" + std::to_string(i) + "= " + codigo;
    db.AbrirRecordset(sql, Rs, {}, ado::adOpenDynamic, ado::adLockOptimistic);
  } else {
    db.AbrirRecordset("SELECT v_ma_insumostareas.*, V_MA_ARTICULOS.DESCRIPCION AS Descripcion, V_MA_ARTICULOS.COSTO "
                      "AS Costo FROM V_MA_INSUMOStareas INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOStareas.IdArticulo = "
                      "V_MA_Articulos.IDARTICULO where V_MA_INSUMOStareas.idtarea = " +
                          codigo + " and v_ma_articulos.ActualizaCosto = 1",
                      Rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  }
  // A query that could not be opened (already reported) counts as one without rows.
  if (Rs.State() != ado::adStateOpen || Rs.Bof()) {
    Hide();
    HayDatos = false;
    return;
  }
  HayDatos = true;
  InicializaLista();
  CargarLista();
}

void FrmConfirmaTareas::InicializaLista() {
  LvwActualizar.ListItems.Clear();
  LvwActualizar.ColumnHeaders.Clear();
  LvwActualizar.ColumnHeaders.Add(-1, "", "", 0);
  LvwActualizar.ColumnHeaders.Add(-1, "", "Código", 1450);
  LvwActualizar.ColumnHeaders.Add(-1, "", "Descripción", LvwActualizar.Width() - 1510);
}

void FrmConfirmaTareas::CargarLista() {
  if (Rs.Bof() && Rs.Eof()) return;
  DB_Dll& db = gDbDll();
  Rs.MoveFirst();
  while (!Rs.Eof()) {
    ui::ListItem& fila = LvwActualizar.ListItems.Add(-1, "", "");
    const std::string articulo = Rs("IdArticulo").Value().ToText();
    fila.SubItems(1, articulo);
    fila.SubItems(2, db.DatosTabla("V_Ma_Articulos", articulo, "Descripcion", "IdArticulo", 8, "", true, false).ToText());
    Rs.MoveNext();
  }
}

void FrmConfirmaTareas::Totaliza_Cotizar() { costo_ = kes::Totaliza_Cotizar(Rs, pMonedaOriginal, totales_); }

long FrmConfirmaTareas::AutorizarCotizaciones(std::string& primerError) {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  PBActualizando.Min(1);
  PBActualizando.Max(100);
  Rs.MoveFirst();
  const long n = LvwActualizar.ListItems.Count();
  long fallidas = 0;
  for (long i = 1; i <= n; ++i) {
    const std::string articulo = LvwActualizar.ListItems(static_cast<int>(i)).SubItems(1);
    // Each quotation on its own: a failure cancels its row's changes, leaves its article as
    // it was and the loop goes on; what was stored before stays.
    try {
      Totaliza_Cotizar();
      Rs.Update();
      auto importe = [&](const Money& m) {
        return db.SQLValue(FmtMoneda(Variant(m).ToText(), decimales::Configurados, false), "@").ToText();
      };
      db.EjecutaConsultaSQL("UPDATE v_ma_articulos SET v_ma_articulos.costo = " + importe(costo_.Costo) +
                            " , v_ma_articulos.precio1= " + importe(costo_.Precio1) +
                            " WHERE idarticulo= " + Entrecomillar(u.RellenaCodigo(articulo, kLargoArticulo)));
      if (LeerErrores(primerError)) ++fallidas;
    } catch (const Error& e) {
      ++fallidas;
      if (primerError.empty()) primerError = e.Description;
      try {
        Rs.CancelUpdate();
      } catch (const Error&) {
        // no pending changes
      }
      u.ManejaError(e, vb::OKOnly + vb::Critical, std::string(kRutina) + " - " + Trim(articulo));
    }
    // The first percentages fall below the bar's minimum with more than 100 quotations.
    PBActualizando.Value(static_cast<double>(std::clamp<long long>(static_cast<long long>(i) * 100 / n, 1, 100)));
    Rs.MoveNext();
  }
  return fallidas;
}

void FrmConfirmaTareas::cmdAutorizar_Click() {
  long fallidas = 0;
  std::string primerError;
  if (Insumos) {
    fallidas = RT_ARTICULOS::RecalculaCostoArticulos(PBActualizando, labores_.TxtFields(0).Text(), "1");
    LeerErrores(primerError);
  } else {
    fallidas = AutorizarCotizaciones(primerError);
  }
  if (fallidas == 0) {
    MsgBox("Actualizanción Finalizada!!!", vb::Information + vb::OKOnly, kTitulo);
  } else {
    std::string texto = std::to_string(fallidas) + (fallidas == 1 ? " registro no pudo" : " registros no pudieron") +
                        " ser actualizado" + (fallidas == 1 ? "" : "s");
    if (!primerError.empty()) texto += ": " + primerError;
    MsgBox(texto, vb::Exclamation + vb::OKOnly, kTitulo);
  }
  Unload();
}

void FrmConfirmaTareas::cmdCancelar_Click() { Unload(); }

}  // namespace kes
