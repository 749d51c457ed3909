#include "common/ui/utiles_formulario.h"

#include <QDesktopServices>
#include <QUrl>

#include "common/ui/qt_interno.h"

namespace kes::ui {

void PreparaFormulario(Formulario& Formulario, bool Opcion) {
  (void)Opcion;
  Formulario.Centrar();
}

void CursorEspera(int n) { Screen.MousePointer(n ? vbHourglass : vbDefault); }

bool EsNumerico(const Variant& Texto) { return IsNumeric(Texto); }

bool EsArregloControles(const Control& control) { return control.Index() >= 0; }

bool AbrirEnEscritorio(const std::string& rutaAbsoluta) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(detail::Q(rutaAbsoluta)));
}

}  // namespace kes::ui
