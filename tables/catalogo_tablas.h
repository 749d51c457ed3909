#pragma once
// The master-tables form's catalogue: the 28 tables it maintains, in their fixed order (a
// combo index is a catalogue index), and the key column of each.
#include <array>
#include <string>

namespace kes::tablas {

// The tables the form treats apart, as the catalogue writes them (compared without case).
inline constexpr const char* kBancos = "V_TA_Bancos";
inline constexpr const char* kCajas = "V_Ta_Cajas";
inline constexpr const char* kClasificaciones = "TA_CLASIFICACIONES";
inline constexpr const char* kCpraVta = "V_TA_Cpra_Vta";
inline constexpr const char* kDeposito = "V_TA_Deposito";
inline constexpr const char* kMotivoCpra = "V_TA_MotivoCpra";
inline constexpr const char* kMotivoVta = "V_TA_MotivoVta";
inline constexpr const char* kMotivosFalla = "V_TA_MotivosFalla";
inline constexpr const char* kMotivoStock = "V_TA_MotivoStock";
inline constexpr const char* kPercepcion = "V_Ta_Percepcion";
inline constexpr const char* kPoliticaPrecios = "V_Ta_PoliticaPrecios";
inline constexpr const char* kRubros = "V_TA_Rubros";
inline constexpr const char* kTarifaFlete = "V_TA_TarifaFlete";
inline constexpr const char* kTipicos = "Ta_Tipicos";
inline constexpr const char* kTipoAceites = "V_TA_TipoAceites";
inline constexpr const char* kUnidadNegocio = "V_TA_UnidadNegocio";

struct FilaCatalogo {
  std::string Titulo;  // caption in the tree and the combo
  std::string Tabla;   // the table or view, as written into the SQL text
};

inline constexpr int kFilasCatalogo = 28;
inline constexpr int kFilaRubros = 21;
using Catalogo = std::array<FilaCatalogo, kFilasCatalogo>;

// The rows in order; the item groups' caption is NombreRubro in proper case, "Rubros" when blank.
Catalogo ArmarCatalogo(const std::string& NombreRubro);

// The key column of a catalogue table.
std::string CampoClaveDe(const std::string& tabla);

// True when tabla names `nombre`, letter case ignored.
bool EsTabla(const std::string& tabla, const char* nombre);

}  // namespace kes::tablas
