/*
 * Translates between bank codes and ledger accounts and answers questions about cheques through
 * database queries. In both directions a row of V_TA_CTRL_CHEQUERAS takes precedence; without one,
 * the result is worked out from a configured prefix and the number of digits of the chart level
 * below it. Codes are padded and texts quoted before they enter a query. Helpers that only need a
 * yes or no close their record set themselves, while the portfolio search hands its open one to
 * the caller.
 */
#include "records/bancos.h"

#include <algorithm>

#include "common/error.h"
#include "common/mensajes.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "records/cuentas.h"
#include "records/cuentas_interno.h"
#include "startup/cfg.h"

namespace kes {
namespace {

using cuentas::Abrir;
using cuentas::Campo;

constexpr const char* kCRLF = "\r\n";
// Width given to RellenaCodigo for bank codes compared with IdBanco; it is separate from the width
// of the bank level in the chart.
constexpr int kLargoBanco = 4;

// Digits of the level that follows the prefix; 0, after telling the operator, when the
// prefix's length ends no level of the chart.
int AnchoNivelBanco(const std::string& prefijo) {
  CargaDigitosPlan();
  CargaNivelesPlan();
  const auto largo = static_cast<long>(LargoTexto(prefijo));
  // LargoNivel is compared with the whole length of the prefix, while DigitosNivel counts one
  // level's own digits. If the prefix ends level 3, the digits of level 4 are returned. The loop
  // stops at 5 because it reads entry n + 1.
  for (int n = 1; n <= 5; ++n)
    if (LargoNivel[n] == largo) return DigitosNivel[n + 1];
  MsgBox("Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al intentar asignar "
         "la cuenta Banco",
         vb::Critical, "Atención");
  return 0;
}

// The last n characters (UTF-8 aware); the whole text when it is shorter.
std::string Ultimos(const std::string& texto, size_t n) {
  size_t pos = texto.size();
  // Each pass steps back one character. Bytes of the form 10xxxxxx continue a UTF-8 character and
  // are skipped with it, so the cut cannot fall inside one: the last 2 characters of "Peña" are
  // "ña", three bytes.
  for (size_t vistos = 0; pos > 0 && vistos < n; ++vistos) {
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(texto[pos]) & 0xC0) == 0x80) --pos;
  }
  return texto.substr(pos);
}

bool HayFila(const std::string& sql) {
  ado::Recordset rs;
  Abrir(sql, rs);
  // Just after opening, Bof is true only for an empty result, so no row has to be read.
  bool hay = !rs.Bof();
  gDbDll().CierraRecordset(rs);
  return hay;
}

std::string BancoRelleno(const std::string& codigo) {
  return Entrecomillar(gUtilesComunes().RellenaCodigo(codigo, kLargoBanco));
}

std::string Chequera(ado::Recordset& rs) {
  return "Serie: " + Campo(rs, "SERIE") + " Desde: " + Campo(rs, "Numero_Desde") + " Hasta: " +
         Campo(rs, "Numero_Hasta");
}

}  // namespace

std::string CodigoBancoRelleno(const std::string& Codigo, int Ancho, bool ComoTexto) {
  // Must come before the cast: a negative width would turn into a huge unsigned one.
  if (Ancho < 0) throw Error(err::InvalidProcedureCall, "Llamada a procedimiento o argumento no válidos");
  const auto ancho = static_cast<size_t>(Ancho);
  std::string codigo = Trim(Codigo);
  // With width 3, "7" becomes "007" and "1234" becomes "234".
  if (ComoTexto) return Ultimos(std::string(ancho, '0') + codigo, ancho);
  if (codigo.empty() || !std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Codigo;
  // The limit of size - 1 keeps one digit, so "000" becomes "0". With width 3, "0012" is cut to
  // "12" and then filled to "012", while "1234" stays whole.
  codigo.erase(0, std::min(codigo.find_first_not_of('0'), codigo.size() - 1));
  if (codigo.size() < ancho) codigo.insert(0, ancho - codigo.size(), '0');
  return codigo;
}

std::string BancoDeCuenta(const std::string& Cuenta) {
  const int ancho = AnchoNivelBanco(Cfg("TituloBancos"));
  const std::string cuenta = Trim(Cuenta);
  // Returned before the chequebooks are consulted. A width of 0 does not stop here: the bank
  // starts out empty and can still come from a chequebook.
  if (static_cast<long>(LargoTexto(cuenta)) < ancho) return Cuenta;
  std::string banco = ancho > 0 ? Ultimos(cuenta, static_cast<size_t>(ancho)) : std::string();
  // Unlike in CodigoBancoRelleno, a code made only of zeros ends up empty: "0012" gives "12",
  // "000" gives "".
  banco.erase(0, std::min(banco.find_first_not_of('0'), banco.size()));

  ado::Recordset rs;
  Abrir("Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = " + Entrecomillar(Cuenta) +
            " or CuentaBancoDiferido =  " + Entrecomillar(Cuenta),
        rs);
  if (!rs.Bof()) banco = Campo(rs, "IdBanco");
  gDbDll().CierraRecordset(rs);
  return banco;
}

std::string CuentaDeBanco(const std::string& Codigo, bool Diferido, bool EsCuenta) {
  std::string prefijo = Cfg("TituloBancos");
  // The length is measured against TituloBancos even for a deferred account; the other prefix is
  // read only afterwards.
  if (EsCuenta || LargoTexto(Trim(Codigo)) > LargoTexto(Trim(prefijo))) {
    const std::string cuenta = Entrecomillar(Codigo);
    bool nombrada = HayFila("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = " + cuenta +
                            " or CuentaBancoDiferido  = " + cuenta + " ");
    return nombrada ? Codigo : std::string();
  }
  if (Diferido) prefijo = Cfg("TITULOBANCOSDIFERIDO");
  // Worked out before the query, so a prefix that fits no level shows its message even when a
  // chequebook supplies the account.
  const int ancho = AnchoNivelBanco(prefijo);
  const std::string relleno = CodigoBancoRelleno(Codigo, ancho, gUtilesComunes().EsCodigoTexto(Codigo));

  ado::Recordset rs;
  Abrir("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = " + BancoRelleno(Codigo), rs);
  // With prefix "11102", a bank level of 3 digits and code "7", the account built is "11102007".
  std::string cuenta = rs.Bof() ? prefijo + relleno : Campo(rs, Diferido ? "CuentaBancoDiferido" : "CuentaBanco");
  gDbDll().CierraRecordset(rs);
  return cuenta;
}

bool BuscaChequeEnCartera(const std::string& IdBanco, const std::string& NroComprobanteBancario, ado::Recordset& Rs,
                          Money Importe) {
  Abrir("SELECT * FROM V_ChequesEnCartera Where IdBanco = " + BancoRelleno(IdBanco) +
            " and NroComprobanteBancario = " + Entrecomillar(Trim(NroComprobanteBancario)),
        Rs);
  if (Rs.Bof()) return false;
  // Only an amount above zero and several rows need the search; otherwise Rs stays on its first
  // row.
  if (Importe > Money() && Rs.RecordCount() > 1) {
    for (; !Rs.Eof(); Rs.MoveNext()) {
      const Variant& importe = Rs("Importe").Value();
      if (!importe.IsNull() && importe.ToMoney() == Importe) break;
    }
    // No amount matched and the loop ran past the end, so Rs goes back to a valid row for the
    // caller.
    if (Rs.Eof()) Rs.MoveFirst();
  }
  return true;
}

bool ExisteChequeFirmado(const std::string& Cuenta, const std::string& NroComprobanteBancario) {
  return HayFila("SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = " + Entrecomillar(Trim(Cuenta)) +
                 " and NroComprobanteBancario = " + Entrecomillar(Trim(NroComprobanteBancario)));
}

bool ValidaChequera(const std::string& IdBanco, const std::string& Serie, double Numero, bool Avisar) {
  const std::string banco = BancoRelleno(Trim(IdBanco));
  const std::string delBanco = "SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = " + banco;
  ado::Recordset rs;
  Abrir(delBanco + " and SERIE = " + Entrecomillar(Trim(Serie)), rs);
  if (!rs.Bof()) {
    std::string desde, hasta;
    for (; !rs.Eof(); rs.MoveNext()) {
      const Variant& d = rs("Numero_Desde").Value();
      const Variant& h = rs("Numero_Hasta").Value();
      desde = Campo(rs, "Numero_Desde");
      hasta = Campo(rs, "Numero_Hasta");
      // Both ends belong to the range: 101 to 200 accepts 101 and 200. A chequebook with a null
      // end accepts no number.
      if (!d.IsNull() && !h.IsNull() && d.ToDouble() <= Numero && Numero <= h.ToDouble()) {
        gDbDll().CierraRecordset(rs);
        return true;
      }
    }
    // desde and hasta now hold the range of the last chequebook read, which is the one the message
    // shows.
    gDbDll().CierraRecordset(rs);
    if (Avisar)
      MsgBox("Rangos Habilitados: " + std::string(kCRLF) + "Serie: " + Serie + " Desde: " + desde + " Hasta: " + hasta,
             vb::Information, "Atención!");
    return false;
  }

  // No chequebook of that series: the bank's chequebooks are shown, the last read first.
  Abrir(delBanco, rs);
  // From here on the operator is told whatever Avisar says; it silences only the message about the
  // range.
  if (rs.Bof()) {
    MsgBox("No hay Chequeras Habilitadas ", vb::Information, "Atención!");
  } else {
    std::string lineas;
    for (; !rs.Eof(); rs.MoveNext()) lineas = Chequera(rs) + kCRLF + lineas;
    MsgBox("Chequeras Habilitadas:" + std::string(kCRLF) + lineas, vb::Information, "Atención!");
  }
  gDbDll().CierraRecordset(rs);
  return false;
}

}  // namespace kes
