// Events of the drawing-configuration views and the description
// configuration of the main data module, over a data folder on disk: which
// rows each view shows, the rules that keep names valid and unique, and
// what a changed field reloads and redraws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/config_table_events.h"
#include "file_topic_fixture.h"
#include "platform/db/silent_abort.h"
#include "support/neighbour_services_recorder.h"

namespace file_topic {
namespace {

// Binds the table events to a topic on disk with two projects. The rows are added before the
// handlers are bound, and recorders stand in for the windows the handlers call, so a test types
// into a view and reads the resulting calls.
class ConfigTableEventsTest : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    // The data is written under the busy flag, so it does not count as changes made by the user.
    quiet([&] {
      addProject(1, "P1");
      addProject(2, "P2");
      // Project 1: the header row, two layers of the drawing tab (the first
      // shown in the profile table), a plan row; project 2 one layer.
      row(1, 0, 0, 0, "NAGLOWEK", "", "");
      row(1, 1, -1, 1, "TEREN", "ST1", "KRESKA");
      row(1, 2, -1, 0, "RURA", "ST2", "");
      row(1, 15, -2, 0, "OPIS", "ST15", "");
      row(2, 1, -1, 1, "INNA", "ST9", "");
    });
    dm.Projekty.first();
    events.bind();
    // The views were opened before the handlers existed; the refresh makes them pass their rows
    // through the filters just bound.
    for (db::Dataset* t : {&dm.CfgDwg1, &dm.CfgDwg2, &dm.CfgDwgAll}) t->refresh();
  }
  void TearDown() override {
    // The handlers are taken off while the tables are still there; the base class clears up the
    // topic only after that.
    events.unbind();
    FileTopic::TearDown();
  }
  void quiet(const std::function<void()>& work) {
    // The scope object holds the flag until the function returns, so work runs entirely inside it.
    database::BusyScope busy(state);
    work();
  }
  void row(int project, int nr, int group, int shown, const char* layer, const char* style, const char* hatch) {
    db::Dataset& t = dm.CfgDwgAll;
    t.append();
    t.field("N0").setAsInteger(project);
    t.field("N1").setAsInteger(nr);
    t.field("N2").setAsInteger(group);
    t.field("N6").setAsInteger(shown);
    t.field("N9").setAsString(layer);
    t.field("N11").setAsString(style);
    t.field("N31").setAsString(hatch);
    t.post();
  }
  // Walks the view as the user would see it, with its filter applied. The cursor ends behind the
  // last row, so callers have to find a row again before editing.
  std::vector<std::string> shown(db::Dataset& t, const char* field = "N9") {
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next()) out.push_back(t.field(field).asString());
    return out;
  }
  bool onRow(db::Dataset& t, int nr) { return t.locate("N1", {integer(nr)}); }
  // A name typed into a row of a view.
  void type(db::Dataset& t, int nr, const char* field, const char* text) {
    ASSERT_TRUE(onRow(t, nr));
    t.edit();
    // There is no post here: setting the field fires the change handler, which has to finish the
    // edit itself. That is why the tests check that the view is no longer editing.
    t.field(field).setAsString(text);
  }
  // The name a row of the current project holds in the table.
  std::string stored(int nr, const char* field) {
    db::Dataset& all = dm.CfgDwgAll;
    // The edit went through another cursor on the same table, so this one must be refreshed before
    // it can show the stored name.
    all.refresh();
    EXPECT_TRUE(all.locate("N1", {integer(nr)}));
    return all.field(field).asString();
  }

  support::NeighbourServicesRecorder neighbours;
  // The settings sheets, apart: the row filters ask them on every row.
  support::NeighbourServicesRecorder settings;
  // Declared before events, like the two recorders, because members are initialised in declaration
  // order and events is built from them.
  int reloads = 0;
  database::ConfigTableEvents events{{dm, state, ui, changes, neighbours, [this] { ++reloads; }, &settings,
                                      &neighbours}};
};

TEST_F(ConfigTableEventsTest, EachViewShowsItsRowsOfTheCurrentProject) {
  // Of project 1's four rows only one passes: NAGLOWEK and OPIS have other groups, and RURA has
  // the right group but 0 in N6.
  EXPECT_EQ(shown(dm.CfgDwg1), (std::vector<std::string>{"TEREN"}));
  EXPECT_EQ(shown(dm.CfgDwg2), (std::vector<std::string>{"OPIS"}));
  dm.Projekty.last();
  // Changing the project does not reload the view by itself in this test; the refresh filters the
  // rows again for project 2.
  dm.CfgDwg1.refresh();
  EXPECT_EQ(shown(dm.CfgDwg1), (std::vector<std::string>{"INNA"}));
}

TEST_F(ConfigTableEventsTest, WithTheDialogsTabsShownTheFirstViewShowsTheDrawingTab) {
  // The fixture's handlers come off first, so only one set is bound to the tables at a time.
  events.unbind();
  database::ConfigTableEvents withDialog{{dm, state, ui, changes, neighbours, [] {}, &neighbours, &neighbours}};
  withDialog.bind();
  neighbours.boolAnswer = true;  // the dialog exists and shows its tabs
  dm.CfgDwg1.refresh();
  // With the tabs shown N6 no longer counts, so RURA appears as well; the group still keeps the
  // header and the plan row out.
  EXPECT_EQ(shown(dm.CfgDwg1), (std::vector<std::string>{"TEREN", "RURA"}));
  // withDialog is a local object and ends with the test, so its handlers must be off the tables
  // before that.
  withDialog.unbind();
}

// One name typed into a row, with the name expected afterwards and the message; a null line1 means
// the name is accepted.
struct NameCase {
  const char* what;
  int row;
  const char* field;
  const char* typed;
  const char* kept;  // the row's name afterwards
  const char* line1;  // message lines; null: no message
  const char* line2;
};

TEST_F(ConfigTableEventsTest, NamesAreStoredWithoutBlanksAndMustBeUniqueAndNotEmpty) {
  // The cases build on each other and must keep their order. " TE REN 2 " is stored as TEREN2,
  // which the next case types again as the row's own name; the layer is then set to INNA, and the
  // refused cases have to leave INNA in place. "ST 2" conflicts with ST2 only because blanks are
  // removed before the comparison.
  const NameCase cases[] = {
      {"blanks are removed", 1, "N9", " TE REN 2 ", "TEREN2", nullptr, nullptr},
      {"the row's own name", 1, "N9", "TEREN2", "TEREN2", nullptr, nullptr},
      {"the header row's name is no conflict", 1, "N9", "NAGLOWEK", "NAGLOWEK", nullptr, nullptr},
      {"another project's name is no conflict", 1, "N9", "INNA", "INNA", nullptr, nullptr},
      {"a layer of another row", 1, "N9", "RURA", "INNA", "Istnieje już warstwa o podanej nazwie.",
       "Nazwa warstwy nie może być powtórzona."},
      {"an empty layer", 1, "N9", "  ", "INNA", "", "Nazwa warstwy nie może być pusta."},
      {"a style of another row", 1, "N11", "ST 2", "ST1", "Istnieje już styl o podanej nazwie.",
       "Nazwa stylu nie może być powtórzona."},
      {"an empty style", 1, "N11", "", "ST1", "", "Nazwa stylu nie może być pusta."},
      {"an empty hatching is allowed", 1, "N31", "", "", nullptr, nullptr},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    const int before = reloads;
    type(dm.CfgDwg1, c.row, c.field, c.typed);
    EXPECT_FALSE(dm.CfgDwg1.isEditing());
    EXPECT_EQ(stored(c.row, c.field), c.kept);
    // The dialog is reloaded once per typed name, whether it is accepted or refused.
    EXPECT_EQ(reloads, before + 1);
    if (!c.line1) {
      EXPECT_TRUE(changes.modified);
    }
    // Cleared after each case, so an accepted name has to set the mark itself.
    changes.modified = false;
    const auto dialogs = ui.dialogs();
    if (!c.line1) {
      EXPECT_TRUE(dialogs.empty());
      continue;
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "Nieodpowiednia wartość!");
    EXPECT_EQ(dialogs[0].line1, c.line1);
    EXPECT_EQ(dialogs[0].line2, c.line2);
  }
  // A hatching name another row has is refused.
  type(dm.CfgDwg1, 1, "N31", "KRESKA");
  // KRESKA was this row's own hatching until the last case emptied it, so no other row holds it
  // and it is accepted without a message.
  EXPECT_TRUE(ui.dialogs().empty());
  // Only now does another row get a hatching name, KRATKA, which the next entry collides with; the
  // refused entry leaves KRESKA stored.
  quiet([&] { row(1, 3, -1, 1, "NOWA", "ST3", "KRATKA"); });
  dm.CfgDwg1.refresh();
  type(dm.CfgDwg1, 1, "N31", "KRATKA");
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line1, "Istnieje już kreskowanie o podanej nazwie.");
  EXPECT_EQ(stored(1, "N31"), "KRESKA");
}

TEST_F(ConfigTableEventsTest, FieldChangesPostReloadAndRedraw) {
  changes.modified = false;
  type(dm.CfgDwg1, 1, "N8", "0");
  EXPECT_FALSE(dm.CfgDwg1.isEditing());
  // The typed 0 is not kept: the handler replaces it with 1 before the row is stored.
  EXPECT_DOUBLE_EQ(dm.CfgDwg1.field("N8").asFloat(), 1.0);
  EXPECT_TRUE(changes.modified);
  EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"RegenerateProfileView(0,0,0)"}));

  neighbours.calls.clear();
  type(dm.CfgDwg1, 1, "N10", "3");
  EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"RepaintProfileView(0)", "RegeneratePlanView(1,0)"}));
  // Only the last call is compared, because the row filters also ask this recorder and leave calls
  // of their own in it.
  EXPECT_EQ(settings.calls.back(), "ShowLayerColourSwatch(1,3)");
  neighbours.calls.clear();
  type(dm.CfgDwg2, 15, "N19", "2.5");
  // The pixel scale is updated before both views are regenerated, and the exact list fixes this
  // order.
  EXPECT_EQ(neighbours.calls,
            (std::vector<std::string>{"UpdatePixelScale(1)", "RegeneratePlanView(none,0)",
                                      "RegenerateProfileView(0,0,0)"}));
  EXPECT_FALSE(dm.CfgDwg2.isEditing());
  EXPECT_DOUBLE_EQ(dm.CfgDwg2.field("N19").asFloat(), 2.5);
}

TEST_F(ConfigTableEventsTest, SeparatorRowsOfTheDescriptionListsAreNotEdited) {
  quiet([&] {
    db::Dataset& t = dm.CfgTxt;
    // The three rows differ in kind and name only, and each has "---" in N40. Kind 1 can still be
    // edited, so the text alone does not make a row a separator; the kind has to be 2 or 3.
    for (int kind : {1, 2, 3}) {
      t.append();
      t.field("N0").setAsInteger(1);
      t.field("N1").setAsInteger(kind);
      t.field("N9").setAsString("K" + std::to_string(kind));
      t.field("N40").setAsString("---");
      t.post();
    }
  });
  db::Dataset& t = dm.CfgTxt;
  for (int kind : {1, 2, 3}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(t.locate("N9", {txt(("K" + std::to_string(kind)).c_str())}));
    if (kind == 1) {
      t.edit();
      EXPECT_TRUE(t.isEditing());
      // The edit is dropped so that the cursor can move on to the next row without storing
      // anything.
      t.cancel();
    } else {
      // SilentAbort refuses the edit before it begins, so there is nothing to cancel in this
      // branch.
      EXPECT_THROW(t.edit(), db::SilentAbort);
    }
  }
}

}  // namespace
}  // namespace file_topic
