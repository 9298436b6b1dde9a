// The plan of one project: which profiles are drawn, the walk over the nodes,
// terrain points and objects of each, and the drawing helpers the plan's
// routines share.

#include "generators/plan_drawing.h"

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "computation/option_bits.h"
#include "computation/profile_levels.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "generators/plan_fields.h"
#include "generators/plan_rules.h"

namespace generators {

namespace optionBits = computation::option;
using namespace fields;

namespace {

// Entries past this number are ignored, and empty ones between commas count towards it.
constexpr std::size_t kListEntries = 20;
constexpr const char* kNoProfilesChosen = "brak wskazania profili";

// Node types whose second size (N86) may become the start size of the run that leaves them; for
// other types the route walk uses the first size.
bool isChamberWithTwoSizes(std::string_view t) {
  return t == "STUDNIA" || t == "KOMORA" || t == "OSADNIK" || t == "ZBIORNIK" || t == "WPUST";
}

// The profiles of the project by their version, for the explicit list.
class ProfileVersions : public output::ProfileVersionIndex {
 public:
  // The walk leaves the profiles cursor at its end, so whoever builds this index has to position
  // the cursor again before reading from it.
  explicit ProfileVersions(db::Dataset& profiles) {
    for (profiles.first(); !profiles.eof(); profiles.next()) {
      const auto version = integer(profiles, "N4");
      // When several profiles share a version, the first one in cursor order keeps the label.
      if (labels_.count(version) == 0)
        labels_[version] = database::IntToText(integer(profiles, "N1")) + "." +
                           database::IntToText(integer(profiles, "N2")) + "." +
                           database::IntToText(integer(profiles, "N3"));
    }
  }
  std::optional<std::string> labelOfVersion(std::int32_t version) override {
    const auto it = labels_.find(version);
    if (it == labels_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::int32_t, std::string> labels_;
};

using ProfileKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
// Tuples compare field by field, so keys sort by collector, then profile, then route: 1.2.9 comes
// before 1.3.1. The range test in drawProfileList relies on this order.
ProfileKey keyOf(const output::ProfileNumber& n) { return {n.collector, n.profile, n.route}; }

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string trimmed(std::string_view t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

// Always returns at least one entry, because the part is stored before the search for a further
// comma ends the loop. An empty list gives one empty entry, and "1, 3-5," gives "1", "3-5" and an
// empty one.
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t pos = 0;
  while (entries.size() < kListEntries) {
    const auto comma = list.find(',', pos);
    entries.push_back(trimmed(std::string_view(list).substr(pos, comma == std::string::npos ? std::string::npos : comma - pos)));
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return entries;
}

}  // namespace

std::string PlanPipeSizeText(std::string_view odnText, std::string_view defaultText) {
  // With neither text there is nothing to format, so the result stays empty instead of going
  // through the diameter formatter.
  if (odnText.empty() && defaultText.empty()) return {};
  try {
    return computation::FormatPipeDiameter(odnText, defaultText, database::DecimalSeparatorChar());
  } catch (const std::exception&) {
    return std::string(odnText.empty() ? defaultText : odnText);  // a size that is no number is shown as typed
  }
}

PlanCursors PlanCursorsOf(database::TDP& dp) {
  return {dp.ProjektyPom, dp.ProfilePom, dp.TrasaPom, dp.TrasaAll, dp.ObiektyPom, &dp};
}

// The view, its output and the datasets are held by reference and must outlive this object; the
// settings are copied.
PlanDrawing::PlanDrawing(output::DrawingView& view, PlanCursors cursors, PlanViewSettings settings)
    : view_(view), out_(view.output()), cur_(cursors), settings_(settings) {}

// --- shared helpers --------------------------------------------------------

bool PlanDrawing::option(database::OptionBit bit) const { return database::IsOptionSet(out_.config.optionFlags, bit); }

// Style numbers start at 1 and index the table directly. A number outside the range gives 0
// instead of reading past the table.
double PlanDrawing::styleHeight(int style) const {
  return style >= 1 && style <= output::kTextStyleCount ? out_.config.textStyleTable[static_cast<std::size_t>(style)].height
                                                        : 0.0;
}

double PlanDrawing::styleWidth(int style) const {
  return style >= 1 && style <= output::kTextStyleCount
             ? out_.config.textStyleTable[static_cast<std::size_t>(style)].widthFactor
             : 0.0;
}

int PlanDrawing::textMode() const { return PlanTextAngleMode(out_.config.optionFlags[optionBits::kPlanTextAngleRow]); }

PlanPoint PlanDrawing::position(db::Dataset& ds) const { return {real(num(ds, "N15")), real(num(ds, "N16"))}; }

// The scale list factor counts only for a file whose scale does not come from the view, and only
// when it is not zero. Otherwise 1.0 stands in for it.
PlanLabelScale PlanDrawing::labelScale() const {
  const bool listed = file_ && out_.settings.planScale != output::PlanScale::FromView && scaleListFactor_ != 0.0;
  return {file_, f_, listed ? scaleListFactor_ : 1.0};
}

// Typed centimetres become millimetres first: 2.5 gives 25, which is then divided by the label
// scale's divisor.
double PlanDrawing::typedLength(double centimetres) const { return centimetres * 10 / labelScale().typedDivisor; }

// Must run before anything is drawn for a target, since real, paper, labelScale and drawText all
// depend on the state set here. DrawPlanProfile and the routines below it do not call it
// themselves.
void PlanDrawing::PrepareScale(output::DrawTarget target) {
  file_ = target != output::kPreviewTarget;
  const PlanScaleFactors s = PlanDrawingScale(settings_.scaleItem, file_, out_.settings.planScale);
  f_ = s.scaleFactor;
  scaleListFactor_ = s.scaleListFactor;
  view_.viewKind = output::kPlanViewKind;
  // Both axes get the same factor, so the plan keeps its proportions.
  view_.drawingScaleFactor = f_;
  view_.drawingFactorX = f_;
  view_.drawingFactorY = f_;
}

// Differs from drawOpen only in the fifth argument of EmitPolyline, 1 here and 0 there. The points
// are joined in the order given.
void PlanDrawing::drawClosed(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                             std::initializer_list<PlanPoint> points) {
  std::vector<output::PolyVertex> v(points.size());
  std::size_t k = 0;
  for (const PlanPoint& p : points) output::SetPolyVertex(v[k++], p.x, p.y, 0);
  view_.EmitPolyline(target, project, ordinal, 0, 1, v, 0, 0.0);
}

void PlanDrawing::drawOpen(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                           std::initializer_list<PlanPoint> points) {
  std::vector<output::PolyVertex> v(points.size());
  std::size_t k = 0;
  for (const PlanPoint& p : points) output::SetPolyVertex(v[k++], p.x, p.y, 0);
  view_.EmitPolyline(target, project, ordinal, 0, 0, v, 0, 0.0);
}

void PlanDrawing::drawLine(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, PlanPoint a,
                           PlanPoint b, double width, std::int32_t colour) {
  view_.EmitLine(target, project, ordinal, a.x, a.y, b.x, b.y, width, colour);
}

void PlanDrawing::drawText(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                           std::string_view text, PlanPoint at, double rotation, bool right, int style) {
  const std::string body = file_ ? PlainPlanText(text) : std::string(text);
  // The preview's conversion reads "%%" codes and drops any other percent
  // sign, so a slope's "%" is stored as it stands.
  const bool convert = file_ || body.find("%%") != std::string::npos;
  // The rotation is passed as a whole number of degrees, so 44.6 is drawn at 45.
  view_.EmitText(target, project, ordinal, convert, body, at.x, at.y, 0.0, 0,
                 static_cast<std::int32_t>(database::Round(rotation)),
                 right ? output::kJustifyRight : output::kJustifyLeft, style);
}

// --- the project -----------------------------------------------------------

void PlanDrawing::GeneratePlanDrawing(output::DrawTarget target, std::int32_t project) {
  if (settings_.planViewActive && view_.hints != nullptr) view_.hints->HideStatusHint();
  // Matters when only the current profile is drawn, because that path uses the profiles cursor
  // where it stands and never rewinds it.
  if (cur_.work != nullptr) cur_.work->LocateWorkProfile();
  const bool axisLevels = integer(cur_.projects, "N13") != 0;
  // The two factors add up to one whole pipe size in either case: half above and half below an
  // axis level, or all of it above an invert level.
  crownFactor = axisLevels ? 0.5 : 1.0;
  invertFactor = axisLevels ? 0.5 : 0.0;
  PrepareScale(target);
  out_.currentProject = project;

  const int count = cur_.profiles.recordCount();
  if (out_.settings.exactProfiles) {
    drawProfileList(target, project, count);
    return;
  }
  // The preview ignores the route scope and takes all profiles; only a file can be limited to the
  // current one.
  const bool currentOnly = target != output::kPreviewTarget && settings_.routeScope == 0;
  if (!currentOnly) cur_.profiles.first();
  // The loop counter is also the ordinal under which the profile is drawn, so ordinals start at 1
  // and stay within the record count taken before the walk.
  for (int k = 1; !cur_.profiles.eof() && k <= count; ++k) {
    DrawPlanProfile(target, project, k);
    if (currentOnly) break;
    cur_.profiles.next();
  }
}

void PlanDrawing::drawProfileList(output::DrawTarget target, std::int32_t project, int profileCount) {
  const std::vector<std::string> entries = splitList(text(cur_.projects, "N38"));
  if (entries.empty() || entries.front().empty()) {
    if (view_.hints != nullptr) view_.hints->ShowStatusHint(database::HintKind::Tip, kNoProfilesChosen);
  }
  ProfileVersions versions(cur_.profiles);
  int ordinal = 0;
  for (const std::string& entry : entries) {
    if (entry.empty()) continue;
    std::string from = entry, to = entry;
    // The first dash splits a range and an open end is filled in: "-5" runs from 1 to 5, and "3-"
    // in a project of 12 profiles runs from 3 to 12. An entry without a dash is a range of one
    // number.
    if (const auto dash = entry.find('-'); dash != std::string::npos) {
      from = trimmed(entry.substr(0, dash));
      to = trimmed(entry.substr(dash + 1));
      if (from.empty()) from = "1";
      if (to.empty()) to = database::IntToText(profileCount);
    }
    ProfileKey a, b;
    try {
      a = keyOf(output::ParseProfileNumber(from, false, &versions));
      b = keyOf(output::ParseProfileNumber(to, false, &versions));
    } catch (const std::exception&) {
      continue;  // an entry that names no profile draws nothing
    }
    // A range typed backwards, such as "5-3", is drawn like "3-5".
    if (b < a) std::swap(a, b);
    // The scan stops at the first key above the range, so the cursor has to be ordered by N1, N2
    // and N3; in another order profiles would be missed.
    for (cur_.profiles.first(); !cur_.profiles.eof(); cur_.profiles.next()) {
      const ProfileKey k{integer(cur_.profiles, "N1"), integer(cur_.profiles, "N2"), integer(cur_.profiles, "N3")};
      if (k < a) continue;
      if (b < k) break;
      // The ordinal runs on across entries, so a profile named by two entries is drawn twice,
      // under two ordinals.
      ++ordinal;
      // The preview takes no ordinal above the number of profiles, so surplus repeats are passed
      // over there; a file receives them all.
      if (target == output::kPreviewTarget && ordinal > profileCount) continue;
      DrawPlanProfile(target, project, ordinal);
    }
  }
}

void PlanDrawing::DrawPlanProfile(output::DrawTarget target, std::int32_t project, std::int32_t ordinal) {
  db::Dataset& profile = cur_.profiles;
  db::Dataset& nodes = cur_.nodes;
  const int nodeCount = nodes.recordCount();
  nodes.first();
  // A single node is enough only when both its coordinates are entered; with two or more nodes
  // they are not checked here.
  const bool drawn = nodeCount > 1 || (nodeCount == 1 && !empty(nodes, "N15") && !empty(nodes, "N16"));
  view_.profilePipeOuterSize = text(profile, "N35");
  const bool preview = target == output::kPreviewTarget;
  auto storeExtents = [&](double x1, double y1, double x2, double y2) {
    view_.store().SetProfileExtents(project, ordinal, x1, y1, x2, y2, integer(profile, "N1"), integer(profile, "N2"),
                                    integer(profile, "N3"), integer(profile, "N6"), integer(profile, "N7"));
  };
  if (drawn) {
    if (preview) storeExtents(num(profile, "N13"), num(profile, "N14"), num(profile, "N15"), num(profile, "N16"));
    DrawPlanRoutePoints(target, project, ordinal);
  } else if (preview) {
    // A profile that is not drawn still gets extents in the preview, shrunk to its only node or to
    // the origin when it has none.
    const double x = nodeCount > 0 ? num(nodes, "N15") : 0.0, y = nodeCount > 0 ? num(nodes, "N16") : 0.0;
    storeExtents(x, y, x, y);
  }
}

void PlanDrawing::DrawPlanRoutePoints(output::DrawTarget target, std::int32_t project, std::int32_t ordinal) {
  // The preview needs its layers in place before any primitive is stored; if that fails, the
  // profile's route is left undrawn. A file skips this step.
  if (target == output::kPreviewTarget && !view_.store().EnsureLayers(project, ordinal, output::kLayerCount - 1))
    return;
  db::Dataset& nodes = cur_.nodes;
  const std::int32_t projectColour =
      integer(cur_.projects, "N10") >= 1 ? integer(cur_.projects, "N10") : out_.config.layerTable[8].colour;
  const double b = styleHeight(19) / 4, c = styleHeight(19) / 8;
  const int mode = textMode();
  const int nodeCount = nodes.recordCount();
  const std::string sizeDefault = database::ProfileOrProjectText(cur_.profiles, cur_.projects, 34, 34);
  const bool joins = !text(cur_.profiles, "N11").empty();

  // Looks ahead for the second node's azimuth, which every node's drawing receives, the first
  // included, then returns to the start for the walk.
  nodes.first();
  nodes.next();
  const double secondAzimuth = num(nodes, "N14");
  nodes.first();
  // Reads the run that leaves the node under the cursor. An empty N117 sets size and slope both to
  // zero, whatever N56 holds.
  auto readNext = [&](double& d0, double& slope) {
    const bool none = empty(nodes, "N117");
    d0 = none ? 0.0 : num(nodes, "N117");
    slope = none ? 0.0 : num(nodes, "N56");
  };
  double nextSize = 0.0, nextSlope = 0.0;
  if (!nodes.eof()) readNext(nextSize, nextSlope);

  std::string previousType, previousKind;
  double previousSize = 0.0, previousSecondSize = 0.0;
  RunTexts previous;
  double runAzimuth = 0.0;
  bool runFlip = false;
  for (int i = 1; !nodes.eof(); ++i) {
    const double dn = num(nodes, "N85"), dw = num(nodes, "N86");
    // The node is drawn before the run that ends at it, and also when it has no such run.
    DrawPlanNode(target, project, ordinal, dn, secondAzimuth, i);
    if (integer(nodes, "N5") > 0) {
      RunTexts current;
      const double slope = option(optionBits::CmBoxSp) && empty(nodes, "N64") ? num(nodes, "N57") : num(nodes, "N21");
      // The slope is stored as a fraction and written times 100, so 0.005 is shown as 0.5 with two
      // decimals.
      current.slope = database::FloatToFixedText(slope * 100, database::Decimals(2));
      // Set once, at the second node, and then used for all later runs, so their texts share one
      // direction and one flip.
      if (i == 2) {
        runAzimuth = num(nodes, "N14");
        runFlip = TextNeedsFlip(runAzimuth, mode);
      }
      current.pipeSize = PlanPipeSizeText(text(nodes, "N69"), sizeDefault);
      // A chamber left at a turn of more than 45° is left through its second size.
      const bool secondSize = isChamberWithTwoSizes(previousType) &&
                              std::abs(previousSecondSize - previousSize) > 0.0001 &&
                              std::abs(num(nodes, "N13")) > 45 && (i > 2 || joins);
      PipeRunInput in;
      in.nextSize = nextSize;
      in.nextSlope = nextSlope;
      in.current = &current;
      in.previous = &previous;
      in.previousKind = previousKind;
      // After a chamber with sizes 1.2 and 0.8, a 60° turn starts the run at 0.8 and a 30° turn at
      // 1.2. For the run to the second node, the profile's N11 must also be filled in before the
      // second size is used.
      in.startSize = secondSize ? previousSecondSize : previousSize;
      in.endSize = dn;
      in.runAzimuth = runAzimuth;
      in.runFlip = runFlip;
      in.ordinal = i;
      in.nodeCount = nodeCount;
      in.colour = projectColour;
      DrawPlanPipeRun(target, project, ordinal, in);
      // Copied only after the run is drawn, because the run routine may clear the current texts
      // and the next run has to see them as it left them.
      previous = current;
    }
    // Remembered last, so that during the next pass these still describe the node at which that
    // run starts.
    previousType = text(nodes, "N83");
    previousKind = text(nodes, "N84");
    previousSize = dn;
    previousSecondSize = dw;
    nodes.next();
    // Has to follow the cursor's move, so that the next size and slope belong to the node handled
    // in the coming pass; at the end the old values are no longer used.
    if (!nodes.eof()) readNext(nextSize, nextSlope);
  }

  // Level labels come after all nodes and runs, and only for records marked "punkt"; the objects
  // follow last.
  db::Dataset& records = cur_.routeRecords;
  for (records.first(); !records.eof(); records.next())
    if (text(records, "N9") == "punkt") DrawPlanElevationLabel(target, project, ordinal);
  db::Dataset& objects = cur_.objects;
  for (objects.first(); !objects.eof(); objects.next()) DrawPlanObjects(target, project, ordinal, b, c);
}

}  // namespace generators
