// Where the running program puts its windows: every one it places lies
// inside the screen's available area, frame and all, and below the main
// window's bar, with the windows and their links as the start-up makes
// them. The offscreen screen frames a window with 2 pixels on every side
// once it has shown, as a window manager frames it with its title bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include "program_windows_fixture.h"
#include "settings/ui/print_form.h"
#include "shell/ui/listings_window.h"
#include "shell/ui/sheet_windows.h"

namespace main_form_test {
namespace {

class WindowPlacement : public ProgramWindows {
 protected:
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // The bottom of the main window's bar: the sheets' upper slot.
  int barBottom() { return mainWindow().frameGeometry().top() + mainWindow().sheets().SheetTop(); }
  // The frame below the bar and above the screen's bottom; inside the
  // screen's sides too where the 800 pixels of the offscreen screen hold
  // the window's least width (a sheet or the listings dialog is wider).
  void expectPlaced(const QWidget& w, const std::string& what) {
    const QRect frame = w.frameGeometry();
    EXPECT_NE(frame, w.geometry()) << what << ": shown and framed";
    EXPECT_GE(frame.top(), barBottom()) << what;
    EXPECT_LE(frame.bottom(), area().bottom()) << what;
    if (w.minimumWidth() + frame.width() - w.width() <= area().width())
      EXPECT_TRUE(area().contains(frame)) << what << " at " << frame.left() << ".." << frame.right();
  }
};

// The five data sheets open in their cascading slots, then the profile and
// the plan view, each placed as a sheet in the lowest slot: a view that
// would run below the screen at its least height rises, its frame (title
// bar and borders) counted before the window is first framed, and stays
// below the bar.
TEST_F(WindowPlacement, TheSheetsAndTheViewsStandInsideTheScreenBelowTheBar) {
  startOnNewTopic();
  settle();
  shell::TFormMain& main = mainWindow();
  ASSERT_NE(main.frameGeometry(), main.geometry()) << "the main window is framed";
  const std::vector<std::pair<QAbstractButton*, QWidget*>> sheets = {
      {main.SBSiec, forms_->FormSiec.get()},       {main.SBTrasa, forms_->FormTrasa.get()},
      {main.SBOdcinki, forms_->FormOdcinki.get()}, {main.SBObiekty, forms_->FormObiekty.get()},
      {main.SBGeologia, forms_->FormGeologia.get()}, {main.SBProfil, forms_->FormViewProfil.get()},
      {main.SBPlan, forms_->FormViewPlan.get()}};
  // The profile view as tall at least as its panes are at a real screen's
  // fonts (568 pixels at 1600 x 1000): it cannot stay in the lowest slot.
  forms_->FormViewProfil->setMinimumHeight(500);
  for (const auto& [button, window] : sheets) {
    button->click();
    settle();
    ASSERT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
  }
  for (const auto& [button, window] : sheets) expectPlaced(*window, window->windowTitle().toStdString());
  EXPECT_EQ(forms_->FormViewProfil->height(), 500);
  // A view placed as a sheet spans the screen's width, frame and all.
  for (QWidget* view : {static_cast<QWidget*>(forms_->FormViewProfil.get()),
                        static_cast<QWidget*>(forms_->FormViewPlan.get())})
    EXPECT_EQ(view->frameGeometry().width(), area().width());
}

// "Ustawienia drukowania" asked for while OBIEKTY is the active window: it
// is centred on the sheet with the height of what it shows (the content
// part dropped, the sheet's group preset), and a sheet lower than the
// dialog does not lift it over the bar.
TEST_F(WindowPlacement, TheListingsDialogFromASheetStandsBelowTheBar) {
  startOnNewTopic();
  settle();
  mainWindow().SBObiekty->click();
  settle();
  QWidget* objects = forms_->FormObiekty.get();
  ASSERT_TRUE(objects->isVisible());
  QApplication::setActiveWindow(objects);
  settle();
  ASSERT_EQ(QApplication::activeWindow(), objects);

  QRect shown, framed;
  bool contentShown = true;
  QTimer::singleShot(0, [&] {
    settings::TFormPrint* form = mainWindow().sheets().listings().form();
    ASSERT_NE(form, nullptr);
    shown = form->frameGeometry();
    contentShown = form->PanelControl->isVisible();
    // The frame once the window is framed.
    QTimer::singleShot(0, [&, form = QPointer<settings::TFormPrint>(form)] {
      if (!form) return;
      framed = form->frameGeometry();
      form->reject();
    });
  });
  mainWindow().sheets().listings().ShowListings(database::ListingMode::Printer);
  EXPECT_FALSE(contentShown) << "the objects' group is preset, its content part dropped";
  for (const QRect& frame : {shown, framed}) {
    ASSERT_FALSE(frame.isNull());
    EXPECT_GE(frame.top(), barBottom());
    EXPECT_LE(frame.bottom(), area().bottom());
  }
}

}  // namespace
}  // namespace main_form_test
