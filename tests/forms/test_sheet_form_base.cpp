/*
 * Drives two small forms derived from SheetFormBase against a recording host and checks what the
 * base class does for them. The host logs calls as strings in `calls` and holds the state that
 * sheets share, such as the slot table and the active kind, so a test sets that state, acts on the
 * form and compares the log. Showing a form takes a slot and starts a refresh timer, activation
 * takes the active kind, and closing gives both back. Steps that hang on the timer or on focus
 * need the event loop, which waitFor runs; other checks read the state straight after the call.
 */
#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QLabel>
#include <QEventLoop>
#include <QTimer>

#include "forms/ui/sheet_form_base.h"
#include "support/sheet_host_recorder.h"
#include "support/plain_application.h"

namespace forms {
namespace {

using support::ensureApp;

using support::waitFor;

// The smallest form: one editable grid, page numbers set by the test, a
// screen 768 pixels high.
class TinyForm : public SheetFormBase {
 public:
  // The grid's top of 40 enters the height checks below: form heights of 683, 250 and 120 give
  // grid heights of 633, 200 and 70, so 10 pixels stay free under the grid. The callback
  // registered with the grid is run by the refresh when it reattaches the grid.
  TinyForm(SheetHost& host, SheetKind kind) : SheetFormBase(host, kind, "FormTiny") {
    grid = new QWidget(this);
    grid->move(0, 40);
    RegisterEditableGrid(grid, [this] {
      ++reattached;
      order.push_back("reattach");
    });
  }
  QWidget* grid;
  // Handed out by ActivePageNumber; 0 stands for a page without a number.
  int page = 8;
  int reattached = 0, refreshed = 0, focused = 0, prepared = 0, pagePrepared = 0;
  // Written by both the reattach callback and AfterRefresh, so a test can see which ran first; the
  // counters alone can't tell.
  std::vector<std::string> order;
  HelpPage help;

  void FocusSheetGrid() override { ++focused; }

 protected:
  // The host call leaves a mark in the log, which shows where preparation falls in the opening
  // sequence: after the form has been placed.
  void PrepareSheet() override {
    ++prepared;
    Host().BindDescriptionFields();
  }
  void PreparePage() override { ++pagePrepared; }
  int ActivePageNumber() const override { return page; }
  void AfterRefresh() override {
    ++refreshed;
    order.push_back("hook");
  }
  // Help exists for page 8 alone. On false the base has nothing to show, and `page` is left
  // untouched.
  bool FillHelpPage(int pageNumber, HelpPage& page) override {
    if (pageNumber != 8) return false;
    page = help;
    return true;
  }
  // A fixed height keeps the expected sizes independent of the machine: an expanded sheet at top
  // 60 is 768 - 60 - 25 = 683 high.
  int ScreenHeight() const override { return 768; }
};

class SheetFormBaseTest : public ::testing::Test {
 protected:
  // Qt needs a QApplication before the first widget is constructed, so this has to run before a
  // test creates its form.
  void SetUp() override { ensureApp(); }
  support::SheetHostRecorder host;
};

// A form whose only control is built late.
class LateForm : public SheetFormBase {
 public:
  explicit LateForm(SheetHost& host) : SheetFormBase(host, SheetKind::Segments, "FormLate") {}
  // Both holders are given the form, so the first read of a control can have the form build its
  // late pages.
  LateControl<QLabel> Caption{this};
  LateControlArray<QLabel, 3> Levels{this};
  int builds = 0;

 protected:
  // Fills both holders in one go, so reaching either one makes the other ready too. The labels get
  // the form as parent, which makes the form delete them and show them along with itself.
  void BuildLatePages() override {
    ++builds;
    Caption = new QLabel(QStringLiteral("SPADEK"), this);
    const char* texts[] = {"Rz.t.", "Rz.d.", "Zagł."};
    for (std::size_t i = 0; i < Levels.size(); ++i) Levels.slot(i) = new QLabel(QString::fromUtf8(texts[i]), this);
  }
};

TEST_F(SheetFormBaseTest, ALateControlIsBuiltOnceWhenFirstReached) {
  LateForm form(host);
  EXPECT_FALSE(form.PagesBuilt());
  EXPECT_EQ(form.builds, 0);
  EXPECT_EQ(form.Caption->text(), QStringLiteral("SPADEK"));
  QLabel* first = form.Caption;
  EXPECT_EQ(form.Caption.get(), first);
  EXPECT_EQ(first->parent(), &form);
  // Showing would build the late controls as well, but they exist by now, so the count stays at 1
  // and the label already held is the one that appears.
  form.show();
  EXPECT_EQ(form.builds, 1);
  EXPECT_TRUE(first->isVisible());
}

// Any item of a row of late controls, or a walk over the row, builds the
// form's late controls, once, and finds each item in its place.
TEST_F(SheetFormBaseTest, ARowOfLateControlsIsBuiltOnceWhenAnyOfItIsReached) {
  LateForm form(host);
  EXPECT_EQ(form.builds, 0);
  // Reading the middle item first shows that the build doesn't depend on starting at index 0.
  EXPECT_EQ(form.Levels[1]->text(), QStringLiteral("Rz.d."));
  EXPECT_EQ(form.builds, 1);
  QStringList walked;
  for (QLabel* label : form.Levels) walked << label->text();
  EXPECT_EQ(walked, (QStringList{QStringLiteral("Rz.t."), QStringLiteral("Rz.d."), QString::fromUtf8("Zagł.")}));
  EXPECT_EQ(form.Caption->text(), QStringLiteral("SPADEK"));
  EXPECT_EQ(form.builds, 1);

  LateForm walkedFirst(host);
  // Converting the row to a plain array counts as reaching it: the build has run before a single
  // element is read.
  const std::array<QLabel*, 3>& all = walkedFirst.Levels;
  EXPECT_EQ(walkedFirst.builds, 1);
  EXPECT_EQ(all[2]->text(), QString::fromUtf8("Zagł."));
  EXPECT_EQ(all[0]->parent(), &walkedFirst);
}

TEST_F(SheetFormBaseTest, AFormThatShowsHasItsLateControlsShownWithIt) {
  LateForm form(host);
  // No control has been touched yet, so the build comes from show itself. It has to happen before
  // the form becomes visible, because Qt keeps a child added to a visible parent hidden until it
  // is shown itself.
  form.show();
  EXPECT_EQ(form.builds, 1);
  EXPECT_TRUE(form.PagesBuilt());
  EXPECT_TRUE(form.Caption->isVisible());
  EXPECT_EQ(form.builds, 1);
}

TEST_F(SheetFormBaseTest, ShowPressesTheButtonPlacesAndStartsTheRefresh) {
  TinyForm form(host, SheetKind::Route);
  form.show();
  // The whole log is compared, so an extra, missing or swapped call fails. The 3 is the number of
  // the Route kind and also its index in the slot table.
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "SetGroupButton(3,down,Zamknięcie grupy TRASA <Alt + T>)",
                            "BuildSheetCaption(TRASA)",
                            "PlaceSheetForm(3)",
                            "BindDescriptionFields()",
                        }));
  EXPECT_EQ(form.windowTitle().toStdString(), "TRASA,   Projekt: 1");
  EXPECT_EQ(host.slotTable[3], 60);
  EXPECT_EQ(host.slotTable[kSlotTopTaken], 1);
  // The event loop hasn't run since show, so the timer can't have fired yet.
  EXPECT_TRUE(form.RefreshTimer->isActive());
  EXPECT_EQ(form.RefreshTimer->interval(), 10);
  EXPECT_EQ(form.SBTop->toolTip().toStdString(), "<F11>");
  EXPECT_EQ(form.SBTop->text().toStdString(), "Rozwiń");
  // Undocked (T1 = 0): the form stays where it was created.
  EXPECT_NE(form.pos().x(), host.mainLeft);
}

TEST_F(SheetFormBaseTest, DockedFormOpensInItsSlotExpandedOrCollapsedByF8) {
  host.t1 = 1;
  host.f8 = 1;
  // The offscreen screen is 800 pixels wide, as wide as a sheet: a sheet
  // docked further right would be pulled back inside the screen.
  host.mainLeft = 0;
  TinyForm form(host, SheetKind::Route);
  form.show();
  EXPECT_EQ(form.pos(), QPoint(0, 60));
  EXPECT_EQ(form.height(), 683);  // 768 - 60 - 25
  EXPECT_TRUE(form.Expanded());
  EXPECT_EQ(form.grid->height(), 633);
  // Gives the top slot back, so that `first` below can take it and push `second` into the lower
  // one.
  form.close();

  // A second sheet goes to the lower slot, collapsed with F8 = 0.
  host.f8 = 0;
  TinyForm first(host, SheetKind::Route);
  TinyForm second(host, SheetKind::Segments);
  first.show();
  second.show();
  // The lower slot starts 332 below the top one: 60 + 332 = 392.
  EXPECT_EQ(second.pos(), QPoint(0, 392));
  EXPECT_EQ(second.height(), 250);
  EXPECT_EQ(second.SBTop->text().toStdString(), "Rozwiń");
  EXPECT_EQ(second.grid->height(), 200);

  // Any other F8 brings back the state the sheet had.
  second.SBTopClick();
  EXPECT_EQ(second.height(), 768 - 392 - 25);
  // Closing hands 392 back as the next free slot and keeps the expanded state, so the sheet
  // reopens at the same top and is 768 - 392 - 25 = 351 high again.
  second.close();
  host.f8 = 7;
  second.show();
  EXPECT_TRUE(second.Expanded());
  EXPECT_EQ(second.height(), 768 - 392 - 25);
}

TEST_F(SheetFormBaseTest, ExpandNeverBelow250AndResizeKeepsTheWidth) {
  host.t1 = 1;
  host.f8 = 0;
  host.sheetTop = 600;
  // Has to move along with the raised top, as the lower slot starts 332 below it.
  host.slotTable[kSlotNextFree] = 600 + 332;
  TinyForm form(host, SheetKind::Route);
  form.show();
  form.SBTopClick();  // 768 - 600 - 25 = 143 is too low
  EXPECT_EQ(form.SBTop->text().toStdString(), "Zwiń");
  EXPECT_EQ(form.height(), 250);
  form.SBTopClick();
  EXPECT_EQ(form.SBTop->text().toStdString(), "Rozwiń");
  // Expanded and collapsed are both 250 high here, so only the caption tells the two states apart.
  EXPECT_EQ(form.height(), 250);

  // Asks for less than both limits: the width goes back to 800, the height is raised to 120, and
  // the grid follows with 120 - 50 = 70.
  form.resize(500, 60);
  EXPECT_EQ(form.width(), 800);
  EXPECT_EQ(form.height(), 120);
  EXPECT_EQ(form.grid->height(), 70);
}

TEST_F(SheetFormBaseTest, CloseReleasesTheSlotAndGivesTheActiveKindBack) {
  TinyForm route(host, SheetKind::Route);
  TinyForm segments(host, SheetKind::Segments);
  route.show();
  segments.show();
  EXPECT_EQ(host.slotTable[4], 392);
  // Once the lower slot is taken, the next sheet would open 20 pixels further down: 392 + 20 =
  // 412.
  EXPECT_EQ(host.slotTable[kSlotNextFree], 412);

  host.activeKind = 3;
  route.FormActivate();
  // Sets the state that holds when Segments was activated after Route. Closing the kind that is
  // active then makes previousKind the active one.
  host.activeKind = 4;
  host.previousKind = 3;
  host.calls.clear();
  segments.close();
  EXPECT_FALSE(segments.isVisible());
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "SetGroupButton(4,up,Otwarcie grupy ODCINKI <Alt + D>)",
                            "UpdateMainFormShade()",
                        }));
  EXPECT_EQ(host.slotTable[4], 0);
  EXPECT_EQ(host.slotTable[kSlotNextFree], 392);  // the freed lower slot is next
  EXPECT_EQ(host.slotTable[kSlotTopTaken], 1);
  EXPECT_EQ(host.activeKind, 3);

  // Closing the only sheet on top frees the top slot; the active kind is
  // another one's and stays.
  host.activeKind = 5;
  route.close();
  EXPECT_EQ(host.slotTable[kSlotTopTaken], 0);
  EXPECT_EQ(host.slotTable[3], 0);
  EXPECT_EQ(host.activeKind, 5);
  // A hidden form closes nothing twice.
  host.calls.clear();
  route.close();
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(SheetFormBaseTest, ActivationTakesTheActiveKindAndThePageNumber) {
  TinyForm form(host, SheetKind::Route);
  form.show();
  host.calls.clear();
  host.activeKind = 4;
  host.helpOverlayExists = true;
  form.FormActivate();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"CloseDesktop()", "CloseOtherConfigForms(0)",
                                                  "CloseAuxPanels()", "SetSheetNumber(8)"}));
  EXPECT_EQ(form.focused, 1);
  EXPECT_EQ(host.previousKind, 4);
  EXPECT_EQ(host.activeKind, 3);
  // Activated again: the previous kind stays the one before this form.
  form.FormActivate();
  // Had the second activation stored 3 here, closing the form would hand the active kind back to
  // the form being closed.
  EXPECT_EQ(host.previousKind, 4);
  // A page without a number leaves NrArkusza.
  form.page = 0;
  host.calls.clear();
  form.FormActivate();
  EXPECT_EQ(host.count("SetSheetNumber"), 0);
}

TEST_F(SheetFormBaseTest, TheFiftyFirstPageChangeGivesTheHintOnce) {
  TinyForm form(host, SheetKind::Route);
  form.show();
  host.calls.clear();
  for (int i = 0; i < 50; ++i) form.PageControl1Change();
  EXPECT_EQ(host.count("ShowStatusHint"), 0);
  EXPECT_EQ(form.SheetChangeCount(), 50);
  form.PageControl1Change();
  EXPECT_EQ(host.count("ShowStatusHint"), 1);
  // The hint is the last call although this change also hid the old hint, so hiding comes first;
  // in the other order the new hint would vanish at once.
  EXPECT_EQ(host.calls.back(),
            "ShowStatusHint(2,Przechodzenie do sąsiednich kart umożliwiają klawisze: <Ctrl + strzałka>)");
  EXPECT_EQ(form.SheetChangeCount(), 0);
  EXPECT_EQ(host.count("HideStatusHint"), 51);
  EXPECT_EQ(host.count("SetSheetNumber(8)"), 51);
  EXPECT_EQ(form.pagePrepared, 51);

  // Showing the form again starts the count over.
  for (int i = 0; i < 30; ++i) form.PageControl1Change();
  form.close();
  form.show();
  EXPECT_EQ(form.SheetChangeCount(), 0);
}

TEST_F(SheetFormBaseTest, AfterTheHintThePagesGridKeepsTheKeyboard) {
  TinyForm form(host, SheetKind::Route);
  form.grid->setFocusPolicy(Qt::StrongFocus);
  form.show();
  form.activateWindow();
  form.grid->setFocus();
  waitFor(20);
  // A precondition: if the grid didn't hold the focus by now, the final check would say nothing
  // about the hint.
  ASSERT_EQ(form.focusWidget(), form.grid);
  for (int i = 0; i < 51; ++i) form.PageControl1Change();
  ASSERT_EQ(host.count("ShowStatusHint"), 1);
  // Lets queued events arrive, so that a focus change made late would still be noticed.
  waitFor(20);
  EXPECT_EQ(form.focusWidget(), form.grid);
}

TEST_F(SheetFormBaseTest, NetworkFormHintComesOnTheHundredFirstChange) {
  TinyForm form(host, SheetKind::Network);
  // The form is never shown, so page changes are counted on a hidden form too.
  for (int i = 0; i < 100; ++i) form.PageControl1Change();
  EXPECT_EQ(host.count("ShowStatusHint"), 0);
  form.PageControl1Change();
  EXPECT_EQ(host.count("ShowStatusHint"), 1);
}

TEST_F(SheetFormBaseTest, RefreshTimerShowsAutomaticValuesAndReattachesTheGrids) {
  TinyForm form(host, SheetKind::Route);
  host.showAutoValues = false;
  form.show();
  host.calls.clear();
  // Runs the event loop well past the timer's 10 ms interval.
  waitFor(60);
  EXPECT_FALSE(form.RefreshTimer->isActive());
  EXPECT_TRUE(host.showAutoValues);
  // (The offscreen platform may activate the form meanwhile.)
  ASSERT_GE(host.calls.size(), 2u);
  EXPECT_EQ(host.count("SetShowAutoValues"), 1);
  // The flag is set before the repaint, so the grids are drawn with the automatic values already
  // switched on.
  EXPECT_EQ(host.calls[host.calls.size() - 2], "SetShowAutoValues(1)");
  EXPECT_EQ(host.calls.back(), "RepaintSheetGrids()");
  EXPECT_EQ(form.order, (std::vector<std::string>{"reattach", "hook"}));
  // One shot: nothing more without another show.
  waitFor(30);
  EXPECT_EQ(form.refreshed, 1);
}

// The flag describes the latest key alone: another key resets it just as the explicit clear does.
TEST_F(SheetFormBaseTest, DownKeyFlag) {
  TinyForm form(host, SheetKind::Route);
  form.NoteGridKey(Qt::Key_Down);
  EXPECT_TRUE(form.LastKeyWasDown());
  form.NoteGridKey(Qt::Key_Up);
  EXPECT_FALSE(form.LastKeyWasDown());
  form.NoteGridKey(Qt::Key_Down);
  form.ClearLastKeyWasDown();
  EXPECT_FALSE(form.LastKeyWasDown());
}

TEST_F(SheetFormBaseTest, HelpOverlayPlacesTheCalloutsOnTheForm) {
  TinyForm form(host, SheetKind::Route);
  // Needed for the visibility checks, since a Qt child doesn't count as visible while its parent
  // is hidden.
  form.show();
  form.help.title = "A. Punkty trasy";
  // The numbers are the marker's x and y and the label's y. A negative x, as in the next callout,
  // puts the marker at its absolute value and the label to the left of it.
  form.help.callouts[0] = {"Nazwa punktu", 120, 180, 230};
  form.help.callouts[1] = {"Rzędna", -600, 180, 130};
  host.sheetNumber = 8;
  form.SetupHelpOverlay();
  EXPECT_EQ(host.sheetTitle, "A. Punkty trasy");
  HelpCallouts& callouts = form.Callouts();
  EXPECT_EQ(callouts.attachedTo(), &form);
  QLabel* first = callouts.label(0);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->text().toStdString(), "Nazwa punktu");
  EXPECT_EQ(first->pos(), QPoint(120, 230));
  // Markers of 10 x 10 pixels centred on their point.
  EXPECT_EQ(callouts.marker(0)->geometry(), QRect(115, 175, 10, 10));
  EXPECT_EQ(callouts.marker(1)->geometry(), QRect(595, 175, 10, 10));
  QLabel* second = callouts.label(1);
  // The label's right edge meets the marker's x of 600. Its y of 130 lies above the marker's 180,
  // so 130 is where the label ends, not where it starts.
  EXPECT_EQ(second->pos(), QPoint(600 - second->width(), 130 - second->height()));
  // Callouts left without text hide their label, marker and line together.
  for (int i = 2; i < kHelpCalloutCount; ++i) {
    EXPECT_FALSE(callouts.label(i)->isVisible());
    EXPECT_FALSE(callouts.marker(i)->isVisible());
    EXPECT_FALSE(callouts.line(i)->isVisible());
  }
  // The line runs from the marker to the label.
  EXPECT_EQ(callouts.line(0)->from(), QPoint(120, 180));
  EXPECT_EQ(callouts.line(0)->to(), QPoint(120, 230));
  // A label above its marker: the leader starts at the label's bottom edge,
  // straight above the marker.
  EXPECT_EQ(callouts.line(1)->from(), QPoint(600, 180));
  EXPECT_EQ(callouts.line(1)->to(), QPoint(600, second->y() + second->height()));
  EXPECT_EQ(second->y() + second->height(), 130);

  // A page the form has no help for changes nothing.
  host.sheetNumber = 9;
  host.calls.clear();
  // FillHelpPage returns false for page 9, so no title is set although form.help still holds the
  // texts of page 8.
  form.SetupHelpOverlay();
  EXPECT_EQ(host.count("SetSheetTitle"), 0);
}

}  // namespace
}  // namespace forms
