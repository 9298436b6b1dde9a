/*
 * Ties records to the route and derives their levels from it. The Place functions handle a record
 * just edited by the user, turning a point reference and distance into a chainage where needed.
 * LocateObjectOnRoute then works from that chainage to find the node or segment, plan position and
 * levels, and UpdateObjectRecord recomputes an object by kind and adds depth and clearance. All of
 * them move the shared route cursor dp.TrasaSpr, so a caller cannot count on its position
 * afterwards.
 */
#include "computation/object_placement.h"

#include <cmath>
#include <numbers>

#include "computation/crossing_utilities.h"
#include "computation/element_objects.h"
#include "computation/point_descriptions_cursor.h"
#include "computation/record_fields.h"
#include "computation/win1250_chars.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace computation {

using objrec::number;
using objrec::setNumber;
using objrec::setText;
using objrec::text;

namespace {

// Chainage as a whole number of hundredths, the unit of the route keys: 12.34 becomes 1234.
// Rounding keeps binary fractions from shifting a key by one.
std::int64_t keyOf(double mb) { return database::Round(mb * 100.0); }

bool isMark(const std::string& s) { return !s.empty() && (s.front() == '~' || s.front() == '?'); }

enum class Placed { Object, Borehole, Layer };

// Common path of the three Place functions. The work project and profile are located first because
// the route lookups depend on them. It returns false only for an unknown point reference, after
// cancelling the edit.
bool place(database::TDP& dp, db::Dataset& t, int editedField, Placed what, std::string_view id) {
  dp.LocateWorkProject();
  dp.LocateWorkProfile();
  db::Dataset& route = dp.TrasaSpr;
  ensureEditing(t);
  if (editedField == 8) {
    dp.SeekRoutePointBefore(keyOf(number(t, "N8")));
  } else {
    if (!dp.FindRoutePointRef(text(t, "N11"), true)) {
      t.cancel();
      return false;
    }
    const double odl = number(t, "N12");
    // Objects take the node's chainage from its integer key, the other records from its N8 field.
    // With key 5000 and distance 7.30 an object lands at 57.30.
    const double mb = what == Placed::Object ? static_cast<double>(route.field("N6").asInteger()) / 100.0 + odl
                                             : number(route, "N8") + odl;
    setNumber(t, "N8", mb);
  }
  // Without route points there is nothing to tie to, but the user's entry is still saved.
  if (route.isEmpty()) {
    t.post();
    return true;
  }
  t.field("N4").setAsInteger(1);
  t.field("N5").setAsInteger(1);
  setText(t, "N11", text(route, "N11"));
  t.field("N6").setAsInteger(route.field("N6").asInteger());
  t.field("N7").setAsInteger(route.field("N6").asInteger());
  // The identifier is only a default; one already in the record is kept.
  if (text(t, "N9").empty() && !id.empty()) setText(t, "N9", std::string(id));
  t.post();
  return true;
}

}  // namespace

bool IsStripCrossing(db::Dataset& item) {
  const std::string oid = text(item, "N44");
  return (oid == "teren" || oid == "droga") && text::upperAscii(text(item, "N32")) != "TORY";
}

double ReferenceChainage(db::Dataset& item) {
  const double mb = number(item, "N8");
  if (!IsStripCrossing(item)) return mb;
  const std::string dn = text(item, "N34");
  // Without a width entry a road counts as 5 m wide and a ground strip as 2 m, so at chainage 100
  // the levels are taken at 102.5 or 101. A malformed width entry throws from the number reader.
  const double width = !dn.empty() ? database::ParseFloatText(dn) : text(item, "N44") == "droga" ? 5.0 : 2.0;
  return mb + width / 2;
}

// Leaves the object in edit state without posting it. On an empty route the object is not touched.
void RetakePipeLevel(database::TDP& dp) {
  db::Dataset& o = dp.ObiektyPom;
  db::Dataset& route = dp.TrasaSpr;
  route.refresh();
  if (route.isEmpty()) return;
  const double b = ReferenceChainage(o);
  dp.SeekRoutePointAfter(keyOf(b));
  if (route.eof()) route.last();
  ensureEditing(o);
  setNumber(o, "N22", dp.InvertLevelAt(b));
}

bool PlaceObjectRecord(database::TDP& dp, db::Dataset& table, int editedField, ObjectRange range) {
  static constexpr const char* kIds[] = {"uzbr", "arm", "elem", ""};
  // Indexed by the ObjectRange values, so both orders must agree. Blocks have an empty identifier,
  // which leaves N9 as it is.
  return place(dp, table, editedField, Placed::Object, kIds[static_cast<int>(range) & 3]);
}

bool PlaceBorehole(database::TDP& dp, db::Dataset& table, int editedField) {
  return place(dp, table, editedField, Placed::Borehole, "odwiert");
}

bool PlaceGeologyLayer(database::TDP& dp, db::Dataset& table, int editedField) {
  return place(dp, table, editedField, Placed::Layer, "warstwa");
}

// Two chainages are in play: the record's own one selects the node and the plan position, the
// reference chainage the levels. Beyond the last route point the distance is measured on from that
// point, along its direction. Terrain points keep their own name and skip the terrain levels.
void LocateObjectOnRoute(const ObjectComputationContext& ctx, int terrainCount, db::Dataset& item, char mark) {
  database::TDP& dp = ctx.dp;
  db::Dataset& route = dp.TrasaSpr;
  const double b = ReferenceChainage(item);
  ensureEditing(item);
  const double mb = number(item, "N8");
  dp.SeekRoutePointAfter(keyOf(mb));
  const bool inside = !route.eof();
  if (!inside) route.last();
  if (route.isEmpty()) {
    item.post();
    return;
  }
  const std::string id = text(item, "N9");
  const bool terrainPoint = id == "punkt";
  const double az = number(route, "N14");
  std::int64_t key;
  double x0, y0;
  std::string name;
  if (inside) {
    // The cursor stands on the record that ends the segment, so the key, coordinates and name of
    // the segment's start come from its separate start fields.
    key = route.field("N7").asInteger();
    x0 = number(route, "N50");
    y0 = number(route, "N51");
    name = text(route, "N46");
    setNumber(item, "N21", number(route, "N21"));
    // A route whose segment starts were never named: the node before.
    if (name.empty() && route.moveBy(-1) == -1) {
      name = text(route, "N11");
      // Puts the cursor back on the segment, since fields of that record are read again below.
      route.next();
    }
  } else {
    key = route.field("N6").asInteger();
    x0 = number(route, "N15");
    y0 = number(route, "N16");
    name = text(route, "N11");
    setNumber(item, "N21", 0);
  }
  const std::string current = text(item, "N11");
  if (terrainPoint) name = current;
  // Removes the mark of the name first so that marks never pile up. With a node "~S4" and a record
  // "?S3", a blank mark gives "?S4".
  if (isMark(name)) name = midChars(name, 1, 10);
  if (mark == ' ') {
    if (isMark(current)) name.insert(0, current.substr(0, 1));
  } else {
    name.insert(name.begin(), mark);
  }
  // For chainage 57.30 and key 5000 this is 7.30; the plan position is the start point moved by
  // that length along the azimuth.
  const double odl = mb - static_cast<double>(key) / 100.0;
  const double rad = az * std::numbers::pi / 180.0;
  setText(item, "N11", name);
  item.field("N6").setAsInteger(key);
  item.field("N7").setAsInteger(key);
  setNumber(item, "N12", odl);
  setNumber(item, "N14", az);
  setNumber(item, "N15", x0 + odl * std::cos(rad));
  setNumber(item, "N16", y0 + odl * std::sin(rad));
  setNumber(item, "N20", number(route, "N103"));
  if (!terrainPoint) {
    const double k1 = text(route, "N23").empty() ? dp.ProfileOrProjectValue(23) : number(route, "N23");
    const double k4 = number(route, "N99");
    setNumber(item, "N17", dp.TerrainLevelAt(terrainCount, "TI", b));
    setNumber(item, "N18", dp.TerrainLevelAt(terrainCount, "TP", b));
    setNumber(item, "N23", k1);
    setNumber(item, "N26", k4);
  }
  // A second seek is needed because the middle of a strip can lie in a later segment: a 5 m road
  // at 99 has its middle at 101.5, past a node at 100.
  dp.SeekRoutePointAfter(keyOf(b));
  if (route.eof()) route.last();
  setNumber(item, "N22", dp.InvertLevelAt(b));
  // The cursor check matters because the element levels are computed on the current record of
  // ObiektyPom, not on whichever table was passed in.
  if ((id == "uzbr" || id == "arm" || id == "elem" || id == "bloki") && !text(item, "N67").empty() &&
      &item == &dp.ObiektyPom)
    ComputeElementLevels(ctx, terrainCount, 1);
  item.post();
}

// Depth is measured from the terrain, so it is negative below ground, and a negative clearance of
// a crossing means overlap. Example with D 0.30, outer size 0.34, L 100, lower factor 0 and upper
// factor 1: the outer crown is at 100.32, and a crossing with its bottom at 100.80 clears it by
// 0.48. One below with bottom 99.30 and height 0.20 is measured from 99.98 down to 99.50, again
// 0.48.
ObjectClearance ComputeObjectClearance(const ObjectClearanceInputs& in) {
  const double D = in.pipeSize, L = in.pipeLevel;
  const double fu = in.placement.upper, fl = in.placement.lower;
  // Level of the pipe's axis: with a lower factor of 0.5 it equals L, with 0 it lies half a
  // diameter above.
  const double G = L + D * (0.5 - fl);
  // Wall thickness; an outer size that is missing or not larger than D counts as no wall.
  const double m = D < in.outerSize ? (in.outerSize - D) / 2 : 0.0;
  ObjectClearance out;
  const bool crossing = in.id == "uzbr" || in.id == "sk" || in.id == "ski";
  if (!crossing) {
    out.depth = in.axis - in.terrain;
    out.clearance = in.id == "arm" ? in.bottom - L : in.axis - G;
    return out;
  }
  bool byBottom;
  if (in.id == "uzbr")
    byBottom = in.type == "KAN." || in.type == "FUNDAMENT" || (in.type == "OBUDOWA" && in.kind != "OKR.");
  else
    byBottom = in.rc2Entered;
  out.depth = (byBottom ? in.bottom : in.axis) - in.terrain;
  // Above the pipe's axis: free space from the crossing's bottom down to the
  // pipe's outer crown; otherwise from the pipe's outer bottom down to the
  // crossing's top.
  if (G < in.axis)
    out.clearance = in.bottom - (L + D * fu + m);
  else
    out.clearance = (L - D * fl - m) - (in.bottom + in.height);
  return out;
}

// The order matters: the recomputation by kind and the coupled element come first, because the
// clearance inputs are read from the fields afterwards.
void UpdateObjectRecord(const ObjectComputationContext& ctx, int terrainCount) {
  database::TDP& dp = ctx.dp;
  db::Dataset& o = dp.ObiektyPom;
  ensureEditing(o);
  const std::string id = text(o, "N9");
  if (id == "uzbr") {
    UpdateCrossingUtility(ctx, terrainCount);
  } else if (id == "arm") {
    CursorDescriptionRows rows(dp.CfgTxtPom);
    UpdateArmatureObject(PointDescriptionContextOf(dp, rows, ctx.vocabulary, ctx.placement(), ctx.optionFlags(),
                                                   database::DecimalSeparatorChar()));
  } else if (id == "elem") {
    UpdateElement(ctx, terrainCount);
  }
  UpdateCoupledElement(ctx, terrainCount);

  ObjectClearanceInputs in;
  in.id = id;
  in.type = text(o, "N83");
  in.kind = text(o, "N84");
  in.rc2Entered = !text(o, "N28").empty();
  in.axis = number(o, "N78");
  in.bottom = number(o, "N79");
  in.height = number(o, "N86");
  in.terrain = number(o, "N18");
  in.pipeSize = number(o, "N20");
  in.pipeLevel = number(o, "N22");
  in.outerSize = number(o, "N26");
  in.placement = ctx.placement();
  const ObjectClearance c = ComputeObjectClearance(in);
  // Asked for again because the routines above work on the same cursor and may have ended the
  // edit.
  ensureEditing(o);
  setNumber(o, "N19", c.depth);
  setNumber(o, "N25", c.clearance);
  o.post();
}

}  // namespace computation
