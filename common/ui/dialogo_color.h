#pragma once
// The colour dialog behind CommonDialog.ShowColor, a replaceable service as the file-open
// dialog is: every executable installs the Qt dialog (InstalarServicios), tests install a
// script. With none installed, showing it throws DialogoInesperado. Colours are VB's
// &H00BBGGRR.
#include <optional>
#include <vector>

#include "common/ui/dialogo_archivo.h"

namespace kes::ui {

class ServicioDialogoColor {
 public:
  virtual ~ServicioDialogoColor() = default;
  // Shows the dialog on `inicial`; the colour chosen, or nullopt when cancelled.
  virtual std::optional<long> MostrarColor(long inicial) = 0;
};

// Installs the service (not owned); nullptr removes it. Returns the previous one.
ServicioDialogoColor* SetServicioDialogoColor(ServicioDialogoColor* s);

// Shows the installed service's dialog (DialogoInesperado when there is none).
std::optional<long> MostrarDialogoColor(long inicial);

// Scripted dialog for tests: installs itself on construction and restores the previous
// service on destruction. Each dialog shown takes the next queued answer (a colour, or
// nullopt for Cancelar) and records the colour it opened on; one with no answer queued
// throws DialogoInesperado.
class GuionDialogoColor : public ServicioDialogoColor {
 public:
  GuionDialogoColor();
  ~GuionDialogoColor() override;
  GuionDialogoColor(const GuionDialogoColor&) = delete;
  GuionDialogoColor& operator=(const GuionDialogoColor&) = delete;

  std::vector<std::optional<long>> respuestas;
  std::vector<long> vistos;

  std::optional<long> MostrarColor(long inicial) override;

 private:
  ServicioDialogoColor* previo_;
};

// The Qt service over QColorDialog; InstalarServicios installs it.
class DialogoColorQt : public ServicioDialogoColor {
 public:
  std::optional<long> MostrarColor(long inicial) override;
};

}  // namespace kes::ui
