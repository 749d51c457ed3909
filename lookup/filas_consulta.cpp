/*
 * Serves a lookup list's cells from its record set on demand. Celda first moves the record set to
 * the wanted row; Texto and Tinta then read the current row, so they depend on that move. A
 * failure while filling a cell is swallowed, and the cell keeps what it had received so far.
 */
#include "lookup/filas_consulta.h"

#include <cmath>

#include "common/pasos.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"

namespace kes {

FilasConsulta::FilasConsulta(ado::Recordset rs, long punto, long stock, const Tintas& tintas)
    : rs_(std::move(rs)),
      campos_(rs_.GetFields()),
      u_(gUtilesComunes()),
      filas_(static_cast<int>(rs_.RecordCount())),
      columnas_(campos_.Count()),
      punto_(punto),
      stock_(stock),
      tintas_(tintas) {}

FilasConsulta::~FilasConsulta() {
  IgnorandoFallo([this] {
    if (rs_.State() != ado::adStateClosed) rs_.Close();
  });
}

// Reorder point 0 with stock 5 gives 1; 10 with 12 gives 2; 10 with 7 gives 3; 10 with 10, or 0
// with 0, gives 4.
int FilasConsulta::NivelStock(Money P, Money S) {
  const Money cero;
  if (P == cero && S > cero) return 1;
  if (P > cero && S > P) return 2;
  if (P > cero && S < P) return 3;
  return 4;
}

Money FilasConsulta::Monto(const Variant& v, UtilesComunes& u) {
  switch (v.Tipo()) {
    case VarTipo::Integer:
    case VarTipo::Long:
    case VarTipo::Currency: return v.ToMoney();
    case VarTipo::Double: {
      double d = v.ToDouble();
      // 1250.0 converts directly, while 12.5 or a value beyond the bound goes through its text.
      if (std::fabs(d) < 9e14 && d == std::trunc(d)) return Money::FromLong(static_cast<int64_t>(d));
      break;
    }
    default: break;
  }
  return u.TextoAMoneda(v.Texto());
}

std::string_view FilasConsulta::Texto(long k, std::string& aparte) const {
  std::string_view t;
  if (campos_[k].ValorTexto(t)) return t;
  Variant v = campos_[k].Value();
  // The returned view points into aparte, which must outlive it.
  aparte = v.Texto();
  return aparte;
}

// A stock or reorder point that does not read as an amount leaves its row without colour.
std::optional<long> FilasConsulta::Tinta(int fila) const {
  if (punto_ < 0 || stock_ < 0) return std::nullopt;
  if (fila != fila_tinta_) {
    tinta_.reset();
    IgnorandoFallo([&] {
      const int nivel = NivelStock(Monto(campos_[punto_].Value(), u_), Monto(campos_[stock_].Value(), u_));
      tinta_ = tintas_[static_cast<size_t>(nivel - 1)];
    });
    // Recorded even after a failure, so an unreadable row is not tried again for its next cell.
    fila_tinta_ = fila;
  }
  return tinta_;
}

void FilasConsulta::Celda(int fila, int columna, ui::CeldaLista& celda) const {
  celda = ui::CeldaLista();
  if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) return;
  IgnorandoFallo([&] {
    // The list counts rows from 0, the record set from 1.
    rs_.SetAbsolutePosition(fila + 1);
    std::string aparte;
    const std::string_view t = Texto(columna, aparte);
    celda.texto = columna == 0 ? Trim(t) : u_.RellenaCodigo(t);
    // The first column takes the row's colour only when there are others.
    if (columna == 0 && columnas_ < 2) return;
    if (std::optional<long> tinta = Tinta(fila)) {
      celda.negrita = true;
      celda.color = *tinta;
    }
  });
}

}  // namespace kes
