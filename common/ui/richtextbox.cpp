/*
 * Wraps a QPlainTextEdit and keeps beside it the last RTF it was given. Both setters go through
 * Mostrar; reading TextRTF compares the current text with a snapshot to choose between the stored
 * RTF and a new one.
 */
#include "common/ui/richtextbox.h"

#include <QPlainTextEdit>

#include "common/ui/qt_interno.h"
#include "common/ui/rtf.h"

namespace kes::ui {

using detail::Q;
using detail::S;

RichTextBox::RichTextBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* p = new QPlainTextEdit(padre->Superficie());
  p->setTabChangesFocus(true);
  Iniciar(p, 2415, 1215);
  RegistrarWidget(p->viewport());
  AplicarEstilo();
}

std::string RichTextBox::Text() const {
  return S(static_cast<QPlainTextEdit*>(Widget())->toPlainText().replace("\n", "\r\n"));
}

void RichTextBox::Mostrar(const std::string& t) {
  Silencio s(silencio_);
  // The pair goes first: otherwise "a\r\nb" would show an empty line between a and b.
  QString q = Q(t).replace("\r\n", "\n").replace('\r', '\n');
  static_cast<QPlainTextEdit*>(Widget())->setPlainText(q);
}

void RichTextBox::Text(const std::string& t) {
  Mostrar(t);
  con_rtf_ = false;
  rtf_.clear();
}

std::string RichTextBox::TextRTF() const {
  std::string t = Text();
  if (con_rtf_ && t == mostrado_) return rtf_;
  return EscribirRtf(t, FontName(), FontSize());
}

void RichTextBox::TextRTF(const std::string& rtf) {
  Mostrar(LeerRtf(rtf));
  rtf_ = rtf;
  // Read back from the widget, so that the later comparison is between two texts that went through
  // the same line end conversions.
  mostrado_ = Text();
  con_rtf_ = true;
}

void RichTextBox::Locked(bool l) {
  locked_ = l;
  static_cast<QPlainTextEdit*>(Widget())->setReadOnly(l);
}

}  // namespace kes::ui
