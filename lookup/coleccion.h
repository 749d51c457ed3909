#pragma once
// VB's Collection as the lookups pass it around: shared by reference, nullptr is Nothing.
#include <memory>
#include <string>
#include <vector>

namespace kes {

template <class T>
using Coleccion = std::shared_ptr<std::vector<T>>;

template <class T>
Coleccion<T> NuevaColeccion() {
  return std::make_shared<std::vector<T>>();
}

using ColeccionTextos = Coleccion<std::string>;

}  // namespace kes
