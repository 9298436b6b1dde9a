// Trench bands under and over the pipe and the trench descriptions.
//
// By hand: comparison level 90 at Y 100, 0.1 m per unit vertically, 1 m per
// unit horizontally from X 50; invert levels (crown 1.0, invert 0.0). Nodes
// S1, S2, S3 at chainage 0, 20 and 50 with inverts 95, 94.8 and 94.5 (slope
// -0.01), pipes of 0.3 without walls, bedding 0.2 m, the comparison level
// 90 at every route record. Table row 21 from Y 40 to 50.

#include "generators/profile_routines.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

class TrenchTest : public ProfileDrawingTest {
 protected:
  const ProfileKey p{1, 1, 0, 0};

  TrenchTest() {
    data.topic.addProject(1);
    data.topic.addProfile(p);
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 50;
    state.initialComparisonLevel = 90;
    state.profileDirection = 1;
    state.setLevelReference(0);
    view.profileYOrigin = 100;
    auto& rows = out.config.tableRowTable;
    rows[20].y = 50;
    rows[21] = {1, 10.0f, 40.0f, "Opis wykopu", ""};
  }

  void node(const char* name, double mb, double invert, double length, const char* description,
            double bedding = 0.2) {
    FieldValues f{{"N11", txt(name)}, {"N22", num(invert)}, {"N103", num(0.3)}, {"N99", num(0.3)},
                  {"N23", num(bedding)}, {"N106", txt(description)}, {"N42", num(90)}};
    if (length > 0) {
      f.push_back({"N12", num(length)});
      f.push_back({"N43", num(length)});
      f.push_back({"N21", num(-0.01)});
    }
    data.topic.addRoutePoint(p, "PZ", mb, f);
  }

  void draw() {
    openOn(p);
    generators::DrawTrenchDimensions(ctx);
  }

  static void ExpectOutline(const output::Entycja2& band, std::vector<std::pair<double, double>> expected) {
    ASSERT_EQ(band.vertices.size(), expected.size());
    EXPECT_EQ(band.closed, 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(band.vertices[i].X, expected[i].first, 1e-9) << i;
      EXPECT_NEAR(band.vertices[i].Y, expected[i].second, 1e-9) << i;
    }
  }
};

// Each segment between two nodes is one hatched band from the pipe's bottom
// 0.2 m (2 units) down; the equal descriptions of both segments are written
// once over the whole 50 m, with their length, in row 21.
TEST_F(TrenchTest, BeddingBandsAndOneDescriptionOverTheRun) {
  node("S1", 0, 95.0, 0, "Wykop umocniony");
  node("S2", 20, 94.8, 20, "Wykop umocniony");
  node("S3", 50, 94.5, 30, "Wykop umocniony");
  out.config.optionFlags[21] = 0x2 | 0x8;  // a dimension along the run, with its length
  out.config.optionFlags[1] = 0x8;         // distances rounded to the table step
  out.config.optionValues[11] = 5;         // 0.5 m
  draw();

  // The dimension's lower text is the length, rounded to 0.5 m (one decimal).
  bool lengthWritten = false;
  for (const auto& t : texts(27)) lengthWritten = lengthWritten || t.text == "L = 50.0m";
  EXPECT_TRUE(lengthWritten);

  const auto bands = polylines(12);
  ASSERT_EQ(bands.size(), 2u);
  ExpectOutline(bands[0], {{50, 150}, {70, 148}, {70, 146}, {50, 148}});
  ExpectOutline(bands[1], {{70, 148}, {100, 145}, {100, 143}, {70, 146}});

  // "Wykop umocniony": 15 x 3.0 (style 5) x 0.8 = 36 units in a cell of 50:
  // margins of 7; the line at the cell's middle.
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Wykop umocniony");
  EXPECT_NEAR(t[0].x1, 57, 1e-9);
  EXPECT_NEAR(t[0].x2, 93, 1e-9);
  EXPECT_NEAR(t[0].y1, 45, 1e-9);
  // The cell is closed at the run's end only.
  const auto cell = lines(15);
  ASSERT_EQ(cell.size(), 1u);
  EXPECT_NEAR(cell[0].x1, 100, 1e-9);
  EXPECT_NEAR(cell[0].y1, 40, 1e-9);
  EXPECT_NEAR(cell[0].y2, 50, 1e-9);
}

TEST_F(TrenchTest, ADescriptionChangeClosesTheCell) {
  node("S1", 0, 95.0, 0, "Wykop A");
  node("S2", 20, 94.8, 20, "Wykop A");
  node("S3", 50, 94.5, 30, "Wykop B");
  draw();
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "Wykop A");
  EXPECT_EQ(t[1].text, "Wykop B");
  const auto cell = lines(15);
  ASSERT_EQ(cell.size(), 2u);
  EXPECT_NEAR(cell[0].x1, 70, 1e-9);
  EXPECT_NEAR(cell[1].x1, 100, 1e-9);
}

// A segment without bedding between two with bedding: the band is closed
// before it and starts again after it.
TEST_F(TrenchTest, NoBeddingOnOneSegmentSplitsTheBand) {
  node("S1", 0, 95.0, 0, "");
  data.topic.addRoutePoint(p, "punkt", 10, {{"N22", num(94.9)}, {"N103", num(0.3)}, {"N99", num(0.3)},
                                            {"N23", num(0.2)}, {"N43", num(10)}, {"N21", num(-0.01)}, {"N42", num(90)}});
  data.topic.addRoutePoint(p, "punkt", 20, {{"N22", num(94.8)}, {"N103", num(0.3)}, {"N99", num(0.3)},
                                            {"N23", num(0.0)}, {"N43", num(10)}, {"N21", num(-0.01)}, {"N42", num(90)}});
  node("S3", 50, 94.5, 30, "");
  draw();
  const auto bands = polylines(12);
  ASSERT_EQ(bands.size(), 2u);
  ExpectOutline(bands[0], {{50, 150}, {60, 149}, {60, 147}, {50, 148}});
  ExpectOutline(bands[1], {{70, 148}, {100, 145}, {100, 143}, {70, 146}});
  EXPECT_TRUE(texts(16).empty());
}

TEST_F(TrenchTest, WithoutTheRowAndTheDimensionNoDescriptionIsWritten) {
  out.config.tableRowTable[21].shown = 0;
  node("S1", 0, 95.0, 0, "Wykop");
  node("S2", 20, 94.8, 20, "Wykop");
  draw();
  EXPECT_TRUE(texts(16).empty());
  EXPECT_TRUE(lines(15).empty());
  EXPECT_EQ(polylines(12).size(), 1u);
}

}  // namespace
}  // namespace generators_test
