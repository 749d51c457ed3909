#pragma once
// A grid of texts as the document forms use it (the flex grid): row 0 holds the column
// titles and the data rows are 1 to Rows - 1; cells are addressed by row and column number.
// An address outside the grid, and a negative Rows or Cols, raise error 381 naming the row
// or column; the grid is left as it was. Widths are in twips.
//
// Callers that may have no grid take a Grilla* and test it for null; an absent grid is
// never an empty one.
#include <string>
#include <vector>

namespace kes {

class Grilla {
 public:
  virtual ~Grilla() = default;

  virtual long Rows() const = 0;
  virtual void Rows(long n) = 0;
  virtual long Cols() const = 0;
  virtual void Cols(long n) = 0;
  // The current cell.
  virtual long Row() const = 0;
  virtual void Row(long r) = 0;
  virtual long Col() const = 0;
  virtual void Col(long c) = 0;

  virtual std::string TextMatrix(long row, long col) const = 0;
  virtual void TextMatrix(long row, long col, const std::string& texto) = 0;

  // A width below 0 raises error 380.
  virtual long ColWidth(long col) const = 0;
  virtual void ColWidth(long col, long twips) = 0;
};

// The grid in memory: for tests, benchmarks and forms that draw it themselves.
// A new grid has 2 rows, 2 columns and the current cell (1, 1), as the flex grid starts.
class GrillaMemoria : public Grilla {
 public:
  static constexpr long kAnchoColumna = 960;  // twips

  GrillaMemoria() = default;
  GrillaMemoria(long rows, long cols);

  long Rows() const override { return rows_; }
  void Rows(long n) override;
  long Cols() const override { return cols_; }
  void Cols(long n) override;
  long Row() const override { return row_; }
  void Row(long r) override;
  long Col() const override { return col_; }
  void Col(long c) override;
  std::string TextMatrix(long row, long col) const override;
  void TextMatrix(long row, long col, const std::string& texto) override;
  long ColWidth(long col) const override;
  void ColWidth(long col, long twips) override;

  // Checks of an address (error 381), for grids that keep their cells elsewhere.
  void ComprobarFila(long row) const;
  void ComprobarColumna(long col) const;

 private:
  void Redimensionar(long rows, long cols);
  size_t Celda(long row, long col) const { return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col); }

  long rows_ = 2, cols_ = 2, row_ = 1, col_ = 1;
  std::vector<std::string> celdas_ = std::vector<std::string>(4);
  std::vector<long> anchos_ = std::vector<long>(2, kAnchoColumna);
};

}  // namespace kes
