// The payment grid's set-up (widths, titles, hidden columns, a failure on the way), the
// print-receipt check box, and the properties the payment editors take on from a column.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/mensajes.h"
#include "data/db_dll.h"
#include "tests/totals/base_pagos.h"

namespace kes::test {
namespace {

namespace mp = totales::ModMediosDePago;

// The checks compare the grid `g` of the dialog `f` with the table kColumnasPago, so a new column
// width in that table needs no change in EsperarAnchos. Titles and the number of columns are
// written out in the tests and do need one.
class GrillaPagos : public BasePagos {
 protected:
  // Widths are measured by the form from sample texts, so the expectations follow its font and
  // hold no fixed figures.
  long Ancho(const char* muestra) { return f.TextWidth(muestra); }
  // Passes the grid width as a function, so a test can give any value, even one that is not a
  // whole number of pixels.
  void InicializarCon(long ancho) {
    mp::InicializaGridsMP(g, [=] { return ancho; }, [&](const std::string& t) { return f.TextWidth(t); });
  }
  void EsperarAnchos(bool ancha) {
    for (long c = 0; c < mp::kColumnas; ++c) {
      SCOPED_TRACE("column " + std::to_string(c));
      const mp::ColumnaPago& columna = mp::kColumnasPago[c];
      EXPECT_EQ(g.ColWidth(c), Ancho(ancha ? columna.MuestraAncha : columna.MuestraAngosta));
    }
  }
  // Deleting first leaves at most one row for the key; an empty `valor` stops there and tests the
  // missing key.
  void Config(const std::string& valor) {
    gDbDll().EjecutaConsultaSQL("DELETE FROM TA_CONFIGURACION WHERE Clave = 'IMPRIMERECIBO_FACTURACION'");
    if (!valor.empty())
      gDbDll().EjecutaConsultaSQL(
          "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', "
          "'IMPRIMERECIBO_FACTURACION', '" + valor + "', 0)");
  }
};

TEST_F(GrillaPagos, EightThousandTwipsIsNarrowAndAboveItWide) {
  g.Rows(6);
  // A leftover text and extra rows are planted so that the two rows and empty cells checked later
  // show that the grid was cleared.
  g.TextMatrix(4, 3, "viejo");
  InicializarCon(8000);
  EsperarAnchos(false);
  EXPECT_EQ(g.ColWidth(col::Banco), Ancho("XXXX"));
  InicializarCon(8001);
  EsperarAnchos(true);
  EXPECT_EQ(g.ColWidth(col::Banco), Ancho("XXXXXXXXXXXXXXXX"));
  // If both samples measured the same, the narrow and wide checks could not be told apart.
  EXPECT_GT(Ancho("XXXXXXXXXXXXXXXX"), Ancho("XXXX"));

  // The grid on the form, through its own width (whole pixels of 15 twips).
  g.Width(8010);
  mp::InicializaGridsMP(g, f);
  EsperarAnchos(true);
  // 533 pixels are 7995 twips and 534 are 8010, so 8010 is the first whole-pixel width above the
  // limit of 8000.
  g.Width(8000);
  mp::InicializaGridsMP(g, f);
  EsperarAnchos(false);

  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 18);
  const char* titulos[] = {"Cpte",     "Descripción", "Cod.Bco.", "Banco",        "Serie",         "Numero",
                           "Vencimiento", "Importe",  "Clearing", "SocioNro",     "CuponNro",      "Cuotas",
                           "Autorizacion", "Observaciones", "AuxCuentaOrigen", "AuxMedioDePago", "Moneda",
                           "Cotizacion"};
  for (long c = 0; c < 18; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(g.TextMatrix(1, c), "");
    if (c >= col::SocioNro) {
      EXPECT_EQ(g.ColWidth(c), 0) << "hidden column " << c;
    }
  }
  EXPECT_GT(g.ColWidth(col::Clearing), 0);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(GrillaPagos, AnUnreadableWidthAnsweredGoOnGivesTheWideWidths) {
  guion.Responder(vb::Ignore);
  // The width is read before any step is counted, so the title says 0. Ignore carries on with no
  // width known, and the wide samples are used.
  mp::InicializaGridsMP(
      g, []() -> long { throw Error(err::InvalidProcedureCall, "sin ancho", "MSFlexGrid2"); },
      [&](const std::string& t) { return f.TextWidth(t); });
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().titulo.find("InicializaGridsMP NroErr% = 0"), std::string::npos) << guion.Ultima().titulo;
  EsperarAnchos(true);
  EXPECT_EQ(g.Cols(), 18);

  // A failing column counts the steps done; Abort leaves the grid as far as it was set up.
  int medidas = 0;
  guion.Responder(vb::Abort);
  mp::InicializaGridsMP(g, [] { return 9000L; }, [&](const std::string& t) -> long {
    // Reading the width is the first step and columns 0 and 1 are the next two. The third
    // measurement belongs to column 2, so the error reports 3 steps done.
    if (++medidas == 3) throw Error(err::InvalidProcedureCall, "sin medida", "Formulario");
    return f.TextWidth(t);
  });
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_NE(guion.Ultima().titulo.find("InicializaGridsMP NroErr% = 3"), std::string::npos) << guion.Ultima().titulo;
  EXPECT_EQ(g.TextMatrix(0, col::Descripcion), "Descripción");
  EXPECT_EQ(g.TextMatrix(0, col::Serie), "") << "column 4 was not reached";
}

TEST_F(GrillaPagos, InicializaGridsHidesTheEditorAndReadsThePrintPreference) {
  struct Caso {
    const char* valor;  // "" = no key
    int marcado;
  } casos[] = {{"", ui::vbUnchecked}, {"0", ui::vbUnchecked}, {"x", ui::vbUnchecked}, {"1", ui::vbChecked}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("value '") + c.valor + "'");
    Config(c.valor);
    // The box starts at the opposite of the expected value, so a call that left it alone would
    // fail. Only "1" ticks it; "0", "x" and a missing key clear it.
    f.ChkImprimeCobranza.Value(c.marcado == ui::vbChecked ? ui::vbUnchecked : ui::vbChecked);
    f.txtEdit2.Visible(true);
    g.Rows(5);
    f.InicializaGrids();
    EXPECT_EQ(f.ChkImprimeCobranza.Value(), c.marcado);
    EXPECT_FALSE(f.txtEdit2.Visible());
    EXPECT_EQ(g.Rows(), 2);
  }
}

TEST_F(GrillaPagos, TheEditorsTakeOnTheColumnsProperties) {
  struct Caso {
    ui::TextBox* editor;
    long columna;
    const char* dataField;
    const char* tag;
    int maxLength;
  } casos[] = {
      {&f.TxtAux1, 0, "MP_Cuenta", "", 4},          {&f.txtEdit2, 3, "", "", 0},
      {&f.txtEdit2, 12, "", "", 0},                 {&f.txtEdit2, 2, "MP_Banco", "V_TA_BANCOS", 4},
      {&f.txtEdit2, 5, "MP_Comprobante", "", 0},    {&f.txtEdit2, 4, "MP_Serie", "Serie", 8},
      {&f.txtEdit2, 6, "MP_Vencimiento", "FECHA", 10}, {&f.TxtAux2, 7, "MP_Importe", "", 0},
      {&f.txtEdit2, 8, "MP_CLEARING", "", 0},       {&f.txtEdit2, 1, "MP_Descripcion", "", 0},
      {&f.txtEdit2, 25, "", "", 0},
  };
  for (const Caso& c : casos) {  // in order: column 2 then 5 clears the bank's Tag and length
    SCOPED_TRACE(c.editor->Name() + " column " + std::to_string(c.columna));
    // Columns without properties, such as 3, 12 and 25, which is past the last one, must leave
    // DataField, Tag and MaxLength cleared and not as the previous row set them.
    f.TextPropiedades(*c.editor, c.columna);
    EXPECT_EQ(c.editor->DataField(), c.dataField);
    EXPECT_EQ(c.editor->Tag(), c.tag);
    EXPECT_EQ(c.editor->MaxLength(), c.maxLength);
  }
  ui::TextBox& total = totales::Campo("TOTAL", *f.TxtFields);
  const int largo = total.MaxLength();
  // The TOTAL box is not one of the payment editors, so the call must leave it alone even for
  // column 0, which gives TxtAux1 a DataField and a length of 4.
  f.TextPropiedades(total, 0);
  EXPECT_EQ(total.DataField(), "TOTAL");
  EXPECT_EQ(total.MaxLength(), largo);
}

}  // namespace
}  // namespace kes::test
