// A batch over several tables killed at every step it takes on disk: the
// next opening finds every table as it was before the batch or every table as
// it was after it, never a mix, and pxlib reads the same records.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "dataset_fixture.h"
#include "paradox_test_support.h"
#include "platform/db/paradox_file.h"
#include "platform/db/paradox_table_files.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"Baza2.db", "Baza3.db", "Baza4.db"};

// The three tables made anew in a folder and opened in a session.
struct NewTables {
  NewTables(db::Session& session, const std::string& folder)
      : profile(session, folder, "Baza2.db"), route(session, folder, "Baza3.db"), objects(session, folder, "Baza4.db") {
    session.createTable(folder, "Baza2.db", profileSchema());
    session.createTable(folder, "Baza3.db", routeSchema());
    session.createTable(folder, "Baza4.db", routeSchema());
    profile.open();
    route.open();
    objects.open();
  }
  // Profiles 1..n, each with route and object points from 0 to `last`.
  void fill(int profiles, int step, int last) {
    for (int k = 1; k <= profiles; ++k) {
      profile.appendRecord({I(1), I(k), I(0), I(0), F(k), T("Profil " + std::to_string(k))});
      for (int pz = 0; pz <= last; pz += step) {
        route.appendRecord(routeRow(k, pz, "PZ", "R" + std::to_string(pz)));
        objects.appendRecord(routeRow(k, pz, "uzbr", "O" + std::to_string(pz)));
      }
    }
  }
  db::Dataset profile, route, objects;
};

void createTables(const std::string& folder) {
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  NewTables(session, folder).fill(2, 500, 1000);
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

struct Kills {
  int killed = 0, undone = 0, kept = 0;
};

// Runs `child(folder, step)` in a process killed before its step-th change
// on disk, for every step until one runs to its end, each in a folder the
// parent seeded; what every kill leaves must read as before or after.
Kills killAtEveryStep(paradox_test::TempDir& dir, const std::function<void(const std::string&)>& seed,
                      const std::function<void(const std::string&, int)>& child, const Tables& before,
                      const Tables& after) {
  Kills k;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    const std::string folder = dir.file("kill" + std::to_string(step));
    seed(folder);
    const pid_t pid = ::fork();
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      return k;
    }
    if (pid == 0) {
      try {
        child(folder, step);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
      ADD_FAILURE() << "waitpid failed";
      return k;
    }
    if (WIFEXITED(status)) {  // the batch ran to its end before this step
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(readTables(folder), after);
      return k;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++k.killed;
    const Tables found = readTables(folder);
    if (found == before) ++k.undone;
    else if (found == after) ++k.kept;
    else ADD_FAILURE() << "a mix of before and after the batch";
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      EXPECT_TRUE(ext != ".jrn" && ext != ".jrb") << entry.path() << " stayed after every table was opened";
    }
    fs::remove_all(folder);
  }
}

void armKill(int step) {
  stepsLeft = step;
  db::paradox::setDiskChangeHook(killAtStep);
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

  const Kills k = killAtEveryStep(
      dir, [&](const std::string& folder) { fs::copy(base, folder); },
      [](const std::string& folder, int step) {
        armKill(step);
        runBatch(folder);
      },
      before, after);
  // Kills fell before the commit point and after it.
  EXPECT_GT(k.killed, 50);
  EXPECT_GT(k.undone, 0);
  EXPECT_GT(k.kept, 0);
}

// Tables a session filled and then, in a batch of their own, changed record
// by record: the blocks it made are written only at the batch's end, rebuilt
// from their records. step < 0 stops after the filling; step > 0 arms the
// kill for the second batch alone.
void fillThenChangeEveryRecord(const std::string& folder, int step) {
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  NewTables tables(session, folder);
  {
    db::BatchScope batch(session);
    tables.fill(6, 100, 2900);
  }
  if (step < 0) return;
  if (step > 0) armKill(step);
  db::BatchScope batch(session);
  for (db::Dataset* ds : {&tables.profile, &tables.route, &tables.objects}) {
    int i = 0;
    for (ds->first(); !ds->eof(); ds->next(), ++i) {
      ds->edit();
      ds->field("N8").setAsFloat(1000 + i * 0.5);
      ds->field("N9").setAsString("zmiana " + std::to_string(i % 5));
      ds->post();
    }
  }
}

TEST(BatchCrashSafety, AKillWhileABatchHoldsBackTheBlocksItChangedLeavesTheTablesBeforeOrAfterIt) {
  paradox_test::TempDir dir;
  const std::string filled = dir.file("filled"), done = dir.file("done");
  fs::create_directories(filled);
  fs::create_directories(done);
  fillThenChangeEveryRecord(filled, -1);
  fillThenChangeEveryRecord(done, 0);
  const Tables before = readTables(filled), after = readTables(done);
  for (int i = 0; i < 3; ++i) ASSERT_NE(before.rows[i], after.rows[i]) << kTables[i];

  const Kills k = killAtEveryStep(
      dir, [](const std::string& folder) { fs::create_directories(folder); },
      [](const std::string& folder, int step) { fillThenChangeEveryRecord(folder, step); }, before, after);
  EXPECT_GT(k.killed, 5);
  EXPECT_GT(k.undone, 0);
  EXPECT_GT(k.kept, 0);
}

}  // namespace
}  // namespace dbtest
