/*
 * Carries a file-open request from a DialogoArchivo to whichever service g_servicio points at, and
 * the answer back into the same object. DialogoArchivo::MostrarAbrir resets the result fields and
 * then delegates, so a service starts from a cancelled state. The scripted service answers from
 * its queue; the Qt one configures a QFileDialog, with the filter translated by FiltroQt, and
 * waits for it.
 */
#include "common/ui/dialogo_archivo.h"

#include <QFileDialog>
#include <QStringList>

#include <vector>

#include "common/ui/qt_interno.h"
#include "common/utiles_comunes.h"

namespace kes::ui {
namespace {

ServicioDialogoArchivo* g_servicio = nullptr;

// Empty pieces are kept, so positions stay meaningful to FiltroQt: "a||b" gives "a", "" and "b",
// and an empty text gives one empty piece.
std::vector<std::string> Partes(const std::string& texto, char sep) {
  std::vector<std::string> r;
  size_t desde = 0;
  for (;;) {
    size_t p = texto.find(sep, desde);
    r.push_back(texto.substr(desde, p == std::string::npos ? std::string::npos : p - desde));
    if (p == std::string::npos) return r;
    desde = p + 1;
  }
}

}  // namespace

ServicioDialogoArchivo* SetServicioDialogoArchivo(ServicioDialogoArchivo* s) {
  auto* previo = g_servicio;
  g_servicio = s;
  return previo;
}

void DialogoArchivo::MostrarAbrir() {
  // Both results are reset before the service check, so an earlier choice does not survive a throw
  // or a cancelled dialog.
  NombreArchivo.clear();
  FueCancelado = true;
  if (!g_servicio) throw DialogoInesperado("dialogo de archivo sin servicio instalado: " + TituloDialogo);
  g_servicio->MostrarAbrir(*this);
}

GuionDialogoArchivo::GuionDialogoArchivo() : previo_(SetServicioDialogoArchivo(this)) {}
// Scripts can nest, each putting back the service it replaced, so they have to be destroyed in
// reverse order of construction.
GuionDialogoArchivo::~GuionDialogoArchivo() { SetServicioDialogoArchivo(previo_); }

void GuionDialogoArchivo::MostrarAbrir(DialogoArchivo& dlg) {
  vistos.push_back(dlg);
  if (respuestas.empty()) throw DialogoInesperado("dialogo de archivo inesperado: " + dlg.TituloDialogo);
  std::optional<std::string> r = respuestas.front();
  respuestas.erase(respuestas.begin());
  dlg.FueCancelado = !r;
  dlg.NombreArchivo = r.value_or("");
}

std::string FiltroQt(const std::string& filtroVb) {
  if (filtroVb.empty()) return {};
  std::vector<std::string> partes = Partes(filtroVb, '|');
  std::string r;
  // Description and pattern go in pairs: "A|*.a|B" splits into three pieces, i = 0 is used, and i
  // = 2 ends the loop because 3 < 3 fails.
  for (size_t i = 0; i + 1 < partes.size(); i += 2) {
    std::string patrones;
    for (const std::string& p : Partes(partes[i + 1], ';')) {
      std::string limpio = Trim(p);
      if (limpio.empty()) continue;
      if (!patrones.empty()) patrones += ' ';
      patrones += limpio;
    }
    if (!r.empty()) r += ";;";
    r += Trim(partes[i]) + " (" + patrones + ")";
  }
  return r;
}

void ConfigurarDialogo(QFileDialog& d, const DialogoArchivo& dlg) {
  using detail::Q;
  // The suite names extensions in capitals ("*.CRT"): Qt's own dialog, whose filters can be
  // told to ignore letter case, matches "a.crt" too; a desktop's dialog would not.
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setFilter(d.filter() & ~QDir::CaseSensitive);
  d.setWindowTitle(Q(dlg.TituloDialogo));
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(dlg.OpcionAbrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filtros = Q(FiltroQt(dlg.FiltroArchivos)).split(";;", Qt::SkipEmptyParts);
  if (filtros.isEmpty()) return;
  d.setNameFilters(filtros);
  // With two filters, IndiceFiltro 2 selects filtros[1]; 0 or 3 falls back to the first entry.
  int i = dlg.IndiceFiltro >= 1 && dlg.IndiceFiltro <= filtros.size() ? dlg.IndiceFiltro - 1 : 0;
  d.selectNameFilter(filtros[i]);
}

void DialogoArchivoQt::MostrarAbrir(DialogoArchivo& dlg) {
  QFileDialog d;
  ConfigurarDialogo(d, dlg);
  int r = detail::EsperarDialogo(d);
  QStringList elegidos = d.selectedFiles();
  // Leaving early keeps the cancelled state set by DialogoArchivo::MostrarAbrir.
  if (r != QDialog::Accepted || elegidos.isEmpty()) return;
  dlg.NombreArchivo = detail::S(elegidos.first());
  dlg.FueCancelado = false;
}

}  // namespace kes::ui
