// The training demonstration in the running program: the instruction
// form's buttons start it, it makes the "demo" file in the projects folder
// and types the script into the real tables through the real sheets at the
// fastest pace, and a stop in the middle of a step leaves the program
// usable. The pauses run on the test's clock, so the runs are exact.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "database/tables_config.h"
#include "database/tables_config_module.h"
#include "main_window_fixture.h"
#include "output/ui/generator_form.h"
#include "shell/ui/instruction_window.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

// The dialogs' recorder, with a hook that runs while a question is up (as
// the event loop runs while a real question waits for its answer).
class AskingRecorder : public support::MessageRecorder {
 public:
  std::function<void(std::string_view caption)> whileAsking;
  DialogAnswer AskYesNo(std::string_view caption, std::string_view line1, std::string_view line2) override {
    if (whileAsking) whileAsking(caption);
    return MessageRecorder::AskYesNo(caption, line1, line2);
  }
};

class DemoWindows : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    ensureQtApplication();
    app_.folders.Data = data_.string();
    app_.CreateMainDataModule();
    app_.CreateTemplateDataModule();
    app_.CreateConfigDataModule();
    app_.CreateAuxiliaryDataModule();
    app_.messages = &ui_;
    app_.waitNotice = &ui_;
    app_.statusHint = &ui_;
    app_.fileActions = shell::ProjectFileActions{};
    forms_.FormMain = std::make_unique<shell::TFormMain>(app_, &clock_);
    shell::TFormMain& main = *forms_.FormMain;
    main.form().BindProjectFileCommands(save_, open_);
    forms_.FormTrasa = shell::CreateRouteForm(app_, main);
    forms_.FormOdcinki = shell::CreateSegmentsForm(app_, main);
    forms_.FormObiekty = std::make_unique<forms::TFormObiekty>(app_.windowContext(), main.sheets());
    forms_.FormGeologia = shell::CreateGeologyForm(app_, main);
    forms_.FormViewPlan = shell::CreatePreviewWindow(app_, main, output::kPlanViewKind);
    forms_.FormViewProfil = shell::CreatePreviewWindow(app_, main, output::kProfileViewKind);
    forms_.FormMenu = std::make_unique<shell::TFormMenu>(app_, main);
    forms_.FormGDR = shell::CreateGeneratorForm(app_, forms_);
    shell::LinkPreviewWindows(app_, forms_);
    shell::RegisterSheets(forms_);
    shell::CreateDemonstration(app_, forms_, &clock_);
    main.show();
    clock_.Advance(100);
    settle();
    ASSERT_FALSE(app_.dm->Projekty.isEmpty());
    // The title block the last step names.
    std::filesystem::create_directories(data_ / "RYSUNEK" / "BLOKI");
    std::ofstream(data_ / "RYSUNEK" / "BLOKI" / "tabdemo.dwg") << "0\nEOF\n";
    projects_ = data_ / "PROJEKTY_DEMO";
    std::filesystem::create_directories(projects_);
    app_.dmc->settings().setText(database::cfg::ProjectsFolder, projects_.string());
    app_.dmc->settings().setInteger(database::cfg::DemoSpeed, 10);
    app_.dmc->settings().post();
    ui_.clear();
  }
  void TearDown() override {
    forms_.Demo.reset();
    shell::UnlinkPreviewWindows(app_, forms_);
    forms_.FormMenu.reset();
    forms_.FormGDR.reset();
    forms_.FormViewPlan.reset();
    forms_.FormViewProfil.reset();
    forms_.Previews.reset();
    forms_.FormGeologia.reset();
    forms_.FormObiekty.reset();
    forms_.FormOdcinki.reset();
    forms_.FormTrasa.reset();
    forms_.FormMain.reset();
    app_.messages = nullptr;
    app_.waitNotice = nullptr;
    app_.statusHint = nullptr;
    DataFolder::TearDown();
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The instruction form with its list, as the help menu's item shows it.
  shell::TFormEdytor& instructionForm() {
    forms_.FormMenu->AutoEdytor1->trigger();
    clock_.Advance(300);
    settle();
    shell::TFormEdytor* f = forms_.FormMenu->ExistingFormEdytor();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  QToolButton* stepButton(shell::TFormEdytor& f, int step) {
    for (const auto& b : f.StepButtons())
      if (b.step == step) return b.button;
    return nullptr;
  }
  bool running() { return forms_.Demo->engine().Running(); }
  // Lets the clock run, the screen settling at every tick, while the
  // demonstration runs (at most `ms` of its time).
  void runFor(std::int64_t ms) {
    for (std::int64_t t = 0; t < ms && running(); t += 100) {
      clock_.Advance(100);
      settle();
    }
  }

  // A column of a table of the current profile, as texts.
  std::vector<std::string> column(db::Dataset& t, const char* field) {
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next()) out.push_back(t.field(field).asString());
    return out;
  }
  std::vector<double> numbers(db::Dataset& t, const char* field) {
    std::vector<double> out;
    for (t.first(); !t.eof(); t.next()) out.push_back(std::round(t.field(field).asFloat() * 1000) / 1000);
    return out;
  }

  AskingRecorder ui_;
  shell::ManualClock clock_;
  shell::Application app_;
  shell::StartupForms forms_;
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::filesystem::path projects_;
};

TEST_F(DemoWindows, TheStepButtonsAndTheWholeRunButtonAreEnabled) {
  shell::TFormEdytor& f = instructionForm();
  ASSERT_EQ(f.StepButtons().size(), 19u);
  for (const auto& b : f.StepButtons()) EXPECT_TRUE(b.button->isEnabled()) << b.step;
  EXPECT_TRUE(f.SBInsertObiektyAll->isEnabled());
  EXPECT_EQ(stepButton(f, 22)->objectName().toStdString(), "SBInsertTabFirm");
}

// The user's topic: the step asks first; "Nie" leaves it untouched.
TEST_F(DemoWindows, AStepOnTheUsersTopicAsksAndNoLeavesItUntouched) {
  shell::TFormEdytor& f = instructionForm();
  const int routeRecords = app_.dm->Trasa.recordCount();
  ui_.answerNext(DialogAnswer::No);
  stepButton(f, 1)->click();
  runFor(10000);
  EXPECT_FALSE(running());
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].line1, "Baza danych zawiera dane projektowe użytkownika");
  EXPECT_EQ(app_.topicFile.currentFileName, "Bez nazwy");
  EXPECT_EQ(app_.dm->Trasa.recordCount(), routeRecords);
  EXPECT_FALSE(std::filesystem::exists(projects_ / "demo.db"));
  EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
}

// "Tak" to the new file, but the file cannot be made or the user keeps
// the topic at the save question: nothing is typed anywhere.
TEST_F(DemoWindows, NoStepRunsWithoutTheDemoFile) {
  shell::TFormEdytor& f = instructionForm();
  const int routeRecords = app_.dm->Trasa.recordCount();

  // The projects folder does not exist: refused before the topic changes.
  const std::filesystem::path missing = data_ / "BRAK";
  app_.dmc->settings().setText(database::cfg::ProjectsFolder, missing.string());
  app_.dmc->settings().post();
  ui_.answerNext(DialogAnswer::Yes);
  stepButton(f, 1)->click();
  runFor(10000);
  EXPECT_FALSE(running());
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].line1, "Nie można utworzyć pliku ilustracji: " + (missing / "demo.db").string());
  EXPECT_EQ(messages[0].line2, "Ilustracja wprowadzania danych nie zostanie uruchomiona.");
  EXPECT_EQ(app_.topicFile.currentFileName, "Bez nazwy");
  EXPECT_EQ(app_.dm->Trasa.recordCount(), routeRecords);

  // The topic is modified and the user cancels the new topic's question.
  app_.dmc->settings().setText(database::cfg::ProjectsFolder, projects_.string());
  app_.dmc->settings().post();
  app_.topicChanges.MarkTopicModified(true);
  ui_.clear();
  ui_.answerNext(DialogAnswer::Yes);
  ui_.answerNext(DialogAnswer::Cancel);
  stepButton(f, 1)->click();
  runFor(10000);
  EXPECT_FALSE(running());
  const auto questions = ui_.questions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[1].caption, "Utworzenie nowego pliku !");
  EXPECT_EQ(app_.topicFile.currentFileName, "Bez nazwy");
  EXPECT_EQ(app_.dm->Trasa.recordCount(), routeRecords);
  EXPECT_TRUE(app_.topicChanges.TopicModified());
  EXPECT_FALSE(std::filesystem::exists(projects_ / "demo.db"));
  EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
}

// The whole sequence at the fastest pace: the values of the script are in
// the demo project's tables.
TEST_F(DemoWindows, TheWholeRunTypesTheScriptIntoTheDemoProject) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerAllWith(DialogAnswer::Yes);
  f.SBInsertObiektyAll->click();
  runFor(3'000'000);
  ASSERT_FALSE(running());
  EXPECT_EQ(app_.topicFile.currentFileName, "demo");
  EXPECT_TRUE(std::filesystem::exists(projects_ / "demo.db"));
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().line1, "Koniec procedury pokazowej");

  database::TDM& dm = *app_.dm;
  EXPECT_EQ(dm.Projekty.field("N9").asString(), "KS");
  EXPECT_EQ(dm.Projekty.field("N11").asString(), "tabdemo");
  // The route: the first point and six more 28, 43, 14, 25, 36 and 27 m on.
  EXPECT_EQ(numbers(dm.Trasa, "N8"), (std::vector<double>{0, 28, 71, 85, 110, 146, 173}));
  EXPECT_EQ(numbers(dm.Trasa, "N52"), (std::vector<double>{227.32, 227.67, 228.89, 229.56, 229.76, 229.43, 229.12}));
  const std::vector<double> planned = numbers(dm.Trasa, "N53");
  ASSERT_EQ(planned.size(), 7u);
  EXPECT_EQ((std::vector<double>{planned[2], planned[3], planned[4]}), (std::vector<double>{229.29, 229.86, 230.27}));
  EXPECT_EQ(column(dm.Trasa, "N32"),
            (std::vector<std::string>{"Komora", "Komora", "Komora", "Studnia", "Komora", "Komora", "Komora"}));
  EXPECT_EQ(column(dm.Trasa, "N33")[3], "Kaskadowa");
  // Six segments, ending at the points after the first. The slope sheet
  // shows the first point as well: its first record is that point, the
  // next one the segment that the start level and the first slope go to.
  EXPECT_EQ(numbers(dm.Wykopy, "N8"), (std::vector<double>{28, 71, 85, 110, 146, 173}));
  EXPECT_EQ(column(dm.Wykopy, "N38"), std::vector<std::string>(6, "+PEHD"));
  EXPECT_EQ(column(dm.Wykopy, "N63"), (std::vector<std::string>{"222.76", "", "", "-3.5", "", ""}));
  EXPECT_EQ(column(dm.Wykopy, "N64"), (std::vector<std::string>{"2", "2", "2", "1.5", "0.4", ""}));
  EXPECT_EQ(numbers(dm.Wykopy, "N23"), std::vector<double>(6, 0.2));
  EXPECT_EQ(numbers(dm.Wykopy, "N24"), std::vector<double>(6, 0.3));
  // Boreholes at 38 m and 9 m after the point at 71 m; layers at 5 m and
  // 7 m after the point at 28 m.
  EXPECT_EQ(column(dm.Odwierty, "N36"), (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(numbers(dm.Odwierty, "N8"), (std::vector<double>{38, 80}));
  EXPECT_EQ(column(dm.Odwierty, "N39"), std::vector<std::string>(2, "-1|-2|-3|-4"));
  EXPECT_EQ(column(dm.Warstwy, "N27"), (std::vector<std::string>{"-1", "-6.5"}));
  EXPECT_EQ(numbers(dm.Warstwy, "N8"), (std::vector<double>{5, 35}));
  EXPECT_EQ(column(dm.Warstwy, "N38"), (std::vector<std::string>{"0|5|10|17", "1|11|23|32"}));

  // The objects: the utilities of set A, the fittings of set B and the
  // vectors of step 19 (each element step replaces the elements before).
  // The boreholes and layers share the objects' file without a type.
  db::Dataset& o = dm.Obiekty;
  o.setFiltered(false);
  std::vector<std::pair<double, std::string>> objects;
  for (o.first(); !o.eof(); o.next())
    if (!o.field("N32").asString().empty())
      objects.push_back({std::round(o.field("N8").asFloat() * 100) / 100, o.field("N32").asString()});
  EXPECT_EQ(objects, (std::vector<std::pair<double, std::string>>{{-5, "Wektor"},
                                                                  {3, "Armatura"},
                                                                  {15, "Kan."},
                                                                  {22, "Wod."},
                                                                  {24, "Gaz."},
                                                                  {28, "Wektor"},
                                                                  {43, "Kabel"},
                                                                  {45, "Droga"},
                                                                  {60, "Rów"},
                                                                  {61, "Wektor"},
                                                                  {71, "Wektor"},
                                                                  {76, "Ogrodzenie"},
                                                                  {90, "Trójnik"}}));
  EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
  EXPECT_EQ(app_.state.DemoRunning, 0);
}

// Esc answered "Tak" in the middle of a step: the step ends at the next
// keystroke, what it typed stays, the controls and the list come back.
TEST_F(DemoWindows, AStopInTheMiddleOfAStepLeavesTheProgramUsable) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerNext(DialogAnswer::Yes);  // a new file for the demonstration
  stepButton(f, 6)->click();
  // The route is built quietly first; wait until the material is typed.
  for (int i = 0; i < 100000 && running(); ++i) {
    clock_.Advance(100);
    settle();
    if (app_.state.DemoStep == 1 && app_.dm->Trasa.recordCount() >= 4) break;
  }
  ASSERT_TRUE(running());
  EXPECT_FALSE(forms_.FormMain->SBTrasa->isEnabled());
  ui_.answerNext(DialogAnswer::Yes);
  forms_.FormMain->sheets().commands().CancelCommand();
  EXPECT_EQ(app_.state.DemoStep, 100);
  runFor(1000);
  EXPECT_FALSE(running());
  EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
  EXPECT_EQ(app_.state.DemoRunning, 0);
  EXPECT_FALSE(app_.dm->Trasa.isEditing());
  const int kept = app_.dm->Trasa.recordCount();
  EXPECT_GE(kept, 3);
  EXPECT_LT(kept, 7);
  EXPECT_TRUE(f.isVisible());
  // The program goes on: the file saves and another step runs to its end.
  app_.fileActions.SaveCurrentFile(0);
  EXPECT_EQ(app_.topicFile.topicState, "Aktualny");
  app_.state.DemoStep = 0;
  stepButton(f, 1)->click();
  runFor(200000);
  EXPECT_FALSE(running());
  EXPECT_EQ(numbers(app_.dm->Trasa, "N8"), (std::vector<double>{0, 28, 71, 85, 110, 146, 173}));
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Esc answered "Nie" cancels the new route point being typed (Esc drops
// every pending insert) but not the demonstration: the step ends instead
// of typing the distance into the point before it.
TEST_F(DemoWindows, EscAnsweredNoNeverTypesIntoTheRecordBeforeTheDroppedOne) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerNext(DialogAnswer::Yes);
  stepButton(f, 1)->click();
  for (int i = 0; i < 100000 && running(); ++i) {
    clock_.Advance(100);
    settle();
    if (app_.dm->Trasa.state() == db::DatasetState::Insert && app_.dm->Trasa.recordCount() >= 4) break;
  }
  ASSERT_TRUE(running());
  ui_.answerNext(DialogAnswer::No);
  forms_.FormMain->sheets().commands().CancelCommand();
  runFor(5000);
  EXPECT_FALSE(running());
  const std::vector<double> chainage = numbers(app_.dm->Trasa, "N8");
  const std::vector<double> built{0, 28, 71, 85, 110, 146, 173};
  ASSERT_GE(chainage.size(), 3u);
  ASSERT_LT(chainage.size(), built.size());
  EXPECT_EQ(chainage, std::vector<double>(built.begin(), built.begin() + static_cast<long>(chainage.size())));
  EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// The button of a step pressed on the user's topic: after "Tak" the new
// file is made and that step runs at once, the route it needs built
// first, with no second press.
TEST_F(DemoWindows, AStepPressedOnTheUsersTopicRunsRightAfterTheNewFile) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerNext(DialogAnswer::Yes);
  stepButton(f, 6)->click();
  // Typing starts with no pause: the first new route point is already there.
  EXPECT_TRUE(running());
  EXPECT_EQ(app_.topicFile.currentFileName, "demo");
  EXPECT_EQ(app_.dm->Trasa.state(), db::DatasetState::Insert);
  runFor(300000);
  ASSERT_FALSE(running());
  EXPECT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(numbers(app_.dm->Trasa, "N8"), (std::vector<double>{0, 28, 71, 85, 110, 146, 173}));
  EXPECT_EQ(column(app_.dm->Wykopy, "N38"), std::vector<std::string>(6, "+PEHD"));
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, "Ilustracja:   Opis materiału odcinków");
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
}

// The route step zooms the profile view in and moves it along the route
// while it types; once the step is over the view shows the finished route
// whole, as after an open, so that "Całość" then changes nothing.
TEST_F(DemoWindows, AfterAStepTheProfileViewShowsTheFinishedRouteWhole) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerNext(DialogAnswer::Yes);
  stepButton(f, 1)->click();
  runFor(300000);
  ASSERT_FALSE(running());
  ASSERT_EQ(numbers(app_.dm->Trasa, "N8"), (std::vector<double>{0, 28, 71, 85, 110, 146, 173}));
  views::TFormView& view = *forms_.FormViewProfil;
  ASSERT_TRUE(view.isVisible());
  settle();
  const views::Viewport& vp = view.Panes().viewport();
  const double scale = vp.PixelsPerUnit;
  const long double x = vp.ViewOriginX, y = vp.ViewOriginY;
  view.ZoomAll1->trigger();  // "Całość"
  settle();
  EXPECT_NEAR(vp.PixelsPerUnit, scale, 1e-9 * scale);
  EXPECT_NEAR(static_cast<double>(vp.ViewOriginX), static_cast<double>(x), 1.0);
  EXPECT_NEAR(static_cast<double>(vp.ViewOriginY), static_cast<double>(y), 1.0);
}

// Esc while a step types, wherever the focus is (a sheet's grid holds it
// during the step): one stop question, nothing typed while it waits for
// its answer, and "Tak" ends the step at its next keystroke.
TEST_F(DemoWindows, EscAnywhereDuringAStepAsksOnceAndStopsTheStep) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerNext(DialogAnswer::Yes);
  stepButton(f, 1)->click();
  runFor(20000);
  ASSERT_FALSE(running());
  ui_.clear();
  app_.state.DemoStep = 0;
  struct Case {
    const char* where;
    std::function<QWidget*()> target;
  } cases[] = {
      {"route grid", [this] { return static_cast<QWidget*>(forms_.FormTrasa->ActiveGrid()); }},
      {"profile view", [this] { return static_cast<QWidget*>(forms_.FormViewProfil.get()); }},
      {"main window", [this] { return static_cast<QWidget*>(forms_.FormMain.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ui_.clear();
    stepButton(f, 2)->click();  // the existing terrain, seven levels
    runFor(300);
    ASSERT_TRUE(running());
    const std::vector<double> before = numbers(app_.dm->Trasa, "N52");
    std::vector<double> whileAsked;
    ui_.whileAsking = [&](std::string_view caption) {
      if (caption != "Przerwanie prezentacji!") return;
      for (int i = 0; i < 30; ++i) {
        clock_.Advance(100);
        settle();
      }
      whileAsked = numbers(app_.dm->Trasa, "N52");
    };
    ui_.answerNext(DialogAnswer::Yes);
    QWidget* target = c.target();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Escape);
    ui_.whileAsking = nullptr;
    const auto questions = ui_.questions();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Przerwanie prezentacji!");
    EXPECT_EQ(questions[0].line2, "Czy przerwać wprowadzanie danych?");
    EXPECT_EQ(whileAsked, before);
    EXPECT_EQ(app_.state.DemoStep, 100);
    runFor(3000);
    EXPECT_FALSE(running());
    EXPECT_NE(numbers(app_.dm->Trasa, "N52"),
              (std::vector<double>{227.32, 227.67, 228.89, 229.56, 229.76, 229.43, 229.12}));
    EXPECT_TRUE(forms_.FormMain->SBTrasa->isEnabled());
    EXPECT_EQ(app_.state.DemoRunning, 0);
    app_.state.DemoStep = 0;
  }
  // With no step running Esc in a grid is the grid's again: nothing asked.
  ui_.clear();
  QTest::keyClick(forms_.FormTrasa->ActiveGrid(), Qt::Key_Escape);
  EXPECT_TRUE(ui_.questions().empty());
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Where the list stands when a step ends: clear of the sheet when the
// screen has room beside, below or above it, else where it covers least.
TEST(InstructionFormPlace, TheListStandsClearOfTheSheetWhereTheScreenAllows) {
  const QRect wide(0, 0, 1920, 1080);
  const QRect preferred(564, 54, 792, 498);
  const struct {
    const char* what;
    QRect screen, sheet;
    QPoint expected;
  } cases[] = {
      // The usual place leaves the sheet clear: it stays.
      {"clear already", wide, QRect(0, 700, 400, 300), QPoint(564, 54)},
      // A low sheet leaves room only beside it: to its right.
      {"right", wide, QRect(292, 388, 800, 329), QPoint(1092, 54)},
      // A sheet high on the screen: below it.
      {"below", wide, QRect(100, 60, 600, 200), QPoint(564, 260)},
      // A sheet at the right edge: to its left, kept on the screen.
      {"left", wide, QRect(1000, 300, 900, 600), QPoint(208, 54)},
      // No room anywhere on a small screen: above the sheet, at the
      // screen's top, covering 198 of its rows rather than 252 or 328.
      {"least", QRect(0, 0, 800, 800), QRect(0, 300, 800, 330), QPoint(4, 0)},
  };
  for (const auto& c : cases) {
    const QRect at = c.what == std::string("least") ? QRect(4, 54, 792, 498) : preferred;
    EXPECT_EQ(shell::PlaceClearOf(at, c.sheet, QRect(), c.screen, QRect()), c.expected) << c.what;
  }
}

// The list never covers the main window's bar, though a place over it would
// cover less of the sheet: on a 1600 x 1000 screen under a bar of 79 rows,
// a sheet from row 420 leaves no place clear; above it, pulled up to the
// screen's top, the list would cover 78 of its rows, but also the bar; below
// the bar it covers 157 rows, as at its usual place, which wins the tie.
// The small screen's "least" place above likewise goes below the bar.
TEST(InstructionFormPlace, TheListNeverCoversTheMainBar) {
  const struct {
    const char* what;
    QRect screen, preferred, sheet, bar;
    QPoint expected;
  } cases[] = {
      {"1600 x 1000", QRect(0, 0, 1600, 1000), QRect(404, 79, 792, 498), QRect(0, 420, 1600, 500),
       QRect(0, 0, 1600, 79), QPoint(404, 79)},
      {"least", QRect(0, 0, 800, 800), QRect(4, 54, 792, 498), QRect(0, 300, 800, 330), QRect(0, 0, 800, 54),
       QPoint(4, 54)},
      // A bar narrower than the screen: a place beside it is still free.
      {"beside the bar", QRect(0, 0, 1920, 1080), QRect(564, 54, 792, 498), QRect(292, 388, 800, 329),
       QRect(0, 0, 800, 54), QPoint(1092, 54)},
  };
  for (const auto& c : cases) {
    const QPoint at = shell::PlaceClearOf(c.preferred, c.sheet, QRect(), c.screen, c.bar);
    EXPECT_EQ(at, c.expected) << c.what;
    EXPECT_FALSE(QRect(at, c.preferred.size()).intersects(c.bar)) << c.what;
  }
}

// Where no place leaves the whole sheet clear, the list still keeps the
// typed cells in sight, or covers the fewest of them.
TEST(InstructionFormPlace, TheListKeepsTheTypedCellsInSightWhereTheSheetCannotBe) {
  const struct {
    const char* what;
    QRect screen, preferred, sheet, typed;
    QPoint expected;
  } cases[] = {
      // A 1600 x 1200 screen, the route sheet expanded to its bottom, seven
      // typed rows at its top. Beside the sheet the list would cover its
      // right columns (x from 808: "Zał.", "Az.", "X", "Y"); at the screen's
      // bottom (1200 - 498 = 702) it covers only rows without records.
      {"typed rows clear", QRect(0, 0, 1600, 1200), QRect(404, 75, 792, 498), QRect(400, 76, 800, 1099),
       QRect(402, 160, 796, 147), QPoint(404, 702)},
      // 800 x 600: every place covers typed cells; pulled up from below the
      // sheet to the screen's bottom (y 102) it covers 298 of their 300
      // rows, every other place all 300.
      {"fewest typed", QRect(0, 0, 800, 600), QRect(4, 54, 792, 498), QRect(0, 55, 800, 520),
       QRect(2, 100, 796, 300), QPoint(4, 102)},
      // Room beside the sheet still comes first.
      {"sheet clear", QRect(0, 0, 1920, 1080), QRect(564, 54, 792, 498), QRect(292, 388, 800, 329),
       QRect(294, 420, 796, 84), QPoint(1092, 54)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::PlaceClearOf(c.preferred, c.sheet, c.typed, c.screen, QRect()), c.expected) << c.what;
}

// After a step the list comes back beside what the step typed, never over
// the main window's bar. On the test's 800 x 800 screen the bar takes rows 0
// to 57 and the seven typed rows stand from 506 to 652: no place of the
// list's 498 rows leaves both clear (above the rows it would cover the bar,
// below them it would leave the screen), so it stands just below the bar
// and covers the fewest typed rows, the first three (to 567), leaving the
// other four in sight.
TEST_F(DemoWindows, TheListShownAfterAStepLeavesTheBarFreeAndTheTypedRowsInSightWhereItCan) {
  shell::TFormEdytor& f = instructionForm();
  ui_.answerNext(DialogAnswer::Yes);
  stepButton(f, 1)->click();
  runFor(20000);
  ASSERT_FALSE(running());
  ASSERT_TRUE(f.isVisible());
  ASSERT_TRUE(forms_.FormTrasa->isVisible());
  ui::DataGrid* grid = forms_.FormTrasa->ActiveGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->model()->rowCount(), 7);
  const QRect list = f.frameGeometry();
  const QRect main = forms_.FormMain->frameGeometry();
  const QRect bar(main.left(), main.top(), main.width(), app_.form.BarHeight - 1);
  EXPECT_FALSE(list.intersects(bar));
  for (int row = 0; row < 7; ++row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    const QRect rowOnScreen(grid->viewport()->mapToGlobal(QPoint(0, cell.top())), QSize(grid->viewport()->width(), cell.height()));
    ASSERT_FALSE(rowOnScreen.isEmpty()) << row;
    EXPECT_EQ(list.intersects(rowOnScreen), row < 3) << "row " << row;
  }
  // Inside the screen still.
  EXPECT_TRUE(f.screen()->availableGeometry().contains(list));
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// A run after an earlier one, in a new file made over the topic it typed:
// the windows that the new topic and the step bring up take the activation
// from the route sheet in turn. Losing it after the first new point was
// appended dropped that point (the run ended at once), and the Down key of
// the next point, no longer seen as coming from the route sheet, put that
// point inside the route instead of after its end. A user who takes a
// while over each question (the program's timers run meanwhile) gets the
// same route. The earlier step asks for the new file only on the user's
// topic; every scripted answer is used, so none goes to a later question.
TEST_F(DemoWindows, AFullRunAfterAnEarlierStepBuildsTheWholeRoute) {
  app_.dmc->settings().setInteger(database::cfg::DemoSpeed, 5);
  app_.dmc->settings().post();
  shell::TFormEdytor& f = instructionForm();
  for (const bool slowAnswers : {false, true}) {
    SCOPED_TRACE(slowAnswers ? "each question answered after 8 s, over the demo file" : "answered at once");
    ui_.whileAsking = nullptr;
    app_.state.DemoStep = 0;
    if (!slowAnswers) ui_.answerNext(DialogAnswer::Yes);  // a new file in place of the user's topic
    stepButton(f, 6)->click();
    runFor(300000);
    ASSERT_FALSE(running());
    ASSERT_EQ(ui_.unusedAnswers(), 0u);
    app_.topicChanges.MarkTopicModified(true);
    ui_.clear();
    ui_.answerNext(DialogAnswer::Yes);  // "Włączono procedurę pokazu szkoleniowego."
    ui_.answerNext(DialogAnswer::No);   // the changes of the topic are not kept
    ui_.answerNext(DialogAnswer::Yes);  // the route
    ui_.answerNext(DialogAnswer::No);   // the run ends before the terrain
    if (slowAnswers) {
      // Longer than the hint's period: every timer of the window that is due
      // in that time fires while the question waits.
      ui_.whileAsking = [this](std::string_view) {
        for (int i = 0; i < 80; ++i) {
          clock_.Advance(100);
          settle();
        }
      };
    }
    f.SBInsertObiektyAll->click();
    runFor(300000);
    ui_.whileAsking = nullptr;
    ASSERT_FALSE(running());
    EXPECT_EQ(numbers(app_.dm->Trasa, "N8"), (std::vector<double>{0, 28, 71, 85, 110, 146, 173}));
    EXPECT_EQ(ui_.questions().size(), 4u);
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
  }
}

}  // namespace
}  // namespace main_form_test
