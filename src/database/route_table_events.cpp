/*
 * Guards and follows up the user's changes in the route and segment tables: it refuses those the
 * sheets do not allow and carries the accepted ones into the work tables, the computations and the
 * drawn views. bind() hooks the handlers in. The before-handlers record the node and the last node
 * key in the shared RouteUpdateState, and the later handlers work from that record and from
 * EditCode, which tells them the field concerned. Most handlers return at once while BusyFlag is
 * set and hold a BusyScope during their own table work, so their posts do not set them off again.
 */
#include "database/route_table_events.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "database/auto_advance.h"
#include "database/number_text.h"
#include "database/symbol_file_check.h"
#include "database/tables_main_module.h"
#include "database/wall_angle_rule.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace database {
namespace {

namespace txt = route_event_text;

std::string fieldName(int n) { return "N" + std::to_string(n); }
std::int32_t intOf(db::Dataset& ds, int n) { return static_cast<std::int32_t>(ds.field(fieldName(n)).asInteger()); }
std::string textOf(db::Dataset& ds, int n) { return ds.field(fieldName(n)).asString(); }

bool isNode(db::Dataset& ds) {
  const std::string id = textOf(ds, 9);
  return id == "PZ" || id == "PW";
}
bool isTerrainPoint(db::Dataset& ds) { return textOf(ds, 9) == "punkt"; }

void postIfEditing(db::Dataset& ds) {
  if (ds.isOpen() && ds.isEditing()) ds.post();
}
void refreshIfOpen(db::Dataset& ds) {
  if (ds.isOpen()) ds.refresh();
}

// Leaves the handler by exception, so nothing after the call runs and a BusyScope in force is
// released on the way out.
[[noreturn]] void refuse() { throw db::SilentAbort(); }

}  // namespace

// One terrain point and three objects give the singular text, " i ", then "3" with the plural
// text; two points and no objects give "2" with the plural text and a full stop. Without either
// count the hint is empty, which callers take as nothing to show.
std::string RouteCorrectionHint(int terrainPoints, int objects) {
  if (terrainPoints <= 0 && objects <= 0) return {};
  std::string t, s, o;
  if (terrainPoints > 0) {
    t = terrainPoints == 1 ? std::string(txt::OneTerrainPoint) : std::to_string(terrainPoints) + txt::TerrainPoints;
    s = objects > 0 ? " i " : ".";
  }
  if (objects > 0) o = objects == 1 ? std::string(txt::OneObject) : std::to_string(objects) + txt::Objects;
  return txt::Correction + t + s + o + txt::Marked;
}

RouteTableEvents::RouteTableEvents(RouteTableEventsContext ctx) : ctx_(ctx) {}

RouteTableEvents::~RouteTableEvents() { unbind(); }

void RouteTableEvents::bind() {
  // A second call must not chain the same handlers twice.
  if (bindings_) return;
  TDM& dm = ctx_.dm;
  auto b = std::make_unique<db::HandlerChain>();
  b->chain(dm.Trasa.beforeInsert, [this] { TrasaBeforeInsert(); });
  b->chain(dm.Trasa.afterInsert, [this] { TrasaAfterInsert(); });
  b->chain(dm.Trasa.beforeEdit, [this] { TrasaBeforeEdit(); });
  b->chain(dm.Trasa.afterCancel, [this] { TrasaAfterCancel(); });
  b->chain(dm.Trasa.beforeDelete, [this] { TrasaBeforeDelete(); });
  b->chain(dm.Trasa.afterDelete, [this] { TrasaAfterDelete(); });
  // A field assignment changes no row: only the row's change counts.
  for (db::DataSource* source : {&dm.DSTrasa, &dm.DSWykopy})
    b->chain(source->onDataChange, [this](db::Field* f) {
      if (!f) RouteDataChange();
    });
  // All these fields share one handler. It is not told which field fired and goes by EditCode
  // instead.
  std::vector<std::string> routeFields;
  for (int n : {11, 12, 13, 14, 15, 16, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 49, 52, 53, 60,
                62, 63, 64, 65, 66, 69, 71, 72, 73, 74, 75})
    routeFields.push_back(fieldName(n));
  for (int i = 1; i <= 10; ++i) routeFields.push_back("SK" + std::to_string(i));
  for (const std::string& name : routeFields) b->chain(dm.Trasa.field(name).onChange, [this] { TrasaPktChange(); });

  b->chain(dm.Wykopy.beforeInsert, [this] { WykopyBeforeInsert(); });
  b->chain(dm.Wykopy.beforeEdit, [this] { WykopyBeforeEdit(); });
  b->chain(dm.Wykopy.beforeDelete, [this] { WykopyBeforeDelete(); });
  // A filter gives one yes-or-no answer, so it takes the place of an earlier one instead of
  // running beside it.
  b->replace(dm.Wykopy.onFilterRecord, [this](db::Dataset& ds) { return WykopyFilterRecord(ds); });
  // The inner lambda takes the handler pointer by value because it is called long after bind() has
  // returned.
  auto onWykopy = [&](std::initializer_list<int> fields, void (RouteTableEvents::*handler)()) {
    for (int n : fields) b->chain(dm.Wykopy.field(fieldName(n)).onChange, [this, handler] { (this->*handler)(); });
  };
  onWykopy({23, 24, 67, 68, 70, 72, 73}, &RouteTableEvents::WykopyK1Change);
  onWykopy({25}, &RouteTableEvents::WykopyK3Change);
  onWykopy({26}, &RouteTableEvents::WykopyK4Change);
  onWykopy({36}, &RouteTableEvents::WykopyMatChange);
  onWykopy({58, 59}, &RouteTableEvents::WykopyOK1Change);
  onWykopy({29, 30}, &RouteTableEvents::WykopyRC3Change);
  onWykopy({38, 62, 63, 64, 65, 69, 71}, &RouteTableEvents::WykopyORC1Change);
  bindings_ = std::move(b);
}

void RouteTableEvents::unbind() {
  if (!bindings_) return;
  bindings_->restore();
  bindings_.reset();
}

// --- captured state ---------------------------------------------------------------

void RouteTableEvents::TakeRoutePointSnapshot(int slot) {
  // Slot 1 holds the node being worked on and slot 0 the node before it; every slot number other
  // than 0 means slot 1.
  database::TakeRoutePointSnapshot(ctx_.dp.TrasaPom, ctx_.route.snapshot[slot == 0 ? 0 : 1]);
}

void RouteTableEvents::TakeCurrentPointRecord(int code) {
  database::TakeCurrentPointRecord(ctx_.dp.TrasaPom, ctx_.route, code);
}

// Moves TrasaPom to its last record, so a caller that needs another position must take it after
// this call. An empty route stores 0; a closed table leaves the earlier key in place.
void RouteTableEvents::storeLastNodeKey() {
  db::Dataset& pom = ctx_.dp.TrasaPom;
  if (!pom.isOpen()) return;
  pom.last();
  ctx_.route.LastNodePZ = pom.isEmpty() ? 0 : intOf(pom, 6);
}

// Snapshot and record are both read from TrasaPom, so that cursor is first put on the user's row.
void RouteTableEvents::captureEditedNode(db::Dataset& userTable) {
  ctx_.dp.SyncWorkCursor(ctx_.dp.TrasaPom, userTable);
  TakeRoutePointSnapshot(1);
  TakeCurrentPointRecord(ctx_.route.EditCode);
}

void RouteTableEvents::hintAndRefuse(const std::string& text) {
  ctx_.hints.ShowStatusHint(HintKind::Tip, text);
  refuse();
}

void RouteTableEvents::SeekSegment(std::int64_t key) { SeekSegmentByKey(ctx_.dm.Wykopy, key); }

// Each segment runs from key N7 up to, but not including, N6. With segments 0-100 and 100-250, key
// 100 leaves the first (100 >= 100) and stops on the second. A negative key means the first record
// and 0 the second; a key at or beyond the last N6 ends at eof.
void SeekSegmentByKey(db::Dataset& w, std::int64_t key) {
  if (key < 0) {
    w.first();
    return;
  }
  if (key == 0) {
    w.first();
    w.next();
    return;
  }
  while (!w.bof() && key < intOf(w, 7)) w.prior();
  if (key >= intOf(w, 6)) {
    while (!w.eof() && key >= intOf(w, 6)) w.next();
  }
}

void RouteTableEvents::ApplyRouteModel() {
  RouteUpdateState& r = ctx_.route;
  r.AppendMode = false;
  r.LastNodeEdited = false;
  const bool spatial = ctx_.forms.RouteModelItem() > 0;
  // The switch gets its present checked state back first; only after the repaint does it take the
  // state that follows from the model.
  ctx_.routeSwitches.SetSwitch(RouteSwitch::ProjectPoints, true,
                               ctx_.routeSwitches.SwitchChecked(RouteSwitch::ProjectPoints));
  ctx_.forms.RepaintRouteForm();
  // Every model item above 0 counts as spatial, so RouteModel is only ever set to 0 or 1 here.
  r.RouteModel = spatial ? 1 : 0;
  r.FixedNodePositions = spatial;
  ctx_.routeSwitches.SetSwitch(RouteSwitch::ProjectPoints, true, spatial);
}

void RouteTableEvents::advance(EntryTable table) {
  // Focus and configuration are optional; without either one the focus stays where it is.
  if (!ctx_.focus || !ctx_.config) return;
  AdvanceFocus(table, ctx_.route.EditCode, *ctx_.config, ctx_.state, *ctx_.focus);
}

// --- route table ----------------------------------------------------------------------

void RouteTableEvents::TrasaBeforeEdit() {
  // The program's own edits run under BusyFlag and skip all these checks. The limits for the user
  // depend on the open page and on whether the row is the first point, a node or a terrain point.
  if (ctx_.state.BusyFlag) return;
  BusyScope busy(ctx_.state);
  TDM& dm = ctx_.dm;
  db::Dataset& t = dm.Trasa;
  ctx_.route.AppendMode = false;
  ctx_.route.LastNodeEdited = false;
  const bool firstPoint = intOf(t, 5) == 0;
  const bool terrain = isTerrainPoint(t);
  const bool branch = intOf(t, 2) > 0;
  if (ctx_.sheets.SheetActive(SheetForm::Route)) {
    switch (ctx_.forms.RouteFormPage()) {
      case RoutePage::Course: {
        // The selected number is one above n, so selecting 15 gives n = 14, the field closed on
        // every row.
        const int n = ctx_.forms.RouteSelectedFieldNumber() - 1;
        if (n == 14) refuse();
        if (firstPoint) {
          // A connected first point is closed on this whole page; an unconnected one only in 12,
          // 13 and 41.
          const bool connected = !dm.Profile.field("N11").asString().empty() && intOf(dm.Profile, 2) != 0;
          if (connected || text::OneOf(n, {12, 13, 41})) refuse();
        }
        if (terrain && text::OneOf(n, {13, 14, 15, 16, 27, 28, 41})) refuse();
        if (isNode(t) && n >= 12 && n <= 16)
          ctx_.routeSwitches.SetSwitch(RouteSwitch::ProjectPoints, false,
                                       ctx_.routeSwitches.SwitchChecked(RouteSwitch::ProjectPoints));
        break;
      }
      case RoutePage::Nodes: {
        // f is one above EditCode: f == 36 here is the code 35 that TrasaPktChange handles.
        const int f = ctx_.route.EditCode + 1;
        const std::string type = textOf(t, 83);
        if (ctx_.route.EditCode == 31) refuse();
        // With N2 above 0, the first point accepts only f == 35, and that only for the four listed
        // types.
        if (firstPoint && branch && !(f == 35 && text::OneOf(type, {"ZLACZKA", "LIFT", "TROJNIK", "OBEJMA"}))) refuse();
        if (terrain && !text::OneOf(f, {36, 61, 50})) refuse();
        if (f == 37 && !text::OneOf(type, {"STUDNIA", "KOMORA", "OSADNIK", "ZBIORNIK", "WPUST"})) refuse();
        break;
      }
      case RoutePage::Dimensions: {
        const int f = ctx_.route.EditCode + 1;
        if ((firstPoint && branch) || terrain) refuse();
        // The ten numbers 140 to 149 are open only when N31 is "Typowy" or "Pref."; for WAVIN that
        // leaves 141 to 143.
        const bool sk = f >= 140 && f <= 149;
        if (sk && !text::OneOf(textOf(t, 31), {"Typowy", "Pref."})) refuse();
        if (textOf(t, 83) == "WAVIN" && (f == 140 || (f >= 144 && f <= 149))) refuse();
        break;
      }
      case RoutePage::Other:
        break;
    }
  }
  // The node is captured before storeLastNodeKey, which moves the same TrasaPom cursor to the end.
  // Terrain rows leave the earlier snapshot untouched.
  if (isNode(t)) captureEditedNode(t);
  storeLastNodeKey();
}

void RouteTableEvents::TrasaBeforeInsert() {
  if (ctx_.state.BusyFlag) return;
  BusyScope busy(ctx_.state);
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  db::Dataset& t = dm.Trasa;
  const bool routeActive = ctx_.sheets.SheetActive(SheetForm::Route);
  if (routeActive && ctx_.forms.RouteFormPage() != RoutePage::Course) hintAndRefuse(txt::InsertPlace);
  if (!t.isEmpty()) {
    const bool firstPoint = intOf(t, 5) == 0;
    // The distance is compared in hundredths: 0.01 gives 1 and is refused, 0.02 gives 2 and
    // passes. The first point is exempt.
    if (ScaleToInt(t.field("N12").asFloat() * 100) <= 1 && !firstPoint) {
      const std::string reason =
          isNode(t) ? std::string(txt::NoDistanceAtNode) + textOf(t, 11) : std::string(txt::NoDistanceAtTerrain);
      ctx_.hints.ShowStatusHint(HintKind::Tip, txt::InsertUnavailable + reason);
      ctx_.forms.FocusRouteField("Odl");
      refuse();
    }
    if (isNode(t) && textOf(t, 11).empty()) {
      ctx_.hints.ShowStatusHint(HintKind::Tip, std::string(txt::InsertUnavailable) + txt::NoNodeName);
      ctx_.forms.FocusRouteField("Pkt");
      refuse();
    }
  }
  dp.LocateWorkProfile();
  storeLastNodeKey();
  db::Dataset& pom = dp.TrasaPom;
  // This search has to follow storeLastNodeKey, which left the cursor on the last node.
  dp.LocateRouteNodeByMb(t.field("N8").asFloat());
  TakeRoutePointSnapshot(1);
  // Slot 0 gets the preceding node. On the first node prior() runs into the start of the table,
  // and slot 0 becomes a copy of slot 1, so both slots are filled in either case.
  pom.prior();
  if (pom.bof()) ctx_.route.snapshot[0] = ctx_.route.snapshot[1];
  else TakeRoutePointSnapshot(0);

  ctx_.route.AppendMode = false;
  ctx_.route.LastNodeEdited = false;
  // The demonstration's Down key comes from the route sheet's grid even when
  // a window it brought up holds the activation meanwhile.
  const bool typedInRoute =
      routeActive || (ctx_.state.DemoRunning && ctx_.sheets.SheetVisible(SheetForm::Route));
  if (typedInRoute && ctx_.routeSwitches.TakeDemoInsertMarker() && !t.isEmpty()) {
    // AppendMode is set only when no row follows the current one. The cursor used for that test
    // must hold the same rows as the grid: TrasaAll when the Terrain switch is checked, otherwise
    // the nodes alone.
    db::Dataset& cursor = ctx_.routeSwitches.SwitchChecked(RouteSwitch::Terrain) ? dp.TrasaAll : dp.TrasaPom;
    dp.SyncWorkCursor(cursor, t);
    cursor.next();
    if (cursor.eof()) ctx_.route.AppendMode = true;
  }
}

void RouteTableEvents::TrasaAfterInsert() {
  if (ctx_.state.BusyFlag) return;
  if (!ctx_.sheets.SheetVisible(SheetForm::Route) || ctx_.forms.RouteFormPage() != RoutePage::Course) return;
  RouteFormControls& sw = ctx_.routeSwitches;
  const bool planXY = sw.SwitchChecked(RouteSwitch::PlanXY);
  // Entry normally starts at the distance. Only a point appended while plan coordinates are on
  // goes back to X or Y, whichever of codes 15 and 16 was being edited.
  std::string focus = "Odl";
  if (planXY && ctx_.route.AppendMode) {
    if (ctx_.route.EditCode == 15) focus = "X";
    if (ctx_.route.EditCode == 16) focus = "Y";
  }
  ctx_.forms.FocusRouteField(focus);
  sw.SetSwitch(RouteSwitch::ProjectPoints, false, true);
  if (planXY && sw.SwitchChecked(RouteSwitch::EditXY)) {
    // In the linear model, coordinate import is opened only for point kind 2; other kinds get a
    // suggestion instead.
    if (ctx_.route.RouteModel == 0 && ctx_.forms.RoutePointKind() != 2)
      ctx_.hints.ShowStatusHint(HintKind::Suggestion, txt::CoordinateImportLinear);
    else
      ctx_.forms.ShowCoordinateImport(true);
  }
}

void RouteTableEvents::TrasaBeforeDelete() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& t = ctx_.dm.Trasa;
  // Cleared before any check can refuse, so that a flag from an earlier deletion does not survive.
  ctx_.route.NodeDeleted = false;
  if (ctx_.sheets.SheetActive(SheetForm::Route) && ctx_.forms.RouteFormPage() != RoutePage::Course)
    hintAndRefuse(txt::DeletePlace);
  // The first point is never deleted by the user. If it is the only row, its N46, N15 and N16 are
  // emptied instead; otherwise a hint explains why it stays. Both ways end in refuse().
  if (intOf(t, 5) == 0 && isNode(t)) {
    if (t.recordCount() == 1) {
      BusyScope busy(ctx_.state);
      t.edit();
      t.field("N46").clear();
      t.field("N15").clear();
      t.field("N16").clear();
      t.post();
    } else {
      ctx_.hints.ShowStatusHint(HintKind::Tip, txt::FirstPointKept);
    }
    refuse();
  }
  const std::string id = textOf(t, 9);
  if (id == "PW") {
    ctx_.messages.ShowMessageBox(txt::NotAllowed, txt::JoinedProfiles, txt::Disconnect, MessageLogging::NotLogged);
    refuse();
  }
  if (id == "PZ") {
    const std::string pkt = textOf(t, 11);
    const DialogAnswer answer = ctx_.messages.AskYesNo(
        txt::DeleteCaption, txt::DeletePoint + pkt + txt::DeleteSegment + textOf(t, 46) + "-" + pkt, txt::DeleteJoin);
    ctx_.state.DialogAnswer = static_cast<std::int32_t>(answer);
    // Any answer but Yes, including a closed dialog, keeps the point.
    if (answer != DialogAnswer::Yes) refuse();
  }
  BusyScope busy(ctx_.state);
  if (isNode(t)) {
    // The snapshot has to be taken while the row still exists: TrasaAfterDelete fills ORC1 and
    // ORC2 of the next node from it.
    ctx_.route.NodeDeleted = true;
    ctx_.dp.SyncWorkCursor(ctx_.dp.TrasaPom, t);
    TakeRoutePointSnapshot(1);
  }
  ctx_.forms.RepaintRouteForm();
}

void RouteTableEvents::TrasaAfterDelete() {
  if (ctx_.state.BusyFlag) return;
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  RouteUpdateState& r = ctx_.route;
  RouteTableComputation& comp = ctx_.computation;
  db::Dataset& t = dm.Trasa;
  // Held in an optional because the flag is dropped and taken again midway, and finally dropped
  // before the views are redrawn.
  std::optional<BusyScope> busy(std::in_place, ctx_.state);
  ctx_.changes.MarkTopicModified(true);
  // Zeroed before the computations, because the closing hint is built from what these counters
  // hold at the end.
  r.TerrainPointsToCorrect = 0;
  r.ObjectsToCorrect = 0;
  bool waiting = false;
  // With fewer than two rows there is no segment left to recompute, so terrain and objects are
  // only relocated and no wait notice is opened.
  if (t.recordCount() < 2) {
    comp.RelocateTerrainAndObjects();
  } else {
    ctx_.wait.ShowWaitNotice(kKeepWaitLine, txt::TerrainUpdate, kKeepWaitLine);
    waiting = true;
    // A deleted node's segment merges into that of the following node, so terrain rows are skipped
    // until that node is reached.
    if (r.NodeDeleted)
      while (!t.eof() && !isNode(t)) t.next();
    r.EditedNodePZ = intOf(t, 6);
    // Kept before the rebuild and the refreshes, because the node is looked up again by this
    // number each time the cursor may have moved.
    const std::int32_t nr = intOf(t, 10);
    dp.LocateWorkProfile();
    comp.RebuildRouteChainage();
    for (db::Dataset* ds : {&dp.TerenSpr, &dp.TrasaPom, &dp.TrasaSpr, &dm.Wykopy}) refreshIfOpen(*ds);
    if (r.NodeDeleted) {
      comp.InitDescriptionLabels();
      ctx_.report.ResetRouteChangeReport();
      // The deleted node may have been the last, so the key is read anew; this moves TrasaPom,
      // hence the search by number right after it.
      storeLastNodeKey();
      dp.SeekRouteNodeByNr(nr);
      comp.ComputeSegmentGeometry();
      comp.UpdateObjectPositions(1, r.EditedNodePZ, r.LastNodePZ);
      refreshIfOpen(t);
      busy.reset();
      dp.LocateWorkProfile();
      dp.SeekRouteNodeByNr(nr);
      refreshIfOpen(t);
      db::Dataset& pom = dp.TrasaPom;
      if (!pom.eof() && isNode(pom)) {
        // Stepping forward and back only tests whether a record follows. When the node is the last
        // one, the deleted node's values are not carried over.
        pom.next();
        const bool follows = !pom.eof();
        pom.prior();
        if (follows) {
          dp.SeekRouteNodeByNr(nr);
          const RoutePointSnapshot& deleted = r.snapshot[1];
          // Only empty fields are filled: with N62 empty and N63 set, N62 takes the deleted node's
          // value and N63 keeps its own.
          const bool orc1 = textOf(pom, 62).empty(), orc2 = textOf(pom, 63).empty();
          if (orc1 || orc2) {
            // The flag was dropped above, so it is held again here; otherwise this edit could set
            // off the handlers.
            BusyScope hold(ctx_.state);
            pom.edit();
            if (orc1) pom.field("N62").setAsString(deleted.ORC1);
            if (orc2) pom.field("N63").setAsString(deleted.ORC2);
            pom.post();
          }
        }
      }
    }
  }
  // Empty only when a node was deleted; on the other paths the flag is still held.
  if (!busy) busy.emplace(ctx_.state);
  // Chainage comes first because the later steps work along the route: values are spread over the
  // segments, terrain is interpolated, and only then are the reference level and the profile
  // computed. The short route, which skipped the branch above, gets its chainage here.
  comp.RebuildRouteChainage();
  comp.PropagateSegmentValues();
  refreshIfOpen(dp.TerenSpr);
  comp.InterpolateRouteTerrain(dp.TerenSpr.isOpen() ? dp.TerenSpr.recordCount() : 0, false);
  comp.ComputeReferenceLevel();
  comp.RecalculateProfile(2);
  for (db::Dataset* ds : {&dp.TrasaPlan2, &dm.Profile, &t, &dm.Wykopy}) refreshIfOpen(*ds);
  const std::string hint = RouteCorrectionHint(r.TerrainPointsToCorrect, r.ObjectsToCorrect);
  if (!hint.empty()) ctx_.hints.ShowStatusHint(HintKind::Warning, hint);
  // The views are regenerated with the flag released.
  busy.reset();
  ctx_.views.RegenerateProfileView(1, 0, 1);
  ctx_.views.RegeneratePlanView(intOf(dm.Projekty, 0), true);
  if (waiting) ctx_.wait.CloseWaitNotice();
}

void RouteTableEvents::TrasaAfterCancel() {
  if (ctx_.state.BusyFlag) return;
  if (!ctx_.sheets.SheetVisible(SheetForm::Route)) return;
  ctx_.routeSwitches.PrepareActiveSheet();
  ApplyRouteModel();
  // Closes the import that TrasaAfterInsert may have opened for the row now cancelled.
  ctx_.forms.ShowCoordinateImport(false);
}

void RouteTableEvents::TrasaPktChange() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& t = ctx_.dm.Trasa;
  const int code = ctx_.route.EditCode;
  {
    BusyScope busy(ctx_.state);
    // These four codes are only posted, without route computation, and need nothing more than a
    // redrawn profile afterwards.
    if (text::OneOf(code, {35, 61, 74, 75})) {
      // The word is recognised in any letter case and stored as an empty field.
      if (text::upperWin1250(textOf(t, 35)) == "AUTO") t.field("N35").clear();
      postIfEditing(t);
    } else {
      // The symbol file is checked only when N32 says "PLIK". The result is a hint and does not
      // hold back the change, which is handled below in every case.
      if (code == 33 && text::upperWin1250(textOf(t, 32)) == "PLIK") {
        const std::string name = textOf(t, 33);
        const std::string hint =
            SymbolFileHint(CheckSymbolFile(ctx_.host.SymbolFolder(), name, ctx_.forms.SymbolFileExtension()), name);
        if (hint.empty()) ctx_.hints.HideStatusHint();
        else ctx_.hints.ShowStatusHint(HintKind::Notice, hint);
      }
      ctx_.update.HandleRoutePointChange(code, ctx_.forms.RoutePointKind());
    }
  }
  // Only the descriptions drawn from the record changed.
  if (text::OneOf(code, {35, 61, 74, 75})) ctx_.views.RegenerateProfileView(0, 0, 0);
  advance(EntryTable::Trasa);
}

void RouteTableEvents::RouteDataChange() {
  if (!ctx_.objects.SyncWithRoute()) return;
  db::Dataset& objects = ctx_.dm.Obiekty;
  // Switching the filter off and on makes the objects be selected afresh for the new route row.
  objects.setFiltered(false);
  objects.setFiltered(true);
}

// --- segment table ------------------------------------------------------------------

bool RouteTableEvents::WykopyFilterRecord(db::Dataset& ds) {
  db::Dataset& pom = ctx_.dp.TrasaPom;
  if (!pom.isOpen()) return true;
  // Runs for each record tested and leaves TrasaPom on its last node, so code that refreshes
  // Wykopy cannot count on that cursor's position.
  pom.last();
  if (pom.isEmpty()) return true;
  // The work profile may stand elsewhere than the user's: another route's
  // last node hides nothing of this one.
  for (int n = 0; n <= 3; ++n)
    if (intOf(pom, n) != intOf(ds, n)) return true;
  // With the last node at 120.5, a segment at 120.5 stays visible and one at 130 is hidden.
  return ds.field("N8").asFloat() <= pom.field("N8").asFloat();
}

void RouteTableEvents::WykopyBeforeEdit() {
  if (ctx_.state.BusyFlag) return;
  BusyScope busy(ctx_.state);
  db::Dataset& w = ctx_.dm.Wykopy;
  ctx_.route.AppendMode = false;
  ctx_.route.LastNodeEdited = false;
  if (ctx_.sheets.SheetActive(SheetForm::Segments) && ctx_.forms.SegmentsFirstPage() && intOf(w, 5) == 0) {
    const int f = ctx_.route.EditCode + 1;
    const bool connected = !ctx_.dm.Profile.field("N11").asString().empty() && intOf(ctx_.dm.Profile, 2) != 0;
    // On a connected first segment only f == 66 is open, and only while the outlet level is being
    // edited. The next check closes 63 to 65 on this row, connected or not.
    if (connected && !(f == 66 && ctx_.segments.OutletLevelEditing())) refuse();
    if (f >= 63 && f <= 65) refuse();
  }
  if (isNode(w)) captureEditedNode(w);
  storeLastNodeKey();
}

// Segments follow from the route, so the user cannot add them here; inserts made by the program
// under BusyFlag pass.
void RouteTableEvents::WykopyBeforeInsert() {
  if (ctx_.state.BusyFlag) return;
  hintAndRefuse(txt::SegmentInsertPlace);
}

void RouteTableEvents::WykopyBeforeDelete() {
  if (ctx_.state.BusyFlag) return;
  hintAndRefuse(txt::SegmentDeletePlace);
}

// Turns a value entered on the first segment (N7 is 0, N5 above 0) into the default of its
// profile. When N1 is 1 and N2 is 0, it also becomes the project's default: code 58 then writes
// N19 of both rows, while with N1 = 2 only the profile's N19 changes. Other segments change no
// defaults.
void RouteTableEvents::PropagateTrenchDefaults(int code) {
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  db::Dataset& w = dm.Wykopy;
  if (intOf(w, 7) != 0 || intOf(w, 5) <= 0) return;
  const std::int32_t nr = intOf(w, 10);
  // Number and value are copied now, because the refreshes below can move the segment table to
  // another record.
  const std::string value = [&] {
    switch (code) {
      case 58: return textOf(w, 58);
      case 59: return textOf(w, 59);
      case 69: return textOf(w, 69);
      default: return textOf(w, code);
    }
  }();
  dp.LocateWorkProject();
  dp.LocateWorkProfile();
  auto store = [&](db::Dataset& row, std::initializer_list<int> fields) {
    // A closed or empty work table is passed over without an error.
    if (fields.size() == 0 || !row.isOpen() || row.isEmpty()) return;
    row.edit();
    for (int n : fields) row.field(fieldName(n)).setAsString(value);
    row.post();
  };
  if (intOf(w, 1) == 1 && intOf(w, 2) == 0) {
    switch (code) {
      case 23: store(dp.ProjektyPom, {23}); break;
      case 24: store(dp.ProjektyPom, {24}); break;
      case 25:
      case 26: store(dp.ProjektyPom, {25, 26}); break;
      case 58: store(dp.ProjektyPom, {19}); break;
      case 59: store(dp.ProjektyPom, {20}); break;
      default: break;
    }
    refreshIfOpen(dm.Projekty);
  }
  // Code 69 has no counterpart among the project fields above; it goes only to the profile's N34.
  switch (code) {
    case 23:
    case 24:
    case 25:
    case 26: store(dp.ProfilePom, {code}); break;
    case 58: store(dp.ProfilePom, {19}); break;
    case 59: store(dp.ProfilePom, {20}); break;
    case 69: store(dp.ProfilePom, {34}); break;
    default: break;
  }
  refreshIfOpen(dm.Profile);
  keepSegment(nr);
}

// The work cursor is set on the user's segment before the values are rebuilt. The refresh that
// shows the new values may move the grid, so it is brought back by the segment number noted
// beforehand.
void RouteTableEvents::trenchUpdate() {
  TDP& dp = ctx_.dp;
  refreshIfOpen(dp.WykopyPom);
  dp.SyncWorkCursor(dp.WykopyPom, ctx_.dm.Wykopy);
  const std::int32_t nr = intOf(ctx_.dm.Wykopy, 10);
  ctx_.computation.RebuildTrenchValues();
  refreshIfOpen(ctx_.dm.Wykopy);
  keepSegment(nr);
}

// A refreshed profile row sends its segments back to their first record:
// the grid stays on the segment being edited.
void RouteTableEvents::keepSegment(std::int32_t nr) {
  db::Dataset& w = ctx_.dm.Wykopy;
  if (w.isOpen() && !w.isEmpty() && intOf(w, 10) != nr) w.locate("N10", {db::Value::integer(nr)});
}

void RouteTableEvents::WykopyK1Change() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& w = ctx_.dm.Wykopy;
  {
    BusyScope busy(ctx_.state);
    // Posted first, so that the refreshes further on meet a stored row and not an open edit.
    postIfEditing(w);
    PropagateTrenchDefaults(ctx_.route.EditCode);
    trenchUpdate();
    advance(EntryTable::Wykopy);
    refreshIfOpen(ctx_.dm.Trasa);
  }
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

// True means the angles were rejected because N104 is 0. Both fields are emptied and the row is
// left in edit state; the caller has to post it.
bool RouteTableEvents::refuseAngleWithoutWidth() {
  db::Dataset& w = ctx_.dm.Wykopy;
  if (w.field("N104").asFloat() != 0) return false;
  if (!w.isEditing()) w.edit();
  w.field("N25").clear();
  w.field("N26").clear();
  ctx_.hints.ShowStatusHint(HintKind::Tip, txt::NoTrenchWidth);
  return true;
}

void RouteTableEvents::WykopyK3Change() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& w = ctx_.dm.Wykopy;
  BusyScope busy(ctx_.state);
  if (!refuseAngleWithoutWidth()) {
    // The last argument names the side that was typed: true for N25 here, false for N26 in
    // WykopyK4Change. After a refusal the rule is skipped, but the emptied row is still posted and
    // passed on.
    ApplyWallAngleRule(w.field("N25"), w.field("N26"), true);
  }
  postIfEditing(w);
  PropagateTrenchDefaults(ctx_.route.EditCode);
  trenchUpdate();
  advance(EntryTable::Wykopy);
}

void RouteTableEvents::WykopyK4Change() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& w = ctx_.dm.Wykopy;
  BusyScope busy(ctx_.state);
  if (!refuseAngleWithoutWidth()) {
    ApplyWallAngleRule(w.field("N25"), w.field("N26"), false);
  }
  postIfEditing(w);
  PropagateTrenchDefaults(ctx_.route.EditCode);
  trenchUpdate();
  advance(EntryTable::Wykopy);
}

void RouteTableEvents::WykopyMatChange() {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    // This field has no default to pass on and calls for no trench rebuild: the row is posted, the
    // work copy refreshed and the profile redrawn.
    postIfEditing(ctx_.dm.Wykopy);
    advance(EntryTable::Wykopy);
    refreshIfOpen(ctx_.dp.WykopyPom);
  }
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

void RouteTableEvents::WykopyOK1Change() {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    postIfEditing(ctx_.dm.Wykopy);
    // Codes 58 and 59 become defaults, but unlike the K1 fields they need no rebuilt trench
    // values.
    PropagateTrenchDefaults(ctx_.route.EditCode);
    advance(EntryTable::Wykopy);
    refreshIfOpen(ctx_.dp.WykopyPom);
  }
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

void RouteTableEvents::WykopyRC3Change() {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    postIfEditing(ctx_.dm.Wykopy);
    advance(EntryTable::Wykopy);
    refreshIfOpen(ctx_.dp.WykopyPom);
  }
  // Of the segment fields handled here, only 29 and 30 redraw the plan instead of the profile.
  ctx_.views.RegeneratePlanView(intOf(ctx_.dm.Projekty, 0), false);
}

void RouteTableEvents::WykopyORC1Change() {
  if (ctx_.state.BusyFlag) return;
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  db::Dataset& w = dm.Wykopy;
  if (!isNode(w)) return;
  // Kept in a local, so the update after the block still gets the edited field should the focus
  // move change EditCode.
  const int code = ctx_.route.EditCode;
  {
    BusyScope busy(ctx_.state);
    postIfEditing(w);
    PropagateTrenchDefaults(code);
    // The status is set to pending only while the current profile is the selected range.
    if (ctx_.status.CurrentProfileRangeSelected()) ctx_.status.SetComputationStatus(txt::Pending);
    advance(EntryTable::Wykopy);
    refreshIfOpen(dm.Trasa);
    refreshIfOpen(dp.TrasaPom);
    // The refresh may have moved the route table, so it is put back on the edited node before the
    // update that follows.
    dm.Trasa.locate("N10", {w.field("N10").value()});
    dp.LocateWorkProject();
    dp.LocateWorkProfile();
  }
  // Called after the block, with the busy flag released and the work cursors already on the
  // current project and profile.
  ctx_.update.UpdateRouteAfterEdit(code, kSegmentSheet, false);
  advance(EntryTable::Wykopy);
}

}  // namespace database
