// The listings' layouts and cell texts: which (group, bit) gives which
// listing, and the text of the cells of each group under the three values
// modes, worked out by hand from the rules of the cells and the small topic
// of listing_topic.h.

#include <gtest/gtest.h>

#include "listing_topic.h"

namespace settings::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;
constexpr ValuesMode M0 = ValuesMode::Computed, M1 = ValuesMode::Screen, M2 = ValuesMode::User;

TEST(ListingLayouts, ChoiceByGroupBitMaskAndOutput) {
  struct Case {
    int group;
    std::uint32_t bit, mask;
    ListingOutputKind output;
    bool oneLine;
    const char* title;  // null: no layout
    std::size_t columns;
  };
  using O = ListingOutputKind;
  const Case cases[] = {
      {0, 0x1, 0x7, O::Printer, false, "STRUKTURA PROFILI", 6},
      {0, 0x2, 0x2, O::CadFile, false, "WYLOTY PROFILI", 6},
      {0, 0x4, 0x4, O::TextFile, false, "PARAMETRY PROFILI", 13},
      {0, 0x2, 0x5, O::Printer, false, nullptr, 0},            // the bit is not in the mask
      {0, 0x8, 0xF, O::Printer, false, nullptr, 0},            // group 0 has no fourth listing
      {0, 0x8, 0x0, O::TextFile, true, "STRUKTURA PROFILI", 21},  // one line: any bit, any mask
      {1, 0x1, 0x1, O::Printer, false, "TRASA SIECI", 10},
      {1, 0x2, 0x2, O::Printer, false, "PUNKTY WĘZŁOWE", 6},
      {1, 0x4, 0x4, O::Printer, false, "WYMIARY WĘZŁÓW", 7},
      {1, 0x8, 0x8, O::Printer, false, "WŁĄCZENIA NA TRASIE SIECI", 4},
      {1, 0x10, 0x1F, O::Printer, false, "UWAGI DO TRASY SIECI", 4},
      {1, 0x10, 0x0, O::TextFile, true, "TRASA SIECI, WĘZŁY, WYMIARY, WŁĄCZENIA", 20},
      {1, 0x1, 0x0, O::Printer, true, nullptr, 0},  // B5 counts only for the text file
      {2, 0x1, 0x1, O::CadFile, false, "ODCINKI - SPADEK", 8},
      {2, 0x2, 0x2, O::Printer, false, "ODCINKI - MATERIAŁ", 5},
      {2, 0x4, 0x4, O::Printer, false, "WYKOPY", 11},
      {2, 0x1, 0x0, O::TextFile, true, "ODCINKI SIECI", 9},
      {3, 0x1, 0x1, O::Printer, false, "OBIEKTY NA TRASIE PROFILU", 11},
      {3, 0x2, 0x2, O::Printer, false, "UZBROJENIE TERENU", 11},
      {3, 0x4, 0x4, O::Printer, false, "DODATKOWA ARMATURA SIECI", 11},
      {3, 0x8, 0x8, O::Printer, false, "DODATKOWE ELEMENTY SIECI", 11},
      {3, 0x10, 0x1F, O::Printer, false, nullptr, 0},
      {3, 0x1, 0x0, O::TextFile, true, nullptr, 0},  // group 3 has no one-line listing
      {4, 0x1, 0x1, O::TextFile, true, nullptr, 0},
      {5, 0x1, 0x1, O::Printer, false, nullptr, 0},
      {6, 0x1, 0x1, O::Printer, false, nullptr, 0},
      {8, 0x1, 0x1, O::Printer, false, nullptr, 0},
  };
  ListingTopic t;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.bit));
    ListingSources s = t.sources();
    ListingMasks masks;
    masks.group[static_cast<std::size_t>(c.group)] = c.mask;
    ListingLayout layout;
    const bool made = BuildListingLayout(c.group, c.bit, masks, c.output, c.oneLine, s, layout);
    ASSERT_EQ(made, c.title != nullptr);
    if (!made) continue;
    EXPECT_EQ(layout.title, c.title);
    EXPECT_EQ(layout.columns.size(), c.columns);
    EXPECT_LE(layout.columns.size(), static_cast<std::size_t>(kListingColumnsMax));
  }
}

TEST(ListingLayouts, DescriptionColumnIsWiderInTheTextFile) {
  struct Case {
    int group;
    std::uint32_t bit;
    int printed, saved;
  };
  const Case cases[] = {{1, 0x2, 45, 100}, {2, 0x2, 30, 100}, {3, 0x1, 25, 100}};
  ListingTopic t;
  for (const Case& c : cases) {
    for (auto output : {ListingOutputKind::Printer, ListingOutputKind::CadFile, ListingOutputKind::TextFile}) {
      ListingSources s = t.sources();
      ListingMasks masks;
      masks.group[static_cast<std::size_t>(c.group)] = c.bit;
      ListingLayout l;
      ASSERT_TRUE(BuildListingLayout(c.group, c.bit, masks, output, false, s, l));
      EXPECT_EQ(l.columns.back().caption, "Opis");
      EXPECT_EQ(l.columns.back().width, output == ListingOutputKind::TextFile ? c.saved : c.printed);
    }
  }
}

// Group 0, "PARAMETRY PROFILI" over the project's two profiles. The
// collector has nothing typed; the branch has its distance, its designed
// terrain, its "Imax" and its drawing kind. Option word 14 with bit 0 set
// makes an empty type "K".
TEST(ListingCells, ProfileParametersInTheThreeModes) {
  ListingTopic t;
  t.config.optionFlags[14] = 0x1;
  struct Case {
    ValuesMode mode;
    Rows rows;
  };
  const Case cases[] = {
      {M0,
       {{"1", "K1", "0,00", "0,00", "0,00", "1", "", "K", "0,5", "", "1,2", "", "1,20"},
        {"1.1", "KOLEKTOR-G", "0,00", "25,00", "99,50", "1", "T", "K", "0,5", "3", "1,2", "", "1,20"}}},
      {M1,
       {{"1", "K1", "0,00", "0,00", "0,00", "1", "", "K", "0,5", "", "1,2", "", "1,20"},
        {"1.1", "KOLEKTOR-G", "0,00", "25,00", "99,50", "1", "T", "K", "0,5", "3", "1,2", "", "1,20"}}},
      {M2,
       {{"1", "K1", "", "", "", "", "", "", "", "", "", "", ""},
        {"1.1", "KOLEKTOR-G", "", "25,00", "", "", "T", "", "", "3", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(t.cells(0, 0x4, c.mode), c.rows);
  }
}

TEST(ListingCells, ProfileStructureCutsTheMarkToTenCharacters) {
  ListingTopic t;
  const Rows expected = {{"1", "1", "", "", "K1", "Kolektor główny"}, {"2", "1.1", "", "", "KOLEKTOR-G", ""}};
  EXPECT_EQ(t.cells(0, 0x1, M0), expected);
}

// Group 1, "PUNKTY WĘZŁOWE": the type from the project when none was typed,
// the width typed or computed (3 decimals below 1 m), the description typed
// or automatic; printing cuts the 50-character automatic text to 42 and
// "...".
TEST(ListingCells, RouteNodesInTheThreeModes) {
  ListingTopic t;
  t.onProfile(kCollector);
  const std::string autoText = "Studnia betonowa DN1000 z kominem i włazem żeliwnym";
  const std::string printed = "Studnia betonowa DN1000 z kominem i włazem...";
  struct Case {
    ValuesMode mode;
    CellPurpose purpose;
    Rows rows;
  };
  const Case cases[] = {
      {M0, CellPurpose::Saving,
       {{"0,00", "S1", "Studnia", "betonowa", "0,800", autoText}, {"35,50", "S2", "Studnia", "", "1,2", "Studnia auto"}}},
      {M0, CellPurpose::Printing,
       {{"0,00", "S1", "Studnia", "betonowa", "0,800", printed}, {"35,50", "S2", "Studnia", "", "1,2", "Studnia auto"}}},
      {M1, CellPurpose::Saving,
       {{"0,00", "S1", "Studnia", "betonowa", "0,800", autoText}, {"35,50", "S2", "Studnia", "", "1200", "Opis ręczny"}}},
      {M2, CellPurpose::Saving,
       {{"0,00", "S1", "", "betonowa", "", ""}, {"35,50", "S2", "", "", "1200", "Opis ręczny"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(t.cells(1, 0x2, c.mode, c.purpose), c.rows);
  }
}

// Group 1, "TRASA SIECI": the terrain levels typed or computed, and the
// coordinates exchanging their sources (not their captions) with the
// geodetic axes.
TEST(ListingCells, RouteTerrainAndCoordinates) {
  ListingTopic t;
  t.onProfile(kCollector);
  struct Case {
    ValuesMode mode;
    bool geodetic;
    Rows rows;
  };
  const Case cases[] = {
      {M0, false,
       {{"0,00", "S1", "0,00", "101,23", "100,50", "", "0,00", "45,50", "5000,123", "6000,500"},
        {"35,50", "S2", "35,50", "101,00", "100,25", "", "12,25", "58,13", "5020,500", "6029,250"}}},
      {M1, true,
       {{"0,00", "S1", "0,00", "101,23", "100,75", "", "0,00", "45,50", "6000,500", "5000,123"},
        {"35,50", "S2", "35,50", "102,00", "100,25", "", "12,25", "58,13", "6029,250", "5020,500"}}},
      {M2, false,
       {{"0,00", "S1", "0,00", "", "100,75", "", "0,00", "45,50", "5000,123", "6000,500"},
        {"35,50", "S2", "35,50", "102,00", "", "", "12,25", "58,13", "5020,500", "6029,250"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(t.cells(1, 0x1, c.mode, CellPurpose::Saving, ListingOutputKind::Printer, c.geodetic), c.rows);
  }
}

// Group 2, "ODCINKI - SPADEK": the first node has no incoming segment and
// shows only its end level and its size; the second row describes the
// segment S1-S2 (35.5 m from chainage 0, slope 0.5 %).
TEST(ListingCells, SegmentSlopesInTheThreeModes) {
  ListingTopic t;
  t.onProfile(kCollector);
  struct Case {
    ValuesMode mode;
    Rows rows;
  };
  const Case cases[] = {
      {M0,
       {{"", "", "", "0,200", "", "", "", "99,30"},
        {"0,00", "S1-S2", "35,50", "0,200", "0,00", "99,10", "0,50", "98,92"}}},
      {M1,
       {{"", "", "", "200", "", "", "", "99,30"}, {"0,00", "S1-S2", "35,50", "200", "0,00", "99,10", "0,50", "98,92"}}},
      {M2, {{"", "", "", "", "", "", "", ""}, {"0,00", "S1-S2", "35,50", "", "", "99,10", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(t.cells(2, 0x1, c.mode), c.rows);
  }
}

// Group 3: each listing filters the objects by kind; the level and size
// columns take the typed text or the computed value.
TEST(ListingCells, ObjectsFilteredByListing) {
  ListingTopic t;
  t.onProfile(kCollector);
  struct Case {
    std::uint32_t bit;
    ValuesMode mode;
    Rows rows;
  };
  const Case cases[] = {
      {0x1, M0,
       {{"10,00", "S1", "10,00", "", "Gaz", "", "", "99,80", "0,00", "0,10", ""},
        {"20,00", "S1", "20,00", "", "Zasuwa", "", "", "0,00", "0,00", "0,00", ""}}},
      {0x2, M1, {{"10,00", "S1", "10,00", "", "Gaz", "", "", "99,80", "0,00", "100", ""}}},
      {0x4, M2, {{"20,00", "S1", "20,00", "", "Zasuwa", "", "", "", "", "", ""}}},
      {0x8, M0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    EXPECT_EQ(t.cells(3, c.bit, c.mode), c.rows);
  }
}

}  // namespace
}  // namespace settings::testing
