/*
 * Sends a list of SQL statements as one transaction, decides from the connection's error list
 * between commit and rollback, and records a failed run in a table. The steps share native,
 * mensaje and HuboError, so their order matters: old errors are cleared first, and the list is
 * read after the batch and again after the COMMIT. The rollback precedes the AUX_ERR row, so that
 * the row is not written inside the transaction being undone.
 */
#include "startup/script_transaccion.h"

#include "common/error.h"
#include "common/fecha.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/sistema_info.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/tratamiento_errores.h"
#include "startup/formato.h"

namespace kes {

void GActualizarDatoScript(const std::vector<std::string>& Sentencias, bool& HuboError, long& NroError,
                           bool Ignora2627, bool Ignora547, std::string& TextoScript, std::string& DescError,
                           bool MuestraMensaje) {
  HuboError = false;
  std::string cuerpo;
  // Blank elements, such as the empty ones ArmaSentenciaSQL leaves behind, are passed over: "A",
  // "", "B" gives "\rA\rB".
  for (const auto& s : Sentencias)
    if (!Trim(s).empty()) cuerpo += "\r" + s;
  if (cuerpo.empty()) return;

  DB_Dll& db = gDbDll();
  const std::string script = "BEGIN TRANSACTION \r\r" + cuerpo + "\r";
  long native = 0;
  std::string mensaje;
  Pasos paso([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "GActualizarDatoScript"); });
  paso([&] { TextoScript = script; });
  paso([&] {
    // Errors left by earlier statements must not be taken for this script's.
    db.gCnn.GetErrors().Clear();
    std::string sql = script;
    db.EjecutaConsultaSQL(sql);
  });
  // Reads the run's errors from the main connection; a failed COMMIT is read the same way.
  auto leerErrores = [&] {
    ado::Errors& errores = db.gCnn.GetErrors();
    const long n = errores.Count();
    if (n == 0) return;
    // The first error alone decides the number reported and whether it is tolerated; later ones
    // only add text.
    native = errores[0].NativeError;
    HuboError = true;
    mensaje.clear();
    // With several errors the last one is left out of the text: three errors give two lines, a
    // single error gives its one line.
    const long lineas = n == 1 ? 1 : n - 1;
    for (long i = 0; i < lineas; ++i)
      mensaje += std::to_string(errores[i].NativeError) + " : " + errores[i].Description + "\r\n";
    DescError = mensaje;
    // HuboError stays true here, so a tolerated number still rolls the whole script back.
    if ((Ignora2627 && native == nativo::ClaveDuplicada) || (Ignora547 && native == nativo::Restriccion)) {
      DescError = errores[0].Description;
      mensaje.clear();
    }
    // Emptied so that the second reading, after the COMMIT, finds only the errors of the COMMIT.
    errores.Clear();
  };
  paso(leerErrores);
  if (paso.Salio()) return;
  if (!HuboError) {
    paso([&] {
      std::string sql = "COMMIT TRANSACTION";
      db.EjecutaConsultaSQL(sql);
    });
    paso(leerErrores);
    if (paso.Salio()) return;
  }
  if (HuboError) {
    paso([&] {
      // The server may already have ended the transaction, and then this ROLLBACK fails. That
      // failure is dropped; native and mensaje still hold the original error for the record below.
      IgnorandoFallo([&] {
        std::string sql = "ROLLBACK TRANSACTION";
        db.EjecutaConsultaSQL(sql);
      });
      db.gCnn.GetErrors().Clear();
    });
    paso([&] {
      std::string proceso = programa::Nombre();
      GrabarErrorAux(script, proceso, native, mensaje);
    });
    paso([&] {
      if (!Trim(mensaje).empty() && MuestraMensaje) MsgBox(mensaje, vb::OKOnly + vb::Critical, "Aviso al Operador!");
    });
  }
  if (paso.Salio()) return;
  NroError = native;
}

// Each field is set in a step of its own, so a column that refuses its value does not keep the
// others from being stored.
void GrabarErrorAux(const std::string& SQL, std::string& Proceso, long NroError, const std::string& Descripcion) {
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  Pasos paso(Pasos::Saltar);
  paso([&] {
    if (Proceso.empty()) Proceso = programa::Nombre();
  });
  // The row fetched is not used; the query only opens an updatable recordset for AddNew.
  paso([&] {
    db.AbrirRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs, {}, ado::adOpenDynamic,
                      ado::adLockOptimistic, ado::adCmdUnspecified, true);
  });
  paso([&] { rs.AddNew(); });
  paso([&] { rs("Proceso") = Variant(Proceso); });
  paso([&] { rs("fecha") = Variant(Fecha::Ahora().Formato(FormatoFechaHora())); });
  paso([&] { rs("Error") = Variant(NroError); });
  paso([&] { rs("Descripcion") = Variant(gUtilesComunes().CortaTexto(Descripcion, 250)); });
  paso([&] { rs("SQL") = Variant(SQL); });
  paso([&] { rs("PC") = Variant(gSistemaInfo().NombreEquipo()); });
  paso([&] { rs("Usuario") = Variant(db.gUsuario); });
  paso([&] { rs.Update(); });
  paso([&] { db.CierraRecordset(rs); });
}

}  // namespace kes
