/*
 * Undoes and redoes whole topic states by copying the working table files to and from numbered
 * slot folders. The ring holds the counters and the enabled flags, and the commands read them,
 * copy with the tables closed, and move the counters only after the copy has succeeded. A copy
 * that throws therefore leaves the counters as they were. A new point can be taken only while the
 * current point is the newest, which holds because a change drops the points above it and an undo
 * disables taking.
 */
#include "shell/restore_points.h"

#include <array>
#include <filesystem>
#include <vector>

#include "database/data_modules.h"
#include "database/project_file_open.h"
#include "database/tables_working.h"
#include "shell/application.h"

namespace shell {

// Point 9 is in slot 9 and point 10 is in slot 1 again, replacing point 1.
int RestoreSlot(int n) { return n <= 0 ? 0 : (n - 1) % 9 + 1; }

RestoreCounterTexts RestoreCounters(int current, int count) {
  const std::string history = std::to_string(current) + "/" + std::to_string(count);
  if (count < 9) return {history, history};
  // With 10 points and the current one 10 this reads "8/8"; at point 2, the oldest still
  // reachable, it reads "0/8".
  return {history, std::to_string(current - count + 8) + "/8"};
}

// --- the ring -------------------------------------------------------------------------

void RestorePointRing::show() {
  if (!controls_) return;
  controls_->SetRestorePointButtons(takeEnabled_, undoEnabled_, redoEnabled_);
  const RestoreCounterTexts t = RestoreCounters(current_, count_);
  controls_->ShowRestoreCounters(t.history, t.undo);
}

void RestorePointRing::MarkTopicModified(bool modified) {
  topicModified_ = modified;
  if (reportStale_) *reportStale_ = 1;
  // Before the first point there is nothing to undo to, so only the modified mark changes.
  if (!modified || current_ <= 0) return;
  changedSincePoint_ = true;
  // Points above the current one belong to a history this change has left; the next point saved
  // reuses their numbers.
  count_ = current_;
  undoEnabled_ = true;
  redoEnabled_ = false;
  takeEnabled_ = true;
  show();
}

// MarkTopicModified would not do here: it would cut the count to the current point and so lose the
// redo that an undo has just made possible.
void RestorePointRing::markRestored() {
  topicModified_ = true;
  if (reportStale_) *reportStale_ = 1;
}

// The modified mark and the slot folders stay as they are; only the counters and the flags start
// again.
void RestorePointRing::ResetRestorePoints() {
  current_ = count_ = 0;
  changedSincePoint_ = false;
  undoEnabled_ = redoEnabled_ = false;
  takeEnabled_ = true;
  show();
}

// --- the commands ---------------------------------------------------------------------

namespace {

// Closes the notice also when the copy throws; a null notice is skipped.
struct WaitScope {
  database::WaitNotice* wait;
  ~WaitScope() {
    if (wait) wait->CloseWaitNotice();
  }
};

// Needs n of at least 1, since slot 0 has no folder. The commands pass only such numbers.
std::filesystem::path slotFolder(Application& app, int n) {
  return app.folders.RestorePoints[static_cast<std::size_t>(RestoreSlot(n) - 1)];
}

}  // namespace

void RestorePointCommands::withTablesClosed(const std::function<void()>& copy, bool sameProfile) {
  database::TDM& dm = *app_.dm;
  database::TDP& dp = *app_.dp;
  database::BusyScope busy(app_.state);
  // 0 stands for a closed or empty table, and such a table is not searched after the reopening.
  auto numberOf = [](db::Dataset& t) -> std::int32_t {
    return t.isOpen() && !t.isEmpty() ? static_cast<std::int32_t>(t.field("N10").asInteger()) : 0;
  };
  const std::int32_t project =
      dm.Projekty.isOpen() && !dm.Projekty.isEmpty() ? static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger()) : 0;
  db::Dataset* rows[] = {&dm.Trasa, &dm.Wykopy, &dm.Obiekty, &dm.Odwierty, &dm.Warstwy};
  std::array<std::int32_t, 5> numbers{};
  // Positions are noted before closing, because the reopened tables do not keep them.
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = numberOf(*rows[i]);
  // The profile the user is on: where the tables come back as they were
  // nothing redraws the views or rebuilds the captions and the sheets,
  // which go on showing it, so the reopened tables must stand on it too.
  std::vector<db::Value> profileKey;
  if (dm.Profile.isOpen() && !dm.Profile.isEmpty())
    for (const char* k : {"N0", "N1", "N2", "N3"}) profileKey.push_back(dm.Profile.field(k).value());

  dm.CloseProjectTables();
  dp.CloseWorkCursors();
  auto reopen = [&] {
    dp.OpenWorkCursors();
    dm.OpenProjectTables();
  };
  try {
    copy();
  } catch (...) {
    // The copy replaces nothing until it is complete: the previous working
    // tables are still there and are opened again at once.
    reopen();
    if (!profileKey.empty()) dm.Profile.findKey(profileKey);
    throw;
  }
  // On success the pause comes before the reopening; the failure path above skips it.
  host_.PauseAfterCopy();
  reopen();
  if (project > 0 && project != dm.Projekty.field("N0").asInteger()) dp.LocateProject(project);
  dp.LocateWorkProject(project);
  // The key is tried only for a saved point. A restored point, a missing key or a key no longer
  // found falls back to the profile the project remembers.
  if (!sameProfile || profileKey.empty() || !dm.Profile.findKey(profileKey)) database::RestoreCurrentProfile(dm, dp);
  // The same rows as before, where they still exist.
  dp.SetProfileScope(0, 0, false);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] <= 0) continue;
    db::Dataset& t = *rows[i];
    // Steps to the row with the noted N10; if that row is gone, the table ends at eof.
    for (t.first(); !t.eof() && t.field("N10").asInteger() != numbers[i];) t.next();
  }
  dp.LocateWorkProfile(0, 0, 0);
}

void RestorePointCommands::saveRestorePoint(int n) {
  database::TableCopyContext ctx{app_.boundMessages(), app_.state, tables_};
  withTablesClosed(
      [&] { database::CopyTopicTables(ctx, app_.dm->workingFolder(), slotFolder(app_, n), db::Flush::Yes); }, true);
}

void RestorePointCommands::restoreFromRestorePoint(int n, int keepAs) {
  database::TableCopyContext ctx{app_.boundMessages(), app_.state, tables_};
  withTablesClosed([&] {
    // The unsaved state must be copied out before the next copy overwrites the working folder.
    if (keepAs > 0)
      database::CopyTopicTables(ctx, app_.dm->workingFolder(), slotFolder(app_, keepAs), db::Flush::Yes);
    // The working tables, which a start after a crash makes again.
    database::CopyTopicTables(ctx, slotFolder(app_, n), app_.dm->workingFolder(), db::Flush::No);
  }, false);
}

void RestorePointCommands::Zapiszpunktprzywracania1Click() {
  RestorePointRing& ring = app_.topicChanges;
  if (!ring.takeEnabled_) return;
  const int n = ring.current_ + 1;
  {
    WaitScope wait{app_.waitNotice};
    if (app_.waitNotice) app_.waitNotice->ShowWaitNotice("", restore_text::Saving, "");
    saveRestorePoint(n);
  }
  // The counters move once the point is in its slot.
  ring.current_ = n;
  // Current and count were equal while taking was enabled, so both are now n.
  ring.count_ += 1;
  ring.changedSincePoint_ = false;
  ring.takeEnabled_ = false;
  ring.show();
}

void RestorePointCommands::Cofnij1Click() {
  RestorePointRing& ring = app_.topicChanges;
  if (!ring.undoEnabled_) return;
  const int c = ring.current_, k = ring.count_;
  // The second half keeps to the 8 points behind the newest: with 10 points, undo from 3 goes to
  // 2, and from 2 it stops, because slot 1 now holds point 10.
  if ((c > 1 || c == k) && k - 8 < c) {
    // Unsaved changes on the newest point become a point of their own.
    const bool keep = ring.changedSincePoint_ && c == k;
    // With current and count both 3 and unsaved changes, the changes become point 4 and point 3 is
    // restored, giving 3 of 4. Without changes point 2 is restored, giving 2 of 3.
    const int target = keep ? c : c - 1;
    if (target >= 1) {
      {
        WaitScope wait{app_.waitNotice};
        if (app_.waitNotice)
          app_.waitNotice->ShowWaitNotice("", restore_text::Restoring + std::to_string(target), "");
        restoreFromRestorePoint(target, keep ? c + 1 : 0);
      }
      if (keep) ring.count_ = k + 1;
      ring.markRestored();
      ring.current_ = target;
      ring.changedSincePoint_ = false;
      ring.redoEnabled_ = true;
      ring.takeEnabled_ = false;
    }
  }
  // Checked even if nothing was restored, so the button goes off once the oldest reachable point
  // is current.
  if (ring.current_ <= 1 || ring.count_ - 8 >= ring.current_) ring.undoEnabled_ = false;
  ring.show();
  host_.RefreshMainHeader();
  host_.RefreshSheetCaptions();
  host_.RegenerateViews(false);
}

void RestorePointCommands::Dalej1Click() {
  RestorePointRing& ring = app_.topicChanges;
  if (!ring.redoEnabled_) return;
  if (ring.current_ < ring.count_) {
    const int target = ring.current_ + 1;
    {
      WaitScope wait{app_.waitNotice};
      if (app_.waitNotice) app_.waitNotice->ShowWaitNotice("", restore_text::Restoring + std::to_string(target), "");
      // Nothing is kept here, because a change made after an undo has already disabled redo.
      restoreFromRestorePoint(target, 0);
    }
    ring.current_ = target;
    ring.markRestored();
    ring.undoEnabled_ = true;
  }
  if (ring.current_ == ring.count_) ring.redoEnabled_ = false;
  ring.changedSincePoint_ = false;
  ring.show();
  host_.RefreshMainHeader();
  host_.RefreshSheetCaptions();
  host_.RegenerateViews(true);
}

void RestorePointCommands::PunktPrzywr1Click() {
  if (app_.topicChanges.TakePointEnabled()) {
    Zapiszpunktprzywracania1Click();
    return;
  }
  if (app_.statusHint) app_.statusHint->ShowStatusHint(database::HintKind::Notice, restore_text::NotAvailable);
}

}  // namespace shell
