#pragma once
// The end of the session (SIGTERM) and an interrupt (SIGINT) close the program's main
// window as its close button does, so that its exit routine runs.
namespace kes::ui {

// From then on SIGTERM and SIGINT unload the first loaded form (the start-up form) with
// UnloadMode vbAppWindows (SIGTERM) or vbAppTaskManager (SIGINT); its Form_QueryUnload may
// cancel. Without a loaded form the main loop ends. Needs the QApplication; a second call
// does nothing.
void InstalarCierrePorSenales();
// Gives SIGTERM and SIGINT back their previous handling.
void DesinstalarCierrePorSenales();

}  // namespace kes::ui
