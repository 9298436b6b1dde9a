#pragma once
// The list "OPISY PIONOWE" of the vertical descriptions of the current
// profile (`TFormOpisy`): its kind filter, the collision of a crossing with
// the pipe that paints the crossing's "Typ" cell red, the column that shows
// the project's description variant, and the places of its help callouts.

#include <array>
#include <string>
#include <string_view>

namespace db {
class Field;
}

namespace forms {

// `RGOpis`: "Całość", "Uzbrojenie", "Armatura".
enum class DescriptionFilter : int { All = 0, Utilities = 1, Fittings = 2 };

// The text filter of the descriptions table; empty (filtering off) for
// "Całość". The utilities take the road and ground descriptions with them,
// but not the crossings of kind "sk" or "ski".
std::string DescriptionFilterText(DescriptionFilter filter);

// What the record of a crossing and the profile carry for the collision
// test. `allowance` is the profile's "N22" / 1000, or the project's when the
// profile's is empty; `axisLevels` the project's "N13" read as an integer is
// above 0.
struct CrossingCollisionInput {
  double axis = 0;        // N78, the crossing's middle
  double height = 0;      // N86
  double pipeOuter = 0;   // N20
  double pipeLevel = 0;   // N22
  double allowance = 0;
  bool axisLevels = false;
};
// The crossing's top or bottom lies inside the band around the pipe, or the
// crossing spans the band.
bool CrossingCollides(const CrossingCollisionInput& in);

// Only the "Typ" cell of a crossing ("uzbr", "sk", "ski") is painted.
bool IsPaintedCrossing(std::string_view kind);

enum class TypeCellLook { Focused, FocusedInactive, Collision, Clear };
// Navy with white text where the grid's current cell is (gray while another
// window is active), red with yellow text for a collision, else yellow.
TypeCellLook TypeCellLookOf(bool focused, bool formActive, bool collides);

// The field the sixth column ("Opis1") shows for the project's "Wersja":
// the first, second or third variant text.
const char* DescriptionColumnField(long long projectWersja);

// What a field of the list shows, as the sheets show it: a number with the
// decimals of its display format (two for every number of the list),
// nothing for an empty one; a text with the program's marks drawn as the
// screen draws them (the diameter mark as "Ø").
std::string DescriptionListText(db::Field& field);

// The callout of the list itself: its target y `a` and the label's y, for
// a grid standing at `gridTop` with `records` rows in a form of that client
// height.
struct ListCallout {
  int targetY;
  int labelY;
};
ListCallout DescriptionsListCallout(int gridTop, int records, int clientHeight);

}  // namespace forms
