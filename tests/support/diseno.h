/*
 * Turns a form into text and holds that text against a stored copy. VolcarDiseno writes the form's
 * line, then walks Controls() once, asking Contenedor where each control sits and letting Propios
 * append what depends on its class. CompararDiseno splits that text and the stored file into lines
 * and returns quietly when they match; otherwise it saves what it found and reports the differing
 * lines. Field names and their order are part of the compared text, so changing either here makes
 * the stored files differ.
 */
#pragma once
// A form's design as text, one line for the form and one per control in creation order
// (kind, container, rectangle, captions, Tag, DataField, visibility, tab position, limits
// and looks; a font as the form's when it is the same, so the platform's default font does
// not count), and its comparison with the expected design kept in the checkout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/sstab.h"
#include "tests/support/testsupport.h"

namespace kes::test {

namespace detalle_diseno {

// Finds the container by address, not by name: the form first, then each control's tab pages, then
// the control itself. The result is "?" when nothing on the form has that address.
inline std::string Contenedor(ui::Formulario& f, const ui::Control& c) {
  const ui::Contenedor* en = &c.Container();
  if (en == &f) return "form";
  for (ui::Control* o : f.Controls()) {
    if (auto* tab = dynamic_cast<ui::SSTab*>(o)) {
      // Each page is a container with its own address, so the page index is added to the name: a
      // control on the third page of a tab named Datos gives "Datos/2".
      for (int i = 0; i < tab->Tabs(); ++i)
        if (en == &tab->Pestana(i)) return tab->Name() + "/" + std::to_string(i);
    }
    // The cast gives null for a control that holds no others. That never matches, because en is
    // the address of a reference and so not null.
    if (dynamic_cast<const ui::Contenedor*>(o) == en) return o->Name();
  }
  return "?";
}

// The quotes keep an empty string and leading or trailing spaces visible in the dump.
inline std::string Texto(const std::string& s) { return "\"" + s + "\""; }

// Appends to the control's line what its class adds. The tests are independent rather than an else
// chain, so a control that passes several casts prints several groups, and one that passes none
// adds nothing.
inline void Propios(std::ostringstream& o, const ui::Control& c) {
  if (auto* t = dynamic_cast<const ui::TextBox*>(&c))
    o << " text=" << Texto(t->Text()) << " max=" << t->MaxLength() << " multi=" << t->MultiLine()
      << " pwd=" << Texto(t->PasswordChar()) << " align=" << t->Alignment() << " locked=" << t->Locked();
  if (auto* l = dynamic_cast<const ui::Label*>(&c))
    o << " caption=" << Texto(l->Caption()) << " align=" << l->Alignment() << " wrap=" << l->WordWrap()
      << " border=" << l->BorderStyle() << " autosize=" << l->AutoSize();
  if (auto* b = dynamic_cast<const ui::CommandButton*>(&c))
    o << " caption=" << Texto(b->Caption()) << " style=" << b->Style() << " default=" << b->Default()
      << " cancel=" << b->Cancel();
  if (auto* k = dynamic_cast<const ui::CheckBox*>(&c)) o << " caption=" << Texto(k->Caption()) << " value=" << k->Value();
  if (auto* k = dynamic_cast<const ui::ComboBox*>(&c)) {
    o << " text=" << Texto(k->Text()) << " style=" << k->Style() << " sorted=" << k->Sorted() << " items=";
    // The bar goes before every item but the first: A and B print as "items=A|B", and an empty
    // list leaves "items=" bare.
    for (int i = 0; i < k->ListCount(); ++i) o << (i ? "|" : "") << k->List(i);
  }
  if (auto* l = dynamic_cast<const ui::ListBox*>(&c)) o << " sorted=" << l->Sorted();
  if (auto* m = dynamic_cast<const ui::Frame*>(&c)) o << " caption=" << Texto(m->Caption()) << " border=" << m->BorderStyle();
  if (auto* p = dynamic_cast<const ui::PictureBox*>(&c)) o << " border=" << p->BorderStyle();
  if (auto* s = dynamic_cast<const ui::HScrollBar*>(&c)) o << " small=" << s->SmallChange() << " large=" << s->LargeChange();
  // Suffixes appear only for the unusual state, so a hidden and disabled second page reads
  // tab1="Otros":hidden:disabled.
  if (auto* t = dynamic_cast<const ui::SSTab*>(&c))
    for (int i = 0; i < t->Tabs(); ++i)
      o << " tab" << i << "=" << Texto(t->TabCaption(i)) << (t->TabVisible(i) ? "" : ":hidden")
        << (t->TabEnabled(i) ? "" : ":disabled");
}

}  // namespace detalle_diseno

// Each line ends in "\n", the last one included, and the form's line is written even when it has
// no controls.
inline std::string VolcarDiseno(ui::Formulario& f) {
  std::ostringstream o;
  o << f.Name() << " caption=" << detalle_diseno::Texto(f.Caption()) << " scale=" << f.ScaleWidth() << "x"
    << f.ScaleHeight() << " border=" << f.BorderStyle() << " controlbox=" << f.ControlBox() << " min=" << f.MinButton()
    << " max=" << f.MaxButton() << " taskbar=" << f.ShowInTaskbar() << " keypreview=" << f.KeyPreview()
    << " startup=" << f.StartUpPosition() << " back=" << f.BackColor() << "\n";
  for (ui::Control* c : f.Controls()) {
    o << c->Name();
    // Index 0 is a real index and prints as "(0)"; only a negative one is left out.
    if (c->Index() >= 0) o << "(" << c->Index() << ")";
    // Font name and size are compared with the form's separately, so a bold control that shares
    // both reads "font=form/form/bold".
    o << " " << c->TypeName() << " in=" << detalle_diseno::Contenedor(f, *c) << " rect=" << c->Left() << ","
      << c->Top() << "," << c->Width() << "," << c->Height() << " tag=" << detalle_diseno::Texto(c->Tag())
      << " datafield=" << detalle_diseno::Texto(c->DataField()) << " visible=" << c->Visible()
      << " enabled=" << c->Enabled() << " tabindex=" << c->TabIndex() << " tabstop=" << c->TabStop()
      << " tip=" << detalle_diseno::Texto(c->ToolTipText()) << " font="
      << (c->FontName() == f.FontName() ? std::string("form") : c->FontName()) << "/"
      << (c->FontSize() == f.FontSize() ? std::string("form") : std::to_string(c->FontSize()))
      << (c->FontBold() ? "/bold" : "") << " back=" << c->BackColor() << " fore=" << c->ForeColor();
    detalle_diseno::Propios(o, *c);
    o << "\n";
  }
  return o.str();
}

// Compares the form's design with tests/<carpeta>/disenos/<form name>.txt, line by line. A
// difference, or a missing file, fails and leaves the design found in the build folder
// (disenos/<form name>.txt) for review.
inline void CompararDiseno(ui::Formulario& f, const std::string& carpeta) {
  const std::string actual = VolcarDiseno(f);
  const std::filesystem::path esperado = CarpetaFuentes() / "tests" / carpeta / "disenos" / (f.Name() + ".txt");
  auto lineas = [](const std::string& s) {
    std::vector<std::string> r;
    std::istringstream in(s);
    // getline drops the "\n" and adds no empty line after the last one, so a final newline makes
    // no difference. A "\r" would stay in the line and count as a difference.
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
  };
  const std::vector<std::string> a = lineas(actual);
  // A missing file becomes an empty list, which cannot equal the dump because that has at least
  // the form's line.
  const std::vector<std::string> e = std::filesystem::exists(esperado) ? lineas(LeerBytes(esperado)) : std::vector<std::string>{};
  if (a == e) return;
  const std::filesystem::path hallado = std::filesystem::path(KES_BINARY_DIR) / "disenos" / (f.Name() + ".txt");
  std::filesystem::create_directories(hallado.parent_path());
  // The temporary stream closes at the end of this statement, so the file is written before the
  // failure is reported. Binary mode keeps the line ends as they were built.
  std::ofstream(hallado, std::ios::binary) << actual;
  ADD_FAILURE() << "the design of " << f.Name() << " differs from " << esperado << "; found: " << hallado;
  for (size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
    const std::string& ai = i < a.size() ? a[i] : std::string("(none)");
    const std::string& ei = i < e.size() ? e[i] : std::string("(none)");
    EXPECT_EQ(ai, ei) << "line " << i + 1;
  }
}

}  // namespace kes::test
