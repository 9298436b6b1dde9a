#include "computation/route_update.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "database/services/route_update_services.h"
#include "database/work_cursors.h"
#include "platform/text/word_sets.h"

namespace computation {

namespace {

namespace code = edit_code;

bool descriptionPart(int c) { return c >= code::SK1 && c <= code::SK10; }
bool nodeMoved(int c) { return text::OneOf(c, {code::Odl, code::Kt, code::X, code::Y}); }

void postIfEditing(db::Dataset& ds) {
  if (ds.isEditing()) ds.post();
}

// BusyFlag and the recompute flags are cleared on every way out, a silent
// abort or a failing step included, so the next edit starts clean.
class UpdateScope {
 public:
  UpdateScope(database::MainWindowState& window, database::RouteUpdateState& state) : window_(window), state_(state) {
    window_.BusyFlag = 1;
  }
  ~UpdateScope() {
    state_.ResetRecalcFlags();
    window_.BusyFlag = 0;
  }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  database::MainWindowState& window_;
  database::RouteUpdateState& state_;
};

// Whether any record of the profile's route has an entered existing
// terrain level (ORTi).
bool hasExistingTerrain(db::Dataset& route) {
  for (route.first(); !route.eof(); route.next())
    if (!route.field("N52").isNull()) return true;
  return false;
}

void toEditedNode(const RouteUpdateContext& c) { c.dp.SeekRouteNodeByNr(c.state.snapshot[1].Nr); }

std::int32_t currentProject(const RouteUpdateContext& c) {
  return static_cast<std::int32_t>(c.profile.field("N0").asInteger());
}

// Steps 2 to 21: everything but the tail. Returns whether the computation
// status was set to pending (a refused name stops before that).
bool runSteps(const RouteUpdateContext& c, int& editCode, std::string_view sheet, bool force) {
  database::TDP& dp = c.dp;
  database::RouteUpdateState& st = c.state;
  database::RecalcFlags& flags = st.flags;
  const RouteUpdateForms& f = c.forms;
  RouteUpdateSteps& steps = c.steps;

  if (editCode == code::Pkt && c.trasa.field("N5").asInteger() >= 1 &&
      !f.names.CheckNodeNameUnique(c.trasa.field("N11").asString())) {
    c.trasa.cancel();
    return false;
  }

  steps.InitDescriptionLabels();
  f.report.ResetRouteChangeReport();
  st.LastNodeEdited = false;

  if (c.trasa.field("N8").isNull()) {
    steps.FillNewRoutePoint("PZ", editCode);
  } else {
    postIfEditing(c.trasa);
    f.host.MarkComputationPending();
  }

  f.mainWindow.RepaintMainWindow();
  f.hints.HideStatusHint();
  dp.TrasaPom.refresh();
  int limit = dp.TerenSpr.recordCount();

  st.ResetRecalcFlags();
  steps.RebuildRouteChainage();

  dp.TrasaPom.last();
  st.LastNodePZ = static_cast<std::int32_t>(dp.TrasaPom.field("N6").asInteger());
  dp.SyncWorkCursor(dp.TrasaPom, sheet == database::kRouteSheet ? c.trasa : c.wykopy);
  st.EditedNodePZ = static_cast<std::int32_t>(dp.TrasaPom.field("N6").asInteger());
  st.LastNodeEdited = st.EditedNodePZ == st.LastNodePZ;

  if (editCode == code::ORTi || force) steps.UpdateExistingTerrainAtNode(limit);
  if (editCode == code::ORTp || force) steps.UpdateDesignTerrainAtNode(limit);

  dp.TrasaAll.refresh();
  dp.TrasaSpr.refresh();

  if (editCode == code::Pkt) {
    flags.NameChanged = true;
    if (!st.LastNodeEdited)
      f.hints.ShowStatusHint(database::HintKind::Suggestion,
                             "Automatyczne przenumerowanie nazwy PZ w kolejnym wierszu umożliwia polecenie <Ctrl + Down>.");
  }

  if (editCode == code::Odl)
    steps.ApplyDistanceEdit();
  else if (editCode == code::Kt)
    steps.ApplyDeflectionEdit();
  else if (editCode == code::X || editCode == code::Y)
    steps.ApplyCoordinateEdit();
  else if (descriptionPart(editCode))
    steps.JoinPointDescriptionParts();

  if (nodeMoved(editCode)) {
    flags.FullRegeneration = true;
    f.wait.ShowWaitNotice("", "Aktualizacja trasy profilu", database::kKeepWaitLine);
    steps.ShiftRouteAfterNodeMove();
  }

  if (text::OneOf(editCode, {code::Mb, code::Odl, code::Kt, code::X, code::Y, code::ORTi, code::ORTp})) {
    f.wait.ShowWaitNotice(database::kKeepWaitLine, "Aktualizacja przebiegu terenu", database::kKeepWaitLine);
    dp.TerenSpr.refresh();
    limit = dp.TerenSpr.recordCount();
    steps.InterpolateRouteTerrain(limit, force);
  }

  if (editCode == code::OPZ) flags.LevelStepChanged = true;
  if (text::OneOf(editCode, {27, 28, 37, 38, 39, 40}) || descriptionPart(editCode)) flags.DescriptionsChanged = true;
  if (text::OneOf(editCode, {31, 32, 33, 34, 36, code::ODn, 71})) {
    flags.DescriptionsChanged = true;
    flags.SegmentsChanged = true;
  }

  if ((editCode >= code::ORC1 && editCode <= code::ORC4) || editCode == code::ODn) {
    toEditedNode(c);
    if (editCode != code::ODn) steps.ReconcileSegmentInputs(static_cast<SegmentInput>(editCode - code::ORC1 + 1));
    flags.DescriptionsChanged = true;
    flags.SegmentsChanged = true;
  }

  if (text::OneOf(editCode, {code::Odl, code::Y, 27, 28, 31, 32, 33, 34, 37, 38, code::ORTi, code::ORTp, 62, 63, 64, 65,
                       code::ODn})) {
    toEditedNode(c);
    steps.RebuildNodeDescriptions(st.LastNodePZ);
  }

  steps.RebuildRouteChainage();

  // Another edit may still have met the reference level: the profile's level
  // equal to the node's terrain (stored values, compared exactly).
  if (text::OneOf(editCode, {code::Odl, code::X, code::Y, code::OPZ, code::ORTi, code::ORTp}) ||
      c.profile.field("N18").asFloat() == dp.TrasaPom.field("N17").asFloat())
    steps.ComputeReferenceLevel();

  steps.RecalculateProfileAndObjects();
  steps.PropagateSegmentValues();

  if (st.RouteChangeSlotTouched[0] || st.RouteChangeSlotTouched[1]) f.report.ShowRouteChangeReport();
  for (db::Dataset* ds : {&c.profile, &c.trasa, &c.wykopy, &dp.WykopyPom, &dp.TrasaAll, &dp.TrasaSpr, &dp.TrasaPlan2})
    ds->refresh();
  c.window.BusyFlag = 0;
  const std::uint8_t full = flags.FullRegeneration ? 1 : 0;
  f.views.RegenerateProfileView(full, full, full);
  f.views.RegeneratePlanView(currentProject(c), flags.FullRegeneration);
  c.window.BusyFlag = 0;
  return true;
}

}  // namespace

void UpdateRouteAfterEdit(const RouteUpdateContext& c, int editCode, std::string_view sheet, bool forceTerrain) {
  if (c.window.ViewRegenerationHeld) {
    postIfEditing(c.trasa);
    return;
  }
  UpdateScope scope(c.window, c.state);
  const RouteUpdateForms& f = c.forms;
  database::TDP& dp = c.dp;

  const bool pending = runSteps(c, editCode, sheet, forceTerrain);

  f.host.ApplyRouteModel();
  for (db::Dataset* ds : {&c.trasa, &c.wykopy, &dp.WykopyPom}) ds->refresh();
  toEditedNode(c);
  // The refreshes of the profile table sent the user's route to its first
  // row: the user stays on the row he edited.
  if (!dp.TrasaPom.eof()) c.trasa.gotoCurrent(dp.TrasaPom);
  f.sheets.MarkAutoValues(database::SheetForm::Route);
  f.sheets.MarkAutoValues(database::SheetForm::Segments);
  f.wait.CloseWaitNotice();

  // A route without any existing terrain is computed from the level 0: the
  // inverts, depths and the comparison level drawn mean nothing until a
  // terrain level is typed, which the user is told where he types.
  if (dp.TrasaAll.isOpen() && !dp.TrasaAll.isEmpty() && !hasExistingTerrain(dp.TrasaAll)) {
    f.hints.ShowStatusHint(database::HintKind::Notice, kNoExistingTerrainHint);
    dp.TrasaAll.first();
  }

  // The status is pending whenever the steps ran: this update set it.
  if (c.state.flags.SegmentsChanged && pending && f.mainWindow.CurrentProfileRangeSelected() &&
      dp.ProfilePom.recordCount() > 1) {
    if (c.steps.FindRouteConnections())
      f.hints.ShowStatusHint(database::HintKind::Warning,
                             "Obliczenia bieżącego profilu nie obejmują włączeń. Ilustracja włączeń jest nieaktualna.");
    toEditedNode(c);
  }

  f.sheets.RepaintGrids(database::SheetForm::Route);
}

void UpdateTerrainPointAfterEdit(const RouteUpdateContext& c, int editCode) {
  if (c.window.ViewRegenerationHeld) {
    postIfEditing(c.trasa);
    return;
  }
  UpdateScope scope(c.window, c.state);
  database::TDP& dp = c.dp;
  const RouteUpdateForms& f = c.forms;
  RouteUpdateSteps& steps = c.steps;
  db::Dataset& t = c.trasa;

  if (t.field("N8").isNull()) steps.FillNewRoutePoint("punkt", editCode);

  const std::int32_t nr = static_cast<std::int32_t>(t.field("N10").asInteger());
  const std::int64_t key = ChainageKey(t.field("N8").asFloat());
  dp.SeekRoutePointAfter(key);
  db::Dataset& node = dp.TrasaSpr;
  // A point beyond the route's last node lies in no segment; it is measured
  // from that last node.
  if (node.eof()) node.last();
  dp.TrasaAll.refresh();
  const int limit = dp.TerenSpr.recordCount();
  dp.SyncWorkCursor(dp.TrasaAll, t);
  // The record is edited where the user typed it, on the route table.
  db::Dataset& point = t;

  const std::int64_t nodePZ = node.field("N6").asInteger();
  const double segmentStart = (nodePZ > key ? node.field("N7").asFloat() : node.field("N6").asFloat()) / 100.0;

  if (point.field("N9").asString() == "punkt") {
    ensureEditing(point);
    double mb = point.field("N8").asFloat();
    double odl = point.field("N12").asFloat();
    if (editCode == edit_code::Odl) {
      if (odl < 0.01 || (odl >= node.field("N12").asFloat() && key < nodePZ)) {
        point.field("N12").setAsFloat(mb - segmentStart);
        point.post();
        t.refresh();
        f.host.ApplyRouteModel();
        c.window.BusyFlag = 0;
        throw db::SilentAbort();
      }
      mb = point.field("N7").asFloat() / 100.0 + odl;
      point.field("N8").setAsFloat(mb);
    } else {
      odl = mb - segmentStart;
      point.field("N12").setAsFloat(odl);
    }
    const std::optional<double> enteredTi = optionalFloat(point, "N52");
    const std::optional<double> enteredTp = optionalFloat(point, "N53");
    point.field("N17").setAsFloat(enteredTi ? *enteredTi : steps.InterpolateTerrainAt(limit, "TI", mb));
    point.field("N18").setAsFloat(enteredTp ? *enteredTp : steps.InterpolateTerrainAt(limit, "TP", mb));
    const double az = node.field("N14").asFloat() * std::numbers::pi / 180.0;
    point.field("N15").setAsFloat(node.field("N50").asFloat() + odl * std::cos(az));
    point.field("N16").setAsFloat(node.field("N51").asFloat() + odl * std::sin(az));
    point.field("N22").setAsFloat(dp.InvertLevelAt(mb));
    point.post();
  }

  f.host.MarkComputationPending();
  f.mainWindow.RepaintMainWindow();
  for (db::Dataset* ds : {&dp.TrasaPom, &dp.TrasaSpr, &dp.TerenSpr}) ds->refresh();
  steps.InterpolateRouteTerrain(limit, false);
  dp.ProfilePom.refresh();
  dp.ProfileSpr.refresh();
  dp.LocateWorkProfile();
  steps.InitDescriptionLabels();
  steps.RebuildRouteChainage();
  steps.RecalculateProfile(RecalculationCaller::TerrainPointUpdate);
  steps.RelocateTerrainAndObjects();
  dp.LocateWorkProfile();

  if (text::OneOf(editCode, {edit_code::Odl, edit_code::ORTi, edit_code::ORTp})) steps.ComputeReferenceLevel();

  for (db::Dataset* ds : {&c.profile, &c.wykopy, &dp.WykopyPom}) ds->refresh();
  dp.SeekRouteRecordByNr(nr);
  t.locate("N10", {db::Value::integer(nr)});
  c.window.BusyFlag = 0;
  f.views.RegenerateProfileView(0, 0, 0);
  f.views.RegeneratePlanView(currentProject(c), false);
  t.refresh();
  f.wait.CloseWaitNotice();
  f.host.ApplyRouteModel();
  if (!f.routeForm.SwitchChecked(database::RouteSwitch::Terrain)) {
    // The preview hid the point, so the table could not stand on it: once
    // the box's handler has shown the terrain rows (keeping the node it
    // stood on), the point just made becomes current, and the next value
    // typed goes into it rather than into that node.
    f.routeForm.SetSwitch(database::RouteSwitch::Terrain, true, true);
    t.locate("N10", {db::Value::integer(nr)});
  }
  if (f.sheets.SheetVisible(database::SheetForm::Network)) f.sheets.RepaintGrids(database::SheetForm::Network);
  f.sheets.RepaintGrids(database::SheetForm::Route);
}

void HandleRoutePointChange(const RouteUpdateContext& c, int editCode, int pointKindItem) {
  c.dp.LocateWorkProject();
  c.dp.LocateWorkProfile();
  const std::string id = c.trasa.field("N9").asString();
  const bool mbEmpty = c.trasa.field("N8").isNull();
  if ((id != "PZ" && id != "PW" && !mbEmpty) || (pointKindItem == kTerrainPointKindItem && mbEmpty))
    UpdateTerrainPointAfterEdit(c, editCode);
  else
    UpdateRouteAfterEdit(c, editCode, database::kRouteSheet, false);
  if (c.forms.refreshSheetCaptions) c.forms.refreshSheetCaptions();
}

}  // namespace computation
