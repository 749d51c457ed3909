// Loading a master-table record into the form: the fields that show, the check boxes, lists
// and pictures of some tables, the values kept for the save, and a load without a row.
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/ui/vb.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCpraVta = 3, kCajas = 4, kClasificaciones = 5, kDepositos = 8, kMotivoStock = 11, kMotivoCpra = 12,
              kTipicos = 18, kRubros = 21, kTarifas = 22, kUnidadesNegocio = 27;

using Carga = BaseTablas;

TEST_F(Carga, TheColourSetsTheBackgroundAndLeavesTheText) {
  // Codes are stored padded on the left to four characters, while the loads below pass them bare.
  // A NULL colour and an empty one must both come out as white.
  DemoCon("UPDATE TA_CLASIFICACIONES SET Color = NULL WHERE Codigo = '   1';"
          "UPDATE TA_CLASIFICACIONES SET Color = '' WHERE Codigo = '   2';");
  Formulario f;
  Abrir(f);
  struct Caso {
    const char* codigo;
    long fondo;
  };
  // The red row is loaded before each row without a colour, so the white background has to come
  // from the load itself and not from the initial state of the box.
  for (const Caso& c : {Caso{"3", ui::vbRed}, Caso{"1", ui::vbWhite}, Caso{"3", ui::vbRed}, Caso{"2", ui::vbWhite}}) {
    SCOPED_TRACE(c.codigo);
    f.Elegir(kClasificaciones);
    // Marker text: it must survive the load, because the colour goes to BackColor and the column's
    // value is never written to Text.
    f.Campo("color").Text("tal cual");
    f.Cargar(kClasificaciones, c.codigo);
    EXPECT_EQ(f.Campo("color").BackColor(), c.fondo);
    EXPECT_EQ(f.Campo("color").Text(), "tal cual");
    EXPECT_EQ(f.Codigo(), c.codigo);
    EXPECT_TRUE(f.Existe);
  }
  EXPECT_EQ(f.TxtFields(1).Text(), "Cliente habitual");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, ConditionsTickWhatTheyAreEnabledForAndShowTheirFieldsTrimmed) {
  // The lower-case 'v' checks that the letter is matched without regard to case: record 4 must
  // tick sales only. Record 1 ticks both boxes first, so loading 4 also has to clear purchases.
  DemoCon("UPDATE V_TA_CPRA_VTA SET HabilitadoPara = 'v' WHERE IdCond_Cpra_Vta = '   4';");
  Formulario f;
  Abrir(f);
  f.Cargar(kCpraVta, "1");
  EXPECT_EQ(f.chkHabilitadoVentas.Value(), ui::vbChecked);
  EXPECT_EQ(f.chkHabilitadoCompras.Value(), ui::vbChecked);
  f.Cargar(kCpraVta, "4");
  EXPECT_EQ(f.chkHabilitadoVentas.Value(), ui::vbChecked);
  EXPECT_EQ(f.chkHabilitadoCompras.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.TxtFields(1).Text(), "Tarjeta en cuotas");
  EXPECT_EQ(f.Campo("PorcRecargo").Text(), "12");
  EXPECT_EQ(f.Campo("DtoMaximo").Text(), "0");
  f.Cargar(kCpraVta, "3");
  EXPECT_EQ(f.chkHabilitadoVentas.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.chkHabilitadoCompras.Value(), ui::vbChecked);

  // The ticked record goes first, so that the second load has something to clear.
  f.Cargar(kMotivoCpra, "2");
  EXPECT_EQ(f.chkHabNCPE.Value(), ui::vbChecked);
  f.Cargar(kMotivoCpra, "1");
  EXPECT_EQ(f.chkHabNCPE.Value(), ui::vbUnchecked);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, ABusinessUnitShowsItsAgentFlagFromTheConfigurationAndAnyGroup) {
  // The key ends in the unit's code without its padding, and a lower-case 'si' counts as yes.
  DemoCon("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'AGENTE_RETPERC_UN_1', 'si');"
          "UPDATE V_TA_UnidadNegocio SET Grupo = 'OESTE', ModificaDiferencias = 1, usaefc = 0 "
          "WHERE Codigo = '   2';");
  Formulario f;
  Abrir(f);
  f.Cargar(kUnidadesNegocio, "1");
  EXPECT_EQ(f.chkAgenteRetPercp.Value(), ui::vbChecked);
  EXPECT_EQ(f.dpdGrupoUnidadNegocio.Text(), "CENTRO");
  EXPECT_EQ(f.chkUnegMod.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.ChkUsaEfc.Value(), ui::vbChecked);
  EXPECT_EQ(f.Campo("CUIT").Text(), "30712345678");
  EXPECT_EQ(f.Campo("IdDepositoDif").Text(), "3");
  EXPECT_EQ(f.Campo("SucursalCuenta").Text(), "0001");
  // A group outside the configured names still shows; the missing key leaves the flag clear.
  f.Cargar(kUnidadesNegocio, "2");
  EXPECT_EQ(f.chkAgenteRetPercp.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.dpdGrupoUnidadNegocio.Text(), "OESTE");
  EXPECT_EQ(f.chkUnegMod.Value(), ui::vbChecked);
  EXPECT_EQ(f.ChkUsaEfc.Value(), ui::vbUnchecked);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, ADepotSelectsItsCompanyAndKeepsItsBusinessUnitForTheSave) {
  // The company is matched without regard to case: 'sur, sucursal' must find "SUR, Sucursal".
  // 'OTRA' matches no line of the file and falls back to index 0.
  DemoCon("UPDATE V_TA_DEPOSITO SET Empresa = 'sur, sucursal' WHERE IdDeposito = '   3';"
          "UPDATE V_TA_DEPOSITO SET Empresa = 'OTRA' WHERE IdDeposito = '   2';");
  // The second name is quoted because it contains a comma; splitting on each comma would break it
  // in two. The temporary stream is closed at the end of this statement, so the file is complete
  // before the form opens.
  std::ofstream(carpeta.Archivo("BASES.TXT")) << "EMPRESA en SRV1,EMPRESA,admin,x,SRV1\n"
                                                 "\"SUR, Sucursal\",SUR,admin,x,SRV2\n";
  Formulario f;
  Abrir(f);
  f.Cargar(kDepositos, "3");
  EXPECT_EQ(f.CmbEmpresas.ListIndex(), 2);
  EXPECT_EQ(f.chkDepCompartido.Value(), ui::vbChecked);
  // The kept unit holds the stored form with its padding, whereas the field shows it trimmed, as
  // the cash box below does with "2".
  EXPECT_EQ(f.UNegocioDepositoCargado, "   1");
  EXPECT_EQ(f.Campo("Capacidad").Text(), "150");
  EXPECT_EQ(f.Campo("Unidad").Text(), "M3");
  f.Cargar(kDepositos, "2");
  EXPECT_EQ(f.CmbEmpresas.ListIndex(), 0);
  EXPECT_EQ(f.chkDepCompartido.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.UNegocioDepositoCargado, "   2");
  EXPECT_EQ(f.UNegocioCajaCargada, "");

  // A cash box and a depot each keep their unit in a separate member, and loading one clears the
  // other's. A table with neither, such as row 1, leaves the cash-box member empty too.
  f.Cargar(kCajas, "4");
  EXPECT_EQ(f.UNegocioCajaCargada, "   2");
  EXPECT_EQ(f.UNegocioDepositoCargado, "");
  EXPECT_EQ(f.Campo("UnidadNegocio").Text(), "2");
  f.Cargar(1, "1");
  EXPECT_EQ(f.UNegocioCajaCargada, "");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, WithoutRegisteredConnectionsOrAScaleFlagTheLoadGoesOnWithoutADialog) {
  DemoCon("UPDATE V_TA_RUBROS SET Pesable = NULL WHERE IdRubro = '  15';");
  Formulario f;
  Abrir(f);
  // No BASES.TXT was written, so the company list is empty and the depot's company has nothing to
  // select.
  ASSERT_EQ(f.CmbEmpresas.ListCount(), 0);
  f.Cargar(kDepositos, "3");
  EXPECT_EQ(f.chkDepCompartido.Value(), ui::vbChecked);
  // Ticked by hand so that the cleared box afterwards shows that a NULL flag is loaded as unticked
  // rather than skipped.
  f.chkPesable.Value(ui::vbChecked);
  f.Cargar(kRubros, "15");
  EXPECT_EQ(f.chkPesable.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.TxtFields(1).Text(), "Clavos y tornillos a granel");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, StockReasonsTariffsAndTypicalTextsLoadTheirOwnParts) {
  Formulario f;
  Abrir(f);
  f.Cargar(kMotivoStock, "3");
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "5205");
  EXPECT_TRUE(f.FrmMotivoStock.Visible());
  // The load fills in the account number but leaves the description label at its dots.
  EXPECT_EQ(f.lblDescCuentaContable.Caption(), "...");

  f.Cargar(kTarifas, "2");
  // The kept amount is a Money value compared exactly, while the field shows the same 62.5 with a
  // decimal comma.
  EXPECT_EQ(f.ImporteTarifaCargado, *Money::Parse("62.5"));
  EXPECT_EQ(f.Campo("importe").Text(), "62,5");
  EXPECT_EQ(f.Campo("tipo").Text(), "K");
  // Other tables leave the kept amount as it was.
  f.Cargar(1, "1");
  EXPECT_EQ(f.ImporteTarifaCargado, *Money::Parse("62.5"));

  f.Cargar(kTipicos, "2");
  const std::vector<std::string> campo =
      Consulta("SELECT Campo FROM Ta_Tipicos WHERE Codigo = '   2'");
  // The stored RTF must come back whole, character for character; for the plain text a fragment is
  // enough.
  EXPECT_EQ(f.RchDesc.TextRTF(), campo.at(0));
  EXPECT_NE(f.RchDesc.Text().find("Precios v"), std::string::npos) << f.RchDesc.Text();
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, WithoutACurrentRowTheLoadStopsQuietlyAndKeepsTheFields) {
  Formulario f;
  Abrir(f);
  f.TxtFields(1).Text("lo que había");
  // Moving on from the last row leaves the recordset at Eof, the state in which there is nothing
  // to load.
  f.RsTabla->MoveLast();
  f.RsTabla->MoveNext();
  ASSERT_TRUE(f.RsTabla->Eof());
  f.AsignarDatos();
  EXPECT_TRUE(f.Existe);
  EXPECT_EQ(f.TxtFields(1).Text(), "lo que había");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, AnyOtherFailureGoesToTheDialogUnderAsignarDatos) {
  Formulario f;
  Abrir(f);
  // A field shown with a DataField the table lacks.
  f.Elegir(0);
  f.Campo("color").Visible(true);
  f.CmdColor.Visible(true);
  // The reply has to be queued before AsignarDatos runs, because the box opens inside that call.
  guion.Responder(vb::Abort);
  f.AsignarDatos();
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - Asignar Datos");
}

TEST_F(Carga, CancelarShowsTheFirstRecordOfTheTable) {
  Formulario f;
  Abrir(f, "V_TA_MotivoStock");
  f.DetalleOn(true);
  f.Pulsar("CANCELAR");
  EXPECT_EQ(f.Codigo(), "1");
  EXPECT_EQ(f.TxtFields(1).Text(), "Ajuste de inventario");
  EXPECT_EQ(f.Campo("CuentaContable").Text(), "5101");
  EXPECT_TRUE(f.Existe);
}

// ---- the item group's picture ----

class Imagen : public BaseTablas {
 protected:
  fs::path Carpeta() {
    // Can be called repeatedly in one test, since create_directories accepts folders that already
    // exist. Pictures are looked up here as rubro_ followed by the group's bare code.
    fs::path c = fs::path(carpeta.Ruta()) / "Imagenes" / "ImagenesWeb";
    fs::create_directories(c);
    return c;
  }
  void Png(const fs::path& ruta) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    // QImage takes the format from the file's extension. A failed assertion here returns from this
    // helper only, not from the test that called it.
    ASSERT_TRUE(img.save(QString::fromStdString(ruta.string())));
  }
};

TEST_F(Imagen, AGroupShowsItsPictureWithItsPathAndOneWithoutLeavesTheBox) {
  const fs::path png = Carpeta() / "rubro_3.png";
  Png(png);
  Formulario f;
  Abrir(f);
  f.Cargar(kRubros, "3");
  EXPECT_FALSE(f.Picture1.Picture().Vacia());
  EXPECT_EQ(f.Picture1.ToolTipText(), png.string());
  // Group 1 has no file, so the box still holds the picture and path of group 3.
  f.Cargar(kRubros, "1");
  EXPECT_FALSE(f.Picture1.Picture().Vacia());
  EXPECT_EQ(f.Picture1.ToolTipText(), png.string());
  // The reset of the form empties it.
  f.Pulsar("NUEVO");
  EXPECT_TRUE(f.Picture1.Picture().Vacia());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Imagen, AFileThatIsNoPictureIsReportedAndEmptiesTheBox) {
  Png(Carpeta() / "rubro_3.png");
  // The file is found by its name but its content cannot be decoded. The extension also shows that
  // .png is not the only one looked for.
  std::ofstream(Carpeta() / "rubro_2.jpg") << "no es una imagen";
  Formulario f;
  Abrir(f);
  f.Cargar(kRubros, "3");
  guion.Responder(vb::OK);
  f.Cargar(kRubros, "2");
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador!!!");
  EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
  EXPECT_EQ(guion.Ultima().prompt, TextoError(err::InvalidPicture));
  EXPECT_TRUE(f.Picture1.Picture().Vacia());
  // The picture's failure does not cost the record its fields: the description of group 2 is
  // there.
  EXPECT_EQ(f.TxtFields(1).Text(), "Pinturería");
}

TEST_F(Imagen, AsignarFotoOfAMissingFileEmptiesTheBoxWithItsNotice) {
  Png(Carpeta() / "rubro_3.png");
  Formulario f;
  Abrir(f);
  f.Cargar(kRubros, "3");
  f.AsignarFoto((Carpeta() / "rubro_9.png").string());
  EXPECT_TRUE(f.Picture1.Picture().Vacia());
  EXPECT_EQ(f.Picture1.ToolTipText(), "No existe el archivo...");
  // Puts a picture back, so that the call with the empty name has something to leave untouched.
  f.AsignarFoto((Carpeta() / "rubro_3.png").string());
  EXPECT_FALSE(f.Picture1.Picture().Vacia());
  // An empty name does nothing.
  f.AsignarFoto("");
  EXPECT_FALSE(f.Picture1.Picture().Vacia());
}

}  // namespace
}  // namespace kes::test
