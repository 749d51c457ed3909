#pragma once
// The two error dialogs and their log KSERR.LOG, and the file check PuedeAbrirArchivo.
//
// Each answered error appends one line to KSERR.LOG (Windows-1252, CR LF):
//   "mm-dd-yyyy hh:mm:ss Rutina: - <routine> Mensaje <prompt> Respondió : <answer word>"
#include <functional>
#include <optional>
#include <string>

#include "common/error.h"
#include "common/fecha.h"

namespace kes {

// Word logged for a message-box answer: 4 "Reintentar", 5 "Ignorar", 3 "Abortar",
// 2 "Cancelar", 6 "Sí", 7 "No"; empty for any other answer.
std::string PalabraRespuesta(int respuesta);

// The prompt of both dialogs: "Ha ocurrido el Siguiente Error (<n>) <description trimmed>".
std::string MensajeError(const Error& error);

// One log line, without its line end.
std::string LineaKSERR(Fecha momento, const std::string& rutina, const std::string& mensaje, int respuesta);

// Clock of the log lines (tests install a fixed one). An empty function restores the real
// clock. Returns the previous one.
using RelojKSERR = std::function<Fecha()>;
RelojKSERR SetRelojKSERR(RelojKSERR reloj);

// The log file of the general dialog: KSERR.LOG in TEMP (trimmed), else in the
// workstation's temporary folder.
std::string RutaKSERRGeneral();

// The general error dialog: shows the error (buttons and icon Botones, default 18: Abort,
// Retry, Ignore, critical) titled "<source> - <routine> Aviso al operador!!! - 2 ", logs
// the answer in the temporary folder's KSERR.LOG and returns it. Error number 0: returns 0
// without a box or a log line. Never raises an error.
int TratamientoErroresGeneral(const Error& CodErr, std::optional<int> Botones = std::nullopt,
                              const std::string& Rutina = "");
// A step-runner handler that shows that dialog under `rutina` and returns its answer.
std::function<int(const Error&)> TratamientoErroresGeneralEn(const char* rutina);

// True when the file (double quotes removed from the path) can be opened for reading.
bool PuedeAbrirArchivo(const std::string& ruta);

namespace detalle {
// What the two dialogs share. `marca` ends the title; `abrirAntes` opens (creates) the
// log before anything is shown.
int DialogoErrorConLog(const Error& CodErr, std::optional<int> Botones, const std::string& Rutina,
                       const std::function<std::string()>& rutaLog, const char* marca, bool abrirAntes);
}  // namespace detalle

}  // namespace kes
