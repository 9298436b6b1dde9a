// The graphical editor's model: which operation buttons each view offers,
// which panels show for a target and mode, the captions, grid headers,
// prompts and value labels, the rounding of pointed values, and the search
// of route points, segments, terrain points and objects over plain records.

#include <gtest/gtest.h>

#include "views/editor_model.h"
#include "views/editor_search.h"

namespace views::editor {
namespace {

EditorChoice choice(bool plan, Target t, Mode m, Operation op = Operation::Data) {
  EditorChoice c;
  c.plan = plan;
  c.on = true;
  c.target = t;
  c.mode = m;
  c.operation = op;
  return c;
}

TEST(EditorModel, EachViewOffersTheOperationsOfItsKindAndTarget) {
  struct Case {
    bool plan;
    Target target;
    bool level, location, adjust;
  };
  const Case cases[] = {
      {true, Target::Route, false, false, true},     {true, Target::Terrain, false, true, true},
      {true, Target::Utility, false, true, true},    {false, Target::Route, true, true, true},
      {false, Target::Terrain, true, true, false},   {false, Target::Fitting, true, true, false},
      {false, Target::Element, true, true, true},
  };
  for (const Case& k : cases) {
    const EditorChoice c = choice(k.plan, k.target, Mode::Edit);
    const PanelLayout l = LayoutOf(c);
    SCOPED_TRACE(testing::Message() << "plan " << k.plan << " target " << static_cast<int>(k.target));
    EXPECT_EQ(l.levelEnabled, k.level);
    EXPECT_EQ(l.locationEnabled, k.location);
    EXPECT_EQ(l.adjustEnabled, k.adjust);
  }
}

TEST(EditorModel, SearchChoiceIsEnabledOnlyForAddingLevelsAndPlanAdjustment) {
  struct Case {
    bool plan;
    Mode mode;
    Operation op;
    bool enabled;
  };
  const Case cases[] = {
      {false, Mode::Add, Operation::Data, true},       {true, Mode::Add, Operation::Location, true},
      {false, Mode::Edit, Operation::Location, false}, {false, Mode::Edit, Operation::Level, true},
      {true, Mode::Edit, Operation::Level, false},     {true, Mode::Edit, Operation::Adjust, true},
      {false, Mode::Edit, Operation::Adjust, false},   {true, Mode::Edit, Operation::Data, false},
  };
  for (const Case& k : cases) {
    EditorChoice c = choice(k.plan, Target::Route, k.mode, k.op);
    EXPECT_EQ(SearchChoiceEnabled(c), k.enabled) << k.plan << " " << static_cast<int>(k.op);
    c.withoutSearch = true;
    EXPECT_FALSE(SearchMode(c));
    c.withoutSearch = false;
    EXPECT_EQ(SearchMode(c), k.enabled);
  }
}

TEST(EditorModel, PanelsFollowTheTargetModeAndOperation) {
  // Dodaj on the route in the plan: the route grid, the rounding group and
  // the deflection label; no operation buttons and no object grid.
  PanelLayout l = LayoutOf(choice(true, Target::Route, Mode::Add));
  EXPECT_TRUE(l.addPanelVisible && l.routeGridVisible && l.roundingVisible && l.azimuthVisible);
  EXPECT_FALSE(l.objectGridVisible || l.buttonsVisible || l.dataFieldsVisible || l.levelFromScreenVisible);
  EXPECT_FALSE(l.usunEnabled);
  // Dodaj of a fitting in the profile: the object grid and "Rzędna z ekranu".
  l = LayoutOf(choice(false, Target::Fitting, Mode::Add));
  EXPECT_TRUE(l.objectGridVisible && l.levelFromScreenVisible);
  EXPECT_FALSE(l.routeGridVisible || l.roundingVisible || l.terrainLineVisible);
  // Dane on a terrain point: no entry panel; on a utility: the field choice.
  l = LayoutOf(choice(false, Target::Terrain, Mode::Edit, Operation::Data));
  EXPECT_FALSE(l.addPanelVisible);
  EXPECT_TRUE(l.dataFieldsVisible && l.buttonsVisible && l.terrainLineVisible && l.usunEnabled);
  EXPECT_FALSE(l.catalogueVisible);
  l = LayoutOf(choice(false, Target::Utility, Mode::Edit, Operation::Data));
  EXPECT_TRUE(l.addPanelVisible && l.dataFieldsVisible && l.catalogueVisible);
  // "Przesuń pozostałe" only for the profile's route in Lokalizacja.
  EXPECT_TRUE(LayoutOf(choice(false, Target::Route, Mode::Edit, Operation::Location)).moveFollowingVisible);
  EXPECT_FALSE(LayoutOf(choice(true, Target::Terrain, Mode::Edit, Operation::Location)).moveFollowingVisible);
  // The terrain line choice is enabled by "Rzędna z ekranu" or an Edycja
  // operation that points a level.
  EditorChoice c = choice(false, Target::Route, Mode::Add);
  EXPECT_FALSE(LayoutOf(c).terrainLineEnabled);
  c.levelFromScreen = true;
  EXPECT_TRUE(LayoutOf(c).terrainLineEnabled);
  EXPECT_TRUE(LayoutOf(choice(false, Target::Terrain, Mode::Edit, Operation::Level)).terrainLineEnabled);
  EXPECT_FALSE(LayoutOf(choice(false, Target::Terrain, Mode::Edit, Operation::Data)).terrainLineEnabled);
}

TEST(EditorModel, CaptionsAndHeadersByViewKind) {
  EXPECT_EQ(TargetItems(true)[0], "Tr&asa");
  EXPECT_EQ(TargetItems(true)[1], "Tere&n dod.");
  EXPECT_EQ(TargetItems(false)[0], "S&ieć");
  EXPECT_EQ(TargetItems(false)[1], "Tere&n");
  EXPECT_EQ(DataFieldItems(Target::Route)[3], "Wymiar odcinka");
  EXPECT_EQ(DataFieldItems(Target::Terrain).size(), 1u);
  EXPECT_EQ(DataFieldItems(Target::Element)[3], "Długość");
  EXPECT_EQ(DataFieldItems(Target::Fitting)[3], "Opis w tabeli");
  EXPECT_EQ(LayoutOf(choice(false, Target::Route, Mode::Edit)).adjustCaption, "Dostoso&wanie spadku");
  EXPECT_EQ(LayoutOf(choice(true, Target::Route, Mode::Edit)).adjustCaption, "Dostoso&wanie opisu");
  EXPECT_EQ(LayoutOf(choice(false, Target::Element, Mode::Edit)).adjustCaption, "Dostoso&wanie opisu");

  using H = std::array<std::string, 9>;
  EXPECT_EQ(RouteGridHeaders(choice(false, Target::Route, Mode::Add)),
            (H{"Mb", "Odl.", "Rz. ter.", "PZ", "Ter. istn.", "Ter. proj.", "Typ", "Rodz", "Szer."}));
  EXPECT_EQ(RouteGridHeaders(choice(true, Target::Route, Mode::Add))[1], "Wsp. X");
  EXPECT_EQ(RouteGridHeaders(choice(true, Target::Route, Mode::Add))[0], "Odl.");
  const H adjust = RouteGridHeaders(choice(true, Target::Route, Mode::Edit, Operation::Adjust));
  EXPECT_EQ(adjust[0], "Mb");
  EXPECT_EQ(adjust[1], "Az odn.");
  EXPECT_EQ(adjust[2], "R  odn.");
}

TEST(EditorModel, PromptsOfThePlanAndTheProfile) {
  PromptFacts f;
  // Plan, route, Dodaj: at the end or inside the route.
  f.addAtEnd = true;
  EXPECT_EQ(Prompt(choice(true, Target::Route, Mode::Add), f), "Dostawienie nowego punktu na końcu trasy");
  f.addAtEnd = false;
  EXPECT_EQ(Prompt(choice(true, Target::Route, Mode::Add), f), "Dostawienie nowego punktu wewnątrz trasy");
  // Plan, objects: the ending by the corridor.
  f.insideSegment = false;
  EXPECT_EQ(Prompt(choice(true, Target::Utility, Mode::Add), f),
            "Dostawienie nowego uzbrojenia (aktywne w obszarze odcinka sieci).");
  EXPECT_EQ(Prompt(choice(true, Target::Fitting, Mode::Edit, Operation::Location), f),
            "Zmiana lokalizacji armatury (aktywna w obszarze odcinka sieci).");
  EXPECT_EQ(Prompt(choice(true, Target::Element, Mode::Edit, Operation::Adjust), f),
            "Zmiana położenia opisu elementu.");
  f.insideSegment = true;
  EXPECT_EQ(Prompt(choice(true, Target::Terrain, Mode::Add), f), "Dostawienie nowego punktu terenu.");
  EXPECT_EQ(Prompt(choice(true, Target::Route, Mode::Edit, Operation::Data), f),
            "Wybierz pole edycji, wskaż obiekt i naciśnij prawy klawisz myszki.");

  // Profile, route.
  PromptFacts p;
  EditorChoice add = choice(false, Target::Route, Mode::Add);
  EXPECT_EQ(Prompt(add, p), "Wstawienie punktu węzłowego (bez rzędnej terenu)");
  p.beyondRouteEnd = true;
  p.routeGridLevelText = true;
  EXPECT_EQ(Prompt(add, p), "Dostawienie punktu węzłowego (rzędna z tabeli)");
  add.levelFromScreen = true;
  add.terrainLine = 1;
  EXPECT_EQ(Prompt(add, p), "Dostawienie punktu węzłowego (lokalizacja i rzędna terenu proj.)");
  PromptFacts q;
  EXPECT_EQ(Prompt(choice(false, Target::Route, Mode::Edit, Operation::Location), q),
            "Zmiana lokalizacji punktu węzłowego (z interpolacją rzędnej terenu).");
  q.foundHasEnteredTerrain = true;
  EXPECT_EQ(Prompt(choice(false, Target::Route, Mode::Edit, Operation::Location), q),
            "Zmiana lokalizacji punktu węzłowego (bez zmiany rzędnej terenu).");
  const std::pair<int, const char*> levels[] = {
      {1, "Zmiana rzędnej górnej."}, {2, "Zmiana rzędnej początkowej odcinka."}, {0, "Zmiana rzędnej dolnej."}};
  for (auto [kind, text] : levels) {
    q.levelKind = kind;
    EXPECT_EQ(Prompt(choice(false, Target::Route, Mode::Edit, Operation::Level), q), text);
  }
  q.levelKind = 3;
  EXPECT_EQ(Prompt(choice(false, Target::Route, Mode::Edit, Operation::Adjust), q), "Zmiana spadku odcinka.");
  q.levelKind = 1;
  EXPECT_EQ(Prompt(choice(false, Target::Route, Mode::Edit, Operation::Adjust), q), "---");
  EXPECT_EQ(Prompt(choice(false, Target::Utility, Mode::Add), q), "Wstawienie nowego uzbrojenia (rzędna domyślna).");
  EXPECT_EQ(Prompt(choice(false, Target::Utility, Mode::Edit, Operation::Adjust), q),
            "Wybierz typ operacji edytora.");
  EditorChoice terrain = choice(false, Target::Terrain, Mode::Edit, Operation::Level);
  terrain.terrainLine = 1;
  EXPECT_EQ(Prompt(terrain, q), "Zmiana rzędnej terenu proj.");
  q.elementIsPipe = true;
  EXPECT_EQ(Prompt(choice(false, Target::Element, Mode::Add), q), "Wstawienie nowego elementu (lokalizacja).");
  q.elementIsPipe = false;
  EXPECT_EQ(Prompt(choice(false, Target::Element, Mode::Add), q),
            "Wstawienie nowego elementu (lokalizacja i rzędna).");
}

TEST(EditorModel, ValueLabelsByTargetAndOperation) {
  EXPECT_EQ(ValueLabel(choice(false, Target::Route, Mode::Add), 0, false, false), "Odl = ");
  EXPECT_EQ(ValueLabel(choice(false, Target::Terrain, Mode::Add), 0, false, false), "Odl =");
  EXPECT_EQ(ValueLabel(choice(false, Target::Route, Mode::Edit, Operation::Location), 0, false, false), "Odl. =");
  EXPECT_EQ(ValueLabel(choice(false, Target::Route, Mode::Edit, Operation::Level), 2, false, false), "Rz.p. =");
  EXPECT_EQ(ValueLabel(choice(false, Target::Utility, Mode::Edit, Operation::Level), 0, true, false), "Rz.d. =");
  EXPECT_EQ(ValueLabel(choice(false, Target::Utility, Mode::Edit, Operation::Level), 0, false, false), "Rz.o. =");
  EXPECT_EQ(ValueLabel(choice(false, Target::Route, Mode::Edit, Operation::Adjust), 3, false, false), "Sp. =");
  EditorChoice data = choice(false, Target::Element, Mode::Edit, Operation::Data);
  data.dataField = 3;
  EXPECT_EQ(ValueLabel(data, 0, false, false), "Rz.d. :");
  data.target = Target::Utility;
  EXPECT_EQ(ValueLabel(data, 0, false, false), "Tab :");
  data.target = Target::Route;
  EXPECT_EQ(ValueLabel(data, 0, false, false), "Dk :");
}

TEST(EditorModel, ReleaseHintsByZoomTimerAndFocus) {
  EXPECT_EQ(ReleaseHint(5, false, false), text::PanHint);
  EXPECT_EQ(ReleaseHint(6, true, true), text::ConfirmEnterPan);
  EXPECT_EQ(ReleaseHint(6, true, false), text::ConfirmHold);
  EXPECT_EQ(ReleaseHint(2, true, true), text::ConfirmEnter);
  EXPECT_EQ(ReleaseHint(2, false, true), "");
}

// Pointed distances and angles are rounded only in Dodaj with rounding on;
// an exact decimal half goes to the even multiple of the step.
TEST(EditorModel, PointedValuesAreRoundedToTheChosenStep) {
  EditorChoice c = choice(false, Target::Route, Mode::Add);
  c.rounding = true;
  struct Case {
    int step;
    double factor, value, expected;
  };
  const Case cases[] = {
      {0, 0.5, 12.26, 12.5}, {0, 0.25, 12.26, 12.3}, {4, 1, 12.374, 12.25}, {6, 1, 2.5, 2},
      {6, 1, 3.5, 4},        {2, 1, 0.45, 0.4},      {2, 1, 0.35, 0.4},     {2, 1, 0.25, 0.2},
      {1, 1, 0.125, 0.10},   {3, 1, 12.5, 12.4},     {5, 1, 0.75, 1.0},     {5, 1, 1.25, 1.0},
  };
  for (const Case& k : cases) {
    c.distanceStep = k.step;
    EXPECT_DOUBLE_EQ(RoundPointedDistance(c, k.factor, k.value), k.expected) << k.step << " " << k.value;
  }
  c.distanceStep = 4;
  c.rounding = false;
  EXPECT_DOUBLE_EQ(RoundPointedDistance(c, 1, 12.374), 12.374);
  c.rounding = true;
  c.mode = Mode::Edit;
  EXPECT_DOUBLE_EQ(RoundPointedDistance(c, 1, 12.374), 12.374);
  // Angles: "co 2.5 °" and "wył.".
  c.mode = Mode::Add;
  c.plan = true;
  c.angleStep = 4;
  EXPECT_DOUBLE_EQ(RoundPointedAngle(c, 1, 13.6), 12.5);
  EXPECT_DOUBLE_EQ(RoundPointedAngle(c, 1, 13.8), 15);
  c.angleStep = 0;
  EXPECT_DOUBLE_EQ(RoundPointedAngle(c, 1, 13.8), 13.8);
}

// --- search ---------------------------------------------------------------------------

// Three nodes at 0, 40 and 100 m; terrain 100, 101, 103; chamber levels
// top 100 / bottom 97 at every node; a utility at 20 m, a fitting at 70 m.
ProfileRecords sampleRoute() {
  ProfileRecords r;
  r.version = 3;
  const double mb[] = {0, 40, 100};
  for (int i = 0; i < 3; ++i) {
    RouteNode n;
    n.nr = 10 + i;
    n.pz = static_cast<std::int32_t>(mb[i] * 100);
    n.odc = i == 0 ? 0 : static_cast<std::int32_t>(mb[i - 1] * 100);
    n.mb = mb[i];
    n.odl = i == 0 ? 0 : mb[i] - mb[i - 1];
    n.x = mb[i];
    n.y = 0;
    n.ox = i == 0 ? 0 : mb[i - 1];
    n.oy = 0;
    n.az = 0;
    n.rti = 100 + i;
    n.rc1 = 100;
    n.rc2 = 97;
    n.rn2 = 97.2;
    n.rn3 = 0.01;
    n.odn = 0.4;
    n.pkt = "S" + std::to_string(i + 1);
    r.nodes.push_back(n);
    r.records.push_back({n.nr, n.pz, n.odc, "PZ", n.mb, n.odl, n.x, n.y, n.rti, n.rti});
  }
  r.records.insert(r.records.begin() + 2, RouteRecord{20, 6000, 4000, "punkt", 60, 20, 60, 0, 102, 102.5});
  ObjectRecord u;
  u.nr = 31, u.id = "uzbr", u.mb = 20, u.x = 20, u.rc1 = 98.5, u.rc2 = 98, u.typ = "GAZ";
  ObjectRecord a;
  a.nr = 32, a.id = "arm", a.mb = 70, a.x = 70, a.rc1 = 97.5;
  r.objects = {u, a};
  return r;
}

// A profile drawn from chainage 0 at X 100, 1:500 horizontally (0.5 m per
// unit) and 1:100 vertically (0.1 m per unit), comparison level 90 m at Y 50.
ViewTransform profileView() {
  ViewTransform t;
  t.startX = 100, t.fX = 0.5, t.fY = 0.1, t.yOrigin = 50, t.comparisonLevel = 90, t.endChainage = 100;
  t.routeEndX = 100 + 100 / 0.5;
  return t;
}

TEST(EditorSearch, TheProfileTransformIsTheGeneratorsPlacement) {
  const ViewTransform t = profileView();
  const EditorPos p = t.FromWorld(40, 101);
  EXPECT_DOUBLE_EQ(static_cast<double>(p.drawX), 180);  // 100 + 40 / 0.5
  EXPECT_DOUBLE_EQ(static_cast<double>(p.drawY), 160);  // 50 + 11 / 0.1
  const EditorPos back = t.FromDrawing(180, 160);
  EXPECT_NEAR(back.x, 40, 1e-9);
  EXPECT_NEAR(back.y, 101, 1e-9);
}

// Lokalizacja in the profile: the pointer 40 % into a segment selects its
// start, 60 % its end; beyond the route's end the last point.
TEST(EditorSearch, ProfileSelectionTakesTheNearerEndOfTheSegment) {
  const ProfileRecords r = sampleRoute();
  const ViewTransform t = profileView();
  const EditorChoice c = choice(false, Target::Route, Mode::Edit, Operation::Location);
  const std::pair<double, std::int32_t> cases[] = {{64, 11}, {76, 12}, {70, 11}, {130, 12}, {16, 10}, {24, 11}};
  for (auto [at, nr] : cases) {
    EditorPointState s;
    s.pointed = t.FromWorld(at, 99);
    FindNearestRoutePoint({c, r, t}, s);
    EXPECT_EQ(s.routeNr, nr) << at;
  }
}

TEST(EditorSearch, ProfileLevelPointingChoosesTheLevelByThePositionInTheSegment) {
  const ProfileRecords r = sampleRoute();
  const ViewTransform t = profileView();
  const EditorChoice c = choice(false, Target::Route, Mode::Edit, Operation::Level);
  struct Case {
    double at, elevation;
    int kind;
    std::int32_t nr;
    double snappedX;
  };
  // Segment 40..100: 95 % is 97 m, 50 % is 70 m; the middle of 100 and 97
  // is 98.5.
  const Case cases[] = {{97, 99, 1, 12, 100}, {97, 98, 0, 12, 100}, {70, 98, 2, 12, 70}, {43, 99.5, 1, 11, 40}};
  for (const Case& k : cases) {
    EditorPointState s;
    s.pointed = t.FromWorld(k.at, k.elevation);
    FindNearestRoutePoint({c, r, t}, s);
    EXPECT_EQ(s.levelKind, k.kind) << k.at;
    EXPECT_EQ(s.routeNr, k.nr) << k.at;
    EXPECT_NEAR(s.pointed.x, k.snappedX, 1e-9) << k.at;
  }
}

TEST(EditorSearch, AddingInTheProfileMeasuresFromTheSegmentStartAndRounds) {
  const ProfileRecords r = sampleRoute();
  const ViewTransform t = profileView();
  EditorChoice c = choice(false, Target::Route, Mode::Add);
  c.rounding = true;
  c.distanceStep = 5;  // 0.5 m
  EditorPointState s;
  s.pointed = t.FromWorld(52.3, 105);
  const PointingContext ctx{c, r, t};
  FindNearestRoutePoint(ctx, s);
  EXPECT_EQ(s.routeNr, 11);
  EXPECT_FALSE(s.addAtEnd);
  EXPECT_EQ(s.segmentKey, 4000);
  const auto cells = PointRoutePosition(ctx, s);
  // 12.3 m past S2 rounds to 12.5; without "Rzędna z ekranu" the elevation
  // is the segment start's terrain, 101.
  EXPECT_EQ(cells[0], "52.50");
  EXPECT_EQ(cells[1], "12.50");
  EXPECT_EQ(cells[2], "101.00");
  // Beyond the route's end: the last node, to add after it.
  s.pointed = t.FromWorld(110.2, 105);
  FindNearestRoutePoint(ctx, s);
  EXPECT_TRUE(s.addAtEnd);
  EXPECT_EQ(s.routeNr, 12);
  EXPECT_EQ(PointRoutePosition(ctx, s)[1], "10.00");
  // Before the first point: the first node is the reference.
  s.pointed = t.FromWorld(-3, 105);
  FindNearestRoutePoint(ctx, s);
  EXPECT_EQ(s.routeNr, 10);
}

TEST(EditorSearch, PlanSegmentToleranceIsWiderForARoutePointThanForAnObject) {
  ProfileRecords r = sampleRoute();
  for (RouteNode& n : r.nodes) n.odn = 0;
  ViewTransform t;
  t.plan = true;
  t.scale = 0.5;
  // 0.9 m beside the axis of S1-S2 (along X): a route point is taken, a
  // utility there is refused.
  EditorPointState s;
  s.pointed = t.FromWorld(25, 0.9);
  const EditorChoice add = choice(true, Target::Route, Mode::Add);
  FindNearestRoutePoint({add, r, t}, s);
  EXPECT_TRUE(s.segmentFound);
  EXPECT_FALSE(s.addAtEnd);
  EXPECT_EQ(s.routeNr, 10);
  EditorPointState o;
  o.pointed = t.FromWorld(25, 0.9);
  const EditorChoice utility = choice(true, Target::Utility, Mode::Add);
  const PointingContext ctx{utility, r, t};
  FindNearestRoutePoint(ctx, o);
  const PointingCheck check = ValidatePointing(ctx, o);
  EXPECT_FALSE(check.accepted);
  EXPECT_EQ(check.hint, "Wskazany punkt nie leży w obszarze trasy profilu nr: 3");
  // 0.1 m beside it the utility is accepted but needs a type in search mode.
  o = {};
  o.pointed = t.FromWorld(25, 0.1);
  FindNearestRoutePoint(ctx, o);
  const PointingCheck near = ValidatePointing(ctx, o);
  EXPECT_TRUE(near.accepted);
  EXPECT_FALSE(near.okEnabled);
  EXPECT_EQ(near.hint, "Przy wskazywaniu punktu z wyszukiwaniem wymagane jest określenie typu obiektu.");
  EXPECT_EQ(near.cells[0], "25.00");
  EXPECT_EQ(near.cells[1], "S1");
}

TEST(EditorSearch, TerrainPointsAndObjectsAreFoundByChainageInTheProfile) {
  const ProfileRecords r = sampleRoute();
  const ViewTransform t = profileView();
  EditorPointState s;
  s.pointed = t.FromWorld(57, 104);
  EditorChoice terrain = choice(false, Target::Terrain, Mode::Edit, Operation::Level);
  terrain.terrainLine = 1;
  FindNearestTerrainPoint({terrain, r, t}, s);
  EXPECT_EQ(s.terrainNr, 20);
  EXPECT_DOUBLE_EQ(s.terrain.y, 102.5);
  // Lokalizacja only takes terrain points: at 42 m the node S2 is nearer,
  // but the point at 60 m is taken.
  s.pointed = t.FromWorld(42, 104);
  FindNearestTerrainPoint({choice(false, Target::Terrain, Mode::Edit, Operation::Location), r, t}, s);
  EXPECT_EQ(s.terrainNr, 20);
  FindNearestTerrainPoint({choice(false, Target::Terrain, Mode::Edit, Operation::Level), r, t}, s);
  EXPECT_EQ(s.terrainNr, 11);
  // The nearest object of the target's kind.
  s.pointed = t.FromWorld(45, 99);
  FindNearestObject({choice(false, Target::Fitting, Mode::Edit, Operation::Location), r, t}, s);
  EXPECT_EQ(s.objectNr, 32);
  FindNearestObject({choice(false, Target::Utility, Mode::Edit, Operation::Location), r, t}, s);
  EXPECT_EQ(s.objectNr, 31);
  EXPECT_DOUBLE_EQ(s.object.y, 98.5);
}

TEST(EditorSearch, EditingWithoutAFoundObjectIsRefusedNamingTheProfile) {
  ProfileRecords r = sampleRoute();
  r.objects.clear();
  const ViewTransform t = profileView();
  const EditorChoice c = choice(false, Target::Utility, Mode::Edit, Operation::Location);
  const PointingContext ctx{c, r, t};
  EditorPointState s;
  s.pointed = t.FromWorld(30, 99);
  FindNearestRoutePoint(ctx, s);
  FindNearestObject(ctx, s);
  const PointingCheck check = ValidatePointing(ctx, s);
  EXPECT_FALSE(check.accepted);
  EXPECT_EQ(check.hint, "Brak obiektu w obszarze trasy profilu nr: 3");
}

// The status line: world coordinates with two decimals, the drawing
// position in centimetres (drawing units / 10) with one; the profile's
// slope readout while the route's slope is adjusted.
TEST(EditorSearch, StatusLineNamesThePointedPosition) {
  EditorPos at;
  at.x = 1234.567, at.y = -89.004, at.drawX = 250, at.drawY = -37;
  EditorPos slopeAt;
  slopeAt.x = 130, slopeAt.y = 101, slopeAt.drawX = 250, slopeAt.drawY = -37;
  EditorPos behind = slopeAt;
  behind.x = 120;
  EditorPos reference;
  reference.x = 125, reference.y = 100.5;
  EditorChoice off;
  off.plan = true;
  EditorChoice profileOff;
  const struct {
    EditorChoice c;
    EditorPos at;
    bool geodetic;
    std::string text;
  } cases[] = {
      {off, at, false, "X = 1234.57,     Y = -89.00   x = 25.0 [cm],     y = -3.7 [cm]"},
      {off, at, true, "Y = 1234.57,     X = -89.00   x = 25.0 [cm],     y = -3.7 [cm]"},
      {choice(true, Target::Route, Mode::Edit, Operation::Adjust), at, false,
       "X = 1234.57,     Y = -89.00   x = 25.0 [cm],     y = -3.7 [cm]"},
      {profileOff, slopeAt, true, "mb = 130.00,     Rz = 101.00 m n.p.m.   x = 25.0 [cm],     y = -3.7 [cm]"},
      {choice(false, Target::Terrain, Mode::Edit, Operation::Location), slopeAt, false,
       "mb = 130.00,     Rz = 101.00 m n.p.m.   x = 25.0 [cm],     y = -3.7 [cm]"},
      // 5 m on and 0.5 m up from the reference: 10 %.
      {choice(false, Target::Route, Mode::Edit, Operation::Adjust), slopeAt, false,
       "odległość od:  Mb = 130.00,   Rz = 101.00   wynosi  5.00m,  Spadek = 10.00%"},
      // Behind the reference the slope is 0.
      {choice(false, Target::Route, Mode::Edit, Operation::Adjust), behind, false,
       "odległość od:  Mb = 120.00,   Rz = 101.00   wynosi  -5.00m,  Spadek = 0.00%"},
  };
  for (const auto& k : cases) EXPECT_EQ(StatusLine(k.c, k.at, reference, k.geodetic), k.text) << k.text;
}

// The handle of an element's label in the profile (x = 100 + chainage / 0.5,
// y = 50 + (level - 90) / 0.1): the anchor moved by the offsets times 10.
TEST(EditorSearch, ProfileLabelHandlesOfElementsPipesAndDimensions) {
  const ViewTransform t = profileView();
  auto element = [](const char* typ, const char* rodz, double dy) {
    ObjectRecord o;
    o.id = "elem", o.typ = typ, o.rodz = rodz;
    o.mb = 30, o.rc1 = 99, o.rc4 = 4, o.rn3 = 0.01, o.dn = 0.4, o.dx = 1.5, o.dy = dy;
    return o;
  };
  const struct {
    ObjectRecord o;
    double anchorDrawX, anchorDrawY, handleDrawX, handleDrawY;
  } cases[] = {
      // (30, 99): x 160, y 140; moved by (15, -20).
      {element("ODNOSNIK", "", -2), 160, 140, 175, 120},
      // Pipe middle 32, 99 + 2 * 0.01 + 0.2 = 99.22: x 164, y 142.2.
      {element("RURA", "", 2), 164, 142.2, 179, 162.2},
      // Label below: 99.02 - 0.2 = 98.82: y 138.2.
      {element("RURA", "", -2), 164, 138.2, 179, 118.2},
      // A dimension moves against its offset, on one axis only.
      {element("WYMIAR", "PIONOWY", -2), 160, 140, 145, 140},
      {element("WYMIAR", "POZIOMY", -2), 160, 140, 160, 160},
  };
  for (const auto& k : cases) {
    const LabelHandle h = ProfileLabelHandle(t, k.o);
    SCOPED_TRACE(k.o.typ + " " + k.o.rodz);
    EXPECT_NEAR(static_cast<double>(h.anchor.drawX), k.anchorDrawX, 1e-9);
    EXPECT_NEAR(static_cast<double>(h.anchor.drawY), k.anchorDrawY, 1e-9);
    EXPECT_NEAR(static_cast<double>(h.handle.drawX), k.handleDrawX, 1e-9);
    EXPECT_NEAR(static_cast<double>(h.handle.drawY), k.handleDrawY, 1e-9);
  }
}

// The entry grids' data row: pointed, unused and typed cells; what an
// empty cell shows.
TEST(EditorModel, EntryCellsOfTheGrids) {
  EditorChoice route = choice(false, Target::Route, Mode::Add);
  EditorChoice screen = route;
  screen.levelFromScreen = true;
  const EditorChoice terrain = choice(false, Target::Terrain, Mode::Add);
  const struct {
    EditorChoice c;
    bool objectGrid;
    int column;
    CellStyle style;
  } cells[] = {
      {route, false, 0, CellStyle::Pointed}, {route, false, 2, CellStyle::Pointed},
      {route, false, 3, CellStyle::Typed},   {route, false, 4, CellStyle::Typed},
      {screen, false, 4, CellStyle::Pointed}, {screen, false, 5, CellStyle::Pointed},
      {screen, false, 6, CellStyle::Typed},  {screen, true, 7, CellStyle::Pointed},
      {screen, true, 8, CellStyle::Pointed}, {screen, true, 4, CellStyle::Typed},
      {route, true, 7, CellStyle::Typed},    {terrain, false, 3, CellStyle::Unused},
      {terrain, false, 4, CellStyle::Typed}, {terrain, false, 6, CellStyle::Unused},
      {terrain, false, 8, CellStyle::Unused}, {terrain, true, 6, CellStyle::Typed},
  };
  for (const auto& k : cells)
    EXPECT_EQ(EntryCellStyle(k.c, k.objectGrid, k.column), k.style) << k.objectGrid << " column " << k.column;

  EXPECT_EQ(RouteCellDefault(6, "STUDNIA", "1.2"), "STUDNIA");
  EXPECT_EQ(RouteCellDefault(8, "STUDNIA", "1.2"), "1.2");
  EXPECT_EQ(RouteCellDefault(8, "", "1.2"), "");
  EXPECT_EQ(RouteCellDefault(7, "STUDNIA", "1.2"), "");

}

// The plan's description leader of a node at (100, 200), scale 1:500
// (f = 0.5): a typed length is OAz x 10 drawing units; without one the
// leader's text height, plus half the node's size over f for a chamber when
// the drawing is detailed; the world end is the node + length x f along OK4.
TEST(EditorSearch, PlanLeaderEndOfANode) {
  ViewTransform t;
  t.plan = true;
  t.scale = 0.5;
  const ProfileRecords r;
  const EditorChoice c = choice(true, Target::Route, Mode::Edit, Operation::Adjust);
  PointingContext ctx{c, r, t};
  ctx.leaderTextHeight = 6;
  auto node = [](bool typed, double ok4, const char* typ) {
    RouteNode n;
    n.x = 100, n.y = 200, n.hasOAz = typed, n.oaz = 1.2, n.ok4 = ok4, n.dn = 1.0, n.typ = typ;
    return n;
  };
  const struct {
    RouteNode n;
    int detail;
    double x, y;
  } cases[] = {
      // 12 units x 0.5 = 6 m along 0 degrees.
      {node(true, 0, "STUDNIA"), 2, 106, 200},
      // 6 units at 90 degrees: 3 m up.
      {node(false, 90, "PZ"), 2, 100, 203},
      // A chamber in a detailed drawing: 6 + 0.5 / 0.5 = 7 units, 3.5 m.
      {node(false, 90, "STUDNIA"), 2, 100, 203.5},
      // The same with the lowest detail: the text height alone.
      {node(false, 90, "STUDNIA"), 1, 100, 203},
      // At 180 degrees with a typed length.
      {node(true, 180, "KOMORA"), 0, 94, 200},
  };
  for (const auto& k : cases) {
    ctx.detailLevel = k.detail;
    const EditorPos e = PlanLeaderEnd(ctx, k.n);
    EXPECT_NEAR(e.x, k.x, 1e-9) << k.n.typ << " " << k.n.ok4;
    EXPECT_NEAR(e.y, k.y, 1e-9) << k.n.typ << " " << k.n.ok4;
  }
  // The node selected for Dostosowanie takes it as its handle.
  ProfileRecords one;
  one.nodes.push_back(node(true, 0, "STUDNIA"));
  const PointingContext pick{c, one, t};
  EditorPointState s;
  s.pointed = t.FromWorld(101, 201);
  FindNearestRoutePoint(pick, s);
  EXPECT_NEAR(s.reference.x, 100, 1e-9);
  EXPECT_NEAR(s.handle.x, 106, 1e-9);
  EXPECT_NEAR(s.handle.y, 200, 1e-9);
}

}  // namespace
}  // namespace views::editor
