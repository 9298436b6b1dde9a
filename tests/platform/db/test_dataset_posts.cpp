// A post writes the record only when its values differ from what the table
// holds: an edit that gives fields the values they had writes nothing, one
// that changes a field and puts it back writes nothing either, and an edit
// whose record another cursor changed meanwhile still writes its values.

#include <cmath>

#include <gtest/gtest.h>

#include "dataset_fixture.h"

namespace dbtest {
namespace {

class DatasetPostsTest : public DatasetTest {
 protected:
  void SetUp() override {
    route = openTable("Baza3.db");
    for (int pz = 0; pz <= 1000; pz += 500) route->appendRecord(routeRow(1, pz, "PZ", "P" + std::to_string(pz)));
    route->first();
    route->next();  // pz 500
  }
  std::vector<Value> stored() {
    db::Session other(files);
    db::Dataset reread(other, kFolder, "Baza3.db");
    reread.open();
    reread.first();
    reread.next();
    return reread.currentRecord();
  }
  std::unique_ptr<db::Dataset> route;
};

TEST_F(DatasetPostsTest, OnlyARecordWhoseValuesDifferIsWritten) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, Value>> assigned;
    int writes;
    double n12;  // the stored value afterwards
  } cases[] = {
      {"nothing assigned", {}, 0, 0.0},
      {"the values it had", {{"N12", F(0)}, {"N11", T("P500")}, {"N8", F(5)}}, 0, 0.0},
      {"changed and put back", {{"N12", F(2.5)}, {"N12", F(0)}}, 0, 0.0},
      {"a text changed and put back", {{"N11", T("P501")}, {"N11", T("P500")}}, 0, 0.0},
      {"a new value", {{"N12", F(2.5)}}, 1, 2.5},
      {"a new value, then another", {{"N12", F(0.5)}, {"N12", F(7.25)}}, 1, 7.25},
      {"back to 0.0", {{"N12", F(0.0)}}, 1, 0.0},
      {"-0.0 for 0.0", {{"N12", F(-0.0)}}, 1, -0.0},
  };
  // Through a Value, and through the setters of a number and a text, which
  // compare the value where it lies.
  for (const bool typed : {false, true}) {
    route->edit();
    route->field("N12").setValue(F(0));
    route->field("N11").setValue(T("P500"));
    route->post();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(typed ? "typed: " : "value: ") + c.name);
      const int before = files->totalWrites();
      route->edit();
      for (const auto& [field, value] : c.assigned) {
        db::Field& f = route->field(field);
        if (!typed) f.setValue(value);
        else if (value.isNumber()) f.setAsFloat(value.asNumberRaw());
        else f.setAsString(value.asTextRaw());
      }
      route->post();
      EXPECT_EQ(files->totalWrites() - before, c.writes);
      EXPECT_EQ(stored()[11], F(c.n12));
      EXPECT_EQ(std::signbit(route->field("N12").asFloat()), std::signbit(c.n12));
      EXPECT_EQ(route->field("N12").asFloat(), c.n12);
      EXPECT_EQ(route->field("N11").asString(), "P500");
    }
  }
}

TEST_F(DatasetPostsTest, AnUnchangedEditOfARecordChangedMeanwhileWritesItsValues) {
  auto other = openTable("Baza3.db");
  other->first();
  other->next();
  route->edit();
  other->edit();
  other->field("N12").setAsFloat(9.5);
  other->post();
  route->post();  // the edit's record, as it was when the edit began
  EXPECT_EQ(stored()[11], F(0));
  EXPECT_EQ(other->field("N12").asFloat(), 0.0);
}

}  // namespace
}  // namespace dbtest
