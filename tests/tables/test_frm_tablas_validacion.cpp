// The master-tables form's field checks: the code that decides between a new and an existing
// record, the required fields, depots, stock reasons, accounts and branches with their
// labels, the price policy's classes, and the lookups by the field's Tag.
#include <string>
#include <vector>

#include "common/ui/vb.h"
#include "lookup/lib_frmcons3.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

constexpr int kBancos = 0, kCajas = 4, kDepositos = 8, kMonedas = 9, kMotivoStock = 11, kPoliticas = 17,
              kTarifas = 22, kUnidadesNegocio = 27;

constexpr const char* kAviso = "Aviso al operador...";
constexpr const char* kCuentaInvalida = "La cuenta ingresada no es válida.";
constexpr const char* kOtraUnidad = " El deposito esta asociado a la unidad de negocio !    2";
const ado::inyector::Fallo kVistaInvalida{-2147217865, 208, "42S02", "Invalid object name 'V_TA_Bancos'."};

class Validacion : public BaseTablas {
 protected:
  void TearDown() override {
    ado::inyector::Limpiar();
    EXPECT_EQ(formularios.Pendientes(), 0u);
    BaseTablas::TearDown();
  }

  // Writes `valor` into the field of `dataField` and checks it: the one message shown (answered
  // OK), "" when none.
  std::string Validar(Formulario& f, const std::string& dataField, const std::string& valor, bool avisa) {
    ui::TextBox& campo = f.Campo(dataField);
    campo.Text(valor);
    return Comprobar(f, [&] { f.CampoValida(campo.Index(), campo); }, avisa);
  }

  template <class Accion>
  std::string Comprobar(Formulario& f, Accion accion, bool avisa) {
    const size_t antes = guion.Cajas().size();
    if (avisa) guion.Responder(vb::OK);
    accion();
    EXPECT_EQ(f.Error, avisa);
    if (guion.Cajas().size() == antes) return "";
    EXPECT_EQ(guion.Cajas().size(), antes + 1);
    EXPECT_EQ(guion.Ultima().titulo, kAviso);
    EXPECT_EQ(guion.Ultima().estilo, vb::Information + vb::OKOnly);
    return guion.Ultima().prompt;
  }

  static void Enter(Formulario& f) { ui::PulsarTecla(f.TxtFields(0), ui::vbKeyReturn); }

  // Accepts the lookup row that shows `texto` in some column; `filas` gets the rows listed.
  static void Aceptar(Lib_FrmCons3& d, const std::string& texto, int& filas) {
    ui::ListItem* elegido = nullptr;
    filas = d.ListView1.ListItems.Count();
    for (int i = 1; i <= filas; ++i) {
      ui::ListItem& it = d.ListView1.ListItems(i);
      bool esta = Trim(it.Text()) == texto;
      for (int c = 1; c < d.ListView1.ColumnHeaders.Count() && !esta; ++c) esta = Trim(it.SubItems(c)) == texto;
      if (esta) elegido = &it;
    }
    if (!elegido) {
      ADD_FAILURE() << "no row " << texto;
      return ui::Clic(d.CmdCancelar);
    }
    ui::ClicFila(d.ListView1, *elegido);
    ui::Clic(d.CmdAceptar);
  }

  // The form opened as the counter operator, with the account lock switched on.
  void AbrirComoOperador(Formulario& f) {
    std::string linea = Linea("");
    for (const std::string clave : {"@usuario=", "@UsuarioLogeado = "})
      linea.replace(linea.find(clave + "admin"), clave.size() + 5, clave + "operador");
    SetLineaComando(linea);
    f.Show();
    ASSERT_TRUE(gDbDll().gOpenFlag);
    ASSERT_FALSE(gDbDll().gEsAdmin);
  }
};

TEST_F(Validacion, TheCodeDecidesBetweenANewAndAnExistingRecord) {
  DemoCon("INSERT INTO V_TA_BANCOS (IdBanco, Descripcion, CUIT) VALUES (' 012', 'Banco de Prueba', '30000000001');");
  Formulario f;
  Abrir(f);
  // Right after choosing a table, Enter on the code shown loads that record.
  f.Elegir(kMotivoStock);
  f.Elegir(kBancos);
  ASSERT_EQ(f.Codigo(), "285");
  Enter(f);
  EXPECT_EQ(f.TxtFields(1).Text(), "Banco Macro");
  EXPECT_TRUE(f.Existe);
  EXPECT_FALSE(f.Nuevo);
  EXPECT_TRUE(f.TxtFields(1).Enabled());

  EXPECT_EQ(Validar(f, "IDBanco", "", true), " Debe informar el Codigo!");

  // A leading zero is refused, after the bank has been loaded; the save stops at it.
  EXPECT_EQ(Validar(f, "IDBanco", "012", true),
            "Por Razones de Codificación, No Pueden Darse de alta Códigos de Banco que contengan '0' (ceros a la Izquierda)");
  EXPECT_EQ(f.TxtFields(1).Text(), "Banco de Prueba");
  EXPECT_TRUE(f.Existe);
  f.TxtFields(1).Text("Banco Cambiado");
  guion.Responder(vb::OK);
  f.Pulsar("GRABAR");
  EXPECT_EQ(guion.Ultima().prompt.substr(0, 22), "Por Razones de Codific");
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_BANCOS WHERE IdBanco = ' 012'"),
            std::vector<std::string>{"Banco de Prueba"});

  // While saving, the same check finds the row again without touching the screen.
  f.TxtFields(1).Text("Escrito");
  f.Grabando = true;
  EXPECT_EQ(Validar(f, "IDBanco", "11", false), "");
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(Trim((*f.RsTabla)("IdBanco").Value().Texto()), "11");
  EXPECT_EQ(Validar(f, "IDBanco", "999", false), "");
  EXPECT_TRUE(f.Nuevo);
  EXPECT_FALSE(f.Existe);
  EXPECT_TRUE(f.RsTabla->Eof());
  EXPECT_EQ(f.TxtFields(1).Text(), "Escrito");
  f.Grabando = false;

  // A new code that is not saved yet clears the detail.
  EXPECT_EQ(Validar(f, "IDBanco", "999", false), "");
  EXPECT_TRUE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(1).Text(), "Escrito") << "the description is kept for the new record";
}

TEST_F(Validacion, CurrenciesTakeNoNewCodes) {
  Formulario f;
  Abrir(f);
  f.Elegir(kMonedas);
  EXPECT_EQ(Validar(f, "CODIGO", "1", false), "");
  ASSERT_EQ(f.TxtFields(1).Text(), "Pesos");
  EXPECT_EQ(Validar(f, "CODIGO", "9", true),
            "No puede agregar nuevos registros, sólo puede modificar la descripcion de los mismos");
  EXPECT_TRUE(f.Existe);
  EXPECT_FALSE(f.Nuevo);
  EXPECT_EQ(f.TxtFields(1).Text(), "Pesos");
}

TEST_F(Validacion, ANewCashBoxOrDepotLosesItsBusinessUnitAndAnExistingOneKeepsIt) {
  Formulario f;
  Abrir(f);
  for (int tabla : {kCajas, kDepositos}) {
    SCOPED_TRACE(tabla);
    f.Elegir(tabla);
    const std::string clave = f.TxtFields(0).DataField();
    EXPECT_EQ(Validar(f, clave, "1", false), "");
    EXPECT_EQ(f.Campo("UnidadNegocio").Text(), "1");
    f.Campo("UnidadNegocio").Text("9");
    EXPECT_EQ(Validar(f, clave, "1", false), "");
    EXPECT_EQ(f.Campo("UnidadNegocio").Text(), "1");
    EXPECT_EQ(Validar(f, clave, "77", false), "");
    EXPECT_TRUE(f.Nuevo);
    EXPECT_EQ(f.Campo("UnidadNegocio").Text(), "");
  }
}

TEST_F(Validacion, TheValuationTypeIsKOrMInAnyCase) {
  Formulario f;
  Abrir(f);
  f.Elegir(kTarifas);
  struct Caso {
    const char* valor;
    bool falla;
  };
  for (const Caso& c : {Caso{"k", false}, Caso{"m", false}, Caso{"K", false}, Caso{"", true}, Caso{"X", true}}) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(Validar(f, "tipo", c.valor, c.falla),
              c.falla ? " Debe informar el tipo de Valorizacion K=kilos M=Metros Cubicos! " : "");
  }
}

TEST_F(Validacion, DepotsOfTheUnitOrOfNoneAndKnownReasonsPass) {
  DemoCon("INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio, Compartido, Confidencial) "
          "VALUES ('   5', 'Depósito sin unidad', NULL, 0, 0);");
  Formulario f;
  Abrir(f);
  f.Cargar(kUnidadesNegocio, "1");
  struct Caso {
    const char* valor;
    const char* mensaje;  // nullptr: accepted
    const char* etiqueta;
  };
  const Caso casos[] = {
      {"1", nullptr, "Depósito Central"},
      {"5", nullptr, "Depósito sin unidad"},
      {"", nullptr, nullptr},
      {"2", kOtraUnidad, "..."},
      {"77", " El deposito no Existe! ", "..."},
  };
  // The unit is compared trimmed in both fields: its depots are stored as "   1".
  for (auto [dataField, etiqueta] : {std::pair{"Depositosasociados", &f.lbldepositoAsociado},
                                     std::pair{"IdDepositoDif", &f.lblDepDif}}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(dataField) + " " + c.valor);
      etiqueta->Caption("antes");
      EXPECT_EQ(Validar(f, dataField, c.valor, c.mensaje != nullptr), c.mensaje ? c.mensaje : "");
      EXPECT_EQ(etiqueta->Caption(), c.etiqueta ? c.etiqueta : "antes");
      EXPECT_EQ(f.Campo(dataField).Text(), c.mensaje ? "" : c.valor);
    }
  }
  EXPECT_EQ(Validar(f, "MotivoParaDiferencias", "2", false), "");
  EXPECT_EQ(f.lblMotivoDif.Caption(), "Rotura");
  EXPECT_EQ(Validar(f, "MotivoParaDiferencias", "77", true), " El motivo no Existe! ");
  EXPECT_EQ(f.lblMotivoDif.Caption(), "...");
  EXPECT_EQ(f.Campo("MotivoParaDiferencias").Text(), "");
}

TEST_F(Validacion, AnAccountMustBePostableAndTheBranchNamesItsCompany) {
  Formulario f;
  Abrir(f);
  f.Cargar(kMotivoStock, "1");
  EXPECT_EQ(Validar(f, "CuentaContable", "5205", false), "");
  EXPECT_EQ(f.lblDescCuentaContable.Caption(), "Servicios públicos");
  // A title account is refused and stays in the field, so that the save cannot erase the stored one.
  EXPECT_EQ(Validar(f, "CuentaContable", "1101", true), kCuentaInvalida);
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "1101");
  EXPECT_EQ(f.lblDescCuentaContable.Caption(), "...");
  f.Grabando = true;
  guion.Responder(vb::OK);
  EXPECT_FALSE(f.Datosvalidos());
  EXPECT_EQ(guion.Ultima().prompt, kCuentaInvalida);
  f.Grabando = false;
  // An account not found is left as typed, without a word.
  EXPECT_EQ(Validar(f, "CuentaContable", "999999", false), "");
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "999999");

  f.Cargar(kUnidadesNegocio, "1");
  f.lblSucCta.Caption("antes");
  EXPECT_EQ(Validar(f, "SucursalCuenta", "1", false), "");
  EXPECT_EQ(f.lblSucCta.Caption(), "Ferretera del Centro S.A.");
  f.lblSucCta.Caption("antes");
  EXPECT_EQ(Validar(f, "SucursalCuenta", "7", false), "");
  EXPECT_EQ(f.lblSucCta.Caption(), "antes");
  // Anything but a number never reaches a statement: the planned failure is still to come.
  ado::inyector::FallarProxima(kVistaInvalida);
  EXPECT_EQ(Validar(f, "SucursalCuenta", "1 or", false), "");
  EXPECT_EQ(ado::inyector::LlamadasPendientes(), 1);
  EXPECT_EQ(f.lblSucCta.Caption(), "antes");
}

TEST_F(Validacion, AnAccountOfAnotherGroupIsRefusedToTheOperator) {
  DemoCon("UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'SS_BLOQUEOACTIVO';");
  Formulario f;
  AbrirComoOperador(f);
  f.Cargar(kMotivoStock, "1");
  EXPECT_EQ(Validar(f, "CuentaContable", "110102", true), kCuentaInvalida);
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "110102");
  // An account that no group lists is open to everyone.
  EXPECT_EQ(Validar(f, "CuentaContable", "5205", false), "");
  EXPECT_EQ(f.lblDescCuentaContable.Caption(), "Servicios públicos");

  // The cash box is read from the table itself, not the operator's read-only view.
  f.Elegir(kCajas);
  EXPECT_EQ(Validar(f, "IDCajas", "2", false), "");
  ASSERT_TRUE(f.Existe);
  ado::Recordset& rs = *f.RsTabla;
  rs("Descripcion").SetValue(Variant(std::string("Caja Editada")));
  rs.Update();
  EXPECT_EQ(Consulta("SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = '   2'"),
            std::vector<std::string>{"Caja Editada"});
}

TEST_F(Validacion, AFailedCodeLookupIsNoNewCode) {
  Formulario f;
  Abrir(f);
  f.Elegir(kBancos);
  EXPECT_EQ(Validar(f, "IDBanco", "7", false), "");
  for (bool grabando : {false, true}) {
    SCOPED_TRACE(grabando);
    f.Grabando = grabando;
    f.TxtFields(0).Text("11");
    const size_t antes = guion.Cajas().size();
    ado::inyector::FallarProxima(kVistaInvalida);
    guion.Responder(vb::Abort);
    f.CampoValida(0, f.TxtFields(0));
    EXPECT_TRUE(f.Error);
    ASSERT_EQ(guion.Cajas().size(), antes + 1) << "only the data-access object's box";
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
    EXPECT_FALSE(f.Nuevo);
    EXPECT_TRUE(f.Existe);
    EXPECT_EQ(f.TxtFields(1).Text(), "Banco de Galicia y Buenos Aires");
  }
}

TEST_F(Validacion, ThePolicyUsesFormulasWhenItsClassesSumZero) {
  Formulario f;
  Abrir(f);
  f.Elegir(kPoliticas);
  struct Caso {
    const char* valor;
    bool formulas;
  };
  for (const Caso& c : {Caso{"5", false}, Caso{"", true}, Caso{"0,0", true}, Caso{"abc", true}}) {
    SCOPED_TRACE(c.valor);
    for (int i = 1; i <= 8; ++i) f.Campo("Clase" + std::to_string(i)).Text(c.valor);
    EXPECT_EQ(f.cmdPoliticasFormulas.Enabled(), c.formulas);
    EXPECT_EQ(f.lblPolitica.Caption(), c.formulas ? "Usa Fórmulas" : "Usa Porcentaje");
  }
  // One class is enough to switch to percentages.
  f.Campo("Clase8").Text("5");
  EXPECT_FALSE(f.cmdPoliticasFormulas.Enabled());
  EXPECT_EQ(f.lblPolitica.Caption(), "Usa Porcentaje");
}

TEST_F(Validacion, TheLookupFillsTheFieldByItsTagAndChecksIt) {
  Formulario f;
  Abrir(f);
  f.Elegir(kMotivoStock);
  int filas = 0;
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { Aceptar(d, "Rotura", filas); });
  f.CampoActual = 0;
  f.Consultar();
  EXPECT_EQ(filas, 4) << "the stock reasons";
  EXPECT_EQ(f.Codigo(), "2");
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.TxtFields(1).Text(), "Rotura");

  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { Aceptar(d, "Caja en pesos", filas); });
  f.CampoActual = f.Campo("CuentaContable").Index();
  f.Consultar();
  EXPECT_GT(filas, 20) << "the chart of accounts";
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "110101");
  EXPECT_EQ(f.lblDescCuentaContable.Caption(), "Caja en pesos");

  // Nothing chosen is written too: the account is emptied and the check lets it pass.
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  ui::Clic(f.Campo("CuentaContable"));
  ASSERT_EQ(f.CampoActual, f.Campo("CuentaContable").Index());
  f.Consultar();
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "");
  EXPECT_FALSE(f.Error);

  // The branches listed are those of the distribution-centre account.
  f.Cargar(kUnidadesNegocio, "1");
  formularios.Al<Lib_FrmCons3>([&](Lib_FrmCons3& d) { Aceptar(d, "Ferretera del Litoral S.R.L.", filas); });
  f.CampoActual = f.Campo("SucursalCuenta").Index();
  f.Consultar();
  EXPECT_EQ(filas, 2);
  EXPECT_EQ(f.Campo("SucursalCuenta").Text(), "2");
  EXPECT_EQ(f.lblSucCta.Caption(), "Ferretera del Litoral S.R.L.");

  // A field without Tag opens nothing and is not checked.
  const size_t mostrados = formularios.Mostrados().size(), cajas = guion.Cajas().size();
  f.TxtFields(1).Text("");
  f.CampoActual = 1;
  f.Consultar();
  EXPECT_EQ(formularios.Mostrados().size(), mostrados);
  EXPECT_EQ(guion.Cajas().size(), cajas);
}

TEST_F(Validacion, OnlyVisibleFieldsAreCheckedAndTheFirstFailureIsTheOneReported) {
  Formulario f;
  Abrir(f);
  f.Elegir(kBancos);
  // The freight type belongs to another layout: hidden, it never fails.
  ASSERT_FALSE(f.Campo("tipo").VisibleEnFormulario());
  EXPECT_EQ(Validar(f, "tipo", "X", false), "");

  f.Grabando = true;
  f.TxtFields(0).Text("");
  f.TxtFields(1).Text("");
  EXPECT_EQ(Comprobar(f, [&] { EXPECT_FALSE(f.Datosvalidos()); }, true), " Debe informar el Codigo!");
  f.TxtFields(0).Text("7");
  EXPECT_EQ(Comprobar(f, [&] { EXPECT_FALSE(f.Datosvalidos()); }, true), " Debe informar un Detalle! ");
  f.TxtFields(1).Text("Banco de Galicia");
  EXPECT_EQ(Comprobar(f, [&] { EXPECT_TRUE(f.Datosvalidos()); }, false), "");
  EXPECT_TRUE(f.Existe);
}

}  // namespace
}  // namespace kes::test
