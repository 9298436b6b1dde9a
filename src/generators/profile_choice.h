#pragma once
// Which profiles a profile drawing shows and where each one goes on the
// sheets: the explicit profile list of the project, the information texts
// of the choice, and the placement rules of the sheet grid (rows of
// profiles, rows per sheet, sheets stacked downwards).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace generators {

// The explicit profile list ("3, 1-5, 7.2"): at most 20 entries; later
// entries are ignored.
inline constexpr int kExplicitListEntries = 20;
using ExplicitProfileList = std::array<std::string, kExplicitListEntries>;
ExplicitProfileList SplitExplicitProfileList(std::string_view text);

// The two bounds of an entry, split at its first "-" (one profile: both the
// same). An empty lower bound is "1", an empty upper bound the number of
// profiles of the project.
struct ListEntryBounds {
  std::string lower;
  std::string upper;
};
ListEntryBounds BoundsOfEntry(std::string_view entry, std::int32_t profileCount);

// A profile key in the order profiles are sorted.
struct ProfileKeyTriple {
  std::int32_t kolektor = 0, profil = 0, trasa = 0;
  auto tuple() const { return std::tie(kolektor, profil, trasa); }
  friend bool operator<(const ProfileKeyTriple& a, const ProfileKeyTriple& b) { return a.tuple() < b.tuple(); }
  friend bool operator==(const ProfileKeyTriple& a, const ProfileKeyTriple& b) { return a.tuple() == b.tuple(); }
};

// The information text of a list: "brak wskazania profili" when its first
// entry is empty; "Profil: 3" or "Profile: 1-5" for one entry, "Profile: "
// with the non-empty entries joined by ", " for more.
inline constexpr std::string_view kNoProfilesChosen = "brak wskazania profili";
std::string ExplicitListInformation(const ExplicitProfileList& entries);

// The information text of the branches of the current profile: `count`
// branches (or connections, when the current profile is a branch itself).
std::string BranchInformation(std::int32_t count, bool currentIsCollectorLine, std::string_view label);

// Metres of chainage per drawing unit of a profile with its own scale `rn3`
// (empty, 0 or negative: none) at the project's factor `scaleFactor`.
double ProfileDrawingFactorX(std::optional<double> rn3, double scaleFactor);

// The sheet grid: `perRow` profiles form a row (0 = one unbroken row),
// `rowsPerSheet` rows a sheet of height `sheetHeight`; rows run downwards.
struct SheetGrid {
  std::int32_t perRow = 0;
  std::int32_t rowsPerSheet = 1;
  double sheetHeight = 0.0;
};

// Y of the comparison-level line (the top of the table) of the row of the
// ordinal-th profile.
double RowComparisonLevelY(const SheetGrid& grid, std::int32_t ordinal);

// The sheet filled by the ordinal-th profile is full.
bool SheetFull(const SheetGrid& grid, std::int32_t ordinal);

// Y of the comparison-level line of the last row of the sheet holding the
// ordinal-th profile, so that a partly filled last sheet is framed as a
// full one.
double LastRowOfSheetComparisonLevelY(const SheetGrid& grid, std::int32_t ordinal);

}  // namespace generators
