#pragma once
// Text files: UTF-8 inside the program, Windows-1252 with CR LF on disk.
// Fixed-length record files are read and written byte for byte.
//
// Failures raise kes::Error: 53 when a file to read is missing, 75 for any other
// access failure.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// Windows-1252 bytes -> UTF-8. The five unassigned codes map to the C1 controls of the
// same number, so every byte survives a round trip.
std::string Win1252AUtf8(std::string_view bytes);
// UTF-8 -> Windows-1252 bytes. A character without a code (or a broken sequence) becomes "?".
std::string Utf8AWin1252(std::string_view texto);
// True when every character of the UTF-8 text has a Windows-1252 code (it converts without "?").
bool CabeEnWin1252(std::string_view texto);
// The character of a Windows-1252 code (0..255) as UTF-8, as Chr() gives it.
std::string CaracterWin1252(int codigo);

// Lines of a text file, without their CR LF or LF ends. A last line without an end counts.
std::vector<std::string> LeerLineas(const std::string& ruta);
// Appends lines, each ended by CR LF; the file is created when missing.
void AgregarLineas(const std::string& ruta, const std::vector<std::string>& lineas);
void AgregarLinea(const std::string& ruta, std::string_view linea);
// Replaces the whole file with these lines (each ended by CR LF).
void EscribirLineas(const std::string& ruta, const std::vector<std::string>& lineas);

// Replaces a file's bytes: writes a temporary file beside it, syncs it and renames it over
// the old one, so readers see the old or the new content, never a mix.
void ReemplazarArchivo(const std::string& ruta, std::string_view bytes);
// Whole content as bytes.
std::string LeerBytes(const std::string& ruta);

// Fixed-length records, numbered from 1. A record is the raw Windows-1252 bytes of the file.
class ArchivoRegistros {
 public:
  ArchivoRegistros(std::string ruta, size_t largo);

  const std::string& Ruta() const { return ruta_; }
  size_t Largo() const { return largo_; }
  bool Existe() const;
  // Number of records (a short last record counts). 0 when the file is missing.
  size_t Cantidad() const;
  // Record n, or nullopt past the end. A short last record is padded with blanks.
  std::optional<std::string> Leer(size_t n) const;
  // Every record in file order; empty when the file is missing.
  std::vector<std::string> LeerTodos() const;
  // Writes record n in place (file created when missing). Shorter data is padded with blanks;
  // longer data raises error 59. Records between the end and n are written as blanks.
  void Escribir(size_t n, std::string_view registro);
  // Appends one record.
  void Agregar(std::string_view registro);
  // Replaces the whole file with these records (temporary file and rename).
  void EscribirTodos(const std::vector<std::string>& registros);

  // A record of blanks.
  std::string Vacio() const { return std::string(largo_, ' '); }

 private:
  std::string Ajustar(std::string_view r) const;
  std::string ruta_;
  size_t largo_;
};

// Field of a record at byte offset desde (0-based) and length largo, as UTF-8.
std::string CampoRegistro(std::string_view registro, size_t desde, size_t largo);
// Puts a UTF-8 text into a record field: converted to Windows-1252, padded with blanks
// or cut to largo bytes.
void PonerCampo(std::string& registro, size_t desde, size_t largo, std::string_view texto);

}  // namespace kes
