// Layout of the service-task form: its controls as tables of positions, captions and limits.
#include <QApplication>
#include <QStyle>

#include "tasks/frm_v_ta_labores.h"

namespace kes {
namespace {

constexpr int kAltoFila = 315;
constexpr int kColumnaCampo = 2280;

// A text field with its caption (lblLabels of the same index and DataField).
struct CampoTexto {
  int indice;
  const char* dataField;
  const char* caption;  // nullptr: no caption
  int tab;
  const char* tag;
  int maxLength;  // 0: from the view's columns (PreparaCampos)
  int left, top, width;
  int capLeft, capWidth;
};

// Listed in tab order (the visual order of each tab).
constexpr CampoTexto kCampos[] = {
    {0, "IdTarea", "Código Tarea:", 0, "V_TA_LABORES", 4, kColumnaCampo, 180, 900, 120, 2100},
    {1, "Descripcion", "Descripción:", 0, "", 0, kColumnaCampo, 540, 5100, 120, 2100},
    {18, "adicional", "Descripcion Opcional:", 0, "", 50, kColumnaCampo, 900, 5100, 120, 2100},
    {2, "lHorasEstimadas", "Horas (hh:mm:ss)", 0, "", 0, kColumnaCampo, 1260, 600, 120, 2100},
    {3, "lMinutosEstimados", nullptr, 0, "", 0, 3060, 1260, 480, 0, 0},
    {9, "Segundos", nullptr, 0, "", 0, 3720, 1260, 480, 0, 0},
    {8, "ValorCosto", "Valor Costo hora:", 0, "", 0, kColumnaCampo, 1620, 1500, 120, 2100},
    {4, "ValorHora", "Valor Hora 1:", 0, "", 0, kColumnaCampo, 1980, 1500, 120, 2100},
    {11, "ValorHora2", "Valor Hora 2:", 0, "", 0, kColumnaCampo, 2340, 1500, 120, 2100},
    {12, "ValorHora3", "Valor Hora 3:", 0, "", 0, kColumnaCampo, 2700, 1500, 120, 2100},
    {13, "ValorHora4", "Valor Hora 4:", 0, "", 0, kColumnaCampo, 3060, 1500, 120, 2100},
    {14, "ValorHora5", "Valor Hora 5:", 0, "", 0, 5520, 1980, 1500, 3960, 1500},
    {15, "ValorHora6", "Valor Hora 6:", 0, "", 0, 5520, 2340, 1500, 3960, 1500},
    {16, "ValorHora7", "Valor Hora 7:", 0, "", 0, 5520, 2700, 1500, 3960, 1500},
    {17, "ValorHora8", "Valor Hora 8:", 0, "", 0, 5520, 3060, 1500, 3960, 1500},
    {5, "IdTecnico", "Responsable Asociado", 0, "V_TA_Tecnicos", 0, kColumnaCampo, 3480, 780, 120, 2100},
    {6, "TasaIVA", "Alicuota de IVA", 0, "", 0, kColumnaCampo, 3840, 780, 120, 2100},
    {10, "Codigo", "Cuenta Contable Asociada:", 0, "MA_CUENTAS", 0, kColumnaCampo, 4560, 1500, 120, 2100},
    {7, "DescripcionAdicional", nullptr, 1, "", 3000, 120, 120, 10860, 0, 0},
    {19, "IdTareaComplementaria", "Tarea Complementaria:", 2, "V_TA_LABORES", 4, kColumnaCampo, 4380, 900, 120,
     2100},
};

// Check boxes of tab 0, top to bottom in the right-hand column.
constexpr int kColumnaCasillas = 7500;
constexpr int kAnchoCasillas = 3480;

struct Casilla {
  const char* caption;
  int top;
};

}  // namespace

void frmV_TA_Labores::CrearControles() {
  Caption("Carga de Tareas");
  BorderStyle(ui::vbFixedSingle);
  MinButton(false);
  MaxButton(false);
  KeyPreview(true);
  ScaleWidth(11400);
  ScaleHeight(7740);

  // Pictures: 1 add, 2 remove, 3 open, 4 reorganise, 5 a document (the list's items).
  QStyle* estilo = QApplication::style();
  for (QStyle::StandardPixmap p : {QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon, QStyle::SP_DialogOpenButton,
                                   QStyle::SP_BrowserReload, QStyle::SP_FileIcon})
    ImageList1.ListImages.Add(
        -1, "", ui::Picture(estilo->standardIcon(p).pixmap(ImageList1.ImageWidth(), ImageList1.ImageHeight())));

  SSTab1.Move(120, 780, 11160, 5580);
  SSTab1.TabCaption(0, "Carga de Datos");
  SSTab1.TabCaption(1, "Descripción Adicional");
  SSTab1.TabCaption(2, "Archivos Relacionados");

  int orden = 0;
  for (const CampoTexto& c : kCampos) {
    ui::Contenedor* tab = &SSTab1.Pestana(c.tab);
    ui::TextBox& t = TxtFields.Crear(c.indice, tab);
    t.DataField(c.dataField);
    t.Tag(c.tag);
    if (c.maxLength) t.MaxLength(c.maxLength);
    if (c.indice == 7) t.MultiLine(true);
    t.Move(c.left, c.top, c.width, kAltoFila);
    t.TabIndex(orden++);  // the fields come first, ahead of the check boxes
    if (c.caption) {
      ui::Label& l = lblLabels.Crear(c.indice, tab);
      l.DataField(c.dataField);
      l.Caption(c.caption);
      l.Move(c.capLeft, c.top + 30, c.capWidth, kAltoFila);
    }
  }
  TxtFields(7).Height(4800);
  TxtFields(18).ToolTipText("Descripcion Opcional");
  // The ledger account is kept but never shown.
  TxtFields(10).Visible(false);
  lblLabels(10).Visible(false);

  for (int i = 0; i < 2; ++i) {
    ui::Label& s = lblSeparador.Crear(i);
    s.Caption(":");
    s.Alignment(ui::vbCenter);
    s.Move(i == 0 ? 2880 : 3540, 1290, 180, kAltoFila);
  }

  ui::Label& tecnico = lblDesc.Crear(1);
  tecnico.DataField("IdTecnico");
  tecnico.Tag("nombre");
  tecnico.Move(3180, 3510, 4200, kAltoFila);
  ui::Label& cuenta = lblDesc.Crear(2);
  cuenta.DataField("Codigo");
  cuenta.Tag("Descripcion");
  cuenta.Move(3900, 4590, 3480, kAltoFila);
  cuenta.Visible(false);
  for (ui::Label& d : lblDesc) d.Caption("...");

  lBLIVA.WordWrap(true);
  lBLIVA.Move(3180, 3840, 4200, 600);

  const Casilla marcas[] = {{"Permite Modificar el Valor", 180}, {"Es exento de IVA", 480},
                            {"Requiere descripción adicional", 780}};
  const char* camposMarcas[] = {"ModificaValor", "Exento", "PideDatosAdic"};
  for (int i = 0; i < 3; ++i) {
    ui::CheckBox& k = chkFields.Crear(i);
    k.DataField(camposMarcas[i]);
    k.Caption(marcas[i].caption);
    k.Move(kColumnaCasillas, marcas[i].top, kAnchoCasillas, kAltoFila);
  }
  struct CasillaSuelta {
    ui::CheckBox* casilla;
    Casilla c;
  };
  const CasillaSuelta sueltas[] = {
      {&chkHabCompras, {"Habilitar para Compras", 1200}},
      {&chkHabVentas, {"Habilitar para Ventas", 1500}},
      {&chkHabTrans, {"Habilitar para Transporte", 1800}},
      {&chkHabNov, {"Habilitar para Novedades / Tareas", 2100}},
      {&chkFhPresentacion, {"Pide Fecha de Presentación", 2520}},
      {&chkFhEmision, {"Pide Fecha de Emisión", 2820}},
      {&chkNroExp, {"Pide Nro de Expediente", 3120}},
      {&chkFhEntrega, {"Pide Fecha de Entrega", 3420}},
      {&ChkPideHs, {"Pide Horas Actuales", 3720}},
      {&ChkPideKM, {"Pide Kilometros Actuales", 4020}},
  };
  for (const CasillaSuelta& s : sueltas) {
    s.casilla->Caption(s.c.caption);
    s.casilla->Move(kColumnaCasillas, s.c.top, kAnchoCasillas, kAltoFila);
  }

  // Tab 2: the documents' toolbar on top, the list, the reorganising button and the
  // complementary task.
  TbarDoc.ImageList(&ImageList1);
  const char* documentos[] = {"Agregar Documento", "Eliminar Documento", "Ejecutar Documento"};
  for (int i = 0; i < 3; ++i) {
    ui::Button& b = TbarDoc.Buttons.Add(-1, "", documentos[i]);
    b.ToolTipText(documentos[i]);
    b.Image(i + 1);
  }
  lblArchivos.Caption("Archivos Relacionados / Manuales / Informes");
  lblArchivos.Move(120, 750, 6000, kAltoFila);
  ListView1.Move(120, 1080, 10380, 3120);
  CmdOrganizador.Move(10560, 1080, 420, 420);
  CmdOrganizador.Caption("");
  CmdOrganizador.Style(1);
  CmdOrganizador.Picture(ImageList1.ListImages(4).Picture());
  CmdOrganizador.ToolTipText("Reorganizar Archivos Relacionados");
  lblDescTareaComp.Move(3300, 4410, 6000, kAltoFila);
  lblDescTareaComp.Caption("...");

  // Templates, under the tabs.
  FrmPlantilla.BorderStyle(0);
  FrmPlantilla.Move(120, 6420, 4200, 900);
  ui::Button& plantillas = TbarPlantilla.Buttons.Add(-1, "", "Plantillas  ");
  plantillas.ToolTipText("Selector de Plantillas");
  for (const char* k : {"Aplicar", "Grabar", "Eliminar"}) plantillas.ButtonMenus.Add(-1, k, k);
  CboPlantilla.Move(0, 480, 4200, kAltoFila);
  CboPlantilla.Text("General");

  for (const char* clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"}) {
    ui::StatusBar::Panel& p = sbStatusBar.Panels.Add(-1, clave);
    p.Width(1800);
    if (std::string(clave) == "MENSAJE") p.AutoSize(ui::sbrSpring);
  }
}

}  // namespace kes
