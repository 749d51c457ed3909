// The master-tables form's lookup of the focused field, chosen by the field's Tag.
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/vb.h"
#include "lookup/consulta_por_tabla.h"
#include "lookup/lib_clscons3.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

// Where the listed rows come from: the text given, the branches of the distribution-centre
// account, or the field's own Tag as it stands.
enum class Fuente { Fija, Sucursales, Tag };

// A Tag that the shared lookup object serves: the column it returns, its source, the field
// that receives the choice (empty: the focused one) and whether the choice is trimmed.
struct ConsultaCampo {
  const char* tag;
  const char* campoDevuelto;
  Fuente fuente;
  const char* texto;
  const char* destino;
  bool recortar;
};
constexpr ConsultaCampo kConsultas[] = {
    {"V_TA_DEPOSITO", "IDDEPOSITO", Fuente::Fija, "V_TA_DEPOSITO", "", true},
    {"ma_cuentassuc", "SUCURSAL", Fuente::Sucursales, "", "", true},
    {"V_TA_CAJAS", "IDCAJAS", Fuente::Fija, "V_TA_CAJAS", "", true},
    {"V_TA_MOTIVOSFALLA", "Codigo", Fuente::Fija, "V_TA_MOTIVOSFALLA", "", true},
    {"MOTIVOSTOCK", "CODIGO", Fuente::Fija, "MA_CUENTAS", "CUENTACONTABLE", false},
    {"V_TA_MOTIVOSTOCK", "IDMOTIVOSTOCK", Fuente::Fija, "V_TA_MOTIVOSTOCK", "", true},
    {"V_TA_TARIFAFLETE", "idtarifaflete", Fuente::Tag, "", "", false},
    {"V_TA_TIPOACEITES", "Codigo", Fuente::Fija, "SELECT CODIGO,DESCRIPCION FROM V_TA_TIPOACEITES", "", false},
};

}  // namespace

void frmTablas::Consultar() {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  Pasos p(Pasos::Saltar);
  // The code field looks up the maintained table itself.
  p([&] {
    if (CampoActual == 0) TxtFields(0).Tag(TablaActiva);
  });
  std::string tag;
  p([&] { tag = Trim(TxtFields(CampoActual).Tag()); });
  if (tag.empty()) return;
  // The choice goes to the field bound to the focused field's column.
  auto propio = [&]() -> ui::TextBox& { return TxtFields(ayuda.IndicePorCampo(TxtFields(CampoActual).DataField(), TxtFields)); };
  const ConsultaCampo* fila = nullptr;
  for (const ConsultaCampo& c : kConsultas)
    if (IgualSinCaso(tag, c.tag)) fila = &c;
  if (fila) {
    p([&] {
      Lib_ClsCons3& consulta = gClsCons3();
      consulta.CampoDevuelto = fila->campoDevuelto;
      std::string fuente = fila->texto;
      if (fila->fuente == Fuente::Sucursales)
        fuente = "SELECT RAZON_SOCIAL, SUCURSAL FROM MA_CUENTASSUC WHERE CODIGO = " + Entrecomillar(Trim(CuentaCtroDist));
      else if (fila->fuente == Fuente::Tag)
        fuente = TxtFields(CampoActual).Tag();
      consulta.ConsultaSearch(fuente);
      const std::string elegido = consulta.ValorDevuelto.Texto();
      ui::TextBox& destino = *fila->destino ? CampoDe(fila->destino) : fila->recortar ? propio() : TxtFields(CampoActual);
      destino.Text(fila->recortar ? Trim(elegido) : elegido);
    });
    if (fila->fuente == Fuente::Sucursales) p([&] { lblSucCta.Caption(""); });
  } else {
    p([&] {
      std::string tabla = tag, mostrar, clave, segunda;
      ConsultaPorTabla(tabla, mostrar, clave, segunda, true, "");
      propio().Text(Trim(clave));
    });
  }
  p([&] {
    int tecla = ui::vbKeyReturn;
    TxtFields_KeyDown(CampoActual, tecla, 0);
  });
}

}  // namespace kes
