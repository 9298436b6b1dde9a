// Positioning of the work cursors: they follow the user's project and
// profile while the user's own tables never move.
#include <gtest/gtest.h>

#include "platform/db/engine_error.h"
#include "test_cursors_fixture.h"

namespace {

using namespace cursors_test;
using support::CallKind;

// Checks that the work cursors go to the user's project and profile, or to numbers given
// explicitly, while the user's own tables stay put. The usual order is userOn, then
// LocateWorkProject, then LocateWorkProfile, because a profile is sought within the work project.
// Moving or posting the work project sets its profiles back to the first, so the profile has to be
// located after that. LocateProject is the exception that moves the user's table. The member c
// refers to topic and must be declared after it.
class CursorsPositioning : public ::testing::Test {
 protected:
  Topic topic;
  Cursors c{topic};

  // The user's records must stay where they are while a helper runs.
  void expectUserOn(ProfileKey k) {
    EXPECT_EQ(c.projekty.field("N0").asInteger(), k.project);
    EXPECT_EQ(keyOf(c.profile), k);
  }
};

TEST_F(CursorsPositioning, WorkProfileFollowsTheUserWithoutMovingHim) {
  c.userOn({2, 1, 3, 0});
  c.dp.LocateWorkProject();
  // Three zeros stand for the user's own profile, here 2:1.3.0.
  c.dp.LocateWorkProfile(0, 0, 0);
  EXPECT_EQ(keyOf(c.dp.ProfilePom), (ProfileKey{2, 1, 3, 0}));
  EXPECT_EQ(c.dp.ProjektyPom.field("N0").asInteger(), 2);
  expectUserOn({2, 1, 3, 0});

  // An explicit profile of the work project; the user stays.
  c.dp.LocateWorkProfile(4, 0, 2);
  EXPECT_EQ(keyOf(c.dp.ProfilePom), (ProfileKey{2, 4, 0, 2}));
  expectUserOn({2, 1, 3, 0});

  // A collector that does not exist: nothing moves, nothing is shown.
  c.dp.LocateWorkProfile(5, 0, 0);
  EXPECT_EQ(keyOf(c.dp.ProfilePom), (ProfileKey{2, 4, 0, 2}));
  EXPECT_TRUE(topic.messages.calls().empty());
}

TEST_F(CursorsPositioning, WorkProjectByNumberAndFailureMessage) {
  c.userOn({1, 2, 1, 0});
  c.dp.LocateWorkProject(3);
  EXPECT_EQ(c.dp.ProjektyPom.field("N0").asInteger(), 3);
  EXPECT_EQ(keyOf(c.dp.ProfilePom), (ProfileKey{3, 1, 0, 0}));  // details follow
  expectUserOn({1, 2, 1, 0});

  c.dp.LocateWorkProject(7);
  EXPECT_EQ(c.dp.ProjektyPom.field("N0").asInteger(), 3);
  ASSERT_EQ(topic.messages.calls().size(), 1u);
  const auto& m = topic.messages.calls()[0];
  EXPECT_EQ(m.kind, CallKind::Message);
  EXPECT_TRUE(m.logged);
  EXPECT_EQ(m.caption, "Błąd wewnętrzny !");
  EXPECT_EQ(m.line1, "Nieudana próba ustawienia projektu.");
  // The failed seek leaves the cursor on project 3. The number in brackets tells the caller apart:
  // 2 for LocateWorkProject, 1 for LocateProject.
  EXPECT_EQ(m.line2, "Projekt nr: 7(2)");

  c.dp.LocateWorkProject(-1);  // nothing
  EXPECT_EQ(c.dp.ProjektyPom.field("N0").asInteger(), 3);
  EXPECT_EQ(topic.messages.calls().size(), 1u);
}

TEST_F(CursorsPositioning, LocateProjectMovesOnlyTheUsersTable) {
  c.userOn({1, 1, 0, 0});
  c.dp.LocateWorkProject(1);
  c.dp.LocateProject(2);
  EXPECT_EQ(c.projekty.field("N0").asInteger(), 2);
  EXPECT_EQ(c.dp.ProjektyPom.field("N0").asInteger(), 1);
  c.dp.LocateProject(9);
  EXPECT_EQ(c.projekty.field("N0").asInteger(), 2);
  ASSERT_EQ(topic.messages.calls().size(), 1u);
  EXPECT_EQ(topic.messages.calls()[0].line2, "Projekt nr: 9(1)");
}

TEST(CursorsPositioningOneProject, AnyNumberGoesToTheOnlyProjectSilently) {
  Topic topic;
  {
    // Leave only project 3.
    db::Dataset p(topic.topic.session(), topic.topic.folder(), std::string(database::files::Projects));
    p.open();
    p.first();
    // Deleting brings the next record under the cursor, so the loop needs no next(); it ends
    // because project 3 exists.
    while (p.field("N0").asInteger() != 3) {
      p.deleteRecord();
    }
    p.close();
  }
  // Built once the deleting dataset is closed, so these cursors open a table with a single
  // project. Number 7 then matches nothing, yet the cursor goes to project 3.
  Cursors c(topic);
  c.dp.LocateWorkProject(7);
  EXPECT_EQ(c.dp.ProjektyPom.field("N0").asInteger(), 3);
  EXPECT_TRUE(topic.messages.calls().empty());
}

TEST_F(CursorsPositioning, ProfileScopeStoresAndNarrows) {
  c.userOn({2, 1, 0, 0});
  c.dp.LocateWorkProject();
  auto scopeKeys = [&] {
    std::vector<std::string> out;
    for (c.dp.ProfileSpr.first(); !c.dp.ProfileSpr.eof(); c.dp.ProfileSpr.next())
      out.push_back(c.dp.JoinedProfileLabel());
    return out;
  };
  // A zero second number takes in the whole collector: 1, 0 gives 1.0.0 and 1.3.0, while 1, 3
  // leaves just 1.3.0. Both numbers are stored in N1 and N2 of the work project.
  c.dp.SetProfileScope(1, 0, true);
  EXPECT_EQ(c.dp.ProjektyPom.field("N1").asInteger(), 1);
  EXPECT_EQ(c.dp.ProjektyPom.field("N2").asInteger(), 0);
  EXPECT_EQ(scopeKeys(), (std::vector<std::string>{"1.0.0", "1.3.0"}));
  c.dp.SetProfileScope(1, 3, true);
  EXPECT_EQ(scopeKeys(), (std::vector<std::string>{"1.3.0"}));
  EXPECT_EQ(c.dp.ProjektyPom.field("N2").asInteger(), 3);
  // The whole project, nothing stored.
  c.dp.SetProfileScope(0, 0, true);
  EXPECT_EQ(scopeKeys(), (std::vector<std::string>{"1.0.0", "1.3.0", "4.0.2"}));
  EXPECT_EQ(c.dp.ProjektyPom.field("N1").asInteger(), 1);
  EXPECT_EQ(c.dp.ProjektyPom.field("N2").asInteger(), 3);
  // The stored numbers reached the project table.
  EXPECT_EQ(topic.topic.rows(database::files::Projects).at(1).at(1).asIntegerRaw(), 1);
  expectUserOn({2, 1, 0, 0});
}

TEST_F(CursorsPositioning, SyncWorkCursorPutsTheCursorOnTheUsersRecord) {
  topic.topic.addRoutePoint({2, 1, 3, 0}, "PZ", 0.0, {{"N11", txt("A")}});
  topic.topic.addRoutePoint({2, 1, 3, 0}, "PZ", 10.0, {{"N11", txt("B")}});
  topic.topic.addRoutePoint({2, 1, 3, 0}, "PZ", 20.0, {{"N11", txt("C")}});
  c.userOn({2, 1, 3, 0});
  db::DataSource dsProfile(c.profile);
  db::Dataset trasa(topic.topic.session(), topic.topic.folder(), std::string(database::files::Route));
  // Links the user's route table to his profile, so that it holds the three points of 2:1.3.0.
  trasa.setMasterSource(&dsProfile, database::kProfileKeyFields);
  trasa.open();
  // B is the middle record: a cursor that merely followed its profile would stand on A, so reading
  // B proves that the record itself was found.
  ASSERT_TRUE(trasa.locate("N11", {txt("B")}));

  c.dp.LocateWorkProject(1);  // the work cursors stand elsewhere
  // Has to move three levels, from project 1 to project 2, then to profile 1.3.0 and then to the
  // route record.
  c.dp.SyncWorkCursor(c.dp.TrasaPom, trasa);
  EXPECT_EQ(keyOf(c.dp.ProfilePom), (ProfileKey{2, 1, 3, 0}));
  EXPECT_EQ(c.dp.TrasaPom.field("N11").asString(), "B");
  EXPECT_EQ(trasa.field("N11").asString(), "B");
  expectUserOn({2, 1, 3, 0});
  trasa.close();
}

// The short labels leave out zero parts: 4.0.2 reads "4.2", 1.3.0 reads "1.3" and 1.0.0 reads "1".
// The joined label keeps them. CurrentProfileLabel follows the user, so it stays "4.2" when the
// work profile moves to 1.3.
TEST_F(CursorsPositioning, ProfileLabels) {
  c.userOn({2, 4, 0, 2});
  c.dp.LocateWorkProject();
  c.dp.SetProfileScope(4, 0, true);
  // Storing the scope posts the work project: its profiles start again at
  // the first.
  EXPECT_EQ(c.dp.WorkProfileLabel(), "1");
  c.dp.LocateWorkProfile();
  EXPECT_EQ(c.dp.CurrentProfileLabel(), "4.2");
  EXPECT_EQ(c.dp.WorkProfileLabel(), "4.2");
  EXPECT_EQ(c.dp.ScopeProfileLabel(), "4.2");
  EXPECT_EQ(c.dp.JoinedProfileLabel(), "4.0.2");
  c.dp.LocateWorkProfile(1, 3, 0);
  EXPECT_EQ(c.dp.WorkProfileLabel(), "1.3");
  EXPECT_EQ(c.dp.CurrentProfileLabel(), "4.2");
}

TEST(CursorsUnconnected, ModuleMadeBeforeTheTablesOpensNothing) {
  database::TDP dp;
  dp.SetWorkCursorsFolder("nowhere", "nowhere");
  // Caught by hand because the text of the error is checked as well as its type.
  try {
    dp.OpenWorkCursors();
    FAIL() << "opened without tables";
  } catch (const db::EngineError& e) {
    EXPECT_TRUE(e.mentions(db::msg::OpenFailed));
  }
  EXPECT_FALSE(dp.ProjektyPom.isOpen());
}

}  // namespace
