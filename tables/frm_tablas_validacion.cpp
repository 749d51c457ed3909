// The master-tables form's field checks: the code that decides between a new and an existing
// record, the required fields, and the fields that name depots, stock reasons, accounts and
// account branches with their description labels; the price policy's classes.
#include <algorithm>
#include <cctype>
#include <optional>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "records/cuentas.h"
#include "startup/estado.h"
#include "tables/frm_tablas.h"

namespace kes {
namespace {

constexpr const char* kAviso = "Aviso al operador...";
constexpr const char* kSinDescripcion = "...";
constexpr const char* kMonedas = "Ta_Monedas";
constexpr const char* kPrefijoAdmin = "@ADMIN_";

constexpr const char* kFaltaCodigo = " Debe informar el Codigo!";
constexpr const char* kBancoConCeros =
    "Por Razones de Codificación, No Pueden Darse de alta Códigos de Banco que contengan '0' (ceros a la Izquierda)";
constexpr const char* kMonedasSinAltas =
    "No puede agregar nuevos registros, sólo puede modificar la descripcion de los mismos";
constexpr const char* kFaltaDetalle = " Debe informar un Detalle! ";
constexpr const char* kFaltaTipo = " Debe informar el tipo de Valorizacion K=kilos M=Metros Cubicos! ";
constexpr const char* kCuentaInvalida = "La cuenta ingresada no es válida.";
constexpr const char* kDepositoInexistente = " El deposito no Existe! ";
constexpr const char* kDepositoDeOtraUnidad = " El deposito esta asociado a la unidad de negocio ! ";
constexpr const char* kMotivoInexistente = " El motivo no Existe! ";

constexpr const char* kClases[] = {"CLASE1", "CLASE2", "CLASE3", "CLASE4", "CLASE5", "CLASE6", "CLASE7", "CLASE8"};
constexpr const char* kUsaFormulas = "Usa Fórmulas";
constexpr const char* kUsaPorcentaje = "Usa Porcentaje";

// An INT column's value: digits only, short enough never to overflow it.
constexpr size_t kDigitosSucursal = 9;

std::string TextoDe(const Variant& valor) { return gUtilesComunes().ValorSinNulo(valor).Texto(); }

bool SoloDigitos(const std::string& valor) {
  return !valor.empty() && valor.size() <= kDigitosSucursal &&
         std::all_of(valor.begin(), valor.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Closes a lookup's record set however the check ends.
struct Cerrar {
  ado::Recordset& rs;
  ~Cerrar() {
    IgnorandoFallo([&] { gDbDll().CierraRecordset(rs); });
  }
};

// Whether a row of `tabla` has `valor` in `campo`, left in rs; nullopt when the lookup failed
// (the operator has been told).
std::optional<bool> Buscar(const char* tabla, const char* campo, const std::string& valor, ado::Recordset& rs) {
  DB_Dll& db = gDbDll();
  const bool existe = db.ExisteEnTabla(tabla, valor, campo, &rs, int{ado::adBSTR}, "", true);
  if (db.gFalloUltimaBusqueda) return std::nullopt;
  return existe;
}

// A refused code: the field emptied, its label back to "...", the message kept.
void Rechazar(ui::TextBox& campo, ui::Label& etiqueta, bool& Error, std::string& mensaje, const std::string& texto) {
  etiqueta.Caption(kSinDescripcion);
  campo.Text("");
  Error = true;
  mensaje = texto;
}

}  // namespace

void frmTablas::CampoValida(int index, ui::TextBox& Texto) {
  Error = false;
  // A failure whose message stays empty has already been told by the data-access object.
  std::string mensaje;
  Pasos p([](const kes::Error&) { return 0; });
  p([&] {
    ui::TextBox& campo = TxtFields(index);
    if (!campo.VisibleEnFormulario()) return;
    const std::string valor = Trim(campo.Text());
    const std::string dataField = Trim(campo.DataField());
    auto falla = [&](const char* texto) {
      Error = true;
      mensaje = texto;
    };
    if (IgualSinCaso(dataField, Trim(TxtFields(0).DataField()))) {
      ValidaCodigo(valor, mensaje);
    } else if (IgualSinCaso(dataField, "DESCRIPCION")) {
      if (valor.empty()) falla(kFaltaDetalle);
    } else if (IgualSinCaso(dataField, "TIPO")) {
      const std::string tipo = TextoMayusculas(valor);
      if (tipo != "M" && tipo != "K") falla(kFaltaTipo);
    } else if (IgualSinCaso(dataField, "CuentaContable")) {
      if (!CuentaValida(valor)) falla(kCuentaInvalida);
    } else if (IgualSinCaso(dataField, "SucursalCuenta")) {
      MuestraSucursal(valor);
    } else if (IgualSinCaso(dataField, "Depositosasociados")) {
      ValidaDeposito(Texto, valor, lbldepositoAsociado, mensaje);
    } else if (IgualSinCaso(dataField, "iddepositodif")) {
      ValidaDeposito(Texto, valor, lblDepDif, mensaje);
    } else if (IgualSinCaso(dataField, "MotivoParaDiferencias")) {
      ValidaMotivo(Texto, valor, mensaje);
    }
  });
  // An unexpected failure blocks the save as a refused field does.
  if (p.Salio()) Error = true;
  if (Error && (p.Salio() || !mensaje.empty())) MsgBox(mensaje, vb::Information, kAviso);
}

void frmTablas::ValidaCodigo(const std::string& valor, std::string& mensaje) {
  if (valor.empty()) {
    Error = true;
    mensaje = kFaltaCodigo;
    return;
  }
  if (tablas::EsTabla(TablaActiva, tablas::kBancos) && valor.front() == '0') {
    // Kept for the end; the bank is still looked up and loaded.
    Error = true;
    mensaje = kBancoConCeros;
  }
  DB_Dll& db = gDbDll();
  if (!RsTabla) {
    RsTabla = std::make_unique<ado::Recordset>();
    RsTabla->SetCursorType(ado::adOpenDynamic);
    RsTabla->SetLockType(ado::adLockOptimistic);
  }
  // The table itself, not the read-only view a user without rights would see, so that the
  // record set found can be written.
  const bool existe = db.ExisteEnTabla(kPrefijoAdmin + TablaActiva, valor, CampoClave, RsTabla.get(),
                                       int{ado::adBSTR}, "", false);
  // A failed lookup is no answer: an existing record must never be taken for a new one.
  if (db.gFalloUltimaBusqueda) {
    Error = true;
    return;
  }
  if (existe) {
    Nuevo = false;
    Existe = true;
    if (!Grabando) AsignarDatos();
  } else {
    if (tablas::EsTabla(Trim(TablaActiva), kMonedas)) {
      Error = true;
      mensaje = kMonedasSinAltas;
      return;
    }
    if (!Grabando) InicializaDetalle();
    Nuevo = true;
    Existe = false;
  }
  const bool conUnidad = tablas::EsTabla(TablaActiva, tablas::kCajas) || tablas::EsTabla(TablaActiva, tablas::kDeposito);
  if (conUnidad && Nuevo && !Grabando) CampoDe("UnidadNegocio").Text("");
  DetalleOn(true);
}

bool frmTablas::CuentaValida(const std::string& valor) {
  if (valor.empty()) return true;
  if (!CuentaHabilitadaUsuario(gUsuarioLogeado, valor)) {
    lblDescCuentaContable.Caption(kSinDescripcion);
    return false;
  }
  ado::Recordset rs;
  Cerrar cierre{rs};
  gDbDll().AbrirRecordset("Select * from ma_cuentas where codigo=" + gDbDll().SQLValue(Variant(valor), "'").Texto(), rs,
                          {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  // Not found (or not read): left as typed, as the save does not need it.
  if (rs.State() != ado::adStateOpen || rs.Eof()) return true;
  const Variant titulo = rs("Titulo").Value();
  if (!titulo.IsNull() && !titulo.ToBool()) {
    lblDescCuentaContable.Caption(TextoDe(rs("Descripcion").Value()));
    return true;
  }
  lblDescCuentaContable.Caption(kSinDescripcion);
  return false;
}

void frmTablas::MuestraSucursal(const std::string& valor) {
  // Anything but a branch number cannot be one: no statement is built from it.
  if (!SoloDigitos(valor)) return;
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  Cerrar cierre{rs};
  const std::string condicion = " codigo = " + Entrecomillar(CuentaCtroDist) +
                                " and sucursal = " + db.SQLValue(Variant(std::stoll(valor)), "").Texto();
  if (db.ExisteEnTabla("ma_cuentassuc", valor, "Sucursal", &rs, int{ado::adBSTR}, condicion, true))
    lblSucCta.Caption(TextoDe(rs("razon_social").Value()));
}

void frmTablas::ValidaDeposito(ui::TextBox& Texto, const std::string& valor, ui::Label& etiqueta,
                               std::string& mensaje) {
  if (valor.empty()) return;
  ado::Recordset rs;
  Cerrar cierre{rs};
  const std::optional<bool> existe = Buscar("v_ta_deposito", "iddeposito", valor, rs);
  if (!existe) {
    Error = true;
    return;
  }
  if (!*existe) return Rechazar(Texto, etiqueta, Error, mensaje, kDepositoInexistente);
  etiqueta.Caption(TextoDe(rs("Descripcion").Value()));
  const std::string unidad = TextoDe(rs("UnidadNegocio").Value());
  if (!Trim(unidad).empty() && Trim(unidad) != Trim(TxtFields(0).Text()))
    Rechazar(Texto, etiqueta, Error, mensaje, kDepositoDeOtraUnidad + unidad);
}

void frmTablas::ValidaMotivo(ui::TextBox& Texto, const std::string& valor, std::string& mensaje) {
  if (valor.empty()) return;
  ado::Recordset rs;
  Cerrar cierre{rs};
  const std::optional<bool> existe = Buscar("v_ta_MOTIVOSTOCK", "IDMOTIVOSTOCK", valor, rs);
  if (!existe) Error = true;
  else if (*existe) lblMotivoDif.Caption(TextoDe(rs("Descripcion").Value()));
  else Rechazar(Texto, lblMotivoDif, Error, mensaje, kMotivoInexistente);
}

bool frmTablas::Datosvalidos() {
  Error = false;
  for (ui::TextBox& t : TxtFields) {
    CampoValida(t.Index(), t);
    if (Error) break;
  }
  return !Error;
}

void frmTablas::TxtFields_Change(int index) {
  ui::AyudaControles& ayuda = ui::gAyudaControles();
  bool esClase = false;
  double suma = 0;
  for (const char* clase : kClases) {
    const int i = ayuda.IndicePorCampo(clase, TxtFields);
    if (i < 0) continue;
    esClase = esClase || i == index;
    suma += Val(TxtFields(i).Text());
  }
  if (!esClase) return;
  const bool formulas = suma == 0;
  cmdPoliticasFormulas.Enabled(formulas);
  lblPolitica.Caption(formulas ? kUsaFormulas : kUsaPorcentaje);
}

}  // namespace kes
