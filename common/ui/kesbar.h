#pragma once
// The suite's action toolbar of the maintenance forms: eight keyed buttons that raise
// click(BTag) with the pressed button's key, and own the form's shortcut keys. The form
// passes every key code to ProcesaTecla before its controls see it; a shortcut is consumed
// there (KeyCode 0) and, while its button is enabled, raises click. A disabled button
// answers neither the mouse nor its key.
//
// Shortcuts (shown in each button's tool tip): CONSULTAR F3, NUEVO F5, GRABAR F6,
// BORRAR F7, PLANILLA F8, REPORTE F9, CANCELAR F11, CERRAR F12.
#include <functional>
#include <string>

#include "common/ui/controles.h"
#include "common/ui/toolbar.h"

namespace kes::ui {

class KesBar : public Toolbar {
 public:
  KesBar(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "KesBar"; }

  std::function<void(std::string& BTag)> click;

  void ProcesaTecla(int& KeyCode);
  // The shortcut of a button key (a VB key code), 0 for a key that is not one of the eight.
  static int Atajo(const std::string& clave);

  // Enabling by button key (letter case ignored; error 35601 for another key).
  bool Habilitado(const std::string& clave) const;
  void Habilitado(const std::string& clave, bool h);
  bool NuevoHabilitado() const { return Habilitado("NUEVO"); }
  void NuevoHabilitado(bool h) { Habilitado("NUEVO", h); }
  bool BorrarHabilitado() const { return Habilitado("BORRAR"); }
  void BorrarHabilitado(bool h) { Habilitado("BORRAR", h); }
  bool GrabarHabilitado() const { return Habilitado("GRABAR"); }
  void GrabarHabilitado(bool h) { Habilitado("GRABAR", h); }
  bool PlanillaHabilitado() const { return Habilitado("PLANILLA"); }
  void PlanillaHabilitado(bool h) { Habilitado("PLANILLA", h); }
  bool ConsultarHabilitado() const { return Habilitado("CONSULTAR"); }
  void ConsultarHabilitado(bool h) { Habilitado("CONSULTAR", h); }
  bool ReporteHabilitado() const { return Habilitado("REPORTE"); }
  void ReporteHabilitado(bool h) { Habilitado("REPORTE", h); }
  bool CerrarHabilitado() const { return Habilitado("CERRAR"); }
  void CerrarHabilitado(bool h) { Habilitado("CERRAR", h); }
  bool CancelarHabilitado() const { return Habilitado("CANCELAR"); }
  void CancelarHabilitado(bool h) { Habilitado("CANCELAR", h); }

 protected:
  void AlPulsar(Button& b) override;

 private:
  Button& Boton(const std::string& clave) const;
  void Avisar(const std::string& clave);
  kes::ui::ImageList imagenes_;
};

}  // namespace kes::ui
