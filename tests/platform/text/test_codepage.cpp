#include <gtest/gtest.h>

#include "platform/text/codepage.h"
#include "platform/text/typed_characters.h"

using text::CodePage;

namespace {

struct Letter {
  const char* utf8;
  unsigned char win1250;
  unsigned char cp852;
};

// Every Polish letter, both cases, with its byte in each code page.
const Letter kPolish[] = {
    {"ą", 0xB9, 0xA5}, {"ć", 0xE6, 0x86}, {"ę", 0xEA, 0xA9}, {"ł", 0xB3, 0x88},
    {"ń", 0xF1, 0xE4}, {"ó", 0xF3, 0xA2}, {"ś", 0x9C, 0x98}, {"ź", 0x9F, 0xAB},
    {"ż", 0xBF, 0xBE}, {"Ą", 0xA5, 0xA4}, {"Ć", 0xC6, 0x8F}, {"Ę", 0xCA, 0xA8},
    {"Ł", 0xA3, 0x9D}, {"Ń", 0xD1, 0xE3}, {"Ó", 0xD3, 0xE0}, {"Ś", 0x8C, 0x97},
    {"Ź", 0x8F, 0x8D}, {"Ż", 0xAF, 0xBD},
};

TEST(CodePage, EveryPolishLetterBothWays) {
  for (const auto& l : kPolish) {
    SCOPED_TRACE(l.utf8);
    EXPECT_EQ(text::toCodePage(l.utf8, CodePage::Windows1250), std::string(1, char(l.win1250)));
    EXPECT_EQ(text::toCodePage(l.utf8, CodePage::Cp852), std::string(1, char(l.cp852)));
    EXPECT_EQ(text::fromCodePage(std::string(1, char(l.win1250)), CodePage::Windows1250), l.utf8);
    EXPECT_EQ(text::fromCodePage(std::string(1, char(l.cp852)), CodePage::Cp852), l.utf8);
  }
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks) {
  EXPECT_EQ(text::toWin1250("a€b"), "a\x80" "b");
  EXPECT_EQ(text::toWin1250("日本"), "??");
  EXPECT_EQ(text::toCodePage("€", CodePage::Cp852), "?");
  EXPECT_EQ(text::toWin1250("\xFF" "x"), "?x");  // malformed UTF-8
  EXPECT_EQ(text::toWin1250("\xC5"), "?");       // cut sequence at the end
}

TEST(CodePage, SpecialMarksOfDrawings) {
  EXPECT_EQ(text::toWin1250("¤"), "\xA4");  // diameter sign of the descriptions
  EXPECT_EQ(text::toWin1250("°"), "\xB0");
  EXPECT_EQ(text::toCodePage("°", CodePage::Cp852), "\xF8");
}

// What a user types: the three diameter signs become the code page's "¤";
// the first character the code page lacks is found, and nothing is found in
// a text whose every character has a code (the Polish letters, "€", "°").
TEST(CodePage, TypedDiameterSignsAndMissingCharacters) {
  struct Case {
    const char* typed;
    const char* prepared;
    char32_t missing;  // 0: none
  };
  for (const Case& c : {Case{"ø160", "\u00A4160", 0}, Case{"Ø200 i ⌀50", "\u00A4200 i \u00A450", 0},
                        Case{"żółć € 5°", "żółć € 5°", 0}, Case{"a→b≤c", "a→b≤c", U'→'},
                        Case{"rura 日本", "rura 日本", U'日'}, Case{"x\xC5", "x\xC5", 0xFFFD}}) {
    SCOPED_TRACE(c.typed);
    const std::string prepared = text::withProgramDiameterSign(c.typed);
    EXPECT_EQ(prepared, c.prepared);
    const std::optional<char32_t> missing = text::firstCharacterMissingFromWin1250(prepared);
    EXPECT_EQ(missing.value_or(0), c.missing);
    // What has a code for every character survives the file unchanged.
    if (!missing) {
      EXPECT_EQ(text::fromWin1250(text::toWin1250(prepared)), prepared);
    }
  }
}

TEST(CodePage, EveryWin1250ByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    const std::string raw(1, char(b));
    EXPECT_EQ(text::toWin1250(text::fromWin1250(raw)), raw) << b;
  }
}

// A stored text is compared with the text it should read as where it lies:
// every byte, and texts long enough to be taken eight plain bytes at a time,
// with a difference in and after such a run.
TEST(CodePage, AStoredTextIsComparedWithWhatItReadsAs) {
  for (int b = 1; b < 256; ++b) {
    const std::string raw(1, char(b));
    EXPECT_TRUE(text::readsAsWin1250(raw, text::fromWin1250(raw))) << b;
    EXPECT_FALSE(text::readsAsWin1250(raw, "x" + text::fromWin1250(raw))) << b;
  }
  const std::string stored = "Studnia rewizyjna \xB3\xB9" "cz\xB9" "ca nr 12345678";  // "... łącząca ..."
  struct Case {
    const char* utf8;
    bool same;
  };
  const Case cases[] = {
      {"Studnia rewizyjna łącząca nr 12345678", true},
      {"Studnia rewizyjna łącząca nr 1234567", false},    // shorter
      {"Studnia rewizyjna łącząca nr 123456789", false},  // longer
      {"Studnia rewizyjna łączaca nr 12345678", false},   // another letter after a Polish one
      {"Studnia rewizyjnA łącząca nr 12345678", false},   // another letter in a plain run
      {"Studnia rewizyjna \xB3\xB9" "cz\xB9" "ca nr 12345678", false},  // the stored bytes themselves
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(text::readsAsWin1250(stored, c.utf8), c.same) << c.utf8;
  EXPECT_TRUE(text::readsAsWin1250("", ""));
}

TEST(CodePage, LengthAndTruncationCountCharacters) {
  EXPECT_EQ(text::win1250Length("Równoprzelotowy"), 15u);
  EXPECT_EQ(text::truncateWin1250("Równoprzelotowy", 15), "Równoprzelotowy");
  EXPECT_EQ(text::truncateWin1250("Źdźbło", 3), "Źdź");
  EXPECT_EQ(text::truncateWin1250("abc", 0), "");
}

TEST(CodePage, PolishCaseMapping) {
  EXPECT_EQ(text::upperWin1250("ąćęłńóśźż abc"), "ĄĆĘŁŃÓŚŹŻ ABC");
  EXPECT_EQ(text::lowerWin1250("ĄĆĘŁŃÓŚŹŻ ABC"), "ąćęłńóśźż abc");
  EXPECT_EQ(text::upperWin1250("÷×ß"), "÷×ß");
  // The bytes beside the letters stay as they are.
  EXPECT_EQ(text::upperWin1250("@AZ[`az{~09 Żak"), "@AZ[`AZ{~09 ŻAK");
  EXPECT_EQ(text::lowerWin1250("@AZ[`az{~09 Żak"), "@az[`az{~09 żak");
  EXPECT_EQ(text::upperWin1250Byte('`'), '`');
  EXPECT_EQ(text::upperWin1250Byte('{'), '{');
  EXPECT_EQ(text::lowerWin1250Byte('@'), '@');
  EXPECT_EQ(text::lowerWin1250Byte('['), '[');
  EXPECT_EQ(text::lowerWin1250Byte(0x8A), 0x9A);  // Š
  EXPECT_EQ(text::upperWin1250Byte(0xB9), 0xA5);  // ą
  EXPECT_EQ(text::upperAscii("ąbc"), "ąBC");
}

}  // namespace
