/*
 * Dresses a main form with its skin, icon, toolbar style and status bar texts. Controls are looked
 * up on the form by name; a missing one raises an error, which ends only the Pasos step it occurs
 * in, so forms with different controls can share these procedures. For the skin, the number from
 * the INI file selects a path, LoadSkin reads the style sheet and ApplyWindow hands it to the
 * window, in that order. The status bar uses its own SERVER panel as the sign that it has been
 * filled.
 */
#include "startup/decoracion.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <utility>

#include "common/error.h"
#include "common/lector_ini.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/sistema_info.h"
#include "common/ui/toolbar.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "startup/estado.h"

// Resources of a static library are registered by hand, outside any namespace.
static void RegistrarRecursosDecoracion() {
  // The initialiser of a static local runs once, so repeated calls do not register the resources
  // again.
  static bool hecho = [] {
    Q_INIT_RESOURCE(decoracion);
    return true;
  }();
  (void)hecho;
}

namespace kes {

int16_t gSkin = 0;
VersionPrograma gVersionPrograma;

namespace {

// The control of the form by name (letter case ignored); error 91 when it is not there.
template <class T>
T& ControlDeForma(ui::Formulario& f, std::string_view nombre) {
  // A control with the right name but another type is passed over and the search goes on.
  for (auto* c : f.Controls())
    if (IgualSinCaso(c->Name(), nombre))
      if (auto* t = dynamic_cast<T*>(c)) return *t;
  throw ErrorDe(err::ObjectNotSet);
}

// Skin path (under the program folder) and INI file of a skin number.
std::pair<std::string, std::string> Skin(int16_t numero) {
  std::string base = gUtilesComunes().AgregaBarra(programa::Carpeta()) + "Styles/";
  // Any number outside 1 to 4 gives the Office2007 skin, including the 0 that gSkin holds before
  // its first reading.
  switch (numero) {
    case 1: return {base + "Vista.cjstyles", ""};
    case 2: return {base + "WinXP.Luna.cjstyles", ""};
    case 3: return {base + "WinXP.Royale.cjstyles", ""};
    case 4: return {base + "iTunes", "Normalitunes.ini"};
    default: return {base + "Office2007.cjstyles", ""};
  }
}

}  // namespace

// ---- SkinFramework ----

SkinFramework::SkinFramework(ui::Contenedor* padre, std::string nombre) : ControlDe(padre, std::move(nombre)) {
  // The widget has no size and stays hidden: the control only carries the skin's data and gives
  // the form something to find by name.
  auto* w = new QWidget(padre->Superficie());
  Iniciar(w, 0, 0);
  TabStop(false);
  Visible(false);
}

void SkinFramework::LoadSkin(const std::string& Ruta, const std::string& ArchivoIni) {
  ruta_ = Ruta;
  ini_ = ArchivoIni;
  // Skin 4 arrives as "Styles/iTunes" with "Normalitunes.ini" and leads to
  // "Styles/iTunes/Normalitunes.qss"; skin 1 has no INI name and leads to
  // "Styles/Vista.cjstyles.qss".
  std::filesystem::path hoja = ArchivoIni.empty()
                                   ? std::filesystem::path(Ruta + ".qss")
                                   : std::filesystem::path(Ruta) / std::filesystem::path(ArchivoIni).stem();
  // += extends the file name itself, where / would add another path component.
  if (!ArchivoIni.empty()) hoja += ".qss";
  QFile archivo(QString::fromStdString(hoja.string()));
  if (!archivo.open(QIODevice::ReadOnly)) return;  // no such skin: the standard look stays
  hoja_ = archivo.readAll().toStdString();
}

void SkinFramework::ApplyWindow(ui::Formulario& f) {
  // With nothing loaded the call is left out, since an empty sheet would wipe the style the window
  // already has.
  if (!hoja_.empty()) f.Ventana()->setStyleSheet(QString::fromStdString(hoja_));
}

// ---- icon resource ----

ui::Picture LoadResPicture(const std::string& id) {
  // Has to come before the lookup: without the registration the ":/" path is not found and the
  // pixmap is null.
  RegistrarRecursosDecoracion();
  QPixmap p(QString::fromStdString(":/" + id));
  if (p.isNull()) throw ErrorDe(err::ResourceNotFound, id);
  return ui::Picture(p);
}

// ---- the three procedures ----

void AplicarSkin(ui::Formulario& f) {
  Pasos p(Pasos::Saltar);
  std::string seccion;
  p([&] {
    // User "ana" on database "Ventas" gives the section "ANA_VENTASStyles"; the ending keeps its
    // own letter case.
    seccion = TextoMayusculas(gSistemaInfo().UsuarioSesion()) + "_" + TextoMayusculas(gDbDll().gDBName) + "Styles";
  });
  // "4" is passed as the default. If the step fails, gSkin keeps its earlier number and that skin
  // is loaded.
  p([&] { gSkin = Variant(gLectorIni().LeeValorIni("MQ100KX.INI", seccion, "Styles", "4")).ToInteger(); });
  auto [ruta, ini] = Skin(gSkin);
  p([&] { ControlDeForma<SkinFramework>(f, "SkinFramework1").LoadSkin(ruta, ini); });
  p([&] { ControlDeForma<SkinFramework>(f, "SkinFramework1").ApplyWindow(f); });
  p([&] {
    auto& s = ControlDeForma<SkinFramework>(f, "SkinFramework1");
    // Adds bit 1 and keeps the options already set: 4 becomes 5, and 5 stays 5.
    s.ApplyOptions(s.ApplyOptions() | 1);
  });
}

void AplicarIconoYEstilo(ui::Formulario& f) {
  Pasos p(Pasos::Saltar);
  p([&] { f.Icon(LoadResPicture("ICONKESTREL")); });
  p([&] {
    // A zero handle means the form still has no icon, for instance because the resource step
    // failed; only then is the file tried.
    if (f.Icon().Handle() == 0) f.Icon(ui::LoadPicture("kestrel.ico"));
  });
  if (IgualSinCaso(f.Name(), "FRMMDI")) return;
  // One step per toolbar, so a form without KesBar1 still gets TBarRep1 styled.
  for (const char* barra : {"KesBar1", "TBarRep1", "Util0011"})
    p([&] { ControlDeForma<ui::Toolbar>(f, barra).StyleBar(gFlatToolbars); });
  p([&] { ui::DoEvents(); });
}

void ActualizarBarraEstado(ui::StatusBar& barra, const std::string& mensaje) {
  Pasos p(Pasos::Saltar);
  // Stands before the early return because the message changes with each call, while the other
  // panels are filled once.
  p([&] { barra.Panels("MENSAJE").Text(mensaje); });
  bool llena = false;
  // The "Srv: " prefix keeps this panel from being empty once filled, even with a blank server
  // name. On a bar without the panel the step fails, llena stays false and the rest runs on every
  // call.
  p([&] { llena = !barra.Panels("SERVER").Text().empty(); });
  if (llena) return;

  DB_Dll& db = gDbDll();
  const std::string servidor = "Srv: " + db.gServidor, usuario = "Uid: " + db.gUsuario, base = "Db: " + db.gDBName;
  p([&] { barra.Panels("SERVER").Text(servidor); });
  p([&] { barra.Panels("USUARIO").Text(usuario); });
  p([&] { barra.Panels("BASEDEDATOS").Text(base); });
  p([&] { barra.Panels("BASEDEDATOS").ToolTipText(base); });
  // Changes the global itself, so the rest of the program also works with cash box 1 from here on.
  if (gCaja.empty()) gCaja = "1";

  p([&] {
    std::string descripcion =
        db.DatosTabla("@Admin_V_TA_Cajas", gCaja, "Descripcion", "IdCajas", 8, "", true, true).Texto();
    if (!Trim(descripcion).empty()) return;
    // The key is stored padded, the description is built from gCaja as it stands: box 1 is
    // described as "CAJA 1".
    std::string codigo = gUtilesComunes().RellenaCodigo(Trim(gCaja));
    db.EjecutaConsultaSQL("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(" +
                          SQLValue(Variant(codigo)).ToText() + "," + SQLValue(Variant("CAJA " + gCaja)).ToText() +
                          ")");
  });
  std::string descripcion;
  // Read after the insert, so a box just added already shows its description, for example "1 CAJA
  // 1".
  p([&] { descripcion = db.DatosTabla("V_TA_Cajas", gCaja, "Descripcion", "IdCajas", 8, "", true, true).Texto(); });
  const std::string caja = gCaja + " " + descripcion;
  p([&] { barra.Panels("CAJA").Text(caja); });
  p([&] {
    barra.Panels("VERSION").Text("V." + std::to_string(gVersionPrograma.Major) + "." +
                                 std::to_string(gVersionPrograma.Minor) + "." +
                                 std::to_string(gVersionPrograma.Revision));
  });
  // Comes last because it copies the finished panel texts; the full text can then be read where a
  // panel is too narrow.
  for (const char* clave : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA"})
    p([&] {
      auto& panel = barra.Panels(clave);
      panel.ToolTipText(panel.Text());
    });
}

}  // namespace kes
