/*
 * Keeps a grid of texts in one row-by-row vector, with a second vector for the column widths. All
 * size changes pass through Redimensionar, which keeps both vectors in step with the row and
 * column counts. The accessors check the address first, because Celda computes an index without
 * testing it.
 */
#include "common/grilla.h"

#include <algorithm>
#include <new>

#include "common/error.h"

namespace kes {

namespace {


[[noreturn]] void FueraDeGrilla(const char* que, long valor) {
  throw ErrorDe(err::InvalidPropertyIndex, std::string(que) + " " + std::to_string(valor));
}

}  // namespace

// Starts from the default 2 by 2 grid and resizes it, so the current cell is the old (1, 1)
// clamped: one row and five columns leave it at (0, 1).
GrillaMemoria::GrillaMemoria(long rows, long cols) { Redimensionar(rows, cols); }

void GrillaMemoria::ComprobarFila(long row) const {
  if (row < 0 || row >= rows_) FueraDeGrilla("fila", row);
}

void GrillaMemoria::ComprobarColumna(long col) const {
  if (col < 0 || col >= cols_) FueraDeGrilla("columna", col);
}

void GrillaMemoria::Redimensionar(long rows, long cols) {
  if (rows < 0) FueraDeGrilla("Rows", rows);
  if (cols < 0) FueraDeGrilla("Cols", cols);
  if (rows == rows_ && cols == cols_) return;
  size_t total = 0;
  // Rejects both a product that wraps around and a count the vector could not hold, before
  // anything changes.
  if (__builtin_mul_overflow(static_cast<size_t>(rows), static_cast<size_t>(cols), &total) ||
      total > std::vector<std::string>().max_size())
    throw ErrorDe(err::OutOfMemory);
  try {
    if (cols == cols_) {
      // Rows alone: the cells stay in place and the storage grows in amortised steps, so rows
      // added one at a time cost no more than the same rows added at once.
      celdas_.resize(total);
    } else {
      std::vector<std::string> celdas(total);
      // Works on copies: everything that can run out of memory happens before the first text is
      // moved, so a failure leaves the grid intact.
      std::vector<long> anchos = anchos_;
      anchos.resize(static_cast<size_t>(cols), kAnchoColumna);
      // Cells that stay inside the grid keep their texts.
      const long filas = std::min(rows, rows_), columnas = std::min(cols, cols_);
      for (long r = 0; r < filas; ++r)
        for (long c = 0; c < columnas; ++c)
          celdas[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
              std::move(celdas_[Celda(r, c)]);
      celdas_.swap(celdas);
      anchos_.swap(anchos);
    }
  } catch (const std::bad_alloc&) {
    throw ErrorDe(err::OutOfMemory);
  }
  rows_ = rows;
  cols_ = cols;
  // With no rows the position rests at 0, although ComprobarFila accepts no row then.
  row_ = std::clamp(row_, 0L, std::max(rows_ - 1, 0L));
  col_ = std::clamp(col_, 0L, std::max(cols_ - 1, 0L));
}

void GrillaMemoria::Rows(long n) { Redimensionar(n, cols_); }
void GrillaMemoria::Cols(long n) { Redimensionar(rows_, n); }

void GrillaMemoria::Row(long r) {
  ComprobarFila(r);
  row_ = r;
}

void GrillaMemoria::Col(long c) {
  ComprobarColumna(c);
  col_ = c;
}

std::string GrillaMemoria::TextMatrix(long row, long col) const {
  ComprobarFila(row);
  ComprobarColumna(col);
  return celdas_[Celda(row, col)];
}

void GrillaMemoria::TextMatrix(long row, long col, const std::string& texto) {
  ComprobarFila(row);
  ComprobarColumna(col);
  celdas_[Celda(row, col)] = texto;
}

long GrillaMemoria::ColWidth(long col) const {
  ComprobarColumna(col);
  return anchos_[static_cast<size_t>(col)];
}

void GrillaMemoria::ColWidth(long col, long twips) {
  // The column is checked first, so a bad column is reported even when the width is negative too.
  ComprobarColumna(col);
  if (twips < 0) throw ErrorDe(err::InvalidPropertyValue, "ColWidth " + std::to_string(twips));
  anchos_[static_cast<size_t>(col)] = twips;
}

}  // namespace kes
