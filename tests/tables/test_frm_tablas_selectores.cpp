// The folder, file and colour pickers of the master-tables form: FrmDir and the report
// folder, the certificate and key files through the common dialog, and the colour field.
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/dialogo_color.h"
#include "common/ui/simular.h"
#include "tables/frm_dir.h"
#include "tests/support/diseno.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// The using declaration makes PExaminar public here, so a test can call it directly, without a
// button.
struct FormularioSelectores : Formulario {
  using frmTablas::PExaminar;
};

class Selectores : public BaseTablas {
 protected:
  // A member, so the form still exists while the base fixture's TearDown runs. SetUp opens it
  // before each test body.
  FormularioSelectores f;
  void SetUp() override { Abrir(f); }
  // The screen of `tabla`, with its detail enabled.
  void En(const char* tabla) {
    f.Elegir(f.IndexCmb(tabla));
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(f.TablaActiva, tabla);
    f.DetalleOn(true);
  }
};

// The first mount point other than "/" whose folders can be listed; "" when there is none.
std::string OtraUnidad(FrmDir& d) {
  for (int i = 1; i < d.Drive1.ListCount(); ++i) {
    std::error_code e;
    // The error_code overload reports an unreadable folder in e instead of throwing, so the loop
    // moves on to the next mount point.
    fs::directory_iterator it(d.Drive1.List(i), e);
    if (!e) return d.Drive1.List(i);
  }
  return "";
}

TEST(DisenoDir, TheDialogKeepsItsDesign) {
  FrmDir d;
  CompararDiseno(d, "tables");
  EXPECT_TRUE(d.lblDisco.FontBold());
  EXPECT_TRUE(d.cmdAceptar.Default());
  // Default and Cancel tie Enter to cmdAceptar and Escape to cmdCancelar; the report folder test
  // accepts with Enter and relies on the first.
  EXPECT_TRUE(d.cmdCancelar.Cancel());
}

// Follows the chain from drive to folder to label: setting Drive1 moves Dir1, and a change of Dir1
// rewrites LblDir, whether it came from the drive or was set directly.
TEST_F(Selectores, FrmDirListsTheWholeDriveAndShowsTheFolder) {
  FrmDir d;
  d.Load();
  EXPECT_EQ(d.Drive1.Drive(), "/");
  EXPECT_EQ(d.Dir1.Path(), "/");
  EXPECT_EQ(d.LblDir.Caption(), "/");
  const std::string unidad = OtraUnidad(d);
  // A machine with no other listable mount point skips this part instead of failing.
  if (!unidad.empty()) {
    // A mount point such as "/home" is the folder itself, not its first two characters.
    d.Drive1.Drive(unidad);
    EXPECT_EQ(d.Dir1.Path(), unidad);
    EXPECT_EQ(d.LblDir.Caption(), unidad);
  }
  d.Drive1.Drive("/");
  EXPECT_EQ(d.Dir1.Path(), "/");
  d.Dir1.Path(carpeta.Ruta().string());
  EXPECT_EQ(d.LblDir.Caption(), carpeta.Ruta().string());

  d.Show();
  fs::path png = fs::path(KES_BINARY_DIR) / "png" / "FrmDir.png";
  // Fatal, since file_size throws when the image was not written.
  ASSERT_TRUE(ui::GuardarImagen(d, png.string()));
  EXPECT_GT(fs::file_size(png), 1000u);
}

TEST_F(Selectores, TheReportFolderTakesOnlyAnAcceptedFolder) {
  En(tablas::kUnidadNegocio);
  fs::create_directories(carpeta.Ruta() / "reportes");
  const std::string reportes = (carpeta.Ruta() / "reportes").string();
  ui::TextBox& ruta = f.Campo("RUTA_REPORTE");
  ruta.Text("/previa");
  // The action is registered before the click, because the click is what opens the dialog it will
  // act on.
  auto buscar = [&](std::function<void(FrmDir&)> accion) {
    formularios.Al<FrmDir>(std::move(accion));
    ui::Clic(f.CmdBuscarRutaRPT(2));
  };
  buscar([](FrmDir& d) { ui::Clic(d.cmdCancelar); });
  EXPECT_EQ(ruta.Text(), "/previa");
  // A folder is selected before closing, so the unchanged field shows that selecting alone is not
  // accepting.
  buscar([&](FrmDir& d) {
    d.Dir1.Path(reportes);
    d.Ventana()->close();
  });
  EXPECT_EQ(ruta.Text(), "/previa") << "the close box chooses nothing";
  buscar([&](FrmDir& d) {
    d.Dir1.Path(reportes);
    EXPECT_EQ(d.LblDir.Caption(), reportes);
    ui::PulsarTecla(d, ui::vbKeyReturn);  // the default button
  });
  EXPECT_EQ(ruta.Text(), reportes);
  // All three registered actions were used, so the dialog did open each time. Without this, the
  // two checks for "/previa" would also pass if the button did nothing.
  EXPECT_EQ(formularios.Pendientes(), 0u);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Selectores, CertificateAndKeyComeFromTheOpenDialog) {
  struct Caso {
    int boton;
    const char* campo;
    const char* filtro;
    const char* elegido;
  };
  const Caso casos[] = {
      {0, "RUTA_CRT", "CERTIFICADOS (*.CRT)|*.CRT", "/certificados/empresa.crt"},
      {1, "RUTA_KEY", "CLAVE PRIVADA (*.KEY)|*.KEY", "/certificados/empresa.key"},
  };
  En(tablas::kUnidadNegocio);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    // Emptied for each case, so that the count of two below covers only this button's dialogs.
    archivos.vistos.clear();
    ui::TextBox& campo = f.Campo(c.campo);
    campo.Text("/previo");
    // Used up in order, one for each click: nullopt cancels the first dialog, the path answers the
    // second.
    archivos.respuestas = {std::nullopt, c.elegido};
    ui::Clic(f.CmbBuscarCert(c.boton));
    EXPECT_EQ(campo.Text(), "/previo") << "a cancelled dialog leaves the field";
    ui::Clic(f.CmbBuscarCert(c.boton));
    EXPECT_EQ(campo.Text(), c.elegido);
    ASSERT_EQ(archivos.vistos.size(), 2u);
    // The cancelled and the accepted dialog must be set up alike. The title is the same for both
    // buttons; only the filter follows the file type.
    for (const ui::DialogoArchivo& v : archivos.vistos) {
      EXPECT_EQ(v.TituloDialogo, "Seleccionar la Base de Datos");
      EXPECT_EQ(v.FiltroArchivos, c.filtro);
      EXPECT_EQ(v.IndiceFiltro, 1);
    }
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Selectores, PExaminarOffersDatabasesByDefaultAndGivesNoPathOnCancel) {
  archivos.respuestas = {"/datos/empresa.mdb", std::nullopt};
  // Starts with text, so the first check shows that the variable is overwritten.
  std::string ruta = "x";
  f.PExaminar(ruta);
  EXPECT_EQ(ruta, "/datos/empresa.mdb");
  ASSERT_EQ(archivos.vistos.size(), 1u);
  EXPECT_EQ(archivos.vistos[0].FiltroArchivos, "Bases de datos (*.mdb)|*.mdb|Todos los archivos (*.*)|*.*");
  f.PExaminar(ruta, "CERTIFICADOS (*.CRT)|*.CRT");
  // A cancel empties the caller's variable, even though it held the path from the first call. The
  // buttons therefore have to tell an empty result apart to leave their field alone, as the
  // previous test expects.
  EXPECT_EQ(ruta, "");
  EXPECT_TRUE(f.cdlColor.CancelError());
}

TEST_F(Selectores, TheColourFieldIsPaintedWithTheDialogsColourAlsoAfterACancel) {
  ui::GuionDialogoColor colores;
  En(tablas::kUnidadNegocio);
  ui::TextBox& color = f.Campo("color");
  // A file dialog before leaves the cancel error on; the colour dialog still raises none.
  archivos.respuestas = {std::nullopt};
  ui::Clic(f.CmbBuscarCert(0));
  En(tablas::kClasificaciones);
  f.cdlColor.Color(255);
  // The first dialog chooses 65280, the second is cancelled.
  colores.respuestas = {65280, std::nullopt};
  ui::Clic(f.CmdColor);
  EXPECT_EQ(color.BackColor(), 65280);
  // Repainted white so that the second click has a visible effect to check: after the cancel the
  // field must go back to 65280.
  color.BackColor(ui::vbWhite);
  ui::Clic(f.CmdColor);
  EXPECT_EQ(color.BackColor(), 65280) << "the colour the dialog held";
  // The colour each dialog opened with: the 255 set above, then the 65280 chosen the first time,
  // so the choice is kept between clicks.
  EXPECT_EQ(colores.vistos, (std::vector<long>{255, 65280}));
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
