/*
 * Walks the whole topic with the work cursors and turns each route point it checks into a Finding:
 * its place, how often its name has come up so far, and texts for a slope or depth outside its
 * limits. TopicWalk gathers the findings in walking order, and AnalyseProjectForReport then sorts
 * them into the three grids. An empty slope or depth text is the sign that nothing is to be
 * reported. The rows are built after the walk because they take project names from its map.
 */
#include "shell/project_check.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "database/data_modules.h"
#include "database/number_text.h"
#include "database/services/wait_notice.h"

namespace shell {
namespace {

// Field numbers of the records read.
constexpr const char* kNumber = "N0";
constexpr const char* kSequence = "N4";
constexpr const char* kFlow = "N7";
constexpr const char* kName = "N9";
constexpr const char* kPoint = "N11";
constexpr const char* kDesignedTerrain = "N18";  // RTp
constexpr const char* kSlope = "N21";            // RN3
constexpr const char* kInvert = "N22";           // RN4
constexpr const char* kSlopeMin = "N27";         // RC1
constexpr const char* kSlopeMax = "N28";         // RC2
constexpr const char* kDepthMin = "N29";         // RC3
constexpr const char* kDepthMax = "N30";         // RC4
constexpr const char* kInnerDiameter = "N103";   // _ODn, metres

// Slack on both ends of a corridor, so that rounding does not list a value lying on its limit.
// Slopes are fractions here: with a minimum of 0.005 (0.5 percent) a slope of 0.00495 still
// passes.
constexpr double kTolerance = 0.0001;
// A segment size below this (metres) was never typed: it is measured as a
// pipe of a kilometre, whose corridor is so low that any real slope lies
// above it, and so the check points at the segment.
constexpr double kNoDiameter = 0.001;
constexpr double kUnsizedMillimetres = 1000000.0;

struct Limits {
  double slopeMin = 0, slopeMax = 0, depthMin = 0, depthMax = 0;
};

// A slope limit in percent from the profile's text, else from the
// project's; "/" in the project's text means none.
double slopeLimit(const std::string& profileText, const std::string& projectText) {
  // Percent becomes a fraction, so 2 gives 0.02. A profile text holding "/" counts as not given
  // and hands over to the project's text, just as an empty one does. A result of 0 means no limit
  // to the checks below.
  if (!profileText.empty() && profileText.find('/') == std::string::npos)
    return database::ParseFloatText(profileText) / 100.0;
  if (projectText.find('/') != std::string::npos) return 0.0;
  return database::ParseFloatText(projectText) / 100.0;
}

// The value stays in the unit typed, with no division as for slopes; an empty profile text is what
// lets the project's limit through.
double depthLimit(const std::string& profileText, const std::string& projectText) {
  return database::ParseFloatText(!profileText.empty() ? profileText : projectText);
}

// Reads the records on which both cursors stand, so it must be called again after either one
// moves. Project and profile keep these limits under the same field numbers.
Limits limitsOf(db::Dataset& project, db::Dataset& profile) {
  auto text = [](db::Dataset& t, const char* f) { return t.field(f).asString(); };
  return {slopeLimit(text(profile, kSlopeMin), text(project, kSlopeMin)),
          slopeLimit(text(profile, kSlopeMax), text(project, kSlopeMax)),
          depthLimit(text(profile, kDepthMin), text(project, kDepthMin)),
          depthLimit(text(profile, kDepthMax), text(project, kDepthMax))};
}

std::string number2(double v) { return database::FloatToFixed12(v, database::Decimals(2)); }

// The point is a position in the route counted from 1, not a number stored in the record.
struct PointPlace {
  std::int32_t project = 0, profile = 0, point = 0;
};

// Made for points within their limits too. The limit texts are filled whenever a limit applies, so
// they do not tell of a violation; slope and depth do. The earlier place has meaning only when
// occurrences is above 1.
struct Finding {
  PointPlace earlier, here;
  std::int32_t occurrences = 1;
  std::string name, segment;
  std::string slope, depth, depthMin, depthMax, slopeMin, slopeMax;
};

struct CheckedPoint {
  double slope = 0, terrain = 0, invert = 0, diameter = 0;
  bool firstOfProfile = false;
};

void checkSlope(Finding& f, const CheckedPoint& p, const Limits& lim, bool gravity) {
  double a = lim.slopeMin, b = lim.slopeMax;
  // The corridor runs from 1/mm to 10/mm: a diameter of 0.2 m is 200 mm and gives 0.005 to 0.05,
  // or 0.5 to 5 percent.
  if (gravity) {
    const double mm = p.diameter < kNoDiameter ? kUnsizedMillimetres : p.diameter * 1000.0;
    a = 1.0 / mm;
    b = 10.0 / mm;
    // A typed limit can only lower its end of the corridor. For 200 mm a typed minimum of 0.3
    // percent replaces 0.5, while one of 1 percent changes nothing; a typed maximum of 3 percent
    // replaces 5, while 8 changes nothing.
    if (lim.slopeMin > 0 && lim.slopeMin < a) a = lim.slopeMin;
    if (lim.slopeMax > 0 && lim.slopeMax < b) b = lim.slopeMax;
  }
  // Reached without gravity flow only, since the diameter corridor is above zero at both ends.
  if (a <= 0 && b <= 0) {
    f.slopeMin = "-";
    return;
  }
  bool outside = false;
  if (a > 0) {
    f.slopeMin = number2(a * 100.0);
    outside = outside || p.slope < a - kTolerance;
  }
  if (b > 0) {
    f.slopeMax = number2(b * 100.0);
    outside = outside || p.slope > b + kTolerance;
  }
  if (outside) f.slope = number2(p.slope * 100.0);
}

void checkDepth(Finding& f, const CheckedPoint& p, const Limits& lim) {
  if (lim.depthMin <= 0 && lim.depthMax <= 0) {
    f.depthMin = "-";
    return;
  }
  // Terrain 102.50 over an invert of 100.90 gives 1.60; with a minimum of 1.80 the texts become
  // depth "1.60" and depthMin "1.80".
  const double h = p.terrain - p.invert;
  bool outside = false;
  if (lim.depthMin > 0) {
    f.depthMin = number2(lim.depthMin);
    outside = outside || h < lim.depthMin - kTolerance;
  }
  if (lim.depthMax > 0) {
    f.depthMax = number2(lim.depthMax);
    outside = outside || h > lim.depthMax + kTolerance;
  }
  if (outside) f.depth = number2(h);
}

// Good for one run: findings and seen names pile up in the object. The seen names are kept across
// profiles and projects, so a name used in two projects counts as repeated.
class TopicWalk {
 public:
  explicit TopicWalk(ProjectCheckContext& ctx) : ctx_(ctx) {}

  void run() {
    database::TDP& dp = ctx_.dp;
    db::Dataset& projects = dp.ProjektyPom;
    // Every project there is, whatever its number.
    for (projects.first(); !projects.eof(); projects.next()) {
      const auto number = static_cast<std::int32_t>(projects.field(kNumber).asInteger());
      const std::string name = projects.field(kName).asString();
      names_[number] = name;
      ctx_.wait.ShowWaitNotice(database::kKeepWaitLine, check_text::WaitLine + name, database::kKeepWaitLine);
      const bool gravity = projects.field(kFlow).asInteger() < 1;
      for (dp.ProfilePom.first(); !dp.ProfilePom.eof(); dp.ProfilePom.next())
        walkProfile(number, gravity, limitsOf(projects, dp.ProfilePom));
    }
  }

  const std::vector<Finding>& findings() const { return findings_; }
  // Not const because the map's operator[] adds an empty name for a number it does not hold.
  const std::string& projectName(std::int32_t n) { return names_[n]; }

 private:
  void walkProfile(std::int32_t project, bool gravity, const Limits& lim) {
    db::Dataset& profile = ctx_.dp.ProfilePom;
    db::Dataset& route = ctx_.dp.TrasaPom;
    const auto sequence = static_cast<std::int32_t>(profile.field(kSequence).asInteger());
    route.first();
    std::int32_t point = 1;
    std::string previous;
    // A branch's first node is its connection point on another profile:
    // it is checked there.
    if (!profile.field(kPoint).asString().empty() && !route.eof()) {
      // The skipped node still names the start of the first segment. Counting on from 2 keeps
      // point numbers equal to route positions and lets that segment's slope be checked, as the
      // point is not number 1.
      previous = route.field(kPoint).asString();
      route.next();
      point = 2;
    }
    for (; !route.eof(); route.next(), ++point) {
      Finding f;
      f.name = route.field(kPoint).asString();
      f.here = {project, sequence, point};
      f.segment = previous + " - " + f.name;
      // Points without a name stay out of the count, or they would all repeat one another; their
      // slope and depth are still checked.
      if (!f.name.empty()) {
        auto [it, fresh] = seen_.try_emplace(f.name, Seen{0, {}});
        f.occurrences = 1 + it->second.count;
        // The place just before this one, not the first: the third "S1" points back to the second.
        // A name used n times thus gives n - 1 rows.
        if (!fresh) f.earlier = it->second.last;
        it->second.count += 1;
        it->second.last = f.here;
      }
      const CheckedPoint p{route.field(kSlope).asFloat(), route.field(kDesignedTerrain).asFloat(),
                           route.field(kInvert).asFloat(), route.field(kInnerDiameter).asFloat(), point == 1};
      // The slope belongs to the segment arriving from the previous point, which a route's first
      // point does not have.
      if (!p.firstOfProfile) checkSlope(f, p, lim, gravity);
      checkDepth(f, p, lim);
      findings_.push_back(std::move(f));
      // Read from the stored finding, because f has been moved from.
      previous = findings_.back().name;
    }
  }

  struct Seen {
    std::int32_t count;
    PointPlace last;
  };
  ProjectCheckContext& ctx_;
  std::map<std::int32_t, std::string> names_;
  std::map<std::string, Seen> seen_;
  std::vector<Finding> findings_;
};

std::string placeOf(TopicWalk& walk, const PointPlace& p, std::string_view gap) {
  return "Projekt nr " + std::to_string(p.project) + " (" + walk.projectName(p.project) + ")" + std::string(gap) +
         "Profil nr " + std::to_string(p.profile);
}

// The text goes into the third column, so a grid needs at least three.
void closeGrid(std::vector<ProjectCheckReport::Row>& rows, std::size_t columns, const char* inside) {
  if (!rows.empty()) return;
  ProjectCheckReport::Row row(columns);
  row[2] = inside;
  rows.push_back(std::move(row));
}

}  // namespace

ProjectCheckReport AnalyseProjectForReport(ProjectCheckContext ctx) {
  TopicWalk walk(ctx);
  {
    // Declared before the guard below, so it is destroyed after it: the cursors go back while the
    // busy flag is still held, also when the walk throws.
    database::BusyScope busy(ctx.state);
    struct Back {
      database::TDP& dp;
      ~Back() {
        // Project before profile, because the profile is sought within the work project.
        dp.LocateWorkProject(0);
        dp.LocateWorkProfile(0, 0, 0);
      }
    } back{ctx.dp};
    walk.run();
  }
  ctx.wait.CloseWaitNotice();

  ProjectCheckReport report;
  // One finding can give a row in each of the three grids, or none at all.
  for (const Finding& f : walk.findings()) {
    if (f.occurrences > 1)
      report.names.push_back({" " + f.name, placeOf(walk, f.earlier, "    ") + "     Punkt nr " + std::to_string(f.earlier.point),
                              placeOf(walk, f.here, "    ") + "     Punkt nr " + std::to_string(f.here.point)});
    if (!f.slope.empty())
      report.slopes.push_back({" " + f.name, placeOf(walk, f.here, "     ") + "     odcinek " + f.segment, f.slope,
                               f.slopeMin, f.slopeMax});
    if (!f.depth.empty())
      report.depths.push_back({" " + f.name,
                               placeOf(walk, f.here, "     ") + "     punkt nr " + std::to_string(f.here.point) + " (" +
                                   f.name + ")",
                               f.depth, f.depthMin, f.depthMax});
  }
  closeGrid(report.names, 3, check_text::NamesUnique);
  closeGrid(report.slopes, 5, check_text::SlopesInside);
  closeGrid(report.depths, 5, check_text::DepthsInside);
  return report;
}

}  // namespace shell
