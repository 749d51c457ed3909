#include "common/ui/msflexgrid.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <climits>

#include "common/ui/qt_interno.h"

namespace kes::ui {

using detail::Proteger;
using detail::Q;

namespace {
int AInt(long v) { return static_cast<int>(std::min<long>(v, INT_MAX)); }
}  // namespace

// The model reports the rows and columns it has announced; Seguir announces the grid's new
// size as rows or columns inserted or removed at the end, so that the view keeps its
// selection, current cell and column widths. A cell the grid no longer has (while a removal
// is being announced) reads as empty.
struct MSFlexGrid::Datos {
  class Modelo : public QAbstractTableModel {
   public:
    explicit Modelo(const GrillaMemoria& g) : g_(g), filas_(AInt(g.Rows())), columnas_(AInt(g.Cols())) {}
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : filas_; }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : columnas_; }
    QVariant data(const QModelIndex& i, int role) const override {
      if (!i.isValid() || i.row() >= g_.Rows() || i.column() >= g_.Cols()) return {};
      switch (role) {
        case Qt::DisplayRole: return Q(g_.TextMatrix(i.row(), i.column()));
        case Qt::BackgroundRole:
          if (i.row() != 0) return {};
          return QBrush(detail::ColorQt(vbButtonFace));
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

    const GrillaMemoria& g_;
    int filas_, columnas_;
  };

  GrillaMemoria grilla;
  Modelo modelo{grilla};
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
                     Proteger([&] {
                       d_->grilla.Row(actual.row());
                       d_->grilla.Col(actual.column());
                     });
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

void MSFlexGrid::Row(long r) {
  d_->grilla.Row(r);
  MostrarCeldaActual();
}

void MSFlexGrid::Col(long c) {
  d_->grilla.Col(c);
  MostrarCeldaActual();
}

std::string MSFlexGrid::TextMatrix(long row, long col) const { return d_->grilla.TextMatrix(row, col); }

void MSFlexGrid::TextMatrix(long row, long col, const std::string& texto) {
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
  if (d_->vista->currentIndex() != i) d_->vista->setCurrentIndex(i);
}

void MSFlexGrid::MostrarAnchos(long desde) {
  Silencio s(silencio_);
  auto* h = d_->vista->horizontalHeader();
  const long n = std::min<long>(d_->grilla.Cols(), h->count());
  for (long c = desde; c < n; ++c) h->resizeSection(static_cast<int>(c), APixeles(static_cast<double>(d_->grilla.ColWidth(c))));
}

}  // namespace kes::ui
