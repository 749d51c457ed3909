#pragma once
// Article lookup: one article of V_MA_ARTICULOS from a code as typed or scanned (its own
// code, a bar code, a shipping-unit code, a supplier's code or an in-store bar code), with the
// quantity and batch prefixes read from the code.
#include <cstdint>
#include <string>

#include "common/ado/ado.h"
#include "common/money.h"

namespace kes {

// Finds the article and leaves Rs open on the result of the last query (on the article's row
// when found). Codigo comes back as the article's IdArticulo, or as the prepared code when
// none is found. UnidadBase is the UDBASE of the last row read. In the sales programs an
// article of another business unit than gUNegocio is refused (ModoAviso 0, with a message),
// or accepted with ModoAviso turned from 1 into 2. True when an article was found and not
// refused. Failures (a quantity or layout digits that are no number) reach the caller.
bool BuscaArticulo(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& BuscaCodigoBarra,
                   std::string& DescArticulo, const std::string& CtaProveedor, std::string& UnidadBase,
                   const std::string& ListaProveedor, double& Cantidad, Money& Importe, std::string& Lote,
                   const std::string& TipoCpte, int16_t& ModoAviso);

}  // namespace kes
