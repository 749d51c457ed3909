#pragma once
// The running program's identity: name, folder, configuration folder, and the exit hook.
#include <functional>
#include <stdexcept>
#include <string>

#include "common/error.h"

namespace kes::programa {

// Executable name without folder and extension (settable for tests).
std::string Nombre();
void SetNombre(const std::string& nombre);
// Called once from main with argv[0].
void Inicializar(const char* argv0);

// Folder where the program reads and writes its files, without a trailing separator:
// KES_CARPETA when set, else the executable's folder when writable, else the user's data folder.
std::string Carpeta();
void SetCarpeta(const std::string& carpeta);  // empty restores the default
// The executable's own folder (icons, style sheets shipped beside it).
std::string CarpetaEjecutable();
// Stands in for the running executable's path (tests); empty restores it.
void SetEjecutable(const std::string& ruta);
// When the program folder is not the executable's folder because that one cannot be written
// (and KES_CARPETA is not set): the operator's notice of where the program looks instead and
// why. Empty otherwise.
std::string AvisoCarpeta();

// Per-user configuration folder (key file): KES_CONFIG, else $XDG_CONFIG_HOME/kes, else ~/.config/kes.
std::string CarpetaConfiguracion();
void SetCarpetaConfiguracion(const std::string& carpeta);

// Thrown by Terminar when the installed hook returns (tests observe the end of the program this way).
struct ProgramaTerminado : Interrupcion {
  int codigo;
  explicit ProgramaTerminado(int c) : Interrupcion("programa terminado"), codigo(c) {}
};

// "The program ends": calls the hook (default: std::exit). Never returns.
[[noreturn]] void Terminar(int codigo = 0);
// Installs a hook; an empty function restores the default. Returns the previous hook.
using HookTerminar = std::function<void(int)>;
HookTerminar SetHookTerminar(HookTerminar hook);

}  // namespace kes::programa
