#pragma once
// The spreadsheet viewer ExportaPlanilla: the rows of a statement, or of a table or view
// named alone, in a modeless read-only table under a title. Nothing comes back. The window
// is a replaceable service: the program installs VisorPlanillaQt (InstalarServicios), tests
// a recorder. With none installed, MuestraPlanilla throws CajaInesperada.
#include <memory>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/variant.h"

class QWidget;

namespace kes::ui {

class ServicioPlanilla {
 public:
  virtual ~ServicioPlanilla() = default;
  virtual void MuestraPlanilla(const std::string& Fuente, const std::string& ConnString, const std::string& Titulo,
                               const Variant& Extra) = 0;
};

// Installs the service (not owned); nullptr removes it. Returns the previous one.
ServicioPlanilla* SetServicioPlanilla(ServicioPlanilla* s);

class ExportaPlanilla {
 public:
  // Fuente: a statement, or a table or view name for all its rows. ConnString holds the
  // password and is never shown. Extra is accepted as the callers pass it ("").
  void MuestraPlanilla(const std::string& Fuente, const std::string& ConnString, const std::string& Titulo,
                       const Variant& Extra = "") const;
};

// Shared instance, created on first use; the exit procedure releases it.
ExportaPlanilla& gExportaPlanilla();
void LiberarExportaPlanilla();

// The statement a source stands for: a single name becomes "SELECT * FROM <name>".
std::string SentenciaPlanilla(const std::string& Fuente);

// The text with the connection string and its password value replaced by "****".
std::string OcultarCadenaConexion(const std::string& texto, const std::string& ConnString);

// The Qt viewer: one window per call, closed windows are deleted. The statement runs through
// the schema service (common/ui/esquema.h). A statement that fails there without a report
// shows its provider's description and the statement in a box titled with the title.
class VisorPlanillaQt : public ServicioPlanilla {
 public:
  VisorPlanillaQt();
  ~VisorPlanillaQt() override;
  void MuestraPlanilla(const std::string& Fuente, const std::string& ConnString, const std::string& Titulo,
                       const Variant& Extra) override;
  // The windows still open, oldest first.
  std::vector<QWidget*> Ventanas() const;
  void CerrarTodas();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kes::ui
