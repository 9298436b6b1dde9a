// The list "OPISY PIONOWE": its kind filter over the descriptions table, the
// collision of a crossing with the pipe band, the look of the "Typ" cell,
// the description column of the project's variant and the help callout.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "database/tables_layout.h"
#include "forms/descriptions_list.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"

namespace {

using namespace forms;

// Puts one record of each kind into a fresh in-memory table, applies the filter and returns the
// kinds still reached by walking from first to eof. A multiset keeps duplicates, so a record met
// twice would show up in the comparison.
std::multiset<std::string> kindsShown(DescriptionFilter filter) {
  auto files = std::make_shared<db::MemoryTableFiles>();
  db::Session session(files);
  session.createTable("w", "BAZA5.DB", database::tableSchema(database::Layout::VerticalDescriptions));
  db::Dataset t(session, "w", "BAZA5.DB");
  t.open();
  int nr = 0;
  for (const char* kind : {"uzbr", "sk", "ski", "droga", "teren", "arm", "opis", "w0", "w1"}) {
    t.append();
    t.field("N9").setAsString(kind);
    t.field("N8").setAsFloat(++nr);
    t.post();
  }
  const std::string text = DescriptionFilterText(filter);
  t.setFilter(text);
  // DescriptionFilterText may return an empty text, which means no restriction; filtering is then
  // switched off rather than run with an empty expression.
  t.setFiltered(!text.empty());
  std::multiset<std::string> kinds;
  for (t.first(); !t.eof(); t.next()) kinds.insert(t.field("N9").asString());
  return kinds;
}

TEST(DescriptionsList, TheFilterShowsRoadAndGroundWithTheUtilitiesButNotTheCrossingsOfSkKinds) {
  EXPECT_EQ(kindsShown(DescriptionFilter::All).size(), 9u);
  // Of the crossing kinds only "uzbr" passes here; "sk" and "ski" are held back although
  // IsPaintedCrossing accepts all three.
  EXPECT_EQ(kindsShown(DescriptionFilter::Utilities), (std::multiset<std::string>{"uzbr", "droga", "teren"}));
  EXPECT_EQ(kindsShown(DescriptionFilter::Fittings), (std::multiset<std::string>{"arm"}));
}

TEST(DescriptionsList, CrossingsCollideWithThePipeBand) {
  // Pipe bottom 100, outer size 0.5, allowance 0.3: the band runs from
  // 100 - 0.025 - 0.3 = 99.675 to 0.3 + 0.5 + 100 + 0.025 = 100.825.
  struct Case {
    const char* what;
    double axis, height;
    bool axisLevels;
    double pipeLevel;
    bool collides;
  };
  // A crossing reaches half its height to each side of its axis. The first runs from 98.75 to
  // 101.75 and holds the whole band; the second starts at 100.75, just under 100.825; the third
  // ends at 99.8, just over 99.675. The last two rows share one crossing, 100.85 to 100.95: with
  // axis levels the band ends at 100.825, below it, while a bottom at 100.25 moves the band to
  // 99.925 to 101.075, around it.
  const Case cases[] = {
      {"spans the band", 100.25, 3.0, false, 100.0, true},
      {"bottom inside, top above", 101.0, 0.5, false, 100.0, true},
      {"top inside, bottom below", 99.6, 0.4, false, 100.0, true},
      {"wholly above", 102.0, 0.5, false, 100.0, false},
      {"wholly below", 99.0, 0.4, false, 100.0, false},
      // Axis levels: the pipe's level 100.25 is its axis, its bottom 100.
      {"above the band of axis levels", 100.9, 0.1, true, 100.25, false},
      {"the same crossing over a bottom at 100.25", 100.9, 0.1, false, 100.25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrossingCollisionInput in;
    in.axis = c.axis;
    in.height = c.height;
    in.pipeOuter = 0.5;
    in.pipeLevel = c.pipeLevel;
    in.allowance = 0.3;
    in.axisLevels = c.axisLevels;
    EXPECT_EQ(CrossingCollides(in), c.collides);
  }
}

TEST(DescriptionsList, OnlyTheTypeCellOfCrossingsIsPaintedAndTheFocusWins) {
  for (const char* k : {"uzbr", "sk", "ski"}) EXPECT_TRUE(IsPaintedCrossing(k)) << k;
  for (const char* k : {"arm", "droga", "teren", "opis", "w0"}) EXPECT_FALSE(IsPaintedCrossing(k)) << k;
  // Focus is decided first, so a focused cell in an active form looks the same with or without a
  // collision.
  EXPECT_EQ(TypeCellLookOf(true, true, true), TypeCellLook::Focused);
  EXPECT_EQ(TypeCellLookOf(true, false, false), TypeCellLook::FocusedInactive);
  EXPECT_EQ(TypeCellLookOf(false, true, true), TypeCellLook::Collision);
  EXPECT_EQ(TypeCellLookOf(false, false, false), TypeCellLook::Clear);
}

TEST(DescriptionsList, TheDescriptionColumnFollowsTheVariantAndTheCalloutStaysInTheForm) {
  EXPECT_STREQ(DescriptionColumnField(0), "N88");
  EXPECT_STREQ(DescriptionColumnField(2), "N88") << "bit 0x2 alone chooses nothing";
  EXPECT_STREQ(DescriptionColumnField(1), "N90");
  // Bit 0x2 counts only together with bit 0x1: 1 gives N90 and 3 gives N92, while 0 and 2 share
  // N88.
  EXPECT_STREQ(DescriptionColumnField(3), "N92");

  // The label sits 50 below the target in the first case and 50 above it in the case with 10. With
  // 300 instead of 400 as the last argument the target is pulled up from 331 to 280, which keeps
  // it inside the form.
  EXPECT_EQ(DescriptionsListCallout(100, 0, 400).targetY, 142);
  EXPECT_EQ(DescriptionsListCallout(100, 0, 400).labelY, 192);
  EXPECT_EQ(DescriptionsListCallout(100, 10, 400).targetY, 331);
  EXPECT_EQ(DescriptionsListCallout(100, 10, 400).labelY, 281);
  EXPECT_EQ(DescriptionsListCallout(100, 10, 300).targetY, 280);
}

}  // namespace
