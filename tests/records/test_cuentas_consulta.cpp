// The pick of a payment-method account in the list lookup dialog, driven by a script.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/ui/simular.h"
#include "common/utiles_comunes.h"
#include "lookup/lib_clscons3.h"
#include "records/cuentas.h"
#include "tests/records/base_cuentas.h"

using namespace kes;

namespace {

// Drives ConsultaCuentasMedioPago through its list dialog without a person. Each test logs in,
// registers a handler with formularios.Al, then makes the call; the handler runs while the dialog
// is open, checks the query or collects a column, and accepts a row or cancels. The call then
// returns the chosen account's optional code, or an empty text. The tests differ in who is logged
// in, which decides the accounts listed.
class ConsultaCuentas : public test::BaseCuentas {
 protected:
  // The dialog's rows: column c (1-based) of each, in the dialog's order.
  static std::vector<std::string> Columna(Lib_FrmCons3& d, int c) {
    std::vector<std::string> r;
    for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) {
      ui::ListItem& it = d.ListView1.ListItems(i);
      // The first column is the item's own text and the subitems start at the second, hence c - 1.
      r.push_back(c == 1 ? it.Text() : it.SubItems(c - 1));
    }
    return r;
  }
  // Trimmed (the dialog fills short values to a code's width) and sorted.
  static std::vector<std::string> Ordenados(std::vector<std::string> v) {
    // Trimming comes before sorting, since the padding would otherwise affect the order.
    for (auto& x : v) x = Trim(x);
    std::sort(v.begin(), v.end());
    return v;
  }
  // Accepts the row whose first column is `descripcion`.
  static void Aceptar(Lib_FrmCons3& d, const std::string& descripcion) {
    for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i) {
      ui::ListItem& it = d.ListView1.ListItems(i);
      if (it.Text() == descripcion) {
        // The row must be selected before the accept button is pressed, as accepting returns the
        // current row.
        ui::ClicFila(d.ListView1, it);
        ui::Clic(d.CmdAceptar);
        return;
      }
    }
    ADD_FAILURE() << "no row " << descripcion;
    // A missing row fails the test but still closes the dialog, so the call under test can return.
    ui::Clic(d.CmdCancelar);
  }
};

TEST_F(ConsultaCuentas, LoginWithoutRowsPicksAmongEveryPaymentAccount) {
  Como("admin");
  std::vector<std::string> descripciones;
  // The handler fills a local by reference; it has values only after the call below returns.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    EXPECT_EQ(d.SQL,
              "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND "
              "mediodepago <> '')  order by Descripcion, CodigoOpcional  ");  // the load appends one blank
    EXPECT_EQ(d.CampoDevuelto, "CodigoOpcional");
    descripciones = Columna(d, 1);
    Aceptar(d, "Banco Nación cuenta corriente");
  });
  EXPECT_EQ(ConsultaCuentasMedioPago(), "BN");
  // These are the fourteen accounts with an optional code that an ordinary user sees, the one with
  // a blank optional code, and the confidential cash.
  EXPECT_EQ(descripciones.size(), 16u);  // the confidential cash included for the administrator
  EXPECT_NE(std::find(descripciones.begin(), descripciones.end(), "Fondo fijo Dirección"), descripciones.end());
  // The lookup object is shared, so the returned field set for this query must not remain for the
  // next user of it.
  EXPECT_EQ(gClsCons3().CampoDevuelto, "");

  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  EXPECT_EQ(ConsultaCuentasMedioPago(), "");
  // This account has no optional code, so accepting it gives the same empty text as cancelling.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { Aceptar(d, "Retenciones de Ganancias sufridas"); });
  EXPECT_EQ(ConsultaCuentasMedioPago(), "");
}

TEST_F(ConsultaCuentas, OrdinaryUserLooksUpTheRestrictedView) {
  Como("operador");
  std::vector<std::string> opcionales;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    opcionales = Columna(d, 2);
    Aceptar(d, "Caja en dólares");
  });
  EXPECT_EQ(ConsultaCuentasMedioPago(), "DO");
  // The empty first entry is the account with a blank optional code: it is listed here, though
  // ListaCuentasMedioPago skips it. That makes fifteen, one fewer than for the administrator.
  EXPECT_EQ(Ordenados(opcionales),
            (std::vector<std::string>{"", "BB", "BG", "BM", "BN", "CH", "DO", "EF", "RB", "RI", "RO", "TC", "TD", "TJ",
                                      "TR"}));
}

TEST_F(ConsultaCuentas, LoginWithRowsSeesOnlyItsPaymentAccounts) {
  Como("admin");
  Ejecutar("INSERT INTO MA_CUENTAS_USUARIOS (GrupoUser, Cuenta) VALUES ('cajero', '110105')");
  // The instances are released after the insert and before the next login, so that the session
  // below belongs to "cajero".
  LiberarInstanciasDbDll();
  DB_Dll& db = Como("cajero");
  // An administrator would see the confidential account too, and the final check would lose its
  // meaning.
  ASSERT_FALSE(db.gEsAdmin);
  std::vector<std::string> opcionales;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    // A login with rows of its own gets a different query, which starts from those rows and joins
    // the accounts to them.
    EXPECT_EQ(d.SQL,
              "SELECT dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTAS.CodigoOpcional,dbo.MA_CUENTAS_USUARIOS.Cuenta, "
              "dbo.MA_CUENTAS_USUARIOS.GrupoUser, dbo.MA_CUENTAS.MedioDePago  FROM dbo.MA_CUENTAS_USUARIOS LEFT "
              "OUTER JOIN dbo.MA_CUENTAS ON dbo.MA_CUENTAS_USUARIOS.Cuenta = dbo.MA_CUENTAS.CODIGO WHERE "
              "(dbo.MA_CUENTAS.MedioDePago IS NOT NULL) AND (dbo.MA_CUENTAS.MedioDePago <> '') AND "
              "(dbo.MA_CUENTAS_USUARIOS.GrupoUser = 'cajero') ");
    opcionales = Columna(d, 2);
    Aceptar(d, "Tarjetas de crédito a cobrar");
  });
  EXPECT_EQ(ConsultaCuentasMedioPago(), "TJ");
  // Not the account without a payment method, nor the confidential one out of the view.
  EXPECT_EQ(Ordenados(opcionales), (std::vector<std::string>{"EF", "TJ"}));
}

TEST_F(ConsultaCuentas, LoginNameWithAQuoteIsWrittenSafely) {
  Como("admin");
  Ejecutar("INSERT INTO MA_CUENTAS_USUARIOS (GrupoUser, Cuenta) VALUES ('o''hara', '110102')");
  // The user name is set directly on the open session, with no new login, so only the name in the
  // query changes.
  gDbDll().gUsuario = "o'hara";
  std::vector<std::string> opcionales;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
    opcionales = Columna(d, 2);
    ui::Clic(d.CmdCancelar);
  });
  EXPECT_EQ(ConsultaCuentasMedioPago(), "");
  // "DO" is account 110102, the one inserted above, so the quoted name did match its row.
  EXPECT_EQ(Ordenados(opcionales), std::vector<std::string>{"DO"});
}

}  // namespace
