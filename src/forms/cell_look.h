#pragma once
// How one grid cell of a data-entry form is painted, decided without Qt:
// every form's painter (route, segments, objects, network, geology) returns a
// CellLook for the cell it owns, and one renderer of the forms' UI library
// draws it. Keeping the decision here lets the colour rules be tested on
// records alone, and keeps the drawing of a hatched automatic value in one
// place for every grid.

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// The forms' palette.
enum class CellColor : std::uint8_t {
  Silver,  // not applicable, read-only side grid, computed value's text box
  White,   // editable cell, background under a hatched automatic value
  Yellow,  // read-only value or value taken from elsewhere
  Lime,    // terrain-point cell
  Navy,    // focused cell while the form is the active window
  Gray,    // focused cell while another window is active; side-grid text
  Olive,   // automatic value from a catalogue or repeated from another record
  Maroon,  // automatic dimension value of a node
  Teal,    // automatic value of the alternative description variant
  Black,   // hatch of a terrain point's automatic value; normal text
  Red,     // collision or level mark of an object
  Green,   // text of a generated crossing of a protective pipe
  Purple,  // text of a generated crossing
};

// 0xRRGGBB of a palette colour.
std::uint32_t CellColorRgb(CellColor color);

// The colour of a focused cell: navy while the form is the active window,
// gray otherwise.
inline CellColor FocusColor(bool formActive) { return formActive ? CellColor::Navy : CellColor::Gray; }

// White text on the dark colours, black on the light ones.
CellColor TextColorOn(CellColor background);

// Where the text goes in the cell (x measured from the cell's left edge; all
// texts start 1 pixel below the top).
enum class TextPlacement : std::uint8_t {
  Right5,   // ends 5 pixels before the right edge
  Right2,   // ends 2 pixels before the right edge
  Right1,   // ends 1 pixel before the right edge
  Left5,    // starts at left + 5 (descriptions)
  Left2,    // starts at left + 2 (short codes)
  Centred,  // left + half of (width - text width), rounded
  CentredPlusOne,  // left + half of (width - text width + 1), rounded
  RightAtAnchor,    // ends `anchor` pixels right of the left edge
  CentredInAnchor,  // centred in the first `anchor` pixels of the cell
};

enum class HatchStyle : std::uint8_t {
  BackwardDiagonal,
  Crossed,  // crossed diagonals: an automatic value under a level mark
};

struct CellLook {
  // False: the painter leaves the cell as the grid drew it (its own text on
  // its own colours); the rest of the look is then ignored.
  bool ownDrawing = true;
  CellColor background = CellColor::White;
  // An automatic value: the cell is filled with `background`, then hatched
  // (backward diagonal) in `hatch`, and the text is drawn on a box of
  // `textBox`.
  bool hatched = false;
  HatchStyle hatchStyle = HatchStyle::BackwardDiagonal;
  CellColor hatch = CellColor::Silver;
  CellColor textBox = CellColor::Silver;
  CellColor font = CellColor::Black;
  bool bold = false;
  // Empty for a cell that shows no text (not applicable, or an automatic
  // value while automatic values are hidden).
  std::string text;
  TextPlacement placement = TextPlacement::Right5;
  // Pixels from the cell's left edge for the anchored placements.
  int anchor = 0;
};

// The look of a not-applicable cell: silver, no text.
inline CellLook NotApplicableLook() {
  CellLook look;
  look.background = CellColor::Silver;
  return look;
}

// The look of an automatic value (an empty entered field): white under the
// hatch, hatch and text box in the column's automatic-value colour (olive,
// maroon, teal where the column's rule says so, else silver). A focused cell
// takes the focus colour for its hatch and text box while automatic values
// are shown, and for its background while they are hidden, when the text is
// left out.
CellLook AutomaticValueLook(CellColor valueColor, bool focused, bool formActive, bool showAutoValues,
                            std::string text, TextPlacement placement);

// The x of a text of `textWidth` pixels in a cell starting at `left`,
// `width` pixels wide (`anchor`: the look's anchor for the anchored
// placements); every text's top is `top + kCellTextTop`.
inline constexpr int kCellTextTop = 1;
int CellTextX(TextPlacement placement, int left, int width, int textWidth, int anchor = 0);
// The widest text that `placement` keeps inside a cell `width` pixels wide:
// from the cell's left edge, or its left margin, to where the text ends.
int TextRoom(TextPlacement placement, int width, int anchor = 0);

// The look that keeps the grid's own drawing.
// A description text as the screen shows it: the drawing codes of the CAD
// fonts ("¤" of the code page and "%%c" for the diameter sign, "%%d" for the
// degree, "%%p" for plus-minus) become the characters they draw.
std::string ScreenText(std::string_view text);

inline CellLook GridDrawingLook() {
  CellLook look;
  look.ownDrawing = false;
  return look;
}

}  // namespace forms
