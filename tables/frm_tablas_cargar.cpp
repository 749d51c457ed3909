// The master-tables form's binding of controls to columns, and the load of a record into them.
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/enlace_campos.h"
#include "common/utiles_comunes.h"
#include "startup/cfg.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

constexpr const char* kClaveAgente = "AGENTE_RETPERC_UN_";
constexpr const char* kSi = "SI";

// A column's value as the load shows it: Null as empty.
std::string Texto(const Variant& valor) { return gUtilesComunes().ValorSinNulo(valor).Texto(); }

// 1 for a value that is not empty and true, else 0.
int Marca(const Variant& valor) {
  const Variant v = gUtilesComunes().ValorSinNulo(valor);
  return !Trim(v.Texto()).empty() && v.ToBool() ? ui::vbChecked : ui::vbUnchecked;
}

int Marca(bool b) { return b ? ui::vbChecked : ui::vbUnchecked; }

}  // namespace

void frmTablas::DeclararEnlace() {
  auto de = [this](const char* tabla) { return [this, tabla] { return tablas::EsTabla(TablaActiva, tabla); }; };
  Enlace = std::make_unique<ui::EnlaceCampos>(TxtFields, AsignarValorCampo);
  Enlace->Participa([](const ui::TextBox& t) { return t.VisibleEnFormulario(); })
      .LeerCon([](ui::TextBox& t, const Variant& valor) { t.Text(Trim(Texto(valor))); });
  ui::TextBox& color = CampoDe("color");
  Enlace->Campo("color", {.cargar = [&color](const Variant& valor) {
    const std::string c = Trim(Texto(valor));
    color.BackColor(c.empty() ? ui::vbWhite : Variant(c).ToLong());
  }});
  Enlace->Columna({.columna = "Campo",
                   .controles = {&RchDesc},
                   .cargar = [this](const Variant& valor) { RchDesc.TextRTF(Texto(valor)); },
                   .cuando = de(tablas::kTipicos)});
  // A Null counts as not for the scales.
  Enlace->Columna({.columna = "pesable",
                   .controles = {&chkPesable},
                   .cargar = [this](const Variant& valor) { chkPesable.Value(Marca(ValorBooleano(valor.Texto(), false))); },
                   .cuando = de(tablas::kRubros)});
  // Without registered connections the list is empty and nothing is selected.
  Enlace->Columna({.columna = "Empresa",
                   .controles = {&CmbEmpresas},
                   .cargar = [this](const Variant& valor) {
                     if (CmbEmpresas.ListCount() > 0) CmbEmpresas.ListIndex(IndexEmpresa(Trim(Texto(valor))));
                   },
                   .cuando = de(tablas::kDeposito)});
  // A flag column in a check box: ticked when not empty and true.
  auto marca = [&](const char* columna, ui::CheckBox& casilla, const char* tabla) {
    Enlace->Columna({.columna = columna,
                     .controles = {&casilla},
                     .cargar = [&casilla](const Variant& valor) { casilla.Value(Marca(valor)); },
                     .cuando = de(tabla)});
  };
  marca("COMPARTIDO", chkDepCompartido, tablas::kDeposito);
  marca("MODIFICADIFERENCIAS", chkUnegMod, tablas::kUnidadNegocio);
  marca("usaefc", ChkUsaEfc, tablas::kUnidadNegocio);
  Enlace->Columna({.columna = "Grupo",
                   .controles = {&dpdGrupoUnidadNegocio},
                   .cargar = [this](const Variant& valor) { dpdGrupoUnidadNegocio.Text(Texto(valor)); },
                   .cuando = de(tablas::kUnidadNegocio)});
  Enlace->Columna({.columna = "habilitadopara",
                   .controles = {&chkHabilitadoVentas, &chkHabilitadoCompras},
                   .cargar =
                       [this](const Variant& valor) {
                         const std::string para = Texto(valor);
                         chkHabilitadoVentas.Value(Marca(ContieneSinCaso(para, "V")));
                         chkHabilitadoCompras.Value(Marca(ContieneSinCaso(para, "C")));
                       },
                   .cuando = de(tablas::kCpraVta)});
  Enlace->Columna({.columna = "habilitadopara",
                   .controles = {&chkHabNCPE},
                   .cargar = [this](const Variant& valor) { chkHabNCPE.Value(Marca(ContieneSinCaso(Texto(valor), "NCPE"))); },
                   .cuando = de(tablas::kMotivoCpra)});
}

void frmTablas::AsignarDatos() {
  // No current row (the last one was deleted): the load stops where it is, without a word.
  Pasos p([manejar = ManejaErrorEn("Asignar Datos")](const kes::Error& e) {
    return e.Number == err::BofEof ? 0 : manejar(e);
  });
  if (!RsTabla) return;
  ado::Recordset& rs = *RsTabla;
  p([&] { Existe = true; });
  p([&] { chkDepCompartido.Value(ui::vbUnchecked); });
  Enlace->Cargar(rs, p);
  p([&] {
    if (tablas::EsTabla(TablaActiva, tablas::kRubros)) MostrarImagen();
  });
  p([&] {
    UNegocioDepositoCargado =
        tablas::EsTabla(TablaActiva, tablas::kDeposito) ? Texto(rs("UnidadNegocio").Value()) : "";
  });
  p([&] {
    if (!tablas::EsTabla(TablaActiva, tablas::kMotivoStock)) return;
    FrmMotivoStock.Visible(true);
    lblDescCuentaContable.Caption("...");
  });
  p([&] { UNegocioCajaCargada = tablas::EsTabla(TablaActiva, tablas::kCajas) ? Texto(rs("UnidadNegocio").Value()) : ""; });
  p([&] {
    if (!tablas::EsTabla(TablaActiva, tablas::kUnidadNegocio)) return;
    chkAgenteRetPercp.Value(Marca(IgualSinCaso(Cfg(kClaveAgente + Trim(TxtFields(0).Text())), kSi)));
  });
  p([&] {
    if (tablas::EsTabla(TablaActiva, tablas::kTarifaFlete))
      ImporteTarifaCargado = gUtilesComunes().TextoAMoneda(Texto(rs("Importe").Value()));
  });
}

}  // namespace kes
