#pragma once
// Related documents of the service tasks: one file of fixed 260-byte records, shared by every
// workstation that runs from the program folder and read by other programs of the suite.
//
//   offset 0    CodigoTarea   4  task code as stored in IdTarea; blanks in a released record
//   offset 4    RutaArchivo 254  document path, blank filled, a longer one cut to 254 characters
//   offset 258  FinRegistro   2  CR LF
//
// Texts are Windows-1252 on disk. The record count is the length divided by 260; a short
// last record is never read, and the next append writes over it.
//
// Every operation holds an exclusive lock on the file for its whole run: an open-file-
// description lock, so other descriptors of the file may be opened and closed meanwhile.
// A compaction replaces the file by rename; a waiter that then finds another file at the
// path locks that one instead.
//
// Failures raise kes::Error (53 for a missing file where one is needed, 75 otherwise).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/variant.h"

namespace kes {

struct RegDocumentoTarea {
  static constexpr size_t kLargo = 260;
  static constexpr size_t kLargoCodigo = 4;
  static constexpr size_t kLargoRuta = 254;

  // UTF-8, as read: blanks and padding kept.
  std::string CodigoTarea;
  std::string RutaArchivo;
  std::string FinRegistro = "\r\n";

  static RegDocumentoTarea Desde(std::string_view bytes);
  // The 260 bytes of the record.
  std::string Bytes() const;
  // Not released: the cleaned code is not empty.
  bool EnUso() const;
  // The cleaned code equals the trimmed task code, letter case ignored.
  bool EsDeTarea(const Variant& IdTarea) const;
};

namespace DocumentosTarea {

// The paths of the task's documents in file order: those of its records whose cleaned path
// is not empty, cleaned. A missing file is created empty.
std::vector<std::string> Leer(const std::string& Archivo, const Variant& IdTarea);

// Releases the task's records in place, then appends one record per path, in order, after
// the last record. The file is created when missing.
void Grabar(const std::string& Archivo, const Variant& IdTarea, const std::vector<std::string>& Rutas);

// Saves a list of the task that was read as Cargadas and is now Rutas: releases one record
// of the task for each path of Cargadas that Rutas no longer holds, then appends one record
// per path of Rutas that Cargadas did not hold, in order. The task's other records, those
// another workstation added since the read among them, are kept as they are.
void GrabarCambios(const std::string& Archivo, const Variant& IdTarea, const std::vector<std::string>& Cargadas,
                   const std::vector<std::string>& Rutas);

// Compaction: copies the file to the first free backup name, writes the records in use to
// the first free work file beside it, checks both complete and renames the work file over
// the store. Returns the backup's full name. When the backup or the work file comes out
// incomplete the store is left as it was (error 75). A missing store raises 53.
std::string Reorganizar(const std::string& Archivo);

// The first free backup name: the store's name without its last three characters followed
// by "pld", then "p01", "p02" ... "p99", "p100" ...
std::string NombreRespaldo(const std::string& Archivo);
// The first free work file in Carpeta: "$kestr$.000", then ".001", ".002" ...
std::string NombreTrabajo(const std::string& Carpeta);

// Writes the work file of a compaction; tests replace it to make the write come up short.
using EscritorTrabajo = std::function<void(const std::string& Ruta, std::string_view Bytes)>;
EscritorTrabajo SetEscritorTrabajo(EscritorTrabajo escritor);  // empty restores the default

}  // namespace DocumentosTarea
}  // namespace kes
