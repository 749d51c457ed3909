#pragma once
// Statement lists sent to the main connection as one transaction, and the auxiliary error
// table AUX_ERR where every failed script is recorded.
#include <string>
#include <vector>

namespace kes {

// Native numbers a caller may tolerate without a message.
namespace nativo {
constexpr long ClaveDuplicada = 2627;
constexpr long Restriccion = 547;
}  // namespace nativo

// Sends the non-blank elements of Sentencias as one batch inside BEGIN TRANSACTION on the main
// connection (gDbDll), reads the connection's Errors, and rolls back (recording the script in
// AUX_ERR and, with MuestraMensaje, showing the error lines under "Aviso al Operador!") or
// commits. HuboError and NroError (the first error's native number, 0 without error) tell the
// outcome; a tolerated number (Ignora2627, Ignora547) only silences the message and leaves
// the AUX_ERR description empty, DescError then holding the database's description.
// A list with nothing to send changes nothing but HuboError (False).
void GActualizarDatoScript(const std::vector<std::string>& Sentencias, bool& HuboError, long& NroError,
                           bool Ignora2627, bool Ignora547, std::string& TextoScript, std::string& DescError,
                           bool MuestraMensaje = true);

// Adds one AUX_ERR row. An empty Proceso becomes the program's name (in the caller's variable
// too). Every failing step is skipped; nothing is reported.
void GrabarErrorAux(const std::string& SQL, std::string& Proceso, long NroError, const std::string& Descripcion);

}  // namespace kes
