#pragma once
// CommonDialog: the file-open and colour dialogs of a form. ShowOpen shows a DialogoArchivo
// through the file-dialog service, ShowColor the colour service (dialogo_color.h). A cancel
// raises error 32755 "Cancel was selected" when CancelError is True; otherwise ShowOpen
// leaves FileName empty and ShowColor leaves Color as it was.
#include <string>

namespace kes::ui {

class Contenedor;

constexpr long cdlCancel = 32755;

class CommonDialog {
 public:
  CommonDialog(Contenedor* padre, std::string nombre);
  const std::string& Name() const { return nombre_; }

  const std::string& DialogTitle() const { return titulo_; }
  void DialogTitle(std::string t) { titulo_ = std::move(t); }
  // VB form: "Description|*.ext|Other|*.a;*.b".
  const std::string& Filter() const { return filtro_; }
  void Filter(std::string f) { filtro_ = std::move(f); }
  int FilterIndex() const { return indice_; }
  void FilterIndex(int i) { indice_ = i; }
  bool CancelError() const { return cancel_error_; }
  void CancelError(bool c) { cancel_error_ = c; }
  const std::string& FileName() const { return archivo_; }
  void FileName(std::string f) { archivo_ = std::move(f); }
  // &H00BBGGRR; the colour dialog opens on it.
  long Color() const { return color_; }
  void Color(long c) { color_ = c; }

  void ShowOpen();
  void ShowColor();

 private:
  void Cancelado() const;
  std::string nombre_, titulo_, filtro_, archivo_;
  int indice_ = 1;
  bool cancel_error_ = false;
  long color_ = 0;
};

}  // namespace kes::ui
