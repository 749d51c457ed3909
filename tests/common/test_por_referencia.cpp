// Optional by-reference arguments: the caller's variable, or a copy held by the argument.
#include <gtest/gtest.h>

#include <string>

#include "common/por_referencia.h"

using kes::PorRef;

namespace {

std::string Agrega(PorRef<std::string> texto = "base") {
  *texto += "+";
  PorRef<std::string> copia = texto;  // a copy refers to the same value
  *copia += "!";
  return *texto;
}

}  // namespace

TEST(PorRef, WritesTheCallersVariableOrItsOwnCopy) {
  std::string variable = "x";
  EXPECT_EQ(Agrega(variable), "x+!");
  EXPECT_EQ(variable, "x+!");
  EXPECT_EQ(Agrega(), "base+!");
  const std::string fija = "c";
  EXPECT_EQ(Agrega(fija), "c+!");  // a constant is never written
  EXPECT_EQ(fija, "c");
  EXPECT_EQ(Agrega(std::string("t")), "t+!");
}
