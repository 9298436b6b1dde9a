// The objects form's writes to the objects table: Ctrl+Enter, the status and
// level letters, the copy runs, the record clipboard, the group filter and
// finding the remembered record again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "database/number_text.h"
#include "database/services/view_regeneration.h"
#include "database/tables_files.h"
#include "forms/object_copy.h"
#include "forms/object_form_rules.h"
#include "forms/object_keys.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace forms {
namespace {

using db::Value;
// The single profile that fill() creates and attaches its objects to.
const support::ProfileKey kProfile{1, 1, 0, 0};

struct Row {
  int nr;
  const char* id;
  double mb;
  const char* typ;
  const char* rodz;
};

// Gives each test its own topic with an objects table. The topic is declared before the dataset
// because the dataset's initialiser takes the session and folder from it. The dataset is opened
// only at the end of fill(), once the rows exist.
class ObjectTable : public ::testing::Test {
 protected:
  void fill(const std::vector<Row>& rows) {
    topic.addProject(1);
    topic.addProfile(kProfile);
    for (const Row& r : rows)
      topic.addObject(kProfile, r.id, r.mb,
                      {{"N10", Value::integer(r.nr)}, {"N32", Value::text(r.typ)}, {"N33", Value::text(r.rodz)}});
    objects.open();
  }
  // Leaves the cursor on the record with this N10. FAIL() needs a function that returns void and
  // ends only this function, not the calling test.
  void at(int nr) {
    for (objects.first(); !objects.eof(); objects.next())
      if (objects.field("N10").asInteger() == nr) return;
    FAIL() << "no record " << nr;
  }
  // Walks the whole table and leaves the cursor at its end, so a test has to call at() again
  // before it works on a record. With a filter on, only the visible records are returned.
  std::vector<std::string> column(const char* field) {
    std::vector<std::string> out;
    for (objects.first(); !objects.eof(); objects.next()) out.push_back(objects.field(field).asString());
    return out;
  }

  support::TopicBuilder topic;
  db::Dataset objects{topic.session(), topic.folder(), std::string(database::files::Objects)};
  database::MainWindowState state;
};

using Strings = std::vector<std::string>;

TEST_F(ObjectTable, CtrlPgDnOnASubtypeStopsAtAnotherTypeEvenWhenItsSubtypeMatches) {
  fill({{1, "uzbr", 10, "KAN.", "PE"}, {2, "uzbr", 20, "KAN.", "PCV"}, {3, "uzbr", 30, "WOD.", "PCV"},
        {4, "uzbr", 40, "KAN.", "PCV"}});
  int asked = 0;
  at(1);
  // The first callback is asked before a run downwards, the second before a run upwards. The
  // question comes once for the whole run, not per record. Record 2 takes "PE"; record 3 has
  // another type and stops the run, so record 4 is never reached.
  CopyObjectValue({objects, state, [&] { ++asked; return true; }, {}}, objfield::Rodz, ObjectCopyDirection::RunDown);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(column("N33"), (Strings{"PE", "PE", "PCV", "PCV"}));
}

TEST_F(ObjectTable, ATypeRunCarriesKindAndSubtypeAndStopsAtAnotherSubtype) {
  fill({{1, "uzbr", 10, "GAZ.", "PE"}, {2, "uzbr", 20, "KAN.", "PCV"}, {3, "uzbr", 30, "KAN.", "PCV"},
        {4, "uzbr", 40, "KAN.", "STAL"}, {5, "uzbr", 50, "KAN.", "PCV"}});
  at(1);
  // Records 2 and 3 share type and subtype and are both rewritten to GAZ. and PE. Record 4 has the
  // old type but the subtype STAL, which ends the run and also protects record 5.
  CopyObjectValue({objects, state, [] { return true; }, {}}, objfield::Typ, ObjectCopyDirection::RunDown);
  EXPECT_EQ(column("N32"), (Strings{"GAZ.", "GAZ.", "GAZ.", "KAN.", "KAN."}));
  EXPECT_EQ(column("N33"), (Strings{"PE", "PE", "PE", "STAL", "PCV"}));
  // The copy must leave the flag as it found it, or later changes in the form would be taken for
  // its own writes.
  EXPECT_EQ(state.BusyFlag, 0);
}

TEST_F(ObjectTable, CopyUpwardsAndRefusedOrEndlessCopies) {
  fill({{1, "uzbr", 10, "KAN.", "PCV"}, {2, "uzbr", 20, "KAN.", "PCV"}, {3, "uzbr", 30, "WOD.", "PE"}});
  const int rows = objects.recordCount();
  // Refused: nothing moves.
  at(3);
  // Here only the second callback is set, as the run goes upwards. Its refusal must come before
  // the first write.
  CopyObjectValue({objects, state, {}, [] { return false; }}, objfield::Typ, ObjectCopyDirection::RunUp);
  EXPECT_EQ(column("N32"), (Strings{"KAN.", "KAN.", "WOD."}));
  // Up over the run of empty designations to the first record.
  at(3);
  objects.edit();
  // N36 is the designation column. It is empty in all three records until now, so records 1 and 2
  // form the run that the copy fills.
  objects.field("N36").setAsString("300");
  objects.post();
  CopyObjectValue({objects, state, {}, [] { return true; }}, objfield::Mat, ObjectCopyDirection::RunUp);
  EXPECT_EQ(column("N36"), (Strings{"300", "300", "300"}));
  // Ctrl+Down on the last record writes nothing and adds no record; a
  // subtype goes to the neighbour only when it has the same type.
  at(3);
  CopyObjectValue({objects, state, {}, {}}, objfield::Rodz, ObjectCopyDirection::Down);
  at(2);
  CopyObjectValue({objects, state, {}, {}}, objfield::Rodz, ObjectCopyDirection::Down);
  // Neither copy writes: record 3 has no successor, and record 2 is KAN. while its neighbour is
  // WOD., so "PE" stays.
  EXPECT_EQ(column("N33"), (Strings{"PCV", "PCV", "PE"}));
  at(3);
  CopyObjectValue({objects, state, {}, {}}, objfield::Rodz, ObjectCopyDirection::Up);
  EXPECT_EQ(column("N33"), (Strings{"PCV", "PCV", "PE"}));
  at(1);
  CopyObjectValue({objects, state, {}, {}}, objfield::Stat, ObjectCopyDirection::Up);
  // Copying up from the first record finds no neighbour, and the count shows that none was added
  // for it.
  EXPECT_EQ(objects.recordCount(), rows);
  // Fields before RC1 are not copied.
  at(1);
  CopyObjectValue({objects, state, {}, {}}, objfield::Pkt, ObjectCopyDirection::Down);
  // The cursor still stands on record 1, so the refused copy did not even step to the next record.
  EXPECT_EQ(objects.field("N10").asInteger(), 1);
}

TEST_F(ObjectTable, CtrlEnterTwiceWritesTheAutomaticValueThenClearsIt) {
  database::ScopedDecimalSeparator dot('.');
  fill({{1, "uzbr", 10, "KAN.", "PCV"}});
  objects.edit();
  // N78 holds the computed level and N27 the typed one. Ctrl+Enter carries the value over as text
  // with two decimals, 101.234 becoming "101.23".
  objects.field("N78").setAsFloat(101.234);
  objects.field("N90").setAsString("KAN. Ø300, PCV");
  objects.post();
  ObjectCellContext cells;
  cells.projectWersja = 0x1;
  ToggleObjectAutoValue(objects, objfield::RC1, cells);
  EXPECT_EQ(objects.state(), db::DatasetState::Browse);
  EXPECT_EQ(objects.field("N27").asString(), "101.23");
  ToggleObjectAutoValue(objects, objfield::RC1, cells);
  // The second press finds a typed value and clears the field to null, which brings the automatic
  // value back.
  EXPECT_TRUE(objects.field("N27").isNull());
  ToggleObjectAutoValue(objects, objfield::Ozn1, cells);
  EXPECT_EQ(objects.field("N37").asString(), "KAN. Ø300");
  ToggleObjectAutoValue(objects, objfield::ORN1, cells);
  EXPECT_DOUBLE_EQ(objects.field("N54").asFloat(), 90.0);
  // The location columns have no automatic value to toggle.
  ToggleObjectAutoValue(objects, objfield::Odl, cells);
  EXPECT_TRUE(objects.field("N12").isNull());
}

// Stands in for the recomputation and notes BusyFlag at each call, so the test can tell both how
// often it ran and whether the flag was up at that moment.
struct Recompute : ObjectRecomputation {
  explicit Recompute(database::MainWindowState& s) : state(s) {}
  void UpdateCurrentObject() override { busyAtUpdate.push_back(state.BusyFlag); }
  database::MainWindowState& state;
  std::vector<int> busyAtUpdate;
};
// Counts the redraws of the profile; a request to redraw the plan is accepted without being
// counted.
struct Views : database::ViewRegeneration {
  void RegenerateProfileView(std::uint8_t, std::uint8_t, std::uint8_t) override { ++profile; }
  void RegeneratePlanView(std::optional<std::int32_t>, bool) override {}
  int profile = 0;
};

TEST_F(ObjectTable, StatusLetterPostsRecomputesQuietlyAndRedraws) {
  fill({{1, "uzbr", 10, "KAN.", "PCV"}});
  Recompute recompute(state);
  Views views;
  int changesWhileBusy = 0;
  // Adding the flag itself counts only changes made while it is up. A sum of 1 means that N31
  // changed once under the flag; a change without it would add 0.
  objects.field("N31").onChange = [&](db::Field&) { changesWhileBusy += state.BusyFlag; };
  SetObjectStatus({objects, state, recompute, views}, *StatusWordOf('W'));
  EXPECT_EQ(objects.field("N31").asString(), "Włącz.");
  EXPECT_EQ(objects.state(), db::DatasetState::Browse);
  EXPECT_EQ(changesWhileBusy, 1);
  EXPECT_EQ(recompute.busyAtUpdate, std::vector<int>{1});
  EXPECT_EQ(views.profile, 1);
  EXPECT_EQ(state.BusyFlag, 0);
}

TEST_F(ObjectTable, LevelLetterPostsAtOnceOnlyForElements) {
  fill({{1, "uzbr", 10, "KAN.", "PCV"}, {2, "elem", 20, "RURA", "PE"}});
  at(1);
  SetLevelReference(objects, objfield::RC1, *LevelReferenceOf('O'), ObjectGroup::Utilities);
  // For a utility the word stays in an open edit, so the user can go on typing. The test has to
  // post it before moving to record 2.
  EXPECT_EQ(objects.state(), db::DatasetState::Edit);
  EXPECT_EQ(objects.field("N27").asString(), "Oś");
  objects.post();
  at(2);
  SetLevelReference(objects, objfield::RC2, *LevelReferenceOf('T'), ObjectGroup::Elements);
  // For an element the same call posts by itself and the dataset is back in browsing.
  EXPECT_EQ(objects.state(), db::DatasetState::Browse);
  EXPECT_EQ(objects.field("N28").asString(), "Teren");
}

TEST_F(ObjectTable, PastedRecordIsWrittenQuietlyBeforeItsChainage) {
  fill({{1, "arm", 10, "ZASUWA", "DN150"}});
  objects.edit();
  objects.field("N31").setAsString("Proj.");
  objects.field("N27").setAsString("Oś");
  objects.post();
  const ObjectRecordClipboard clip = CopyObjectRecord(objects);
  std::vector<std::string> order;
  // The star marks a change made while BusyFlag is up, so the list shows both the order of the
  // writes and which of them were quiet.
  for (const char* f : {"N9", "N31", "N32", "N33", "N27", "N8"})
    objects.field(f).onChange = [&, f](db::Field&) { order.push_back(std::string(f) + (state.BusyFlag ? "*" : "")); };
  PasteObjectRecord(clip, objects, state);
  EXPECT_EQ(objects.state(), db::DatasetState::Insert);
  // The chainage N8 comes last and without the flag. Its change handler therefore runs normally
  // and finds the other fields already filled.
  EXPECT_EQ(order, (Strings{"N9*", "N31*", "N32*", "N33*", "N27*", "N8"}));
  // Pasting only opens and fills a new record; the caller decides when to post it, and until then
  // the state is Insert.
  objects.post();
  EXPECT_EQ(objects.recordCount(), 2);
  EXPECT_EQ(column("N32"), (Strings{"ZASUWA", "ZASUWA"}));
  EXPECT_EQ(column("N9"), (Strings{"arm", "arm"}));
}

TEST_F(ObjectTable, GroupFilterShowsTheGroupOrEverythingButBoreholesAndLayers) {
  fill({{1, "uzbr", 10, "", ""}, {2, "", 11, "", ""}, {3, "sk", 12, "", ""}, {4, "ski", 13, "", ""},
        {5, "arm", 14, "", ""}, {6, "elem", 15, "", ""}, {7, "odwiert", 16, "", ""}, {8, "warstwa", 17, "", ""},
        {9, "bloki", 18, "", ""}});
  struct Case {
    bool filter;
    ObjectGroup group;
    Strings kinds;
  };
  // The record with an empty kind appears among the utilities. "bloki" belongs to no group and is
  // visible only with the group filter off, while boreholes and layers stay hidden even then.
  const Case cases[] = {
      {true, ObjectGroup::Utilities, {"uzbr", "", "sk", "ski"}},
      {true, ObjectGroup::Fittings, {"arm"}},
      {true, ObjectGroup::Elements, {"elem"}},
      {false, ObjectGroup::Utilities, {"uzbr", "", "sk", "ski", "arm", "elem", "bloki"}},
  };
  for (const Case& c : cases) {
    objects.setFilter(ObjectFilterText(c.filter, c.group));
    objects.setFiltered(true);
    EXPECT_EQ(column("N9"), c.kinds);
  }
}

TEST_F(ObjectTable, RememberedRecordIsFoundAgainOrTheFirstTaken) {
  fill({{1, "uzbr", 10, "", ""}, {2, "uzbr", 20, "", ""}, {3, "uzbr", 30, "", ""}});
  objects.first();
  SeekRememberedObject(objects, 3);
  EXPECT_EQ(objects.field("N10").asInteger(), 3);
  at(2);
  // An unknown number leads to the first record, so the cursor does not stay on record 2 by
  // accident.
  SeekRememberedObject(objects, 99);  // deleted meanwhile
  EXPECT_EQ(objects.field("N10").asInteger(), 1);
  at(2);
  // Zero means that nothing was remembered, and the cursor stays where it is.
  SeekRememberedObject(objects, 0);
  EXPECT_EQ(objects.field("N10").asInteger(), 2);
}

TEST_F(ObjectTable, TypedNumbersReadWithTheirDisplayDecimals) {
  fill({{1, "uzbr", 10, "KAN.", ""}});
  objects.edit();
  objects.field("N43").setAsFloat(5);   // OMb
  objects.field("N54").setAsFloat(45);  // ORN1
  objects.post();
  database::ScopedDecimalSeparator comma(',');
  const ObjectRecord r = ReadObjectRecord(objects);
  // Each column has its own number of decimals, two for the chainage and OMb, one for the angle
  // ORN1, and the separator in force is used. Fields without a value read as empty texts, not as
  // zeros.
  EXPECT_EQ(r.mbText, "10,00");
  EXPECT_EQ(r.omb, "5,00");
  EXPECT_EQ(r.orn1, "45,0");
  EXPECT_EQ(r.orn3, "");
  EXPECT_EQ(r.odlText, "");
  ASSERT_TRUE(r.mb);
  EXPECT_DOUBLE_EQ(*r.mb, 10);
}

TEST_F(ObjectTable, LibraryOfARecordWithoutChainageOnlyHints) {
  fill({{1, "uzbr", 10, "", ""}});
  support::MessageRecorder ui;
  EXPECT_TRUE(CheckObjectLocation(objects, ui));
  // A record with a chainage passes without any message; only the cleared N8 further down produces
  // one.
  EXPECT_TRUE(ui.calls().empty());
  objects.edit();
  objects.field("N8").clear();
  objects.post();
  EXPECT_FALSE(CheckObjectLocation(objects, ui));
  // The call is refused with exactly one status hint and no dialogue.
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].kind, support::CallKind::ShowStatusHint);
  EXPECT_EQ(ui.calls()[0].hint, database::HintKind::Suggestion);
  EXPECT_EQ(ui.calls()[0].line1, "Polecenie wydane w nieodpowiedni sposób: brak lokalizacji obiektu");
}

TEST_F(ObjectTable, CoordinatesGiveTheDistanceFromTheReferenceNode) {
  fill({{1, "uzbr", 10, "", ""}});
  objects.edit();
  objects.field("N12").setAsFloat(5);   // Odl
  objects.field("N14").setAsFloat(90);  // Az
  objects.field("N15").setAsFloat(1000);
  objects.field("N16").setAsFloat(2005);
  objects.post();
  // The node lies Odl back from the object along Az: with 5 and 90 degrees, X stays 1000 and Y is
  // 2005 - 5 = 2000. The comparison allows a tiny error because the cosine of 90 degrees is not
  // exactly 0 in floating point.
  const PlanPoint base = ReferenceNodeOf(objects);  // (1000, 2000)
  EXPECT_NEAR(base.x, 1000, 1e-9);
  EXPECT_NEAR(base.y, 2000, 1e-9);
  // From that node the pasted point is 6 and 8 away, which gives 10; the Z value in the text is
  // ignored.
  EXPECT_NEAR(*DistanceFromReferenceNode(ParsePastedPoint("X = 1006 Y = 2008 Z = 0"), base.x, base.y), 10, 1e-9);
}

}  // namespace
}  // namespace forms
