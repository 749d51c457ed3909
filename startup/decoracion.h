#pragma once
// Decoration of the suite's main forms: the skin chosen in the INI file, the program's icon
// and toolbar style, and the status bar panels (message, server, user, database, cash box,
// version). Every failing step is skipped; a form lacking a control is decorated as far as it can be.
#include <cstdint>
#include <string>

#include "common/ui/control.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"

namespace kes {

// The skin control placed on a form as "SkinFramework1". Our skins are Qt style sheets:
// a skin path P with no INI file name is the file "P.qss"; with an INI file name N it is
// the file "P/<N without extension>.qss". A missing or unreadable file loads nothing.
class SkinFramework : public ui::ControlDe<ui::EventosControl> {
 public:
  SkinFramework(ui::Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "SkinFramework"; }

  void LoadSkin(const std::string& Ruta, const std::string& ArchivoIni);
  // Gives the window the loaded skin; nothing when none is loaded.
  void ApplyWindow(ui::Formulario& f);
  long ApplyOptions() const { return apply_options_; }
  void ApplyOptions(long o) { apply_options_ = o; }

  // What the last LoadSkin was given and the style sheet it loaded ("" when none).
  const std::string& RutaSkin() const { return ruta_; }
  const std::string& IniSkin() const { return ini_; }
  const std::string& HojaEstilo() const { return hoja_; }
  bool PuedeTenerFoco() const override { return false; }

 private:
  std::string ruta_, ini_, hoja_;
  long apply_options_ = 0;
};

// The skin number read by AplicarSkin; 0 until read.
extern int16_t gSkin;

// The running program's version numbers.
struct VersionPrograma {
  int Major = 1, Minor = 0, Revision = 0;
};
extern VersionPrograma gVersionPrograma;

// A picture of the program's resources; error 326 when there is none by that name.
ui::Picture LoadResPicture(const std::string& id);

// Loads and applies the skin of the workstation user and database (INI key "Styles").
void AplicarSkin(ui::Formulario& f);
// The program's icon and, on any form but FRMMDI, the toolbar style gFlatToolbars.
void AplicarIconoYEstilo(ui::Formulario& f);
// Sets the message panel; on the first call for the bar also the other panels, adding a
// missing cash box to the cash-box table.
void ActualizarBarraEstado(ui::StatusBar& barra, const std::string& mensaje);

}  // namespace kes
