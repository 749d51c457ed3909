#include "common/ui/kesbar.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include "common/utiles_comunes.h"

namespace kes::ui {

namespace {

struct BotonKes {
  const char* clave;
  const char* caption;
  int tecla;
  QStyle::StandardPixmap dibujo;
};

// Order of the buttons on the bar. The keys are function keys that neither form's fields
// use (F1 help, F2 label editing in lists and trees, F4 combo drop-down, F10 menus).
constexpr BotonKes kBotones[] = {
    {"NUEVO", "Nuevo", vbKeyF5, QStyle::SP_FileIcon},
    {"GRABAR", "Grabar", vbKeyF6, QStyle::SP_DialogSaveButton},
    {"BORRAR", "Borrar", vbKeyF7, QStyle::SP_TrashIcon},
    {"CANCELAR", "Cancelar", vbKeyF11, QStyle::SP_DialogCancelButton},
    {"CONSULTAR", "Consultar", vbKeyF3, QStyle::SP_FileDialogContentsView},
    {"PLANILLA", "Planilla", vbKeyF8, QStyle::SP_FileDialogDetailedView},
    {"REPORTE", "Reporte", vbKeyF9, QStyle::SP_FileDialogInfoView},
    {"CERRAR", "Cerrar", vbKeyF12, QStyle::SP_DialogCloseButton},
};

}  // namespace

KesBar::KesBar(Contenedor* padre, std::string nombre) : Toolbar(padre, std::move(nombre)), imagenes_(padre, "") {
  QStyle* estilo = Widget()->style();
  for (const auto& b : kBotones)
    imagenes_.ListImages.Add(
        -1, b.clave, Picture(estilo->standardIcon(b.dibujo).pixmap(imagenes_.ImageWidth(), imagenes_.ImageHeight())));
  ImageList(&imagenes_);
  for (const auto& b : kBotones) {
    Button& boton = Buttons.Add(-1, b.clave, b.caption);
    boton.Image(b.clave);
    boton.ToolTipText(std::string(b.caption) + " (F" + std::to_string(b.tecla - vbKeyF1 + 1) + ")");
  }
}

int KesBar::Atajo(const std::string& clave) {
  std::string k = TextoMayusculas(clave);
  for (const auto& b : kBotones)
    if (k == b.clave) return b.tecla;
  return 0;
}

Button& KesBar::Boton(const std::string& clave) const {
  std::string k = TextoMayusculas(clave);
  for (const auto& b : kBotones)
    if (k == b.clave) return Buttons(k);
  throw ErrorDe(err::ElementNotFound);
}

bool KesBar::Habilitado(const std::string& clave) const { return Boton(clave).Enabled(); }
void KesBar::Habilitado(const std::string& clave, bool h) { Boton(clave).Enabled(h); }

void KesBar::ProcesaTecla(int& KeyCode) {
  for (const auto& b : kBotones) {
    if (KeyCode != b.tecla) continue;
    // The key is the bar's even while its button is disabled: the field never gets it.
    KeyCode = 0;
    if (Buttons(b.clave).Widget()->isEnabled()) Avisar(b.clave);
    return;
  }
}

void KesBar::AlPulsar(Button& b) { Avisar(b.Key()); }

void KesBar::Avisar(const std::string& clave) {
  std::string BTag = clave;
  if (click) click(BTag);
}

}  // namespace kes::ui
