/*
 * Backs the drive and folder lists with a QComboBox and a QListWidget that hold the entries shown.
 * Selecting a row in a widget reaches the events through its connected signal. Code that moves the
 * selection itself first sets silencio_, which those slots test, and then raises the event by hand
 * where one is due. Paths pass through Normal before they are compared or listed, so both classes
 * work on absolute paths without a trailing slash.
 */
#include "common/ui/listas_carpetas.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/error.h"
#include "common/texto.h"
#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;
using detail::S;

namespace fs = std::filesystem;

namespace {

constexpr long kDispositivoNoDisponible = 68;
constexpr long kRutaNoEncontrada = 76;
constexpr long kValorNoValido = 380;

[[noreturn]] void ValorNoValido() { throw Error(kValorNoValido, "Invalid property value"); }

// True when ruta is base or lies under it.
bool Bajo(const fs::path& ruta, const fs::path& base) {
  // Compares whole path elements, not characters: "/mnt/data2" does not lie under "/mnt/data",
  // although its text begins the same way.
  auto r = ruta.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++r) {
    if (b->empty()) continue;  // the empty last element of a path ending in "/"
    if (r == ruta.end() || *r != *b) return false;
  }
  return true;
}

// Absolute, normal, without a trailing "/" (except the root).
fs::path Normal(const std::string& ruta) {
  // The normalising works on the text alone: "." and ".." are folded, symbolic links stay
  // unresolved and the path need not exist.
  fs::path p = fs::absolute(fs::path(ruta)).lexically_normal();
  // "/home/x/" has an empty file name, so its parent "/home/x" is taken; "/" has none either but
  // equals its root path and stays.
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

// These casts hold because each constructor hands Iniciar a widget of that very class.
QComboBox* Combo(QWidget* w) { return static_cast<QComboBox*>(w); }
QListWidget* Lista(QWidget* w) { return static_cast<QListWidget*>(w); }

}  // namespace

std::vector<std::string> Unidades() {
  std::vector<std::string> otras;
  // Volumes that are not ready are skipped, and a mount point reported twice is listed once. "/"
  // is held back from the sort and put in front afterwards, so it comes first even if Qt does not
  // report it.
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    std::string raiz = S(v.rootPath());
    if (raiz != "/" && std::find(otras.begin(), otras.end(), raiz) == otras.end()) otras.push_back(raiz);
  }
  std::sort(otras.begin(), otras.end());
  otras.insert(otras.begin(), "/");
  return otras;
}

// ---- DriveListBox ----

DriveListBox::DriveListBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* c = new QComboBox(padre->Superficie());
  Iniciar(c, 2415, 315);
  {
    Silencio s(silencio_);
    for (const std::string& u : Unidades()) c->addItem(Q(u));
    c->setCurrentIndex(0);
  }
  // Connected after the filling, and mute while silencio_ is set: a selection made by code gets
  // its Change from ListIndex instead.
  QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Change); });
  });
  AplicarEstilo();
}

std::string DriveListBox::Drive() const { return S(Combo(Widget())->currentText()); }

void DriveListBox::Drive(const std::string& ruta) {
  // Refused before Normal, which would resolve a path of blanks against the current folder.
  if (Trim(ruta).empty()) throw Error(kDispositivoNoDisponible, "Device unavailable");
  fs::path p = Normal(ruta);
  int mejor = -1;
  size_t largo = 0;
  for (int i = 0; i < ListCount(); ++i) {
    fs::path u(List(i));
    // The longest mount point that contains the path wins. With "/", "/mnt" and "/mnt/usb" in the
    // list, "/mnt/usb/a" lies under all three (lengths 1, 4 and 8) and the last is selected.
    if (Bajo(p, u) && u.native().size() >= largo) {
      mejor = i;
      largo = u.native().size();
    }
  }
  if (mejor < 0) throw Error(kDispositivoNoDisponible, "Device unavailable");
  ListIndex(mejor);
}

int DriveListBox::ListCount() const { return Combo(Widget())->count(); }

std::string DriveListBox::List(int index) const {
  if (index < 0 || index >= ListCount()) return {};
  return S(Combo(Widget())->itemText(index));
}

int DriveListBox::ListIndex() const { return Combo(Widget())->currentIndex(); }

void DriveListBox::ListIndex(int i) {
  if (i < 0 || i >= ListCount()) ValorNoValido();
  // Selecting the current drive again raises nothing.
  if (i == ListIndex()) return;
  {
    // Muted so that Change is raised once, by the call below, and not a second time by the slot.
    Silencio s(silencio_);
    Combo(Widget())->setCurrentIndex(i);
  }
  KES_DISPARAR(Change);
}

// ---- DirListBox ----

DirListBox::DirListBox(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  auto* l = new QListWidget(padre->Superficie());
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  Iniciar(l, 2415, 1815);
  RegistrarWidget(l->viewport());
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int) {
    if (silencio_) return;
    Proteger([this] { KES_DISPARAR(Click); });
  });
  QObject::connect(l, &QListWidget::itemActivated, l, [this](QListWidgetItem* item) {
    // Copied out of the item first, because Path clears the list and destroys the item.
    std::string destino = S(item->data(Qt::UserRole).toString());
    Proteger([this, destino] { Path(destino); });
  });
  AplicarEstilo();
  std::error_code e;
  fs::path actual = fs::current_path(e);
  Path(e ? std::string("/") : actual.string());
}

void DirListBox::Path(const std::string& ruta) {
  fs::path p = Normal(ruta);
  std::error_code e;
  // Everything that can fail here works on locals; the members and the widget are touched after
  // the last throw, so an error leaves the old folder on show.
  if (!fs::is_directory(p, e)) throw Error(kRutaNoEncontrada, "Path not found");
  std::vector<std::string> subcarpetas;
  for (fs::directory_iterator it(p, e), fin; !e && it != fin; it.increment(e)) {
    std::string nombre = it->path().filename().string();
    // An entry has its own error code: one that cannot be examined is left out, whereas an error
    // in e ends the walk and is reported after it. Links to folders count as folders.
    std::error_code ed;
    if (nombre.empty() || nombre[0] == '.' || !it->is_directory(ed)) continue;
    subcarpetas.push_back(it->path().string());
  }
  if (e) throw Error(err::PathFileAccess, "Path/File access error");
  std::sort(subcarpetas.begin(), subcarpetas.end(), [](const std::string& a, const std::string& b) {
    return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
  });
  std::vector<std::string> padres;
  // Climbs to the root, inserting at the front: "/home/x" gives "/", "/home", "/home/x", so the
  // last element is the path itself.
  for (fs::path q = p;; q = q.parent_path()) {
    padres.insert(padres.begin(), q.string());
    if (q == q.root_path() || q.parent_path() == q) break;
  }

  const std::string anterior = path_;
  path_ = p.string();
  padres_ = std::move(padres);
  subcarpetas_ = std::move(subcarpetas);
  auto* l = Lista(Widget());
  QStyle* estilo = QApplication::style();
  {
    // Clearing and refilling move the current row, which must not raise Click.
    Silencio s(silencio_);
    l->clear();
    auto agregar = [&](const std::string& completa, size_t nivel, QStyle::StandardPixmap icono) {
      std::string nombre = completa == "/" ? completa : fs::path(completa).filename().string();
      auto* item = new QListWidgetItem(estilo->standardIcon(icono), QString(static_cast<qsizetype>(nivel) * 2, ' ') + Q(nombre));
      // The label shows just the indented name; the full path travels in the item's data for the
      // activation slot.
      item->setData(Qt::UserRole, Q(completa));
      l->addItem(item);
    };
    for (size_t i = 0; i < padres_.size(); ++i) agregar(padres_[i], i, QStyle::SP_DirOpenIcon);
    for (const std::string& c : subcarpetas_) agregar(c, padres_.size(), QStyle::SP_DirClosedIcon);
    // The row of the path itself, which ListIndex reports as -1.
    l->setCurrentRow(static_cast<int>(padres_.size()) - 1);
  }
  // Raised last, when members and widget already agree, so a handler reads the new folder.
  if (path_ != anterior) KES_DISPARAR(Change);
}

// With three entries in padres_, index -1 is row 2 (the path), -3 is row 0 (the root) and 0 is row
// 3 (the first sub-folder).
int DirListBox::Fila(int index) const { return static_cast<int>(padres_.size()) + index; }

std::string DirListBox::List(int index) const {
  int fila = Fila(index);
  if (fila < 0 || fila >= static_cast<int>(padres_.size() + subcarpetas_.size())) return {};
  return index < 0 ? padres_[static_cast<size_t>(fila)] : subcarpetas_[static_cast<size_t>(index)];
}

int DirListBox::ListIndex() const {
  int fila = Lista(Widget())->currentRow();
  return fila < 0 ? -1 : fila - static_cast<int>(padres_.size());
}

// Unlike the drive list, this raises Click even if the entry was already selected.
void DirListBox::ListIndex(int i) {
  int fila = Fila(i);
  if (fila < 0 || fila >= Lista(Widget())->count()) ValorNoValido();
  {
    Silencio s(silencio_);
    Lista(Widget())->setCurrentRow(fila);
  }
  KES_DISPARAR(Click);
}

}  // namespace kes::ui
