// The folder picker's layout and events.
#include "tables/frm_dir.h"

#include "common/pasos.h"
#include "common/ui/tabla_controles.h"
#include "common/utiles_comunes.h"

namespace kes {
namespace {

using ui::Tipo;

constexpr ui::DisenoFormulario kForma{.Caption = "Seleccione un directorio",
                                      .BorderStyle = ui::vbFixedDialog,
                                      .ScaleWidth = 4500,
                                      .ScaleHeight = 4020,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .StartUpPosition = ui::vbStartUpScreen};

// Enter triggers Aceptar through Default and Escape triggers Cancelar through Cancel.
constexpr ui::FilaControl kControles[] = {
    {.tipo = Tipo::Label, .nombre = "lblDisco", .Caption = "Disco:", .rect = {120, 120, 2895, 255}, .FontBold = true},
    {.tipo = Tipo::DriveListBox, .nombre = "Drive1", .rect = {120, 405, 2895, 315}, .TabIndex = 0},
    {.tipo = Tipo::DirListBox, .nombre = "Dir1", .rect = {120, 840, 2895, 2535}, .TabIndex = 1},
    {.tipo = Tipo::Label, .nombre = "LblDir", .Caption = "", .rect = {120, 3480, 4260, 435}},
    {.tipo = Tipo::CommandButton, .nombre = "cmdAceptar", .Caption = "&Aceptar", .rect = {3165, 405, 1215, 375},
     .TabIndex = 2, .Default = true},
    {.tipo = Tipo::CommandButton, .nombre = "cmdCancelar", .Caption = "&Cancelar", .rect = {3165, 885, 1215, 375},
     .TabIndex = 3, .Cancel = true},
};

}  // namespace

FrmDir::FrmDir() : ui::Formulario("FrmDir") {
  ui::ArmarFormulario(*this, kForma, kControles);
  Drive1.Change = [this] { Drive1_Change(); };
  Dir1.Change = [this] { Dir1_Change(); };
  cmdAceptar.Click = [this] { cmdAceptar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

// A drive is a mount point: the whole of it is the folder, not its first two characters.
void FrmDir::IrAUnidad() {
  // The read of the drive and the change of folder sit in one guarded step: if either fails, Dir1
  // stays on the folder it had.
  IgnorandoFallo([&] { Dir1.Path(gUtilesComunes().AgregaBarra(Drive1.Drive())); });
}

void FrmDir::Form_Load() {
  // Emptied first, so a form closed without either button also reads as cancelled.
  SelPath.clear();
  IrAUnidad();
  // The label is filled here directly, so it is right at opening without relying on a Change event
  // from Dir1.
  IgnorandoFallo([&] { LblDir.Caption(Dir1.Path()); });
}

// Choosing a drive moves Dir1 to that drive's root; the label follows through Dir1_Change.
void FrmDir::Drive1_Change() { IrAUnidad(); }

void FrmDir::Dir1_Change() {
  IgnorandoFallo([&] { LblDir.Caption(Dir1.Path()); });
}

void FrmDir::cmdAceptar_Click() {
  // If the path cannot be read, SelPath keeps the empty value set at load, which the caller sees
  // as a cancel.
  IgnorandoFallo([&] { SelPath = Dir1.Path(); });
  Hide();
}

void FrmDir::cmdCancelar_Click() {
  SelPath.clear();
  Hide();
}

}  // namespace kes
