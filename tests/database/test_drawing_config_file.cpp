/*
 * Runs the loader against a real table file in a temporary directory, covering writing, reopening
 * and reading back. SetUp writes both projects' rows; projectCursor returns a cursor whose
 * callback opens the file, keeps one project's records and hands them on to LoadDrawingConfig.
 * Since the callback runs again for each load, a change written between two loads shows without
 * building a new cursor.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "database/drawing_config_rows.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "platform/db/table_file.h"

namespace {

namespace fs = std::filesystem;
using database::Layout;
using db::Value;

// "Baza11.db" as a Paradox file on disk, read back by the loader through a
// cursor that opens the file again at every load.
class DrawingConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel apart; removing the directory first
    // clears what an interrupted run with the same name left.
    dir_ = fs::temp_directory_path() / ("baza11-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / std::string(database::files::DrawingConfig)).string();
    auto file = db::createTableFile(path_, database::tableSchema(Layout::DrawingConfig));
    for (int project : {1, 2})
      for (int row = 0; row < (project == 1 ? 29 : 12); ++row) file->insert(record(project, row));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Row 5 is named "Węzły" and N39 also holds Polish letters, so text must survive the file's
  // encoding; other names carry project and row, as in "W2-11".
  static db::Record record(int project, int row) {
    db::Record r = database::emptyRecord(Layout::DrawingConfig);
    auto set = [&r](std::string_view f, Value v) {
      database::setField(r, Layout::DrawingConfig, f, std::move(v));
    };
    set("N0", Value::integer(project));
    set("N1", Value::integer(row));
    set("N6", Value::integer(1));
    set("N7", Value::integer(row == 11 ? 0x9FF : row));
    set("N8", Value::number(0.8));
    set("N9", Value::text(row == 5 ? "Węzły" : "W" + std::to_string(project) + "-" + std::to_string(row)));
    set("N19", Value::number(2.125));
    set("N20", Value::number(0.0));
    set("N39", Value::text("Rzędne terenu"));
    return r;
  }

  // The rows of one project in key order, read from the file each time.
  database::RecordListConfigCursor projectCursor(int project) {
    // A local copy lets the lambda own the path instead of pointing back into the fixture.
    const std::string path = path_;
    return database::RecordListConfigCursor(Layout::DrawingConfig, [path, project] {
      const auto n0 = *database::fieldPosition(Layout::DrawingConfig, "N0");
      std::vector<db::Record> rows;
      // All 41 records are read and the project is picked out here; keeping the file's order
      // leaves row i at position i.
      for (auto& [handle, rec] : db::openTableFile(path, true)->readAll())
        if (rec[static_cast<std::size_t>(n0)].asIntegerRaw() == project) rows.push_back(rec);
      return rows;
    });
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(DrawingConfigFileTest, LoaderReadsTheProjectsRowsWrittenIntoBaza11) {
  auto cursor = projectCursor(1);
  database::DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.tableRowTable[0].caption1, "Rzędne terenu");
  EXPECT_EQ(c.layerTable[5].name, "Węzły");
  EXPECT_EQ(c.layerTable[28].name, "W1-28");
  EXPECT_DOUBLE_EQ(c.textStyleTable[3].height, 2.12);
  EXPECT_DOUBLE_EQ(c.textStyleTable[3].widthFactor, 0.8);
  EXPECT_FLOAT_EQ(c.tableRowTable[7].height, 8.0f);
  EXPECT_EQ(c.optionFlags[11], 0x8F);

  auto shortCursor = projectCursor(2);
  // Project 2 ends at row 11, so entry 12, filled by the first load, must be reset: layer
  // undefined, height back to 10.
  database::LoadDrawingConfig(shortCursor, c);
  EXPECT_EQ(c.layerTable[11].name, "W2-11");
  EXPECT_FALSE(c.layerTable[12].defined);
  EXPECT_FLOAT_EQ(c.tableRowTable[12].height, 10.0f);
}

TEST_F(DrawingConfigFileTest, ChangeWrittenToTheFileIsSeenByTheNextLoad) {
  auto cursor = projectCursor(1);
  database::DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  {
    // The inner block ends the life of this file object before the next load opens the same path.
    auto file = db::openTableFile(path_);
    const auto n1 = *database::fieldPosition(Layout::DrawingConfig, "N1");
    const auto n0 = *database::fieldPosition(Layout::DrawingConfig, "N0");
    for (auto& [handle, rec] : file->readAll()) {
      if (rec[static_cast<std::size_t>(n0)].asIntegerRaw() == 1 &&
          rec[static_cast<std::size_t>(n1)].asIntegerRaw() == 9) {
        database::setField(rec, Layout::DrawingConfig, "N9", Value::text("Uzbr. podz."));
        // setField changed only the record in memory; the file gets it through update, addressed
        // by the handle from readAll.
        file->update(handle, rec);
      }
    }
  }
  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.layerTable[9].name, "Uzbr. podz.");
}

}  // namespace
