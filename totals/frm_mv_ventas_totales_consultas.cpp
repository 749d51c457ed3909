// The F5 lookups of the payments tab: by the Tag of the payment editor used last, the
// payment-method accounts, the banks, the cheques in portfolio or a table's own lookup; the
// chosen code then goes through the grid editor's own Enter.
#include <string>

#include "common/pasos.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "lookup/coleccion.h"
#include "lookup/consulta_por_tabla.h"
#include "lookup/lib_clscons3.h"
#include "records/cuentas.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

constexpr const char* kTagSerie = "SERIE";
constexpr const char* kTagBancos = "V_TA_BANCOS";
constexpr const char* kTagFecha = "FECHA";
constexpr const char* kCampoCuenta = "MP_Cuenta";
constexpr const char* kEditorGrilla = "txtedit2";
constexpr const char* kBancos = "SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION";
// The cheques held, the first to fall due first, with the account they came from (the
// holding account when none) and its description.
constexpr const char* kChequesEnCartera =
    "SELECT V_ChequesEnCartera.VENCIMIENTO, V_ChequesEnCartera.IMPORTE, V_ChequesEnCartera.IdBanco AS Banco, "
    "ISNULL(V_ChequesEnCartera.CuentaOrigen, V_ChequesEnCartera.CUENTA) AS Cuenta, "
    "ISNULL(Origen.DESCRIPCION, Cartera.DESCRIPCION) AS cDescripcion, "
    "V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio "
    "FROM V_ChequesEnCartera "
    "LEFT OUTER JOIN MA_CUENTAS Origen ON V_ChequesEnCartera.CuentaOrigen = Origen.CODIGO "
    "LEFT OUTER JOIN MA_CUENTAS Cartera ON V_ChequesEnCartera.Cuenta = Cartera.Codigo "
    "ORDER BY V_ChequesEnCartera.VENCIMIENTO";

std::string Devuelto(const Lib_ClsCons3& cons) { return gUtilesComunes().ValorSinNulo(cons.ValorDevuelto).ToText(); }

}  // namespace

bool FrmMvVentasTotales::ConsultaChequeCartera(ui::TextBox& Editor) {
  Lib_ClsCons3& cons = gClsCons3();
  cons.CampoDevuelto = "NROCOMPROBANTEBANCARIO";
  if (!cons.CmpsDevueltos) cons.CmpsDevueltos = NuevaColeccion<std::string>();
  cons.CmpsDevueltos->push_back("Banco");
  cons.CmpsDevueltos->push_back("ChPropio");
  cons.ConsultaSearch(kChequesEnCartera, cons.CmpsDevueltos, "", nullptr, nullptr, "", false, "");
  std::string cheque = Devuelto(cons);
  if (cheque.empty()) return true;
  std::string banco = cons.Valores && !cons.Valores->empty() ? cons.Valores->front() : std::string();
  AgregaCheque(banco, cheque);
  if (EnBlanco(cheque)) return false;
  auto& g = MSFlexGrid2;
  // The row is the cheque's now: the editor closes without writing its text over the series,
  // and the cheque's amount counts at once.
  Editor.Visible(false);
  ObtieneTotales();
  Editor.Text(g.TextMatrix(g.Row(), col::Cpte));
  int abajo = ui::vbKeyDown, insertar = ui::vbKeyInsert;
  txtEdit2_KeyDown(abajo, 0);
  txtEdit2_KeyDown(insertar, 0);
  return true;
}

void FrmMvVentasTotales::CmdConsultar() {
  if (!EditorActivo) return;
  ui::TextBox& editor = *EditorActivo;
  const std::string tag = Trim(editor.Tag());
  std::string codigo;
  if (tag.empty()) {
    // Only the account column opens the account lookup; an account code is no number,
    // amount or clearing term.
    if (!IgualSinCaso(Trim(editor.DataField()), kCampoCuenta)) return;
    codigo = ConsultaCuentasMedioPago();
  } else if (IgualSinCaso(tag, kTagSerie)) {
    if (!pEsProveedores) return;
    if (ConsultaChequeCartera(editor)) return;
  } else if (IgualSinCaso(tag, kTagBancos)) {
    Lib_ClsCons3& cons = gClsCons3();
    cons.CampoDevuelto = "IDBANCO";
    cons.ConsultaSearch(kBancos, cons.CmpsDevueltos, "", nullptr, nullptr, "", false, "");
    codigo = Devuelto(cons);
    editor.Text(Trim(codigo));
  } else if (IgualSinCaso(tag, kTagFecha)) {
    // No table holds the due dates: the date keeps what was typed.
  } else {
    std::string tabla = tag, display, clave, segunda;
    ConsultaPorTabla(tabla, display, clave, segunda, false, "");
    codigo = clave;
    Variant respuesta, clave1(clave), clave2(segunda);
    gDbDll().QConsulta(tabla, respuesta, clave1, clave2);
  }
  if (!IgualSinCaso(tag, kTagFecha) && !IgualSinCaso(tag, kTagSerie)) editor.Text(Trim(codigo));
  if (!IgualSinCaso(Trim(editor.Name()), kEditorGrilla)) return;
  editor.Visible(true);
  editor.SetFocus();
  int enter = ui::vbKeyReturn;
  txtEdit2_KeyDown(enter, 0);
}

// The button as F5: a failing lookup is left without a message.
void FrmMvVentasTotales::CmdConsulta_Click() { IgnorandoFallo([this] { CmdConsultar(); }); }

}  // namespace kes::totales
