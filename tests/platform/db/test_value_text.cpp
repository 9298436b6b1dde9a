// A value as messages and orderings read it: its kind and, for a float, every
// digit that tells it apart from its neighbours, so that two values that
// differ never read the same.

#include <cmath>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/db/value.h"

namespace {

using db::Value;

std::string textOf(const Value& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

TEST(ValueText, TellsKindAndEveryDigit) {
  const struct {
    Value value;
    const char* text;
  } cases[] = {
      {Value(), "empty"},
      {Value::integer(-3), "int -3"},
      {Value::number(0.1), "float 0.10000000000000001"},
      {Value::number(-0.0), "float -0"},
      {Value::number(1.0 / 3.0), "float 0.33333333333333331"},
      {Value::number(-std::numeric_limits<double>::infinity()), "float -inf"},
      {Value::text(""), "text \"\""},
      {Value::text("Łódź"), "text \"Łódź\""},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(c.value), c.text);
  // Neighbouring floats and a float beside the same integer read apart.
  EXPECT_NE(textOf(Value::number(0.1)), textOf(Value::number(std::nextafter(0.1, 1.0))));
  EXPECT_NE(textOf(Value::number(2)), textOf(Value::integer(2)));
  EXPECT_NE(textOf(Value::number(0.0)), textOf(Value::number(-0.0)));
}

}  // namespace
