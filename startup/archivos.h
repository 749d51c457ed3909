#pragma once
// File existence and byte-for-byte copy.
#include <string>

namespace kes {

// True when the file can be opened for reading (no such file, a folder, no access or a
// lock against reading give False).
bool ExisteArchivo(const std::string& Ruta);

// Copies Origen onto Destino byte for byte. The copy is written beside Destino and renamed
// over it, so a failure leaves Destino as it was. False when Origen cannot be read, when
// both name the same file, or on any failure.
bool CopiaArchivo(const std::string& Origen, const std::string& Destino);

}  // namespace kes
