// Connections between profiles on a topic in memory: the cascade delete of
// a profile with the profiles joined at its connection points (and those
// joined to them), the inflow slot cleared on a receiving point, and the
// user's profile selected by its record number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "computation/profile_connections.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::ProfileKey;

using support::txt;
Value integer(int v) { return Value::integer(v); }

// Slot 0 of the inflow slot fields of a route point: _RW (N113 is _RW1),
// _D, _Kt, OpisW, _OpisW, _OOpisW.
constexpr int kSlotField0[] = {112, 117, 121, 125, 129, 133};

// Main collector 1 with connection points S2 and S4; branch 1.1 joined at
// S2 with its own connection point B2, where 1.1.1 joins; 1.2 joined at S2
// too; 1.3 joined at a point that is no connection; collector 2 names S4
// but, being another collector, is not taken as joined.
class ProfileConnections : public ::testing::Test {
 protected:
  ProfileConnections()
      : projekty(topic.session(), topic.folder(), std::string(database::files::Projects)),
        profile(topic.session(), topic.folder(), std::string(database::files::Profiles)),
        dsProjekty(projekty) {
    for (auto [name, layout] : {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
                                std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
    topic.addProject(1);
    auto joined = [&](ProfileKey k, const char* pkt, int pz, int odc) {
      topic.addProfile(k, {{"N11", txt(pkt)}, {"N6", integer(pz)}, {"N7", integer(odc)}});
    };
    topic.addProfile(main);
    joined(branch, "S2", 0, 0);
    joined(service, "B2", 1, 0);
    joined(second, "S2", 0, 0);
    joined(third, "S9", 0, 0);
    joined(other, "S4", 0, 0);
    const char* mainNodes[][2] = {{"PZ", "S1"}, {"PW", "S2"}, {"PZ", "S3"}, {"PW", "S4"}};
    double mb = 0;
    for (auto [id, name] : mainNodes) {
      topic.addRoutePoint(main, id, mb, {{"N11", txt(name)}});
      mb += 10;
    }
    topic.addRoutePoint(branch, "PZ", 0, {{"N11", txt("B1")}});
    topic.addRoutePoint(branch, "PW", 10, {{"N11", txt("B2")}});
    topic.addRoutePoint(service, "PZ", 0, {{"N11", txt("C1")}});
    topic.addRoutePoint(second, "PZ", 0, {{"N11", txt("E1")}});
    topic.addRoutePoint(third, "PZ", 0, {{"N11", txt("F1")}});
    topic.addRoutePoint(other, "PZ", 0, {{"N11", txt("D1")}});
    for (ProfileKey k : {main, branch, service, second, third, other}) topic.addObject(k, "uzbr", 5);

    profile.setMasterSource(&dsProjekty, "N0");
    projekty.open();
    profile.open();
    dp = std::make_unique<database::TDP>(topic.session());
    dp->bind(database::UserView{projekty, profile}, ui);
    dp->SetWorkCursorsFolder(topic.folder(), "konfig");
    dp->OpenWorkCursors();
    state.BusyFlag = 1;
  }
  ~ProfileConnections() override {
    dp->CloseWorkCursors();
    profile.close();
    projekty.close();
  }
  void workOn(ProfileKey k) {
    ASSERT_TRUE(profile.findKey({integer(k.project), integer(k.kolektor), integer(k.profil), integer(k.trasa)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
  }
  // "k.p.t" of every stored row of a table.
  std::vector<std::string> keys(std::string_view table) {
    std::vector<std::string> out;
    for (const db::Record& r : topic.rows(table))
      out.push_back(std::to_string(r.at(1).asIntegerRaw()) + "." + std::to_string(r.at(2).asIntegerRaw()) + "." +
                    std::to_string(r.at(3).asIntegerRaw()));
    return out;
  }
  ProfileConnectionsContext context() { return {{projekty, profile}, *dp, state, ui, ui}; }

  const ProfileKey main{1, 1, 0, 0}, branch{1, 1, 1, 0}, service{1, 1, 1, 1}, second{1, 1, 2, 0},
      third{1, 1, 3, 0}, other{1, 2, 0, 0};
  support::TopicBuilder topic;
  db::Dataset projekty, profile;
  db::DataSource dsProjekty;
  support::MessageRecorder ui;
  database::MainWindowState state;
  std::unique_ptr<database::TDP> dp;
};

TEST_F(ProfileConnections, CascadeDeletesTheJoinedProfilesOfTheCollector) {
  workOn(main);
  auto ctx = context();
  DeleteProfileCascade(ctx);
  EXPECT_EQ(keys(database::files::Profiles), (std::vector<std::string>{"1.3.0", "2.0.0"}));
  EXPECT_EQ(keys(database::files::Route), (std::vector<std::string>{"1.3.0", "2.0.0"}));
  EXPECT_EQ(keys(database::files::Objects), (std::vector<std::string>{"1.3.0", "2.0.0"}));
  // The notice named the profiles as it went.
  bool namedService = false;
  for (const auto& c : ui.callsOf(support::CallKind::ShowWaitNotice)) namedService |= c.line2 == "Profil nr 1.1.1";
  EXPECT_TRUE(namedService);
}

// Two profiles joined to each other (1.1 at 1.1.1's C2, 1.1.1 at 1.1's
// B2): each is deleted once and the cascade ends.
TEST_F(ProfileConnections, ProfilesJoinedInALoopAreDeletedOnce) {
  topic.addRoutePoint(service, "PW", 10, {{"N11", txt("C2")}});
  db::Dataset rows(topic.session(), topic.folder(), std::string(database::files::Profiles));
  rows.open();
  ASSERT_TRUE(rows.findKey({integer(1), integer(1), integer(1), integer(0)}));
  rows.edit();
  rows.field("N11").setAsString("C2");
  rows.field("N6").setAsInteger(1);
  rows.field("N7").setAsInteger(1);
  rows.post();
  dp->RefreshWorkCursors();
  workOn(branch);
  auto ctx = context();
  DeleteProfileCascade(ctx);
  EXPECT_EQ(keys(database::files::Profiles), (std::vector<std::string>{"1.0.0", "1.2.0", "1.3.0", "2.0.0"}));
  EXPECT_EQ(keys(database::files::Route), (std::vector<std::string>{"1.0.0", "1.0.0", "1.0.0", "1.0.0", "1.2.0",
                                                                     "1.3.0", "2.0.0"}));
}

TEST_F(ProfileConnections, ConnectedAtOneNodeOnly) {
  workOn(branch);
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {txt("B2")}));
  auto ctx = context();
  DeleteConnectedProfiles(ctx);
  EXPECT_EQ(keys(database::files::Profiles),
            (std::vector<std::string>{"1.0.0", "1.1.0", "1.2.0", "1.3.0", "2.0.0"}));
  // The work profile stands where it stood.
  EXPECT_EQ(dp->WorkProfileLabel(), "1.1");
  // Connection points from the node on: found on the first one.
  dp->TrasaPom.first();
  EXPECT_TRUE(FindRouteConnections(dp->TrasaPom));
  EXPECT_EQ(dp->TrasaPom.field("N11").asString(), "B2");
  workOn(main);
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {txt("S3")}));
  EXPECT_TRUE(FindRouteConnections(dp->TrasaPom));
  EXPECT_EQ(dp->TrasaPom.field("N11").asString(), "S4");
  workOn(second);
  dp->TrasaPom.first();
  EXPECT_FALSE(FindRouteConnections(dp->TrasaPom));
}

TEST_F(ProfileConnections, InflowSlotClearedOnTheReceivingPoint) {
  struct Case {
    const char* word;
    int slot;  // 0: none cleared
    const char* id;
  };
  for (Case c : {Case{"pierwszy", 1, "PZ"}, Case{"drugi", 2, "PW"}, Case{"czwarty", 4, "PW"}, Case{"piąty", 0, "PW"}}) {
    SCOPED_TRACE(c.word);
    workOn(main);
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {txt("S2")}));
    dp->TrasaPom.edit();
    dp->TrasaPom.field("N9").setAsString("PW");
    for (int s = 1; s <= 4; ++s)
      for (int f : kSlotField0) {
        db::Field& field = dp->TrasaPom.field("N" + std::to_string(f + s));
        field.setValue(f >= 125 ? txt("x") : Value::number(s));
      }
    dp->TrasaPom.post();
    // The user stands on another profile: the work profile comes back to it.
    workOn(other);
    auto ctx = context();
    UpdateInflowAtReceivingPoint(ctx, 1, 0, 0, c.word, "S2");
    EXPECT_EQ(dp->WorkProfileLabel(), "2");
    db::Dataset probe(topic.session(), topic.folder(), std::string(database::files::Route));
    probe.open();
    ASSERT_TRUE(probe.locate("N11", {txt("S2")}));
    EXPECT_EQ(probe.field("N9").asString(), c.id);
    for (int s = 1; s <= 4; ++s)
      for (int f : kSlotField0) EXPECT_EQ(probe.field("N" + std::to_string(f + s)).isNull(), s == c.slot) << f + s;
  }
}

TEST_F(ProfileConnections, ProfileSelectedByRecordNumber) {
  workOn(main);
  db::Dataset probe(topic.session(), topic.folder(), std::string(database::files::Profiles));
  probe.open();
  ASSERT_TRUE(probe.findKey({integer(1), integer(1), integer(3), integer(0)}));
  const int nr = static_cast<int>(probe.field("N10").asInteger());
  auto ctx = context();
  SelectProfileByNumber(ctx, nr);
  EXPECT_EQ(profile.field("N2").asInteger(), 3);
  SelectProfileByNumber(ctx, 9999);  // none: nothing moves, nothing shown
  EXPECT_EQ(profile.field("N2").asInteger(), 3);
  EXPECT_TRUE(ui.dialogs().empty());
  EXPECT_EQ(state.BusyFlag, 1);
}

}  // namespace
}  // namespace computation
