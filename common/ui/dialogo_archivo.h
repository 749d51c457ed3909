#pragma once
// The printing library's file-open dialog: title, VB-style filter, the chosen path and the
// cancelled flag. It reaches the screen through a replaceable service: every executable
// installs the Qt dialog (InstalarServicios), tests install a script. With none installed,
// showing it throws DialogoInesperado, as an unexpected message box does.
#include <optional>
#include <string>
#include <vector>

#include "common/mensajes.h"

class QFileDialog;
class QString;

namespace kes::ui {

class DialogoArchivo;

class ServicioDialogoArchivo {
 public:
  virtual ~ServicioDialogoArchivo() = default;
  // Shows the open dialog for `dlg`; sets NombreArchivo and FueCancelado.
  virtual void MostrarAbrir(DialogoArchivo& dlg) = 0;
};

// Installs the service (not owned); nullptr removes it. Returns the previous one.
ServicioDialogoArchivo* SetServicioDialogoArchivo(ServicioDialogoArchivo* s);

// A file dialog shown while no service is installed.
struct DialogoInesperado : CajaInesperada {
  using CajaInesperada::CajaInesperada;
};

class DialogoArchivo {
 public:
  std::string TituloDialogo;
  std::string FiltroArchivos;  // "Description |*.EXT|Other|*.a;*.b"
  int IndiceFiltro = 1;        // 1-based entry of FiltroArchivos selected at first
  bool OpcionAbrir = false;    // True: only an existing file can be chosen
  std::string NombreArchivo;   // the chosen path
  bool FueCancelado = false;

  void MostrarAbrir();
};

// "Desc|*.ext|Desc2|*.a;*.b" as Qt writes it: "Desc (*.ext);;Desc2 (*.a *.b)". A trailing
// description without a pattern is dropped; an empty filter gives "".
std::string FiltroQt(const std::string& filtroVb);

// The Qt dialog set up from `dlg` (title, filters, selected entry, open mode); its filters
// match file names in either letter case.
void ConfigurarDialogo(QFileDialog& d, const DialogoArchivo& dlg);

// Scripted dialog for tests: installs itself on construction and restores the previous
// service on destruction. Each dialog shown takes the next queued answer (a path, or
// nullopt for Cancelar) and is recorded; one with no answer queued throws DialogoInesperado.
class GuionDialogoArchivo : public ServicioDialogoArchivo {
 public:
  GuionDialogoArchivo();
  ~GuionDialogoArchivo() override;
  GuionDialogoArchivo(const GuionDialogoArchivo&) = delete;
  GuionDialogoArchivo& operator=(const GuionDialogoArchivo&) = delete;

  std::vector<std::optional<std::string>> respuestas;
  std::vector<DialogoArchivo> vistos;  // the dialogs as they were shown

  void MostrarAbrir(DialogoArchivo& dlg) override;

 private:
  ServicioDialogoArchivo* previo_;
};

// The Qt service over QFileDialog; InstalarServicios installs it.
class DialogoArchivoQt : public ServicioDialogoArchivo {
 public:
  void MostrarAbrir(DialogoArchivo& dlg) override;
};

}  // namespace kes::ui
