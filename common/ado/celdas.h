#pragma once
// The cells of a result, row after row, packed: each cell is a type byte and its bytes (texts
// inline, with their length), each row contiguous, in blocks that never move. A text costs its
// bytes and no allocation of its own; a Variant is built only when a cell is read.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/variant.h"

namespace kes::ado {

class Celdas {
  // The type byte of a cell.
  enum : uint8_t {
    kVacio, kNulo, kFalso, kVerdadero, kEntero16, kEntero, kSimple, kDoble, kDinero, kFecha, kTextoCorto, kTexto
  };

 public:
  Celdas() = default;
  explicit Celdas(size_t columnas) : columnas_(columnas), enFila_(columnas) {}
  Celdas(const Celdas& o);
  Celdas& operator=(const Celdas& o);
  Celdas(Celdas&& o) noexcept;
  Celdas& operator=(Celdas&& o) noexcept;

  // Cells per row; set before the first cell is added.
  void SetColumnas(size_t columnas);
  size_t Columnas() const { return columnas_; }

  // Appending, cell after cell: every `columnas` cells make a row.
  void Agregar(const Variant& v);
  void AgregarNulo() { *Reservar(1) = static_cast<char>(kNulo); }
  void AgregarBool(bool b) { *Reservar(1) = static_cast<char>(b ? kVerdadero : kFalso); }
  void AgregarEntero(int32_t n) { Fijo(kEntero, n); }
  void AgregarDoble(double d) { Fijo(kDoble, d); }
  void AgregarSimple(float f) { Fijo(kSimple, f); }
  void AgregarDinero(Money m) { Fijo(kDinero, m.raw()); }
  void AgregarFecha(Fecha f) { Fijo(kFecha, f.Serial()); }
  void AgregarTexto(std::string_view t) {
    if (t.size() > 0xFF) return AgregarTextoLargo(t);
    char* p = Reservar(2 + t.size());
    p[0] = static_cast<char>(kTextoCorto);
    p[1] = static_cast<char>(static_cast<uint8_t>(t.size()));
    if (!t.empty()) std::memcpy(p + 2, t.data(), t.size());
  }

  size_t Filas() const { return filas_.size(); }
  void Limpiar();

  // The cells as one sequence, row after row, as a vector of values would give them.
  size_t size() const { return filas_.empty() ? 0 : (filas_.size() - 1) * columnas_ + enFila_; }
  bool empty() const { return filas_.empty(); }
  Variant operator[](size_t i) const { return Valor(i / columnas_, i % columnas_); }
  Variant at(size_t i) const;  // std::out_of_range past the end

  // Reading (the cell must exist).
  Variant Valor(size_t fila, size_t columna) const;
  VarTipo Tipo(size_t fila, size_t columna) const;
  std::string_view Texto(size_t fila, size_t columna) const;  // empty unless the cell is text

  // Writing back: a whole row replaced, a row added at the end, a row taken out.
  void FijarFila(size_t fila, const std::vector<Variant>& valores);
  void AgregarFila(const std::vector<Variant>& valores);
  void BorrarFila(size_t fila);

 private:
  static constexpr size_t kBloque = 64 * 1024;

  // Room for the next cell's n bytes (starting a row when the last one is full).
  char* Reservar(size_t n) {
    if (enFila_ == columnas_ || n > queda_) return ReservarEnOtroLado(n);
    ++enFila_;
    char* p = libre_;
    libre_ += n;
    queda_ -= n;
    return p;
  }
  char* ReservarEnOtroLado(size_t n);
  template <class T>
  void Fijo(uint8_t t, T v) {
    char* p = Reservar(1 + sizeof v);
    *p = static_cast<char>(t);
    std::memcpy(p + 1, &v, sizeof v);
  }
  void AgregarTextoLargo(std::string_view t);
  const char* Celda(size_t fila, size_t columna) const {
    if (filas_[fila] == filaVista_ && columna < vistas_) return vista_[columna];
    return Localizar(fila, columna);
  }
  const char* Localizar(size_t fila, size_t columna) const;
  static const char* Siguiente(const char* p);
  void CopiarDe(const Celdas& o);

  std::vector<std::unique_ptr<char[]>> bloques_;
  char* libre_ = nullptr;  // free space of the last block
  size_t queda_ = 0;
  std::vector<const char*> filas_;  // where each row starts
  size_t columnas_ = 0;
  size_t enFila_ = 0;  // cells of the last row; columnas_ when it is full
  // Where the cells of the last row read start, so that reading its columns is direct.
  mutable const char* filaVista_ = nullptr;
  mutable std::vector<const char*> vista_;
  mutable size_t vistas_ = 0;  // cells of that row located so far
};

}  // namespace kes::ado
