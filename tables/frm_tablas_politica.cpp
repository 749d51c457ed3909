// The master-tables form's price policies: the formulas editor, the save it asks for, and the
// re-application of a policy to every article and price row that carries it.
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/formulario.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/escritura_pase.h"
#include "tables/frm_politica_formulas.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

constexpr int kLargoCodigo = 4;
constexpr const char* kTituloPregunta = "Atencion";
constexpr const char* kTituloAviso = "Aviso al operador!";
constexpr const char* kVistas[] = {"V_MA_ARTICULOS", "V_MA_PRECIOS"};
constexpr size_t kLineasInforme = 30;  // rows named; the rest are counted

}  // namespace

ResultadoPolitica ReaplicarPolitica(const std::string& codigo, const std::function<void(const std::string&)>& estado) {
  DB_Dll& db = gDbDll();
  const std::string clave = db.SQLValue(Variant(codigo), "'").ToText();
  std::vector<FilaPase> filas;
  for (const char* vista : kVistas) {
    ado::Recordset rs;
    db.AbrirRecordset(std::string("SELECT * FROM ") + vista + " WHERE politicaprecios = " + clave, rs, {},
                      ado::adOpenForwardOnly, ado::adLockReadOnly);
    // A selection that could not be opened has been reported; its rows are left as they are.
    if (rs.State() != ado::adStateOpen) continue;
    std::vector<std::string> ids;
    for (; !rs.Eof(); rs.MoveNext()) ids.push_back(rs("IdArticulo").Value().ToText());
    db.CierraRecordset(rs);
    const std::string de = " DE " + std::to_string(ids.size()) + ")";
    for (size_t k = 0; k < ids.size(); ++k) {
      const std::string linea = "Actualizando articulo " + ids[k] + " (" + std::to_string(k + 1) + de;
      const std::string sql = std::string("UPDATE ") + vista + " SET politicaprecios = " + clave +
                              ", DesdeTrigger = 0 WHERE IDARTICULO = " + db.SQLValue(Variant(ids[k]), "'").ToText();
      filas.push_back({std::string(vista) + " " + Trim(ids[k]), [&db, &estado, linea, sql] {
                         ui::DoEventsSinEntrada();
                         if (estado) estado(linea);
                         db.EjecutaConsultaSQL(std::string(sql));
                       }});
    }
  }
  const ResultadoPase pase = EscribirPase(db, filas);
  ResultadoPolitica r;
  r.deshecho = pase.deshecho;
  r.motivo = pase.motivo;
  r.fallidas = pase.codigos;
  r.primerError = pase.primerError;
  r.filas = pase.deshecho ? 0 : static_cast<long>(filas.size()) - pase.rechazadas;
  return r;
}

std::string InformeFallas(const ResultadoPolitica& r) {
  if (r.deshecho) return "No se actualizó ningún artículo: " + r.motivo;
  if (r.fallidas.empty()) return "";
  std::string texto = "La base de datos rechazó " + std::to_string(r.fallidas.size()) +
                      " actualizaciones (" + r.primerError + "); no se actualizaron:";
  for (size_t i = 0; i < r.fallidas.size() && i < kLineasInforme; ++i) texto += "\r\n" + r.fallidas[i];
  if (r.fallidas.size() > kLineasInforme)
    texto += "\r\n... y " + std::to_string(r.fallidas.size() - kLineasInforme) + " más";
  return texto;
}

void frmTablas::ConectarPolitica() {
  cmdPoliticasFormulas.Click = [this] {
    Manejar("cmdPoliticasFormulas_Click", [&] { cmdPoliticasFormulas_Click(); });
  };
  CmdAplicarPolitica.Click = [this] { CmdAplicarPolitica_Click(); };
}

// Only a new or loaded record is saved. A stored record leaves the form cleared for the next
// one; a refused or failed save leaves it as it was, or sets Error.
bool frmTablas::GrabarRegistro() {
  if (!Nuevo && !Existe) return false;
  Error = false;
  std::string clave = "GRABAR";
  KesBar1_click(clave);
  return !Error && !Nuevo && !Existe;
}

// Each opening loads the stored formulas afresh.
void frmTablas::cmdPoliticasFormulas_Click() {
  frmPoliticaFormulas formulas(*this);
  Pasos p(Pasos::Saltar);
  p([&] { formulas.Show(ui::vbModal); });
  p([&] { formulas.Unload(); });
}

void frmTablas::CmdAplicarPolitica_Click() { AplicarPoliticaPrecios(); }

void frmTablas::AplicarPoliticaPrecios() {
  struct Boton {
    ui::CommandButton& b;
    ~Boton() {
      ui::CursorEspera(0);
      b.Enabled(true);
    }
  } boton{CmdAplicarPolitica};
  CmdAplicarPolitica.Enabled(false);
  UtilesComunes& u = gUtilesComunes();
  std::string codigo;
  bool si = false;
  Pasos p(ManejaErrorEn("AplicarPoliticaPrecios"));
  p([&] { codigo = Trim(TxtFields(0).Text()); });
  p([&] {
    si = MsgBox("Este proceso recalcula el precio de todos los articulos con la politica " + codigo + " - Confirma ?",
                vb::Question + vb::YesNo + vb::DefaultButton1, kTituloPregunta) == vb::Yes;
  });
  if (!si) return;
  p([&] { ui::CursorEspera(1); });
  ResultadoPolitica r;
  p([&] { r = ReaplicarPolitica(u.RellenaCodigo(codigo, kLargoCodigo), nullptr); });
  if (p.Salio()) return;
  ui::CursorEspera(0);
  if (r.Completo()) MsgBox("Proceso finalizado", vb::Information, kTituloAviso);
  else MsgBox(InformeFallas(r), vb::OKOnly + vb::Exclamation, kTituloAviso);
}

}  // namespace kes
