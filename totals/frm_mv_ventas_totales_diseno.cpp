// Layout of the totals dialog: one control table, applied by the form kit's loop.
#include "common/ui/tabla_controles.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {
namespace {

using ui::FilaControl;
using ui::Tipo;
using ui::Twips;

// The client area of 9660 by 6270 is repeated in the rect of the SSTab row and, in width, in the
// FrmBtn strip, so a new size has to be carried to those rows too. KeyPreview gives the form each
// key before the control with the focus.
constexpr ui::DisenoFormulario kForma{.Caption = "Totales",
                                      .BorderStyle = ui::vbFixedSingle,
                                      .ScaleWidth = 9660,
                                      .ScaleHeight = 6270,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .ShowInTaskbar = false,
                                      .KeyPreview = true,
                                      .StartUpPosition = ui::vbStartUpWindowsDefault};

// Serves both as the name of the tab control and as the contenedor of what lies on its pages; a
// row with this container also has to give its pestana.
constexpr const char* kTab = "SSTab1";
// Page numbers, used as the indice of the two Pestana rows and as the pestana of the controls, so
// both must agree.
constexpr int kTotales = 0, kPagos = 1;
// VB colours are written blue, green, red: 0xC0FFFF is red 255, green 255, blue 192. That equals
// kAmarilloClaro, which TxtFields_LostFocus puts back, so changing only one of them would alter
// the tint once a field had been left.
constexpr long kAmarillo = 0xC0FFFF;  // the tab subtotals and the total
// Blue is the high byte here, so 0x800000 is blue 128 with no red or green.
constexpr long kAzulOscuro = 0x800000;
constexpr const char* kTile = ":/totales/MEDIOPAGO";

// The rows of FrameTot: captions on the left, then the rate, a second amount and the amount.
constexpr int kAlto = 285;
// A caption of full width ends at 120 + 3420 = 3540, just short of the rate column at 3580. The
// tab rows use the narrower kTituloSolapa because a "% Dto" label stands between their caption and
// the rate.
constexpr int kTitulo = 120, kAnchoTitulo = 3420, kTituloSolapa = 2700;
// The rate ends at 3580 + 560 = 4140, which leaves 60 before the second amount.
constexpr int kTasa = 3580, kAnchoTasa = 560;
// The second amount ends at 5200 and the amount at 6260, so widening kAnchoImporte by more than 60
// makes the two columns overlap.
constexpr int kImporte2 = 4200, kImporte = 5260, kAnchoImporte = 1000;
// The step of 290 leaves 5 between boxes that are 285 high. The last row, 14, starts at 4240 and
// ends at 4525 inside the 4620 of FrameTot; a row 15 would end at 4815 and need a taller frame.
constexpr int Y(int fila) { return 180 + fila * 290; }
// With a width of 3020 the discounts end at 9360, inside the 9480 of FrameTot.
constexpr int kFrame1 = 6340;  // the cascaded discounts, right of the amounts

// A totals field: right-aligned, "0.00", locked unless it is editable before the load.
constexpr FilaControl Campo(int indice, const char* dataField, Twips r, bool editable, const char* en = "FrameTot") {
  // A field has two identities: its index in TxtFields, on which the event handlers and the table
  // in Resalta rely, and its DataField, by which IndiceCampo and the named lookups find it.
  // Changing either one affects code outside this table. Locked is only the starting state;
  // RefrescaTotalManual, for one, unlocks TOTAL.
  return {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = indice, .contenedor = en, .DataField = dataField,
          .Text = "0.00", .rect = r, .Alignment = ui::vbRightJustify, .Locked = !editable};
}
constexpr FilaControl Importe(int indice, const char* dataField, int fila, bool editable = false) {
  // The rect is given as x, y, width and height, with y taken from the row number, so moving a
  // field to another row needs no other figure.
  return Campo(indice, dataField, {kImporte, Y(fila), kAnchoImporte, kAlto}, editable);
}
constexpr FilaControl Importe2(int indice, const char* dataField, int fila, bool editable = false) {
  // Same row arithmetic as the amount, one column to the left. Among the fields in this column
  // only ImpDescuento asks to be editable.
  return Campo(indice, dataField, {kImporte2, Y(fila), kAnchoImporte, kAlto}, editable);
}
constexpr FilaControl Tasa(int indice, const char* dataField, int fila) {
  // Passes true for editable, so the percentages start unlocked while the amounts beside them are
  // locked by default.
  return Campo(indice, dataField, {kTasa, Y(fila), kAnchoTasa, kAlto}, true);
}
// A tab subtotal (bold italic) or the total (bold), on light yellow.
constexpr FilaControl Resaltado(int indice, const char* dataField, int fila, bool cursiva) {
  // Built on the plain amount, so it keeps the same column and starts locked; only the look is
  // changed afterwards.
  FilaControl f = Importe(indice, dataField, fila);
  f.BackColor = kAmarillo;
  f.FontBold = true;
  // Italic separates the three tab subtotals from TOTAL, which passes false.
  f.FontItalic = cursiva;
  return f;
}
// A row caption of FrameTot.
constexpr FilaControl Titulo(int indice, const char* caption, int fila, const char* dataField = nullptr) {
  // The index counts within lblTotales and is not that of the field on the same row: NetoGravado
  // is field 10 but its caption is element 8. Resalta holds that pairing in its own table, so
  // renumbering a caption means changing it there as well. The extra 30 in y lowers the caption
  // towards the text inside the box.
  return {.tipo = Tipo::Label, .nombre = "lblTotales", .indice = indice, .contenedor = "FrameTot",
          .DataField = dataField, .Caption = caption, .rect = {kTitulo, Y(fila) + 30, kAnchoTitulo, kAlto}};
}
constexpr FilaControl TituloSolapa(const char* nombre, const char* caption, int fila) {
  // These captions have names of their own instead of an index, because Resalta reaches them as
  // members of the form and not through lblTotales.
  return {.tipo = Tipo::Label, .nombre = nombre, .contenedor = "FrameTot", .Caption = caption,
          .rect = {kTitulo, Y(fila) + 30, kTituloSolapa, kAlto}};
}
constexpr FilaControl PorcDto(int indice, int fila) {
  // Starts at 2760 and ends at 3480, which leaves 100 before the rate field.
  return {.tipo = Tipo::Label, .nombre = "lblPorcDto", .indice = indice, .contenedor = "FrameTot",
          .Caption = "% Dto", .rect = {kTituloSolapa + 60, Y(fila) + 30, 720, kAlto}};
}

// Frame1, the cascaded discounts: per step its percentage and the subtotal after it.
constexpr int YCascada(int paso) { return 240 + paso * 300; }
constexpr FilaControl PorcCascada(int paso, const char* dataField) {
  // Steps 0 to 4 take the indices 22 to 26 of TxtFields. Index 27 is AlicIVA2, so a sixth step
  // would collide with it.
  return Campo(22 + paso, dataField, {780, YCascada(paso), 520, kAlto}, true, "Frame1");
}
constexpr FilaControl TituloCascada(int indice, int paso, const char* caption, int x) {
  // The caller passes the index: 11 to 15 for the percentage captions and 16 to 20 for the
  // subtotal captions. Elements 10 and 21 of lblTotales on either side belong to rows of FrameTot.
  return {.tipo = Tipo::Label, .nombre = "lblTotales", .indice = indice, .contenedor = "Frame1", .Caption = caption,
          .rect = {x, YCascada(paso) + 30, 780, kAlto}};
}
constexpr FilaControl ImpCascada(int paso, const char* dataField) {
  // Steps 0 to 4 take the indices 17 to 21, right below those of the percentages, and the fields
  // are locked.
  return Campo(17 + paso, dataField, {2140, YCascada(paso), 820, kAlto}, false, "Frame1");
}

// Tab 1: the tiles, stacked on the left.
constexpr int YTile(int n) { return 660 + n * 400; }
// A tile is three controls that share the index n: this picture and the two labels placed over it.
// Tile 9 starts at 4260 and ends at 4620, above the print check box at 4740, so an eleventh tile
// would run into that box.
constexpr FilaControl Tile(int n) {
  return {.tipo = Tipo::Image, .nombre = "ImgMP", .indice = n, .contenedor = kTab, .pestana = kPagos,
          .rect = {120, YTile(n), 1920, 360}, .Picture = kTile, .Stretch = true};
}
// Lies inside the picture, from 480 to 960. The label covers part of the tile, which is why
// EventosPagos wires a click for it as well as for the image.
constexpr FilaControl CodigoTile(int n) {
  return {.tipo = Tipo::Label, .nombre = "LblCod", .indice = n, .contenedor = kTab, .pestana = kPagos,
          .Caption = "1", .rect = {480, YTile(n) + 60, 480, 255}, .FontBold = true};
}
// Begins where the code ends, at 960, and stops at 1980, inside the right edge of the picture at
// 2040.
constexpr FilaControl DescripcionTile(int n) {
  return {.tipo = Tipo::Label, .nombre = "LblMPDesc", .indice = n, .contenedor = kTab, .pestana = kPagos,
          .Caption = "...", .rect = {960, YTile(n) + 60, 1020, 255}};
}

// The summary boxes lie on the tab over FrmTotales, two columns of three.
constexpr int kDerecha = 2160, kAnchoDerecha = 7380;  // right of the tiles
// The payment grid ends at 1725 + 1935 = 3660, so the frame follows 60 below it. With its height
// of 1600 it ends at 5320, clear of the button strip at 5790.
constexpr int kMarcoTotalesY = 3720;
// The second column ends at 6280 + 1000 = 7280, inside the frame width of 7380.
constexpr int kAnchoResumen = 1000;
// Rows 0 to 2 start at 330, 730 and 1130; the last box ends at 1415 in a frame 1600 high, so there
// is no room for a fourth.
constexpr int YResumen(int fila) { return 330 + fila * 400; }
// Measured from the left edge of the frame. The boxes of column 0 end at 3640, just before the
// captions of column 1, which begin at 6280 - 2520 = 3760.
constexpr int XResumen(int columna) { return columna == 0 ? 2640 : 6280; }
// A caption left of its box, on two lines when it needs them.
constexpr FilaControl TituloResumen(int indice, const char* caption, int columna, int fila,
                                    const char* en = "FrmTotales") {
  // The caption is 2460 wide and starts 2520 left of its box, which leaves a gap of 60. It begins
  // 60 above the box so that two lines stand roughly centred on it.
  return {.tipo = Tipo::Label, .nombre = "lblTitulo", .indice = indice, .contenedor = en, .Caption = caption,
          .rect = {XResumen(columna) - 2520, YResumen(fila) - 60, 2460, 420}, .WordWrap = true};
}
// The container is the tab and not FrmTotales, so the origin of the frame is added to the
// position: column 0, row 0 lands at 2160 + 2640 = 4800 and 3720 + 330 = 4050. Captions and boxes
// stay aligned because both follow kDerecha and kMarcoTotalesY.
constexpr FilaControl Resumen(const char* nombre, int columna, int fila, const char* tag, bool editable) {
  return {.tipo = Tipo::TextBox, .nombre = nombre, .contenedor = kTab, .pestana = kPagos, .DataField = "Fecha",
          .Tag = tag,
          .rect = {kDerecha + XResumen(columna), kMarcoTotalesY + YResumen(fila), kAnchoResumen, kAlto},
          .MaxLength = 10, .Alignment = ui::vbRightJustify, .Locked = !editable};
}
// Unlike the visible summary boxes these sit inside their frame, so the position needs no added
// origin, and hiding Frame2 hides them with it.
constexpr FilaControl Retencion(const char* nombre, int fila) {
  return {.tipo = Tipo::TextBox, .nombre = nombre, .contenedor = "Frame2", .Tag = "fecha",
          .rect = {XResumen(0), YResumen(fila), kAnchoResumen, kAlto}, .Alignment = ui::vbRightJustify};
}

// A container has its row ahead of the rows that name it, as with FrameTot before Frame1 and
// Frame1 before its fields; a new row should keep to that. Name and index together identify a
// control, so an index may appear once per array: TxtFields uses 0 to 37 and lblTotales 0 to 21
// without gaps, and a new field of the totals would take 38.
constexpr FilaControl kControles[] = {
    {.tipo = Tipo::SSTab, .nombre = kTab, .rect = {0, 0, 9660, 6270}},
    {.tipo = Tipo::Pestana, .nombre = kTab, .indice = kTotales, .Caption = "&Totales"},
    {.tipo = Tipo::Pestana, .nombre = kTab, .indice = kPagos, .Caption = "Carga de &Medios de pago"},

    // Over the tabs' lower edge.
    {.tipo = Tipo::Frame, .nombre = "FrmBtn", .Caption = "", .rect = {0, 5790, 9660, 480}, .BorderStyle = 0},
    {.tipo = Tipo::CommandButton, .nombre = "CmdAceptar", .contenedor = "FrmBtn", .Caption = "[F2]  Aceptar",
     .rect = {4620, 60, 1560, 360}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdConsulta", .contenedor = "FrmBtn", .Caption = "[F5] Consultar",
     .rect = {6240, 60, 1560, 360}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdCancelar", .contenedor = "FrmBtn", .Caption = "[ESC] Cancelar",
     .rect = {7860, 60, 1620, 360}, .Cancel = true},

    // ---- tab 0: the totals, top to bottom ----
    {.tipo = Tipo::Frame, .nombre = "FrameTot", .contenedor = kTab, .pestana = kTotales, .Caption = "",
     .rect = {60, 60, 9480, 4620}},
    TituloSolapa("lbldescServicios", "Servicios", 0),
    PorcDto(0, 0),
    Tasa(29, "PorcentDescuento1", 0),
    Importe2(32, "ImpDescuento1", 0),
    Resaltado(14, "SubServicios", 0, true),
    TituloSolapa("lbldescArticulos", "Artículos", 1),
    PorcDto(1, 1),
    Tasa(30, "PorcentDescuento2", 1),
    Importe2(33, "ImpDescuento2", 1),
    Resaltado(15, "SubArticulos", 1, true),
    TituloSolapa("LblOtrosConceptos", "Otros Conceptos", 2),
    PorcDto(2, 2),
    Tasa(31, "PorcentDescuento3", 2),
    Importe2(34, "ImpDescuento3", 2),
    Resaltado(16, "SubOtrosConceptos", 2, true),
    Titulo(0, "Parcial", 3),
    Importe(0, "Parcial", 3),
    Titulo(1, "Descuento %", 4),
    Tasa(1, "PorcentDescuento", 4),
    Importe2(2, "ImpDescuento", 4, true),
    Importe(13, "SubTOTAL", 4),
    Titulo(8, "Neto Gravado", 5),
    Importe(10, "NetoGravado", 5),
    Titulo(9, "Neto No Gravado", 6),
    Importe(11, "NetoNoGravado", 6),
    Titulo(3, "Alicuota IVA %", 7),
    Tasa(3, "AlicIva", 7),
    Importe(4, "ImporteIVA", 7),
    Titulo(4, "Alicuota IVA Recargo (R.No Insc.)  % ", 8),
    Tasa(5, "AlicIVARec", 8),
    Importe(6, "ImpIVARec", 8),
    Titulo(21, "Alicuota IVA Adicional%", 9, "AlicIva2"),
    Tasa(27, "AlicIVA2", 9),
    Importe(28, "ImpIVA2", 9),
    Titulo(2, "Alicuota IVA Adicional%", 10, "AlicIva3"),
    Tasa(35, "AlicIVA3", 10),
    Importe(36, "ImpIVA3", 10),
    Titulo(7, "Impuestos Internos", 11),
    Importe2(37, "ITC", 11),
    Importe(9, "ImpuestoInt", 11),
    Titulo(5, "Percepción IVA", 12),
    Importe(7, "PercepIVA", 12),
    Titulo(6, "Percepción Ingresos Brutos", 13),
    Importe(8, "PercepIb", 13),
    {.tipo = Tipo::CommandButton, .nombre = "CmdCargaPercepciones", .contenedor = "FrameTot",
     .Caption = "<<< Detalle por  provincias", .rect = {kImporte + kAnchoImporte + 60, Y(13), 2400, kAlto},
     .Visible = false, .ToolTipText = "Carga de Percepciones"},
    Titulo(10, "TOTAL", 14),
    Resaltado(12, "TOTAL", 14, false),

    // The cascaded discounts.
    {.tipo = Tipo::Label, .nombre = "Label1", .contenedor = "FrameTot", .Caption = "Descuentos Múltiples",
     .rect = {kFrame1, 210, 3020, kAlto}, .FontBold = true},
    {.tipo = Tipo::Frame, .nombre = "Frame1", .contenedor = "FrameTot", .Caption = "",
     .rect = {kFrame1, 480, 3020, 2880}},
    TituloCascada(11, 0, "% Dto 1", 60),
    PorcCascada(0, "PorcMDescuento1"),
    TituloCascada(16, 0, "Subtotal", 1340),
    ImpCascada(0, "ImpMDescuento1"),
    TituloCascada(12, 1, "% Dto 2", 60),
    PorcCascada(1, "PorcMDescuento2"),
    TituloCascada(17, 1, "Subtotal", 1340),
    ImpCascada(1, "ImpMDescuento2"),
    TituloCascada(13, 2, "% Dto 3", 60),
    PorcCascada(2, "PorcMDescuento3"),
    TituloCascada(18, 2, "Subtotal", 1340),
    ImpCascada(2, "ImpMDescuento3"),
    TituloCascada(14, 3, "% Dto 4", 60),
    PorcCascada(3, "PorcMDescuento4"),
    TituloCascada(19, 3, "Subtotal", 1340),
    ImpCascada(3, "ImpMDescuento4"),
    TituloCascada(15, 4, "% Dto 5", 60),
    PorcCascada(4, "PorcMDescuento5"),
    TituloCascada(20, 4, "Subtotal", 1340),
    ImpCascada(4, "ImpMDescuento5"),
    {.tipo = Tipo::Label, .nombre = "lblLineaDtos", .contenedor = "Frame1", .Caption = "...",
     .rect = {60, 1830, 2900, kAlto}},
    {.tipo = Tipo::Label, .nombre = "Label3", .contenedor = "Frame1", .Caption = "DESCUENTO OBTENIDO",
     .rect = {60, 2160, 2900, kAlto}, .FontBold = true},
    {.tipo = Tipo::Label, .nombre = "lblTotalDescontado", .contenedor = "Frame1", .Caption = "0.00",
     .rect = {1980, 2460, 980, 315}, .Alignment = ui::vbRightJustify, .BorderStyle = 1},

    {.tipo = Tipo::CheckBox, .nombre = "ChkNoPasarACosto", .contenedor = kTab, .pestana = kTotales,
     .Caption = "** sin uso aqui ** No trasladar el Dto Total a Costos", .rect = {60, 4740, 6000, 300},
     .Visible = false, .ToolTipText = "No trasladar el descuento total a los costos"},

    // ---- tab 1: the payments ----
    {.tipo = Tipo::Label, .nombre = "LBLTOTAL", .contenedor = kTab, .pestana = kPagos, .Caption = "Total   0.00",
     .rect = {120, 60, 4560, 480}, .FontBold = true, .FontSize = 14, .BackColor = kAzulOscuro,
     .ForeColor = ui::vbWhite},
    {.tipo = Tipo::Label, .nombre = "lblVuelto", .contenedor = kTab, .pestana = kPagos, .Caption = "",
     .rect = {4800, 60, 4740, 480}, .Alignment = ui::vbRightJustify, .FontBold = true, .FontSize = 14,
     .BackColor = ui::vbRed, .ForeColor = ui::vbWhite},

    // Quick entry.
    {.tipo = Tipo::Label, .nombre = "Label6", .indice = 0, .contenedor = kTab, .pestana = kPagos,
     .Caption = "CODIGO", .rect = {kDerecha, 600, 1200, kAlto}, .FontBold = true},
    {.tipo = Tipo::Label, .nombre = "Label6", .indice = 1, .contenedor = kTab, .pestana = kPagos,
     .Caption = "DETALLE", .rect = {3420, 600, 3840, kAlto}, .FontBold = true},
    {.tipo = Tipo::Label, .nombre = "Label6", .indice = 2, .contenedor = kTab, .pestana = kPagos,
     .Caption = "IMPORTE", .rect = {7320, 600, 2220, kAlto}, .FontBold = true},
    {.tipo = Tipo::TextBox, .nombre = "TxtAux1", .contenedor = kTab, .pestana = kPagos, .DataField = "codigo",
     .rect = {kDerecha, 900, 1200, 420}, .MaxLength = 250, .FontBold = true, .FontSize = 12},
    {.tipo = Tipo::Label, .nombre = "LblDescAux", .contenedor = kTab, .pestana = kPagos, .Caption = "...",
     .rect = {3420, 930, 3840, 390}, .FontBold = true, .FontSize = 12},
    {.tipo = Tipo::TextBox, .nombre = "TxtAux2", .contenedor = kTab, .pestana = kPagos, .DataField = "Cantidad",
     .rect = {7320, 900, 2220, 420}, .FontBold = true, .FontSize = 12},

    // The most-used payment tiles.
    Tile(0), CodigoTile(0), DescripcionTile(0),
    Tile(1), CodigoTile(1), DescripcionTile(1),
    Tile(2), CodigoTile(2), DescripcionTile(2),
    Tile(3), CodigoTile(3), DescripcionTile(3),
    Tile(4), CodigoTile(4), DescripcionTile(4),
    Tile(5), CodigoTile(5), DescripcionTile(5),
    Tile(6), CodigoTile(6), DescripcionTile(6),
    Tile(7), CodigoTile(7), DescripcionTile(7),
    Tile(8), CodigoTile(8), DescripcionTile(8),
    Tile(9), CodigoTile(9), DescripcionTile(9),

    // The payment grid and its in-cell editor.
    {.tipo = Tipo::Label, .nombre = "Label2", .contenedor = kTab, .pestana = kPagos, .Caption = "Medios de Pago",
     .rect = {kDerecha, 1440, kAnchoDerecha, kAlto}, .Alignment = ui::vbCenter, .FontBold = true, .BackColor = ui::vbCyan},
    {.tipo = Tipo::MSFlexGrid, .nombre = "MSFlexGrid2", .contenedor = kTab, .pestana = kPagos,
     .rect = {kDerecha, 1725, kAnchoDerecha, 1935}},
    {.tipo = Tipo::TextBox, .nombre = "txtEdit2", .contenedor = kTab, .pestana = kPagos,
     .rect = {kDerecha, 1725, 1215, kAlto}, .Visible = false, .BorderStyle = 0},

    // The summary, behind its boxes.
    {.tipo = Tipo::Frame, .nombre = "FrmTotales", .contenedor = kTab, .pestana = kPagos, .Caption = "TOTALES",
     .rect = {kDerecha, kMarcoTotalesY, kAnchoDerecha, 1600}, .ZOrder = 1},
    TituloResumen(0, "Comprobantes                      ", 0, 0),
    Resumen("TxtTot_Debitos", 0, 0, "fecha", false),
    TituloResumen(1, "Total Medios de Pago       ", 0, 1),
    Resumen("TxtTot_Cobrado", 0, 1, "fecha", false),
    TituloResumen(2, "Anticipos/N.Creditos Aplicados", 0, 2),
    Resumen("TxtTot_Creditos", 0, 2, "fecha", false),
    TituloResumen(3, "Importe Descuentos Otorgados", 1, 0),
    Resumen("TxtTot_Descuentos", 1, 0, "fecha", true),
    TituloResumen(4, "Anticipo a Generar", 1, 1),
    Resumen("TxtAnticipo", 1, 1, "fecha", false),
    TituloResumen(5, "Importe Recargo ", 1, 2),
    {.tipo = Tipo::TextBox, .nombre = "TxtImporteRecargo", .contenedor = kTab, .pestana = kPagos,
     .DataField = "Fecha", .rect = {kDerecha + XResumen(1), kMarcoTotalesY + YResumen(2), kAnchoResumen, kAlto},
     .MaxLength = 10, .Enabled = false, .Alignment = ui::vbRightJustify, .Locked = true},

    // Never shown.
    {.tipo = Tipo::Frame, .nombre = "Frame2", .contenedor = kTab, .pestana = kPagos, .Caption = "FRAME OCULTO",
     .rect = {kDerecha, kMarcoTotalesY, kAnchoDerecha, 1600}, .Visible = false},
    TituloResumen(6, "Retención de Ganancias", 0, 0, "Frame2"),
    Retencion("TxtTot_RetGan2", 0),
    TituloResumen(7, "Retención de Ing.Brutos", 0, 1, "Frame2"),
    Retencion("TxtTot_RetIB2", 1),
    TituloResumen(8, "Retencion de IVA", 0, 2, "Frame2"),
    Retencion("TxtTot_RetIVA2", 2),

    {.tipo = Tipo::CheckBox, .nombre = "ChkImprimeCobranza", .contenedor = kTab, .pestana = kPagos,
     .Caption = "&Imprimir Recibo", .rect = {120, 4740, 2160, 300}},
};

}  // namespace

// Builds the controls the event handlers are attached to, so it has to run before EventosCampos
// and EventosPagos can be of use.
void FrmMvVentasTotales::CrearControles() {
  // Comes before the build because the tile rows name their picture by a resource path.
  RegistrarRecursosTotales();
  // The braces list the control arrays that the table fills by name and index. A row for a new
  // array needs that array added here; controls without an index are not listed.
  // TxtFields.Diseno() is the same array on which EventosCampos sets its handlers.
  ui::ArmarFormulario(*this, kForma, kControles,
                      {TxtFields.Diseno(), lblPorcDto, lblTotales, Label6, ImgMP, LblCod, LblMPDesc, lblTitulo});
}

}  // namespace kes::totales
