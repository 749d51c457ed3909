#pragma once
// The task form started on the demo database, for the tests of its fields, keys and lookups:
// the form with its state in view and the helpers that type into a field by its DataField.
#include <fstream>
#include <string>
#include <vector>

#include "common/ui/ayuda_controles.h"
#include "common/ui/esquema.h"
#include "common/ui/simular.h"
#include "data/esquema_principal.h"
#include "lookup/instalar.h"
#include "startup/estado.h"
#include "startup/inicio.h"
#include "tasks/frm_v_ta_labores.h"
#include "tasks/quor_trans.h"
#include "tests/startup/base_arranque.h"

namespace kes::test {

constexpr const char* kAviso = "Aviso al operador...";

inline std::string Linea(const std::string& parametro) {
  return " ; @server=sqlite; @dbname=EMPRESA; @usuario=admin; @Password=demo; @ParametroAdicional=" + parametro +
         "; KES0@ ; @UsuarioLogeado = admin; @Caja=1;";
}

// A failure of the provider that is not a lost connection.
const ado::inyector::Fallo kVistaInvalida{-2147217865, 208, "42S02", "Invalid object name 'V_TA_Labores'."};

struct Formulario : frmV_TA_Labores {
  using frmV_TA_Labores::CampoActual;
  using frmV_TA_Labores::CostoOriginal;
  using frmV_TA_Labores::Error;
  using frmV_TA_Labores::Existe;
  using frmV_TA_Labores::Grabando;
  using frmV_TA_Labores::Nuevo;
  using frmV_TA_Labores::RsTarea;

  int Indice(const std::string& dataField) { return ui::gAyudaControles().IndicePorCampo(dataField, TxtFields); }
  ui::TextBox& Campo(const std::string& dataField) { return TxtFields(Indice(dataField)); }
  // The text typed into the field and checked, as Enter does.
  void Validar(const std::string& dataField, const std::string& texto) {
    Campo(dataField).Text(texto);
    CampoValida(Indice(dataField), Campo(dataField));
  }
  std::string Texto(const std::string& dataField) { return Campo(dataField).Text(); }
  void Pulsar(const std::string& clave) { ui::ClicBoton(KesBar1.Buttons(clave)); }
  std::vector<std::string> Documentos() {
    std::vector<std::string> v;
    for (int i = 1; i <= ListView1.ListItems.Count(); ++i) v.push_back(ListView1.ListItems(i).Text());
    return v;
  }
  // The area boxes as their letters, then the six extra-data flags as 0 and 1.
  std::string Marcas() {
    std::string s;
    const std::pair<char, ui::CheckBox*> areas[] = {
        {'C', &chkHabCompras}, {'V', &chkHabVentas}, {'T', &chkHabTrans}, {'N', &chkHabNov}};
    for (const auto& [letra, k] : areas)
      if (k->Value() == ui::vbChecked) s += letra;
    s += " ";
    for (ui::CheckBox* k : {&chkFhPresentacion, &chkFhEmision, &chkNroExp, &chkFhEntrega, &ChkPideHs, &ChkPideKM})
      s += std::to_string(k->Value());
    return s;
  }
};

class CamposLabores : public BaseArranque {
 protected:
  CamposLabores() {
    programa::SetNombre("V_TA_LABORES");
    InstalarConsultas();
    InstalarEsquemaPrincipal();
    SetLineaComando(Linea(""));
    QuorTrans::ConectadoSAT = false;
  }
  ~CamposLabores() override {
    SetLineaComando("");
    ui::LiberarAyudaControles();
    ui::SetServicioEsquema(nullptr);
    gRutaDocTareas.clear();
  }

  // The demo database with statements run after its seed.
  void DemoCon(const std::string& extra) {
    std::string script = carpeta.Archivo("extra.sql");
    std::ofstream(script) << extra;
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"), {(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                                               (CarpetaFuentes() / "db" / "demo.sql").string(), script});
  }

  static void Abrir(Formulario& f) {
    f.Show();
    ASSERT_TRUE(gDbDll().gOpenFlag);
  }

  // Checks one field; expects the message (none when empty) in an information box.
  void Espera(Formulario& f, const std::string& dataField, const std::string& texto, const std::string& mensaje) {
    SCOPED_TRACE(dataField + " = \"" + texto + "\"");
    size_t antes = guion.Cajas().size();
    if (!mensaje.empty()) guion.Responder(vb::OK);
    f.Validar(dataField, texto);
    EXPECT_EQ(f.Error, !mensaje.empty());
    ASSERT_EQ(guion.Cajas().size() - antes, mensaje.empty() ? 0u : 1u);
    if (!mensaje.empty()) {
      EXPECT_EQ(guion.Ultima().prompt, mensaje);
      EXPECT_EQ(guion.Ultima().titulo, kAviso);
      EXPECT_EQ(guion.Ultima().estilo, vb::Information);
    }
  }
};

}  // namespace kes::test
