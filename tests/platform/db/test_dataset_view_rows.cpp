// What a grid needs from a dataset: the records of the view as a list, reading
// any of them without moving, one-step moves onto a listed record, and
// listeners that come and go independently.

#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

// Fills a master table with two profiles and a detail table with their route records, then checks
// what a list display reads from the linked route dataset. The data source on the profile dataset
// drives the route, so its view holds the records of the current profile and changes when that
// cursor moves. Tests take row handles from viewRows(), read them through RowScope or move onto
// them with gotoRow(), and compare the shared counters before and after to see which operations
// raised events.
class DatasetViewRowsTest : public DatasetTest {
 protected:
  void SetUp() override {
    {
      // The filling datasets live only in this block, so they are gone before the datasets under
      // test are opened.
      auto p = openTable("Baza2.db");
      for (int k = 1; k <= 2; ++k) p->appendRecord({I(1), I(k), I(0), I(0), F(0), T("P" + std::to_string(k))});
      auto r = openTable("Baza3.db");
      // Appended out of key order on purpose.
      for (int pz : {1000, 0, 500, 1500})
        r->appendRecord(routeRow(1, pz, pz % 1000 == 0 ? "PZ" : "punkt", "1:" + std::to_string(pz)));
      // The one record of the second profile: the master link keeps it out of the view until the
      // profile cursor moves on.
      r->appendRecord(routeRow(2, 0, "PZ", "2:0"));
    }
    profile = openTable("Baza2.db");
    dsProfile = std::make_unique<db::DataSource>(*profile);
    route = std::make_unique<db::Dataset>(session, kFolder, "Baza3.db");
    // The link compares four fields, so with the first profile (1, 1, 0, 0) current the view has
    // four of the five route records.
    route->setMasterSource(dsProfile.get(), "N0;N1;N2;N3");
    route->addCalculatedField("Label");
    route->onCalcFields = [](db::Dataset& ds) { ds.field("Label").setAsString("<" + ds.field("N11").asString() + ">"); };
    route->open();
    dsRoute = std::make_unique<db::DataSource>(*route);
    // Hooked up last, so the counters start from zero on a dataset that is already open.
    countEvents();
  }

  // Both scroll events feed one counter, so a single move adds 2 to it.
  void countEvents() {
    route->beforeScroll = [this](db::Dataset&) { ++scrolls; };
    route->afterScroll = [this](db::Dataset&) { ++scrolls; };
    route->afterPost = [this](db::Dataset&) { ++posts; };
    dsRoute->onDataChange = [this](db::Field*) { ++dataChanges; };
    dsRoute->onStateChange = [this] { ++stateChanges; };
  }

  // Reads each row through its own scope, which ends before the next row is taken; the cursor
  // stays where it was.
  std::vector<std::string> names(const std::vector<db::RowPtr>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
      db::Dataset::RowScope scope(*route, row);
      out.push_back(route->field("N11").asString());
    }
    return out;
  }

  // Members are destroyed in reverse order, so both data sources go before the datasets they were
  // built on.
  std::unique_ptr<db::Dataset> profile, route;
  std::unique_ptr<db::DataSource> dsProfile, dsRoute;
  int scrolls = 0, posts = 0, dataChanges = 0, stateChanges = 0;
};

TEST_F(DatasetViewRowsTest, ViewRowsFollowKeyOrderMasterLinkAndFilterWithoutMoving) {
  route->next();
  const auto before = route->currentRow();
  const int events = scrolls + dataChanges;
  EXPECT_EQ(names(route->viewRows()), (std::vector<std::string>{"1:0", "1:500", "1:1000", "1:1500"}));
  route->setFilter("N9 = 'PZ'");
  route->setFiltered(true);
  // Filtering put the cursor on 1:0, and 1:500 is a "punkt", so this step lands on 1:1000.
  route->next();
  const auto filteredBefore = route->currentRow();
  const int filteredEvents = scrolls + dataChanges;
  EXPECT_EQ(names(route->viewRows()), (std::vector<std::string>{"1:0", "1:1000"}));
  EXPECT_EQ(route->currentRow(), filteredBefore);
  EXPECT_EQ(route->field("N11").asString(), "1:1000");
  EXPECT_EQ(scrolls + dataChanges, filteredEvents);
  EXPECT_NE(before, nullptr);
  EXPECT_GT(filteredEvents, events);  // the filter itself moved (first) as it should

  // The filter stays on while the master moves; 2:0 is a "PZ" record and passes it.
  profile->next();
  EXPECT_EQ(names(route->viewRows()), (std::vector<std::string>{"2:0"}));
}

TEST_F(DatasetViewRowsTest, RowScopeReadsTheGivenRowWithItsCalculatedFieldsAndRestores) {
  const auto rows = route->viewRows();
  ASSERT_EQ(rows.size(), 4u);
  const int events = scrolls + dataChanges + stateChanges;
  {
    db::Dataset::RowScope scope(*route, rows[2]);
    EXPECT_EQ(route->field("N11").asString(), "1:1000");
    EXPECT_EQ(route->field("Label").asString(), "<1:1000>");
    EXPECT_DOUBLE_EQ(route->field("N8").asFloat(), 10.0);
    {
      // Scopes nest: when the inner one ends, reading returns to the outer scope's row, not to the
      // cursor's, and the calculated label follows.
      db::Dataset::RowScope inner(*route, rows[3]);
      EXPECT_EQ(route->field("Label").asString(), "<1:1500>");
    }
    EXPECT_EQ(route->field("Label").asString(), "<1:1000>");
  }
  EXPECT_EQ(route->field("N11").asString(), "1:0");
  EXPECT_EQ(route->field("Label").asString(), "<1:0>");
  // The cursor has been on the first record throughout, since scopes change what is read and not
  // the position.
  EXPECT_EQ(route->currentRow(), rows[0]);
  EXPECT_EQ(scrolls + dataChanges + stateChanges, events);
}

TEST_F(DatasetViewRowsTest, RowScopeShowsTheEditedValuesAndRefusesAssignments) {
  const auto rows = route->viewRows();
  route->gotoRow(rows[1]);
  route->edit();
  route->field("N11").setAsString("typed");
  {
    // A scope on the record being edited reads the pending values, yet refuses assignments
    // although the dataset is in Edit state.
    db::Dataset::RowScope edited(*route, rows[1]);
    EXPECT_EQ(route->field("N11").asString(), "typed");
    EXPECT_THROW(route->field("N11").setAsString("x"), db::EngineError);
  }
  {
    // Another row still reads its own stored values while the edit is pending.
    db::Dataset::RowScope other(*route, rows[0]);
    EXPECT_EQ(route->field("N11").asString(), "1:0");
  }
  EXPECT_EQ(route->state(), db::DatasetState::Edit);
  EXPECT_EQ(route->field("N11").asString(), "typed");
  route->cancel();

  // The record being inserted is the null row.
  route->insert();
  route->field("N11").setAsString("new");
  {
    db::Dataset::RowScope inserted(*route, nullptr);
    EXPECT_EQ(route->field("N11").asString(), "new");
    EXPECT_EQ(route->field("N1").asInteger(), 1);  // master link filled
  }
  route->cancel();
  // With no insert under way the null row reads empty.
  db::Dataset::RowScope none(*route, nullptr);
  EXPECT_EQ(route->field("N11").asString(), "");
}

TEST_F(DatasetViewRowsTest, GotoRowIsOneMoveThatPostsFirst) {
  const auto rows = route->viewRows();
  route->edit();
  route->field("N11").setAsString("edited");
  // Reset after the edit has begun, so only the events of the move itself are counted.
  scrolls = posts = 0;
  EXPECT_TRUE(route->gotoRow(rows[3]));
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(scrolls, 2);  // before and after, once
  EXPECT_EQ(route->field("N11").asString(), "1:1500");
  route->first();
  EXPECT_EQ(route->field("N11").asString(), "edited");

  // A row that left the view: no move, no events.
  route->setFilter("N9 = 'PZ'");
  route->setFiltered(true);
  // Switching the filter on moves the cursor, so the count starts again here; rows[1] is the
  // "punkt" at 500, which the filter has just excluded.
  scrolls = 0;
  EXPECT_FALSE(route->gotoRow(rows[1]));
  EXPECT_EQ(scrolls, 0);
  // A refused pending post stops the move.
  route->edit();
  // Nothing was assigned in this edit, yet the move still runs beforePost; its exception reaches
  // the caller and leaves both the edit and the position as they were.
  route->beforePost = [](db::Dataset&) { throw db::SilentAbort(); };
  EXPECT_THROW(route->gotoRow(rows[2]), db::SilentAbort);
  EXPECT_EQ(route->state(), db::DatasetState::Edit);
  // The handle still compares equal although its record has been posted and the view filtered
  // since the list was taken.
  EXPECT_EQ(route->currentRow(), rows[0]);
}

TEST_F(DatasetViewRowsTest, ViewVersionChangesWithTheViewNotWithMoves) {
  const auto rows = route->viewRows();
  auto v = route->viewVersion();
  route->next();
  route->prior();
  route->gotoRow(rows[3]);
  // A search by the full key, down to the 500 in its last field, is also just a move.
  route->findKey({I(1), I(1), I(0), I(0), I(1), I(1), I(500)});
  EXPECT_EQ(route->viewVersion(), v);

  auto other = openTable("Baza3.db");
  // Written through a separate dataset of the same table; the route's version changes without a
  // refresh on its side.
  other->appendRecord(routeRow(1, 700, "punkt", "1:700"));  // a write elsewhere
  EXPECT_FALSE(route->viewVersion() == v);
  // The version is read again after each step, so each comparison tests one cause alone.
  v = route->viewVersion();
  profile->next();  // a new master record
  EXPECT_FALSE(route->viewVersion() == v);
  v = route->viewVersion();
  route->setFilter("N9 = 'PZ'");
  route->setFiltered(true);
  EXPECT_FALSE(route->viewVersion() == v);
  v = route->viewVersion();
  // A refresh counts as a change of view even though no record was written since the last reading.
  route->refresh();
  EXPECT_FALSE(route->viewVersion() == v);
}

TEST_F(DatasetViewRowsTest, AppendingTellsAppendFromInsert) {
  EXPECT_FALSE(route->appending());
  route->append();
  EXPECT_TRUE(route->appending());
  route->cancel();
  EXPECT_FALSE(route->appending());
  route->insert();
  // State alone can't tell the two apart: insert() also gives Insert state, but appending() stays
  // false.
  EXPECT_FALSE(route->appending());
  EXPECT_EQ(route->state(), db::DatasetState::Insert);
  route->cancel();
}

TEST_F(DatasetViewRowsTest, ListenersComeAndGoIndependentlyOfTheSlotsAndOfEachOther) {
  std::vector<std::string> told;
  auto listen = [&](const std::string& who) {
    db::DataSource::Listener l;
    // A null field means the whole record changed and is logged as ":*"; otherwise the field's
    // name is logged, as in "b:N11".
    l.dataChange = [&told, who](db::Field* f) { told.push_back(who + (f ? ":" + f->name() : ":*")); };
    l.stateChange = [&told, who] { told.push_back(who + ":state"); };
    l.gone = [&told, who] { told.push_back(who + ":gone"); };
    return dsRoute->addListener(std::move(l));
  };
  // Replaces the fixture's counting handler, so the slot's turn shows up in the same log as the
  // listeners'.
  dsRoute->onDataChange = [&](db::Field*) { told.push_back("slot"); };
  const int a = listen("a");
  const int b = listen("b");
  route->next();
  // The slot is told first, then the listeners in the order they were added.
  EXPECT_EQ(told, (std::vector<std::string>{"slot", "a:*", "b:*"}));
  told.clear();
  dsRoute->removeListener(a);
  route->edit();
  route->field("N11").setAsString("x");
  // The state change shows only b, because the onStateChange slot still counts and doesn't write
  // to this log.
  EXPECT_EQ(told, (std::vector<std::string>{"b:state", "slot", "b:N11"}));
  route->cancel();
  told.clear();

  // A listener that removes a later one while being told: that one is not told.
  dsRoute->removeListener(b);
  // Both ids are captured by reference and get their values only after the handler is built, so
  // they must be declared before it.
  int removerId = 0, c = 0;
  db::DataSource::Listener remover;
  remover.dataChange = [&](db::Field*) {
    // Runs in the middle of a notification: c comes later in the order and is dropped before its
    // turn, then the remover drops itself.
    dsRoute->removeListener(c);
    dsRoute->removeListener(removerId);
  };
  removerId = dsRoute->addListener(remover);
  c = listen("c");
  route->next();
  EXPECT_EQ(told, (std::vector<std::string>{"slot"}));
  told.clear();
  route->prior();
  EXPECT_EQ(told, (std::vector<std::string>{"slot"}));

  told.clear();
  // This listener is never removed, so destroying the source is what tells it "gone".
  listen("d");
  dsRoute.reset();
  EXPECT_EQ(told, (std::vector<std::string>{"d:gone"}));
}

TEST_F(DatasetViewRowsTest, DestroyingTheDatasetTellsItsListeners) {
  bool gone = false;
  db::DataSource::Listener l;
  l.gone = [&] { gone = true; };
  dsRoute->addListener(std::move(l));
  dsRoute.reset();  // the slots' handlers reference the fixture; drop them first
  auto other = std::make_unique<db::Dataset>(session, kFolder, "Baza3.db");
  // Here the source outlives its dataset, so the second "gone" must come from the dataset's
  // destruction, while the first came from the source's own.
  db::DataSource source(*other);
  bool otherGone = false;
  db::DataSource::Listener l2;
  l2.gone = [&] { otherGone = true; };
  source.addListener(std::move(l2));
  other.reset();
  EXPECT_TRUE(gone);
  EXPECT_TRUE(otherGone);
}

}  // namespace
}  // namespace dbtest
