#include "computation/terrain_object_following.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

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
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.mb < b.mb; });
  return items;
}

bool isMark(char ch) { return ch == '~' || ch == '?'; }

std::string fixed2(double v) { return database::FloatToFixed8(v, database::Decimals(2)); }

}  // namespace

int ObjectKindCode(const std::string& id) {
  if (id == "uzbr") return 2;
  if (id == "arm") return 3;
  if (id == "elem") return 4;
  if (id == "bloki") return 5;
  if (id == "odwiert") return 6;
  if (id == "warstwa") return 7;
  return 0;
}

void LocateObjectOnRoute(database::TDP& dp, db::Dataset& item, char mark) {
  db::Dataset& route = dp.TrasaSpr;
  ensureEditing(item);
  const double mb = mbOf(item);
  dp.SeekRoutePointAfter(ChainageKey(mb));
  const bool inside = !route.eof();
  if (!inside) route.last();
  if (route.isEmpty()) {
    item.post();
    return;
  }
  std::string name;
  std::int64_t key;
  double x0, y0;
  const double az = route.field("N14").asFloat();
  if (inside) {
    key = route.field("N7").asInteger();
    x0 = route.field("N50").asFloat();
    y0 = route.field("N51").asFloat();
    item.field("N21").setAsFloat(route.field("N21").asFloat());
    if (route.moveBy(-1) == -1) {
      name = route.field("N11").asString();
      route.next();
    } else {
      name = route.field("N11").asString();
    }
  } else {
    key = route.field("N6").asInteger();
    x0 = route.field("N15").asFloat();
    y0 = route.field("N16").asFloat();
    name = route.field("N11").asString();
    item.field("N21").setAsFloat(0);
  }
  const std::string current = item.field("N11").asString();
  if (item.field("N9").asString() == "punkt") name = current;
  if (!name.empty() && isMark(name.front())) name.erase(0, 1);
  if (mark == ' ') {
    if (!current.empty() && isMark(current.front())) name.insert(name.begin(), current.front());
  } else {
    name.insert(name.begin(), mark);
  }
  const double odl = mb - static_cast<double>(key) / 100.0;
  const double rad = az * std::numbers::pi / 180.0;
  item.field("N11").setAsString(name);
  item.field("N6").setAsInteger(key);
  item.field("N7").setAsInteger(key);
  item.field("N12").setAsFloat(odl);
  item.field("N14").setAsFloat(az);
  item.field("N15").setAsFloat(x0 + odl * std::cos(rad));
  item.field("N16").setAsFloat(y0 + odl * std::sin(rad));
  item.post();
}

void RouteTerrainObjectRelocation::FollowRouteChange(const RouteChange& change) {
  double factor = 1, from = change.nextOld;
  if (change.mode == 1) {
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
    LocateObjectOnRoute(dp_, ds, ' ');
  };
  auto relocateNr = [&](std::int32_t nr) {
    seek(nr);
    relocate(s, objects);
  };
  const std::vector<Item> items = itemsOf(ds);
  const bool lengthens = c.delta > 0 || (c.delta == 0 && c.oldMb < c.newMb);
  std::vector<std::int32_t> collected;
  if (lengthens && c.mode == 0) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->mb >= s.from) shift(*it);
    for (auto it = items.rbegin(); it != items.rend() && collected.size() < kMaxRelocatedPerEdit; ++it) {
      if (it->mb >= s.from) continue;
      if (!(it->mb > c.prev || c.prev == 0)) break;
      collected.push_back(it->nr);
    }
    for (std::int32_t nr : collected) relocateNr(nr);
    return;
  }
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
      moved = (mb - c.prev) * s.factor + c.prev;
      ++(objects ? StretchedObjectCount : StretchedTerrainCount);
      if (s.factor != 1) mark = '~';
    } else {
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
  LocateObjectOnRoute(dp_, ds, mark);
}

void RouteTerrainObjectRelocation::RelocateAllTerrainPoints() {
  db::Dataset& ds = dp_.TerenPom;
  const std::vector<Item> items = itemsOf(ds);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    dp_.SeekTerrainPointByNr(it->nr);
    LocateObjectOnRoute(dp_, ds, ' ');
  }
}

void RouteTerrainObjectRelocation::RelocateAllObjects(bool flaggedOnly) {
  db::Dataset& ds = dp_.ObiektyPom;
  const std::vector<Item> items = itemsOf(ds);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    dp_.SeekWorkObjectByNr(it->nr);
    if (flaggedOnly && ds.field("N32").asString().rfind('!', 0) != 0) continue;
    LocateObjectOnRoute(dp_, ds, ' ');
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
