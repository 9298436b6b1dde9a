/*
 * Checks the preview's in-memory store, which nests rows, profiles, layers and typed entity
 * arrays. The fixture grows the nesting first, because an append or an Ensure call fails when the
 * level above it is missing. Entities then go in through append and are read back through layerAt,
 * with the layer's counts telling how many elements of an array are live. Clearing resets those
 * counts but keeps the arrays' size, so a size is capacity and not content.
 */
#include <gtest/gtest.h>

#include "output/preview_store.h"
#include "support/message_recorder.h"

using namespace output;

namespace {

class PreviewStoreTest : public ::testing::Test {
 protected:
  // The Ensure arguments are highest indices, not counts: 2 gives rows or profiles 0 to 2, and 28
  // gives layers 0 to 28. Rows come first because profiles need an existing row, and layers an
  // existing profile.
  void SetUp() override {
    ASSERT_TRUE(store.EnsureDrawings(2));
    for (int row = 0; row < 3; ++row) {
      ASSERT_TRUE(store.EnsureProfiles(row, 2));
      for (int slot = 0; slot < 3; ++slot) ASSERT_TRUE(store.EnsureLayers(row, slot, 28));
    }
  }
  EntycjaLinia line(double x) {
    EntycjaLinia l;
    l.x1 = x;
    return l;
  }
  support::MessageRecorder hints;
  PreviewStore store{&hints};
};

}  // namespace

TEST(PreviewStoreCreation, NewStoreHasOneRowOneProfileOneLayer) {
  PreviewStore s;
  ASSERT_EQ(s.rows.size(), 1u);
  ASSERT_EQ(s.rows[0].profiles.size(), 1u);
  EXPECT_EQ(s.rows[0].profiles[0].layers.size(), 1u);
  EXPECT_EQ(s.layerAt(0, 0, 1), nullptr);
}

TEST_F(PreviewStoreTest, EnsureGrowsRowsExactlyButProfilesAndLayersNeverShrink) {
  EXPECT_EQ(store.rows.size(), 3u);
  EXPECT_TRUE(store.EnsureProfiles(1, 1));
  EXPECT_EQ(store.rows[1].profiles.size(), 3u);
  // Asking for highest index 5 leaves the 29 layers from SetUp in place.
  EXPECT_TRUE(store.EnsureLayers(1, 2, 5));
  EXPECT_EQ(store.rows[1].profiles[2].layers.size(), 29u);
  EXPECT_TRUE(store.EnsureProfiles(1, 4));
  EXPECT_EQ(store.rows[1].profiles.size(), 5u);
  EXPECT_TRUE(store.EnsureDrawings(0));  // fewer rows discard the rest
  EXPECT_EQ(store.rows.size(), 1u);
  EXPECT_TRUE(hints.calls().empty());
}

TEST_F(PreviewStoreTest, ArraysGrowInStepsOfHundredAndKeepTheirElements) {
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(store.append(0, 1, 5, line(i)));
  const WarstwaEntycji* layer = store.layerAt(0, 1, 5);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->counts[kLineArray], 100);
  EXPECT_EQ(layer->lines.size(), 100u);
  // The first 100 lines fill the array exactly, so this one forces the step to 200. The layer
  // pointer taken before the growth is read again afterwards, so growing an array must not move
  // its layer.
  ASSERT_TRUE(store.append(0, 1, 5, line(100)));
  EXPECT_EQ(layer->counts[kLineArray], 101);
  EXPECT_EQ(layer->lines.size(), 200u);
  EXPECT_EQ(layer->lines[0].x1, 0.0);
  EXPECT_EQ(layer->lines[100].x1, 100.0);
  // Other arrays and layers are untouched.
  EXPECT_EQ(layer->counts[kPolylineArray], 0);
  EXPECT_EQ(store.layerAt(0, 1, 4)->counts[kLineArray], 0);
}

TEST_F(PreviewStoreTest, EachEntityTypeGoesToItsOwnArray) {
  EXPECT_TRUE(store.append(0, 0, 3, EntycjaTr{}));
  EXPECT_TRUE(store.append(0, 0, 3, EntycjaLinia{}));
  EXPECT_TRUE(store.append(0, 0, 3, Entycja2{}));
  EXPECT_TRUE(store.append(0, 0, 3, EntycjaLuk{}));
  EXPECT_TRUE(store.append(0, 0, 3, Entycja5{}));
  EXPECT_TRUE(store.append(0, 0, 3, EntycjaBlok{}));
  const auto* layer = store.layerAt(0, 0, 3);
  // Index 0 stays zero because none of the six types is counted there.
  const std::array<std::int32_t, 7> expected = {0, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(layer->counts, expected);
}

TEST_F(PreviewStoreTest, EntityForAMissingSlotOrLayerIsDroppedNotWrittenAnywhere) {
  EXPECT_FALSE(store.append(0, 7, 1, line(1)));
  EXPECT_FALSE(store.append(5, 0, 1, line(1)));
  EXPECT_FALSE(store.append(0, 0, 29, line(1)));
  EXPECT_FALSE(store.append(0, 0, -1, line(1)));
}

TEST_F(PreviewStoreTest, NegativeColourIsStoredLikeAnyOther) {
  EntycjaLinia l;
  l.colour = -1;
  l.width = -2.0f;
  ASSERT_TRUE(store.append(0, 0, 0, l));
  EXPECT_EQ(store.layerAt(0, 0, 0)->lines[0].colour, -1);
  EXPECT_EQ(store.layerAt(0, 0, 0)->lines[0].width, -2.0f);
}

TEST_F(PreviewStoreTest, ClearingOneProfileLeavesTheOthersAndTheHighestIndex) {
  store.SetProfileExtents(0, 2, 0, 0, 10, 10, 1, 2, 3, 4, 5);
  for (int slot = 0; slot < 3; ++slot)
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(store.append(0, slot, 8, line(i)));
  store.ClearLayers(0, 1);
  EXPECT_EQ(store.layerAt(0, 1, 8)->counts[kLineArray], 0);
  // 150 lines had taken two steps of 100.
  EXPECT_EQ(store.layerAt(0, 1, 8)->lines.size(), 200u);  // capacity kept
  EXPECT_EQ(store.layerAt(0, 0, 8)->counts[kLineArray], 150);
  EXPECT_EQ(store.layerAt(0, 2, 8)->counts[kLineArray], 150);
  EXPECT_EQ(store.rows[0].highestProfile, 2);

  // An index of -1 clears every profile of the row and also puts the highest index back to 0,
  // which clearing profile 1 alone had left at 2.
  store.ClearLayers(0, -1);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(store.layerAt(0, slot, 8)->counts[kLineArray], 0);
  EXPECT_EQ(store.rows[0].highestProfile, 0);
  // Later appends overwrite the old elements from the start.
  ASSERT_TRUE(store.append(0, 0, 8, line(42)));
  EXPECT_EQ(store.layerAt(0, 0, 8)->lines[0].x1, 42.0);
}

TEST_F(PreviewStoreTest, ExtentsRecordIdentityAndRaiseTheHighestIndexOnly) {
  store.SetProfileExtents(1, 2, -1.5L, -2.5L, 100.25L, 50.0L, 7, 3, 1, 1200, 900);
  // Index 1 is below the 2 already recorded, so the highest index must not drop.
  store.SetProfileExtents(1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0);
  const auto& p = store.rows[1].profiles[2];
  EXPECT_EQ(store.rows[1].highestProfile, 2);
  EXPECT_EQ(p.xmin, -1.5L);
  EXPECT_EQ(p.ymax, 50.0L);
  EXPECT_EQ(p.kolektor, 7);
  EXPECT_EQ(p.profil, 3);
  EXPECT_EQ(p.trasa, 1);
  EXPECT_EQ(p.pz, 1200);
  EXPECT_EQ(p.odc, 900);
}

TEST_F(PreviewStoreTest, EnsuringInAMissingRowWarnsAndFails) {
  EXPECT_FALSE(store.EnsureProfiles(9, 1));
  EXPECT_FALSE(store.EnsureLayers(0, 9, 28));
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].hint, database::HintKind::Warning);
  EXPECT_EQ(shown[0].line1, "Wystąpił problem z przydziałem pamięci dla podglądu (-1).");
  EXPECT_EQ(shown[1].line1, "Wystąpił problem z przydziałem pamięci dla podglądu (-0).");
}
