/*
 * Shows the program's messages and questions as Qt dialogs and connects these and the other
 * desktop services to the hooks the rest of the program calls. InstalarServicios registers the
 * objects by address, so they are globals, local statics or a viewer that is never deleted. Both
 * boxes are built on the stack, wait in detail::EsperarDialogo, which rethrows an exception raised
 * in an event handler meanwhile, and turn the outcome into a vb answer or an optional text.
 */
#include "common/ui/mensajes_qt.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "common/programa.h"
#include "common/sistema_info.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/dialogo_color.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/utiles_formulario.h"
#include "common/ui/formulario.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Q;
using detail::S;

namespace {

struct Boton {
  const char* texto;
  int respuesta;
};

// The order of each list matters: MsgBox picks the default button by position and matches the
// pressed button to its answer by the same index.
std::vector<Boton> BotonesDe(int estilo) {
  switch (estilo & 7) {
    case vb::OKCancel: return {{"Aceptar", vb::OK}, {"Cancelar", vb::Cancel}};
    case vb::AbortRetryIgnore: return {{"Anular", vb::Abort}, {"Reintentar", vb::Retry}, {"Omitir", vb::Ignore}};
    case vb::YesNoCancel: return {{"Sí", vb::Yes}, {"No", vb::No}, {"Cancelar", vb::Cancel}};
    case vb::YesNo: return {{"Sí", vb::Yes}, {"No", vb::No}};
    case vb::RetryCancel: return {{"Reintentar", vb::Retry}, {"Cancelar", vb::Cancel}};
    default: return {{"Aceptar", vb::OK}};
  }
}

QString Titulo(const std::string& titulo) { return Q(titulo.empty() ? programa::Nombre() : titulo); }

class ModalQt : public ServicioFormularios {
 public:
  void MostrarModal(Formulario& f) override { f.EsperarCierre(); }
};
ModalQt g_modal_qt;
MensajesQt g_mensajes_qt;

}  // namespace


int MensajesQt::MsgBox(const std::string& prompt, int estilo, const std::string& titulo) {
  QMessageBox caja;
  caja.setWindowTitle(Titulo(titulo));
  // Plain text keeps Qt from reading a prompt with angle brackets as rich text.
  caja.setTextFormat(Qt::PlainText);
  caja.setText(Q(prompt));
  // The icon is one value in these bits, not separate flags: Exclamation (0x30) contains the bits
  // of Critical (0x10) and Question (0x20), so the whole field is compared.
  switch (estilo & 0x70) {
    case vb::Critical: caja.setIcon(QMessageBox::Critical); break;
    case vb::Question: caja.setIcon(QMessageBox::Question); break;
    case vb::Exclamation: caja.setIcon(QMessageBox::Warning); break;
    case vb::Information: caja.setIcon(QMessageBox::Information); break;
    default: caja.setIcon(QMessageBox::NoIcon); break;
  }
  if (estilo & vb::SystemModal) caja.setWindowFlag(Qt::WindowStaysOnTopHint);
  auto botones = BotonesDe(estilo);
  std::vector<QPushButton*> qb;
  for (auto& b : botones) qb.push_back(caja.addButton(QString::fromUtf8(b.texto), QMessageBox::ActionRole));
  // Bits 8 and 9 hold the default button counted from 0: 0x100 gives 1, the second button. An
  // index past the last button, such as 1 in a box with only Aceptar, falls back to the first.
  size_t defecto = static_cast<size_t>((estilo & 0x300) >> 8);
  caja.setDefaultButton(qb[defecto < qb.size() ? defecto : 0]);
  // Esc answers Cancelar where there is one, Aceptar in a box with only Aceptar.
  for (size_t i = 0; i < botones.size(); ++i)
    if (botones[i].respuesta == vb::Cancel || botones.size() == 1) caja.setEscapeButton(qb[i]);
  detail::EsperarDialogo(caja);
  auto* pulsado = caja.clickedButton();
  for (size_t i = 0; i < qb.size(); ++i)
    if (qb[i] == pulsado) return botones[i].respuesta;
  // Reached when the wait ended without one of these buttons, so even a box without Cancelar can
  // return vb::Cancel.
  return botones.size() == 1 ? vb::OK : vb::Cancel;
}

// Cancelling gives nullopt, while accepting an empty line gives an empty string; callers can tell
// the two apart. The widgets are children of the dialog and go with it.
std::optional<std::string> MensajesQt::InputBox(const std::string& prompt, const std::string& titulo,
                                                const std::string& defecto, bool oculto) {
  QDialog d;
  d.setWindowTitle(Titulo(titulo));
  auto* l = new QVBoxLayout(&d);
  auto* etiqueta = new QLabel(&d);
  etiqueta->setTextFormat(Qt::PlainText);
  etiqueta->setText(Q(prompt));
  etiqueta->setWordWrap(true);
  auto* texto = new QLineEdit(&d);
  texto->setText(Q(defecto));
  texto->selectAll();
  if (oculto) texto->setEchoMode(QLineEdit::Password);
  auto* botones = new QDialogButtonBox(&d);
  auto* aceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
  botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
  aceptar->setDefault(true);
  QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  l->addWidget(etiqueta);
  l->addWidget(texto);
  l->addWidget(botones);
  int r = detail::EsperarDialogo(d);
  if (r != QDialog::Accepted) return std::nullopt;
  return S(texto->text());
}

void InstalarServicios() {
  SetServicioMensajes(&g_mensajes_qt);
  SetServicioFormularios(&g_modal_qt);
  // Built on the first call, so after the QApplication, unlike the two globals above, which exist
  // before main.
  static DialogoArchivoQt dialogo_archivo;
  SetServicioDialogoArchivo(&dialogo_archivo);
  static DialogoColorQt dialogo_color;
  SetServicioDialogoColor(&dialogo_color);
  SetAbridorArchivos(&AbrirEnEscritorio);
  // Lives to the end of the program; its windows go before the application does.
  static auto* visor = new VisorPlanillaQt;
  SetServicioPlanilla(visor);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { visor->CerrarTodas(); });
}

}  // namespace kes::ui
