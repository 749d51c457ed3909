#pragma once
// The form routines of the utility component UtilesComunes (its text and number routines
// are Qt-free, in common/utiles_comunes.h), and the desktop's opener of documents.
#include <string>

#include "common/ui/control.h"
#include "common/ui/formulario.h"
#include "common/variant.h"

namespace kes::ui {

// The common set-up of a form: centred on the screen. The suite's font is the one every form
// of the layer starts with; it is not changed here, because forms call this at the end of
// their load, after measuring texts in their font. Opcion is accepted as callers pass it.
void PreparaFormulario(Formulario& Formulario, bool Opcion = false);
// Busy pointer (Screen.MousePointer hourglass) on for a non-zero n, back to the default for 0.
void CursorEspera(int n);
// VB's IsNumeric over a text: a number in the regional format.
bool EsNumerico(const Variant& Texto);
// The message of a field whose text its column cannot take, naming the field's Tag/DataField.
std::string MensajeConversion(const std::string& Tag, const std::string& DataField);
// True for an element of a control array.
bool EsArregloControles(const Control& control);

// Opens an absolute path with the desktop's associated program, as a local file URL. Error 75
// naming what is missing when no opener is installed.
bool AbrirEnEscritorio(const std::string& rutaAbsoluta);

}  // namespace kes::ui
