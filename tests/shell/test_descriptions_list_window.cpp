// "Zestawienie opisów" in the running program: the listings menu opens the
// list of vertical descriptions, which rebuilds them from the current
// profile's objects (nothing of another profile stays), filters them by
// kind and shows the current one's data; the command closes it again.

#include <gtest/gtest.h>

#include <QApplication>
#include <set>

#include "main_window_fixture.h"
#include "sample_route.h"
#include "shell/ui/menu_form.h"
#include "forms/ui/help_callouts.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "support/project_file_recorders.h"
#include "text_layout_check.h"

namespace main_form_test {
namespace {

// Fixture with four objects in the current profile and one description row of a foreign profile.
// The tests open the list by the menu and then call its timer handler by hand, so the rebuild
// happens at a known point and no test waits for an interval.
class DescriptionsListWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    settle();
    menu_ = std::make_unique<shell::TFormMenu>(*app_, *window_);
    database::TDM& dm = *app_->dm;
    ASSERT_FALSE(dm.Profile.isEmpty());
    // Holds until SetUp returns, so the objects, the foreign row and the cursor refresh are all
    // written under the busy state.
    database::BusyScope busy(app_->state);
    // One object of each kind the tests tell apart: "uzbr" is what filter button 1 leaves, "arm"
    // what button 2 leaves, "elem" must give no description, and "sk" shows up in the unfiltered
    // list.
    object("uzbr", 12.0, "WODOCIĄG");
    object("arm", 20.0, "ZASUWA");
    object("elem", 25.0, "BLOK");
    object("sk", 30.0, "KANAŁ");
    // A description of another profile left from before.
    db::Dataset& old = app_->dp->OpisyPom;
    ASSERT_TRUE(old.isOpen());
    old.append();
    // The row shares N0 with the current profile and differs in N1. Its kind "uzbr" would also
    // pass filter button 1, so a leftover would show in the filtered check as well as in the full
    // list.
    old.field("N0").setAsInteger(dm.Profile.field("N0").asInteger());
    old.field("N1").setAsInteger(99);
    old.field("N9").setAsString("uzbr");
    old.field("N32").setAsString("STARY");
    old.post();
    app_->dp->RefreshWorkCursors();
  }
  void TearDown() override {
    // The menu was built on references to the application and the window, so it goes before the
    // base class takes those down.
    menu_.reset();
    MainWindowFolder::TearDown();
  }
  // Several passes let events posted by the handlers of one pass run in the next. processEvents
  // does not carry out deleteLater here, so the deferred deletions are sent explicitly; without
  // that a closed window could still exist when a test looks for it.
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void object(const char* kind, double mb, const char* type) { AppendObjectRow(app_->dm->Obiekty, kind, mb, type); }
  // Column 3 holds the type text. A multiset keeps duplicates, so a description listed twice gives
  // a count of 2 instead of passing unseen.
  std::multiset<std::string> typesShown(forms::TFormOpisy& list) {
    std::multiset<std::string> out;
    for (int r = 0; r < list.DBGrid1->rowCount(); ++r) out.insert(list.DBGrid1->cellText(r, 3).toStdString());
    return out;
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<shell::TFormMenu> menu_;
};

TEST_F(DescriptionsListWindow, TheMenuOpensTheListOfTheCurrentProfileFiltersItAndClosesIt) {
  EXPECT_TRUE(menu_->ZestawienieOpisy->isEnabled());
  menu_->ZestawienieOpisy->trigger();
  forms::TFormOpisy* list = window_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->pos().y(), 125);
  EXPECT_EQ(list->DBGrid1->rowCount(), 0) << "emptied until the timer rebuilds it";
  ASSERT_TRUE(list->TimerOpisy->isActive());
  // No events are processed between the menu command and this call, so the timer cannot have fired
  // by itself; the handler is also expected to stop it.
  list->TimerOpisyTimer();
  EXPECT_FALSE(list->TimerOpisy->isActive());
  // Checked by counts and not as a whole set, because the route's own node adds a description that
  // this test does not name.
  const std::multiset<std::string> all = typesShown(*list);
  EXPECT_EQ(all.count("WODOCIĄG"), 1u);
  EXPECT_EQ(all.count("ZASUWA"), 1u);
  EXPECT_EQ(all.count("KANAŁ"), 1u);
  EXPECT_EQ(all.count("BLOK"), 0u) << "elements give no description";
  EXPECT_EQ(all.count("STARY"), 0u) << "nothing of another profile stays";
  EXPECT_EQ(list->DBGrid1->columnTitle(1).toStdString(), "PZ");
  EXPECT_FALSE(list->GBDane->title().isEmpty());
  const std::vector<std::string> faults = text_layout::Faults(list);
  EXPECT_TRUE(faults.empty()) << text_layout::Joined(faults);

  list->RGOpis->button(1)->click();
  EXPECT_EQ(typesShown(*list), (std::multiset<std::string>{"WODOCIĄG"}));
  list->RGOpis->button(2)->click();
  EXPECT_EQ(typesShown(*list), (std::multiset<std::string>{"ZASUWA"}));
  // The data panel has to follow the filter: the value shown belongs to the one record left.
  EXPECT_EQ(list->Values.at("N32")->text().toStdString(), "ZASUWA");

  // The same action that opened the list closes it. settle() runs any deferred deletion before the
  // pointer is read again.
  menu_->ZestawienieOpisy->trigger();
  settle();
  EXPECT_EQ(window_->sheets().DescriptionsList(), nullptr);
  EXPECT_FALSE(app_->dm->Opisy.filtered()) << "the table is left unfiltered for its other readers";
}

// The list shows the stored numbers as the sheets do, with the two
// decimals of the descriptions table's display format (rounded to 12
// significant digits first, halves away from zero), and the program's
// diameter mark as the diameter sign.
TEST_F(DescriptionsListWindow, NumbersWithTheirDecimalsAndTheDiameterSign) {
  // Fixes the decimal separator for the whole test, so the expected texts do not depend on the
  // machine's locale.
  database::ScopedDecimalSeparator point('.');
  {
    // The inner block ends the busy state before the menu item is triggered.
    database::BusyScope busy(app_->state);
    db::Dataset& o = app_->dm->Obiekty;
    o.append();
    o.field("N9").setAsString("uzbr");
    o.field("N8").setAsFloat(177.99999999999997);
    // The same position in hundredths: 178.00 gives 17800.
    o.field("N6").setAsInteger(17800);
    o.field("N12").setAsFloat(143.26948234);
    // The nearest double lies just below 3.105, so rounding it straight to two decimals would give
    // 3.10. Rounded to 12 significant digits first it is 3.105 again, and the half then goes up to
    // 3.11.
    o.field("N25").setAsFloat(3.105);
    o.field("N18").setAsFloat(72.5);
    // A stored zero must appear as "0.00", not as an empty text.
    o.field("N22").setAsFloat(0.0);
    o.field("N78").setAsFloat(143.7);
    o.field("N85").setAsFloat(0.16);
    o.field("N32").setAsString("RURA");
    o.field("N83").setAsString("RURA");
    // U+00A4 is the stored diameter mark, expected on screen as U+00D8. The same text goes into
    // three fields, so the check on column 5 does not depend on which of them the grid reads.
    for (const char* f : {"N88", "N90", "N92"}) o.field(f).setAsString("Istn. wod. pvc \u00A4160");
    o.post();
  }
  menu_->ZestawienieOpisy->trigger();
  forms::TFormOpisy* list = window_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  list->TimerOpisyTimer();
  // The row is found by its type because the fixture's objects are listed too; -1 means it was not
  // found and stops the test before any cell is read.
  int row = -1;
  for (int r = 0; r < list->DBGrid1->rowCount(); ++r)
    if (list->DBGrid1->cellText(r, 3) == QStringLiteral("RURA")) row = r;
  ASSERT_GE(row, 0);
  const auto cell = [&](int column) { return list->DBGrid1->cellText(row, column).toStdString(); };
  EXPECT_EQ(cell(0), "178.00");
  EXPECT_EQ(cell(2), "143.27");
  EXPECT_EQ(cell(4), "3.11");
  EXPECT_EQ(cell(5), "Istn. wod. pvc \u00D8160");
  // The other descriptions show two decimals too, whole numbers included.
  for (int r = 0; r < list->DBGrid1->rowCount(); ++r) {
    const std::string mb = list->DBGrid1->cellText(r, 0).toStdString();
    // In "12.00" the point is at index 5 - 3 = 2. The size test comes first, as the unsigned
    // subtraction would wrap on a shorter text.
    EXPECT_TRUE(mb.size() > 3 && mb[mb.size() - 3] == '.') << mb;
  }

  db::Dataset& t = app_->dm->Opisy;
  // The empty loop leaves the table standing on the RURA record, which ShowCurrentRecord then puts
  // into the data panel.
  for (t.first(); !t.eof() && t.field("N32").asString() != "RURA"; t.next()) {
  }
  ASSERT_FALSE(t.eof());
  list->ShowCurrentRecord();
  const auto value = [&](const char* field) { return list->Values.at(field)->text().toStdString(); };
  EXPECT_EQ(value("N8"), "178.00");
  EXPECT_EQ(value("N18"), "72.50");
  EXPECT_EQ(value("N22"), "0.00");
  EXPECT_EQ(value("N78"), "143.70");
  EXPECT_EQ(value("N85"), "0.16");
  EXPECT_EQ(value("N25"), "3.11");
  EXPECT_EQ(value("N32"), "RURA");
}

TEST_F(DescriptionsListWindow, F1ExplainsTheList) {
  menu_->ZestawienieOpisy->trigger();
  forms::TFormOpisy* list = window_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  list->TimerOpisyTimer();
  // Called directly, so the sheet number does not depend on the platform really activating the
  // window.
  list->FormActivate();
  EXPECT_EQ(window_->NrArkusza->value(), 23);
  shell::SheetHelpOverlay& help = window_->sheets().help();
  help.Toggle();
  ASSERT_TRUE(help.On());
  EXPECT_EQ(help.callouts().attachedTo(), list);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Zestawienie opisów");
  EXPECT_EQ(help.callouts().label(0)->text().toStdString(), "Filtr opisów");
  EXPECT_EQ(help.callouts().label(2)->text().toStdString(), "Wykaz pionowych opisów nad tabelą profilu");
  // The list is closed while the help is still attached to it; afterwards the callouts must not
  // keep a pointer to the closed window, and the last Toggle runs with nothing attached.
  list->close();
  settle();
  EXPECT_EQ(help.callouts().attachedTo(), nullptr);
  help.Toggle();
}

// The caption counts the descriptions the list shows: those the rebuild
// made, then those the filter leaves, not what the table held when the
// list opened.
TEST_F(DescriptionsListWindow, TheCaptionCountsTheDescriptionsShown) {
  menu_->ZestawienieOpisy->trigger();
  forms::TFormOpisy* list = window_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  list->TimerOpisyTimer();
  // Returns the text after the label. Without the label it returns the whole caption marked
  // "(none)", so a failed comparison prints the real title.
  auto count = [&] {
    const std::string caption = list->windowTitle().toStdString();
    const std::string label = "Liczba rekordów: ";
    const auto at = caption.find(label);
    return at == std::string::npos ? std::string("(none) ") + caption : caption.substr(at + label.size());
  };
  // The route's node, the crossing, the fitting and the channel; the
  // element gives none.
  ASSERT_EQ(list->DBGrid1->rowCount(), 4);
  EXPECT_EQ(count(), "4");
  // Button 0 comes last to show that the full count of 4 returns after the two narrower filters.
  const std::pair<int, const char*> filters[] = {{1, "1"}, {2, "1"}, {0, "4"}};
  for (const auto& [button, shown] : filters) {
    list->RGOpis->button(button)->click();
    EXPECT_EQ(count(), shown) << button;
    EXPECT_EQ(std::to_string(list->DBGrid1->rowCount()), shown) << button;
  }
  menu_->ZestawienieOpisy->trigger();
  settle();
}

}  // namespace
}  // namespace main_form_test
