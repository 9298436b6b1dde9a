#pragma once
// The fixed range of precast manhole elements (cover slabs, cones, reduction
// plates, rings and chamber bottoms) for chambers of 1000, 1200 and 1500 mm,
// and its lookups. The catalogue is built once at start-up and never changes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace computation {

// Chamber diameters an element serves.
enum ChamberSizeBits : std::uint16_t {
  Chamber1000 = 1,
  Chamber1200 = 2,
  Chamber1500 = 4,
  ChamberAll = 7,
};

// One catalogue element; lengths in millimetres, mass in kilograms.
struct ManholeElement {
  std::uint16_t sizes = 0;
  std::string code;         // at most 10 characters, e.g. "KP-01"
  std::int32_t outer = 0;   // outer diameter
  std::int32_t inner = 0;   // inner diameter at the bottom
  std::int32_t top = 0;     // opening at the top (= inner for rings)
  std::int32_t height = 0;
  std::string description;  // at most 15 characters, e.g. "1000/625 x 230"
  std::int32_t mass = 0;
};

// Up to four elements; only the first `count` are offered by the lookups.
struct ManholeSlot {
  int count = 0;
  std::vector<ManholeElement> elements;
};

// Slot 1, 2, 3 for chambers of 1000, 1200, 1500 mm.
struct ManholeGroup {
  std::array<ManholeSlot, 3> slots;
};

// What a lookup by height answers.
struct ManholeMatch {
  std::string code;
  std::string description;
};

// The groups, numbered 1..8 as the composition uses them.
enum ManholeGroupNumber : int {
  GroupAdjustingRings = 1,
  GroupCoverSlabs = 2,
  GroupCones = 3,
  GroupBaseRings = 4,
  GroupReductionPlates = 5,
  GroupShaftRings = 6,
  GroupChamberRings = 7,
  GroupChamberBottoms = 8,
};

class ManholeElementCatalog {
 public:
  static constexpr int kGroups = 8;
  static constexpr int kSlots = 3;

  // group 1..8, chamber size index c 1..3. Out-of-range numbers are empty.
  const ManholeSlot& slot(int group, int c) const;

  // The first element of slots 1..count whose height equals Round(h * 1000).
  std::optional<ManholeMatch> findByHeight(int group, int c, double heightMetres) const;

  // Element k (1-based) of a slot as held, also beyond the count; nullptr
  // when the slot holds fewer.
  const ManholeElement* element(int group, int c, int k) const;
  const ManholeElement* first(int group, int c) const { return element(group, c, 1); }
  const ManholeElement* second(int group, int c) const { return element(group, c, 2); }
  int count(int group, int c) const { return slot(group, c).count; }

  std::array<ManholeGroup, kGroups> groups;
};

// Fills the whole catalogue from its constants.
ManholeElementCatalog InitManholeCatalog();

// The catalogue shared by the program, built on first use.
const ManholeElementCatalog& manholeCatalog();

}  // namespace computation
