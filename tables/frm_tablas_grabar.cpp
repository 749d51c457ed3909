// The master-tables form's save and delete: the record written from the
// controls (with the due-day rows of a condition and the agent key of a
// business unit, in one transaction) or deleted, its replication, and the
// effects that follow a stored record.
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "records/replicacion.h"
#include "startup/cfg.h"
#include "tables/frm_tablas.h"
#include "tasks/quor_trans.h"

namespace kes {
namespace {

// ActualizarDatos is the entry point: the flags Nuevo, Existe and Borrando decide whether it adds,
// changes or deletes the current row of RsTabla. Its steps share one Pasos object, whose handler
// sets Error and shows the failure. Values go from the controls into the record set, and then due
// days, agent key and record are confirmed together. Replication, the freight recalculation, the
// accounts of a new motive and the SAT transfer follow in separate steps, so a failure there
// leaves the stored record in place.
constexpr long kAlta = 1; // ReplicaTabla: a row was saved
constexpr long kBaja = 3; // ReplicaTabla: a row was deleted
constexpr int kLargoClave = 4;
constexpr const char *kRutina = "Actualizar Datos";

constexpr const char *kTituloConversion = "Error en conversion de datos ";
constexpr const char *kTituloAvisoUsuario = "Aviso al Usuario";
constexpr const char *kTituloAvisoOperador = "Aviso al Operador";
constexpr const char *kClaveAgente = "AGENTE_RETPERC_UN_";
constexpr const char *kDiasSinRangos = "999";

// A value its column cannot take: the provider's 3421, a text that is no number
// (13) and a value the record set cannot convert.
bool EsConversion(long numero) {
  return numero == 3421 || numero == err::TypeMismatch ||
         numero == ado::errado::ErroresMultiples;
}

std::string MensajeConversion(const ui::TextBox &campo) {
  const std::string saltos = "\r\n\r\n";
  return "Verifique las siguientes opciones: " + saltos +
         "1) Ha ingresado letras donde debe ingresar numeros" + saltos +
         "2) Debe ingresar una fecha y el formato es incorrecto" + saltos +
         "En el campo: " + campo.Tag() + "/" + campo.DataField();
}

std::string Relleno(const std::string &codigo) {
  return gUtilesComunes().RellenaCodigo(codigo, kLargoClave);
}

// The number a value begins with (0 when none), as text.
std::string NumeroInicial(const std::string &valor) {
  return Variant(Val(Trim(valor))).Texto();
}

// A pending edit is dropped; a record set with none is left as it is.
void CancelarEdicion(ado::Recordset &rs) {
  if (rs.State() == ado::adStateOpen && rs.EditMode() != ado::adEditNone)
    rs.CancelUpdate();
}

} // namespace

// Saving and deleting both build the key here, so ReplicaTabla gets it padded and quoted alike for
// either.
std::string frmTablas::ClaveReplica(const Variant &codigo) const {
  return Entrecomillar(Relleno(codigo.ToText()));
}

void frmTablas::ActualizarDatos() {
  DB_Dll &db = gDbDll();
  // Set just before rs.Update and cleared after the replication. While it is set, the handler also
  // drops the pending edit of a failed step.
  bool Actualizando = false;
  Pasos p([&](const kes::Error &e) -> int {
    Error = true;
    ui::CursorEspera(0);
    ui::TextBox *escribiendo = Enlace->Escribiendo();
    if (escribiendo && EsConversion(e.Number)) {
      MsgBox(MensajeConversion(*escribiendo), vb::Critical | vb::OKOnly,
             kTituloConversion);
      if (Actualizando && RsTabla)
        CancelarEdicion(*RsTabla);
      db.gCnn.GetErrors().Clear();
      IgnorandoFallo([&] { escribiendo->SetFocus(); });
      return 0;
    }
    const int r = gUtilesComunes().ManejaError(e, std::nullopt, kRutina);
    // A retry keeps the pending edit, since rs.Update needs it to run again.
    if (r != respuesta::Reintentar && Actualizando && RsTabla)
      CancelarEdicion(*RsTabla);
    return r;
  });
  if (!RsTabla)
    return;
  ado::Recordset &rs = *RsTabla;
  const bool condicion = tablas::EsTabla(TablaActiva, tablas::kCpraVta);
  // Must come before Enlace->Grabar, because PrepararDias changes the CantidadDias box that is
  // about to be saved.
  const bool conDias = condicion && PrepararDias();

  if (Borrando && !Nuevo && !Existe) {
    BorrarRegistro(p, condicion);
    return;
  }
  p([&] {
    if (Nuevo)
      rs.AddNew();
    else if (Existe)
      AvisoUsuariosCaja();
  });
  if (p.Salio())
    return;
  Enlace->Grabar(rs, p);
  if (p.Salio())
    return;
  if (tablas::EsTabla(TablaActiva, tablas::kDeposito) &&
      !DepositoPuedeCambiar()) {
    // Grabar has already put the new values in the record set, so they are dropped here;
    // DepositoPuedeCambiar has shown the message and set Error.
    CancelarEdicion(rs);
    return;
  }

  // The record, its due-day rows and its agent key are stored whole or not at
  // all; the database's first refusal of a due-day statement is shown once the
  // transaction is over.
  std::string rechazo;
  bool escrita = false;
  Variant codigo;
  p([&] {
    rechazo.clear();
    ado::Transaccion t = db.Transaccion();
    if (conDias)
      rechazo = GrabarDias(false);
    // Leaves without Confirmar, so the due-day statements are not kept.
    if (!rechazo.empty())
      return;
    GrabarClaveAgente();
    Actualizando = true;
    rs.Update();
    codigo = rs(CampoClave).Value();
    t.Confirmar();
    // Set only after Confirmar, so a failed confirmation also stops the later steps.
    escrita = true;
  });
  if (!rechazo.empty()) {
    Error = true;
    // A refusal comes back as text and not as an exception, so the handler has not run and the
    // edit is cancelled here.
    CancelarEdicion(rs);
    MsgBox(rechazo, vb::OKOnly, "");
    return;
  }
  // Nothing after this point runs for a record that was not stored.
  if (!escrita)
    return;
  p([&] {
    ModNegocio::ReplicaTabla(TablaActiva, kAlta, ClaveReplica(codigo));
  });
  Actualizando = false;
  if (p.Salio())
    return;
  p([&] {
    // Compared as amounts, not as texts. The recalculation reads the tariff from the database,
    // which is why it waits until the record is confirmed.
    if (Existe && tablas::EsTabla(TablaActiva, tablas::kTarifaFlete) &&
        gUtilesComunes().TextoAMoneda(CampoDe("importe").Text()) !=
            ImporteTarifaCargado)
      RecalcularCostosTarifaFlete();
  });
  bool seguir = true;
  p([&] {
    if (Nuevo && (tablas::EsTabla(TablaActiva, tablas::kMotivoCpra) ||
                  tablas::EsTabla(TablaActiva, tablas::kMotivoVta)))
      seguir = AsignarCuentasMotivo();
  });
  if (p.Salio() || !seguir)
    return;
  p([&] { QuorTrans::ConectarSAT(); });
  p([&] {
    if (tablas::EsTabla(TablaActiva, tablas::kUnidadNegocio) &&
        QuorTrans::ConectadoSAT)
      QuorTrans::TransfiereUnidadNegocioSAT(codigo.ToText(), true);
  });
}

void frmTablas::BorrarRegistro(Pasos &p, bool condicion) {
  ado::Recordset &rs = *RsTabla;
  DB_Dll &db = gDbDll();
  // The key comes from the row deleted, read before it goes; a failed delete is
  // never replicated as one.
  std::string clave;
  std::string rechazo;
  bool borrada = false;
  p([&] {
    rechazo.clear();
    const std::string deBorrar = ClaveReplica(rs(CampoClave).Value());
    ado::Transaccion t = db.Transaccion();
    // With true, GrabarDias stops after removing the due-day rows, so they and the condition go in
    // one transaction.
    if (condicion)
      rechazo = GrabarDias(true);
    if (!rechazo.empty())
      return;
    rs.Delete();
    t.Confirmar();
    clave = deBorrar;
    borrada = true;
  });
  if (!rechazo.empty()) {
    Error = true;
    MsgBox(rechazo, vb::OKOnly, "");
    return;
  }
  if (!borrada)
    return;
  p([&] { ModNegocio::ReplicaTabla(TablaActiva, kBaja, clave); });
  p([&] { Inicializa(); });
}

// Tells whether due days are to be written. When the four Hasta texts are empty a save does not
// call GrabarDias, and the stored rows stay as they were. One filled range is enough to normalise
// all eight values: a lone Hasta1 of 30 becomes 30, 0, 0, 0.
bool frmTablas::PrepararDias() {
  if ((Hasta1 + Hasta2 + Hasta3 + Hasta4).empty())
    return false;
  CampoDe("CantidadDias").Text(kDiasSinRangos);
  for (std::string *v :
       {&Hasta1, &Hasta2, &Hasta3, &Hasta4, &Vence1, &Vence2, &Vence3, &Vence4})
    *v = NumeroInicial(*v);
  return true;
}

// Replaces the condition's due-day rows with a delete and four inserts, or only deletes them when
// borrando. It opens no transaction of its own and relies on the caller's. An empty result means
// success.
std::string frmTablas::GrabarDias(bool borrando) {
  DB_Dll &db = gDbDll();
  ado::Errors &errores = db.gCnn.GetErrors();
  const std::string condicion = Relleno(TxtFields(0).Text());
  auto primerError = [&]() -> std::string {
    if (errores.Count() == 0)
      return "";
    std::string d = errores[0].Description;
    errores.Clear();
    // A refusal without a description still needs some text, or the callers would take it for
    // success.
    return d.empty() ? "Error" : d;
  };
  // Errors left by earlier statements would otherwise be taken for a refusal of these.
  errores.Clear();
  db.EjecutaConsultaSQL("DELETE V_TA_CPRA_VTADIAS WHERE IDCOND_CPRA_VTA = " +
                        Entrecomillar(condicion));
  if (std::string e = primerError(); !e.empty() || borrando)
    return e;
  const std::string *hasta[] = {&Hasta1, &Hasta2, &Hasta3, &Hasta4};
  const std::string *vence[] = {&Vence1, &Vence2, &Vence3, &Vence4};
  for (int k = 0; k < 4; ++k)
    db.EjecutaConsultaSQL(
        "INSERT INTO V_TA_CPRA_VTADIAS (IDCOND_CPRA_VTA,HASTA,VENCE) VALUES(" +
        SQLValue(condicion, "'").Texto() + "," +
        SQLValue(*hasta[k], "@").Texto() + "," +
        SQLValue(*vence[k], "@").Texto() + ")");
  return primerError();
}

void frmTablas::GrabarClaveAgente() {
  if (!tablas::EsTabla(TablaActiva, tablas::kUnidadNegocio))
    return;
  const std::string clave = kClaveAgente + Trim(TxtFields(0).Text());
  const char *valor = chkAgenteRetPercp.Value() == ui::vbChecked ? "SI" : "NO";
  // The throw ends the step before rs.Update and Confirmar, so a business unit is not stored
  // without its key.
  if (!GrabaCfg(clave, Variant(valor), "", false, "DATOS", true))
    throw kes::Error(err::EFail, "No se pudo grabar " + clave, kRutina);
}

// Only informs, and the save goes on. Users are searched by the unit the record had when loaded,
// not by the new one.
void frmTablas::AvisoUsuariosCaja() {
  const std::string cargada = Trim(UNegocioCajaCargada);
  if (cargada.empty() || cargada == Trim(CampoDe("UnidadNegocio").Text()))
    return;
  DB_Dll &db = gDbDll();
  ado::Recordset usuarios;
  db.AbrirRecordset(
      "SELECT * FROM TA_USUARIOS WHERE UNEGOCIO = " +
          Entrecomillar(Relleno(UNegocioCajaCargada)) +
          " AND IDCAJA = " + Entrecomillar(Relleno(TxtFields(0).Text())),
      usuarios);
  std::string nombres;
  if (usuarios.State() == ado::adStateOpen)
    for (; !usuarios.Eof(); usuarios.MoveNext())
      nombres += "\r\n" + usuarios("Nombre").Value().Texto();
  db.CierraRecordset(usuarios);
  if (!nombres.empty())
    MsgBox("Los siguientes usuarios estaban relacionados a la caja y a la "
           "unidad de negocio: " +
               nombres,
           vb::Information, kTituloAvisoUsuario);
}

bool frmTablas::DepositoPuedeCambiar() {
  const std::string cargada = Trim(UNegocioDepositoCargado);
  ui::TextBox &unidad = CampoDe("UnidadNegocio");
  const std::string nueva = Trim(unidad.Text());
  if (cargada.empty() || cargada == nueva)
    return true;
  DB_Dll &db = gDbDll();
  ado::Recordset movimientos;
  // Looks for a movement whose unit differs from the new one: going from 0001 to 0002 is allowed
  // when the movements that have a unit are already in 0002. Cancelled movements and those with a
  // Null unit do not count.
  db.AbrirRecordset("SELECT TOP 1 * FROM V_MV_STOCK WHERE IDDEPOSITO =" +
                        Entrecomillar(Relleno(CampoDe("iddeposito").Text())) +
                        " AND (ANULADO=0 OR ANULADO IS NULL) AND NOT UNEGOCIO "
                        "IS NULL AND UNEGOCIO <> " +
                        Entrecomillar(Relleno(nueva)),
                    movimientos);
  // A movement set that could not be read counts as one with movements.
  const bool hay =
      movimientos.State() != ado::adStateOpen || !movimientos.Eof();
  db.CierraRecordset(movimientos);
  if (!hay)
    return true;
  Error = true;
  MsgBox("El depósito que intenta modificar tiene movimientos cargados "
         "referentes a la unidad de negocio asociada(" +
             UNegocioDepositoCargado + ")." + "\r\n" +
             "Imposible cambiar la asociación de la unidad de negocio.",
         vb::Information, kTituloAvisoOperador);
  // Puts the loaded unit back, so the screen agrees with the record left unchanged.
  unidad.Text(UNegocioDepositoCargado);
  return false;
}

} // namespace kes
