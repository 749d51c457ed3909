/*
 * Turns lookup definitions into fixed-width record bytes, appends the defaults to a file, and
 * reads records back until a table name matches. Writer and reader share the offsets 0, 100, 200
 * and 700, so a change in one needs the same change in the other. Appending does not look for
 * existing entries, so older records stay in front and win the search.
 */
#include "startup/mascaras_consultas.h"

#include "common/archivos_texto.h"
#include "common/utiles_comunes.h"

namespace kes {
const std::vector<RegMascaraConsulta>& MascarasPorDefecto() {
  static const std::vector<RegMascaraConsulta> r = {
      {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|", ""},
      {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|", ""},
      {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|", ""},
      {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|", ""},
      {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|", ""},
      {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|", ""},
      {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|", ""},
      {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""},
      {"TAREAS", "V_TA_Labores", "|Descripcion|IdTarea|", ""},
      {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|", ""},
      {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|", ""},
  };
  return r;
}

std::string ArmarRegistroMascara(const RegMascaraConsulta& r) {
  std::string b(kLargoMascaraConsulta, ' ');
  PonerCampo(b, 0, 100, Trim(r.Titulo));
  PonerCampo(b, 100, 100, r.Tabla);
  PonerCampo(b, 200, 500, Trim(r.Columnas));
  PonerCampo(b, 700, 500, r.Filtro);
  // The four fields fill 100 + 100 + 500 + 500 = 1200 bytes, so the line end takes the last two of
  // the 1202.
  b[1200] = '\r';
  b[1201] = '\n';
  return b;
}

RegMascaraConsulta LeerRegistroMascara(const std::string& b) {
  return {CampoRegistro(b, 0, 100), CampoRegistro(b, 100, 100), CampoRegistro(b, 200, 500), CampoRegistro(b, 700, 500)};
}

void CreaMascarasConsultas(const std::string& ruta) {
  ArchivoRegistros f(ruta, kLargoMascaraConsulta);
  std::string bytes;
  if (f.Existe()) {
    std::string viejo = LeerBytes(ruta);
    // Integer division drops a partial record at the end: 2500 / 1202 = 2, so 2404 bytes are kept
    // and the new records start on a record boundary.
    bytes = viejo.substr(0, viejo.size() / kLargoMascaraConsulta * kLargoMascaraConsulta);
  }
  for (const auto& r : MascarasPorDefecto()) bytes += ArmarRegistroMascara(r);
  ReemplazarArchivo(ruta, bytes);
}

std::optional<RegMascaraConsulta> BuscaMascaraConsulta(const std::string& ruta, const std::string& tabla) {
  ArchivoRegistros f(ruta, kLargoMascaraConsulta);
  if (!f.Existe()) return std::nullopt;
  const std::string ff = CaracterWin1252(255);
  for (const auto& bytes : f.LeerTodos()) {
    RegMascaraConsulta r = LeerRegistroMascara(bytes);
    // Only this copy is cleaned for the comparison; the record returned keeps its Tabla as read.
    std::string t = gUtilesComunes().QuitaCaracteres(r.Tabla, std::string(1, '\0'), ff);
    if (IgualSinCaso(Trim(t), Trim(tabla))) return r;
  }
  return std::nullopt;
}

}  // namespace kes
