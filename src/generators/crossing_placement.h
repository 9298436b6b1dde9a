#pragma once
// Where the vertical description of a crossing goes: up to four text lines
// above the terrain or rising from the top of the profile table, pushed
// sideways clear of the neighbouring node texts and of the previous
// crossing's description, with the leader line from the crossing's symbol.
// One placement lives for one profile drawing; it carries what the earlier
// descriptions of that profile occupy.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "generators/profile_context.h"
#include "platform/db/dataset.h"

namespace generators {

// Whether a crossing's type is `name`: the computation writes some types in
// upper case ("ARMATURA", "BUDYNEK") where the forms write them in mixed
// case, and both mean the same.
bool IsCrossingType(std::string_view type, std::string_view name);

// The four description lines of a crossing record (OpisyPom) under the
// project's description bits (`Wersja`): lines 1 and 3 stand left of the
// leader line, 2 and 4 right of it.
std::array<std::string, 4> CrossingDescriptionLines(std::int32_t descriptionBits, db::Dataset& record);

// A crossing as its description reads it; Ys are drawing Ys.
struct CrossingDescription {
  std::array<std::string, 4> lines;
  std::string type;       // _Typ
  std::string kind;       // _Rodz
  std::string placement;  // Ozn1: "&" keeps the texts at the table, "^" puts them above the terrain
  bool level1 = false, level2 = false;  // RC1, RC2 texts given (which level was entered)
  bool offsetX = false, offsetY = false;  // RC3, RC4 texts given: _Dx, _Dy apply
  double dx = 0.0, dy = 0.0;  // _Dx, _Dy
  double userOffset = 0.0;    // _RC4, m
  double width = 0.0;         // _Dn, m
  double height = 0.0;        // _Dw, m
  double chainage = 0.0;      // Mb, m
  std::int32_t kindBit = 0;   // v: 1 sewer .. 256 fittings
  double x = 0.0, axisY = 0.0, bottomY = 0.0, groundY = 0.0, invertY = 0.0;
};

class CrossingDescriptionPlacement {
 public:
  // `spacing` 0 lets the first description start at the sheet's left edge.
  explicit CrossingDescriptionPlacement(double spacing);

  // Writes the texts, hands the description's X and the verdict ("NIE" when
  // it had to go behind the next node) to `tableValues`, then draws the
  // leader line. Moves the route cursor (TrasaPom) onto the right neighbour
  // node. A description that cannot be kept clear of the one before it is
  // written all the same and reported in the status hint.
  void Describe(const ProfileContext& ctx, const CrossingDescription& d,
                const std::function<void(double x, const std::string& verdict)>& tableValues);

 private:
  double upperX_, lowerX_, upperFloor_, lowerFloor_;
  double upperKnee_ = 9999999999.0;
  double lowerKnee_ = -9999999999.0;
  double upperLength_ = 0.0, previousUpperLength_ = 0.0;
  double lowerLength_ = 0.0, previousLowerLength_ = 0.0;
  double lastLeftNode_ = 0.0;
};

// The text shown when a description overlaps another because it could not
// be moved.
inline constexpr const char* kDescriptionsTooLarge =
    "Niektóre opisy są zbyt duże aby zastosować przesunięcie pionowe.";

}  // namespace generators
