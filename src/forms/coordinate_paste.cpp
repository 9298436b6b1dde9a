/*
 * Reads a point out of a pasted text line and moves the current route record to it.
 * ParsePastedCoordinates cuts the text at its axis markers into a PastedXY; ApplyPastedCoordinates
 * writes that to the route table under the busy flag, sets route.EditCode and then runs the route
 * update itself. The last two functions touch no data and only return what the form should switch,
 * show or hide.
 */
#include "forms/coordinate_paste.h"

#include <cmath>
#include <initializer_list>

#include "database/number_text.h"

namespace forms {

namespace {

// The first of the markers (tried in this order) found in the text: where
// it starts and where the text after it starts.
struct Marker {
  std::size_t at = std::string_view::npos, after = std::string_view::npos;
  bool found() const { return at != std::string_view::npos; }
};

// The markers are tried by spelling, not by place in the text: a later "X =" wins over an earlier
// "x=". At most one space before the equals sign is recognised.
Marker findMarker(std::string_view text, char upper) {
  const char lower = static_cast<char>(upper - 'A' + 'a');
  for (const std::string& marker : {std::string{upper, ' ', '='}, std::string{lower, ' ', '='},
                                   std::string{upper, '='}, std::string{lower, '='}}) {
    const std::size_t at = text.find(marker);
    if (at != std::string_view::npos) return {at, at + marker.size()};
  }
  return {};
}

double readNumber(std::string_view text) {
  const std::size_t b = text.find_first_not_of(" \t");
  const std::size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string_view::npos) return 0;
  return database::ParseFloatClean(text.substr(b, e - b + 1));
}

}  // namespace

// Y is sought only after the X marker and Z only after Y, so their order in the text matters. In
// "X = 12.5  Y = 30" x is read from " 12.5  " and, as no Z follows, y from the rest. A missing
// marker leaves its coordinate 0, which usable() refuses.
PastedXY ParsePastedCoordinates(std::string_view text) {
  PastedXY xy;
  const Marker a = findMarker(text, 'X');
  if (!a.found()) return xy;
  text = text.substr(a.after);
  const Marker b = findMarker(text, 'Y');
  xy.x = readNumber(text.substr(0, b.at));
  if (!b.found()) return xy;
  text = text.substr(b.after);
  const Marker c = findMarker(text, 'Z');
  xy.y = readNumber(text.substr(0, c.at));
  return xy;
}

void ApplyPastedCoordinates(const RouteFormData& d, database::RouteUpdate& update, int pointKind, PastedXY xy) {
  if (!xy.usable()) return;
  db::Dataset& t = d.trasa;
  database::RouteUpdateState& route = d.route;
  // The route update clears BusyFlag when it ends: every write of ours goes
  // under a scope of its own so that it starts no update of its own.
  database::BusyScope busy(d.window);
  if (pointKind == 1) {
    if (t.state() == db::DatasetState::Insert) {
      route.EditCode = route_field::X;
      update.UpdateRouteAfterEdit(route_field::X, database::kRouteSheet, true);
    }
    {
      database::BusyScope write(d.window);
      // Has to come before the writes below: snapshot slot 1 and the current point record are
      // taken from the node as it stood before the paste.
      d.dp.SyncWorkCursor(d.dp.TrasaPom, t);
      database::TakeRoutePointSnapshot(d.dp.TrasaPom, route.snapshot[1]);
      database::TakeCurrentPointRecord(d.dp.TrasaPom, route, route.EditCode);
      t.edit();
      t.field("N15").setAsFloat(xy.x);
      t.field("N16").setAsFloat(xy.y);
      t.post();
    }
    route.EditCode = route_field::Y;
    update.UpdateRouteAfterEdit(route_field::Y, database::kRouteSheet, true);
  } else {
    if (t.state() == db::DatasetState::Insert) {
      route.EditCode = route_field::Mb;
      update.UpdateTerrainPointAfterEdit(route_field::Mb);
    }
    {
      database::BusyScope write(d.window);
      const database::RoutePointSnapshot& node = route.snapshot[0];
      t.edit();
      t.field("N15").setAsFloat(xy.x);
      // With the node at (100, 200) and the pasted point (103, 204), N12 becomes hypot(3, 4) = 5;
      // N15 takes 103, and y itself is not stored in this branch.
      t.field("N12").setAsFloat(std::hypot(xy.x - node.X, xy.y - node.Y));
      t.post();
    }
    route.EditCode = route_field::Odl;
    update.UpdateTerrainPointAfterEdit(route_field::Odl);
  }
}

CoordinateImportStep CoordinateImportKey(bool importOn, bool spatialModel, int pointKind) {
  CoordinateImportStep step;
  if (!importOn) {
    step.switchOn = true;
    return step;
  }
  step.hideHint = true;
  // Point kind 2 gets the paste field even outside the spatial model.
  if (spatialModel || pointKind == 2) step.showField = true;
  else step.hint = paste_text::SpatialOnly;
  return step;
}

CoordinateImportStep CoordinateImportSwitchedOn(bool terrainShown, int pointKind) {
  CoordinateImportStep step;
  step.checkTerrain = pointKind == 2 && !terrainShown;
  step.hint = paste_text::AltXHint;
  return step;
}

}  // namespace forms
