/*
 * Converts between RTF and UTF-8 text. For reading, Lector makes one pass over the input with a
 * stack of group states: braces save and restore the state, Control handles what follows a
 * backslash, and characters reach the result through Byte, Texto or Unicode, which drop them in a
 * skipped group or leave that check to their caller. For writing, EscribirRtf goes through the
 * code points, turns line ends and tabs into control words and lets Escapar choose the shortest
 * form that holds each other character.
 */
#include "common/ui/rtf.h"

#include <QList>
#include <QString>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/archivos_texto.h"
#include "common/texto.h"

namespace kes::ui {
namespace {

// Groups whose content is not text of the body.
constexpr std::string_view kDestinos[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
    "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable",
    "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
    "filetbl", "revtbl", "pgdsctbl", "fldinst", "nonshppict", "private", "mmathPr"};

// Control words that stand for one character.
struct Simbolo {
  std::string_view palabra;
  const char* texto;
};
constexpr Simbolo kSimbolos[] = {
    {"par", "\r\n"}, {"line", "\r\n"}, {"row", "\r\n"}, {"tab", "\t"}, {"cell", "\t"},
    {"emdash", "\u2014"}, {"endash", "\u2013"}, {"bullet", "\u2022"}, {"lquote", "\u2018"},
    {"rquote", "\u2019"}, {"ldblquote", "\u201C"}, {"rdblquote", "\u201D"}};

bool EsDestino(std::string_view palabra) {
  for (std::string_view d : kDestinos)
    if (d == palabra) return true;
  return false;
}

void AgregarUtf8(std::string& r, char32_t cp) {
  QString q = QString::fromUcs4(&cp, 1);
  r += q.toStdString();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class Lector {
 public:
  explicit Lector(std::string_view rtf) : s_(rtf) {}

  std::string Leer() {
    std::vector<Grupo> pila;
    Grupo actual;
    for (size_t i = 0; i < s_.size();) {
      char c = s_[i];
      if (c == '{') {
        pila.push_back(actual);
        actual.primero = true;
        ++i;
      } else if (c == '}') {
        if (pila.empty()) break;
        actual = pila.back();
        pila.pop_back();
        if (pila.empty()) break;  // the document's group is closed
        ++i;
      } else if (c == '\\') {
        i = Control(i + 1, actual);
      } else {
        ++i;
        // Raw line breaks only lay out the RTF source; a line end in the text comes from a control
        // such as \par. They also leave `primero` as it was.
        if (c == '\r' || c == '\n') continue;
        actual.primero = false;
        Byte(static_cast<unsigned char>(c), actual);
      }
    }
    return r_;
  }

 private:
  struct Grupo {
    bool saltar = false;  // a destination that is not text
    bool primero = true;  // nothing read in the group yet
    int uc = 1;           // characters that stand in for a \u character
  };

  // Reads the control after a backslash at i; returns where reading goes on.
  size_t Control(size_t i, Grupo& g) {
    if (i >= s_.size()) return i;
    char c = s_[i];
    bool primero = g.primero;
    g.primero = false;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      size_t inicio = i;
      while (i < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i]))) ++i;
      std::string_view palabra = s_.substr(inicio, i - inicio);
      bool conNumero = false;
      long numero = 0;
      size_t n = i;
      if (n < s_.size() && s_[n] == '-') ++n;
      if (n < s_.size() && std::isdigit(static_cast<unsigned char>(s_[n]))) {
        while (n < s_.size() && std::isdigit(static_cast<unsigned char>(s_[n]))) ++n;
        numero = std::strtol(std::string(s_.substr(i, n - i)).c_str(), nullptr, 10);
        conNumero = true;
        i = n;
      }
      // One space after a control word is its delimiter and not text: "\b0 x" gives "x", while a
      // second space would be kept.
      if (i < s_.size() && s_[i] == ' ') ++i;
      // The bytes after \binN are raw data and may hold braces or backslashes, so they are jumped
      // over unparsed; the jump stops at the end of the input.
      if (palabra == "bin" && conNumero) return std::min(s_.size(), i + static_cast<size_t>(std::max(0L, numero)));
      // A destination name counts only as the first thing in its group. The flag is set before
      // Palabra runs, so the word itself gives no text either.
      if (primero && EsDestino(palabra)) g.saltar = true;
      Palabra(palabra, conNumero, numero, g);
      return i;
    }
    ++i;
    switch (c) {
      case '\'': {
        int a = i < s_.size() ? Hex(s_[i]) : -1;
        int b = i + 1 < s_.size() ? Hex(s_[i + 1]) : -1;
        if (a < 0 || b < 0) return i;
        Byte(static_cast<unsigned char>(a * 16 + b), g);
        return i + 2;
      }
      case '*':
        if (primero) g.saltar = true;
        return i;
      case '\\':
      case '{':
      case '}': Byte(static_cast<unsigned char>(c), g); return i;
      case '~': Texto("\u00A0", g); return i;
      case '_': Texto("-", g); return i;
      case '\r':
      case '\n': Texto("\r\n", g); return i;
      default: return i;  // "\-" (optional hyphen) and unknown symbols
    }
  }

  void Palabra(std::string_view palabra, bool conNumero, long numero, Grupo& g) {
    if (palabra == "uc" && conNumero) {
      g.uc = static_cast<int>(std::max(0L, numero));
      return;
    }
    if (palabra == "u" && conNumero) {
      if (g.saltar) return;
      char32_t cp = static_cast<char32_t>(numero < 0 ? numero + 65536 : numero);
      Unicode(cp);
      sustitutos_ = g.uc;
      return;
    }
    for (const Simbolo& s : kSimbolos)
      if (s.palabra == palabra) Texto(s.texto, g);
  }

  void Unicode(char32_t cp) {
    // A high surrogate writes nothing until its low half comes; a low half with no high one
    // waiting is dropped.
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      alto_ = cp;
      return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      // For 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      if (alto_) AgregarUtf8(r_, 0x10000 + ((alto_ - 0xD800) << 10) + (cp - 0xDC00));
      alto_ = 0;
      return;
    }
    alto_ = 0;
    AgregarUtf8(r_, cp);
  }

  // A character of the Windows-1252 code page.
  void Byte(unsigned char b, const Grupo& g) {
    if (g.saltar) return;
    // Plain characters and \'hh codes both arrive here, so either form of fallback is counted
    // down.
    if (sustitutos_ > 0) {
      --sustitutos_;
      return;
    }
    r_ += CaracterWin1252(b);
  }

  void Texto(const char* t, const Grupo& g) {
    if (g.saltar) return;
    sustitutos_ = 0;
    r_ += t;
  }

  std::string_view s_;
  std::string r_;
  int sustitutos_ = 0;  // stand-in characters still to skip after a \u
  char32_t alto_ = 0;   // high surrogate waiting for its pair
};

void Escapar(std::string& r, char32_t cp) {
  if (cp == '\\' || cp == '{' || cp == '}') {
    r += '\\';
    r += static_cast<char>(cp);
  } else if (cp >= 0x20 && cp < 0x80) {
    r += static_cast<char>(cp);
  } else {
    std::string utf8;
    AgregarUtf8(utf8, cp);
    std::string ansi = Utf8AWin1252(utf8);
    char buf[24];
    // A lone "?" is taken as having no Windows-1252 form; a real question mark has already gone
    // through the ASCII branch.
    if (ansi.size() == 1 && ansi != "?") {
      std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(ansi[0]));
      r += buf;
    } else if (cp > 0xFFFF) {
      char32_t v = cp - 0x10000;
      std::snprintf(buf, sizeof buf, "\\u%d?\\u%d?", static_cast<int>(0xD800 + (v >> 10)) - 65536,
                    static_cast<int>(0xDC00 + (v & 0x3FF)) - 65536);
      r += buf;
    } else {
      std::snprintf(buf, sizeof buf, "\\u%d?", cp > 0x7FFF ? static_cast<int>(cp) - 65536 : static_cast<int>(cp));
      r += buf;
    }
  }
}

}  // namespace

std::string LeerRtf(std::string_view rtf) {
  std::string_view cuerpo = VistaSinBlancos(rtf);
  if (cuerpo.substr(0, 5) != "{\\rtf") return std::string(rtf);
  return Lector(cuerpo).Leer();
}

std::string EscribirRtf(std::string_view texto, const std::string& fuente, double puntos) {
  std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil ";
  // A semicolon ends a font table entry, so one inside the font name is left out.
  for (char32_t c : QString::fromUtf8(fuente.data(), static_cast<qsizetype>(fuente.size())).toUcs4())
    if (c != ';') Escapar(r, c);
  // \fs counts half points: 8.25 points give 16.5, which lround makes \fs17.
  r += ";}}\r\n\\pard\\f0\\fs" + std::to_string(std::lround(puntos * 2)) + " ";
  const QList<uint> cps = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toUcs4();
  for (qsizetype i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') ++i;
      r += "\\par\r\n";
    } else if (c == '\t') {
      r += "\\tab ";
    } else {
      Escapar(r, c);
    }
  }
  r += "}";
  return r;
}

}  // namespace kes::ui
