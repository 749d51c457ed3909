// ComboBox and ListBox keep their items by the same rules: sorted insertion, item data,
// VB's error numbers and Click only when the selection changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "tests/support/testsupport.h"

using namespace kes::ui;
using kes::test::NumeroError;

namespace {

// Holds both kinds of list with one shared click counter; a test run uses one of them, so the
// count belongs to that list.
class FrmListas : public Formulario {
 public:
  ComboBox Cbo{this, "Cbo"};
  ListBox Lst{this, "Lst"};
  int clics = 0;
  FrmListas() : Formulario("FrmListas") {
    Cbo.Style(vbComboDropdownList);
    Cbo.Click = [this] { ++clics; };
    Lst.Click = [this] { ++clics; };
  }
};

// Runs the same steps on either list type. The steps build on one another, so the indexes below
// depend on the items left by the earlier ones.
template <class Lista>
void MismasReglas(FrmListas& f, Lista& l) {
  l.Sorted(true);
  for (const char* t : {"Pera", "manzana", "Banana", "banana"}) l.AddItem(t);
  // The order ignores letter case, so the last "banana" equals "Banana" at 0 and goes in behind
  // it, at 1.
  EXPECT_EQ(l.NewIndex(), 1);  // after the equal one
  std::vector<std::string> items;
  for (int i = 0; i < l.ListCount(); ++i) items.push_back(l.List(i));
  EXPECT_EQ(items, (std::vector<std::string>{"Banana", "banana", "manzana", "Pera"}));
  l.AddItem("Uva", 0);  // an index wins over the order
  EXPECT_EQ(l.List(0), "Uva");
  EXPECT_EQ(l.NewIndex(), 0);

  l.ItemData(2, -2147483647L);
  EXPECT_EQ(l.ItemData(2), -2147483647L);
  EXPECT_EQ(l.ItemData(3), 0);
  // Replacing a text does not sort the list again: "Kiwi" stays at 1, ahead of "banana" at 2.
  l.List(1, "Kiwi");
  EXPECT_EQ(l.List(1), "Kiwi");
  EXPECT_EQ(l.List(5), "");  // out of range reads empty
  EXPECT_EQ(l.List(-1), "");

  // Each case holds a call that must fail and its error number. The list has five items, so
  // inserting is allowed up to index 5, but reading or selecting only up to 4.
  struct Caso {
    const char* que;
    std::function<void()> f;
    long numero;
  } casos[] = {
      {"AddItem past the end", [&] { l.AddItem("x", 6); }, 5},
      {"AddItem at -2", [&] { l.AddItem("x", -2); }, 5},
      {"List set out of range", [&] { l.List(5, "x"); }, 381},
      {"ItemData read out of range", [&] { (void)l.ItemData(5); }, 381},
      {"ItemData set at -1", [&] { l.ItemData(-1, 1); }, 381},
      {"RemoveItem out of range", [&] { l.RemoveItem(5); }, 381},
      {"ListIndex -2", [&] { l.ListIndex(-2); }, 380},
      {"ListIndex past the end", [&] { l.ListIndex(5); }, 380},
  };
  for (const auto& c : casos) EXPECT_EQ(NumeroError(c.f), c.numero) << c.que;
  // None of the refused calls added or removed an item.
  EXPECT_EQ(l.ListCount(), 5);

  f.clics = 0;
  l.ListIndex(-1);  // already none
  l.ListIndex(2);
  // Selecting the same item again raises no Click, so the count stays at 1; clearing the selection
  // further down is a change and makes it 2.
  l.ListIndex(2);
  EXPECT_EQ(f.clics, 1);
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(l.Text(), "banana");
  l.ListIndex(-1);
  EXPECT_EQ(f.clics, 2);
  EXPECT_EQ(l.ListIndex(), -1);
}

// A new form for each list, so items and click count start from nothing; the trace names the list
// when a shared check fails.
TEST(Listas, ComboBoxAndListBoxKeepTheirItemsByTheSameRules) {
  {
    FrmListas f;
    SCOPED_TRACE("ComboBox");
    MismasReglas(f, f.Cbo);
  }
  {
    FrmListas f;
    SCOPED_TRACE("ListBox");
    MismasReglas(f, f.Lst);
  }
}

}  // namespace
