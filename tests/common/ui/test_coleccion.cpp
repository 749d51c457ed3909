/*
 * Checks the helpers behind keyed, ordered collections: placing, finding, renumbering and removing
 * elements. Alta chains the steps of an insertion, and Orden turns the result into one string of
 * keys and numbers for comparison. Indices count from 1, and the stored number must match the
 * position after every change.
 */
#include "common/ui/coleccion.h"

#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

namespace {

using namespace kes::ui;
using kes::test::NumeroError;

struct Elem {
  std::string key_;
  int index_ = 0;
  const std::string& Key() const { return key_; }
};

void Numerar(Elem& e, int i) { e.index_ = i; }

std::string Orden(const coleccion::Elementos<Elem>& v) {
  std::string s;
  for (auto& e : v) s += e->key_ + std::to_string(e->index_) + " ";
  return s;
}

// Position and key are checked before the insertion, so an error leaves the collection as it was.
void Alta(coleccion::Elementos<Elem>& v, int index, const std::string& key) {
  index = coleccion::PosicionDeAlta(index, static_cast<int>(v.size()));
  coleccion::ExigeClaveUnica(v, key);
  coleccion::Inserta(v, index, std::make_unique<Elem>(Elem{key}), Numerar);
}

TEST(Coleccion, AddPlacesByIndexAppendsOutOfRangeAndRenumbers) {
  coleccion::Elementos<Elem> v;
  Alta(v, -1, "a");
  Alta(v, 0, "b");
  Alta(v, 1, "c");   // front
  Alta(v, 9, "d");   // beyond the end appends
  Alta(v, 3, "");    // keys may be empty, and repeat empty
  Alta(v, 3, "");
  // c went in front, d to the end, and both empty keys to position 3, which pushed b to 5. An
  // empty key prints only its number.
  EXPECT_EQ(Orden(v), "c1 a2 3 4 b5 d6 ");
  coleccion::Quita(v, 1, Numerar);
  EXPECT_EQ(Orden(v), "a1 2 3 b4 d5 ");
  EXPECT_EQ(&coleccion::PorClave(v, "b"), &coleccion::PorIndice(v, 4));
}

TEST(Coleccion, ErrorsOfIndexKeyAndDuplicateLeaveTheCollectionUnchanged) {
  coleccion::Elementos<Elem> v;
  Alta(v, -1, "a");
  Alta(v, -1, "b");
  EXPECT_EQ(NumeroError([&] { Alta(v, 1, "a"); }), 35602);
  EXPECT_EQ(NumeroError([&] { coleccion::PorIndice(v, 0); }), 35600);
  EXPECT_EQ(NumeroError([&] { coleccion::PorIndice(v, 3); }), 35600);
  EXPECT_EQ(NumeroError([&] { coleccion::PorClave(v, "z"); }), 35601);
  // Position 3 is one past the end. Adding there would append, but removing must fail.
  EXPECT_EQ(NumeroError([&] { coleccion::Quita(v, 3, Numerar); }), 35600);
  EXPECT_EQ(Orden(v), "a1 b2 ");
}

}  // namespace
