/*
 * Checks the parameter line that carries server, database, user and cash box as "@key=value;"
 * pairs, in its two written forms and in the reader that takes both. The writers are compared byte
 * for byte, and their output is then fed to LeerLineaParametros, so a change of format must keep
 * both sides in step. ValorLineaParametros is tested apart, because it can tell an absent key from
 * an empty one.
 */
#include <gtest/gtest.h>

#include "common/linea_parametros.h"

using namespace kes;

TEST(LineaParametros, LaunchFormIsWrittenByteForByte) {
  EXPECT_EQ(LineaParametrosLanzamiento("SRV\\INST", "EMPRESA", "ana", "cl=ve", "VT_CLIENTES", "Ana Paz", "2"),
            " ; @server=SRV\\INST; @dbname=EMPRESA; @usuario=ana; @Password=cl=ve; @ParametroAdicional=VT_CLIENTES; "
            "KES0@ ; @UsuarioLogeado = Ana Paz; @Caja=2;");
  // Nothing is trimmed; an empty password is followed directly by the next key.
  EXPECT_EQ(LineaParametrosLanzamiento(" S ", "", "", "", "", "", ""),
            " ; @server= S ; @dbname=; @usuario=; @Password=; @ParametroAdicional=; KES0@ ; @UsuarioLogeado = ; @Caja=;");
}

TEST(LineaParametros, IniFormIsWrittenByteForByteWithoutBars) {
  // Bars are removed wherever they stand, so S|RV becomes SRV. The blank after the equals sign
  // appears for database, user and password but not for the server, and the cash box is fixed at
  // 1.
  EXPECT_EQ(LineaParametrosIni("S|RV", "D|B", "|ana", "pw|"),
            "@server=SRV; @dbname= DB; @usuario= ana; @Password= pw; @ParametroAdicional=; @Caja=1;KES0@");
}

TEST(LineaParametros, BothFormsReadBackEveryValue) {
  // The leading # marks an Oracle server: it sets the flag and is dropped from the name. The
  // equals sign and blank in the password must come back intact.
  auto p = LeerLineaParametros(LineaParametrosLanzamiento("#A/ORA:1521", "EMP", "ANA", "a=b c", "T 1", "Jose", "3"));
  EXPECT_EQ(p.Servidor, "A/ORA:1521");
  EXPECT_TRUE(p.Oracle);
  EXPECT_EQ(p.DbName, "EMP");
  EXPECT_EQ(p.Usuario, "ANA");
  EXPECT_EQ(p.Password, "a=b c");
  EXPECT_EQ(p.ParametroAdicional, "T 1");
  EXPECT_EQ(p.UsuarioLogeado, "Jose");
  EXPECT_EQ(p.Caja, "3");
  EXPECT_EQ(p.Menu, "");

  // The line holds "@Password= =pw", so the reader must skip one separator and the blank, then
  // stop before the second equals sign.
  auto q = LeerLineaParametros(LineaParametrosIni("SRV", "EMP", "ANA", "=pw"));
  EXPECT_EQ(q.Servidor, "SRV");
  EXPECT_FALSE(q.Oracle);
  EXPECT_EQ(q.DbName, "EMP");
  EXPECT_EQ(q.Usuario, "ANA");
  EXPECT_EQ(q.Password, "=pw");  // only the separator is removed
  EXPECT_EQ(q.ParametroAdicional, "");
  EXPECT_EQ(q.UsuarioLogeado, "");
  EXPECT_EQ(q.Caja, "1");
}

// Keys match without regard to case and as whole words, and the first match wins even when a later
// one is empty: COMPRAS is kept although @ParametroAdicional= follows. A blank can separate key
// and value in place of the equals sign.
TEST(LineaParametros, ReaderCases) {
  struct Caso {
    const char* linea;
    const char* clave;
    // nullopt means that the key is absent, while an empty string means that it is there without a
    // value; the default cash box depends on this difference.
    std::optional<std::string> valor;
  } casos[] = {
      {"@USUARIO=ANA;", "@Usuario", "ANA"},
      {" ; @usuario  =   ANA  ; x", "@Usuario", "ANA"},
      {"@uSuArIo= ANA MARIA ;", "@Usuario", "ANA MARIA"},
      {"@Usuario ANA;", "@Usuario", "ANA"},
      {"@Usuario;", "@Usuario", ""},
      {"@Password=a=b==c;", "@Password", "a=b==c"},
      {"@Password==x;", "@Password", "=x"},
      {"@UsuarioLogeado = ANA;", "@Usuario", std::nullopt},        // a longer key is not this key
      {"@UsuarioLogeado = ANA; @usuario=PEPE;", "@Usuario", "PEPE"},
      {"@usuario=PEPE; @UsuarioLogeado = ANA;", "@UsuarioLogeado", "ANA"},
      {"@Caja=7", "@Caja", "7"},                                  // no ";": the rest of the line
      {"@Caja=;", "@Caja", ""},
      {"nada", "@Caja", std::nullopt},
      {"@parametroadicional=COMPRAS; ; @server=S; @ParametroAdicional=; ", "@ParametroAdicional", "COMPRAS"},
  };
  for (const auto& c : casos) EXPECT_EQ(ValorLineaParametros(c.linea, c.clave), c.valor) << c.linea;
}

TEST(LineaParametros, MissingKeysGiveEmptyValuesAndCashBoxOne) {
  auto p = LeerLineaParametros("sin claves");
  // The joined string is empty only if each of the six fields is.
  EXPECT_EQ(p.Servidor + p.DbName + p.Usuario + p.Password + p.ParametroAdicional + p.UsuarioLogeado, "");
  EXPECT_EQ(p.Caja, "1");
  EXPECT_FALSE(p.Oracle);
  // The empty cash box of a present key stays empty.
  EXPECT_EQ(LeerLineaParametros("@Caja=; ").Caja, "");
  // Only the logged user: no user is read from it.
  EXPECT_EQ(LeerLineaParametros(" ; @UsuarioLogeado = ANA;").Usuario, "");
  // The blanks before # must be skipped before the Oracle mark is looked for, or the flag would
  // stay false.
  auto o = LeerLineaParametros("@server=  #ORA ;");
  EXPECT_TRUE(o.Oracle);
  EXPECT_EQ(o.Servidor, "ORA");
}
