#pragma once
// Conversions shared by the layer's Qt code (not for form code).
#include <QColor>
#include <QKeyEvent>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QEventLoop;

namespace kes::ui::detail {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// VB colour (&H00BBGGRR or a system colour &H800000nn) to Qt.
QColor ColorQt(long c);
std::string ColorCss(long c);

// VB key code of a Qt key event (0 for keys VB has no code for).
int CodigoTecla(const QKeyEvent& e);
int CodigoShift(Qt::KeyboardModifiers m);
// Character code of the key's text (KeyPress), 0 when it gives none.
int CodigoAscii(const QKeyEvent& e);
// Qt key for a VB key code (simulated keys).
int TeclaQt(int KeyCode);
Qt::KeyboardModifiers ModificadoresQt(int Shift);

// Modal waits running now (innermost last).
std::vector<QEventLoop*>& Esperas();
// A modal wait: runs the loop while sigue() holds and no exception is kept. A quit that
// finds sigue() still true (an exception taken back by the code it came out to) waits on.
void Esperar(QEventLoop& bucle, const std::function<bool()>& sigue);
// Shows the dialog application-modal and waits for it in a wait of ours (so that an
// exception out of an event handler meanwhile ends it); rethrows such an exception.
int EsperarDialogo(QDialog& d);

}  // namespace kes::ui::detail
