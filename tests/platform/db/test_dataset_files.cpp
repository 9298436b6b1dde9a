// The dataset layer over real Paradox files: posts reach the file, another
// reader (pxlib and a fresh session) sees them, and interrupted changes leave
// readable files that agree with what the datasets show.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "dataset_fixture.h"
#include "paradox_test_support.h"
#include "platform/db/engine_error.h"
#include "platform/db/paradox_file.h"
#include "platform/db/paradox_table_files.h"

namespace dbtest {
namespace {

// Wraps the table files of another provider; the n-th write from arming
// throws before it reaches the file.
class FaultyTableFiles : public db::TableFileProvider {
 public:
  explicit FaultyTableFiles(std::shared_ptr<db::TableFileProvider> inner) : inner_(std::move(inner)) {}
  void failOnWrite(int n) { countdown_ = n; }

  std::string resolvePath(const std::string& folder, const std::string& name) override {
    return inner_->resolvePath(folder, name);
  }
  db::OpenedTableFile open(const std::string& path) override {
    auto opened = inner_->open(path);
    opened.file = std::make_unique<File>(*this, std::move(opened.file));
    return opened;
  }
  std::unique_ptr<db::TableFile> create(const std::string& path, const db::TableSchema& schema) override {
    return inner_->create(path, schema);
  }
  std::shared_ptr<db::BatchCommit> startBatchCommit() override { return inner_->startBatchCommit(); }

 private:
  class File : public db::TableFile {
   public:
    File(FaultyTableFiles& owner, std::unique_ptr<db::TableFile> inner) : owner_(owner), inner_(std::move(inner)) {}
    const std::string& path() const override { return inner_->path(); }
    const db::TableSchema& schema() const override { return inner_->schema(); }
    std::vector<std::pair<db::RowHandle, db::Record>> readAll() override { return inner_->readAll(); }
    db::RowHandle insert(const db::Record& r) override { return owner_.hit(), inner_->insert(r); }
    void update(db::RowHandle h, const db::Record& r) override { owner_.hit(), inner_->update(h, r); }
    void remove(db::RowHandle h) override { owner_.hit(), inner_->remove(h); }
    void removeAll(db::TableContents contents) override { owner_.hit(), inner_->removeAll(contents); }
    std::int64_t autoIncCounter() const override { return inner_->autoIncCounter(); }
    void setAutoIncCounter(std::int64_t v) override { owner_.hit(), inner_->setAutoIncCounter(v); }
    void rewrite(const std::vector<db::Record>& records) override { owner_.hit(), inner_->rewrite(records); }
    void beginBatch() override { inner_->beginBatch(); }
    void endBatch() override { inner_->endBatch(); }
    void joinBatch(db::BatchCommit& commit) override { inner_->joinBatch(commit); }
    void prepareBatchEnd() override { inner_->prepareBatchEnd(); }
    void undoBatch() override { inner_->undoBatch(); }

   private:
    FaultyTableFiles& owner_;
    std::unique_ptr<db::TableFile> inner_;
  };

  void hit() {
    if (countdown_ > 0 && --countdown_ == 0) throw db::InjectedWriteFailure();
  }
  std::shared_ptr<db::TableFileProvider> inner_;
  int countdown_ = 0;
};

// Every record as a fresh session reads the file.
std::vector<db::Record> rereadTable(const std::string& folder, const std::string& name) {
  db::Session fresh(std::make_shared<db::ParadoxTableFiles>());
  db::Dataset ds(fresh, folder, name);
  ds.open();
  std::vector<db::Record> out;
  for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
  return out;
}

class DatasetFilesTest : public ::testing::Test {
 protected:
  DatasetFilesTest()
      : folder(std::filesystem::path(dir.file("x")).parent_path().string()),
        files(std::make_shared<FaultyTableFiles>(std::make_shared<db::ParadoxTableFiles>())),
        session(files) {
    session.createTable(folder, "Baza2.db", profileSchema());
    session.createTable(folder, "Baza3.db", routeSchema());
    session.declareLink(folder, "Baza2.db", "Baza3.db", "N0;N1;N2;N3");
    profile = std::make_unique<db::Dataset>(session, folder, "BAZA2.DB");  // any letter case
    route = std::make_unique<db::Dataset>(session, folder, "baza3.db");
    profile->open();
    route->open();
    for (int k = 1; k <= 3; ++k) {
      profile->appendRecord({I(1), I(k), I(0), I(0), F(k), T("Profil " + std::to_string(k))});
      for (int pz = 0; pz <= 2000; pz += 500)
        route->appendRecord(routeRow(k, pz, pz % 1000 ? "punkt" : "PZ", "Ł" + std::to_string(pz)));
    }
  }

  std::vector<db::Record> reread(const std::string& name) { return rereadTable(folder, name); }

  std::vector<db::Record> shown(db::Dataset& ds) {
    std::vector<db::Record> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
    return out;
  }

  paradox_test::TempDir dir;
  std::string folder;
  std::shared_ptr<FaultyTableFiles> files;
  db::Session session;
  std::unique_ptr<db::Dataset> profile, route;
};

TEST_F(DatasetFilesTest, PostsReachTheFileAsOtherReadersSeeIt) {
  ASSERT_TRUE(profile->findKey({I(1), I(2)}));
  profile->edit();
  profile->field("N1").setAsInteger(7);  // the route follows
  profile->post();
  ASSERT_TRUE(route->findKey({I(1), I(1), I(0), I(0), I(1), I(1), I(500)}));
  route->deleteRecord();
  route->edit();
  route->field("N12").setAsFloat(2.5);
  route->post();

  const auto onDisk = reread("Baza3.db");
  EXPECT_EQ(onDisk, shown(*route));
  EXPECT_EQ(onDisk.size(), 14u);
  const auto px = paradox_test::readWithPxlib(route->path());
  EXPECT_TRUE(px.log.errors.empty());
  EXPECT_EQ(px.records.size(), 14u);
  int moved = 0;
  for (const auto& r : px.records) moved += r[1] == I(7);
  EXPECT_EQ(moved, 5);
  EXPECT_EQ(reread("Baza2.db"), shown(*profile));
}

TEST_F(DatasetFilesTest, InterruptedChangesLeaveReadableFilesThatAgreeWithTheDatasets) {
  ASSERT_TRUE(profile->findKey({I(1), I(3)}));
  profile->edit();
  profile->field("N1").setAsInteger(9);
  files->failOnWrite(4);  // the profile and two of its route records reach the file
  EXPECT_THROW(profile->post(), db::InjectedWriteFailure);
  EXPECT_EQ(reread("Baza3.db"), shown(*route));
  EXPECT_EQ(reread("Baza2.db"), shown(*profile));
  EXPECT_TRUE(paradox_test::readWithPxlib(route->path()).log.errors.empty());

  route->first();
  route->edit();
  route->field("N11").setAsString("nowy");
  files->failOnWrite(1);
  EXPECT_THROW(route->post(), db::InjectedWriteFailure);
  EXPECT_EQ(route->state(), db::DatasetState::Edit);
  route->post();  // retried
  EXPECT_EQ(reread("Baza3.db").front()[10], T("nowy"));
}

// A batch over the session: every table changed in it keeps its journal
// until the outermost scope ends (closing a dataset does not end it early),
// and another reader is told the table is busy meanwhile; afterwards the
// files hold every post, for a fresh session and for pxlib.
TEST_F(DatasetFilesTest, ABatchScopeCoversEveryTableOfTheSessionUntilItEnds) {
  const std::string routePath = session.resolvePath(folder, "Baza3.db");
  const std::string profilePath = session.resolvePath(folder, "Baza2.db");
  {
    db::BatchScope batch(session);
    profile->appendRecord({I(1), I(4), I(0), I(0), F(4), T("Profil 4")});
    for (int pz = 0; pz <= 2000; pz += 500) route->appendRecord(routeRow(4, pz, "PZ", "B" + std::to_string(pz)));
    route->close();
    {
      db::BatchScope inner(session);
      ASSERT_TRUE(profile->findKey({I(1), I(2)}));
      profile->edit();
      profile->field("N8").setAsFloat(2.5);
      profile->post();
    }
    EXPECT_TRUE(std::filesystem::exists(db::paradox::journalPath(routePath)));
    EXPECT_TRUE(std::filesystem::exists(db::paradox::journalPath(profilePath)));
    try {
      reread("Baza3.db");
      ADD_FAILURE() << "a table in a batch was opened by another session";
    } catch (const db::EngineError& e) {
      EXPECT_TRUE(e.mentions("Table is busy.")) << e.what();
    }
  }
  EXPECT_FALSE(std::filesystem::exists(db::paradox::journalPath(routePath)));
  EXPECT_FALSE(std::filesystem::exists(db::paradox::journalPath(profilePath)));
  route->open();
  const auto onDisk = reread("Baza3.db");
  EXPECT_EQ(onDisk.size(), 20u);
  EXPECT_EQ(onDisk, shown(*route));
  EXPECT_EQ(reread("Baza2.db"), shown(*profile));
  EXPECT_EQ(shown(*profile)[1][4], F(2.5));
  const auto px = paradox_test::readWithPxlib(routePath);
  EXPECT_TRUE(px.log.errors.empty());
  EXPECT_EQ(px.records.size(), 20u);
}

// A batch left by an exception ends as well: what was posted before stays.
TEST_F(DatasetFilesTest, ABatchLeftByAnExceptionKeepsWhatWasPosted) {
  try {
    db::BatchScope batch(session);
    route->appendRecord(routeRow(1, 2500, "PZ", "X"));
    files->failOnWrite(1);
    route->appendRecord(routeRow(1, 3000, "PZ", "Y"));
    ADD_FAILURE() << "the injected failure did not come";
  } catch (const db::InjectedWriteFailure&) {
  }
  route->cancel();  // the refused record
  EXPECT_FALSE(std::filesystem::exists(db::paradox::journalPath(route->path())));
  const auto onDisk = reread("Baza3.db");
  EXPECT_EQ(onDisk.size(), 16u);
  EXPECT_EQ(onDisk, shown(*route));
}

TEST_F(DatasetFilesTest, ReadOnlyFileRefusesChanges) {
  route->close();
  profile->close();
  const std::string path = session.resolvePath(folder, "Baza2.db");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
  if (std::fstream(path, std::ios::in | std::ios::out).is_open()) GTEST_SKIP() << "running with rights over every file";
  profile->open();
  EXPECT_EQ(profile->recordCount(), 3);
  try {
    profile->edit();
    FAIL();
  } catch (const db::EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot modify a read-only dataset");
  }
}

// Posts in a batch over the Paradox files themselves: a post that keeps the
// key changes only its fields in the held block (numbers where they lay, a
// text of another length, a field emptied), a post of a key moves the
// record after or before its neighbours, and a profile's new key moves its
// route records with it. A fresh session and pxlib read the files as the
// datasets show them.
TEST(DatasetBatchPosts, KeepTheirFieldsAndMoveRecordsWhoseKeyChanged) {
  paradox_test::TempDir dir;
  const std::string folder = std::filesystem::path(dir.file("x")).parent_path().string();
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  session.createTable(folder, "Baza2.db", profileSchema());
  session.createTable(folder, "Baza3.db", routeSchema());
  session.declareLink(folder, "Baza2.db", "Baza3.db", "N0;N1;N2;N3");
  db::Dataset profile(session, folder, "Baza2.db");
  db::Dataset route(session, folder, "Baza3.db");
  profile.open();
  route.open();
  {
    db::BatchScope batch(session);
    profile.appendRecord({I(1), I(1), I(0), I(0), F(1), T("Profil 1")});
    profile.appendRecord({I(1), I(2), I(0), I(0), F(2), T("Profil 2")});
    route.appendRecord(routeRow(1, 0, "PZ", "a"));
    route.appendRecord(routeRow(1, 500, "punkt", "b"));
    route.appendRecord(routeRow(1, 1000, "PZ", "c"));
    route.appendRecord(routeRow(2, 0, "PZ", "d"));
  }
  {
    db::BatchScope batch(session);
    ASSERT_TRUE(route.findKey({I(1), I(1), I(0), I(0), I(1), I(1), I(500)}));
    route.edit();
    route.field("N8").setAsFloat(7.25);
    route.field("N12").setAsFloat(1.5);
    route.post();
    ASSERT_TRUE(route.findKey({I(1), I(1), I(0), I(0), I(1), I(1), I(1000)}));
    route.edit();
    route.field("N9").setAsString("kanal");
    route.field("N11").setAsString("");
    route.post();
    ASSERT_TRUE(route.findKey({I(1), I(1), I(0), I(0), I(0), I(0), I(0)}));
    route.edit();
    route.field("N4").setAsInteger(1);
    route.field("N5").setAsInteger(1);
    route.field("N6").setAsInteger(1500);
    route.post();
    ASSERT_TRUE(route.findKey({I(1), I(1), I(0), I(0), I(1), I(1), I(1000)}));
    route.edit();
    route.field("N6").setAsInteger(250);  // before the record it followed
    route.post();
    ASSERT_TRUE(profile.findKey({I(1), I(2)}));
    profile.edit();
    profile.field("N1").setAsInteger(5);
    profile.post();
  }
  // Outside a batch a post writes the whole record: a field emptied, then
  // given a value again after every other filled one.
  ASSERT_TRUE(route.findKey({I(1), I(5), I(0), I(0), I(0), I(0), I(0)}));
  route.edit();
  route.field("N12").setAsString("");
  route.post();
  route.edit();
  route.field("N12").setAsFloat(3.5);
  route.post();
  // Key order; N10 numbers the records in the order they were appended.
  const std::vector<db::Record> routeNow = {
      {I(1), I(1), I(0), I(0), I(1), I(1), I(250), F(10), T("kanal"), I(3), E(), F(0)},
      {I(1), I(1), I(0), I(0), I(1), I(1), I(500), F(7.25), T("punkt"), I(2), T("b"), F(1.5)},
      {I(1), I(1), I(0), I(0), I(1), I(1), I(1500), F(0), T("PZ"), I(1), T("a"), F(0)},
      {I(1), I(5), I(0), I(0), I(0), I(0), I(0), F(0), T("PZ"), I(4), T("d"), F(3.5)},
  };
  const std::vector<db::Record> profilesNow = {
      {I(1), I(1), I(0), I(0), F(1), T("Profil 1"), I(1), E()},
      {I(1), I(5), I(0), I(0), F(2), T("Profil 2"), I(2), E()},
  };
  const auto reread = [&](const std::string& name) { return rereadTable(folder, name); };
  EXPECT_EQ(reread("Baza3.db"), routeNow);
  EXPECT_EQ(reread("Baza2.db"), profilesNow);
  std::vector<db::Record> shown;
  for (route.first(); !route.eof(); route.next()) shown.push_back(route.currentRecord());
  EXPECT_EQ(shown, routeNow);
  const auto px = paradox_test::readWithPxlib(route.path());
  EXPECT_TRUE(px.log.errors.empty());
  EXPECT_EQ(px.records, routeNow);
}

// A block a batch changes is written once, at the batch's end, from its
// records; a value its field refuses is refused at the post all the same,
// and leaves the record as it was (or out, when it was new), beside posts to
// the same block that stay.
TEST(DatasetBatchPosts, AValueTheFieldRefusesLeavesARecordOfAHeldBlockAsItWas) {
  paradox_test::TempDir dir;
  const std::string folder = std::filesystem::path(dir.file("x")).parent_path().string();
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  session.createTable(folder, "Baza3.db", routeSchema());
  db::Dataset route(session, folder, "Baza3.db");
  route.open();
  {
    db::BatchScope batch(session);
    route.appendRecord(routeRow(1, 0, "PZ", "a"));
    route.appendRecord(routeRow(1, 500, "punkt", "b"));
  }
  {
    db::BatchScope batch(session);
    ASSERT_TRUE(route.findKey({I(1), I(1), I(0), I(0), I(0), I(0), I(0)}));
    route.edit();
    route.field("N12").setAsFloat(2.5);
    route.post();
    ASSERT_TRUE(route.findKey({I(1), I(1), I(0), I(0), I(1), I(1), I(500)}));
    route.edit();
    route.field("N8").setAsFloat(9.75);
    route.field("N9").setAsString(std::string("pu\0nkt", 6));
    EXPECT_THROW(route.post(), db::EngineError);
    route.cancel();
    route.edit();
    route.field("N11").setAsString("c");
    route.post();
    // A new record is checked as a whole before it takes a place.
    EXPECT_THROW(route.appendRecord(routeRow(1, 250, std::string("p\0", 2), "x")), db::EngineError);
    route.cancel();
    route.appendRecord(routeRow(1, 300, "węzeł", "y"));
  }
  const std::vector<db::Record> routeNow = {
      {I(1), I(1), I(0), I(0), I(0), I(0), I(0), F(0), T("PZ"), I(1), T("a"), F(2.5)},
      {I(1), I(1), I(0), I(0), I(1), I(1), I(300), F(3), T("węzeł"), I(4), T("y"), F(0)},
      {I(1), I(1), I(0), I(0), I(1), I(1), I(500), F(5), T("punkt"), I(2), T("c"), F(0)},
  };
  EXPECT_EQ(rereadTable(folder, "Baza3.db"), routeNow);
  std::vector<db::Record> shown;
  for (route.first(); !route.eof(); route.next()) shown.push_back(route.currentRecord());
  EXPECT_EQ(shown, routeNow);
  const auto px = paradox_test::readWithPxlib(route.path());
  EXPECT_TRUE(px.log.errors.empty());
  EXPECT_EQ(px.records, routeNow);
}

// What a topic's open does to a route table it has just filled: passes over
// every record, each changing it where it lies, with a record put into the
// middle, the only record of a block and a profile's records taken out, one
// moved by its key between them, and a re-read of the file half-way. Done in
// batches, the changes reach the file at other times than post by post, but
// the table must end byte for byte as the posts one at a time leave it.
void fillAndChangeRoute(const std::string& folder, bool batched, int profiles = 40) {
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  session.createTable(folder, "Baza3.db", routeSchema());
  db::Dataset route(session, folder, "Baza3.db");
  route.open();
  {
    std::optional<db::BatchScope> batch;
    if (batched) batch.emplace(session);
    for (int k = 1; k <= profiles; ++k)
      for (int pz = 0; pz < 3000; pz += 100) route.appendRecord(routeRow(k, pz, "PZ", "p" + std::to_string(pz)));
    // Up to one record in the last block (record size, then the block's
    // kilobytes, in the header).
    const std::string file = paradox_test::readBytes(folder + "/Baza3.db");
    ASSERT_GE(file.size(), 6u);
    const auto head = [&](std::size_t i) { return static_cast<unsigned char>(file[i]); };
    const int perBlock = (head(5) * 1024 - 6) / (head(0) | head(1) << 8);
    ASSERT_GT(perBlock, 1);
    for (int pz = 0; route.recordCount() % perBlock != 1; pz += 100)
      route.appendRecord(routeRow(profiles + 1, pz, "PZ"));
  }
  const auto pass = [&](int n) {
    int i = 0;
    for (route.first(); !route.eof(); route.next(), ++i) {
      route.edit();
      route.field("N8").setAsFloat(n * 1000 + i * 0.25);
      if (n == 1) route.field("N11").setAsString("dluzszy " + std::to_string(i % 7));
      if (n == 2 && i % 3 == 0) route.field("N12").setAsString("");
      else route.field("N12").setAsFloat(i % 11);
      route.post();
    }
  };
  {
    std::optional<db::BatchScope> batch;
    if (batched) batch.emplace(session);
    pass(1);
    route.appendRecord(routeRow(7, 150, "PZ", "wstawka"));
    for (int pz = 0; pz < 3000; pz += 100) {  // a whole profile: its blocks go
      ASSERT_TRUE(route.findKey({I(1), I(12), I(0), I(0), I(pz ? 1 : 0), I(pz ? 1 : 0), I(pz)}));
      route.deleteRecord();
    }
    ASSERT_TRUE(route.findKey({I(1), I(25), I(0), I(0), I(1), I(1), I(1000)}));
    route.edit();
    route.field("N1").setAsInteger(3);
    route.field("N6").setAsInteger(2950);
    route.post();
    pass(2);
    route.reloadFromFile();
    pass(3);
    route.last();  // the only record of its block
    route.deleteRecord();
  }
}

// A route of a few dozen blocks, and one of more than the 128 blocks a batch
// holds, whose batch's end rebuilds its blocks many at a time.
TEST(DatasetBatchPosts, LeaveTheTableAsPostsOneAtATimeDo) {
  struct Case {
    int profiles;
    std::size_t leastBlocks;
  };
  for (const Case c : {Case{40, 16}, Case{300, 128 + 1}}) {
    SCOPED_TRACE(std::to_string(c.profiles) + " profiles");
    paradox_test::TempDir dir;
    const std::string batched = dir.file("batched"), single = dir.file("single");
    std::filesystem::create_directories(batched);
    std::filesystem::create_directories(single);
    fillAndChangeRoute(batched, true, c.profiles);
    fillAndChangeRoute(single, false, c.profiles);

    const std::vector<db::Record> expected = rereadTable(single, "Baza3.db");
    ASSERT_GT(expected.size(), static_cast<std::size_t>(c.profiles - 1) * 30u);
    EXPECT_EQ(rereadTable(batched, "Baza3.db"), expected);
    const auto px = paradox_test::readWithPxlib(batched + "/Baza3.db");
    EXPECT_TRUE(px.log.errors.empty());
    EXPECT_EQ(px.records, expected);

    // Past the header every byte agrees.
    const std::string a = paradox_test::readBytes(batched + "/Baza3.db"),
                      b = paradox_test::readBytes(single + "/Baza3.db");
    ASSERT_GT(a.size(), 6u);
    const std::size_t header = static_cast<unsigned char>(a[2]) | static_cast<unsigned char>(a[3]) << 8;
    const std::size_t block = static_cast<std::size_t>(static_cast<unsigned char>(a[5])) * 1024;
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), header + c.leastBlocks * block) << "the route should span more blocks";
    EXPECT_TRUE(a.compare(header, std::string::npos, b, header, std::string::npos) == 0);
  }
}

}  // namespace
}  // namespace dbtest
