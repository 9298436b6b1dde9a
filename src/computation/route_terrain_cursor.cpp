#include "computation/route_terrain_cursor.h"

#include <algorithm>
#include <limits>

#include "computation/option_bits.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "database/number_text.h"

namespace computation {

namespace {

double levelOrInterpolated(const RouteTerrainCursors& c, db::Dataset& ds, const char* entered, int limit,
                           std::string_view kind, double mb) {
  if (!ds.field(entered).isNull()) return ds.field(entered).asFloat();
  return InterpolateTerrainAt({c.terenSpr, c.messages, c.designIndependent}, limit, kind, mb);
}

bool anyDesignLevelEntered(db::Dataset& all) {
  for (all.first(); !all.eof(); all.next())
    if (!all.field("N53").isNull()) return true;
  return false;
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
  auto interpolate = [&](std::string_view kind) {
    return InterpolateTerrainAt({c.terenSpr, c.messages, c.designIndependent}, limit, kind,
                                all.field("N8").asFloat());
  };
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

  const bool designEntered = anyDesignLevelEntered(all);
  all.first();
  if (!isJoinedBranch(profileRoleOf(c.profilePom))) {
    const bool fillExisting = all.field("N52").isNull();
    const bool fillDesign = all.field("N53").isNull();
    const double rti = fillExisting ? interpolate("TI") : 0;
    const double rtp = fillDesign ? interpolate("TP") : 0;
    ensureEditing(all);
    if (fillExisting) all.field("N17").setAsFloat(rti);
    if (fillDesign) all.field("N18").setAsFloat(rtp);
    all.post();
  }
  for (all.next(); !all.eof(); all.next()) {
    const double mb = all.field("N8").asFloat();
    const double rti = levelOrInterpolated(c, all, "N52", limit, "TI", mb);
    double rtp = rti;
    if (!all.field("N53").isNull())
      rtp = all.field("N53").asFloat();
    else if (designEntered)
      rtp = interpolate("TP");
    ensureEditing(all);
    all.field("N17").setAsFloat(rti);
    all.field("N18").setAsFloat(rtp);
    all.post();
  }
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
