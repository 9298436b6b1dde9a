#pragma once
// The sheets of the segments form: which records each shows (its filter on
// the segment table and the work cursor), their page numbers, the jumps of
// the description edits and of Ctrl+arrow between sheets, the route form
// kept on the segment's start node, and the texts of the help overlay.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/segment_cells.h"

namespace db {
class Dataset;
}
namespace database {
class TDP;
}

namespace forms {

inline constexpr int kSegmentsSheetKind = 4;

// Page number of the sheet (12, 13, 14).
int SegmentSheetNumber(SegmentSheet sheet);
const char* SegmentSheetCaption(SegmentSheet sheet);  // "SPADEK", ...
const char* SegmentSheetFilter(SegmentSheet sheet);

// Puts the sheet's filter on the segment table and on the work cursor, and
// both onto the first record at or after the remembered chainage.
void ApplySegmentSheetFilter(db::Dataset& segments, database::TDP& dp, SegmentSheet sheet, double rememberedMb);

// The route table onto the node that starts the segment with chainage key
// `key` (the segment record's `ODC`).
void SyncRouteWithSegment(db::Dataset& route, std::int64_t key);

// The description edits above and on the sheets; a click jumps to the sheet
// and the field they describe.
enum class SegmentDescriptionEdit : std::uint8_t { PipeSize, Line2, Trench1, Trench2 };
struct SheetField {
  SegmentSheet sheet;
  int field;
  bool operator==(const SheetField&) const = default;
};
SheetField DescriptionEditTarget(SegmentDescriptionEdit edit);

// Ctrl+Right (`right`) or Ctrl+Left in a field: the sheet it selects, if
// any.
std::optional<SegmentSheet> SheetAfterCtrlArrow(int field, bool right);

// The page change hint comes every this many changes plus one.
inline constexpr int kSegmentSheetChangeLimit = 50;

// The help overlay of a sheet: its title and seven callout texts (empty
// hides a callout).
struct SegmentHelpTexts {
  std::string title;
  std::array<std::string, 7> texts;
};
SegmentHelpTexts SegmentHelp(SegmentSheet sheet, bool joinedProfile);
// Height of a callout target below the grid's rows: 21 px per record below
// the grid top, at most the client height - 20.
int SegmentHelpTargetY(int records, int gridTop, int clientHeight);

}  // namespace forms
