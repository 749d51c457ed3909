#include "common/ui/msflexgrid.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <vector>

#include "common/error.h"

#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;

namespace {
int AInt(long v) { return static_cast<int>(std::min<long>(v, INT_MAX)); }

// The model reports the rows and columns it has announced; Seguir announces the grid's new
// size as rows or columns inserted or removed at the end, so that the view keeps its
// selection, current cell and column widths. A cell the grid no longer has (while a removal
// is being announced) reads as empty.
// The colours of a cell set by code; -1 where the grid's own apply.
struct FormatoCelda {
  long fondo = -1, letra = -1;
};

// The cells' colours by row, each row as long as its last coloured cell, and the title rows.
struct EstiloGrilla {
  long fijas = 1;
  std::vector<std::vector<FormatoCelda>> formatos;
  const FormatoCelda* Buscar(long row, long col) const {
    if (row < 0 || static_cast<size_t>(row) >= formatos.size()) return nullptr;
    const auto& f = formatos[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < f.size() ? &f[static_cast<size_t>(col)] : nullptr;
  }
  FormatoCelda& Formato(long row, long col) {
    if (static_cast<size_t>(row) >= formatos.size()) formatos.resize(static_cast<size_t>(row) + 1);
    auto& f = formatos[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= f.size()) f.resize(static_cast<size_t>(col) + 1);
    return f[static_cast<size_t>(col)];
  }
};

}  // namespace

// The model reports the rows and columns it has announced; Seguir announces the grid's new
// size as rows or columns inserted or removed at the end, so that the view keeps its
// selection, current cell and column widths. A cell the grid no longer has (while a removal
// is being announced) reads as empty.
struct MSFlexGrid::Datos {
  class Modelo : public QAbstractTableModel {
   public:
    Modelo(const GrillaMemoria& g, const EstiloGrilla& e)
        : g_(g), e_(e), filas_(AInt(g.Rows())), columnas_(AInt(g.Cols())) {}
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : filas_; }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : columnas_; }
    QVariant data(const QModelIndex& i, int role) const override {
      if (!i.isValid() || i.row() >= g_.Rows() || i.column() >= g_.Cols()) return {};
      switch (role) {
        case Qt::DisplayRole: return Q(g_.TextMatrix(i.row(), i.column()));
        case Qt::BackgroundRole: {
          if (i.row() < e_.fijas) return QBrush(detail::ColorQt(vbButtonFace));
          const FormatoCelda* f = e_.Buscar(i.row(), i.column());
          if (!f || f->fondo < 0) return {};
          return QBrush(detail::ColorQt(f->fondo));
        }
        case Qt::ForegroundRole: {
          const FormatoCelda* f = e_.Buscar(i.row(), i.column());
          if (!f || f->letra < 0) return {};
          return QBrush(detail::ColorQt(f->letra));
        }
        default: return {};
      }
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
      return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void Seguir() {
      Anunciar(filas_, AInt(g_.Rows()), &Modelo::beginInsertRows, &Modelo::endInsertRows, &Modelo::beginRemoveRows,
               &Modelo::endRemoveRows);
      Anunciar(columnas_, AInt(g_.Cols()), &Modelo::beginInsertColumns, &Modelo::endInsertColumns,
               &Modelo::beginRemoveColumns, &Modelo::endRemoveColumns);
    }
    void Cambio(long row, long col) {
      auto i = index(static_cast<int>(row), static_cast<int>(col));
      emit dataChanged(i, i, {Qt::DisplayRole});
    }
    void CambioFila(long row) {
      if (columnas_ == 0) return;
      emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnas_ - 1));
    }
    void CambioTodo() {
      if (filas_ == 0 || columnas_ == 0) return;
      emit dataChanged(index(0, 0), index(filas_ - 1, columnas_ - 1));
    }
    // Row `fila` inserted (or removed) by `cambio`, which changes the grid meanwhile.
    void InsertarFila(int fila, const std::function<void()>& cambio) {
      beginInsertRows({}, fila, fila);
      Terminar(cambio, [&] { endInsertRows(); });
    }
    void QuitarFila(int fila, const std::function<void()>& cambio) {
      beginRemoveRows({}, fila, fila);
      Terminar(cambio, [&] { endRemoveRows(); });
    }

   private:
    using Inicio = void (QAbstractItemModel::*)(const QModelIndex&, int, int);
    using Fin = void (QAbstractItemModel::*)();
    // One axis's count brought to `nueva`, announced as sections inserted or removed at its end.
    void Anunciar(int& cuenta, int nueva, Inicio insertar, Fin fin_insertar, Inicio quitar, Fin fin_quitar) {
      if (nueva == cuenta) return;
      const bool crece = nueva > cuenta;
      (this->*(crece ? insertar : quitar))({}, std::min(cuenta, nueva), std::max(cuenta, nueva) - 1);
      cuenta = nueva;
      (this->*(crece ? fin_insertar : fin_quitar))();
    }
    // The announcement is closed also when the change fails (the grid is then as it was).
    void Terminar(const std::function<void()>& cambio, const std::function<void()>& fin) {
      try {
        cambio();
      } catch (...) {
        filas_ = AInt(g_.Rows());
        fin();
        throw;
      }
      filas_ = AInt(g_.Rows());
      fin();
    }

    const GrillaMemoria& g_;
    const EstiloGrilla& e_;
    int filas_, columnas_;
  };

  GrillaMemoria grilla;
  EstiloGrilla estilo;
  Modelo modelo{grilla, estilo};
  QTableView* vista = nullptr;
};

MSFlexGrid::MSFlexGrid(Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)), d_(new Datos) {
  auto* v = new QTableView(padre->Superficie());
  d_->vista = v;
  v->setModel(&d_->modelo);
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->verticalHeader()->setDefaultSectionSize(APixeles(240));
  v->horizontalHeader()->setDefaultSectionSize(APixeles(GrillaMemoria::kAnchoColumna));
  v->horizontalHeader()->setMinimumSectionSize(0);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setSelectionBehavior(QAbstractItemView::SelectItems);
  v->setWordWrap(false);
  Iniciar(v, 3600, 2400);
  RegistrarWidget(v->viewport());
  MostrarAnchos();
  MostrarCeldaActual();
  QObject::connect(v->selectionModel(), &QItemSelectionModel::currentChanged, v,
                   [this](const QModelIndex& actual, const QModelIndex&) {
                     if (silencio_ || !actual.isValid()) return;
                     Proteger([&] { MoverCelda(actual.row(), actual.column()); });
                   });
  QObject::connect(v->horizontalHeader(), &QHeaderView::sectionResized, v, [this](int col, int, int nuevo) {
    if (silencio_ || col >= d_->grilla.Cols()) return;
    Proteger([&] { d_->grilla.ColWidth(col, ATwips(nuevo)); });
  });
}

// The model goes before the view it is set on (the view is a child of the container).
MSFlexGrid::~MSFlexGrid() {
  if (Widget()) d_->vista->setModel(nullptr);
}

long MSFlexGrid::Rows() const { return d_->grilla.Rows(); }
long MSFlexGrid::Cols() const { return d_->grilla.Cols(); }
long MSFlexGrid::Row() const { return d_->grilla.Row(); }
long MSFlexGrid::Col() const { return d_->grilla.Col(); }

void MSFlexGrid::Rows(long n) {
  d_->grilla.Rows(n);
  Silencio s(silencio_);
  d_->modelo.Seguir();
  MostrarCeldaActual();
}

void MSFlexGrid::Cols(long n) {
  const long antes = d_->vista->horizontalHeader()->count();
  d_->grilla.Cols(n);
  Silencio s(silencio_);
  d_->modelo.Seguir();
  MostrarAnchos(antes);
  MostrarCeldaActual();
}

void MSFlexGrid::Row(long r) { MoverCelda(r, d_->grilla.Col()); }
void MSFlexGrid::Col(long c) { MoverCelda(d_->grilla.Row(), c); }

void MSFlexGrid::MoverCelda(long r, long c) {
  auto& g = d_->grilla;
  g.ComprobarFila(r);
  g.ComprobarColumna(c);
  if (r != g.Row() || c != g.Col()) {
    KES_DISPARAR(LeaveCell);
    g.Row(r);
    g.Col(c);
    MostrarCeldaActual();
    KES_DISPARAR(EnterCell);
    return;
  }
  MostrarCeldaActual();
}

std::string MSFlexGrid::TextMatrix(long row, long col) const { return d_->grilla.TextMatrix(row, col); }

// A cell set to the text or colour it has is not announced again.
void MSFlexGrid::TextMatrix(long row, long col, const std::string& texto) {
  if (d_->grilla.TextMatrix(row, col) == texto) return;
  d_->grilla.TextMatrix(row, col, texto);
  d_->modelo.Cambio(row, col);
}

long MSFlexGrid::ColWidth(long col) const { return d_->grilla.ColWidth(col); }

void MSFlexGrid::ColWidth(long col, long twips) {
  d_->grilla.ColWidth(col, twips);
  Silencio s(silencio_);
  d_->vista->horizontalHeader()->resizeSection(static_cast<int>(col), APixeles(static_cast<double>(twips)));
}

// Only a move of the current cell touches the view's current index and selection.
void MSFlexGrid::MostrarCeldaActual() {
  Silencio s(silencio_);
  const auto& g = d_->grilla;
  if (g.Rows() == 0 || g.Cols() == 0) return;
  const QModelIndex i = d_->modelo.index(AInt(g.Row()), AInt(g.Col()));
  if (d_->vista->currentIndex() == i) return;
  // A current cell set by code does not scroll the grid (TopRow does); the user's moves do.
  auto* v = d_->vista;
  const bool desplazar = v->hasAutoScroll();
  v->setAutoScroll(false);
  v->setCurrentIndex(i);
  v->setAutoScroll(desplazar);
}

void MSFlexGrid::MostrarAnchos(long desde) {
  Silencio s(silencio_);
  auto* h = d_->vista->horizontalHeader();
  const long n = std::min<long>(d_->grilla.Cols(), h->count());
  for (long c = desde; c < n; ++c) h->resizeSection(static_cast<int>(c), APixeles(static_cast<double>(d_->grilla.ColWidth(c))));
}

void MSFlexGrid::Clear() {
  auto& g = d_->grilla;
  for (long r = 0; r < g.Rows(); ++r)
    for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(r, c, "");
  d_->estilo.formatos.clear();
  d_->modelo.CambioTodo();
}

namespace {
// The row and column of a cell index; error 381 outside the grid.
std::pair<long, long> Celda(const GrillaMemoria& g, long Index) {
  const long cols = g.Cols();
  if (Index < 0 || cols == 0 || Index / cols >= g.Rows()) throw ErrorDe(err::InvalidPropertyIndex, std::to_string(Index));
  return {Index / cols, Index % cols};
}
}  // namespace

std::string MSFlexGrid::TextArray(long Index) const {
  auto [r, c] = Celda(d_->grilla, Index);
  return TextMatrix(r, c);
}

void MSFlexGrid::TextArray(long Index, const std::string& texto) {
  auto [r, c] = Celda(d_->grilla, Index);
  TextMatrix(r, c, texto);
}

long MSFlexGrid::FixedRows() const { return d_->estilo.fijas; }

void MSFlexGrid::FixedRows(long n) {
  if (n < 0 || n > d_->grilla.Rows()) throw ErrorDe(err::InvalidPropertyValue, "FixedRows " + std::to_string(n));
  d_->estilo.fijas = n;
  d_->modelo.CambioTodo();
}

long MSFlexGrid::TopRow() const {
  const int fila = d_->vista->rowAt(0);
  return std::max<long>(fila < 0 ? 0 : fila, std::min(d_->estilo.fijas, std::max(d_->grilla.Rows() - 1, 0L)));
}

void MSFlexGrid::TopRow(long r) {
  d_->grilla.ComprobarFila(r);
  auto* v = d_->vista;
  v->scrollTo(d_->modelo.index(AInt(r), std::max(0, v->columnAt(0))), QAbstractItemView::PositionAtTop);
}

namespace {
// The current cell's rectangle in the grid's own coordinates (pixels).
QRect RectanguloActual(QTableView* v, const QModelIndex& i) {
  const int fila = i.row(), col = i.column();
  const QPoint origen = v->viewport()->mapTo(v, QPoint(v->columnViewportPosition(col), v->rowViewportPosition(fila)));
  return QRect(origen, QSize(v->columnWidth(col), v->rowHeight(fila)));
}
}  // namespace

long MSFlexGrid::CellLeft() const { return ATwips(RectanguloActual(d_->vista, d_->vista->currentIndex()).left()); }
long MSFlexGrid::CellTop() const { return ATwips(RectanguloActual(d_->vista, d_->vista->currentIndex()).top()); }
long MSFlexGrid::CellWidth() const { return ATwips(RectanguloActual(d_->vista, d_->vista->currentIndex()).width()); }
long MSFlexGrid::CellHeight() const {
  return ATwips(RectanguloActual(d_->vista, d_->vista->currentIndex()).height());
}

long MSFlexGrid::CellBackColor() const { return ColorCelda(true); }
void MSFlexGrid::CellBackColor(long color) { ColorCelda(true, color); }
long MSFlexGrid::CellForeColor() const { return ColorCelda(false); }
void MSFlexGrid::CellForeColor(long color) { ColorCelda(false, color); }

long MSFlexGrid::ColorCelda(bool Fondo) const {
  const auto& g = d_->grilla;
  if (Fondo && g.Row() < d_->estilo.fijas) return vbButtonFace;
  const FormatoCelda* f = d_->estilo.Buscar(g.Row(), g.Col());
  const long propio = f ? (Fondo ? f->fondo : f->letra) : -1;
  return propio >= 0 ? propio : Fondo ? BackColor() : ForeColor();
}

void MSFlexGrid::ColorCelda(bool Fondo, long color) {
  const auto& g = d_->grilla;
  FormatoCelda& f = d_->estilo.Formato(g.Row(), g.Col());
  long& actual = Fondo ? f.fondo : f.letra;
  if (actual == color) return;
  actual = color;
  d_->modelo.Cambio(g.Row(), g.Col());
}

void MSFlexGrid::AddItem(const std::string& Item, long Index) {
  auto& g = d_->grilla;
  const long filas = g.Rows();
  if (Index < 0) Index = filas;
  if (Index > filas) throw ErrorDe(err::InvalidPropertyIndex, std::to_string(Index));
  Silencio s(silencio_);
  d_->modelo.InsertarFila(AInt(Index), [&] {
    g.Rows(filas + 1);
    for (long r = filas; r > Index; --r)
      for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(r, c, g.TextMatrix(r - 1, c));
    size_t desde = 0;
    for (long c = 0; c < g.Cols(); ++c) {
      const size_t tab = desde <= Item.size() ? Item.find('\t', desde) : std::string::npos;
      g.TextMatrix(Index, c, desde <= Item.size() ? Item.substr(desde, tab - desde) : std::string());
      desde = tab == std::string::npos ? Item.size() + 1 : tab + 1;
    }
    auto& f = d_->estilo.formatos;
    if (static_cast<size_t>(Index) < f.size()) f.insert(f.begin() + Index, std::vector<FormatoCelda>());
    if (Index <= g.Row() && g.Row() + 1 < g.Rows()) g.Row(g.Row() + 1);
  });
  MostrarCeldaActual();
}

void MSFlexGrid::RemoveItem(long Index) {
  auto& g = d_->grilla;
  g.ComprobarFila(Index);
  Silencio s(silencio_);
  d_->modelo.QuitarFila(AInt(Index), [&] {
    const long filas = g.Rows();
    const long actual = g.Row();
    for (long r = Index; r + 1 < filas; ++r)
      for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(r, c, g.TextMatrix(r + 1, c));
    g.Rows(filas - 1);
    auto& f = d_->estilo.formatos;
    if (static_cast<size_t>(Index) < f.size()) f.erase(f.begin() + Index);
    if (Index < actual) g.Row(actual - 1);
  });
  MostrarCeldaActual();
}

}  // namespace kes::ui
