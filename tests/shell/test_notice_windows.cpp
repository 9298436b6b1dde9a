/*
 * Drives the Qt wait notice, status hint and question dialog against plain widgets that play the
 * program's windows. The fixture builds the widgets and a NoticeHost whose callbacks read its
 * fields; a test sets the active window, the open desktop or the switches, calls the notice and
 * reads back parent, geometry and texts. The hint's timer is ticked by hand, so the tests don't
 * wait out its seconds. The last two tests go through QtNotices, where a question blocks in its
 * own event loop, so the code that inspects and closes it must be queued beforehand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "qt_test_app.h"
#include "shell/ui/qt_status_hint.h"
#include "shell/ui/qt_wait_notice.h"

namespace {

using database::HintKind;

// A main window with two data-entry sheets and a profile preview whose
// drawing pane is a child of it.
class NoticeWindowsTest : public ::testing::Test {
 protected:
  // A QWidget needs the application object first. The windows' sizes are the numbers the expected
  // geometry is worked out from: main 1000 x 700, sheet A 800 x 400, drawing pane 900 x 500.
  void SetUp() override {
    ensureQtApplication();
    main_ = std::make_unique<QWidget>();
    main_->setGeometry(0, 0, 1000, 700);
    sheetA_ = std::make_unique<QWidget>();
    sheetA_->setGeometry(0, 100, 800, 400);
    sheetB_ = std::make_unique<QWidget>();
    sheetB_->setGeometry(0, 100, 600, 300);
    profile_ = std::make_unique<QWidget>();
    profile_->setGeometry(0, 100, 900, 600);
    // Owned by profile_ through Qt's parent link, so pane_ stays a raw pointer and must not be
    // deleted here.
    pane_ = new QWidget(profile_.get());
    pane_->setGeometry(0, 40, 900, 500);
    for (QWidget* w : {main_.get(), sheetA_.get(), sheetB_.get(), profile_.get()}) w->show();

    // The callbacks read the fixture's fields at the moment of the call, so a test may change
    // active_ or desktopOpen_ after the notice was built and between two notices.
    host_.mainWindow = [this] { return main_.get(); };
    host_.activeForm = [this] { return active_; };
    host_.desktopOpen = [this] { return desktopOpen_; };
    // The preview counts as a sheet too; what sets it apart is that drawingPane gives a pane for
    // it and null for the other windows.
    host_.isSheet = [this](const QWidget* w) {
      return w == sheetA_.get() || w == sheetB_.get() || w == profile_.get();
    };
    host_.drawingPane = [this](const QWidget* w) { return w == profile_.get() ? pane_ : nullptr; };
    host_.demoRunning = [this] { return demoRunning_; };
    host_.hintSwitches = [this] { return switches_; };
    active_ = main_.get();
  }

  std::unique_ptr<QWidget> main_, sheetA_, sheetB_, profile_;
  QWidget* pane_ = nullptr;
  QWidget* active_ = nullptr;
  bool desktopOpen_ = false;
  bool demoRunning_ = false;
  shell::HintSwitches switches_;
  shell::NoticeHost host_;
};

// The main window is active with its desktop closed, which gives the window form. A dash in the
// first call keeps the window's own first and third texts; in the second call the empty string
// clears line one and the dash keeps the line set before.
TEST_F(NoticeWindowsTest, WindowFormStartsFromItsOwnTextsAndKeepsDashLines) {
  shell::QtWaitNotice wait(host_);
  wait.ShowWaitNotice("-", "Odczyt pliku", "-");
  ASSERT_NE(wait.window(), nullptr);
  EXPECT_EQ(wait.panel(), nullptr);
  EXPECT_EQ(wait.windowLines(),
            QStringList({"Uwaga", "Odczyt pliku", QString::fromUtf8("Proszę czekać...")}));
  wait.ShowWaitNotice("", "-", "profil 2");
  EXPECT_EQ(wait.windowLines(), QStringList({"", "Odczyt pliku", "profil 2"}));
  const QRect m = main_->frameGeometry();
  // 417 is the notice's width: on a frame 1000 wide, (1000 - 417) / 2 = 291 after truncation, with
  // the top 290 below the main window's.
  EXPECT_EQ(wait.window()->pos(), QPoint(m.left() + (m.width() - 417) / 2, m.top() + 290));
  EXPECT_TRUE(wait.isUp());
  wait.CloseWaitNotice();
  EXPECT_FALSE(wait.isUp());
}

TEST_F(NoticeWindowsTest, PanelStaysOnTheFirstSheet) {
  shell::QtWaitNotice wait(host_);
  active_ = sheetA_.get();
  wait.ShowWaitNotice("Uwaga", "Obliczenia", "Proszę czekać");
  ASSERT_NE(wait.panel(), nullptr);
  EXPECT_EQ(wait.window(), nullptr);
  EXPECT_EQ(wait.panel()->parentWidget(), sheetA_.get());
  EXPECT_EQ(wait.panel()->geometry(), QRect((800 - 420) / 2, (400 - 120) / 2, 420, 120));
  // Another sheet becoming active doesn't move a panel that is up: the second call changes its
  // texts on sheet A.
  active_ = sheetB_.get();
  wait.ShowWaitNotice("-", "Profil 7", "-");
  EXPECT_EQ(wait.panel()->parentWidget(), sheetA_.get());
  EXPECT_EQ(wait.panelLines(), QStringList({"Uwaga", "Profil 7", QString::fromUtf8("Proszę czekać")}));
  wait.CloseWaitNotice();
  EXPECT_EQ(wait.panel(), nullptr);
  // The test has run no event loop since the close, so the panel must be gone from its parent at
  // once; one still waiting for deleteLater would be found here.
  EXPECT_TRUE(sheetA_->findChildren<QFrame*>().isEmpty());
}

TEST_F(NoticeWindowsTest, MainWindowWithItsDesktopOpenGetsThePanel) {
  shell::QtWaitNotice wait(host_);
  desktopOpen_ = true;
  wait.ShowWaitNotice("a", "b", "c");
  ASSERT_NE(wait.panel(), nullptr);
  EXPECT_EQ(wait.panel()->parentWidget(), main_.get());
  // A window from elsewhere may join it; closing removes both.
  active_ = nullptr;
  wait.ShowWaitNotice("d", "e", "f");
  EXPECT_NE(wait.window(), nullptr);
  wait.CloseWaitNotice();
  EXPECT_FALSE(wait.isUp());
}

TEST_F(NoticeWindowsTest, NothingShowsWhileTheDemonstrationRuns) {
  shell::QtWaitNotice wait(host_);
  demoRunning_ = true;
  wait.ShowWaitNotice("a", "b", "c");
  EXPECT_FALSE(wait.isUp());
  wait.CloseWaitNotice();  // nothing to close is no error
}

TEST_F(NoticeWindowsTest, HintBelowTheBarOfTheOpenDesktop) {
  shell::QtStatusHint hint(host_);
  desktopOpen_ = true;
  hint.ShowStatusHint(HintKind::Tip, "Dwuklik otwiera profil");
  ASSERT_NE(hint.strip(), nullptr);
  EXPECT_EQ(hint.strip()->parentWidget(), main_.get());
  EXPECT_EQ(hint.strip()->geometry(), QRect(0, 55, 998, 55));
  EXPECT_EQ(hint.captionLabel()->text(), QString::fromUtf8(" Wskazówka:"));
  EXPECT_EQ(hint.textLabel()->text(), "Dwuklik otwiera profil");
  EXPECT_TRUE(hint.timer().Enabled());
  EXPECT_EQ(hint.timer().Interval(), 7000);
}

TEST_F(NoticeWindowsTest, HintOnAPreviewSitsInItsDrawingPaneAndTheSecondHigher) {
  shell::QtStatusHint hint(host_);
  active_ = profile_.get();
  hint.ShowStatusHint(HintKind::Notice, "pierwsza");
  ASSERT_NE(hint.strip(), nullptr);
  EXPECT_EQ(hint.strip()->parentWidget(), pane_);
  // QRect::bottom() is top + height - 1, hence the extra 1: 434 + 55 - 1 = 488 and 500 - 488 - 1 =
  // 11.
  EXPECT_EQ(500 - hint.strip()->geometry().bottom() - 1, 11);
  EXPECT_EQ(hint.strip()->palette().color(QPalette::Window), QColor(Qt::yellow));
  const int firstTop = hint.strip()->y();
  hint.ShowStatusHint(HintKind::Notice, "druga");
  EXPECT_EQ(firstTop - hint.strip()->y(), 14);
  EXPECT_EQ(hint.textLabel()->text(), "druga");
}

// A hint longer than the strip's width is shown whole: its text wraps inside
// the strip, which grows for it (upwards in a preview's pane, so that it stays
// in the pane), and the strip's tooltip holds the text too.
TEST_F(NoticeWindowsTest, ALongHintIsShownWhole) {
  const std::string text =
      "Trasa nie ma rzędnych terenu istniejącego: rzędne sieci liczone są od poziomu 0.00 m. "
      "Rzędną terenu należy wpisać w kolumnie \"Ter. istn.\".";
  struct Case {
    const char* name;
    bool preview;
  };
  for (const Case c : {Case{"main window", false}, Case{"preview", true}}) {
    shell::QtStatusHint hint(host_);
    desktopOpen_ = true;
    active_ = c.preview ? profile_.get() : main_.get();
    main_->resize(600, 700);
    hint.ShowStatusHint(HintKind::Notice, text);
    ASSERT_NE(hint.strip(), nullptr) << c.name;
    QLabel* label = hint.textLabel();
    EXPECT_EQ(label->text().toStdString(), text) << c.name;
    // Measures with the label's own alignment and wrapping: boundingRect gives the space the text
    // needs within contentsRect, and a need larger than that rectangle means part of the text is
    // cut off.
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    EXPECT_TRUE(label->contentsRect().contains(need)) << c.name << ": needs " << need.width() << "x"
                                                      << need.height() << ", has " << label->width() << "x"
                                                      << label->height();
    EXPECT_TRUE(hint.strip()->rect().contains(label->geometry())) << c.name;
    const QWidget* parent = hint.strip()->parentWidget();
    EXPECT_TRUE(parent->rect().contains(hint.strip()->geometry())) << c.name;
    // The pane is 500 high; the strip grows by moving its top up, so the gap below it is still 11.
    if (c.preview) EXPECT_EQ(500 - hint.strip()->geometry().bottom() - 1, 11) << "the bottom stays where it was";
    EXPECT_EQ(hint.strip()->toolTip().toStdString(), text) << c.name;
  }
}

// The main window folded to its bar (a preview or a sheet open) keeps its
// bar in sight and its controls reachable: the strip is a window of its own
// right under the main window's frame, where the sheets stand, whether the
// hint comes from the main window or from a dialog over it. A text longer
// than one line is shown whole there, and the tooltip holds it too.
TEST_F(NoticeWindowsTest, AHintOnTheFoldedMainWindowStandsUnderItsBar) {
  const QString text = QString::fromUtf8(
      "Trasa nie ma rzędnych terenu istniejącego: rzędne sieci liczone są od poziomu 0.00 m. "
      "Rzędną terenu należy wpisać w kolumnie \"Ter. istn.\".");
  QWidget dialog;
  // The dialog is neither the main window nor a sheet and is not shown; it serves as the active
  // window, and the strip must still belong to the main window.
  for (QWidget* active : {static_cast<QWidget*>(main_.get()), &dialog}) {
    SCOPED_TRACE(active == &dialog ? "from a dialog" : "from the main window");
    shell::QtStatusHint hint(host_);
    desktopOpen_ = false;
    active_ = active;
    main_->setGeometry(30, 10, 600, shell::kMainBarHeight);
    hint.ShowStatusHint(HintKind::Notice, "Krótka");
    ASSERT_NE(hint.strip(), nullptr);
    EXPECT_TRUE(hint.strip()->isWindow());
    EXPECT_EQ(hint.strip()->parentWidget(), main_.get());
    // Right under the frame the platform gives the window, its full width.
    const QRect frame = main_->frameGeometry();
    // frame.bottom() is the frame's last row, so + 1 is the first row below it; the width is 600 -
    // 2 = 598.
    EXPECT_EQ(hint.strip()->geometry(), QRect(frame.left(), frame.bottom() + 1, 598, 55));
    EXPECT_FALSE(hint.strip()->geometry().intersects(main_->frameGeometry()));
    EXPECT_EQ(hint.textLabel()->text().toStdString(), "Krótka");

    hint.ShowStatusHint(HintKind::Notice, text.toStdString());
    QLabel* label = hint.textLabel();
    EXPECT_EQ(label->text(), text);
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    EXPECT_TRUE(label->contentsRect().contains(need));
    EXPECT_TRUE(hint.strip()->rect().contains(label->geometry()));
    EXPECT_GT(hint.strip()->height(), 55);
    // The top stays and the growth goes downwards, unlike in the preview's pane. The second hint
    // isn't set 14 px higher here either.
    EXPECT_EQ(hint.strip()->geometry().top(), frame.bottom() + 1);
    EXPECT_FALSE(hint.strip()->geometry().intersects(main_->frameGeometry()));
    EXPECT_EQ(hint.strip()->toolTip(), text);
  }
  // With the desktop open the strip is the main window's again, below the
  // bar; on a sheet it stands at the sheet's top.
  shell::QtStatusHint hint(host_);
  main_->setGeometry(30, 10, 600, 480);
  desktopOpen_ = true;
  active_ = main_.get();
  hint.ShowStatusHint(HintKind::Notice, "x");
  EXPECT_FALSE(hint.strip()->isWindow());
  EXPECT_EQ(hint.strip()->geometry(), QRect(0, 55, 598, 55));
  active_ = sheetA_.get();
  hint.ShowStatusHint(HintKind::Notice, "y");
  EXPECT_FALSE(hint.strip()->isWindow());
  EXPECT_EQ(hint.strip()->parentWidget(), sheetA_.get());
  EXPECT_EQ(hint.strip()->y(), 0);
}

TEST_F(NoticeWindowsTest, SwitchedOffOrUnknownKindShowsNothingAndLeavesTheTimer) {
  shell::QtStatusHint hint(host_);
  // Tip is kind 2, so its switch is values[1], the one set to 0; 5 and 0 have no switch at all.
  switches_.values = {1, 0, 1, 1};
  hint.ShowStatusHint(HintKind::Tip, "x");
  hint.ShowStatusHint(static_cast<HintKind>(5), "x");
  hint.ShowStatusHint(static_cast<HintKind>(0), "x");
  EXPECT_EQ(hint.strip(), nullptr);
  EXPECT_FALSE(hint.timer().Enabled());
}

TEST_F(NoticeWindowsTest, TickRemovesTheStripUnlessOneMorePeriodWasAsked) {
  shell::QtStatusHint hint(host_);
  hint.ShowStatusHint(HintKind::Suggestion, "x");
  hint.KeepOneMorePeriod();
  hint.TimerHintTick();
  ASSERT_NE(hint.strip(), nullptr);
  EXPECT_TRUE(hint.timer().Enabled());
  hint.TimerHintTick();
  EXPECT_EQ(hint.strip(), nullptr);
  EXPECT_FALSE(hint.timer().Enabled());
  // findChildren also sees a strip that is a window of its own, as long as the main window is its
  // parent.
  EXPECT_TRUE(main_->findChildren<QFrame*>().isEmpty());
}

TEST_F(NoticeWindowsTest, PointerOverTheKindWordRemovesItAlmostAtOnce) {
  shell::QtStatusHint hint(host_);
  hint.ShowStatusHint(HintKind::Suggestion, "x");
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent delivers the move before it returns, so the interval can be read on the next line.
  QApplication::sendEvent(hint.captionLabel(), &move);
  EXPECT_EQ(hint.timer().Interval(), 10);
  hint.TimerHintTick();
  EXPECT_EQ(hint.strip(), nullptr);
}

TEST_F(NoticeWindowsTest, HideStatusHintRemovesItAndIsHarmlessWithoutOne) {
  shell::QtStatusHint hint(host_);
  hint.HideStatusHint();
  hint.ShowStatusHint(HintKind::Suggestion, "x");
  hint.HideStatusHint();
  EXPECT_EQ(hint.strip(), nullptr);
}

}  // namespace

#include "shell/ui/qt_notices.h"
#include "shell/ui/question_dialog.h"

namespace {

TEST_F(NoticeWindowsTest, QuestionStandsHigherWhileTheWaitNoticeIsUp) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("notices-placement-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  database::MainWindowState state;
  shell::QtNotices notices(dir, state, host_);
  auto topOfNextQuestion = [&] {
    int top = 0;
    // AskYesNo doesn't return until the dialog closes, so the timer is queued first and fires in
    // the dialog's own loop; it reads the top and rejects the dialog, without which the call would
    // go on waiting for an answer.
    QTimer::singleShot(0, [&top] {
      if (auto* d = qobject_cast<shell::QuestionDialog*>(QApplication::activeModalWidget())) {
        top = d->frameGeometry().top();
        d->reject();
      }
    });
    notices.messages().AskYesNo("Uwaga", "?", "");
    return top;
  };
  const int mainTop = main_->frameGeometry().top();
  // The question stands 250 below the main window's top, and moves up to 100 while the wait
  // notice, which itself starts at 290, is shown.
  EXPECT_EQ(topOfNextQuestion(), mainTop + 250);
  notices.waitNotice().ShowWaitNotice("Uwaga", "Zapis", "-");
  EXPECT_EQ(topOfNextQuestion(), mainTop + 100);
  notices.waitNotice().CloseWaitNotice();
  // Rejecting the dialog leaves 2 as the answer in the state the notices were given.
  EXPECT_EQ(state.DialogAnswer, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace

#include <QLabel>
#include <QScreen>

namespace {

// What the main window shows on the screen behind a question is its latest
// state: a change still waiting to be painted is painted before the question
// takes over the loop (the question's loop would otherwise run first).
TEST_F(NoticeWindowsTest, TheMainWindowBehindAQuestionShowsItsLatestState) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("notices-latest-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  database::MainWindowState state;
  shell::QtNotices notices(dir, state, host_);
  auto* status = new QLabel(QStringLiteral("Uruchomienie programu"), main_.get());
  status->setGeometry(10, 10, 300, 20);
  status->show();
  // Paints the first text, so the screen holds a picture that the next line makes out of date;
  // setText by itself just schedules a repaint.
  QCoreApplication::processEvents();
  status->setText(QStringLiteral("Nazwa pliku: Bez nazwy"));
  QImage onScreen, drawn;
  QTimer::singleShot(0, [&] {
    QScreen* screen = main_->screen();
    // The screen's copy is read first, then grab() draws the label anew from its current state.
    // Equal pictures mean the new text had reached the screen by the time the question's loop ran
    // this code.
    onScreen = screen->grabWindow(main_->winId()).toImage().copy(status->geometry());
    drawn = main_->grab(status->geometry()).toImage();
    if (auto* d = qobject_cast<shell::QuestionDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  notices.messages().ShowMessageBox("Uwaga!", "Linia", "", database::MessageLogging::NotLogged);
  // Two null images would compare equal, so this makes sure the queued code ran.
  ASSERT_FALSE(drawn.isNull());
  // Both go to RGB32 so that a differing pixel format or alpha channel doesn't count as a
  // difference.
  EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
  std::filesystem::remove_all(dir);
}

}  // namespace
