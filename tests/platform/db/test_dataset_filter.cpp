/*
 * Exercises the filter language at two levels. Expressions are first parsed directly and matched
 * against hand-built records, then applied through cursors over a five-row route table, by text
 * alone and by text together with a callback. The direct tests bind field names through resolve,
 * so a record's values must stand in the order that function numbers them. In the cursor tests the
 * filter text and the switch that applies it are separate settings.
 */
#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"
#include "platform/db/filter_expression.h"
#include "platform/db/packed_record.h"

namespace dbtest {
namespace {

// Fields: 0 N2 (int), 1 N6 (int), 2 N8 (float), 3 N9 (text).
int resolve(std::string_view name) {
  // The position in this list is the field's index in each case's record, so reordering it changes
  // what every expression reads.
  static const char* names[] = {"N2", "N6", "N8", "N9"};
  // The case written with a lowercase n6 passes only if this comparison ignores letter case.
  for (int i = 0; i < 4; ++i)
    if (db::sameName(names[i], name)) return i;
  // The refusal of N99 rests on this: the parser has to turn -1 into an EngineError.
  return -1;
}

struct FilterCase {
  const char* expression;
  // Values in the order N2, N6, N8, N9.
  db::Record record;
  bool expected;
};

TEST(FilterExpression, EvaluatesTheExpressionsTheTablesUse) {
  // Precedence rows are chosen so that a wrong grouping flips the result. With N2 = 1 and N6 = 3,
  // "not N6 = 3 or N2 = 1" is (false) or true, hence true; a not spanning the whole expression
  // would give false.
  const FilterCase cases[] = {
      {"(N9 = 'PZ') or (N9 = 'PW')", {I(0), I(0), F(1), T("PZ")}, true},
      {"(N9 = 'PZ') or (N9 = 'PW')", {I(0), I(0), F(1), T("PW")}, true},
      {"(N9 = 'PZ') or (N9 = 'PW')", {I(0), I(0), F(1), T("punkt")}, false},
      {"(N9 = 'PZ') or (N9 = 'PW')", {I(0), I(0), F(1), T("pz")}, false},  // case counts
      {"N9 = 'odwiert'", {I(0), I(0), F(1), T("odwiert")}, true},
      {"N8 >= 0", {I(0), I(0), F(0), T("")}, true},
      {"N8 >= 0", {I(0), I(0), F(-0.5), T("")}, false},
      {"N8 >= 0", {I(0), I(0), E(), T("")}, false},  // empty is not a number
      {"N8 > 0", {I(0), I(0), F(0.01), E()}, true},
      {"N8 <> 0", {I(0), I(0), E(), E()}, true},
      {"N8 = 2.5", {I(0), I(0), F(2.5), E()}, true},
      {"N8 < -1", {I(0), I(0), F(-1.5), E()}, true},
      {"N8 <= -1.5", {I(0), I(0), F(-1.5), E()}, true},
      {"(N2 > 0) and (N6 = 3)", {I(1), I(3), E(), E()}, true},
      {"(N2 > 0) and (N6 = 3)", {I(0), I(3), E(), E()}, false},
      {"(N2 > 0) AND NOT (N6 = 3)", {I(1), I(4), E(), E()}, true},
      {"not N6 = 3 or N2 = 1", {I(1), I(3), E(), E()}, true},   // not binds tighter than or
      {"N2 = 1 or N6 = 3 and N8 = 9", {I(1), I(0), E(), E()}, true},  // and before or
      {"(N2 = 1 or N6 = 3) and N8 = 9", {I(1), I(0), E(), E()}, false},
      {"N9 = ''", {I(0), I(0), E(), E()}, true},  // an empty text is ''
      {"N9 <> ''", {I(0), I(0), E(), T("x")}, true},
      {"N9 = 'it''s'", {I(0), I(0), E(), T("it's")}, true},
      {"N9 = \"Łódź\"", {I(0), I(0), E(), T("Łódź")}, true},
      {"N9 < 'b'", {I(0), I(0), E(), T("a")}, true},
      {"N9 >= 'b'", {I(0), I(0), E(), T("a")}, false},
      {"[N9] = 'a'", {I(0), I(0), E(), T("a")}, true},
      {"n6 = '3'", {I(0), I(3), E(), E()}, true},  // a number text against a number
      {"N6 = N2", {I(5), I(5), E(), E()}, true},
      {"'PZ' = N9", {I(0), I(0), E(), T("PZ")}, true},  // the constant first
      {"N9 <> 'PZ'", {I(0), I(0), E(), T("PZ")}, false},
      {"N9 <> 'PZ'", {I(0), I(0), E(), T("PW")}, true},
      {"N9 = 'PZ'", {I(0), I(0), E(), T("PZ ")}, false},
      {"N9 = 'PZ'", {I(0), I(0), E(), T("Łódź")}, false},
      {"N9 = '?'", {I(0), I(0), E(), T("中")}, true},  // what the code page cannot hold reads as '?'
      {"N9 = '?'", {I(0), I(0), E(), T("x")}, false},
      {"N9 <> 'x'", {I(0), I(0), E(), E()}, true},
      {"N9 = 'x'", {I(0), I(0), E(), E()}, false},
      {"N6 = '3.0'", {I(0), I(3), E(), E()}, true},
      {"N9 = '3.0'", {I(0), I(0), E(), T("3")}, false},  // two texts compare as texts
  };
  for (const auto& c : cases) {
    // One parsed filter serves both forms of the record below, so a mismatch between them comes
    // from reading the values, not from parsing.
    const auto f = db::FilterExpression::parse(c.expression, resolve);
    EXPECT_EQ(f.matches(c.record), c.expected) << c.expression;
    // Cursors filter the records as the store keeps them.
    EXPECT_EQ(f.matches(db::PackedRecord(c.record)), c.expected) << c.expression << " (stored)";
  }
}

TEST(FilterExpression, RefusesMalformedTextsWithAnEngineError) {
  // N99 = 1 is well formed and fails only on its field name; the other texts break the grammar.
  for (const char* bad : {"N9 = 'PZ", "(N9 = 'PZ'", "N9 'PZ'", "N9 = ", "N9 = 'a' or", "N9 = 'a')", "N9 # 1",
                          "N99 = 1", "N9 = 'a' xor N2 = 1"}) {
    EXPECT_THROW(db::FilterExpression::parse(bad, resolve), db::EngineError) << bad;
  }
}

class DatasetFilterTest : public DatasetTest {
 protected:
  // The third routeRow argument is read back as N9 and the fourth as N11, which lets the tests
  // name the surviving rows by letter.
  void SetUp() override {
    auto route = openTable("Baza3.db");
    route->appendRecord(routeRow(1, 0, "PZ", "A"));
    route->appendRecord(routeRow(1, 500, "punkt"));
    route->appendRecord(routeRow(1, 1000, "PW", "B"));
    route->appendRecord(routeRow(1, 1500, "punkt"));
    route->appendRecord(routeRow(1, 2000, "PZ", "C"));
  }
};

TEST_F(DatasetFilterTest, FilterSwitchesOnAndOffIndependentlyOfItsText) {
  auto route = openTable("Baza3.db");
  route->setFilter("(N9 = 'PZ') or (N9 = 'PW')");
  EXPECT_EQ(route->recordCount(), 5);  // set but not switched on
  route->setFiltered(true);
  EXPECT_EQ(column(*route, "N11"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(route->recordCount(), 3);
  route->setFiltered(false);
  EXPECT_EQ(route->recordCount(), 5);
  EXPECT_EQ(route->filter(), "(N9 = 'PZ') or (N9 = 'PW')");
  // Filtering is off here, so the error shows that the text is checked when it is set, not when it
  // is first applied.
  EXPECT_THROW(route->setFilter("N9 = "), db::EngineError);
  EXPECT_EQ(route->filter(), "(N9 = 'PZ') or (N9 = 'PW')");  // a bad text keeps the old one
}

TEST_F(DatasetFilterTest, CallbackCombinesWithTheTextAndMayMoveAnotherCursorOverTheFile) {
  auto nodes = openTable("Baza3.db");
  // Hides the punkt rows, so last() in the callback lands on row C at 2000.
  nodes->setFilter("N9 <> 'punkt'");
  nodes->setFiltered(true);
  auto segments = openTable("Baza3.db");
  // As the segment view does: accept records up to the chainage of the last node.
  int calls = 0;
  segments->onFilterRecord = [&](db::Dataset& ds) {
    ++calls;
    nodes->last();
    // The row at 2000 is compared with its own N8 less 5 and so drops out, while 1500 still
    // passes.
    return ds.field("N8").asFloat() <= nodes->field("N8").asFloat() - 5;
  };
  // The text removes the row at 0 and the callback the one at 2000, so neither alone gives the
  // three rows expected.
  segments->setFilter("N8 > 0");
  segments->setFiltered(true);
  EXPECT_EQ(column(*segments, "N6"), (std::vector<std::string>{"500", "1000", "1500"}));
  // Only some call is required, since how often a cursor consults the callback is not part of what
  // is tested.
  EXPECT_GT(calls, 0);
  EXPECT_TRUE(nodes->eof());  // left on its last node by the callback
  EXPECT_EQ(nodes->field("N11").asString(), "C");
  EXPECT_EQ(segments->recordCount(), 3);
}

}  // namespace
}  // namespace dbtest
