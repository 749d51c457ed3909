/*
 * Holds the fixed rows that say which parts of the detail area a table shows, and finds the row
 * for a table name. A row states only what differs from the defaults in Disposicion, and kComun is
 * those defaults unchanged. The rows last as long as the program, so the reference returned stays
 * valid.
 */
#include "tables/disposicion_tablas.h"

#include "tables/catalogo_tablas.h"

namespace kes::tablas {
namespace {

// Disposicion holds spans, not copies, so these arrays must live as long as the rows.
constexpr const char* kDiasYRecargo[] = {"Descripcion", "CantidadDias", "PorcRecargo"};
constexpr const char* kPercepcionInicial[] = {"Percepcion"};
constexpr const char* kCodigoPolitica[] = {"Codigo"};
constexpr const char* kClases[] = {"Clase1", "Clase2", "Clase3", "Clase4", "Clase5",
                                   "Clase6", "Clase7", "Clase8", "Descripcion"};
constexpr const char* kCamposPercepcion[] = {"idpercepcion", "Descripcion", "percepcion", "minimonoimponible"};

// Designated initializers must follow the member order of Disposicion. An explicit empty
// camposIniciales shows no field at first, while leaving it out shows Descripcion.
constexpr Disposicion kDisposiciones[] = {
    {.tabla = kDeposito, .camposIniciales = {}, .empresasInicial = true, .unidadNegocio = true,
     .compartido = true},
    {.tabla = kCpraVta, .camposIniciales = kDiasYRecargo, .etiquetas = true, .vencimientos = true,
     .habilitado = true},
    {.tabla = kPoliticaPrecios, .aplicarPolitica = true, .habilitados = kCodigoPolitica, .propios = kClases,
     .politicas = true},
    {.tabla = kPercepcion, .camposIniciales = kPercepcionInicial, .propios = kCamposPercepcion, .percepcion = true},
    {.tabla = kMotivoStock, .camposIniciales = {}, .motivoStockInicial = true, .motivoStock = true},
    {.tabla = kCajas, .unidadNegocio = true},
    {.tabla = kTarifaFlete, .tarifa = true},
    {.tabla = kUnidadNegocio, .deposito = true},
    {.tabla = kMotivoCpra, .ncpe = true},
    {.tabla = kClasificaciones, .color = true},
    {.tabla = kRubros, .color = true, .imagen = true},
    {.tabla = kTipicos, .rtf = true},
};
constexpr Disposicion kComun{};

}  // namespace

const Disposicion& DisposicionDe(const std::string& tabla) {
  // The first match wins, so a second row for the same table would not be reached.
  for (const Disposicion& d : kDisposiciones)
    if (EsTabla(tabla, d.tabla)) return d;
  return kComun;
}

}  // namespace kes::tablas
