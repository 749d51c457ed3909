#pragma once
// The program's message and input boxes: Qt dialogs with Spanish buttons.
#include <optional>
#include <string>

#include "common/mensajes.h"

namespace kes::ui {

class MensajesQt : public ServicioMensajes {
 public:
  int MsgBox(const std::string& prompt, int estilo, const std::string& titulo) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& titulo,
                                      const std::string& defecto, bool oculto) override;
};

// Called by every executable's main once the QApplication exists: installs the Qt message
// boxes, the modal display in a nested event loop, the file-open and colour dialogs, the
// spreadsheet viewer and the desktop's opener of documents.
void InstalarServicios();

}  // namespace kes::ui
