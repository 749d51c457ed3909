// The freight-tariff cost recalculation of the master-tables form. Four passes over the
// tariff's articles compute the new insurance, freight, supplier discounts and cost, each pass
// seeing what the passes before it computed. Nothing is written while they run: then every
// article's statements are stored in one transaction with no box inside it, and what failed or
// was left out is reported after it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/ado/ado.h"
#include "common/fecha.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/formulario.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/escritura_pase.h"
#include "startup/dll_display.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

// After the operator agrees, one Recalculo object carries the whole run for the tariff on the
// form. Recorrer walks the rows for Seguro, Flete, Descuentos and Costos, which must run in that
// order because Costos prefers the figures the first three left in cambios_ to the stored columns.
// Articles with a Null in a needed column go to omitidos_. Escribir turns cambios_ into statements
// for EscribirPase, and the refused ones land in rechazos_. The result boxes come last, once the
// notice is closed and the form released.
constexpr int kLargoTarifa = 4;
constexpr int kPasos = 4;
constexpr int kDecimalesCosto = 3;
constexpr const char* kTitulo = "ATENCIÓN";
constexpr const char* kTituloCartel = "Recalculando Costos";
constexpr const char* kObservaciones = "Variacion del importe de flete";
const Money kUmbralPrecio = Money::Raw(100);  // 0.01
// The new cost has three decimals, so against a stored 91.190 a new 91.209 (0.019 away) is ignored
// and 91.210 (0.020 away) is recorded.
const Money kUmbralCosto = Money::Raw(199);   // 0.0199

constexpr const char* kPregunta =
    "ATENCIÓN: Al modificar el importe de una tarifa de flete se deberán recalcular y actualizar los costos de los "
    "artículos afectados por dicha tarifa.\r\n"
    "Esta operación puede tardar varios minutos\r\n"
    "¿Desea que el sistema recalcule y actualice los costos de los artículos afectados por la tarifa?\r\n"
    "SI = El sistema recalculará y actualizará los costo (recomendado)\r\n"
    "NO = El importe de la tarifa quedará discordante con el aplicado en la formulación de los costos.\r\n"
    "¿Confirma? (El proceso puede tardar varios minutos)";

std::string LineaPaso(int paso) {
  return "Recalculando Costos (Paso " + std::to_string(paso) + " de " + std::to_string(kPasos) + ")";
}

void AbrirCartel() {
  Dll_Display& cartel = gCartel();
  cartel.CartelInicio(kTituloCartel, false);
  bool cancelado = false;
  cartel.CartelMostrar(cancelado, Variant(kTituloCartel), Variant("Este proceso puede tardar varios minutos"),
                       Variant("Espere Por Favor"));
}

// What the passes change on one article; unset: left as stored.
struct Cambios {
  std::string idArticulo;  // as read, leading blanks kept
  std::string nombre;      // trimmed code and description, for the report
  // Set together with costo in step 4 and used only by the price-history row.
  Variant idUnidad;
  std::optional<Money> precio3, precio2, costo;
  // The supplier's first three discounts are kept as a block: a change in one rewrites all three.
  std::optional<std::array<Money, 3>> dtos;
};

// An article a pass left alone, or a statement the database refused.
struct Aviso {
  int paso;
  std::string articulo;
  // Either the column found without a value or the database's message, depending on the list that
  // holds the notice.
  std::string detalle;
};

// The four passes and the write, with the state they share.
class Recalculo {
 public:
  // Keeps a reference to the form's fields, which must outlive the object; Tarifa reads the code
  // from them in each pass.
  explicit Recalculo(const ui::ControlArray<ui::TextBox>& campos) : campos_(campos) {}

  // Insurance is a percentage of precio1: a price of 200 with PorcSeguro 1.5 gives 3.00 for
  // precio3. The condition leaves out rows whose percentage is zero, negative or Null, so their
  // precio3 stays as stored and Costos still adds it.
  bool Seguro() {
    return Recorrer(1, "porcseguro > 0 AND ", [&](ado::Recordset& rs) {
      const Variant precio1 = rs("precio1").Value();
      if (precio1.IsNull()) return Omitir(1, rs, "precio1");
      const Money nuevo = Money::FromDouble(precio1.ToMoney().ToDouble() * rs("PorcSeguro").Value().ToDouble() / 100);
      if (Supera(rs("precio3").Value(), nuevo, kUmbralPrecio)) De(rs).precio3 = nuevo;
    });
  }

  // Freight is the tariff's amount times the article's volume or weight: an amount of 12.50 with 8
  // in Kilos gives 100 for precio2. The amount comes from the database and not from the screen, so
  // the changed tariff must be stored before this runs.
  bool Flete() {
    return Recorrer(2, "", [&](ado::Recordset& rs) {
      // Stays zero when the tariff row is not found; a stored precio2 above the threshold is then
      // replaced by 0.
      Money flete;
      const std::string tarifa = u_.RellenaCodigo(u_.ValorSinNulo(rs("IDTARIFAFLETE").Value()).ToText(), kLargoTarifa);
      if (db_.ExisteEnTabla("V_TA_TARIFAFLETE", tarifa, "IdTARIFAFLETE", &busqueda_, int{ado::adBSTR}, "", true)) {
        const Variant importe = busqueda_("Importe").Value();
        const bool porVolumen = IgualSinCaso(u_.ValorSinNulo(busqueda_("Tipo").Value()).ToText(), "M");
        // Type M, in either case, charges by the m3 column; any other value goes by Kilos.
        const char* cantidad = porVolumen ? "m3" : "Kilos";
        const Variant valor = rs(cantidad).Value();
        if (importe.IsNull()) return Omitir(2, rs, "Importe de la tarifa");
        if (valor.IsNull()) return Omitir(2, rs, cantidad);
        flete = importe.ToMoney() * u_.TextoAMoneda(valor.ToText());
      }
      if (Supera(rs("precio2").Value(), flete, kUmbralPrecio)) De(rs).precio2 = flete;
    });
  }

  // Works on runs of equal accounts: the ORDER BY puts a supplier's articles together, so the
  // supplier's row is looked up when the account changes and its discounts are held in proveedor
  // for the articles that follow.
  bool Descuentos() {
    ui::DoEventsSinEntrada();
    std::string previa;
    bool encontrada = false;
    std::optional<std::array<Money, 3>> proveedor;  // unset: a discount of the row is Null
    return Recorrer(3, "cuentaproveedor IS NOT NULL AND LTRIM(RTRIM(cuentaproveedor)) <> '' AND ",
                    [&](ado::Recordset& rs) {
                      const std::string cuenta = Trim(u_.ValorSinNulo(rs("CuentaProveedor").Value()).ToText());
                      if (!IgualSinCaso(cuenta, previa)) {
                        encontrada = db_.ExisteEnTabla("ma_cuentasadic", cuenta, "codigo", &busqueda_,
                                                       int{ado::adBSTR}, "", true);
                        // Remembered only after the lookup, so one that ends in an exception is
                        // not taken for done.
                        previa = cuenta;
                        proveedor.reset();
                        if (encontrada) proveedor = LeerDescuentos(busqueda_);
                      }
                      // Without the supplier's row every article keeps its own discounts.
                      if (!encontrada) return;
                      if (!proveedor) return Omitir(3, rs, "descuento del proveedor");
                      // A Null in the article's own discounts is no difference, but it is
                      // overwritten when another one differs: 10, 0, Null against the supplier's
                      // 10, 5, 2 records all three, while 10, 5, Null records nothing.
                      bool distinto = false;
                      for (int i = 0; i < 3; ++i) {
                        const Variant propio = rs("Dto" + std::to_string(i + 1)).Value();
                        if (!propio.IsNull() && propio.ToMoney() != (*proveedor)[static_cast<size_t>(i)])
                          distinto = true;
                      }
                      if (distinto) De(rs).dtos = proveedor;
                    },
                    " ORDER BY cuentaproveedor");
  }

  // Builds the cost as a chain: precio1 less taxes, each discount taken off what is left, each
  // surcharge added on the running figure, then freight and insurance. With 100, no taxes,
  // discounts 10 and 5, a surcharge of 2, freight 3 and insurance 1 it goes 90, 85.50, 87.21 and
  // 91.21.
  bool Costos() {
    return Recorrer(4, "", [&](ado::Recordset& rs) {
      // Null when the earlier steps changed nothing on this article. It points into cambios_,
      // which De can reallocate, so everything needed from it is read before De is called.
      Cambios* c = Buscar(rs);
      std::optional<std::array<Money, 3>> dtos;
      if (c && c->dtos) dtos = c->dtos;
      std::string faltante;  // the first column read as Null
      // A figure computed by an earlier step wins over the stored column, which still holds the
      // old value. A Null column yields zero only to let the reading go on; the article is dropped
      // below before that zero is used.
      auto leer = [&](const std::string& columna, const std::optional<Money>& calculado) {
        if (calculado) return *calculado;
        const Variant v = rs(columna).Value();
        if (!v.IsNull()) return v.ToMoney();
        if (faltante.empty()) faltante = columna;
        return Money();
      };
      const Money precio1 = leer("precio1", std::nullopt);
      const Money impuestos = leer("Impuestos", std::nullopt);
      std::array<Money, 9> d;
      for (size_t i = 0; i < d.size(); ++i)
        d[i] = leer("Dto" + std::to_string(i + 1), dtos && i < 3 ? std::optional<Money>((*dtos)[i]) : std::nullopt);
      std::array<Money, 3> r;
      for (size_t i = 0; i < r.size(); ++i) r[i] = leer("Rec" + std::to_string(i + 1), std::nullopt);
      const Money precio2 = leer("precio2", c ? c->precio2 : std::nullopt);
      const Money precio3 = leer("precio3", c ? c->precio3 : std::nullopt);
      // An article left out here gets no new cost, yet what steps 1 to 3 recorded for it is still
      // written.
      if (!faltante.empty()) return Omitir(4, rs, faltante);

      const bool periodo = PeriodoVigente(rs("FhDtoDesde").Value(), rs("FhDtoHasta").Value());
      Money costo = precio1 - impuestos;
      // Captures costo by reference, so each percentage applies to the figure reached so far and
      // not to the starting price.
      auto parte = [&costo](Money porcentaje) { return Money::FromDouble((costo * porcentaje).ToDouble() / 100); };
      for (size_t i = 0; i < d.size(); ++i) {
        // Indices 3 to 5 are Dto4 to Dto6, the discounts that depend on the period.
        if (i >= 3 && i < 6 && !periodo) continue;
        if (d[i] > Money()) costo = costo - parte(d[i]);
      }
      for (const Money& recargo : r)
        if (recargo > Money()) costo = costo + parte(recargo);
      costo = costo + precio2 + precio3;
      // Rounded by formatting to three decimals and reading the text back, so the figure compared
      // is the figure stored.
      const Money nuevo = u_.TextoAMoneda(FmtMoneda(Variant(costo).ToText(), kDecimalesCosto, false));
      if (Supera(rs("COSTO").Value(), nuevo, kUmbralCosto)) {
        Cambios& a = De(rs);
        a.costo = nuevo;
        a.idUnidad = rs("IdUnidad").Value();
      }
    });
  }

  // Stores every change in one transaction. The failures are kept for the report.
  ResultadoPase Escribir() {
    const std::string usuario = Literal(Variant(db_.gUsuario));
    // Taken once, so the history rows of one run carry the same date and time.
    const std::string fechaHora = Literal(Variant(FechaServidor()));
    std::vector<FilaPase> filas;
    for (const Cambios& c : cambios_) {
      std::vector<std::pair<int, std::string>> sentencias;
      const std::string id = Literal(Variant(c.idArticulo));
      // Steps 1 to 3 write the same values to both views. Each statement is tagged with its step,
      // which later decides how a refusal is reported.
      auto ambas = [&](int paso, const std::string& valores) {
        for (const char* vista : {"V_MA_ARTICULOS", "V_MA_PRECIOS"})
          sentencias.emplace_back(paso, std::string("UPDATE ") + vista + " SET " + valores +
                                            ", DESDETRIGGER = 1 WHERE IDARTICULO = " + id);
      };
      if (c.precio3) ambas(1, "precio3 = " + Monto(*c.precio3));
      if (c.precio2) ambas(2, "precio2 = " + Monto(*c.precio2));
      if (c.dtos)
        ambas(3, "dto1 = " + Monto((*c.dtos)[0]) + ", dto2 = " + Monto((*c.dtos)[1]) + ", dto3 = " + Monto((*c.dtos)[2]));
      // The history row goes last, so it is not sent when either view refused the new cost.
      if (c.costo) {
        const std::string costo = Monto(*c.costo);
        sentencias.emplace_back(4, "UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 1, USUARIO = " + usuario +
                                       ", COSTO = " + costo + " WHERE IDARTICULO = " + id);
        sentencias.emplace_back(4, "UPDATE V_MA_PRECIOS SET DESDETRIGGER = 1, COSTO = " + costo +
                                       " WHERE IDARTICULO = " + id);
        sentencias.emplace_back(4, "INSERT INTO V_MV_PRECIOSHIS (FECHAHORA, IDARTICULO, IDUNIDAD, COSTO, USUARIO, "
                                   "OBSERVACIONES) VALUES (" + fechaHora + ", " + id + ", " + Literal(c.idUnidad) +
                                       ", " + costo + ", " + usuario + ", " + Literal(Variant(kObservaciones)) + ")");
      }
      if (sentencias.empty()) continue;
      // The closure owns its statements and a copy of the name, because EscribirPase runs it after
      // this loop's locals are gone.
      filas.push_back({c.nombre, [this, nombre = c.nombre, sentencias = std::move(sentencias)] {
        ado::Errors& errores = db_.gCnn.GetErrors();
        for (const auto& [paso, sql] : sentencias) {
          std::string texto = sql;  // the call rewrites its text
          db_.EjecutaConsultaSQL(texto);
          // A refusal is read from the connection's error collection. It is noted with its step
          // first and then thrown, which leaves the article's remaining statements unsent.
          if (errores.Count() > 0) {
            rechazos_.push_back({paso, nombre, errores[0].Description});
            throw Error(errores[0].Number, errores[0].Description);
          }
        }
      }});
    }
    return EscribirPase(db_, filas);
  }

  const std::vector<Aviso>& Omitidos() const { return omitidos_; }
  const std::vector<Aviso>& Rechazos() const { return rechazos_; }

 private:
  // Walks the articles of the tariff that meet `condicion`: per article a yield, the notice's
  // lines and `cuerpo`; steps 1 to 3 yield again after moving on. False when the operator left
  // the procedure at a failure.
  bool Recorrer(int paso, const std::string& condicion, const std::function<void(ado::Recordset&)>& cuerpo,
                const std::string& orden = "") {
    ado::Recordset rs;
    std::string sql = std::string(paso == kPasos ? "SELECT * FROM V_MA_ARTICULOS" : "SELECT * FROM v_ma_articulos") +
                      " WHERE " + condicion + "IdTarifaFlete = " + Literal(Variant(Tarifa())) + orden;
    db_.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true);
    if (rs.State() != ado::adStateOpen) return true;
    const double filas = rs.RecordCount();
    const std::string linea = LineaPaso(paso);
    for (double posicion = 1; !rs.Eof(); ++posicion) {
      ui::DoEventsSinEntrada();
      bool cancelado = false;
      // Row 3 of 8 gives 37.5 and shows 37 %. An empty set does not enter the loop, so there is no
      // division by zero rows.
      gCartel().CartelMostrar(cancelado, Variant(linea), Variant(Nombre(rs)),
                              Variant(std::to_string(static_cast<long>(std::floor(posicion * 100 / filas))) + " %"));
      // Each article is a step of its own: a failure goes to ManejaError, and the walk ends early
      // only if the operator leaves.
      pasos_([&] { cuerpo(rs); });
      if (pasos_.Salio()) break;
      rs.MoveNext();
      if (paso < kPasos) ui::DoEventsSinEntrada();
    }
    db_.CierraRecordset(rs);
    return !pasos_.Salio();
  }

  // Read from the screen in each pass; the code cannot be edited between passes because the form
  // is disabled during the run.
  std::string Tarifa() const {
    const int campo = ui::gAyudaControles().IndicePorCampo("IdTarifaFlete", campos_);
    return u_.RellenaCodigo(campos_(campo).Text(), kLargoTarifa);
  }

  std::string Nombre(ado::Recordset& rs) const {
    return Trim(rs("IdArticulo").Value().ToText()) + " " + u_.ValorSinNulo(rs("Descripcion").Value()).ToText();
  }

  Cambios* Buscar(ado::Recordset& rs) {
    auto it = indice_.find(rs("IdArticulo").Value().ToText());
    return it == indice_.end() ? nullptr : &cambios_[it->second];
  }

  // Finds or creates the article's entry. The map holds positions because references into the
  // vector are lost when it grows, so use the result before calling De for another article.
  Cambios& De(ado::Recordset& rs) {
    const std::string id = rs("IdArticulo").Value().ToText();
    auto [it, nuevo] = indice_.try_emplace(id, cambios_.size());
    if (nuevo) cambios_.push_back({id, Nombre(rs), Variant(), {}, {}, {}, {}});
    return cambios_[it->second];
  }

  // Leaves the article out of this step only: later passes still visit it, and it may be listed
  // once for each step.
  void Omitir(int paso, ado::Recordset& rs, const std::string& campo) {
    omitidos_.push_back({paso, Nombre(rs), campo + " sin valor"});
  }

  // Whether the stored value differs from the new one by more than the threshold; a Null
  // stored value never does.
  static bool Supera(const Variant& guardado, Money nuevo, Money umbral) {
    if (guardado.IsNull()) return false;
    Money diferencia = guardado.ToMoney() - nuevo;
    if (diferencia < Money()) diferencia = -diferencia;
    return diferencia > umbral;
  }

  static std::optional<std::array<Money, 3>> LeerDescuentos(ado::Recordset& fila) {
    std::array<Money, 3> d;
    for (size_t i = 0; i < d.size(); ++i) {
      const Variant v = fila("Dto" + std::to_string(i + 1)).Value();
      // One Null discount voids the whole set, and Descuentos then reports the supplier's articles
      // as left out.
      if (v.IsNull()) return std::nullopt;
      d[i] = v.ToMoney();
    }
    return d;
  }

  // Dto4 to Dto6 apply within a valid period that includes today, or when both columns hold
  // blank texts.
  static bool PeriodoVigente(const Variant& desde, const Variant& hasta) {
    if (desde.IsNull() || hasta.IsNull()) return false;
    if (IsDate(desde) && IsDate(hasta)) {
      const double d = desde.ToDate().Serial(), h = hasta.ToDate().Serial(), hoy = Fecha::Hoy().Serial();
      // Both ends count, so a period whose last day is today still applies; one that ends before
      // it starts does not.
      return h >= d && d <= hoy && h >= hoy;
    }
    // A date beside a blank text ends up here and fails, so half a period applies nothing.
    return Trim(desde.ToText()).empty() && Trim(hasta.ToText()).empty();
  }

  std::string Literal(const Variant& v) const { return db_.SQLValue(v, "'").ToText(); }
  std::string Monto(Money m) const { return db_.SQLValue(Variant(m), "@").ToText(); }

  const ui::ControlArray<ui::TextBox>& campos_;
  DB_Dll& db_ = gDbDll();
  UtilesComunes& u_ = gUtilesComunes();
  Pasos pasos_{[](const Error& e) { return gUtilesComunes().ManejaError(e); }};
  // Shared by the lookups of steps 2 and 3; Descuentos copies out the discounts it keeps between
  // articles.
  ado::Recordset busqueda_;
  // In the order the articles were first changed, which is also the order of writing.
  std::vector<Cambios> cambios_;
  std::unordered_map<std::string, size_t> indice_;
  std::vector<Aviso> omitidos_, rechazos_;
};

constexpr size_t kLineasInforme = 30;  // articles named per list; the rest are counted

// The lines of a list of notices, the first kLineasInforme of them and how many more.
std::string Lista(const std::vector<const Aviso*>& avisos) {
  std::string lista;
  for (size_t i = 0; i < avisos.size() && i < kLineasInforme; ++i)
    lista += "\r\n" + LineaPaso(avisos[i]->paso) + ": " + avisos[i]->articulo + " (" + avisos[i]->detalle + ")";
  // With 34 notices, 30 are named and this line counts the other 4.
  if (avisos.size() > kLineasInforme) lista += "\r\n... y " + std::to_string(avisos.size() - kLineasInforme) + " más";
  return lista;
}

// One box for the articles left out and the statements of steps 1 to 3 refused.
void InformarOmitidos(const std::vector<Aviso>& omitidos, const std::vector<Aviso>& rechazos) {
  std::vector<const Aviso*> sinValor, refusados;
  for (const Aviso& a : omitidos) sinValor.push_back(&a);
  // Refusals of step 4 are passed over because InformarRechazosCosto shows them.
  for (const Aviso& a : rechazos)
    if (a.paso != kPasos) refusados.push_back(&a);
  std::string texto;
  if (!sinValor.empty()) texto = "Los siguientes artículos no se recalcularon en el paso indicado:" + Lista(sinValor);
  if (!refusados.empty()) {
    if (!texto.empty()) texto += "\r\n\r\n";
    texto += "La base de datos rechazó " + std::to_string(refusados.size()) +
             " actualizaciones; los siguientes artículos no se actualizaron:" + Lista(refusados);
  }
  if (!texto.empty()) MsgBox(texto, vb::OKOnly + vb::Exclamation, kTitulo);
}

// The database's own message for each refused statement of step 4, each text once.
void InformarRechazosCosto(const std::vector<Aviso>& rechazos) {
  // Compared by text: five articles refused with the same message give one box.
  std::vector<std::string> vistos;
  for (const Aviso& a : rechazos) {
    if (a.paso != kPasos || std::find(vistos.begin(), vistos.end(), a.detalle) != vistos.end()) continue;
    vistos.push_back(a.detalle);
    MsgBox(a.detalle, vb::OKOnly, programa::Nombre());
  }
}

}  // namespace

void frmTablas::RecalcularCostosTarifaFlete() {
  if (MsgBox(kPregunta, vb::YesNo + vb::Question + vb::DefaultButton1, kTitulo) != vb::Yes) return;

  // The notice lets user input through while it redraws: the form is held for the whole run.
  struct Retenido {
    frmTablas& forma;
    bool antes;
    // Covers the early returns and exceptions too. The form goes back to the state it had before,
    // which need not be enabled.
    ~Retenido() {
      gCartel().CartelCerrar();
      forma.Enabled(antes);
    }
  } retenido{*this, Enabled()};
  Enabled(false);

  Recalculo r(TxtFields);
  AbrirCartel();
  // Leaving any pass ends the run before Escribir, so none of the figures computed so far are
  // stored.
  if (!r.Seguro() || !r.Flete() || !r.Descuentos()) return;
  gCartel().CartelCerrar();
  AbrirCartel();
  if (!r.Costos()) return;
  const ResultadoPase escrito = r.Escribir();
  // Done here and not left to the destructor, so that the boxes below appear with the notice gone
  // and the form released.
  gCartel().CartelCerrar();
  Enabled(retenido.antes);

  // When the whole write was undone only its reason is shown, and the lists of articles are
  // skipped.
  if (escrito.deshecho) {
    MsgBox("No se actualizó ningún artículo: " + escrito.motivo, vb::OKOnly + vb::Critical, kTitulo);
    return;
  }
  InformarRechazosCosto(r.Rechazos());
  InformarOmitidos(r.Omitidos(), r.Rechazos());
}

}  // namespace kes
