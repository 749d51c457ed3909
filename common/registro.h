#pragma once
// The program's diagnostic log: one line per event on standard error, or wherever a
// test sends it. Never receives secrets.
#include <functional>
#include <string>
#include <string_view>

namespace kes {

// Writes "program: message" (the program's name in front).
void RegistrarError(std::string_view mensaje);

// Sends the lines elsewhere (tests); an empty function restores standard error.
// Returns the previous destination.
using DestinoRegistro = std::function<void(const std::string&)>;
DestinoRegistro SetDestinoRegistro(DestinoRegistro destino);

}  // namespace kes
