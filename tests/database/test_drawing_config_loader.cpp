/*
 * Pins down, field by field, how three loaders turn configuration records into a DrawingConfig.
 * The records live in a plain vector, and the cursor's callback copies that vector for each load,
 * so a test can alter it between loads. LoadDrawingConfig rounds heights, replaces unusable values
 * and clears entries without a record; LoadDrawingLayers keeps heights and such entries, and can
 * divide plan heights; LoadDrawingConfigFromWork first filters on N0 and takes heights and width
 * factors as stored. Tests that load twice into one object depend on what the first load left
 * there.
 */
#include <gtest/gtest.h>

#include "database/drawing_config_loader.h"
#include "database/drawing_config_rows.h"
#include "database/tables_defaults.h"

namespace {

using database::DrawingConfig;
using database::Layout;
using database::RecordListConfigCursor;
using db::Value;

constexpr Layout kLayout = Layout::DrawingConfig;

// A configuration set whose every field tells its row, so that a value read
// into the wrong entry shows.
class DrawingConfigLoaderTest : public ::testing::Test {
 protected:
  // Row 0 carries the captions and the shown flag of entry 0. Its layer fields stay as emptyRecord
  // made them, because the loader gives entry 0 a fixed layer.
  static db::Record headerRow(int project) {
    db::Record r = database::emptyRecord(kLayout);
    set(r, "N0", Value::integer(project));
    set(r, "N1", Value::integer(0));
    set(r, "N6", Value::integer(1));
    set(r, "N7", Value::integer(0x7FFF));  // not loaded: entry 0 of the option words stays
    set(r, "N39", Value::text("Nagłówek 1"));
    set(r, "N40", Value::text("Nagłówek 2"));
    return r;
  }
  // A swapped row shows in the numbers: row 7 has N7 = 0x701, N8 = 1.2, N12 = 7.25, N19 = 2.07 and
  // N23 = 3.07. N20, N24 and the two fonts are the same in all these rows, and tell profile from
  // plan instead.
  static db::Record row(int project, int i) {
    db::Record r = database::emptyRecord(kLayout);
    set(r, "N0", Value::integer(project));
    set(r, "N1", Value::integer(i));
    set(r, "N6", Value::integer(i % 2));
    set(r, "N7", Value::integer(i * 0x100 + 1));
    set(r, "N8", Value::number(0.1 * i + 0.5));
    set(r, "N9", Value::text("Warstwa " + std::to_string(i)));
    set(r, "N10", Value::integer(i + 100));
    set(r, "N11", Value::text("Prof" + std::to_string(i)));
    set(r, "N12", Value::number(i + 0.25));
    set(r, "N17", Value::number(i + 0.5));
    set(r, "N18", Value::number(0.25 * i));
    set(r, "N19", Value::number(2.0 + i / 100.0));
    set(r, "N20", Value::number(0.7));
    set(r, "N21", Value::number(45.0 + i));
    set(r, "N22", Value::number(i * 2.0));
    set(r, "N23", Value::number(3.0 + i / 100.0));
    set(r, "N24", Value::number(0.9));
    set(r, "N32", Value::text("DASHED" + std::to_string(i)));
    set(r, "N33", Value::text("prof.shx"));
    set(r, "N34", Value::text("ANSI3" + std::to_string(i)));
    set(r, "N35", Value::text("Plan" + std::to_string(i)));
    set(r, "N36", Value::text("plan.shx"));
    set(r, "N39", Value::text("Opis " + std::to_string(i)));
    set(r, "N40", Value::text("cd. " + std::to_string(i)));
    return r;
  }
  static void set(db::Record& r, std::string_view field, Value v) {
    database::setField(r, kLayout, field, std::move(v));
  }
  // The header comes first and row i stands at index i, which setRowField relies on. A count of 20
  // gives rows 0 to 19, and 0 gives an empty set.
  static std::vector<db::Record> set29(int project = 1, int count = 29) {
    std::vector<db::Record> rows;
    if (count > 0) rows.push_back(headerRow(project));
    for (int i = 1; i < count; ++i) rows.push_back(row(project, i));
    return rows;
  }
  // The cursor holds a pointer, so the vector must outlive it; edits made to the vector after this
  // call reach the next load.
  RecordListConfigCursor cursorOver(std::vector<db::Record>* rows) {
    return RecordListConfigCursor(kLayout, [rows] { return *rows; });
  }
  static void setRowField(std::vector<db::Record>& rows, int i, std::string_view f, Value v) {
    set(rows[static_cast<std::size_t>(i)], f, std::move(v));
  }
};

TEST_F(DrawingConfigLoaderTest, EveryFieldGoesToItsEntry) {
  auto rows = set29();
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);

  const auto& l0 = c.layerTable[0];
  EXPECT_TRUE(l0.defined);
  // The header record sets neither N9 nor N32; the name "0" and "CONTINUOUS" come from the loader.
  EXPECT_EQ(l0.name, "0");
  EXPECT_EQ(l0.lineType, "CONTINUOUS");
  EXPECT_EQ(l0.colour, 0);
  EXPECT_EQ(c.tableRowTable[0].shown, 1);
  // Entry 0 gets height 0, not the 10 that other rows get for an empty N8.
  EXPECT_EQ(c.tableRowTable[0].height, 0.0f);
  EXPECT_EQ(c.tableRowTable[0].caption1, "Nagłówek 1");
  EXPECT_EQ(c.tableRowTable[0].caption2, "Nagłówek 2");
  EXPECT_EQ(c.optionFlags[0], 0);

  // The first, a middle and the last row; 7 is odd and 28 even, so both values of N6 occur.
  for (int i : {1, 7, 28}) {
    SCOPED_TRACE(i);
    const auto k = static_cast<std::size_t>(i);
    const auto& layer = c.layerTable[k];
    EXPECT_TRUE(layer.defined);
    EXPECT_EQ(layer.name, "Warstwa " + std::to_string(i));
    EXPECT_EQ(layer.lineType, "DASHED" + std::to_string(i));
    EXPECT_EQ(layer.colour, i + 100);
    EXPECT_FLOAT_EQ(layer.width, 0.25f * i);
    const auto& profile = c.textStyleTable[k];
    EXPECT_EQ(profile.name, "Prof" + std::to_string(i));
    EXPECT_EQ(profile.font, "prof.shx");
    EXPECT_DOUBLE_EQ(profile.height, 2.0 + i / 100.0);
    EXPECT_DOUBLE_EQ(profile.widthFactor, 0.7);
    // Profile styles fill entries 1 to 28 and plan styles 29 to 56: row 7 has its plan style at
    // 35.
    const auto& plan = c.textStyleTable[k + 28];
    EXPECT_EQ(plan.name, "Plan" + std::to_string(i));
    EXPECT_EQ(plan.font, "plan.shx");
    EXPECT_DOUBLE_EQ(plan.height, 3.0 + i / 100.0);
    EXPECT_DOUBLE_EQ(plan.widthFactor, 0.9);
    EXPECT_EQ(c.hatchTable[k].pattern, "ANSI3" + std::to_string(i));
    EXPECT_FLOAT_EQ(c.hatchTable[k].angle, 45.0f + i);
    EXPECT_FLOAT_EQ(c.hatchTable[k].scale, i * 2.0f);
    EXPECT_EQ(c.tableRowTable[k].shown, i % 2);
    // N8 is multiplied by 10: row 7 stores 0.7 + 0.5 = 1.2 and gets 12.
    EXPECT_FLOAT_EQ(c.tableRowTable[k].height, static_cast<float>((0.1 * i + 0.5) * 10));
    EXPECT_EQ(c.tableRowTable[k].caption1, "Opis " + std::to_string(i));
    EXPECT_EQ(c.tableRowTable[k].caption2, "cd. " + std::to_string(i));
    if (i != 11) {
      EXPECT_EQ(c.optionFlags[k], i * 0x100 + 1);
    }
    // N12 is scaled by 10 as well, 7.25 becoming 72.5, while N17 is taken unscaled.
    EXPECT_FLOAT_EQ(c.optionDistances[k], (i + 0.25f) * 10);
    EXPECT_FLOAT_EQ(c.optionValues[k], i + 0.5f);
  }
}

TEST_F(DrawingConfigLoaderTest, HeightsAndWidthFactorsByLoader) {
  auto rows = set29();
  setRowField(rows, 3, "N19", Value::number(2.346));
  setRowField(rows, 4, "N19", Value::number(2.125));  // halves to even: 2.12
  setRowField(rows, 5, "N23", Value::number(2.346));
  setRowField(rows, 3, "N20", Value::number(0.0));
  setRowField(rows, 4, "N20", Value::number(-1.0));
  setRowField(rows, 5, "N24", Value());               // empty reads as 0
  setRowField(rows, 6, "N20", Value::number(0.756));

  struct Expect {
    double h3, h4, plan5, f3, f4, planF5, f6;
  };
  auto check = [&](const DrawingConfig& c, const Expect& e) {
    EXPECT_DOUBLE_EQ(c.textStyleTable[3].height, e.h3);
    EXPECT_DOUBLE_EQ(c.textStyleTable[4].height, e.h4);
    EXPECT_DOUBLE_EQ(c.textStyleTable[5 + 28].height, e.plan5);
    EXPECT_DOUBLE_EQ(c.textStyleTable[3].widthFactor, e.f3);
    EXPECT_DOUBLE_EQ(c.textStyleTable[4].widthFactor, e.f4);
    EXPECT_DOUBLE_EQ(c.textStyleTable[5 + 28].widthFactor, e.planF5);
    EXPECT_DOUBLE_EQ(c.textStyleTable[6].widthFactor, e.f6);
  };
  {
    SCOPED_TRACE("LoadDrawingConfig");
    auto cursor = cursorOver(&rows);
    DrawingConfig c;
    database::LoadDrawingConfig(cursor, c);
    // Heights and factors are rounded to two decimals, and a factor that is 0, negative or empty
    // becomes 0.8.
    check(c, {2.35, 2.12, 2.35, 0.8, 0.8, 0.8, 0.76});
  }
  {
    SCOPED_TRACE("LoadDrawingLayers");
    auto cursor = cursorOver(&rows);
    DrawingConfig c;
    database::LoadDrawingLayers(cursor, c, std::nullopt);
    // Heights stay as stored here, but factors are still rounded and defaulted: 0.756 gives 0.76.
    check(c, {2.346, 2.125, 2.346, 0.8, 0.8, 0.8, 0.76});
  }
  {
    SCOPED_TRACE("LoadDrawingConfigFromWork");
    // The rows were built for project 1; without the new N0 the filter for 3 would find none.
    for (auto& r : rows) set(r, "N0", Value::integer(3));
    auto cursor = cursorOver(&rows);
    DrawingConfig c;
    database::LoadDrawingConfigFromWork(cursor, 3, c);
    // Nothing is rounded or defaulted: -1 and 0 come through unchanged.
    check(c, {2.346, 2.125, 2.346, 0.0, -1.0, 0.0, 0.756});
  }
}

TEST_F(DrawingConfigLoaderTest, ScaledPlanHeightsAreDividedOnlyThere) {
  auto rows = set29();
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  // Row 2 has N23 = 3.02, so its plan height becomes 6.04; the profile height 2.02 is not divided.
  database::LoadDrawingLayers(cursor, c, 0.5);
  EXPECT_DOUBLE_EQ(c.textStyleTable[2 + 28].height, 3.02 / 0.5);
  EXPECT_DOUBLE_EQ(c.textStyleTable[2].height, 2.02);
  database::LoadDrawingLayers(cursor, c, 0.0);  // no factor to divide by
  EXPECT_DOUBLE_EQ(c.textStyleTable[2 + 28].height, 3.02);
}

TEST_F(DrawingConfigLoaderTest, TableRowHeightFromN8) {
  auto rows = set29();
  // Zero, negative and empty N8 all fall back to height 10; the positive 0.8 is scaled to 8.
  setRowField(rows, 1, "N8", Value::number(0.0));
  setRowField(rows, 2, "N8", Value::number(-0.5));
  setRowField(rows, 3, "N8", Value::number(0.8));
  setRowField(rows, 4, "N8", Value());
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  EXPECT_FLOAT_EQ(c.tableRowTable[1].height, 10.0f);
  EXPECT_FLOAT_EQ(c.tableRowTable[2].height, 10.0f);
  EXPECT_FLOAT_EQ(c.tableRowTable[3].height, 8.0f);
  EXPECT_FLOAT_EQ(c.tableRowTable[4].height, 10.0f);
}

TEST_F(DrawingConfigLoaderTest, OptionWord11IsMaskedByLoader) {
  auto rows = set29(2);
  setRowField(rows, 11, "N7", Value::integer(0x9FF));
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  // 0x9FF loses 0x800, 0x100 and the bits of 0x70 here; the other two loaders drop 0x80 as well.
  EXPECT_EQ(c.optionFlags[11], 0x8F);
  EXPECT_EQ(c.optionFlags[12], 12 * 0x100 + 1);  // other words whole
  database::LoadDrawingLayers(cursor, c, std::nullopt);
  EXPECT_EQ(c.optionFlags[11], 0x0F);
  database::LoadDrawingConfigFromWork(cursor, 2, c);
  EXPECT_EQ(c.optionFlags[11], 0x0F);
}

// "Zaokrąglony do 0.1%" (0x800) set by the user in this run survives the
// reload that every computation starts with; "Wyliczony" (0x100) reverts as
// the stored word's other bits do, and a stored 0x800 alone does not set it.
TEST_F(DrawingConfigLoaderTest, SlopeRoundingSetInThisRunSurvivesTheReload) {
  auto rows = set29(2);
  setRowField(rows, 11, "N7", Value::integer(0x9FF));
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  ASSERT_EQ(c.optionFlags[11], 0x8F);
  c.optionFlags[11] |= 0x800 | 0x100;  // the main window stores both switches
  database::LoadDrawingConfig(cursor, c);
  // 0x8F with both switches is 0x98F; the reload takes 0x8F from the record and carries over 0x800
  // from c, giving 0x88F. A fresh DrawingConfig would have nothing to carry over.
  EXPECT_EQ(c.optionFlags[11], 0x88F);
  c.optionFlags[11] &= ~0x800;  // cleared by the user: stays cleared
  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.optionFlags[11], 0x8F);
  c.optionFlags[11] |= 0x800;  // the other loaders mask as before
  database::LoadDrawingLayers(cursor, c, std::nullopt);
  EXPECT_EQ(c.optionFlags[11], 0x0F);
}

TEST_F(DrawingConfigLoaderTest, ShortSetResetsMissingRowsOnlyForTheCurrentProject) {
  auto full = set29();
  auto fullCursor = cursorOver(&full);
  auto shortRows = set29(1, 20);  // rows 0..19
  auto shortCursor = cursorOver(&shortRows);

  DrawingConfig c;
  database::LoadDrawingConfig(fullCursor, c);
  // A marker in a field the loader does not fill: it shows whether the reset replaces the whole
  // entry or only the loader's own fields.
  c.tableRowTable[25].y = 123.0f;
  database::LoadDrawingConfig(shortCursor, c);
  EXPECT_TRUE(c.layerTable[19].defined);
  // The short set ends at row 19; entries 20 to 28 still hold the full set's values when the
  // second load begins.
  for (std::size_t i = 20; i <= 28; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(c.layerTable[i].defined);
    EXPECT_EQ(c.layerTable[i].name, "");
    EXPECT_EQ(c.tableRowTable[i].shown, 0);
    EXPECT_FLOAT_EQ(c.tableRowTable[i].height, 10.0f);
    EXPECT_EQ(c.tableRowTable[i].caption1, "");
    EXPECT_EQ(c.textStyleTable[i].name, "");
    EXPECT_DOUBLE_EQ(c.textStyleTable[i].height, 0.0);
    EXPECT_DOUBLE_EQ(c.textStyleTable[i].widthFactor, 0.0);
    EXPECT_EQ(c.textStyleTable[i + 28].name, "Plan" + std::to_string(i));  // plan style stays
    EXPECT_EQ(c.hatchTable[i].pattern, "");
    EXPECT_EQ(c.optionFlags[i], 0);
    EXPECT_FLOAT_EQ(c.optionValues[i], 0.0f);
    EXPECT_FLOAT_EQ(c.optionDistances[i], 0.0f);
  }
  EXPECT_FLOAT_EQ(c.tableRowTable[25].y, 123.0f);  // the generator's value is not the loader's

  DrawingConfig kept;
  // LoadDrawingLayers does no such reset: entry 25 keeps what the full set put there.
  database::LoadDrawingLayers(fullCursor, kept, std::nullopt);
  database::LoadDrawingLayers(shortCursor, kept, std::nullopt);
  EXPECT_TRUE(kept.layerTable[25].defined);
  EXPECT_EQ(kept.layerTable[25].name, "Warstwa 25");
}

TEST_F(DrawingConfigLoaderTest, EmptySetLeavesLayerZeroAndAHiddenTable) {
  std::vector<db::Record> none;
  auto cursor = cursorOver(&none);
  DrawingConfig c;
  // A stale caption makes the clearing visible; on an untouched object the later check could pass
  // without it.
  c.tableRowTable[0].caption1 = "stary";
  database::LoadDrawingConfig(cursor, c);
  EXPECT_TRUE(c.layerTable[0].defined);
  EXPECT_EQ(c.layerTable[0].name, "0");
  EXPECT_EQ(c.tableRowTable[0].caption1, "");
  EXPECT_FALSE(c.layerTable[1].defined);
  EXPECT_FLOAT_EQ(c.tableRowTable[28].height, 10.0f);
}

TEST_F(DrawingConfigLoaderTest, LongerSetIsReadOnlyUpToItsTwentyNinthRecord) {
  auto rows = set29();
  // Rows 29 and 30 have no entries of their own; the profile style of row 29 would fall on entry
  // 29, which is the plan style of row 1.
  auto extra = row(1, 29);
  set(extra, "N7", Value::integer(0x5555));
  rows.push_back(extra);
  rows.push_back(row(1, 30));
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.layerTable[28].name, "Warstwa 28");
  // The other rows' words end in 01, or are masked in word 11, so 0x5555 could come only from row
  // 29.
  for (auto f : c.optionFlags) EXPECT_NE(f, 0x5555);
}

TEST_F(DrawingConfigLoaderTest, RowsAreReadAgainBeforeEveryLoad) {
  auto rows = set29();
  auto cursor = cursorOver(&rows);
  DrawingConfig c;
  database::LoadDrawingConfig(cursor, c);
  setRowField(rows, 9, "N9", Value::text("Nowa nazwa"));  // written meanwhile by a settings sheet
  database::LoadDrawingConfig(cursor, c);
  EXPECT_EQ(c.layerTable[9].name, "Nowa nazwa");
}

TEST_F(DrawingConfigLoaderTest, DefaultsOfOneNetworkKindThroughTheFilter) {
  std::vector<db::Record> defaults = database::defaultDrawingRows();
  // The callback returns the rows of every kind; choosing one is left to the cursor's filter.
  RecordListConfigCursor cursor(Layout::DrawingDefaults, [&] { return defaults; });
  DrawingConfig gravity;
  database::LoadDrawingConfigFromWork(cursor, 1, gravity);
  DrawingConfig c;
  database::LoadDrawingConfigFromWork(cursor, 2, c);
  EXPECT_EQ(cursor.FilterText(), "N0 = 2");
  cursor.First();
  EXPECT_EQ(cursor.Field("N0").asIntegerRaw(), 2);  // the filter stays on
  bool shownDiffers = false;
  // The two kinds must differ in at least one shown flag, or a filter that had no effect would go
  // unnoticed.
  for (std::size_t i = 1; i <= 28; ++i)
    shownDiffers |= gravity.tableRowTable[i].shown != c.tableRowTable[i].shown;
  EXPECT_TRUE(shownDiffers) << "kind 2 loaded the rows of kind 1";
  EXPECT_EQ(c.layerTable[1].name, database::defaultLayerNames()[1]);
  EXPECT_EQ(c.layerTable[28].name, database::defaultLayerNames()[28]);
  EXPECT_TRUE(c.layerTable[28].defined);

  // A kind whose set is not in the table keeps what the tables held.
  database::LoadDrawingConfigFromWork(cursor, 7, c);
  EXPECT_EQ(cursor.FilterText(), "N0 = 7");
  // With no row passing the filter, kind 2's name is still in entry 28, where LoadDrawingConfig
  // would have cleared it.
  EXPECT_EQ(c.layerTable[28].name, database::defaultLayerNames()[28]);
}

}  // namespace
