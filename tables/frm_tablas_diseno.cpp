// Layout of the master-tables form: the tree on the left, the toolbar and the table combo on
// top, the detail area on the right with its frames over one another, the status bar below.
#include "common/ui/tabla_controles.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

using ui::FilaControl;
using ui::Tipo;

// Measures are in twips. The tree spans 120 to 3120 across and the detail frame 3240 to 11880,
// which leaves a margin of 120 at the right of the 12000. Both end at 6960 (780 + 6180 and 1200 +
// 5760), so 360 of the 7320 stay free below them for the status bar, and the 780 above the tree
// are left for the toolbar. A change to the form's size has to be carried into these rectangles by
// hand.
constexpr ui::DisenoFormulario kForma{.Caption = "MotivoParaDiferencias ",
                                      .BorderStyle = ui::vbFixedSingle,
                                      .ScaleWidth = 12000,
                                      .ScaleHeight = 7320,
                                      .MaxButton = false,
                                      .KeyPreview = true};

// Height of the one-line fields, captions, check boxes and combos. Rows in the denser frames are
// 360 apart, which leaves 45 between two fields.
constexpr int kAlto = 315;
// Also the left edge of most frames nested in the detail frame. A field inside such a frame
// therefore subtracts it: kCampo - kTitulo is 1560, and 120 + 1560 puts the field back at 1680, in
// line with the code and description.
constexpr int kTitulo = 120;    // captions of the detail frame, 30 twips below their field's top
// A caption runs from 120 to 1620 and stops 60 short of the field at 1680. Captions inside the
// nested frames give their own widths, because they are measured from another origin.
constexpr int kAnchoTitulo = 1500;
// Measured from the left edge of the detail frame, so the code field lies at 3240 + 1680 = 4920 on
// the form.
constexpr int kCampo = 1680;    // fields of the detail frame
// The description ends at 630 + 315 = 945, so this row starts 75 below it. Several groups begin
// here and lie over one another: the condition fields, the colour, the balance check box and the
// perception, policy and tariff frames. Moving it moves them all, and also the two frames placed
// straight on the form, which add the detail frame's top of 1200 to it.
constexpr int kFila1 = 1020;    // the first row below the description
// The frame names serve twice, as the nombre of the frame's own row and as the contenedor of the
// rows inside it, so a constant keeps the two spellings equal. Rectangles of contained rows are
// relative to their frame: the code field at 1680, 270 lies at 4920, 1470 on the form.
constexpr const char* kDatos = "FrmDatos";
// Starts at 1020 + 660 = 1680, 60 below the end of the business unit frame (1020 + 600), so a
// depot can show both at once. It has no border, which is why its captions can begin at its very
// edge.
constexpr const char* kEmpresas = "FrmEmpresas";
// The three excluded-condition boxes, fields 11 to 13, share the single caption lblLabels(11);
// there is no label 12 or 13, so code that pairs fields with labels by index must allow for that.
// Their Tag, ta_condiva, is not among the lookups listed in Consultar, which hands it to
// ConsultaPorTabla instead.
constexpr const char* kPercepcion = "FrmPercepcion";
// Clase1 to Clase8 are not in index order: they are fields 3, 4, 5, 6, 7, 17, 16 and 18, so Clase6
// is 17 and Clase7 is 16. A loop over 3 to 10 would hit the surcharge and the perception fields.
// On screen they form two rows of four, 1680 apart: Clase7 is third in the second row, at 480 + 2
// * 1680 = 3840 and 780.
constexpr const char* kPoliticas = "FrmPoliticas";
// The type field starts with K and takes one character. MaxLength limits only the length, so the
// letters K and M named in the tooltip and caption are not enforced by the table.
constexpr const char* kTarifa = "FrmTarifa";
// Starts 420 below kFila1, so the row above it, 1020 to 1335, stays free for the colour field or
// the balance check box of the same record. The picture ends at 120 + 2700 = 2820 and the buttons
// begin at 2940.
constexpr const char* kImagen = "FrmImagen";
// Holds the field whose Tag is V_TA_UnidadNegocio. Consultar finds no such entry in its own list,
// so the choice comes through ConsultaPorTabla and lands in the field bound to the same column.
constexpr const char* kUNegocio = "frmUNegocio";
// This frame and kDeposito have no contenedor, so they lie on the form and not in the detail
// frame: showing or hiding kDatos does not carry them along. Their left edge of 3360 is 3240 +
// 120, which lines them up with the frames nested inside it. The Tag Motivostock makes Consultar
// search MA_CUENTAS and write the account to the CUENTACONTABLE field.
constexpr const char* kMotivoStock = "FrmMotivoStock";
// Starts at 1200 + 1020 + 420 = 2640, exactly where kMotivoStock ends, and finishes at 5520,
// within the detail area. The browse buttons follow the path fields by 60: 1500 + 6300 = 7800, and
// they begin at 7860. CmbBuscarCert(0) stands beside the .CRT path and (1) beside the .KEY path,
// while the report path has CmdBuscarRutaRPT, whose only element is index 2.
constexpr const char* kDeposito = "frmDeposito";

// frmDeposito: two columns of captions and fields.
constexpr int kDepTitulo2 = 4260, kDepCampo1 = 1500, kDepCampo2 = 5700;

// The indice of a TxtFields row is the field's identity in code, not its place on screen:
// Consultar, for instance, treats index 0 as the code field. Tab order is set apart from it by
// TabIndex, which rises through the table from 0 to 38. DataField names the bound column and Tag
// the lookup, so renaming either changes what a lookup finds or where it writes. Each frame's row
// stands ahead of the rows that name it as contenedor, and a caption that belongs to a field
// carries the same index in lblLabels.
constexpr FilaControl kControles[] = {
    {.tipo = Tipo::TreeView, .nombre = "TreeView1", .rect = {120, 780, 3000, 6180}, .TabIndex = 0},
    {.tipo = Tipo::ComboBox, .nombre = "CmbTablas", .rect = {3240, 780, 5040, kAlto}, .TabIndex = 1,
     .Style = ui::vbComboDropdownList},
    {.tipo = Tipo::Frame, .nombre = kDatos, .Caption = "", .rect = {3240, 1200, 8640, 5760}},

    // Code and description.
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .contenedor = kDatos, .DataField = "CODIGO",
     .rect = {kCampo, 270, 900, kAlto}, .MaxLength = 4, .TabIndex = 2},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .contenedor = kDatos, .Caption = "Código:",
     .rect = {kTitulo, 300, kAnchoTitulo, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 1, .contenedor = kDatos, .DataField = "DESCRIPCION",
     .rect = {kCampo, 630, 5100, kAlto}, .MaxLength = 30, .TabIndex = 3},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 1, .contenedor = kDatos, .Caption = "Descripción",
     .rect = {kTitulo, 660, kAnchoTitulo, kAlto}},

    // Purchase and sale conditions.
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 2, .contenedor = kDatos, .DataField = "CantidadDias",
     .rect = {kCampo, kFila1, 900, kAlto}, .MaxLength = 30, .TabIndex = 4},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 2, .contenedor = kDatos, .Caption = "Cantidad de Dias",
     .rect = {kTitulo, kFila1 + 30, kAnchoTitulo, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 8, .contenedor = kDatos, .DataField = "PorcRecargo",
     .rect = {kCampo, kFila1 + 360, 900, kAlto}, .TabIndex = 5},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 8, .contenedor = kDatos, .Caption = "% Recargo",
     .rect = {kTitulo, kFila1 + 390, kAnchoTitulo, kAlto}},
    {.tipo = Tipo::Label, .nombre = "LblDtoMaximo", .contenedor = kDatos,
     .Caption = "Solo para VENTAS: Descuento Maximo permitido (se da prioridad al informado en Conf. General) ",
     .rect = {kTitulo, kFila1 + 750, 5400, 480}, .WordWrap = true},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 27, .contenedor = kDatos, .DataField = "DtoMaximo",
     .rect = {5640, kFila1 + 720, 900, kAlto}, .TabIndex = 6},
    {.tipo = Tipo::CheckBox, .nombre = "chkHabilitadoVentas", .contenedor = kDatos,
     .Caption = "Habilitado para Ventas", .rect = {kTitulo, kFila1 + 1320, 2700, kAlto}},
    {.tipo = Tipo::CheckBox, .nombre = "chkHabilitadoCompras", .contenedor = kDatos,
     .Caption = "Habilitado para Compras", .rect = {2940, kFila1 + 1320, 2700, kAlto}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdVencimientos", .contenedor = kDatos,
     .Caption = "Configurar Vencimientos", .rect = {5640, kFila1 + 1260, 2400, 375}},
    // Purchase reasons, price policies, colours, item groups, business units.
    {.tipo = Tipo::CheckBox, .nombre = "chkHabNCPE", .contenedor = kDatos, .Caption = "Habilitado para NCPE",
     .rect = {kTitulo, kFila1, 3000, kAlto}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdAplicarPolitica", .contenedor = kDatos,
     .Caption = "Aplicar Politica de Precios", .rect = {kTitulo, kFila1 + 1980, 2700, 375}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 28, .contenedor = kDatos, .DataField = "color",
     .rect = {kCampo, kFila1, 900, kAlto}, .Visible = false, .TabIndex = 7},
    {.tipo = Tipo::CommandButton, .nombre = "CmdColor", .contenedor = kDatos, .Caption = "...",
     .rect = {kCampo + 960, kFila1, 375, kAlto}, .Visible = false},
    {.tipo = Tipo::CheckBox, .nombre = "chkPesable", .contenedor = kDatos, .DataField = "Pesable",
     .Caption = "Rubro para balanza", .rect = {3240, kFila1, 2400, kAlto}, .Visible = false},
    {.tipo = Tipo::CheckBox, .nombre = "chkAgenteRetPercp", .contenedor = kDatos,
     .Caption = "Agente de Retención/Percepción", .rect = {kTitulo, kFila1, 3600, kAlto}, .Visible = false},
    {.tipo = Tipo::Frame, .nombre = kImagen, .contenedor = kDatos, .Caption = "Imagen",
     .rect = {100, kFila1 + 420, 4560, 2700}},
    {.tipo = Tipo::Image, .nombre = "Picture1", .contenedor = kImagen, .rect = {120, 300, 2700, 2220}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdBuscar", .contenedor = kImagen, .Caption = "AGREGAR IMAGEN",
     .rect = {2940, 300, 1500, 375}, .ToolTipText = "Buscar"},
    {.tipo = Tipo::CommandButton, .nombre = "cmdQuitar", .contenedor = kImagen, .Caption = "Quitar",
     .rect = {2940, 780, 1500, 375}, .ToolTipText = "Quitar"},

    // Business unit of cash boxes and depots.
    {.tipo = Tipo::Frame, .nombre = kUNegocio, .contenedor = kDatos, .Caption = "",
     .rect = {kTitulo, kFila1, 8400, 600}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 19, .contenedor = kUNegocio,
     .DataField = "UnidadNegocio", .Tag = "V_TA_UnidadNegocio", .rect = {kCampo - kTitulo, 180, 900, kAlto},
     .MaxLength = 4, .TabIndex = 8},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 19, .contenedor = kUNegocio,
     .Caption = "Unidad de Negocio", .rect = {120, 210, 1440, kAlto}},
    {.tipo = Tipo::CheckBox, .nombre = "chkDepCompartido", .contenedor = kUNegocio, .Caption = "Compartido",
     .rect = {2700, 180, 1800, kAlto}},

    // Depots: capacity, unit and the destination company of stock transfers.
    {.tipo = Tipo::Frame, .nombre = kEmpresas, .contenedor = kDatos, .Caption = "",
     .rect = {kTitulo, kFila1 + 660, 8400, 1140}, .BorderStyle = 0},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 14, .contenedor = kEmpresas, .DataField = "Capacidad",
     .Text = " ", .rect = {kDepCampo1, 0, 900, kAlto}, .MaxLength = 4, .TabIndex = 9},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 14, .contenedor = kEmpresas,
     .Caption = "Capacidad total :", .rect = {0, 30, 1440, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 15, .contenedor = kEmpresas, .DataField = "Unidad",
     .rect = {kDepCampo2, 0, 900, kAlto}, .MaxLength = 4, .TabIndex = 10},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 15, .contenedor = kEmpresas,
     .Caption = "Unidad de Medida", .rect = {kDepTitulo2, 30, 1440, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblEmpresas", .contenedor = kEmpresas,
     .Caption = "Empresa Destino  de las Transferencias de Stock a este depositos", .rect = {0, 420, 8400, kAlto}},
    {.tipo = Tipo::ComboBox, .nombre = "CmbEmpresas", .contenedor = kEmpresas, .rect = {0, 750, 5100, kAlto},
     .TabIndex = 11, .Style = ui::vbComboDropdownList},

    // Perceptions: rate and non-taxable minimum; the excluded VAT conditions and the kind stay hidden.
    {.tipo = Tipo::Frame, .nombre = kPercepcion, .contenedor = kDatos, .Caption = "",
     .rect = {kTitulo, kFila1, 8400, 1800}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 9, .contenedor = kPercepcion, .DataField = "PERCEPCION",
     .rect = {2040, 240, 900, kAlto}, .TabIndex = 12},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 9, .contenedor = kPercepcion,
     .Caption = "Porcentaje a retener", .rect = {120, 270, 1860, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 10, .contenedor = kPercepcion,
     .DataField = "MinimoNoImponible", .rect = {2040, 600, 1500, kAlto}, .TabIndex = 13},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 10, .contenedor = kPercepcion,
     .Caption = "Minimo No imponible", .rect = {120, 630, 1860, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 11, .contenedor = kPercepcion,
     .Caption = "Condicion de IVA a Excluir:", .rect = {120, 990, 2400, kAlto}, .Visible = false},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 11, .contenedor = kPercepcion,
     .DataField = "CIVA_Excluir1", .Tag = "ta_condiva", .rect = {2580, 960, 600, kAlto}, .MaxLength = 4,
     .Visible = false, .TabIndex = 14},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 12, .contenedor = kPercepcion,
     .DataField = "CIVA_Excluir2", .Tag = "ta_condiva", .rect = {3240, 960, 600, kAlto}, .MaxLength = 4,
     .Visible = false, .TabIndex = 15},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 13, .contenedor = kPercepcion,
     .DataField = "CIVA_Excluir3", .Tag = "ta_condiva", .rect = {3900, 960, 600, kAlto}, .MaxLength = 4,
     .Visible = false, .TabIndex = 16},
    {.tipo = Tipo::OptionButton, .nombre = "OptTipoPercepcion", .indice = 0, .contenedor = kPercepcion,
     .Caption = "IVA", .rect = {120, 1380, 1200, kAlto}, .Visible = false},
    {.tipo = Tipo::OptionButton, .nombre = "OptTipoPercepcion", .indice = 1, .contenedor = kPercepcion,
     .Caption = "Ing. Brutos", .rect = {1440, 1380, 1500, kAlto}, .Visible = false},

    // Price policies: the percentage of each price class.
    {.tipo = Tipo::Frame, .nombre = kPoliticas, .contenedor = kDatos,
     .Caption = "Ingrese el porcentaje a aplicar para cada clase de precios", .rect = {kTitulo, kFila1, 8400, 1860}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .contenedor = kPoliticas, .DataField = "Clase1",
     .rect = {480, 360, 900, kAlto}, .TabIndex = 17},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 3, .contenedor = kPoliticas, .Caption = "1:",
     .rect = {120, 390, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 4, .contenedor = kPoliticas, .DataField = "Clase2",
     .rect = {2160, 360, 900, kAlto}, .TabIndex = 18},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 4, .contenedor = kPoliticas, .Caption = "2:",
     .rect = {1800, 390, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 5, .contenedor = kPoliticas, .DataField = "Clase3",
     .rect = {3840, 360, 900, kAlto}, .TabIndex = 19},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 5, .contenedor = kPoliticas, .Caption = "3:",
     .rect = {3480, 390, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 6, .contenedor = kPoliticas, .DataField = "Clase4",
     .rect = {5520, 360, 900, kAlto}, .TabIndex = 20},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 6, .contenedor = kPoliticas, .Caption = "4:",
     .rect = {5160, 390, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 7, .contenedor = kPoliticas, .DataField = "Clase5",
     .rect = {480, 780, 900, kAlto}, .TabIndex = 21},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 7, .contenedor = kPoliticas, .Caption = "5:",
     .rect = {120, 810, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 17, .contenedor = kPoliticas, .DataField = "Clase6",
     .rect = {2160, 780, 900, kAlto}, .TabIndex = 22},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 17, .contenedor = kPoliticas, .Caption = "6:",
     .rect = {1800, 810, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 16, .contenedor = kPoliticas, .DataField = "Clase7",
     .rect = {3840, 780, 900, kAlto}, .TabIndex = 23},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 16, .contenedor = kPoliticas, .Caption = "7:",
     .rect = {3480, 810, 300, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 18, .contenedor = kPoliticas, .DataField = "Clase8",
     .rect = {5520, 780, 900, kAlto}, .TabIndex = 24},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 18, .contenedor = kPoliticas, .Caption = "8:",
     .rect = {5160, 810, 300, kAlto}},
    {.tipo = Tipo::CommandButton, .nombre = "cmdPoliticasFormulas", .contenedor = kPoliticas,
     .Caption = "&Usar Fórmulas", .rect = {120, 1260, 1800, 375}},
    {.tipo = Tipo::Label, .nombre = "lblPolitica", .contenedor = kPoliticas, .Caption = "Usa Porcentajes",
     .rect = {2160, 1320, 3000, kAlto}},

    // Freight tariffs: amount and type.
    {.tipo = Tipo::Frame, .nombre = kTarifa, .contenedor = kDatos, .Caption = "", .rect = {kTitulo, kFila1, 8400, 1080}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 21, .contenedor = kTarifa, .DataField = "Importe",
     .rect = {kCampo - kTitulo, 240, 1500, kAlto}, .TabIndex = 25},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 21, .contenedor = kTarifa, .Caption = "Importe",
     .rect = {120, 270, 1380, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 22, .contenedor = kTarifa, .DataField = "tipo",
     .Text = "K", .rect = {kCampo - kTitulo, 600, 420, kAlto}, .MaxLength = 1, .ToolTipText = "K=Kilos M=M3",
     .TabIndex = 26},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 22, .contenedor = kTarifa, .Caption = "K=Kilos M=M3",
     .rect = {120, 630, 1380, kAlto}},

    // Stock reasons, over the lower part of the detail area.
    {.tipo = Tipo::Frame, .nombre = kMotivoStock, .Caption = "", .rect = {3360, 1200 + kFila1, 8400, 420},
     .BorderStyle = 0},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 20, .contenedor = kMotivoStock,
     .DataField = "CuentaContable", .Tag = "Motivostock", .rect = {kCampo - kTitulo, 0, 1500, kAlto},
     .MaxLength = 15, .TabIndex = 27},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 20, .contenedor = kMotivoStock,
     .Caption = "Cuenta Contable", .rect = {0, 30, 1440, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblDescCuentaContable", .contenedor = kMotivoStock, .Caption = "...",
     .rect = {3180, 30, 5100, kAlto}},

    // Business units: depots, account, group and the electronic-invoicing data.
    {.tipo = Tipo::Frame, .nombre = kDeposito, .Caption = "", .rect = {3360, 1200 + kFila1 + 420, 8400, 2880},
     .BorderStyle = 0},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 23, .contenedor = kDeposito,
     .DataField = "Depositosasociados", .Tag = "V_TA_deposito", .rect = {kDepCampo1, 0, 900, kAlto},
     .MaxLength = 4, .TabIndex = 28},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 23, .contenedor = kDeposito, .Caption = "Deposito",
     .rect = {0, 30, 1440, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lbldepositoAsociado", .contenedor = kDeposito, .Caption = "...",
     .rect = {2460, 30, 1680, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 25, .contenedor = kDeposito,
     .DataField = "IdDepositoDif", .Tag = "V_TA_deposito", .rect = {kDepCampo1, 360, 900, kAlto}, .MaxLength = 4,
     .TabIndex = 29},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 25, .contenedor = kDeposito, .Caption = "Deposito Dif.",
     .rect = {0, 390, 1440, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblDepDif", .contenedor = kDeposito, .Caption = "...",
     .rect = {2460, 390, 1680, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 26, .contenedor = kDeposito,
     .DataField = "MotivoParaDiferencias", .Tag = "V_TA_MOTIVOSTOCK", .rect = {kDepCampo1, 720, 900, kAlto},
     .MaxLength = 4, .TabIndex = 30},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 26, .contenedor = kDeposito, .Caption = "Motivo Dif.",
     .rect = {0, 750, 1440, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblMotivoDif", .contenedor = kDeposito, .Caption = "...",
     .rect = {2460, 750, 1680, kAlto}},
    {.tipo = Tipo::CheckBox, .nombre = "chkUnegMod", .contenedor = kDeposito, .DataField = "ModificaDiferencias",
     .Caption = "Modifica Parámetros de Diferencias", .rect = {0, 1080, 4100, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 24, .contenedor = kDeposito,
     .DataField = "SucursalCuenta", .Tag = "ma_cuentassuc", .rect = {kDepCampo1, 1440, 900, kAlto}, .MaxLength = 4,
     .TabIndex = 31},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 24, .contenedor = kDeposito,
     .Caption = "Cuenta asociada", .rect = {0, 1470, 1440, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblSucCta", .contenedor = kDeposito, .Caption = "...",
     .rect = {2460, 1470, 1680, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 30, .contenedor = kDeposito, .DataField = "CUIT",
     .rect = {kDepCampo2, 0, 1500, kAlto}, .TabIndex = 32},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 30, .contenedor = kDeposito, .Caption = "CUIT",
     .rect = {kDepTitulo2, 30, 1380, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 29, .contenedor = kDeposito, .DataField = "RAZON_SOCIAL",
     .rect = {kDepCampo2, 360, 2640, kAlto}, .MaxLength = 50, .TabIndex = 33},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 29, .contenedor = kDeposito, .Caption = "Razon Social",
     .rect = {kDepTitulo2, 390, 1380, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 33, .contenedor = kDeposito, .DataField = "PDV",
     .rect = {kDepCampo2, 720, 900, kAlto}, .MaxLength = 4, .TabIndex = 34},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 33, .contenedor = kDeposito, .Caption = "Punto de Venta",
     .rect = {kDepTitulo2, 750, 1380, kAlto}},
    {.tipo = Tipo::CheckBox, .nombre = "ChkUsaEfc", .contenedor = kDeposito, .DataField = "USAEFC",
     .Caption = "Utilizada para Facturación Electrónica", .rect = {kDepTitulo2, 1080, 4100, kAlto}},
    {.tipo = Tipo::Label, .nombre = "lblGrupo", .contenedor = kDeposito, .Caption = "Grupo",
     .rect = {kDepTitulo2, 1470, 1380, kAlto}},
    {.tipo = Tipo::ComboBox, .nombre = "dpdGrupoUnidadNegocio", .contenedor = kDeposito, .DataField = "GRUPO",
     .rect = {kDepCampo2, 1440, 2640, kAlto}, .TabIndex = 35, .Style = ui::vbComboDropdown},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 31, .contenedor = kDeposito, .DataField = "RUTA_CRT",
     .rect = {kDepCampo1, 1800, 6300, kAlto}, .MaxLength = 250, .TabIndex = 36},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 31, .contenedor = kDeposito, .Caption = "Ruta .CRT",
     .rect = {0, 1830, 1440, kAlto}},
    {.tipo = Tipo::CommandButton, .nombre = "CmbBuscarCert", .indice = 0, .contenedor = kDeposito, .Caption = "...",
     .rect = {7860, 1800, 375, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 32, .contenedor = kDeposito, .DataField = "RUTA_KEY",
     .rect = {kDepCampo1, 2160, 6300, kAlto}, .MaxLength = 250, .TabIndex = 37},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 32, .contenedor = kDeposito, .Caption = "Ruta .KEY",
     .rect = {0, 2190, 1440, kAlto}},
    {.tipo = Tipo::CommandButton, .nombre = "CmbBuscarCert", .indice = 1, .contenedor = kDeposito, .Caption = "...",
     .rect = {7860, 2160, 375, kAlto}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 34, .contenedor = kDeposito,
     .DataField = "RUTA_REPORTE", .rect = {kDepCampo1, 2520, 6300, kAlto}, .TabIndex = 38},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 34, .contenedor = kDeposito, .Caption = "Ruta Reportes",
     .rect = {0, 2550, 1440, kAlto}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdBuscarRutaRPT", .indice = 2, .contenedor = kDeposito,
     .Caption = "...", .rect = {7860, 2520, 375, kAlto}},
};

}  // namespace

// Builds the form in two steps, first everything the table can express and then the settings it
// cannot. The second step works on controls that the first has already placed, so the order must
// stay.
void frmTablas::CrearControles() {
  // The braces list the five control arrays, the same five names whose rows carry an indice. An
  // indexed control with a new name needs an entry here as well as its row.
  ui::ArmarFormulario(*this, kForma, kControles,
                      {TxtFields, lblLabels, OptTipoPercepcion, CmbBuscarCert, CmdBuscarRutaRPT});
  // What the control table has no row kind or property for.
  RchDesc.Move(kTitulo, kFila1, 8400, 3300);
  // The rectangle just set has the origin and width of frames such as kPercepcion, 120, 1020 and
  // 8400, so the box starts hidden and does not compete with them for the same space.
  RchDesc.Visible(false);
  // Scales the picture to the 2700 by 2220 control. Without it an Image control takes the size of
  // the picture loaded, and a large one would spread over the buttons beside it.
  Picture1.Stretch(true);
  // Selects "Ing. Brutos" as the starting kind. Both option buttons are hidden in the table, so
  // the user cannot change it there and it holds until code sets another.
  OptTipoPercepcion(1).Value(true);
  // The keys identify the panels for later access by name, so a change of spelling here must be
  // matched wherever a panel is looked up.
  for (const char* clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"}) {
    // Taken by reference, so that the width and the autosize below reach the panel held by the
    // status bar.
    ui::StatusBar::Panel& p = sbStatusBar.Panels.Add(-1, clave);
    // Five panels of 1800 take 9000 of the form's 12000, which leaves about 3000 for the message.
    p.Width(1800);
    // The message panel stretches over the width the others leave free. The key is wrapped in
    // std::string because comparing the bare const char* with a literal would compare addresses,
    // not text.
    if (std::string(clave) == "MENSAJE") p.AutoSize(ui::sbrSpring);
  }
}

}  // namespace kes
