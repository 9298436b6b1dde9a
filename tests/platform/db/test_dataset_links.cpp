#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

// Profiles own their route records through a declared link on the profile key.
class DatasetLinksTest : public DatasetTest {
 protected:
  void SetUp() override {
    session.declareLink(kFolder, "Baza2.db", "Baza3.db", "N0;N1;N2;N3");
    profile = openTable("Baza2.db");
    route = openTable("Baza3.db");
    for (int k = 1; k <= 2; ++k) {
      profile->appendRecord({I(1), I(k), I(0), I(0), F(0), T("P" + std::to_string(k))});
      for (int pz = 0; pz <= 1000; pz += 500) route->appendRecord(routeRow(k, pz, "PZ", std::to_string(k)));
    }
  }

  // The file's records as the file layer holds them, by key field values.
  std::vector<std::string> fileKeys(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& [h, rec] : files->data(kFolder + "/" + name)->rows) {
      std::string k;
      for (int i = 0; i < 4; ++i) k += db::valueAsString(rec[i]) + (i < 3 ? "." : "");
      out.push_back(k);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  std::unique_ptr<db::Dataset> profile, route;
};

TEST_F(DatasetLinksTest, ProfileKeyChangeCarriesItsRouteAlong) {
  ASSERT_TRUE(profile->findKey({I(1), I(2)}));
  profile->edit();
  profile->field("N1").setAsInteger(5);
  profile->field("N2").setAsInteger(1);
  profile->post();
  route->setRange({I(1), I(5), I(1), I(0)}, {I(1), I(5), I(1), I(0)});
  EXPECT_EQ(route->recordCount(), 3);
  route->setRange({I(1), I(2)}, {I(1), I(2)});
  EXPECT_EQ(route->recordCount(), 0);
  EXPECT_EQ(fileKeys("Baza3.db"), (std::vector<std::string>{"1.1.0.0", "1.1.0.0", "1.1.0.0", "1.5.1.0",
                                                           "1.5.1.0", "1.5.1.0"}));
  // Other fields of the profile change nothing in the route.
  profile->edit();
  profile->field("N9").setAsString("renamed");
  profile->post();
  EXPECT_EQ(fileKeys("Baza3.db")[5], "1.5.1.0");
}

TEST_F(DatasetLinksTest, DetailWithoutMasterIsRefused) {
  try {
    route->appendRecord(routeRow(7, 0, "PZ"));
    FAIL();
  } catch (const db::EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "Master record missing.");
  }
  EXPECT_EQ(route->state(), db::DatasetState::Browse);
  ASSERT_TRUE(route->findKey({I(1), I(1)}));
  route->edit();
  route->field("N1").setAsInteger(9);
  EXPECT_THROW(route->post(), db::EngineError);
  route->field("N1").setAsInteger(2);  // onto an existing profile: moves there
  EXPECT_THROW(route->post(), db::EngineError);  // ... but 1.2.0.0 already has PZ 0
  route->cancel();
  EXPECT_EQ(route->recordCount(), 6);
}

// Rows for one profile come one after another; each must still find its
// profile, whatever happened to the profile since the row before.
TEST_F(DatasetLinksTest, ARouteRowFindsItsProfileAgainAfterTheProfileChanged) {
  struct Case {
    const char* what;
    std::function<void(db::Dataset&)> change;
    bool profileStays;
    int rowsUnderTheOldKey;  // what the range over the profile's old key then shows
  };
  const std::vector<Case> cases = {
      {"another field of the profile", [](db::Dataset& p) { p.edit(); p.field("N9").setAsString("x"); p.post(); },
       true, 2},
      // A removed profile leaves its route rows; a new key takes them along.
      {"the profile removed", [](db::Dataset& p) { p.deleteRecord(); }, false, 1},
      {"the profile given another key",
       [](db::Dataset& p) { p.edit(); p.field("N1").setAsInteger(p.field("N1").asInteger() + 50); p.post(); }, false,
       0},
  };
  int k = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++k;
    profile->appendRecord({I(1), I(k), I(0), I(0), F(0), T("P")});
    route->appendRecord(routeRow(k, 0, "PZ"));  // the profile found
    ASSERT_TRUE(profile->findKey({I(1), I(k), I(0), I(0)}));
    c.change(*profile);
    route->setRange({I(1), I(k)}, {I(1), I(k)});
    if (c.profileStays) {
      route->appendRecord(routeRow(k, 500, "PZ"));
    } else {
      EXPECT_THROW(route->appendRecord(routeRow(k, 500, "PZ")), db::EngineError);
      EXPECT_EQ(route->state(), db::DatasetState::Browse);
    }
    EXPECT_EQ(route->recordCount(), c.rowsUnderTheOldKey);
    route->cancelRange();
  }
}

TEST_F(DatasetLinksTest, CascadeThatWouldCollideIsRefusedBeforeAnythingIsWritten) {
  // An orphan row at the target key (written before the link existed).
  session.clearLinks();
  route->appendRecord(routeRow(3, 500, "PZ", "orphan"));
  session.declareLink(kFolder, "Baza2.db", "Baza3.db", "N0;N1;N2;N3");
  const int writes = files->totalWrites();
  ASSERT_TRUE(profile->findKey({I(1), I(1)}));
  profile->edit();
  profile->field("N1").setAsInteger(3);
  EXPECT_THROW(profile->post(), db::EngineError);
  EXPECT_EQ(files->totalWrites(), writes);
  profile->cancel();
}

// The tables have posted under the link already; links taken away, declared
// again or declared over a field a table lacks hold from the next post on.
TEST_F(DatasetLinksTest, LinksChangedHoldFromTheNextPost) {
  session.clearLinks();
  route->appendRecord(routeRow(7, 0, "PZ"));  // no profile 7: no link asks for one
  ASSERT_TRUE(profile->findKey({I(1), I(2)}));
  profile->edit();
  profile->field("N1").setAsInteger(6);
  profile->post();  // its route stays under the old key
  route->setRange({I(1), I(2)}, {I(1), I(2)});
  EXPECT_EQ(route->recordCount(), 3);
  route->cancelRange();

  session.declareLink(kFolder, "Baza2.db", "Baza3.db", "N0;N1;N2;N3");
  try {
    route->appendRecord(routeRow(8, 0, "PZ"));
    FAIL() << "a route row without its profile was taken";
  } catch (const db::EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "Master record missing.");
  }
  route->cancel();
  ASSERT_TRUE(profile->findKey({I(1), I(1)}));
  profile->edit();
  profile->field("N1").setAsInteger(9);
  profile->post();  // carries its route along again
  route->setRange({I(1), I(9)}, {I(1), I(9)});
  EXPECT_EQ(route->recordCount(), 3);
  route->cancelRange();

  // A link over a field the route table lacks refuses every change of it.
  session.declareLink(kFolder, "Baza2.db", "Baza3.db", "N0;N77");
  route->first();
  route->edit();
  route->field("N11").setAsString("x");
  try {
    route->post();
    FAIL() << "a post under a link over a missing field was taken";
  } catch (const db::EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "Field 'N77' not found");
  }
  route->cancel();
  EXPECT_THROW(route->appendRecord(routeRow(9, 500, "PZ")), db::EngineError);
  route->cancel();
}

TEST_F(DatasetLinksTest, InterruptedWritesLeaveFileAndCursorsInAgreement) {
  // Fail the third write of a cascade: the profile and one route row moved.
  ASSERT_TRUE(profile->findKey({I(1), I(2)}));
  profile->edit();
  profile->field("N1").setAsInteger(4);
  files->failOnWrite(3);
  EXPECT_THROW(profile->post(), db::InjectedWriteFailure);
  // Memory shows exactly what the file holds.
  db::Session other(files);
  db::Dataset reread(other, kFolder, "Baza3.db");
  reread.open();
  std::vector<std::string> inMemory = column(*route, "N1"), onDisk = column(reread, "N1");
  EXPECT_EQ(inMemory, onDisk);
  EXPECT_EQ(std::count(onDisk.begin(), onDisk.end(), "4"), 1);

  // A plain post that fails keeps the edit so it can be retried.
  route->first();
  route->edit();
  route->field("N11").setAsString("retry");
  files->failOnWrite(1);
  EXPECT_THROW(route->post(), db::InjectedWriteFailure);
  EXPECT_EQ(route->state(), db::DatasetState::Edit);
  route->post();
  reread.reloadFromFile();
  reread.first();
  EXPECT_EQ(reread.field("N11").asString(), "retry");
}

TEST_F(DatasetLinksTest, EveryPostReachesTheFileBeforeItReturns) {
  route->first();
  route->edit();
  route->field("N12").setAsFloat(3.25);
  route->post();
  bool found = false;
  for (const auto& [h, rec] : files->data(route->path())->rows) found = found || rec[11] == F(3.25);
  EXPECT_TRUE(found);
  const std::size_t before = files->data(route->path())->rows.size();
  route->deleteRecord();
  EXPECT_EQ(files->data(route->path())->rows.size(), before - 1);
  route->emptyTable();
  EXPECT_TRUE(files->data(route->path())->rows.empty());
  EXPECT_TRUE(route->isEmpty());
  EXPECT_TRUE(route->eof());
}

TEST_F(DatasetLinksTest, TablesAreCreatedOnlyWhileClosedAndReloadFromTheirFile) {
  EXPECT_THROW(session.createTable(kFolder, "baza3.db", routeSchema()), db::EngineError);
  route->close();
  profile->close();
  // Another program wrote the file: reopening shows its content.
  auto data = files->data(kFolder + "/Baza2.db");
  data->rows.erase(data->rows.begin());
  profile->open();
  EXPECT_EQ(profile->recordCount(), 1);
  data->rows.clear();
  profile->reloadFromFile();
  EXPECT_TRUE(profile->isEmpty());
  profile->close();
  session.createTable(kFolder, "Baza2.db", profileSchema());
  profile->open();
  EXPECT_TRUE(profile->isEmpty());
}

}  // namespace
}  // namespace dbtest
