// The rich text box: plain paragraphs out of RTF, a peer's RTF given back untouched when the
// text was not changed, and typed text written as RTF that reads back the same.
#include <gtest/gtest.h>

#include <string>

#include "common/ui/formulario.h"
#include "common/ui/richtextbox.h"
#include "common/ui/rtf.h"
#include "common/ui/simular.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

using ui::LeerRtf;
using ui::EscribirRtf;

class FrmTipicos : public ui::Formulario {
 public:
  ui::RichTextBox RchDesc{this, "RchDesc"};
  FrmTipicos() : Formulario("FrmTipicos") {}
};

// Reads the file again on each call, so comparisons are made with its exact bytes and not with
// something a box has returned.
std::string Tipico() { return LeerBytes(CarpetaFuentes() / "tests/common/ui/fixtures/tipico.rtf"); }

TEST(Rtf, APeersTextReadsAsPlainParagraphsAndComesBackUntouched) {
  const std::string rtf = Tipico();
  const std::string texto =
      "Caño galvanizado de 1\\2 pulgada\r\nGarantía: 6 meses {ver condiciones}\r\nPrecio en €uros\tsin IVA\r\n";
  EXPECT_EQ(LeerRtf(rtf), texto);

  FrmTipicos f;
  f.RchDesc.TextRTF(rtf);
  EXPECT_EQ(f.RchDesc.Text(), texto);
  EXPECT_EQ(f.RchDesc.TextRTF(), rtf) << "not edited: the same bytes";

  // Set by code, the text is a new content: its RTF is written afresh.
  f.RchDesc.Text(texto);
  EXPECT_NE(f.RchDesc.TextRTF(), rtf);
  EXPECT_EQ(LeerRtf(f.RchDesc.TextRTF()), texto);
}

TEST(Rtf, TypedTextGivesAnRtfThatReadsBackTheSame) {
  FrmTipicos f;
  f.Show();
  f.RchDesc.TextRTF(Tipico());
  f.RchDesc.Text("");
  f.RchDesc.SetFocus();
  // The carriage return is the Enter key and reads back as "\r\n". Braces and the backslash have a
  // meaning in RTF and must be escaped when written.
  ui::Teclear(f.RchDesc, "Año {1} \\ 50%\rSegunda línea Ω");
  const std::string esperado = "Año {1} \\ 50%\r\nSegunda línea Ω";
  ASSERT_EQ(f.RchDesc.Text(), esperado);
  std::string rtf = f.RchDesc.TextRTF();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u) << rtf;
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_EQ(LeerRtf(rtf), esperado);

  // Typing into a box loaded with RTF edits it: the peer's RTF is not given back.
  f.RchDesc.TextRTF(Tipico());
  ui::Teclear(f.RchDesc, "x");
  EXPECT_NE(f.RchDesc.TextRTF(), Tipico());
  EXPECT_NE(LeerRtf(f.RchDesc.TextRTF()).find('x'), std::string::npos);

  f.RchDesc.Locked(true);
  // Taken after locking, since the box still holds the text typed above.
  std::string antes = f.RchDesc.Text();
  ui::Teclear(f.RchDesc, "zz");
  EXPECT_EQ(f.RchDesc.Text(), antes) << "a locked box takes no typing";
}

TEST(Rtf, TheReaderSkipsWhatIsNotText) {
  struct Caso {
    const char* rtf;
    const char* texto;
  };
  // Text with no RTF header comes back as it is, and what follows the last closing brace is
  // dropped. Groups such as \info, \pict and those marked \* give no text.
  for (const Caso& c : {
           Caso{"texto sin formato", "texto sin formato"},
           Caso{"{\\rtf1 uno\\line dos}", "uno\r\ndos"},
           Caso{"{\\rtf1 {\\b negrita} y {\\i cursiva}}", "negrita y cursiva"},
           Caso{"{\\rtf1 {\\*\\marca oculto}visible}", "visible"},
           Caso{"{\\rtf1 {\\info{\\title T\\'edtulo}}cuerpo}", "cuerpo"},
           Caso{"{\\rtf1 {\\pict\\pngblip 89504e47}imagen}", "imagen"},
           Caso{"{\\rtf1\\uc2 a\\u937\\'3f\\'3fb}", "aΩb"},
           Caso{"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
           Caso{"{\\rtf1 \\'80 \\'e9\\'C1}", "€ éÁ"},
           Caso{"{\\rtf1 a\\bin2 {}b}", "ab"},
           Caso{"{\\rtf1 a\\~b\\-c}", "a\u00A0bc"},
           Caso{"{\\rtf1 fin}resto", "fin"},
       })
    EXPECT_EQ(LeerRtf(c.rtf), c.texto) << c.rtf;
}

TEST(Rtf, TheWriterReadsBackForEveryKindOfText) {
  // What is read can differ from what was written: a lone "\n" or "\r" is a paragraph break too
  // and comes back as "\r\n".
  struct Caso {
    std::string escrito, leido;
  };
  for (const Caso& c : {
           Caso{"", ""},
           Caso{"una línea", "una línea"},
           Caso{"a\r\nb\r\n", "a\r\nb\r\n"},
           Caso{"a\nb\rc", "a\r\nb\r\nc"},
           Caso{"\r\n\r\n", "\r\n\r\n"},
           Caso{"{}\\ \tx", "{}\\ \tx"},
           Caso{"ñÑ€“” Ω 😀", "ñÑ€“” Ω 😀"},
           Caso{" espacio inicial", " espacio inicial"},
       }) {
    std::string rtf = EscribirRtf(c.escrito, "Tahoma", 10);
    EXPECT_EQ(LeerRtf(rtf), c.leido) << rtf;
    EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos) << "7-bit text: " << rtf;
  }
  EXPECT_NE(EscribirRtf("x", "Tahoma", 10).find("{\\fonttbl{\\f0\\fnil Tahoma;}}"), std::string::npos);
  // RTF gives the font size in half points, so 10 is written as 20.
  EXPECT_NE(EscribirRtf("x", "Tahoma", 10).find("\\fs20 "), std::string::npos);
}

}  // namespace
}  // namespace kes::test
