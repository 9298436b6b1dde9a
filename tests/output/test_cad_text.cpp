/*
 * Checks the text conversions around CAD output: PrepareCadText adapts a label to the chosen
 * format and version, the code page helpers turn Polish letters into ASCII or CP852, and
 * DecodePercentCodes turns percent codes back into marks. Each conversion is called directly on
 * short literals, and no state passes from one test to another.
 */
#include <gtest/gtest.h>

#include "output/cad_text.h"

using namespace output;

namespace {

GeneratorSettings settingsFor(DrawingFormat f, FormatVersion v) {
  GeneratorSettings s;
  s.format = f;
  s.version = v;
  return s;
}

}  // namespace

TEST(PrepareCadText, MarksBreaksAndSemicolonsPerFormat) {
  // Each text field is the expected result for the input quoted beside it.
  struct Case {
    DrawingFormat format;
    FormatVersion version;
    const char* diameter;  // "¤ 200"
    const char* degree;    // "45°"
    const char* broken;    // "ab\r\ncd;e"
  };
  // A CR LF pair becomes a single "||", not one per character. The semicolon turns into a space
  // everywhere except in Mst version A, which also keeps the degree sign.
  const Case cases[] = {
      {DrawingFormat::Scr1, FormatVersion::A, "%%C 200", "45%%D", "ab||cd e"},
      {DrawingFormat::Scr2, FormatVersion::B, "%%C 200", "45%%D", "ab||cd e"},
      {DrawingFormat::Scr3, FormatVersion::A, "%%C 200", "45%%D", "ab||cd e"},
      {DrawingFormat::Mst, FormatVersion::A, "Dw= 200", "45°", "ab||cd;e"},
      {DrawingFormat::Mst, FormatVersion::B, " 200", "45", "ab||cd e"},
      {DrawingFormat::Dxf, FormatVersion::A, "%%C 200", "45%%D", "ab||cd e"},
      {DrawingFormat::Dxf, FormatVersion::B, " 200", "45", "ab||cd e"},
      {DrawingFormat::Cdl, FormatVersion::A, " 200", "45", "ab||cd e"},
  };
  for (const auto& c : cases) {
    const auto s = settingsFor(c.format, c.version);
    SCOPED_TRACE(std::string(formatItemName(c.format)) + (c.version == FormatVersion::B ? " B" : " A"));
    EXPECT_EQ(PrepareCadText(s, "¤ 200", false), c.diameter);
    EXPECT_EQ(PrepareCadText(s, "45°", false), c.degree);
    EXPECT_EQ(PrepareCadText(s, "ab\r\ncd;e", false), c.broken);
  }
}

TEST(PrepareCadText, FoldingOfPolishLettersOnRequest) {
  const char* all = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
  for (auto f : {DrawingFormat::Scr1, DrawingFormat::Mst, DrawingFormat::Dxf, DrawingFormat::Cdl}) {
    const auto s = settingsFor(f, FormatVersion::A);
    EXPECT_EQ(PrepareCadText(s, all, true), "ACELNOSZZacelnoszz");
    EXPECT_EQ(PrepareCadText(s, "Łódź", false), "Łódź");
    EXPECT_EQ(PrepareCadText(s, "Łódź", true), "Lodz");
  }
}

TEST(PrepareCadText, TextEndsAtItsFirstNul) {
  const auto s = settingsFor(DrawingFormat::Scr1, FormatVersion::A);
  // The explicit length 5 carries the NUL into the view; built from the bare literal, the view
  // would already end at "ab" and the test would prove nothing.
  EXPECT_EQ(PrepareCadText(s, std::string_view("ab\0cd", 5), false), "ab");
}

TEST(CadCodePages, PolishLettersToAsciiAndCp852) {
  EXPECT_EQ(PolishCharToAscii(U'Ź'), U'Z');
  EXPECT_EQ(PolishCharToAscii(U'ż'), U'z');
  EXPECT_EQ(PolishCharToAscii(U'ü'), U'ü');
  EXPECT_EQ(PolishCharToAscii(U'¤'), U'¤');
  // Windows-1250 bytes of Ą..Ż, ą..ż against their code page 852 bytes.
  const unsigned char win[] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                               0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};
  const unsigned char dos[] = {0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD,
                               0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE};
  // The conversion must run only once per text: 0xB9 becomes 0xA5, and a second pass would take
  // that for another letter and give 0xA4.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(PolishCharToCP852(win[i]), dos[i]) << i;
  EXPECT_EQ(PolishCharToCP852(0xA4), 0xA4);  // the diameter mark stays
  EXPECT_EQ(PolishCharToCP852('a'), 'a');
  // The literal is split because a hex escape takes in every hex digit that follows, so the "d"
  // would become part of \xA2.
  EXPECT_EQ(ToCP852("Łódź"), "\x9D\xA2" "d\xAB");
  // The byte table has no terminating NUL, so the expected string takes its length from sizeof.
  EXPECT_EQ(ToCP852("ĄĆĘŁŃÓŚŹŻąćęłńóśźż"),
            std::string(reinterpret_cast<const char*>(dos), sizeof dos));
}

TEST(DecodePercentCodes, CodesBecomeMarksAndStrayPercentsAreDropped) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In "%%%D" the first percent is dropped as a stray and the remaining "%%D" still counts as a
  // code. An unknown code such as "%%x" loses its percents and keeps its letter.
  const Case cases[] = {
      {"%%c200", "¤200"}, {"%%C200", "¤200"}, {"10%", "10"},   {"%%%D", "°"},     {"45%%d", "45°"},
      {"%%Utytuł", "&tytuł"}, {"%%x", "x"},  {"a%b", "ab"},    {"%%", ""},        {"bez kodów", "bez kodów"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodePercentCodes(c.in), c.out) << c.in;
}
