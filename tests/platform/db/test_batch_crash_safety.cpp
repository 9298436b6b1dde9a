// A batch over several tables killed at every step it takes on disk: the
// next opening finds every table as it was before the batch or every table as
// it was after it, never a mix, and pxlib reads the same records.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "dataset_fixture.h"
#include "paradox_test_support.h"
#include "platform/db/paradox_file.h"
#include "platform/db/paradox_table_files.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"Baza2.db", "Baza3.db", "Baza4.db"};

void createTables(const std::string& folder) {
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  session.createTable(folder, "Baza2.db", profileSchema());
  session.createTable(folder, "Baza3.db", routeSchema());
  session.createTable(folder, "Baza4.db", routeSchema());
  db::Dataset profile(session, folder, "Baza2.db"), route(session, folder, "Baza3.db"),
      objects(session, folder, "Baza4.db");
  profile.open();
  route.open();
  objects.open();
  for (int k = 1; k <= 2; ++k) {
    profile.appendRecord({I(1), I(k), I(0), I(0), F(k), T("Profil " + std::to_string(k))});
    for (int pz = 0; pz <= 1000; pz += 500) {
      route.appendRecord(routeRow(k, pz, "PZ", "R" + std::to_string(pz)));
      objects.appendRecord(routeRow(k, pz, "uzbr", "O" + std::to_string(pz)));
    }
  }
}

// What a topic's open does to its tables, in one batch: new rows in every
// table, changed and removed ones.
void runBatch(const std::string& folder) {
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  db::Dataset profile(session, folder, "Baza2.db"), route(session, folder, "Baza3.db"),
      objects(session, folder, "Baza4.db");
  db::BatchScope batch(session);
  profile.open();
  route.open();
  objects.open();
  for (int k = 3; k <= 5; ++k) {
    profile.appendRecord({I(1), I(k), I(0), I(0), F(k), T("Nowy " + std::to_string(k))});
    for (int pz = 0; pz <= 1500; pz += 500) {
      route.appendRecord(routeRow(k, pz, "PZ", "N" + std::to_string(pz)));
      objects.appendRecord(routeRow(k, pz, "uzbr", "M" + std::to_string(pz)));
    }
  }
  profile.first();
  profile.edit();
  profile.field("N9").setAsString("Zmieniony");
  profile.post();
  route.first();
  route.deleteRecord();
  objects.last();
  objects.edit();
  objects.field("N11").setAsString("Z");
  objects.post();
}

struct Tables {
  std::vector<db::Record> rows[3];
  bool operator==(const Tables&) const = default;
};

// Every table as a fresh session reads it (undoing what an interrupted batch
// left), and the same records as pxlib reads them.
Tables readTables(const std::string& folder) {
  Tables t;
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  for (int i = 0; i < 3; ++i) {
    db::Dataset ds(session, folder, kTables[i]);
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) t.rows[i].push_back(ds.currentRecord());
    const db::TableSchema schema = ds.schema();
    ds.close();
    const auto px = paradox_test::readWithPxlib(folder + "/" + kTables[i]);
    EXPECT_TRUE(px.log.errors.empty()) << kTables[i] << ": " << px.log.errors.front();
    EXPECT_TRUE(paradox_test::sameRecords(t.rows[i], px.records, schema)) << kTables[i];
  }
  return t;
}

int stepsLeft = 0;
void killAtStep() {
  if (--stepsLeft == 0) ::raise(SIGKILL);
}

TEST(BatchCrashSafety, AKillAtAnyStepLeavesEveryTableBeforeOrAfterTheBatch) {
  paradox_test::TempDir dir;
  const std::string base = dir.file("base"), done = dir.file("done");
  fs::create_directories(base);
  createTables(base);
  fs::copy(base, done);
  runBatch(done);
  const Tables before = readTables(base), after = readTables(done);
  for (int i = 0; i < 3; ++i) ASSERT_NE(before.rows[i], after.rows[i]) << kTables[i];

  int killed = 0, undone = 0, kept = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    const std::string folder = dir.file("kill" + std::to_string(step));
    fs::copy(base, folder);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      stepsLeft = step;
      db::paradox::setDiskChangeHook(killAtStep);
      try {
        runBatch(folder);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {  // the batch ran to its end before this step
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(readTables(folder), after);
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++killed;
    const Tables found = readTables(folder);
    if (found == before) ++undone;
    else if (found == after) ++kept;
    else ADD_FAILURE() << "a mix of before and after the batch";
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      EXPECT_TRUE(ext != ".jrn" && ext != ".jrb") << entry.path() << " stayed after every table was opened";
    }
    fs::remove_all(folder);
  }
  // Kills fell before the commit point and after it.
  EXPECT_GT(killed, 50);
  EXPECT_GT(undone, 0);
  EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace dbtest
