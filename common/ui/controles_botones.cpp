/*
 * Wraps Qt's push button, check box and radio button as controls that raise Click. A click can
 * come from a Qt signal or from code through Value, and silencio_ keeps a value set by code from
 * raising it twice. The check box keeps its state in value_ and writes it to the widget with
 * Mostrar, while the option button reads its state straight from the widget.
 */
#include "common/ui/controles.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/formulario.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

namespace {

// A check box whose clicks go between unchecked and checked, as VB's do.
class CasillaVb : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // A grayed box goes to checked. Qt's own step for a tristate box would also pass through
  // partially checked on the user's clicks.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

}  // namespace

// ---- CommandButton ----

CommandButton::CommandButton(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* b = new QPushButton(padre->Superficie());
  b->setAutoDefault(false);
  Iniciar(b, 1215, 375);
  Caption(Name());
  QObject::connect(b, &QPushButton::clicked, b, [this] { Proteger([this] { KES_DISPARAR(Click); }); });
}

std::string CommandButton::Caption() const { return S(static_cast<QPushButton*>(Widget())->text()); }
void CommandButton::Caption(const std::string& c) { static_cast<QPushButton*>(Widget())->setText(Q(c)); }

void CommandButton::Default(bool d) {
  // The parent's other default buttons are cleared first, so that one remains; those calls pass
  // false and so do not search again.
  if (d)
    for (auto* c : Parent().Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->default_) b->Default(false);
  default_ = d;
  static_cast<QPushButton*>(Widget())->setDefault(d);
}

void CommandButton::Value(bool v) {
  // Setting true acts as a press and false does nothing; unlike PulsarPorTeclado, this does not
  // look at whether the button is enabled.
  if (v) KES_DISPARAR(Click);
}

void CommandButton::PulsarPorTeclado() {
  if (Widget()->isEnabled()) KES_DISPARAR(Click);
}

void CommandButton::Picture(const kes::ui::Picture& p) {
  auto* b = static_cast<QPushButton*>(Widget());
  b->setIcon(p.Vacia() ? QIcon() : QIcon(p.Pixmap()));
}

void CommandButton::CopiarDe(const Control& o) {
  auto& b = static_cast<const CommandButton&>(o);
  Control::CopiarDe(o);
  Caption(b.Caption());
  style_ = b.style_;
}

// ---- CheckBox ----

CheckBox::CheckBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* c = new CasillaVb(padre->Superficie());
  c->setTristate(true);
  Iniciar(c, 1215, 255);
  Caption(Name());
  QObject::connect(c, &QCheckBox::stateChanged, c, [this](int s) {
    if (silencio_) return;
    // Brought up to date before Click, so that a handler reading the value sees the new state.
    value_ = s == Qt::Checked ? vbChecked : s == Qt::PartiallyChecked ? vbGrayed : vbUnchecked;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

std::string CheckBox::Caption() const { return S(static_cast<QCheckBox*>(Widget())->text()); }
void CheckBox::Caption(const std::string& c) { static_cast<QCheckBox*>(Widget())->setText(Q(c)); }

void CheckBox::Value(int v) {
  if (v < 0 || v > 2) throw ErrorDe(err::InvalidPropertyValue);
  // Setting the same state fires nothing; a real change updates the widget silently and then fires
  // Click once.
  if (v == value_) return;
  value_ = v;
  Mostrar();
  KES_DISPARAR(Click);
}

void CheckBox::Mostrar() {
  Silencio s(silencio_);
  static_cast<QCheckBox*>(Widget())->setCheckState(value_ == vbChecked  ? Qt::Checked
                                                   : value_ == vbGrayed ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked);
}

void CheckBox::CopiarDe(const Control& o) {
  auto& c = static_cast<const CheckBox&>(o);
  Control::CopiarDe(o);
  Caption(c.Caption());
  // Written straight to the field, because Value would fire Click on the copy.
  value_ = c.value_;
  Mostrar();
}

// ---- OptionButton ----

OptionButton::OptionButton(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* r = new QRadioButton(padre->Superficie());
  Iniciar(r, 1215, 255);
  Caption(Name());
  QObject::connect(r, &QRadioButton::toggled, r, [this](bool on) {
    // When one radio button goes on, Qt turns its exclusive siblings off; skipping those signals
    // leaves one Click, for the button chosen.
    if (silencio_ || !on) return;
    Proteger([this] { KES_DISPARAR(Click); });
  });
}

std::string OptionButton::Caption() const { return S(static_cast<QRadioButton*>(Widget())->text()); }
void OptionButton::Caption(const std::string& c) { static_cast<QRadioButton*>(Widget())->setText(Q(c)); }
bool OptionButton::Value() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }

void OptionButton::Value(bool v) {
  auto* r = static_cast<QRadioButton*>(Widget());
  if (v == r->isChecked()) return;
  {
    Silencio s(silencio_);
    if (v) {
      r->setChecked(true);
    } else {
      // Qt refuses to uncheck the chosen button of an exclusive group, so exclusivity is lifted
      // for this one call. The group may end with none chosen.
      r->setAutoExclusive(false);
      r->setChecked(false);
      r->setAutoExclusive(true);
    }
  }
  if (v) KES_DISPARAR(Click);
}

void OptionButton::CopiarDe(const Control& o) {
  Control::CopiarDe(o);
  Caption(static_cast<const OptionButton&>(o).Caption());
}

}  // namespace kes::ui
