/*
 * Gives each test a database built from two SQL scripts in a temporary folder, and a form whose
 * controls are bound to columns by DataField. The fixture prepares the database, and Cadena
 * returns the connection string that a test passes to the field helper or to a recordset. The
 * form's own code opens no database, so its boxes stay empty until a test fills them.
 */
#pragma once
// A demo database in a private program folder and a small form bound to V_TA_LABORES, for
// the tests of the field helper and the spreadsheet viewer.
#include <gtest/gtest.h>

#include <string>

#include "common/ado/ado.h"
#include "common/regional.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "tests/support/testsupport.h"

namespace kes::test {

class FrmLabores : public ui::Formulario {
 public:
  ui::ControlArray<ui::TextBox> TxtFields{this, "TxtFields"};
  ui::ControlArray<ui::CheckBox> chkFields{this, "chkFields"};
  ui::ControlArray<ui::Label> lblLabels{this, "lblLabels"};
  ui::ControlArray<ui::Label> lblDesc{this, "lblDesc"};
  ui::TextBox txtSuelto{this, "txtSuelto"};

  FrmLabores() : ui::Formulario("frmV_TA_Labores") {
    Move(0, 0, 7000, 5000);
    struct Campo {
      int indice;
      const char* dataField;
      int top;
    };
    // Listed in tab order.
    for (const Campo& c : {Campo{0, "IdTarea", 0}, Campo{1, "Descripcion", 400}, Campo{8, "ValorCosto", 800},
                           Campo{2, "lHorasEstimadas", 1200}, Campo{5, "IdTecnico", 1600},
                           Campo{7, "DescripcionAdicional", 2000}}) {
      // Control indices are sparse and differ from the order of creation. Tab order follows
      // creation, so focus goes from index 1 to 8 before it reaches 2.
      ui::TextBox& t = TxtFields.Crear(c.indice);
      t.DataField(c.dataField);
      t.Move(1800, c.top, 3000, 315);
    }
    TxtFields(7).MultiLine(true);
    TxtFields(7).Height(900);
    // lHorasEstimadas is no column of the view, so this limit must survive PreparaCampos
    // unchanged.
    TxtFields(2).MaxLength(2);
    chkFields.Crear(0).DataField("ModificaValor");
    chkFields(0).Move(1800, 3000, 3000, 315);
    lblLabels.Crear(4).DataField("ValorHora");
    lblLabels(4).Caption("Valor Hora 1:");
    lblLabels(4).Move(0, 3400, 1700, 315);
    lblDesc.Crear(1).DataField("IdTecnico");
    lblDesc(1).Tag("nombre");
    lblDesc(1).Move(4900, 1600, 2000, 315);
    txtSuelto.Move(0, 4000, 1000, 315);
  }
};

class BaseLabores : public ::testing::Test {
 protected:
  CarpetaTemporal carpeta;

  BaseLabores() {
    // Makes the comma the decimal separator, on which expected texts such as 1234567,25 depend.
    FijarRegionalArgentina();
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"), {(CarpetaFuentes() / "db" / "esquema.sql").string(),
                                                             (CarpetaFuentes() / "db" / "demo.sql").string()});
  }
  static std::string Cadena(const std::string& base = "EMPRESA") {
    return "PROVIDER=SQLOLEDB;Server=sqlite;Database=" + base + ";UId=admin;Pwd=s3cr3to;";
  }
};

}  // namespace kes::test
