// Objects tied to the route and recomputed by kind: placement between two
// nodes, at a node and beyond the last one; crossing utilities, elements and
// their clearance to the network pipe; objects following a changed route.
// Every expected value is worked by hand from the route below.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "computation/crossing_utilities.h"
#include "computation/element_objects.h"
#include "computation/object_keywords.h"
#include "computation/object_placement.h"
#include "computation/route_chainage_shift.h"
#include "computation/route_geometry_cursor.h"
#include "computation/terrain_object_following.h"
#include "database/number_text.h"
#include "database/tables_files.h"
#include "support/neighbour_services_recorder.h"
#include "support/user_view_topic.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::FieldValues;
using support::ProfileKey;

using support::num;
using support::txt;

// A sewer route S1 (0) - S2 (50) - S3 (100.004, key 10000) running along Y
// (azimuth 90). Terrain existing 100, 101, 102 and designed 100.5, 101.5,
// 102.5 at the nodes; invert 98.0, 97.5, 97.0; pipe DN300 (outer 0.33);
// the project's K1 1.2. Levels are stored at the invert.
class ObjectPlacement : public support::UserViewTopic {
 protected:
  ObjectPlacement() {
    topic.addProject(1, {{"N8", num(0)}, {"N13", num(0)}, {"N23", num(1.2)}});
    topic.addProfile(key);
    struct Node {
      const char* name;
      double mb, odl, rti, rtp, start, invert;
      const char* opkt;
    };
    const Node nodes[] = {{"S1", 0, 0, 100, 100.5, 0, 98.0, ""},
                          {"S2", 50, 50, 101, 101.5, 98.0, 97.5, "S1"},
                          {"S3", 100.004, 50.004, 102, 102.5, 97.5, 97.0, "S2"}};
    double y0 = 0;
    for (const Node& n : nodes) {
      topic.addRoutePoint(key, "PZ", n.mb,
                          {{"N11", txt(n.name)}, {"N12", num(n.odl)}, {"N14", num(90)}, {"N15", num(0)},
                           {"N16", num(n.mb)}, {"N50", num(0)}, {"N51", num(y0)}, {"N46", txt(n.opkt)},
                           {"N17", num(n.rti)}, {"N18", num(n.rtp)}, {"N20", num(n.start)},
                           {"N22", num(n.invert)}, {"N21", num(n.mb > 0 ? 0.01 : 0)}, {"N103", num(0.3)},
                           {"N99", num(0.33)}});
      y0 = n.mb;
    }
  }

  void addObject(int nr, const char* id, double mb, FieldValues more = {}) {
    more.push_back({"N10", num(nr)});
    topic.addObject(key, id, mb, more);
  }

  void open() {
    openUserView();
    ASSERT_TRUE(profile.findKey({Value::integer(1), Value::integer(1), Value::integer(0), Value::integer(0)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
    config.textStyleTable[27].height = 2.5;
    PrepareDescriptionLabels(vocabulary, dp->CfgTxtPom, dp->ProjektyPom, config.optionFlags);
  }

  ObjectComputationContext context() { return {*dp, vocabulary, config, results}; }
  int terrainCount() { return dp->TerenSpr.recordCount(); }

  db::Dataset& object(int nr) {
    dp->ObiektyPom.refresh();
    dp->SeekWorkObjectByNr(nr);
    EXPECT_EQ(dp->ObiektyPom.field("N10").asInteger(), nr);
    return dp->ObiektyPom;
  }
  void locate(int nr, char mark = ' ') { LocateObjectOnRoute(context(), terrainCount(), object(nr), mark); }
  void update(int nr) {
    object(nr);
    UpdateObjectRecord(context(), terrainCount());
  }
  double at(int nr, const char* field) { return object(nr).field(field).asFloat(); }
  std::string textAt(int nr, const char* field) { return object(nr).field(field).asString(); }

  database::ScopedDecimalSeparator separator{'.'};
  const ProfileKey key{1, 1, 0, 0};
  DescriptionVocabulary vocabulary;
  database::DrawingConfig config;
  ProfileComputationState results;
};

// --- placement ---------------------------------------------------------------

struct PlacementCase {
  const char* what;
  double mb;
  const char* pkt;
  std::int64_t key;
  double odl, y, slope, invert, rti, rtp;
};

TEST_F(ObjectPlacement, ARecordIsMeasuredFromTheRoutePointItBelongsTo) {
  const PlacementCase cases[] = {
      // Between S1 and S2: from the segment start, invert and terrain
      // interpolated over the segment.
      {"between nodes", 20, "S1", 0, 20, 20, 0.01, 97.8, 100.4, 100.9},
      // At S2 exactly: the start of the next segment, distance 0.
      {"at a node", 50, "S2", 5000, 0, 50, 0.01, 97.5, 101.0, 101.5},
      // Beyond the last node: from S3, slope 0, its own invert.
      {"beyond the route", 110, "S3", 10000, 10, 110.004, 0, 97.0, 102.0, 102.5},
  };
  int nr = 1;
  for (const PlacementCase& c : cases) addObject(nr++, "elem", c.mb);
  open();
  nr = 1;
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    locate(nr);
    db::Dataset& o = object(nr++);
    EXPECT_EQ(o.field("N11").asString(), c.pkt);
    EXPECT_EQ(o.field("N6").asInteger(), c.key);
    EXPECT_EQ(o.field("N7").asInteger(), c.key);
    EXPECT_NEAR(o.field("N12").asFloat(), c.odl, 1e-9);
    EXPECT_NEAR(o.field("N16").asFloat(), c.y, 1e-6);
    EXPECT_NEAR(o.field("N15").asFloat(), 0.0, 1e-6);
    EXPECT_NEAR(o.field("N21").asFloat(), c.slope, 1e-12);
    EXPECT_NEAR(o.field("N22").asFloat(), c.invert, 1e-9);
    EXPECT_NEAR(o.field("N17").asFloat(), c.rti, 1e-9);
    EXPECT_NEAR(o.field("N18").asFloat(), c.rtp, 1e-9);
    EXPECT_NEAR(o.field("N20").asFloat(), 0.3, 1e-12);
    EXPECT_NEAR(o.field("N23").asFloat(), 1.2, 1e-12);
    EXPECT_NEAR(o.field("N26").asFloat(), 0.33, 1e-12);
  }
}

TEST_F(ObjectPlacement, ARoadTakesItsLevelsAtTheMiddleOfItsStripButKeepsItsPlace) {
  addObject(1, "uzbr", 20, {{"N44", txt("droga")}, {"N34", txt("6")}, {"N32", txt("droga")}});
  addObject(2, "uzbr", 20, {{"N44", txt("droga")}, {"N32", txt("droga")}});
  addObject(3, "uzbr", 20, {{"N44", txt("teren")}, {"N34", txt("6")}, {"N32", txt("tory")}});
  open();
  for (int nr : {1, 2, 3}) locate(nr);
  // 6 m wide: levels at 23.
  EXPECT_NEAR(at(1, "N18"), 100.96, 1e-9);
  EXPECT_NEAR(at(1, "N22"), 97.77, 1e-9);
  EXPECT_NEAR(at(1, "N12"), 20.0, 1e-9);
  EXPECT_NEAR(at(1, "N16"), 20.0, 1e-6);
  // No width: a road counts 5 m, so 22.5.
  EXPECT_NEAR(at(2, "N18"), 100.95, 1e-9);
  // A track is levelled at its own chainage.
  EXPECT_NEAR(at(3, "N18"), 100.9, 1e-9);
}

TEST_F(ObjectPlacement, ABlankMarkKeepsTheMarkAnotherReplacesIt) {
  addObject(1, "elem", 20, {{"N11", txt("~S9")}});
  addObject(2, "elem", 20, {{"N11", txt("~S9")}});
  addObject(3, "elem", 20, {{"N11", txt("S9")}});
  open();
  locate(1, ' ');
  locate(2, '?');
  locate(3, ' ');
  EXPECT_EQ(textAt(1, "N11"), "~S1");
  EXPECT_EQ(textAt(2, "N11"), "?S1");
  EXPECT_EQ(textAt(3, "N11"), "S1");
}

// An object placed by point reference and distance counts from the point's
// key (whole centimetres), a borehole from the point's chainage; a name that
// is no point of the route cancels the edit after the message.
TEST_F(ObjectPlacement, APointReferenceAndDistanceGiveTheChainage) {
  addObject(1, "", 0);
  addObject(2, "odwiert", 0);
  addObject(3, "", 0);
  open();
  db::Dataset table(topic.session(), topic.folder(), std::string(database::files::Objects));
  table.open();
  auto edit = [&](int nr, const char* pkt, double odl) {
    ASSERT_TRUE(table.locate("N10", {Value::integer(nr)}));
    table.edit();
    table.field("N11").setAsString(pkt);
    table.field("N12").setAsFloat(odl);
  };
  edit(1, "S3", 5);
  EXPECT_TRUE(PlaceObjectRecord(*dp, table, 12, ObjectRange::Fittings));
  EXPECT_NEAR(table.field("N8").asFloat(), 105.0, 1e-9);
  EXPECT_EQ(table.field("N9").asString(), "arm");
  EXPECT_EQ(table.field("N6").asInteger(), 10000);
  EXPECT_EQ(table.field("N11").asString(), "S3");

  edit(2, "S3", 5);
  EXPECT_TRUE(PlaceBorehole(*dp, table, 12));
  EXPECT_NEAR(table.field("N8").asFloat(), 105.004, 1e-9);
  EXPECT_EQ(table.field("N9").asString(), "odwiert");

  edit(3, "X7", 5);
  EXPECT_FALSE(PlaceObjectRecord(*dp, table, 12, ObjectRange::Utilities));
  EXPECT_FALSE(table.isEditing());
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line2, "Podany punkt nie jest określony w trasie.");
}

// --- clearance -----------------------------------------------------------------

struct ClearanceCase {
  const char* what;
  const char* id;
  const char* type;
  const char* kind;
  bool rc2Entered;
  double axis, bottom, height;
  bool axisLevels;
  double depth, clearance;
};

// The pipe at the object: invert L 97.8, D 0.3, outer 0.33 (wall 0.015),
// designed terrain 100.9; its axis G is 97.95 with invert levels, 97.8 with
// axis levels.
TEST_F(ObjectPlacement, ClearanceIsMeasuredAboveOrBelowThePipe) {
  const ClearanceCase cases[] = {
      {"gas main above the pipe", "uzbr", "GAZ.", "", false, 99.0, 98.95, 0.1, false, -1.9, 98.95 - 98.115},
      {"gas main below the pipe", "uzbr", "GAZ.", "", false, 97.0, 96.9, 0.2, false, -3.9, 97.785 - 97.1},
      {"exactly at the pipe axis counts as below", "uzbr", "GAZ.", "", false, 97.95, 97.9, 0.1, false, -2.95,
       97.785 - 98.0},
      {"sewer: depth to its bottom", "uzbr", "KAN.", "SAN.", false, 99.0, 98.9, 0.2, false, -2.0,
       98.9 - 98.115},
      {"round duct bank: depth to its axis", "uzbr", "OBUDOWA", "OKR.", false, 99.0, 98.9, 0.2, false, -1.9,
       98.9 - 98.115},
      {"other network's manhole with a bottom entry", "sk", "", "", true, 99.0, 98.5, 0.2, false, -2.4,
       98.5 - 98.115},
      {"other network's manhole without one", "ski", "", "", false, 99.0, 98.5, 0.2, false, -1.9, 98.5 - 98.115},
      {"fitting: bottom to the invert", "arm", "ZASUWA", "", false, 100.9, 97.6, 0, false, 0.0, 97.6 - 97.8},
      {"element: axis to the pipe axis", "elem", "RURA", "", false, 98.5, 98.3, 0.4, false, -2.4, 98.5 - 97.95},
      {"axis levels: above", "uzbr", "GAZ.", "", false, 99.0, 98.95, 0.1, true, -1.9, 98.95 - (97.8 + 0.15 + 0.015)},
  };
  for (const ClearanceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectClearanceInputs in;
    in.id = c.id;
    in.type = c.type;
    in.kind = c.kind;
    in.rc2Entered = c.rc2Entered;
    in.axis = c.axis;
    in.bottom = c.bottom;
    in.height = c.height;
    in.terrain = 100.9;
    in.pipeSize = 0.3;
    in.pipeLevel = 97.8;
    in.outerSize = 0.33;
    in.placement = PlacementFactorsFor(c.axisLevels);
    const ObjectClearance r = ComputeObjectClearance(in);
    EXPECT_NEAR(r.depth, c.depth, 1e-9);
    EXPECT_NEAR(r.clearance, c.clearance, 1e-9);
  }
}

// --- crossing utilities -----------------------------------------------------------

TEST(UtilityKeywords, ShortEntriesAreRecognisedByTheirLetters) {
  const std::pair<const char*, const char*> types[] = {
      {"kan", "KAN."},        {"Wod", "WOD."},         {"s.c.", "S.CIEPLNA"}, {"gazociąg", "GAZ."},
      {"Droga", "DROGA"},     {"Włączenie", "WLACZENIE"}, {"przyłącze", "PRZYLACZE"}, {"Rów", "ROW"},
      {"rów melior.", "rów melior."}, {"plik", "PLIK"}, {"mur", "mur"},
  };
  for (const auto& [typed, keyword] : types) EXPECT_EQ(NormalizeUtilityKeyword(typed), keyword) << typed;
  EXPECT_EQ(NormalizeUtilityKind("KAN.", "sanitarna"), "SAN.");
  EXPECT_EQ(NormalizeUtilityKind("KAN.", "og"), "OG.");
  EXPECT_EQ(NormalizeUtilityKind("KAN.", "ogólnospławna"), "OG.");
  EXPECT_EQ(NormalizeUtilityKind("KAN.", "inna"), "inna");
  EXPECT_EQ(NormalizeUtilityKind("WLACZENIE", "przykanalik"), "PRZYK.");
  EXPECT_EQ(NormalizeUtilityKind("WLACZENIE", "przyłącze"), "PRZYŁ.");
  EXPECT_EQ(NormalizeUtilityKind("ROW", "trójkątny"), "TROJKATNY");
  EXPECT_EQ(NormalizeUtilityKind("GAZ.", "sn"), "SN");
  EXPECT_EQ(UtilityClassBit("KABEL"), 16);
  EXPECT_EQ(UtilityClassBit("TRAWKA"), 32);
  EXPECT_EQ(UtilityClassBit("mur"), 0);
  EXPECT_EQ(NumberAfterPrefix("DN150"), 150);
  EXPECT_EQ(NumberAfterPrefix("150"), 0);
  EXPECT_EQ(NumberAfterPrefix(""), 0);
}

struct CrossingCase {
  const char* what;
  FieldValues fields;
  std::int32_t row20, row28;
  const char *typ, *rodz, *stat, *oid;
  double dn, dw, rc1, rc2, rc3;
  const char* line1;
  double depth, clearance;
};

// Each crossing at chainage 20 (existing terrain 100.4, designed 100.9, pipe
// invert 97.8, axis 97.95, crown with the wall 98.115); a road's pipe levels
// are taken at its middle.
TEST_F(ObjectPlacement, CrossingUtilitiesGetTheirKindsLevelsAndDescriptions) {
  const CrossingCase cases[] = {
      // Sanitary sewer DN300 with no levels: bottom 1.1 below the designed
      // terrain; the marker keeps the level out of the text.
      {"sewer without levels",
       {{"N32", txt("kan")}, {"N33", txt("sanitarna")}, {"N34", txt("300")}, {"N31", txt("Proj.")}},
       0, 0, "KAN.", "SAN.", "1", "uzbr", 0.3, 0.3, 99.95, 99.8, 100.1, "Proj. kan sanitarna ¤300",
       99.8 - 100.9, 99.8 - 98.115},
      // The same with a bottom 2 m below the terrain: its level is printed.
      {"sewer with a bottom depth",
       {{"N32", txt("kan")}, {"N33", txt("sanitarna")}, {"N34", txt("300")}, {"N31", txt("Proj.")},
        {"N28", txt("-2")}},
       0, 0, "KAN.", "SAN.", "1", "uzbr", 0.3, 0.3, 99.05, 98.9, 99.2,
       "Proj. kan sanitarna ¤300, Rz.d.=98.90", -2.0, 98.9 - 98.115},
      // With the sewer class in "Odnośnik z rzędną" the level goes to the
      // callout; with it in "Wielkie litery" the words are capitals.
      {"sewer with its level in the callout and capitals",
       {{"N32", txt("kan")}, {"N33", txt("sanitarna")}, {"N34", txt("300")}, {"N31", txt("Proj.")},
        {"N28", txt("-2")}},
       1, 1, "KAN.", "SAN.", "1", "uzbr", 0.3, 0.3, 99.05, 98.9, 99.2, "PROJ. KAN SANITARNA ¤300", -2.0,
       98.9 - 98.115},
      // An existing gas main at an absolute axis level, 32 mm by default.
      {"existing gas main at a level", {{"N32", txt("GAZ")}, {"N31", txt("Istn.")}, {"N27", txt("99")}}, 0, 0,
       "GAZ.", "", "8", "uzbr", 0.032, 0.032, 99.0, 98.984, 99.016, "Istn. gaz, Rz.o.=99.00", 99.0 - 100.9,
       98.984 - 98.115},
      // A side letter in front of the level: read, but not printed.
      {"level with a side letter", {{"N32", txt("GAZ")}, {"N31", txt("Istn.")}, {"N27", txt("L99")}}, 0, 0,
       "GAZ.", "", "8", "uzbr", 0.032, 0.032, 99.0, 98.984, 99.016, "Istn. gaz", 99.0 - 100.9, 98.984 - 98.115},
      // A water main given by no level lies 1.5 m under the existing terrain.
      {"existing water main", {{"N32", txt("wodociąg")}, {"N34", txt("110")}, {"N31", txt("Istn.")}}, 0, 0,
       "WOD.", "", "2", "uzbr", 0.11, 0.11, 98.9, 98.845, 98.955, "Istn. wodociąg ¤110", 98.9 - 100.9,
       98.845 - 98.115},
      // A road 6 m wide: terrain at its middle (23), sides 4.5 m either way.
      {"road 6 m wide", {{"N32", txt("droga")}, {"N34", txt("6")}}, 0, 0, "DROGA", "", "32", "droga", 6.0, 0.0,
       100.96, 100.87, 101.05, "droga szer.=6.0m", 100.96 - 100.96, 100.87 - (97.77 + 0.315)},
      // A type no rule knows: kept, class 0, 50 mm.
      {"unknown type", {{"N32", txt("mur")}}, 0, 0, "mur", "", "0", "uzbr", 0.05, 0.05, 100.9, 100.875, 100.925,
       "mur", 0.0, 100.875 - 98.115},
  };
  int nr = 1;
  for (const CrossingCase& c : cases) addObject(nr++, "uzbr", 20, c.fields);
  open();
  nr = 1;
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.what);
    config.optionFlags[20] = c.row20;
    config.optionFlags[28] = c.row28;
    const int n = nr++;
    locate(n);
    update(n);
    // The road's levels follow its middle once the kind is known.
    locate(n);
    update(n);
    db::Dataset& o = object(n);
    EXPECT_EQ(o.field("N83").asString(), c.typ);
    EXPECT_EQ(o.field("N84").asString(), c.rodz);
    EXPECT_EQ(o.field("N82").asString(), c.stat);
    EXPECT_EQ(o.field("N44").asString(), c.oid);
    EXPECT_NEAR(o.field("N85").asFloat(), c.dn, 1e-9);
    EXPECT_NEAR(o.field("N86").asFloat(), c.dw, 1e-9);
    EXPECT_NEAR(o.field("N78").asFloat(), c.rc1, 1e-9);
    EXPECT_NEAR(o.field("N79").asFloat(), c.rc2, 1e-9);
    EXPECT_NEAR(o.field("N80").asFloat(), c.rc3, 1e-9);
    EXPECT_EQ(o.field("N88").asString(), c.line1);
    EXPECT_EQ(o.field("N90").asString(), c.line1);
    EXPECT_EQ(o.field("N89").asString(), "");
    EXPECT_NEAR(o.field("N76").asFloat(), -0.05, 1e-12);
    EXPECT_NEAR(o.field("N77").asFloat(), 0.05, 1e-12);
    EXPECT_NEAR(o.field("N19").asFloat(), c.depth, 1e-9);
    EXPECT_NEAR(o.field("N25").asFloat(), c.clearance, 1e-9);
  }
}

// Entering both levels of a duct bank: its height follows from the two.
TEST_F(ObjectPlacement, TwoLevelsOfADuctBankGiveItsHeight) {
  addObject(1, "uzbr", 20, {{"N32", txt("obudowa")}, {"N33", txt("prost")}, {"N34", txt("800")},
                            {"N27", txt("99.5")}, {"N28", txt("99.1")}});
  open();
  locate(1);
  update(1);
  EXPECT_EQ(textAt(1, "N84"), "PROST.");
  // Tag "Rd": the bottom entry is the reference, height 2 x 0.4.
  EXPECT_NEAR(at(1, "N86"), 0.8, 1e-9);
  EXPECT_NEAR(at(1, "N79"), 99.1, 1e-9);
  EXPECT_NEAR(at(1, "N78"), 99.5, 1e-9);
  EXPECT_NEAR(at(1, "N80"), 99.9, 1e-9);
  EXPECT_EQ(textAt(1, "N88"), "obudowa prost szer.=0.8m, wys.=0.8m, Rz.d.=99.10");
}

// --- elements ----------------------------------------------------------------------

TEST(ElementKeywords, TypesAreRecognisedByCharacterPositions) {
  const std::pair<const char*, const char*> types[] = {
      {"rura", "RURA"},   {"sączek", "SACZEK"}, {"SaCzEk", "SACZEK"}, {"podsypka", "PODSYPKA"},
      {"tłuczeń", "TLUCZEN"}, {"fund.", "FUNDAMENT"}, {"tekst", "TEKST"}, {"wymiar", "WYMIAR"},
      {"plik", "PLIK"},   {"pal", "pal"},
  };
  for (const auto& [typed, keyword] : types) EXPECT_EQ(NormalizeElementKeyword(typed), keyword) << typed;
  EXPECT_EQ(NormalizePipeKind("stalowa"), "RURA-S");
  EXPECT_EQ(NormalizePipeKind("arot"), "AROT");
  EXPECT_EQ(NormalizePipeKind("PE"), "RURA");
}

struct ElementCase {
  const char* what;
  FieldValues fields;
  const char *typ, *rodz;
  double dn, dw, length, axis, bottom, top;
  const char *line1, *line2;
  double dx, dy;
};

// Elements at chainage 20: pipe axis 97.95, outer crown 98.115, outer bottom
// 97.785 (invert levels, DN300 with an outer size of 0.33).
TEST_F(ObjectPlacement, ElementsGetTheirSizesLevelsAndDescriptions) {
  const ElementCase cases[] = {
      {"protective pipe on the pipe axis", {{"N32", txt("rura")}, {"N34", txt("200")}}, "RURA", "RURA", 0.2, 0.2,
       3.0, 97.95, 97.85, 98.05, "rura", "%%c200, L=3.0m", 1.0, 1.0},
      {"pipe on the bottom", {{"N32", txt("rura")}, {"N34", txt("300")}, {"N27", txt("dno")}}, "RURA", "RURA", 0.3,
       0.3, 3.0, 97.935, 97.785, 98.085, "rura", "%%c300, L=3.0m", 1.0, 1.0},
      {"pipe on the axis", {{"N32", txt("rura")}, {"N34", txt("300")}, {"N27", txt("oś")}}, "RURA", "RURA", 0.3,
       0.3, 3.0, 97.95, 97.8, 98.1, "rura", "%%c300, L=3.0m", 1.0, 1.0},
      {"foundation under the pipe", {{"N32", txt("fundament")}, {"N34", txt("500")}}, "FUNDAMENT", "", 0.5, 0.5,
       3.0, 97.785, 97.535, 98.035, "fundament", "h=500mm, L=3.0m", 1.0, 1.0},
      {"drawing file with no entries", {{"N32", txt("plik")}, {"N33", txt("znak")}}, "PLIK", "znak", 1.0, 1.0, 3.0,
       97.95, 97.45, 98.45, "", "", 1.0, 1.0},
      {"dimension text height from its entry", {{"N32", txt("wymiar")}, {"N33", txt("POZIOMY")}, {"N34", txt("200")}},
       "WYMIAR", "POZIOMY", 200, 0, 0, 97.95, 97.95, 97.95, "opis indywidualny", "poziomy", 0.0, 1.0},
      {"dimension text height from its style", {{"N32", txt("wymiar")}, {"N33", txt("PIONOWY")}}, "WYMIAR",
       "PIONOWY", 2.5, 0, 0, 97.95, 97.95, 97.95, "opis indywidualny", "pionowy", 1.0, 0.0},
      {"no descriptions", {{"N32", txt("rura")}, {"N34", txt("200")}, {"N37", txt("-")}, {"N38", txt("-")}}, "RURA",
       "RURA", 0.2, 0.2, 3.0, 97.95, 97.85, 98.05, "", "", 1.0, 1.0},
  };
  int nr = 1;
  for (const ElementCase& c : cases) addObject(nr++, "elem", 20, c.fields);
  open();
  nr = 1;
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = nr++;
    locate(n);
    update(n);
    db::Dataset& o = object(n);
    EXPECT_EQ(o.field("N83").asString(), c.typ);
    EXPECT_EQ(o.field("N84").asString(), c.rodz);
    EXPECT_NEAR(o.field("N85").asFloat(), c.dn, 1e-9);
    EXPECT_NEAR(o.field("N86").asFloat(), c.dw, 1e-9);
    EXPECT_NEAR(o.field("N81").asFloat(), c.length, 1e-9);
    EXPECT_NEAR(o.field("N78").asFloat(), c.axis, 1e-9);
    EXPECT_NEAR(o.field("N79").asFloat(), c.bottom, 1e-9);
    EXPECT_NEAR(o.field("N80").asFloat(), c.top, 1e-9);
    for (const char* f : {"N88", "N90", "N92"}) EXPECT_EQ(o.field(f).asString(), c.line1) << f;
    for (const char* f : {"N89", "N91", "N93"}) EXPECT_EQ(o.field(f).asString(), c.line2) << f;
    EXPECT_NEAR(o.field("N76").asFloat(), c.dx, 1e-12);
    EXPECT_NEAR(o.field("N77").asFloat(), c.dy, 1e-12);
    // Element: depth and clearance from its axis.
    EXPECT_NEAR(o.field("N19").asFloat(), c.axis - 100.9, 1e-9);
    EXPECT_NEAR(o.field("N25").asFloat(), c.axis - 97.95, 1e-9);
  }
}

// A configured description text replaces line 1 and shortens line 2; an
// individual line 1 cancels it again.
TEST_F(ObjectPlacement, AConfiguredElementTextIsCancelledByAnIndividualEntry) {
  topic.addDescriptionRow(1, 4, "RURA", {{"N39", txt("rura osłonowa")}});
  addObject(1, "elem", 20, {{"N32", txt("rura")}, {"N34", txt("200")}});
  addObject(2, "elem", 20, {{"N32", txt("rura")}, {"N34", txt("200")}, {"N37", txt("moja rura")}});
  open();
  for (int nr : {1, 2}) {
    locate(nr);
    update(nr);
  }
  EXPECT_EQ(textAt(1, "N88"), "rura osłonowa");
  EXPECT_EQ(textAt(1, "N89"), "L=3.0m");
  EXPECT_EQ(at(1, "N45"), 8);
  EXPECT_EQ(textAt(2, "N88"), "moja rura");
  EXPECT_EQ(textAt(2, "N89"), "%%c200, L=3.0m");
}

// The coupled element of a crossing: an "arot" pipe takes the main axis
// and twice its size; clearing its type clears what it computed.
TEST_F(ObjectPlacement, ACoupledElementFollowsItsObjectAndIsClearedWithItsType) {
  addObject(1, "uzbr", 20,
            {{"N32", txt("gaz")}, {"N34", txt("100")}, {"N27", txt("99")}, {"N67", txt("rura")}, {"N68", txt("arot")}});
  open();
  locate(1);
  update(1);
  EXPECT_EQ(textAt(1, "N101"), "RURA");
  EXPECT_EQ(textAt(1, "N102"), "AROT");
  EXPECT_NEAR(at(1, "N103"), 0.2, 1e-9);
  EXPECT_NEAR(at(1, "N96"), 99.0, 1e-9);
  EXPECT_NEAR(at(1, "N97"), 98.9, 1e-9);
  EXPECT_NEAR(at(1, "N99"), 2.0, 1e-9);
  EXPECT_EQ(textAt(1, "N107"), "%%c200, L=2.0m");
  // Coupled element of a crossing: horizontal, one unit up.
  EXPECT_NEAR(at(1, "N94"), 1.0, 1e-12);
  EXPECT_NEAR(at(1, "N95"), 1.0, 1e-12);

  db::Dataset& o = object(1);
  o.edit();
  o.field("N67").setAsString("");
  o.post();
  update(1);
  EXPECT_EQ(textAt(1, "N101"), "");
  EXPECT_EQ(textAt(1, "N102"), "");
  EXPECT_EQ(textAt(1, "N68"), "");
  EXPECT_EQ(at(1, "N96"), 0.0);
  EXPECT_EQ(textAt(1, "N107"), "");
}

// --- objects following the route ------------------------------------------------

class ObjectsFollowingTheRoute : public ObjectPlacement {
 protected:
  void SetUp() override {
    addObject(1, "uzbr", 75, {{"N32", txt("gaz")}, {"N34", txt("100")}, {"N27", txt("99")}});
    addObject(2, "uzbr", 20, {{"N32", txt("gaz")}, {"N34", txt("100")}, {"N27", txt("99")}});
    open();
    relocation = std::make_unique<RouteTerrainObjectRelocation>(*dp, state, ui, forms, context());
    // Placed and computed as the objects form leaves them.
    for (int nr : {1, 2}) {
      locate(nr);
      update(nr);
    }
  }
  ChainageShiftContext shift() { return {*dp, state, window, ui, forms, [] {}, relocation.get(), {}}; }

  database::RouteUpdateState state;
  support::NeighbourServicesRecorder forms;
  std::unique_ptr<RouteTerrainObjectRelocation> relocation;
};

// S2 50 -> 52 m: the gas main between S2 and S3 keeps its distance from S2
// when the engineer says so, and its pipe levels are taken again there.
TEST_F(ObjectsFollowingTheRoute, AnObjectFollowsItsNodeWhenTheRouteIsLengthened) {
  ui.answerNext(database::DialogAnswer::Yes);
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S2")}));
  database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
  state.LastNodePZ = 10000;
  dp->TrasaPom.edit();
  dp->TrasaPom.field("N12").setAsFloat(52);
  dp->TrasaPom.post();
  ShiftRouteAfterNodeMove(shift());

  EXPECT_NEAR(at(1, "N8"), 77.0, 1e-9);
  EXPECT_EQ(textAt(1, "N11"), "S2");
  EXPECT_NEAR(at(1, "N12"), 25.0, 1e-9);
  // S3 now at 102.004: invert 97.5 -> 97.0 over 50.004 m, 25 m along.
  const double invert = 97.5 - 0.5 * 25.0 / 50.004;
  EXPECT_NEAR(at(1, "N22"), invert, 1e-9);
  EXPECT_NEAR(at(1, "N25"), (99.0 - 0.05) - (invert + 0.3 + 0.015), 1e-9);
  // The one before S2 stays.
  EXPECT_NEAR(at(2, "N8"), 20.0, 1e-9);
}

// S2 deleted, the joined segment S1 - S3 90 m long: the objects of the old
// two segments are placed proportionally (factor 0.9) and marked.
TEST_F(ObjectsFollowingTheRoute, ObjectsAreStretchedOverTheJoinedSegmentWhenANodeIsDeleted) {
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S2")}));
  dp->TrasaPom.deleteRecord();
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S3")}));
  dp->TrasaPom.edit();
  dp->TrasaPom.field("N12").setAsFloat(90);
  dp->TrasaPom.field("N46").setAsString("S1");
  dp->TrasaPom.field("N20").setAsFloat(98.0);
  dp->TrasaPom.post();
  UpdateObjectPositions(shift(), 1, 10000, 10000, 0, 0);

  EXPECT_NEAR(at(1, "N8"), 75 * 90 / 100.004, 1e-9);
  EXPECT_EQ(textAt(1, "N11"), "~S1");
  EXPECT_NEAR(at(2, "N8"), 20 * 90 / 100.004, 1e-9);
  EXPECT_EQ(textAt(2, "N11"), "~S1");
  EXPECT_EQ(relocation->StretchedObjectCount, 2);
  // Levels taken again over the joined segment: 98.0 -> 97.0 over 90 m.
  EXPECT_NEAR(at(1, "N22"), 98.0 - at(1, "N8") / 90.0, 1e-9);
}

// S1 (0), S2 (50) and S3 (100.004) lie on one straight line along Y, with a
// terrain point and a gas main on each side of S2. Deleting S2 joins the two
// segments into one of the same length: no chainage changes, and every item
// of the joined segment is measured again from S1.
class NodeDeletedOnAStraightLine : public ObjectPlacement {
 protected:
  void SetUp() override {
    addObject(1, "uzbr", 75, {{"N32", txt("gaz")}, {"N34", txt("100")}, {"N27", txt("99")}});
    addObject(2, "uzbr", 20, {{"N32", txt("gaz")}, {"N34", txt("100")}, {"N27", txt("99")}});
    topic.addRoutePoint(key, "punkt", 75, {{"N11", txt("t2")}, {"N12", num(25)}});
    topic.addRoutePoint(key, "punkt", 20, {{"N11", txt("t1")}, {"N12", num(20)}});
    open();
    relocation = std::make_unique<RouteTerrainObjectRelocation>(*dp, state, ui, forms, context());
    relocation->RelocateTerrainAndObjects();
    for (int nr : {1, 2}) update(nr);
  }
  db::Dataset& terrainPoint(const char* name) {
    dp->TerenPom.refresh();
    EXPECT_TRUE(dp->TerenPom.locate("N11", {Value::text(name)})) << name;
    return dp->TerenPom;
  }
  // What the route table's after-delete event does once S2 is gone: S3's
  // segment geometry from the coordinates, then the chainage shift.
  void deleteS2() {
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S2")}));
    dp->TrasaPom.deleteRecord();
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S3")}));
    // The chainage rebuild hands S3 the start of its joined segment: S1.
    dp->TrasaPom.edit();
    dp->TrasaPom.field("N46").setAsString("S1");
    dp->TrasaPom.field("N50").setAsFloat(0);
    dp->TrasaPom.field("N51").setAsFloat(0);
    dp->TrasaPom.post();
    ComputeSegmentGeometry(dp->TrasaPom);
    ASSERT_NEAR(dp->TrasaPom.field("N12").asFloat(), 100.004, 1e-9);
    ChainageShiftContext c{*dp, state, window, ui, forms, [] {}, relocation.get(),
                           [this] { relocation->RelocateTerrainAndObjects(); }};
    UpdateObjectPositions(c, 1, 10000, 10000, 0, 0);
  }

  database::RouteUpdateState state;
  support::NeighbourServicesRecorder forms;
  std::unique_ptr<RouteTerrainObjectRelocation> relocation;
};

TEST_F(NodeDeletedOnAStraightLine, TheJoinedSegmentsItemsAreMeasuredFromTheNodeBefore) {
  // Before: the items beyond S2 are measured from S2.
  EXPECT_EQ(terrainPoint("t2").field("N7").asInteger(), 5000);
  EXPECT_NEAR(terrainPoint("t2").field("N12").asFloat(), 25.0, 1e-9);
  EXPECT_EQ(textAt(1, "N11"), "S2");
  deleteS2();
  // The chainages stay; the distances are taken from S1.
  struct Point {
    const char* name;
    double mb;
  };
  for (const Point& t : {Point{"t2", 75}, Point{"t1", 20}}) {
    SCOPED_TRACE(t.name);
    db::Dataset& p = terrainPoint(t.name);
    EXPECT_NEAR(p.field("N8").asFloat(), t.mb, 1e-9);
    EXPECT_EQ(p.field("N7").asInteger(), 0);
    EXPECT_NEAR(p.field("N12").asFloat(), t.mb, 1e-9);
  }
  struct Item {
    int nr;
    double mb;
  };
  for (const Item& o : {Item{1, 75}, Item{2, 20}}) {
    SCOPED_TRACE(o.nr);
    EXPECT_NEAR(at(o.nr, "N8"), o.mb, 1e-9);
    EXPECT_EQ(textAt(o.nr, "N11"), "S1");
    EXPECT_EQ(object(o.nr).field("N7").asInteger(), 0);
    EXPECT_NEAR(at(o.nr, "N12"), o.mb, 1e-9);
  }
  // Placed at their own chainage, nothing is stretched or to be corrected.
  EXPECT_EQ(relocation->StretchedTerrainCount, 0);
  EXPECT_EQ(relocation->StretchedObjectCount, 0);
}

}  // namespace
}  // namespace computation
