// A field key looked up once keeps reading the field of the dataset it is
// given: two datasets whose tables hold the field at different places, a
// dataset reopened on another table, a table that lacks the field (refused
// every time, as by name) and a closed dataset (the name is required by its
// next open, as by name).

#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

class FieldKeyTest : public DatasetTest {
 protected:
  void SetUp() override {
    auto profile = openTable("Baza2.db");
    profile->appendRecord({I(1), I(1), I(0), I(0), F(0), T("Profil"), E(), T("prof")});
    auto route = openTable("Baza3.db");
    route->appendRecord(routeRow(1, 0, "PZ", "trasa"));
  }
};

TEST_F(FieldKeyTest, ReadsTheFieldOfWhicheverDatasetItIsGiven) {
  db::FieldKey pkt("n11");  // index 7 in the profile table, 10 in the route table
  auto profile = openTable("Baza2.db");
  auto route = openTable("Baza3.db");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(pkt.in(*profile).asString(), "prof");
    EXPECT_EQ(pkt.in(*route).asString(), "trasa");
  }
  EXPECT_EQ(&pkt.in(*route), &route->field("N11"));

  // The same dataset object reopened on the other table.
  profile->close();
  profile->setTableName("Baza3.db");
  profile->open();
  EXPECT_EQ(pkt.in(*profile).asString(), "trasa");
  profile->close();
  profile->setTableName("Baza2.db");
  profile->open();
  EXPECT_EQ(pkt.in(*profile).asString(), "prof");
}

TEST_F(FieldKeyTest, ANameTheTableLacksIsRefusedEveryTime) {
  db::FieldKey odl("N12");  // only the route table has it
  auto profile = openTable("Baza2.db");
  auto route = openTable("Baza3.db");
  for (int round = 0; round < 2; ++round) {
    try {
      odl.in(*profile);
      ADD_FAILURE() << "a field the profile table lacks was found";
    } catch (const db::EngineError& e) {
      EXPECT_STREQ(e.what(), "Field 'N12' not found");
    }
    EXPECT_EQ(odl.in(*route).asFloat(), 0.0);
  }
}

TEST_F(FieldKeyTest, OnAClosedDatasetItNamesAFieldTheNextOpenRequires) {
  db::FieldKey odl("N12");
  db::Dataset profile(session, kFolder, "Baza2.db");
  odl.in(profile);
  EXPECT_THROW(profile.open(), db::EngineError);
  db::Dataset route(session, kFolder, "Baza3.db");
  db::Field& before = odl.in(route);
  route.open();
  EXPECT_EQ(&odl.in(route), &before);
  EXPECT_EQ(odl.in(route).index(), 11);
}

}  // namespace
}  // namespace dbtest
