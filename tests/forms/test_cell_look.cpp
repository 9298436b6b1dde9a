/*
 * Checks the colour and text helpers of the cell look on plain values, with no painter involved.
 * The first test runs the palette and its text colours from one table, then the focus colour; the
 * second feeds single strings to ScreenText and compares the whole result.
 */
#include <gtest/gtest.h>

#include "forms/cell_look.h"

namespace forms {
namespace {

TEST(CellLook, PaletteAndTextColours) {
  struct Case {
    CellColor color;
    std::uint32_t rgb;
    CellColor text;
  };
  // Black text goes with Silver, White, Yellow, Lime and Red, white text with the other seven.
  const Case cases[] = {
      {CellColor::Silver, 0xC0C0C0, CellColor::Black}, {CellColor::White, 0xFFFFFF, CellColor::Black},
      {CellColor::Yellow, 0xFFFF00, CellColor::Black}, {CellColor::Lime, 0x00FF00, CellColor::Black},
      {CellColor::Navy, 0x000080, CellColor::White},   {CellColor::Gray, 0x808080, CellColor::White},
      {CellColor::Olive, 0x808000, CellColor::White},  {CellColor::Maroon, 0x800000, CellColor::White},
      {CellColor::Teal, 0x008080, CellColor::White},   {CellColor::Red, 0xFF0000, CellColor::Black},
      {CellColor::Green, 0x008000, CellColor::White},  {CellColor::Purple, 0x800080, CellColor::White},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellColorRgb(c.color), c.rgb);
    EXPECT_EQ(TextColorOn(c.color), c.text);
  }
  EXPECT_EQ(FocusColor(true), CellColor::Navy);
  EXPECT_EQ(FocusColor(false), CellColor::Gray);
}

// The drawing codes of the CAD fonts shown as the characters they draw.
TEST(ScreenText, DrawingCodesBecomeTheirCharacters) {
  EXPECT_EQ(ScreenText("\u00A40.3"), "\u00D80.3");
  EXPECT_EQ(ScreenText("DN200"), "DN200");
  EXPECT_EQ(ScreenText("%%c200, L=2.0m"), "\u00D8200, L=2.0m");
  // The letter after the two percent signs may be upper case: "%%C1" gives the same sign as "%%c1"
  // would.
  EXPECT_EQ(ScreenText("K45%%d %%p0.05 %%C1"), "K45\u00B0 \u00B10.05 \u00D81");
  // Percent signs with no code letter behind them stay as typed, also at the very end of the text.
  EXPECT_EQ(ScreenText("50% %%"), "50% %%");
  EXPECT_EQ(ScreenText("Żwir \u00A4"), "Żwir \u00D8");
  EXPECT_EQ(ScreenText(""), "");
}

}  // namespace
}  // namespace forms
