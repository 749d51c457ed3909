#pragma once
// Shared set-up of the payment tests: a loaded totals dialog with its payment grid set up,
// the cash account "EF" as the default payment and a document of 100; lines are written
// into the grid as the editor leaves them.
#include <initializer_list>
#include <string>
#include <utility>

#include "common/ui/ayuda_controles.h"
#include "common/ui/simular.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_cuotas.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

// The payment tests' view of the form-level state.
struct PruebaPagosTotales {
  FrmMvVentasTotales& f;
  std::string& MpCuentaContado() { return f.MpCuentaContado; }
  bool& Aceptando() { return f.Aceptando; }
  bool& Error() { return f.Error; }
  ui::TextBox*& EditorActivo() { return f.EditorActivo; }
};

}  // namespace kes::totales

namespace kes::test {

namespace col = totales::ModMediosDePago::col;

class BasePagos : public BaseTotales {
 protected:
  totales::FrmMvVentasTotales f;
  totales::PruebaPagosTotales estado{f};
  ui::MSFlexGrid& g = f.MSFlexGrid2;

  BasePagos() {
    f.InicializaGrids();
    estado.MpCuentaContado() = "EF";
    Documento("100");
  }
  ~BasePagos() override {
    f.Unload();
    totales::LiberarFrmCuotas();
  }

  // The document's total in the payments box and the totals field.
  void Documento(const std::string& total) {
    f.TxtTot_Debitos->Text(total);
    totales::Campo("TOTAL", *f.TxtFields).Text(total);
  }

  struct Linea {
    const char* cpte;
    const char* importe;
    const char* tipo = "";  // column 15
    const char* nota = "";  // column 13
  };
  // The lines from line 1 on (one empty line when none), the last one current.
  void Lineas(std::initializer_list<Linea> lineas) {
    g.Rows(1 + static_cast<long>(lineas.size() > 0 ? lineas.size() : 1));
    long i = 1;
    for (const Linea& l : lineas) {
      g.TextMatrix(i, col::Cpte, l.cpte);
      g.TextMatrix(i, col::Importe, l.importe);
      g.TextMatrix(i, col::AuxMedioDePago, l.tipo);
      g.TextMatrix(i, col::Observaciones, l.nota);
      ++i;
    }
    g.Row(g.Rows() - 1);
  }
  // The instalments dialog: `cuotas` instalments chosen, the amount typed when one is given,
  // and accepted.
  void ElegirCuotas(const char* cuotas, const char* importe = nullptr) {
    formularios.Al<totales::FrmCuotas>([cuotas, importe](totales::FrmCuotas& d) {
      for (auto [campo, texto] : {std::pair{"CUOTAS", cuotas}, std::pair{"IMPORTE", importe}}) {
        if (!texto) continue;
        ui::TextBox& c = d.TxtFields(ui::gAyudaControles().IndicePorCampo(campo, d.TxtFields));
        c.SetFocus();
        c.Text(texto);
        ui::PulsarTecla(c, ui::vbKeyReturn);
      }
      ui::PulsarTecla(d, ui::vbKeyF2);
    });
  }
  // A cheque's bank, series and number on line i.
  void Cheque(long i, const char* banco, const char* serie, const char* numero) {
    g.TextMatrix(i, col::CodBanco, banco);
    g.TextMatrix(i, col::Serie, serie);
    g.TextMatrix(i, col::Numero, numero);
  }
};

}  // namespace kes::test
