/*
 * Routes a colour request through g_servicio to the installed dialog and hands its answer straight
 * back, with nullopt meaning cancelled. The scripted service takes answers in queue order, while
 * the Qt one converts the starting colour, waits for the dialog and packs the result into a long.
 */
#include "common/ui/dialogo_color.h"

#include <QColorDialog>

#include "common/ui/qt_interno.h"

namespace kes::ui {
namespace {
ServicioDialogoColor* g_servicio = nullptr;
}  // namespace

ServicioDialogoColor* SetServicioDialogoColor(ServicioDialogoColor* s) {
  auto* previo = g_servicio;
  g_servicio = s;
  return previo;
}

std::optional<long> MostrarDialogoColor(long inicial) {
  if (!g_servicio) throw DialogoInesperado("dialogo de color sin servicio instalado");
  return g_servicio->MostrarColor(inicial);
}

GuionDialogoColor::GuionDialogoColor() : previo_(SetServicioDialogoColor(this)) {}
GuionDialogoColor::~GuionDialogoColor() { SetServicioDialogoColor(previo_); }

std::optional<long> GuionDialogoColor::MostrarColor(long inicial) {
  vistos.push_back(inicial);
  if (respuestas.empty()) throw DialogoInesperado("dialogo de color inesperado");
  std::optional<long> r = respuestas.front();
  respuestas.erase(respuestas.begin());
  return r;
}

std::optional<long> DialogoColorQt::MostrarColor(long inicial) {
  QColorDialog d(detail::ColorQt(inicial));
  if (detail::EsperarDialogo(d) != QDialog::Accepted) return std::nullopt;
  QColor c = d.selectedColor();
  // Red goes in the low byte, green in bits 8 to 15 and blue in bits 16 to 23: red 255, green 128,
  // blue 0 gives 0x0080FF.
  return static_cast<long>(c.red()) | static_cast<long>(c.green()) << 8 | static_cast<long>(c.blue()) << 16;
}

}  // namespace kes::ui
