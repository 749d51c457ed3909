/*
 * Joins the program's name and the message into one line, then gives it to the installed
 * destination or, with none set, to standard error with an immediate flush.
 */
#include "common/registro.h"

#include <cstdio>

#include "common/programa.h"

namespace kes {
namespace {
DestinoRegistro g_destino;
}

void RegistrarError(std::string_view mensaje) {
  std::string linea = programa::Nombre() + ": " + std::string(mensaje);
  if (g_destino) {
    g_destino(linea);
    return;
  }
  std::fprintf(stderr, "%s\n", linea.c_str());
  std::fflush(stderr);
}

DestinoRegistro SetDestinoRegistro(DestinoRegistro destino) {
  auto previo = std::move(g_destino);
  g_destino = std::move(destino);
  return previo;
}

}  // namespace kes
