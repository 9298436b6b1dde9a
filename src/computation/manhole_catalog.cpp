/*
 * Holds the precast elements as constants and arranges them by group and chamber size, so that the
 * composition can look them up by height or by position. Callers count groups, sizes and positions
 * from 1, and the bounds checks and the shift to array indices are made here. Two views exist side
 * by side: the search by height stops at a slot's count, while access by position reaches whatever
 * the slot holds. The shared catalogue is filled on its first request and handed out as const.
 */
#include "computation/manhole_catalog.h"

#include "database/number_text.h"

namespace computation {

namespace {

// The values follow the field order of `ManholeElement`: KP-01 is 1240 mm outside, narrows from
// 1000 to 625 mm, is 230 mm high and weighs 608 kg. Which chamber is offered an element depends on
// the slots filled in `InitManholeCatalog`, not on the size bits given here. The description
// repeats the dimensions as text, so both must be changed together.
const ManholeElement AR01{ChamberAll, "AR-01", 865, 625, 625, 60, "625 x 60", 40};
const ManholeElement AR02{ChamberAll, "AR-02", 865, 625, 625, 80, "625 x 80", 54};
const ManholeElement AR03{ChamberAll, "AR-03", 865, 625, 625, 100, "625 x 100", 67};
const ManholeElement KP01{Chamber1000, "KP-01", 1240, 1000, 625, 230, "1000/625 x 230", 608};
const ManholeElement KP02{Chamber1200, "KP-02", 1470, 1200, 625, 210, "1200/625 x 210", 859};
const ManholeElement AP03{Chamber1200, "AP-03", 1470, 1200, 625, 180, "1200/625 x 180", 740};
const ManholeElement KP03{Chamber1500, "KP-03", 1800, 1500, 625, 210, "1500/625 x 210", 1299};
const ManholeElement AP04{Chamber1500, "AP-04", 1800, 1500, 625, 180, "1500/625 x 180", 960};
const ManholeElement K01{ChamberAll, "K-01", 1240, 1000, 625, 620, "1000/625 x 620", 506};
const ManholeElement K03{ChamberAll, "K-03", 1240, 1000, 625, 320, "1000/625 x 320", 410};
const ManholeElement K02{Chamber1200, "K-02", 1470, 1200, 625, 620, "1200/625 x 620", 640};
const ManholeElement FAR01{Chamber1000, "FAR-01", 1300, 1000, 1000, 250, "1000 x 250", 325};
const ManholeElement FAR02{Chamber1200, "FAR-02", 1500, 1200, 1200, 250, "1200 x 250", 382};
const ManholeElement UP01{Chamber1200, "UP-01", 1500, 1200, 1000, 250, "1200/1000 x 250", 495};
const ManholeElement AP01{Chamber1200, "AP-01", 1500, 1200, 625, 200, "1200/625 x 200", 701};
const ManholeElement FAR03{Chamber1500, "FAR-03", 1800, 1500, 1500, 250, "1500 x 250", 466};
const ManholeElement UP02{Chamber1500, "UP-02", 1800, 1500, 1000, 250, "1500/1000 x 250", 868};
const ManholeElement AP02{Chamber1500, "AP-02", 1800, 1500, 625, 180, "1500/625 x 180", 912};
const ManholeElement UP03{Chamber1200, "UP-03", 1470, 1200, 1000, 260, "1200/1000 x 260", 660};
const ManholeElement UP04{Chamber1500, "UP-04", 1800, 1500, 1000, 260, "1500/1000 x 260", 925};
const ManholeElement SR01{ChamberAll, "SR-01", 1240, 1000, 1000, 250, "1000 x 250", 253};
const ManholeElement SR02{ChamberAll, "SR-02", 1240, 1000, 1000, 500, "1000 x 500", 506};
const ManholeElement SR03{ChamberAll, "SR-03", 1240, 1000, 1000, 1000, "1000 x 1000", 1013};
const ManholeElement SR04{Chamber1200, "SR-04", 1470, 1200, 1200, 250, "1200 x 250", 340};
const ManholeElement SR05{Chamber1200, "SR-05", 1470, 1200, 1200, 500, "1200 x 500", 680};
const ManholeElement SR06{Chamber1500, "SR-06", 1800, 1500, 1500, 250, "1500 x 250", 466};
const ManholeElement SR07{Chamber1500, "SR-07", 1800, 1500, 1500, 500, "1500 x 500", 933};
const ManholeElement A{Chamber1000, "A", 1300, 1000, 1000, 650, "1000 x 650", 1323};
const ManholeElement B{Chamber1000, "B", 1300, 1000, 1000, 750, "1000 x 750", 1453};
const ManholeElement C{Chamber1000, "C", 1300, 1000, 1000, 950, "1000 x 950", 1713};
const ManholeElement D1{Chamber1200, "D1", 1500, 1200, 1200, 800, "1200 x 800", 1851};
const ManholeElement D2{Chamber1200, "D2", 1500, 1200, 1200, 1000, "1200 x 1000", 2162};
const ManholeElement D3{Chamber1200, "D3", 1500, 1200, 1200, 1200, "1200 x 1200", 2467};
const ManholeElement D4{Chamber1200, "D4", 1500, 1200, 1200, 1300, "1200 x 1300", 2620};
const ManholeElement E1{Chamber1500, "E1", 1800, 1500, 1500, 1000, "1500 x 1000", 2781};
const ManholeElement E2{Chamber1500, "E2", 1800, 1500, 1500, 1200, "1500 x 1200", 3154};
const ManholeElement E3{Chamber1500, "E3", 1800, 1500, 1500, 1400, "1500 x 1400", 3527};
const ManholeElement E4{Chamber1500, "E4", 1800, 1500, 1500, 1500, "1500 x 1500", 3713};

// Gives `slot` something to return by reference for numbers out of range; its count of 0 and empty
// list make the lookups built on it find nothing.
const ManholeSlot kEmptySlot{};

}  // namespace

const ManholeSlot& ManholeElementCatalog::slot(int group, int c) const {
  if (group < 1 || group > kGroups || c < 1 || c > kSlots) return kEmptySlot;
  return groups[static_cast<std::size_t>(group - 1)].slots[static_cast<std::size_t>(c - 1)];
}

std::optional<ManholeMatch> ManholeElementCatalog::findByHeight(int group, int c,
                                                                double heightMetres) const {
  const ManholeSlot& s = slot(group, c);
  // Rounding to whole millimetres lets a computed height be compared with the integer in the
  // catalogue: 0.62 m becomes 620 and finds K-01 among the cones.
  const std::int64_t mm = database::Round(heightMetres * 1000.0);
  // The count hides elements that are held but not offered, and the second bound keeps the loop
  // inside the list should a count exceed it.
  for (int k = 0; k < s.count && k < static_cast<int>(s.elements.size()); ++k) {
    const ManholeElement& e = s.elements[static_cast<std::size_t>(k)];
    if (e.height == mm) return ManholeMatch{e.code, e.description};
  }
  return std::nullopt;
}

const ManholeElement* ManholeElementCatalog::element(int group, int c, int k) const {
  const ManholeSlot& s = slot(group, c);
  // Only the number of elements held matters here, so the count does not limit `k`. The pointer
  // leads into the slot's own vector and stays valid only as long as the catalogue lives and that
  // slot is not refilled.
  if (k < 1 || k > static_cast<int>(s.elements.size())) return nullptr;
  return &s.elements[static_cast<std::size_t>(k - 1)];
}

ManholeElementCatalog InitManholeCatalog() {
  ManholeElementCatalog cat;
  // Replaces the whole slot. The numbers are not checked here, so `group` must be 1..8 and `c`
  // 1..3. The order of the list matters, because the composition picks defaults by position, for
  // example the third chamber ring for 1000 mm.
  auto set = [&cat](int group, int c, int count, std::vector<ManholeElement> elements) {
    ManholeSlot& s = cat.groups[static_cast<std::size_t>(group - 1)].slots[static_cast<std::size_t>(c - 1)];
    s.count = count;
    s.elements = std::move(elements);
  };
  // The adjusting rings do not depend on the chamber size, so the three slots get the same list.
  for (int c = 1; c <= 3; ++c) set(GroupAdjustingRings, c, 3, {AR01, AR02, AR03});

  set(GroupCoverSlabs, 1, 1, {KP01});
  set(GroupCoverSlabs, 2, 2, {KP02, AP03});
  set(GroupCoverSlabs, 3, 2, {KP03, AP04});

  set(GroupCones, 1, 2, {K01, K03});
  set(GroupCones, 2, 3, {K01, K03, K02});
  set(GroupCones, 3, 2, {K01, K03});

  // Held but never offered: every slot of this group has count 0.
  set(GroupBaseRings, 1, 0, {FAR01});
  set(GroupBaseRings, 2, 0, {FAR02, UP01, AP01});
  set(GroupBaseRings, 3, 0, {FAR03, UP02, AP02});

  set(GroupReductionPlates, 1, 0, {});
  set(GroupReductionPlates, 2, 1, {UP03});
  set(GroupReductionPlates, 3, 1, {UP04});

  set(GroupShaftRings, 1, 0, {});
  set(GroupShaftRings, 2, 3, {SR01, SR02, SR03});
  set(GroupShaftRings, 3, 3, {SR01, SR02, SR03});

  set(GroupChamberRings, 1, 3, {SR01, SR02, SR03});
  set(GroupChamberRings, 2, 2, {SR04, SR05});
  set(GroupChamberRings, 3, 2, {SR06, SR07});

  set(GroupChamberBottoms, 1, 3, {A, B, C});
  set(GroupChamberBottoms, 2, 4, {D1, D2, D3, D4});
  set(GroupChamberBottoms, 3, 4, {E1, E2, E3, E4});
  return cat;
}

const ManholeElementCatalog& manholeCatalog() {
  // A local static is built once, on the first call, even when several threads ask together. Call
  // this only after static initialisation has finished, since the element constants above may not
  // be ready for another file's static initialiser.
  static const ManholeElementCatalog catalog = InitManholeCatalog();
  return catalog;
}

}  // namespace computation
