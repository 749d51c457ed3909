// Line totals of the three document grids: services, articles and other concepts.
#include "common/ado/ado.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "pricing/cls_totales.h"
#include "startup/estado.h"
#include "startup/formato.h"

namespace kes {

namespace {

// Task codes are padded to this length before they are looked up.
constexpr int kLargoTarea = 4;
constexpr int kDecimalesUnidades = 3;  // unit prices of lines counted in units of more than one

namespace tareas {
constexpr long Tiempo = 2, Precio = 3, Importe = 4, Exento = 5, PrecioNeto = 6, Alicuota = 23;
}
namespace articulos {
// Precio is the price as shown, which may include VAT; PrecioNeto is the figure it is worked out
// from.
constexpr long Cantidad = 7, Unidades = 10, PorcDescuento = 11, Precio = 14, Importe = 15, Exento = 16,
               PrecioNeto = 17, Total = 18, PrecioFijo = 26, PrecioConDescuento = 27, Descuento = 29,
               Alicuota = 33, Impuesto1 = 40, Impuesto2 = 93, Adicional = 96;
}
namespace otros {
constexpr long Neto = 1, ConIva = 2, Exento = 6;
}

constexpr const char* kMarcaSi = "-1";  // a flag cell that is on

// The plain text of an amount: regional decimal separator, as many decimals as it has.
std::string Texto(Money m) { return Variant(m).ToText(); }
std::string Texto(double d) { return NumeroATexto(d); }

// An amount text for display, without grouping.
std::string Formato(const std::string& importe, int decimales) { return FmtMoneda(importe, decimales, false); }

bool EsLetra(const std::string& letra, const char* l) { return IgualSinCaso(letra, l); }
// These letters show prices with VAT inside; for other letters the net price is shown.
bool LetraConIva(const std::string& letra) { return EsLetra(letra, "B") || EsLetra(letra, "C"); }

}  // namespace

// Works out one service line. Unless TotalFinal is set, the price and the exempt flag are
// refreshed first, from the net price cell and the task's record; the amount is then computed from
// whatever the price cell holds, so that order matters.
void clsTotales::TotalizaLineaTareas(Grilla& MSFlexGrid1, long Linea, const std::string& letra,
                                     const std::string& IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios) {
  using namespace tareas;
  UtilesComunes& u = gUtilesComunes();
  Grilla& g = MSFlexGrid1;
  auto celda = [&](long col) { return g.TextMatrix(Linea, col); };
  Pasos p(ManejaErrorEn("TotalizaLineaTareas"));

  double tasa = 0;
  p([&] { tasa = u.TextoADoble(celda(Alicuota)); });
  p([&] {
    // A rate of 0 means "not given" and takes the general rate. Exemption is carried by the flags,
    // not by the rate.
    if (tasa == 0) tasa = gAlicIVA;
  });
  if (!TotalFinal) {
    DB_Dll& db = gDbDll();
    ado::Recordset rs;
    Money neto;
    auto exento = [&] { return rs("Exento").Value().ToBool(); };
    p([&] { neto = u.TextoAMoneda(celda(PrecioNeto)); });
    p([&] {
      db.AbrirRecordset("SELECT * FROM V_TA_LABORES  with(nolock)  WHERE IDTAREA = " +
                            Entrecomillar(u.RellenaCodigo(Trim(IDTAREA), kLargoTarea)),
                        rs);
    });
    p([&] { g.TextMatrix(Linea, PrecioNeto, Texto(neto)); });
    p([&] { g.TextMatrix(Linea, Exento, exento() ? "1" : "0"); });
    p([&] {
      // VAT goes into the price only for letter B, and only if neither the task nor the caller's
      // flag exempts it.
      const bool con_iva = EsLetra(Trim(letra), "B") && !exento() && !EsExentoDeIvaServicios;
      g.TextMatrix(Linea, Precio, Formato(Texto(con_iva ? ImporteConIva(neto, tasa) : neto), decimales::Configurados));
    });
    db.CierraRecordset(rs);
  }
  double minutos = 0;
  p([&] { minutos = HoraAMinutos(Trim(celda(Tiempo)), "", "", true); });
  p([&] {
    // The price is per hour and the time is turned into minutes: 1:30 at a price of 100 gives 100
    // * 90 / 60 = 150.
    const double importe = (u.TextoAMoneda(celda(Precio)) * minutos).ToDouble() / 60;
    g.TextMatrix(Linea, Importe, Formato(Texto(importe), decimales::Configurados));
  });
}

// Works out one article line in the grid: price, discount, amount, total, and last the taxes shown
// in the price. Later steps read back cells written by earlier ones, so their order is part of the
// calculation. With TotalFinal the price cells are taken as they stand. The letter may be changed
// for the caller too.
void clsTotales::TotalizaLineaArticulos(Grilla& MSFlexGrid2, long Linea, std::string& letra,
                                        const std::string& /*IdArticulo*/, bool TotalFinal, bool /*Compras*/,
                                        bool EsExentoDeIvaArticulos, bool Redondear) {
  using namespace articulos;
  UtilesComunes& u = gUtilesComunes();
  Grilla& g = MSFlexGrid2;
  auto celda = [&](long col) { return g.TextMatrix(Linea, col); };
  auto importe = [&](long col) { return u.TextoAMoneda(celda(col)); };
  Pasos p(ManejaErrorEn("TotalizarLineaArticulos"));
  const int D = Redondear ? decimales::Configurados : decimales::SinCambio;
  const bool neto_final = cfg_.cfgPreciosFinalesNeto;
  // Lines counted in units of more than one show 3 decimals.
  auto por_unidades = [&] { return u.TextoADoble(celda(Unidades)) > 1; };

  double tasa = 0;
  p([&] { tasa = u.TextoADoble(celda(Alicuota)); });
  p([&] {
    if (tasa == 0) tasa = gAlicIVA;
  });
  p([&] {
    // C is handled as B from here on. With final prices on, so is any other letter: an A becomes
    // B, and stays A when the setting is off.
    if (EsLetra(letra, "C") || (!LetraConIva(letra) && cfg_.cfgPreciosFinales)) letra = "B";
  });

  // The line's own figures; the price step shows them unless the prices stay as they are.
  Money N, X;
  double Q = 0;
  bool exento = false;
  p([&] { N = importe(PrecioNeto); });
  // X is the discount on one unit: a net price of 100 with 10 percent gives 10.
  p([&] { X = ImportePorcentajeDto(N, u.TextoADoble(celda(PorcDescuento))); });
  // Holds the discount of one unit only for now; the amounts below replace it with the discount of
  // the whole line.
  if (!TotalFinal) p([&] { g.TextMatrix(Linea, Descuento, Texto(X)); });
  p([&] { Q = u.TextoADoble(celda(Cantidad)); });
  p([&] { exento = Val(celda(Exento)) != 0; });

  const std::string letra_linea = Trim(letra);
  if (!TotalFinal) {
    p([&] {
      std::string precio = Texto(N);
      // Net price unless the letter includes VAT. Within that case, an exempt caller gets the
      // formatted net, a fixed price is copied from its discounted price cell, and the rest get
      // VAT added.
      if (LetraConIva(letra_linea) && !neto_final && !exento) {
        if (EsExentoDeIvaArticulos) precio = Formato(Texto(N), D);
        else if (Trim(celda(PrecioFijo)) == kMarcaSi) precio = celda(PrecioConDescuento);
        else precio = Texto(ImporteConIva(N, tasa));
      }
      g.TextMatrix(Linea, Precio, precio);
    });
    if (!gMaderera) {
      auto decimales = [&] { return por_unidades() && !Redondear ? kDecimalesUnidades : D; };
      p([&] { g.TextMatrix(Linea, Precio, Formato(celda(Precio), decimales())); });
      p([&] {
        // Only when the shown price is the net one is the net cell cut to the same decimals;
        // otherwise it keeps its digits.
        if (!LetraConIva(letra_linea) || neto_final)
          g.TextMatrix(Linea, PrecioNeto, Formato(celda(PrecioNeto), decimales()));
      });
    }
  }

  // The amounts.
  Money Y;
  // Discount of the whole line: 10 per unit for 3 units is 30.
  p([&] { Y = Money::FromDouble(X.ToDouble() * Q); });
  if (LetraConIva(letra_linea) && !EsExentoDeIvaArticulos && !neto_final) {
    double R = 0;
    // An exempt line uses rate 0, so its discount is handled like its price, which had no VAT
    // added.
    p([&] { R = exento ? 0 : tasa; });
    p([&] { g.TextMatrix(Linea, Descuento, Texto(ImporteConIva(Y, R))); });
    p([&] {
      const double bruto = importe(Precio).ToDouble() * Q;
      // The price cell includes VAT here, so the discount taken off must include it as well.
      // Without a discount the product is written directly, without passing through Money.
      g.TextMatrix(Linea, Importe,
                   X != Money() ? Texto(Money::FromDouble(bruto) - ImporteConIva(Y, R)) : Texto(bruto));
    });
  } else {
    p([&] { g.TextMatrix(Linea, Descuento, Texto(X.ToDouble() * Q)); });
    // Both figures are net here: 100 * 3 less 10 * 3 leaves 270.
    p([&] { g.TextMatrix(Linea, Importe, Texto(importe(Precio).ToDouble() * Q - X.ToDouble() * Q)); });
    p([&] {
      // A fixed price keeps its discounted price cell unless there is a discount to apply; other
      // lines always have it worked out again.
      if (celda(PrecioFijo) != kMarcaSi)
        g.TextMatrix(Linea, PrecioConDescuento, Texto(ImporteConIva(N - X, importe(Alicuota).ToDouble())));
      else if (X > Money())
        g.TextMatrix(Linea, PrecioConDescuento, Texto(ImporteConIva(N - X, u.TextoADoble(celda(Alicuota)))));
    });
    p([&] { g.TextMatrix(Linea, PrecioConDescuento, Texto(importe(PrecioConDescuento))); });
  }

  // The line total with the per-unit taxes and the further amount.
  p([&] {
    // The two taxes are amounts per unit, so they are multiplied by the quantity: 270 with taxes
    // of 2 and 1 on 3 units gives 279.
    const Money total = importe(Importe) + Money::FromDouble(importe(Impuesto1).ToDouble() * Q) +
                        Money::FromDouble(importe(Impuesto2).ToDouble() * Q);
    g.TextMatrix(Linea, Total, Formato(Texto(total), D));
  });
  // Added once per line, not per unit: 279 with a further 5 gives 284. It reads the total just
  // written, so it has to follow that step.
  p([&] { g.TextMatrix(Linea, Total, Texto(importe(Total) + importe(Adicional))); });

  // Final prices show the per-unit taxes in the price, once: a price kept as shown has them.
  if (cfg_.cfgPreciosFinales && !TotalFinal)
    p([&] {
      // Must stay after the amounts: they are built from the price cell, and taxes added to it
      // earlier would be counted in the amount and again in the total.
      const Money precio = importe(Precio) + importe(Impuesto1) + importe(Impuesto2);
      g.TextMatrix(Linea, Precio, Formato(Texto(precio), por_unidades() ? kDecimalesUnidades : D));
    });
}

void clsTotales::TotalizaLineaOtrosConceptos(Grilla& MSFlexGrid3, long Linea, const std::string& /*letra*/,
                                             bool TotalFinal, bool /*Compras*/, bool ExentoIva) {
  using namespace otros;
  // On a final total the row is left exactly as it is.
  if (TotalFinal) return;
  UtilesComunes& u = gUtilesComunes();
  Grilla& g = MSFlexGrid3;
  Pasos p(ManejaErrorEn("TotalizaLineaOtrosConceptos"));

  Money neto;
  p([&] { neto = u.TextoAMoneda(g.TextMatrix(Linea, Neto)); });
  p([&] { g.TextMatrix(Linea, Neto, Formato(Texto(neto), decimales::Configurados)); });
  p([&] {
    // Only the exact mark "-1" counts as exempt in this grid, unlike the article grid, where any
    // non-zero number does.
    const bool exento = ExentoIva || g.TextMatrix(Linea, Exento) == kMarcaSi;
    // Starts from the net as read, not from the rounded text just written, so rounding happens
    // once.
    g.TextMatrix(Linea, ConIva, Formato(Texto(exento ? neto : ImporteConIva(neto, gAlicIVA)), decimales::Configurados));
  });
}

}  // namespace kes
