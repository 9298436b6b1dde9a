#include "computation/route_terrain_cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "computation/option_bits.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "computation/route_terrain_walk.h"
#include "database/number_text.h"

namespace computation {

namespace {

double levelOrInterpolated(const RouteTerrainCursors& c, db::Dataset& ds, const char* entered, int limit,
                           std::string_view kind, double mb) {
  if (!ds.field(entered).isNull()) return ds.field(entered).asFloat();
  return InterpolateTerrainAt({c.terenSpr, c.messages, c.designIndependent}, limit, kind, mb);
}

// The route read once through the filled cursor. The interpolation can then
// walk it whole instead of walking the terrain cursor from the first record
// for every record, when the terrain cursor is another cursor over the same
// records (the fill's own moves would otherwise be the walks') and the limit
// stops no search.
struct RouteRead {
  bool designEntered = false;
  std::vector<db::RowPtr> rows;
  std::optional<RouteTerrainWalk> walk;
};

RouteRead readRoute(const RouteTerrainCursors& c, int limit) {
  db::Dataset& all = c.trasaAll;
  RouteRead route;
  std::vector<RouteTerrainWalk::Record> records;
  bool chainagesCompare = true;
  for (all.first(); !all.eof(); all.next()) {
    const RouteTerrainWalk::Record r{all.field("N8").asFloat(), !all.field("N52").isNull(),
                                     !all.field("N53").isNull(), all.field("N17").asFloat(),
                                     all.field("N18").asFloat()};
    route.designEntered = route.designEntered || r.designEntered;
    chainagesCompare = chainagesCompare && !std::isnan(r.mb);
    records.push_back(r);
    route.rows.push_back(all.currentRow());
  }
  if (&c.terenSpr != &all && chainagesCompare && limit >= static_cast<int>(records.size()) &&
      c.terenSpr.viewRows() == route.rows)
    route.walk.emplace(std::move(records), c.designIndependent);
  return route;
}

// Leaves the terrain cursor where the walks of the interpolation would have.
void placeTerrainCursor(db::Dataset& t, const std::vector<db::RowPtr>& rows, const RouteTerrainWalk::Place& p) {
  if (t.currentRow() == rows[p.index] && t.bof() == p.bof && t.eof() == p.eof) return;
  if (p.bof) {  // on the first record; past it as well only when it is the only one
    t.first();
    if (p.eof) t.next();
  } else if (p.eof) {  // past the last record
    t.last();
  } else {
    t.gotoRow(rows[p.index]);
  }
}

// Stores the computed levels of the record the fill stands on. A post that
// would write nothing and leave the cursor's flags as they are is left out.
void storeLevels(db::Dataset& all, double rti, double rtp) {
  db::Field& fti = all.field("N17");
  db::Field& ftp = all.field("N18");
  if (!all.isEditing() && !all.bof() && !all.eof() && fti.view() == db::ValueView::ofNumber(rti) &&
      ftp.view() == db::ValueView::ofNumber(rtp))
    return;
  ensureEditing(all);
  fti.setAsFloat(rti);
  ftp.setAsFloat(rtp);
  all.post();
}

void markTerrainChanged(database::RecalcFlags& flags) {
  flags.TerrainChanged = true;
  flags.DescriptionsChanged = true;
  flags.SegmentsChanged = true;
}

}  // namespace

RouteTerrainCursors RouteTerrainCursorsOf(database::TDP& dp, database::MessageService& messages,
                                          std::span<const std::int32_t> optionFlags) {
  return {dp.TrasaAll,
          dp.TerenSpr,
          dp.ProfilePom,
          dp.ProjektyPom,
          messages,
          option::isSet(optionFlags, option::CmBoxTeren),
          {&dp.TrasaPom, &dp.TrasaSpr, &dp.TerenSpr, &dp.TerenPom, &dp.WykopyPom}};
}

void InterpolateRouteTerrain(const RouteTerrainCursors& c, int limit, bool force, bool appendMode) {
  db::Dataset& all = c.trasaAll;
  all.refresh();
  c.terenSpr.refresh();
  if (all.isEmpty()) return;
  if (appendMode) {
    all.last();
    const double rti = levelOrInterpolated(c, all, "N52", limit, "TI", all.field("N8").asFloat());
    const double rtp = levelOrInterpolated(c, all, "N53", limit, "TP", all.field("N8").asFloat());
    ensureEditing(all);
    all.field("N17").setAsFloat(rti);
    all.field("N18").setAsFloat(rtp);
    all.post();
  }
  if (appendMode && !force) {
    for (db::Dataset* reader : c.readersAfterFill) reader->refresh();
    return;
  }

  RouteRead route = readRoute(c, limit);
  std::optional<RouteTerrainWalk>& walk = route.walk;
  // The chainage is read when the level is asked for: without the walk the
  // terrain cursor may be the filled one, and the interpolation moves it.
  auto levelAt = [&](std::string_view kind) {
    const double x = all.field("N8").asFloat();
    if (walk) return walk->levelAt(kind == "TP", x);
    return InterpolateTerrainAt({c.terenSpr, c.messages, c.designIndependent}, limit, kind, x);
  };
  auto wrote = [&](std::size_t index) {
    if (walk) walk->setLevels(index, all.field("N17").asFloat(), all.field("N18").asFloat());
  };
  all.first();
  if (!isJoinedBranch(profileRoleOf(c.profilePom))) {
    const bool fillExisting = all.field("N52").isNull();
    const bool fillDesign = all.field("N53").isNull();
    const double rti = fillExisting ? levelAt("TI") : 0;
    const double rtp = fillDesign ? levelAt("TP") : 0;
    ensureEditing(all);
    if (fillExisting) all.field("N17").setAsFloat(rti);
    if (fillDesign) all.field("N18").setAsFloat(rtp);
    all.post();
    wrote(0);
  }
  std::size_t index = 0;
  for (all.next(); !all.eof(); all.next()) {
    ++index;
    const double rti = all.field("N52").isNull() ? levelAt("TI") : all.field("N52").asFloat();
    double rtp = rti;
    if (!all.field("N53").isNull())
      rtp = all.field("N53").asFloat();
    else if (route.designEntered)
      rtp = levelAt("TP");
    storeLevels(all, rti, rtp);
    wrote(index);
  }
  if (walk && walk->lastPlace()) placeTerrainCursor(c.terenSpr, route.rows, *walk->lastPlace());
  for (db::Dataset* reader : c.readersAfterFill) reader->refresh();
}

void UpdateDesignTerrainAtNode(const RouteTerrainCursors& c, db::Dataset& node, int limit,
                               database::RecalcFlags& flags) {
  markTerrainChanged(flags);
  const double rtp = levelOrInterpolated(c, node, "N53", limit, "TP", node.field("N8").asFloat());
  ensureEditing(node);
  node.field("N18").setAsFloat(rtp);
  node.post();
}

void UpdateExistingTerrainAtNode(const RouteTerrainCursors& c, db::Dataset& node, int limit,
                                 database::RecalcFlags& flags) {
  markTerrainChanged(flags);
  const double rti = levelOrInterpolated(c, node, "N52", limit, "TI", node.field("N8").asFloat());
  ensureEditing(node);
  node.field("N17").setAsFloat(rti);
  node.post();
  UpdateDesignTerrainAtNode(c, node, limit, flags);
}

void ComputeReferenceLevel(const RouteTerrainCursors& c, bool constantLevel) {
  db::Dataset& profile = c.profilePom;
  db::Dataset& project = c.projektyPom;
  db::Dataset& all = c.trasaAll;
  const ProfileRole role = profileRoleOf(profile);
  int level = 0;
  if (!profile.field("N17").isNull()) {
    level = static_cast<int>(database::Trunc(profile.field("N17").asFloat()));
  } else if (constantLevel && (role.kolektor > 1 || role.profil > 0)) {
    level = static_cast<int>(database::Trunc(project.field("N18").asFloat()));
  } else {
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    bool started = false, any = false;
    for (all.first(); !all.eof(); all.next()) {
      started = started || !all.field("N9").isNull();
      if (!started) continue;
      const double rti = all.field("N17").asFloat();
      lo = std::min(lo, rti);
      hi = std::max(hi, rti);
      any = true;
    }
    if (!any) lo = hi = 0;
    level = ReferenceLevelFromTerrain(lo, hi, project.field("N16").asFloat());
  }
  ensureEditing(profile);
  profile.field("N18").setAsFloat(level);
  profile.post();

  if (role.kolektor == 1 && role.pkt.empty()) {
    // A post of the project sends its profiles to the first one; the levels
    // in force below belong to this profile's route, so it is found again.
    const std::vector<db::Value> key{profile.field("N0").value(), profile.field("N1").value(),
                                     profile.field("N2").value(), profile.field("N3").value()};
    ensureEditing(project);
    project.field("N18").setAsFloat(level);
    project.post();
    project.refresh();
    if (!profile.findKey(key)) return;
  }
  for (all.first(); !all.eof(); all.next()) {
    level = ReferenceLevelAfterStep(level, all.field("N41").asFloat());
    ensureEditing(all);
    all.field("N42").setAsInteger(level);
    all.post();
  }
  c.terenSpr.refresh();
}

}  // namespace computation
