/*
 * Moves the terrain points and objects of the work profile along with a changed route. One change
 * becomes a Shift, which runs over the terrain points and then over the objects: items from a
 * limit onwards are shifted by the change in length, while those between the previous node and
 * that limit are worked out one by one. Both ways end in place(), which puts the current record on
 * the route again. The methods work through shared cursors, so an item must be sought by its
 * number before it is read, counted or placed.
 */
#include "computation/terrain_object_following.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "computation/object_placement.h"
#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

// Caps the relocate() calls for one table in one change; items that are merely shifted do not
// count towards it.
constexpr std::size_t kMaxRelocatedPerEdit = 1000;

double mbOf(db::Dataset& ds) { return ds.field("N8").asFloat(); }

struct Item {
  std::int32_t nr;
  double mb;
};

// The items by chainage; their records are found again by number, since
// moving one changes the order of the cursor.
std::vector<Item> itemsOf(db::Dataset& ds) {
  std::vector<Item> items;
  for (ds.first(); !ds.eof(); ds.next())
    items.push_back({static_cast<std::int32_t>(ds.field("N10").asInteger()), mbOf(ds)});
  // Stable, so items at the same chainage keep the order in which the cursor gave them.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.mb < b.mb; });
  return items;
}

std::string fixed2(double v) { return database::FloatToFixed8(v, database::Decimals(2)); }

}  // namespace

// Terrain points take column 0 of the report, so no kind has code 1: countOutside() turns codes 2
// to 7 into columns 1 to 6.
int ObjectKindCode(const std::string& id) {
  if (id == "uzbr") return 2;
  if (id == "arm") return 3;
  if (id == "elem") return 4;
  if (id == "bloki") return 5;
  if (id == "odwiert") return 6;
  if (id == "warstwa") return 7;
  return 0;
}

void RouteTerrainObjectRelocation::FollowRouteChange(const RouteChange& change) {
  double factor = 1, from = change.nextOld;
  if (change.mode == 1) {
    // Fits the segment that ended at the old node onto its new length: with prev 10, oldMb 20 and
    // newMb 16 the factor is 0.6. A segment of 0.001 or less keeps factor 1, which avoids dividing
    // by almost nothing.
    if (change.oldMb - change.prev > 0.001) factor = (change.newMb - change.prev) / (change.oldMb - change.prev);
    from = change.oldMb;
  }
  const Shift s{change, 0, factor, from};
  follow(s, false);
  follow(s, true);
}

void RouteTerrainObjectRelocation::follow(const Shift& s, bool objects) {
  db::Dataset& ds = objects ? dp_.ObiektyPom : dp_.TerenPom;
  if (objects ? ds.isEmpty() : s.change.limit < 1) return;
  const RouteChange& c = s.change;
  auto seek = [&](std::int32_t nr) {
    if (objects)
      dp_.SeekWorkObjectByNr(nr);
    else
      dp_.SeekTerrainPointByNr(nr);
  };
  auto shift = [&](const Item& it) {
    seek(it.nr);
    if (c.delta != 0) {
      ensureEditing(ds);
      ds.field("N8").setAsFloat(mbOf(ds) + c.delta);
    }
    dp_.TrasaSpr.refresh();
    place(ds, ' ', objects);
  };
  auto relocateNr = [&](std::int32_t nr) {
    seek(nr);
    relocate(s, objects);
  };
  // The choice of items rests on the chainages before the first move, so an item that has just
  // moved is not picked again under its new chainage.
  const std::vector<Item> items = itemsOf(ds);
  const bool lengthens = c.delta > 0 || (c.delta == 0 && c.oldMb < c.newMb);
  std::vector<std::int32_t> collected;
  if (lengthens && c.mode == 0) {
    // When the route grows, the far end goes first, so an item moving right does not pass one
    // still waiting at its old chainage.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->mb >= s.from) shift(*it);
    for (auto it = items.rbegin(); it != items.rend() && collected.size() < kMaxRelocatedPerEdit; ++it) {
      if (it->mb >= s.from) continue;
      // The list is sorted, so the first item at or before the previous node ends the segment.
      // With prev 0 an item at the very start still belongs to it.
      if (!(it->mb > c.prev || c.prev == 0)) break;
      collected.push_back(it->nr);
    }
    for (std::int32_t nr : collected) relocateNr(nr);
    return;
  }
  // Capped at 1, the factor can draw items towards the previous node but cannot push them past
  // their old chainage.
  const Shift capped{c, s.slot, std::min(s.factor, 1.0), s.from};
  for (const Item& it : items) {
    if (collected.size() >= kMaxRelocatedPerEdit) break;
    if (c.prev > 0 && it.mb <= c.prev) continue;
    if (it.mb < s.from) collected.push_back(it.nr);
  }
  for (std::int32_t nr : collected) {
    seek(nr);
    relocate(capped, objects);
  }
  for (const Item& it : items)
    if (it.mb >= s.from) shift(it);
}

void RouteTerrainObjectRelocation::countOutside(int slot, int list, bool objects) {
  if (slot > 4) return;
  // Set before the kind is checked, so an object of an uncounted kind still marks the slot as
  // touched.
  state_.RouteChangeSlotTouched[static_cast<std::size_t>(slot)] = true;
  int index = 0;
  if (objects) {
    const int kind = ObjectKindCode(dp_.ObiektyPom.field("N9").asString());
    if (kind < 2) return;
    index = kind - 1;
  }
  ++report_.ReportCounts(slot, list)[static_cast<std::size_t>(index)];
}

void RouteTerrainObjectRelocation::relocate(const Shift& s, bool objects) {
  db::Dataset& ds = objects ? dp_.ObiektyPom : dp_.TerenPom;
  const RouteChange& c = s.change;
  const double mb = mbOf(ds), o = ds.field("N12").asFloat(), ref = mb - o;
  double moved = mb;
  char mark = ' ';
  auto outside = [&](int list) {
    if (s.slot > 4) return;
    countOutside(s.slot, list, objects);
    mark = '?';
  };
  if (mb < c.oldMb) {
    if (c.mode == 1) {
      // Continuing the numbers 10, 20 and 16: an item at 15 goes to (15 - 10) * 0.6 + 10 = 13.
      moved = (mb - c.prev) * s.factor + c.prev;
      ++(objects ? StretchedObjectCount : StretchedTerrainCount);
      if (s.factor != 1) mark = '~';
    } else {
      // ref + o is the old chainage, so an item before a moved node stays put. If the node goes
      // from 20 to 15, an item at 18 now lies behind it and is counted in list 0.
      moved = c.newMb != c.oldMb ? ref + o : ref + o + c.delta;
      if (!(moved >= c.prev && moved < c.newMb)) outside(0);
    }
  } else if (c.mode == 1) {
    moved = c.newMb + o;
  } else {
    // With the route's length unchanged only a connection standing on the
    // node itself goes along with it.
    const bool moves = c.delta != 0 || (objects && ds.field("N83").asString() == "WLACZENIE" && o == 0);
    if (moves) {
      if (c.newMb != c.oldMb) {
        // With the node moved from 20 to 25, an item at 22 is offered 27. If the user declines, it
        // stays at 22, falls short of the node and is counted in list 1.
        const double proposed = o + ref + c.newMb - c.oldMb;
        const std::string line1 =
            objects ? "Czy przesunąć obiekt: " + ds.field("N32").asString() + " (utrzymanie odl. = " + fixed2(o) + "m)"
                    : "Czy przesunąć punkt terenu " + fixed2(ds.field("N18").asFloat()) + " (utrzymanie odl. = " +
                          fixed2(o) + "m)";
        if (messages_.AskYesNo("Zmiana długości profilu nr " + dp_.WorkProfileLabel(), line1,
                               "Dotychczasowy mb = " + fixed2(mb) + "   proponowany = " + fixed2(proposed)) ==
            database::DialogAnswer::Yes)
          moved = proposed;
      } else {
        moved = o + ref + c.delta;
      }
    }
    if (!(moved >= c.newMb && moved < s.from + c.delta)) outside(1);
  }
  ensureEditing(ds);
  ds.field("N8").setAsFloat(moved);
  dp_.TrasaSpr.refresh();
  place(ds, mark, objects);
}

void RouteTerrainObjectRelocation::place(db::Dataset& item, char mark, bool object) {
  const int terrainCount = dp_.TerenSpr.recordCount();
  LocateObjectOnRoute(objects_, terrainCount, item, mark);
  if (object) UpdateObjectRecord(objects_, terrainCount);
}

void RouteTerrainObjectRelocation::RelocateAllTerrainPoints() {
  db::Dataset& ds = dp_.TerenPom;
  const std::vector<Item> items = itemsOf(ds);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    dp_.SeekTerrainPointByNr(it->nr);
    place(ds, ' ', false);
  }
}

void RouteTerrainObjectRelocation::RelocateAllObjects(bool flaggedOnly) {
  db::Dataset& ds = dp_.ObiektyPom;
  const std::vector<Item> items = itemsOf(ds);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    dp_.SeekWorkObjectByNr(it->nr);
    // rfind() with position 0 tests the first character only, so a "!" further on does not count.
    if (flaggedOnly && ds.field("N32").asString().rfind('!', 0) != 0) continue;
    place(ds, ' ', true);
  }
}

void RouteTerrainObjectRelocation::RelocateTerrainAndObjects() {
  dp_.TerenPom.refresh();
  dp_.ObiektyPom.refresh();
  dp_.TrasaSpr.refresh();
  if (dp_.TerenSpr.recordCount() > 0) RelocateAllTerrainPoints();
  RelocateAllObjects();
}

void RouteTerrainObjectRelocation::RelocateFlaggedObjects() {
  dp_.ObiektyPom.refresh();
  dp_.TrasaSpr.refresh();
  RelocateAllObjects(true);
}

}  // namespace computation
