/*
 * Keeps values in order with optional text keys in two parallel vectors: one position in items_
 * and claves_ belongs to one element, so Add and Remove change both. Callers count from 1, the
 * vectors from 0. Keys match without regard to case; a bad index and an unknown or repeated key
 * throw numbered errors.
 */
#include "lookup/coleccion.h"

#include "common/error.h"
#include "common/utiles_comunes.h"

namespace kes {

namespace {
[[noreturn]] void FueraDeRango() { throw Error(9, "Subscript out of range"); }
[[noreturn]] void ArgumentoInvalido() { throw Error(5, "Invalid procedure call or argument"); }
}  // namespace

int Coleccion::Posicion(const std::string& Key) const {
  for (size_t i = 0; i < claves_.size(); ++i)
    if (claves_[i] && IgualSinCaso(*claves_[i], Key)) return static_cast<int>(i);
  return -1;
}

void Coleccion::Add(const Variant& Item, const std::string& Key) {
  if (!Key.empty() && Posicion(Key) >= 0)
    throw Error(457, "This key is already associated with an element of this collection");
  items_.push_back(Item);
  // Elements added without a key hold nullopt, which Posicion skips, so several can coexist.
  claves_.push_back(Key.empty() ? std::nullopt : std::optional<std::string>(Key));
}

const Variant& Coleccion::Item(int Index) const {
  if (Index < 1 || Index > Count()) FueraDeRango();
  return items_[static_cast<size_t>(Index - 1)];
}

const Variant& Coleccion::Item(const std::string& Key) const {
  int p = Posicion(Key);
  if (p < 0) ArgumentoInvalido();
  return items_[static_cast<size_t>(p)];
}

void Coleccion::Remove(int Index) {
  if (Index < 1 || Index > Count()) FueraDeRango();
  items_.erase(items_.begin() + (Index - 1));
  claves_.erase(claves_.begin() + (Index - 1));
}

void Coleccion::Remove(const std::string& Key) {
  int p = Posicion(Key);
  if (p < 0) ArgumentoInvalido();
  // Posicion counts from 0, so a key found at 0 is removed as index 1.
  Remove(p + 1);
}

}  // namespace kes
