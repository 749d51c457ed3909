// The list and tree lookup dialogs as built: every control's rectangle, captions, Tag and
// visibility against the designs kept in tests/lookup/disenos.
#include <gtest/gtest.h>

#include "lookup/lib_frmcons3.h"
#include "lookup/lib_frmcons3tree.h"
#include "tests/support/diseno.h"

namespace kes::test {
namespace {

TEST(DisenosConsulta, TheLookupDialogsKeepTheirDesigns) {
  Lib_FrmCons3 lista;
  CompararDiseno(lista, "lookup");
  Lib_FrmCons3Tree arbol;
  CompararDiseno(arbol, "lookup");
}

}  // namespace
}  // namespace kes::test
