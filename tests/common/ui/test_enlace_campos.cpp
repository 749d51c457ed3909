// The field binder over a row of V_TA_LABORES: the order of the load and of the save, the
// fields a column binding takes over, and the field named while it is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/ayuda_controles.h"
#include "common/ui/enlace_campos.h"
#include "tests/common/ui/base_labores.h"

namespace kes::test {
namespace {

using ui::EnlaceCampos;

// Fixture that binds the controls of f to one task row. The callbacks append to orden as they run,
// so comparing that vector checks which pieces ran and in what sequence.
class Enlace : public BaseLabores {
 protected:
  FrmLabores f;
  ado::Recordset rs;
  std::vector<std::string> orden;

  // The key is matched with its padding: a 6 right-aligned in four characters. The optimistic lock
  // is what lets the save tests change the row through this same recordset.
  Enlace() { rs.Open("SELECT * FROM V_TA_LABORES WHERE IdTarea = '   6'", Cadena(), ado::adOpenDynamic, ado::adLockOptimistic); }
  // A test may close the recordset and fail to reopen it, so the state is checked before Close.
  ~Enlace() override {
    if (rs.State() == ado::adStateOpen) rs.Close();
    ui::LiberarAyudaControles();
  }

  // Minutes in the hours field, the ledger account in the additional description, the
  // flag in the check box; the default writer only records what it is given.
  EnlaceCampos Declarar() {
    // This writer only appends to orden and never assigns to the record, so a save through it
    // changes just the columns whose bindings return a value. The lambdas keep pointers into the
    // fixture, so the binder must not outlive it.
    EnlaceCampos e(f.TxtFields, [this](ado::Recordset&, std::string& columna, const std::string& texto) {
      orden.push_back(columna + "=" + texto);
    });
    ui::TextBox& horas = f.TxtFields(2);
    // Zero lifts the length limit, so the suffix added on load is not cut off.
    horas.MaxLength(0);
    e.Columna({.columna = "HorasEstimadas",
               .controles = {&horas},
               .cargar =
                   [&, this](const Variant& v) {
                     // Logging the text of box 1 rather than a bare name proves that the plain
                     // fields were already filled when this binding ran.
                     orden.push_back("horas tras " + f.TxtFields(1).Text());
                     horas.Text(v.ToText() + " min");
                   },
               .grabar =
                   [&, this] {
                     orden.push_back("horas");
                     // Val reads the leading number and ignores the rest, so both "90 min" and
                     // "125" can be saved.
                     return Variant(Val(horas.Text()));
                   }});
    // This binding is keyed by the box's DataField but reads and writes another column. On load it
    // takes its turn among the bindings; on save it keeps the index position of box 7.
    e.Campo("DescripcionAdicional", {.columna = "CuentaContable",
                                     .cargar =
                                         [this](const Variant& v) {
                                           orden.push_back("cuenta");
                                           f.TxtFields(7).Text("cuenta " + v.ToText());
                                         },
                                     .grabar =
                                         [this] {
                                           orden.push_back("cuenta");
                                           return Variant(Trim(f.TxtFields(7).Text()));
                                         }});
    ui::CheckBox& marca = f.chkFields(0);
    e.Columna({.columna = "ModificaValor",
               .controles = {&marca},
               .cargar =
                   [&, this](const Variant& v) {
                     orden.push_back("marca");
                     marca.Value(v.ToBool() ? ui::vbChecked : ui::vbUnchecked);
                   },
               .grabar =
                   [&, this] {
                     orden.push_back("marca");
                     // Any state other than vbUnchecked is stored as true.
                     return Variant(marca.Value() != ui::vbUnchecked);
                   }});
    return e;
  }
};

// Task 6 holds 90 minutes and account 4102, which the callbacks turn into "90 min" and "cuenta
// 4102". ColumnaDe answers with the bound column for box 7 and with the box's own field name for
// box 8, which has no binding.
TEST_F(Enlace, TheLoadFillsTheFieldsFirstAndThenRunsTheBindingsInDeclarationOrder) {
  EnlaceCampos e = Declarar();
  Pasos p(Pasos::Saltar);
  e.Cargar(rs, p);
  EXPECT_EQ(orden, (std::vector<std::string>{"horas tras Reparación de pérdida de agua", "cuenta", "marca"}));
  EXPECT_EQ(f.TxtFields(0).Text(), "   6");
  EXPECT_EQ(f.TxtFields(2).Text(), "90 min");
  EXPECT_EQ(f.TxtFields(7).Text(), "cuenta 4102");
  EXPECT_EQ(f.chkFields(0).Value(), ui::vbChecked);
  EXPECT_EQ(e.ColumnaDe(f.TxtFields(7)), "CuentaContable");
  EXPECT_EQ(e.ColumnaDe(f.TxtFields(8)), "ValorCosto");
}

// The writer gets trimmed text, so "   6" is logged as IdTarea=6. Box 7 runs its own callback
// between boxes 5 and 8, while box 2 waits for the column bindings at the end.
TEST_F(Enlace, TheSaveWritesTheFieldsInIndexOrderAndThenTheColumnBindings) {
  EnlaceCampos e = Declarar();
  f.TxtFields(0).Text("   6");
  f.TxtFields(1).Text("  Otra  ");
  f.TxtFields(2).Text("125");
  f.TxtFields(5).Text("3");
  f.TxtFields(7).Text(" 4103 ");
  f.TxtFields(8).Text("10");
  f.chkFields(0).Value(ui::vbUnchecked);
  // Returning 0 from the handler ends the run, so Salio() being false below means that no step
  // failed.
  Pasos p([](const Error&) { return 0; });
  e.Grabar(rs, p);
  ASSERT_FALSE(p.Salio());
  EXPECT_EQ(orden, (std::vector<std::string>{"IdTarea=6", "Descripcion=Otra", "IdTecnico=3", "cuenta",
                                             "ValorCosto=10", "horas", "marca"}))
      << "the hours field is taken over by its column and left out of the fields";
  rs.Update();
  // Reopening makes the checks read stored values instead of those still held by the edited
  // recordset.
  rs.Close();
  rs.Open("SELECT CuentaContable, HorasEstimadas, ModificaValor FROM V_TA_LABORES WHERE IdTarea = '   6'", Cadena());
  EXPECT_EQ(rs("CuentaContable").Value().ToText(), "4103");
  EXPECT_EQ(rs("HorasEstimadas").Value().ToDouble(), 125);
  EXPECT_FALSE(rs("ModificaValor").Value().ToBool());
}

// Boxes 0 and 1 are written before box 8 fails. The column bindings come after the fields, so the
// one for ModificaValor must never run.
TEST_F(Enlace, AFailingFieldIsNamedToTheHandlerAndLeavingStopsTheSave) {
  EnlaceCampos e(f.TxtFields);
  e.Columna({.columna = "HorasEstimadas", .controles = {&f.TxtFields(2)}});
  e.Campo("ValorCosto", {.grabar = []() -> Variant { throw Error(err::TypeMismatch, "Type mismatch"); }});
  e.Columna({.columna = "ModificaValor", .grabar = [this] {
               orden.push_back("marca");
               return Variant(true);
             }});
  f.TxtFields(0).Text("   6");
  f.TxtFields(1).Text("Sin cambio");
  const ui::TextBox* nombrado = nullptr;
  Pasos p([&](const Error& error) {
    EXPECT_EQ(error.Number, err::TypeMismatch);
    // The box is only known while it is being written, so it has to be picked up inside the
    // handler; after the save Escribiendo() is null again.
    nombrado = e.Escribiendo();
    return 0;
  });
  e.Grabar(rs, p);
  EXPECT_TRUE(p.Salio());
  EXPECT_EQ(nombrado, &f.TxtFields(8));
  EXPECT_EQ(e.Escribiendo(), nullptr);
  EXPECT_TRUE(orden.empty()) << "nothing after the failing field runs";
  EXPECT_EQ(rs("Descripcion").Value().ToText(), "Sin cambio") << "without a writer the trimmed text goes in as it is";
  // The values of the first boxes are already in the edited record, and cancelling drops them so
  // that the row stays as it was.
  rs.CancelUpdate();

  try {
    // An unknown field name is refused when it is declared, not later during a load or save.
    e.Campo("NoExiste", {});
    ADD_FAILURE() << "a DataField of no field was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number, err::InvalidProcedureCall);
  }
}

// Only the fields the filter takes, each read by the reader unless it has its own load; a
// binding whose condition is false does not touch its column either way.
TEST_F(Enlace, AFilterAReaderAndConditionsDecideWhatIsReadAndWritten) {
  // The writer logs the column with a trailing "=", while the reader below logs the bare name, so
  // entries of a save and of a load can be told apart.
  EnlaceCampos e(f.TxtFields, [this](ado::Recordset&, std::string& columna, const std::string&) {
    orden.push_back(columna + "=");
  });
  // Box 2 is left out in both directions: its "45" survives the load and no entry for it appears
  // in the save.
  e.Participa([](const ui::TextBox& t) { return t.Index() != 2; })
      .LeerCon([this](ui::TextBox& t, const Variant& v) {
        orden.push_back(t.DataField());
        t.Text("[" + Trim(v.Texto()) + "]");
      });
  e.Campo("ValorCosto", {.cargar = [this](const Variant& v) {
    orden.push_back("costo");
    f.TxtFields(8).Text(v.ToText());
  }});
  bool aplica = false;
  // The view has no such column, so touching it would fail. The condition captures aplica by
  // reference, which lets the test switch the binding on later without declaring it again.
  e.Columna({.columna = "NoExiste",
             .cargar = [this](const Variant&) { orden.push_back("no existe"); },
             .grabar = [] { return Variant(1); },
             .cuando = [&aplica] { return aplica; }});
  e.Columna({.columna = "ModificaValor", .controles = {&f.chkFields(0)}, .cargar = [this](const Variant&) {
               orden.push_back("marca");
             }});
  f.TxtFields(2).Text("45");
  Pasos p([](const Error&) { return 0; });
  e.Cargar(rs, p);
  ASSERT_FALSE(p.Salio());
  EXPECT_EQ(orden, (std::vector<std::string>{"IdTarea", "Descripcion", "IdTecnico", "DescripcionAdicional", "costo",
                                             "marca"}));
  EXPECT_EQ(f.TxtFields(0).Text(), "[6]");
  EXPECT_EQ(f.TxtFields(2).Text(), "45");

  orden.clear();
  e.Grabar(rs, p);
  ASSERT_FALSE(p.Salio());
  // ValorCosto has its own load but no own save, so it falls back to the common writer. The check
  // box binding has no save callback and adds no entry.
  EXPECT_EQ(orden, (std::vector<std::string>{"IdTarea=", "Descripcion=", "IdTecnico=", "DescripcionAdicional=",
                                             "ValorCosto="}));
  rs.CancelUpdate();

  aplica = true;
  Pasos q([](const Error&) { return 0; });
  e.Cargar(rs, q);
  EXPECT_TRUE(q.Salio()) << "the column is read once its condition holds";
}

}  // namespace
}  // namespace kes::test
