#pragma once
// What a typed number may be. The grids hand every typed text to the table
// field; texts that hold numbers (levels, slopes, drops, pipe sizes) are
// text fields the engine does not check, and a float field takes any value
// it can store. A rule refuses a text the field cannot mean, before it is
// assigned, with the engine's kind of error (ConversionError), which the
// application's exception handler shows in Polish; the field keeps its
// value.

#include <memory>
#include <string_view>

namespace db {
class HandlerChain;
}

namespace database {

class TDM;

enum class EntryKind {
  Level,      // an elevation in metres
  Distance,   // a chainage or a distance along the route
  LevelText,  // a level entry: "@", "$" or "#" and a number, or a number
  SlopeText,  // a slope in percent, or a run arrow "->" / "<-"
  DropText,   // a drop at a node: a reference word ("Dno", "Oś", "Strop", ...) or metres
  PipeSize,   // a pipe designation: a size in millimetres or metres, or a name
  LimitSlope, // a slope limit in percent, or "/" (the project's limit, or none)
  PlainNumber,// a number kept as text: nothing but the number
  CrossingSize, // a crossing's size in millimetres or metres, "z" in front for a casing
  Number,     // any other number a sheet edits
};

// Largest magnitude of a level and of a distance: what the profile table
// writes with two decimals in seven significant digits and the drawing can
// place (a level four digits before the point, a chainage five).
inline constexpr double kLevelLimit = 9999.99;
inline constexpr double kDistanceLimit = 99999.99;
inline constexpr double kSlopeLimitPercent = 1000.0;
inline constexpr double kDropLimit = 100.0;
inline constexpr double kPipeSizeLimit = 10.0;  // metres

// Throws ConversionError when `text` (not empty) cannot be meant as `kind`.
void CheckEntry(EntryKind kind, std::string_view text);

// Binds the rules to the fields of the main data module's tables that the
// sheets edit; the chain puts back what it found when destroyed.
std::unique_ptr<db::HandlerChain> BindEntryRules(TDM& dm);

}  // namespace database
