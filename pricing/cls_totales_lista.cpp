// clsTotales::ImporteLista: the price of an article from the article master or a price list.
#include <functional>
#include <string>

#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "pricing/cls_totales.h"
#include "records/articulos.h"
#include "startup/dll_display.h"
#include "startup/estado.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"

namespace kes {

namespace {

// Article and list codes are padded to these lengths before they are compared in the queries.
constexpr int kLargoArticulo = 25;
constexpr int kLargoLista = 4;
constexpr int16_t kClaseCosto = 0;
constexpr int16_t kUltimaClaseVenta = 8;   // the master's price columns end at PRECIO8
constexpr int16_t kUltimaClaseLista = 10;  // a list's end at PRECIO10
// A caller can't ask for these classes, since requests stop at 8; they are chosen below from the
// list row's offer quantities.
constexpr int16_t kClaseOfertaCantidad2 = 9, kClaseOfertaCantidad3 = 10;
constexpr const char* kProgramaCompras = "V_MV_ABASTO";
constexpr const char* kMonedaLocal = "1";

// Columns of the purchase grid's current row.
constexpr long kColumnasDescuento[] = {47, 48, 49};
// The columns from here on follow the order of kColumnasCascada, so reordering that array moves
// values to other columns.
constexpr long kPrimeraColumnaEscrita = 50;
// Row columns written to columns 50 to 58, in order.
constexpr const char* kColumnasCascada[] = {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"};
constexpr const char* kDescuentosVigencia[] = {"Dto4", "Dto5", "Dto6"};
constexpr const char* kDescuentosFijos[] = {"Dto7", "Dto8", "Dto9"};
constexpr const char* kRecargos[] = {"Rec1", "Rec2", "Rec3"};

constexpr const char* kTituloCarga = "Error de Carga!!!";
constexpr const char* kTituloAviso = "Aviso al operador";
constexpr const char* kClaseInvalida =
    "La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo";
constexpr const char* kNoExiste = "El Artículo informado no existe!!!";
constexpr const char* kNoEnLista = "El Artículo informado no existe en la lista de precios especificada";
constexpr const char* kListaBase =
    "El Artículo informado no existe en la lista de precios especificada, se tomaran los precios de la lista base";

bool EsClaseVenta(int clase) { return clase >= 1 && clase <= kUltimaClaseVenta; }

// An amount column read through the null-safe value (Null is 0).
Money ImporteCampo(ado::Recordset& rs, const std::string& campo) {
  UtilesComunes& u = gUtilesComunes();
  return u.TextoAMoneda(u.ValorSinNulo(rs(campo).Value()).ToText());
}

// A percentage read from the row; Null counts as 0.
double Porcentaje(ado::Recordset& rs, const char* campo) {
  const Variant& v = rs(campo).Value();
  return v.IsNull() ? 0 : v.ToDouble();
}

// Blank covers null, empty and text made only of spaces; a date that is present but unreadable is
// not blank.
bool EnBlanco(const Variant& v) { return v.IsNull() || v.IsEmpty() || (v.EsTexto() && Trim(v.str()).empty()); }

// The quote of the article's currency, applied only when there is one above 0.
Money Convertir(Money importe, const std::string& moneda, std::string& fecha) {
  std::string codigo = moneda;
  const Money cotizacion = ObtenerCotizacion(codigo, fecha);
  // An amount of 10 with a quote of 350 becomes 3500; with a quote of 0 it stays 10.
  return cotizacion > Money() ? importe * cotizacion : importe;
}

}  // namespace

// Finds the row in the list or the master, settles the price class, reads the price, converts it
// and takes out taxes and VAT, then applies purchase discounts, the surcharge and the offer
// divisor. Besides the returned net price it writes ClasePR, CodArtPro, TieneIVA, PrecioConIVA,
// Precio_Lista and an empty FechaCPte, so a caller must expect its own values to change.
Money clsTotales::ImporteLista(PorRef<std::string> IdLista, PorRef<int16_t> ClasePR, PorRef<std::string> CodArticulo,
                               PorRef<bool> TieneIVA, PorRef<Money> PrecioConIVA, PorRef<std::string> TipoLista,
                               PorRef<double> TasaIVA, PorRef<std::string> FechaCPte, PorRef<double> MPorcRecargo,
                               PorRef<std::string> MonedaCpte, PorRef<std::string> CodArtPro,
                               PorRef<Money> Precio_Lista, PorRef<bool> esproveedores, Grilla* MsFlexGrid,
                               PorRef<bool> SinMensajeError, PorRef<double> CantidadOferta) {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs;
  Money importe;
  double tasa = 0;
  bool exento = false, hayFila = false, deLista = false, ventaPedida = false;
  bool porCantidad = false;
  int32_t divisor = 0;
  std::string columna, monedaArticulo;
  // Once set, the remaining steps are skipped and control still reaches the single close and
  // return at the end.
  bool fin = false;  // the method returns what it has

  Pasos p([&u](const Error& e) { return u.ManejaError(e, std::nullopt, "ImporteLista"); });
  auto paso = [&](const std::function<void()>& f) {
    if (!fin) p(f);
  };
  auto codigo = [&] { return Entrecomillar(u.RellenaCodigo(Trim(*CodArticulo), kLargoArticulo)); };

  paso([&] {
    if (FechaCPte->empty()) FechaCPte = Variant(FechaServidor()).ToText();
  });
  // A blank article code ends with a price of 0 and no message.
  paso([&] { fin = Trim(*CodArticulo).empty(); });
  paso([&] { CodArtPro = std::string(); });
  paso([&] { tasa = *TasaIVA != 0 ? *TasaIVA : gAlicIVA; });
  paso([&] {
    // Checks the class as requested, before an offer can raise it to 9 or 10.
    if (*ClasePR >= kClaseCosto && *ClasePR <= kUltimaClaseVenta) return;
    MsgBox(kClaseInvalida, vb::OKOnly + vb::Critical, kTituloCarga);
    fin = true;
  });
  // Offers re-price sale requests only: an offer's price never becomes a cost.
  paso([&] { ventaPedida = EsClaseVenta(*ClasePR); });
  paso([&] { deLista = !IdLista->empty(); });

  if (!deLista) {
    paso([&] {
      bool buscaCodigoBarra = false;
      // These variables only fill out the call; the later steps work from rs alone.
      std::string descripcion, unidad, lote;
      double cantidad = 0;
      Money importeCodigo;
      int16_t modoAviso = 0;
      BuscaArticulo(*CodArticulo, rs, true, buscaCodigoBarra, descripcion, "", unidad, "", cantidad, importeCodigo,
                    lote, "", modoAviso);
    });
    paso([&] { hayFila = rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof(); });
    paso([&] {
      const int oferta = cfg_.cfgClasePrecioOferta;
      if (!hayFila || !ventaPedida || !EsClaseVenta(oferta)) return;
      const Variant& precio = rs("PRECIO" + std::to_string(oferta)).Value();
      // In the master an offer has no dates: a price above 0 in the offer column is enough to
      // switch to it.
      if (!precio.IsNull() && precio.ToDouble() > 0) ClasePR = static_cast<int16_t>(oferta);
    });
  } else {
    paso([&] {
      db.AbrirRecordset("SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = " + codigo() +
                            " " + " AND IDLISTA = " + Entrecomillar(u.RellenaCodigo(*IdLista, kLargoLista)) +
                            " AND TIPOLISTA = " + Entrecomillar(*TipoLista),
                        rs);
    });
    paso([&] { hayFila = !rs.Eof(); });
    if (hayFila) {
      paso([&] { CodArtPro = u.ValorSinNulo(rs("IDARTICULOPROVEEDOR").Value()).ToText(); });
      paso([&] {
        const int oferta = cfg_.cfgClasePrecioOferta;
        if (!ventaPedida || oferta < 1 || oferta > kUltimaClaseLista) return;
        const Variant& desde = rs("fhofertadesde").Value();
        const Variant fecha(*FechaCPte);
        // An offer needs a start date and a readable document date. Both limits are inclusive, and
        // a null end date leaves the offer open.
        if (desde.IsNull() || !IsDate(fecha)) return;
        const Fecha dia = fecha.ToDate();
        const Variant& hasta = rs("fhofertahasta").Value();
        if (dia >= desde.ToDate() && (hasta.IsNull() || dia <= hasta.ToDate())) ClasePR = static_cast<int16_t>(oferta);
      });
      // A quantity that is a multiple of an offer quantity takes that offer's price, divided
      // by it; offer quantities that round to 0 mean no offer.
      auto ofertaCantidad = [&](const char* campo, int16_t clase) {
        paso([&, campo, clase] {
          if (!ventaPedida || *CantidadOferta <= 1) return;
          const int32_t cantidad = Variant(*CantidadOferta).ToLong();
          const Money oferta = ImporteCampo(rs, campo);
          if (oferta <= Money()) return;
          const int32_t unidades = Variant(oferta).ToLong();
          // With an offer quantity of 6, a quantity of 12 qualifies and 13 does not. The zero test
          // must come first, as the remainder by 0 is undefined.
          if (unidades == 0 || cantidad % unidades != 0) return;
          // The offer price covers this many units; the division waits until the end, after VAT
          // and surcharges.
          divisor = unidades;
          ClasePR = clase;
          porCantidad = true;
        });
      };
      ofertaCantidad("cantidadof2", kClaseOfertaCantidad2);
      // Runs second, so it wins when both match: for 12 units with offer quantities of 6 and 12,
      // class 10 and divisor 12 are used. Either one also replaces a dated offer.
      ofertaCantidad("cantidadof3", kClaseOfertaCantidad3);
    }
  }

  // Built only now, because the offers above may have changed the class.
  paso([&] { columna = *ClasePR == kClaseCosto ? "COSTO" : "PRECIO" + std::to_string(*ClasePR); });
  paso([&] {
    if (!hayFila) return;
    // The list and the master name their currency column differently.
    monedaArticulo = u.ValorSinNulo(rs(deLista ? "IdMoneda" : "Moneda").Value()).ToText();
    if (Trim(monedaArticulo) == "0") monedaArticulo = kMonedaLocal;
  });

  if (hayFila) {
    paso([&] { exento = rs("Exento").Value().ToBool(); });
    paso([&] { importe = ImporteCampo(rs, columna); });
    paso([&] {
      // Converts only when several currencies are in use, the document's currency code is not
      // above 1, and it differs from the article's.
      if (!gUsaMultilesMonedas || Val(*MonedaCpte) > 1 || Trim(*MonedaCpte) == Trim(monedaArticulo)) return;
      importe = Convertir(importe, monedaArticulo, *FechaCPte);
    });
    paso([&] {
      // The fixed taxes come off before VAT is taken out, so PrecioConIVA doesn't contain them
      // either.
      if (cfg_.cfgPreciosFinales) importe = importe - ImporteCampo(rs, "Impuestos");
    });
    auto sacarIva = [&] {
      // Copied first, since the next line reduces importe to the net price.
      PrecioConIVA = importe;
      importe = ImporteSinAlicIva(importe, tasa);
      TieneIVA = true;
    };
    auto sinIva = [&] {
      TieneIVA = false;
      PrecioConIVA = Money();
    };
    paso([&] {
      if (Trim(*IdLista).empty()) return;
      const Variant& conIva = rs("ConIva").Value();
      // A cost, or a row not marked as including VAT, is already net; TieneIVA and PrecioConIVA
      // then keep what the caller passed.
      if (conIva.IsNull() || !conIva.ToBool() || *ClasePR == kClaseCosto) return;
      if (exento) sinIva();
      else sacarIva();
    });
    paso([&] {
      if (!Trim(*IdLista).empty()) return;
      // Master prices include VAT either for class 2 through its own setting, or for the whole
      // master, except in the purchases program and on supplier returns.
      const bool conIva =
          (*ClasePR == 2 && cfg_.cfgClase2ConIVA) ||
          (!IgualSinCaso(programa::Nombre(), kProgramaCompras) && cfg_.cfgMaestroArticuloConIVA && !gDevolucionProveedor);
      if (!conIva || exento) sinIva();
      else if (*ClasePR > kClaseCosto) sacarIva();
    });
  } else {
    paso([&] {
      if (!Trim(*IdLista).empty()) return;
      MsgBox(kNoExiste, vb::OKOnly + vb::Critical, kTituloCarga);
      fin = true;
    });
    // A supplier's article missing from the list is priced at 0 under this setting, and the master
    // isn't consulted.
    if (*esproveedores && cfg_.cfgCompraSoloLoDeLista) {
      paso([&] {
        importe = Money();
        if (!*SinMensajeError) MsgBox(kNoEnLista, vb::OKOnly + vb::Question, kTituloAviso);
      });
    } else {
      bool enMaestro = false;
      // Reuses rs, so the discount steps further down read the master's row from here on.
      paso([&] { db.AbrirRecordset("SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE IDARTICULO = " + codigo(), rs); });
      paso([&] { enMaestro = !rs.Eof(); });
      paso([&] {
        importe = Money();
        if (!enMaestro) {
          // Shown even when SinMensajeError is set; that flag silences only the notice about
          // falling back to base prices.
          MsgBox(kNoExiste, vb::OKOnly + vb::Critical, kTituloCarga);
        } else if (!*SinMensajeError) {
          gCartel().CartelCerrar();
          MsgBox(kListaBase, vb::OKOnly + vb::Question, kTituloAviso);
        }
      });
      // SinMensajeError decides the price as well as the notice: with it set, the base price isn't
      // taken and the result stays 0.
      if (enMaestro && !*SinMensajeError) {
        paso([&] {
          const std::string texto = Variant(ImporteCampo(rs, columna)).ToText();
          // Formatting and reading back rounds the price to the configured decimals before any
          // conversion.
          importe = u.TextoAMoneda(FmtMoneda(texto, decimales::Configurados, false));
        });
        // As for a list row, a missing quote leaves the price as it is.
        paso([&] {
          const std::string moneda = u.ValorSinNulo(rs("Moneda").Value()).ToText();
          if (gUsaMultilesMonedas && Val(moneda) > 1 && Val(*MonedaCpte) <= 1)
            importe = Convertir(importe, moneda, *FechaCPte);
        });
      }
    }
  }

  // Purchase discounts and surcharges: the grid's, the row's in their window, the row's
  // standing ones and its surcharges.
  bool compra = false;
  paso([&] { compra = *esproveedores && importe != Money(); });
  if (compra) {
    paso([&] {
      // Keeps the list price before discounts. With the gross setting on, it is also the returned
      // price, and everything after it is skipped, including the surcharge and the offer divisor.
      Precio_Lista = importe;
      fin = cfg_.cfgCompraImporteListaBruto;
    });
    for (long columnaGrilla : kColumnasDescuento)
      paso([&, columnaGrilla] {
        const double porcentaje =
            MsFlexGrid ? u.TextoADoble(MsFlexGrid->TextMatrix(MsFlexGrid->Row(), columnaGrilla)) : 0;
        // Each discount applies to what the previous one left: 100 with 10 and 10 gives 90, then
        // 81. Without a grid these three count as 0.
        importe = importe - ImportePorcentajeDto(importe, porcentaje);
      });
    bool vigente = false;
    paso([&] {
      const Variant desde = rs("FhDtoDesde").Value(), hasta = rs("FhDtoHasta").Value();
      if (!IsDate(desde) || !IsDate(hasta)) {
        // Without either date the discounts stand permanently; with only one usable date they
        // don't apply.
        vigente = EnBlanco(desde) && EnBlanco(hasta);
        return;
      }
      const Fecha inicio = desde.ToDate(), final = hasta.ToDate();
      vigente = final >= inicio;
      if (!vigente) return;
      const Fecha ahora = FechaServidor();
      // Compares with the server's date, whereas the list offers above go by the document's date.
      vigente = inicio <= ahora && final >= ahora;
    });
    auto descontar = [&](const char* campo) {
      paso([&, campo] { importe = importe - ImportePorcentajeDto(importe, Porcentaje(rs, campo)); });
    };
    if (vigente)
      for (const char* campo : kDescuentosVigencia) descontar(campo);
    if (!NoCalculaDescuentos)
      for (const char* campo : kDescuentosFijos) descontar(campo);
    // Surcharges also build on each other and, unlike the discounts, depend on no window or flag:
    // 81 with 5 percent becomes 85.05.
    for (const char* campo : kRecargos)
      paso([&, campo] { importe = Money::FromDouble(importe.ToDouble() * (Porcentaje(rs, campo) / 100 + 1)); });
    if (MsFlexGrid) {
      long columnaGrilla = kPrimeraColumnaEscrita;
      for (const char* campo : kColumnasCascada) {
        paso([&, campo, columnaGrilla] {
          // The percentages are written as stored in the row, even those that were not applied to
          // the price.
          const double valor = u.TextoADoble(u.ValorSinNulo(rs(campo).Value()).ToText());
          MsFlexGrid->TextMatrix(MsFlexGrid->Row(), columnaGrilla, Variant(valor).ToText());
        });
        // Outside the step, so each name keeps its own column even if a step doesn't complete.
        ++columnaGrilla;
      }
    }
  }

  paso([&] {
    if (*MPorcRecargo <= 0) return;
    // The percentage amount is added here instead of taken off: 200 with 10 becomes 220.
    // PrecioConIVA grows by the same percentage, so the two prices stay in proportion.
    importe = importe + ImportePorcentajeDto(importe, *MPorcRecargo);
    PrecioConIVA = *PrecioConIVA + ImportePorcentajeDto(*PrecioConIVA, *MPorcRecargo);
  });
  paso([&] {
    if (!porCantidad) return;
    // Turns the offer price into a unit price: 60 for 6 units gives 10. The divisor can't be 0, as
    // porCantidad is set only along with a non-zero one.
    importe = Money::FromDouble(importe.ToDouble() / divisor);
    PrecioConIVA = Money::FromDouble(PrecioConIVA->ToDouble() / divisor);
  });
  paso([&] {
    // Comes last so that the price with VAT is built from the final net price. A value already set
    // is kept, and an exempt article gets none.
    if (*esproveedores && *PrecioConIVA == Money() && !exento) PrecioConIVA = ImporteConIva(importe, tasa);
  });
  db.CierraRecordset(rs);
  return importe;
}

}  // namespace kes
