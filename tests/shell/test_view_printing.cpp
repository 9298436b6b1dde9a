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

}  // namespace
}  // namespace main_form_test
