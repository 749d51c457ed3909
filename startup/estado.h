#pragma once
// Login state of the running program: set once by start-up, read by every subsystem.
#include <cstdint>
#include <string>

#include "common/money.h"

namespace kes {

extern std::string gUsuarioLogeado;      // logged user (the database user once connected)
extern std::string gParametroAdicional;  // extra value handed over by the calling program
extern std::string gCaja;                // cash box; "1" when the parameter line has none
extern std::string gTablaConfig;         // configuration table name; blank until first used
extern long gIdControlAcceso;            // ID of this run's access-log row; 0 until known
extern std::string gSeccionIni;          // INI section of the workstation: "COMPUTER|USER", at most 50
extern double gFlatToolbars;             // toolbar style from the INI file
extern std::string gDsnImpresion;        // printing data-source line
extern std::string gMenu;                // @Menu of the parameter line; nothing reads it
extern int gTimeOut;                     // command time-out of the main connection, seconds

// Configured number of decimals for amounts (configuration key CantidadDecimales);
// one blank while the key has not been read.
extern std::string gCantidadDecimales;

extern long gColorLetra;          // text colour of the focused editor (0x00BBGGRR)
extern long gColorFondo;          // background of the focused editor
extern std::string gArchivoAyuda; // the program's help file

// Configuration values loaded at start-up (CargarConfiguracion).
extern std::string gRutaDocTareas;  // related-documents file of the tasks
extern bool gUsaMultilesMonedas;
extern std::string gUNegocio;       // business unit of the logged user; "   1" by default
extern std::string gUnidadMedidaM3;
extern std::string gUnidadMedidaBL;
extern std::string gUnidadMedidaKG;
extern bool gRazonSocialPorUneg;
extern bool gMaderera;
extern Money gMaxDto;
extern bool gSSBloqueoActivo;
extern bool gUtilizarFechaDia;
extern bool gAsignacionAutomaticaDeLoteING;
extern bool gAsignacionAutomaticaDeLoteINGOP;
extern int16_t gCondIvaEmpresa;
// Gross-income perception percentage that replaces the perception table's when not empty;
// nothing in this program assigns it.
extern std::string gPorcPercepcionIIBB;

// In-store bar-code layout and its decimals; nothing assigns them, so they stay empty.
extern std::string gMascaraCodigoBarra;
extern std::string gDecimalesCodigoBarra;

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
extern OtrosValoresConfiguracion gOtrosValoresConfiguracion;

}  // namespace kes
