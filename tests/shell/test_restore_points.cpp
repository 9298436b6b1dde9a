// The restore-point ring over a real working folder: points taken after
// changes, undo and redo of the topic's tables, the counters and the enabled
// commands, and a restore whose copy fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/tables_working.h"
#include "main_form_fixture.h"
#include "platform/db/silent_abort.h"
#include "shell/restore_points.h"
#include "shell/startup.h"

namespace main_form_test {
namespace {

class ControlsRecorder : public database::RestorePointControls, public shell::RestorePointHost {
 public:
  bool take = false, undo = false, redo = false;
  std::string history, undoLabel;
  std::vector<std::string> calls;
  void SetRestorePointButtons(bool t, bool u, bool r) override {
    take = t;
    undo = u;
    redo = r;
  }
  void ShowRestoreCounters(const std::string& h, const std::string& u) override {
    history = h;
    undoLabel = u;
  }
  void RefreshMainHeader() override { calls.push_back("RefreshMainHeader"); }
  void RefreshSheetCaptions() override { calls.push_back("RefreshSheetCaptions"); }
  void RegenerateViews(bool fit) override { calls.push_back(fit ? "Regenerate fit" : "Regenerate"); }
  void PauseAfterCopy() override {}
};

class RestorePoints : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    run = startWith();
    run->app.folders = shell::CreateRestorePointFolders(data_.string());
    run->app.topicChanges.SetControls(&controls);
    commands = std::make_unique<shell::RestorePointCommands>(run->app, *run->form, controls);
    run->addProject(1, "P0");
    run->app.topicChanges.ResetRestorePoints();
  }
  void TearDown() override {
    run->app.topicChanges.SetControls(nullptr);
    commands.reset();
    run.reset();
    DataFolder::TearDown();
  }
  shell::RestorePointRing& ring() { return run->app.topicChanges; }
  // A change of the project's name, posted as the user's edits are.
  void rename(const char* name) {
    db::Dataset& p = run->app.dm->Projekty;
    {
      database::BusyScope busy(run->app.state);
      p.edit();
      p.field("N9").setAsString(name);
      p.post();
    }
    ring().MarkTopicModified(true);
  }
  std::string name() { return run->app.dm->Projekty.field("N9").asString(); }
  void expectState(int current, int count, bool take, bool undo, bool redo) {
    EXPECT_EQ(ring().Current(), current);
    EXPECT_EQ(ring().Count(), count);
    EXPECT_EQ(controls.take, take);
    EXPECT_EQ(controls.undo, undo);
    EXPECT_EQ(controls.redo, redo);
  }

  std::unique_ptr<ProgramRun> run;
  ControlsRecorder controls;
  std::unique_ptr<shell::RestorePointCommands> commands;
};

TEST(RestoreSlot, PointsGoRoundNineSlots) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {9, 9}, {10, 1}, {12, 3}, {18, 9}};
  for (auto [n, slot] : cases) EXPECT_EQ(shell::RestoreSlot(n), slot) << n;
  EXPECT_EQ(shell::RestoreCounters(3, 5).undo, "3/5");
  EXPECT_EQ(shell::RestoreCounters(12, 12).undo, "8/8");
  EXPECT_EQ(shell::RestoreCounters(4, 12).undo, "0/8");
  EXPECT_EQ(shell::RestoreCounters(4, 12).history, "4/12");
}

// Three points A, B, C; back twice to A, forward once to B.
TEST_F(RestorePoints, ThreePointsUndoTwiceRedoOnce) {
  expectState(0, 0, true, false, false);
  EXPECT_EQ(controls.history, "0/0");
  for (const char* n : {"A", "B", "C"}) {
    rename(n);
    commands->Zapiszpunktprzywracania1Click();
  }
  expectState(3, 3, false, true, false);
  EXPECT_EQ(controls.history, "3/3");

  commands->Cofnij1Click();
  EXPECT_EQ(name(), "B");
  expectState(2, 3, false, true, true);
  commands->Cofnij1Click();
  EXPECT_EQ(name(), "A");
  // The lower end: no further undo.
  expectState(1, 3, false, false, true);
  EXPECT_EQ(controls.history, "1/3");

  commands->Dalej1Click();
  EXPECT_EQ(name(), "B");
  expectState(2, 3, false, true, true);
  EXPECT_EQ(controls.calls,
            (std::vector<std::string>{"RefreshMainHeader", "RefreshSheetCaptions", "Regenerate", "RefreshMainHeader",
                                      "RefreshSheetCaptions", "Regenerate", "RefreshMainHeader", "RefreshSheetCaptions",
                                      "Regenerate fit"}));
  EXPECT_FALSE(run->app.dm->Projekty.isEditing());
  EXPECT_EQ(run->app.state.BusyFlag, 0);

  // A change now drops point 3.
  rename("D");
  expectState(2, 2, true, true, false);
}

// Unsaved changes on the newest point become a point of their own: undo
// keeps them, redo brings them back.
TEST_F(RestorePoints, UndoKeepsUnsavedChangesForRedo) {
  rename("A");
  commands->Zapiszpunktprzywracania1Click();
  rename("B");
  commands->Cofnij1Click();
  EXPECT_EQ(name(), "A");
  expectState(1, 2, false, false, true);
  commands->Dalej1Click();
  EXPECT_EQ(name(), "B");
  expectState(2, 2, false, true, false);
}

// A restore whose copy fails keeps the working tables and the counters.
TEST_F(RestorePoints, ARestoreThatFailsMidCopyKeepsTheTables) {
  for (const char* n : {"A", "B"}) {
    rename(n);
    commands->Zapiszpunktprzywracania1Click();
  }
  // A file of point 1 that cannot be read any more.
  const std::filesystem::path slot1 = run->app.folders.RestorePoints[0];
  std::filesystem::remove(slot1 / "Baza2.db");
  std::filesystem::create_directory(slot1 / "Baza2.db");
  run->ui.clear();

  EXPECT_THROW(commands->Cofnij1Click(), db::SilentAbort);
  ASSERT_EQ(run->ui.dialogs().size(), 1u);
  EXPECT_EQ(run->ui.dialogs()[0].caption, database::copy_text::Caption);
  EXPECT_EQ(name(), "B");
  EXPECT_TRUE(run->app.dm->Projekty.isOpen());
  EXPECT_TRUE(run->app.dp->ProjektyPom.isOpen());
  expectState(2, 2, false, true, false);
  EXPECT_FALSE(run->ui.waitNotice().has_value());
}

// Twelve points: undo reaches back 8 points, down to point 4.
TEST_F(RestorePoints, TwelvePointsLeaveEightStepsOfUndo) {
  for (int i = 1; i <= 12; ++i) {
    rename(("N" + std::to_string(i)).c_str());
    commands->Zapiszpunktprzywracania1Click();
  }
  expectState(12, 12, false, true, false);
  EXPECT_EQ(controls.undoLabel, "8/8");
  for (int i = 0; i < 8; ++i) commands->Cofnij1Click();
  EXPECT_EQ(name(), "N4");
  expectState(4, 12, false, false, true);
  EXPECT_EQ(controls.undoLabel, "0/8");
  // Disabled: nothing happens.
  commands->Cofnij1Click();
  EXPECT_EQ(ring().Current(), 4);
}

// Ctrl+Tab right after a point says when the next one can be taken.
TEST_F(RestorePoints, APointNeedsAChangeFirst) {
  rename("A");
  commands->PunktPrzywr1Click();
  EXPECT_EQ(ring().Current(), 1);
  commands->PunktPrzywr1Click();
  EXPECT_EQ(ring().Current(), 1);
  const auto hints = run->ui.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, shell::restore_text::NotAvailable);
  EXPECT_EQ(hints.back().hint, database::HintKind::Notice);
  // Opening a file resets the ring.
  ring().ResetRestorePoints();
  expectState(0, 0, true, false, false);
  EXPECT_EQ(controls.undoLabel, "0/0");
}

}  // namespace
}  // namespace main_form_test
