#pragma once
// The suite's utility component: text, number and field routines, the common error
// dialog and the enciphering of stored credentials. The form routines live in the GUI layer.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/money.h"
#include "common/texto.h"
#include "common/variant.h"

namespace kes {

// The parts of a path, as DivideRuta gives them.
struct PartesRuta {
  std::string Carpeta;    // up to and with the last separator ("/" or "\\"); "" when none
  std::string Archivo;    // the file name without its extension
  std::string Extension;  // after the file name's last point, without it; "" when none
};

class UtilesComunes {
 public:
  // Width of a code when RellenaCodigo is given none.
  static constexpr int kLargoCodigo = 4;

  // The first Largo characters of Texto (all of it when shorter).
  std::string CortaTexto(std::string_view texto, int largo) const;

  // Numbers written with the regional separators (grouping optional), as FmtMoneda and the
  // plain number-to-text conversion write them; a "."-decimal text is also read when the
  // "." cannot be a thousands separator there ("1234.5", " 0.25"). Empty or blank gives 0;
  // any other text that is no number raises Error 13, one out of range Error 6.
  Money TextoAMoneda(std::string_view texto) const;
  int32_t TextoALong(std::string_view texto) const;  // rounded half to even
  double TextoADoble(std::string_view texto) const;

  // The value with Null replaced by the empty text.
  Variant ValorSinNulo(const Variant& valor) const;

  // Words separated by blanks, tabs or line breaks.
  int CuentaPalabras(std::string_view texto) const;
  // Texto without any occurrence of the given characters (empty ones are ignored).
  std::string QuitaCaracteres(std::string_view texto, std::string_view car1, std::string_view car2 = {},
                              std::string_view car3 = {}) const;
  // Every occurrence of Buscar replaced by Poner: Reemplaza compares exactly,
  // ReemplazaTexto without regard to case.
  std::string Reemplaza(std::string_view texto, std::string_view buscar, std::string_view poner) const;
  std::string ReemplazaTexto(std::string_view texto, std::string_view buscar, std::string_view poner) const;

  // Only the letters (ASCII and the accented Latin-1 ones), digits and blanks of Texto, with
  // the surrounding blanks trimmed: "  Nº 12-34\t" gives "N 1234".
  std::string LimpiaCadena(std::string_view texto) const;

  // The code without surrounding blanks, right-aligned to Largo characters with blanks on
  // the left ("1" -> "   1"). A longer code comes back unchanged, never cut.
  std::string RellenaCodigo(std::string_view codigo, int largo = kLargoCodigo) const;
  // True when the code is to be filled as text (zeros on the left, last n characters kept):
  // a code with any character other than digits. A code of digits is formatted as a number.
  bool EsCodigoTexto(std::string_view codigo) const;
  // True when Valor equals an element of Lista; texts are compared without regard to case.
  bool EstaEnLista(const Variant& valor, std::initializer_list<Variant> lista) const;
  bool EstaEnLista(const Variant& valor, const std::vector<Variant>& lista) const;

  // The path ending in the folder separator, so a file name can be appended; "" stays "".
  std::string AgregaBarra(std::string_view ruta) const;
  // Folder, file name and extension of a path: "/a/b.c/foto.tar.JPG" gives "/a/b.c/",
  // "foto.tar" and "JPG"; a point in the folder names no extension.
  PartesRuta DivideRuta(std::string_view ruta) const;

  // Asks the operator what to do about an error (Abort/Retry/Ignore unless Botones says
  // otherwise; the routine in the title) and returns the answer: 4 retry, 5 next step,
  // any other leave (3 Abort).
  int ManejaError(const Error& error, std::optional<int> botones = std::nullopt, const std::string& rutina = "") const;

  std::string Cifrar(std::string_view texto) const;
  std::string Descifrar(std::string_view texto) const;
};

// Shared instance, created on first use; the exit procedure releases it.
UtilesComunes& gUtilesComunes();

// A step-runner handler that shows the utility component's error dialog under `rutina`
// and returns its answer (4 retries, 5 goes on, other leaves).
std::function<int(const Error&)> ManejaErrorEn(const char* rutina);
void LiberarUtilesComunes();

// Number of characters (not bytes).
size_t LargoTexto(std::string_view texto);

}  // namespace kes
