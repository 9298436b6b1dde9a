#include <gtest/gtest.h>

#include <type_traits>

#include "database/labels.h"
#include "database/number_text.h"
#include "database/text_tools.h"

using namespace database;

namespace {

struct StepCase {
  const char* label;
  const char* next;
  const char* previous;
};

TEST(NextLabel, StepsDigitsLettersAndSeparatedParts) {
  const StepCase cases[] = {
      {"PZ", "PZ1", "PZ-1"},
      {"12", "13", "11"},
      {"A0", "A1", "A-1"},
      {"S12", "S13", "S11"},
      {"S009", "S10", "S8"},          // the number is rewritten without zeros
      {"1b", "1c", "1a"},
      {"A12b", "A12c", "A12a"},
      {"A12bc", "A12bd", "A12bb"},
      {"A12bcd", "A12bd", "A12bb"},   // what follows c2 is dropped
      {"Z9z", "Z9{", "Z9y"},          // codes, not the alphabet
      {"A.9", "A.10", "A.8"},
      {"A/1.5", "A/16", "A/14"},      // "/" outranks "."; non-digits of the tail dropped
      {"1.a", "1.b", "1.`"},
      {"1.ab", "1.b", "1.`"},
      {"1.0", "1.1", "1./"},
      {"K/a5", "K/6", "K/4"},
      {"W-3", "W-4", "W-2"},
      {"W_3", "W_4", "W_2"},
      {"W,3", "W,4", "W,2"},
      {"a.b/c", "a.b/d", "a.b/b"},
      {"P.65536", "P.7", "P.5"},      // the tail is taken modulo 65536: 0, so its first code steps
      {"A.", "A.1", "A."},
      {"PZ1234567", "PZ1234568", "PZ1234566"},
      {"PZ12345678", "PZ1234568", "PZ1234566"},  // only 9 characters count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(NextLabel(c.label, LabelStep::Next), c.next);
    EXPECT_EQ(NextLabel(c.label, LabelStep::Previous), c.previous);
  }
}

TEST(NextLabel, StepsPolishLettersOnWindows1250Codes) {
  // ą is 0xB9 and ş 0xBA; Ł 0xA3 and ¤ 0xA4; ż 0xBF and Ŕ 0xC0.
  EXPECT_EQ(NextLabel("1ą", LabelStep::Next), "1ş");
  EXPECT_EQ(NextLabel("1Ł", LabelStep::Next), "1¤");
  EXPECT_EQ(NextLabel("1ż", LabelStep::Next), "1Ŕ");
  EXPECT_EQ(NextLabel("1Ŕ", LabelStep::Previous), "1ż");
  EXPECT_EQ(NextLabel("Ściek.ą", LabelStep::Next), "Ściek.ş");
  // Nine Windows-1250 characters, not nine UTF-8 bytes.
  EXPECT_EQ(NextLabel("ŁĄ1234567", LabelStep::Next), "ŁĄ1234568");
}

TEST(StepLabelPart, StepsThePartAfterTheLastSeparator) {
  EXPECT_EQ(StepLabelPart("1.2.9", '.', LabelStep::Next), "1.2.10");
  EXPECT_EQ(StepLabelPart("x-1", '-', LabelStep::Previous), "x-0");
  EXPECT_EQ(StepLabelPart("x-123456789", '-', LabelStep::Next), "x-" + std::to_string(12345678 % 65536 + 1));
}

TEST(StripLabelPrefix, DropsUpToFourLeadingCharacters) {
  const struct {
    const char* label;
    const char* expected;
  } cases[] = {{"PZ12", "12"}, {"12", "12"}, {"ABCDEF", "EF"}, {"S1", "1"}, {"ABCDE7", "E7"},
               {"Z.", ""},     {"Ł12", "12"}, {"", ""}, {"Z.5", ".5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(StripLabelPrefix(c.label), c.expected);
  }
}

TEST(LetterIndex, OnlyTheLatinLetters) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"Z", 25}, {"a", 0}, {"b12", 1}, {"ź", -1}, {"Ą", -1}, {"", -1}, {"1", -1}, {"[", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LetterIndex(c.text), c.expected);
  }
}

TEST(TextTools, FileNameNoExt) {
  EXPECT_EQ(FileNameNoExt("a.db"), "a");
  EXPECT_EQ(FileNameNoExt("/dane/PROJEKTY/Sieć wschód.db"), "Sieć wschód");
  EXPECT_EQ(FileNameNoExt("C:\\DANE\\x.db.db"), "x");
  EXPECT_EQ(FileNameNoExt("/a.b/plik"), "plik");
  EXPECT_EQ(FileNameNoExt("plik.db.bak"), "plik.db");
}

TEST(TextTools, SplitByChar) {
  const SplitParts p = SplitByChar("a;b;;c", ';');
  EXPECT_EQ(p[0], "a");
  EXPECT_EQ(p[1], "b");
  EXPECT_EQ(p[2], "");
  EXPECT_EQ(p[3], "c");
  for (std::size_t i = 4; i < p.size(); ++i) EXPECT_EQ(p[i], "");
  // After a separator the rest is cut to 50 characters (Windows-1250 ones).
  const std::string longRest = std::string(45, 'x') + "ąąąąąąąą";
  const SplitParts q = SplitByChar("h|" + longRest, '|');
  EXPECT_EQ(q[0], "h");
  EXPECT_EQ(q[1], std::string(45, 'x') + "ąąąąą");
}

TEST(TextTools, FillAndCopyIntArrays) {
  std::int32_t a[5] = {1, 2, 3, 4, 5};
  FillIntArray(a, 2, 9);
  EXPECT_EQ((std::vector<int>(a, a + 5)), (std::vector<int>{9, 9, 9, 4, 5}));
  FillIntArray(a, -1, 0);
  EXPECT_EQ(a[0], 9);
  FillIntArray(a, 10, 0);  // never past the array
  EXPECT_EQ((std::vector<int>(a, a + 5)), (std::vector<int>{0, 0, 0, 0, 0}));
  const std::int32_t src[3] = {7, 8, 9};
  CopyIntArray(a, 1, src);
  EXPECT_EQ((std::vector<int>(a, a + 5)), (std::vector<int>{7, 8, 0, 0, 0}));
  CopyIntArray(a, 4, src);  // the source has only 3
  EXPECT_EQ((std::vector<int>(a, a + 5)), (std::vector<int>{7, 8, 9, 0, 0}));
}

TEST(TextTools, ScrambledNames) {
  for (const char* name : {"PRZYWRACANIE", "Sieć", "x", ""}) {
    SCOPED_TRACE(name);
    auto bytes = ScrambleText(name);
    EXPECT_EQ(UnscrambleText(bytes), name);
    // The filler plays no part.
    if (bytes.size() > 8) {
      bytes.front() = 0xFF;
      bytes.back() = 0x13;
      EXPECT_EQ(UnscrambleText(bytes), name);
    }
  }
  const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(UnscrambleText(eight), "");
  // The characters come out in reverse order of the bytes: the stored bytes
  // of "AB" hold B first.
  const auto ab = ScrambleText("AB");
  const auto ba = ScrambleText("BA");
  EXPECT_NE(ab, ba);
}

}  // namespace
