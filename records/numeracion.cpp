#include "records/numeracion.h"

#include <cstdio>
#include <optional>

#include "common/fecha.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "startup/formato.h"
#include "startup/servicios_db.h"

namespace kes {

namespace {

// Format(valor, "00...0"): the value rounded to a whole number, with at least `ancho` digits.
std::string ConCeros(double valor, int ancho) {
  int largo = std::snprintf(nullptr, 0, "%0*.0f", ancho, valor);
  std::string texto(static_cast<size_t>(largo) + 1, '\0');
  std::snprintf(texto.data(), texto.size(), "%0*.0f", ancho, valor);
  texto.resize(static_cast<size_t>(largo));
  return texto;
}

// The same for a field value: numbers padded, anything else as its text.
std::string ConCeros(const Variant& valor, int ancho) {
  return valor.EsNumerico() ? ConCeros(valor.ToDouble(), ancho) : valor.Texto();
}

// The leading number of a field value (numbers as they are, texts through Val, Null as 0).
double ValorNumerico(const Variant& valor) { return valor.EsNumerico() ? valor.ToDouble() : Val(valor.Texto()); }

std::string SiguienteNumero(Money ultimo) { return ConCeros((ultimo + Money::FromLong(1)).ToDouble(), 8); }

// The number of a voucher key: characters 5 to 12 of branch + number + letter.
std::string NumeroDeClave(const std::string& clave) { return clave.size() > 4 ? clave.substr(4, 8) : std::string(); }

// ULTIMO_NRO lower than NRO_HASTA as stored: numbers numerically, texts without regard to
// case; a Null on either side is never lower.
bool QuedanNumeros(const Variant& ultimo, const Variant& hasta) {
  if (ultimo.IsNull() || hasta.IsNull() || ultimo.IsEmpty() || hasta.IsEmpty()) return false;
  auto numero = [](const Variant& v) { return v.EsNumerico() || IsNumeric(v); };
  if (numero(ultimo) && numero(hasta)) return ultimo.ToDouble() < hasta.ToDouble();
  return TextoMayusculas(ultimo.Texto()) < TextoMayusculas(hasta.Texto());
}

// The talonario is current at the voucher date: no date, no expiry, or the date not after
// the expiry. Two texts that read as dates are compared as dates ("01/02/2025" is after
// "31/01/2025"); otherwise as texts without regard to case.
bool Vigente(const std::string& fecha, const std::string& vence) {
  if (Trim(fecha).empty() || vence.empty()) return true;
  std::optional<Fecha> f = Fecha::Parse(Trim(fecha)), v = Fecha::Parse(vence);
  if (f && v) return *f <= *v;
  return TextoMayusculas(fecha) <= TextoMayusculas(vence);
}

// Types whose proposal is left alone when no accounting entry is recorded for it.
const std::initializer_list<Variant> kSinControl = {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK",
                                                    "TKFC", "FP", "VJ", "IR", "VS", "SI", "AJP", "AJN", "TRP"};

}  // namespace

void Obtener_Nro_Comprobante_Contable(const std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, const std::string& Fecha,
                                      const std::string& UNegocio, std::string& NroHasta) {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs, rsUsuario;
  bool agotado = false, sinTalonario = false, hayUsuario = false;
  std::string tc, codigo, filtro, L;
  Pasos p([&](const Error& e) { return db.TratamientoErrores(e, std::nullopt, "Obtener_Nro_Comprobante_Contable"); });

  p([&] {
    agotado = false;
    tc = Trim(TC);
    codigo = u.RellenaCodigo(tc, 4);
  });

  // The logged user's default branch and letter.
  bool conDefectos = Trim(Sucursal).empty() && u.EstaEnLista(tc, {"OT", "FC", "NC", "ND"});
  if (conDefectos) p([&] { hayUsuario = ExisteRegistro("TA_Usuarios", gUsuarioLogeado, "Nombre", &rsUsuario); });
  if (conDefectos && hayUsuario) {
    p([&] {
      std::string sucot = Trim(u.ValorSinNulo(rsUsuario("sucot").Value()).Texto());
      if (sucot.empty() || sucot == "0000") return;
      std::string letot = Trim(u.ValorSinNulo(rsUsuario("letot").Value()).Texto());
      Sucursal = "*" + sucot;
      if (!letot.empty()) Letra = letot;
    });
  }
  db.CierraRecordset(rsUsuario);

  // "*" + letters: only the talonarios that serve them.
  p([&] {
    std::string letra = Trim(Letra).empty() ? std::string("X") : Letra;
    if (LargoTexto(Trim(letra)) > 1 && letra[0] == '*') {
      letra = letra.substr(1);
      filtro = " AND (LETRAs LIKE(" + Entrecomillar("%" + letra + "%") + ")) ";
    }
    Letra = letra;
  });
  // "*" + branch: only the talonarios of that branch, when it has any.
  p([&] {
    if (LargoTexto(Trim(Sucursal)) > 1 && Sucursal[0] == '*') {
      filtro = " AND A_SUC_DEFAULT = " + Entrecomillar(Sucursal.substr(1));
      Sucursal = Sucursal.substr(1);
    }
  });
  if (!filtro.empty()) {
    p([&] { db.AbrirRecordset("SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + Entrecomillar(codigo) + " " + filtro, rs); });
    p([&] {
      if (rs.Eof()) filtro.clear();
    });
  }

  bool conUnidad = !Trim(UNegocio).empty();
  p([&] {
    if (!conUnidad)
      db.AbrirRecordset("SELECT * FROM V_TA_CPTE   WHERE CODIGO = " + Entrecomillar(codigo) + filtro + " ORDER BY TALONARIO",
                        rs);
    else
      db.AbrirRecordset("SELECT * FROM V_TA_CPTE WHERE  CODIGO = " + Entrecomillar(codigo) + " AND (UNEGOCIO = " +
                            Entrecomillar(u.RellenaCodigo(UNegocio, 4)) +
                            " OR (UNEGOCIO = '' OR UNEGOCIO is null) ) " + filtro + "  ORDER BY UNEGOCIO DESC, TALONARIO",
                        rs);
  });
  if (conUnidad) {
    p([&] {
      if (rs.Eof())
        db.AbrirRecordset("SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + Entrecomillar(codigo) + " ORDER BY TALONARIO", rs);
    });
  }
  p([&] { sinTalonario = rs.Eof(); });

  if (sinTalonario) {
    Sucursal = "1";
    Numero = "1";
    Letra = "X";
  } else {
    bool elegido = false;
    while (!p.Salio() && !elegido) {
      bool fin = true, siguiente = false;
      p([&] { fin = rs.Eof(); });
      if (fin) break;
      p([&] {
        const Variant& letras = rs("Letras").Value();
        if (letras.IsNull() || IgualSinCaso(tc, "OT")) return;
        if (!ContieneSinCaso(letras.Texto(), Letra))
          Letra = letras.Texto().substr(0, 1);
      });
      p([&] {
        if (Trim(Letra).empty()) Letra = "X";
        L = Trim(Letra);
      });
      p([&] {
        if (QuedanNumeros(rs(L + "_ULTIMO_NRO").Value(), rs(L + "_NRO_HASTA").Value())) return;
        agotado = true;
        siguiente = true;
      });
      if (!siguiente) {
        p([&] {
          if (!Vigente(Fecha, Trim(u.ValorSinNulo(rs("Vence" + L).Value()).Texto()))) siguiente = true;
        });
      }
      if (!siguiente) {
        p([&] {
          if (Trim(Sucursal).empty() || !u.EstaEnLista(tc, {"FC", "OT", "PR"})) return;
          const Variant& sucursal = rs(L + "_SUC_DEFAULT").Value();
          if (!sucursal.IsNull() && Val(Sucursal) != ValorNumerico(sucursal)) siguiente = true;
        });
      }
      if (!siguiente) {
        p([&] {
          std::string suc = ConCeros(ValorNumerico(u.ValorSinNulo(rs(L + "_SUC_DEFAULT").Value())), 4);
          double ultimo = ValorNumerico(u.ValorSinNulo(rs(L + "_ULTIMO_NRO").Value()));
          std::string hasta = ConCeros(ValorNumerico(u.ValorSinNulo(rs(L + "_NRO_HASTA").Value())), 8);
          int talonario = rs("Talonario").Value().ToLong();
          bool modifica = ValorBooleano(u.ValorSinNulo(rs("Modificanumeracion").Value()).Texto(), true);
          Sucursal = suc;
          Numero = ultimo == 0 ? std::string("00000001") : ConCeros(ultimo, 8);
          NroHasta = hasta;
          gTalonarioActual = talonario;
          ModificaNumeracion = modifica;
          agotado = false;
          elegido = true;
        });
      }
      if (!elegido) p([&] { rs.MoveNext(); });
    }
    p([&] { Letra = Trim(Letra); });
    p([&] {
      if (agotado)
        MsgBox("Todos los talonarios del comprobante " + TC +
                   " se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante " + TC,
               vb::OKOnly);
    });
  }
  db.CierraRecordset(rs);
}

std::string LetraComprobante(const std::string& CondIvaEmpresa, const std::string& CondIvaCliente) {
  double empresa = 0, cliente = 0;
  Pasos p(Pasos::Saltar);
  p([&] { empresa = Val(CondIvaEmpresa); });
  p([&] { cliente = Val(CondIvaCliente); });
  if (empresa != 1) return "C";
  if (cliente <= 2) return "A";
  if (cliente != 5) return "B";
  std::string letra = "B";
  p([&] { letra = FechaServidor() < Fecha::Crear(2021, 7, 1) ? "B" : "A"; });
  return letra;
}

std::string TCNumeracion(std::string TC) {
  std::string valor = Trim(Cfg("NUM_" + Trim(TC)));
  return valor.empty() ? TC : valor;
}

bool ExisteAsiento(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                   const std::string& Letra, std::string& Asiento, const std::string& Cuenta, bool SinBloqueo) {
  if (IgualSinCaso(TC, "OC")) return false;
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  std::string sql = SinBloqueo ? "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = " : "SELECT * FROM MV_ASIENTOS WHERE TC = ";
  sql += Entrecomillar(u.RellenaCodigo(TC, 4)) + " AND SUCURSAL = " + Entrecomillar(Sucursal) +
         " AND NUMERO = " + Entrecomillar(Numero) + " AND LETRA = " + Entrecomillar(Letra);
  if (!Cuenta.empty()) sql += " AND CUENTA = " + Entrecomillar(Cuenta);
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs);
  bool existe = !rs.Eof();
  if (existe)
    Asiento = ConCeros(u.ValorSinNulo(rs("Mes_Operativo").Value()), 2) + " - " +
              ConCeros(u.ValorSinNulo(rs("numero asiento").Value()), 6);
  db.CierraRecordset(rs);
  return existe;
}

namespace {

// The number moves past the highest voucher key of its branch and letter in the table: when
// it is not above it (AunIgual), or only when it is below it.
void PasaMaximoClave(Pasos& p, ado::Recordset& rs, const std::string& tabla, const std::string& TC,
                     const std::string& Sucursal, std::string& Numero, const std::string& Letra, bool AunIgual) {
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  p([&] {
    db.AbrirRecordset("SELECT MAX(idcomprobante) AS ULTIMO From " + tabla + " WHERE TC = " + Entrecomillar(TC) +
                          " AND SUBSTRING(IDCOMPROBANTE,1,4)= " + Entrecomillar(Sucursal) +
                          " AND SUBSTRING(IDCOMPROBANTE,13,1) = " + Entrecomillar(Letra),
                      rs);
  });
  p([&] {
    if (rs.Eof() || rs("ULTIMO").Value().IsNull()) return;
    Money ultimo = u.TextoAMoneda(NumeroDeClave(rs("ULTIMO").Value().Texto()));
    Money numero = u.TextoAMoneda(Numero);
    if (numero < ultimo || (AunIgual && numero == ultimo)) Numero = SiguienteNumero(ultimo);
  });
}

// True when the table records a voucher of the type under the proposal's key.
bool Registrado(Pasos& p, ado::Recordset& rs, const std::string& tabla, const std::string& TC,
                const std::string& clave) {
  bool registrado = false;
  p([&] {
    gDbDll().AbrirRecordset("SELECT * From " + tabla + "  with(nolock)  WHERE TC = " + Entrecomillar(TC) +
                                " AND IDCOMPROBANTE = " + Entrecomillar(clave),
                            rs);
  });
  p([&] { registrado = !rs.Eof(); });
  return registrado;
}

// A voucher recorded under the proposal's key moves the number past the highest one of its
// branch and letter (trips and stock movements).
void PasaRegistrado(Pasos& p, ado::Recordset& rs, const std::string& tabla, const std::string& TC,
                    const std::string& Sucursal, std::string& Numero, const std::string& Letra) {
  if (Registrado(p, rs, tabla, TC, Sucursal + Numero + Letra))
    PasaMaximoClave(p, rs, tabla, TC, Sucursal, Numero, Letra, true);
}

// The highest number of the open MAX query plus one; "00000001" when there is none.
std::string UltimoMasUno(ado::Recordset& rs) {
  if (rs.Eof() || rs("ULTIMO").Value().IsNull()) return "00000001";
  return SiguienteNumero(gUtilesComunes().TextoAMoneda(rs("ULTIMO").Value().Texto()));
}

}  // namespace

void Obtener_Nro_Comprobante(const std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool Verificar, const std::string&, const std::string& UNegocio,
                             bool NumeracionPropia) {
  if (Trim(TC).empty()) return;
  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs;
  std::string tipo, nroHasta;
  Pasos p([&](const Error& e) { return db.TratamientoErrores(e, std::nullopt, "Obtener_Nro_Comprobante"); });

  p([&] { tipo = NumeracionPropia ? TC : TCNumeracion(TC); });
  p([&] { Obtener_Nro_Comprobante_Contable(tipo, Sucursal, Numero, Letra, ModificaNumeracion, "", UNegocio, nroHasta); });
  if (!Verificar || p.Salio()) return;

  if (IgualSinCaso(TC, "VJ")) {
    PasaRegistrado(p, rs, "MV_VIAJES", TC, Sucursal, Numero, Letra);
  } else if (u.EstaEnLista(TC, {"AJP", "AJN", "VS", "IR"})) {
    PasaRegistrado(p, rs, "V_MV_STOCK", TC, Sucursal, Numero, Letra);
  } else {
    bool sinControl = u.EstaEnLista(TC, kSinControl);
    bool esOC = IgualSinCaso(TC, "OC");
    // The check that may lead to deleting the control row reads committed rows only, and a
    // check that did not answer deletes nothing.
    bool existe = false, comprobado = false;
    std::string asiento;
    p([&] {
      existe = ExisteAsiento(TC, Sucursal, Numero, Letra, asiento, "", sinControl || esOC);
      comprobado = true;
    });
    if (existe) {
      // The entries keep the type as a four-character code, as ExisteAsiento reads them.
      p([&] {
        db.AbrirRecordset("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = " +
                              Entrecomillar(u.RellenaCodigo(TC, 4)) + " AND SUCURSAL= " + Entrecomillar(Sucursal) +
                              " AND LETRA = " + Entrecomillar(Letra),
                          rs);
      });
      p([&] { Numero = UltimoMasUno(rs); });
      // An equal number stays here.
      if (IgualSinCaso(TC, "CBFP")) PasaMaximoClave(p, rs, "V_MV_CPTE", TC, Sucursal, Numero, Letra, false);
    } else if (esOC) {
      if (Registrado(p, rs, "C_MV_CPTE", TC, Sucursal + Numero + Letra)) {
        p([&] {
          db.AbrirRecordset("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = " + Entrecomillar(TC) +
                                " AND SUCURSAL = " + Entrecomillar(Sucursal) + " AND NUMERO < '99999999' AND LETRA = " +
                                Entrecomillar(Letra) + " ",
                            rs);
        });
        p([&] { Numero = UltimoMasUno(rs); });
      }
    } else if (!sinControl && comprobado) {
      p([&] {
        db.EjecutaConsultaSQL("DELETE V_MV_CTROL_CPTE WHERE TC = " + Entrecomillar(TC) + " AND SUCURSAL = " +
                              Entrecomillar(Sucursal) + " AND NUMERO = " + Entrecomillar(Numero) +
                              " AND LETRA = " + Entrecomillar(Letra));
      });
    }
  }
  db.CierraRecordset(rs);
}

}  // namespace kes
