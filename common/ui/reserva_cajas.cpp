/*
 * Recycles combo boxes through a pool that maps a key to a stack of boxes. GuardarCaja resets a
 * box and parks it under a hidden widget, and TomarCaja gives the one kept last to its new parent.
 * GuardarCaja uses the box's line edit unchecked, so CajaGuardable must have held for the box
 * before.
 */
#include "common/ui/reserva_cajas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <unordered_map>
#include <vector>

namespace kes::ui::detail {
namespace {

constexpr size_t kCajasPorClave = 32;

struct Reserva {
  QWidget* deposito = nullptr;  // hidden parent of the kept boxes
  std::unordered_map<std::string, std::vector<QPointer<QComboBox>>> cajas;
};

// Kept for the whole run; the boxes go before the application (a post routine).
Reserva& LaReserva() {
  static auto& r = *new Reserva;
  return r;
}

void Vaciar() {
  Reserva& r = LaReserva();
  r.cajas.clear();
  delete r.deposito;
  r.deposito = nullptr;
}

QWidget* Deposito() {
  Reserva& r = LaReserva();
  if (!r.deposito) {
    r.deposito = new QWidget;
    qAddPostRoutine(Vaciar);
  }
  return r.deposito;
}

}  // namespace

QComboBox* TomarCaja(const std::string& clave, QWidget* padre) {
  auto it = LaReserva().cajas.find(clave);
  if (it == LaReserva().cajas.end()) return nullptr;
  auto& v = it->second;
  while (!v.empty()) {
    QComboBox* c = v.back();
    v.pop_back();
    // A box destroyed while it was kept leaves a null QPointer; the next one down is tried.
    if (!c) continue;
    // setParent leaves the box hidden, so the caller has to show it.
    c->setParent(padre);
    return c;
  }
  return nullptr;
}

bool CajaGuardable(const QComboBox* c) {
  const QLineEdit* e = c->lineEdit();
  // GuardarCaja removes neither validators nor completers, so a box that has one is refused.
  return e && !e->validator() && !e->completer() && !c->completer() && c->model() && c->model()->parent() == c &&
         !c->findChild<QAbstractItemView*>();
}

void GuardarCaja(const std::string& clave, QComboBox* c) {
  auto& v = LaReserva().cajas[clave];
  if (v.size() >= kCajasPorClave || !QCoreApplication::instance()) {
    delete c;
    return;
  }
  c->setParent(Deposito());
  c->clear();
  QLineEdit* e = c->lineEdit();
  e->setText(QString());  // its undo history too
  e->setReadOnly(false);
  if (c->testAttribute(Qt::WA_SetFont)) c->setFont(QFont());
  c->setToolTip(QString());
  c->setEnabled(true);
  c->move(0, 0);
  v.push_back(c);
}

}  // namespace kes::ui::detail
