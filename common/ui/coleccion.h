// Rules shared by the keyed, 1-based collections of the controls (panels, images, buttons, menus):
// the errors 35600/35601/35602 and the renumbering after an insert or a removal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/error.h"

namespace kes::ui::coleccion {

template <class T>
using Elementos = std::vector<std::unique_ptr<T>>;

// Where Add puts an element: an index outside 1..n+1 appends.
inline int PosicionDeAlta(int index, int n) { return index < 1 || index > n + 1 ? n + 1 : index; }

template <class T>
void ExigeClaveUnica(const Elementos<T>& v, const std::string& key) {
  if (key.empty()) return;
  for (auto& e : v)
    if (e->Key() == key) throw ErrorDe(err::KeyNotUnique);
}

template <class T>
T& PorIndice(const Elementos<T>& v, int index) {
  if (index < 1 || index > static_cast<int>(v.size())) throw ErrorDe(err::IndexOutOfBounds);
  return *v[static_cast<size_t>(index - 1)];
}

template <class T>
T& PorClave(const Elementos<T>& v, const std::string& key) {
  for (auto& e : v)
    if (e->Key() == key) return *e;
  throw ErrorDe(err::ElementNotFound);
}

// `numerar(element, index)` stores the new 1-based index (the caller has access to it).
template <class T, class F>
void Renumera(Elementos<T>& v, F numerar) {
  for (size_t k = 0; k < v.size(); ++k) numerar(*v[k], static_cast<int>(k) + 1);
}

template <class T, class F>
T& Inserta(Elementos<T>& v, int index, std::unique_ptr<T> e, F numerar) {
  T& r = *e;
  v.insert(v.begin() + (index - 1), std::move(e));
  Renumera(v, numerar);
  return r;
}

template <class T, class F>
void Quita(Elementos<T>& v, int index, F numerar) {
  PorIndice(v, index);
  v.erase(v.begin() + (index - 1));
  Renumera(v, numerar);
}

}  // namespace kes::ui::coleccion
