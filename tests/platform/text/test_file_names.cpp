/*
 * Runs a table of names through IsBareFileName, expecting refusal of separators, double dots,
 * control characters, quotes and semicolons.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/file_names.h"

namespace {

struct NameCase {
  // A std::string, not a char pointer, so that the five bytes of "ZAS\0A" reach the check whole; a
  // pointer would end at "ZAS".
  std::string name;
  bool bare;
};

TEST(BareFileName, OnlyPlainBaseNamesPass) {
  const NameCase cases[] = {
      {"ZASUWA", true},           {"hydrant_80", true},       {"Studnia \xb3\xb9ka", true},  // Win-1250 letters
      {"", false},                {".", false},               {"..", false},
      {"../ZASUWA", false},       {"a..b", false},            {"BLOKI/ZASUWA", false},
      {"BLOKI\\ZASUWA", false},   {"/etc/passwd", false},     {"C:ZASUWA", false},
      {"ZAS\nUWA", false},        {"ZAS\tUWA", false},        {"ZAS\"UWA", false},
      {"ZAS;UWA", false},         {std::string("ZAS\0A", 5), false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(text::IsBareFileName(c.name), c.bare) << '"' << c.name << '"';
}

}  // namespace
