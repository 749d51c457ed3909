// The value collection: positions, keys without regard to case, VB's errors.
#include <gtest/gtest.h>

#include <functional>

#include "common/error.h"
#include "lookup/coleccion.h"

using namespace kes;

namespace {

// Gives 0 when nothing is thrown; exceptions other than Error pass through to the test.
long NumeroDeError(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number;
  }
  return 0;
}

TEST(Coleccion, ItemsByPositionAndKey) {
  RefColeccion c = NuevaColeccion();
  c->Add("uno");
  c->Add(2, "Dos");
  c->Add(Variant(""), "tres");
  ASSERT_EQ(c->Count(), 3);
  EXPECT_EQ(c->Item(1).ToText(), "uno");
  EXPECT_EQ((*c)("DOS").ToLong(), 2);
  EXPECT_EQ((*c)(3).ToText(), "");
  // Removing the second item moves the third to position 2, while its key still finds it.
  c->Remove("dos");
  EXPECT_EQ(c->Count(), 2);
  EXPECT_EQ(c->Item(2).ToText(), "");
  EXPECT_EQ(c->Item("TRES").ToText(), "");
  c->Remove(1);
  EXPECT_EQ(c->Item(1).ToText(), "");
  c->Add("otra", "Dos");  // the removed key is free again
  EXPECT_EQ(c->Item("dos").ToText(), "otra");
}

TEST(Coleccion, Errors) {
  Coleccion c;
  c.Add("a", "k");
  c.Add("b");
  // "K" collides with the existing "k" because keys ignore case.
  EXPECT_EQ(NumeroDeError([&] { c.Add("c", "K"); }), 457);
  EXPECT_EQ(NumeroDeError([&] { c.Item(0); }), 9);
  // With two items, 3 is the first position past the end.
  EXPECT_EQ(NumeroDeError([&] { c.Item(3); }), 9);
  EXPECT_EQ(NumeroDeError([&] { c.Item("x"); }), 5);
  EXPECT_EQ(NumeroDeError([&] { c.Remove(3); }), 9);
  EXPECT_EQ(NumeroDeError([&] { c.Remove("x"); }), 5);
  // The refused Add and the failed removals must leave both items in place.
  EXPECT_EQ(c.Count(), 2);
}

}  // namespace
