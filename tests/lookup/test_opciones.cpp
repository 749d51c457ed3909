// The option pickers and the text-file lookup.
#include <gtest/gtest.h>

#include "common/archivos_texto.h"
#include "common/ui/simular.h"
#include "tests/lookup/base_consultas.h"

using namespace kes;

namespace {

// Each picker closes its dialog before it returns, so the tests cannot inspect the form
// afterwards. AlDialogo copies what matters into visto while the dialog is open, and the checks
// then read that copy.
class Opciones : public test::BaseConsultas {
 protected:
  struct Visto {
    std::string caption, sql, campo, encabezado;
    // nuevaVisible starts as true so that the check for a hidden button fails if no dialog was
    // recorded.
    bool nuevaVisible = true, checkBoxes = false, ordenar = false;
    int columnas = 0, ancho = 0;
    std::vector<std::pair<std::string, bool>> filas;
  };
  Visto visto;

  // The next dialog is recorded; then `accion` ends it.
  void AlDialogo(std::function<void(Lib_FrmCons3&)> accion) {
    // accion is captured by value because the handler runs later, after AlDialogo has returned.
    formularios.Al<Lib_FrmCons3>([this, accion](Lib_FrmCons3& d) {
      visto.caption = d.Caption();
      visto.sql = d.SQL;
      visto.campo = d.CampoDevuelto;
      visto.nuevaVisible = d.CmdNueva.Visible();
      visto.checkBoxes = d.CheckBoxes && d.ListView1.Checkboxes();
      visto.ordenar = d.OrdenarPorLwv;
      visto.columnas = d.ListView1.ColumnHeaders.Count();
      // Column numbers start at 1, and the first header is read only when there is one.
      if (visto.columnas > 0) visto.encabezado = d.ListView1.ColumnHeaders(1).Text();
      visto.ancho = d.Width();
      // Rows are appended to filas, so a test that checks a second dialog must first reset visto
      // or it would see the rows of both.
      for (int i = 1; i <= d.ListView1.ListItems.Count(); ++i)
        visto.filas.emplace_back(d.ListView1.ListItems(i).Text(), d.ListView1.ListItems(i).Checked());
      accion(d);
    });
  }
  static void Aceptar(Lib_FrmCons3& d, int fila) {
    // The window is as narrow as its texts, too narrow to click a row in: select it directly.
    d.ListView1.SelectedItem(&d.ListView1.ListItems(fila));
    ui::Clic(d.CmdAceptar);
  }
};

using Filas = std::vector<std::pair<std::string, bool>>;

TEST_F(Opciones, CheckListShowsTicksAndReturnsTheTickedOptions) {
  Lib_ClsCons3& cons = gClsCons3();
  cons.CampoDevuelto = "X";
  AlDialogo([](Lib_FrmCons3& d) {
    ui::MarcarFila(d.ListView1, d.ListView1.ListItems(2), true);
    ui::Clic(d.CmdAceptar);
  });
  // The first character of each option is its tick and the rest is its text: "1Efectivo" becomes a
  // ticked row "Efectivo" and "0Tarjeta" an unticked "Tarjeta". The handler ticks row 2 as well,
  // so all three options come back in Valores while the function's own result stays empty.
  EXPECT_EQ(cons.CheckOpciones("Medios", nullptr, {"1Efectivo", "0Tarjeta", "1Cheque"}), "");
  EXPECT_EQ(visto.caption, "Medios");
  EXPECT_FALSE(visto.nuevaVisible);
  EXPECT_TRUE(visto.checkBoxes);
  EXPECT_TRUE(visto.ordenar);
  EXPECT_EQ(visto.sql, "");
  // The picker passes its caption as the dialog's return field, and the object's own
  // CampoDevuelto, set to X above, is neither used nor cleared.
  EXPECT_EQ(visto.campo, "Medios");
  EXPECT_EQ(visto.columnas, 1);
  EXPECT_EQ(visto.encabezado, "Medios");
  EXPECT_EQ(visto.filas, (Filas{{"Efectivo", true}, {"Tarjeta", false}, {"Cheque", true}}));
  ASSERT_TRUE(cons.Valores);
  EXPECT_EQ(*cons.Valores, (std::vector<std::string>{"Efectivo", "Tarjeta", "Cheque"}));
  // The request members are untouched.
  EXPECT_EQ(cons.CampoDevuelto, "X");

  // The same options as one array; cancelling leaves no collection.
  std::vector<Variant> opciones{"1Efectivo", "0Tarjeta", "1Cheque"};
  visto = {};
  AlDialogo([](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  // A vector of variants is accepted in place of the braced list and gives the same rows.
  cons.CheckOpciones("Medios", nullptr, opciones);
  EXPECT_EQ(visto.filas, (Filas{{"Efectivo", true}, {"Tarjeta", false}, {"Cheque", true}}));
  EXPECT_FALSE(cons.Valores);
}

// Every option is shown, a single one included.
TEST_F(Opciones, MenuShowsEveryOptionAndReturnsTheChosenOne) {
  Lib_ClsCons3& cons = gClsCons3();
  AlDialogo([](Lib_FrmCons3& d) { Aceptar(d, 1); });
  EXPECT_EQ(cons.MenuOpciones("Elegir", {"Unica"}), "Unica");
  EXPECT_EQ(visto.filas, (Filas{{"Unica", false}}));
  EXPECT_FALSE(visto.checkBoxes);

  visto = {};
  AlDialogo([](Lib_FrmCons3& d) { Aceptar(d, 2); });
  // Options may be numbers as well as texts; the 3 is shown as the row "3".
  EXPECT_EQ(cons.MenuOpciones("Elegir", {"Uno", "Dos", 3}), "Dos");
  EXPECT_EQ(visto.filas, (Filas{{"Uno", false}, {"Dos", false}, {"3", false}}));

  AlDialogo([](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  // Cancelling returns an empty text.
  EXPECT_EQ(cons.MenuOpciones("Elegir", {"Uno", "Dos"}), "");
}

TEST_F(Opciones, WindowWidthFollowsTheLongestText) {
  Lib_ClsCons3& cons = gClsCons3();
  AlDialogo([](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  cons.MenuOpciones("Diez letra", {"corta", std::string(40, 'x')});
  // The 40-character option is longer than the 10-character caption and decides the width: 4800
  // works out at 120 for each character.
  EXPECT_EQ(visto.ancho, 4800);
  visto = {};
  AlDialogo([](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  cons.MenuOpciones("Diez letra", {std::string(300, 'x')});
  // At that rate 300 characters would need 36000, so the width stops at that of the screen.
  EXPECT_EQ(visto.ancho, ui::Screen.Width());
}

TEST_F(Opciones, TextFileLookup) {
  Lib_ClsCons3& cons = gClsCons3();
  std::string ruta = carpeta.Archivo("lista.txt");
  EscribirLineas(ruta, {"Córdoba", "Rosario", "Mendoza"});
  AlDialogo([](Lib_FrmCons3& d) { Aceptar(d, 2); });
  // Each line of the file becomes one row in file order, without sorting, so row 2 is Rosario. The
  // accented first line also has to survive being written and read back.
  EXPECT_EQ(cons.ConsultaDesdeArchivo("Ciudades", ruta), "Rosario");
  EXPECT_EQ(visto.filas, (Filas{{"Córdoba", false}, {"Rosario", false}, {"Mendoza", false}}));
  EXPECT_EQ(visto.encabezado, "Ciudades");

  // An empty file: the header and no rows.
  std::string vacio = carpeta.Archivo("vacio.txt");
  EscribirLineas(vacio, {});
  visto = {};
  AlDialogo([](Lib_FrmCons3& d) { ui::Clic(d.CmdCancelar); });
  EXPECT_EQ(cons.ConsultaDesdeArchivo("Ciudades", vacio), "");
  EXPECT_EQ(visto.encabezado, "Ciudades");
  EXPECT_TRUE(visto.filas.empty());

  // A missing file: the message and no dialog.
  std::string falta = carpeta.Archivo("falta.txt");
  // The answer is queued for the message box that replaces the dialog when the file does not
  // exist.
  guion.Responder(vb::OK);
  EXPECT_EQ(cons.ConsultaDesdeArchivo("Ciudades", falta), "");
  EXPECT_EQ(guion.Ultima().prompt, "No existe el archivo " + falta + " que desea consultar consulta ");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly);
  EXPECT_EQ(guion.Ultima().titulo, "");
  // The two dialogs are those of the filled and the empty file; the missing one added none.
  EXPECT_EQ(formularios.Mostrados().size(), 2u);
}

}  // namespace
