// Printing from the plan and profile views of the running program: the
// print preview shows the page as it will print (the same part of the
// drawing at the page's scale), and the preview panel keeps its controls
// inside the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "program_windows_fixture.h"
#include "sample_route.h"
#include "screen_shot.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace main_form_test {
namespace {

class ViewPrinting : public ProgramWindows {
 protected:
  // A new topic whose profile runs S1 - S6, 50 m apart.
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    MakeRoute(*app_, {{"S1", 0, 100, 100.5, 98.0},
                      {"S2", 50, 101, 101.5, 97.5},
                      {"S3", 100, 100.5, 101, 97.0},
                      {"S4", 150, 102, 102.5, 96.5},
                      {"S5", 200, 101, 101.5, 96.0},
                      {"S6", 250, 100, 100.5, 95.5}});
    app_->dp->RefreshWorkCursors();
  }

  views::TFormView& plan() { return *forms_->FormViewPlan; }
  views::TFormView& profile() { return *forms_->FormViewProfil; }

  void openView(views::TFormView& v) {
    (&v == &plan() ? mainWindow().SBPlan : mainWindow().SBProfil)->click();
    settle();
    ASSERT_TRUE(v.isVisible());
  }
  // The print panel opened with "Plik PDF" on A4, "dopasuj do strony" and
  // "pionowo" chosen as the user chooses them, and its preview shown.
  views::PrintPanel& previewOnA4(views::TFormView& v) {
    v.SBDrukuj->click();
    settle();
    views::PrintPanel& print = v.Printing();
    EXPECT_TRUE(print.PanelDrukuj->isVisible());
    const int pdf = print.CmBoxPrinter->findText(QString::fromUtf8("Plik PDF"));
    EXPECT_GE(pdf, 0);
    print.CmBoxPrinter->setCurrentIndex(pdf);
    emit print.CmBoxPrinter->activated(pdf);
    print.Printer().setPageSize(QPageSize(QPageSize::A4));
    print.RGPrintSkala->button(0)->click();
    print.RGPrintStrona->button(0)->click();
    print.SBView->click();
    settle();
    return print;
  }

  // The columns of a picture crossed by a line at least `run` pixels tall
  // (the nodes' lines of a profile), each line by its first column.
  static std::vector<int> tallLines(const QImage& picture, int run) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    std::vector<int> lines;
    int last = -10;
    for (int x = 0; x < image.width(); ++x) {
      int longest = 0;
      for (int y = 0, here = 0; y < image.height(); ++y) {
        here = image.pixel(x, y) != background ? here + 1 : 0;
        longest = std::max(longest, here);
      }
      if (longest < run) continue;
      if (x > last + 1) lines.push_back(x);
      last = x;
    }
    return lines;
  }
};

// The profile view at 1600 x 900, its drawing made wider than the pane:
// the preview of a portrait page fitted to the pane shows what the pane
// shows, shrunk by the box's 400 px to the pane's width: every node's line
// the pane shows, where it shows it.
TEST_F(ViewPrinting, ThePreviewShowsWhatThePaneShowsAtThePagesScale) {
  ASSERT_NO_FATAL_FAILURE(openView(profile()));
  profile().resize(1600, 900);
  settle();
  profile().BBProfilAll->click();
  profile().BPageUp->click();
  settle();
  profile().Panes().TimerRefreshTick();
  const QImage pane = profile().PB01->Picture();
  ASSERT_FALSE(pane.isNull());
  ASSERT_GT(pane.width(), 1000) << "the pane of a 1600-px window";
  const views::Viewport& vp = profile().Panes().viewport();
  ASSERT_GT(vp.DrawingWidthPx, pane.width()) << "the drawing is wider than the pane";
  const std::vector<int> onScreen = tallLines(pane, 200);
  ASSERT_GE(onScreen.size(), 4u) << "the nodes' lines across the pane";
  ASSERT_GT(onScreen.back(), pane.width() / 2);

  views::PrintPanel& print = previewOnA4(profile());
  ASSERT_TRUE(print.PanelShowPrint->isVisible());
  const QImage preview = print.Image1->Picture();
  ASSERT_EQ(preview.width(), print.Image1->width());
  // The pane's pixel x shows at x * box width / pane width.
  const double shrink = static_cast<double>(preview.width()) / pane.width();
  const std::vector<int> previewed = tallLines(preview, static_cast<int>(200 * shrink));
  for (const int x : onScreen) {
    const bool shown = std::any_of(previewed.begin(), previewed.end(),
                                   [&](int p) { return std::abs(p - x * shrink) <= 2.0; });
    EXPECT_TRUE(shown) << "the line at the pane's x " << x << " is not at the preview's x " << x * shrink;
  }

  if (const char* dir = std::getenv("PROFILE_PRINT_SHOTS"); dir && QGuiApplication::platformName() == "xcb") {
    profile().raise();
    EXPECT_TRUE(ShotOfTheScreen(dir, "profile-preview"));
  }
}

// The plan view as the program puts it in the lower half of a 1280 x 800
// screen, 347 px high: the preview of a portrait page (566 px at its full
// size) and the alignment stay inside the window, so the four buttons can be
// clicked; the box keeps the page's proportions, and a window made high
// enough again shows the box whole.
TEST_F(ViewPrinting, ThePreviewAndItsAlignmentStayInsideTheWindow) {
  ASSERT_NO_FATAL_FAILURE(openView(plan()));
  plan().resize(plan().width(), 347);
  settle();
  views::PrintPanel& print = previewOnA4(plan());
  const views::PageMetrics page = print.ReadPageMetrics();
  const double proportion = static_cast<double>(page.heightPx) / page.widthPx;
  const auto expectInside = [&](const char* when) {
    SCOPED_TRACE(when);
    const QRect window = plan().rect();
    for (QWidget* w : std::initializer_list<QWidget*>{print.Image1, print.Bevel1, print.SBUp, print.SBDown,
                                                      print.SBLeft, print.SBRight}) {
      if (!w->isVisible()) continue;
      const QRect at(w->mapTo(&plan(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(window.contains(at)) << w->objectName().toStdString() << " at " << at.top() << ".." << at.bottom()
                                       << " in a window " << window.height() << " high";
    }
    if (print.Bevel1->isVisible())
      EXPECT_GE(print.Bevel1->width(), print.Bevel1->minimumSizeHint().width()) << "\"Wyrównanie do krawędzi\" whole";
    EXPECT_NEAR(print.Image1->height(), print.Image1->width() * proportion, 1.5);
    const QImage preview = print.Image1->Picture();
    EXPECT_EQ(preview.size(), print.Image1->size()) << "the picture drawn for the box as it is now";
  };
  expectInside("the page alone");
  EXPECT_LT(print.Image1->width(), 400);
  print.CBDopasuj->click();
  settle();
  ASSERT_TRUE(print.Bevel1->isVisible());
  expectInside("with the alignment");
  EXPECT_LT(print.Image1->width(), 400);

  plan().resize(plan().width(), 900);
  settle();
  expectInside("the window made higher");
  EXPECT_EQ(print.Image1->width(), 400);

  if (const char* dir = std::getenv("PROFILE_PRINT_SHOTS"); dir && QGuiApplication::platformName() == "xcb") {
    plan().resize(plan().width(), 347);
    settle();
    plan().raise();
    EXPECT_TRUE(ShotOfTheScreen(dir, "plan-preview"));
    print.CBDopasuj->click();
    settle();
    EXPECT_TRUE(ShotOfTheScreen(dir, "plan-preview-without-alignment"));
  }
}

}  // namespace
}  // namespace main_form_test
