/*
 * Checks the start-up windows on a real Qt application: the splash and its progress strip, the
 * data modules and forms created under it, the main window coming to the front, and the message
 * box for a missing table folder. The creation call fills the application with modules, moves the
 * splash strip on as it goes and leaves the forms, with a trace of the order, in a struct the test
 * owns. The box test drives a blocking call from a timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "shell/application.h"
#include "shell/program_names.h"
#include "shell/ui/startup_windows.h"
#include "screen_shot.h"
#include "support/guarded_application.h"

using namespace shell;

namespace {

TEST(StartupWindows, DataModulesAndFormsAreCreatedInOrderUnderTheSplash) {
  support::TestApplication();
  database::ScopedDecimalSeparator keep(database::DecimalSeparatorChar());
  // Destruction runs backwards through these declarations: the forms go first, then the splash,
  // and last the application they were created with.
  Application app;
  TFormLoad splash;
  // Emptied so that the text checked further down can only come from the creation call.
  splash.Label2->clear();
  splash.show();
  StartupForms forms;
  CreateDataModulesAndForms(app, splash, forms);

  // Fourteen modules and forms with a step before each one and a last step after them, which makes
  // the 15 steps counted below. Adding a form changes both this list and the strip's length.
  const std::vector<std::string> expected = {
      "step", "TDM",         "step", "TDMT",          "step",  // LabelBar's step
      "TDMC", "step",        "TDP",  "step",          "TFormMain",
      "step", "TFormSiec",   "step", "TFormTrasa",    "step",  "TFormOdcinki", "step",
      "TFormObiekty",        "step", "TFormGeologia", "step",  "FormViewPlan", "step",
      "FormViewProfil",      "step", "TFormMenu",     "step",  "TFormGDR",     "step"};
  EXPECT_EQ(forms.creationTrace, expected);

  // 15 steps of 11 columns each, in the strip colour.
  EXPECT_EQ(splash.progressColumn(), 165);
  // The painted columns run from 0 to 164, so 165 is the first one still bare. The strip is three
  // pixels high, and the probes touch a different row each time.
  EXPECT_EQ(splash.PBox->PixelAt(0, 0), SplashStepColour());
  EXPECT_EQ(splash.PBox->PixelAt(164, 2), SplashStepColour());
  EXPECT_NE(splash.PBox->PixelAt(165, 1), SplashStepColour());

  EXPECT_TRUE(app.dm && app.dmt && app.dmc && app.dp);
  // The route updates report to the route-change report.
  ASSERT_TRUE(forms.RouteChangeReport);
  // Compares addresses: the plug must point at the very report held by the forms struct, not at
  // another one.
  EXPECT_EQ(forms.FormMain->form().FormsPlug().routeChangeReport, &forms.RouteChangeReport->Report());
  // The route form's keys are hooked into its grids.
  ASSERT_TRUE(forms.RouteKeys);
  EXPECT_TRUE(forms.FormTrasa->RouteKeys);
  // These two start hidden, so finding them not hidden shows that the start-up revealed them.
  EXPECT_FALSE(splash.Bevel1->isHidden());
  EXPECT_FALSE(splash.LabelBar->isHidden());
  EXPECT_EQ(splash.Label2->text().toStdString(), ProgramName() + " 7");
  EXPECT_EQ(splash.LabelWersja->text(), QStringLiteral("{7.33b}"));

  // Every form exists, hidden, under its name; the main window carries the title.
  const std::vector<std::pair<QWidget*, const char*>> named = {
      {forms.FormMain.get(), "FormMain"},         {forms.FormSiec.get(), "FormSiec"},
      {forms.FormTrasa.get(), "FormTrasa"},       {forms.FormOdcinki.get(), "FormOdcinki"},
      {forms.FormObiekty.get(), "FormObiekty"},   {forms.FormGeologia.get(), "FormGeologia"},
      {forms.FormViewPlan.get(), "FormViewPlan"}, {forms.FormViewProfil.get(), "FormViewProfil"},
      {forms.FormMenu.get(), "FormMenu"},         {forms.FormGDR.get(), "FormGDR"}};
  for (const auto& [widget, name] : named) {
    SCOPED_TRACE(name);
    // A missing form ends the test here, because the next lines use the pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), QLatin1String(name));
    EXPECT_FALSE(widget->isVisible());
  }
  EXPECT_EQ(forms.FormMain->windowTitle().toStdString(), ProgramTitle());
}

TEST(StartupWindows, MainWindowComesToTheFront) {
  support::TestApplication();
  Application app;
  TFormMain window(app);
  window.showMinimized();
  window.BringToFront();
  EXPECT_TRUE(window.isVisible());
  // Qt counts a minimized window as visible, so this check, not the one before it, proves that the
  // window was restored.
  EXPECT_FALSE(window.isMinimized());
}

// Each step is 11 columns and the strip 217 wide, so the 20th step, columns 209 to 219, already
// crosses the edge. The counter runs on to 275 while the last real column, 216, keeps the step
// colour.
TEST(StartupWindows, SplashStripStopsAtItsEdge) {
  support::TestApplication();
  TFormLoad splash;
  for (int i = 0; i < 25; ++i) splash.DrawSplashProgress(SplashStepColour());  // 275 columns
  EXPECT_EQ(splash.progressColumn(), 275);
  EXPECT_EQ(splash.PBox->PixelAt(216, 0), SplashStepColour());
}

TEST(StartupWindows, SplashLooksAsDefinedAndFreesItselfWhenClosed) {
  support::TestApplication();
  // The guarded pointer turns null when the splash is destroyed, which lets the end of the test
  // see that closing it was enough; nothing here deletes it.
  QPointer<TFormLoad> splash = TFormLoad::CreateForStartup();
  EXPECT_EQ(splash->size(), QSize(632, 169));
  EXPECT_EQ(splash->Panel1->geometry(), QRect(0, 0, 632, 169));
  EXPECT_EQ(splash->PBox->geometry(), QRect(242, 138, 217, 3));
  EXPECT_EQ(splash->Label6->text(), QStringLiteral("Parametryczny Edytor"));
  EXPECT_EQ(splash->Label7->text(), QStringLiteral("Sieci Sanitarnych"));
  EXPECT_EQ(splash->Label3->text(), QStringLiteral("z generatorem CAD"));
  EXPECT_EQ(splash->LabelBar->text(), QStringLiteral("Trwa uruchamianie programu ..."));
  // Hidden until the start-up shows them.
  for (QWidget* w : std::initializer_list<QWidget*>{splash->Label1, splash->Label2, splash->LabelWersja,
                                                    splash->Bevel1, splash->LabelBar})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // The name gets " 7" added to it, while the version text is shown as given.
  splash->FillSplashTexts(QStringLiteral("Profile sieci"), QStringLiteral("{7.33b}"));
  EXPECT_EQ(splash->Label2->text(), QStringLiteral("Profile sieci 7"));
  EXPECT_EQ(splash->Label2->palette().color(QPalette::WindowText), QColor(0, 128, 128));
  EXPECT_EQ(splash->LabelWersja->text(), QStringLiteral("{7.33b}"));
  splash->show();
  splash->close();
  // Closing only schedules the deletion. No event loop runs here, so the pending delete has to be
  // delivered by hand before the pointer can be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
}

// A program folder without "FORMAT": the program's start-up box says so,
// wide enough for its whole caption in its title bar beside the bar's icon
// and buttons (some 100 px), though its own line is shorter.
TEST(StartupWindows, TheBoxOfAMissingTableFolderIsWideEnoughForItsCaption) {
  support::TestApplication();
  QTemporaryDir program;
  const std::unique_ptr<StartupMessages> boxes = MakeStartupMessageBoxes();
  struct Seen {
    QString caption, text;
    int width = 0;
  } seen;
  // Pictures are taken only when this variable is set and the platform is xcb; otherwise the test
  // just measures.
  const char* shots = std::getenv("PROFILE_PRINT_SHOTS");
  // Noted and closed as soon as it shows.
  QTimer watch;
  // The check below does not return until its box is closed, so the box has to be handled from a
  // timer that fires inside that call.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      // The frame's width is taken, not the content's, because the caption is drawn in the title
      // bar.
      seen = {box->windowTitle(), box->text(), box->frameGeometry().width()};
      if (shots && QGuiApplication::platformName() == QStringLiteral("xcb"))
        EXPECT_TRUE(main_form_test::ShotOfTheScreen(shots, "startup-box"));
      // Closing the box lets the blocked check return; without this the test would hang.
      box->accept();
    }
  });
  // Started before the check, as nothing after that call runs while the box is open.
  watch.start(20);
  std::string data;
  EXPECT_FALSE(CheckDataFolder(program.path().toStdString(), data, *boxes));
  // The record starts empty, so a matching caption also proves that the timer met the box; the
  // width would mean nothing otherwise.
  ASSERT_EQ(seen.caption.toStdString(), "Sprawdź lokalizację programu.");
  EXPECT_EQ(seen.text.toStdString(), "Brak folderu bazy danych.");
  const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(seen.caption);
  EXPECT_GE(seen.width, caption + 100) << "a caption " << caption << " px wide";
}

}  // namespace
