// F4 and Ctrl+F4 in the running main window: the drawing file of the
// profile sheets, of the plan while the plan view is the active window, and
// of the plan, written in the format of the configuration into its folder;
// the keys rest while the program is busy, and a file that cannot be made
// is told without an error reaching the event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QShortcut>
#include <QTest>

#include "main_window_fixture.h"
#include "output/drawing_view.h"
#include "output/dxf_test_files.h"
#include "shell/ui/main_drawing_file.h"
#include "shell/ui/menu_form.h"
#include "support/output_recorders.h"

namespace main_form_test {
namespace {

namespace cfg = database::cfg;

// Draws one line and one text of each drawing into the file.
class RecordingGenerators : public output::DrawingGenerators {
 public:
  explicit RecordingGenerators(output::DrawingOutput& out) : view_(out, store_) {}
  void GenerateProfileDrawing(output::DrawTarget t, std::int32_t, std::int32_t full) override {
    calls.push_back("profile " + std::to_string(full));
    draw(t, "Profil", 2);
  }
  void GeneratePlanDrawing(output::DrawTarget t, std::int32_t project) override {
    calls.push_back("plan " + std::to_string(project));
    draw(t, "Plan", 30);
  }
  std::vector<std::string> calls;

 private:
  void draw(output::DrawTarget t, const char* text, int style) {
    view_.SetDrawingLayer(t, 1);
    view_.EmitLine(t, 0, 0, 0, 0, 10, -5, 0, 0);
    view_.EmitText(t, 0, 0, true, text, 1, 1, 2.5, 0, 0, 0, style);
  }
  output::PreviewStore store_;
  output::DrawingView view_;
};

class DrawingFileKeys : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
    addProject(1);
    generators_ = std::make_unique<RecordingGenerators>(app_->drawingOutput);
    app_->drawingGenerators = generators_.get();
    window_->drawingFile().run().SetSaveDialog(saveDialog_);
    setConfig(cfg::OutputFormat, 0);  // SCR-1 (a new data folder has DXF)
    ui_.clear();
  }
  void addProject(int n) {
    database::BusyScope busy(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.append();
    p.field("N0").setAsInteger(n);
    p.post();
  }
  void setConfig(database::ConfigInt field, int value) {
    app_->dmc->settings().setInteger(field, value);
    app_->dmc->settings().post();
  }
  void press(const char* shortcut) {
    auto* s = window_->findChild<QShortcut*>(QLatin1String(shortcut));
    ASSERT_NE(s, nullptr) << shortcut;
    emit s->activated();
  }
  std::string drawingFile(const char* name) { return (fs::path(app_->runFolders.Script) / name).string(); }
  std::vector<std::string> lines(const char* name) {
    return output::testing::linesOf(output::testing::readBytes(drawingFile(name)));
  }

  std::unique_ptr<RecordingGenerators> generators_;
  support::DxfSaveDialogScript saveDialog_;
};

TEST_F(DrawingFileKeys, F4WritesTheProfileAndCtrlF4ThePlan) {
  // The first tick made the drawing folder and set the script defaults.
  EXPECT_EQ(fs::path(app_->runFolders.Script), data_ / "RYSUNEK");
  press("F41");
  EXPECT_EQ(generators_->calls, std::vector<std::string>{"profile 1"});
  auto l = lines("Rysunek.scr");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), "_filedia 1 _ltscale 2.00 _osmode 0");
  EXPECT_EQ(l.back(), "_osmode 16383");
  // The topic has no drawing configuration: its empty style name is given a
  // name, so that the text command does not end at the empty word.
  EXPECT_EQ(std::count(l.begin(), l.end(), "_text _style STANDARD_2 1.0000,1.0000 2.50 0 Profil"), 1);

  setConfig(cfg::OutputFormat, 4);
  generators_->calls.clear();
  press("CF41");
  EXPECT_EQ(generators_->calls, std::vector<std::string>{"plan 1"});
  auto [status, report] = output::testing::checkWithEzdxf({drawingFile("Rysunek.dxf")});
  EXPECT_EQ(status, 0) << report;
  // Each run showed its notice and closed it.
  const auto notices = ui_.callsOf(support::CallKind::ShowWaitNotice);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].line1, "Profil podłużny w formacie SCR");
  EXPECT_EQ(notices[1].line1, "Plan sytuacyjny w formacie DXF");
  EXPECT_FALSE(ui_.waitNotice().has_value());
  EXPECT_TRUE(ui_.dialogs().empty());
}

TEST_F(DrawingFileKeys, F4WritesThePlanWhileThePlanViewIsActive) {
  QWidget planView;
  planView.setObjectName(QStringLiteral("FormViewPlan"));
  planView.show();
  QApplication::setActiveWindow(&planView);
  ASSERT_EQ(QApplication::activeWindow(), &planView);
  window_->F41Click();
  EXPECT_EQ(generators_->calls, std::vector<std::string>{"plan 1"});
  planView.hide();
  QApplication::setActiveWindow(window_.get());
  window_->F41Click();
  EXPECT_EQ(generators_->calls, (std::vector<std::string>{"plan 1", "profile 1"}));
}

TEST_F(DrawingFileKeys, KeysRestWhileTheProgramIsBusyOrItsControlsAreOff) {
  {
    database::BusyScope busy(app_->state);
    press("F41");
    press("CF41");
  }
  window_->EnableMainControls(false);
  press("F41");
  window_->EnableMainControls(true);
  EXPECT_TRUE(generators_->calls.empty());
  EXPECT_FALSE(fs::exists(drawingFile("Rysunek.scr")));
  // The run itself holds the program busy.
  struct BusyProbe : output::NoDrawingGenerators {
    database::MainWindowState* state;
    int busy = -1;
    void GenerateProfileDrawing(output::DrawTarget, std::int32_t, std::int32_t) override { busy = state->BusyFlag; }
  } probe;
  probe.state = &app_->state;
  app_->drawingGenerators = &probe;
  press("F41");
  EXPECT_EQ(probe.busy, 1);
  EXPECT_EQ(app_->state.BusyFlag, 0);
}

TEST_F(DrawingFileKeys, ProgramIsMinimisedAfterTheRunWhenConfigured) {
  press("F41");
  EXPECT_FALSE(window_->isMinimized());
  setConfig(cfg::MinimiseWhileDrawing, 1);
  press("F41");
  EXPECT_TRUE(window_->isMinimized());
}

// A folder that does not exist: the program's message, no file, and the
// run ends quietly inside the key's handler.
TEST_F(DrawingFileKeys, FileThatCannotBeMadeIsToldAndEndsQuietly) {
  app_->runFolders.Script = (data_ / "brak" / "folderu").string();
  press("F41");
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_EQ(ui_.dialogs()[0].caption, "Zapis w formacie SCR");
  EXPECT_EQ(ui_.dialogs()[0].line1, "Nie można utworzyć pliku " + drawingFile("Rysunek.scr") + ".");
  EXPECT_FALSE(ui_.waitNotice().has_value());
  EXPECT_TRUE(generators_->calls.empty());
  EXPECT_FALSE(window_->isMinimized());
}

// A DXF file that cannot be made offers the save dialog in the script
// folder; cancelled, the run ends quietly.
TEST_F(DrawingFileKeys, DxfFileThatCannotBeMadeOffersAnotherName) {
  setConfig(cfg::OutputFormat, 4);
  fs::create_directories(drawingFile("Rysunek.dxf"));  // a folder in the file's place
  saveDialog_.answers = {drawingFile("Inny.dxf")};
  press("F41");
  EXPECT_EQ(saveDialog_.shown, std::vector<std::string>{app_->runFolders.Script + "|" + drawingFile("Rysunek.dxf")});
  EXPECT_EQ(lines("Inny.dxf").back(), "EOF");
  saveDialog_.shown.clear();
  press("F41");
  EXPECT_EQ(saveDialog_.shown.size(), 1u);
  EXPECT_EQ(generators_->calls.size(), 1u);
  EXPECT_FALSE(ui_.waitNotice().has_value());
}

TEST_F(DrawingFileKeys, FileMenuItemsRunTheKeysCommands) {
  shell::TFormMenu menu(*app_, *window_);
  menu.ProfilGDR->trigger();
  menu.PlanGDR->trigger();
  EXPECT_EQ(generators_->calls, (std::vector<std::string>{"profile 1", "plan 1"}));
  EXPECT_EQ(menu.ProfilGDR->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(menu.PlanGDR->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
}

}  // namespace
}  // namespace main_form_test
