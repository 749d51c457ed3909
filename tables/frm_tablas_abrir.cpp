// The layout of the detail area for the table opened: which frames, fields, check boxes and
// buttons each table shows, and the greatest existing code in the code field.
#include <initializer_list>
#include <string>

#include "common/pasos.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

using tablas::EsTabla;

constexpr int kEtiquetaDias = 2;     // lblLabels "Cantidad de Dias"
constexpr int kEtiquetaRecargo = 8;  // lblLabels "% Recargo"
constexpr int kGruposStock = 4;
constexpr int kTabImporte = 2, kTabTipo = 3;
constexpr int kIzquierdaImagen = 100;

bool EsCampo(const ui::TextBox& t, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (IgualSinCaso(t.DataField(), c)) return true;
  return false;
}

void Mostrar(ui::Control& c, bool visible) {
  c.Enabled(visible);
  c.Visible(visible);
}

// A field that lies in one of the frames (directly, the frame being the container).
bool EnMarco(const ui::TextBox& t, std::initializer_list<const ui::Frame*> marcos) {
  for (const ui::Frame* m : marcos)
    if (&t.Container() == static_cast<const ui::Contenedor*>(m)) return true;
  return false;
}

}  // namespace

void frmTablas::MostrarCampo(const char* dataField, bool visible) {
  TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, TxtFields)).Visible(visible);
}

void frmTablas::VisibilidadInicial() {
  for (const char* campo : {"CantidadDias", "PorcRecargo", "Percepcion"}) MostrarCampo(campo, false);
  FrmEmpresas.Visible(false);
  FrmMotivoStock.Visible(false);
  bool etiquetas = false;
  if (EsTabla(TablaActiva, tablas::kDeposito)) {
    FrmEmpresas.Visible(true);
  } else if (EsTabla(TablaActiva, tablas::kCpraVta)) {
    for (const char* campo : {"Descripcion", "CantidadDias", "PorcRecargo"}) MostrarCampo(campo, true);
    etiquetas = true;
    LblDtoMaximo.Visible(true);
  } else if (EsTabla(TablaActiva, tablas::kPercepcion)) {
    MostrarCampo("Percepcion", true);
  } else if (EsTabla(TablaActiva, tablas::kMotivoStock)) {
    FrmMotivoStock.Visible(true);
    FrmEmpresas.Visible(false);
  } else {
    MostrarCampo("Descripcion", true);
  }
  lblLabels(kEtiquetaDias).Visible(etiquetas);
  lblLabels(kEtiquetaRecargo).Visible(etiquetas);
}

void frmTablas::CargarGruposUnidadNegocio() {
  dpdGrupoUnidadNegocio.Clear();
  dpdGrupoUnidadNegocio.AddItem("");
  // As read: a missing key gives an item of one blank.
  for (int n = 1; n <= kGruposStock; ++n)
    dpdGrupoUnidadNegocio.AddItem(Cfg("Stock_Grupo" + std::to_string(n) + "_Nombre"));
}

void frmTablas::AbrirTabla() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  auto campo = [&](const char* dataField) -> ui::TextBox& { return TxtFields(ayuda.IndicePorCampo(dataField, TxtFields)); };
  const bool politicas = EsTabla(TablaActiva, tablas::kPoliticaPrecios);
  const bool percepciones = EsTabla(TablaActiva, tablas::kPercepcion);
  const bool depositos = EsTabla(TablaActiva, tablas::kDeposito);
  const bool cpraVta = EsTabla(TablaActiva, tablas::kCpraVta);
  const bool unidadNegocio = EsTabla(TablaActiva, tablas::kUnidadNegocio);
  const bool motivoStock = EsTabla(TablaActiva, tablas::kMotivoStock);
  const bool tarifa = EsTabla(TablaActiva, tablas::kTarifaFlete);
  const bool rubros = EsTabla(TablaActiva, tablas::kRubros);
  const std::initializer_list<const char*> clases = {"Clase1", "Clase2", "Clase3", "Clase4",
                                                     "Clase5", "Clase6", "Clase7", "Clase8"};

  Pasos p(ManejaErrorEn("Abrir Tabla"));
  p([&] {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&chkDepCompartido, &chkHabilitadoVentas,
                                                              &chkHabilitadoCompras, &chkHabNCPE, &FrmImagen,
                                                              &LblDtoMaximo, &chkAgenteRetPercp})
      c->Visible(false);
    Mostrar(campo("dtomaximo"), false);
  });
  p([&] {
    CmdVencimientos.Visible(cpraVta);
    CmdAplicarPolitica.Visible(politicas);
  });
  p([&] { AbrirRecordset(TablaActiva); });
  p([&] { TxtFields(1).Text(""); });
  p([&] {
    for (ui::TextBox& t : TxtFields) {
      if (politicas) {
        if (EsCampo(t, {"Codigo"})) t.Enabled(true);
        else Mostrar(t, EsCampo(t, clases) || EsCampo(t, {"Descripcion"}));
      } else if (percepciones) {
        Mostrar(t, EsCampo(t, {"idpercepcion", "Descripcion", "percepcion", "minimonoimponible"}));
      } else if (EsCampo(t, clases)) {
        Mostrar(t, false);
      } else if (EnMarco(t, {&FrmEmpresas, &FrmMotivoStock, &frmDeposito})) {
        t.Visible(true);
      }
    }
  });
  p([&] { Mostrar(FrmPercepcion, percepciones); });
  p([&] { Mostrar(FrmPoliticas, politicas); });
  p([&] {
    const bool unidad = depositos || EsTabla(TablaActiva, tablas::kCajas);
    frmUNegocio.Visible(unidad);
    campo("UnidadNegocio").Visible(unidad);
  });
  p([&] {
    FrmMotivoStock.Visible(motivoStock);
    if (!motivoStock) return;
    lblDescCuentaContable.Caption("...");
    FrmMotivoStock.Enabled(true);
  });
  p([&] {
    FrmTarifa.Visible(tarifa);
    ui::TextBox& importe = campo("importe");
    ui::TextBox& tipo = campo("tipo");
    importe.Visible(tarifa);
    tipo.Visible(tarifa);
    if (!tarifa) return;
    importe.TabIndex(kTabImporte);
    importe.MaxLength(0);
    tipo.TabIndex(kTabTipo);
  });
  p([&] {
    if (depositos) chkDepCompartido.Visible(true);
  });
  p([&] {
    frmDeposito.Visible(unidadNegocio);
    if (!unidadNegocio) return;
    frmUNegocio.Visible(false);
    for (const char* c : {"depositosasociados", "SucursalCuenta", "IdDepositoDif", "MotivoParaDiferencias"})
      campo(c).Visible(true);
    chkAgenteRetPercp.Visible(true);
    CargarGruposUnidadNegocio();
  });
  p([&] {
    if (!cpraVta) return;
    chkHabilitadoVentas.Visible(true);
    chkHabilitadoCompras.Visible(true);
    Mostrar(campo("dtomaximo"), true);
    LblDtoMaximo.Visible(true);
  });
  p([&] {
    if (EsTabla(TablaActiva, tablas::kMotivoCpra)) chkHabNCPE.Visible(true);
  });
  p([&] {
    const bool color = rubros || EsTabla(TablaActiva, tablas::kClasificaciones);
    campo("color").Visible(color);
    CmdColor.Visible(color);
  });
  p([&] {
    FrmImagen.Visible(rubros);
    chkPesable.Visible(rubros);
    FrmImagen.Left(kIzquierdaImagen);
  });
  p([&] {
    ui::TextBox& codigo = TxtFields(0);
    const Variant mayor = gDbDll().BuscaUltimoCodigo(TablaActiva, codigo.DataField(), 8, "");
    codigo.Text(std::to_string(static_cast<long long>(mayor.ToDouble())));
  });
  p([&] { RchDesc.Visible(EsTabla(TablaActiva, tablas::kTipicos)); });
  p([&] { Refresh(); });
}

}  // namespace kes
