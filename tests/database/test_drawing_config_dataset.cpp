/*
 * Checks that the configuration loaders pick the right rows through a live dataset cursor over an
 * in-memory table. The fixture writes 49 records for two projects; projectRows opens a dataset
 * narrowed to one of them, DatasetConfigCursor wraps it, and LoadDrawingConfig fills a
 * DrawingConfig from it. The datasets of a test share one session, so a record posted through one
 * is visible to a later load through another. The last test fills a second table and lets
 * LoadDrawingConfigFromWork select rows by filter instead of by range.
 */
#include <gtest/gtest.h>

#include <memory>

#include "database/drawing_config_dataset.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"

namespace {

using database::Layout;
const std::string kBaza11(database::files::DrawingConfig);
const std::string kConfig1(database::files::DrawingDefaults);
using db::Value;

// "Baza11.db" of a working folder with two projects: project 1 with its 29
// rows, project 2 with only 20.
class DrawingConfigTableTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so files_ exists before session_ takes it, and folder_
  // already holds "work" when the body creates the table.
  DrawingConfigTableTest() : files_(std::make_shared<db::MemoryTableFiles>()), session_(files_) {
    session_.createTable(folder_, kBaza11, database::tableSchema(Layout::DrawingConfig));
    db::Dataset writer(session_, folder_, kBaza11);
    writer.open();
    for (int project : {1, 2}) {
      const int count = project == 1 ? 29 : 20;
      for (int row = 0; row < count; ++row) writer.appendRecord(record(project, row));
    }
  }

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
    set("N9", Value::text("P" + std::to_string(project) + " warstwa " + std::to_string(row)));
    set("N10", Value::integer(row));
    set("N19", Value::number(2.125));
    set("N20", Value::number(0.0));
    set("N23", Value::number(2.346));
    set("N24", Value::number(0.75));
    set("N39", Value::text("Rzędne terenu"));
    return r;
  }

  // The project's rows, as the main data module's cursor narrows them.
  std::unique_ptr<db::Dataset> projectRows(int project) {
    auto ds = std::make_unique<db::Dataset>(session_, folder_, kBaza11);
    ds->open();
    // Both limits carry only N0, the first part of the key, so every row number of that project
    // falls inside the range.
    ds->setRange({Value::integer(project)}, {Value::integer(project)});
    return ds;
  }

  std::shared_ptr<db::MemoryTableFiles> files_;
  db::Session session_;
  std::string folder_ = "work";
};

TEST_F(DrawingConfigTableTest, LoaderReadsTheProjectsRowsFromTheTable) {
  auto rows = projectRows(1);
  database::DatasetConfigCursor cursor(*rows);
  database::DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  // Row 0's own N9, "P1 warstwa 0", is not used: entry 0 is the fixed layer "0", and row 0
  // contributes its caption.
  EXPECT_EQ(c.layerTable[0].name, "0");
  EXPECT_EQ(c.tableRowTable[0].caption1, "Rzędne terenu");
  EXPECT_EQ(c.layerTable[1].name, "P1 warstwa 1");
  EXPECT_EQ(c.layerTable[28].name, "P1 warstwa 28");
  EXPECT_EQ(c.layerTable[28].colour, 28);
  // N19 is 2.125, an exact tie that rounds to the even digit, 2.12; N20 is 0, which gives the
  // factor 0.8.
  EXPECT_DOUBLE_EQ(c.textStyleTable[5].height, 2.12);
  EXPECT_DOUBLE_EQ(c.textStyleTable[5].widthFactor, 0.8);
  // Plan styles sit 28 entries after the profile style of the same row, so row 5 lands at 33; its
  // N23 of 2.346 rounds to 2.35.
  EXPECT_DOUBLE_EQ(c.textStyleTable[5 + 28].height, 2.35);
  EXPECT_DOUBLE_EQ(c.textStyleTable[5 + 28].widthFactor, 0.75);
  EXPECT_FLOAT_EQ(c.tableRowTable[3].height, 8.0f);
  EXPECT_EQ(c.optionFlags[11], 0x8F);
  EXPECT_EQ(c.optionFlags[27], 27);
}

TEST_F(DrawingConfigTableTest, ShortProjectResetsItsMissingRows) {
  // One object takes both loads, so entries 20 to 28 hold project 1's values until the second load
  // clears them.
  database::DrawingConfig c;
  {
    auto rows = projectRows(1);
    database::DatasetConfigCursor cursor(*rows);
    database::LoadDrawingConfig(cursor, c);
  }
  auto rows = projectRows(2);
  database::DatasetConfigCursor cursor(*rows);
  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.layerTable[19].name, "P2 warstwa 19");
  EXPECT_FALSE(c.layerTable[20].defined);
  EXPECT_EQ(c.layerTable[20].name, "");
  EXPECT_EQ(c.tableRowTable[28].shown, 0);
  EXPECT_FLOAT_EQ(c.tableRowTable[28].height, 10.0f);
}

TEST_F(DrawingConfigTableTest, RowPostedThroughAnotherCursorIsSeenByTheNextLoad) {
  auto rows = projectRows(1);
  database::DatasetConfigCursor cursor(*rows);
  database::DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);

  db::Dataset sheet(session_, folder_, kBaza11);  // the layer settings sheet
  sheet.open();
  // The key is project and row; a failed search must stop the test here, before edit touches some
  // other record.
  ASSERT_TRUE(sheet.findKey({Value::integer(1), Value::integer(4)}));
  sheet.edit();
  sheet.field("N9").setAsString("Odwierty nowe");
  sheet.post();

  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.layerTable[4].name, "Odwierty nowe");
}

TEST_F(DrawingConfigTableTest, DefaultsOfANetworkKindFromConfig1) {
  session_.createTable(folder_, kConfig1, database::tableSchema(Layout::DrawingDefaults));
  db::Dataset defaults(session_, folder_, kConfig1);
  defaults.open();
  for (const auto& r : database::defaultDrawingRows()) defaults.appendRecord(r);

  database::DatasetConfigCursor cursor(defaults);
  database::DrawingConfig c;
  database::LoadDrawingConfigFromWork(cursor, 2, c);
  EXPECT_EQ(defaults.filter(), "N0 = 2");
  EXPECT_TRUE(defaults.filtered());
  // The count respects the filter that the load left on: the 29 rows of kind 2.
  EXPECT_EQ(defaults.recordCount(), 29);
  EXPECT_EQ(c.layerTable[5].name, database::defaultLayerNames()[5]);
  EXPECT_TRUE(c.layerTable[28].defined);
}

}  // namespace
