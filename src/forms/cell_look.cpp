/*
 * Works out how a grid cell looks and where its text goes, without drawing anything.
 * AutomaticValueLook fills a CellLook with colours and text and takes the font colour from
 * TextColorOn; CellTextX and TextRoom turn a TextPlacement into a start position and a usable
 * width. These two must agree on the margins, so a new placement needs a case in both. ScreenText
 * replaces drawing codes by the characters to show.
 */
#include "forms/cell_look.h"

#include <cmath>
#include <utility>

namespace forms {

// Values are 0xRRGGBB with red in the high byte; a Windows COLORREF has red in the low byte, so it
// needs the bytes swapped.
std::uint32_t CellColorRgb(CellColor color) {
  switch (color) {
    case CellColor::Silver: return 0xC0C0C0;
    case CellColor::White: return 0xFFFFFF;
    case CellColor::Yellow: return 0xFFFF00;
    case CellColor::Lime: return 0x00FF00;
    case CellColor::Navy: return 0x000080;
    case CellColor::Gray: return 0x808080;
    case CellColor::Olive: return 0x808000;
    case CellColor::Maroon: return 0x800000;
    case CellColor::Teal: return 0x008080;
    case CellColor::Black: return 0x000000;
    case CellColor::Red: return 0xFF0000;
    case CellColor::Green: return 0x008000;
    case CellColor::Purple: return 0x800080;
  }
  return 0x000000;
}

// Dark backgrounds are listed and all others get black text, so a new dark colour has to be added
// here to stay readable.
CellColor TextColorOn(CellColor background) {
  switch (background) {
    case CellColor::Olive:
    case CellColor::Maroon:
    case CellColor::Teal:
    case CellColor::Navy:
    case CellColor::Gray:
    case CellColor::Black:
    case CellColor::Green:
    case CellColor::Purple:
      return CellColor::White;
    default:
      return CellColor::Black;
  }
}

// Focus shows in a different place by mode: with automatic values shown it colours the hatch over
// a white background, without them it colours the background and the hatch keeps valueColor. The
// text box takes the focus colour in both modes.
CellLook AutomaticValueLook(CellColor valueColor, bool focused, bool formActive, bool showAutoValues,
                            std::string text, TextPlacement placement) {
  CellLook look;
  look.hatched = true;
  look.placement = placement;
  const CellColor focus = FocusColor(formActive);
  look.background = focused && !showAutoValues ? focus : CellColor::White;
  look.hatch = focused && showAutoValues ? focus : valueColor;
  look.textBox = focused ? focus : valueColor;
  // Must follow the line above, since the font is chosen for the final colour of the text box.
  look.font = TextColorOn(look.textBox);
  if (showAutoValues) look.text = std::move(text);
  return look;
}

// With left 100, width 50 and a text of 21, Right5 gives 124, Centred gives 114 (14.5 rounds to
// 14) and CentredPlusOne gives 115. A text wider than the cell can start left of it.
int CellTextX(TextPlacement placement, int left, int width, int textWidth, int anchor) {
  switch (placement) {
    case TextPlacement::Right5: return left + width - textWidth - 5;
    case TextPlacement::Right2: return left + width - textWidth - 2;
    case TextPlacement::Right1: return left + width - textWidth - 1;
    case TextPlacement::Left5: return left + 5;
    case TextPlacement::Left2: return left + 2;
    // Halves go to the even neighbour, as every rounding of the program.
    case TextPlacement::Centred:
      return left + static_cast<int>(std::nearbyint((width - textWidth) / 2.0));
    case TextPlacement::CentredPlusOne:
      return left + static_cast<int>(std::nearbyint((width - textWidth + 1) / 2.0));
    case TextPlacement::RightAtAnchor: return left + anchor - textWidth;
    case TextPlacement::CentredInAnchor:
      return left + static_cast<int>(std::nearbyint((anchor - textWidth) / 2.0));
  }
  return left;
}

// The margin is taken off once, on the side the text is aligned to. A width below the margin gives
// a negative result.
int TextRoom(TextPlacement placement, int width, int anchor) {
  switch (placement) {
    case TextPlacement::Right5:
    case TextPlacement::Left5: return width - 5;
    case TextPlacement::Right2:
    case TextPlacement::Left2: return width - 2;
    case TextPlacement::Right1: return width - 1;
    case TextPlacement::Centred:
    case TextPlacement::CentredPlusOne: return width;
    case TextPlacement::RightAtAnchor:
    case TextPlacement::CentredInAnchor: return anchor;
  }
  return width;
}

std::string ScreenText(std::string_view text) {
  // Both letter cases are listed because the comparison is exact.
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"\u00A4", "\u00D8"}, {"%%c", "\u00D8"}, {"%%C", "\u00D8"}, {"%%d", "\u00B0"},
      {"%%D", "\u00B0"},     {"%%p", "\u00B1"}, {"%%P", "\u00B1"},
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [code, shown] : kCodes) {
      if (text.substr(i, code.size()) == code) {
        out += shown;
        i += code.size();
        replaced = true;
        break;
      }
    }
    // Unmatched text is copied byte by byte, which leaves other UTF-8 characters intact. "%%%c"
    // first passes one "%" through and then matches "%%c".
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace forms
