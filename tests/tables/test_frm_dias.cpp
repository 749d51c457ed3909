// The due-day ranges dialog: the stored ranges it shows, its checks, and what the condition's
// button keeps for the save after Aceptar, Cancelar or the close box.
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ui/simular.h"
#include "tables/frm_dias.h"
#include "tests/support/diseno.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAviso = "Aviso al operador...";
constexpr const char* kRango = "Debe ingresar un valor entre el 1 y 31";
constexpr const char* kNumerico = "El campo debe ser numerico";
constexpr const char* kHasta = "Dia hasta incorrecto, se superponen los rangos";
constexpr const char* kVence = "Dia Vencimiento incorrecto, se superponen los rangos";

struct FormularioDias : Formulario {
  using frmTablas::Hasta2;
  using frmTablas::Hasta3;
  using frmTablas::Hasta4;
  using frmTablas::Vence1;
  using frmTablas::Vence2;
  using frmTablas::Vence3;

  std::vector<std::string> Rangos() {
    return {Hasta1, Vence1, Hasta2, Vence2, Hasta3, Vence3, Hasta4, Vence4};
  }
};

// The eight fields in array order.
std::vector<std::string> Campos(FrmDias& d) {
  std::vector<std::string> r;
  for (int i = 0; i < 8; ++i) r.push_back(d.TxtFields(i).Text());
  return r;
}

void Llenar(FrmDias& d, const std::vector<std::string>& textos) {
  for (size_t i = 0; i < textos.size(); ++i) d.TxtFields(static_cast<int>(i)).Text(textos[i]);
}

class Dias : public BaseTablas {
 protected:
  FormularioDias f;

  // The master-tables form on the purchase/sale conditions, with the detail enabled on `codigo`.
  void EnCondicion(const std::string& codigo) {
    Abrir(f);
    f.Elegir(f.IndexCmb(tablas::kCpraVta));
    ASSERT_EQ(f.TablaActiva, tablas::kCpraVta);
    f.TxtFields(0).Text(codigo);
    f.DetalleOn(true);
  }

  // Presses "Configurar Vencimientos"; `accion` acts on the dialog while it is up.
  void Vencimientos(std::function<void(FrmDias&)> accion) {
    formularios.Al<FrmDias>(std::move(accion));
    ui::Clic(f.CmdVencimientos);
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }
};

TEST(DisenoDias, TheDialogKeepsItsDesign) {
  FrmDias d;
  CompararDiseno(d, "tables");
  ASSERT_EQ(d.TxtFields.Count(), 8);
  const char* campos[] = {"H1", "D1", "H2", "D2", "H3", "D3", "H4", "D4"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.TxtFields(i).DataField(), campos[i]);
  EXPECT_EQ(d.lblNota.Caption(), "Si el vencimiento resulta un dia domingo, se pasa al dia lunes." +
                                     std::string(30, ' ') + "(solo para las condiciones de VENTA)");
}

TEST_F(Dias, ShowsTheStoredRangesInTheOrderOfHastaAtMostFour) {
  struct Caso {
    const char* codigo;
    std::vector<std::string> campos;
  };
  const Caso casos[] = {
      // Five rows: the first four by HASTA.
      {"3", {"5", "10", "10", "15", "20", "25", "25", "28"}},
      // No rows: eight empty fields.
      {"1", {"", "", "", "", "", "", "", ""}},
      // Two ranges stored as four rows: the empty pairs (0 and 0) show empty.
      {"2", {"", "", "", "", "15", "10", "31", "20"}},
  };
  EnCondicion("1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    f.TxtFields(0).Text(std::string("  ") + c.codigo + " ");
    std::string condicion;
    Vencimientos([&](FrmDias& d) {
      condicion = d.idcond_cpra_vta;
      EXPECT_EQ(d.Caption(), "Dia de Vencimiento");
      EXPECT_EQ(Campos(d), c.campos);
      ui::Clic(d.cmdAceptar);
      EXPECT_TRUE(d.Aceptado) << "the stored ranges pass their own checks";
    });
    EXPECT_EQ(condicion, std::string("   ") + c.codigo);
    EXPECT_EQ(f.Rangos(), c.campos);
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Dias, EachFieldIsADayAndTheRangesFollowOneAnother) {
  struct Caso {
    const char* caso;
    std::vector<std::string> campos;
    int indice;
    const char* mensaje;  // nullptr: passes
  };
  const Caso casos[] = {
      {"cero", {"0"}, 0, kRango},
      {"treintaYDos", {"", "32"}, 1, kRango},
      {"negativo", {"", "", "-1"}, 2, kRango},
      {"letras", {"ab"}, 0, kNumerico},
      {"vacio", {""}, 0, nullptr},
      {"unDiaValido", {"", "", "", "", "", "", "", "31"}, 7, nullptr},
      {"hastaQueRetrocede", {"10", "15", "5", "20"}, 0, kHasta},
      {"venceQueRetrocede", {"10", "15", "20", "12"}, 3, kVence},
      {"hastaRepetido", {"10", "15", "10", "20"}, 0, kHasta},
      {"paresVaciosEntreMedio", {"10", "15", "", "", "20", "25"}, 4, nullptr},
      // The field fails, then the order: the last message is the one shown.
      {"elUltimoFalloManda", {"10", "15", "0", "20"}, 2, kHasta},
  };
  EnCondicion("1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    FrmDias d;
    d.Load();
    Llenar(d, c.campos);
    const size_t antes = guion.Cajas().size();
    if (c.mensaje) guion.Responder(vb::OK);
    d.CampoValida(c.indice, d.TxtFields(c.indice));
    if (!c.mensaje) {
      EXPECT_EQ(guion.Cajas().size(), antes);
      continue;
    }
    ASSERT_EQ(guion.Cajas().size(), antes + 1);
    EXPECT_EQ(guion.Ultima().prompt, c.mensaje);
    EXPECT_EQ(guion.Ultima().estilo, vb::Information + vb::OKOnly);
    EXPECT_EQ(guion.Ultima().titulo, kAviso);
  }
}

TEST_F(Dias, DatosvalidosStopsAtTheFirstFieldRefused) {
  EnCondicion("1");
  FrmDias d;
  d.Load();
  // Elements 0 and 2 are both out of range: only the first is reported.
  Llenar(d, {"0", "15", "32", "20", "", "", "", ""});
  guion.Responder(vb::OK);
  EXPECT_FALSE(d.Datosvalidos());
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, kRango);
  Llenar(d, {"10", "15", "20", "25", "", "", "", ""});
  EXPECT_TRUE(d.Datosvalidos());
  EXPECT_EQ(guion.Cajas().size(), 1u);
}

TEST_F(Dias, OnlyAnAcceptedValidSetReachesTheForm) {
  EnCondicion("1");
  // Aceptar with a day out of range shows the message and keeps the dialog open.
  Vencimientos([&](FrmDias& d) {
    Llenar(d, {"45", "10"});
    guion.Responder(vb::OK);
    ui::Clic(d.cmdAceptar);
    EXPECT_EQ(guion.Ultima().prompt, kRango);
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(d.Aceptado);
    ui::Clic(d.cmdCancelar);
  });
  EXPECT_EQ(f.Rangos(), std::vector<std::string>(8, "")) << "nothing accepted yet: the save leaves the rows alone";

  // A valid Aceptar hands all eight texts back.
  Vencimientos([&](FrmDias& d) {
    Llenar(d, {"10", "15", "20", "25", "31", "28"});
    ui::Clic(d.cmdAceptar);
    EXPECT_FALSE(d.Visible());
  });
  const std::vector<std::string> aceptados = {"10", "15", "20", "25", "31", "28", "", ""};
  EXPECT_EQ(f.Rangos(), aceptados);

  // Cancelar and the close box discard the edits.
  Vencimientos([&](FrmDias& d) {
    Llenar(d, {"1", "2", "3", "4"});
    ui::Clic(d.cmdCancelar);
  });
  EXPECT_EQ(f.Rangos(), aceptados);
  Vencimientos([&](FrmDias& d) {
    Llenar(d, {"ab", "45"});
    d.Ventana()->close();
    EXPECT_FALSE(d.Loaded());
  });
  EXPECT_EQ(f.Rangos(), aceptados);
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(formularios.Mostrados(), (std::vector<std::string>(4, "FrmDias")));
}

TEST_F(Dias, APictureIsWritten) {
  EnCondicion("3");
  FrmDias d;
  d.idcond_cpra_vta = "   3";
  d.Show();
  fs::path png = fs::path(KES_BINARY_DIR) / "png" / "FrmDias.png";
  ASSERT_TRUE(ui::GuardarImagen(d, png.string()));
  EXPECT_GT(fs::file_size(png), 1000u);
}

}  // namespace
}  // namespace kes::test
