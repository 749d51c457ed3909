// The layout of the detail area for the table opened: which frames, fields, check boxes and
// buttons each table shows, and the greatest existing code in the code field.
#include <initializer_list>
#include <string>

#include "common/pasos.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "tables/disposicion_tablas.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

constexpr int kEtiquetaDias = 2;     // lblLabels "Cantidad de Dias"
constexpr int kEtiquetaRecargo = 8;  // lblLabels "% Recargo"
constexpr int kGruposStock = 4;
constexpr int kTabImporte = 2, kTabTipo = 3;
constexpr int kIzquierdaImagen = 100;
constexpr int kDigitosCodigo = 8;

// Hidden and disabled by AbrirTabla for a table that has no field list of its own; a table with
// such a list decides on them there.
constexpr const char* kClases[] = {"Clase1", "Clase2", "Clase3", "Clase4", "Clase5", "Clase6", "Clase7", "Clase8"};
constexpr const char* kCamposUnidadNegocio[] = {"depositosasociados", "SucursalCuenta", "IdDepositoDif",
                                                "MotivoParaDiferencias"};

// Letter case is ignored, as in the lookup of CampoDe; an empty list matches no field.
bool EsCampo(const ui::TextBox& t, tablas::Campos campos) {
  for (const char* c : campos)
    if (IgualSinCaso(t.DataField(), c)) return true;
  return false;
}

// Both flags move together, so a hidden control is also disabled.
void Mostrar(ui::Control& c, bool visible) {
  c.Enabled(visible);
  c.Visible(visible);
}

// A field that lies in one of the frames (directly, the frame being the container).
bool EnMarco(const ui::TextBox& t, std::initializer_list<const ui::Frame*> marcos) {
  // Compares identities, not names: both sides are taken as Contenedor so that the two addresses
  // are comparable. A field inside a further container within the frame does not match.
  for (const ui::Frame* m : marcos)
    if (&t.Container() == static_cast<const ui::Contenedor*>(m)) return true;
  return false;
}

}  // namespace

ui::TextBox& frmTablas::CampoDe(const char* dataField) {
  return TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, TxtFields));
}

// Hides the optional fields and frames first, then turns on what the layout asks for, so nothing
// from the previous table remains among them. A layout with both empresasInicial and
// motivoStockInicial ends with only FrmMotivoStock showing. LblDtoMaximo is only ever turned on
// here; hiding it is the first step of AbrirTabla.
void frmTablas::VisibilidadInicial() {
  const tablas::Disposicion& d = tablas::DisposicionDe(TablaActiva);
  for (const char* campo : {"CantidadDias", "PorcRecargo", "Percepcion"}) CampoDe(campo).Visible(false);
  FrmEmpresas.Visible(false);
  FrmMotivoStock.Visible(false);
  if (d.empresasInicial) FrmEmpresas.Visible(true);
  for (const char* campo : d.camposIniciales) CampoDe(campo).Visible(true);
  if (d.motivoStockInicial) {
    FrmMotivoStock.Visible(true);
    FrmEmpresas.Visible(false);
  }
  lblLabels(kEtiquetaDias).Visible(d.etiquetas);
  lblLabels(kEtiquetaRecargo).Visible(d.etiquetas);
  if (d.etiquetas) LblDtoMaximo.Visible(true);
}

// Clearing first keeps the list from growing each time a table is opened. The empty first item
// lets a unit have no group, which the save stores as Null.
void frmTablas::CargarGruposUnidadNegocio() {
  dpdGrupoUnidadNegocio.Clear();
  dpdGrupoUnidadNegocio.AddItem("");
  // As read: a missing key gives an item of one blank.
  for (int n = 1; n <= kGruposStock; ++n)
    dpdGrupoUnidadNegocio.AddItem(Cfg("Stock_Grupo" + std::to_string(n) + "_Nombre"));
}

// Each step goes through Pasos on its own, and a return inside one leaves that step only. The
// order counts: controls are hidden before the record set is opened, and later steps may override
// what earlier ones showed.
void frmTablas::AbrirTabla() {
  const tablas::Disposicion& d = tablas::DisposicionDe(TablaActiva);
  Pasos p(ManejaErrorEn("Abrir Tabla"));
  p([&] {
    // Several of these have no hiding branch further down, only one that shows them, so they must
    // start hidden or they would remain from the table opened before.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&chkDepCompartido, &chkHabilitadoVentas,
                                                              &chkHabilitadoCompras, &chkHabNCPE, &FrmImagen,
                                                              &LblDtoMaximo, &chkAgenteRetPercp})
      c->Visible(false);
    Mostrar(CampoDe("dtomaximo"), false);
  });
  p([&] {
    CmdVencimientos.Visible(d.vencimientos);
    CmdAplicarPolitica.Visible(d.aplicarPolitica);
  });
  // Must precede the search for the greatest code, which uses the column bound to the code field
  // here.
  p([&] { AbrirRecordset(TablaActiva); });
  p([&] { TxtFields(1).Text(""); });
  p([&] {
    for (ui::TextBox& t : TxtFields) {
      // With a list of its own, a table shows and enables exactly the fields in propios and hides
      // the others. Those in habilitados are tested first and only become enabled; their
      // visibility stays as it was.
      if (!d.propios.empty()) {
        if (EsCampo(t, d.habilitados)) t.Enabled(true);
        else Mostrar(t, EsCampo(t, d.propios));
      } else if (EsCampo(t, kClases)) {
        Mostrar(t, false);
      } else if (EnMarco(t, {&FrmEmpresas, &FrmMotivoStock, &frmDeposito})) {
        // Marks the field visible even if its frame is hidden; the steps below decide on the
        // frame. The record binding asks for visibility within the form, so a field in a hidden
        // frame takes no part in load or save.
        t.Visible(true);
      }
    }
  });
  p([&] { Mostrar(FrmPercepcion, d.percepcion); });
  p([&] { Mostrar(FrmPoliticas, d.politicas); });
  p([&] {
    frmUNegocio.Visible(d.unidadNegocio);
    CampoDe("UnidadNegocio").Visible(d.unidadNegocio);
  });
  p([&] {
    FrmMotivoStock.Visible(d.motivoStock);
    if (!d.motivoStock) return;
    lblDescCuentaContable.Caption("...");
    FrmMotivoStock.Enabled(true);
  });
  p([&] {
    FrmTarifa.Visible(d.tarifa);
    ui::TextBox& importe = CampoDe("importe");
    ui::TextBox& tipo = CampoDe("tipo");
    importe.Visible(d.tarifa);
    tipo.Visible(d.tarifa);
    if (!d.tarifa) return;
    importe.TabIndex(kTabImporte);
    importe.MaxLength(0);
    tipo.TabIndex(kTabTipo);
  });
  p([&] {
    if (d.compartido) chkDepCompartido.Visible(true);
  });
  p([&] {
    frmDeposito.Visible(d.deposito);
    if (!d.deposito) return;
    // Undoes the earlier step if that showed frmUNegocio, so this step has to come after it.
    frmUNegocio.Visible(false);
    for (const char* c : kCamposUnidadNegocio) CampoDe(c).Visible(true);
    chkAgenteRetPercp.Visible(true);
    CargarGruposUnidadNegocio();
  });
  p([&] {
    if (!d.habilitado) return;
    chkHabilitadoVentas.Visible(true);
    chkHabilitadoCompras.Visible(true);
    // Brings back what the first step hid and disabled. Being visible, the field now takes part in
    // the save, where an empty discount becomes 100.
    Mostrar(CampoDe("dtomaximo"), true);
    LblDtoMaximo.Visible(true);
  });
  p([&] {
    if (d.ncpe) chkHabNCPE.Visible(true);
  });
  p([&] {
    CampoDe("color").Visible(d.color);
    CmdColor.Visible(d.color);
  });
  p([&] {
    FrmImagen.Visible(d.imagen);
    chkPesable.Visible(d.imagen);
    FrmImagen.Left(kIzquierdaImagen);
  });
  p([&] {
    ui::TextBox& codigo = TxtFields(0);
    const Variant mayor =
        gUtilesComunes().ValorSinNulo(gDbDll().BuscaUltimoCodigo(TablaActiva, codigo.DataField(), kDigitosCodigo, ""));
    // Going through a number drops leading zeros and decimals: a greatest code of "00000042" shows
    // as "42".
    codigo.Text(std::to_string(static_cast<long long>(mayor.ToDouble())));
  });
  p([&] { RchDesc.Visible(d.rtf); });
  p([&] { Refresh(); });
}

}  // namespace kes
