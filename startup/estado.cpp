#include "startup/estado.h"

namespace kes {

std::string gUsuarioLogeado;
std::string gParametroAdicional;
std::string gCaja = "1";
std::string gTablaConfig;
long gIdControlAcceso = 0;
std::string gSeccionIni;
double gFlatToolbars = 1;
std::string gDsnImpresion;
std::string gMenu;
int gTimeOut = 90;
std::string gCantidadDecimales = " ";
long gColorLetra = 0;
long gColorFondo = 16777215;
std::string gArchivoAyuda;
std::string gRutaDocTareas;
bool gUsaMultilesMonedas = false;
std::string gUNegocio;
std::string gUnidadMedidaM3;
std::string gUnidadMedidaBL;
std::string gUnidadMedidaKG;
bool gRazonSocialPorUneg = false;
bool gMaderera = false;
Money gMaxDto;
bool gSSBloqueoActivo = false;
bool gUtilizarFechaDia = false;
bool gAsignacionAutomaticaDeLoteING = false;
bool gAsignacionAutomaticaDeLoteINGOP = false;
int16_t gCondIvaEmpresa = 0;
std::string gMascaraCodigoBarra;
std::string gDecimalesCodigoBarra;
std::string gPorcPercepcionIIBB;
OtrosValoresConfiguracion gOtrosValoresConfiguracion;

}  // namespace kes
