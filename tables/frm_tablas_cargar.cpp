// The master-tables form's binding of controls to columns (with the conversions
// of the load and of the save), and the load of a record into them.
#include "common/fecha.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/enlace_campos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

constexpr const char *kClaveAgente = "AGENTE_RETPERC_UN_";
constexpr const char *kSi = "SI";

// A column's value as the load shows it: Null as empty.
std::string Texto(const Variant &valor) {
  return gUtilesComunes().ValorSinNulo(valor).Texto();
}

// 1 for a value that is not empty and true, else 0.
int Marca(const Variant &valor) {
  const Variant v = gUtilesComunes().ValorSinNulo(valor);
  return !Trim(v.Texto()).empty() && v.ToBool() ? ui::vbChecked
                                                : ui::vbUnchecked;
}

int Marca(bool b) { return b ? ui::vbChecked : ui::vbUnchecked; }

// A field's text into its column; a text a number or date column cannot take is
// refused as a type mismatch (13), with nothing written, instead of being
// stored as 0 or Null.
void EscribirCampo(ado::Recordset &rs, std::string &columna,
                   const std::string &texto) {
  const DB_Dll &db = gDbDll();
  const long tipo = rs(columna).Type();
  const std::string t = Trim(texto);
  const bool numero = db.ADONumeric(tipo) || db.ADOCurrency(tipo);
  if (!t.empty() && ((numero && !IsNumeric(Variant(t))) ||
                     (db.adodate(tipo) && !Fecha::Parse(t))))
    throw kes::Error(err::TypeMismatch, "No coinciden los tipos", columna);
  AsignarValorCampo(rs, columna, texto);
}

// A text trimmed, Null when blank.
Variant TextoONulo(const std::string &texto) {
  const std::string t = Trim(texto);
  return t.empty() ? Variant::Null() : Variant(t);
}

// The tables that keep no save and change times.
constexpr const char *kSinSellos[] = {
    "V_TA_POLITICAPRECIOS", "V_TA_MOTIVOSFALLA",     "V_TA_RETENCIONES",
    "V_TA_CAJAS",           "V_TA_PERCEPCION",       "V_TA_UNIDADNEGOCIO",
    "V_TA_TARIFAFLETE",     "V_TA_CATEGORIAARTICULO"};
bool SinSellos(const std::string &tabla) {
  for (const char *t : kSinSellos)
    if (tablas::EsTabla(tabla, t))
      return true;
  return false;
}

} // namespace

void frmTablas::DeclararEnlace() {
  auto de = [this](const char *tabla) {
    return [this, tabla] { return tablas::EsTabla(TablaActiva, tabla); };
  };
  Enlace = std::make_unique<ui::EnlaceCampos>(TxtFields, EscribirCampo);
  Enlace
      ->Participa([](const ui::TextBox &t) { return t.VisibleEnFormulario(); })
      .LeerCon([](ui::TextBox &t, const Variant &valor) {
        t.Text(Trim(Texto(valor)));
      });
  ui::TextBox &color = CampoDe("color");
  Enlace->Campo(
      "color",
      {.cargar =
           [&color](const Variant &valor) {
             const std::string c = Trim(Texto(valor));
             color.BackColor(c.empty() ? ui::vbWhite : Variant(c).ToLong());
           },
       .grabar =
           [&color] { return Variant(std::to_string(color.BackColor())); }});
  Enlace->Columna(
      {.columna = "Campo",
       .controles = {&RchDesc},
       .cargar =
           [this](const Variant &valor) { RchDesc.TextRTF(Texto(valor)); },
       .grabar = [this] { return Variant(RchDesc.TextRTF()); },
       .cuando = de(tablas::kTipicos)});
  // A Null counts as not for the scales.
  Enlace->Columna(
      {.columna = "pesable",
       .controles = {&chkPesable},
       .cargar =
           [this](const Variant &valor) {
             chkPesable.Value(Marca(ValorBooleano(valor.Texto(), false)));
           },
       .grabar =
           [this] {
             return Variant(chkPesable.Value() == ui::vbChecked ? 1 : 0);
           },
       .cuando = de(tablas::kRubros)});
  // Without registered connections the list is empty and nothing is selected.
  Enlace->Columna(
      {.columna = "Empresa",
       .controles = {&CmbEmpresas},
       .cargar =
           [this](const Variant &valor) {
             if (CmbEmpresas.ListCount() > 0)
               CmbEmpresas.ListIndex(IndexEmpresa(Trim(Texto(valor))));
           },
       .grabar = [this] { return Variant(Trim(CmbEmpresas.Text())); },
       .cuando = de(tablas::kDeposito)});
  // A flag column in a check box: ticked when not empty and true.
  auto marca = [&](const char *columna, ui::CheckBox &casilla,
                   const char *tabla) {
    Enlace->Columna(
        {.columna = columna,
         .controles = {&casilla},
         .cargar =
             [&casilla](const Variant &valor) { casilla.Value(Marca(valor)); },
         .grabar = [&casilla] { return Variant(casilla.Value()); },
         .cuando = de(tabla)});
  };
  marca("COMPARTIDO", chkDepCompartido, tablas::kDeposito);
  marca("MODIFICADIFERENCIAS", chkUnegMod, tablas::kUnidadNegocio);
  marca("usaefc", ChkUsaEfc, tablas::kUnidadNegocio);
  Enlace->Columna(
      {.columna = "Grupo",
       .controles = {&dpdGrupoUnidadNegocio},
       .cargar =
           [this](const Variant &valor) {
             dpdGrupoUnidadNegocio.Text(Texto(valor));
           },
       .grabar = [this] { return TextoONulo(dpdGrupoUnidadNegocio.Text()); },
       .cuando = de(tablas::kUnidadNegocio)});
  Enlace->Columna(
      {.columna = "habilitadopara",
       .controles = {&chkHabilitadoVentas, &chkHabilitadoCompras},
       .cargar =
           [this](const Variant &valor) {
             const std::string para = Texto(valor);
             chkHabilitadoVentas.Value(Marca(ContieneSinCaso(para, "V")));
             chkHabilitadoCompras.Value(Marca(ContieneSinCaso(para, "C")));
           },
       .grabar =
           [this] {
             return Variant(
                 std::string(
                     chkHabilitadoVentas.Value() == ui::vbChecked ? "V" : "") +
                 (chkHabilitadoCompras.Value() == ui::vbChecked ? "C" : ""));
           },
       .cuando = de(tablas::kCpraVta)});
  Enlace->Columna(
      {.columna = "habilitadopara",
       .controles = {&chkHabNCPE},
       .cargar =
           [this](const Variant &valor) {
             chkHabNCPE.Value(Marca(ContieneSinCaso(Texto(valor), "NCPE")));
           },
       .grabar =
           [this] {
             return Variant(chkHabNCPE.Value() == ui::vbChecked ? "NCPE" : "");
           },
       .cuando = de(tablas::kMotivoCpra)});
  // Save-only columns and conversions.
  ui::TextBox &sucursal = CampoDe("SucursalCuenta");
  Enlace->Campo("SucursalCuenta", {.grabar = [&sucursal] {
                  return TextoONulo(sucursal.Text());
                }});
  // An empty discount is the whole amount; one blank is kept (and converts to
  // 0).
  ui::TextBox &dto = CampoDe("dtomaximo");
  Enlace->Campo("dtomaximo", {.grabar = [&dto] {
                  if (dto.Text().empty())
                    dto.Text("100");
                  return Variant(gUtilesComunes().TextoAMoneda(dto.Text()));
                }});
  auto sello = [this](bool nuevo) {
    return [this, nuevo] {
      return Nuevo == nuevo && (Nuevo || Existe) && !SinSellos(TablaActiva);
    };
  };
  Enlace->Columna({.columna = "fechahora_grabacion",
                   .grabar = [] { return Variant(Fecha::Ahora()); },
                   .cuando = sello(true)});
  Enlace->Columna({.columna = "fechahora_modificacion",
                   .grabar = [] { return Variant(Fecha::Ahora()); },
                   .cuando = sello(false)});
}

void frmTablas::AsignarDatos() {
  // No current row (the last one was deleted): the load stops where it is,
  // without a word.
  Pasos p([manejar = ManejaErrorEn("Asignar Datos")](const kes::Error &e) {
    return e.Number == err::BofEof ? 0 : manejar(e);
  });
  if (!RsTabla)
    return;
  ado::Recordset &rs = *RsTabla;
  p([&] { Existe = true; });
  p([&] { chkDepCompartido.Value(ui::vbUnchecked); });
  Enlace->Cargar(rs, p);
  p([&] {
    if (tablas::EsTabla(TablaActiva, tablas::kRubros))
      MostrarImagen();
  });
  p([&] {
    UNegocioDepositoCargado = tablas::EsTabla(TablaActiva, tablas::kDeposito)
                                  ? Texto(rs("UnidadNegocio").Value())
                                  : "";
  });
  p([&] {
    if (!tablas::EsTabla(TablaActiva, tablas::kMotivoStock))
      return;
    FrmMotivoStock.Visible(true);
    lblDescCuentaContable.Caption("...");
  });
  p([&] {
    UNegocioCajaCargada = tablas::EsTabla(TablaActiva, tablas::kCajas)
                              ? Texto(rs("UnidadNegocio").Value())
                              : "";
  });
  p([&] {
    if (!tablas::EsTabla(TablaActiva, tablas::kUnidadNegocio))
      return;
    chkAgenteRetPercp.Value(Marca(
        IgualSinCaso(Cfg(kClaveAgente + Trim(TxtFields(0).Text())), kSi)));
  });
  p([&] {
    if (tablas::EsTabla(TablaActiva, tablas::kTarifaFlete))
      ImporteTarifaCargado =
          gUtilesComunes().TextoAMoneda(Texto(rs("Importe").Value()));
  });
}

} // namespace kes
