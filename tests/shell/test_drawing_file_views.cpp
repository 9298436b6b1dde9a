// The drawing file in the running program with its preview windows: F4 and
// Ctrl+F4 run the real sheet and plan generators with the windows' choices
// into the file, the windows' F4 and the generator panel's "< F4 >" reach
// the same commands, and every DXF file written loads in ezdxf with a clean
// audit.

#include <gtest/gtest.h>

#include <QShortcut>

#include "database/tables_config.h"
#include "main_window_fixture.h"
#include "output/dxf_test_files.h"
#include "output/ui/generator_form.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

namespace cfg = database::cfg;

// Fixture that builds the main window, both preview windows and the generator panel and links
// them, so a command can be started from each place and its result read from the file or from the
// recorded notices.
class DrawingFileViews : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    // The plain pointer is taken before the move, because window_ is empty afterwards and forms_
    // owns the main window. The helpers below therefore use main_.
    main_ = window_.get();
    forms_.FormMain = std::move(window_);
    forms_.FormViewPlan = shell::CreatePreviewWindow(*app_, *main_, output::kPlanViewKind);
    forms_.FormViewProfil = shell::CreatePreviewWindow(*app_, *main_, output::kProfileViewKind);
    forms_.FormGDR = shell::CreateGeneratorForm(*app_, forms_);
    // Linking comes after the main window, both previews and the panel have been put into forms_.
    shell::LinkPreviewWindows(*app_, forms_);
    main_->show();
    clock_.Advance(100);
    ASSERT_TRUE(app_->dm->Projekty.isOpen());
    ASSERT_FALSE(app_->dm->Projekty.isEmpty());
    // Drops the calls recorded during the start, so the tests count their own notices and dialogs.
    ui_.clear();
  }
  void TearDown() override {
    // Unlinks while the windows still exist, then destroys the panel and the previews before the
    // main window they were created with.
    shell::UnlinkPreviewWindows(*app_, forms_);
    forms_.FormGDR.reset();
    forms_.FormViewPlan.reset();
    forms_.FormViewProfil.reset();
    forms_.Previews.reset();
    forms_.FormMain.reset();
    MainWindowFolder::TearDown();
  }
  // A route node of the current profile, put in as the program's bulk
  // work puts records (no table events).
  void addNode(int nr, double mb, const char* name, double x, double y) {
    database::BusyScope busy(app_->state);
    db::Dataset& profile = app_->dm->Profile;
    db::Dataset& t = app_->dm->Trasa;
    t.append();
    for (const char* k : {"N0", "N1", "N2", "N3"}) t.field(k).setAsInteger(profile.field(k).asInteger());
    t.field("N4").setAsInteger(nr == 1 ? 0 : 1);
    t.field("N5").setAsInteger(nr == 1 ? 0 : 1);
    // The position in hundredths: 45.5 gives 4550. The cast cuts and does not round, so use
    // positions that have an exact hundredfold.
    t.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100));
    t.field("N8").setAsFloat(mb);
    t.field("N9").setAsString("PZ");
    t.field("N10").setAsInteger(nr);
    t.field("N11").setAsString(name);
    t.field("N15").setAsFloat(x);
    t.field("N16").setAsFloat(y);
    t.field("N17").setAsFloat(120.0);
    t.field("N18").setAsFloat(120.5);
    t.post();
  }
  void setConfig(database::ConfigInt field, int value) {
    app_->dmc->settings().setInteger(field, value);
    app_->dmc->settings().post();
  }
  void press(const char* shortcut) {
    auto* s = main_->findChild<QShortcut*>(QLatin1String(shortcut));
    ASSERT_NE(s, nullptr) << shortcut;
    // Emits the shortcut's signal directly, so neither focus nor key delivery matters.
    emit s->activated();
  }
  std::string drawingFile(const std::string& name) { return (fs::path(app_->runFolders.Script) / name).string(); }
  void setFileName(const std::string& name) {
    app_->dmc->settings().setText(cfg::DrawingFileName, name);
    app_->dmc->settings().post();
  }
  std::size_t count(const std::string& path, const std::string& entity) {
    const std::string bytes = output::testing::readBytes(path);
    std::size_t n = 0;
    // Matches a whole DXF pair, the group code 0 and then the entity name, each ended by CR LF.
    // Searching for LINE thus does not count POLYLINE or LWPOLYLINE.
    for (auto at = bytes.find("  0\r\n" + entity + "\r\n"); at != std::string::npos;
         at = bytes.find("  0\r\n" + entity + "\r\n", at + 1))
      ++n;
    return n;
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  shell::StartupForms forms_;
  shell::TFormMain* main_ = nullptr;
};

TEST_F(DrawingFileViews, KeysWriteTheProfileAndThePlanThroughTheGenerators) {
  addNode(1, 0.0, "S1", 1000.0, 2000.0);
  // The coordinates agree with the position: steps of 30 and 34.2 give a distance of about 45.49,
  // close to 45.5.
  addNode(2, 45.5, "S2", 1030.0, 2034.2);
  std::vector<std::string> files;
  for (int version : {0, 1}) {
    setConfig(cfg::OutputFormat, 4);
    setConfig(cfg::OutputVariant, version);
    const std::string suffix = version == 0 ? "2000" : "R12";
    // Each pass uses its own file names, so the two variants give four separate files and none
    // overwrites another before the checks.
    setFileName("Profil" + suffix);
    press("F41");
    files.push_back(drawingFile("Profil" + suffix + ".dxf"));
    setFileName("Plan" + suffix);
    press("CF41");
    files.push_back(drawingFile("Plan" + suffix + ".dxf"));
  }
  EXPECT_TRUE(ui_.dialogs().empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(fs::exists(f));
    // The sheet's frame texts; the plan's pipe run between the two nodes.
    const bool plan = f.find("Plan") != std::string::npos;
    EXPECT_GT(count(f, plan ? "LINE" : "TEXT"), 0u);
  }
  // The four files go to ezdxf in one call, and its report is printed if the status is not 0.
  auto [status, report] = output::testing::checkWithEzdxf(files);
  EXPECT_EQ(status, 0) << report;
}

TEST_F(DrawingFileViews, WindowsAndPanelReachTheSameCommands) {
  setConfig(cfg::OutputFormat, 0);
  // Gives the text of the latest notice, or an empty string if there was none. The expected texts
  // alternate between profile and plan, so a command that showed nothing would leave the previous
  // text and fail.
  auto lastNotice = [&] {
    const auto n = ui_.callsOf(support::CallKind::ShowWaitNotice);
    return n.empty() ? std::string() : n.back().line1;
  };
  // Here false asks for the profile and true for the plan.
  forms_.FormViewProfil->Links().GenerateDrawingFile(false);
  EXPECT_EQ(lastNotice(), "Profil podłużny w formacie SCR");
  forms_.FormViewPlan->Links().GenerateDrawingFile(true);
  EXPECT_EQ(lastNotice(), "Plan sytuacyjny w formacie SCR");
  // The flag runs the other way from GenerateDrawingFile: true goes with the profile window and
  // false with the plan window. The same button then draws whichever the panel is docked into.
  forms_.FormGDR->DockInto(forms_.FormViewProfil->PanelView, true);
  forms_.FormGDR->SBRysuj->click();
  EXPECT_EQ(lastNotice(), "Profil podłużny w formacie SCR");
  forms_.FormGDR->DockInto(forms_.FormViewPlan->PanelView, false);
  forms_.FormGDR->SBRysuj->click();
  EXPECT_EQ(lastNotice(), "Plan sytuacyjny w formacie SCR");
  // Four commands, four notices: none is silent and none runs twice.
  EXPECT_EQ(ui_.callsOf(support::CallKind::ShowWaitNotice).size(), 4u);
  EXPECT_TRUE(fs::exists(drawingFile("Rysunek.scr")));
}

}  // namespace
}  // namespace main_form_test
