#pragma once
// Invert levels, drops and slopes of one profile's route, node by node.
//
// Each segment ends at a node and is fixed by what the engineer entered on
// that node (a drop "Próg", a start level, a slope or an arrow, an end level)
// and otherwise by the slope and depth limits. A profile of type "P" is
// walked from its first node (the outlet) with direction +1; a profile of
// type "K" from its last node backward with direction -1, where the node
// entries are read in the order end level, slope, start level.
//
// The passes work on the route's nodes held in memory; the cursor walk of
// profile_computation.h loads them, lets the segment description be rebuilt
// at the moment a segment is computed, and writes the results back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "computation/slope_limits.h"
#include "database/level_entry.h"

namespace database {
class MessageService;
}

namespace computation {

// One node of the route (a record "PZ" or "PW"), with the segment that ends
// at it.
struct ProfileNode {
  // Read.
  std::int32_t nr = 0;       // `Nr` N10, the record's number
  std::int32_t obiekt = 0;   // `Obiekt` N5, 0 on the first node
  std::int32_t pz = 0;       // `PZ` N6, chainage in centimetres
  double mb = 0;             // `Mb` N8
  double odl = 0;            // `Odl` N12, segment length
  double kt = 0;             // `Kt` N13
  double rtp = 0;            // `RTp` N18, design terrain
  std::string rc2;           // `RC2` N28: on the first node the level of the "zero" segment
  std::string dn;            // `Dn` N34, the node's size text
  std::string orc1, orc2, orc4;  // `ORC1` drop, `ORC2` start level, `ORC4` end level
  std::string odnText;       // `ODn` N69, the segment's pipe designation
  double dx = 0;             // `_Dx` N76, node dimension
  std::string typ, rodz;     // `_Typ` N83, `_Rodz` N84
  // Read, and refreshed by the segment description when the segment is computed.
  double odn = 0;            // `_ODn` N103, pipe size (m)
  std::string text2, ozn2, opis2;  // `_Text2`, `_Ozn2`, `_Opis2`
  // Read and written.
  std::string orc3;          // `ORC3` slope entry, cleared by an entered end level
  std::optional<double> rn1, rn2, rn3, rn4;  // drop, start level, slope, end level
  std::optional<double> oodl;  // `OOdl` N47, effective pipe length
};

// The profile's inflow slot 2: the first segment as it leaves the first node.
struct InflowSlot2 {
  double rw2 = 0;      // `_RW2` level
  double d2 = 0;       // `_D2` pipe size
  double kt2 = 0;      // `_Kt2`
  std::string rodz2;   // `_Rodz2` size text
  std::string mat, mat1, mat2;  // `_Mat`, `_Mat1`, `_Mat2`
};

// Everything the passes read besides the nodes.
struct ProfileLevelSettings {
  SlopeLimits limits;
  bool computeFromEnd = false;  // type letter "K"
  bool axisLevels = false;      // project `Kt` non-zero
  bool roundLevels = false;     // project `Az` 1 or more
  bool pressureFlow = false;    // project `ODC` above 0
  bool roundSlopes = false;     // option "Zaokrąglony do 0.1%"
  std::string levelReferenceLetter;  // "D", "O", "S", "L" or empty
  database::LevelEntryMode levelEntryMode = database::LevelEntryMode::SmallNumbersRelative;
  bool joinedBranch = false;    // profile `Pkt` entered and `Profil` not 0
  bool branch = false;          // profile `Profil` above 0
  // The size text of the profile, or of the project when the profile has none
  // (`Dn`), for the slot's size text.
  std::string profileSizeText;
  char decimalSeparator = '.';
  // The version tag of the opened file ("{7.33b}", "5.0", ...): a level of
  // the "zero" segment given as a depth gets a warning in files older than
  // 7.30, which read such entries differently.
  std::string openedFileVersion;
  // Named in that warning.
  std::int32_t projectNumber = 0;
  std::int32_t profileWersja = 0;
  std::string profileId;
};

// What the passes hand out while they run. When a segment's levels are
// computed, the cursor walk rebuilds the node's segment description and
// brings back what it wrote (`_ODn` and the three description texts); when
// the first segment is known, it is stored as the profile's inflow slot 2.
class SegmentComputedHook {
 public:
  virtual ~SegmentComputedHook() = default;
  virtual void SegmentComputed(std::size_t index, ProfileNode& node) = 0;
  virtual void InflowSlot2Written(const InflowSlot2& slot) = 0;
};

// The profile's size text for a node: its `ODn` entry, else the profile's or
// project's `Dn`; a number (no "m") gets the diameter sign in front; the
// decimal separator becomes ".".
std::string FormatPipeDiameter(std::string_view odnText, std::string_view profileSizeText, char decimalSeparator);

// Pipe size, type and size text that the drop rule takes as "previous" at
// node `index`: the previous node's, unless that is the first node of a
// profile that is not joined and it carries no pipe size.
struct NodeSizeParams {
  double odn = 0;
  std::string typ, sizeText;
};
NodeSizeParams ReadNodeSizeParams(const std::vector<ProfileNode>& nodes, std::size_t index, bool joinedBranch);

// Both passes. Writes `RN1`-`RN4`, `OOdl` and (clearing) `ORC3` of the nodes
// and returns the inflow slot 2 as the pass wrote it last. A level text that is
// no number raises the number reader's conversion error; the nodes then hold
// what was computed up to there. `messages` shows the warning about the
// "zero" segment of older files.
std::optional<InflowSlot2> ComputeProfileLevels(std::vector<ProfileNode>& nodes, const ProfileLevelSettings& settings,
                                                SegmentComputedHook& hook, database::MessageService& messages);

}  // namespace computation
