#pragma once
// MSFlexGrid: the flex grid of texts on a form. It is a kes::Grilla, so a form's grid goes
// to the business code as it stands. Row 0 is drawn as the fixed title row; the user moves
// the current cell and resizes columns, the cells are set by code. A change of Rows or Cols
// reaches the view as rows or columns inserted or removed at the end, and a cell set by
// TextMatrix as that cell changed: the view keeps its selection, current cell and widths.
#include <memory>
#include <string>

#include "common/grilla.h"
#include "common/ui/control.h"

namespace kes::ui {

class MSFlexGrid : public ControlDe<EventosControl>, public Grilla {
 public:
  MSFlexGrid(Contenedor* padre, std::string nombre);
  ~MSFlexGrid() override;
  const char* TypeName() const override { return "MSFlexGrid"; }

  long Rows() const override;
  void Rows(long n) override;
  long Cols() const override;
  void Cols(long n) override;
  long Row() const override;
  void Row(long r) override;
  long Col() const override;
  void Col(long c) override;
  std::string TextMatrix(long row, long col) const override;
  void TextMatrix(long row, long col, const std::string& texto) override;
  long ColWidth(long col) const override;
  void ColWidth(long col, long twips) override;

  bool ClicPorRaton() const override { return true; }

 protected:
  std::string SelectorEstilo() const override { return "QTableView"; }
  bool FondoVentana() const override { return true; }

 private:
  struct Datos;
  void MostrarCeldaActual();
  // The widths of the columns from `desde` on.
  void MostrarAnchos(long desde = 0);
  std::unique_ptr<Datos> d_;
};

}  // namespace kes::ui
