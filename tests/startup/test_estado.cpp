/*
 * Checks that the loose login globals and the fields of gEstadoLogin are the same storage, and
 * that ReiniciarEstadoLogin puts the values changed here back to their defaults.
 */
#include "startup/estado.h"

#include <gtest/gtest.h>

#include "data/bases_txt.h"
#include "data/sql_texto.h"
#include "startup/sentencias.h"

namespace kes {
namespace {

TEST(EstadoLogin, TheNamesAreTheFieldsAndOneResetRestoresThemAll) {
  gUsuarioLogeado = "ana";
  gCaja = "7";
  gTimeOut = 5;
  gMaxDto = Money::FromLong(3);
  gOtrosValoresConfiguracion.TopDefault = "50";
  EXPECT_EQ(gEstadoLogin.UsuarioLogeado, "ana");
  EXPECT_EQ(gEstadoLogin.Otros.TopDefault, "50");
  gSSConfidencialidad = true;
  LBM_Common::gRutaBases = "/tmp/Bases.txt";
  AgregaCampoSQL("A", "1", "'", true);

  ReiniciarEstadoLogin();
  EXPECT_EQ(gUsuarioLogeado, "");
  EXPECT_EQ(gCaja, "1");
  EXPECT_EQ(gTimeOut, 90);
  EXPECT_EQ(gCantidadDecimales, " ");
  EXPECT_EQ(gColorFondo, 16777215);
  EXPECT_EQ(gMaxDto, Money());
  EXPECT_EQ(gOtrosValoresConfiguracion.TopDefault, "");
  EXPECT_FALSE(gSSConfidencialidad);
  EXPECT_EQ(LBM_Common::gRutaBases, "");
  // The reset leaves one blank entry and not an empty list, so element 0 can still be read.
  ASSERT_EQ(gCamposSQL.size(), 1u);
  EXPECT_EQ(gCamposSQL[0].Campo, "");
}

}  // namespace
}  // namespace kes
