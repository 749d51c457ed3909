/*
 * Fetches one perception row and reads its figures. LeerPercepcion must have returned true before
 * the other two read the recordset, which is left open for the caller to close.
 */
#include "pricing/tabla_percepcion.h"

#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"

namespace kes {

bool LeerPercepcion(const std::string& codigo, ado::Recordset& rs) {
  DB_Dll& db = gDbDll();
  db.AbrirRecordset("SELECT * FROM V_Ta_Percepcion  with(nolock)  WHERE IdPercepcion = " +
                        db.SQLValue(gUtilesComunes().RellenaCodigo(Trim(codigo), 4), "'").ToText(),
                    rs);
  // State is tested first, so Eof is asked only of an open recordset.
  return rs.State() == ado::adStateOpen && !rs.Eof();
}

double PorcentajePercepcion(ado::Recordset& rs) {
  const Variant v = rs("Percepcion").Value();
  return v.IsNull() ? 0 : v.ToDouble();
}

Money MinimoPercepcion(ado::Recordset& rs) {
  const UtilesComunes& u = gUtilesComunes();
  return u.TextoAMoneda(u.ValorSinNulo(rs("MinimoNoImponible").Value()).ToText());
}

}  // namespace kes
