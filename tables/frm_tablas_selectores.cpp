// The master-tables form's pickers: the registered connections offered as destination
// companies of a depot, the due-day ranges of a condition, the report folder, the certificate
// and key files, and the colour of classifications and item groups.
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "data/bases_txt.h"
#include "data/tratamiento_errores.h"
#include "tables/frm_dias.h"
#include "tables/frm_dir.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

constexpr int kLargoCondicion = 4;
constexpr const char* kFiltroBases = "Bases de datos (*.mdb)|*.mdb|Todos los archivos (*.*)|*.*";
constexpr const char* kTituloExaminar = "Seleccionar la Base de Datos";
constexpr const char* kFiltroCertificado = "CERTIFICADOS (*.CRT)|*.CRT";
constexpr const char* kFiltroClave = "CLAVE PRIVADA (*.KEY)|*.KEY";
constexpr int kCertificado = 0;
constexpr int kClave = 1;

// The range fields of FrmDias and the form's values they fill.
struct Rango {
  const char* campo;
  std::string frmTablas::*valor;
};

}  // namespace

void frmTablas::ConectarSelectores() {
  CmdVencimientos.Click = [this] { Manejar("CmdVencimientos_Click", [&] { CmdVencimientos_Click(); }); };
  CmdBuscarRutaRPT.Click = [this](int index) {
    Manejar("CmdBuscarRutaRPT_Click", [&] { CmdBuscarRutaRPT_Click(index); });
  };
  CmbBuscarCert.Click = [this](int index) { Manejar("CmbBuscarCert_Click", [&] { CmbBuscarCert_Click(index); }); };
  CmdColor.Click = [this] { Manejar("CmdColor_Click", [&] { CmdColor_Click(); }); };
}

void frmTablas::CargarBases() {
  CmbEmpresas.Clear();
  if (!PuedeAbrirArchivo(RutaBases)) return;
  CmbEmpresas.AddItem("");
  for (const BaseRegistrada& b : LeerBases(RutaBases)) CmbEmpresas.AddItem(b.Nombre);
}

void frmTablas::CmdVencimientos_Click() {
  static constexpr Rango kRangos[] = {
      {"H1", &frmTablas::Hasta1}, {"H2", &frmTablas::Hasta2}, {"H3", &frmTablas::Hasta3}, {"H4", &frmTablas::Hasta4},
      {"D1", &frmTablas::Vence1}, {"D2", &frmTablas::Vence2}, {"D3", &frmTablas::Vence3}, {"D4", &frmTablas::Vence4},
  };
  FrmDias dias;
  Pasos p(Pasos::Saltar);
  p([&] { dias.idcond_cpra_vta = gUtilesComunes().RellenaCodigo(Trim(TxtFields(0).Text()), kLargoCondicion); });
  p([&] { dias.Show(ui::vbModal); });
  // A dialog cancelled or closed by its box hands nothing back: the pending values stay.
  p([&] {
    if (!dias.Aceptado) return;
    ui::AyudaControles& ayuda = ui::gAyudaControles();
    for (const Rango& r : kRangos) this->*r.valor = dias.TxtFields(ayuda.IndicePorCampo(r.campo, dias.TxtFields)).Text();
  });
  p([&] { dias.Unload(); });
}

void frmTablas::CmdBuscarRutaRPT_Click(int index) {
  (void)index;
  FrmDir dir;
  Pasos p(Pasos::Saltar);
  p([&] { dir.Show(ui::vbModal); });
  p([&] {
    if (!Trim(dir.SelPath).empty())
      TxtFields(ui::gAyudaControles().IndicePorCampo("RUTA_REPORTE", TxtFields)).Text(dir.SelPath);
  });
  p([&] { dir.Unload(); });
}

void frmTablas::PExaminar(std::string& Path_Archivo, const std::string& filtro) {
  Pasos p(Pasos::Saltar);
  p([&] {
    cdlColor.DialogTitle(kTituloExaminar);
    cdlColor.Filter(filtro.empty() ? kFiltroBases : filtro);
    cdlColor.FilterIndex(1);
    cdlColor.CancelError(true);
  });
  // A cancel (error cdlCancel) or any other failure of the dialog gives no file.
  if (!IgnorandoFallo([&] { cdlColor.ShowOpen(); })) {
    Path_Archivo.clear();
    return;
  }
  p([&] { Path_Archivo = cdlColor.FileName(); });
}

void frmTablas::CmbBuscarCert_Click(int index) {
  const bool certificado = index == kCertificado;
  if (!certificado && index != kClave) return;
  std::string ruta;
  PExaminar(ruta, certificado ? kFiltroCertificado : kFiltroClave);
  if (ruta.empty()) return;
  TxtFields(ui::gAyudaControles().IndicePorCampo(certificado ? "RUTA_CRT" : "RUTA_KEY", TxtFields)).Text(ruta);
}

// A cancelled colour dialog keeps the colour it held, and the field is painted with it.
void frmTablas::CmdColor_Click() {
  cdlColor.CancelError(false);
  cdlColor.ShowColor();
  TxtFields(ui::gAyudaControles().IndicePorCampo("color", TxtFields)).BackColor(cdlColor.Color());
}

}  // namespace kes
