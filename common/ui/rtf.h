#pragma once
// Plain paragraphs in and out of RTF text. The reader keeps the text of the body: control
// words and the destination groups (font and colour tables, style sheet, pictures, "\*"
// groups and the like) are skipped, "\par" and "\line" give CR LF, "\tab" a tab, "\'hh" the
// Windows-1252 character and "\uN" the Unicode one. The writer gives a valid RTF document of
// plain paragraphs that the reader reads back to the same text.
#include <string>
#include <string_view>

namespace kes::ui {

// The UTF-8 text (lines ended by CR LF) of an RTF text. A text that does not begin with
// "{\rtf" is taken as plain text and returned as it is.
std::string LeerRtf(std::string_view rtf);

// `texto` (UTF-8; CR LF, LF or CR end a line) as an RTF document in the font `fuente` of
// `puntos` points.
std::string EscribirRtf(std::string_view texto, const std::string& fuente = "Arial", double puntos = 8.25);

}  // namespace kes::ui
