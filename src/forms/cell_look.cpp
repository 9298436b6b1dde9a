#include "forms/cell_look.h"

namespace forms {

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

}  // namespace forms
