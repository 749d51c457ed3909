// Saving and deleting a master-table record: every table's round trip, the
// timestamps, the replication keys and the conversion failure.
#include <string>
#include <vector>

#include "common/ui/vb.h"
#include "tests/tables/base_grabar.h"

namespace kes::test {
namespace {

// Fills, saves, reloads and deletes master-table records through the form, then checks the rows in
// the main database with Consulta and those of the point of sale with EnPV1. The constants are row
// positions handed to Elegir, which must pick the table before a record is started with Inicializa
// or found with Ir. Guardar takes true for a new record and false for a changed one, and its
// outcome is read from the form's Error flag. Answers to message boxes are queued in guion before
// the call that asks for them.
constexpr int kBancos = 0, kCajas = 4, kClasificaciones = 5, kDepositos = 8,
              kMonedas = 9, kMotivoStock = 11, kMotivoCpra = 12,
              kMotivoVta = 13, kRubros = 21, kTarifas = 22,
              kUnidadesNegocio = 27;

using Grabacion = BaseGrabar;

// Valor picks the text to type and Comparar picks how to compare it with this same test, so a type
// added here changes both. Booleans count as numbers; types not listed, dates among them, are
// handled as text.
bool EsNumero(long tipo) {
  switch (tipo) {
  case ado::adSmallInt:
  case ado::adInteger:
  case ado::adDouble:
  case ado::adCurrency:
  case ado::adNumeric:
  case ado::adBoolean:
  case ado::adTinyInt:
  case ado::adSingle:
  case ado::adBigInt:
  case ado::adDecimal:
    return true;
  default:
    return false;
  }
}

// A value its column takes: a small number, or a text of at most its size
// ending in `marca`.
std::string Valor(const ado::Field &campo, char marca) {
  // A boolean gets 1 whatever the mark, so the second round of a test does not change it. Other
  // numbers get 3 for mark 'a' and 5 for any other.
  if (EsNumero(campo.Type()))
    return campo.Type() == ado::adBoolean
               ? "1"
               : std::string(1, marca == 'a' ? '3' : '5');
  // A column that reports no positive size is treated as 10 wide, which also keeps largo - 1 below
  // from going negative.
  const long largo = campo.DefinedSize() > 0 ? campo.DefinedSize() : 10;
  // The prefix shrinks to leave room for the mark: size 1 gives "a", size 2 gives "Ta", size 3 or
  // more gives "Txa".
  return std::string("Tx").substr(
             0, static_cast<size_t>(std::min<long>(2, largo - 1))) +
         marca;
}

// The fields that show, but the code, with the text each got.
struct Llenado {
  std::vector<std::pair<int, std::string>> campos;
};

// Needs a table already chosen, because the type and size of each value come from the open
// recordset. The returned list holds what was typed, so that Comparar can check it after the
// record is read again.
Llenado Llenar(FormGrabar &f, char marca) {
  Llenado l;
  for (ui::TextBox &t : f.TxtFields) {
    // Index 0 is the record's code, which must stay as it is for the later lookup. The colour
    // field is neither filled nor compared.
    if (t.Index() == 0 || !t.VisibleEnFormulario() ||
        IgualSinCaso(t.DataField(), "color"))
      continue;
    const std::string v = Valor((*f.RsTabla)(t.DataField()), marca);
    t.Text(v);
    l.campos.emplace_back(t.Index(), v);
  }
  return l;
}

void Comparar(FormGrabar &f, const Llenado &l, const std::string &tabla) {
  for (const auto &[i, v] : l.campos) {
    const std::string leido = f.TxtFields(i).Text();
    // Numbers are compared by value, since a field may show the stored 3 with decimals, as in
    // "3.00"; texts must match exactly.
    if (EsNumero((*f.RsTabla)(f.TxtFields(i).DataField()).Type()))
      EXPECT_EQ(Val(leido), Val(v)) << tabla << " " << i;
    else
      EXPECT_EQ(leido, v) << tabla << " " << f.TxtFields(i).DataField();
  }
}

// Scripts the questions a save of the table asks.
void Preguntas(GuionMensajes &guion, int fila, bool nuevo) {
  // Answers are used in the order queued, so No must come before OK. An answer queued for a
  // question that is not asked would stay pending and fail the Pendientes check at the end of the
  // round trip.
  if (nuevo && (fila == kMotivoCpra || fila == kMotivoVta))
    guion.Responder(vb::No).Responder(vb::OK);
  // A changed amount asks whether to recalculate the costs.
  if (!nuevo && fila == kTarifas)
    guion.Responder(vb::No);
}

TEST_F(Grabacion, EveryTableRoundTripsANewRecordThenChangesAndDeletesIt) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  for (int fila : {kUnidadesNegocio, kDepositos, kMotivoStock})
    f.Elegir(fila);
  for (int fila = 0; fila < tablas::kFilasCatalogo; ++fila) {
    f.Elegir(fila);
    const std::string tabla = f.TablaActiva;
    SCOPED_TRACE(tabla);
    // The row count before the insert; after the delete the table must be back to it.
    const long antes = static_cast<long>(
        Consulta("SELECT " + f.CampoClave + " FROM " + tabla).size());
    std::string codigo;
    // Currencies take another path: record 1 is changed twice, and nothing is inserted or deleted.
    // This is why both saves pass false for this table.
    if (fila == kMonedas) {
      ASSERT_TRUE(f.Ir("1"));
      codigo = "1";
    } else {
      // The code is the one the form proposes; it is kept here because the lookups and the query
      // below need it after the save.
      f.Inicializa();
      codigo = Trim(f.Codigo());
      ASSERT_FALSE(codigo.empty());
    }
    Llenado nuevo = Llenar(f, 'a');
    Preguntas(guion, fila, fila != kMonedas);
    f.Guardar(fila != kMonedas);
    ASSERT_FALSE(f.Error) << (guion.Cajas().empty() ? ""
                                                    : guion.Ultima().prompt);
    // Comparar reads the form's fields, so the record is loaded again first; otherwise it could
    // only see the typed text.
    ASSERT_TRUE(f.Releer(codigo));
    Comparar(f, nuevo, tabla);
    // Keys are stored right-aligned in four characters, so code "12" is looked up as "  12". The
    // min keeps the unsigned subtraction from wrapping when a code is longer than four.
    EXPECT_EQ(
        Consulta("SELECT " + f.CampoClave + " FROM " + tabla + " WHERE " +
                 f.CampoClave + " = '" +
                 std::string(4 - std::min<size_t>(4, codigo.size()), ' ') +
                 codigo + "'")
            .size(),
        1u);

    // The second mark gives 5 and "Txb" in place of 3 and "Txa", so an update that wrote nothing
    // would show up in the comparison.
    Llenado cambio = Llenar(f, 'b');
    Preguntas(guion, fila, false);
    f.Guardar(false);
    ASSERT_FALSE(f.Error);
    ASSERT_TRUE(f.Releer(codigo));
    Comparar(f, cambio, tabla);
    if (fila == kMonedas)
      continue;

    f.Eliminar();
    EXPECT_FALSE(f.Error);
    EXPECT_EQ(static_cast<long>(
                  Consulta("SELECT " + f.CampoClave + " FROM " + tabla).size()),
              antes);
    EXPECT_EQ(guion.Pendientes(), 0u);
  }
}

TEST_F(Grabacion, BanksGetOneTimestampEachCashBoxesNoneAndTheCuitStays) {
  // Key 7 is cleared so that the insert cannot collide, and bank 11 gets a CUIT to check after a
  // save that edits only its name.
  Preparar("DELETE FROM V_TA_BANCOS WHERE IdBanco = '   7'; UPDATE V_TA_BANCOS "
           "SET CUIT = '30-1-9' WHERE IdBanco = '  11';");
  FormGrabar f;
  Abrir(f);
  f.Elegir(kBancos);
  f.Inicializa();
  f.TxtFields(0).Text("7");
  f.TxtFields(1).Text("Banco Siete");
  f.Guardar(true);
  ASSERT_FALSE(f.Error);
  const std::string donde = " FROM V_TA_BANCOS WHERE IdBanco = '   7'";
  EXPECT_EQ(Consulta("SELECT FechaHora_Grabacion IS NOT NULL" + donde),
            (std::vector<std::string>{"1"}));
  EXPECT_EQ(Consulta("SELECT FechaHora_Modificacion IS NULL" + donde),
            (std::vector<std::string>{"1"}));
  // The point of sale gets the row under its right-aligned code.
  EXPECT_EQ(EnPV1("SELECT Descripcion" + donde),
            (std::vector<std::string>{"Banco Siete"}));

  ASSERT_TRUE(f.Ir("11"));
  f.TxtFields(1).Text("Otro nombre");
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  const std::string uno = " FROM V_TA_BANCOS WHERE IdBanco = '  11'";
  EXPECT_EQ(Consulta("SELECT FechaHora_Modificacion IS NOT NULL" + uno),
            (std::vector<std::string>{"1"}));
  // The creation time must survive the edit; only the modification time is set by it.
  EXPECT_EQ(Consulta("SELECT FechaHora_Grabacion" + uno),
            (std::vector<std::string>{"01/02/2024 09:00:00"}));
  EXPECT_EQ(Consulta("SELECT CUIT" + uno),
            (std::vector<std::string>{"30-1-9"}));
  EXPECT_EQ(Consulta("SELECT Descripcion" + uno),
            (std::vector<std::string>{"Otro nombre"}));

  // A delete replicates by the key of the row deleted, whatever the code field
  // holds.
  ASSERT_TRUE(f.Releer("7"));
  f.TxtFields(0).Text("11");
  f.Eliminar();
  EXPECT_FALSE(f.Error);
  EXPECT_TRUE(Consulta("SELECT IdBanco" + donde).empty());
  EXPECT_TRUE(EnPV1("SELECT IdBanco" + donde).empty());
  EXPECT_EQ(Consulta("SELECT IdBanco" + uno).size(), 1u);

  f.Elegir(kCajas);
  ASSERT_TRUE(f.Ir("1"));
  f.TxtFields(1).Text("Caja cambiada");
  f.Guardar(false);
  ASSERT_FALSE(f.Error);
  EXPECT_EQ(
      Consulta("SELECT Descripcion FROM V_TA_CAJAS WHERE IdCajas = '   1'"),
      (std::vector<std::string>{"Caja cambiada"}));
  // No answer was queued in this test, and no save or delete in it may open a box.
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Grabacion, ATableOutsideTheReplicatedOnesReachesNoPointOfSale) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(kClasificaciones);
  f.Inicializa();
  f.TxtFields(0).Text("9");
  f.TxtFields(1).Text("Nueva");
  f.Guardar(true);
  ASSERT_FALSE(f.Error);
  EXPECT_EQ(
      Consulta(
          "SELECT Descripcion FROM TA_CLASIFICACIONES WHERE Codigo = '   9'"),
      (std::vector<std::string>{"Nueva"}));
  // The whole table is read, not just key 9, so a row that arrived under a differently padded key
  // would be caught too.
  EXPECT_TRUE(EnPV1("SELECT Codigo FROM TA_CLASIFICACIONES").empty());
}

TEST_F(Grabacion, LettersInANumberShowTheConversionMessageAndWriteNothing) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(3); // conditions
  f.Inicializa();
  f.TxtFields(0).Text("9");
  f.TxtFields(1).Text("Nueva");
  f.Campo("PorcRecargo").Text("abc");
  guion.Responder(vb::OK);
  f.Guardar(true);
  EXPECT_TRUE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  const auto &caja = guion.Cajas()[0];
  EXPECT_EQ(caja.titulo, "Error en conversion de datos ");
  EXPECT_EQ(caja.estilo, vb::Critical | vb::OKOnly);
  EXPECT_EQ(caja.prompt, "Verifique las siguientes opciones: \r\n\r\n1) Ha "
                         "ingresado letras donde debe ingresar numeros\r\n\r\n"
                         "2) Debe ingresar una fecha y el formato es "
                         "incorrecto\r\n\r\nEn el campo: /PorcRecargo");
  EXPECT_TRUE(Consulta("SELECT IdCond_Cpra_Vta FROM V_TA_CPRA_VTA WHERE "
                       "IdCond_Cpra_Vta = '   9'")
                  .empty());
  // The refused text stays in its field, so the operator can correct it without typing the record
  // again.
  EXPECT_EQ(f.Campo("PorcRecargo").Text(), "abc");
}

TEST_F(Grabacion, AFailedWriteIsNeverReplicatedAndTheFormStaysInEditing) {
  Preparar();
  FormGrabar f;
  Abrir(f);
  f.Elegir(kBancos);
  f.Inicializa();
  f.TxtFields(0).Text("11"); // the key is taken
  f.TxtFields(1).Text("Duplicado");
  guion.Responder(vb::Ignore); // go on after the failed write
  f.Guardar(true);
  // Answering Ignore lets the procedure go on, but the error flag must still be set, and the new
  // row must not reach the point of sale.
  EXPECT_TRUE(f.Error);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Cajas()[0].titulo.find("Actualizar Datos"), std::string::npos)
      << guion.Cajas()[0].titulo;
  EXPECT_TRUE(EnPV1("SELECT IdBanco FROM V_TA_BANCOS").empty());
  EXPECT_EQ(f.TxtFields(1).Text(), "Duplicado");
}

} // namespace
} // namespace kes::test
