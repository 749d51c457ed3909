// The price-policy formulas editor: its layout, the load of the stored formulas, the fields'
// events and Aplicar, which saves the policy record, stores the formulas and re-applies the
// policy.
#include "tables/frm_politica_formulas.h"

#include <array>
#include <string>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

// Width the policy code is filled to before it is used as a key. The load, the save and the
// re-application share it, so they address the same row.
constexpr int kLargoCodigo = 4;
constexpr int kFormulas = 9;
constexpr int kOperadores = 7;
constexpr const char* kRutina = "Aplicar Formulas";
constexpr const char* kTitulo = "Aviso al operador!";
constexpr long kAzulOscuro = 0x800000;

// Column, variable and bold name of each row, top to bottom.
struct Formula {
  // campo is the DataField that Campo() finds the text box by, while columna names the database
  // column read and written.
  const char* campo;
  const char* columna;
  // Also the default text: a formula with nothing stored shows as its own variable, for example
  // <CLASE3> for CLASE3.
  const char* variable;
  const char* nombre;
};
// The order matters. The position in this table is the row on screen, the index in the control
// arrays and the tab order, and Form_Load titles row n with NOM_PCLASEn, so COSTO has to stay
// first and the classes in sequence.
constexpr std::array<Formula, kFormulas> kFilas{{
    {"FCosto", "FCOSTO", "<COSTO>", "COSTO"},
    {"FClase1", "FCLASE1", "<CLASE1>", "CLASE1"},
    {"FClase2", "FCLASE2", "<CLASE2>", "CLASE2"},
    {"FClase3", "FCLASE3", "<CLASE3>", "CLASE3"},
    {"FClase4", "FCLASE4", "<CLASE4>", "CLASE4"},
    {"FClase5", "FCLASE5", "<CLASE5>", "CLASE5"},
    {"FClase6", "FCLASE6", "<CLASE6>", "CLASE6"},
    {"FClase7", "FCLASE7", "<CLASE7>", "CLASE7"},
    {"FClase8", "FCLASE8", "<CLASE8>", "CLASE8"},
}};

using ui::Tipo;

constexpr int kAlto = 315, kFila = 420, kPrimeraFila = 480;
constexpr int kAyuda = 6240, kFilaOperador = 330, kPrimerOperador = 1440;

constexpr ui::DisenoFormulario kForma{.Caption = "Fórmulas de Políticas de Precios",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 14760,
                                      .ScaleHeight = 4860,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .StartUpPosition = ui::vbStartUpScreen};

// Top of a formula row: row 0 is at 480 and row 8 at 480 + 8 * 420 = 3840. The labels sit 30 lower
// to line up with the text in the box.
constexpr int Arriba(int fila) { return kPrimeraFila + fila * kFila; }

constexpr ui::FilaControl Nombre(int i) {
  return {.tipo = Tipo::Label, .nombre = "LBLNCLASE", .indice = i, .Caption = kFilas[static_cast<size_t>(i)].nombre,
          .rect = {120, Arriba(i) + 30, 900, kAlto}, .FontBold = true};
}
constexpr ui::FilaControl Clase(int i) {
  return {.tipo = Tipo::Label, .nombre = "Lblclase", .indice = i, .rect = {1080, Arriba(i) + 30, 2160, kAlto}};
}
constexpr ui::FilaControl Campo(int i) {
  return {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = i, .DataField = kFilas[static_cast<size_t>(i)].campo,
          .rect = {3300, Arriba(i), 2700, kAlto}, .TabIndex = i};
}
// A separator 60 above its row, in the gap of 105 that a row step of 420 leaves after a box 315
// high.
constexpr ui::FilaControl Linea(int i) {
  return {.tipo = Tipo::Label, .nombre = "Line1", .indice = i, .rect = {120, Arriba(i) - 60, 5880, 15},
          .BorderStyle = 1};
}

struct Operador {
  const char* signo;
  const char* nombre;
  const char* ejemplo;
};
// Help shown beside the fields. These strings are only displayed; the editor does not evaluate or
// check formulas with them.
constexpr std::array<Operador, kOperadores> kOperadoresAyuda{{
    {"%+", "Suma un %", "<CLASE1> %+ 20    (Suma un 20% a la calse 1)"},
    {"%-", "Resta un %", "<CLASE1> %- 20    Resta un 20% a la calse 1)"},
    {"+", "Suma", "<CLASE1> + <COSTO>    (Suma clase1 mas costo)"},
    {"-", "Resta", "<CLASE1>- <COSTO>    (Resta clase1 menos costo)"},
    {"*", "Multiplica", "<CLASE1> * 1.21    (Multiplica clase1 por 1.21)"},
    {"/", "División", "<COSTO> / 1.21    (Costo dividido 1.21)"},
    {"\\", "Division Entera", "<COSTO> \\ 1.21    (Costo dividido 1.21) devuelve entero sin decimales"},
}};

// Operator lines run from 1440 in steps of 330, so the seventh starts at 1440 + 6 * 330 = 3420.
constexpr int ArribaOperador(int i) { return kPrimerOperador + i * kFilaOperador; }
constexpr ui::FilaControl Signo(int i) {
  return {.tipo = Tipo::Label, .nombre = "lblOperador", .indice = i,
          .Caption = kOperadoresAyuda[static_cast<size_t>(i)].signo, .rect = {kAyuda, ArribaOperador(i), 480, 255},
          .FontBold = true};
}
constexpr ui::FilaControl NombreOperador(int i) {
  return {.tipo = Tipo::Label, .nombre = "lblNombreOperador", .indice = i,
          .Caption = kOperadoresAyuda[static_cast<size_t>(i)].nombre,
          .rect = {kAyuda + 540, ArribaOperador(i), 1500, 255}};
}
// The last example is the longest and gets a height of 480 to wrap in. It then ends at 3900, still
// above the status line Label1 at 3960.
constexpr ui::FilaControl Ejemplo(int i) {
  return {.tipo = Tipo::Label, .nombre = "lblEjemplo", .indice = i,
          .Caption = kOperadoresAyuda[static_cast<size_t>(i)].ejemplo,
          .rect = {kAyuda + 2100, ArribaOperador(i), 6360, i == kOperadores - 1 ? 480 : 255},
          .WordWrap = true};
}

// The rows are written out one index at a time, so another formula needs its own Linea, Nombre,
// Clase and Campo line as well as a kFilas entry and a higher kFormulas. The buttons' tab
// positions follow kFormulas by themselves.
constexpr ui::FilaControl kControles[] = {
    {.tipo = Tipo::Label, .nombre = "lblTitulo", .Caption = "   VARIABLE   NOMBRE         FORMULA",
     .rect = {120, 120, 5880, 255}, .FontBold = true, .BackColor = kAzulOscuro, .ForeColor = ui::vbWhite},
    Linea(0), Nombre(0), Clase(0), Campo(0),
    Linea(1), Nombre(1), Clase(1), Campo(1),
    Linea(2), Nombre(2), Clase(2), Campo(2),
    Linea(3), Nombre(3), Clase(3), Campo(3),
    Linea(4), Nombre(4), Clase(4), Campo(4),
    Linea(5), Nombre(5), Clase(5), Campo(5),
    Linea(6), Nombre(6), Clase(6), Campo(6),
    Linea(7), Nombre(7), Clase(7), Campo(7),
    Linea(8), Nombre(8), Clase(8), Campo(8),
    {.tipo = Tipo::Label, .nombre = "lblVariables", .Caption = "Variables habilidatas: ",
     .rect = {kAyuda, 120, 7560, 255}, .FontBold = true},
    {.tipo = Tipo::Label, .nombre = "lblListaVariables",
     .Caption = " <COSTO> <CLASE1> <CLASE2> <CLASE3> <CLASE4> <CLASE5> <CLASE6> <CLASE7> <CLASE8> <IVA> <KILOS> <M3> "
                "<IMPUESTOS>",
     .rect = {kAyuda, 420, 7560, 540}, .WordWrap = true},
    {.tipo = Tipo::Label, .nombre = "lblRegla",
     .Caption = "Observe los ejemplos, siempre el operador va entre las variables o valores.",
     .rect = {kAyuda, 1080, 7560, 255}},
    Signo(0), NombreOperador(0), Ejemplo(0),
    Signo(1), NombreOperador(1), Ejemplo(1),
    Signo(2), NombreOperador(2), Ejemplo(2),
    Signo(3), NombreOperador(3), Ejemplo(3),
    Signo(4), NombreOperador(4), Ejemplo(4),
    Signo(5), NombreOperador(5), Ejemplo(5),
    Signo(6), NombreOperador(6), Ejemplo(6),
    {.tipo = Tipo::Label, .nombre = "Label1", .Caption = "", .rect = {kAyuda, 3960, 7560, 255}},
    {.tipo = Tipo::CommandButton, .nombre = "cmdAplicar", .Caption = "Aplicar", .rect = {10920, 4320, 1335, 375},
     .TabIndex = kFormulas},
    {.tipo = Tipo::CommandButton, .nombre = "cmdCancelar", .Caption = "Cancelar", .rect = {12420, 4320, 1335, 375},
     .TabIndex = kFormulas + 1, .Cancel = true},
};

}  // namespace

// Keeps a reference to the master-tables form, which therefore has to outlive the editor. The form
// supplies the policy code and saves the record.
frmPoliticaFormulas::frmPoliticaFormulas(frmTablas& tablas) : ui::Formulario("frmPoliticaFormulas"), tablas_(tablas) {
  ui::ArmarFormulario(*this, kForma, kControles,
                      {LBLNCLASE, Lblclase, TxtFields, Line1, lblOperador, lblNombreOperador, lblEjemplo});
  TxtFields.Change = [this](int index) { TxtFields_Change(index); };
  TxtFields.GotFocus = [this](int index) { TxtFields_GotFocus(index); };
  TxtFields.LostFocus = [this](int index) { TxtFields_LostFocus(index); };
  TxtFields.KeyDown = [this](int index, int& KeyCode, int Shift) { TxtFields_KeyDown(index, KeyCode, Shift); };
  cmdAplicar.Click = [this] { cmdAplicar_Click(); };
  cmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

// Inside the class this member hides the layout function Campo(int) above, so the event code
// always gets the live text box.
ui::TextBox& frmPoliticaFormulas::Campo(const std::string& dataField) {
  return TxtFields(ui::gAyudaControles().IndicePorCampo(dataField, TxtFields));
}

void frmPoliticaFormulas::Form_Load() {
  AplicoFormulas = false;
  ui::PreparaFormulario(*this);
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  const std::string codigo = u.RellenaCodigo(Trim(tablas_.TxtFields(0).Text()), kLargoCodigo);
  ado::Recordset rs;
  db.AbrirRecordset("SELECT * FROM V_TA_POLITICAPRECIOS WHERE CODIGO = " + Entrecomillar(codigo), rs, {},
                    ado::adOpenForwardOnly, ado::adLockReadOnly);
  // False both when the query could not be opened and when the policy has no row yet; either way
  // the nine fields get their default variables.
  const bool hay = rs.State() == ado::adStateOpen && !rs.Eof();
  for (const Formula& f : kFilas) {
    const Variant v = hay ? rs(f.columna).Value() : Variant();
    // Only NULL is replaced by the variable. A stored empty text shows as empty and keeps Aplicar
    // disabled until something is typed.
    Campo(f.campo).Text(!hay || v.IsNull() ? f.variable : v.ToText());
  }
  db.CierraRecordset(rs);
  Lblclase(0).Caption("COSTO (Precio Costo)");
  for (int n = 1; n < kFormulas; ++n) Lblclase(n).Caption(Trim(Cfg("NOM_PCLASE" + std::to_string(n))));
  // Sets the initial state of Aplicar explicitly, whether or not filling the boxes raised Change.
  // The index passed is irrelevant, since the handler looks at the whole array.
  TxtFields_Change(0);
}

// A field of blanks counts as filled.
void frmPoliticaFormulas::TxtFields_Change(int index) {
  (void)index;
  bool llenos = true;
  for (const ui::TextBox& t : TxtFields)
    if (t.Text().empty()) llenos = false;
  // The flag keeps Aplicar off during a run even if a Change event arrives in the middle of it.
  cmdAplicar.Enabled(llenos && !aplicando_);
}

void frmPoliticaFormulas::TxtFields_GotFocus(int index) {
  ui::TextBox& t = TxtFields(index);
  t.BackColor(ui::vbCyan);
  // Selects the whole text, so typing replaces the formula at once.
  t.SelStart(0);
  t.SelLength(static_cast<int>(LargoTexto(t.Text())));
}

void frmPoliticaFormulas::TxtFields_LostFocus(int index) { TxtFields(index).BackColor(ui::vbWhite); }

void frmPoliticaFormulas::TxtFields_KeyDown(int index, int& KeyCode, int Shift) {
  (void)index;
  (void)Shift;
  ui::gAyudaControles().AvanzaFoco(KeyCode);
}

// Builds one UPDATE with the nine columns, as FCOSTO = ..., FCLASE1 = ... and so on. An UPDATE
// creates no row, which is why cmdAplicar_Click saves the policy record before calling this.
bool frmPoliticaFormulas::GuardarFormulas(const std::string& codigo) {
  std::string valores;
  for (const Formula& f : kFilas) {
    if (!valores.empty()) valores += ", ";
    valores += std::string(f.columna) + " = " + Entrecomillar(Trim(Campo(f.campo).Text()));
  }
  const std::string sql = "UPDATE V_TA_POLITICAPRECIOS SET " + valores + " WHERE CODIGO = " + Entrecomillar(codigo);
  bool guardado = false;
  Pasos p(ManejaErrorEn(kRutina));
  p([&] {
    gDbDll().gCnn.Execute(sql);
    // Reached only when Execute returned normally. After a failure the flag stays false, and that
    // is how the caller learns of it.
    guardado = true;
  });
  return guardado;
}

// The save of the policy comes first: a refused save stops here with the editor open. While
// it all runs the buttons are off and the re-application holds user input back.
void frmPoliticaFormulas::cmdAplicar_Click() {
  // Pending events run during the re-application, so a second click must not start a nested run.
  if (aplicando_) return;
  // Read before the save, so that nothing the save does to the master form's field can change the
  // key used afterwards.
  const std::string codigo = Trim(tablas_.TxtFields(0).Text());
  // Scope guard for the busy state: its destructor runs on each return below and on an exception,
  // so the buttons cannot stay disabled.
  struct Aplicando {
    frmPoliticaFormulas& f;
    explicit Aplicando(frmPoliticaFormulas& editor) : f(editor) {
      f.aplicando_ = true;
      f.cmdAplicar.Enabled(false);
      f.cmdCancelar.Enabled(false);
    }
    ~Aplicando() {
      // The flag has to drop before TxtFields_Change is called, because that handler reads it to
      // decide whether Aplicar may be enabled again.
      f.aplicando_ = false;
      f.cmdCancelar.Enabled(true);
      f.TxtFields_Change(0);
    }
  } aplicando{*this};
  if (!tablas_.GrabarRegistro()) return;
  const std::string clave = gUtilesComunes().RellenaCodigo(codigo, kLargoCodigo);
  if (!GuardarFormulas(clave)) return;
  // The formulas are already stored at this point. The callback puts each status line in Label1
  // while the rows are rewritten.
  const ResultadoPolitica r = ReaplicarPolitica(clave, [this](const std::string& linea) { Label1.Caption(linea); });
  // Refused rows are reported but do not keep the editor open: after the message it closes as it
  // does after a complete run.
  if (!r.Completo()) MsgBox(InformeFallas(r), vb::OKOnly + vb::Exclamation, kTitulo);
  AplicoFormulas = true;
  Hide();
}

// Leaves AplicoFormulas as Form_Load set it, false, so the caller can tell a cancel from an apply.
void frmPoliticaFormulas::CmdCancelar_Click() { Hide(); }

}  // namespace kes
