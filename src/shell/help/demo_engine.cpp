/*
 * Types a scripted demonstration into the real tables as a chain of nested coroutines paced by one
 * timer. StartStep and StartFullRun hand a task to begin, which runs it to its first pause; a
 * pause parks the innermost coroutine in waiting_, and timerFired resumes it until finish takes
 * the result. runStep guards and cleans up around script, which first makes up missing data
 * through runQuietly and then picks the routine of the step. DemoStep in the shared state is both
 * the current step number and the stop signal, so nested runs overwrite it and script sets it
 * back. A stop unwinds the chain as db::SilentAbort.
 */
#include "shell/help/demo_engine.h"

#include <algorithm>
#include <utility>

#include "database/main_window_state.h"
#include "database/number_text.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "platform/db/silent_abort.h"

namespace shell::demo {
namespace {

using database::DialogAnswer;

// A walk over the records of a table never goes further than this.
constexpr int kRecordCap = 10000;
// The pause after a step that ran to its end, and the fixed pauses of
// step 5, which do not follow the speed.
constexpr int kStepEndPause = 2000;
constexpr int kSlopePause = 1000;
// Also the length of the value arrays typed below, and the count under which script builds the
// route again before a later step.
constexpr int kRoutePoints = 7;

std::string numberText(double v) { return database::FloatToFixedText(v, database::Decimals{3}); }

}  // namespace

DemoEngine::DemoEngine(DemoContext context) : ctx_(context), timer_(context.timers.MakeTimer("TimerDemo")) {
  timer_->OnTimer = [this] { timerFired(); };
}

// The order matters: with the timer off and its callback gone nothing can resume the run, and the
// bare handle is dropped before the task that it points into is released.
DemoEngine::~DemoEngine() {
  timer_->SetEnabled(false);
  timer_->OnTimer = nullptr;
  waiting_ = {};
  task_.reset();
}

// There is one waiting_ slot because the nested coroutines await one another, so only the
// innermost is ever paused. A delay of zero or less becomes 1 ms, which still goes through the
// event loop.
void DemoEngine::Pause::await_suspend(std::coroutine_handle<> h) {
  engine.waiting_ = h;
  engine.timer_->SetInterval(std::max(milliseconds, 1));
  engine.timer_->SetEnabled(true);
}

// Throws inside the resumed coroutine, so a stop asked during the pause ends the step before its
// next keystroke.
void DemoEngine::Pause::await_resume() const {
  if (checkStop) engine.stopIfAsked();
}

// Ignored while a run is under way, since task_ and waiting_ hold one run. DemoStep is set before
// the task starts because runStep reads its step from there.
void DemoEngine::StartStep(std::int32_t step) {
  if (Running()) return;
  ctx_.state.DemoStep = step;
  begin(runStep(false, true));
}

void DemoEngine::StartFullRun() {
  if (Running()) return;
  begin(fullRun());
}

// task_ is stored before it starts, so Running() already holds while the first part runs and a
// second start is refused. A task that ends or fails without pausing gets no timer event, hence
// the check here.
void DemoEngine::begin(DemoTask task) {
  task_ = std::move(task);
  task_.start();
  if (task_.done()) finish();
}

// Holds are counted: after two holds and one release the step is still held. Surplus releases stop
// at zero, so they can't cancel a later hold.
void DemoEngine::Hold(bool held) {
  held_ = std::max(0, held_ + (held ? 1 : -1));
  if (held_ > 0 || !firedWhileHeld_) return;
  firedWhileHeld_ = false;
  // The pause is over: the step goes on from the event loop, not from
  // inside the caller that held it.
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
}

// The timer is switched off first, so each pause fires once. During a hold the event is only
// remembered, and waiting_ stays set for the release.
void DemoEngine::timerFired() {
  timer_->SetEnabled(false);
  if (held_ > 0) {
    firedWhileHeld_ = true;
    return;
  }
  // Emptied before the resume, because the coroutine stores its next pause in waiting_ while
  // resume() is still running; clearing it afterwards would lose that pause.
  const std::coroutine_handle<> h = std::exchange(waiting_, {});
  if (h) h.resume();
  if (task_.valid() && task_.done()) finish();
}

// The error is copied out before the task is released, and the task is released before anything is
// reported, so the engine is already idle when ReportError runs.
void DemoEngine::finish() {
  const std::exception_ptr error = task_.error();
  task_.reset();
  depth_ = 0;
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const db::SilentAbort&) {
    // A stop, or a refusal that has said what it had to.
  } catch (...) {
    ctx_.sheets.ReportError(std::current_exception());
  }
}

// Without the instruction form the last delays stay in force. The typing routines call this again
// as they go, so moving the slider changes the pace in the middle of a step.
void DemoEngine::ComputeDelays() {
  if (ctx_.sheets.InstructionFormExists()) delays_ = ComputeDemoDelays(ctx_.tables.DemoSpeed());
}

// Two signals count as a stop: TerminateRequested, and DemoStep set to kStopRequested. The run
// flags are cleared before the throw, so the state is idle however far the exception travels.
void DemoEngine::stopIfAsked() {
  if (!ctx_.state.TerminateRequested && ctx_.state.DemoStep != kStopRequested) return;
  ctx_.sheets.RepaintProfileView();
  ctx_.state.DemoRunning = 0;
  ctx_.state.BusyFlag = 0;
  throw db::SilentAbort();
}

void DemoEngine::checkStop() {
  stopIfAsked();
  ctx_.sheets.FocusSheet(SheetOfStep(ctx_.state.DemoStep));
}

// Any answer but Yes is turned into a stop through DemoStep; nothing is thrown here, and script
// notices that the number has changed.
void DemoEngine::askNextStep(const char* title) {
  if (ctx_.messages.AskYesNo(text::NextCaption, text::NextDone, std::string(text::NextStep) + title) !=
      DialogAnswer::Yes)
    ctx_.state.DemoStep = kStopRequested;
  ctx_.sheets.RepaintProfileView();
}

void DemoEngine::announce(std::int32_t step, bool questions) {
  const std::optional<DemoStepInfo> info = FindDemoStep(step);
  const char* title = info ? info->title : "";
  if (questions) {
    askNextStep(title);
  } else {
    if (database::StatusHint* h = ctx_.hints ? ctx_.hints() : nullptr)
      h->ShowStatusHint(database::HintKind::Notice, std::string(text::HintPrefix) + title);
    ctx_.sheets.RepaintProfileView();
  }
}

// --- the runner ------------------------------------------------------------------

DemoTask DemoEngine::runStep(bool questions, bool reopen) {
  // Reads its step from DemoStep. With reopen the list of steps is shown again at the end, after a
  // failure too; nested runs and the full run pass false.
  if (!ctx_.sheets.InstructionFormExists()) co_return;
  if (!ctx_.file.IsDemoFile()) {
    // Never typed into the user's file: only into a new one, after asking.
    const std::int32_t asked = ctx_.state.DemoStep;
    if (ctx_.messages.AskYesNo(text::FileCaption, text::FileLine1, text::FileLine2) == DialogAnswer::Yes &&
        ctx_.file.PrepareDemoFile()) {
      ctx_.sheets.ShowInstructionList();
      if (database::StatusHint* h = ctx_.hints ? ctx_.hints() : nullptr)
        h->ShowStatusHint(database::HintKind::Notice, text::Prepared);
      // The step the user asked for runs at once in the new file (building
      // the route it needs first), rather than waiting for a second click.
      ctx_.state.DemoStep = asked;
      co_await runStep(false, true);
    }
    // Reached after a refusal and after the inner run alike. The throw keeps the callers, such as
    // fullRun with its loop, from going on as if this step had run normally.
    ctx_.state.DemoStep = kStopRequested;
    ctx_.state.BusyFlag = 0;
    throw db::SilentAbort();
  }
  if (ctx_.state.TerminateRequested) co_return;
  // Kept in a local because quiet runs inside script overwrite DemoStep.
  const std::int32_t step = ctx_.state.DemoStep;
  if (ctx_.tables.HasProjectAndProfile()) {
    ctx_.state.DemoRunning = 1;
    if (depth_++ == 0) ctx_.sheets.EnableMainControls(false);
    // The exception is set aside so that the edits are posted and the controls enabled on both
    // paths, and is thrown on only after that.
    std::exception_ptr failure;
    try {
      ComputeDelays();
      ctx_.tables.LocateWorkProfile();
      if (ctx_.sheets.InstructionFormVisible()) ctx_.sheets.CloseInstructionForm();
      co_await script(step, questions);
    } catch (...) {
      failure = std::current_exception();
    }
    if (--depth_ == 0) {
      // What the step left in edit is kept, so that the file stays whole
      // wherever the step ended.
      ctx_.tables.PostPendingEdits();
      ctx_.sheets.EnableMainControls(true);
      // The steps zoomed and moved the view while they typed: the user
      // sees the route they made whole, wherever the run ended.
      ctx_.sheets.FitProfileView();
    }
    if (failure) {
      if (reopen) ctx_.sheets.ShowInstructionList();
      ctx_.state.DemoRunning = 0;
      std::rethrow_exception(failure);
    }
  }
  // Skipped when there was no project or profile to type into. The pause does not check for a
  // stop, so the lines after it still run and the list comes back.
  if (ctx_.state.DemoRunning) co_await Pause{*this, kStepEndPause, false};
  if (reopen) ctx_.sheets.ShowInstructionList();
  ctx_.state.DemoRunning = 0;
}

// Runs earlier steps as part of another one: no questions, no list at the end. DemoStep is left at
// the last number run, so the caller has to set its own again.
DemoTask DemoEngine::runQuietly(std::int32_t first, std::int32_t last) {
  for (std::int32_t n = first; n <= last; ++n) {
    ctx_.state.DemoStep = n;
    co_await runStep(false, false);
  }
  // Each nested runStep cleared the flag at its end, but the outer step is still going and needs
  // it for its own end pause.
  ctx_.state.DemoRunning = 1;
}

// Runs nothing unless the question is answered Yes and the demo file could be made. The count then
// goes up through the step numbers, gaps included, and script returns early for those without an
// entry.
DemoTask DemoEngine::fullRun() {
  if (ctx_.messages.AskYesNo(text::FullRunCaption, text::FullRun1, text::FullRun2) != DialogAnswer::Yes) co_return;
  if (!ctx_.file.PrepareDemoFile()) co_return;
  ctx_.state.DemoStep = 1;
  // A No to a step's question sets DemoStep to kStopRequested; the increment then puts it past the
  // limit and the loop ends without an exception.
  while (ctx_.state.DemoStep < kStopRequested && !ctx_.state.TerminateRequested) {
    co_await runStep(true, false);
    ++ctx_.state.DemoStep;
  }
}

// Makes sure the data a step builds on is there, opens its sheet, announces it and types it. On an
// empty route, step 6 first runs steps 1 and 2 quietly and then types its own values.
DemoTask DemoEngine::script(std::int32_t step, bool questions) {
  if (step == kClosingMessage) {
    ctx_.messages.ShowMessageBox(text::EndCaption, text::EndLine, "", database::MessageLogging::NotLogged);
    co_return;
  }
  if (!FindDemoStep(step)) {
    // These numbers have no entry in DemoSteps but leave DemoStep as it is, so a full run counts
    // on past 14, 15 and 20.
    if (step != 14 && step != 15 && step != 20 && step != 99) ctx_.state.DemoStep = kNoSuchStep;
    co_return;
  }
  // Taken once, before any quiet run. Steps 2 and 3 use this same value further down, after their
  // announcement.
  const bool routeShort = ctx_.tables.RouteRecordCount() < kRoutePoints;
  if (step >= 4 && step != 22) {
    if (routeShort) co_await runQuietly(1, 2);
    if (step == 8 && ctx_.tables.RecordCount(DemoTable::Objects) < 7) co_await runQuietly(7, 7);
  }
  ctx_.sheets.OpenStepSheet(step);
  if (step == 21) {
    ctx_.sheets.RepaintSheet(DemoSheet::TableConfig);
    ctx_.state.DemoStep = step;
    co_await waitLong();
  } else if (step == 22) {
    co_await waitLong();
    ctx_.sheets.FocusProjectGrid();
  }
  // Quiet runs above may have left DemoStep at 2 or 7; checkStop picks the sheet to focus from it,
  // so it has to be this step again.
  ctx_.state.DemoStep = step;
  announce(step, questions);
  // The number differs only if the question was not answered with Yes.
  if (ctx_.state.DemoStep != step) co_return;
  // These two steps build what they lack after the announcement: step 2 needs the route, step 3
  // also the levels of step 2, taken as missing while the profile's designed level is negative.
  // The quiet runs open other sheets, so this one is opened again.
  if (step == 2 || step == 3) {
    bool ran = false;
    if (routeShort) {
      co_await runQuietly(1, 1);
      ran = true;
    }
    if (step == 3 && ctx_.tables.ProfileDesignedTerrain() < 0) {
      co_await runQuietly(2, 2);
      ran = true;
    }
    if (ran) {
      ctx_.sheets.OpenStepSheet(step);
      ctx_.state.DemoStep = step;
    }
  }
  switch (step) {
    case 1: co_await routeStep(); break;
    case 2: co_await terrainStep(false); break;
    case 3: co_await terrainStep(true); break;
    case 4: co_await nodesStep(); break;
    case 5: co_await slopesStep(); break;
    case 6: co_await materialStep(); break;
    case 7: co_await objectRowsStep(7, 7); break;
    case 8: co_await objectDescriptionsStep(); break;
    case 9: co_await objectRowsStep(9, 2); break;
    case 11: co_await beddingStep(); break;
    case 12:
      co_await geologyStep(DemoTable::Boreholes, "38.0", 8100, "9.0", {"N39", "-1|-2|-3|-4", "N40", "Pg|Gp|S|W", "N36", "T1"},
                           {"N39", "-1|-2|-3|-4", "N40", "Pg|Gp|S|W", "N36", "T2"});
      break;
    case 13:
      co_await geologyStep(DemoTable::Layers, "5.0", 5400, "7.0", {"N38", "0|5|10|17", "N40", "|Gp|Gp", "N27", "-1"},
                           {"N38", "1|11|23|32", "N40", "|W||w", "N27", "-6.5"});
      break;
    case 21: co_await tableConfigStep(); break;
    case 22: co_await titleBlockStep(); break;
    default: co_await elementsStep(step); break;  // 10, 16..19
  }
}

// --- the steps ---------------------------------------------------------------------

DemoTask DemoEngine::typeCoded(DemoTable table, const char* field, std::int32_t code, std::string value, bool post) {
  // The value is taken by copy because it must outlive the pause; the field name is a bare
  // pointer, so callers pass literals. An empty value is shown and waited for but not typed.
  ctx_.sheets.FocusField(table, field);
  co_await waitLong();
  ctx_.tables.Edit(table);
  ctx_.tables.SetEditCode(code);
  if (!value.empty()) ctx_.tables.Assign(table, field, value);
  if (post) ctx_.tables.PostIfEditing(table);
}

// Types the route anew from its first node, after bringing the profile view to the left end,
// zoomed in.
DemoTask DemoEngine::routeStep() {
  DemoTables& t = ctx_.tables;
  t.LocateWorkProfile();
  if (t.RouteRecordCount() > 1) t.ClearRoute();
  DemoSheets& s = ctx_.sheets;
  s.ProfileViewCommand(ViewCommand::Whole);
  s.ProfileViewCommand(ViewCommand::ZoomIn);
  s.ProfileViewCommand(ViewCommand::LeftEdge);
  for (int i = 0; i < 3; ++i) s.ProfileViewCommand(ViewCommand::StepRight);
  // The first new point gets no distance: the grid drops it at the next
  // append, so the route ends with seven points.
  static const char* const distances[kRoutePoints] = {"", "28", "43", "14", "25", "36", "27"};
  // ClearRoute leaves one node, and the six rows with a distance make it seven. The distances add
  // up to 28, 71, 85, 110, 146 and 173, the positions that the sample objects are placed against.
  for (const char* distance : distances) {
    t.SetEditCode(11);
    s.SetRouteAppendMarker();
    t.Append(DemoTable::Route);
    s.FocusField(DemoTable::Route, "N12");
    co_await waitLong();
    t.Edit(DemoTable::Route);
    t.SetEditCode(12);
    if (*distance) t.Assign(DemoTable::Route, "N12", distance);
  }
  s.ProfileViewCommand(ViewCommand::LeftEdge);
  for (int i = 0; i < 3; ++i) s.ProfileViewCommand(ViewCommand::StepRight);
}

// One walk for both levels. Four of the planned values are empty, so only points 3 to 5 get a
// designed level, and each of those records is posted at once.
DemoTask DemoEngine::terrainStep(bool designed) {
  static const char* const existing[kRoutePoints] = {"227.32", "227.67", "228.89", "229.56",
                                                     "229.76", "229.43", "229.12"};
  static const char* const planned[kRoutePoints] = {"", "", "229.29", "229.86", "230.27", "", ""};
  DemoTables& t = ctx_.tables;
  t.First(DemoTable::Route);
  for (int i = 0; i < kRoutePoints && !t.Eof(DemoTable::Route); ++i) {
    if (designed)
      co_await typeCoded(DemoTable::Route, "N53", 53, planned[i], true);
    else
      co_await typeCoded(DemoTable::Route, "N52", 52, existing[i], false);
    t.Next(DemoTable::Route);
  }
}

// The fourth record becomes a "Studnia" of kind "Kaskadowa", the others a "Komora".
DemoTask DemoEngine::nodesStep() {
  DemoTables& t = ctx_.tables;
  t.First(DemoTable::Route);
  for (int k = 1; k <= kRecordCap && !t.Eof(DemoTable::Route); ++k) {
    ctx_.sheets.FocusField(DemoTable::Route, "N32");
    co_await waitLong();
    t.Edit(DemoTable::Route);
    t.SetEditCode(32);
    if (k == 4) {
      {
        // The type alone recomputes nothing: the kind typed next does.
        database::BusyScope busy(ctx_.state);
        t.Assign(DemoTable::Route, "N32", "Studnia");
      }
      t.Edit(DemoTable::Route);
      t.SetEditCode(33);
      t.Assign(DemoTable::Route, "N33", "Kaskadowa");
    } else {
      t.Assign(DemoTable::Route, "N32", "Komora");
    }
    t.Next(DemoTable::Route);
  }
}

// Fills records 2 to 6: N63 and N64 in the second and fifth, N64 alone in the others. There is no
// end test, so the walk counts on the full route that script has made sure of.
DemoTask DemoEngine::slopesStep() {
  DemoTables& t = ctx_.tables;
  DemoSheets& s = ctx_.sheets;
  constexpr DemoTable w = DemoTable::Segments;
  auto type = [&](const char* field, std::int32_t code, const char* value) {
    t.Edit(w);
    t.SetEditCode(code);
    t.Assign(w, field, value);
  };
  // The first segment is passed over and keeps its values.
  t.First(w);
  t.Next(w);
  s.FocusField(w, "N63");
  co_await waitLong();
  type("N63", 63, "222.76");
  co_await waitFixed(kSlopePause);
  s.FocusField(w, "N64");
  type("N64", 64, "2");
  co_await waitFixed(kSlopePause);
  t.Next(w);
  type("N64", 64, "2");
  co_await waitFixed(kSlopePause);
  t.Next(w);
  type("N64", 64, "2");
  co_await waitFixed(kSlopePause);
  t.Next(w);
  co_await waitFixed(kSlopePause);
  s.FocusField(w, "N63");
  type("N63", 63, "-3.5");
  co_await waitFixed(kSlopePause);
  s.FocusField(w, "N64");
  type("N64", 64, "1.5");
  t.Next(w);
  co_await waitFixed(kSlopePause);
  type("N64", 64, "0.4");
  co_await waitFixed(kSlopePause);
  t.Next(w);
}

// The counter bounds the walk in case Next never brings the cursor to the end.
DemoTask DemoEngine::materialStep() {
  DemoTables& t = ctx_.tables;
  t.First(DemoTable::Segments);
  for (int k = 0; k < kRecordCap && !t.Eof(DemoTable::Segments); ++k) {
    co_await typeCoded(DemoTable::Segments, "N38", 38, "+PEHD", false);
    t.Next(DemoTable::Segments);
  }
}

DemoTask DemoEngine::beddingStep() {
  DemoTables& t = ctx_.tables;
  t.First(DemoTable::Segments);
  for (int k = 0; k < kRecordCap && !t.Eof(DemoTable::Segments); ++k) {
    co_await typeCoded(DemoTable::Segments, "N23", 23, "0.2", false);
    // typeCoded pauses before it types, not after, so this is the only pause between the first
    // value and the focus moving to the next field.
    co_await waitLong();
    co_await typeCoded(DemoTable::Segments, "N24", 24, "0.3", false);
    t.Next(DemoTable::Segments);
  }
}

// Clears the shown objects and types the first rowCount rows. The rows stay in rows_, where
// describeObjects finds them for elementsStep.
DemoTask DemoEngine::objectRowsStep(std::int32_t step, int rowCount) {
  LoadDemoObjectRows(step, rows_);
  ctx_.tables.DeleteShown(DemoTable::Objects);
  for (int r = 0; r < rowCount; ++r) co_await typeObjectRow(step, r);
  ctx_.sheets.FocusField(DemoTable::Objects, "N8");
  ctx_.tables.First(DemoTable::Objects);
}

// Types one new record up to column 10 and posts it; the description columns follow in a second
// pass over the table.
DemoTask DemoEngine::typeObjectRow(std::int32_t step, int r) {
  DemoTables& t = ctx_.tables;
  DemoSheets& s = ctx_.sheets;
  constexpr DemoTable o = DemoTable::Objects;
  const DemoObjectRow& row = rows_[static_cast<std::size_t>(r)];
  checkStop();
  if (step == 7 || step == 9) ComputeDelays();
  t.Append(o);
  // A row without a point is placed by its chainage in N8; otherwise N11 takes the route point and
  // N12 the distance from it.
  if (row.Pkt.empty()) {
    s.FocusField(o, "N8");
    s.RepaintSheet(DemoSheet::Objects);
    co_await waitShort();
    t.Assign(o, "N8", numberText(row.Mb));
    checkStop();
    co_await waitLong();
  } else {
    s.FocusField(o, "N11");
    s.RepaintSheet(DemoSheet::Objects);
    co_await waitShort();
    t.Assign(o, "N11", t.RoutePointNameBefore(RowSeekKey(rows_, r)));
    checkStop();
    co_await waitLong();
    s.FocusField(o, "N12");
    checkStop();
    co_await waitShort();
    // The event loop ran during the pauses, so the record may have left edit; Edit does nothing
    // when it is still there.
    t.Edit(o);
    t.Assign(o, "N12", numberText(row.Odl));
    checkStop();
    co_await waitLong();
  }
  co_await typeObjectFields(r, 4, 10);
  t.PostIfEditing(o);
}

// Types columns first to last of one row into the current record, skipping those without a value,
// and leaves posting to the caller.
DemoTask DemoEngine::typeObjectFields(int r, int first, int last) {
  DemoTables& t = ctx_.tables;
  constexpr DemoTable o = DemoTable::Objects;
  ComputeDelays();
  for (int column = first; column <= last; ++column) {
    const std::string value = ColumnText(rows_[static_cast<std::size_t>(r)], column);
    if (!ColumnTyped(value)) continue;
    const char* field = ObjectFieldOfColumn(column);
    ctx_.sheets.FocusField(o, field);
    checkStop();
    co_await waitShort();
    t.Edit(o);
    // A type the new record already has is the user's choice of group.
    if (column != 5 || t.FieldEmpty(o, field)) t.Assign(o, field, value);
    checkStop();
    co_await waitLong();
  }
}

// Pairs the records with the rows by position alone, so the table must show them in the order in
// which they were typed. Rows beyond the last record are left out.
DemoTask DemoEngine::describeObjects() {
  DemoTables& t = ctx_.tables;
  constexpr DemoTable o = DemoTable::Objects;
  t.First(o);
  for (int r = 0; r < static_cast<int>(rows_.size()) && !t.Eof(o); ++r) {
    checkStop();
    co_await typeObjectFields(r, 11, 16);
    t.PostIfEditing(o);
    t.Next(o);
  }
  t.First(o);
}

DemoTask DemoEngine::objectDescriptionsStep() {
  // Loaded again because another step may have put its own set into rows_ since step 7.
  LoadDemoObjectRows(8, rows_);
  co_await describeObjects();
}

DemoTask DemoEngine::elementsStep(std::int32_t step) {
  co_await objectRowsStep(step, 4);
  ctx_.sheets.ShowObjectDescriptions();
  co_await describeObjects();
}

// The first two values are posted and painted one by one; the third stays in edit, and geologyStep
// posts it after its own pause.
DemoTask DemoEngine::geologyValues(DemoTable table, GeologyValues v) {
  DemoTables& t = ctx_.tables;
  DemoSheets& s = ctx_.sheets;
  t.Edit(table);
  t.Assign(table, v.field1, v.value1);
  t.PostIfEditing(table);
  s.RepaintSheet(DemoSheet::Geology);
  co_await waitShort();
  t.Edit(table);
  t.Assign(table, v.field2, v.value2);
  t.PostIfEditing(table);
  s.RepaintSheet(DemoSheet::Geology);
  t.Edit(table);
  t.Assign(table, v.field3, v.value3);
  co_await waitLong();
}

// Types two records in place of those shown, the first by chainage, the second by route point and
// distance. For step 12 the key 8100 finds the point at 71, and 9.0 on from it is 80.
DemoTask DemoEngine::geologyStep(DemoTable table, const char* mb, std::int64_t pointKey, const char* odl,
                                 GeologyValues first, GeologyValues second) {
  DemoTables& t = ctx_.tables;
  DemoSheets& s = ctx_.sheets;
  t.DeleteShown(table);

  checkStop();
  t.Append(table);
  s.FocusField(table, "N8");
  s.RepaintSheet(DemoSheet::Geology);
  co_await waitShort();
  t.Assign(table, "N8", mb);
  checkStop();
  co_await waitShort();
  co_await geologyValues(table, first);
  co_await waitLong();
  t.PostIfEditing(table);

  checkStop();
  t.Append(table);
  s.FocusField(table, "N11");
  s.RepaintSheet(DemoSheet::Geology);
  co_await waitShort();
  t.Assign(table, "N11", t.RoutePointNameBefore(pointKey));
  checkStop();
  co_await waitLong();
  s.FocusField(table, "N12");
  checkStop();
  co_await waitShort();
  t.Edit(table);
  t.Assign(table, "N12", odl);
  checkStop();
  co_await waitShort();
  co_await geologyValues(table, second);
  co_await waitLong();
  t.PostIfEditing(table);

  s.FocusField(table, "N8");
  t.First(table);
}

// Ticks boxes 4 and 7, then clears both in the same order, so the two end up cleared.
DemoTask DemoEngine::tableConfigStep() {
  DemoSheets& s = ctx_.sheets;
  for (const bool ticked : {true, false}) {
    for (const int box : {4, 7}) {
      s.FocusTableConfigCheck(box);
      co_await waitShort();
      s.SetTableConfigCheck(box, ticked);
      co_await waitLong();
    }
  }
}

// The text is left in edit; PostPendingEdits stores it when runStep closes the step.
DemoTask DemoEngine::titleBlockStep() {
  checkStop();
  ComputeDelays();
  ctx_.sheets.FocusProjectField("N11");
  co_await waitShort();
  ctx_.tables.Edit(DemoTable::Project);
  ctx_.tables.Assign(DemoTable::Project, "N11", "tabdemo");
  co_await waitLong();
}

}  // namespace shell::demo
