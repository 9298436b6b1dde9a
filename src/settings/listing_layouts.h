#pragma once
// The catalogue of the listings ("zestawienia") of the project data: which
// listings each group has, the work cursor each one reads, its title, its
// columns (caption, source field, width in characters) and the text of every
// cell under the three values modes. The page writer (printer and CAD file)
// and the text-file writer ask here for a layout and, record by record, for
// the cell texts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/drawing_config.h"

namespace db {
class Dataset;
}
namespace database {
class TDP;
}

namespace settings {

// The listing groups: 0 the network structure (profiles), 1 the route, 2 the
// segments, 3 the objects on the route. 4 to 6 have no listings; 8 is run
// while the vertical descriptions list is open and has none either.
inline constexpr int kListingGroupProfiles = 0;
inline constexpr int kListingGroupRoute = 1;
inline constexpr int kListingGroupSegments = 2;
inline constexpr int kListingGroupObjects = 3;
inline constexpr int kListingGroupDescriptions = 8;
inline constexpr int kListingGroupCount = 9;
// The sub-kind bits of a group, in the order the runs ask for them.
inline constexpr std::array<std::uint32_t, 5> kListingBits = {0x1, 0x2, 0x4, 0x8, 0x10};

enum class ListingOutputKind : int { Printer = 0, CadFile = 1, TextFile = 2 };
// Only printing cuts long descriptions.
enum class CellPurpose { Printing, Saving };
// "Wartości": 0 "bezwzględne", 1 "ekranowe", 2 "użytkownika".
enum class ValuesMode : int { Computed = 0, Screen = 1, User = 2 };

// One mask of sub-kind bits per group for one run.
struct ListingMasks {
  std::array<std::uint32_t, kListingGroupCount> group{};
  std::uint32_t of(int g) const {
    return g >= 0 && g < kListingGroupCount ? group[static_cast<std::size_t>(g)] : 0u;
  }
};

// How a column's cell text is made from the record (see FormatListingCell).
enum class CellRule : std::uint8_t {
  Text,            // the field's stored value
  TextCut10,       // the text, cut to its first 10 characters
  Dec2,            // 2 decimals
  ProfileLabel,    // collector[.profile[.route]]
  Entered,         // E(f)
  Typed,           // T(t, c)
  TextOrComputed,  // X(t, c)
  ProjectDefault,  // P(f)
  Description,     // D(f; a, b, c; L)
  AutoDescription, // the automatic text of the variant in every mode, cut at L
  Scale,           // "Skala"
  ProfileKind,     // "obl."
  Strength,        // "Str."
  NodeWidth,       // "Szer" of the route nodes
  Coordinate,      // "X" (field 15) or "Y" (16), exchanged with geodetic axes
  SegmentStart,    // N8 - N12, 2 decimals
  SegmentName,     // N46 "-" N11
  SegmentSize,     // "Dn" of the segments
  SegmentSlope,    // "Spadek"
};

struct ListingColumn {
  std::string caption;
  int field = 0;  // N<field> of the cursor's record
  int width = 0;  // characters
  CellRule rule = CellRule::Text;
  // The computed field of T and X; the three automatic fields of D.
  int computed = 0;
  std::array<int, 3> variants{};
  int cut = 0;  // printing: longer texts become their first `cut` characters and "..."
};

inline constexpr int kListingColumnsMax = 37;

struct ListingLayout {
  std::string title;
  db::Dataset* cursor = nullptr;
  std::vector<ListingColumn> columns;
  int group = -1;
  std::uint32_t bit = 0;
  bool oneLine = false;
  // The first record (the first node) has no incoming segment: only the end
  // level, the size and the plain description are shown.
  bool firstRowHasNoSegment = false;
};

// The work cursors the listings read, already narrowed to the run's range
// by the caller: the project record (ProjektyPom), the profiles
// (ProfilePom), the route nodes (TrasaPom), the trench segments (WykopyPom)
// and the objects (ObiektyPom).
struct ListingSources {
  db::Dataset& project;
  db::Dataset& profiles;
  db::Dataset& nodes;
  db::Dataset& trenches;
  db::Dataset& objects;
};
ListingSources ListingSourcesOf(database::TDP& dp);

// What the cell texts read besides the records.
struct ListingCellSettings {
  ValuesMode mode = ValuesMode::Computed;
  // The main window's "Wsp. geodezyjne": "X" and "Y" read N16 and N15.
  bool geodeticAxes = false;
  // The drawing option words and values (word 14, value 25).
  const database::OptionFlagTable* optionFlags = nullptr;
  const database::OptionValueTable* optionValues = nullptr;
};

// The layout of (group, bit) for the run: false when the group has no
// listing for the bit or the bit is not in the group's mask. The text file
// with "wszystkie pola w jednej linii" gets the one-line listing of groups
// 0 to 2 whatever the bit and the mask. For group 3 the objects cursor's
// filter is set.
bool BuildListingLayout(int group, std::uint32_t bit, const ListingMasks& masks, ListingOutputKind output,
                        bool oneLineSwitch, ListingSources& sources, ListingLayout& layout);

struct ListingCell {
  std::string text;
  int width = 0;
};

// The cells of the source cursor's current record, in column order.
// `ordinal` is the 1-based number of the record within the listing.
std::vector<ListingCell> FormatListingCell(CellPurpose purpose, int ordinal, const ListingLayout& layout,
                                           ListingSources& sources, const ListingCellSettings& settings);

// Captions of the values modes: "Wartości ekranowe", ... .
std::string ValuesModeText(ValuesMode mode);

}  // namespace settings
