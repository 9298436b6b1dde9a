/*
 * Checks that character positions start at 0 and count a Polish letter once, however many bytes it
 * takes in the source.
 */
#include <gtest/gtest.h>

#include "computation/win1250_chars.h"

namespace computation {
namespace {

TEST(Win1250Chars, PositionsCountCharacters) {
  EXPECT_EQ(midChars("złączka", 3, 4), "czka");
  EXPECT_EQ(midChars("zł", 1), "ł");
  EXPECT_EQ(midChars("ab", 5, 2), "");
  EXPECT_TRUE(hasAt("ŻÓŁW", 1, "ÓŁ"));
  // A part running past the end does not match.
  EXPECT_FALSE(hasAt("ab", 1, "bc"));
  EXPECT_FALSE(hasAt("a", 0, "ab"));
  EXPECT_EQ(charCount("ąę"), 2u);
  EXPECT_EQ(charCount(""), 0u);
}

}  // namespace
}  // namespace computation
