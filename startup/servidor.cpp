/*
 * Takes the server out of a longer text, cutting at the slash first so that only a colon after it
 * counts.
 */
#include "startup/servidor.h"

namespace kes {

std::string ServidorSinPuerto(const std::string& servidor) {
  std::string r = servidor;
  if (size_t barra = r.find('/'); barra != std::string::npos) r = r.substr(barra + 1);
  if (size_t puerto = r.find(':'); puerto != std::string::npos) r = r.substr(0, puerto);
  return r;
}

}  // namespace kes
