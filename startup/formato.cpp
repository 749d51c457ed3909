#include "startup/formato.h"

#include <cmath>

#include "common/utiles_comunes.h"
#include "common/error.h"
#include "common/money.h"
#include "common/regional.h"
#include "startup/estado.h"

namespace kes {
namespace {

// Digits of |raw| / 10^4 rounded half to even to n decimals (n may exceed 4: zeros are
// appended). The rounding is done on the digits, so a valid amount near the end of the
// money range still shows, rounded past it.
std::string Formatear(Money m, int n, bool miles) {
  const int64_t raw = m.raw();
  const bool negativo = raw < 0;
  unsigned __int128 abs = negativo ? static_cast<unsigned __int128>(-static_cast<__int128>(raw))
                                   : static_cast<unsigned __int128>(raw);
  unsigned __int128 paso = 1;
  for (int i = std::min(n, 4); i < 4; ++i) paso *= 10;
  const unsigned __int128 q = abs / paso, r = abs % paso;
  abs = (2 * r > paso || (2 * r == paso && (q & 1)) ? q + 1 : q) * paso;
  std::string enteros = std::to_string(static_cast<uint64_t>(abs / Money::kEscala));
  std::string frac = std::to_string(static_cast<uint64_t>(abs % Money::kEscala));
  frac.insert(0, 4 - frac.size(), '0');
  if (n < 4) frac.resize(n);
  else frac.append(n - 4, '0');
  const Regional& reg = ConfigRegional();
  std::string out;
  if (miles) {
    for (size_t i = 0; i < enteros.size(); ++i) {
      if (i && (enteros.size() - i) % 3 == 0) out += reg.miles;
      out += enteros[i];
    }
  } else {
    out = enteros;
  }
  out += reg.decimal;
  out += frac;
  if (negativo && abs != 0) out.insert(0, 1, '-');
  return out;
}

// Hours before the first ":" times 60 plus the minutes after it.
double ReglaHora(const std::string& hora) {
  size_t p = hora.find(':');
  if (p == std::string::npos) return Val(hora) * 60;
  std::string resto = hora.substr(p + 1);
  if (size_t q = resto.find(':'); q != std::string::npos) resto.resize(q);
  return Val(hora.substr(0, p)) * 60 + Val(resto);
}

}  // namespace

std::string FmtMoneda(const std::string& Importe, int Decimales, bool Miles) {
  if (Decimales == decimales::SinCambio) return Importe;
  double n = Decimales;
  if (Decimales == decimales::Configurados) n = Val(gCantidadDecimales);
  // Fractions of a count are rounded as VB converts them to a whole number.
  long cuenta = std::lrint(n);
  if (cuenta == 0) cuenta = ConfigRegional().digitosMoneda;
  if (cuenta == decimales::Ninguno) cuenta = 0;
  if (cuenta < 0 || cuenta > 30) throw Error(err::InvalidProcedureCall, "Llamada a procedimiento o argumento no válido", "FmtMoneda");
  std::string t = Formatear(gUtilesComunes().TextoAMoneda(Importe), static_cast<int>(cuenta), Miles);
  if (cuenta == 0 && !t.empty() && (t.back() == '.' || t.back() == ',')) t.pop_back();
  return t;
}

bool ValorBooleano(const std::string& Texto, bool PorDefecto) {
  const std::string t = TextoMayusculas(Texto);
  if (PorDefecto) return !(t == "FALSE" || t == "FALSO" || t == "0" || t == "NO" || t == "N");
  return t == "TRUE" || t == "VERDADERO" || t == "1" || t == "SI" || t == "S";
}

std::string FormatoFechaHora() { return FormatoFecha() + " " + FormatoHora(); }
std::string FormatoFecha() { return "dd/mm/yy"; }
std::string FormatoHora() { return "hh:mm"; }

double HoraAMinutos(const std::string& Hora, const std::string& Horas, const std::string& Minutos, bool FormatoHM) {
  if (FormatoHM) return ReglaHora(Hora);
  if (auto f = Fecha::Parse(Hora)) {
    PartesFecha p = f->Partes();
    return p.hora * 60.0 + p.minuto;
  }
  if (!Trim(Hora).empty()) return ReglaHora(Hora);
  double h = Val(Horas), m = Val(Minutos);
  if (h > 0 || m > 0) return h * 60 + m;
  return 0;
}

std::string LimpiaTexto(const Variant& Valor) {
  const std::string t = Valor.ToText();
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == 0 || c == 10 || c == 0xFF) continue;
    // Character 255 is "ÿ" (U+00FF), two bytes in UTF-8.
    if (c == 0xC3 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xBF) {
      ++i;
      continue;
    }
    out += t[i];
  }
  return Trim(out);
}

}  // namespace kes
