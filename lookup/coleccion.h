#pragma once
// A VB Collection of values: items by 1-based position or by optional key (keys compared
// without regard to case). Callers hold it through a shared pointer: "Nothing" is a null
// pointer, and two holders of the same pointer see the same collection.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/variant.h"

namespace kes {

class Coleccion {
 public:
  // A repeated key raises error 457.
  void Add(const Variant& Item, const std::string& Key = "");
  int Count() const { return static_cast<int>(items_.size()); }
  // Out of range: error 9; unknown key: error 5.
  const Variant& Item(int Index) const;
  const Variant& Item(const std::string& Key) const;
  const Variant& operator()(int Index) const { return Item(Index); }
  const Variant& operator()(const std::string& Key) const { return Item(Key); }
  void Remove(int Index);
  void Remove(const std::string& Key);

  std::vector<Variant>::const_iterator begin() const { return items_.begin(); }
  std::vector<Variant>::const_iterator end() const { return items_.end(); }

 private:
  int Posicion(const std::string& Key) const;  // 0-based; -1 when missing
  std::vector<Variant> items_;
  std::vector<std::optional<std::string>> claves_;
};

using RefColeccion = std::shared_ptr<Coleccion>;
inline RefColeccion NuevaColeccion() { return std::make_shared<Coleccion>(); }

}  // namespace kes
