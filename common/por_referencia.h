#pragma once
// PorRef<T>: an argument passed by reference that may be left out. Given a variable, the
// callee reads and writes the caller's variable; given a value (or its default), the callee
// works on a value of its own that lives as long as the call.
//
//   Money Convierte(PorRef<std::string> Moneda = "1");
//   std::string m = "2";
//   Convierte(m);     // m receives what the callee writes
//   Convierte();      // the callee writes into its own "1"
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

namespace kes {

template <class T>
class PorRef {
 public:
  // The caller's variable.
  PorRef(T& variable) : p_(&variable) {}
  // A value: held by the argument itself.
  template <class U>
    requires(std::constructible_from<T, U &&> && !std::same_as<std::remove_cvref_t<U>, PorRef>)
  PorRef(U&& valor) : propio_(std::in_place, std::forward<U>(valor)), p_(&*propio_) {}

  // A copy refers to the same variable (passing the argument on lets the next callee write
  // into it); it must not outlive the argument it was copied from.
  PorRef(const PorRef& o) : p_(o.p_) {}
  PorRef& operator=(const PorRef&) = delete;

  T& operator*() const { return *p_; }
  T* operator->() const { return p_; }
  PorRef& operator=(const T& valor) {
    *p_ = valor;
    return *this;
  }
  PorRef& operator=(T&& valor) {
    *p_ = std::move(valor);
    return *this;
  }

 private:
  std::optional<T> propio_;
  T* p_;
};

}  // namespace kes
