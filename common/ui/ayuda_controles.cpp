/*
 * Links table columns, record sets and text boxes through the DataField of the fields.
 * PreparaCampos turns column types into length limits and filters kept per widget; FiltrosPorCampo
 * adds rules by name for fields without such an entry, and FiltroDe looks in that order.
 * FiltraTecla applies the filter to a typed character and answers through KeyAscii, where 0 means
 * refused. AsignaCampos and LimpiaControles set contents from the program and do not consult the
 * filters.
 */
#include "common/ui/ayuda_controles.h"

#include <QObject>
#include <QWidget>
#include <QString>

#include <memory>

#include "common/regional.h"
#include "common/ado/tipos_ado.h"
#include "common/ui/esquema.h"
#include "common/ui/qt_interno.h"
#include "common/ui/vb.h"

namespace kes::ui {
namespace {

std::unique_ptr<AyudaControles> g_ayuda;

// The integer test comes first, so that a type both tests accept gets Entero.
AyudaControles::Filtro FiltroDeTipo(long tipo) {
  if (ado::EsTipoEntero(tipo)) return AyudaControles::Filtro::Entero;
  if (ado::EsTipoNumerico(tipo)) return AyudaControles::Filtro::Decimal;
  return AyudaControles::Filtro::Ninguno;
}

// A text box limit the widget can take (a long text column has none).
constexpr long kLargoMaximo = 32767;

}  // namespace

AyudaControles::AyudaControles() : contexto_(std::make_unique<QObject>()) {}

// The hooks die with contexto_, before the map they write to.
AyudaControles::~AyudaControles() = default;

void AyudaControles::PreparaCampos(ControlArray<TextBox>& TxtFields, const std::string& Tabla,
                                   const std::string& ConnString) {
  const ServicioEsquema::Columnas& cols = Esquema().ColumnasDe(Tabla, ConnString);
  for (TextBox& t : TxtFields) {
    auto it = cols.find(TextoMayusculas(Trim(t.DataField())));
    if (it == cols.end()) continue;
    const ServicioEsquema::Columna& c = it->second;
    // A size of 60 becomes the limit 60; a size of 0 or less, or above 32767, becomes 0, which
    // FiltraTecla takes as no limit.
    if (ado::EsTipoTexto(c.tipo))
      t.MaxLength(c.tamanio > 0 && c.tamanio <= kLargoMaximo ? static_cast<int>(c.tamanio) : 0);
    QObject* w = t.Widget();
    if (!w) continue;
    // One hook per widget, however often the form is prepared. Without the hook, the entry of a
    // destroyed widget would stay, and a new widget at the same address would inherit its filter.
    if (!filtros_.count(w))
      QObject::connect(w, &QObject::destroyed, contexto_.get(), [this, w] { filtros_.erase(w); });
    filtros_[w] = FiltroDeTipo(c.tipo);
  }
}

void AyudaControles::AsignaCampos(ControlArray<TextBox>& TxtFields, ado::Recordset& rs) const {
  ado::Fields& campos = rs.GetFields();
  for (TextBox& t : TxtFields) {
    std::string campo = Trim(t.DataField());
    if (campo.empty()) continue;
    long i = campos.Indice(campo);
    // Fields the record set lacks keep the text they had.
    if (i < 0) continue;
    t.Text(campos.Item(i).Value().Texto());
  }
}

void AyudaControles::LimpiaControles(Formulario& Formulario, int Opcion) const {
  for (Control* c : Formulario.Controls()) {
    if (Trim(c->DataField()).empty()) continue;
    if (auto* t = dynamic_cast<TextBox*>(c)) {
      if (Opcion == 1 && c->Index() == 0 && IgualSinCaso(c->Name(), "TxtFields")) continue;
      t->Text("");
    } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
      k->Value(vbUnchecked);
    } else if (auto* l = dynamic_cast<Label*>(c)) {
      if (!Trim(c->Tag()).empty()) l->Caption("...");
    }
  }
}

bool AyudaControles::EsTeclaAvance(int KeyCode) const { return KeyCode == vbKeyReturn; }

void AyudaControles::AvanzaFoco(int& KeyCode) const {
  if (!EsTeclaAvance(KeyCode)) return;
  Formulario* f = Screen.ActiveForm();
  if (!f) return;
  f->FocoSiguiente();
  KeyCode = 0;
}

AyudaControles::Filtro AyudaControles::FiltroDe(const TextBox& Campo) const {
  auto it = filtros_.find(static_cast<const QObject*>(Campo.Widget()));
  if (it != filtros_.end()) return it->second;
  auto regla = por_campo_.find(TextoMayusculas(Trim(Campo.DataField())));
  return regla == por_campo_.end() ? Filtro::Ninguno : regla->second;
}

void AyudaControles::FiltrosPorCampo(std::span<const FiltroCampo> reglas) {
  for (const FiltroCampo& r : reglas) por_campo_[TextoMayusculas(Trim(r.DataField))] = r.filtro;
}

void AyudaControles::ResaltaControl(TextBox& Control, bool Resaltado) const {
  const int largo = static_cast<int>(LargoTexto(Control.Text()));
  Control.SelStart(Resaltado ? 0 : largo);
  Control.SelLength(Resaltado ? largo : 0);
}

void AyudaControles::FiltraTecla(TextBox& Campo, int& KeyAscii) const {
  if (KeyAscii == vbKeyReturn) {
    // A multi-line field keeps Enter so that it can break the line; neither the filter nor
    // MaxLength is consulted for it.
    if (!Campo.MultiLine()) KeyAscii = 0;
    return;
  }
  if (KeyAscii < 32) return;  // Backspace and the other control keys
  // What stays of the text once the typed character replaces the selection.
  QString texto = detail::Q(Campo.Text());
  int desde = Campo.SelStart(), largo = Campo.SelLength();
  // With "12345" and "34" selected, desde is 2, largo is 2 and resto is "125", so a full field
  // still takes a character that replaces others.
  QString resto = texto.left(desde) + texto.mid(desde + largo);
  Filtro f = FiltroDe(Campo);
  if (f == Filtro::Ninguno) {
    if (Campo.MaxLength() > 0 && resto.size() >= Campo.MaxLength()) KeyAscii = 0;
    return;
  }
  if (KeyAscii >= '0' && KeyAscii <= '9') return;
  if (f == Filtro::Fecha) {
    if (KeyAscii != '/') KeyAscii = 0;
    return;
  }
  // The sign is accepted at the very start and once; "-5" fully selected leaves resto empty, so a
  // new "-" goes in.
  if (KeyAscii == '-' && desde == 0 && !resto.contains('-')) return;
  char decimal = ConfigRegional().decimal;
  if (f == Filtro::Decimal && KeyAscii == static_cast<unsigned char>(decimal) && !resto.contains(QChar(decimal)))
    return;
  // What no rule above accepted is refused, such as a second decimal separator in "1,5".
  KeyAscii = 0;
}

AyudaControles& gAyudaControles() {
  if (!g_ayuda) g_ayuda = std::make_unique<AyudaControles>();
  return *g_ayuda;
}

void LiberarAyudaControles() { g_ayuda.reset(); }

}  // namespace kes::ui
