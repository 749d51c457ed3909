#include "records/articulos.h"

#include <array>
#include <string_view>

#include "common/mensajes.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "records/codigo_barra.h"
#include "startup/estado.h"

namespace kes {
namespace {

constexpr int kLargoArticulo = 25;
constexpr int kLargoLista = 4;

bool EsPrograma(std::initializer_list<std::string_view> nombres) {
  std::string nombre = programa::Nombre();
  for (std::string_view n : nombres)
    if (IgualSinCaso(nombre, n)) return true;
  return false;
}

// The article maintenance programs read no quantity or batch prefix.
bool EsProgramaArticulos() { return EsPrograma({"V_MA_ARTICULOS", "V_MA_ENSERES2"}); }
// The sales programs check the article's business unit.
bool EsProgramaVentas() {
  return EsPrograma({"V_MV_TRUEQUE", "FS_V_MV_TRUEQUE", "FS_V_MV_TRUEQUEh", "V_ALBARANESPORCOBRAR"});
}

// Every column of the article, its unit once more as UDBASE.
const std::string kArticulo = "SELECT A.*, A.IDUNIDAD AS UDBASE";
const std::string kDesdeArticulos = " FROM V_MA_ARTICULOS A WHERE ";

std::string PorArticulo(const std::string& columna, const std::string& valor) {
  return kArticulo + kDesdeArticulos + "A." + columna + " = " + Entrecomillar(valor);
}

// As PorArticulo, with one more IDUNIDAD column: the packaging's unit, or the article's.
std::string PorEmpaque(const std::string& columna, const std::string& unidad, const std::string& valor) {
  return kArticulo + ", COALESCE(A." + unidad + ", A.IDUNIDAD) AS IDUNIDAD" + kDesdeArticulos + "A." + columna +
         " = " + Entrecomillar(valor);
}

// The supplier's code of the article. Accounts are compared trimmed on both sides, so that an
// account stored right-aligned matches the account as given.
std::string PorProveedor(const std::string& codigo, const std::string& cuenta) {
  return kArticulo + kDesdeArticulos + "A.CODIGOARTPROVEEDOR = " + Entrecomillar(codigo) +
         " AND LTRIM(RTRIM(A.CUENTAPROVEEDOR)) = " + Entrecomillar(Trim(cuenta));
}

struct Empaque {
  const char* columna;
  const char* unidad;
};
constexpr std::array<Empaque, 5> kEmpaques{{{"CODIGOBARRADUN", "UD_TTE"},
                                             {"CODIGOBARRA1", "UMCB1"},
                                             {"CODIGOBARRA2", "UMCB2"},
                                             {"CODIGOBARRA3", "UMCB3"},
                                             {"CODIGOBARRA4", "UMCB4"}}};

// The queries of one lookup on one record set.
class Busqueda {
 public:
  Busqueda(ado::Recordset& rs, bool soloLectura, std::string& unidadBase)
      : rs_(rs), soloLectura_(soloLectura), unidadBase_(unidadBase) {}

  // Opens the query; true when it returned a row, whose UDBASE then goes to UnidadBase.
  bool Abrir(std::string sql) {
    gDbDll().AbrirRecordset(sql, rs_, {}, soloLectura_ ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                            soloLectura_ ? ado::adLockReadOnly : ado::adLockOptimistic, ado::adCmdUnspecified, true);
    if (!EnFila()) return false;
    unidadBase_ = Texto("UDBASE");
    return true;
  }

  bool EnFila() const { return rs_.State() == ado::adStateOpen && !rs_.Bof() && !rs_.Eof(); }
  std::string Texto(std::string_view campo) { return gUtilesComunes().ValorSinNulo(rs_(campo).Value()).Texto(); }
  const Variant& Valor(std::string_view campo) { return rs_(campo).Value(); }

 private:
  ado::Recordset& rs_;
  bool soloLectura_;
  std::string& unidadBase_;
};

std::string Relleno(const std::string& codigo, int largo) { return gUtilesComunes().RellenaCodigo(codigo, largo); }

// The quantity prefix "n*code": the quantity goes to Cantidad; a zero one leaves the code whole.
void PrefijoCantidad(std::string& Codigo, double& Cantidad) {
  size_t asterisco = Codigo.find('*');
  if (asterisco == std::string::npos || LargoTexto(Codigo) < 3 || EsProgramaArticulos()) return;
  Cantidad = gUtilesComunes().TextoAMoneda(std::string_view(Codigo).substr(0, asterisco)).ToDouble();
  if (Cantidad != 0) Codigo = Trim(std::string_view(Codigo).substr(asterisco + 1));
}

// The batch prefix "batchAcode", or "Acode" for no batch.
void PrefijoLote(std::string& Codigo, std::string& Lote) {
  if (!gAsignacionAutomaticaDeLoteING && !gAsignacionAutomaticaDeLoteINGOP) return;
  size_t a = Codigo.find_first_of("Aa");
  if (LargoTexto(Codigo) < 3 || a == std::string::npos || EsProgramaArticulos()) return;
  std::string antes = Codigo.substr(0, a), despues = Codigo.substr(a + 1);
  bool despuesNumerico = IsNumeric(Variant(despues));
  if (IsNumeric(Variant(antes)) && despuesNumerico) {
    Lote = Trim(antes);
    Codigo = Trim(despues);
  } else if (a == 0 && despuesNumerico) {
    Lote.clear();
    Codigo = Trim(despues);
  }
}

bool TipoExento(const std::string& TipoCpte) {
  std::string t = Trim(TipoCpte);
  return IgualSinCaso(t, "FP") || IgualSinCaso(t, "NCFP") || IgualSinCaso(t, "NP");
}

}  // namespace

bool BuscaArticulo(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& BuscaCodigoBarra,
                   std::string& DescArticulo, const std::string& CtaProveedor, std::string& UnidadBase,
                   const std::string& ListaProveedor, double& Cantidad, Money& Importe, std::string& Lote,
                   const std::string& TipoCpte, int16_t& ModoAviso) {
  if (Trim(Codigo).empty()) return false;
  UnidadBase.clear();
  Busqueda q(Rs, SoloLectura, UnidadBase);
  if (LargoTexto(Codigo) <= 3) BuscaCodigoBarra = false;

  PrefijoCantidad(Codigo, Cantidad);
  PrefijoLote(Codigo, Lote);

  bool encontrado = false;
  int signo = 1;
  auto tomar = [&] {
    encontrado = true;
    Codigo = q.Texto("IdArticulo");
  };

  if (BuscaCodigoBarra && q.Abrir(PorArticulo("CODIGOBARRA", Relleno(Codigo, kLargoArticulo)))) {
    tomar();
  } else {
    signo = DecodificaCodigoBarra(Codigo, Cantidad, Importe);
    const std::string relleno = Relleno(Codigo, kLargoArticulo);
    // The main bar code first when asked for, the article code last then; else the other way.
    bool fila = q.Abrir(PorArticulo(BuscaCodigoBarra ? "CODIGOBARRA" : "IDARTICULO", relleno));
    if (!fila && !BuscaCodigoBarra) fila = q.Abrir(PorArticulo("CODIGOBARRA", relleno));
    for (const Empaque& e : kEmpaques)
      if (!fila) fila = q.Abrir(PorEmpaque(e.columna, e.unidad, relleno));
    if (!fila && BuscaCodigoBarra) fila = q.Abrir(PorArticulo("IDARTICULO", relleno));
    if (fila) tomar();

    if (!encontrado && !Trim(CtaProveedor).empty()) {
      // The supplier's purchase list first, when one is given; else the supplier's code.
      bool enLista = !Trim(ListaProveedor).empty() &&
                     q.Abrir("SELECT IDARTICULO, IDARTICULOPROVEEDOR, idunidad AS UdBase FROM V_MA_PRECIOS"
                             " WHERE IDARTICULOPROVEEDOR = " + Entrecomillar(relleno) + " AND IDLISTA = " +
                             Entrecomillar(Relleno(Trim(ListaProveedor), kLargoLista)) + " AND TIPOLISTA = 'C'");
      if (enLista) {
        Codigo = q.Texto("IDARTICULO");
        fila = q.Abrir(PorArticulo("IDARTICULO", Relleno(Codigo, kLargoArticulo)));
      } else {
        fila = q.Abrir(PorProveedor(relleno, CtaProveedor));
      }
      if (!fila && Codigo.find('.') != std::string::npos) fila = q.Abrir(PorProveedor(Trim(Codigo), CtaProveedor));
      if (fila) tomar();
    }
  }

  if (q.EnFila()) DescArticulo = q.Texto("Descripcion");

  if (encontrado && EsProgramaVentas() && gRazonSocialPorUneg && !TipoExento(TipoCpte)) {
    const Variant& unidad = q.Valor("idTipo");
    if (!unidad.IsNull() && !IgualSinCaso(unidad.Texto(), gUNegocio)) {
      if (ModoAviso == 0) {
        MsgBox("Este articulo pertenece a una unidad de negocio distinta a la seleccionada", vb::OKOnly,
               programa::Nombre());
        encontrado = false;
      } else if (ModoAviso == 1) {
        ModoAviso = 2;
      }
    }
  }

  if (EsMascaraCodigoBarra("0CCCCCQQQQQ") && !IgualSinCaso(Trim(UnidadBase), Trim(gUnidadMedidaKG))) Cantidad = signo;
  return encontrado;
}

}  // namespace kes
