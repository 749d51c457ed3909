#pragma once
// Whether the X display the windows would go to answers, asked before the application is
// built (Qt aborts the program when it cannot reach it).
#include <string>

namespace kes::ui {

// True when an X server accepts a connection on `display` (a DISPLAY value), or when that
// cannot be asked because the X client library is missing (Qt then reports it).
bool PantallaXResponde(const std::string& display);

}  // namespace kes::ui
