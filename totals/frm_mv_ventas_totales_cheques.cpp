// Cheques in portfolio on the payment grid, the same cheque on two lines, and a line removed.
#include <string>

#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

constexpr const char* kChequeCargado = "El Cheque Informado Ya fue Cargado en la Fila ";

// A cheque's "series-number" split at its first dash; without a dash it is the number alone.
struct NumeroCheque {
  std::string Serie, Numero;
};
// "A-123-4" gives series "A" and number "123-4". Only a number without a dash is trimmed here;
// MismoCodigo trims the rest when comparing.
NumeroCheque PartesCheque(const std::string& NroCheque) {
  const size_t guion = NroCheque.find('-');
  if (guion == std::string::npos) return {"", Trim(NroCheque)};
  return {NroCheque.substr(0, guion), NroCheque.substr(guion + 1)};
}

bool MismoCodigo(const std::string& a, const std::string& b) { return IgualSinCaso(Trim(a), Trim(b)); }

}  // namespace

// Fills the grid's current row from the portfolio, then looks for the same cheque on another line.
// A cheque that isn't found leaves the grid as it was, without a message.
void FrmMvVentasTotales::AgregaCheque(std::string& CodBanco, std::string& NroCheque) {
  auto& db = gDbDll();
  const auto& u = gUtilesComunes();
  ado::Recordset rs;
  // The number is matched whole, series and dash included; it is split only for the grid's
  // columns.
  db.AbrirRecordset("SELECT * FROM V_ChequesEnCartera with(nolock) WHERE IdBanco = " +
                        db.SQLValue(u.RellenaCodigo(CodBanco, 4)).ToText() +
                        " AND NroComprobanteBancario = " + db.SQLValue(Trim(NroCheque)).ToText(),
                    rs);
  if (rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof()) {
    auto& g = MSFlexGrid2;
    const long fila = g.Row();
    const NumeroCheque cheque = PartesCheque(NroCheque);
    g.TextMatrix(fila, col::CodBanco, CodBanco);
    g.TextMatrix(fila, col::Serie, cheque.Serie);
    g.TextMatrix(fila, col::Numero, cheque.Numero);
    g.TextMatrix(fila, col::Importe, rs("Importe").Value().ToText());
    g.TextMatrix(fila, col::Vencimiento, rs("Vencimiento").Value().ToText());
    g.TextMatrix(fila, col::Clearing, rs("Clearing").Value().ToText());
    g.TextMatrix(fila, col::Banco, db.DatosTabla("V_TA_BANCOS", CodBanco, "DESCRIPCION", "IDBANCO", 8, "", true).ToText());
    g.TextMatrix(fila, col::Cpte,
                 db.DatosTabla("MA_CUENTAS", rs("Cuenta").Value().ToText(), "CodigoOpcional", "Codigo", 8, "", true)
                     .ToText());
    g.TextMatrix(fila, col::AuxCuentaOrigen, u.ValorSinNulo(rs("CuentaOrigen").Value()).ToText());
    // Leaves a further line after the cheque for the next payment.
    g.Rows(g.Rows() + 1);

    std::string tco = Trim(g.TextMatrix(fila, col::Cpte)), banco = Trim(g.TextMatrix(fila, col::CodBanco));
    // Rebuilt from the cells so the dash is always there: an empty series and "123" give "-123",
    // which splits back into the same two parts.
    std::string numero = Trim(g.TextMatrix(fila, col::Serie)) + "-" + Trim(g.TextMatrix(fila, col::Numero));
    long enFila = 0;
    if (PagoCpteMPDuplicado(tco, banco, numero, enFila)) {
      MsgBox(kChequeCargado + std::to_string(enFila), vb::OKOnly);
      // The line removed is the other one; the row just filled keeps the cheque.
      PagoCpteMPVaciaLinea(enFila);
    }
  }
  db.CierraRecordset(rs);
}

// Starts at 1 to pass over the header and skips the current row, which would match itself. The
// first parameter plays no part, and Enfila is written only when the result is true.
bool FrmMvVentasTotales::PagoCpteMPDuplicado(std::string&, std::string& Banco, std::string& Cheque, long& Enfila) {
  const NumeroCheque buscado = PartesCheque(Cheque);
  auto& g = MSFlexGrid2;
  for (long i = 1; i < g.Rows(); ++i) {
    if (i == g.Row()) continue;
    if (MismoCodigo(g.TextMatrix(i, col::CodBanco), Banco) && MismoCodigo(g.TextMatrix(i, col::Serie), buscado.Serie) &&
        MismoCodigo(g.TextMatrix(i, col::Numero), buscado.Numero)) {
      Enfila = i;
      return true;
    }
  }
  return false;
}

// With only the header and one line left, the line is blanked instead of removed, so there is
// still a row to type into.
void FrmMvVentasTotales::PagoCpteMPVaciaLinea(long Enfila) {
  auto& g = MSFlexGrid2;
  if (g.Rows() > 2) {
    g.RemoveItem(Enfila);
  } else {
    for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(Enfila, c, "");
  }
  // Needed in both cases, as the line's amount no longer counts.
  ObtieneTotales();
}

}  // namespace kes::totales
