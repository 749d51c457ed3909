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
bool gUtilizarFechaDia = false;

}  // namespace kes
