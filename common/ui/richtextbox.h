#pragma once
// RichTextBox: a multi-line text box whose content is also read and written as RTF text
// (TextRTF). The box shows the plain paragraphs of the RTF it was given; a content that the
// user or the code has not changed since TextRTF was set gives back exactly that RTF, so the
// formatting another program wrote survives a save that did not touch the text. A changed
// content gives a new RTF of plain paragraphs in the box's font.
#include <string>

#include "common/ui/control.h"

namespace kes::ui {

class RichTextBox : public ControlDe<EventosControl> {
 public:
  RichTextBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "RichTextBox"; }

  // Lines are ended by CR LF.
  std::string Text() const;
  void Text(const std::string& t);
  std::string TextRTF() const;
  // A text that is not RTF is shown as it is.
  void TextRTF(const std::string& rtf);
  bool Locked() const { return locked_; }
  void Locked(bool l);

  bool AceptaEnter() const override { return true; }

 protected:
  std::string SelectorEstilo() const override { return "QPlainTextEdit"; }
  bool FondoVentana() const override { return true; }

 private:
  void Mostrar(const std::string& t);
  // The RTF given to TextRTF and the box's text right after it was shown.
  std::string rtf_, mostrado_;
  bool con_rtf_ = false;
  bool locked_ = false;
};

}  // namespace kes::ui
