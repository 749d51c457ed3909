#pragma once
// The rows of a lookup's record set as its list shows them, each cell computed when the list
// asks: the first column trimmed, the others filled as codes; for article queries with stock
// colours, every cell of a row (the first one when there are others) bold in the colour of
// the row's stock level. It keeps the record set, its rows read in any order, and closes it
// when the list lets the rows go.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/ado/ado.h"
#include "common/money.h"
#include "common/ui/listview.h"

namespace kes {

class UtilesComunes;

class FilasConsulta : public ui::OrigenFilas {
 public:
  // The colours of stock levels 1 to 4; a level without one leaves its rows as they are.
  using Tintas = std::array<std::optional<long>, 4>;

  // `punto` and `stock`: the reorder point's and the stock's fields, -1 for no colours.
  FilasConsulta(ado::Recordset rs, long punto, long stock, const Tintas& tintas);
  ~FilasConsulta() override;
  FilasConsulta(const FilasConsulta&) = delete;
  FilasConsulta& operator=(const FilasConsulta&) = delete;

  int Filas() const override { return filas_; }
  void Celda(int fila, int columna, ui::CeldaLista& celda) const override;

  // The level (1 to 4) of a reorder point and a stock.
  static int NivelStock(Money punto, Money stock);
  // The amount TextoAMoneda reads from a cell's text; currency, integer and whole values
  // give it without the text.
  static Money Monto(const Variant& v, UtilesComunes& u);

 private:
  // The current row's column as text: a text cell viewed in the record set, other values formatted.
  std::string_view Texto(long columna, std::string& aparte) const;
  std::optional<long> Tinta(int fila) const;

  mutable ado::Recordset rs_;
  ado::Fields& campos_;
  UtilesComunes& u_;
  int filas_ = 0;
  long columnas_ = 0, punto_ = -1, stock_ = -1;
  Tintas tintas_;
  // The colour of the last row asked for, as the list asks for its cells one after another.
  mutable int fila_tinta_ = -1;
  mutable std::optional<long> tinta_;
};

}  // namespace kes
