#include "forms/route_copy.h"

#include "computation/route_terrain_cursor.h"
#include "database/labels.h"
#include "database/number_text.h"
#include "forms/sheet_copy_run.h"
#include "forms/sheet_form_rules.h"

namespace forms {

namespace f = route_field;

std::string RouteKeyFieldName(int n) {
  namespace k = route_key_field;
  if (n >= k::SK1 && n <= k::SK10) return "SK" + std::to_string(n - k::SK1 + 1);
  return RouteFieldName(n);
}

bool IsTerrainPoint(db::Dataset& trasa) { return trasa.field("N9").asString() == "punkt"; }

bool IsConnectedBranch(db::Dataset& profile) {
  return !profile.field("N11").asString().empty() && profile.field("N2").asInteger() != 0;
}

namespace {

std::string textOf(db::Dataset& ds, int n) { return ds.field(RouteKeyFieldName(n)).asString(); }

void postPending(db::Dataset& ds) {
  if (ds.isEditing()) ds.post();
}

bool terrainLevel(int n) { return n == f::ORTi || n == f::ORTp; }

// The value copied and the node's catalogue words that go with it; a
// terrain point gives nothing but its levels.
struct CopySource {
  std::string value, stat, typ, rodz;
};

CopySource takeSource(db::Dataset& t, int n) {
  if (IsTerrainPoint(t) && !terrainLevel(n)) return {};
  return {CopySourceText(t, n), textOf(t, f::Stat), textOf(t, f::Typ), textOf(t, f::Rodz)};
}

// The kind of a node is copied only onto a node of the same type.
bool kindFits(db::Dataset& t, int n, const CopySource& s) { return n != f::Rodz || textOf(t, f::Typ) == s.typ; }

ValueCopyRules writeRules(const RouteFormData& d, int n, const CopySource& src) {
  ValueCopyRules rules;
  rules.qualifies = [n, &src](db::Dataset& t) { return kindFits(t, n, src); };
  rules.write = [&d, n, &src](db::Dataset& t, const std::string& v) {
    SetRouteValue(d, n, src.stat, src.rodz, v);
    postPending(t);
  };
  return rules;
}

// A run copy holds the route update back while it writes; a refused write
// in the middle of the run must not leave every later edit unrecomputed.
class DeferScope {
 public:
  explicit DeferScope(database::MainWindowState& w) : w_(w) { w_.ViewRegenerationHeld = 1; }
  ~DeferScope() { w_.ViewRegenerationHeld = 0; }
  DeferScope(const DeferScope&) = delete;
  DeferScope& operator=(const DeferScope&) = delete;

 private:
  database::MainWindowState& w_;
};

void runCopy(const RouteFormData& d, RouteKeyHost& host, int n, const CopySource& src, bool down,
             bool connected) {
  const bool wasAll = !d.status.CurrentProfileRangeSelected();
  d.status.SetComputationStatus("oczekiwane");
  d.status.SelectComputationRange(true);
  {
    DeferScope defer(d.window);
    ValueCopyRules rules = writeRules(d, n, src);
    // Only the terrain levels run over the terrain points.
    rules.skip = [n](db::Dataset& t) { return IsTerrainPoint(t) && !terrainLevel(n); };
    // A type runs over the nodes of the first neighbour's kind.
    std::optional<std::string> firstKind;
    rules.qualifies = [n, &src, &firstKind](db::Dataset& t) {
      if (!kindFits(t, n, src)) return false;
      if (n != f::Typ) return true;
      const std::string kind = textOf(t, f::Rodz);
      if (!firstKind) firstKind = kind;
      return kind == *firstKind;
    };
    // Upwards the run ends on the route's second point where the branch's
    // start or the level step belongs to the profile it joins.
    if (!down)
      rules.stopAfterWrite = [n, connected](db::Dataset& t) {
        return t.field("N7").asInteger() < 1 && (connected || n == f::OPZ);
      };
    CopyValueOverRun(d.trasa, n, src.value, down ? CopyDirection::Next : CopyDirection::Previous, rules);
    d.route.FixedNodePositions = false;
  }
  if (terrainLevel(n)) {
    database::BusyScope busy(d.window);
    d.dp.LocateWorkProject();
    d.dp.LocateWorkProfile();
    d.dp.TerenSpr.refresh();
    computation::InterpolateRouteTerrain(computation::RouteTerrainCursorsOf(d.dp, d.messages, d.drawing.optionFlags),
                                         d.dp.TerenSpr.recordCount(), true, false);
  }
  if (wasAll) host.RecomputeAllProfiles();
  else host.RecomputeProfileAfterCopy();
}

std::string fixed(double v, int decimals) { return database::FloatToFixed8(v, database::Decimals(decimals)); }

}  // namespace

void SetRouteValue(const RouteFormData& d, int n, const std::string& stat, const std::string& rodz,
                   const std::string& v) {
  db::Dataset& t = d.trasa;
  if (!t.isEditing()) t.edit();
  if (n == f::Typ) {
    database::BusyScope busy(d.window);
    t.field(RouteKeyFieldName(f::Stat)).setAsString(stat);
    t.field(RouteKeyFieldName(f::Rodz)).setAsString(rodz);
  }
  t.field(RouteKeyFieldName(n)).setAsString(v);
}

void CopyRouteValue(const RouteFormData& d, RouteKeyHost& host, int n, CopyKey key) {
  db::Dataset& t = d.trasa;
  postPending(t);
  const CopySource src = takeSource(t, n);
  const bool connected = IsConnectedBranch(d.profile);
  const bool nearStart = t.field("N7").asInteger() < 1;
  switch (key) {
    case CopyKey::Down:
      CopyValueToNeighbour(t, n, src.value, CopyDirection::Next, writeRules(d, n, src));
      break;
    case CopyKey::Up:
      // The first points of a joined branch take their values from the
      // profile it joins.
      if (nearStart && connected) break;
      CopyValueToNeighbour(t, n, src.value, CopyDirection::Previous, writeRules(d, n, src));
      break;
    case CopyKey::PageDown:
      if (host.ConfirmCopyDown()) runCopy(d, host, n, src, true, connected);
      break;
    case CopyKey::PageUp:
      if (!host.ConfirmCopyUp()) break;
      if (nearStart && (connected || n == f::OPZ)) break;
      runCopy(d, host, n, src, false, connected);
      break;
  }
  postPending(t);
  t.refresh();
}

void StepPointName(const RouteFormData& d, bool down) {
  db::Dataset& t = d.trasa;
  postPending(t);
  const std::string s = t.field("N11").asString();
  down ? t.next() : t.prior();
  t.edit();
  t.field("N11").setAsString(
      database::NextLabel(s, down ? database::LabelStep::Next : database::LabelStep::Previous));
  postPending(t);
  t.refresh();
}

std::optional<std::string> RouteAutoValueText(const RouteFormData& d, int n) {
  db::Dataset& t = d.trasa;
  auto number = [&](int field, double factor, int decimals) {
    return fixed(t.field(RouteFieldName(field)).asFloat() * factor, decimals);
  };
  switch (n) {
    case f::RC1: return number(f::RC1Auto, 1, 2);
    case f::RC2: return number(f::RC2Auto, 1, 2);
    case f::Typ: return d.projekty.field("N32").asString();
    case f::Dn: return number(f::DnAuto, 1000, 0);
    case f::Ozn1: {
      const std::string text = textOf(t, NodeDescriptionField(d.projekty.field("N4").asInteger()));
      return text.substr(0, text.find(','));
    }
    case f::OAz: {
      // Plan text style 8 labels terrain points, 15 nodes.
      const int style = database::kProfileTextStyles + (IsTerrainPoint(t) ? 8 : 15);
      return fixed(0.3 * d.drawing.textStyleTable[static_cast<std::size_t>(style)].height, 1);
    }
    case f::ORTi: return number(f::RTi, 1, 2);
    case f::ORTp: return number(f::RTp, 1, 2);
    case f::Rodz: return std::string();
    default: return std::nullopt;
  }
}

void ToggleRouteAutoValue(const RouteFormData& d, int n) {
  const std::optional<std::string> text = RouteAutoValueText(d, n);
  if (!text) return;
  db::Dataset& t = d.trasa;
  if (!t.isEditing()) t.edit();
  db::Field& field = t.field(RouteKeyFieldName(n));
  const std::optional<std::string> next = ToggleEnteredValue(field.isNull(), *text);
  if (!next) {
    field.clear();
  } else if (!next->empty()) {
    // Typed numbers are read as the grid reads them, whatever the separator.
    if (n == f::OAz || terrainLevel(n)) field.setAsFloat(database::ParseFloatText(*next));
    else field.setAsString(*next);
  }
  postPending(t);
  t.refresh();
}

}  // namespace forms
