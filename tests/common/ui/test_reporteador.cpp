// The report class: a request is recorded, never with the database password, and the
// operator is told in one box that reports cannot be printed here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/reporteador.h"

namespace kes::test {
namespace {

using ui::PedidoReporte;

// Every text of a request, to look for the password in.
std::vector<std::string> Textos(const PedidoReporte& p) {
  // A text added to PedidoReporte has to be added here too, or the search for the password won't
  // look at it.
  std::vector<std::string> t{p.Reporte, p.Archivo, p.Formula, p.Dsn, p.TextoParametros};
  t.insert(t.end(), p.Parametros.begin(), p.Parametros.end());
  for (const Variant& v : p.Resto) t.push_back(v.Texto());
  return t;
}

TEST(Reporteador, ARequestIsRecordedWithoutThePasswordAndTheOperatorIsTold) {
  GuionMensajes guion;
  // The answer is queued first, because ImprimeReporte shows its box before it returns.
  guion.Responder(vb::OK);
  ui::Reporteador r;
  r.RutaReportes("/opt/kes/");
  const std::string formula = "{aux_ESTADISTICACTA.usuario} = 'PC1|ANA'";
  // The arguments after the parameters' text end up in Resto in their order: four empty variants,
  // at 0 to 3, then three texts, at 4 to 6.
  r.ImprimeReporte("RP_TABLAS", {"", ""}, formula, "DSN=EMPRESA; UID=admin; PWD=clave", "Parametros = ' Bancos'", {},
                   {}, {}, {}, "", "", "");
  ASSERT_EQ(r.Pedidos().size(), 1u);
  const PedidoReporte& p = r.Pedidos()[0];
  EXPECT_EQ(p.Reporte, "RP_TABLAS");
  // The folder is put before the name as it was given, with its final slash, and ".rpt" is added.
  EXPECT_EQ(p.Archivo, "/opt/kes/RP_TABLAS.rpt");
  EXPECT_EQ(p.Parametros, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(p.Formula, formula);
  EXPECT_EQ(p.Dsn, "DSN=EMPRESA; UID=admin; PWD=****");
  EXPECT_EQ(p.TextoParametros, "Parametros = ' Bancos'");
  ASSERT_EQ(p.Resto.size(), 7u);
  EXPECT_TRUE(p.Resto[0].IsEmpty());
  EXPECT_TRUE(p.Resto[4].EsTexto());
  for (const std::string& t : Textos(p)) EXPECT_EQ(t.find("clave"), std::string::npos) << t;

  ASSERT_EQ(guion.Cajas().size(), 1u);
  const GuionMensajes::Caja& caja = guion.Ultima();
  EXPECT_EQ(caja.estilo, vb::Information);
  EXPECT_NE(caja.prompt.find("RP_TABLAS"), std::string::npos) << caja.prompt;
  EXPECT_NE(caja.prompt.find("no se puede imprimir"), std::string::npos) << caja.prompt;
  EXPECT_EQ((caja.prompt + caja.titulo).find("clave"), std::string::npos);
}

TEST(Reporteador, ThePasswordIsMaskedWhateverItsKeyAndPlace) {
  GuionMensajes guion;
  ui::Reporteador r;
  struct Caso {
    const char* dsn;
    const char* guardado;
  };
  // The value is replaced up to the next semicolon or the end, the space before it included, while
  // the key keeps its spelling. An empty password gets the same asterisks, so the record doesn't
  // tell it was empty. In "UID=pwd" the word is a value, not a key, and stays.
  for (const Caso& c : {
           Caso{"DSN=EMPRESA; UID=admin; PWD=clave", "DSN=EMPRESA; UID=admin; PWD=****"},
           Caso{"DSN=EMPRESA; UID=admin; PWD=", "DSN=EMPRESA; UID=admin; PWD=****"},
           Caso{"pwd = clave;DSN=X", "pwd =****;DSN=X"},
           Caso{"DSN=X;Password=clave;UID=pwd", "DSN=X;Password=****;UID=pwd"},
           Caso{"DSN=; UID=; PWD=", "DSN=; UID=; PWD=****"},
       }) {
    // Each request shows its own box, so each pass needs its own answer.
    guion.Responder(vb::OK);
    r.ImprimeReporte("RP_TABLAS_Depositos", {"", ""}, "", c.dsn, "");
    EXPECT_EQ(r.Pedidos().back().Dsn, c.guardado) << c.dsn;
  }
  EXPECT_EQ(r.Pedidos()[0].Archivo, "RP_TABLAS_Depositos.rpt") << "no folder set: the name alone";
}

TEST(Reporteador, TheSharedInstanceLivesUntilReleased) {
  ui::gReporteador().RutaReportes("/a/");
  EXPECT_EQ(ui::gReporteador().RutaReportes(), "/a/");
  // Releasing discards the folder with the instance, and the next call makes a new one. The last
  // release keeps that one from outliving the test.
  ui::LiberarReporteador();
  EXPECT_EQ(ui::gReporteador().RutaReportes(), "");
  ui::LiberarReporteador();
}

}  // namespace
}  // namespace kes::test
