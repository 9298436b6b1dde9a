#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/row_handle_map.h"

namespace {

using Map = db::RowHandleMap<int>;

// Every handle of [from, to] and what it holds; 0 stands for "not held".
void expectHeld(Map& m, db::RowHandle from, db::RowHandle to, const std::vector<int>& values) {
  ASSERT_EQ(values.size(), to - from + 1);
  for (db::RowHandle h = from; h <= to; ++h) {
    const int want = values[h - from];
    SCOPED_TRACE("handle " + std::to_string(h));
    if (want == 0) {
      EXPECT_EQ(m.find(h), m.end());
      EXPECT_EQ(m.count(h), 0u);
      EXPECT_THROW(m.at(h), std::out_of_range);
    } else {
      ASSERT_NE(m.find(h), m.end());
      EXPECT_EQ(m.find(h)->second, want);
      EXPECT_EQ(m.at(h), want);
    }
  }
}

TEST(RowHandleMap, HoldsWhatIsSetAndNothingElse) {
  Map m;
  expectHeld(m, 1, 3, {0, 0, 0});
  m[5] = 50;
  m[7] = 70;
  m[6] = 60;
  EXPECT_EQ(m.size(), 3u);
  expectHeld(m, 3, 9, {0, 0, 50, 60, 70, 0, 0});
  m[6] = 61;  // a value replaced, not added
  EXPECT_EQ(m.size(), 3u);
  expectHeld(m, 5, 7, {50, 61, 70});
}

TEST(RowHandleMap, ARemovedRowPlacedAgainKeepsItsHandle) {
  // A record whose key changes leaves its block and is placed again under
  // the same handle.
  Map m;
  for (int h = 1; h <= 4; ++h) m[h] = h * 10;
  m.erase(1);
  m.erase(2);
  m[1] = 11;
  m.erase(3);  // the empty front is no longer 1..3: handle 1 is held again
  expectHeld(m, 1, 4, {11, 0, 0, 40});
  EXPECT_EQ(m.size(), 2u);
}

TEST(RowHandleMap, RemovingTheOldestRowsKeepsTheRest) {
  // The front of the vector goes once most of it is empty; the rows after
  // it stay where the handles find them.
  Map m;
  for (int h = 1; h <= 10; ++h) m[h] = h;
  for (int h = 1; h <= 8; ++h) m.erase(h);
  expectHeld(m, 1, 11, {0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 0});
  m[11] = 11;
  m[3] = 33;  // below every handle held
  expectHeld(m, 1, 12, {0, 0, 33, 0, 0, 0, 0, 0, 9, 10, 11, 0});
  EXPECT_EQ(m.size(), 4u);
}

TEST(RowHandleMap, EmptiedOrClearedItStartsAnywhere) {
  Map m;
  m[100] = 1;
  m.erase(100);
  EXPECT_EQ(m.size(), 0u);
  m[40] = 4;
  m[41] = 5;
  expectHeld(m, 39, 42, {0, 4, 5, 0});
  m.clear();
  expectHeld(m, 39, 42, {0, 0, 0, 0});
  m[500] = 9;
  m.erase(123);  // a handle never held changes nothing
  expectHeld(m, 499, 501, {0, 9, 0});
  EXPECT_EQ(m.size(), 1u);
}

}  // namespace
