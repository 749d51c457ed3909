/*
 * Shows an error to the user, logs the answer and returns it. DialogoErrorConLog does the work: it
 * gets the log path, builds masked texts, asks, and appends one line. Its file, box and clock
 * steps each run under IgnorandoFallo, so that trouble while reporting an error does not hide the
 * answer. PuedeAbrirArchivo stands apart as a plain readability check.
 */
#include "data/tratamiento_errores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "common/archivos_texto.h"
#include "common/mensajes.h"
#include "common/sistema_info.h"
#include "common/utiles_comunes.h"
#include "data/secretos.h"
#include "common/texto.h"
#include "common/pasos.h"

namespace kes {
namespace {

RelojKSERR& Reloj() {
  static RelojKSERR reloj;
  return reloj;
}


}  // namespace

std::string PalabraRespuesta(int respuesta) {
  switch (respuesta) {
    case vb::Retry: return "Reintentar";
    case vb::Ignore: return "Ignorar";
    case vb::Abort: return "Abortar";
    case vb::Cancel: return "Cancelar";
    case vb::Yes: return "Sí";
    case vb::No: return "No";
    default: return {};
  }
}

std::string MensajeError(const Error& error) {
  return "Ha ocurrido el Siguiente Error (" + std::to_string(error.Number) + ") " + Trim(error.Description);
}

std::string LineaKSERR(Fecha momento, const std::string& rutina, const std::string& mensaje, int respuesta) {
  std::string parteRutina = rutina.empty() ? std::string() : Trim(" - " + rutina);
  // In these formats "mm" is the month and "nn" the minutes. The trimmed " - X" becomes "- X", and
  // an empty routine leaves out the dash too.
  return momento.Formato("mm-dd-yyyy") + " " + momento.Formato("hh:nn:ss") + " Rutina: " + parteRutina +
         " Mensaje " + Trim(mensaje) + " Respondió : " + PalabraRespuesta(respuesta);
}

RelojKSERR SetRelojKSERR(RelojKSERR reloj) {
  auto previo = std::move(Reloj());
  Reloj() = std::move(reloj);
  return previo;
}

std::string RutaKSERRGeneral() {
  const char* t = std::getenv("TEMP");
  std::string carpeta = Trim(t ? t : "");
  if (carpeta.empty()) carpeta = gSistemaInfo().CarpetaTemporal();
  carpeta = gUtilesComunes().AgregaBarra(carpeta);
  // The file name is appended directly, so the folder must end in "/" whatever AgregaBarra gave
  // back.
  if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
  return carpeta + "KSERR.LOG";
}

namespace detalle {

int DialogoErrorConLog(const Error& CodErr, std::optional<int> Botones, const std::string& Rutina,
                       const std::function<std::string()>& rutaLog, const char* marca, bool abrirAntes) {
  std::string ruta;
  // The path comes from a function so that a failure in working it out is caught here too; ruta
  // then stays empty and no line is logged.
  IgnorandoFallo([&] { ruta = rutaLog(); });
  if (abrirAntes) IgnorandoFallo([&] { AgregarLineas(ruta, {}); });

  std::string prompt = OcultarSecretos(MensajeError(CodErr));
  std::string parteRutina = Rutina.empty() ? std::string() : " - " + Rutina;
  std::string titulo = OcultarSecretos(CodErr.Source + parteRutina + marca);
  int botones = Botones.value_or(vb::AbortRetryIgnore | vb::Critical);
  // Number 0 leaves only here, after the log has been opened when abrirAntes asks for it.
  if (CodErr.Number == 0) return 0;

  // Stays 0 if the box cannot be shown; the line is then logged with no answer word.
  int respuesta = 0;
  IgnorandoFallo([&] { respuesta = MsgBox(prompt, botones, titulo); });

  std::string linea;
  IgnorandoFallo([&] {
    Fecha ahora = Reloj() ? Reloj()() : Fecha::Ahora();
    // The prompt is masked already; this pass also covers the routine name, which enters the line
    // as the caller gave it.
    linea = OcultarSecretos(LineaKSERR(ahora, Rutina, prompt, respuesta));
  });
  if (!ruta.empty()) IgnorandoFallo([&] { AgregarLinea(ruta, linea); });
  return respuesta;
}

}  // namespace detalle

int TratamientoErroresGeneral(const Error& CodErr, std::optional<int> Botones, const std::string& Rutina) {
  return detalle::DialogoErrorConLog(CodErr, Botones, Rutina, RutaKSERRGeneral, " Aviso al operador!!! - 2 ", true);
}

bool PuedeAbrirArchivo(const std::string& ruta) {
  std::string copia;
  for (char c : ruta)
    if (c != '"') copia += c;
  int fd = ::open(copia.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A folder can be opened read-only without error, so it has to be ruled out by its type.
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  if (ok) {
    // A file that cannot actually be read (a lock held against reading) counts as not openable.
    char b;
    // An empty file reads 0 bytes and still counts as openable; only a negative result is a
    // failure.
    ok = ::pread(fd, &b, 1, 0) >= 0;
  }
  ::close(fd);
  return ok;
}

// The handler keeps the pointer, not a copy of the text, and reads it at each call. It must not be
// null and must outlive the handler, as a string literal does.
std::function<int(const Error&)> TratamientoErroresGeneralEn(const char* rutina) {
  return [rutina](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, rutina); };
}

}  // namespace kes
