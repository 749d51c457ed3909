// The option pickers of the lookup object: a check list, a choice among options and a choice
// among the lines of a text file, shown in the list lookup dialog without a query.
#include <algorithm>

#include "common/archivos_texto.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "data/tratamiento_errores.h"
#include "lookup/lib_clscons3.h"
#include "lookup/lib_frmcons3.h"

namespace kes {

namespace {

std::vector<std::string> Textos(const std::vector<Variant>& Opc) {
  std::vector<std::string> r;
  r.reserve(Opc.size());
  for (const Variant& v : Opc) r.push_back(v.ToText());
  return r;
}

// The text without its first character (a whole UTF-8 sequence).
std::string SinPrimero(const std::string& t) {
  // An empty text has to leave here, since substr(1) would throw on it.
  if (t.empty()) return t;
  size_t i = 1;
  while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  return t.substr(i);
}

std::string SinComillas(const std::string& ruta) {
  std::string r;
  for (char c : ruta)
    if (c != '"') r += c;
  return r;
}

}  // namespace

// Borrows the list dialog: loads it, replaces its columns and rows by hand, shows it modally,
// copies the result and discards it. Ticked values end up in Valores and the returned text stays
// empty; the other kinds return the chosen text.
std::string Lib_ClsCons3::MostrarPicker(Picker tipo, const std::string& Titulo, const std::vector<std::string>& filas,
                                        const std::string& archivo) {
  Pasos p(Pasos::Saltar);
  std::string resultado;
  Lib_FrmCons3* dlg = nullptr;
  p([&] { dlg = &gFrmCons3(); });
  // The step above may have failed and left the pointer null; the caller then gets an empty text.
  if (!dlg) return resultado;
  const bool marcas = tipo == Picker::Checks;
  ui::ListView& lista = dlg->ListView1;
  p([&] { dlg->Load(); });
  p([&] { dlg->Caption(Titulo); });
  p([&] { dlg->CmdNueva.Visible(false); });
  // Query and connection text are emptied because the rows come from here and not from a database.
  p([&] {
    dlg->OrdenarPorLwv = true;
    dlg->SQL.clear();
    dlg->gConnString.clear();
    dlg->CampoDevuelto = Titulo;
  });
  p([&] {
    dlg->CheckBoxes = marcas;
    lista.Checkboxes(marcas);
  });
  p([&] { dlg->CmbSearch(0).Width(lista.Width()); });
  p([&] {
    lista.ColumnHeaders.Clear();
    lista.ColumnHeaders.Add(-1, "", Titulo, lista.Width());
  });
  // Starts from the title, so the width also suits a title longer than every row.
  size_t L = LargoTexto(Titulo);
  p([&] {
    std::vector<std::string> lineas = tipo == Picker::Archivo ? LeerLineas(archivo) : filas;
    for (const std::string& opcion : lineas) {
      if (marcas) {
        // In a check list the first character is the initial state, not part of the text: "1Leche"
        // shows Leche ticked and "0Pan" shows Pan unticked.
        ui::ListItem& item = lista.ListItems.Add(-1, "", SinPrimero(opcion));
        item.Checked(!opcion.empty() && opcion[0] == '1');
      } else {
        lista.ListItems.Add(-1, "", opcion);
      }
      L = std::max(L, LargoTexto(opcion));
    }
  });
  p([&] {
    // Allows 120 units a character, so 40 characters give 4800, up to the width of the screen. The
    // comparison is made in long, before narrowing to int.
    long ancho = static_cast<long>(L) * 120;
    dlg->Width(ancho < ui::Screen.Width() ? static_cast<int>(ancho) : ui::Screen.Width());
  });
  p([&] { dlg->Refresh(); });
  p([&] { dlg->Show(ui::vbModal); });
  // Has to come before the dialog is discarded, as the results are its members.
  p([&] {
    if (marcas)
      Valores = dlg->Valores;
    else
      resultado = dlg->ValorDevuelto.ToText();
  });
  p([&] { DescartarFrmCons3(); });
  return resultado;
}

// The returned text is empty whatever was ticked; the caller reads Valores.
std::string Lib_ClsCons3::CheckOpciones(const std::string& Titulo, ColeccionTextos CmpsDevueltos,
                                        const std::vector<Variant>& Opc) {
  (void)CmpsDevueltos;
  MostrarPicker(Picker::Checks, Titulo, Textos(Opc), "");
  return "";
}

std::string Lib_ClsCons3::MenuOpciones(const std::string& Titulo, const std::vector<Variant>& Opc) {
  return MostrarPicker(Picker::Menu, Titulo, Textos(Opc), "");
}

std::string Lib_ClsCons3::ConsultaDesdeArchivo(const std::string& Titulo, const std::string& QueArchivo,
                                               const std::string& Separador) {
  (void)Separador;
  // Checked before the dialog is touched, so an unreadable file costs only a message.
  if (!PuedeAbrirArchivo(QueArchivo)) {
    MsgBox("No existe el archivo " + QueArchivo + " que desea consultar consulta ", vb::OKOnly);
    return "";
  }
  // No rows are passed, because this kind takes them from the lines of the file.
  return MostrarPicker(Picker::Archivo, Titulo, {}, SinComillas(QueArchivo));
}

}  // namespace kes
