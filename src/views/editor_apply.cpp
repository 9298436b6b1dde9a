/*
 * Reads and changes the database records behind what the user points at or types in the drawing
 * editor. Values for display come from the work cursors of TDP, while edits go to the tables of
 * TDM, chosen by target, mode and operation. An edit writes its preparatory fields under a
 * BusyScope, sets an edit code for the route, and then writes the deciding field outside the scope
 * so that the table's events recompute. The entry functions at the end check the context pointers
 * and build one Apply object for one edit. SilentAbort leaves an edit that cannot go on, and
 * ApplyEditorEdit then cancels open edits and passes the exception on.
 */
#include "views/editor_apply.h"

#include "database/data_modules.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "platform/db/value.h"
#include "platform/db/value_compare.h"

#include <algorithm>
#include "views/editor_search.h"
#include "database/labels.h"
#include "database/number_text.h"
#include "database/services/message_service.h"
#include "database/services/route_update_services.h"
#include "database/services/view_regeneration.h"
#include "platform/db/silent_abort.h"
#include "platform/db/typed_text.h"

#include <cmath>
#include <cstdlib>

namespace views {

namespace {

using editor::Mode;
using editor::Operation;
using editor::Target;

// A field as the value panel shows it: numbers with two decimals, texts as
// they are, an empty field as the empty text.
std::string shown(db::Dataset& ds, const char* field) {
  db::Field& f = ds.field(field);
  if (f.isNull()) return {};
  if (db::isTextField(f.type())) return f.asString();
  return editor::Fixed2(f.asFloat());
}

// A cursor at its end has no record to read, so CurrentEditorValues returns before touching a
// field when this is false.
bool usable(db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty() && !ds.eof(); }

}  // namespace

// Fills two texts: "current" is the value in force and "editable" the one the user may overwrite,
// often from another field. A null module, a negative record number or an unusable cursor gives
// empty texts rather than an error. The record numbers in the point state decide which row is
// read.
EditorValues CurrentEditorValues(const EditorContext& ctx, const editor::EditorChoice& c,
                                 const editor::EditorPointState& s, const std::function<std::string(int)>& routeCell,
                                 const std::function<std::string(int)>& objectCell) {
  EditorValues v;
  if (c.mode == Mode::Add) {
    // A record being added has no stored value yet, so the text comes from the grid: column 2 for
    // objects, column 0 or 1 for a route in the plan or the profile.
    v.current = IsObjectTarget(c.target) ? objectCell(2) : routeCell(c.plan ? 0 : 1);
    return v;
  }
  if (!ctx.dp) return v;
  database::TDP& dp = *ctx.dp;
  const int field = c.dataField;
  if (c.target == Target::Route) {
    if (s.routeNr < 0) return v;
    dp.SeekRouteNodeByNr(s.routeNr);
    db::Dataset& t = dp.TrasaPom;
    if (!usable(t)) return v;
    switch (c.operation) {
      case Operation::Location: v.current = shown(t, "N12"), v.editable = shown(t, "N12"); break;
      case Operation::Level:
        // The level kind picks a pair of fields: kind 1 shows N78 and edits N27, kind 2 shows N20
        // and edits N63, anything else shows N79 and edits N28. Apply::route writes to the same
        // second field.
        v.current = shown(t, s.levelKind == 1 ? "N78" : s.levelKind == 2 ? "N20" : "N79");
        v.editable = shown(t, s.levelKind == 1 ? "N27" : s.levelKind == 2 ? "N63" : "N28");
        break;
      case Operation::Adjust:
        if (c.plan) {
          v.current = shown(t, "N49"), v.editable = v.current;
        } else {
          // N21 holds a fraction, so 0.005 is shown as "0.50%".
          v.current = editor::Fixed2(t.field("N21").asFloat() * 100) + "%";
          v.editable = shown(t, "N64");
        }
        break;
      case Operation::Data: {
        static const char* current[] = {"N11", "N35", "N85", "N103", "N88", "N89"};
        static const char* editable[] = {"N11", "N35", "N34", "N69", "N37", "N38"};
        // The clamp keeps the index inside the six entries: -1 reads the first and 9 the last. The
        // editable list must keep the order of the codes in Apply::routeData, or the panel would
        // show one field and write another.
        const int i = std::clamp(field, 0, 5);
        v.current = shown(t, current[i]);
        v.editable = shown(t, editable[i]);
        break;
      }
    }
    return v;
  }
  if (c.target == Target::Terrain) {
    if (s.terrainNr < 0) return v;
    dp.SeekRouteRecordByNr(s.terrainNr);
    db::Dataset& t = dp.TrasaAll;
    if (!usable(t)) return v;
    switch (c.operation) {
      case Operation::Location: v.current = shown(t, "N12"), v.editable = shown(t, "N8"); break;
      case Operation::Level:
        v.current = shown(t, c.terrainLine == 1 ? "N18" : "N17");
        v.editable = shown(t, c.terrainLine == 1 ? "N53" : "N52");
        break;
      case Operation::Adjust:
        if (c.plan) v.current = shown(t, "N49"), v.editable = v.current;
        break;
      case Operation::Data: v.current = shown(t, "N35"), v.editable = v.current; break;
    }
    return v;
  }
  if (s.objectNr < 0) return v;
  dp.SeekWorkObjectByNr(s.objectNr);
  db::Dataset& o = dp.ObiektyPom;
  if (!usable(o)) return v;
  // Objects of type "KAN." take their level from N79 and N28, others from N78 and N27.
  // Apply::objects and deleteValue repeat this choice when they write.
  v.utilityIsSewer = o.field("N83").asString() == "KAN.";
  v.hasLeaderScale = c.plan ? !o.field("N56").isNull() : !o.field("N29").isNull();
  const bool element = c.target == Target::Element;
  switch (c.operation) {
    case Operation::Location: v.current = shown(o, "N12"), v.editable = shown(o, "N8"); break;
    case Operation::Level:
      v.current = shown(o, v.utilityIsSewer ? "N79" : "N78");
      v.editable = shown(o, v.utilityIsSewer ? "N28" : "N27");
      break;
    case Operation::Adjust:
      v.current = shown(o, c.plan ? "N56" : "N29");
      v.editable = v.current;
      break;
    case Operation::Data: {
      static const char* current[] = {"N31", "N36", "N85", "N35", "N88", "N89"};
      static const char* editable[] = {"N31", "N36", "N34", "N35", "N37", "N38"};
      const int i = std::clamp(field, 0, 5);
      // Entry 3 is the one place where an element differs from the other objects: it shows N81 and
      // edits N28 instead of N35. The writing and clearing code make the same exchange.
      v.current = shown(o, i == 3 && element ? "N81" : current[i]);
      v.editable = shown(o, i == 3 && element ? "N28" : editable[i]);
      break;
    }
  }
  return v;
}

// Moves the user's own tables to the records found in the drawing, under a BusyScope for the whole
// move. Route and terrain records share the table Trasa, so when both are sought the later terrain
// call decides where it stands.
void SeekFoundRecords(const EditorContext& ctx, const editor::EditorChoice& c, const editor::EditorPointState& s) {
  if (!ctx.dm || !ctx.state) return;
  database::TDM& dm = *ctx.dm;
  database::BusyScope hold(*ctx.state);
  auto seek = [](db::Dataset& ds, std::int32_t nr) {
    // A negative number means no record was found. A table with an open edit is left where it is,
    // so that following the pointer does not disturb what the user is entering.
    if (nr < 0 || !ds.isOpen() || ds.isEditing()) return;
    ds.locate("N10", {db::Value::integer(nr)});
  };
  if (c.target == Target::Route || !c.on) seek(dm.Trasa, s.routeNr);
  if (c.target == Target::Terrain) seek(dm.Trasa, s.terrainNr);
  if (IsObjectTarget(c.target)) seek(dm.Obiekty, s.objectNr);
}

namespace {

namespace txt {
inline constexpr const char* WrongValue = "Nieodpowiednia wartość!";
inline constexpr const char* SegmentTooLong1 = "Długość odcinka nie może być większa od";
inline constexpr const char* SegmentTooLong2 = "sumy długoości dotychczasowego i następnego odcinka.";
inline constexpr const char* NotANumberCaption = "Nieodpowiednia wartość !";
inline constexpr const char* NotANumber1 = "Wartość w tym polu posiada określony format zapisu:";
inline constexpr const char* DeleteCaption = "Potwierdzenie usunięcia!";
inline constexpr const char* DeleteTerrain = "Usunięty zostanie dodatkowy punkt terenu: Mb = ";
inline constexpr const char* DeleteObject = "Usunięty zostanie obiekt: ";
}  // namespace txt

// A typed number, read as the sheets read one.
std::optional<double> typedNumber(const std::string& text) { return database::ReadTypedNumber(text); }

// "N<n>" of a field number.
std::string fieldOf(int n) { return "N" + std::to_string(n); }

// An empty or unreadable grid cell counts as 0, which the tests against 0.01 then treat as nothing
// pointed. A number typed by the user is handled more strictly in Apply::typed.
double cellNumber(const std::string& text) { return typedNumber(text).value_or(0.0); }

struct Refused {
  std::string hint;
};

// The route update's "keep the following points" for the length of one
// edit, however the edit ends.
class KeepFollowing {
 public:
  // With "on" false the pointer stays null and the flag is not touched at all. The destructor
  // writes false rather than an earlier value, so two of these must not be nested.
  KeepFollowing(database::RouteUpdateState* st, bool on) : st_(on ? st : nullptr) {
    if (st_) st_->KeepFollowingPoints = true;
  }
  ~KeepFollowing() {
    if (st_) st_->KeepFollowingPoints = false;
  }
  KeepFollowing(const KeepFollowing&) = delete;
  KeepFollowing& operator=(const KeepFollowing&) = delete;

 private:
  database::RouteUpdateState* st_;
};

// Carries one edit from start to end. It keeps references to the caller's arguments and
// dereferences the context pointers on construction, so these must be checked beforehand and the
// arguments must outlive it.
class Apply {
 public:
  Apply(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s, const EditorGridRows& rows,
        double factor)
      : ctx_(ctx), c_(c), s_(s), rows_(rows), factor_(factor), dm_(*ctx.dm), dp_(*ctx.dp), state_(*ctx.state) {}

  EditResult run();
  void deleteValue();
  void deleteRecord();

 private:
  // The typed value as a number, refused in the program's words when it is
  // none.
  std::optional<double> typed() {
    // An empty entry is no error: nullopt tells the callers to take the pointed value from the
    // grid instead.
    if (rows_.typed.empty()) return std::nullopt;
    const std::optional<double> v = typedNumber(rows_.typed);
    if (!v) {
      if (ctx_.messages)
        ctx_.messages->ShowMessageBox(txt::NotANumberCaption, txt::NotANumber1,
                                      "'" + rows_.typed + "' nie jest poprawną liczbą.",
                                      database::MessageLogging::NotLogged);
      // Leaves the edit at once. The callers read the typed number before they open a record, so
      // nothing has been changed yet.
      throw db::SilentAbort();
    }
    return v;
  }
  // Must be called before the field write whose event recomputes the route; set afterwards, the
  // code would come too late. Often it equals the field's number, as 27 for N27, but 61
  // accompanies a write to N49.
  void code(int c) {
    if (ctx_.routeUpdate) ctx_.routeUpdate->EditCode = c;
  }
  // The user's route table on the record (terrain points shown while it
  // stands there).
  db::Dataset& routeRecord(std::int32_t nr);
  db::Dataset& objectRecord(std::int32_t nr);
  // Can be called again on a record that a quiet step has already opened; the fields written so
  // far stay in the same edit.
  void edit(db::Dataset& ds) {
    if (!ds.isEditing()) ds.edit();
  }
  void post(db::Dataset& ds) {
    if (ds.isEditing()) ds.post();
  }
  // Runs f while the program is marked busy, so that a half-prepared record sets off no
  // recomputation. The scope closes by its destructor, also when f throws.
  void quietly(const std::function<void()>& f) {
    database::BusyScope busy(state_);
    f();
  }
  void regenerate(bool profile, bool plan) {
    if (!ctx_.regeneration) return;
    if (profile) ctx_.regeneration->RegenerateProfileView(0, 0, 0);
    // The plan is drawn for the current project, so with an empty project table there is no number
    // to pass and the plan is skipped.
    if (plan && !dm_.Projekty.isEmpty())
      ctx_.regeneration->RegeneratePlanView(static_cast<std::int32_t>(dm_.Projekty.field("N0").asInteger()), false);
  }
  // The plan shows the edit: its option box is switched on when it was off
  // (its own handler draws the plan then), else the plan is drawn again
  // when asked.
  void showOnPlan(const char* box, bool regeneratePlan) {
    if (ctx_.switchPlanOptionOn && ctx_.switchPlanOptionOn(box)) return;
    if (regeneratePlan) regenerate(false, true);
  }
  // The node at the pointed X/Y of the route grid: X quietly, then Y
  // through the route's event, which recomputes from both.
  void toPointedXY(db::Dataset& t) { toXY(t, cellNumber(rows_.route[1]), cellNumber(rows_.route[2])); }
  // A node put at a plan position through the route update of a moved node.
  void toXY(db::Dataset& t, double x, double y) {
    quietly([&] {
      edit(t);
      t.field("N15").setAsFloat(x);
    });
    code(16);
    edit(t);
    // This write is left unposted; the caller posts the record once its own fields are complete.
    t.field("N16").setAsFloat(y);
  }
  std::int32_t currentProfileField(const char* f) { return static_cast<std::int32_t>(dm_.Profile.field(f).asInteger()); }

  EditResult routeData();
  EditResult route();
  EditResult routeAdd();
  EditResult terrain();
  EditResult objects();

  const EditorContext& ctx_;
  const editor::EditorChoice& c_;
  editor::EditorPointState& s_;
  const EditorGridRows& rows_;
  double factor_;
  database::TDM& dm_;
  database::TDP& dp_;
  database::MainWindowState& state_;
  // Set when this edit has lifted the filter of Trasa; the destructor puts the filter back only in
  // that case.
  bool unfiltered_ = false;

 public:
  // Runs on a normal return and while an exception unwinds, so the user gets the filtered table
  // back either way. An edit still open is cancelled first, so that the filter is not changed
  // under a record being written.
  ~Apply() {
    if (unfiltered_ && dm_.Trasa.isOpen()) {
      database::BusyScope busy(state_);
      if (dm_.Trasa.isEditing()) dm_.Trasa.cancel();
      dm_.Trasa.setFiltered(true);
    }
  }
};

// Searches within the present filter first, and lifts it only when the record is not found there,
// as happens with terrain points that are hidden. A negative number or a second miss aborts the
// edit. On return the table stands on the record, which the callers rely on.
db::Dataset& Apply::routeRecord(std::int32_t nr) {
  db::Dataset& t = dm_.Trasa;
  if (nr < 0) throw db::SilentAbort();
  if (!t.locate("N10", {db::Value::integer(nr)})) {
    if (!t.filtered()) throw db::SilentAbort();
    {
      database::BusyScope busy(state_);
      t.setFiltered(false);
    }
    unfiltered_ = true;
    if (!t.locate("N10", {db::Value::integer(nr)})) throw db::SilentAbort();
  }
  return t;
}

// Unlike routeRecord this makes no second search without a filter: a negative or unknown number
// aborts straight away.
db::Dataset& Apply::objectRecord(std::int32_t nr) {
  db::Dataset& o = dm_.Obiekty;
  if (nr < 0 || !o.locate("N10", {db::Value::integer(nr)})) throw db::SilentAbort();
  return o;
}

// Places the work project and profile before choosing a branch, since later steps read the work
// cursors. Data edits are taken out first because one method serves all the targets; the rest is
// split by target.
EditResult Apply::run() {
  dp_.LocateWorkProject();
  dp_.LocateWorkProfile();
  if (c_.mode == Mode::Edit && c_.operation == Operation::Data) return routeData();
  // Dodaj puts a record where it was pointed or at a typed distance: with
  // neither, its empty cells would put it at chainage 0 or at X, Y = 0.
  const std::string& pointed = IsObjectTarget(c_.target) ? rows_.objects[0] : rows_.route[0];
  if (c_.mode == Mode::Add && pointed.empty() && rows_.typed.empty()) return {};
  if (c_.target == Target::Route) return route();
  if (c_.target == Target::Terrain) return terrain();
  return objects();
}

// Dane: the typed text into the chosen field; the field events post and
// recompute.
EditResult Apply::routeData() {
  EditResult r;
  const std::string& text = rows_.typed;
  const int i = std::clamp(c_.dataField, 0, 5);
  if (c_.target == Target::Route) {
    static const int codes[] = {11, 35, 34, 69, 37, 38};
    db::Dataset& t = routeRecord(s_.routeNr);
    // N69 and N38 are kept in the table Wykopy, in the row whose N10 equals the node's number.
    // Without such a row the edit is aborted instead of writing elsewhere.
    if (codes[i] == 69 || codes[i] == 38) {
      db::Dataset& w = dm_.Wykopy;
      if (!w.locate("N10", {db::Value::integer(s_.routeNr)})) throw db::SilentAbort();
      code(codes[i]);
      edit(w);
      db::AssignTypedText(w.field(fieldOf(codes[i])), text);
      post(w);
    } else {
      code(codes[i]);
      edit(t);
      db::AssignTypedText(t.field(fieldOf(codes[i])), text);
      post(t);
    }
  } else if (c_.target == Target::Terrain) {
    db::Dataset& t = routeRecord(s_.terrainNr);
    code(35);
    edit(t);
    db::AssignTypedText(t.field("N35"), text);
    post(t);
    regenerate(true, false);
  } else {
    static const char* fields[] = {"N31", "N36", "N34", "N35", "N37", "N38"};
    const char* f = i == 3 && c_.target == Target::Element ? "N28" : fields[i];
    db::Dataset& o = objectRecord(s_.objectNr);
    edit(o);
    db::AssignTypedText(o.field(f), text);
    post(o);
    regenerate(true, true);
  }
  // CurrentEditorValues reads the work cursors, not the tables written here, so they are refreshed
  // to bring the new value to the panel.
  dp_.RefreshWorkCursors();
  r.applied = true;
  return r;
}

EditResult Apply::route() {
  // In the profile a new node needs a pointed distance above 0.01; a cell of 0.00 goes on to the
  // return below. In the plan routeAdd is reached in any case.
  if (c_.mode == Mode::Add && (c_.plan || cellNumber(rows_.route[1]) > 0.01)) return routeAdd();
  EditResult r;
  if (c_.mode == Mode::Add) return r;  // nothing pointed beyond the segment start
  if (s_.routeNr < 0) {
    // No node selected: nothing to apply the value to; say how one is
    // selected.
    r.hint = editor::text::NoSearchHint;
    return r;
  }
  // Read before the record is located and opened, so an unreadable number is refused while the
  // table is still unchanged.
  const std::optional<double> v = typed();
  db::Dataset& t = routeRecord(s_.routeNr);
  const std::string typedText = rows_.typed;
  if (editor::Is(c_, Operation::Adjust)) {
    if (c_.plan) {
      const double angle = cellNumber(rows_.route[1]);
      // The angle goes into both fields quietly, so that it is in place when the write to N49 sets
      // off the recomputation.
      quietly([&] {
        edit(t);
        t.field("N60").setAsFloat(angle);
        t.field("N61").setAsFloat(angle);
      });
      code(61);
      edit(t);
      // A typed length counts only above zero; with nothing, 0 or a negative number typed, the
      // pointed length is taken.
      t.field("N49").setAsFloat(v && *v > 0 ? *v : cellNumber(rows_.route[2]));
      post(t);
      regenerate(false, true);
    } else if (s_.levelKind == 3) {
      // In the profile only level kind 3 has a field to adjust; the other kinds return without a
      // change.
      code(64);
      edit(t);
      db::AssignTypedText(t.field("N64"), !typedText.empty() ? typedText : rows_.route[1]);
      post(t);
    } else {
      return r;
    }
  } else if (editor::Is(c_, Operation::Level)) {
    const int k = s_.levelKind;
    const int f = k == 1 ? 27 : k == 2 ? 63 : 28;
    // A typed level is passed on as it stands, while a pointed one gets a "$" in front: for kind 1
    // a cell of 101.25 writes "$101.25" to N27. Kind 2 reads its level from cell 1, the others
    // from cell 2.
    const std::string value = !typedText.empty() ? typedText : "$" + rows_.route[k == 2 ? 1 : 2];
    code(f);
    edit(t);
    db::AssignTypedText(t.field(fieldOf(f)), value);
    post(t);
  } else if (editor::Is(c_, Operation::Location)) {
    // A record with N5 below 1 is not moved by this operation, and the result is returned without
    // being marked as applied.
    if (t.field("N5").asInteger() < 1) {
      code(c_.plan ? 0 : 32);
      return r;
    }
    if (c_.plan) {
      if (!v || *v <= 0.01) {
        toPointedXY(t);
      } else {
        // A typed length combined with a pointed direction: the direction runs from the position
        // in N50 and N51 to the pointed spot, and the length comes from the entry.
        const double az = editor::AzimuthOf(t.field("N50").asFloat(), t.field("N51").asFloat(), s_.pointed.x,
                                            s_.pointed.y);
        // N14 less N13 is the direction before the turn. With N14 at 100 and N13 at 30 it is 70,
        // so a new azimuth of 85 gives a turn of 15.
        const double kt = editor::NormalizeDeflection(az - (t.field("N14").asFloat() - t.field("N13").asFloat()));
        quietly([&] {
          edit(t);
          t.field("N13").setAsFloat(kt);
        });
        code(12);
        edit(t);
        // Written last and outside the quiet step, so the event sees the new turn in N13 together
        // with the new length.
        t.field("N12").setAsFloat(*v);
      }
      post(t);
    } else {
      const double odl = t.field("N12").asFloat();
      const double mb = t.field("N8").asFloat();
      // A typed number is the whole new length, a pointed one a change to the old: a length of 20
      // with 2.5 in the cell becomes 22.5.
      const double newOdl = v && *v > 0.01 ? *v : odl + cellNumber(rows_.route[1]);
      const bool keepFollowing = !c_.moveFollowing;
      // The chainage of the next node, which keeps it unless the following
      // points are shifted.
      std::optional<double> nextMb;
      // The next node is looked up through the work cursor, which leaves the user's table on the
      // node being edited.
      dp_.SeekRouteNodeByNr(s_.routeNr);
      if (!dp_.TrasaPom.eof()) {
        dp_.TrasaPom.next();
        if (!dp_.TrasaPom.eof()) nextMb = dp_.TrasaPom.field("N8").asFloat();
      }
      // The old length is taken off to reach the segment's start: chainage 120, old length 20 and
      // new length 22.5 give 100 + 22.5 = 122.5.
      const double newMb = mb - odl + newOdl;
      // A node may land exactly on the next one; the small tolerance absorbs rounding. After the
      // last node there is no upper limit, nor is there one when the following points move along.
      if (newOdl <= 0 || (keepFollowing && nextMb && newMb > *nextMb + 1e-9)) {
        if (ctx_.messages)
          ctx_.messages->ShowMessageBox(txt::WrongValue, txt::SegmentTooLong1, txt::SegmentTooLong2,
                                        database::MessageLogging::NotLogged);
        // Nothing has been written yet, so this draws the profile from the unchanged records
        // before the edit is given up.
        if (ctx_.regeneration) ctx_.regeneration->RegenerateProfileView(0, 0, 0);
        throw db::SilentAbort();
      }
      // Unticked "Przesuń pozostałe": the route update keeps the next node
      // where it is, in chainage and on the plan, and everything after it.
      KeepFollowing keep(ctx_.routeUpdate, keepFollowing);
      code(12);
      edit(t);
      t.field("N12").setAsFloat(newOdl);
      post(t);
    }
  } else {
    return r;
  }
  r.applied = true;
  r.clearTyped = true;
  return r;
}

// Dodaj on the route: a new node inside the found segment or after the
// route's last node, through the route table's insert and the route
// update, as the route form adds one.
EditResult Apply::routeAdd() {
  EditResult r;
  const std::optional<double> v = typed();
  db::Dataset& t = dm_.Trasa;
  // The very first point of a new route in the plan takes the pointed
  // position.
  if (c_.plan && t.recordCount() == 1 && dm_.Profile.field("N11").asString().empty()) {
    t.first();
    // An empty N46 marks the point as not placed yet. Writing "Plan" to it below makes the next
    // click skip this branch and add a further node.
    if (t.field("N46").asString().empty()) {
      quietly([&] {
        edit(t);
        t.field("N46").setAsString("Plan");
        if (t.field("N11").asString().empty()) t.field("N11").setAsString("S1");
        t.field("N15").setAsFloat(s_.pointed.x);
      });
      code(16);
      edit(t);
      t.field("N16").setAsFloat(s_.pointed.y);
      post(t);
      r.applied = true;
      return r;
    }
  }
  dp_.TrasaPom.refresh();
  // A node added inside the route splits its segment: the points after it
  // stay where they are, through every route update of this addition.
  KeepFollowing keep(ctx_.routeUpdate, !s_.addAtEnd);
  if (s_.addAtEnd) {
    t.last();
    t.append();
    // After the route table's insert event, which takes the point it
    // stands on as the one the new point follows.
    if (ctx_.routeUpdate) ctx_.routeUpdate->AppendMode = true;
  } else {
    // Inserted before the end node of the pointed segment.
    dp_.TrasaPom.first();
    // Stays -1 when no node matches the pointed segment, and routeRecord then aborts before
    // anything is inserted.
    std::int32_t endNr = -1;
    for (; !dp_.TrasaPom.eof(); dp_.TrasaPom.next())
      if (dp_.TrasaPom.field("N7").asInteger() == rows_.routeTag && dp_.TrasaPom.field("N5").asInteger() >= 1) {
        endNr = static_cast<std::int32_t>(dp_.TrasaPom.field("N10").asInteger());
        break;
      }
    routeRecord(endNr);
    t.insert();
  }
  // A new node is named "???" until a name is typed for it; a new last
  // node gets the name after its predecessor's from the route update.
  quietly([&] { t.field("N11").setAsString("???"); });
  if (c_.plan) {
    if (!v || *v <= 0.01) {
      const double x = cellNumber(rows_.route[1]), y = cellNumber(rows_.route[2]);
      quietly([&] { t.field("N15").setAsFloat(x); });
      code(16);
      t.field("N16").setAsFloat(y);
    } else {
      // At the end the distance runs in the pointed direction; inside the
      // route it is measured along the segment it splits, as a distance
      // typed on the route form is.
      if (s_.addAtEnd) quietly([&] { t.field("N13").setAsFloat(rows_.azimuthShown); });
      code(s_.addAtEnd ? 13 : 12);
      t.field("N12").setAsFloat(*v);
      // A distance typed while adding at the end is kept for the next node; after a segment has
      // been split it is cleared.
      r.clearTyped = !s_.addAtEnd;
    }
  } else {
    code(12);
    t.field("N12").setAsFloat(v && *v > 0.01 ? *v : cellNumber(rows_.route[1]));
  }
  post(t);
  // The steps below find the new node again by this number instead of trusting the cursor, which
  // events or the search for another record may have moved.
  const std::int32_t added = static_cast<std::int32_t>(t.field("N10").asInteger());
  // The route model fills a new point from its typed Y alone, at the X of
  // the point it follows: the pointed X is given to it afterwards, as a
  // moved node's is.
  if (c_.plan && (!v || *v <= 0.01)) {
    db::Dataset& n = routeRecord(added);
    toPointedXY(n);
    post(n);
  }
  // "Rzędna z ekranu": the pointed level of the chosen terrain line.
  if (!c_.plan && c_.levelFromScreen) {
    const int f = c_.terrainLine == 1 ? 53 : 52;
    db::Dataset& n = routeRecord(added);
    code(f);
    edit(n);
    n.field(fieldOf(f)).setAsFloat(cellNumber(rows_.route[2]));
    post(n);
  }
  // The typed cells of the grid; the name steps for the next point.
  const std::string& name = rows_.route[3];
  // Levels typed in cells 4 and 5 are ignored when the level comes from the screen, so they must
  // not ask for a terrain recomputation either.
  const bool terrainTyped = !c_.levelFromScreen && (!rows_.route[4].empty() || !rows_.route[5].empty());
  // Without a type of its own, or one the project gives every node, a new
  // node is a manhole.
  std::string type = rows_.route[6];
  if (type.empty() && !dm_.Projekty.isEmpty() && database::Round(dm_.Projekty.field("N8").asFloat()) == 0 &&
      dm_.Projekty.field("N32").asString().empty())
    type = "Studnia";
  // With none of these cells filled and no default type, the second edit of the node and its route
  // update are skipped.
  if (!name.empty() || terrainTyped || !type.empty() || !rows_.route[7].empty() || !rows_.route[8].empty()) {
    db::Dataset& n = routeRecord(added);
    quietly([&] {
      edit(n);
      if (!name.empty()) db::AssignTypedText(n.field("N11"), name);
      if (!c_.levelFromScreen && !rows_.route[4].empty()) n.field("N52").setAsFloat(cellNumber(rows_.route[4]));
      if (!c_.levelFromScreen && !rows_.route[5].empty()) n.field("N53").setAsFloat(cellNumber(rows_.route[5]));
      if (!type.empty()) db::AssignTypedText(n.field("N32"), type);
      if (!rows_.route[7].empty()) db::AssignTypedText(n.field("N33"), rows_.route[7]);
      if (!rows_.route[8].empty()) db::AssignTypedText(n.field("N34"), rows_.route[8]);
      post(n);
    });
    if (!name.empty()) r.nextPointName = database::NextLabel(name, database::LabelStep::Next);
    // The cells were posted quietly, so no event has recomputed the route; one call does it for
    // all of them. Code 52 is used when a terrain level was typed, otherwise 11.
    if (ctx_.routeUpdater && ctx_.routeUpdater()) {
      code(terrainTyped ? 52 : 11);
      routeRecord(added);
      ctx_.routeUpdater()->UpdateRouteAfterEdit(terrainTyped ? 52 : 11, database::kRouteSheet, true);
    }
  }
  // The next click adds after the new point.
  s_.routeNr = added;
  s_.addAtEnd = s_.addAtEnd || false;
  r.applied = true;
  return r;
}

// Adds a terrain point or changes one, writing quietly throughout, and then asks the route updater
// once for the recomputation. An edit that finds nothing to write returns before that step.
EditResult Apply::terrain() {
  EditResult r;
  const std::optional<double> v = typed();
  std::int32_t nr = s_.terrainNr;
  db::Dataset& t = dm_.Trasa;
  if (c_.mode == Mode::Add) {
    // In the profile a new point needs a pointed distance above 0.01 or a typed number; a typed 0
    // is enough.
    if (!c_.plan && cellNumber(rows_.route[1]) <= 0.01 && !v) return r;
    const bool levelGiven = c_.levelFromScreen || !rows_.route[4].empty() || !rows_.route[5].empty();
    if (!levelGiven && editor::SearchMode(c_)) {
      r.hint = editor::text::TerrainLevelRequired;
      return r;
    }
    // A typed distance counts from the segment's start: start 100 and 12.5 typed give 112.5. In
    // the plan cell 0 is such a distance too, while in the profile it already holds the full
    // chainage.
    const double chainage = v ? s_.segmentStartChainage + *v
                            : c_.plan ? s_.segmentStartChainage + cellNumber(rows_.route[0])
                                      : cellNumber(rows_.route[0]);
    quietly([&] {
      // The filter is lifted before the point is appended, so that it cannot hide the new record;
      // the destructor sets it again.
      if (t.filtered()) {
        t.setFiltered(false);
        unfiltered_ = true;
      }
      t.append();
      // These four keys, copied from the current profile, tie the new record to it.
      for (const char* k : {"N0", "N1", "N2", "N3"}) t.field(k).setAsInteger(dm_.Profile.field(k).asInteger());
      t.field("N4").setAsInteger(1);
      t.field("N5").setAsInteger(1);
      t.field("N6").setAsInteger(rows_.routeTag);
      t.field("N7").setAsInteger(rows_.routeTag);
      t.field("N8").setAsFloat(chainage);
      // This mark tells added terrain points from other records in the table; moving and deleting
      // later test for it.
      t.field("N9").setAsString("punkt");
      if (!rows_.route[3].empty()) db::AssignTypedText(t.field("N11"), rows_.route[3]);
      if (!c_.plan && c_.levelFromScreen) {
        t.field(c_.terrainLine == 1 ? "N53" : "N52").setAsFloat(cellNumber(rows_.route[2]));
      } else {
        if (!rows_.route[4].empty()) t.field("N52").setAsFloat(cellNumber(rows_.route[4]));
        if (!rows_.route[5].empty()) t.field("N53").setAsFloat(cellNumber(rows_.route[5]));
      }
      t.post();
    });
    nr = static_cast<std::int32_t>(t.field("N10").asInteger());
    s_.terrainNr = nr;
  } else {
    db::Dataset& p = routeRecord(nr);
    // Tells whether a branch really changed the point. If not, the edit is cancelled and neither
    // recomputation nor redrawing follows.
    bool written = false;
    quietly([&] {
      edit(p);
      // Only a record marked "punkt" can be moved; with any other one no branch applies and the
      // edit is cancelled.
      if (editor::Is(c_, Operation::Location) && p.field("N9").asString() == "punkt") {
        const double odl = p.field("N12").asFloat(), mb = p.field("N8").asFloat();
        if (v && *v > 0) {
          // The segment's start plus the typed distance: chainage 112.5, old distance 12.5 and 20
          // typed give 120. N12 is changed along with it so that the two stay consistent.
          p.field("N8").setAsFloat(mb - odl + *v);
          p.field("N12").setAsFloat(*v);
        } else if (c_.plan) {
          p.field("N8").setAsFloat(mb - odl + cellNumber(rows_.route[0]));
          p.field("N12").setAsFloat(cellNumber(rows_.route[0]));
        } else {
          p.field("N8").setAsFloat(cellNumber(rows_.route[0]));
          p.field("N12").setAsFloat(cellNumber(rows_.route[1]));
        }
        written = true;
      } else if (editor::Is(c_, Operation::Adjust) && c_.plan) {
        const double angle = cellNumber(rows_.route[1]);
        p.field("N60").setAsFloat(angle);
        p.field("N61").setAsFloat(angle);
        p.field("N49").setAsFloat(v && *v > 0 ? *v : cellNumber(rows_.route[2]));
        written = true;
      } else if (editor::Is(c_, Operation::Level) && !c_.plan) {
        const char* f = c_.terrainLine == 1 ? "N53" : "N52";
        // A typed level wins over the pointed one, and 0 is accepted as a level here.
        if (v) {
          p.field(f).setAsFloat(*v);
          written = true;
        } else if (c_.levelFromScreen) {
          p.field(f).setAsFloat(cellNumber(rows_.route[2]));
          written = true;
        }
        // The entered levels are copied into N17 and N18, the fields CurrentEditorValues shows as
        // current. An empty entry leaves the shown level as it was.
        if (!p.field("N52").isNull()) p.field("N17").setAsFloat(p.field("N52").asFloat());
        if (!p.field("N53").isNull()) p.field("N18").setAsFloat(p.field("N53").asFloat());
      }
      if (written) p.post();
      else p.cancel();
    });
    if (!written) return r;
  }
  // The terrain point's own road: placed in its segment, the profile and
  // the levels recomputed, both drawings regenerated.
  routeRecord(nr);
  if (ctx_.routeUpdater && ctx_.routeUpdater()) ctx_.routeUpdater()->UpdateTerrainPointAfterEdit(8);
  regenerate(true, false);
  showOnPlan("CBoxTeren", true);
  r.applied = true;
  r.clearTyped = true;
  return r;
}

// Adds an object or edits one. A new object is posted quietly without its chainage, which is then
// written openly; the edits use quiet writes where they redraw the views themselves.
EditResult Apply::objects() {
  EditResult r;
  const std::optional<double> v = typed();
  db::Dataset& o = dm_.Obiekty;
  // The text stored in N9 as the object's kind; the profile adjustments below test it for "elem".
  const std::string id = c_.target == Target::Utility ? "uzbr" : c_.target == Target::Fitting ? "arm" : "elem";
  const std::array<std::string, 10>& g = rows_.objects;
  if (c_.mode == Mode::Add) {
    if (g[4].empty() && editor::SearchMode(c_)) {
      r.hint = editor::text::TypeRequired;
      return r;
    }
    // The typed distance counts from the segment's start, but the pointed cell is a full chainage
    // and is taken unchanged.
    const double chainage = v ? s_.segmentStartChainage + *v : cellNumber(g[0]);
    std::string levelText;
    const std::string type = g[4];
    // In the profile a level is taken from the screen for utilities and for three element types,
    // except when the type is one of the three ruled out at the end. For other objects the text
    // stays empty and no level is written.
    if (!c_.plan && c_.levelFromScreen &&
        (c_.target == Target::Utility || (c_.target == Target::Element && (type == "ODNOSNIK" || type == "TEKST" || type == "WYMIAR"))) &&
        type != "DROGA" && type != "CHODNIK" && type != "TORY") {
      const double y = s_.pointed.y;
      // A level under 10 gets a "$" in front: 5 becomes "$5.00", while 101.25 stays "101.25".
      levelText = (y < 10 ? "$" : "") + editor::Fixed2(y);
    }
    quietly([&] {
      o.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) o.field(k).setAsInteger(dm_.Profile.field(k).asInteger());
      o.field("N6").setAsInteger(rows_.objectTag);
      o.field("N7").setAsInteger(rows_.objectTag);
      o.field("N9").setAsString(id);
      // Pairs of grid column and field. An empty cell is skipped, so its field is not given an
      // empty text.
      const std::pair<int, const char*> cells[] = {{3, "N31"}, {4, "N32"}, {5, "N33"}, {6, "N36"}, {9, "N34"}};
      for (auto [col, f] : cells)
        if (const std::string& typed = g[static_cast<std::size_t>(col)]; !typed.empty())
          db::AssignTypedText(o.field(f), typed);
      if (!c_.levelFromScreen) {
        if (!g[7].empty()) db::AssignTypedText(o.field("N27"), g[7]);
        if (!g[8].empty()) db::AssignTypedText(o.field("N28"), g[8]);
      } else if (!levelText.empty()) {
        db::AssignTypedText(o.field(type == "KAN." ? "N28" : "N27"), levelText);
      }
      o.post();
    });
    // The chainage through the objects table's event: placed on the route,
    // recomputed and drawn as an entry on the sheet is.
    edit(o);
    o.field("N8").setAsFloat(chainage);
    post(o);
    s_.objectNr = static_cast<std::int32_t>(o.field("N10").asInteger());
  } else {
    db::Dataset& rec = objectRecord(s_.objectNr);
    const std::string computedType = rec.field("N83").asString();
    if (editor::Is(c_, Operation::Adjust)) {
      if (c_.plan) {
        quietly([&] {
          edit(rec);
          rec.field("N54").setAsFloat(cellNumber(g[1]));
          // Any typed number is taken here, 0 included, unlike the route's adjustment, which falls
          // back to the pointed length.
          rec.field("N56").setAsFloat(v ? *v : cellNumber(g[2]));
          rec.post();
        });
      } else if (rec.field("N9").asString() == "elem" && computedType != "WYMIAR") {
        quietly([&] {
          edit(rec);
          db::AssignTypedText(rec.field("N29"), !rows_.typed.empty() ? rows_.typed : g[1]);
          db::AssignTypedText(rec.field("N30"), g[2]);
          rec.post();
        });
      } else if (rec.field("N9").asString() == "elem") {
        // A dimension: a vertical one moves along the route with its
        // label, a horizontal one up or down.
        const double dx = cellNumber(g[1]), dy = cellNumber(g[2]);
        const std::string typedText = rows_.typed;
        edit(rec);
        if (rec.field("N84").asString() != "POZIOMY") {
          quietly([&] {
            // The pointed shift is added to the stored offset: "1.50" with a shift of 0.5 gives
            // "2.00". A typed text replaces the sum altogether.
            const std::string shifted = editor::Fixed2(cellNumber(rec.field("N29").asString()) + dx);
            db::AssignTypedText(rec.field("N29"), !typedText.empty() ? typedText : shifted);
            rec.field("N30").setAsString(editor::Fixed2(dy));
          });
          // The shift is multiplied by ten and by the horizontal factor: 0.5 with a factor of 2
          // moves the chainage by 10. The write is outside the quiet step so that the table's
          // event places the object again.
          rec.field("N8").setAsFloat(rec.field("N8").asFloat() + dx * 10 * factor_);
        } else {
          quietly([&] {
            // The level follows the shift from the one in force: N78 at 100 and a shift of 1.5
            // write "$101.50". N30 below moves by the same amount, keeping the label with its
            // line.
            rec.field("N27").setAsString("$" + editor::Fixed2(rec.field("N78").asFloat() + dy));
            db::AssignTypedText(rec.field("N29"), !typedText.empty() ? typedText : g[1]);
            rec.field("N30").setAsString(editor::Fixed2(cellNumber(rec.field("N30").asString()) + dy));
          });
        }
        post(rec);
      } else {
        return r;
      }
      regenerate(true, true);
    } else if (editor::Is(c_, Operation::Level)) {
      const char* f = computedType == "KAN." ? "N28" : "N27";
      edit(rec);
      // The "$" goes before a typed level as well as a pointed one, whereas a route node takes a
      // typed level as it stands.
      db::AssignTypedText(rec.field(f), "$" + (!rows_.typed.empty() ? rows_.typed : g[2]));
      post(rec);
    } else if (editor::Is(c_, Operation::Location)) {
      // N8 less N12 is the segment's start, to which a typed distance above zero is added;
      // otherwise the pointed chainage is used.
      const double mb = v && *v > 0 ? rec.field("N8").asFloat() - rec.field("N12").asFloat() + *v : cellNumber(g[0]);
      edit(rec);
      rec.field("N8").setAsFloat(mb);
      post(rec);
    } else {
      return r;
    }
  }
  // The objects table's events have drawn the plan already.
  showOnPlan(c_.target == Target::Utility   ? "CBoxObiekt1"
             : c_.target == Target::Fitting ? "CBoxObiekt2"
                                            : "CBoxObiekt3",
             false);
  r.applied = true;
  r.clearTyped = true;
  return r;
}

// Clears the field that the matching edit would write, with the same codes and the same quiet
// steps before the deciding field. It reads neither the grid rows nor the factor.
void Apply::deleteValue() {
  dp_.LocateWorkProject();
  dp_.LocateWorkProfile();
  const int i = std::clamp(c_.dataField, 0, 5);
  if (c_.target == Target::Route) {
    db::Dataset& t = routeRecord(s_.routeNr);
    if (c_.operation == Operation::Data) {
      static const int codes[] = {0, 35, 34, 69, 37, 38};
      // Entry 0 is the node's name, which is not cleared; the code 0 in the list above is
      // therefore never used.
      if (i == 0) return;
      code(codes[i]);
      edit(t);
      t.field(fieldOf(codes[i])).clear();
    } else if (editor::Is(c_, Operation::Adjust) && c_.plan) {
      quietly([&] {
        edit(t);
        // Cleared quietly first, so that the event of N49 below finds the angle already gone.
        t.field("N60").clear();
      });
      code(61);
      edit(t);
      t.field("N49").clear();
      post(t);
      regenerate(false, true);
    } else if (editor::Is(c_, Operation::Adjust) && s_.levelKind == 3) {
      code(64);
      edit(t);
      t.field("N64").clear();
    } else if (editor::Is(c_, Operation::Level)) {
      const int f = s_.levelKind == 1 ? 27 : s_.levelKind == 2 ? 63 : 28;
      code(f);
      edit(t);
      t.field(fieldOf(f)).clear();
    }
    // post() tests for an open edit, so a branch that has posted already, or has written nothing,
    // passes through unharmed.
    post(t);
    return;
  }
  if (c_.target == Target::Terrain) {
    db::Dataset& t = routeRecord(s_.terrainNr);
    if (c_.operation == Operation::Data) {
      code(35);
      edit(t);
      t.field("N35").clear();
      post(t);
      regenerate(true, false);
      return;
    }
    // Stays false when the operation has no field to clear for a terrain point; the edit is then
    // cancelled and nothing is recomputed.
    bool written = false;
    quietly([&] {
      edit(t);
      if (editor::Is(c_, Operation::Adjust) && c_.plan) {
        t.field("N60").clear();
        t.field("N49").clear();
        written = true;
      } else if (editor::Is(c_, Operation::Level)) {
        t.field(c_.terrainLine == 1 ? "N53" : "N52").clear();
        written = true;
      }
      if (written) t.post();
      else t.cancel();
    });
    if (!written) return;
    routeRecord(s_.terrainNr);
    if (ctx_.routeUpdater && ctx_.routeUpdater()) ctx_.routeUpdater()->UpdateTerrainPointAfterEdit(8);
    regenerate(true, true);
    return;
  }
  db::Dataset& o = objectRecord(s_.objectNr);
  const std::string computedType = o.field("N83").asString();
  if (c_.operation == Operation::Data) {
    static const char* fields[] = {"N31", "N36", "N34", "N35", "N37", "N38"};
    edit(o);
    o.field(i == 3 && c_.target == Target::Element ? "N28" : fields[i]).clear();
    post(o);
    regenerate(true, true);
  } else if (editor::Is(c_, Operation::Level)) {
    edit(o);
    o.field(computedType == "KAN." ? "N28" : "N27").clear();
    post(o);
  } else if (editor::Is(c_, Operation::Adjust)) {
    quietly([&] {
      edit(o);
      if (c_.plan) {
        // CurrentEditorValues takes an empty N56 in the plan, or N29 in the profile, as having no
        // leader scale, so these fields must become null and not 0.
        o.field("N56").clear();
        o.field("N57").clear();
        o.field("N54").clear();
      } else {
        o.field("N29").clear();
        o.field("N30").clear();
      }
      o.post();
    });
    regenerate(true, true);
  }
}

// Deletes the selected record and sets its number in the point state to -1, so that later edits do
// not seek a record that is gone. Terrain points and objects are confirmed here first.
void Apply::deleteRecord() {
  dp_.LocateWorkProject();
  dp_.LocateWorkProfile();
  if (c_.target == Target::Route) {
    // The last record of the route table is never deleted here.
    if (dm_.Trasa.recordCount() <= 1) return;
    // The route table's own question and recomputation.
    db::Dataset& t = routeRecord(s_.routeNr);
    t.deleteRecord();
    s_.routeNr = -1;
    return;
  }
  if (c_.target == Target::Terrain) {
    db::Dataset& t = routeRecord(s_.terrainNr);
    // Other records of the route table are left alone, even when their number arrives as a terrain
    // point.
    if (t.field("N9").asString() != "punkt") return;
    // Without a message service there is nobody to ask, and the deletion goes ahead as if
    // confirmed.
    const database::DialogAnswer a =
        ctx_.messages ? ctx_.messages->AskYesNo(txt::DeleteCaption, txt::DeleteTerrain + editor::Fixed2(t.field("N8").asFloat()), "")
                      : database::DialogAnswer::Yes;
    state_.DialogAnswer = static_cast<std::int32_t>(a);
    if (a != database::DialogAnswer::Yes) return;
    t.deleteRecord();
    s_.terrainNr = -1;
    dp_.RefreshWorkCursors();
    // The update needs a record to stand on, so it starts from the first one left and is skipped
    // when the table is empty.
    if (ctx_.routeUpdater && ctx_.routeUpdater() && !t.isEmpty()) {
      t.first();
      ctx_.routeUpdater()->UpdateTerrainPointAfterEdit(8);
    }
    regenerate(true, true);
    return;
  }
  if (dm_.Obiekty.isEmpty()) return;
  db::Dataset& o = objectRecord(s_.objectNr);
  const database::DialogAnswer a =
      ctx_.messages ? ctx_.messages->AskYesNo(txt::DeleteCaption,
                                              txt::DeleteObject + o.field("N32").asString() + " (Mb = " +
                                                  editor::Fixed2(o.field("N8").asFloat()) + ")",
                                              "")
                    : database::DialogAnswer::Yes;
  state_.DialogAnswer = static_cast<std::int32_t>(a);
  if (a != database::DialogAnswer::Yes) return;
  o.deleteRecord();
  s_.objectNr = -1;
}

}  // namespace

// Runs one edit and returns what the editor should do next. A missing module or state gives an
// empty result. The horizontal factor matters only when a vertical dimension is moved in the
// profile.
EditResult ApplyEditorEdit(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s,
                           const EditorGridRows& rows, double horizontalFactor) {
  if (!ctx.dm || !ctx.dp || !ctx.state) return {};
  // An edit that is refused or fails leaves no record half written.
  auto cancelEdits = [&ctx] {
    // Cancelling under the busy mark keeps the tables' events from treating it as a user's action.
    // Wykopy is in the list because data edits write to it.
    database::BusyScope busy(*ctx.state);
    for (db::Dataset* ds : {&ctx.dm->Trasa, &ctx.dm->Wykopy, &ctx.dm->Obiekty})
      if (ds->isOpen() && ds->isEditing()) ds->cancel();
  };
  try {
    // Local to the try block, so its destructor has restored the route filter before the handler
    // cancels what is still open in the other tables.
    Apply a(ctx, c, s, rows, horizontalFactor);
    return a.run();
  } catch (...) {
    cancelEdits();
    throw;
  }
}

void DeleteEditorValue(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s) {
  if (!ctx.dm || !ctx.dp || !ctx.state) return;
  // Apply keeps a reference to the rows, so this empty set is declared before it and outlives it.
  const EditorGridRows none;
  Apply a(ctx, c, s, none, 1);
  a.deleteValue();
}

void DeleteEditorRecord(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s) {
  if (!ctx.dm || !ctx.dp || !ctx.state) return;
  const EditorGridRows none;
  Apply a(ctx, c, s, none, 1);
  a.deleteRecord();
}

}  // namespace views
