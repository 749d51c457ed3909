#pragma once
// Date/time with VB's Date semantics: days since 30/12/1899 plus the fraction of the day.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kes {

struct PartesFecha {
  int anio = 1899, mes = 12, dia = 30, hora = 0, minuto = 0, segundo = 0;
};

class Fecha {
 public:
  constexpr Fecha() = default;
  static constexpr Fecha DesdeSerial(double s) { Fecha f; f.serial_ = s; return f; }
  static Fecha Crear(int anio, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0);
  static Fecha Ahora();  // local time
  static Fecha Hoy();    // local date, no time

  // "dd/mm/yyyy", "dd/mm/yy", "d/m/yyyy hh:mm[:ss]", "yyyy-mm-dd[ hh:mm[:ss]]", "yyyy-mm-ddThh:mm:ss",
  // "yyyymmdd", "hh:mm[:ss]". Day-month-year order for slashed dates. Empty when not a valid date.
  static std::optional<Fecha> Parse(std::string_view texto);

  constexpr double Serial() const { return serial_; }
  PartesFecha Partes() const;
  Fecha SoloFecha() const;
  bool TieneHora() const;

  std::string Texto() const;        // "dd/mm/yy hh:mm", or "dd/mm/yy" when the time is zero
  std::string TextoFecha() const;   // "dd/mm/yy"
  std::string TextoHora() const;    // "hh:mm"
  std::string TextoLargo() const;   // "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss"
  std::string Iso() const;          // "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" for SQL
  // VB-style masks: dd, d, mm, m, yyyy, yy, hh, h, nn (minutes), ss; others copied.
  // "mm" directly after "hh"/"h:" means minutes as VB does.
  std::string Formato(std::string_view mascara) const;

  Fecha SumarDias(double d) const { return DesdeSerial(serial_ + d); }
  constexpr auto operator<=>(const Fecha&) const = default;

 private:
  double serial_ = 0;
};

bool EsFechaValida(int anio, int mes, int dia);

}  // namespace kes
