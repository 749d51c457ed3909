#pragma once
// Money formatting for display, yes/no texts, log date masks, hour texts and record texts.
#include <string>

#include "common/variant.h"

namespace kes {

// Decimals codes of FmtMoneda.
namespace decimales {
constexpr int SinCambio = -3;    // the amount text comes back unchanged
constexpr int Configurados = -1; // gCantidadDecimales
constexpr int DelRegional = 0;   // the locale's currency digits
constexpr int Ninguno = -2;      // no decimals
}  // namespace decimales

// An amount for display: Importe read as money, rounded half to even to the decimals that
// Decimales gives (a count or one of the codes above), with the locale's separators and,
// when Miles, thousands grouping. Error 13 when Importe is not a number.
std::string FmtMoneda(const std::string& Importe, int Decimales, bool Miles);

// With PorDefecto True only FALSE, FALSO, 0, NO and N are false; with False only TRUE,
// VERDADERO, 1, SI and S are true. Any letter case, no trimming.
bool ValorBooleano(const std::string& Texto, bool PorDefecto = false);

// Masks for Fecha::Formato.
std::string FormatoFechaHora();  // "dd/mm/yy hh:mm"
std::string FormatoFecha();      // "dd/mm/yy"
std::string FormatoHora();       // "hh:mm"

// Minutes of an hour text. FormatoHM: "h:m" (or whole hours without ":"). Otherwise a valid
// time gives its hour and minute, another non-blank text is read as "h:m", and a blank one
// gives Horas * 60 + Minutos.
double HoraAMinutos(const std::string& Hora, const std::string& Horas, const std::string& Minutos, bool FormatoHM);

// The value as text without NUL, character 255 and line feeds, trimmed. Error 94 on Null.
std::string LimpiaTexto(const Variant& Valor);

}  // namespace kes
