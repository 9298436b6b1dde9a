/*
 * Connects callbacks to the object, borehole and layer-line tables and turns one changed field
 * into a chain of steps. A record is posted or placed first, then the entry focus moves on, and
 * where the position or an object's data changed, a work cursor is brought to the same record for
 * the computation and the user's table is refreshed. These steps write to the tables being
 * listened to, so the change handlers hold the shared busy flag during the chain and release it
 * before redrawing. The point remembered before an edit or insert later supplies a missing point
 * name. Nothing is delivered until bind has run.
 */
#include "database/object_table_events.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "database/auto_advance.h"
#include "database/number_text.h"
#include "database/symbol_file_check.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/db/silent_abort.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

namespace txt = object_event_text;

std::string fieldName(int n) { return "N" + std::to_string(n); }
std::string textOf(db::Dataset& ds, int n) { return ds.field(fieldName(n)).asString(); }

// The match is exact and case-sensitive. Objects of kind "uzbr", which the level and type handlers
// treat as crossings, do not match and so stay editable and deletable.
bool isGeneratedCrossing(const std::string& id) { return id == "sk" || id == "ski"; }

// substr clamps to the length of the text, so a text shorter than the prefix compares unequal
// instead of throwing.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void postIfEditing(db::Dataset& ds) {
  if (ds.isEditing()) ds.post();
}

// The roads-levelling option of the drawing options ("Poziomowanie dróg i
// chodników").
constexpr OptionBit kLevelRoads{13, 0x8};

}  // namespace

ObjectTableEvents::ObjectTableEvents(ObjectTableEventsContext ctx) : ctx_(ctx) {}

// The bound lambdas capture this, so they must be detached before the object goes away.
ObjectTableEvents::~ObjectTableEvents() { unbind(); }

void ObjectTableEvents::bind() {
  // A second call does nothing; otherwise each handler would be chained twice and run twice per
  // event.
  if (bindings_) return;
  TDM& dm = ctx_.dm;
  auto b = std::make_unique<db::HandlerChain>();
  db::Dataset& o = dm.Obiekty;
  b->chain(o.beforeInsert, [this] { ObiektyBeforeInsert(); });
  b->chain(o.afterInsert, [this] { ObiektyAfterInsert(); });
  b->chain(o.beforeEdit, [this] { ObiektyBeforeEdit(); });
  b->chain(o.afterCancel, [this] { ObiektyAfterCancel(); });
  b->chain(o.beforeDelete, [this] { ObiektyBeforeDelete(); });
  b->chain(o.afterDelete, [this] { ObiektyAfterDelete(); });
  // The filter answers with a verdict for the record, so it takes over its slot, while the other
  // handlers are chained.
  b->replace(o.onFilterRecord, [this](db::Dataset& ds) { return ObiektyFilterRecord(ds); });
  // Registers one handler per listed field, with the field number captured by value: the list {27,
  // 28} gives N27 a handler called with 27 and N28 one called with 28.
  auto on = [&](db::Dataset& t, std::initializer_list<int> fields, auto handler) {
    for (int n : fields) b->chain(t.field(fieldName(n)).onChange, [handler, n] { handler(n); });
  };
  on(o, {8, 11, 12}, [this](int n) { ObiektyPositionChange(n); });
  on(o, {27, 28}, [this](int n) { ObiektyLevelChange(n); });
  on(o, {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 54, 55, 56, 57}, [this](int) { ObiektyTypChange(); });
  // These fields take the short path: the record is posted and recomputed but not placed, and no
  // description hints are shown.
  on(o, {47, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75},
     [this](int) { ObiektyOTypChange(); });

  on(dm.Odwierty, {8, 11, 12}, [this](int n) { GeologyPositionChange(false, n); });
  on(dm.Odwierty, {27, 36}, [this](int n) { GeologyValueChange(false, n); });
  on(dm.Warstwy, {8, 11, 12}, [this](int n) { GeologyPositionChange(true, n); });
  on(dm.Warstwy, {27, 28, 32}, [this](int n) { GeologyValueChange(true, n); });
  b->chain(dm.Odwierty.afterInsert, [this] { GeologyAfterInsert(false); });
  b->chain(dm.Warstwy.afterInsert, [this] { GeologyAfterInsert(true); });
  b->chain(dm.Odwierty.afterDelete, [this] { GeologyAfterDelete(); });
  b->chain(dm.Warstwy.afterDelete, [this] { GeologyAfterDelete(); });
  bindings_ = std::move(b);
}

void ObjectTableEvents::unbind() {
  if (!bindings_) return;
  bindings_->restore();
  bindings_.reset();
}

// --- helpers ---------------------------------------------------------------------------

void ObjectTableEvents::advance(EntryTable table) {
  if (!ctx_.focus || !ctx_.config) return;
  AdvanceFocus(table, ctx_.focus->SelectedFieldIndex(table), *ctx_.config, ctx_.state, *ctx_.focus);
}

// The change handlers call this after their BusyScope has closed, so the flag they set is no
// longer held while the views redraw.
void ObjectTableEvents::regenerate() {
  ctx_.views.RegeneratePlanView(static_cast<std::int32_t>(ctx_.dm.Projekty.field("N0").asInteger()), false);
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

int ObjectTableEvents::terrainCount() { return ctx_.dp.TerenSpr.recordCount(); }

// Steps back from the object by its distance N12 along the angle N14, given in degrees. With N15 =
// 100, N16 = 200, N12 = 5 and N14 = 0 the result is (95, 200); with N14 = 90 it is (100, 195). An
// empty table leaves the previously remembered point in place.
void ObjectTableEvents::rememberPoint() {
  db::Dataset& o = ctx_.dm.Obiekty;
  if (o.isEmpty()) return;
  const double odl = o.field("N12").asFloat();
  const double az = o.field("N14").asFloat() * std::numbers::pi / 180.0;
  point_.pkt = textOf(o, 11);
  point_.x = o.field("N15").asFloat() - std::cos(az) * odl;
  point_.y = o.field("N16").asFloat() - std::sin(az) * odl;
}

// The user's object on the work cursor, recomputed, and the user's table
// showing the result.
void ObjectTableEvents::recomputeCurrent() {
  TDP& dp = ctx_.dp;
  // The refresh comes before the positioning so that the work cursor can find the record just
  // posted through the user's table.
  dp.ObiektyPom.refresh();
  dp.SyncWorkCursor(dp.ObiektyPom, ctx_.dm.Obiekty);
  ctx_.computation.UpdateObjectRecord();
  ctx_.dm.Obiekty.refresh();
}

// --- objects -----------------------------------------------------------------------------

bool ObjectTableEvents::ObiektyFilterRecord(db::Dataset& ds) {
  // True keeps the record visible. Without route synchronisation every object is shown.
  if (!ctx_.objects.SyncWithRoute()) return true;
  const std::int64_t key = ds.field("N6").asInteger();
  // The route form is asked before the segments form, and the first one both visible and active
  // decides. An empty table there hides nothing.
  if (ctx_.sheets.SheetVisible(SheetForm::Route) && ctx_.sheets.SheetActive(SheetForm::Route)) {
    db::Dataset& t = ctx_.dm.Trasa;
    return t.isEmpty() || key == t.field("N6").asInteger();
  }
  if (ctx_.sheets.SheetVisible(SheetForm::Segments) && ctx_.sheets.SheetActive(SheetForm::Segments)) {
    db::Dataset& w = ctx_.dm.Wykopy;
    return w.isEmpty() || key == w.field("N7").asInteger();
  }
  return true;
}

// Refuses without a hint, unlike deletion, and before rememberPoint, so a refused edit does not
// change the remembered point.
void ObjectTableEvents::ObiektyBeforeEdit() {
  if (ctx_.state.BusyFlag) return;
  // Crossings with other networks' manholes are the program's own.
  if (isGeneratedCrossing(textOf(ctx_.dm.Obiekty, 9))) throw db::SilentAbort();
  rememberPoint();
}

void ObjectTableEvents::ObiektyBeforeInsert() {
  if (ctx_.state.BusyFlag) return;
  rememberPoint();
}

void ObjectTableEvents::ObiektyBeforeDelete() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& o = ctx_.dm.Obiekty;
  const std::string id = textOf(o, 9);
  if (isGeneratedCrossing(id)) {
    ctx_.hints.ShowStatusHint(HintKind::Tip, txt::CrossingNotDeleted);
    throw db::SilentAbort();
  }
  if (ctx_.sheets.SheetActive(SheetForm::Objects) && ctx_.sheets.ActivePage(SheetForm::Objects) != 0) {
    ctx_.hints.ShowStatusHint(HintKind::Tip, txt::DeletePlace);
    throw db::SilentAbort();
  }
  // Reached only when neither check refused, so an aborted deletion keeps the kind remembered
  // earlier.
  deletedKind_ = id;
}

void ObjectTableEvents::ObiektyAfterDelete() {
  if (ctx_.state.BusyFlag) return;
  ctx_.changes.MarkTopicModified(true);
  regenerate();
}

void ObjectTableEvents::ObiektyAfterInsert() {
  if (ctx_.state.BusyFlag || !ctx_.sheets.SheetVisible(SheetForm::Objects)) return;
  if (ctx_.sheets.ActivePage(SheetForm::Objects) != 0) {
    ctx_.sheets.SelectPage(SheetForm::Objects, 0);
    ctx_.objects.ArrangeTab();
    ctx_.sheets.FocusSheetGrid(SheetForm::Objects);
  }
  // When the previous node is repeated, entry starts at the distance N12; ObiektyPositionChange
  // then fills the empty N11 from the remembered point. Otherwise it starts at the point name N11.
  if (!ctx_.dm.Obiekty.isEmpty() && ctx_.focus)
    ctx_.focus->FocusField(EntryTable::Obiekty, ctx_.objects.RepeatPreviousNode() ? 12 : 11);
}

// Does not look at the busy flag, so the grid regains focus even after a cancel made during other
// work.
void ObjectTableEvents::ObiektyAfterCancel() {
  if (ctx_.sheets.SheetVisible(SheetForm::Objects)) ctx_.sheets.FocusSheetGrid(SheetForm::Objects);
}

void ObjectTableEvents::ObiektyPositionChange(int field) {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& o = ctx_.dm.Obiekty;
  {
    // Writing N11 below would otherwise start this handler again through the field's own change
    // event.
    BusyScope busy(ctx_.state);
    if (textOf(o, 11).empty() && field == 12) o.field("N11").setAsString(point_.pkt);
    // A record that could not be placed ends the handler here: no advance, no recomputation and no
    // redraw. The scope still releases the flag.
    if (!ctx_.computation.PlaceObjectRecord(o, field, ctx_.objects.ObjectRange())) return;
    advance(EntryTable::Obiekty);
    TDP& dp = ctx_.dp;
    dp.ObiektyPom.refresh();
    dp.SyncWorkCursor(dp.ObiektyPom, o);
    // Unlike recomputeCurrent, this locates the record on the route again before recomputing it,
    // because its position has just changed.
    ctx_.computation.LocateOnRoute(dp.ObiektyPom);
    ctx_.computation.UpdateObjectRecord();
    o.refresh();
  }
  regenerate();
}

void ObjectTableEvents::ObiektyLevelChange(int field) {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& o = ctx_.dm.Obiekty;
  {
    BusyScope busy(ctx_.state);
    // Typing N27 clears N28 and the reverse, while emptying one field leaves the other alone. The
    // busy flag keeps that clearing from triggering the handler for the second field.
    const std::string type = textOf(o, 83);
    // A crossing is given by one level or one depth; a duct bank or a
    // foundation by both.
    if (textOf(o, 9) == "uzbr" && type != "OBUDOWA" && type != "FUNDAMENT" && !textOf(o, field).empty())
      o.field(fieldName(field == 27 ? 28 : 27)).clear();
    commonUpdate(true, field);
  }
  regenerate();
}

void ObjectTableEvents::ObiektyTypChange() {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    // Whichever field changed, 32 is passed on; it matters only if the record still has to be
    // placed.
    commonUpdate(false, 32);
  }
  regenerate();
}

// Shared by the level and type handlers, which must already hold the busy flag because fields are
// cleared and the record is posted here. If placing fails it returns early, yet the callers still
// redraw.
void ObjectTableEvents::commonUpdate(bool levelChange, int field) {
  db::Dataset& o = ctx_.dm.Obiekty;
  if (textOf(o, 35) == "Auto") o.field("N35").clear();
  const bool crossing = textOf(o, 9) == "uzbr";
  if (!levelChange) {
    const std::string type = textOf(o, 32), kind = textOf(o, 33);
    // The symbol file check only informs: a problem shows a notice and the update continues, while
    // an empty hint removes the notice shown before.
    if (!kind.empty() && text::upperWin1250(type) == "PLIK") {
      const std::string hint =
          SymbolFileHint(CheckSymbolFile(ctx_.host.SymbolFolder(), kind, ctx_.forms.SymbolFileExtension()), kind);
      if (hint.empty()) ctx_.hints.HideStatusHint();
      else ctx_.hints.ShowStatusHint(HintKind::Notice, hint);
    }
    const std::string upper = text::upperAscii(type);
    // After a type change a crossing with both levels filled keeps one of them. A type starting
    // with "KAN" keeps N28, other types keep N27, and those starting with "OBU" or "FUND" keep
    // both.
    if (crossing && !startsWith(upper, "OBU") && !startsWith(upper, "FUND") && !textOf(o, 27).empty() &&
        !textOf(o, 28).empty())
      o.field(startsWith(upper, "KAN") ? "N27" : "N28").clear();
  }
  // A filled N8 means that posting is enough; a null one sends the record through placement first.
  if (!o.field("N8").isNull()) {
    postIfEditing(o);
  } else if (!ctx_.computation.PlaceObjectRecord(o, field, ctx_.objects.ObjectRange())) {
    return;
  }
  advance(EntryTable::Obiekty);
  recomputeCurrent();

  if (crossing) {
    // Read after recomputeCurrent, so the hints go by the refreshed record.
    const std::string T = textOf(o, 83);
    if (!levelChange) {
      // The limit is exclusive: a width of 10 gives no warning, 10.5 does.
      if ((T == "ROW" || T == "NASYP") && o.field("N85").asFloat() > 10)
        ctx_.hints.ShowStatusHint(HintKind::Warning, txt::WideDitch);
    } else if (T == "DROGA" || T == "CHODNIK" || T == "TORY") {
      if (IsOptionSet(ctx_.drawingConfig.optionFlags, kLevelRoads))
        ctx_.hints.ShowStatusHint(HintKind::Warning, txt::DrawingOnly);
      else
        ctx_.hints.ShowStatusHint(HintKind::Tip, txt::LevelRoads);
    } else if (T == "ROW" || T == "NASYP") {
      ctx_.hints.ShowStatusHint(HintKind::Warning, txt::DrawingOnly);
    } else if (o.field("N17").asFloat() != o.field("N18").asFloat()) {
      // N27 is used if filled, otherwise N28.
      const std::string rc1 = textOf(o, 27);
      const std::string level = rc1.empty() ? textOf(o, 28) : rc1;
      std::optional<double> value;
      // The value only decides about a hint, so a text that is no number is ignored and the update
      // stands.
      try {
        if (!level.empty()) value = ParseFloatText(level);
      } catch (const ConversionError&) {
      }
      // Only values below 10 either way bring the tip: 1.5 does, 103.2 does not.
      if (value && std::abs(*value) < 10) ctx_.hints.ShowStatusHint(HintKind::Tip, txt::DepthByStatus);
    }
  }
  ctx_.sheets.MarkAutoValues(SheetForm::Objects);
}

void ObjectTableEvents::ObiektyOTypChange() {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    postIfEditing(ctx_.dm.Obiekty);
    advance(EntryTable::Obiekty);
    recomputeCurrent();
  }
  regenerate();
}

// --- boreholes and layer lines --------------------------------------------------------------

void ObjectTableEvents::GeologyPositionChange(bool layers, int field) {
  if (ctx_.state.BusyFlag) return;
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  db::Dataset& t = layers ? dm.Warstwy : dm.Odwierty;
  db::Dataset& work = layers ? dp.WarstwyPom : dp.OdwiertyPom;
  {
    BusyScope busy(ctx_.state);
    const bool placed =
        layers ? ctx_.computation.PlaceGeologyLayer(t, field) : ctx_.computation.PlaceBorehole(t, field);
    // As with objects, a failed placement skips the advance, the refresh and the redraw.
    if (!placed) return;
    advance(layers ? EntryTable::Warstwy : EntryTable::Odwierty);
    work.refresh();
    dp.SyncWorkCursor(work, t);
    ctx_.computation.LocateOnRoute(work);
    t.refresh();
  }
  regenerate();
}

void ObjectTableEvents::GeologyValueChange(bool layers, int field) {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& t = layers ? ctx_.dm.Warstwy : ctx_.dm.Odwierty;
  {
    BusyScope busy(ctx_.state);
    // Follows the same N8 rule as commonUpdate, but without locating or recomputing afterwards.
    if (!t.field("N8").isNull()) {
      postIfEditing(t);
    } else {
      const bool placed =
          layers ? ctx_.computation.PlaceGeologyLayer(t, field) : ctx_.computation.PlaceBorehole(t, field);
      if (!placed) return;
    }
    advance(layers ? EntryTable::Warstwy : EntryTable::Odwierty);
  }
  // A changed value redraws the profile alone; a changed position redraws the plan as well.
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

void ObjectTableEvents::GeologyAfterInsert(bool layers) {
  if (ctx_.state.BusyFlag || !ctx_.sheets.SheetVisible(SheetForm::Geology)) return;
  db::Dataset& t = layers ? ctx_.dm.Warstwy : ctx_.dm.Odwierty;
  if (!t.isEmpty() && ctx_.focus) ctx_.focus->FocusField(layers ? EntryTable::Warstwy : EntryTable::Odwierty, 11);
}

void ObjectTableEvents::GeologyAfterDelete() {
  if (ctx_.state.BusyFlag) return;
  ctx_.changes.MarkTopicModified(true);
  ctx_.views.RegenerateProfileView(0, 0, 0);
  ctx_.views.RegeneratePlanView(static_cast<std::int32_t>(ctx_.dm.Projekty.field("N0").asInteger()), false);
}

}  // namespace database
