/*
 * Holds the default records for new tables against their layouts and against each other, without
 * opening a table. Records are plain value lists in field order, so two small readers turn a field
 * name into a position and index the record with it. The drawing rows form one flat list with one
 * set per network kind, and row 0 of a set is its header. Some tests reach a row as kind *
 * kDrawingRowsPerSet + row, which works only while the order checked by the key-order test holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

// Every value has the kind of its field and fits its width.
void expectFits(Layout layout, const db::Record& record) {
  const FieldList& fields = layoutFields(layout);
  ASSERT_EQ(record.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const db::Value& v = record[i];
    // An empty value passes for any kind, so a default record may leave fields unset.
    if (v.isEmpty()) continue;
    SCOPED_TRACE(fields[i].name);
    switch (fields[i].kind) {
      case FieldKind::Text:
        ASSERT_TRUE(v.isText());
        // The width counts Windows-1250 characters of one byte each, so a letter such as ą counts
        // once, however many bytes it takes in memory.
        EXPECT_LE(text::win1250Length(v.asTextRaw()), static_cast<std::size_t>(fields[i].width))
            << v.asTextRaw();
        break;
      case FieldKind::Float:
        EXPECT_TRUE(v.isNumber());
        break;
      case FieldKind::Integer:
      case FieldKind::AutoNumber:
        EXPECT_TRUE(v.isInteger());
        break;
    }
  }
}

// The position is dereferenced without a check, so f must name a field of layout l.
std::int64_t intAt(const db::Record& r, Layout l, const char* f) {
  return r[static_cast<std::size_t>(*fieldPosition(l, f))].asIntegerRaw();
}
// Anything but text reads as an empty string, so in the uniqueness test a second unset name within
// a set counts as a duplicate.
std::string textAt(const db::Record& r, Layout l, const char* f) {
  const db::Value& v = r[static_cast<std::size_t>(*fieldPosition(l, f))];
  return v.isText() ? v.asTextRaw() : std::string();
}

TEST(TablesDefaults, EveryDefaultRecordFitsItsLayout) {
  expectFits(Layout::Config, defaultConfigRecord());
  expectFits(Layout::WindowLayout, defaultWindowLayoutRecord());
  for (const db::Record& r : defaultDrawingRows()) expectFits(Layout::DrawingDefaults, r);
  for (std::size_t lib = 0; lib < files::TemplateSets.size(); ++lib) {
    for (const db::Record& r : defaultTemplateSets(lib)) expectFits(Layout::TemplateSets, r);
    for (const db::Record& r : defaultTemplateRows(lib)) expectFits(Layout::TemplateRows, r);
  }
}

TEST(TablesDefaults, DrawingDefaultsHoldOneSetPerNetworkKindInKeyOrder) {
  const Layout L = Layout::DrawingDefaults;
  const std::vector<db::Record> rows = defaultDrawingRows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kNetworkKindCount * kDrawingRowsPerSet));
  // Lower than the first key (1, 0), so the strict comparison in the loop also holds for the first
  // row.
  std::tuple<std::int64_t, std::int64_t> previous{0, -1};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int64_t kind = intAt(rows[i], L, "N0");
    const std::int64_t row = intAt(rows[i], L, "N1");
    // N0 counts kinds from 1 while N1 counts rows from 0: the record at i = kDrawingRowsPerSet
    // must carry kind 2, row 0.
    EXPECT_EQ(kind, static_cast<std::int64_t>(i / kDrawingRowsPerSet) + 1);
    EXPECT_EQ(row, static_cast<std::int64_t>(i % kDrawingRowsPerSet));
    EXPECT_LT(previous, std::make_tuple(kind, row));
    previous = {kind, row};
    EXPECT_EQ(intAt(rows[i], L, "N2"), row == 0 ? 0 : (row <= 14 ? -1 : -2));
  }
}

// A new project's plan shows the node names, the levels of the terrain
// points and the five object groups; every other switch starts off.
TEST(TablesDefaults, ThePlanStartsWithTheSwitchesItsWindowChecks) {
  const Layout L = Layout::DrawingDefaults;
  for (const db::Record& r : defaultDrawingRows()) {
    const std::int64_t row = intAt(r, L, "N1");
    // In a header row N7 has another use; the test of the project parameters covers it.
    if (row == 0) continue;
    // The sum for row 26 is 0xB7, which leaves bits 0x8 and 0x40 off.
    const std::int64_t expected = row == 25 ? 0x1 : row == 26 ? 0x1 + 0x2 + 0x4 + 0x10 + 0x20 + 0x80 : 0;
    EXPECT_EQ(intAt(r, L, "N7"), expected) << "kind " << intAt(r, L, "N0") << " row " << row;
  }
}

TEST(TablesDefaults, LayerStyleAndHatchNamesAreUniqueWithinASet) {
  const Layout L = Layout::DrawingDefaults;
  const std::vector<db::Record> rows = defaultDrawingRows();
  for (int kind = 0; kind < kNetworkKindCount; ++kind) {
    // Fresh sets for each kind: a name may come back in the set of another kind.
    std::set<std::string> layers, profileStyles, planStyles, hatches;
    for (int row = 1; row < kDrawingRowsPerSet; ++row) {
      const db::Record& r = rows[static_cast<std::size_t>(kind * kDrawingRowsPerSet + row)];
      EXPECT_TRUE(layers.insert(textAt(r, L, "N9")).second);
      EXPECT_TRUE(profileStyles.insert(textAt(r, L, "N11")).second);
      EXPECT_TRUE(planStyles.insert(textAt(r, L, "N35")).second);
      EXPECT_TRUE(hatches.insert(textAt(r, L, "N31")).second);
      EXPECT_EQ(textAt(r, L, "N9"), defaultLayerNames()[static_cast<std::size_t>(row)]);
      // The plan style is the profile style with "Plan" for its first four
      // characters, as the one-off completion of plan styles makes it.
      const std::string profile = textAt(r, L, "N11");
      ASSERT_GT(profile.size(), 4u);
      EXPECT_EQ(textAt(r, L, "N35"), "Plan" + profile.substr(4));
    }
  }
}

TEST(TablesDefaults, KindHeaderRowsCarryTheProjectParameters) {
  const Layout L = Layout::DrawingDefaults;
  const std::vector<db::Record> rows = defaultDrawingRows();
  for (int kind = 0; kind < kNetworkKindCount; ++kind) {
    const db::Record& header = rows[static_cast<std::size_t>(kind * kDrawingRowsPerSet)];
    SCOPED_TRACE(kind);
    // Sewers flow by gravity and take invert levels; the others are pressure
    // networks with axis levels.
    EXPECT_EQ(intAt(header, L, "N7"), kind == 0 ? 0 : 1);
    EXPECT_EQ(header[13].asNumberRaw(), kind == 0 ? 0.0 : 1.0);
    // Here the kind counts from 0, unlike N0, which counts from 1.
    EXPECT_EQ(header[8].asNumberRaw(), kind);
    EXPECT_EQ(header[15].asNumberRaw(), 500.0);
    EXPECT_EQ(header[16].asNumberRaw(), 100.0);
    EXPECT_FALSE(textAt(header, L, "N27").empty());
    EXPECT_FALSE(textAt(header, L, "N34").empty());
  }
}

TEST(TablesDefaults, EachTemplateLibraryHasExactlyOneActiveSet) {
  for (std::size_t lib = 0; lib < files::TemplateSets.size(); ++lib) {
    int active = 0;
    for (const db::Record& r : defaultTemplateSets(lib)) {
      // With position 0, rfind can match only at the first character, so this counts the names
      // with a leading plus sign.
      if (r[0].isText() && r[0].asTextRaw().rfind('+', 0) == 0) ++active;
    }
    EXPECT_EQ(active, 1) << lib;
  }
}

}  // namespace
}  // namespace database
