/*
 * Turns a lookup request into a statement, shows it in a modal dialog and brings the choice back.
 * ConsultaSearch has SentenciaConsulta build the statement, passes it to DialogoLista or
 * DialogoArbol, which copy the results into the request object, and then discards the dialogs. The
 * object and both dialogs are single instances in function-local statics, created on first use.
 * Most steps run separately under Pasos::Saltar, so a failing step is skipped and the ones after
 * it still run.
 */
#include "lookup/lib_clscons3.h"

#include <filesystem>

#include "common/archivos_texto.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "lookup/lib_frmcons3.h"
#include "startup/cfg.h"
#include "lookup/lib_frmcons3tree.h"
#include "startup/mascaras_consultas.h"

namespace kes {

namespace {

// Returns the pointer itself by reference, so that callers can fill, empty or move out the shared
// instance.
std::unique_ptr<Lib_ClsCons3>& Instancia() {
  static std::unique_ptr<Lib_ClsCons3> p;
  return p;
}

std::unique_ptr<Lib_FrmCons3>& InstanciaLista() {
  static std::unique_ptr<Lib_FrmCons3> p;
  return p;
}

std::unique_ptr<Lib_FrmCons3Tree>& InstanciaArbol() {
  static std::unique_ptr<Lib_FrmCons3Tree> p;
  return p;
}

// The row limit: "TopConsArt" read as the number at its start; 0 gives 1000.
long LimiteConsultas() {
  double v = Val(Cfg("TopConsArt"));
  if (v == 0) return 1000;
  return Variant(v).ToLong();
}

bool ExisteArchivo(const std::string& ruta) {
  // The error_code overloads keep an unreadable path from throwing. A directory does not count as
  // a definition file.
  std::error_code ec;
  return !ruta.empty() && std::filesystem::exists(ruta, ec) && !std::filesystem::is_directory(ruta, ec);
}

// A definition-file text without the characters 0 and 255, trimmed.
std::string Limpio(UtilesComunes& u, const std::string& campo) {
  return Trim(u.QuitaCaracteres(campo, std::string(1, '\0'), CaracterWin1252(255)));
}

}  // namespace

Lib_ClsCons3::Lib_ClsCons3() {
  Pasos p(Pasos::Saltar);
  p([&] {
    CmpsDevueltos = NuevaColeccion<std::string>();
    Valores = NuevaColeccion<std::string>();
  });
  p([&] { MuestraStock = Cfg("MostrarStockenConsultas"); });
  // The loop fills the four members through this table: index 0 reads "Stk_Nivel1" into StkNivel1.
  // Each key is a step of its own, so one that fails leaves the others to be read.
  Variant* niveles[] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
  for (int i = 0; i < 4; ++i) {
    p([&] {
      std::string v = Cfg("Stk_Nivel" + std::to_string(i + 1));
      *niveles[i] = v.empty() ? Variant(0) : Variant(v);
    });
  }
  p([&] { mUsaConsultaLike = IgualSinCaso(Cfg("UsaConsultaLike"), "SI"); });
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

UtilesComunes& Lib_ClsCons3::Utiles() {
  if (!mUtiles) mUtiles = std::make_unique<UtilesComunes>();
  return *mUtiles;
}

std::optional<std::string> SentenciaConsulta(Lib_ClsCons3& cons, std::string SQL, std::string& CampoBusqueda,
                                             std::string& Where, const std::string& SentenciaOpcional) {
  UtilesComunes& u = cons.Utiles();
  Pasos p(Pasos::Saltar);

  // Condition: wrapped in parentheses unless it already begins with one.
  p([&] {
    // "A = 1" becomes " (A = 1) ", which keeps a condition containing OR together as one unit.
    if (LargoTexto(Trim(Where)) > 1 && Where[0] != '(') Where = " (" + Where + ") ";
  });
  long n = 1000;
  p([&] { n = LimiteConsultas(); });
  const std::string top = "SELECT TOP " + std::to_string(n) + " ";

  // The request takes one of three routes: a text containing SELECT is complete, a table name is
  // looked up in the definition file when that is in use, and otherwise the columns come from the
  // table itself.
  const bool completa = ContieneSinCaso(SQL, "SELECT");
  bool automatica = !completa && !cons.gUsarMascarasConsultas;

  if (completa) {
    p([&] {
      if (ContieneSinCaso(SQL, "V_MA_ARTICULOS")) SQL = u.ReemplazaTexto(SQL, "V_MA_ARTICULOS", "VT_MA_ARTICULOS");
    });
    p([&] {
      if (!Trim(Where).empty()) {
        if (!ContieneSinCaso(Where, "WHERE")) Where = " WHERE " + Where;
        SQL += Where;
      }
    });
    // A complete statement keeps the caller's columns and order; neither the row limit nor an
    // ORDER BY is added to it.
    return SQL;
  }

  if (!automatica) {
    // A table name with the definition file in use.
    if (!ExisteArchivo(cons.gRutaMascaraConsultas)) return SQL;
    std::optional<RegMascaraConsulta> reg;
    p([&] { reg = BuscaMascaraConsulta(cons.gRutaMascaraConsultas, Trim(SQL)); });
    if (!reg) {
      // A table with no entry in the definition file, or whose search failed, goes on to the
      // automatic columns.
      automatica = true;
    } else {
      std::string tabla = Limpio(u, reg->Tabla);
      // Definitions separate columns with bars: "|CODIGO|NOMBRE|" becomes ",CODIGO,NOMBRE," and,
      // after losing one comma at each end, "CODIGO,NOMBRE".
      std::string columnas = Trim(u.Reemplaza(reg->Columnas, "|", ","));
      if (!columnas.empty() && columnas.front() == ',') columnas.erase(0, 1);
      if (!columnas.empty() && columnas.back() == ',') columnas.pop_back();
      if (Trim(columnas).empty()) columnas = "*";

      // Without a search column from the caller the first one listed is used, CODIGO in
      // "CODIGO,NOMBRE". A single column or "*" has no comma, so the operator is told and the
      // request ends without a dialog.
      if (CampoBusqueda.empty()) {
        size_t coma = columnas.find(',');
        if (coma == std::string::npos) {
          MsgBox("Debe configurar la consulta para esta tabla", vb::Information + vb::OKOnly, "Aviso al operador");
          return std::nullopt;
        }
        CampoBusqueda = columnas.substr(0, coma);
      }

      std::string filtro = Limpio(u, reg->Filtro);
      // Filters have an order of precedence: the definition's own, then the caller's condition,
      // then a default for the customer, supplier and article views. Only one of them is used;
      // they are not combined.
      if (Trim(filtro).empty() && !Trim(Where).empty()) filtro = Where;
      if (IgualSinCaso(tabla, "VT_PROVEEDORES") || IgualSinCaso(tabla, "VT_CLIENTES")) {
        if (Trim(filtro).empty()) filtro = "Dada_De_Baja = 0";
      }
      if (IgualSinCaso(tabla, "V_MA_ARTICULOS")) {
        tabla = "VT_MA_ARTICULOS";
        if (Trim(filtro).empty()) filtro = "SUSPENDIDO = 0";
      }
      const std::string W = Trim(filtro).empty() ? "" : " WHERE ";
      if (!CampoBusqueda.empty())
        return top + columnas + " FROM " + tabla + "  with(nolock) " + W + filtro + " ORDER BY " + CampoBusqueda;
      return top + columnas + " FROM " + tabla + " with(nolock) " + W + filtro;
    }
  }

  // Automatic columns: the table's own fields.
  if (!SentenciaOpcional.empty()) return SentenciaOpcional;
  std::string columnas;
  if (IgualSinCaso(SQL, "V_TA_DEPOSITO")) {
    columnas = "Descripcion,IdDeposito,UnidadNegocio,";
    CampoBusqueda = "IDDEPOSITO";
  } else {
    DB_Dll& db = gDbDll();
    ado::Recordset rs;
    const bool conAuditoria = IgualSinCaso(SQL, "v_mv_mutuales") || IgualSinCaso(SQL, "V_MV_TROPA_STOCK");
    // One row is enough, since only the field names are read from this record set.
    p([&] { db.AbrirRecordset("select top 1 * from " + SQL, rs); });
    p([&] {
      if (rs.State() != ado::adStateOpen) return;
      ado::Fields& campos = rs.GetFields();
      for (long i = 0; i < campos.Count(); ++i) {
        std::string nombre = campos.Item(i).Name();
        std::string may = TextoMayusculas(nombre);
        bool busqueda;
        if (may == "ID" || may == "FECHAHORA_MODIFICACION" || may == "FECHAHORA_GRABACION") {
          // ID and the two timestamp columns are left out except for the two tables named above,
          // where each of them also becomes the search column.
          if (!conAuditoria) continue;
          busqueda = true;
        } else if (may == "DESCRIPCION" || may == "NOMBRE" || may == "DETALLE") {
          busqueda = true;
        } else {
          busqueda = Trim(columnas).empty();
        }
        // Each name goes in front, so the list ends up reversed, and the last match sets the
        // search column. Fields CODIGO, DESCRIPCION, PRECIO give "PRECIO,DESCRIPCION,CODIGO,":
        // CODIGO is chosen for being first, then DESCRIPCION replaces it, and PRECIO changes
        // nothing.
        columnas = nombre + "," + columnas;
        if (busqueda) CampoBusqueda = nombre;
      }
    });
    // A separate step, so the record set is closed even when reading its fields failed.
    p([&] { db.CierraRecordset(rs); });
  }
  if (Trim(columnas).empty())
    columnas = " * ";
  else
    columnas.pop_back();
  const std::string filtro = " " + Where;
  const std::string W = Trim(filtro).empty() ? "" : " WHERE ";
  return top + columnas + " FROM " + SQL + W + filtro + " ORDER BY " + CampoBusqueda;
}

void Lib_ClsCons3::ConsultaSearch(std::string SQL, ColeccionTextos CmpsDevueltos, const std::string& Clave,
                                  std::string* CampoBusquedaArg, std::string* WhereArg,
                                  const std::string& SentenciaOpcional, bool TreeView,
                                  const std::string& ValoresDefault) {
  std::string campoLocal, whereLocal;
  // When the caller passes no pointer, a local string takes its place and the changes made to it
  // are dropped on return.
  std::string& CampoBusqueda = CampoBusquedaArg ? *CampoBusquedaArg : campoLocal;
  std::string& Where = WhereArg ? *WhereArg : whereLocal;
  Pasos p(Pasos::Saltar);

  // A request that ends early never hands back the previous lookup's choice.
  p([&] {
    ValorDevuelto = std::string();
    Valores = nullptr;
    Cantidades = nullptr;
  });

  std::optional<std::string> sentencia;
  p([&] { sentencia = SentenciaConsulta(*this, SQL, CampoBusqueda, Where, SentenciaOpcional); });
  if (!sentencia) return;

  if (TreeView)
    DialogoArbol(*sentencia);
  else
    DialogoLista(*sentencia, CmpsDevueltos, Clave, CampoBusqueda, ValoresDefault);

  p([&] { CampoDevuelto.clear(); });
  // The collection is shared, so this empties the caller's vector as well. It has to wait until
  // the dialog has finished with the column names.
  p([&] {
    if (CmpsDevueltos) {
      while (!CmpsDevueltos->empty()) CmpsDevueltos->erase(CmpsDevueltos->begin());
    }
    CmpsDevueltos = nullptr;
  });

  // The next request starts with fresh dialogs.
  p([&] {
    // Drops only the dialog's references; this object's Valores and Cantidades still hold the
    // results for the caller.
    if (auto& dlg = InstanciaLista()) {
      dlg->Valores = nullptr;
      dlg->Cantidades = nullptr;
    }
  });
  p([&] { DescartarFrmCons3(); });
  p([&] { DescartarFrmCons3Tree(); });
}

void Lib_ClsCons3::DialogoLista(const std::string& SQL, const ColeccionTextos& CmpsDevueltos,
                                const std::string& Clave, const std::string& CampoBusqueda,
                                const std::string& ValoresDefault) {
  Pasos p(Pasos::Saltar);
  Lib_FrmCons3* dlg = nullptr;
  p([&] { dlg = &gFrmCons3(); });
  if (!dlg) return;
  p([&] {
    dlg->StkNivel1 = StkNivel1;
    dlg->StkNivel2 = StkNivel2;
    dlg->StkNivel3 = StkNivel3;
    dlg->StkNivel4 = StkNivel4;
  });
  p([&] { dlg->MuestraStock = MuestraStock; });
  p([&] { dlg->CfgUsaConsultaLIKE = mUsaConsultaLike; });
  // The list sorts its own rows only when the statement does not order them already.
  p([&] { dlg->OrdenarPorLwv = !ContieneSinCaso(SQL, "ORDER BY"); });
  p([&] { dlg->FiltroInicial = Clave; });
  p([&] { dlg->CampoBusqueda = CampoBusqueda; });
  p([&] {
    // Once taken from gDbDll, the connection string stays in this object for later requests.
    if (gConnString.empty()) gConnString = gDbDll().gConnString;
  });
  p([&] {
    dlg->SQL = SQL;
    dlg->gConnString = gConnString;
    dlg->CampoDevuelto = CampoDevuelto;
    dlg->CheckBoxes = Checks;
    dlg->UsaCantidades = UsaCantidades;
    dlg->ValoresDefault = ValoresDefault;
  });
  p([&] {
    // The results are cleared before they are handed over, so the dialog starts with nullptr and
    // not with an earlier lookup's values. CmpsDevueltos here is the parameter, which hides the
    // member of the same name.
    Valores = nullptr;
    Cantidades = nullptr;
    dlg->CmpsDevueltos = nullptr;
    dlg->Valores = nullptr;
    dlg->Cantidades = nullptr;
    dlg->CmpsDevueltos = CmpsDevueltos;
    dlg->Valores = Valores;
    dlg->Cantidades = Cantidades;
  });
  p([&] {
    if (!Checks) return;
    // Loading the form before showing it lets the ticks be cleared before the operator sees the
    // rows, which count from 1.
    dlg->Load();
    ui::ListView::Elementos& filas = dlg->ListView1.ListItems;
    for (int i = 1; i <= filas.Count(); ++i)
      if (filas.Marcado(i)) filas(i).Checked(false);
  });
  p([&] { dlg->Show(ui::vbModal); });
  // Multi-selection lasts for one lookup; a caller wanting it again must set Checks again.
  p([&] { Checks = false; });
  // Show is modal, so the choice is complete here. It must be copied now because ConsultaSearch
  // discards the dialog afterwards.
  p([&] { Valores = dlg->Valores; });
  p([&] { Cantidades = dlg->Cantidades; });
  p([&] { ValorDevuelto = dlg->ValorDevuelto; });
  p([&] { dlg->CampoDevuelto.clear(); });
}

// The tree receives only the statement, the returned column and the check setting. Cantidades is
// not touched here and stays nullptr, as ConsultaSearch left it.
void Lib_ClsCons3::DialogoArbol(const std::string& SQL) {
  Pasos p(Pasos::Saltar);
  Lib_FrmCons3Tree* dlg = nullptr;
  p([&] { dlg = &gFrmCons3Tree(); });
  if (!dlg) return;
  p([&] { dlg->SQL = SQL; });
  p([&] { dlg->CampoDevuelto = CampoDevuelto; });
  p([&] { dlg->CheckBoxes = Checks; });
  p([&] { Valores = nullptr; });
  p([&] { dlg->Show(ui::vbModal); });
  p([&] { ValorDevuelto = dlg->ValorDevuelto; });
  p([&] { Valores = dlg->Valores; });
  p([&] { Checks = false; });
}

Lib_ClsCons3& gClsCons3() {
  auto& p = Instancia();
  if (!p) p = std::make_unique<Lib_ClsCons3>();
  return *p;
}

void LiberarClsCons3() { Instancia().reset(); }

Lib_FrmCons3& gFrmCons3() {
  auto& p = InstanciaLista();
  if (!p) p = std::make_unique<Lib_FrmCons3>();
  return *p;
}

void DescartarFrmCons3() {
  auto& p = InstanciaLista();
  if (!p) return;
  // Moving the dialog out first leaves the shared pointer empty while Unload runs, so a call to
  // gFrmCons3() from there would create a new dialog instead of reaching the one being closed. The
  // local pointer destroys it on leaving, even if Unload throws.
  std::unique_ptr<Lib_FrmCons3> dlg = std::move(p);
  if (dlg->Loaded()) dlg->Unload();
}

Lib_FrmCons3Tree& gFrmCons3Tree() {
  auto& p = InstanciaArbol();
  if (!p) p = std::make_unique<Lib_FrmCons3Tree>();
  return *p;
}

void DescartarFrmCons3Tree() {
  auto& p = InstanciaArbol();
  if (!p) return;
  // Taken out of the shared pointer before unloading, for the same reason as in DescartarFrmCons3.
  std::unique_ptr<Lib_FrmCons3Tree> dlg = std::move(p);
  if (dlg->Loaded()) dlg->Unload();
}

}  // namespace kes
