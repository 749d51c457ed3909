/*
 * Reads a query result into memory and shows it as a read-only grid in its own window.
 * ExportaPlanilla forwards to the installed service; the Qt one turns the source into a statement,
 * reads it through Esquema(), then builds the window from the copied texts. A failed read opens no
 * window and, unless already reported, is shown in a message box with the connection string and
 * password masked. Windows delete themselves on close, so they are tracked by QPointers that turn
 * null.
 */
#include "common/ui/exporta_planilla.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include "common/ado/ado.h"
#include "common/ado/cadena.h"
#include "common/pasos.h"
#include "common/ui/esquema.h"
#include "common/ui/qt_interno.h"
#include "common/utiles_comunes.h"

namespace kes::ui {
namespace {

ServicioPlanilla* g_servicio = nullptr;
std::unique_ptr<ExportaPlanilla> g_planilla;

void ReemplazarTodo(std::string& texto, const std::string& buscar, const std::string& poner) {
  // An empty search text would be found at every position and the loop would not end.
  if (buscar.empty()) return;
  // The search resumes after the inserted text, so the replacement is not itself searched.
  for (size_t p = texto.find(buscar); p != std::string::npos; p = texto.find(buscar, p + poner.size()))
    texto.replace(p, buscar.size(), poner);
}

// Rows read to the end: headers and texts.
struct Tabla {
  std::vector<std::string> columnas;
  std::vector<std::vector<std::string>> filas;
};

// The rows through the schema service; nothing when its failure was already reported.
std::optional<Tabla> Leer(const std::string& sentencia, const std::string& cadena) {
  ado::Recordset rs = Esquema().Consulta(sentencia, cadena);
  if (rs.State() != ado::adStateOpen) return std::nullopt;
  Tabla t;
  ado::Fields& campos = rs.GetFields();
  for (long i = 0; i < campos.Count(); ++i) t.columnas.push_back(campos.Item(i).Name());
  // The rows are all copied before the record set closes, so the window does not depend on it.
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<std::string> fila;
    for (long i = 0; i < campos.Count(); ++i) fila.push_back(campos.Item(i).Value().Texto());
    t.filas.push_back(std::move(fila));
  }
  rs.Close();
  return t;
}

}  // namespace

ServicioPlanilla* SetServicioPlanilla(ServicioPlanilla* s) {
  auto* previo = g_servicio;
  g_servicio = s;
  return previo;
}

void ExportaPlanilla::MuestraPlanilla(const std::string& Fuente, const std::string& ConnString,
                                      const std::string& Titulo, const Variant& Extra) const {
  if (!g_servicio) throw CajaInesperada("planilla sin servicio instalado: " + Titulo);
  g_servicio->MuestraPlanilla(Fuente, ConnString, Titulo, Extra);
}

ExportaPlanilla& gExportaPlanilla() {
  if (!g_planilla) g_planilla = std::make_unique<ExportaPlanilla>();
  return *g_planilla;
}

// References obtained from gExportaPlanilla() dangle after this; the next call there makes a new
// object.
void LiberarExportaPlanilla() { g_planilla.reset(); }

std::string SentenciaPlanilla(const std::string& Fuente) {
  std::string f = Trim(Fuente);
  // A single word counts as a table name: "Clientes" becomes "SELECT * FROM Clientes", while
  // "SELECT 1" stays as it is and blank input stays empty.
  bool nombre = !f.empty() && f.find_first_of(" \t\r\n") == std::string::npos;
  return nombre ? "SELECT * FROM " + f : f;
}

std::string OcultarCadenaConexion(const std::string& texto, const std::string& ConnString) {
  std::string r = texto;
  // The whole string goes first: masking the password first would alter the copy of the string
  // inside the text, and it would no longer match.
  ReemplazarTodo(r, ConnString, "****");
  std::string clave;
  // A string that does not parse has no password value to look for.
  IgnorandoFallo([&] { clave = ado::CadenaConexion::Parse(ConnString).Clave(); });
  // A very short password would mask ordinary words; the string itself is already masked.
  if (clave.size() >= 3) ReemplazarTodo(r, clave, "****");
  return r;
}

struct VisorPlanillaQt::Impl {
  std::vector<QPointer<QWidget>> ventanas;
};

VisorPlanillaQt::VisorPlanillaQt() : impl_(std::make_unique<Impl>()) {}
// The windows have no parent to delete them, so those still open are destroyed here.
VisorPlanillaQt::~VisorPlanillaQt() { CerrarTodas(); }

void VisorPlanillaQt::MuestraPlanilla(const std::string& Fuente, const std::string& ConnString,
                                      const std::string& Titulo, const Variant& Extra) {
  (void)Extra;
  using detail::Q;
  std::string sentencia = SentenciaPlanilla(Fuente);
  std::optional<Tabla> leida;
  try {
    leida = Leer(sentencia, ConnString);
  } catch (const Interrupcion&) {
    throw;
  } catch (...) {
    Error e = ErrorActual(std::current_exception());
    // The statement is masked along with the description, as either could contain the connection
    // string.
    MsgBox(OcultarCadenaConexion(e.Description + "\r\n\r\n" + sentencia, ConnString), vb::Exclamation, Titulo);
    return;
  }
  if (!leida) return;
  const Tabla& t = *leida;
  // Without a parent it is a top-level window; the table and the layout are its children and are
  // deleted with it.
  auto* ventana = new QWidget(nullptr, Qt::Window);
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  // A spreadsheet left open does not keep the program running.
  ventana->setAttribute(Qt::WA_QuitOnClose, false);
  ventana->setWindowTitle(Q(Titulo));
  auto* tabla = new QTableWidget(static_cast<int>(t.filas.size()), static_cast<int>(t.columnas.size()), ventana);
  tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
  QStringList titulos;
  for (const std::string& c : t.columnas) titulos << Q(c);
  tabla->setHorizontalHeaderLabels(titulos);
  for (size_t f = 0; f < t.filas.size(); ++f)
    for (size_t c = 0; c < t.filas[f].size(); ++c) {
      auto* celda = new QTableWidgetItem(Q(t.filas[f][c]));
      celda->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      tabla->setItem(static_cast<int>(f), static_cast<int>(c), celda);
    }
  tabla->resizeColumnsToContents();
  auto* capa = new QVBoxLayout(ventana);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(tabla);
  ventana->resize(720, 420);
  ventana->show();
  // Entries of windows closed since then stay in the list as null pointers until CerrarTodas;
  // Ventanas skips them.
  impl_->ventanas.emplace_back(ventana);
}

std::vector<QWidget*> VisorPlanillaQt::Ventanas() const {
  std::vector<QWidget*> r;
  for (const auto& v : impl_->ventanas)
    if (v) r.push_back(v.data());
  return r;
}

void VisorPlanillaQt::CerrarTodas() {
  // Deleting a null pointer does nothing, so windows already closed need no test.
  for (auto& v : impl_->ventanas) delete v.data();
  impl_->ventanas.clear();
}

}  // namespace kes::ui
