// Layout of the service-task form: its control table, then the pictures, toolbar buttons and
// status panels.
#include <QApplication>
#include <QStyle>

#include "common/ui/tabla_controles.h"
#include "tasks/frm_v_ta_labores.h"

namespace kes {
namespace {

using ui::FilaControl;
using ui::Tipo;

// Describes the form as data and builds it in one call: kForma holds the window, each row of
// kControles one control or tab page, and ui::ArmarFormulario makes them when CrearControles runs.
// A row with a contenedor is placed from that container's corner, not the form's. DataField ties a
// field to its caption and its description, and the Tag of a field names its lookup table.
// Pictures, buttons, menu entries and status panels are added by code afterwards, pictures first
// because the buttons refer to them by number.
constexpr ui::DisenoFormulario kForma{.Caption = "Carga de Tareas",
                                      .BorderStyle = ui::vbFixedSingle,
                                      .ScaleWidth = 11400,
                                      .ScaleHeight = 7740,
                                      .MinButton = false,
                                      .MaxButton = false,
                                      .KeyPreview = true};

// Single-line fields and captions share this height. A field at 540 ends at 855 and the next one
// begins at 900, so 45 twips stay free; a greater height has to fit in that step of 360 or the
// rows overlap.
constexpr int kAltoFila = 315;
// The complementary task's code on the third tab uses this column too, so a change moves both
// tabs. The minutes and seconds boxes do not follow it: they sit at 3060 and 3720, after the hours
// box that ends at 2280 + 600 = 2880, and have to be moved by hand.
constexpr int kColumnaCampo = 2280;   // the fields of the left-hand column
constexpr int kColumnaTitulo = 120;   // their captions, 30 twips lower than the field
// Captions run from 120 to 2220, which leaves 60 twips before the fields at 2280. A width over
// 2160 would reach under the field.
constexpr int kAnchoTitulo = 2100;
// These values stand on the same four rows as values 1 to 4 (1980, 2340, 2700 and 3060). The
// fields are 1500 wide and end at 7020, ahead of the check boxes at 7500.
constexpr int kColumnaCampo2 = 5520;  // hourly values 5 to 8 and their captions
// Has to stay to the right of the first column's value boxes, which end at 2280 + 1500 = 3780.
// With a width of 1500 the captions end at 5460, again 60 twips short of their fields.
constexpr int kColumnaTitulo2 = 3960;
constexpr int kAnchoTitulo2 = 1500;
// The widest fields on the left, Descripcion and adicional, are 5100 wide and end at 7380, so 120
// twips are left before the check boxes. Widening those fields means moving this column too.
constexpr int kColumnaCasillas = 7500;
// The boxes end at 7500 + 3480 = 10980, inside the tab control's width of 11160. Column and width
// together have to stay under that, or the captions are cut off at the right edge.
constexpr int kAnchoCasillas = 3480;
// One name in three roles: the SSTab row itself, the Pestana rows that caption its pages, and the
// contenedor of the controls on them. The shared text is what ties a field to its page, so a new
// row should use the constant.
constexpr const char* kTab = "SSTab1";
// Page numbers start at 0 and serve twice, as indice of a Pestana row and as pestana of the
// controls on that page. Grabar returns to the first page with a literal 0, so a new page order
// has to be carried over there. The "tab 2" of other comments is kArchivos, the third page.
constexpr int kDatos = 0, kDescripcion = 1, kArchivos = 2;

// The fields in tab order (the visual order of each tab), each followed by its caption.
constexpr FilaControl kControles[] = {
    {.tipo = Tipo::SSTab, .nombre = kTab, .rect = {120, 780, 11160, 5580}},
    {.tipo = Tipo::Pestana, .nombre = kTab, .indice = kDatos, .Caption = "Carga de Datos"},
    {.tipo = Tipo::Pestana, .nombre = kTab, .indice = kDescripcion, .Caption = "Descripción Adicional"},
    {.tipo = Tipo::Pestana, .nombre = kTab, .indice = kArchivos, .Caption = "Archivos Relacionados"},

    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .contenedor = kTab, .pestana = kDatos,
     .DataField = "IdTarea", .Tag = "V_TA_LABORES", .rect = {kColumnaCampo, 180, 900, kAltoFila}, .MaxLength = 4,
     .TabIndex = 0},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .contenedor = kTab, .pestana = kDatos,
     .DataField = "IdTarea", .Caption = "Código Tarea:", .rect = {kColumnaTitulo, 210, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 1, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Descripcion", .rect = {kColumnaCampo, 540, 5100, kAltoFila}, .TabIndex = 1},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 1, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Descripcion", .Caption = "Descripción:", .rect = {kColumnaTitulo, 570, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 18, .contenedor = kTab, .pestana = kDatos,
     .DataField = "adicional", .rect = {kColumnaCampo, 900, 5100, kAltoFila}, .MaxLength = 50,
     .ToolTipText = "Descripcion Opcional", .TabIndex = 2},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 18, .contenedor = kTab, .pestana = kDatos,
     .DataField = "adicional", .Caption = "Descripcion Opcional:",
     .rect = {kColumnaTitulo, 930, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 2, .contenedor = kTab, .pestana = kDatos,
     .DataField = "lHorasEstimadas", .rect = {kColumnaCampo, 1260, 600, kAltoFila}, .TabIndex = 3},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 2, .contenedor = kTab, .pestana = kDatos,
     .DataField = "lHorasEstimadas", .Caption = "Horas (hh:mm:ss)",
     .rect = {kColumnaTitulo, 1290, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .contenedor = kTab, .pestana = kDatos,
     .DataField = "lMinutosEstimados", .rect = {3060, 1260, 480, kAltoFila}, .TabIndex = 4},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 9, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Segundos", .rect = {3720, 1260, 480, kAltoFila}, .TabIndex = 5},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 8, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorCosto", .rect = {kColumnaCampo, 1620, 1500, kAltoFila}, .TabIndex = 6},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 8, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorCosto", .Caption = "Valor Costo hora:", .rect = {kColumnaTitulo, 1650, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 4, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora", .rect = {kColumnaCampo, 1980, 1500, kAltoFila}, .TabIndex = 7},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 4, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora", .Caption = "Valor Hora 1:", .rect = {kColumnaTitulo, 2010, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 11, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora2", .rect = {kColumnaCampo, 2340, 1500, kAltoFila}, .TabIndex = 8},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 11, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora2", .Caption = "Valor Hora 2:", .rect = {kColumnaTitulo, 2370, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 12, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora3", .rect = {kColumnaCampo, 2700, 1500, kAltoFila}, .TabIndex = 9},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 12, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora3", .Caption = "Valor Hora 3:", .rect = {kColumnaTitulo, 2730, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 13, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora4", .rect = {kColumnaCampo, 3060, 1500, kAltoFila}, .TabIndex = 10},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 13, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora4", .Caption = "Valor Hora 4:", .rect = {kColumnaTitulo, 3090, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 14, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora5", .rect = {kColumnaCampo2, 1980, 1500, kAltoFila}, .TabIndex = 11},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 14, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora5", .Caption = "Valor Hora 5:", .rect = {kColumnaTitulo2, 2010, kAnchoTitulo2, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 15, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora6", .rect = {kColumnaCampo2, 2340, 1500, kAltoFila}, .TabIndex = 12},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 15, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora6", .Caption = "Valor Hora 6:", .rect = {kColumnaTitulo2, 2370, kAnchoTitulo2, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 16, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora7", .rect = {kColumnaCampo2, 2700, 1500, kAltoFila}, .TabIndex = 13},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 16, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora7", .Caption = "Valor Hora 7:", .rect = {kColumnaTitulo2, 2730, kAnchoTitulo2, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 17, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora8", .rect = {kColumnaCampo2, 3060, 1500, kAltoFila}, .TabIndex = 14},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 17, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ValorHora8", .Caption = "Valor Hora 8:", .rect = {kColumnaTitulo2, 3090, kAnchoTitulo2, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 5, .contenedor = kTab, .pestana = kDatos,
     .DataField = "IdTecnico", .Tag = "V_TA_Tecnicos", .rect = {kColumnaCampo, 3480, 780, kAltoFila}, .TabIndex = 15},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 5, .contenedor = kTab, .pestana = kDatos,
     .DataField = "IdTecnico", .Caption = "Responsable Asociado", .rect = {kColumnaTitulo, 3510, kAnchoTitulo, kAltoFila}},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 6, .contenedor = kTab, .pestana = kDatos,
     .DataField = "TasaIVA", .rect = {kColumnaCampo, 3840, 780, kAltoFila}, .TabIndex = 16},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 6, .contenedor = kTab, .pestana = kDatos,
     .DataField = "TasaIVA", .Caption = "Alicuota de IVA", .rect = {kColumnaTitulo, 3870, kAnchoTitulo, kAltoFila}},
    // The ledger account is kept but never shown.
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 10, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Codigo", .Tag = "MA_CUENTAS", .rect = {kColumnaCampo, 4560, 1500, kAltoFila}, .Visible = false,
     .TabIndex = 17},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 10, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Codigo", .Caption = "Cuenta Contable Asociada:",
     .rect = {kColumnaTitulo, 4590, kAnchoTitulo, kAltoFila}, .Visible = false},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 7, .contenedor = kTab, .pestana = kDescripcion,
     .DataField = "DescripcionAdicional", .rect = {120, 120, 10860, 4800}, .MaxLength = 3000, .MultiLine = true,
     .TabIndex = 18},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 19, .contenedor = kTab, .pestana = kArchivos,
     .DataField = "IdTareaComplementaria", .Tag = "V_TA_LABORES", .rect = {kColumnaCampo, 4380, 900, kAltoFila},
     .MaxLength = 4, .TabIndex = 19},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 19, .contenedor = kTab, .pestana = kArchivos,
     .DataField = "IdTareaComplementaria", .Caption = "Tarea Complementaria:",
     .rect = {kColumnaTitulo, 4410, kAnchoTitulo, kAltoFila}},

    // The ":" between hours, minutes and seconds.
    {.tipo = Tipo::Label, .nombre = "lblSeparador", .indice = 0, .contenedor = kTab, .pestana = kDatos,
     .Caption = ":", .rect = {2880, 1290, 180, kAltoFila}, .Alignment = ui::vbCenter},
    {.tipo = Tipo::Label, .nombre = "lblSeparador", .indice = 1, .contenedor = kTab, .pestana = kDatos,
     .Caption = ":", .rect = {3540, 1290, 180, kAltoFila}, .Alignment = ui::vbCenter},
    // Descriptions: the field they describe by DataField, the column shown by Tag.
    {.tipo = Tipo::Label, .nombre = "lblDesc", .indice = 1, .contenedor = kTab, .pestana = kDatos,
     .DataField = "IdTecnico", .Tag = "nombre", .Caption = "...", .rect = {3180, 3510, 4200, kAltoFila}},
    {.tipo = Tipo::Label, .nombre = "lblDesc", .indice = 2, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Codigo", .Tag = "Descripcion", .Caption = "...", .rect = {3900, 4590, 3480, kAltoFila},
     .Visible = false},
    {.tipo = Tipo::Label, .nombre = "lBLIVA", .contenedor = kTab, .pestana = kDatos, .rect = {3180, 3840, 4200, 600},
     .WordWrap = true},

    // Check boxes, top to bottom in the right-hand column.
    {.tipo = Tipo::CheckBox, .nombre = "chkFields", .indice = 0, .contenedor = kTab, .pestana = kDatos,
     .DataField = "ModificaValor", .Caption = "Permite Modificar el Valor",
     .rect = {kColumnaCasillas, 180, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkFields", .indice = 1, .contenedor = kTab, .pestana = kDatos,
     .DataField = "Exento", .Caption = "Es exento de IVA", .rect = {kColumnaCasillas, 480, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkFields", .indice = 2, .contenedor = kTab, .pestana = kDatos,
     .DataField = "PideDatosAdic", .Caption = "Requiere descripción adicional",
     .rect = {kColumnaCasillas, 780, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkHabCompras", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Habilitar para Compras", .rect = {kColumnaCasillas, 1200, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkHabVentas", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Habilitar para Ventas", .rect = {kColumnaCasillas, 1500, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkHabTrans", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Habilitar para Transporte", .rect = {kColumnaCasillas, 1800, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkHabNov", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Habilitar para Novedades / Tareas", .rect = {kColumnaCasillas, 2100, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkFhPresentacion", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Pide Fecha de Presentación", .rect = {kColumnaCasillas, 2520, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkFhEmision", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Pide Fecha de Emisión", .rect = {kColumnaCasillas, 2820, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkNroExp", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Pide Nro de Expediente", .rect = {kColumnaCasillas, 3120, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "chkFhEntrega", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Pide Fecha de Entrega", .rect = {kColumnaCasillas, 3420, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "ChkPideHs", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Pide Horas Actuales", .rect = {kColumnaCasillas, 3720, kAnchoCasillas, kAltoFila}},
    {.tipo = Tipo::CheckBox, .nombre = "ChkPideKM", .contenedor = kTab, .pestana = kDatos,
     .Caption = "Pide Kilometros Actuales", .rect = {kColumnaCasillas, 4020, kAnchoCasillas, kAltoFila}},

    // Tab 2: under the documents' toolbar, the list, the reorganising button and the
    // complementary task.
    {.tipo = Tipo::Label, .nombre = "lblArchivos", .contenedor = kTab, .pestana = kArchivos,
     .Caption = "Archivos Relacionados / Manuales / Informes", .rect = {120, 750, 6000, kAltoFila}},
    {.tipo = Tipo::ListView, .nombre = "ListView1", .contenedor = kTab, .pestana = kArchivos,
     .rect = {120, 1080, 10380, 3120}},
    {.tipo = Tipo::CommandButton, .nombre = "CmdOrganizador", .contenedor = kTab, .pestana = kArchivos, .Caption = "",
     .rect = {10560, 1080, 420, 420}, .ToolTipText = "Reorganizar Archivos Relacionados", .Style = 1},
    {.tipo = Tipo::Label, .nombre = "lblDescTareaComp", .contenedor = kTab, .pestana = kArchivos, .Caption = "...",
     .rect = {3300, 4410, 6000, kAltoFila}},

    // Templates, under the tabs.
    {.tipo = Tipo::Frame, .nombre = "FrmPlantilla", .rect = {120, 6420, 4200, 900}, .BorderStyle = 0},
    {.tipo = Tipo::ComboBox, .nombre = "CboPlantilla", .contenedor = "FrmPlantilla", .Text = "General",
     .rect = {0, 480, 4200, kAltoFila}},
};

}  // namespace

// Has to run before ConectarTeclas, whose loop over TxtFields reaches just the boxes that exist by
// then. It is meant for one call per form: pictures, buttons, menu entries and panels are added
// without clearing the earlier ones, so a second call would add them again.
void frmV_TA_Labores::CrearControles() {
  // The last argument lists the control arrays. An index there is an identity, not a position:
  // adicional has index 18 but comes third in tab order, and the task code must keep index 0
  // because ConfirmarCambioCosto reads TxtFields(0). A caption in lblLabels has the index of its
  // field, and some fields have none, such as 3 and 9. Indexes 0 to 19 of TxtFields are taken, so
  // a new field starts at 20.
  ui::ArmarFormulario(*this, kForma, kControles, {TxtFields, lblLabels, lblSeparador, lblDesc, chkFields});

  // Pictures: 1 add, 2 remove, 3 open, 4 reorganise, 5 a document (the list's items).
  QStyle* estilo = QApplication::style();
  // The place in this list is the picture's number, counted from 1, so a new picture belongs at
  // the end: one put in the middle would shift the numbers after it and give buttons and documents
  // the wrong icon. The icons come from the current Qt style and can differ between platforms. Qt
  // needs its application object before a pixmap is made, so this cannot run earlier.
  for (QStyle::StandardPixmap p : {QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon, QStyle::SP_DialogOpenButton,
                                   QStyle::SP_BrowserReload, QStyle::SP_FileIcon})
    ImageList1.ListImages.Add(
        -1, "", ui::Picture(estilo->standardIcon(p).pixmap(ImageList1.ImageWidth(), ImageList1.ImageHeight())));

  // The documents' toolbar on top of tab 2.
  TbarDoc.ImageList(&ImageList1);
  // The order has to match kAgregar, kEliminar and kEjecutar (1, 2 and 3), because
  // TbarDoc_ButtonClick tells the buttons apart by index. The texts can be reworded, but swapping
  // two of them makes each button do the other's work.
  const char* documentos[] = {"Agregar Documento", "Eliminar Documento", "Ejecutar Documento"};
  // The limit repeats the size of documentos by hand: a fourth caption stays out of the toolbar
  // until it is raised, and a limit above the size would read past the array.
  for (int i = 0; i < 3; ++i) {
    ui::Button& b = TbarDoc.Buttons.Add(-1, "", documentos[i]);
    b.ToolTipText(documentos[i]);
    // i counts from 0 and pictures from 1: i = 0 takes picture 1 (add) and i = 2 picture 3 (open).
    // A fourth button would get picture 4, the reorganise one.
    b.Image(i + 1);
  }
  // Takes the picture itself out of the list, so the loop that fills ImageList1 has to come first.
  CmdOrganizador.Picture(ImageList1.ListImages(4).Picture());

  // The templates' menu.
  ui::Button& plantillas = TbarPlantilla.Buttons.Add(-1, "", "Plantillas  ");
  plantillas.ToolTipText("Selector de Plantillas");
  // Each word is passed twice, as key and as text. TbarPlantilla_ButtonMenuClick compares the key
  // in capitals, so Aplicar is matched as APLICAR; a reworded entry has to keep its key, or the
  // click matches no branch and does nothing.
  for (const char* k : {"Aplicar", "Grabar", "Eliminar"}) plantillas.ButtonMenus.Add(-1, k, k);

  for (const char* clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"}) {
    ui::StatusBar::Panel& p = sbStatusBar.Panels.Add(-1, clave);
    // The five fixed panels take 5 * 1800 = 9000 twips of the form's 11400, which leaves 2400 for
    // MENSAJE.
    p.Width(1800);
    // clave is a const char*, so a plain == would compare addresses; the std::string makes it
    // compare the text.
    if (std::string(clave) == "MENSAJE") p.AutoSize(ui::sbrSpring);
  }
}

}  // namespace kes
