#pragma once
// The wiring every executable of the suite does once, so that every program wires the same.
#include <functional>
#include <string>

namespace kes {

// Start-up hands the main connection and the definition file to the shared lookup object
// gClsCons3; the exit procedure releases it and the lookup dialogs.
void InstalarConsultas();

// False, after telling on stderr how to get one and how to run `programa` there, when no
// display is there for the windows: no windowless Qt platform chosen and no WAYLAND_DISPLAY,
// and DISPLAY empty or naming an X display that does not answer. Asked before the
// QApplication is built, which would abort.
bool PantallaDisponible(const std::string& programa);

// Called once at the top of main, after the QApplication exists: the program's identity,
// the GUI services (message boxes, modal forms, file dialog, spreadsheet viewer), SIGTERM
// and SIGINT closing the start-up form, the regional settings, the connection dialog, the
// schema service on the main connection (InstalarEsquemaPrincipal), the lookup wiring and
// the command line.
void InstalarPrograma(int argc, char** argv);

// Runs the body of main. A failure that reaches it, or that an event handler left while the
// main loop ran, is shown by the general error dialog (which writes KSERR.LOG) and gives
// exit status 1; the end of the program gives its own status.
int EjecutarPrograma(const std::function<int()>& cuerpo);

}  // namespace kes
