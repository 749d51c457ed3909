// The cost-change confirmation dialog: its layout, the load of either pass and its buttons.
#include "tasks/frm_confirma_tareas.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/mensajes.h"
#include "common/texto.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "pricing/cls_totales.h"
#include "startup/formato.h"
#include "tasks/frm_v_ta_labores.h"
#include "tasks/rt_articulos.h"

namespace kes {
namespace {

// The lengths handed to RellenaCodigo for task and article codes before they are placed in a
// query.
constexpr int kLargoTarea = 4;
constexpr int kLargoArticulo = 25;
constexpr const char* kTitulo = "Aviso al Usuario";
constexpr const char* kRutina = "cmdAutorizar_Click";

constexpr const char* kDeshecho = "La actualización no se completó; no se modificó ningún registro.\r\n";

// The busy pointer while a scope lasts.
struct Espera {
  // Being tied to the scope, the pointer is also restored on the early return of Form_Load and
  // when an error is thrown.
  Espera() { ui::CursorEspera(1); }
  ~Espera() { ui::CursorEspera(0); }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;
};

// The key under which a code finds its article: trimmed, without regard to case.
std::string ClaveArticulo(const std::string& codigo) { return TextoMayusculas(Trim(codigo)); }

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

// The task code is read from Labores on load and, for the articles pass, again on authorising, so
// that form must outlive this dialog.
FrmConfirmaTareas::FrmConfirmaTareas(frmV_TA_Labores& Labores)
    : ui::Formulario("FrmConfirmaTareas"), labores_(Labores) {
  ui::ArmarFormulario(*this, kForma, kControles);
  cmdAutorizar.Click = [this] { cmdAutorizar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

FrmConfirmaTareas::~FrmConfirmaTareas() = default;

// Matches a quotation that uses the task in any of its ten component columns. It needs tarea_,
// which Form_Load sets first. The chain of "or" has no parentheses around it, so a query that adds
// an "and" must supply them.
std::string FrmConfirmaTareas::CondicionCotizaciones() const {
  const std::string codigo = Entrecomillar(tarea_);
  std::string condicion = "Cot_Material= " + codigo + " or Cot_CodImpresion= " + codigo + " or Cot_Extrusion= " + codigo;
  for (int i = 1; i <= 7; ++i) condicion += " or Cot_Otros" + std::to_string(i) + "= " + codigo;
  return condicion;
}

// Insumos must be set before the load: it chooses between the quotations that use the task and the
// articles tied to it, and cmdAutorizar_Click later picks the pass by the same flag.
void FrmConfirmaTareas::Form_Load() {
  DB_Dll& db = gDbDll();
  Espera espera;  // the query and the list
  tarea_ = gUtilesComunes().RellenaCodigo(labores_.TxtFields(0).Text(), kLargoTarea);
  if (!Insumos) {
    // This set has to be updatable and allow moving back, because the pass edits its rows and
    // returns to them by position. The articles query below only fills the list.
    db.AbrirRecordset("Select * from v_mv_cotizar where " + CondicionCotizaciones(), Rs, {}, ado::adOpenDynamic,
                      ado::adLockOptimistic);
  } else {
    db.AbrirRecordset("SELECT v_ma_insumostareas.*, V_MA_ARTICULOS.DESCRIPCION AS Descripcion, V_MA_ARTICULOS.COSTO "
                      "AS Costo FROM V_MA_INSUMOStareas INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOStareas.IdArticulo = "
                      "V_MA_Articulos.IDARTICULO where V_MA_INSUMOStareas.idtarea = " +
                          Entrecomillar(tarea_) + " and v_ma_articulos.ActualizaCosto = 1",
                      Rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  }
  // A query that could not be opened (already reported) counts as one without rows.
  if (Rs.State() != ado::adStateOpen || Rs.Bof()) {
    Hide();
    // HayDatos tells the opener that there is nothing to confirm.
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
  // The first column has zero width, so the visible texts are subitems 1 and 2. The description
  // takes what is left after the code's 1450 and a margin of 60.
  LvwActualizar.ColumnHeaders.Add(-1, "", "", 0);
  LvwActualizar.ColumnHeaders.Add(-1, "", "Código", 1450);
  LvwActualizar.ColumnHeaders.Add(-1, "", "Descripción", LvwActualizar.Width() - 1510);
}

void FrmConfirmaTareas::CargarLista() {
  if (Rs.Bof() && Rs.Eof()) return;
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  // The articles' descriptions: the articles pass's query carries them; for the quotations
  // they are read in one query, not one lookup per row.
  std::unordered_map<std::string, std::string> descripciones;
  // Both the stored keys and the later lookups go through ClaveArticulo, so padding or letter case
  // does not separate a quotation from its article.
  if (!Insumos) {
    ado::Recordset rs;
    db.AbrirRecordset("SELECT IdArticulo, Descripcion FROM V_Ma_Articulos with(nolock) WHERE IdArticulo IN "
                      "(SELECT IdArticulo FROM v_mv_cotizar WHERE " + CondicionCotizaciones() + ")",
                      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // If the query did not open, the loop is skipped and the list shows codes without
    // descriptions. For a repeated key the first description stays.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
      descripciones.try_emplace(ClaveArticulo(rs(0).Value().ToText()), u.ValorSinNulo(rs(1).Value()).ToText());
    db.CierraRecordset(rs);
  }
  Rs.MoveFirst();
  while (!Rs.Eof()) {
    // Rows are added in record order, and AutorizarCotizaciones relies on it to pair list row i
    // with the i-th record of Rs.
    ui::ListItem& fila = LvwActualizar.ListItems.Add(-1, "", "");
    const std::string articulo = Rs("IdArticulo").Value().ToText();
    fila.SubItems(1, articulo);
    if (Insumos) {
      fila.SubItems(2, u.ValorSinNulo(Rs("Descripcion").Value()).ToText());
    } else if (auto d = descripciones.find(ClaveArticulo(articulo)); d != descripciones.end()) {
      fila.SubItems(2, d->second);
    }
    Rs.MoveNext();
  }
}

// The currency and the price engine are members, so the engine made for the first quotation serves
// the following ones. The result stays in costo_ until the next call replaces it.
void FrmConfirmaTareas::Totaliza_Cotizar() { costo_ = kes::Totaliza_Cotizar(Rs, pMonedaOriginal, totales_); }

// Computes every quotation into a queue of FilaPase and then hands the queue to EscribirPase.
// Quotations that could not be computed never enter the queue; they are counted apart and merged
// into the result at the end.
ResultadoPase FrmConfirmaTareas::AutorizarCotizaciones() {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  PBActualizando.Min(1);
  PBActualizando.Max(100);
  // CargarLista left the record set past its last row.
  Rs.MoveFirst();
  const long n = LvwActualizar.ListItems.Count();
  // Every quotation first, no transaction open; its figures are kept and the row left as read.
  std::vector<FilaPase> filas;
  ResultadoPase sinCalcular;
  for (long i = 1; i <= n; ++i) {
    const std::string articulo = LvwActualizar.ListItems(static_cast<int>(i)).SubItems(1);
    try {
      Totaliza_Cotizar();
      std::vector<Variant> valores;
      // The computed columns must be read before CancelUpdate, which discards them from the row;
      // the queued write puts them back later.
      for (const char* columna : kColumnasCostoCotizacion) valores.push_back(Rs(columna).Value());
      if (Rs.EditMode() != ado::adEditNone) Rs.CancelUpdate();
      // Amounts enter the statement with the configured decimals, as SQL literals made by
      // SQLValue.
      auto importe = [&](const Money& m) {
        return db.SQLValue(FmtMoneda(Variant(m).ToText(), decimales::Configurados, false), "@").ToText();
      };
      const std::string sql = "UPDATE v_ma_articulos SET v_ma_articulos.costo = " + importe(costo_.Costo) +
                              " , v_ma_articulos.precio1= " + importe(costo_.Precio1) +
                              " WHERE idarticulo= " + Entrecomillar(u.RellenaCodigo(articulo, kLargoArticulo));
      // The position, values and statement are captured by value, since by the time the write runs
      // the loop has moved on and costo_ holds another quotation. The quotation's row and its
      // article are written in the same call, so EscribirPase keeps or undoes both together.
      filas.push_back({Trim(articulo), [this, &db, posicion = Rs.AbsolutePosition(), valores, sql] {
                         // Rs stands past the end after the computing loop, so each write first
                         // returns to its own record.
                         Rs.SetAbsolutePosition(posicion);
                         try {
                           for (size_t c = 0; c < valores.size(); ++c) Rs(kColumnasCostoCotizacion[c]) = valores[c];
                           Rs.Update();
                         } catch (const Error&) {
                           // A pending edit left here would still be open when the next queued
                           // write moves Rs to another record.
                           if (Rs.EditMode() != ado::adEditNone) Rs.CancelUpdate();
                           throw;
                         }
                         std::string texto = sql;  // the call rewrites its text
                         db.EjecutaConsultaSQL(texto);
                       }});
    } catch (const Error& e) {
      // Not computed: reported now, its row and article left as they were.
      ++sinCalcular.rechazadas;
      sinCalcular.codigos.push_back(Trim(articulo));
      if (sinCalcular.primerError.empty()) sinCalcular.primerError = e.Description;
      // The box can wait for the user here because no transaction is open yet, and the remaining
      // quotations are still computed afterwards.
      u.ManejaError(e, vb::OKOnly + vb::Critical, std::string(kRutina) + " - " + Trim(articulo));
    }
    // The first percentages fall below the bar's minimum with more than 100 quotations.
    PBActualizando.Value(static_cast<double>(std::clamp<long long>(static_cast<long long>(i) * 100 / n, 1, 100)));
    // Outside the try, so that Rs advances with i even when a quotation failed; otherwise the
    // following articles would receive another quotation's cost.
    Rs.MoveNext();
  }
  // Then all of them in one transaction.
  ResultadoPase r = EscribirPase(db, filas);
  // Nothing was stored, so the separate count of uncomputed quotations adds nothing to the report.
  if (r.deshecho) return r;
  // Uncomputed quotations happened first, so their codes and first error go ahead. Two of them
  // plus one refused row are reported as three.
  r.rechazadas += sinCalcular.rechazadas;
  r.codigos.insert(r.codigos.begin(), sinCalcular.codigos.begin(), sinCalcular.codigos.end());
  if (!sinCalcular.primerError.empty()) r.primerError = sinCalcular.primerError;
  return r;
}

void FrmConfirmaTareas::cmdAutorizar_Click() {
  // Either pass returns the same ResultadoPase, so the messages below serve both.
  const ResultadoPase r = Insumos ? RT_ARTICULOS::RecalculaCostoArticulos(PBActualizando, labores_.TxtFields(0).Text(), "1")
                                  : AutorizarCotizaciones();
  if (r.deshecho) {
    MsgBox(kDeshecho + r.motivo, vb::Critical + vb::OKOnly, kTitulo);
  } else if (r.rechazadas == 0) {
    MsgBox("Actualizanción Finalizada!!!", vb::Information + vb::OKOnly, kTitulo);
  } else {
    // Number agreement is built in pieces: "1 registro no pudo ser actualizado", "3 registros no
    // pudieron ser actualizados". The first error and the list of codes follow.
    std::string texto = std::to_string(r.rechazadas) +
                        (r.rechazadas == 1 ? " registro no pudo" : " registros no pudieron") + " ser actualizado" +
                        (r.rechazadas == 1 ? "" : "s");
    if (!r.primerError.empty()) texto += ": " + r.primerError;
    std::string codigos;
    for (const std::string& c : r.codigos) codigos += (codigos.empty() ? "" : ", ") + c;
    texto += "\r\n" + codigos;
    MsgBox(texto, vb::Exclamation + vb::OKOnly, kTitulo);
  }
  // The dialog closes after any of the three outcomes; another attempt means loading it again.
  Unload();
}

// Up to this point the dialog has only run queries, so cancelling has nothing to undo.
void FrmConfirmaTareas::cmdCancelar_Click() { Unload(); }

}  // namespace kes
