#include <gtest/gtest.h>

#include <map>
#include <random>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

class DatasetMasterDetailTest : public DatasetTest {
 protected:
  void SetUp() override {
    {
      auto p = openTable("Baza2.db");
      for (int k = 1; k <= 3; ++k) p->appendRecord({I(1), I(k), I(0), I(0), F(0), T("P" + std::to_string(k))});
      auto r = openTable("Baza3.db");
      for (int k = 1; k <= 3; ++k)
        for (int pz = 0; pz <= 1000 * k; pz += 500)
          r->appendRecord(routeRow(k, pz, pz % 1000 == 0 ? "PZ" : "punkt", std::to_string(k) + ":" + std::to_string(pz)));
    }
    profile = openTable("Baza2.db");
    dsProfile = std::make_unique<db::DataSource>(*profile);
    route = std::make_unique<db::Dataset>(session, kFolder, "Baza3.db");
    route->setMasterSource(dsProfile.get(), "N0;N1;N2;N3");
    route->setFilter("(N9 = 'PZ') or (N9 = 'PW')");
    route->setFiltered(true);
    route->open();
  }

  std::unique_ptr<db::Dataset> profile, route;
  std::unique_ptr<db::DataSource> dsProfile;
};

// Two detail cursors over one route table, one by profile and one by
// project, follow a master that walks its profiles forward (as a
// recomputation does), backward and by jumps, over profiles with no route
// at all, while another cursor adds routes: each always shows exactly the
// rows of its master's record, in key order.
TEST_F(DatasetTest, DetailsShowTheirMastersRowsWhereverTheMasterGoes) {
  std::map<std::pair<int, int>, std::vector<std::string>> model;  // (project, profile) -> N11 in key order
  int made = 0;
  const auto nameOf = [&made] { return "r" + std::to_string(++made); };  // fits the field's eight characters
  {
    auto p = openTable("Baza2.db");
    auto r = openTable("Baza3.db");
    for (int project : {1, 2}) {
      for (int k = 1; k <= 60; ++k) {
        p->appendRecord({I(project), I(k), I(0), I(0), F(0), T("P")});
        auto& rows = model[{project, k}];
        for (int pz = 0; pz < 100 * (k % 4); pz += 100) {
          const std::string name = nameOf();
          r->appendRecord({I(project), I(k), I(0), I(0), I(pz ? 1 : 0), I(pz ? 1 : 0), I(pz), F(0), T("PZ"), E(),
                           T(name), F(0)});
          rows.push_back(name);
        }
      }
    }
  }
  auto profile = openTable("Baza2.db");
  db::DataSource source(*profile);
  db::Dataset byProfile(session, kFolder, "Baza3.db"), byProject(session, kFolder, "Baza3.db");
  byProfile.setMasterSource(&source, "N0;N1;N2;N3");
  byProject.setMasterSource(&source, "N0");
  byProfile.open();
  byProject.open();
  auto other = openTable("Baza3.db");
  const auto check = [&](const std::string& where) {
    SCOPED_TRACE(where);
    const int project = static_cast<int>(profile->field("N0").asInteger());
    const int k = static_cast<int>(profile->field("N1").asInteger());
    ASSERT_EQ(column(byProfile, "N11"), (model[{project, k}])) << "profile " << project << "/" << k;
    std::vector<std::string> all;
    for (const auto& [key, rows] : model)
      if (key.first == project) all.insert(all.end(), rows.begin(), rows.end());
    ASSERT_EQ(column(byProject, "N11"), all) << "project " << project;
  };
  for (profile->first(); !profile->eof(); profile->next()) check("forward");
  for (profile->last(); !profile->bof(); profile->prior()) check("backward");
  std::mt19937 rng(3);
  for (int step = 0; step < 200; ++step) {
    const int project = 1 + static_cast<int>(rng() % 2), k = 1 + static_cast<int>(rng() % 60);
    if (step % 5 == 0) {  // a route added through the other cursor moves the rows after it
      const int pz = 1000 + step;
      const std::string name = nameOf();
      other->appendRecord({I(project), I(k), I(0), I(0), I(1), I(1), I(pz), F(0), T("PZ"), E(), T(name), F(0)});
      model[{project, k}].push_back(name);
    }
    ASSERT_TRUE(profile->findKey({I(project), I(k)}));
    check("jump " + std::to_string(step));
    profile->next();
    if (!profile->eof()) check("after a jump");
  }
}

TEST_F(DatasetMasterDetailTest, DetailFollowsTheMastersRecord) {
  EXPECT_EQ(column(*route, "N11"), (std::vector<std::string>{"1:0", "1:1000"}));
  profile->next();
  EXPECT_EQ(route->field("N11").asString(), "2:0");  // on its first record
  EXPECT_EQ(column(*route, "N11"), (std::vector<std::string>{"2:0", "2:1000", "2:2000"}));
  EXPECT_EQ(route->recordCount(), 3);
  ASSERT_TRUE(profile->findKey({I(1), I(3)}));
  EXPECT_EQ(route->recordCount(), 4);
  route->setFiltered(false);
  EXPECT_EQ(route->recordCount(), 7);

  // A key lookup in the detail stays inside the master's records.
  EXPECT_FALSE(route->findKey({I(1), I(1)}));
  EXPECT_TRUE(route->findKey({I(1), I(3), I(0), I(0), I(1), I(1), I(1500)}));
}

// Another cursor over the file adds, changes, moves and removes rows while
// the detail walks its profile: the detail's rows are always the profile's
// rows in key order.
TEST_F(DatasetMasterDetailTest, DetailRangeFollowsRowsChangedThroughAnotherCursor) {
  route->setFiltered(false);
  auto other = openTable("Baza3.db");
  route->first();
  route->next();
  ASSERT_EQ(route->field("N11").asString(), "1:500");
  // A row before the profile's rows moves every position; one inside them
  // comes after the detail's record.
  other->appendRecord({I(0), I(1), I(0), I(0), I(1), I(1), I(5), F(0.05), T("punkt"), E(), T("0:5"), F(0)});
  other->appendRecord(routeRow(1, 750, "punkt", "1:750"));
  route->next();
  EXPECT_EQ(route->field("N11").asString(), "1:750");
  // A post that leaves the key keeps the row in its place.
  ASSERT_TRUE(other->locate("N11", {T("1:1000")}));
  other->edit();
  other->field("N11").setAsString("1:1000b");
  other->post();
  route->next();
  EXPECT_EQ(route->field("N11").asString(), "1:1000b");
  route->next();
  EXPECT_TRUE(route->eof());
  // A new key takes the row to another profile; a removed row is gone.
  other->edit();
  other->field("N1").setAsInteger(4);
  other->post();
  EXPECT_EQ(column(*route, "N11"), (std::vector<std::string>{"1:0", "1:500", "1:750"}));
  ASSERT_TRUE(other->locate("N11", {T("1:0")}));
  other->deleteRecord();
  EXPECT_EQ(column(*route, "N11"), (std::vector<std::string>{"1:500", "1:750"}));
  EXPECT_EQ(route->recordCount(), 2);
  profile->next();
  EXPECT_EQ(column(*route, "N11"), (std::vector<std::string>{"2:0", "2:500", "2:1000", "2:1500", "2:2000"}));
}

TEST_F(DatasetMasterDetailTest, MasterFieldsSwitchAtRunTimeAndTheLinkCanBeRemoved) {
  route->setMasterFields("N0");  // every route of the project
  EXPECT_EQ(route->recordCount(), 9);
  route->setMasterFields("N0;N1");
  EXPECT_EQ(route->recordCount(), 2);
  route->setMasterFields("");
  EXPECT_EQ(route->recordCount(), 9);
  profile->last();
  EXPECT_EQ(route->recordCount(), 9);  // no longer follows
  route->setMasterSource(dsProfile.get(), "N0;N1;N2;N3");
  EXPECT_EQ(route->recordCount(), 4);
  // A link on fields that are not leading key fields is scanned.
  route->setMasterFields("N1");
  EXPECT_EQ(route->recordCount(), 4);
  route->setFiltered(false);
  EXPECT_EQ(column(*route, "N11").front(), "3:0");
}

TEST_F(DatasetMasterDetailTest, DetailFollowsTheMastersEditedLinkValuesAndItsClosing) {
  profile->edit();
  profile->field("N1").setAsInteger(3);  // not posted: the detail already shows profile 3
  EXPECT_EQ(route->recordCount(), 4);
  profile->field("N9").setAsString("x");  // not a link field: the detail stays
  EXPECT_EQ(route->recordCount(), 4);
  profile->cancel();
  EXPECT_EQ(route->recordCount(), 2);
  profile->close();  // without a master the detail shows every record
  EXPECT_EQ(route->recordCount(), 9);
  profile->open();
  EXPECT_EQ(route->recordCount(), 2);
}

// A master that is refreshed, posted or moved back onto the key it stood on
// leaves its detail on the record it stands on; a new key starts the detail
// at its first record.
TEST_F(DatasetMasterDetailTest, DetailKeepsItsRecordWhileTheMastersKeyStays) {
  profile->next();
  route->last();
  ASSERT_EQ(route->field("N11").asString(), "2:2000");
  profile->refresh();
  EXPECT_EQ(route->field("N11").asString(), "2:2000");
  profile->edit();
  profile->field("N9").setAsString("P2a");
  profile->post();
  EXPECT_EQ(route->field("N11").asString(), "2:2000");
  ASSERT_TRUE(profile->findKey({I(1), I(2)}));
  EXPECT_EQ(route->field("N11").asString(), "2:2000");
  profile->next();
  EXPECT_EQ(route->field("N11").asString(), "3:0");
  profile->prior();
  EXPECT_EQ(route->field("N11").asString(), "2:0");
}

TEST_F(DatasetMasterDetailTest, NewDetailRecordTakesTheMastersValues) {
  profile->next();
  route->insert();
  EXPECT_EQ(route->field("N1").asInteger(), 2);
  route->field("N4").setAsInteger(1);
  route->field("N5").setAsInteger(1);
  route->field("N6").setAsInteger(2500);
  route->field("N9").setAsString("PZ");
  route->post();
  EXPECT_EQ(column(*route, "N6"), (std::vector<std::string>{"0", "1000", "2000", "2500"}));
}

TEST_F(DatasetMasterDetailTest, DisabledMasterHoldsItsDetailsUntilEnabled) {
  profile->disableControls();
  profile->next();
  EXPECT_EQ(route->field("N1").asInteger(), 1);  // details are display links too
  profile->enableControls();
  EXPECT_EQ(route->field("N1").asInteger(), 2);
}

TEST_F(DatasetMasterDetailTest, DetailsFollowTheMasterThroughAChain) {
  // project -> profile -> route, as the work cursors are linked.
  session.createTable(kFolder, "Baza1.db", [] {
    db::TableSchema s;
    s.fields = {{"N0", FieldType::Long, 4}, {"N9", FieldType::Alpha, 15}};
    s.keyFieldCount = 1;
    return s;
  }());
  auto project = openTable("Baza1.db");
  project->appendRecord({I(1), T("one")});
  project->appendRecord({I(2), T("two")});
  db::DataSource dsProject(*project);
  profile->setMasterSource(&dsProject, "N0");
  project->first();
  EXPECT_EQ(profile->recordCount(), 3);
  EXPECT_EQ(route->recordCount(), 2);
  project->next();
  EXPECT_EQ(profile->recordCount(), 0);
  EXPECT_EQ(route->recordCount(), 0);
  EXPECT_TRUE(route->eof());
  project->first();
  EXPECT_EQ(route->field("N11").asString(), "1:0");
}

TEST_F(DatasetMasterDetailTest, GotoCurrentMovesOntoAnotherCursorsRecord) {
  auto all = openTable("Baza3.db");  // no link, no filter
  ASSERT_TRUE(all->findKey({I(1), I(2), I(0), I(0), I(1), I(1), I(1000)}));
  profile->first();
  route->gotoCurrent(*all);  // outside the route's view: nearest after it
  EXPECT_TRUE(route->eof());
  profile->next();
  route->gotoCurrent(*all);
  EXPECT_TRUE(route->isOnSameRecord(*all));
  EXPECT_EQ(route->field("N11").asString(), "2:1000");
  all->next();  // a terrain point the filtered route does not show
  route->gotoCurrent(*all);
  EXPECT_EQ(route->field("N11").asString(), "2:2000");
  auto profiles2 = openTable("Baza2.db");
  EXPECT_THROW(route->gotoCurrent(*profiles2), db::EngineError);
}

}  // namespace
}  // namespace dbtest
