// The task form on an engine that records every connection and statement: its start-up,
// field limits and lookup dialog use the main connection only, and the columns of a table
// are read through the data-access object once per table whatever the letter case.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ado/backend.h"
#include "common/ado/cadena.h"
#include "common/ui/esquema.h"
#include "lookup/lib_frmcons3.h"
#include "tests/support/motor_espia.h"
#include "tests/tasks/base_campos_labores.h"

using namespace kes;
using namespace kes::test;

namespace {

class ConexionesLabores : public CamposLabores {
 protected:
  std::vector<std::string> sentencias, aperturas;
  ado::FabricaBackend fabricaPrevia;
  ui::GuionFormularios formularios;

  ConexionesLabores() {
    fabricaPrevia = ado::SetFabricaExterna([this](const ado::CadenaConexion&) {
      return std::make_unique<MotorEspia>(sentencias, &aperturas);
    });
    std::string linea = Linea("");
    linea.replace(linea.find("@server=sqlite"), 14, "@server=espia");
    SetLineaComando(linea);
  }
  ~ConexionesLabores() override {
    LiberarInstanciasDbDll();
    ado::SetFabricaExterna(fabricaPrevia);
  }

  // The statements sent that contain the text (case ignored).
  std::vector<std::string> Con(const std::string& texto) const {
    std::vector<std::string> r;
    for (const auto& s : sentencias)
      if (ContieneSinCaso(s, texto)) r.push_back(s);
    return r;
  }
};

TEST_F(ConexionesLabores, TheFormAndItsLookupOpenNoConnectionBesidesTheMainOne) {
  Formulario f;
  Abrir(f);
  ASSERT_TRUE(ContieneSinCaso(gDbDll().gConnString, "espia")) << "the form runs on the recording engine";
  const std::vector<std::string> alAbrir = aperturas;
  EXPECT_EQ(std::count(alAbrir.begin(), alAbrir.end(), "EMPRESA"), 1) << "one connection to the company database";
  EXPECT_EQ(Con("V_TA_LABORES WHERE 1 = 0").size(), 1u) << "the field limits read on the main connection";

  f.Validar("IdTarea", "6");
  ui::TextBox& tecnico = f.Campo("IdTecnico");
  tecnico.SetFocus();
  bool mostrado = false;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    mostrado = d.ListView1.ListItems.Count() > 0;
    ui::Clic(d.CmdCancelar);
  });
  ui::Clic(tecnico, ui::vbRightButton);
  EXPECT_TRUE(mostrado) << "the lookup listed the technicians";
  EXPECT_EQ(formularios.Pendientes(), 0u);

  // A new form prepares its fields from the columns already read.
  f.Inicializa();
  EXPECT_EQ(aperturas, alAbrir) << "no connection was opened after the start-up";
  EXPECT_EQ(Con("V_TA_LABORES WHERE 1 = 0").size(), 1u) << "the columns are read once per table";
}

TEST_F(ConexionesLabores, PreparaCamposFindsTheColumnsOfATableNamedInAnotherCase) {
  Formulario f;
  Abrir(f);
  sentencias.clear();
  ui::TextBox& descripcion = f.Campo("Descripcion");
  descripcion.MaxLength(0);
  ui::gAyudaControles().PreparaCampos(f.TxtFields, "v_ta_Labores", gDbDll().gConnString);
  EXPECT_EQ(descripcion.MaxLength(), 50);
  EXPECT_EQ(ui::gAyudaControles().FiltroDe(f.Campo("ValorCosto")), ui::AyudaControles::Filtro::Decimal);
  EXPECT_TRUE(sentencias.empty()) << "the columns of V_TA_LABORES were read at the start, in its own case";

  // A restricted table is read through its view when the user is no administrator.
  gDbDll().gEsAdmin = false;
  ui::ControlArray<ui::TextBox> cuentas{&f, "TxtCuentas"};
  cuentas.Crear(0).DataField("Codigo");
  ui::gAyudaControles().PreparaCampos(cuentas, "ma_cuentas", gDbDll().gConnString);
  EXPECT_EQ(Con("SS_MA_CUENTAS").size(), 1u);
  EXPECT_EQ(cuentas(0).MaxLength(), 25) << "the view's code column gives its length";
}

}  // namespace
