// Packed result cells.
#include "common/ado/celdas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kes::ado {

namespace {
// Stores result cells as packed bytes in large blocks, each cell a tag byte followed by its
// payload, with one start pointer per row. Agregar writes cells in order and opens a new row when
// the last is full; Valor, Tipo and Texto find a cell by walking its row from the start, helped by
// a cached list of cell positions for the row last read. Payloads follow a single byte and so may
// be unaligned, which is why they are read through memcpy. The column count must be set before the
// first cell.
template <class T>
T Leer(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
}  // namespace

Celdas::Celdas(const Celdas& o) { CopiarDe(o); }

Celdas& Celdas::operator=(const Celdas& o) {
  // Without this test, clearing the target would also empty the source.
  if (this != &o) {
    Limpiar();
    CopiarDe(o);
  }
  return *this;
}

Celdas::Celdas(Celdas&& o) noexcept { *this = std::move(o); }

Celdas& Celdas::operator=(Celdas&& o) noexcept {
  if (this == &o) return *this;
  // The row pointers stay valid because moving the block list does not move the blocks. The source
  // is then cleared, so it cannot go on writing into a block it no longer owns.
  bloques_ = std::move(o.bloques_);
  filas_ = std::move(o.filas_);
  libre_ = o.libre_;
  queda_ = o.queda_;
  columnas_ = o.columnas_;
  enFila_ = o.enFila_;
  filaVista_ = nullptr;
  o.Limpiar();
  return *this;
}

void Celdas::CopiarDe(const Celdas& o) {
  SetColumnas(o.columnas_);
  for (size_t f = 0; f < o.Filas(); ++f) {
    // Only the last row may be unfinished. With three columns and one cell in the last row, that
    // row copies one cell, and the copy goes on at its second column.
    const size_t n = f + 1 < o.Filas() ? columnas_ : o.enFila_;
    for (size_t c = 0; c < n; ++c) Agregar(o.Valor(f, c));
  }
}

void Celdas::SetColumnas(size_t columnas) {
  if (!filas_.empty()) throw std::logic_error("Celdas: columns set after the first cell");
  columnas_ = columnas;
  // A full count means that no row is open, so the next cell starts one.
  enFila_ = columnas;
}

void Celdas::Limpiar() {
  bloques_.clear();
  filas_.clear();
  libre_ = nullptr;
  queda_ = 0;
  enFila_ = columnas_;
  filaVista_ = nullptr;
}

char* Celdas::ReservarEnOtroLado(size_t n) {
  if (columnas_ == 0) throw std::logic_error("Celdas: no columns");
  if (enFila_ == columnas_) {
    filas_.push_back(libre_);
    enFila_ = 0;
  }
  // The space left in the old block is given up. Doubling the need leaves a wide row room to grow
  // without being copied again for each further cell: 100 bytes begun plus 50 more ask for at
  // least 300.
  if (n > queda_) {
    // A new block; the row begun in the last one moves with it, so that each row is contiguous.
    const size_t parcial = enFila_ ? static_cast<size_t>(libre_ - filas_.back()) : 0;
    const size_t tam = std::max(kBloque, 2 * (parcial + n));
    auto b = std::make_unique_for_overwrite<char[]>(tam);
    if (parcial) std::memcpy(b.get(), filas_.back(), parcial);
    // The cached positions refer to the old copy of this row.
    if (filaVista_ == filas_.back()) filaVista_ = nullptr;
    filas_.back() = b.get();
    libre_ = b.get() + parcial;
    queda_ = tam - parcial;
    bloques_.push_back(std::move(b));
  }
  // The cell counts as written from here, so the caller must fill all n bytes, tag first, before
  // anything reads the row.
  ++enFila_;
  char* p = libre_;
  libre_ += n;
  queda_ -= n;
  return p;
}

// Takes five bytes beyond the text, the tag and a 32-bit length: 300 bytes of text occupy 305.
void Celdas::AgregarTextoLargo(std::string_view t) {
  const uint32_t n = static_cast<uint32_t>(t.size());
  char* p = Reservar(1 + sizeof n + t.size());
  p[0] = static_cast<char>(kTexto);
  std::memcpy(p + 1, &n, sizeof n);
  std::memcpy(p + 1 + sizeof n, t.data(), t.size());
}

void Celdas::Agregar(const Variant& v) {
  struct V {
    Celdas& c;
    void operator()(std::monostate) const { *c.Reservar(1) = static_cast<char>(kVacio); }
    void operator()(Nulo) const { c.AgregarNulo(); }
    void operator()(bool b) const { c.AgregarBool(b); }
    void operator()(int16_t n) const { c.Fijo(kEntero16, n); }
    void operator()(int32_t n) const { c.AgregarEntero(n); }
    void operator()(float f) const { c.AgregarSimple(f); }
    void operator()(double d) const { c.AgregarDoble(d); }
    void operator()(Money m) const { c.AgregarDinero(m); }
    void operator()(Fecha f) const { c.AgregarFecha(f); }
    void operator()(const std::string& s) const { c.AgregarTexto(s); }
  };
  std::visit(V{*this}, v.contenido());
}

// These sizes must match what the writers reserve. A new kind with a payload needs its own case
// here, or the default would step one byte and take the payload for the next tag.
const char* Celdas::Siguiente(const char* p) {
  switch (static_cast<uint8_t>(*p)) {
    case kEntero16: return p + 3;
    case kEntero: case kSimple: return p + 5;
    case kDoble: case kDinero: case kFecha: return p + 9;
    case kTextoCorto: return p + 2 + static_cast<uint8_t>(p[1]);
    case kTexto: return p + 1 + sizeof(uint32_t) + Leer<uint32_t>(p + 1);
    default: return p + 1;
  }
}

// Cells vary in size, so a column is reached only through those before it: a 32-bit integer, "ab"
// as short text and a Null start at offsets 0, 5 and 9. Though const, this rewrites the cached
// view, so threads reading the same object must take turns.
const char* Celdas::Localizar(size_t fila, size_t columna) const {
  const char* inicio = filas_[fila];
  if (inicio != filaVista_) {
    if (vista_.size() < columnas_) vista_.resize(columnas_);
    filaVista_ = inicio;
    vista_[0] = inicio;
    vistas_ = 1;
  }
  // The whole row at once (the last one may be partly written): its other columns are read next.
  const size_t hasta = fila + 1 < filas_.size() ? columnas_ : std::max(columna + 1, enFila_);
  // Continues after the positions already known, which also picks up cells added since the row was
  // last viewed.
  for (; vistas_ < hasta; ++vistas_) vista_[vistas_] = Siguiente(vista_[vistas_ - 1]);
  return vista_[columna];
}

Variant Celdas::Valor(size_t fila, size_t columna) const {
  const char* p = Celda(fila, columna);
  switch (static_cast<uint8_t>(*p)) {
    case kVacio: return Variant();
    case kNulo: return Variant::Null();
    case kFalso: return Variant(false);
    case kVerdadero: return Variant(true);
    case kEntero16: return Variant(Leer<int16_t>(p + 1));
    case kEntero: return Variant(static_cast<int>(Leer<int32_t>(p + 1)));
    case kSimple: return Variant(Leer<float>(p + 1));
    case kDoble: return Variant(Leer<double>(p + 1));
    case kDinero: return Variant(Money::Raw(Leer<int64_t>(p + 1)));
    case kFecha: return Variant(Fecha::DesdeSerial(Leer<double>(p + 1)));
    // Covers both text forms; the string is a copy and does not depend on the block.
    default: return Variant(std::string(Texto(fila, columna)));
  }
}

Variant Celdas::at(size_t i) const {
  if (i >= size()) throw std::out_of_range("Celdas::at");
  return (*this)[i];
}

VarTipo Celdas::Tipo(size_t fila, size_t columna) const {
  switch (static_cast<uint8_t>(*Celda(fila, columna))) {
    case kVacio: return VarTipo::Empty;
    case kNulo: return VarTipo::Null;
    case kFalso: case kVerdadero: return VarTipo::Boolean;
    case kEntero16: return VarTipo::Integer;
    case kEntero: return VarTipo::Long;
    case kSimple: return VarTipo::Single;
    case kDoble: return VarTipo::Double;
    case kDinero: return VarTipo::Currency;
    case kFecha: return VarTipo::Date;
    default: return VarTipo::String;
  }
}

// The view points into the block and ends with Limpiar, an assignment or the object itself; adding
// cells frees no block. A cell that is not text gives an empty view, just as an empty text does,
// and Tipo tells them apart.
std::string_view Celdas::Texto(size_t fila, size_t columna) const {
  const char* p = Celda(fila, columna);
  if (static_cast<uint8_t>(*p) == kTextoCorto) return {p + 2, static_cast<uint8_t>(p[1])};
  if (static_cast<uint8_t>(*p) == kTexto) return {p + 1 + sizeof(uint32_t), Leer<uint32_t>(p + 1)};
  return {};
}

void Celdas::AgregarFila(const std::vector<Variant>& valores) {
  // Checked before anything is written, so a refused row leaves the cells as they were. An
  // unfinished last row is refused too, since the values would run on into it.
  if (valores.size() != columnas_ || enFila_ != columnas_)
    throw std::logic_error("Celdas: a row of another size");
  for (auto& v : valores) Agregar(v);
}

void Celdas::FijarFila(size_t fila, const std::vector<Variant>& valores) {
  AgregarFila(valores);  // written anew at the end; the old bytes stay unused
  // The row keeps its index while its start moves to the new bytes. The changed start also makes
  // Localizar rebuild its cached view.
  filas_[fila] = filas_.back();
  filas_.pop_back();
}

void Celdas::BorrarFila(size_t fila) {
  // Only the start pointer goes, and later rows move down one index; the bytes stay in their block
  // until the blocks are released.
  filas_.erase(filas_.begin() + static_cast<std::ptrdiff_t>(fila));
}

}  // namespace kes::ado
