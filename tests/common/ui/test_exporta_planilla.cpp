// The spreadsheet viewer: the service seam, and the Qt window on the demo database.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/exporta_planilla.h"
#include "tests/common/ui/base_labores.h"
#include "tests/support/imagen.h"

namespace kes::test {
namespace {

using ui::gExportaPlanilla;

// The task form's PLANILLA source.
const char* kPlanillaTareas =
    "SELECT IdTarea, Descripcion, CONVERT(nvarchar,(HorasEstimadas / 60)) + ':' + "
    "CONVERT(nvarchar,CONVERT(int, HorasEstimadas) % 60) AS [Horas Estimadas],ValorHora , ModificaValor From "
    "V_TA_Labores ORDER BY RTRIM(LTRIM(IDTAREA))";

class GrabadorPlanillas : public ui::ServicioPlanilla {
 public:
  // Only the source and the title are kept; the connection string is dropped.
  std::vector<std::pair<std::string, std::string>> vistas;  // source, title
  GrabadorPlanillas() : previo_(ui::SetServicioPlanilla(this)) {}
  ~GrabadorPlanillas() override { ui::SetServicioPlanilla(previo_); }
  void MuestraPlanilla(const std::string& Fuente, const std::string&, const std::string& Titulo,
                       const Variant&) override {
    vistas.emplace_back(Fuente, Titulo);
  }

 private:
  ui::ServicioPlanilla* previo_;
};

TEST(Planilla, TheInstalledServiceReceivesSourceAndTitle) {
  GrabadorPlanillas grabador;
  gExportaPlanilla().MuestraPlanilla("V_TA_LABORES", "Server=sqlite;Database=X;Pwd=x;", "Planilla", "");
  ASSERT_EQ(grabador.vistas.size(), 1u);
  EXPECT_EQ(grabador.vistas[0].first, "V_TA_LABORES");
  EXPECT_EQ(grabador.vistas[0].second, "Planilla");
  ui::LiberarExportaPlanilla();
}

// A missing service must not pass in silence: it surfaces as the exception for an unexpected
// message box.
TEST(Planilla, WithoutAServiceItFailsLoudly) {
  EXPECT_THROW(gExportaPlanilla().MuestraPlanilla("V_TA_LABORES", "", "Planilla"), CajaInesperada);
  ui::LiberarExportaPlanilla();
}

// A source that is one word after trimming becomes a SELECT of all its rows, so "  V_TA_LABORES "
// loses its blanks. Text that is already a statement passes unchanged, and an empty source stays
// empty rather than becoming a SELECT without a table.
TEST(Planilla, ASingleNameStandsForAllItsRows) {
  struct Caso {
    const char* fuente;
    const char* sentencia;
  };
  for (const Caso& c : {Caso{"V_TA_LABORES", "SELECT * FROM V_TA_LABORES"},
                        Caso{"  V_TA_LABORES ", "SELECT * FROM V_TA_LABORES"},
                        Caso{"SELECT IdTarea FROM V_TA_LABORES", "SELECT IdTarea FROM V_TA_LABORES"},
                        Caso{"", ""}})
    EXPECT_EQ(ui::SentenciaPlanilla(c.fuente), c.sentencia) << c.fuente;
}

TEST(Planilla, TheConnectionStringAndItsPasswordAreMasked) {
  std::string cadena = "Server=sqlite;Database=EMPRESA;UId=admin;Pwd=s3cr3to;";
  // The full string and the lone password each become one mark. The full string has to be matched
  // while it is intact, since masking the password first would leave nothing equal to it.
  std::string r = ui::OcultarCadenaConexion("open " + cadena + " failed; password s3cr3to", cadena);
  EXPECT_EQ(r, "open **** failed; password ****");
  EXPECT_EQ(ui::OcultarCadenaConexion("sin nada", "Pwd=ab;"), "sin nada") << "short passwords mask no words";
}

// Installs the Qt viewer for each test. The member visor is declared before previo because its
// address is passed on there, and the destructor body restores the old service while visor still
// exists.
class Visor : public BaseLabores {
 protected:
  ui::VisorPlanillaQt visor;
  ui::ServicioPlanilla* previo = ui::SetServicioPlanilla(&visor);
  ~Visor() override {
    ui::SetServicioPlanilla(previo);
    ui::LiberarExportaPlanilla();
  }
  // Gives the table of the window opened last, or null when no window is open or it holds no
  // table. The window owns the table, so the pointer is valid only while that window is.
  QTableWidget* Tabla() {
    auto v = visor.Ventanas();
    if (v.empty()) return nullptr;
    return v.back()->findChild<QTableWidget*>();
  }
};

TEST_F(Visor, ShowsTheRowsOfTheTaskStatementUnderItsTitle) {
  gExportaPlanilla().MuestraPlanilla(kPlanillaTareas, Cadena(), "Planilla de datos de Tareas", "");
  ASSERT_EQ(visor.Ventanas().size(), 1u);
  QWidget* ventana = visor.Ventanas()[0];
  EXPECT_EQ(ventana->windowTitle().toStdString(), "Planilla de datos de Tareas");
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_FALSE(ventana->isModal());
  EXPECT_FALSE(ventana->testAttribute(Qt::WA_QuitOnClose)) << "an open spreadsheet must not keep the program alive";
  QTableWidget* t = Tabla();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rowCount(), 12);
  ASSERT_EQ(t->columnCount(), 5);
  EXPECT_EQ(t->horizontalHeaderItem(2)->text().toStdString(), "Horas Estimadas");
  EXPECT_EQ(t->horizontalHeaderItem(0)->text().toStdString(), "IdTarea");
  // The statement sorts by the trimmed key as text, so "10" comes before "6" and the row number
  // does not follow the task number. The row is therefore searched by its key.
  int fila6 = -1;
  for (int f = 0; f < t->rowCount(); ++f)
    if (t->item(f, 0)->text().trimmed() == "6") fila6 = f;
  ASSERT_GE(fila6, 0);
  // The 90 minutes of task 6 become 1 whole hour and a remainder of 30.
  EXPECT_EQ(t->item(fila6, 2)->text().toStdString(), "1:30");
  EXPECT_EQ(t->item(fila6, 1)->text().toStdString(), "Reparación de pérdida de agua");
  EXPECT_FALSE(t->item(fila6, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);

  auto ruta = kes::test::RutaImagen("VisorPlanilla.png");
  // Rendering the window to an image catches one that has the right contents but paints nothing.
  QImage imagen = ventana->grab().toImage();
  ASSERT_TRUE(imagen.save(QString::fromStdString(ruta.string())));
  EXPECT_GT(imagen.width(), 100);
  EXPECT_FALSE(kes::test::UnSoloColor(imagen)) << "the image is one flat colour";
}

TEST_F(Visor, ATableNameShowsAllItsRows) {
  gExportaPlanilla().MuestraPlanilla("V_TA_LABORES", Cadena(), "Tareas", "");
  ASSERT_NE(Tabla(), nullptr);
  EXPECT_EQ(Tabla()->rowCount(), 12);
  // Closing the windows must also take them off the viewer's list, or Tabla() would look into one
  // that is gone.
  visor.CerrarTodas();
  EXPECT_TRUE(visor.Ventanas().empty());
}

// The user needs the statement and the provider's text to understand the failure, so both must
// appear under the requested title, while no part of the connection string may. No window is left
// behind.
TEST_F(Visor, AFailingStatementShowsTheProviderAndTheStatementButNeverTheConnectionString) {
  GuionMensajes guion;
  // The box needs a scripted answer; without one it would throw instead of being recorded.
  guion.Responder(vb::OK);
  std::string sentencia = "SELECT NoHay FROM TablaQueNoExiste";
  gExportaPlanilla().MuestraPlanilla(sentencia, Cadena(), "Planilla de datos de Tareas", "");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  const auto& caja = guion.Ultima();
  EXPECT_EQ(caja.titulo, "Planilla de datos de Tareas");
  EXPECT_NE(caja.prompt.find(sentencia), std::string::npos) << caja.prompt;
  EXPECT_NE(caja.prompt.find("TablaQueNoExiste"), std::string::npos);
  EXPECT_EQ(caja.prompt.find("Pwd="), std::string::npos) << caja.prompt;
  EXPECT_EQ(caja.prompt.find("s3cr3to"), std::string::npos) << caja.prompt;
  EXPECT_TRUE(visor.Ventanas().empty());
}

// Here the connection itself fails, before any statement runs, so the error text comes from
// another step and is checked separately for the password.
TEST_F(Visor, AMissingDatabaseIsReportedWithoutThePassword) {
  GuionMensajes guion;
  guion.Responder(vb::OK);
  gExportaPlanilla().MuestraPlanilla("V_TA_LABORES", "PROVIDER=SQLOLEDB;Server=sqlite:/no/existe;Database=NOEXISTE;"
                                                     "UId=admin;Pwd=s3cr3to;", "Tareas", "");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt.find("s3cr3to"), std::string::npos) << guion.Ultima().prompt;
  EXPECT_EQ(guion.Ultima().prompt.find("Pwd="), std::string::npos) << guion.Ultima().prompt;
}

}  // namespace
}  // namespace kes::test
