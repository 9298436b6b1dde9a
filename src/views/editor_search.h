#pragma once
// Pointing, search and the entry grid rows of the graphical editor: the
// route point, segment, terrain point or object under the mouse, found by
// linear scans over the current profile's records (read once per move from
// the work cursors into plain rows), the checks of a pointed position and
// the texts of the grid cells the pointing fills.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "views/editor_model.h"

namespace database {
class TDP;
}

namespace views::editor {

// A route node of the current profile as the editor reads it.
struct RouteNode {
  std::int32_t nr = 0, pz = 0, odc = 0, obiekt = 0;
  double mb = 0, odl = 0, x = 0, y = 0, ox = 0, oy = 0, az = 0;
  double rti = 0, rtp = 0, rc1 = 0, rc2 = 0, rn2 = 0, rn3 = 0, rn4 = 0, odn = 0;
  bool hasORTi = false, hasORTp = false;
  std::string pkt, typ;
  // The description leader of the plan: `OAz` (its typed length, tenths of
  // the drawing unit), `OK4` (its direction, degrees) and the node's size
  // `_Dn`.
  bool hasOAz = false;
  double oaz = 0, ok4 = 0, dn = 0;
};

// A record of the route table (nodes and terrain points, "punkt").
struct RouteRecord {
  std::int32_t nr = 0, pz = 0, odc = 0;
  std::string id;
  double mb = 0, odl = 0, x = 0, y = 0, rti = 0, rtp = 0;
};

// An object of the current profile.
struct ObjectRecord {
  std::int32_t nr = 0, pz = 0;
  std::string id, typ, rodz;  // the computed type and kind (`_Typ`, `_Rodz`)
  double mb = 0, odl = 0, x = 0, y = 0, rc1 = 0, rc2 = 0, dx = 0, dy = 0;
  double rc4 = 0, rn3 = 0, dn = 0;  // `_RC4` length, `RN3` slope (a fraction), `_Dn` size
  // The plan label: the route azimuth `Az` there, the label's direction
  // offset `ORN1` (degrees) and leader length `ORN3`, each when entered.
  double az = 0;
  std::optional<double> orn1, orn3;
};

struct ProfileRecords {
  std::vector<RouteNode> nodes;
  std::vector<RouteRecord> records;
  std::vector<ObjectRecord> objects;
  std::int32_t version = 0;  // the profile's `Wersja`, named by the refusal hints
};

// The current profile's records from the work cursors (positioned on the
// user's project and profile first).
ProfileRecords ReadProfileRecords(database::TDP& dp);

// Where the view draws a world position, as the generators placed the
// drawing: plan, (world - map offset) / scale; profile, the chainage along
// the drawn range and the elevation over the comparison level.
struct ViewTransform {
  bool plan = false;
  double scale = 1;  // plan: scale denominator / 1000
  double offsetX = 0, offsetY = 0;
  double startX = 0, startChainage = 0, endChainage = 0, fX = 1, fY = 1, yOrigin = 0;
  int direction = 1;
  double comparisonLevel = 0;
  double routeEndX = 0;  // profile: drawing X where the drawn route ends

  EditorPos FromWorld(double x, double y) const;
  EditorPos FromDrawing(long double dx, long double dy) const;
};

// What one pointing step needs.
struct PointingContext {
  const EditorChoice& choice;
  const ProfileRecords& records;
  const ViewTransform& view;
  // Typed cells of the entry grids that the checks read.
  bool routeGridLevelText = false;  // `SGrid1` cell 4 or 5
  bool objectGridTypeText = false;  // `SGrid2` cell 4
  // The plan's description leader without a typed length: the height of
  // its text style (tripled while the levels are shown) and the drawing's
  // detail level (`CmBoxRysunek`).
  double leaderTextHeight = 0;
  int detailLevel = 0;
  // The height of the plan text style of a pipe element's label.
  double pipeLabelTextHeight = 0;
};

// `FindNearestRoutePoint` with `SetRouteReference`: the route point or the
// segment under the pointer becomes the reference.
void FindNearestRoutePoint(const PointingContext& ctx, EditorPointState& s);
// `PointRoutePosition`: the pointed distance (and deflection), rounded in
// Dodaj; returns the filled `SGrid1` cells 0..2.
std::array<std::string, 3> PointRoutePosition(const PointingContext& ctx, EditorPointState& s);
void FindNearestTerrainPoint(const PointingContext& ctx, EditorPointState& s);
void FindNearestObject(const PointingContext& ctx, EditorPointState& s);

// Where the profile draws an element's label from (its chainage at `_RC1`;
// for a pipe "RURA" the middle of the pipe at its crown or bottom by the
// side the label stands on) and the handle its offsets move the label to:
// `_Dx`, `_Dy` times 10 drawing units; a dimension "WYMIAR" moves only
// horizontally by -`_Dx`, a horizontal one ("POZIOMY") only vertically by
// -`_Dy`.
struct LabelHandle {
  EditorPos anchor, handle;
};
LabelHandle ProfileLabelHandle(const ViewTransform& view, const ObjectRecord& o);

// Where the plan's label of a pipe element "RURA" is gripped while its
// description is adjusted, the point the plan drawing writes it at: the
// object's X/Y moved by half the pipe's length along the pipe (`Az`, or the
// label's direction for a kind "AROT") and by the label's leader along `Az`
// + `ORN1` (`Az` + 90 while `ORN1` is empty).
EditorPos PlanPipeLabelHandle(const PointingContext& ctx, const ObjectRecord& o);

// The end of a node's description leader in the plan, where its
// adjustment measures from.
EditorPos PlanLeaderEnd(const PointingContext& ctx, const RouteNode& n);

// `ValidatePointing` for targets 1..4.
struct PointingCheck {
  bool accepted = false;
  bool okEnabled = false;        // `BBOK1`
  std::string hint;              // the hint to show when messages are on
  std::array<std::string, 3> cells;  // `SGrid1` (terrain) or `SGrid2` cells 0..2
  std::array<std::string, 2> objectHeaders{"PZ", "Odl"};  // `SGrid2` columns 1 and 2
};
PointingCheck ValidatePointing(const PointingContext& ctx, EditorPointState& s);

// The profile route target's `SGrid1` header of column 1 by the operation:
// "Spadek", "Rz. pocz." or "Odl.".
std::string RouteColumn1Header(const EditorChoice& c, int levelKind);

// Two-decimal texts as the grids show them.
std::string Fixed2(double v);
std::string Fixed3(double v);

// "Pomiar": from the measure start to the mouse, in the plan the straight
// distance, in the profile the chainage and level differences.
std::string MeasureText(bool plan, const EditorPos& from, const EditorPos& to);

// The window's status line at the pointed position `at` (two texts joined
// by three blanks): the world coordinates and the drawing position in
// centimetres; in the profile in Edycja with Dostosowanie on the route the
// distance and slope from the reference instead. `geodeticXY` names the
// plan's first coordinate "Y".
std::string StatusLine(const EditorChoice& c, const EditorPos& at, const EditorPos& reference, bool geodeticXY);

}  // namespace views::editor
