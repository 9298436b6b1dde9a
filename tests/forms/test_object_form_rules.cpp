/*
 * Checks the rules of the objects form that need no open table: filter texts, captions, placement
 * columns, pasted coordinates, the record clipboard and the help overlay. Most of them are plain
 * functions from the form's state, such as the group, the view or the record's kind, to texts and
 * field numbers. ParsePastedPoint and DistanceFromReferenceNode form a chain in which a coordinate
 * of 0 stands for one that was not read. The clipboard is the one object with state, and its
 * answers change as its fields are filled.
 */
#include <gtest/gtest.h>

#include "database/number_text.h"
#include "forms/object_form_rules.h"

namespace forms {
namespace {

TEST(ObjectFormRules, FilterTextsAndLibraryCaptions) {
  // A record with an empty kind belongs to the utilities. The text must match the dataset's filter
  // syntax exactly, since it is handed to setFilter as it stands.
  EXPECT_EQ(ObjectFilterText(true, ObjectGroup::Utilities), "(N9 = 'uzbr') or (N9 = '') or (N9 = 'sk') or (N9 = 'ski')");
  EXPECT_EQ(ObjectFilterText(true, ObjectGroup::Fittings), "N9 = 'arm'");
  EXPECT_EQ(ObjectFilterText(true, ObjectGroup::Elements), "N9 = 'elem'");
  for (ObjectGroup g : {ObjectGroup::Utilities, ObjectGroup::Fittings, ObjectGroup::Elements})
    EXPECT_EQ(ObjectFilterText(false, g), "(N9 <> 'odwiert') and (N9 <> 'warstwa')");
  EXPECT_EQ(LibraryCaption(ObjectGroup::Utilities), "&Biblioteka uzbrojenia");
  EXPECT_EQ(LibraryCaption(ObjectGroup::Fittings), "&Biblioteka armatury");
  EXPECT_EQ(LibraryCaption(ObjectGroup::Elements), "&Biblioteka elementów");
}

TEST(ObjectFormRules, ColumnCaptionsFollowTheGroupOrTheRecordsKind) {
  const ObjectColumnCaptions utilities{"Rz. osi", "Rz. dna", "Wymiar", "[m]", "[mm,m]"};
  const ObjectColumnCaptions fittings{"Rz.g.", "Rz.d.", "Długość", "[m]", "[mm]"};
  const ObjectColumnCaptions elements{"Rzędna", "Dług.", "Wymiar", "[mm, m]", "[mm, ° ]"};
  const ObjectColumnCaptions blocks{"Rzędna", "Kąt", "Skala", "[ ° ]", "[X/Y]"};
  struct Case {
    bool filter;
    ObjectGroup group;
    const char* kind;
    // No value means that the captions on screen are to stay as they are, which is not the same as
    // empty captions.
    std::optional<ObjectColumnCaptions> captions;
  };
  // With the filter on, the group decides and the kind is ignored: "arm" under Utilities still
  // gets the utilities' captions. With it off, the kind decides, an empty kind counts as a
  // utility, and a crossing gives no captions.
  const Case cases[] = {
      {true, ObjectGroup::Utilities, "arm", utilities}, {true, ObjectGroup::Fittings, "uzbr", fittings},
      {true, ObjectGroup::Elements, "", elements},      {false, ObjectGroup::Utilities, "arm", fittings},
      {false, ObjectGroup::Fittings, "", utilities},    {false, ObjectGroup::Fittings, "uzbr", utilities},
      {false, ObjectGroup::Utilities, "elem", elements}, {false, ObjectGroup::Utilities, "bloki", blocks},
      {false, ObjectGroup::Utilities, "sk", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ColumnCaptionsFor(c.filter, c.group, c.kind), c.captions) << c.kind;
}

TEST(ObjectFormRules, PlacementColumnsOfTheDescriptionSheet) {
  // The profile view places a label by distance and X/Y offsets, the plan view by an angle and two
  // lengths. In the plan only the titles of the lengths depend on the group.
  const PlacementColumns profile = PlacementColumnsFor(DescriptionView::Profile, ObjectGroup::Elements);
  EXPECT_EQ(profile.fields, (std::array<int, 3>{objfield::OMb, objfield::RC3, objfield::RC4}));
  EXPECT_EQ(profile.titles, (std::array<std::string, 3>{"Odl.", "X", "Y"}));
  const PlacementColumns plan = PlacementColumnsFor(DescriptionView::Plan, ObjectGroup::Fittings);
  EXPECT_EQ(plan.fields, (std::array<int, 3>{objfield::ORN1, objfield::ORN3, objfield::ORN4}));
  EXPECT_EQ(plan.titles, (std::array<std::string, 3>{"Az.", "L1", "L2"}));
  EXPECT_EQ(PlacementColumnsFor(DescriptionView::Plan, ObjectGroup::Elements).titles,
            (std::array<std::string, 3>{"Az.", "R", "L"}));
}

TEST(ObjectFormRules, PastedCoordinates) {
  struct Case {
    const char* text;
    double x, y;
  };
  // Letters in either case and a decimal comma are accepted. Y is searched for after X, and
  // whatever cannot be read becomes 0, including a number with an exponent.
  const Case cases[] = {
      {"X = 5003.25 Y = 6004.5 Z = 101.3", 5003.25, 6004.5},
      {"x = 10,5  y = 20", 10.5, 20},
      {"Y = 6000 X = 5000", 5000, 0},  // Y before X: Y reads 0
      {"X = 1e-5 Y = 3", 0, 3},
      {"X = 12", 12, 0},
      {"5000 6000", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const PastedPoint p = ParsePastedPoint(c.text);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.text;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.text;
  }
  // The differences are 3 and 4, so the distance is 5.
  EXPECT_DOUBLE_EQ(*DistanceFromReferenceNode({5003, 6004}, 5000, 6000), 5.0);
  // A coordinate of 0 yields no distance at all; otherwise a text that was only half read would
  // give a huge but plausible-looking number.
  EXPECT_FALSE(DistanceFromReferenceNode({5003, 0}, 5000, 6000));
  EXPECT_FALSE(DistanceFromReferenceNode({0, 6004}, 5000, 6000));
}

TEST(ObjectFormRules, ClipboardOffersPasteForARecordThatSaysWhatItIs) {
  database::ScopedDecimalSeparator dot('.');
  ObjectRecordClipboard c;
  c.mb = 12.5;
  c.rc1 = "Dno";
  // A chainage and a level do not say what the object is, so they are not enough for pasting. The
  // designation alone, set next, is.
  EXPECT_FALSE(c.PasteEnabled());
  c.mat = "300";
  EXPECT_TRUE(c.PasteEnabled());
  c.stat = "Proj.";
  c.typ = "KAN.";
  c.rodz = "PCV";
  // The typed level "Dno" is left out of the hint, and the chainage is written with two decimals.
  EXPECT_EQ(c.HintText(), "Aktualna zawartość schowka: Mb = 12.50 Proj. KAN. PCV 300");
}

TEST(ObjectFormRules, HelpOverlay) {
  EXPECT_EQ(ObjectHelp(ObjectSheet::Object).title, "Wykaz obiektów");
  EXPECT_EQ(ObjectHelp(ObjectSheet::Object).texts[4], "Wymiar obiektu (0-10 [m], od 11 [mm])");
  EXPECT_EQ(ObjectHelp(ObjectSheet::Description).title, "Opis obiektów");
  EXPECT_EQ(ObjectHelp(ObjectSheet::Description).texts[4], "");
  // The numbers fit 21 per row plus 51: row 3 gives 63 + 51. Row 0 is treated like row 1, 21 + 51
  // = 72, and row 20 would land at 536, so it is held 20 above the height of 300.
  EXPECT_EQ(ObjectHelpTargetY(65, 3, 300), 65 + 63 + 51);
  EXPECT_EQ(ObjectHelpTargetY(65, 0, 300), 65 + 72);
  EXPECT_EQ(ObjectHelpTargetY(65, 20, 300), 280);
  EXPECT_EQ(ObjectSheetNumber(ObjectSheet::Object), 15);
  EXPECT_EQ(ObjectSheetNumber(ObjectSheet::Description), 16);
}

}  // namespace
}  // namespace forms
