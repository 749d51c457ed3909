#pragma once
// MSFlexGrid: the flex grid of texts on a form. It is a kes::Grilla, so a form's grid goes
// to the business code as it stands. Row 0 is drawn as the fixed title row; the user moves
// the current cell and resizes columns, the cells are set by code. A change of Rows or Cols
// reaches the view as rows or columns inserted or removed at the end, a row added or removed
// by AddItem or RemoveItem as that row, and a cell set by TextMatrix as that cell changed:
// the view keeps its selection, current cell and widths.
//
// A move of the current cell, by the user or by setting Row or Col, raises LeaveCell on the
// cell left and then EnterCell on the new one; a cell set to itself raises neither.
#include <functional>
#include <memory>
#include <string>

#include "common/grilla.h"
#include "common/ui/control.h"

namespace kes::ui {

template <class... I>
struct EventosMSFlexGrid : EventosControl<I...> {
  std::function<void(I...)> EnterCell, LeaveCell;
};

class MSFlexGrid : public ControlDe<EventosMSFlexGrid>, public Grilla {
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

  // Empties every cell and its colours; rows, columns, widths and the current cell stay.
  void Clear();
  // The cell at Index = row * Cols + col (error 381 outside the grid).
  std::string TextArray(long Index) const;
  void TextArray(long Index, const std::string& texto);
  // The title rows at the top, drawn in the button colour (0 to Rows; else error 380).
  long FixedRows() const;
  void FixedRows(long n);
  // The first row shown below the title rows; setting it scrolls the grid there.
  long TopRow() const;
  void TopRow(long r);
  // The current cell's rectangle inside the grid, in twips.
  long CellLeft() const;
  long CellTop() const;
  long CellWidth() const;
  long CellHeight() const;
  // The current cell's colours; a cell never coloured has the grid's.
  long CellBackColor() const;
  void CellBackColor(long color);
  long CellForeColor() const;
  void CellForeColor(long color);
  // A row of cells separated by tabs, inserted at Index (at the end when omitted) or removed;
  // the rows below move, and the current cell stays on its row while that row is kept.
  void AddItem(const std::string& Item, long Index = -1);
  void RemoveItem(long Index);

  bool ClicPorRaton() const override { return true; }

 protected:
  std::string SelectorEstilo() const override { return "QTableView"; }
  bool FondoVentana() const override { return true; }

 private:
  struct Datos;
  void MostrarCeldaActual();
  // The widths of the columns from `desde` on.
  void MostrarAnchos(long desde = 0);
  // Moves the current cell, raising LeaveCell and EnterCell when it changes.
  void MoverCelda(long r, long c);
  // The current cell's background (Fondo) or text colour.
  long ColorCelda(bool Fondo) const;
  void ColorCelda(bool Fondo, long color);
  std::unique_ptr<Datos> d_;
};

}  // namespace kes::ui
