/*
 * Runs a SQL query and shows its rows in a list whose columns each have a search box, then returns
 * what the user picked. Cargar is the centre: it opens the query, Encolumnar builds headers and
 * boxes, Leer hands the rows to the list, and the widths are laid out last. F5 and the new-search
 * button do not filter the list; they rewrite SQL and run Cargar again. Search box b belongs to
 * field b and to header b + 1, an offset that recurs throughout. Accepting or cancelling fills or
 * clears the public result members and hides the form, so the caller can still read them.
 */
#include "lookup/lib_frmcons3.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/ado/tipos_ado.h"
#include "common/error.h"
#include "common/fecha.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/tabla_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "lookup/anchos_columnas.h"
#include "lookup/filas_consulta.h"
#include "startup/cfg.h"
#include "startup/lanzar.h"

namespace kes {
namespace {

// Header text that marks the quantity column. IndiceColumna looks for it among the list's headers,
// so a query offers quantities only if it names a field exactly like this, letter case aside.
constexpr const char* kCantidad = "**Cantidad**";

// 1-based position of `buscado` in `texto` from `desde` (1-based), letter case ignored; 0 when absent.
size_t InStr(size_t desde, const std::string& texto, const std::string& buscado) {
  if (desde < 1) desde = 1;
  // An empty search text is found at the start position itself, as long as that is no further than
  // one past the end.
  if (buscado.empty()) return desde <= texto.size() + 1 ? desde : 0;
  // BuscarSinCaso counts from 0, hence the -1 going in and the +1 coming out: "from" in "select *
  // from t" is found at 9 and returned as 10.
  size_t p = BuscarSinCaso(texto, buscado, desde - 1);
  return p == std::string::npos ? 0 : p + 1;
}

// The leading number of a quantity cell: digits with "." or the regional decimal separator.
double NumeroInicial(const std::string& texto) {
  // Stops at the first character that cannot continue the number, so "3,5 kg" yields 3.5 when the
  // regional separator is a comma. Whichever separator was typed, n is built with ".". A second
  // separator ends the number.
  std::string t = Trim(texto);
  std::string n;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) n += t[i++];
  bool punto = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      n += c;
    } else if (!punto && (c == '.' || c == ConfigRegional().decimal)) {
      n += '.';
      punto = true;
    } else {
      break;
    }
  }
  return Val(n);
}

// "########0.00" and "########0.0": at least one integer digit, the regional decimal separator.
std::string FormatoCantidad(double valor, int decimales) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimales, valor);
  std::string s = buf;
  // A small negative value can round to zero and keep its sign: -0.04 with one decimal prints as
  // "-0.0" and becomes "0.0". This has to run before the separator is replaced, because the
  // comparison expects a ".".
  if (s == "-0.0" || s == "-0.00") s.erase(0, 1);
  for (char& c : s)
    if (c == '.') c = ConfigRegional().decimal;
  return s;
}

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int Redondeo(double v) { return static_cast<int>(std::nearbyint(v)); }  // half to even

// KeyPreview lets the form see keys before the focused control does, which Form_KeyDown needs to
// catch F12 wherever the focus is.
constexpr ui::DisenoFormulario kForma{.Caption = "Consulta...",
                                      .BorderStyle = ui::vbSizableToolWindow,
                                      .ScaleWidth = 7260,
                                      .ScaleHeight = 5115,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .KeyPreview = true};

constexpr const char* kFuenteBarra = "Calibri";
constexpr double kTamanioBarra = 8.25;
constexpr int kAltoBotones = 375;

// Initial geometry only; Form_Resize and CalcularAncho move and resize most of these afterwards.
// CmbSearch appears once, with index 0, as the box for the first field; Encolumnar loads the
// others when the fields are known.
constexpr ui::FilaControl kControles[] = {
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdNuevo", .Caption = "N&uevo", .rect = {0, 0, 1095, kAltoBotones},
     .Style = 1, .FontName = kFuenteBarra, .FontSize = kTamanioBarra},
    {.tipo = ui::Tipo::Label, .nombre = "Label1", .Caption = "CONSULTA", .rect = {1080, 0, 6135, kAltoBotones},
     .Alignment = ui::vbCenter, .FontName = kFuenteBarra, .FontSize = kTamanioBarra, .BackColor = 0x0080C0FF},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdTodos", .Caption = "&Marcar", .rect = {1680, 0, 1455, kAltoBotones},
     .Style = 1, .FontName = kFuenteBarra, .FontSize = kTamanioBarra},
    {.tipo = ui::Tipo::PictureBox, .nombre = "picFields", .rect = {0, 360, 7200, 4215}, .BorderStyle = 0},
    {.tipo = ui::Tipo::ComboBox, .nombre = "CmbSearch", .indice = 0, .contenedor = "picFields",
     .rect = {0, 0, 1815, 315}, .ToolTipText = "F5 realiza nueva busqueda", .Sorted = true},
    {.tipo = ui::Tipo::ListView, .nombre = "ListView1", .contenedor = "picFields", .rect = {0, 360, 7335, 3495}},
    {.tipo = ui::Tipo::HScrollBar, .nombre = "HScroll1", .rect = {0, 4200, 7215, 255}},
    {.tipo = ui::Tipo::Frame, .nombre = "Frame1", .Caption = "", .rect = {15, 4560, 7080, kAltoBotones}, .BorderStyle = 0},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdAceptar", .contenedor = "Frame1", .Caption = "&Aceptar",
     .rect = {323, 0, 1695, kAltoBotones}, .Default = true},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdCancelar", .contenedor = "Frame1", .Caption = "&Cancelar",
     .rect = {2760, 0, 1695, kAltoBotones}, .Cancel = true},
    {.tipo = ui::Tipo::CommandButton, .nombre = "CmdNueva", .contenedor = "Frame1", .Caption = "&Nueva Busqueda",
     .rect = {5160, 0, 1695, kAltoBotones}},
};

}  // namespace

// Builds the controls from the tables above and wires the events. Editing a cell in place is
// refused three times over, by the manual label mode and by cancelling both edit events, so cell
// texts change only through code such as TeclaCantidad.
Lib_FrmCons3::Lib_FrmCons3() : Formulario("Lib_FrmCons3") {
  ui::ArmarFormulario(*this, kForma, kControles, {CmbSearch});
  ListView1.LabelEdit(ui::lvwManual);
  ListView1.FullRowSelect(true);
  ListView1.HideSelection(false);
  HScroll1.SmallChange(480);
  HScroll1.LargeChange(480);

  CmbSearch.GotFocus = [this](int Index) {
    // Remembered after the focus leaves, so that letters typed in the list go on extending the box
    // used last.
    IndiceBuscador = Index;
    CmbSearch(Index).BackColor(0xFFFF00);
  };
  CmbSearch.LostFocus = [this](int Index) { CmbSearch(Index).BackColor(0xFFFFFF); };
  CmbSearch.Change = [this](int Index) { BusquedaIncremental(Index); };
  CmbSearch.Click = [this](int Index) { BusquedaIncremental(Index); };
  CmbSearch.KeyDown = [this](int Index, int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF5) {
      BusquedaServidor(Index);
    } else if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown ||
               KeyCode == ui::vbKeyPageUp) {
      IgnorandoFallo([&] { ListView1.SetFocus(); });
      // Clearing the key keeps the combo box from also acting on it after the focus has moved to
      // the list.
      KeyCode = 0;
    }
  };
  ListView1.KeyDown = [this](int& KeyCode, int Shift) { ListView1_KeyDown(KeyCode, Shift); };
  ListView1.DblClick = [this] { Aceptar(); };
  ListView1.ColumnClick = [this](ui::ColumnHeader& c) { OrdenarColumna(c.Index()); };
  ListView1.BeforeLabelEdit = [](int& Cancel) { Cancel = 1; };
  ListView1.AfterLabelEdit = [](int& Cancel, const std::string&) { Cancel = 1; };
  // The list and its search boxes both live in picFields, so shifting that one container scrolls
  // them together and keeps each box above its column.
  HScroll1.Change = [this] { picFields.Left(-HScroll1.Value()); };
  CmdAceptar.Click = [this] { Aceptar(); };
  CmdCancelar.Click = [this] { Cancelar(); };
  CmdNueva.Click = [this] { NuevaBusqueda(); };
  CmdNuevo.Click = [this] { AbrirMantenimiento(); };
  CmdTodos.Click = [this] { Marcar(); };
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

// ---- Load sequence ----

void Lib_FrmCons3::Form_Load() { Cargar(); }

// Whole load sequence, used for the first load and again by BusquedaServidor and NuevaBusqueda.
// Each step runs through p, which passes a failure to the handler. The order matters: headers need
// the open record set, the initial filter needs rows to search, and the layout needs the final
// column widths.
void Lib_FrmCons3::Cargar() {
  Pasos p([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "FORM_LOAD"); });
  DB_Dll* db = nullptr;
  // Decides whether stock colours and the F12 notice are available for this query.
  p([&] { EsConsultaArticulos = ContieneSinCaso(SQL, "articulos"); });
  p([&] {
    Valores = NuevaColeccion<std::string>();
    Cantidades = NuevaColeccion<double>();
  });
  p([&] {
    ListView1.ListItems.Clear();
    ListView1.FontBoldSize(true, 10);
  });
  if (p.Salio()) return;
  if (Trim(SQL).empty()) {
    p([&] { ui::PreparaFormulario(*this, false); });
    return;
  }
  // Guarantees a blank after the last word, so that a table name ending the query is still
  // delimited in the next step.
  p([&] { SQL += " "; });
  p([&] {
    // Takes the word after "from". In "select * from V_TA_RUBROS " desde is 10 and inicio is 14,
    // the blank after "from". The search for the closing blank starts one character later, so it
    // skips that blank and finds index 25; the 12 characters cut out are trimmed to "V_TA_RUBROS".
    size_t desde = InStr(1, SQL, "from");
    size_t inicio = desde + 4;  // 1-based
    size_t fin = SQL.find(' ', desde + 4);  // first blank at or after desde + 5
    size_t largo = fin == std::string::npos ? std::string::npos : fin + 1 - inicio;
    TablaConsulta = inicio <= SQL.size() ? Trim(SQL.substr(inicio - 1, largo)) : std::string();
  });
  p([&] {
    // Filled by the first load only. Later loads may carry conditions added by F5, and
    // NuevaBusqueda needs the query as it was before them.
    if (SQLOriginal.empty()) SQLOriginal = SQL;
    SQLBase = SQL;
  });
  p([&] {
    db = UsarUDBC ? &gDbDllSat() : &gDbDll();
    // A separate string goes to the call, so SQL itself stays as it is for later searches.
    std::string sentencia = SQL;
    db->AbrirRecordset(sentencia, rs_, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  });
  p([&] { ListView1.Checkboxes(CheckBoxes); });
  // A query that could not be opened was already reported by AbrirRecordset.
  bool abierto = rs_.State() != ado::adStateClosed;
  if (abierto) p([&] { Encolumnar(); });
  if (abierto) p([&] { Leer(1, 0); });
  p([&] {
    if (OrdenarPorLwv) ListView1.Sorted(true);
  });
  p([&] {
    // Comes after Leer because an incremental search needs rows to look through. It also applies
    // on every reload, after BusquedaServidor has emptied the box.
    if (!Trim(FiltroInicial).empty()) CmbSearch(0).Text(FiltroInicial);
  });
  p([&] {
    // When Leer has given the rows to the list, rs_ is already a fresh object here and the list's
    // record set is not touched. When the query returned no rows, Leer left rs_ alone and this
    // step closes it.
    if (db) db->CierraRecordset(rs_);
    rs_ = ado::Recordset();
  });
  p([&] { LeerAnchosColumnas(); });
  p([&] { CalcularAncho(); });
  p([&] { ui::PreparaFormulario(*this, false); });
}

// Works out each column's width as a number of "X" characters, and gives each field a search box
// whose tab position follows the previous one, so Tab walks the boxes in column order.
void Lib_FrmCons3::Encolumnar() {
  try {
    ListView1.ColumnHeaders.Clear();
    int t = CmbSearch(0).TabIndex();
    ado::Fields& campos = rs_.GetFields();
    bool articulos = ContieneSinCaso(SQL, "V_MA_ARTICULOS") || ContieneSinCaso(SQL, "STK_MA_ARTICULOS");
    bool diez = IgualSinCaso(ValoresDefault, "@10");
    for (long b = 0; b < campos.Count(); ++b) {
      ado::Field& f = campos[b];
      long n = f.DefinedSize();
      // These types get a fixed width of 12 characters in place of their defined size.
      if (f.Type() == ado::adCurrency || f.Type() == ado::adNumeric) n = 12;
      if (b > 0) {
        if (!CmbSearch.Existe(static_cast<int>(b))) CmbSearch.Load(static_cast<int>(b));
        CmbSearch(static_cast<int>(b)).TabIndex(t + 1);
        ++t;
      }
      ui::ComboBox& caja = CmbSearch(static_cast<int>(b));
      // Every lookup opens a new dialog: the next one takes these boxes instead of making them.
      caja.Reutilizable(true);
      // The tag keeps the real field name for the server condition, since the visible header may
      // be replaced below.
      caja.Tag(f.Name());
      caja.Visible(true);
      // The cap comes before the "@10" widening, so a 200-character field counts as 60, or as 70
      // with "@10". Article queries do not take the widening.
      if (n >= 60) n = 60;
      std::string encabezado = f.Name();
      if (articulos) {
        std::string nombre = TextoMayusculas(f.Name());
        // PRECIO1 to PRECIO8 show the configured price class name, so PRECIO3 takes the setting
        // NOM_PCLASE3. IndiceColumna compares headers, so it finds such a column by the configured
        // name.
        if (nombre.size() == 7 && nombre.compare(0, 6, "PRECIO") == 0 && nombre[6] >= '1' && nombre[6] <= '8')
          encabezado = Cfg(std::string("NOM_PCLASE") + nombre[6]);
      } else if (diez) {
        n += 10;
      }
      // A negative size would turn into a huge string length in the conversion to size_t below.
      if (n < 0) n = 0;
      ui::ColumnHeader& columna =
          ListView1.ColumnHeaders.Add(-1, "", encabezado, TextWidth(std::string(static_cast<size_t>(n), 'X')));
      // A short field's column is still as wide as its header.
      columna.Width(std::max(columna.Width(), columna.AnchoEncabezado()));
    }
  } catch (const Error& e) {
    MsgBox(e.Description, vb::OKOnly);
  }
}

void Lib_FrmCons3::Leer(long Cdesde, int Cuantas) {
  (void)Cdesde;
  (void)Cuantas;
  // Both flags set means there are no rows. rs_ stays with the form, and Cargar closes it.
  if (rs_.Bof() && rs_.Eof()) return;
  ado::Fields& campos = rs_.GetFields();
  // Multi-selection: the rows whose returned field ValoresDefault contains are ticked.
  std::vector<int> marcadas;
  // Looked up among the record set's fields, not the headers; -1 skips the ticking pass
  // altogether.
  const long devuelto = CheckBoxes ? campos.Indice(CampoDevuelto) : -1;
  Pasos p([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "FORM_LOAD"); });
  if (devuelto >= 0) {
    const std::string defecto = TextoMayusculas(ValoresDefault);
    // Row numbers count from 0 here and follow the record set's order. Both texts are upper-cased,
    // so letter case does not matter, and null values are not ticked. With ValoresDefault
    // "A10,B20" the row holding "b20" is ticked.
    for (int fila = 0; !rs_.Eof(); ++fila) {
      p([&] {
        const Variant v = campos[devuelto].Value();
        if (!v.IsNull() && defecto.find(TextoMayusculas(Trim(v.Texto()))) != std::string::npos)
          marcadas.push_back(fila);
      });
      // Advancing is a step of its own, so a row whose value cannot be read is still passed.
      // Inside the step above, a failure would leave the loop on the same row.
      p([this] { rs_.MoveNext(); });
      if (p.Salio()) return;
    }
  }
  // Stock colours: each level's colour, read once; a blank or unreadable one paints nothing.
  long punto = -1, stock = -1;
  FilasConsulta::Tintas tintas;
  if (IgualSinCaso(MuestraStock, "SI") && EsConsultaArticulos) {
    punto = campos.Indice("PUNTOPEDIDO");
    stock = campos.Indice("Stock");
    const Variant* niveles[] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
    for (size_t n = 0; n < tintas.size(); ++n) {
      const Variant& v = *niveles[n];
      if (v.EsTexto() && Trim(v.str()).empty()) continue;
      IgnorandoFallo([&] { tintas[n] = v.ToLong(); });
    }
  }
  // The list shows the record set's rows; the record set is the list's from here on.
  p([&] {
    ListView1.ListItems.Origen(std::make_unique<FilasConsulta>(rs_, punto, stock, tintas), marcadas);
    // Lets go of the form's record set, so that the closing step in Cargar does not reach the one
    // the list is now showing.
    rs_ = ado::Recordset();
  });
}

// ---- Widths and layout ----

void Lib_FrmCons3::LeerAnchosColumnas() {
  // The stock view takes the article view's name even without a width file, so that Nuevo
  // opens the articles program for it in every case.
  TablaConsulta = TablaAnchos(TablaConsulta);
  // The kes:: qualifier is needed because the member function of the same name hides the free one.
  // The callback's i counts from 0, like the search boxes, while headers count from 1.
  kes::LeerAnchosColumnas(programa::Carpeta(), TablaConsulta, ListView1.ColumnHeaders.Count(),
                          [this](int i, float w) {
                            ui::ColumnHeader& c = ListView1.ColumnHeaders(i + 1);
                            c.Width(Redondeo(w));
                            if (CmbSearch.Existe(i)) CmbSearch(i).Move(c.Left(), std::nullopt, Redondeo(w));
                          });
}

// Saves under the name that LeerAnchosColumnas left in TablaConsulta, so the next load of the same
// table looks under the same name.
void Lib_FrmCons3::GrabarAnchosColumnas() {
  if (!GrabarCfg) return;
  std::vector<float> anchos;
  for (int i = 1; i <= ListView1.ColumnHeaders.Count(); ++i)
    anchos.push_back(static_cast<float>(ListView1.ColumnHeaders(i).Width()));
  kes::GrabarAnchosColumnas(programa::Carpeta(), TablaConsulta, anchos);
}

// Adds up the column widths and sizes everything from the total. With columns adding up to 10001,
// list and container are 10361 wide, the scroll maximum is (10361 + 480) * 0.6 cut to 6504, and
// the window is 10641 wide if the screen has room.
void Lib_FrmCons3::CalcularAncho() {
  double w = 0;
  for (int i = 1; i <= ListView1.ColumnHeaders.Count(); ++i) {
    ui::ColumnHeader& c = ListView1.ColumnHeaders(i);
    // Each box is 50 narrower than its column, and never below zero for a column dragged almost
    // shut.
    if (CmbSearch.Existe(i - 1)) CmbSearch(i - 1).Move(c.Left(), std::nullopt, std::max(0, c.Width() - 50));
    w += c.Width();
  }
  ListView1.Width(Redondeo(w + 360));
  picFields.Width(Redondeo(w) + 360);
  HScroll1.Width(Redondeo(w));
  if (picFields.Width() > 32700)
    HScroll1.Max(32700);
  else
    HScroll1.Max(static_cast<int>((picFields.Width() + 480) * 0.6));
  if (ListView1.Width() + 360 >= ui::Screen.Width())
    Width(ui::Screen.Width() - 480);
  else
    Width(ListView1.Width() + 280);
}

// Failing steps are skipped, so a window too small for one control does not stop the others from
// being placed. The order matters: the heights of the list and the position of the scroll bar
// derive from picFields, and the buttons derive from Frame1, so the containers are sized first.
void Lib_FrmCons3::Form_Resize() {
  Pasos p(Pasos::Saltar);
  p([&] { picFields.Height(Height() - Frame1.Height() - 480); });
  p([&] { ListView1.Height(picFields.Height() - Frame1.Height() - 600); });
  p([&] { picFields.Width(Width() - 120); });
  p([&] { ListView1.Width(picFields.Width() - 20); });
  p([&] { Frame1.Top(Height() - Frame1.Height() - 520); });
  p([&] { HScroll1.Top(picFields.Height() - HScroll1.Height() - 120); });
  p([&] { HScroll1.Width(Width() - 120); });
  p([&] { Frame1.Left(0); });
  p([&] { Frame1.Width(Width()); });
  p([&] { CmdAceptar.Left(Frame1.Left() + 100); });
  p([&] { CmdCancelar.Left((Frame1.Width() - CmdCancelar.Width()) / 2); });
  p([&] { CmdNueva.Left(Frame1.Width() - (CmdCancelar.Width() + 150)); });
  p([&] {
    // Leaves only this step; Label1 is still resized afterwards. What follows is the two-button
    // layout for callers that hide CmdNueva.
    if (CmdNueva.Visible()) return;
    // With both buttons 1695 wide they need 1695 + 1695 + 400 = 3790. In a frame of 3600 each is
    // cut to 847 and Cancelar moves to the right edge; in a wider frame Cancelar takes the place
    // of CmdNueva.
    if (CmdAceptar.Width() + CmdCancelar.Width() + 400 > Frame1.Width()) {
      CmdAceptar.Width(CmdAceptar.Width() / 2);
      CmdCancelar.Width(CmdAceptar.Width());
      CmdAceptar.Left(Frame1.Left() + 100);
      CmdCancelar.Left(Frame1.Width() - (CmdCancelar.Width() + 150));
      CmdNueva.Left(CmdCancelar.Left());
    } else {
      CmdCancelar.Left(CmdNueva.Left());
    }
  });
  p([&] { Label1.Width(ListView1.Width() - CmdNuevo.Width()); });
}

void Lib_FrmCons3::Form_Unload(int& Cancel) {
  (void)Cancel;
  UsarUDBC = false;
  // Two separate try blocks, so that a failure to save the widths does not keep the list from
  // being emptied.
  try {
    GrabarAnchosColumnas();
  } catch (const Error& e) {
    MsgBox(e.Description, vb::Critical, "Aviso al Operador");
  }
  try {
    ListView1.ListItems.Clear();
  } catch (const Error& e) {
    MsgBox(e.Description, vb::Critical, "Aviso al Operador");
  }
}

// ---- Public lookups in the list ----

int Lib_FrmCons3::IndiceColumna(const std::string& Columna) {
  int encontrada = 0;
  IgnorandoFallo([&] {
    std::string buscada = Trim(Columna);
    for (int i = 1; i <= ListView1.ColumnHeaders.Count() && !encontrada; ++i)
      if (IgualSinCaso(Trim(ListView1.ColumnHeaders(i).Text()), buscada)) encontrada = i;
  });
  return encontrada;
}

// Scans the rows from the top and compares only as many characters as QueValor has, so "ca" finds
// "Casa". An empty QueValor matches the first row. Clave counts from 0 and negative values mean
// the first column.
long Lib_FrmCons3::Busqueda(long Clave, const std::string& QueValor) {
  long encontrada = 0;
  IgnorandoFallo([&] {
    std::string valor = Trim(QueValor);
    const int columna = Clave <= 0 ? 0 : static_cast<int>(Clave);
    for (int i = 1; i <= ListView1.ListItems.Count() && !encontrada; ++i) {
      std::string celda = Trim(ListView1.ListItems.Texto(i, columna));
      if (IgualSinCaso(celda.substr(0, valor.size()), valor)) encontrada = i;
    }
  });
  return encontrada;
}

std::string Lib_FrmCons3::Celda(const ui::ListItem& item, int columna) const {
  // The first column is the item's own text and the others are subitems counted from 1, so column
  // 3 is subitem 2.
  if (columna == 1) return item.Text();
  if (columna > 1) return item.SubItems(columna - 1);
  return {};
}

// ---- Searches ----

void Lib_FrmCons3::BusquedaIncremental(int Index) {
  IgnorandoFallo([&] {
    long fila = Busqueda(Index, Trim(CmbSearch(Index).Text()));
    // Without a match the current selection stays where it was.
    if (fila > 0) {
      ui::ListItem& item = ListView1.ListItems(static_cast<int>(fila));
      item.Selected(true);
      ListView1.SelectedItem(&item);
      item.EnsureVisible();
    }
  });
}

// Splits SQL into a base and a trailing clause, puts a condition on the chosen field between them
// and reloads. "select * from V_TA_RUBROS order by Descripcion" with "pan" in the Descripcion box
// gains "where Descripcion like" and the quoted pattern pan% before the "order by". Since the
// result becomes the new SQL, repeated searches narrow each other until NuevaBusqueda.
void Lib_FrmCons3::BusquedaServidor(int Index) {
  Pasos p(Pasos::Saltar);
  std::string condicion;
  p([&] { SQLOrden.clear(); });
  p([&] {
    if (ContieneSinCaso(SQL, "order")) {
      size_t q = InStr(1, SQL, "order by");
      if (q > 0) {
        SQLOrden = SQL.substr(q - 1);
        SQLBase = SQL.substr(0, q - 1);
      }
    }
  });
  p([&] {
    // Runs after the "order by" split and overrides it. "group by" stands before "order by" in a
    // query, so cutting there moves both clauses to the tail and the condition lands ahead of
    // them.
    size_t q = InStr(1, SQL, "group by");
    if (q > 0) {
      SQLOrden = SQL.substr(q - 1);
      SQLBase = SQL.substr(0, q - 1);
    }
  });
  p([&] {
    std::string prefijo;
    // Qualifies the field with the article view named in the query. If both views appear, the
    // second test wins and v_ma_articulos is used.
    if (ContieneSinCaso(SQLBase, "stk_ma_articulos.")) prefijo = "stk_ma_articulos.";
    if (ContieneSinCaso(SQLBase, "v_ma_articulos.")) prefijo = "v_ma_articulos.";
    ui::ComboBox& caja = CmbSearch(Index);
    const std::string& columna = caja.Tag();
    UtilesComunes& u = gUtilesComunes();
    std::string texto = caja.Text();
    if (CfgUsaConsultaLIKE) {
      // Blanks become wildcards, so "pan int" searches for %pan%int%, both words in that order
      // anywhere in the field.
      texto = u.Reemplaza(texto, " ", "%");
      condicion = prefijo + columna + " like " + Entrecomillar("%" + texto + "%") + " ";
    } else {
      // Here the user places the wildcard: "pan" searches for pan%, while "*pan" becomes %pan% and
      // matches anywhere.
      texto = u.Reemplaza(texto, "*", "%");
      caja.Text(texto);
      condicion = prefijo + columna + " like " + Entrecomillar(texto + "%") + " ";
    }
  });
  p([&] {
    if (ContieneSinCaso(SQL, "where"))
      SQL = SQLBase + " and " + condicion + SQLOrden;
    else
      SQL = SQLBase + " where " + condicion + SQLOrden;
  });
  p([&] { CmbSearch(Index).Text(""); });
  p([&] { SQLBase = SQL; });
  p([&] { Cargar(); });
}

void Lib_FrmCons3::NuevaBusqueda() {
  Pasos p(Pasos::Saltar);
  p([&] { SQL = SQLOriginal; });
  p([&] { Cargar(); });
  p([&] { CmbSearch(0).SetFocus(); });
}

// ---- Keys ----

void Lib_FrmCons3::ListView1_KeyDown(int& KeyCode, int Shift) {
  // Left unhandled so that the list itself can tick the row; without check boxes the space goes on
  // to the search text.
  if (KeyCode == ui::vbKeySpace && CheckBoxes) return;
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    Aceptar();
    return;
  }
  if (KeyCode == ui::vbKeyInsert || KeyCode == ui::vbKeyDelete) {
    // Insert counts with Shift or with no modifier, Delete only with no modifier. Other
    // combinations fall through and end at the plain return below.
    bool conShift = KeyCode == ui::vbKeyInsert && Shift == ui::vbShiftMask;
    if (UsaCantidades && (Shift == 0 || conShift)) {
      Pasos p([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "ListView1_KeyDown"); });
      p([&] { TeclaCantidad(KeyCode, Shift); });
      KeyCode = 0;
      return;
    }
  }
  // Type-ahead: the key continues the incremental search in the last search box.
  std::string agregado;
  bool borrar = false;
  // The virtual key codes of letters and digits equal their ASCII codes, so the cast gives the
  // character. Keypad digits have codes of their own and are shifted to '0' through '9'.
  if ((KeyCode >= ui::vbKeyA && KeyCode <= ui::vbKeyA + 25) || (KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKey0 + 9))
    agregado = std::string(1, static_cast<char>(KeyCode));
  else if (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyNumpad0 + 9)
    agregado = std::string(1, static_cast<char>('0' + KeyCode - ui::vbKeyNumpad0));
  else if (KeyCode == ui::vbKeySpace)
    agregado = " ";
  else if (KeyCode == ui::vbKeyBack)
    borrar = true;
  else
    return;
  KeyCode = 0;
  IgnorandoFallo([&] {
    ui::ComboBox& caja = CmbSearch(IndiceBuscador);
    std::string texto = caja.Text();
    if (borrar) {
      if (texto.empty()) return;
      // Steps back over UTF-8 continuation bytes, whose top bits are 10, so that a whole character
      // goes: "ñ" is two bytes and both are removed.
      size_t fin = texto.size() - 1;
      while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
      texto.erase(fin);
    } else {
      texto += agregado;
    }
    caja.SetFocus();
    caja.Text(texto);
    caja.SelStart(static_cast<int>(texto.size()));
  });
}

// Shift+Insert asks for a quantity, Insert adds one and Delete takes one away. Asked quantities
// are written with two decimals, the other results with one. A missing column or selection is
// thrown as an error, which the handler in ListView1_KeyDown receives.
void Lib_FrmCons3::TeclaCantidad(int KeyCode, int Shift) {
  int c = IndiceColumna(kCantidad);
  ui::ListItem* item = ListView1.SelectedItem();
  if (c == 0) throw Error(35600, "La consulta no tiene la columna " + std::string(kCantidad));
  if (!item) throw Error(91, "No hay una fila seleccionada");
  auto poner = [&](const std::string& t) {
    if (c == 1)
      item->Text(t);
    else
      item->SubItems(c - 1, t);
  };
  std::string celda = Celda(*item, c);
  if (KeyCode == ui::vbKeyInsert && Shift == ui::vbShiftMask) {
    std::string r = InputBox("Ingrese la Cantidad del Articulo...", "Carga de Datos", celda);
    double q = 0;
    if (NumeroInicial(r) != 0) {  // "0,5" is half a unit, not zero
      try {
        // The full conversion gets the first try; if it rejects the text, the leading number is
        // used instead.
        q = gUtilesComunes().TextoADoble(Trim(r));
      } catch (const Error&) {
        q = NumeroInicial(r);
      }
    }
    poner(FormatoCantidad(q, 2));
    item->Checked(true);
  } else if (KeyCode == ui::vbKeyInsert) {
    poner(FormatoCantidad(NumeroInicial(celda) + 1, 1));
    item->Checked(true);
  } else {
    std::string nuevo = FormatoCantidad(NumeroInicial(celda) - 1, 1);
    poner(nuevo);
    // Tests the text just written, so the rounded value decides: from "1.0" the result is "0.0",
    // and the row is unticked and set to zero. Quantities therefore never go below zero through
    // this key.
    if (NumeroInicial(nuevo) <= 0) {
      item->Checked(false);
      poner("0.00");  // written as is, whatever the regional separator
    }
  }
}

void Lib_FrmCons3::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyF12 && EsConsultaArticulos) {
    KeyCode = 0;
    InformarFaltante();
  }
}

void Lib_FrmCons3::OrdenarColumna(int columna) {
  Pasos p(Pasos::Saltar);
  p([&] { ListView1.Sorted(true); });
  // SortKey counts columns from 0, the header index from 1. The direction then flips on every
  // click, whichever column was clicked before.
  p([&] { ListView1.SortKey(columna - 1); });
  p([&] { ListView1.SortOrder(ListView1.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending); });
}

// Inverts every row's tick, so rows already ticked become unticked.
void Lib_FrmCons3::Marcar() {
  for (int i = 1; i <= ListView1.ListItems.Count(); ++i) {
    ui::ListItem& item = ListView1.ListItems(i);
    item.Checked(!item.Checked());
  }
}

// Needs a selected row and the user's consent. Code and description are read by header name, and a
// column the query lacks gives an empty text. The insert goes through gDbDll even when the query
// itself ran on the other connection.
void Lib_FrmCons3::InformarFaltante() {
  ui::ListItem* item = ListView1.SelectedItem();
  if (!item) return;
  std::string codigo = Celda(*item, IndiceColumna("idarticulo"));
  std::string descripcion = Celda(*item, IndiceColumna("Descripcion"));
  int r = MsgBox("Desea informar el articulo " + Trim(codigo) + " " + Trim(descripcion) + "\r\n" +
                     "como un faltante de stock?",
                 vb::YesNo + vb::Question, "Atención!");
  if (r != vb::Yes) return;
  DB_Dll& db = gDbDll();
  // FechaHora is a DATETIME column: the moment goes as an ISO text, whatever the regional format.
  std::string sql = "INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES (" +
                    Entrecomillar(Fecha::Ahora().Iso()) + ", " + Entrecomillar(gUtilesComunes().RellenaCodigo(codigo, 25)) + ", " +
                    Entrecomillar(Trim(descripcion)) + ", " + Entrecomillar(db.gUsuario) + ")";
  db.EjecutaConsultaSQL(sql);
}

// Chooses the program from the table name taken from the query. Unlisted tables open the catalogue
// program with the table name as argument; the empty branch below keeps that default too. Clients
// and suppliers share one program, told apart by "1" and "0".
void Lib_FrmCons3::AbrirMantenimiento() {
  IgnorandoFallo([&] {
    std::string t = Trim(TablaConsulta);
    std::string programa = "SHELL:V_TA_CATALOGOS", extra = TablaConsulta;
    auto es = [&](const char* n) { return IgualSinCaso(t, n); };
    if (es("V_TA_RUBROS") || es("V_TA_UNIDAD")) {
    } else if (es("VT_CLIENTES")) {
      programa = "SHELL:V_MA_PARROQUIANOS";
      extra = "1";
    } else if (es("VT_PROVEEDORES")) {
      programa = "SHELL:V_MA_PARROQUIANOS";
      extra = "0";
    } else if (es("V_TA_Tecnicos")) {
      programa = "SHELL:V_TA_Tecnicos";
      extra.clear();
    } else if (es("V_TA_VENDEDORES")) {
      programa = "SHELL:V_TA_VENDEDORES";
      extra.clear();
    } else if (es("V_MA_ARTICULOS") || es("VT_MA_ARTICULOS")) {
      programa = "SHELL:V_MA_ARTICULOS";
      extra.clear();
    }
    DB_Dll& db = gDbDll();
    long pid = 0;
    MenuExes(programa, extra, pid, ConexionLanzamiento{db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord},
             Pasos::Saltar);
  });
}

// ---- Endings ----

void Lib_FrmCons3::Aceptar() {
  Pasos p([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "CmdAceptar_Click"); });
  int cantidad = 0;
  p([&] { cantidad = IndiceColumna(kCantidad); });
  auto anotar = [&](const ui::ListItem& item) {
    // Adds nothing when the query has no quantity column, so Cantidades then stays empty while
    // Valores is filled.
    if (cantidad > 0 && Cantidades) Cantidades->push_back(NumeroInicial(Celda(item, cantidad)));
  };
  if (CheckBoxes) {
    int c = 0;
    p([&] {
      // With no field named, the first column is the one returned.
      if (CampoDevuelto.empty() && ListView1.ColumnHeaders.Count() > 0)
        CampoDevuelto = ListView1.ColumnHeaders(1).Text();
    });
    p([&] { c = IndiceColumna(CampoDevuelto); });
    p([&] {
      if (!Valores) Valores = NuevaColeccion<std::string>();
      std::string valor;
      for (int i = 1; i <= ListView1.ListItems.Count(); ++i) {
        if (!ListView1.ListItems.Marcado(i)) continue;
        ui::ListItem& item = ListView1.ListItems(i);
        if (c > 0) valor = Celda(item, c);
        Valores->push_back(valor);
        anotar(item);
      }
    });
    if (p.Salio()) return;
    Hide();
    return;
  }
  ui::ListItem* item = ListView1.SelectedItem();
  // Nothing selected: the form closes and ValorDevuelto keeps the value it had.
  if (!item) {
    Hide();
    return;
  }
  std::string ultimo;
  p([&] {
    if (!CmpsDevueltos) return;
    if (!Valores) Valores = NuevaColeccion<std::string>();
    for (const std::string& nombre : *CmpsDevueltos) {
      int c = IndiceColumna(nombre);
      // A name without a column still adds an entry, repeating the last value found, so Valores
      // keeps one entry per requested name, in the same order.
      if (c > 0) ultimo = Celda(*item, c);
      Valores->push_back(ultimo);
    }
  });
  // Without a usable CampoDevuelto the last of the further columns is the main result; otherwise
  // the value of CampoDevuelto replaces it.
  std::string valor = ultimo;
  p([&] {
    if (!Trim(CampoDevuelto).empty()) {
      int c = IndiceColumna(CampoDevuelto);
      if (c > 0) valor = Celda(*item, c);
    }
  });
  p([&] { anotar(*item); });
  p([&] { ValorDevuelto = valor; });
  if (p.Salio()) return;
  Hide();
}

// A null Valores tells the caller of a cancelled dialog, whereas accepting with nothing ticked
// leaves an empty collection.
void Lib_FrmCons3::Cancelar() {
  Pasos p(Pasos::Saltar);
  p([&] { ValorDevuelto = std::string(); });
  p([&] {
    CmpsDevueltos = nullptr;
    Valores = nullptr;
  });
  p([&] { Hide(); });
}

}  // namespace kes
