#pragma once
// Qt's own texts (the standard dialogs' labels and buttons, context menus) in Spanish.

namespace kes::ui {

// Installs Qt's Spanish translations from the system's Qt translations folder on the running
// application and makes Spanish (Argentina) Qt's default locale; false when the translations
// are not installed there.
bool CargarTraduccionesQt();

}  // namespace kes::ui
