// Entry auto-advance: the fixed chains, the route chain's coordinate
// extension, and the gates (switch value 1 only, demonstration, entry flag).
#include <gtest/gtest.h>

#include "database/auto_advance.h"
#include "support/entry_focus_recorder.h"

namespace {

using database::EntryTable;

// The table calls NextEntryField directly, so no configuration switch or demonstration state takes
// part; an empty next means the chain ends at that field. A row that leaves out the flags runs
// with both false, which is why code 41 of Trasa can stand twice: it ends the chain without planXY
// and leads to 13 with it.
TEST(AutoAdvanceChains, CodeToNextField) {
  struct Case {
    EntryTable table;
    int code;
    std::optional<int> next;
    bool planXY = false, geodeticXY = false;
  } cases[] = {
      // network form: the parameters to the right, "Rysunek" (33) before
      // "Obliczenia" (32), and nothing after "Plan" (35)
      {EntryTable::Profile, 8, 12}, {EntryTable::Profile, 9, 39}, {EntryTable::Profile, 26, 19},
      {EntryTable::Profile, 30, 22}, {EntryTable::Profile, 21, 33}, {EntryTable::Profile, 33, 32},
      {EntryTable::Profile, 32, 27}, {EntryTable::Profile, 22, 35}, {EntryTable::Profile, 35, std::nullopt},
      // route form: Mb -> Pkt -> Odl -> ORTi -> ORTp -> OPZ, then nothing unless "Przestrzeń"
      {EntryTable::Trasa, 8, 11}, {EntryTable::Trasa, 12, 52}, {EntryTable::Trasa, 53, 41},
      {EntryTable::Trasa, 41, std::nullopt}, {EntryTable::Trasa, 41, 13, true}, {EntryTable::Trasa, 13, 14, true},
      {EntryTable::Trasa, 14, 15, true}, {EntryTable::Trasa, 15, 16, true}, {EntryTable::Trasa, 16, std::nullopt, true},
      // geodetic coordinates: Y is entered first, then X
      {EntryTable::Trasa, 15, std::nullopt, true, true}, {EntryTable::Trasa, 16, 15, true, true},
      {EntryTable::Trasa, 16, std::nullopt, false, true}, {EntryTable::Trasa, 13, std::nullopt},
      {EntryTable::Trasa, 33, 27}, {EntryTable::Trasa, 35, 37},
      // segments form
      {EntryTable::Wykopy, 26, 58}, {EntryTable::Wykopy, 59, 72}, {EntryTable::Wykopy, 69, 62},
      {EntryTable::Wykopy, 70, 23}, {EntryTable::Wykopy, 73, std::nullopt},
      // objects form
      {EntryTable::Obiekty, 12, 31}, {EntryTable::Obiekty, 43, 29}, {EntryTable::Obiekty, 73, 47},
      {EntryTable::Obiekty, 71, 62}, {EntryTable::Obiekty, 30, std::nullopt},
      // geology form
      {EntryTable::Odwierty, 17, 27}, {EntryTable::Odwierty, 27, 36}, {EntryTable::Odwierty, 28, std::nullopt},
      {EntryTable::Warstwy, 27, 28}, {EntryTable::Warstwy, 28, 32}, {EntryTable::Warstwy, 36, std::nullopt},
  };
  // All rows share one expectation, so the message has to carry the table, the code and both flags
  // to tell which row failed.
  for (const Case& k : cases) {
    EXPECT_EQ(database::NextEntryField(k.table, k.code, {k.planXY, k.geodeticXY}), k.next)
        << "table " << static_cast<int>(k.table) << " code " << k.code << " planXY " << k.planXY << " geo "
        << k.geodeticXY;
  }
}

// Runs AdvanceFocus against recorded forms: a test sets switches in config, the state or the
// recorder, calls advance and reads focusMoves. Each test starts with an empty row, so a switch
// counts as unset until the test sets it.
class AutoAdvanceGates : public ::testing::Test {
 protected:
  database::ConfigRecord row;
  // config works on row, so row has to be declared first: members are initialised in declaration
  // order.
  database::ConfigSettings config{row};
  database::MainWindowState state;
  support::EntryFocusRecorder forms;

  void advance(EntryTable table, int code) { database::AdvanceFocus(table, code, config, state, forms); }
};

TEST_F(AutoAdvanceGates, OnlySwitchValueOneAdvancesItsOwnForm) {
  struct Case {
    std::optional<std::int32_t> k3;
    bool moves;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {std::nullopt, false}};
  for (const Case& k : cases) {
    // The recorder keeps adding moves, so it is emptied for each case; otherwise the move of the
    // first case would be counted again in the later ones.
    forms.focusMoves.clear();
    config.setInteger(database::cfg::AutoAdvanceRoute, k.k3);
    advance(EntryTable::Trasa, 8);
    // The message prints -99 for an empty switch, a number none of the cases stores.
    EXPECT_EQ(forms.focusMoves.size(), k.moves ? 1u : 0u) << (k.k3 ? *k.k3 : -99);
  }
  // The last case left the switch empty and made no move, so the checks below start from an empty
  // list.
  ASSERT_EQ(forms.focusMoves.size(), 0u);
  config.setInteger(database::cfg::AutoAdvanceRoute, 1);
  advance(EntryTable::Obiekty, 8);  // K5 is not set
  EXPECT_TRUE(forms.focusMoves.empty());
  config.setInteger(database::cfg::AutoAdvanceGeology, 1);
  // One geology switch serves both tables: 28 of Warstwy leads to 32 and 27 of Odwierty to 36.
  advance(EntryTable::Warstwy, 28);
  advance(EntryTable::Odwierty, 27);
  EXPECT_EQ(forms.focusMoves,
            (std::vector<std::pair<EntryTable, int>>{{EntryTable::Warstwy, 32}, {EntryTable::Odwierty, 36}}));
}

TEST_F(AutoAdvanceGates, DemonstrationAndEntryFlagStopTheAdvance) {
  config.setInteger(database::cfg::AutoAdvanceSegments, 1);
  state.DemoRunning = 1;
  // The same call is made three times with the switch on. The first two are each held back by a
  // single gate, and the last, with both gates lifted, moves from 23 to 24, which shows that the
  // gates and not the chain stopped the earlier ones.
  advance(EntryTable::Wykopy, 23);
  EXPECT_TRUE(forms.focusMoves.empty());
  state.DemoRunning = 0;
  forms.entryFlags.insert(EntryTable::Wykopy);
  advance(EntryTable::Wykopy, 23);
  EXPECT_TRUE(forms.focusMoves.empty());
  forms.entryFlags.clear();
  advance(EntryTable::Wykopy, 23);
  EXPECT_EQ(forms.focusMoves, (std::vector<std::pair<EntryTable, int>>{{EntryTable::Wykopy, 24}}));
}

TEST_F(AutoAdvanceGates, RouteChainReadsTheCoordinateSwitches) {
  config.setInteger(database::cfg::AutoAdvanceRoute, 1);
  advance(EntryTable::Trasa, 41);  // leaving OPZ: no move
  EXPECT_TRUE(forms.focusMoves.empty());
  // The recorder answers for the form's coordinate switches, so changing them between calls
  // changes the chain at once.
  forms.planXY = true;
  advance(EntryTable::Trasa, 41);  // to Kt
  forms.geodeticXY = true;
  advance(EntryTable::Trasa, 15);  // X: no move
  advance(EntryTable::Trasa, 16);  // Y: to X
  // The list is not cleared between the calls: 41 gives 13, 15 gives nothing and 16 gives 15, so
  // exactly two entries also prove that leaving 15 added none.
  EXPECT_EQ(forms.focusMoves,
            (std::vector<std::pair<EntryTable, int>>{{EntryTable::Trasa, 13}, {EntryTable::Trasa, 15}}));
}

}  // namespace
