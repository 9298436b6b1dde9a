// The plan and profile windows in the running program: they open from the
// main window's buttons and F9/F10 on the current project, show what the
// generator drew, move and zoom with the keys and the mouse, store and
// regenerate on a changed setting (or only mark themselves pending while
// hidden), dock the generator panel and print a page to a PDF file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>

#include <QApplication>
#include <QFile>
#include <QMargins>
#include <QMoveEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/tables_config.h"
#include "forms/ui/descriptions_list_form.h"
#include "forms/ui/segments_form.h"
#include "platform/text/codepage.h"
#include "main_window_fixture.h"
#include "text_layout_check.h"
#include "output/ui/generator_form.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/planting_copy.h"
#include "support/project_file_recorders.h"
#include "views/ui/preview_image.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "support/test_dirs.h"

namespace main_form_test {
namespace {

class PreviewWindows : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    main_ = window_.get();
    forms_.FormMain = std::move(window_);
    forms_.FormViewPlan = shell::CreatePreviewWindow(*app_, *main_, output::kPlanViewKind);
    forms_.FormViewProfil = shell::CreatePreviewWindow(*app_, *main_, output::kProfileViewKind);
    forms_.FormGDR = shell::CreateGeneratorForm(*app_, forms_);
    shell::LinkPreviewWindows(*app_, forms_);
    plan = forms_.FormViewPlan.get();
    profile = forms_.FormViewProfil.get();
    // A generator that draws one red diagonal over a 400 x 200 sheet and
    // counts its runs.
    forms_.Previews->GenerateProfile = [this](views::TFormView& v) {
      ++profileRuns;
      drawDiagonal(v);
    };
    forms_.Previews->GeneratePlan = [this](views::TFormView& v, std::optional<std::int32_t>) {
      ++planRuns;
      drawRoute(v, static_cast<int>(app_->dm->Projekty.field("N0").asInteger()),
                static_cast<int>(app_->dm->Profile.field("N4").asInteger()));
    };
    beforeShow();
    main_->show();
    beforeFirstTick();
    clock_.Advance(100);
    settle();
    ASSERT_TRUE(app_->dm->Projekty.isOpen());
    ASSERT_FALSE(app_->dm->Projekty.isEmpty());
  }
  // The windows are made, the main window is still to show.
  virtual void beforeShow() {}
  // CONFIG.DB is open, the start-up settings are still to come.
  virtual void beforeFirstTick() {}
  void TearDown() override {
    shell::UnlinkPreviewWindows(*app_, forms_);
    forms_.FormGDR.reset();
    forms_.FormViewPlan.reset();
    forms_.FormViewProfil.reset();
    forms_.Previews.reset();
    forms_.FormMain.reset();
    MainWindowFolder::TearDown();
  }

  static void drawDiagonal(views::TFormView& v) {
    output::PreviewStore& store = v.Store();
    store.EnsureProfiles(0, 1);
    store.EnsureLayers(0, 1, 28);
    store.ClearLayers(0, -1);
    output::EntycjaLinia line;
    line.colour = 1;  // red
    line.width = 2;
    line.x2 = 400;
    line.y2 = 200;
    store.append(0, 1, 5, line);
    store.SetProfileExtents(0, 1, 0, 0, 400, 200, 1, 0, 0, 0, 0);
  }

  // The plan's route of the current profile: one red pipe run of 400 by
  // 200 metres in the project's row.
  static void drawRoute(views::TFormView& v, int project, int slot) {
    output::PreviewStore& store = v.Store();
    store.EnsureDrawings(static_cast<unsigned>(project));
    store.EnsureProfiles(project, slot);
    store.EnsureLayers(project, slot, 28);
    store.ClearLayers(project, -1);
    output::EntycjaTr run;
    run.colour = 1;
    run.width = 2;
    run.points[1].X = 400;
    run.points[1].Y = 200;
    store.append(project, slot, 8, run);
    store.SetProfileExtents(project, slot, 0, 0, 400, 200, 1, 0, 0, 0, 0);
  }

  // Lets the events run and the windows' deferred repaints render.
  void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    for (views::TFormView* v : {plan, profile})
      if (v && v->TimerRefresh->isActive()) v->Panes().TimerRefreshTick();
  }

  void activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
  }

  static int redPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++n;
      }
    return n;
  }

  views::Viewport& viewport(views::TFormView* v) { return v->Panes().viewport(); }

  // The option word the current project's drawing-configuration row keeps.
  std::optional<std::int64_t> storedOptionWord(int row) {
    db::Dataset& rows = app_->dm->CfgDwgAll;
    const std::int64_t project = app_->dm->Projekty.field("N0").asInteger();
    for (rows.first(); !rows.eof(); rows.next())
      if (rows.field("N0").asInteger() == project && rows.field("N1").asInteger() == row)
        return rows.field("N7").asInteger();
    return std::nullopt;
  }

  // What a PDF file says of its pages: the page objects it holds and the
  // first page's media box in points.
  struct PdfPages {
    bool isPdf = false;
    int pages = 0;
    double width = 0, height = 0;
  };
  static PdfPages readPdf(const QString& file) {
    QFile f(file);
    PdfPages r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QString text = QString::fromLatin1(f.readAll());
    r.isPdf = text.startsWith(QStringLiteral("%PDF-"));
    r.pages = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]")).match(text);
    if (m.hasMatch()) {
      r.width = m.captured(1).toDouble();
      r.height = m.captured(2).toDouble();
    }
    return r;
  }

  // The profile view's print panel with "Plik PDF" chosen as the user
  // chooses it.
  views::PrintPanel& printingToPdf() {
    main_->SBProfil->click();
    settle();
    profile->SBDrukuj->click();
    views::PrintPanel& print = profile->Printing();
    const int pdf = print.CmBoxPrinter->findText(QString::fromUtf8("Plik PDF"));
    EXPECT_GE(pdf, 0);
    print.CmBoxPrinter->setCurrentIndex(pdf);
    emit print.CmBoxPrinter->activated(pdf);
    return print;
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  shell::StartupForms forms_;
  shell::TFormMain* main_ = nullptr;
  views::TFormView* plan = nullptr;
  views::TFormView* profile = nullptr;
  int profileRuns = 0;
  int planRuns = 0;
};

TEST_F(PreviewWindows, ProfileOpensFromItsButtonAndF10ShowingTheGeneratedDrawing) {
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  EXPECT_TRUE(profile->PanelAll->isVisible());
  // The caption of the kind, or the main window's sheet caption built on it.
  EXPECT_TRUE(profile->windowTitle().startsWith(QStringLiteral("PROFI")));
  EXPECT_TRUE(main_->SBProfil->isChecked());
  EXPECT_EQ(main_->SBProfil->toolTip(), QString::fromUtf8("Zamknięcie podglądu Profilu podłużnego"));
  // The first show draws the pending profile once and shows it.
  EXPECT_EQ(profileRuns, 1);
  EXPECT_GT(redPixels(profile->PB01->grab().toImage()), 50);
  EXPECT_EQ(app_->form.SheetType, 10);

  // F10 from the main window closes it; the button and its hint follow.
  activate(main_);
  QTest::keyClick(main_, Qt::Key_F10);
  settle();
  EXPECT_FALSE(profile->isVisible());
  EXPECT_FALSE(main_->SBProfil->isChecked());
  EXPECT_EQ(main_->SBProfil->toolTip(), QString::fromUtf8("Podgląd Profilu podłużnego"));

  // F9 opens the plan.
  QTest::keyClick(main_, Qt::Key_F9);
  settle();
  ASSERT_TRUE(plan->isVisible());
  EXPECT_TRUE(plan->windowTitle().startsWith(QStringLiteral("PLAN")));
  EXPECT_TRUE(main_->SBPlan->isChecked());
  EXPECT_EQ(planRuns, 1);
  EXPECT_GT(redPixels(plan->PB01->grab().toImage()), 50);
}

// The profile pane shapes each text once and draws it from then on: what
// it shows is, to the byte, the picture of a painter that shapes each text
// as it draws it, at the first zoom, zoomed in, back, and at a zoom not
// shown before.
TEST_F(PreviewWindows, TheProfilePaneShowsItsTextsAsAPainterShapingEachTextDrawsThem) {
  forms_.Previews->GenerateProfile = [this](views::TFormView& v) {
    ++profileRuns;
    drawDiagonal(v);
    struct Case {
      const char* text;
      float rotation;
      int justification;
    };
    const Case cases[] = {{"100.50", 0, 0},   {"100.50", 90, 0},           {"S12", 0, 1},
                          {"Łódź Ęą", 30, 2}, {"\u00A4200 PVC", 180, 0}, {"L = 250.00m", -45, 5}};
    int i = 0;
    for (const Case& c : cases) {
      output::Entycja5 t;
      t.kind = 7, t.colour = 5, t.height = 6, t.second = 0.8f, t.rotation = c.rotation;
      t.justification = static_cast<std::uint8_t>(c.justification);
      t.x1 = 40 + (i % 3) * 120, t.y1 = 170 - (i / 3) * 90;
      t.x2 = t.x1 + 60, t.y2 = t.y1;
      t.text = c.text;
      v.Store().append(0, 1, 6, t);
      ++i;
    }
  };
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  const auto shapedEachTime = [this] {
    QImage img(profile->PB01->Picture().size(), QImage::Format_RGB32);
    views::RenderPreviewImage(img, profile->Store(), viewport(profile), profile->Panes().Settings());
    return img;
  };
  const auto differing = [](const QImage& a, const QImage& b) {
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  };
  const QImage first = profile->PB01->Picture();
  const QImage expected = shapedEachTime();
  EXPECT_EQ(first, expected) << differing(first, expected) << " pixels differ";
  // Texts are there to compare: blue pixels beside the red line.
  int blue = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) blue += first.pixelColor(x, y).blue() > 150 && first.pixelColor(x, y).red() < 100;
  EXPECT_GT(blue, 40);
  activate(profile);
  for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_PageDown}) {
    SCOPED_TRACE(key == Qt::Key_PageUp ? "PgUp" : "PgDn");
    QTest::keyClick(profile, key);
    settle();
    const QImage shown = profile->PB01->Picture(), drawn = shapedEachTime();
    EXPECT_EQ(shown, drawn) << differing(shown, drawn) << " pixels differ";
  }
}

TEST_F(PreviewWindows, RegenerationsWhileHiddenDrawOnceAtTheNextShow) {
  main_->SBProfil->click();
  settle();
  ASSERT_EQ(profileRuns, 1);
  profile->close();
  settle();
  for (int i = 0; i < 3; ++i) app_->views.RegenerateProfileView(0, 0, 0);
  EXPECT_EQ(profileRuns, 1);
  EXPECT_EQ(profile->RegenerationPending, 1);
  main_->SBProfil->click();
  settle();
  EXPECT_EQ(profileRuns, 2);
  EXPECT_EQ(profile->RegenerationPending, 0);
  // A show with nothing pending draws the store as it was left.
  const long double origin = viewport(profile).ViewOriginX;
  profile->close();
  main_->SBProfil->click();
  settle();
  EXPECT_EQ(profileRuns, 2);
  EXPECT_EQ(viewport(profile).ViewOriginX, origin);
  // Held by the main window (a bulk edit): pending, nothing drawn.
  app_->state.ViewRegenerationHeld = 1;
  app_->views.RegenerateProfileView(0, 0, 0);
  EXPECT_EQ(profileRuns, 2);
  EXPECT_EQ(profile->RegenerationPending, 1);
  app_->state.ViewRegenerationHeld = 0;
}

// What the last run left in CONFIG.DB: the views' font ("Txt5"), the plan's
// and the profile's window colours ("W8", "W9") and the segments sheet's
// three decimals ("P8").
class PreviewWindowsOfANewRun : public PreviewWindows {
 protected:
  void beforeFirstTick() override {
    // A face the views offer other than the one they start with.
    for (int i = plan->CmBoxFont->count() - 1; i >= 0 && face.isEmpty(); --i)
      if (plan->CmBoxFont->itemText(i) != plan->CmBoxFont->currentText()) face = plan->CmBoxFont->itemText(i);
    database::ConfigSettings& s = app_->dmc->settings();
    s.setText(database::cfg::ViewFontName, face.toStdString());
    s.setInteger(database::cfg::PlanPaintMode, 2);
    s.setInteger(database::cfg::ProfilePaintMode, 1);
    s.setInteger(database::cfg::SegmentLevelsThreeDecimals, 1);
    s.post();
  }
  QString face;
};

TEST_F(PreviewWindowsOfANewRun, TheViewsAndTheLevelPrecisionStartAsTheLastRunLeftThem) {
  ASSERT_FALSE(face.isEmpty());
  for (views::TFormView* v : {plan, profile}) EXPECT_EQ(v->CmBoxFont->currentText(), face);
  EXPECT_EQ(plan->RGPaint->itemIndex(), 2);
  EXPECT_EQ(profile->RGPaint->itemIndex(), 1);
  EXPECT_EQ(app_->form.ElevationDecimals, 3);
  EXPECT_EQ(app_->form.ElevationScale, 100000);
  // Nothing was stored over them.
  database::ConfigSettings& s = app_->dmc->settings();
  EXPECT_EQ(s.text(database::cfg::ViewFontName), face.toStdString());
  EXPECT_EQ(s.integerOr(database::cfg::PlanPaintMode, -1), 2);
  EXPECT_EQ(s.integerOr(database::cfg::ProfilePaintMode, -1), 1);
  // The plan's panes are black; the segments sheet shows three decimals.
  main_->SBPlan->click();
  settle();
  EXPECT_EQ(plan->PB01->grab().toImage().pixelColor(2, 2), QColor(Qt::black));
  auto segments = shell::CreateSegmentsForm(*app_, *main_);
  main_->sheets().RegisterSheet(shell::sheet::Segments, segments.get());
  main_->SBOdcinki->click();
  settle();
  ASSERT_TRUE(segments->isVisible());
  EXPECT_TRUE(segments->RGDec3->isChecked());
  segments->close();
  main_->sheets().RegisterSheet(shell::sheet::Segments, nullptr);
}

// After a topic is opened, or a new one made (as the demonstration makes
// its own), the profile view shows its drawing whole, as "Całość" does,
// whatever the scale the view had before: shown during the open, and shown
// only after it. "Całość" over the 400 x 200 diagonal fits
// it to the main pane's width or to the whole pane's height, whichever is
// smaller, its centre at the main pane's centre.
TEST_F(PreviewWindows, AViewShownAfterAnOpenShowsTheOpenedDrawingWhole) {
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  const std::string file = (data_ / "PROJEKTY" / "widok.db").string();
  save_.answers.push_back(file);
  app_->fileActions.SaveProjectFileAs(0);
  ASSERT_TRUE(std::filesystem::exists(file));
  views::Viewport& vp = viewport(profile);
  const auto expectWhole = [&](const char* when) {
    const long double w1 = vp.PanelView1.width, h = vp.PanelView.height, h1 = vp.PanelView1.height;
    ASSERT_GT(w1, 0) << when;
    EXPECT_NEAR(vp.PixelsPerUnit, static_cast<double>(std::min(w1 / 400, h / 200)), 1e-9) << when;
    EXPECT_NEAR(static_cast<double>(vp.ViewOriginX + vp.DrawingWidthPx / 2), static_cast<double>(w1 / 2), 1.0)
        << when;
    EXPECT_NEAR(static_cast<double>(vp.ViewOriginY + vp.DrawingHeightPx / 2), static_cast<double>(h1 / 2), 1.0)
        << when;
  };
  enum class Change { OpenWhileShown, OpenWhileHidden, NewTopic };
  for (Change change : {Change::OpenWhileShown, Change::OpenWhileHidden, Change::NewTopic}) {
    // The drawing made small (three steps out) and moved.
    for (int i = 0; i < 3; ++i) profile->Panes().Zoom(1);
    profile->Panes().Pan(1, 1, 1);
    settle();
    if (change == Change::OpenWhileHidden) profile->close();
    if (change == Change::NewTopic) {
      app_->fileActions.NewProjectFile();
    } else {
      open_.answers.push_back(file);
      app_->fileActions.OpenProjectFile("");
    }
    settle();
    // A new topic closes the views with the sheets.
    if (!profile->isVisible()) {
      main_->SBProfil->click();
      settle();
    }
    ASSERT_TRUE(profile->isVisible());
    expectWhole(change == Change::OpenWhileShown    ? "shown during the open"
                : change == Change::OpenWhileHidden ? "shown after the open"
                                                    : "a new topic");
  }
}

TEST_F(PreviewWindows, ArrowsPanAndPageKeysZoomTheView) {
  main_->SBProfil->click();
  settle();
  activate(profile);
  views::Viewport& vp = viewport(profile);
  const long double x0 = vp.ViewOriginX;
  const long double y0 = vp.ViewOriginY;
  QTest::keyClick(profile, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(static_cast<double>(vp.ViewOriginX), static_cast<double>(x0 + 100));
  QTest::keyClick(profile, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(static_cast<double>(vp.ViewOriginY), static_cast<double>(y0 + 100));
  QTest::keyClick(profile, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(static_cast<double>(vp.ViewOriginX), static_cast<double>(x0 + 80));

  // PgUp shows the drawing 1 / 0.7 times as large about the pane's centre.
  const double scale = vp.PixelsPerUnit;
  QTest::keyClick(profile, Qt::Key_PageUp);
  EXPECT_NEAR(vp.PixelsPerUnit, scale / 0.7, scale * 1e-9);
  QTest::keyClick(profile, Qt::Key_PageDown);
  EXPECT_NEAR(vp.PixelsPerUnit, scale / 0.7 / 1.42, scale * 1e-9);

  // Home puts the drawing's left edge at the pane's left edge.
  QTest::keyClick(profile, Qt::Key_Home);
  EXPECT_NEAR(static_cast<double>(vp.ViewOriginX), 0.0, 1e-6);

  // The picture follows: after a zoom in the red line is wider.
  QTest::keyClick(profile, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier);
  settle();
  const int before = redPixels(profile->PB01->Picture());
  QTest::keyClick(profile, Qt::Key_PageDown);
  settle();
  EXPECT_LT(redPixels(profile->PB01->Picture()), before);
}

// The pointer passing over the profile while the main window is the active
// window brings the profile up with the focus, so that its keys act there
// at once; with the editor off and "Pomiar" unchecked the focus rests on
// the window colour group. Another view that is active keeps the keys.
TEST_F(PreviewWindows, ThePointerOverTheProfileTakesTheKeysFromTheMainWindow) {
  main_->SBProfil->click();
  main_->SBPlan->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  ASSERT_TRUE(plan->isVisible());
  ASSERT_FALSE(profile->SBEdytor->isChecked());
  ASSERT_FALSE(profile->CBPomiar->isChecked());
  views::Viewport& vp = viewport(profile);

  activate(plan);
  QTest::mouseMove(profile->PB01, QPoint(50, 40));
  settle();
  EXPECT_EQ(QApplication::activeWindow(), plan) << "only the main window gives the keys away";

  activate(main_);
  ASSERT_EQ(QApplication::activeWindow(), main_);
  QTest::mouseMove(profile->PB01, QPoint(60, 40));
  settle();
  EXPECT_EQ(QApplication::activeWindow(), profile);
  EXPECT_EQ(QApplication::focusWidget(), profile->RGPaint);
  const double scale = vp.PixelsPerUnit;
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : main_;
  QTest::keyClick(keys, Qt::Key_PageUp);
  EXPECT_NEAR(vp.PixelsPerUnit, scale / 0.7, scale * 1e-9);

  // With "Pomiar" checked the move measures and leaves the focus where it is.
  ASSERT_TRUE(profile->CBZoom->isVisible());
  profile->CBZoom->setFocus();
  profile->CBPomiar->setChecked(true);
  QTest::mouseMove(profile->PB01, QPoint(70, 45));
  settle();
  EXPECT_EQ(QApplication::focusWidget(), profile->CBZoom);
  profile->CBPomiar->setChecked(false);
  QTest::mouseMove(profile->PB01, QPoint(80, 45));
  settle();
  EXPECT_EQ(QApplication::focusWidget(), profile->RGPaint);
}

TEST_F(PreviewWindows, TheWheelZoomsAboutThePointerAndDraggingMovesTheDrawing) {
  main_->SBProfil->click();
  settle();
  views::Viewport& vp = viewport(profile);
  const QPoint at(40, 30);
  const long double x0 = vp.ViewOriginX;
  QTest::mouseMove(profile->PB01, at);
  QWheelEvent up(QPointF(at), QPointF(profile->PB01->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(profile->PB01, &up);
  // Factor 0.9 about x = 40: the origin moves away from the pointer.
  EXPECT_NEAR(static_cast<double>(vp.ViewOriginX), static_cast<double>(40 + (x0 - 40) / 0.9), 1e-6);

  const long double x1 = vp.ViewOriginX;
  const long double y1 = vp.ViewOriginY;
  // Dragging moves the drawing five times as far as the mouse; the first
  // move after the press only takes the position.
  QTest::mousePress(profile->PB01, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(profile->PB01, QPoint(110, 95));
  QTest::mouseMove(profile->PB01, QPoint(130, 90));
  QTest::mouseRelease(profile->PB01, Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
  EXPECT_DOUBLE_EQ(static_cast<double>(vp.ViewOriginX), static_cast<double>(x1 + 100));
  EXPECT_DOUBLE_EQ(static_cast<double>(vp.ViewOriginY), static_cast<double>(y1 - 25));
}

TEST_F(PreviewWindows, ChangedSettingsAreStoredAndRegenerate) {
  main_->SBProfil->click();
  settle();
  ASSERT_EQ(profileRuns, 1);
  db::Dataset& project = app_->dm->Projekty;

  profile->CmBoxSkalaX->setCurrentIndex(2);
  emit profile->CmBoxSkalaX->activated(2);
  EXPECT_EQ(project.field("N15").asInteger(), 250);
  EXPECT_EQ(profileRuns, 2);

  profile->CmBoxRysunek->setCurrentIndex(3);
  emit profile->CmBoxRysunek->activated(3);
  EXPECT_EQ(project.field("N12").asInteger(), 3);
  EXPECT_EQ(profileRuns, 3);

  profile->RGTrasa->button(2)->click();
  EXPECT_EQ(profile->windowTitle(), QString::fromUtf8("Podgląd tras tematu"));
  EXPECT_TRUE(profile->CBTrasa->isEnabled());
  EXPECT_EQ(profile->LabelPZ1->text(), QString::fromUtf8("Od nr:"));
  EXPECT_EQ(profileRuns, 4);

  // A negative spin value is set back to 0 without a regeneration.
  profile->SNrKol->setValue(-1);
  EXPECT_EQ(profile->SNrKol->value(), 0);
  EXPECT_EQ(profileRuns, 4);
  profile->SNrKol->setValue(2);
  EXPECT_EQ(profileRuns, 5);
  EXPECT_TRUE(profile->SNrRow->isEnabled());

  // An empty vertical scale stores 100; no regeneration of its own.
  profile->SkalaY->clear();
  QTest::keyClick(profile->SkalaY, Qt::Key_Return);
  EXPECT_EQ(profile->SkalaY->text(), QStringLiteral("100"));
  EXPECT_EQ(project.field("N16").asInteger(), 100);

  // The window colour goes to "W9"; the panes take it.
  profile->RGPaint->button(2)->click();
  EXPECT_EQ(app_->dmc->settings().integerOr(database::cfg::ProfilePaintMode, -1), 2);
  settle();
  EXPECT_EQ(profile->PB01->grab().toImage().pixelColor(2, 2), QColor(Qt::black));

  // Reopened, the project's stored scale selects its item again.
  profile->close();
  main_->SBProfil->click();
  settle();
  EXPECT_EQ(profile->CmBoxSkalaX->currentIndex(), 2);
}

TEST_F(PreviewWindows, TheGeneratorPanelDocksInOneWindowAtATimeAndStoresItsFormat) {
  main_->SBPlan->click();
  settle();
  plan->SBGenerator->click();
  output::TFormGDR& gdr = *forms_.FormGDR;
  EXPECT_EQ(gdr.DockedIn(), plan->PanelView);
  EXPECT_TRUE(gdr.PanelGenerator->isVisible());
  EXPECT_TRUE(gdr.PanelPlan->isVisible());
  EXPECT_EQ(main_->NrArkusza->value(), 22);

  main_->SBProfil->click();
  settle();
  profile->SBGenerator->click();
  EXPECT_EQ(gdr.DockedIn(), profile->PanelView);
  EXPECT_FALSE(plan->SBGenerator->isChecked());
  EXPECT_TRUE(profile->SBGenerator->isChecked());
  EXPECT_FALSE(gdr.PanelPlan->isVisible());

  // SCR-1 offers "kreskowane"; DXF takes it away and keeps "wypełnione".
  gdr.DBFormat->button(0)->click();
  gdr.DBRodzKresk->button(2)->click();
  EXPECT_EQ(app_->dmc->settings().integerOr(database::cfg::OutputCrossSections, -1), 2);
  gdr.DBFormat->button(4)->click();
  EXPECT_EQ(app_->dmc->settings().integerOr(database::cfg::OutputFormat, -1), 4);
  EXPECT_EQ(gdr.DBRodzKresk->count(), 2);
  EXPECT_EQ(app_->dmc->settings().integerOr(database::cfg::OutputCrossSections, -1), 1);
  EXPECT_EQ(gdr.LabelCAD->text(), QStringLiteral("DXF 2000"));
  EXPECT_FALSE(gdr.CBErase->isEnabled());
  gdr.DBFormat->button(0)->click();
  EXPECT_EQ(gdr.DBRodzKresk->count(), 3);

  // The file name is a bare name: a folder typed into it is refused with the
  // program's message, and the stored name stays.
  gdr.Edit1->setFocus();
  gdr.Edit1->selectAll();
  QTest::keyClicks(gdr.Edit1, "Profil");
  EXPECT_EQ(app_->dmc->settings().text(database::cfg::DrawingFileName), "Profil");
  const std::size_t told = ui_.dialogs().size();
  QTest::keyClicks(gdr.Edit1, "/");
  EXPECT_EQ(gdr.Edit1->text(), QStringLiteral("Profil"));
  EXPECT_EQ(app_->dmc->settings().text(database::cfg::DrawingFileName), "Profil");
  ASSERT_EQ(ui_.dialogs().size(), told + 1);
  EXPECT_EQ(ui_.dialogs().back().caption, "Nazwa pliku rysunku");
  EXPECT_EQ(ui_.dialogs().back().line1, "Nazwa \"Profil/\" nie jest samą nazwą pliku.");
  QTest::keyClicks(gdr.Edit1, "..");
  EXPECT_EQ(gdr.Edit1->text(), QStringLiteral("Profil."));
  EXPECT_EQ(ui_.dialogs().size(), told + 2);

  // "Dokładnie:" regenerates; closing the panel unchecks it.
  const int runs = profileRuns;
  gdr.CBLpProfil1->click();
  EXPECT_EQ(profileRuns, runs + 1);
  EXPECT_TRUE(gdr.DBEdit1->isEnabled());
  profile->SBGenerator->click();
  EXPECT_FALSE(gdr.PanelGenerator->isVisible());
  EXPECT_FALSE(gdr.CBLpProfil1->isChecked());
}

// The profile view's detail level and scales show the current project's
// "N12", "N15" and "N16" whenever the desktop shows the project, even while
// the view is closed: 1..3 that detail item, else the first; the eight
// denominators their items, anything else "1 : 500"; the vertical
// denominator rounded.
TEST_F(PreviewWindows, TheProfileViewsDetailAndScalesShowTheProjectRow) {
  ASSERT_FALSE(profile->isVisible());
  const struct {
    double n12, n15, n16;
    int detail, scale;
    const char* vertical;
  } cases[] = {
      {2, 1000, 250, 2, 4, "250"},   {3, 100, 50.4, 3, 0, "50"},  {1, 10000, 1000, 1, 7, "1000"},
      {7, 300, 99.6, 0, 3, "100"},   {0, 250, 200, 0, 2, "200"},  {-1, 5000, 20, 0, 6, "20"},
  };
  db::Dataset& p = app_->dm->Projekty;
  for (const auto& c : cases) {
    {
      database::BusyScope busy(app_->state);
      p.edit();
      p.field("N12").setAsFloat(c.n12);
      p.field("N15").setAsFloat(c.n15);
      p.field("N16").setAsFloat(c.n16);
      p.post();
    }
    main_->form().RefreshMainHeader();
    EXPECT_EQ(profile->CmBoxRysunek->currentIndex(), c.detail) << "N12 " << c.n12;
    EXPECT_EQ(profile->CmBoxSkalaX->currentIndex(), c.scale) << "N15 " << c.n15;
    EXPECT_EQ(profile->SkalaY->text().toStdString(), c.vertical) << "N16 " << c.n16;
  }
}

// The print panel's choices keep their whole texts.
TEST_F(PreviewWindows, ThePrintPanelsChoicesAreNotCut) {
  main_->SBProfil->click();
  settle();
  profile->SBDrukuj->click();
  settle();
  views::PrintPanel& print = profile->Printing();
  ASSERT_TRUE(print.PanelDrukuj->isVisible());
  const std::vector<std::string> faults = text_layout::Faults(print.PanelDrukuj);
  EXPECT_TRUE(faults.empty()) << text_layout::Joined(faults);
}

TEST_F(PreviewWindows, PrintingToPdfGivesOnePageOfThePrintersPaperSize) {
  main_->SBProfil->click();
  settle();
  profile->SBDrukuj->click();
  views::PrintPanel& print = profile->Printing();
  ASSERT_TRUE(print.PanelDrukuj->isVisible());
  const int pdf = print.CmBoxPrinter->findText(QString::fromUtf8("Plik PDF"));
  ASSERT_GE(pdf, 0);
  // Opened again, every printer is listed once.
  profile->SBDrukuj->click();
  profile->SBDrukuj->click();
  EXPECT_EQ(print.CmBoxPrinter->findText(QString::fromUtf8("Plik PDF")), pdf);
  EXPECT_EQ(print.CmBoxPrinter->count(), pdf + 1);
  print.CmBoxPrinter->setCurrentIndex(pdf);
  emit print.CmBoxPrinter->activated(pdf);
  print.Printer().setPageSize(QPageSize(QPageSize::A4));

  // The preview box takes the page's proportions, read from its layout.
  print.SBView->click();
  ASSERT_TRUE(print.PanelShowPrint->isVisible());
  EXPECT_EQ(print.Image1->width(), 400);
  const views::PageMetrics page = print.ReadPageMetrics();
  EXPECT_NEAR(print.Image1->height(), 400.0 * page.heightPx / page.widthPx, 1.0);
  settle();
  EXPECT_GT(redPixels(print.Image1->Picture()), 5);

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("profil.pdf"));
  print.ChoosePdfFile = [&] { return file; };
  print.SBPrint->click();
  const PdfPages portrait = readPdf(file);
  EXPECT_TRUE(portrait.isPdf);
  EXPECT_EQ(portrait.pages, 1);
  // A4 portrait in points.
  EXPECT_NEAR(portrait.width, 595.0, 1.0);
  EXPECT_NEAR(portrait.height, 842.0, 1.0);

  // Landscape turns the page.
  print.RGPrintStrona->button(1)->click();
  print.SBPrint->click();
  const PdfPages landscape = readPdf(file);
  EXPECT_EQ(landscape.pages, 1);
  EXPECT_NEAR(landscape.width, 842.0, 1.0);
  EXPECT_NEAR(landscape.height, 595.0, 1.0);
}

// Another user of a shared folder puts a link at the PDF file's name, to a
// file of ours elsewhere or to nothing. The print replaces the link with
// the PDF file and writes nothing through it.
TEST_F(PreviewWindows, APdfFileReplacesALinkAtItsNameAndWritesNothingThroughIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  views::PrintPanel& print = printingToPdf();

  QTemporaryDir dir;
  const std::filesystem::path shared = QFile::encodeName(dir.path()).toStdString();
  std::filesystem::permissions(shared, std::filesystem::perms::all);
  const std::filesystem::path ours = shared / "nasze.txt", absent = shared / "brak.pdf";
  std::ofstream(ours) << "nasze";
  int n = 0;
  for (const std::filesystem::path& pointed : {ours, absent}) {
    SCOPED_TRACE(pointed.filename().string());
    const std::filesystem::path file = shared / ("profil" + std::to_string(++n) + ".pdf");
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return ::symlink(pointed.c_str(), file.c_str()) == 0; }));
    print.ChoosePdfFile = [&] { return QFile::decodeName(QByteArray::fromStdString(file.string())); };
    print.SBPrint->click();
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_TRUE(readPdf(QFile::decodeName(QByteArray::fromStdString(file.string()))).isPdf);
  }
  std::ifstream in(ours);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "nasze");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(absent)));
}

// While the PDF file is being made, another user of the shared folder takes
// every name the print made beside the chosen one: he moves it away and puts
// there a link to a file of ours. The print writes into the file it made and
// puts that file at the chosen name: nothing is written through the link,
// and the chosen name does not become his link.
TEST_F(PreviewWindows, APdfFileIsWrittenIntoTheFileItMadeWhateverIsPutAtItsNamesMeanwhile) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  views::PrintPanel& print = printingToPdf();

  QTemporaryDir dir;
  namespace fs = std::filesystem;
  const fs::path shared = QFile::encodeName(dir.path()).toStdString();
  fs::permissions(shared, fs::perms::all);
  const fs::path ours = shared / "nasze.txt", file = shared / "profil.pdf";
  std::ofstream(ours) << "nasze";
  // The print places the work cursors on the current project before it
  // draws: the planter moves in there, once the names are made.
  int planted = 0;
  bool armed = false;
  db::Dataset& projects = app_->dp->ProjektyPom;
  const db::Dataset::Handler before = projects.afterScroll;
  projects.afterScroll = [&](db::Dataset& d) {
    if (before) before(d);
    if (!armed) return;
    armed = false;
    std::vector<std::string> made;
    for (const fs::directory_entry& e : fs::directory_iterator(shared))
      if (e.path().filename().string().rfind(".profil.pdf.zapis-", 0) == 0) made.push_back(e.path().string());
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
      int n = 0;
      for (const std::string& name : made) {
        const std::string away = (shared / ("odsuniety" + std::to_string(++n))).string();
        if (::rename(name.c_str(), away.c_str()) != 0 || ::symlink(ours.c_str(), name.c_str()) != 0) return false;
      }
      return true;
    }));
    planted = static_cast<int>(made.size());
  };
  print.ChoosePdfFile = [&] {
    armed = true;
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
  };
  // Past its last record, so that the placing moves it.
  projects.last();
  projects.next();
  print.SBPrint->click();
  projects.afterScroll = before;
  EXPECT_GT(planted, 0);
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_TRUE(readPdf(QFile::decodeName(QByteArray::fromStdString(file.string()))).isPdf);
  std::ifstream in(ours);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "nasze");
}

}  // namespace
}  // namespace main_form_test
namespace main_form_test {
namespace {

// The same windows with the program's own generators.
class GeneratedPreviews : public PreviewWindows {
 protected:
  void SetUp() override {
    PreviewWindows::SetUp();
    forms_.Previews->GenerateProfile = nullptr;
    forms_.Previews->GeneratePlan = nullptr;
  }
  static int entities(const output::PreviewStore& store) {
    int n = 0;
    for (const auto& row : store.rows)
      for (const auto& slot : row.profiles)
        for (const auto& layer : slot.layers)
          for (int c : layer.counts) n += c;
    return n;
  }
  static int inkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
    return n;
  }
};

TEST_F(GeneratedPreviews, TheProfileOfTheCurrentProjectIsDrawnAndShown) {
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  EXPECT_EQ(profile->RegenerationPending, 0);
  const int drawn = entities(profile->Store());
  // The sheet's frame, the first node's line and its level texts.
  EXPECT_GE(drawn, 5);
  EXPECT_GT(inkPixels(profile->PB01->grab().toImage()), 200);
  // The view's extents are the drawing's (the sheet starts at 0), not the
  // allowance around 0, 0 of an empty store.
  const views::Viewport& vp = viewport(profile);
  EXPECT_GT(static_cast<double>(vp.ExtentMinX), -1.0);
  EXPECT_GT(static_cast<double>(vp.ExtentMaxX), 100.0);
}

}  // namespace
}  // namespace main_form_test
namespace main_form_test {
namespace {

bool storeHoldsText(const output::PreviewStore& store, const std::string& text) {
  for (const auto& row : store.rows)
    for (const auto& slot : row.profiles)
      for (const auto& layer : slot.layers)
        for (int i = 0; i < layer.counts[output::kTextArray]; ++i)
          if (layer.texts[static_cast<std::size_t>(i)].text == text) return true;
  return false;
}

// The list of vertical descriptions open while the profile view is closed:
// F7 to the next profile rebuilds the descriptions for it, so the list
// shows the new profile's objects and nothing of the one left.
TEST_F(GeneratedPreviews, TheDescriptionsListFollowsTheProfileWhileTheProfileViewIsClosed) {
  database::TDM& dm = *app_->dm;
  auto addObject = [&](const char* type, double mb) {
    database::BusyScope busy(app_->state);
    db::Dataset& o = dm.Obiekty;
    o.append();
    o.field("N9").setAsString("uzbr");
    o.field("N8").setAsFloat(mb);
    o.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100));
    o.field("N32").setAsString(type);
    o.field("N83").setAsString(type);
    o.post();
  };
  ASSERT_EQ(dm.Profile.recordCount(), 1);
  addObject("WODOCIĄG", 12.0);
  appendProfileTwo();
  ASSERT_EQ(dm.Profile.field("N1").asInteger(), 2);
  dm.Profile.edit();
  dm.Profile.field("N4").setAsInteger(2);  // after the first profile's 1
  dm.Profile.post();
  addObject("GAZOCIĄG", 14.0);
  dm.Profile.first();
  main_->form().ProjectChanged();
  app_->dp->RefreshWorkCursors();

  shell::TFormMenu menu(*app_, *main_);
  menu.ZestawienieOpisy->trigger();
  forms::TFormOpisy* list = main_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  list->TimerOpisyTimer();
  auto shown = [list] {
    std::set<std::string> types;
    for (int r = 0; r < list->DBGrid1->rowCount(); ++r) types.insert(list->DBGrid1->cellText(r, 3).toStdString());
    return types;
  };
  ASSERT_EQ(shown().count("WODOCIĄG"), 1u);
  ASSERT_EQ(shown().count("GAZOCIĄG"), 0u);
  ASSERT_FALSE(profile->PaneShown());

  QShortcut* f7 = nullptr;
  for (QShortcut* k : main_->findChildren<QShortcut*>())
    if (k->key() == QKeySequence(Qt::Key_F7)) f7 = k;
  ASSERT_NE(f7, nullptr);
  emit f7->activated();
  settle();
  EXPECT_EQ(dm.Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(shown().count("GAZOCIĄG"), 1u);
  EXPECT_EQ(shown().count("WODOCIĄG"), 0u) << "nothing of the profile left stays";
  EXPECT_EQ(profile->RegenerationPending, 1) << "the closed view draws when it is next shown";
}

TEST_F(GeneratedPreviews, TheDrawingIsOfTheCurrentProfilesRoute) {
  db::Dataset& route = app_->dm->Trasa;
  ASSERT_TRUE(route.isOpen());
  ASSERT_FALSE(route.isEmpty());
  route.first();
  route.edit();
  route.field("N11").setAsString("W7");
  route.post();
  main_->SBProfil->click();
  settle();
  EXPECT_TRUE(storeHoldsText(profile->Store(), "W7"));
  EXPECT_FALSE(storeHoldsText(profile->Store(), "S1"));
}

// The profile table of a new project holds the values written into it:
// a value stands rotated a quarter turn, right-justified 1 below its row's
// upper edge, and its length (characters x height x width factor, the
// estimate the sheets use for a text's width) ends above the row's lower
// edge. Terrain levels of 148.20 are six characters: 12 long in style 2
// (2.5 high, width factor 0.8), more than a 10 high row holds.
TEST_F(GeneratedPreviews, TheDefaultTableRowsHoldTheValuesWrittenIntoThem) {
  db::Dataset& route = app_->dm->Trasa;
  ASSERT_FALSE(route.isEmpty());
  route.first();
  // Both terrain levels of the first node, typed and as computed from
  // what was typed (a field's change may post the record itself).
  for (const char* field : {"N52", "N53", "N17", "N18"}) {
    route.edit();
    route.field(field).setAsFloat(148.2);
    if (route.isEditing()) route.post();
  }
  main_->SBProfil->click();
  settle();
  const auto& rows = app_->drawingConfig.tableRowTable;
  const database::TextStyle& style2 = app_->drawingConfig.textStyleTable[2];
  int checked = 0, terrain = 0;
  for (const auto& row : profile->Store().rows)
    for (const auto& slot : row.profiles) {
      if (slot.layers.size() <= 16) continue;
      const output::WarstwaEntycji& layer = slot.layers[16];
      for (int i = 0; i < layer.counts[output::kTextArray]; ++i) {
        const output::Entycja5& t = layer.texts[static_cast<std::size_t>(i)];
        if (std::abs(t.rotation - 90.0f) > 1e-3f) continue;
        const double height = t.height > 0 ? t.height : style2.height;
        const double factor = t.second > 0 ? t.second : style2.widthFactor;
        const double length = static_cast<double>(text::win1250Length(t.text)) * height * factor;
        for (std::size_t n = 1; n < rows.size(); ++n) {
          if (rows[n].shown != 1) continue;
          const double upper = rows[n - 1].y, lower = rows[n].y;
          if (std::abs(t.y1 - (upper - 1.0)) > 1e-3 && std::abs(t.y1 - (upper - 0.3)) > 1e-3) continue;
          ++checked;
          if (t.text == "148.20") ++terrain;
          EXPECT_GE(t.y1 - length, lower - 1e-6)
              << "\"" << t.text << "\" in row " << n << " (" << upper - lower << " high)";
        }
      }
    }
  EXPECT_EQ(terrain, 2) << "both terrain rows carry the typed level";
  EXPECT_GE(checked, 3);
}

TEST_F(PreviewWindows, TheHelpOverlayExplainsTheWindowAndTheDockedPanel) {
  main_->SBProfil->click();
  settle();
  activate(main_);
  QTest::keyClick(main_, Qt::Key_F1);
  activate(profile);
  EXPECT_EQ(main_->NrArkusza->value(), 21);
  EXPECT_EQ(main_->LabelArkusz->text(), QString::fromUtf8("Podgląd profilu podłużnego"));
  profile->SBGenerator->click();
  EXPECT_EQ(main_->NrArkusza->value(), 22);
  EXPECT_EQ(main_->LabelArkusz->text(), QString::fromUtf8("Parametry generatora"));
  activate(main_);
  QTest::keyClick(main_, Qt::Key_F1);
}

}  // namespace
}  // namespace main_form_test
#include "views/ui/plan_options_panel.h"

namespace main_form_test {
namespace {

// The plan's options panel stays unmade through the start and the header
// refreshes (a start that never opens it pays nothing for it); made when
// reached, it follows the header refresh, and opened it shows the project's
// switches.
TEST_F(PreviewWindows, ThePlanOptionsPanelIsMadeWhenReachedAndShowsTheProjectsSwitches) {
  EXPECT_EQ(plan->PlanOptionsMade(), nullptr);
  auto& flags = app_->drawingConfig.optionFlags;
  // "Nazwa punktu" (bit 0 of word 25) on, "Rzędne" (bit 1) off.
  flags[25] = (flags[25] | 0x1) & ~0x2;
  ASSERT_TRUE(main_->form().LoadPlanOptions);
  main_->form().LoadPlanOptions();
  EXPECT_EQ(plan->PlanOptionsMade(), nullptr);
  EXPECT_EQ(profile->PlanOptions(), nullptr);

  views::PlanOptionsPanel* options = plan->PlanOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(plan->PlanOptionsMade(), options);
  EXPECT_FALSE(options->PanelOpcje->isVisible());
  main_->form().LoadPlanOptions();
  EXPECT_TRUE(options->check("CBoxPZ1")->isChecked());
  EXPECT_FALSE(options->check("CBoxPZ2")->isChecked());

  // The switches changed meanwhile show when the panel opens.
  flags[25] = (flags[25] & ~0x1) | 0x2;
  main_->SBPlan->click();
  settle();
  plan->SBOpcje->click();
  ASSERT_TRUE(options->PanelOpcje->isVisible());
  EXPECT_FALSE(options->check("CBoxPZ1")->isChecked());
  EXPECT_TRUE(options->check("CBoxPZ2")->isChecked());
}

TEST_F(PreviewWindows, PlanOptionSwitchesAreStoredInTheProjectsWordsAndRedrawThePlan) {
  main_->SBPlan->click();
  settle();
  plan->SBOpcje->click();
  views::PlanOptionsPanel& options = *plan->PlanOptions();
  ASSERT_TRUE(options.PanelOpcje->isVisible());
  auto& flags = app_->drawingConfig.optionFlags;
  const std::int32_t before = flags[25];
  const int runs = planRuns;

  QCheckBox* levels = options.check("CBoxPZ2");
  levels->click();
  EXPECT_EQ(flags[25] & 0x2, levels->isChecked() ? 0x2 : 0);
  EXPECT_NE(flags[25], before);
  EXPECT_EQ(planRuns, runs + 1);
  // The level description follows "Rzędne".
  EXPECT_EQ(options.check("CBoxOpisRz")->isEnabled(), levels->isChecked());

  if (!options.check("CBoxPZ4")->isChecked()) options.check("CBoxPZ4")->click();
  options.RGShortL->button(2)->click();
  EXPECT_EQ(flags[25] & 0x600, 0x400);
  EXPECT_EQ(options.RGShortL->itemIndex(), 2);

  options.group("RGOznRury")->setEnabled(true);
  if (!options.check("CBoxObiekt3")->isChecked()) options.check("CBoxObiekt3")->click();
  options.group("RGOznRury")->button(1)->click();
  EXPECT_NE(flags[26] & 0x800, 0);
  options.RGKatOdn->button(3)->click();
  EXPECT_EQ(flags[18], 3);

  // The word went to the project's drawing-configuration row.
  EXPECT_EQ(storedOptionWord(18), 3);
  options.SBClose->click();
  EXPECT_FALSE(options.PanelOpcje->isVisible());
  EXPECT_FALSE(plan->SBOpcje->isChecked());
}

// A new topic whose plan shows no point option (its defaults say so) gets
// the point names on: the plan's "Nazwa punktu" is checked as a click would
// check it, and the project's word of the plan points stored with it alone.
TEST_F(PreviewWindows, ANewTopicWithoutPlanPointOptionsShowsThePointNames) {
  {
    database::BusyScope busy(app_->state);
    db::Dataset& defaults = app_->dp->CfgDwgAdm;
    const bool filtered = defaults.filtered();
    defaults.setFiltered(false);
    int rows = 0;
    for (defaults.first(); !defaults.eof(); defaults.next()) {
      if (defaults.field("N1").asInteger() != 25) continue;
      defaults.edit();
      defaults.field("N7").setAsInteger(0);
      defaults.post();
      ++rows;
    }
    defaults.setFiltered(filtered);
    ASSERT_GT(rows, 0);
  }
  app_->fileActions.NewProjectFile();
  settle();
  EXPECT_EQ(app_->drawingConfig.optionFlags[25], 1);
  views::PlanOptionsPanel* options = plan->PlanOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->check("CBoxPZ1")->isChecked());
  EXPECT_FALSE(options->check("CBoxPZ2")->isChecked());
  EXPECT_EQ(storedOptionWord(25), 1);
}

// "Zapisz jako domyślne" keeps the plan words as the network kind's defaults;
// after a change "Przywróć ustwienia domyślne" brings them back into the
// project, loads the switches and draws the plan again.
TEST_F(PreviewWindows, PlanDefaultButtonsSaveAndRestoreThePlanWords) {
  main_->SBPlan->click();
  settle();
  plan->SBOpcje->click();
  views::PlanOptionsPanel& options = *plan->PlanOptions();
  ASSERT_TRUE(options.SBDefaultIn->isEnabled());
  ASSERT_TRUE(options.SBDefaultOut->isEnabled());
  auto& flags = app_->drawingConfig.optionFlags;
  QCheckBox* names = options.check("CBoxPZ1");  // "Nazwa punktu", bit 0 of word 25
  const bool saved = names->isChecked();
  // The folder's configuration asks before every copy ("P4").
  ui_.answerNext(database::DialogAnswer::Yes);
  options.SBDefaultOut->click();
  names->click();
  ASSERT_NE((flags[25] & 0x1) != 0, saved);
  const int runs = planRuns;
  // "Nie" copies nothing.
  ui_.answerNext(database::DialogAnswer::No);
  options.SBDefaultIn->click();
  EXPECT_NE((flags[25] & 0x1) != 0, saved);
  EXPECT_EQ(planRuns, runs);
  ui_.answerNext(database::DialogAnswer::Yes);
  options.SBDefaultIn->click();
  EXPECT_EQ((flags[25] & 0x1) != 0, saved);
  EXPECT_EQ(names->isChecked(), saved);
  EXPECT_EQ(planRuns, runs + 1);
  int reports = 0;
  for (const support::RecordedCall& c : ui_.calls())
    if (c.kind == support::CallKind::ShowStatusHint &&
        c.line1.rfind("Wartości konfiguracyjne: PLAN pobrane zostały z zestawu dla sieci ", 0) == 0)
      ++reports;
  EXPECT_EQ(reports, 1);
  const std::optional<std::int64_t> word = storedOptionWord(25);
  ASSERT_TRUE(word.has_value());
  EXPECT_EQ((*word & 0x1) != 0, saved);
}

}  // namespace
}  // namespace main_form_test
namespace main_form_test {
namespace {

// A drawing made straight after a start, with no recomputation before it,
// words its texts with the project's labels.
TEST_F(GeneratedPreviews, AProfileDrawingPreparesTheDescriptionLabelsFirst) {
  app_->descriptionVocabulary = computation::DescriptionVocabulary{};
  ASSERT_TRUE(app_->descriptionVocabulary.labels().length[0].empty());
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  EXPECT_EQ(app_->descriptionVocabulary.labels().length[0], "L=");
}

}  // namespace
}  // namespace main_form_test
namespace main_form_test {
namespace {

// The project's title block drawn from our data folder's DXF drawing: read
// once into the window's blocks and drawn at its marker in the sheet's corner.
TEST_F(GeneratedPreviews, TheProjectsTitleBlockIsDrawnFromItsDrawing) {
  const std::filesystem::path symbols = data_ / "RYSUNEK" / "BLOKI";
  std::filesystem::create_directories(symbols);
  app_->runFolders.Symbol = symbols.string();
  const std::string tool = PROFILE_BINARY_DIR "/app/profile-symbols '" + symbols.string() + "'";
  ASSERT_EQ(std::system(tool.c_str()), 0);
  // The project's title block field asks for the drawing of the CAD program
  // as well; a stand-in file is enough here.
  std::ofstream(symbols / "TABELKA.dwg") << "x";
  db::Dataset& projects = app_->dm->Projekty;
  projects.edit();
  projects.field("N11").setAsString("TABELKA");
  projects.post();
  ASSERT_EQ(projects.field("N11").asString(), "TABELKA");

  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  const auto& blocks = profile->DxfData().blocks;
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].name, "TABELKA");
  EXPECT_EQ(blocks[0].entities.counts[output::kTextArray], 5);
  int markers = 0;
  for (const auto& row : profile->Store().rows)
    for (const auto& slot : row.profiles)
      for (const auto& layer : slot.layers) markers += layer.counts[output::kBlockArray];
  EXPECT_EQ(markers, 1);
  const QImage shown = profile->PB01->grab().toImage();
  if (const char* dir = std::getenv("PROFILE_PREVIEW_PNG")) shown.save(QString(dir) + "/profile_window_title_block.png");
  EXPECT_GT(inkPixels(shown), 200);
}

}  // namespace
}  // namespace main_form_test
#include "settings/ui/drawing_options_form.h"
#include "settings/ui/table_config_form.h"
#include "shell/ui/settings_sheets.h"

namespace main_form_test {
namespace {

TEST_F(PreviewWindows, TheProfileDocksTheOptionsAndTheTableOneAtATime) {
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  shell::MainSettingsSheets& sheets = main_->sheets().settingsSheets();
  profile->SBOpcje->click();
  settle();
  auto* options = dynamic_cast<settings::TFormOpcje*>(sheets.form(database::SettingsSheet::DrawingOptions));
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(profile->SBOpcje->isChecked());
  EXPECT_EQ(options->PageControl1->parentWidget(), profile->PanelView);
  EXPECT_TRUE(options->PageControl1->isVisible());
  EXPECT_FALSE(options->isVisible()) << "docked, the sheet's own window stays hidden";
  EXPECT_TRUE(sheets.SettingsPanelShown(database::SettingsSheet::DrawingOptions));

  // "Tabela profilu" closes the options and docks the table.
  profile->SBTabela->click();
  settle();
  EXPECT_EQ(sheets.form(database::SettingsSheet::DrawingOptions), nullptr);
  EXPECT_FALSE(profile->SBOpcje->isChecked());
  auto* table = dynamic_cast<settings::TFormTab*>(sheets.form(database::SettingsSheet::TableConfig));
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(profile->SBTabela->isChecked());
  EXPECT_EQ(table->PageControl1->parentWidget(), profile->PanelView);
  // Its "Zamknij" closes it and gives the button back.
  table->SBClose1->click();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sheets.form(database::SettingsSheet::TableConfig), nullptr);
  EXPECT_FALSE(profile->SBTabela->isChecked());
  EXPECT_EQ(profile->PanelView->findChild<QTabWidget*>(QStringLiteral("PageControl1")), nullptr);
  // Pressed twice, the button docks the table and closes it again.
  profile->SBTabela->click();
  settle();
  ASSERT_NE(sheets.form(database::SettingsSheet::TableConfig), nullptr);
  profile->SBTabela->click();
  settle();
  EXPECT_EQ(sheets.form(database::SettingsSheet::TableConfig), nullptr);
  EXPECT_FALSE(profile->SBTabela->isChecked());
}

}  // namespace
}  // namespace main_form_test
#include "settings/ui/drawing_config_form.h"

namespace main_form_test {
namespace {

// "Rysunek" of either window docks the layers, text styles and hatching; it
// takes the place of a docked table and goes when pressed again.
TEST_F(PreviewWindows, RysunekDocksTheDrawingConfigurationInPlaceOfTheTable) {
  shell::MainSettingsSheets& sheets = main_->sheets().settingsSheets();
  main_->SBPlan->click();
  settle();
  ASSERT_TRUE(plan->isVisible());
  ASSERT_TRUE(plan->SBRysunek->isEnabled());
  plan->SBTabela->click();
  settle();
  ASSERT_NE(sheets.form(database::SettingsSheet::TableConfig), nullptr);

  plan->SBRysunek->click();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sheets.form(database::SettingsSheet::TableConfig), nullptr);
  EXPECT_FALSE(plan->SBTabela->isChecked());
  auto* dwg = dynamic_cast<settings::TFormDwg*>(sheets.form(database::SettingsSheet::DrawingConfig));
  ASSERT_NE(dwg, nullptr);
  EXPECT_TRUE(plan->SBRysunek->isChecked());
  EXPECT_EQ(dwg->TabControl1->parentWidget(), plan->PanelView);
  EXPECT_TRUE(dwg->TabControl1->isVisible());
  EXPECT_FALSE(dwg->isVisible()) << "docked, the sheet's own window stays hidden";

  plan->SBRysunek->click();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sheets.form(database::SettingsSheet::DrawingConfig), nullptr);
  EXPECT_FALSE(plan->SBRysunek->isChecked());
  EXPECT_EQ(plan->PanelView->findChild<QWidget*>(QStringLiteral("TabControl1")), nullptr);
}

// F1 in the profile view explains what the view shows: its docked drawing
// configuration in place while it is there, the view itself once it went;
// no floating sheet comes up, and none is left when the overlay goes.
TEST_F(PreviewWindows, F1InTheProfileViewExplainsTheDockedConfigurationInPlace) {
  shell::MainSettingsSheets& sheets = main_->sheets().settingsSheets();
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  activate(profile);
  EXPECT_EQ(main_->NrArkusza->value(), 21);
  const auto floatingSheets = [&] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<settings::SettingsSheetForm*>(w) && w->isVisible()) ++n;
    return n;
  };

  profile->SBRysunek->click();
  settle();
  auto* dwg = dynamic_cast<settings::TFormDwg*>(sheets.form(database::SettingsSheet::DrawingConfig));
  ASSERT_NE(dwg, nullptr);
  ASSERT_EQ(main_->NrArkusza->value(), 24);
  QTest::keyClick(profile, Qt::Key_F1);
  settle();
  EXPECT_EQ(main_->LabelArkusz->text(), QString::fromUtf8("Warstwy rysunkowe"));
  EXPECT_EQ(dwg->TabControl1->parentWidget(), profile->PanelView) << "the sheet stays docked";
  EXPECT_EQ(floatingSheets(), 0);
  QTest::keyClick(profile, Qt::Key_F1);
  settle();
  EXPECT_FALSE(main_->NrArkusza->isVisible());
  EXPECT_EQ(floatingSheets(), 0);
  EXPECT_TRUE(dwg->TabControl1->isVisible());

  // Gone from the view, the sheet gives the view its number back.
  profile->SBRysunek->click();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(sheets.form(database::SettingsSheet::DrawingConfig), nullptr);
  EXPECT_EQ(main_->NrArkusza->value(), 21);
  QTest::keyClick(profile, Qt::Key_F1);
  settle();
  EXPECT_EQ(main_->LabelArkusz->text(), QString::fromUtf8("Podgląd profilu podłużnego"));
  EXPECT_EQ(sheets.form(database::SettingsSheet::DrawingConfig), nullptr);
  EXPECT_EQ(floatingSheets(), 0);
  QTest::keyClick(profile, Qt::Key_F1);
  settle();
  EXPECT_EQ(floatingSheets(), 0);
}

}  // namespace
}  // namespace main_form_test
namespace main_form_test {
namespace {

// The generator panel keeps every control where it stands whatever format
// and version is chosen, in the plan and in the profile view, and every
// caption of it fits its control.
TEST_F(PreviewWindows, TheGeneratorPanelKeepsItsControlsInPlaceAndItsCaptionsWhole) {
  output::TFormGDR& gdr = *forms_.FormGDR;
  for (views::TFormView* view : {plan, profile}) {
    (view == plan ? main_->SBPlan : main_->SBProfil)->click();
    settle();
    view->SBGenerator->click();
    settle();
    ASSERT_EQ(gdr.DockedIn(), view->PanelView);
    QFrame* panel = gdr.PanelGenerator;
    auto places = [&] {
      std::map<std::string, QRect> out;
      for (QWidget* w : panel->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && w->isVisibleTo(panel))
          out[w->objectName().toStdString()] = QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
      out["PanelGenerator"] = panel->geometry();
      return out;
    };
    std::map<std::string, QRect> first;
    for (int format = 0; format < 6; ++format)
      for (int version : {0, 1}) {
        gdr.DBFormat->button(format)->click();
        if (gdr.RGWersja->isEnabled()) gdr.RGWersja->button(version)->click();
        settle();
        const std::string where = (view == plan ? "plan " : "profile ") + gdr.DBFormat->button(format)->text().toStdString() +
                                  " " + gdr.RGWersja->button(version)->text().toStdString();
        const std::vector<std::string> faults = text_layout::Faults(panel);
        EXPECT_TRUE(faults.empty()) << where << ": " << text_layout::Joined(faults);
        const std::map<std::string, QRect> now = places();
        if (first.empty()) {
          first = now;
          continue;
        }
        for (const auto& [name, rect] : now) {
          const auto it = first.find(name);
          if (it == first.end()) continue;
          EXPECT_EQ(rect, it->second) << where << ": " << name << " moved";
        }
      }
    view->SBGenerator->click();
    settle();
  }
}

// Under a window manager the main window gets its frame (a 20 px title
// bar, 1 px borders) only after it shows, and says so with a move: the bar's
// outer height is then 20 + 55 + 1 = 76, and the views stand below it,
// never over the bar's second row.
class PreviewWindowsFramedLate : public PreviewWindows {
 protected:
  void beforeShow() override {
    main_->frameMargins = [this] { return frame_; };
  }
  // The window manager frames the main window and moves it accordingly.
  void frameMainWindow() {
    frame_ = QMargins(1, 20, 1, 1);
    QMoveEvent moved(main_->pos(), main_->pos());
    QCoreApplication::sendEvent(main_, &moved);
    settle();
  }
  QMargins frame_;  // none until the window manager frames the window
};

TEST_F(PreviewWindowsFramedLate, AViewOpenedBeforeTheFrameIsKnownMovesBelowTheWholeBar) {
  ASSERT_EQ(app_->form.BarHeight, 55);
  main_->SBPlan->click();
  settle();
  ASSERT_TRUE(plan->isVisible());
  ASSERT_EQ(plan->y(), 55);
  frameMainWindow();
  EXPECT_EQ(app_->form.BarHeight, 76);
  // The plan keeps the upper slot, now right under the framed bar; the
  // lower slots start one sheet height below it.
  EXPECT_EQ(plan->y(), 76);
  EXPECT_EQ(app_->form.SheetSlots[9], 76);
  EXPECT_EQ(app_->form.SheetSlots[11], 76 + app_->form.LowerSlotStep);
  // Closed, the plan gives the upper slot back.
  plan->close();
  settle();
  EXPECT_EQ(app_->form.SheetSlots[0], 0);
  EXPECT_EQ(app_->form.SheetSlots[9], 0);
}

TEST_F(PreviewWindowsFramedLate, ViewsOpenedAfterTheFrameIsKnownTakeTheirSlotsBelowTheWholeBar) {
  frameMainWindow();
  ASSERT_EQ(app_->form.BarHeight, 76);
  // The first view takes the upper slot, the second the lower one (pulled
  // up as far as the screen needs, never over the bar).
  main_->SBProfil->click();
  settle();
  ASSERT_TRUE(profile->isVisible());
  EXPECT_EQ(profile->y(), 76);
  EXPECT_EQ(app_->form.SheetSlots[10], 76);
  main_->SBPlan->click();
  settle();
  ASSERT_TRUE(plan->isVisible());
  EXPECT_EQ(app_->form.SheetSlots[9], 76 + app_->form.LowerSlotStep);
  EXPECT_GE(plan->y(), 76);
}

}  // namespace
}  // namespace main_form_test
