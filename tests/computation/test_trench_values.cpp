// The trench values and trench description texts of a segment: the text
// rule in its three forms, and the values written on a segment record of a
// topic on disk.

#include <gtest/gtest.h>

#include <string>

#include "computation/trench_values.h"
#include "database/file_topic_fixture.h"
#include "database/number_text.h"

namespace file_topic {
namespace {

using computation::DescriptionLevel;
using computation::TrenchTextInputs;

// The entry picks the form: "-" gives no text, an empty entry or "auto" in either case builds one
// from type and kind, a leading "+" appends its rest to that, and other text is returned as typed,
// even when capitals are asked for.
TEST(TrenchDescriptionText, FollowsTheEntry) {
  database::ScopedDecimalSeparator separator{'.'};
  struct Case {
    const char* what;
    const char* entry;
    // When false the width is left out of the text, although the inputs still carry 1.5.
    bool widthEntered;
    bool upper;
    DescriptionLevel level;
    const char* text;
  };
  const Case cases[] = {
      {"dash: nothing", "-", true, false, DescriptionLevel::Full, ""},
      {"own text as typed", "Wykop Ręczny", true, true, DescriptionLevel::Full, "Wykop Ręczny"},
      {"automatic, width entered", "", true, false, DescriptionLevel::Full, "wykop umocniony szer.=1.5m"},
      {"automatic, short form label", "auto", true, false, DescriptionLevel::Short, "wykop umocniony sz.=1.5m"},
      {"automatic, capitals", "AUTO", true, true, DescriptionLevel::Shortest, "WYKOP UMOCNIONY s=1.5m"},
      {"automatic, width computed", "", false, false, DescriptionLevel::Full, "wykop umocniony"},
      {"plus: the rest appended, no width", "+z odwodnieniem", true, false, DescriptionLevel::Full,
       "wykop umocniony z odwodnieniem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrenchTextInputs in;
    in.entry = c.entry;
    in.type = "Wykop";
    in.kind = "Umocniony";
    in.widthEntered = c.widthEntered;
    in.width = 1.5;
    in.upperCase = c.upper;
    // One label per description level, from Full to Shortest, so 1.5 reads "szer.=1.5m",
    // "sz.=1.5m" or "s=1.5m".
    in.widthLabel = {"szer.=", "sz.=", "s="};
    EXPECT_EQ(computation::TrenchDescriptionText(in, c.level), c.text);
  }
  // Without a kind the type stands alone, in small letters and with no trailing space.
  TrenchTextInputs typeOnly;
  typeOnly.type = "Wykop";
  EXPECT_EQ(computation::TrenchDescriptionText(typeOnly, DescriptionLevel::Full), "wykop");
}

class TrenchValuesTest : public FileTopic {
 protected:
  // The base set-up comes first because it creates the folder and binds the tables that the add
  // helpers write to; the work project and profile are located once their records exist.
  void SetUp() override {
    FileTopic::SetUp();
    addProject(1, "P1");
    addProfile(1, 1, 0, 0);
    addRoute(1, 1, 0, 0, "PZ", 0, "S0", true);
    addRoute(1, 1, 0, 0, "PZ", 10, "S1");
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
  }
  // Returns the shared WykopyPom cursor, not a copy, so a later call moves the record that an
  // earlier reference sees.
  db::Dataset& segment(const char* name) {
    db::Dataset& w = dp.WykopyPom;
    w.refresh();
    EXPECT_TRUE(w.locate("N11", {txt(name)}));
    return w;
  }
  // Fields not listed keep their stored values, so a test can change one input between two
  // rebuilds.
  void set(const char* name, std::vector<std::pair<const char*, db::Value>> fields) {
    db::Dataset& w = segment(name);
    w.edit();
    for (auto& [f, v] : fields) w.field(f).setValue(v);
    w.post();
  }
  database::ScopedDecimalSeparator separator{'.'};
  computation::DescriptionVocabulary vocabulary;
};

TEST_F(TrenchValuesTest, EnteredWidthKeepsTheTrenchAndWritesTheTexts) {
  set("S1", {{"N67", txt("Wykop")}, {"N68", txt("Umocniony")}, {"N70", txt("1.5")}, {"N72", txt("Wąski wykop")},
             {"N73", txt("drugi")}, {"N25", db::Value::number(45)}, {"N26", db::Value::number(1)}});
  // The rebuild is given no segment name, so the cursor is put on S1 beforehand.
  segment("S1");
  computation::RebuildTrenchValues(dp, vocabulary, drawingConfig.optionFlags);
  db::Dataset& w = segment("S1");
  EXPECT_DOUBLE_EQ(w.field("N104").asFloat(), 1.5);
  EXPECT_EQ(w.field("N101").asString(), "Wykop");
  EXPECT_EQ(w.field("N102").asString(), "Umocniony");
  EXPECT_EQ(w.field("N106").asString(), "Wąski wykop");
  EXPECT_EQ(w.field("N107").asString(), "drugi");
  // The second text, N73, arrives in both N107 and N109.
  EXPECT_EQ(w.field("N109").asString(), "drugi");
  // The wall angle and its tangent (45 degrees, 1) survive because the width is above 0.
  EXPECT_DOUBLE_EQ(w.field("N25").asFloat(), 45);
  EXPECT_DOUBLE_EQ(w.field("N26").asFloat(), 1);
}

// A bottom width of 0: no trench, its angle and tangent emptied.
TEST_F(TrenchValuesTest, ZeroWidthMeansNoTrench) {
  set("S1", {{"N67", txt("Wykop")}, {"N70", txt("0")}, {"N72", txt("-")}, {"N25", db::Value::number(45)},
             {"N26", db::Value::number(1)}});
  segment("S1");
  computation::RebuildTrenchValues(dp, vocabulary, drawingConfig.optionFlags);
  db::Dataset& w = segment("S1");
  EXPECT_DOUBLE_EQ(w.field("N104").asFloat(), 0);
  // The "-" replaces the type even though N67 still holds "Wykop".
  EXPECT_EQ(w.field("N101").asString(), "-");
  EXPECT_EQ(w.field("N102").asString(), "brak wykopu");
  // Read as text, since an emptied field must be told apart from a stored 0.
  EXPECT_EQ(w.field("N25").asString(), "");
  EXPECT_EQ(w.field("N26").asString(), "");
  EXPECT_EQ(w.field("N106").asString(), "");
}

// Without an entered width the rule computes it from the pipe and the wall
// tangent (the project's when the segment and profile have none): a 0.3 m
// pipe, walls vertical, and "U" adds 0.1 m to the width of "W".
TEST_F(TrenchValuesTest, ComputedWidthFollowsTheKind) {
  set("S1", {{"N68", txt("W")}, {"N103", db::Value::number(0.3)}});
  segment("S1");
  computation::RebuildTrenchValues(dp, vocabulary, drawingConfig.optionFlags);
  // Kept as a number, because the second rebuild overwrites N104.
  const double plain = segment("S1").field("N104").asFloat();
  EXPECT_GT(plain, 0.3);
  set("S1", {{"N68", txt("U")}});
  segment("S1");
  computation::RebuildTrenchValues(dp, vocabulary, drawingConfig.optionFlags);
  // The pipe is still 0.3 m and only N68 has changed, so the difference is due to the kind alone.
  EXPECT_NEAR(segment("S1").field("N104").asFloat(), plain + 0.1, 1e-9);
}

}  // namespace
}  // namespace file_topic
