#include "common/ui/utiles_formulario.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

#include "common/error.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {
namespace {

// The freedesktop opener Qt runs for a file outside a desktop session.
constexpr const char* kAbridor = "xdg-open";

}  // namespace

void PreparaFormulario(Formulario& Formulario, bool Opcion) {
  (void)Opcion;
  Formulario.Centrar();
}

void CursorEspera(int n) { Screen.MousePointer(n ? vbHourglass : vbDefault); }

bool EsNumerico(const Variant& Texto) { return IsNumeric(Texto); }

bool EsArregloControles(const Control& control) { return control.Index() >= 0; }

bool AbrirEnEscritorio(const std::string& rutaAbsoluta) {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(detail::Q(rutaAbsoluta)))) return true;
  // Outside a desktop session Qt hands documents to xdg-open: say so when it is missing.
  if (QStandardPaths::findExecutable(kAbridor).isEmpty())
    throw ErrorDe(err::PathFileAccess, rutaAbsoluta + " (falta " + std::string(kAbridor) +
                                           ", el programa que abre los documentos: instale el paquete xdg-utils)");
  return false;
}

std::string MensajeConversion(const std::string& Tag, const std::string& DataField) {
  const std::string saltos = "\r\n\r\n";
  return "Verifique las siguientes opciones: " + saltos + "1) Ha ingresado letras donde debe ingresar numeros" +
         saltos + "2) Debe ingresar una fecha y el formato es incorrecto" + saltos + "En el campo: " + Tag + "/" +
         DataField;
}

}  // namespace kes::ui
