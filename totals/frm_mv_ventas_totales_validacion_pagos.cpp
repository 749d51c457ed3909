// The checks of a payment cell, on the grid's current row: the account (which completes the
// line), the amount (with a card line's voucher data), the bank, the series, the cheque
// number, the clearing term and the due date.
#include <optional>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/fecha.h"
#include "common/texto.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "records/bancos.h"
#include "records/cuentas.h"
#include "startup/servicios_db.h"
#include "totals/frm_cotiz.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/frm_mv_ventas_totales_validacion.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/mod_medios_de_pago_tarjeta.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

constexpr const char* kCR = "\r";
constexpr const char* kRelleno = "1";  // card data nobody gave
// Marks a remarks cell that holds a card surcharge. CompletaTarjeta writes it in front of the
// amount, and ValidaMpImporte looks for it to leave that line's instalments and remarks alone.
constexpr const char* kPrefijoRecargo = "@";
// ValidaMpClearing writes this straight into the cell without passing it through
// EsClearingPermitido, so it has to stay one of kClearings.
constexpr const char* kClearingPorDefecto = "48";
constexpr double kClearings[] = {24, 48, 72, 96, 120, 144, 168};

constexpr const char* kSinMedio = "Debe informar el Medio de Pago";
constexpr const char* kMovimientoIncorrecto = "Tipo de Movimiento Incorrecto!!!";
constexpr const char* kPosiblesValores = "Posibles Valores:";
constexpr const char* kSinCuentas = "No se ha definido las cuentas a utilizar para medios de Pago";
constexpr const char* kNoAutorizado = "No esta Autorizado para utilizar este Medio de Pago";
constexpr const char* kSinCotizacion = "Debe informar la cotización de la moneda";
constexpr const char* kSinImporte = "Debe informar el Importe";
constexpr const char* kImporteNumerico = "Campo Importe: Se requiere un valor numerico";
constexpr const char* kSinBanco = "Codigo de Banco: Se requiere un valor";
constexpr const char* kBancoInexistente = "Codigo de Banco Inexistente!!1";
constexpr const char* kBancoIncorrecto = "El Banco Informado no es correcto!!";
constexpr const char* kSinNumero = "Numero Comprobante: Se requiere un valor";
constexpr const char* kNumeroNumerico = "Numero Comprobante: Se requiere un valor numerico";
constexpr const char* kFueraDeChequera = "El Numero informado no es valido, verifique el control de Chequeras";
constexpr const char* kChequeFirmado = "El Numero de Cheque ya se encuentra registrado";
constexpr const char* kChequeCargado = "El Cheque Informado Ya fue Cargado en la Fila ";
constexpr const char* kChequeInexistente = "El Cheque Informado es Inexistente!!";
constexpr const char* kClearingNumerico = "Campo Clearing: Se requiere un valor numerico";
constexpr const char* kClearingIncorrecto = "Campo Clearing: Valor incorrecto";
constexpr const char* kSinFecha = "Campo Vencimiento: Se requiere una Fecha";
constexpr const char* kFechaAnterior = "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (";

bool Vacio(const std::string& texto) { return Trim(texto).empty(); }

// An amount of a sale may begin with one "-"; whatever follows must be a number with no
// further sign. A purchase's amount is taken as typed.
bool ImporteValido(const std::string& texto, bool proveedores) {
  // On a sale "-150" leaves "150" and passes, while "--150" leaves "-150" and is refused for its
  // second sign, as is "10-5".
  if (proveedores) return ui::EsNumerico(Variant(texto));
  const std::string resto = texto.starts_with('-') ? texto.substr(1) : texto;
  return resto.find('-') == std::string::npos && ui::EsNumerico(Variant(resto));
}

bool EsClearingPermitido(double horas) {
  // Exact comparison of doubles is enough here because the terms are small whole numbers: 48
  // matches, 48.5 does not.
  for (double c : kClearings)
    if (horas == c) return true;
  return false;
}

// The account's card data flag as DatosTabla gives it: asks for the data when false.
bool PideDatos(const std::string& bandera) {
  // Any other text, an empty one included, counts as "do not ask", and the caller then fills the
  // card data with kRelleno.
  for (const char* falso : {"Falso", "False", "0"})
    if (IgualSinCaso(bandera, falso)) return true;
  return false;
}

// The payment accounts, one "code: description" line each, and whether there is any.
struct CuentasMedioPago {
  std::string Lista;
  bool Hay = false;
  CuentasMedioPago() {
    std::string codigos;
    // Hay comes from the returned value, not from Lista; the codes are needed just for the call
    // and are dropped.
    Hay = !ListaCuentasMedioPago(Lista, codigos).empty();
  }
};

std::optional<Fecha> FechaDe(const std::string& texto) {
  // The text is tested first, so Parse sees nothing that IsDate refused; callers get nullopt
  // instead of an error.
  if (!IsDate(Variant(texto))) return std::nullopt;
  return Fecha::Parse(texto);
}

}  // namespace

// The columns of MA_CUENTAS the account case uses, read before its record set is released.
struct FrmMvVentasTotales::CuentaPago {
  std::string Codigo, Descripcion, MedioDePago, TipoVista;
  // Three states matter: ValidaMpCuenta runs CompletaTarjeta when there is a value, true or false,
  // and CompletaTarjeta then looks at the value itself. Null skips the card step.
  std::optional<bool> NoPideDatosTarjeta;  // nullopt: Null
  std::optional<std::string> Moneda;       // nullopt: Null

  // Copies everything out of the current record, so the result stays usable after the record set
  // is closed. Null is tested before each conversion to keep it apart from false and from an empty
  // text.
  static CuentaPago Leer(ado::Recordset& rs) {
    CuentaPago c{TextoDe(rs, "Codigo"), TextoDe(rs, "Descripcion"), TextoDe(rs, "MedioDePago"), TextoDe(rs, "TipoVista"), {}, {}};
    const Variant datos = rs("NoPideDatosTarjeta").Value();
    if (!datos.IsNull()) c.NoPideDatosTarjeta = datos.ToBool();
    const Variant moneda = rs("Moneda").Value();
    if (!moneda.IsNull()) c.Moneda = moneda.ToText();
    return c;
  }
  // No view type and the kind "TJ".
  bool EsTarjeta() const { return Trim(TipoVista).empty() && IgualSinCaso(Trim(MedioDePago), "TJ"); }
};

// Looks the account up, checks that the user may use it, then completes the row in steps that
// build on each other: description and kind, bank or card data, currency. Each step goes through
// v, so a refusal or a "leave" answer stops those after it.
void FrmMvVentasTotales::ValidaMpCuenta(Validacion& v) {
  auto& g = MSFlexGrid2;
  if (v.Texto.empty()) {
    v([&] { v.Rechazar(std::string(kSinMedio) + kCR + CuentasMedioPago().Lista); });
    return;
  }
  // Declared outside the steps because one step opens it, the next reads it and the close below
  // must reach it whatever happened to them.
  ado::Recordset rs;
  bool existe = false;
  v([&] { existe = ExisteRegistro("ma_cuentas", v.Texto, "CodigoOpcional", &rs, 8, "", true); });
  std::optional<CuentaPago> cuenta;
  v([&] {
    if (existe) cuenta = CuentaPago::Leer(rs);
  });
  // Called outside v on purpose: v would skip the close once a step had ended in "leave", and the
  // record set would stay open.
  IgnorandoFallo([&] { gDbDll().CierraRecordset(rs); });
  if (!v.Sigue()) return;
  if (!cuenta) {
    v([&] {
      // With accounts defined the refusal lists them as possible values; with none, it says that
      // the accounts themselves are undefined.
      const CuentasMedioPago cuentas;
      if (cuentas.Hay)
        v.Rechazar(std::string(kMovimientoIncorrecto) + kCR + kCR + kPosiblesValores + kCR + cuentas.Lista);
      else
        v.Rechazar(kSinCuentas);
    });
    return;
  }
  v([&] {
    std::string codigo = v.Texto;  // the check turns its argument into the account's code
    if (!ValidaCuentaUsuario(codigo)) v.Rechazar(kNoAutorizado);
  });
  if (!v.Sigue()) return;

  const long fila = g.Row();
  // While accepting, the row is not rebuilt and no quote is asked for; a card line just gets its
  // blank data filled.
  if (Aceptando) {
    v([&] { RellenaTarjetaAceptando(*cuenta, fila); });
    return;
  }
  // A cancelled quote leaves the line as it was found.
  std::vector<std::string> antes(static_cast<size_t>(g.Cols()));
  // Taken before the first write to the row. TxtAux2 is saved with it because both CompletaTarjeta
  // and CompletaMoneda change it.
  for (long c = 0; c < g.Cols(); ++c) antes[static_cast<size_t>(c)] = g.TextMatrix(fila, c);
  const std::string aux2 = TxtAux2.Text();

  v([&] {
    g.TextMatrix(fila, col::Descripcion, cuenta->Descripcion);
    g.TextMatrix(fila, col::AuxMedioDePago, cuenta->MedioDePago);
  });
  v([&] {
    // The optional is tested for having a value, not for being true: an account storing false
    // still goes through CompletaTarjeta.
    if (IgualSinCaso(Trim(cuenta->TipoVista), "BC"))
      g.TextMatrix(fila, col::CodBanco, BancoDeCuenta(cuenta->Codigo));
    else if (cuenta->EsTarjeta() && cuenta->NoPideDatosTarjeta)
      CompletaTarjeta(*cuenta, fila);
  });
  v([&] {
    // Defaults for an account with no foreign currency. They must come before CompletaMoneda,
    // which overwrites them with the quote it obtains.
    g.TextMatrix(fila, col::Cotizacion, "1");
    g.TextMatrix(fila, col::Moneda, cuenta->Moneda.value_or(""));
  });
  // Starts true so that a skipped or failed step is not taken for a cancelled quote, which would
  // restore the row and replace the outcome with kSinCotizacion.
  bool cotizada = true;
  v([&] { cotizada = CompletaMoneda(*cuenta, fila); });
  if (cotizada) return;
  v([&] {
    // Restoring and refusing share one step: once Rechazar has set Mensaje, a later v(...) would
    // not run and the row would stay half completed.
    for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(fila, c, antes[static_cast<size_t>(c)]);
    TxtAux2.Text(aux2);
    v.Rechazar(kSinCotizacion);
  });
}

void FrmMvVentasTotales::RellenaTarjetaAceptando(const CuentaPago& c, long Fila) {
  auto& g = MSFlexGrid2;
  // The member number alone decides: if it is blank, all four columns get the filler; if it holds
  // anything, the row is left as it is.
  if (!c.EsTarjeta() || !Vacio(g.TextMatrix(Fila, col::SocioNro))) return;
  for (long columna : {col::SocioNro, col::CuponNro, col::Autorizacion, col::Observaciones})
    g.TextMatrix(Fila, columna, kRelleno);
}

// Shows the instalment dialog and writes its outcome to the row. NoPideDatosTarjeta must hold a
// value, since it is dereferenced below; ValidaMpCuenta checks that before calling.
void FrmMvVentasTotales::CompletaTarjeta(const CuentaPago& c, long Fila) {
  auto& g = MSFlexGrid2;
  // Working copies: what the dialog or the filler puts in them reaches the grid only through the
  // two branches below.
  std::string socio = g.TextMatrix(Fila, col::SocioNro), cupon = g.TextMatrix(Fila, col::CuponNro),
              autorizo = g.TextMatrix(Fila, col::Autorizacion);
  // The dialog writes these only when accepted: another line's plan must not carry over.
  CuotasTarjeta = 0;
  ImporteTarjeta = Money();
  RecargoTarjeta = Money();
  Money saldo = Importe(g.TextMatrix(Fila, col::Importe));
  VerCuotas(c.Codigo, CuotasTarjeta, ImporteTarjeta, RecargoTarjeta, saldo, socio, cupon, autorizo);
  // Still zero means no plan was chosen, which counts as a single payment.
  if (CuotasTarjeta == 0) CuotasTarjeta = 1;
  for (std::string* t : {&socio, &cupon, &autorizo})
    if (Vacio(*t)) *t = kRelleno;
  // Here the stored value counts, not its presence. This block goes before the surcharge one,
  // whose "@" remark must replace the filler remark.
  if (*c.NoPideDatosTarjeta) {
    g.TextMatrix(Fila, col::SocioNro, socio);
    g.TextMatrix(Fila, col::CuponNro, cupon);
    g.TextMatrix(Fila, col::Autorizacion, autorizo);
    g.TextMatrix(Fila, col::Observaciones, kRelleno);
  }
  // A surcharge turns the line into the plan's figures. With 3 instalments, a surcharge of 50 and
  // a total of 1050, the remarks hold "@" and the 50, the instalments "3" and the amount the 1050.
  if (RecargoTarjeta > Money()) {
    g.TextMatrix(Fila, col::Observaciones, kPrefijoRecargo + TextoPlano(RecargoTarjeta));
    g.TextMatrix(Fila, col::Cuotas, std::to_string(CuotasTarjeta));
    g.TextMatrix(Fila, col::Importe, TextoPlano(ImporteTarjeta));
    g.TextMatrix(Fila, col::Autorizacion, autorizo);
    g.TextMatrix(Fila, col::SocioNro, socio);
    g.TextMatrix(Fila, col::CuponNro, cupon);
  } else if (Vacio(g.TextMatrix(Fila, col::Importe)) || Importe(g.TextMatrix(Fila, col::Importe)) == Money()) {
    // With no surcharge and a blank or zero amount, the line proposes what is left to collect:
    // debits of 1000 with 400 collected give 600. An amount already entered is kept.
    g.TextMatrix(Fila, col::Importe, TextoPlano(Importe(TxtTot_Debitos->Text()) - Importe(TxtTot_Cobrado->Text())));
  }
  // Done on both paths, so the auxiliary box matches the amount cell even when that cell was not
  // changed.
  TxtAux2.Text(g.TextMatrix(Fila, col::Importe));
}

// Returns false just when the user cancels the quote, which makes ValidaMpCuenta restore the row.
// A Null currency, or one whose number is 1 or less, needs no quote and returns true untouched.
bool FrmMvVentasTotales::CompletaMoneda(const CuentaPago& c, long Fila) {
  if (!c.Moneda || Val(*c.Moneda) <= 1) return true;
  // The dialog works on local values, so nothing reaches the row before the cancel test.
  std::string moneda = *c.Moneda, cotizacion, cantidad, importe, fecha = Fecha::Hoy().TextoLargo();
  bool cancelado = false;
  kes::ModMediosDePago::PideCotizacionMoneda(moneda, cotizacion, cantidad, importe, fecha, cancelado);
  if (cancelado) return false;
  auto& g = MSFlexGrid2;
  g.TextMatrix(Fila, col::Moneda, moneda);
  g.TextMatrix(Fila, col::Cotizacion, cotizacion);
  g.TextMatrix(Fila, col::Importe, importe);
  TxtAux2.Text(importe);
  return true;
}

// Stores the amount, then for a card account gathers the voucher data in local texts, writes them
// back together and finally repaints the totals.
void FrmMvVentasTotales::ValidaMpImporte(Validacion& v) {
  auto& g = MSFlexGrid2;
  if (v.Texto.empty()) return v.Rechazar(kSinImporte);
  if (!ImporteValido(v.Texto, pEsProveedores)) return v.Rechazar(kImporteNumerico);
  const long fila = g.Row();
  v([&] { g.TextMatrix(fila, col::Importe, v.Texto); });
  bool tarjeta = false;
  v([&] {
    std::string descripcion;
    // Aceptando is tested first, so accepting never opens the card dialog from here.
    tarjeta = !Aceptando && EsCuentaTarjeta(g.TextMatrix(fila, col::Cpte), descripcion);
  });
  if (tarjeta) {
    auto& db = gDbDll();
    std::string codigo, descripcion;
    v([&] {
      ado::Recordset rs;
      // The row carries the account's optional code, while the card dialog takes its Codigo and
      // description; both stay empty if no record matches.
      db.AbrirRecordset("SELECT Codigo, Descripcion FROM MA_CUENTAS WHERE CODIGOOPCIONAL = " +
                            db.SQLValue(Trim(g.TextMatrix(fila, col::Cpte))).ToText(),
                        rs);
      if (rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof()) {
        codigo = TextoDe(rs, "Codigo");
        descripcion = TextoDe(rs, "Descripcion");
      }
      db.CierraRecordset(rs);
    });
    // Member number, coupon, instalments, authorisation, remarks.
    constexpr long kDatos[] = {col::SocioNro, col::CuponNro, col::Cuotas, col::Autorizacion, col::Observaciones};
    // d[i] belongs to column kDatos[i]; the references below give names to the positions, so the
    // two orders must change together.
    std::string d[5];
    v([&] {
      for (size_t i = 0; i < 5; ++i) d[i] = Trim(g.TextMatrix(fila, kDatos[i]));
    });
    std::string& socio = d[0];
    std::string& cupon = d[1];
    std::string& cuotas = d[2];
    std::string& autorizo = d[3];
    std::string& notas = d[4];
    std::string bandera;
    v([&] {
      bandera = db.DatosTabla("MA_CUENTAS", g.TextMatrix(fila, col::Cpte), "NoPideDatosTarjeta", "CodigoOpcional", 8,
                              "", true, false)
                    .ToText();
    });
    v([&] {
      // A surcharge line had its data set by CompletaTarjeta, so it is not asked again and keeps
      // its instalments: "3" stays "3", whereas without "@" an account that does not ask gets "1".
      const bool recargo = g.TextMatrix(fila, col::Observaciones).starts_with(kPrefijoRecargo);
      if (PideDatos(bandera)) {
        if (!recargo) ModMediosDePago::PideDatosTarjetaCredito(codigo, descripcion, socio, cupon, cuotas, autorizo, notas);
        return;
      }
      for (std::string* t : {&socio, &cupon, &autorizo})
        if (t->empty()) *t = kRelleno;
      if (recargo) return;
      cuotas = kRelleno;
      if (notas.empty()) notas = kRelleno;
    });
    v([&] {
      for (size_t i = 0; i < 5; ++i) g.TextMatrix(fila, kDatos[i], Trim(d[i]));
    });
  }
  // Outside the card block because any accepted amount changes the totals.
  v([&] { PintarImportes(); });
}

// Returns true for every empty text, so the caller stops there, but refuses it just on a cheque
// account. On other accounts the empty cell is accepted.
bool FrmMvVentasTotales::VacioEnCheque(Validacion& v, const char* Mensaje) {
  if (!v.Texto.empty()) return false;
  v([&] {
    std::string descripcion;
    if (EsCuentaCheque(Trim(MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), col::Cpte)), descripcion)) v.Rechazar(Mensaje);
  });
  return true;
}

void FrmMvVentasTotales::ValidaMpBanco(Validacion& v) {
  auto& g = MSFlexGrid2;
  const long fila = g.Row();
  const std::string cuenta = Trim(g.TextMatrix(fila, col::Cpte));
  if (VacioEnCheque(v, kSinBanco)) return;
  // The name is written before it is checked: an unknown bank leaves it empty.
  v([&] {
    g.TextMatrix(fila, col::Banco,
                 gDbDll().DatosTabla("V_TA_BANCOS", v.Texto, "DESCRIPCION", "IDBANCO", 8, "", true, false).ToText());
  });
  // Reads the cell back rather than the query result, so a name made of blanks also counts as an
  // unknown bank.
  v([&] {
    if (Vacio(g.TextMatrix(fila, col::Banco))) v.Rechazar(kBancoInexistente);
  });
  // A sale needs nothing beyond a known bank; a purchase paid from a bank account must also have
  // that bank's own account in MA_CUENTAS.
  if (!pEsProveedores) return;
  v([&] {
    std::string codigo, descripcion;
    if (EsCuentaBancaria(cuenta, codigo, descripcion) &&
        !ExisteRegistro("MA_CUENTAS", CuentaDeBanco(v.Texto, false, false), "Codigo", nullptr, 8, "", true))
      v.Rechazar(kBancoIncorrecto);
  });
}

// Any series is accepted here; it is checked later as part of the cheque key built in
// ValidaMpComprobante.
void FrmMvVentasTotales::ValidaMpSerie(Validacion&) {}

// A sale is checked for a numeric value and no more. A purchase goes on by the account's kind:
// cheques of a "BC" account go to ValidaChequePropio, the others must be found in the portfolio.
void FrmMvVentasTotales::ValidaMpComprobante(Validacion& v) {
  auto& g = MSFlexGrid2;
  const long fila = g.Row();
  const std::string cuenta = Trim(g.TextMatrix(fila, col::Cpte));
  if (VacioEnCheque(v, kSinNumero)) return;
  if (!ui::EsNumerico(Variant(v.Texto))) return v.Rechazar(kNumeroNumerico);
  if (!pEsProveedores) return;
  std::string medio, vista;
  bool existe = false;
  v([&] {
    ado::Recordset rs;
    existe = ExisteRegistro("ma_cuentas", cuenta, "CodigoOpcional", &rs, 8, "", true);
    if (existe) {
      // Copied out now because the record set is closed at the end of this step and the kinds are
      // compared after it.
      medio = Trim(TextoDe(rs, "MedioDePago"));
      vista = Trim(TextoDe(rs, "TipoVista"));
    }
    gDbDll().CierraRecordset(rs);
  });
  // Kinds compared trimmed, as the kind tests compare them: a kind stored with blanks is still
  // a cheque whose number must be checked.
  if (!v.Sigue() || !existe || !(IgualSinCaso(medio, "CH") || IgualSinCaso(medio, "DB"))) return;
  // The portfolio and the signed cheques know a cheque as "series-number".
  const std::string clave = Trim(g.TextMatrix(fila, col::Serie)) + "-" + v.Texto;
  // The key for series "A" and number "123" is "A-123"; with a blank series it is "-123", the dash
  // staying in place.
  if (IgualSinCaso(vista, "BC")) return ValidaChequePropio(v, clave);
  v([&] {
    std::string banco = Trim(g.TextMatrix(fila, col::CodBanco)), cheque = clave;
    ado::Recordset rs;
    // The answer is kept so that the record set is closed before either way out, and the cheque is
    // added only once it was found.
    const bool enCartera = BuscaChequeEnCartera(banco, cheque, rs, Money());
    gDbDll().CierraRecordset(rs);
    if (!enCartera) return v.Rechazar(kChequeInexistente);
    AgregaCheque(banco, cheque);
  });
}

// Three checks in order: the number against the chequebook, the key against the signed cheques,
// and the key against the other payment rows. The first refusal stops the rest, so its message is
// the one shown.
void FrmMvVentasTotales::ValidaChequePropio(Validacion& v, const std::string& Clave) {
  auto& g = MSFlexGrid2;
  const long fila = g.Row();
  const std::string banco = g.TextMatrix(fila, col::CodBanco);
  v([&] {
    // The chequebook check takes series and number apart, so it uses the typed number, not Clave.
    if (!ValidaChequera(banco, g.TextMatrix(fila, col::Serie), gUtilesComunes().TextoADoble(v.Texto), true))
      v.Rechazar(kFueraDeChequera);
  });
  v([&] {
    if (ExisteChequeFirmado(CuentaDeBanco(banco, true, false), Clave)) v.Rechazar(kChequeFirmado);
  });
  v([&] {
    std::string cuenta = Trim(g.TextMatrix(fila, col::Cpte)), codBanco = Trim(banco), cheque = Clave;
    // Receives the row that already holds the cheque, which ends the message: 3 gives "... en la
    // Fila 3".
    long enFila = 0;
    if (PagoCpteMPDuplicado(cuenta, codBanco, cheque, enFila)) v.Rechazar(kChequeCargado + std::to_string(enFila));
  });
}

void FrmMvVentasTotales::ValidaMpClearing(Validacion& v) {
  auto& g = MSFlexGrid2;
  const long fila = g.Row();
  if (v.Texto.empty()) {
    v([&] {
      // An empty term is accepted as it is when the row has no bank code; with one, the default
      // goes to both the cell and the control so they agree.
      if (Vacio(g.TextMatrix(fila, col::CodBanco))) return;
      g.TextMatrix(fila, col::Clearing, kClearingPorDefecto);
      v.Control.Text(kClearingPorDefecto);
    });
    return;
  }
  if (!ui::EsNumerico(Variant(v.Texto))) return v.Rechazar(kClearingNumerico);
  // "72" passes; "50" is numeric but not a listed term, so it is refused.
  if (!EsClearingPermitido(Val(v.Texto))) v.Rechazar(kClearingIncorrecto);
}

void FrmMvVentasTotales::ValidaMpVencimiento(Validacion& v) {
  if (VacioEnCheque(v, kSinFecha)) return;
  const std::optional<Fecha> vence = FechaDe(v.Texto);
  if (!vence) return v.Rechazar(kSinFecha);
  // Days are compared: a document date that carries a time still takes its own day.
  const std::optional<Fecha> documento = FechaDe(Trim(pFechaCpte));
  // The same day is accepted: a document of 10 May at 18:30 allows a due date of 10 May and
  // refuses 9 May. If pFechaCpte is not a date, there is nothing to compare and the due date
  // stands.
  if (documento && documento->SoloFecha() > vence->SoloFecha())
    v.Rechazar(kFechaAnterior + pFechaCpte + ")");
}

}  // namespace kes::totales
