// Statement execution of the data-access object and the lost-connection protocol.
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/db_dll_interno.h"
#include "data/secretos.h"
#include "data/sql_texto.h"
#include "common/texto.h"

namespace kes {
namespace {

constexpr int kSalir = 0;
constexpr long kNativoRed = 11;

bool TieneTrans(const std::string& sql) { return ContieneSinCaso(sql, "TRANS"); }

const ado::ErrorADO* PrimerError(ado::Connection& cnn) {
  auto& e = cnn.GetErrors();
  return e.Count() > 0 ? &e.Item(0) : nullptr;
}

// A failure raised before the provider filled Errors (a closed or unusable connection) is put
// there, so that callers who judge success by Errors see it; its number stands as native one.
void AnotarSiFalta(ado::Connection& cnn, const Error& e) {
  auto& errores = cnn.GetErrors();
  if (errores.Count() > 0) return;
  errores.Agregar(ado::ErrorADO{e.Number, e.Description, e.Source, "HY000", e.Number});
}

}  // namespace

bool DB_Dll::ConexionPerdida(int16_t& intentos) {
  ReintentaConectar();
  if (gOpenFlag) {
    ++intentos;
    return intentos < 3;
  }
  for (;;) {
    ReintentaConectar();
    if (gOpenFlag) return true;
    ++intentos;
    if (intentos < 3) continue;
    PreguntaConexionPerdida();
  }
}

void PreguntaConexionPerdida() {
  DB_Dll& principal = gDbDll();
  std::string texto = "\r\n\r\n\r\nSe perdio la conexion con la base de datos " + principal.gDBName + "\r\n" +
                      " Servidor " + principal.gServidor + "\r\n\r\n" + "Elija SI para reintentar conectarse" +
                      "\r\n" + "Elija NO para cerrar la aplicacion" + "\r\n\r\n\r\n";
  if (MsgBox(texto, vb::YesNo | vb::Critical, "AVISO AL OPERADOR") != vb::Yes) programa::Terminar(0);
}

void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp) {
  Pasos p([&](const Error& e) -> int {
    if (e.Number == err::NotAllowed) {
      // A pending edit: cancel it and close, whatever else fails.
      IgnorandoFallo([&] { LrcsTemp.CancelUpdate(); });
      IgnorandoFallo([&] {
        if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
      });
      return respuesta::Continuar;
    }
    return TratamientoErrores(e, std::nullopt, "CierraRecordset");
  });
  p([&] {
    if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
  });
}

void DB_Dll::QConsulta(std::string&, Variant&, Variant&, Variant&, const std::string&, const std::string&) {}

void DB_Dll::QGridConsulta(std::string&, Variant&, std::string&, Variant&, Variant&) {}

void DB_Dll::AbrirRecordset(std::string& SentenciaSQL, ado::Recordset& Lrcs, const ConexionActiva& Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
  int16_t intentos = 2;
  Pasos p([&](const Error& e) -> int {
    if ((e.Number == err::EFail || e.Number == err::ConnectionUnusable) && gCnn.GetErrors().Count() > 0 &&
        ConexionPerdida(intentos))
      return respuesta::Reintentar;
    PermitirCajaEnTransaccion permiso(caja_en_transaccion::Caso::ErrorDeSentencia);
    return TratamientoErrores(e, std::nullopt, "AbrirRecordset");
  });
  p([&] { CierraRecordset(Lrcs); });
  p([&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); });
  p([&] { AbrirTexto(SentenciaSQL, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle); });
}

void DB_Dll::AbrirRecordsetSinAviso(std::string& SentenciaSQL, ado::Recordset& Lrcs,
                                    const ConexionActiva& Conexionactiva, long CursorType, long LockType, long Options,
                                    bool ConvOracle) {
  CierraRecordset(Lrcs);
  SentenciaSQL = SS_TSinonimos(SentenciaSQL);
  AbrirTexto(SentenciaSQL, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::AbrirTexto(const std::string& SentenciaSQL, ado::Recordset& Lrcs, const ConexionActiva& Conexionactiva,
                        long CursorType, long LockType, long Options, bool ConvOracle) {
  const std::string& texto = esOracle_ && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
  if (Conexionactiva.Cadena()) Lrcs.Open(texto, *Conexionactiva.Cadena(), CursorType, LockType, Options);
  else Lrcs.Open(texto, Conexionactiva.Conexion() ? *Conexionactiva.Conexion() : gCnn, CursorType, LockType, Options);
}

// The rewriting and the execution that both statement operations share.
void DB_Dll::Ejecutar(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* Lrcs) {
  if (esOracle_) {
    // The rows of the statements run before a failing one still count.
    long sinCuenta = 0;
    EjecutaLoteOracle(SentenciaSQL, RecordsAffected ? *RecordsAffected : sinCuenta);
    return;
  }
  long afectados = -1;
  ado::Recordset rs = gCnn.Execute(SentenciaSQL, &afectados, ado::adCmdUnspecified);
  if (RecordsAffected) *RecordsAffected = afectados;
  if (Lrcs) *Lrcs = rs;
}

void DB_Dll::EjecutaConsultaSQL(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* Lrcs) {
  int16_t intentos = 0;
  // A statement of an open transaction is never repeated after a reconnection: the
  // transaction died with the connection, and the repeat would land outside it.
  const bool enTransaccion = gCnn.State() == ado::adStateOpen && gCnn.NivelTransaccion() > 0;
  // Every check looks at this object's own connection. A truncation is a failure like any
  // other: nothing was stored, so its error stays for the caller.
  Pasos p([&](const Error& e) -> int {
    const ado::ErrorADO* pe = PrimerError(gCnn);
    if (pe && !TieneTrans(SentenciaSQL) && !enTransaccion && pe->NativeError == kNativoRed &&
        ConexionPerdida(intentos))
      return respuesta::Reintentar;
    AnotarSiFalta(gCnn, e);
    return kSalir;
  });
  p([&] {
    SentenciaSQL = SinonimosEjecutaConsultaSQL(SentenciaSQL, Lrcs != nullptr, gEsAdmin, gSSConfidencialidad,
                                              programa::Nombre());
  });
  p([&] { Ejecutar(SentenciaSQL, RecordsAffected, Lrcs); });
}

void DB_Dll::EjecutaConsultaRSQL(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* Lrcs) {
  // As in EjecutaConsultaSQL, the checks look at this object's own connection and a
  // truncation stays in its Errors.
  Pasos p([&](const Error& e) -> int {
    const ado::ErrorADO* pe = PrimerError(gCnn);
    bool trans = TieneTrans(SentenciaSQL);
    if (pe && !trans && pe->NativeError == 8152) return kSalir;
    if (e.Number != err::EFail && e.Number != ado::hr::ErroresEnComando && e.Number != ado::hr::NoExisteTabla &&
        e.Number != ado::hr::Integridad && !trans) {
      PermitirCajaEnTransaccion permiso(caja_en_transaccion::Caso::ErrorDeSentencia);
      MsgBox(OcultarSecretos(e.Description), vb::Critical, "Aviso al operador!!!");
    }
    return kSalir;
  });
  p([&] {
    SentenciaSQL = SinonimosEjecutaConsultaSQL(SentenciaSQL, Lrcs != nullptr, gEsAdmin, gSSConfidencialidad,
                                              programa::Nombre());
  });
  p([&] { Ejecutar(SentenciaSQL, RecordsAffected, Lrcs); });
}

}  // namespace kes
