// A document of a task on the demo database, kept with the task and handed to the desktop's
// opener from the documents tab.
#include <fstream>
#include <string>
#include <vector>

#include "common/sistema_info.h"
#include "common/ui/dialogo_archivo.h"
#include "tests/tasks/base_campos_labores.h"

using namespace kes;
using namespace kes::test;

namespace {

class AbrirDocumentoLabores : public CamposLabores {
 protected:
  ui::GuionDialogoArchivo dialogo;
  std::vector<std::string> abiertos;
  AbridorArchivos previo = SetAbridorArchivos([this](const std::string& r) {
    abiertos.push_back(r);
    return true;
  });

  AbrirDocumentoLabores() {
    // The demo's active points of sale, so that the save replicates without a box.
    for (const char* b : {"GESTION_ROS", "GESTION_CBA"})
      ado::CrearBaseDesdeScripts(carpeta.Archivo(std::string(b) + ".db"),
                                 {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  }
  ~AbrirDocumentoLabores() override { SetAbridorArchivos(previo); }
};

TEST_F(AbrirDocumentoLabores, ADocumentSavedWithADemoTaskGoesToTheOpener) {
  const std::string manual = carpeta.Archivo("Manual de caldera.pdf");
  std::ofstream(manual) << "%PDF-1.4";
  Formulario f;
  Abrir(f);
  f.Validar("IdTarea", "7");
  ASSERT_TRUE(f.Existe);
  dialogo.respuestas.push_back(manual);
  ui::ClicBoton(f.TbarDoc.Buttons(1));
  f.Pulsar("GRABAR");
  ASSERT_FALSE(f.Error);

  f.Validar("IdTarea", "7");
  ASSERT_TRUE(f.Existe);
  ASSERT_EQ(f.Documentos(), std::vector<std::string>{manual});
  f.SSTab1.Tab(2);
  f.ListView1.ListItems(1).Selected(true);
  ui::ClicBoton(f.TbarDoc.Buttons(3));
  EXPECT_EQ(abiertos, std::vector<std::string>{manual});
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
