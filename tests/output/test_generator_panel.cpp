// The generator panel's rules: the controls each format enables, the plan's
// scale caption, the explicit profile list and the typed script values.

#include <gtest/gtest.h>

#include "database/number_text.h"
#include "output/generator_panel.h"

using namespace output;

// Each row gives the format and whether the window is the profile's, then the five expected flags
// in the order section, density, version, script, hatched. Comparing the first row with the last
// shows what the window alone changes: Scr1 loses its section and density controls in the plan
// window but keeps version, script commands and the hatched item.
TEST(GeneratorPanelFormats, SectionControlsServeTheProfileAndScriptsOnly) {
  struct Case {
    DrawingFormat format;
    bool profile;
    bool section, density, version, script, hatched;
  };
  const Case cases[] = {
      {DrawingFormat::Scr1, true, true, true, true, true, true},
      {DrawingFormat::Scr2, true, true, false, true, true, false},
      {DrawingFormat::Scr3, true, true, false, true, true, false},
      {DrawingFormat::Mst, true, false, false, true, false, false},
      {DrawingFormat::Dxf, true, false, false, true, false, false},
      {DrawingFormat::Cdl, true, false, false, false, false, false},
      // In the plan window the section group is off whatever the format.
      {DrawingFormat::Scr1, false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatItemName(c.format));
    const FormatControls s = FormatControlStates(c.format, c.profile);
    EXPECT_EQ(s.sectionMode, c.section);
    EXPECT_EQ(s.hatchDensity, c.density);
    // The density column is checked twice: in these rows the hatch layer control is on exactly
    // when the hatch density control is.
    EXPECT_EQ(s.hatchLayer, c.density);
    EXPECT_EQ(s.version, c.version);
    EXPECT_EQ(s.scriptCommands, c.script);
    EXPECT_EQ(s.hatchedItem, c.hatched);
  }
}

TEST(GeneratorPanelFormats, HatchedSectionsBecomeFilledOutsideScr1) {
  EXPECT_EQ(SectionModeForFormat(DrawingFormat::Dxf, SectionMode::Hatched), SectionMode::Filled);
  EXPECT_EQ(SectionModeForFormat(DrawingFormat::Scr2, SectionMode::Hatched), SectionMode::Filled);
  EXPECT_EQ(SectionModeForFormat(DrawingFormat::Scr1, SectionMode::Hatched), SectionMode::Hatched);
  // Only Hatched is replaced here; a mode that needs no hatching passes through unchanged even for
  // DXF.
  EXPECT_EQ(SectionModeForFormat(DrawingFormat::Dxf, SectionMode::Empty), SectionMode::Empty);
}

TEST(GeneratorPanelScaleCaption, FollowsThePlanScaleAndTheOutputScale) {
  struct Case {
    // The position in the scale list, counted from zero: item 0 reads as 1 : 100, item 2 as 1 :
    // 250, item 3 as 1 : 500 and item 7 as 1 : 10000.
    int item;
    PlanScale choice;
    const char* text;
    // In these rows the note shows only when the caption carries an arrow to a second scale.
    bool note;
  };
  const Case cases[] = {
      {3, PlanScale::Scale1000, "Skala 1 :  500  =>  1 :  1000", true},
      {4, PlanScale::Scale1000, "(zgodnie z DXF)", false},
      {0, PlanScale::Scale1, "Skala 1 :  100  =>  1 : 1", true},
      {7, PlanScale::FromView, "Skala 1 :  10000", false},
      {2, PlanScale::FromView, "Skala 1 :  250", false},
      // Not an item of the list: read as 1 : 1000.
      {-1, PlanScale::FromView, "Skala 1 :  1000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ScaleCaption s = PlanScaleCaption(c.item, c.choice);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.noteVisible, c.note);
  }
}

TEST(GeneratorPanelProfileList, AppendsClosesRangesAndRefusesRepeatsAndOverflow) {
  struct Case {
    const char* list;
    const char* number;
    ProfileListOutcome outcome;
    const char* result;
  };
  // A list ending in "-" is an open range, so the number closes it without a comma: "37-" and "42"
  // give "37-42". A refused number must hand the list back unchanged.
  const Case cases[] = {
      {"", "7", ProfileListOutcome::Appended, "7"},
      {"37-", "42", ProfileListOutcome::Appended, "37-42"},
      {"12,15", "42", ProfileListOutcome::Appended, "12,15,42"},
      {"12,15", "12", ProfileListOutcome::AlreadyListed, "12,15"},
      {"12,15", "15", ProfileListOutcome::AlreadyListed, "12,15"},
      // A single entry has no first entry before a comma: the repeat passes.
      {"15", "15", ProfileListOutcome::Appended, "15,15"},
      {"12,15,18", "15", ProfileListOutcome::AlreadyListed, "12,15,18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " + " + c.number);
    const ProfileListChange r = AppendProfileNumber(c.list, c.number);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.list, c.result);
  }
  // The list holds only the digit 1, so neither "2" nor "23" can be refused as a repeat and the
  // length alone decides.
  const std::string full(50, '1');
  EXPECT_EQ(AppendProfileNumber(full, "2").outcome, ProfileListOutcome::TooLong);
  // 48 characters plus "," and one digit make 50: still taken.
  const std::string near(48, '1');
  EXPECT_EQ(AppendProfileNumber(near, "2").outcome, ProfileListOutcome::Appended);
  // The limit counts the joined text: 48 characters, a comma and two digits make 51, one too many.
  EXPECT_EQ(AppendProfileNumber(near, "23").outcome, ProfileListOutcome::TooLong);
}

TEST(GeneratorPanelProfileList, ItemsCarryTheNumberPaddedToEightThenTheName) {
  EXPECT_EQ(ProfileListItem(12, "K1"), "12      K1");
  // Padding never cuts: nine digits overrun the field of eight and the name follows at once.
  EXPECT_EQ(ProfileListItem(123456789, "A"), "123456789A");
  EXPECT_EQ(ProfileNumberOfItem("12      K1"), "12");
  // With no blank after the digits the item comes back whole, name included.
  EXPECT_EQ(ProfileNumberOfItem("123456789A"), "123456789A");
}

TEST(GeneratorPanelScriptValues, LinetypeScaleAndSnapModeAreReadTolerantlyAndStoredAbsolute) {
  database::SetDecimalSeparatorChar(',');
  // The scale is kept as a whole number of hundredths without its sign: -1,5 becomes 150.
  EXPECT_EQ(StoredLinetypeScale("-1,5"), 150);
  EXPECT_EQ(StoredLinetypeScale("2"), 200);
  // A point is read although the separator is a comma, and the text after the number is dropped.
  EXPECT_EQ(StoredLinetypeScale("0.25x"), 25);
  EXPECT_EQ(StoredLinetypeScale("abc"), 0);
  EXPECT_EQ(StoredSnapMode("-7"), 7);
  EXPECT_EQ(StoredSnapMode("16 383"), 16383);
  EXPECT_EQ(StoredSnapMode(""), 0);
}
