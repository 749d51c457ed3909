#pragma once
// Login state of the running program: set once by start-up, read by every subsystem.
#include <array>
#include <cstdint>
#include <string>

#include "common/money.h"

namespace kes {

// Keys the load reads that no part of this program uses itself.
struct OtrosValoresConfiguracion {
  std::string MostrarStockenConsultas, TituloClientes, TituloProveedores, ExigeClaveConsultaLikeArticulos,
      UsaConsultaLike;
  bool UsaFacturaProforma = false;
  std::string UsaCCosto, UsaStkStockUdkg;
  double Periodo = 0;
  bool ValidaCodigoBarra = false, ModuloOrdenDeTrabajo = false, VModificaCPrecio = false, CModificaCPrecio = false;
  std::string MadTiras, MadP2, MadMl, MadM2, MadHojas, MadMlP2, MadM2P2, MadMlM2, CuentaCtroDist;
  Money MaxDtoProforma;
  bool PideClaveStockNeg = false, PideClaveMarkUpBase = false, PideClaveLimiteCredito = false;
  std::string TopDefault;
};

// Module-level state of the services above start-up, reset with the login state: the chart
// levels (records/cuentas.h), the talonario last chosen (records/numeracion.h) and the
// technical-service link (tasks/quor_trans.h). Those headers name the fields.
struct EstadoModulos {
  std::array<int16_t, 7> DigitosNivel{};
  std::array<int16_t, 7> LargoNivel{};
  int TalonarioActual = 0;
  bool ConectadoSAT = false;
};

// The login state in one object, each field with its starting value. The names the code uses
// (gUsuarioLogeado, gCaja, ...) are references to its fields, so one assignment resets them all.
struct EstadoLogin {
  std::string UsuarioLogeado{};
  std::string ParametroAdicional{};
  std::string Caja = "1";
  std::string TablaConfig{};
  long IdControlAcceso = 0;
  std::string SeccionIni{};
  double FlatToolbars = 1;
  std::string DsnImpresion{};
  std::string Menu{};
  int TimeOut = 90;
  std::string CantidadDecimales = " ";
  long ColorLetra = 0;
  long ColorFondo = 16777215;
  std::string ArchivoAyuda{};
  std::string RutaDocTareas{};
  bool UsaMultilesMonedas = false;
  std::string UNegocio{};
  std::string UnidadMedidaM3{};
  std::string UnidadMedidaBL{};
  std::string UnidadMedidaKG{};
  bool RazonSocialPorUneg = false;
  bool Maderera = false;
  Money MaxDto{};
  bool SSBloqueoActivo = false;
  bool UtilizarFechaDia = false;
  bool AsignacionAutomaticaDeLoteING = false;
  bool AsignacionAutomaticaDeLoteINGOP = false;
  int16_t CondIvaEmpresa = 0;
  std::string MascaraCodigoBarra{};
  std::string DecimalesCodigoBarra{};
  std::string PorcPercepcionIIBB{};
  OtrosValoresConfiguracion Otros{};
  EstadoModulos Modulos{};
};
extern EstadoLogin gEstadoLogin;

// Puts the whole login state back as a program starts: gEstadoLogin with the module state,
// the confidentiality flag gSSConfidencialidad, the registrations file gRutaBases and the
// statement builder's lists.
void ReiniciarEstadoLogin();

inline std::string& gUsuarioLogeado = gEstadoLogin.UsuarioLogeado;  // logged user (the database user once connected)
inline std::string& gParametroAdicional =
    gEstadoLogin.ParametroAdicional;                           // extra value handed over by the calling program
inline std::string& gCaja = gEstadoLogin.Caja;                 // cash box; "1" when the parameter line has none
inline std::string& gTablaConfig = gEstadoLogin.TablaConfig;   // configuration table name; blank until first used
inline long& gIdControlAcceso = gEstadoLogin.IdControlAcceso;  // ID of this run's access-log row; 0 until known
inline std::string& gSeccionIni =
    gEstadoLogin.SeccionIni;  // INI section of the workstation: "COMPUTER|USER", at most 50
inline double& gFlatToolbars = gEstadoLogin.FlatToolbars;       // toolbar style from the INI file
inline std::string& gDsnImpresion = gEstadoLogin.DsnImpresion;  // printing data-source line
inline std::string& gMenu = gEstadoLogin.Menu;                  // @Menu of the parameter line; nothing reads it
inline int& gTimeOut = gEstadoLogin.TimeOut;                    // command time-out of the main connection, seconds

// Configured number of decimals for amounts (configuration key CantidadDecimales);
// one blank while the key has not been read.
inline std::string& gCantidadDecimales = gEstadoLogin.CantidadDecimales;

inline long& gColorLetra = gEstadoLogin.ColorLetra;             // text colour of the focused editor (0x00BBGGRR)
inline long& gColorFondo = gEstadoLogin.ColorFondo;             // background of the focused editor
inline std::string& gArchivoAyuda = gEstadoLogin.ArchivoAyuda;  // the program's help file

// Configuration values loaded at start-up (CargarConfiguracion).
inline std::string& gRutaDocTareas = gEstadoLogin.RutaDocTareas;  // related-documents file of the tasks
inline bool& gUsaMultilesMonedas = gEstadoLogin.UsaMultilesMonedas;
inline std::string& gUNegocio = gEstadoLogin.UNegocio;  // business unit of the logged user; "   1" by default
inline std::string& gUnidadMedidaM3 = gEstadoLogin.UnidadMedidaM3;
inline std::string& gUnidadMedidaBL = gEstadoLogin.UnidadMedidaBL;
inline std::string& gUnidadMedidaKG = gEstadoLogin.UnidadMedidaKG;
inline bool& gRazonSocialPorUneg = gEstadoLogin.RazonSocialPorUneg;
inline bool& gMaderera = gEstadoLogin.Maderera;
inline Money& gMaxDto = gEstadoLogin.MaxDto;
inline bool& gSSBloqueoActivo = gEstadoLogin.SSBloqueoActivo;
inline bool& gUtilizarFechaDia = gEstadoLogin.UtilizarFechaDia;
inline bool& gAsignacionAutomaticaDeLoteING = gEstadoLogin.AsignacionAutomaticaDeLoteING;
inline bool& gAsignacionAutomaticaDeLoteINGOP = gEstadoLogin.AsignacionAutomaticaDeLoteINGOP;
inline int16_t& gCondIvaEmpresa = gEstadoLogin.CondIvaEmpresa;

// In-store bar-code layout and its decimals; nothing assigns them, so they stay empty.
inline std::string& gMascaraCodigoBarra = gEstadoLogin.MascaraCodigoBarra;
inline std::string& gDecimalesCodigoBarra = gEstadoLogin.DecimalesCodigoBarra;

// Gross-income perception percentage that replaces the perception table's when not empty;
// nothing in this program assigns it.
inline std::string& gPorcPercepcionIIBB = gEstadoLogin.PorcPercepcionIIBB;

inline OtrosValoresConfiguracion& gOtrosValoresConfiguracion = gEstadoLogin.Otros;

}  // namespace kes
