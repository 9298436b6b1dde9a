/*
 * Test fixture that fills an in-memory topic with one profile and sets the drawing scale, range
 * and table rows needed to draw it. buildTopic adds the records and opens the profile;
 * setUpDrawing takes only the direction, so one topic can be drawn both ways. The two halves share
 * numbers that must change together: the chainages, the comparison levels and the route's end.
 */
#pragma once
// A small topic for the pipeline walk and the segment annotations: four
// nodes at chainages 0, 40, 43 and 46 m, falling at 1 %, a drop of 0.3 m
// into the third node, a chamber with size letter "B" there, and the
// comparison level stepping from 99 to 98 m at it. Drawn from X 50 at
// 0.5 m per unit horizontally and 0.1 m per unit vertically; the table shows
// rows 1, 2, 6, 12, 15, 16, 26 and 27, 10 units each, from Y 100 down.

#include "profile_fixture.h"

namespace generators_test {

class WalkTopicTest : public ProfileDrawingTest {
 protected:
  // Membership is all that counts here; setUpDrawing stacks the rows by row number, not in the
  // order of this list.
  static constexpr int kShownRows[] = {1, 2, 6, 12, 15, 16, 26, 27};

  void buildTopic() {
    auto& t = data.topic;
    t.addProject(1, {{"N8", num(0)}, {"N7", num(0)}, {"N4", num(0)}});
    const ProfileKey k{1, 1, 0, 0};
    t.addProfile(k);
    // Fields common to the four nodes; N86 is always 0.2 above the size in N85. Values tied to the
    // neighbouring segments are appended per node below.
    auto node = [](const char* name, double rtp, double rti, double top, double bottom, double foundation,
                   const char* typ, const char* stat, const char* dn, double size) {
      return FieldValues{{"N11", txt(name)}, {"N18", num(rtp)},      {"N17", num(rti)},     {"N78", num(top)},
                         {"N79", num(bottom)}, {"N80", num(foundation)}, {"N83", txt(typ)}, {"N31", txt(stat)},
                         {"N34", txt(dn)},     {"N85", num(size)},   {"N86", num(size + 0.2)}};
    };
    FieldValues s1 = node("SK-1", 102.0, 101.8, 102.0, 100.0, 99.8, "STUDNIA", "S", "DN1000", 1.0);
    s1.insert(s1.end(), {{"N12", num(0)},  {"N22", num(100.0)}, {"N117", num(0.3)}, {"N56", num(-0.01)},
                         {"N42", num(99)}, {"N89", txt("PVC 200")}});
    // From here each node's N22 is N20 + N21 x N12: here 100.0 - 0.01 x 40 = 99.6.
    FieldValues s2 = node("SK-2", 102.5, 102.2, 102.5, 99.3, 99.1, "STUDNIA", "S", "DN1000", 1.0);
    s2.insert(s2.end(), {{"N12", num(40)},    {"N47", num(40)},     {"N22", num(99.6)},  {"N103", num(0.3)},
                         {"N21", num(-0.01)}, {"N57", num(-0.01)},  {"N99", num(0.32)},  {"N112", num(99.3)},
                         {"N117", num(0.3)},  {"N56", num(-0.01)},  {"N42", num(99)},    {"N89", txt("PVC 200")},
                         {"SK18", num(0.15)}, {"SK19", num(0.1)},   {"N20", num(100.0)}});
    // N20 and N103 repeat the previous node's N112 and N117 (99.3 and 0.3), so 99.3 - 0.03 gives
    // 99.27. Change such pairs together.
    FieldValues s3 = node("SK-3", 103.0, 102.9, 103.0, 99.17, 98.9, "KOMORA", "K", "B2000", 2.0);
    s3.insert(s3.end(), {{"N12", num(3)},     {"N47", num(3)},      {"N22", num(99.27)}, {"N103", num(0.3)},
                         {"N21", num(-0.01)}, {"N57", num(-0.01)},  {"N19", num(0.3)},   {"N62", txt("W")},
                         {"N112", num(99.17)}, {"N117", num(0.4)},  {"N56", num(-0.01)}, {"N42", num(98)},
                         {"N89", txt("PVC 200")}, {"N20", num(99.3)}});
    // As the last node it has no N112, N117 or N56.
    FieldValues s4 = node("SK-4", 103.2, 103.0, 103.2, 99.14, 98.9, "STUDNIA", "S", "DN1000", 1.0);
    s4.insert(s4.end(), {{"N12", num(3)},     {"N47", num(3)},     {"N22", num(99.14)}, {"N103", num(0.4)},
                         {"N21", num(-0.01)}, {"N57", num(-0.01)}, {"N42", num(98)},    {"N89", txt("PE 250")},
                         {"N20", num(99.17)}});
    // Chainages are the running sums of N12: 40, 40 + 3, 43 + 3.
    t.addRoutePoint(k, "PZ", 0, s1);
    t.addRoutePoint(k, "PZ", 40, s2);
    t.addRoutePoint(k, "PZ", 43, s3);
    t.addRoutePoint(k, "PZ", 46, s4);
    openOn(k);
  }

  void setUpDrawing(int direction) {
    view.drawingFactorX = 0.5;
    view.drawingScaleFactor = 0.5;
    view.drawingFactorY = 0.1;
    view.profileYOrigin = 100;
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 46;
    state.routeLength = 46;
    // Equals N42 of the first node; the later step to 98 is why hasLevelChanges is set.
    state.initialComparisonLevel = 99;
    state.hasLevelChanges = true;
    state.profileDirection = direction;
    state.setLevelReference(0);
    auto& rows = out.options.tableRows;
    float y = 100;
    rows[0] = {1, 0, y};
    for (int n = 1; n <= 28; ++n) {
      bool shown = false;
      for (int s : kShownRows) shown = shown || s == n;
      if (shown) y -= 10;
      // y is the row's lower edge: row 1 gets 90, row 2 gets 80, row 27 ends at 20. A hidden row
      // has no height and keeps the y reached so far, so rows 3 to 5 stay at 80.
      rows[static_cast<std::size_t>(n)] = {shown ? 1 : 0, shown ? 10.0f : 0.0f, y};
    }
  }
};

}  // namespace generators_test
