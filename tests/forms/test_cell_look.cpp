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

}  // namespace
}  // namespace forms
