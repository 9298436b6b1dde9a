// The values the segments form writes by keys, on a profile of five nodes and
// one terrain point held in memory: copies to a neighbour and over runs, the
// first-segment guard, the bookkeeping of a run, Ctrl+Enter and the letter
// keys, the sheets' filters and the key handler's own decisions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/number_text.h"
#include "database/route_update_state.h"
#include "database/services/file_diagnostics_services.h"
#include "forms/route_copy.h"  // beside the segments' copy: one key type for both
#include "forms/segment_copy.h"
#include "forms/segment_fields.h"
#include "forms/segment_keys.h"
#include "support/user_view_topic.h"

namespace forms {
namespace {

namespace sf = segment_field;
using db::Value;

// Starts on the current profile with the status "wykonane", so a copy that went through shows as a
// change to "oczekiwane" and a refused one as no change.
struct StatusRecorder : database::FileDiagnosticsWindow {
  bool currentOnly = true;
  std::string status = "wykonane";
  bool CurrentProfileRangeSelected() override { return currentOnly; }
  void SelectComputationRange(bool current) override { currentOnly = current; }
  void SetComputationStatus(std::string_view s) override { status = s; }
  void RepaintMainWindow() override {}
};

// Answers from plain fields that a test sets beforehand, and logs calls as text in the order they
// come. MarkAutoValues and RepaintSideGrids do nothing and are not logged, so a test can compare
// the whole list without counting repaints.
struct HostRecorder : SegmentsFormHost {
  bool answer = true;
  SegmentSheet sheet = SegmentSheet::Slope;
  int field = sf::ORC1;
  bool routeVisible = false;
  SegmentSheetContext context;
  std::vector<std::string> calls;
  bool ConfirmCopyDown() override {
    calls.push_back("confirm down");
    return answer;
  }
  bool ConfirmCopyUp() override {
    calls.push_back("confirm up");
    return answer;
  }
  void SelectAllProfilesRange() override { calls.push_back("all profiles"); }
  void RecomputeProfileAfterCopy() override { calls.push_back("recompute"); }
  SegmentSheet ActiveSheet() override { return sheet; }
  void SelectSheet(SegmentSheet s) override {
    sheet = s;
    calls.push_back(std::string("sheet ") + SegmentSheetCaption(s));
  }
  int FocusedField() override { return field; }
  void MarkAutoValues() override {}
  void RepaintSideGrids() override {}
  void ToggleAutoAdvance() override { calls.push_back("auto-advance"); }
  bool RouteFormVisible() override { return routeVisible; }
  SegmentSheetContext CellContext() override { return context; }
};

// Nodes S1 to S5 stand at 0, 30, 60, 90 and 120, with t1 between S2 and S3. A segment is edited on
// the record of the node that ends it, so the first segment is S2's and S1 has none of its own.
// The constructor only fills the tables; a test calls open() before it uses them.
class SegmentKeysTest : public support::UserViewTopic {
 protected:
  SegmentKeysTest()
      : segments(topic.session(), topic.folder(), std::string(database::files::Route)),
        nodes(topic.session(), topic.folder(), std::string(database::files::Route)) {
    topic.addProject(1);
    topic.addProfile(profileKey);
    // N12 counts from the previous node, not the previous record: S3 at 60 gets 30 although t1
    // stands at 45.
    auto node = [&](const char* name, double mb, double odl) {
      topic.addRoutePoint(profileKey, "PZ", mb, {{"N11", Value::text(name)}, {"N12", Value::number(odl)}});
    };
    node("S1", 0, 0);
    node("S2", 30, 30);
    topic.addRoutePoint(profileKey, "punkt", 45, {{"N11", Value::text("t1")}, {"N12", Value::number(15)}});
    node("S3", 60, 30);
    node("S4", 90, 30);
    node("S5", 120, 30);
  }
  ~SegmentKeysTest() override {
    segments.close();
    nodes.close();
  }

  void open() {
    openUserView();
    // Both datasets are tied to the profile by the same four key fields before they open, and both
    // get the Slope filter, so they start on the five nodes without t1.
    for (db::Dataset* ds : {&segments, &nodes}) ds->setMasterSource(&dsProfile, "N0;N1;N2;N3");
    nodes.setFilter(SegmentSheetFilter(SegmentSheet::Slope));
    nodes.setFiltered(true);
    segments.setFilter(SegmentSheetFilter(SegmentSheet::Slope));
    segments.setFiltered(true);
    segments.open();
    nodes.open();
    dp->LocateWorkProfile();
  }

  // Field `n` of the five nodes, S1..S5.
  void setNodes(int n, const std::vector<std::string>& values) {
    // Takes one value for each record the current filter shows, so it relies on the Slope filter;
    // under the Trench filter the second value would land on t1. It leaves the cursor past the
    // last record, so a test must call goTo before it copies.
    int i = 0;
    for (segments.first(); !segments.eof(); segments.next()) {
      segments.edit();
      segments.field(sf::Name(n)).setAsString(values[static_cast<std::size_t>(i++)]);
      segments.post();
    }
  }
  std::vector<std::string> nodeValues(int n) {
    std::vector<std::string> out;
    // A second dataset without filter or master reads the table, so the check neither moves the
    // cursor of segments nor depends on the sheet shown. The N9 test drops t1.
    db::Dataset check(topic.session(), topic.folder(), std::string(database::files::Route));
    check.open();
    for (check.first(); !check.eof(); check.next())
      if (check.field("N9").asString() == "PZ") out.push_back(check.field(sf::Name(n)).asString());
    return out;
  }
  void goTo(const std::string& name) { ASSERT_TRUE(segments.locate("N11", {Value::text(name)})); }
  std::string current() { return segments.field("N11").asString(); }

  SegmentEditContext edit() { return {segments, window, route, status, host}; }
  SegmentKeyContext keys() { return {segments, profile, nodes, *dp, window, route, status, host}; }

  const support::ProfileKey profileKey{1, 1, 0, 0};
  db::Dataset segments, nodes;
  database::RouteUpdateState route;
  SegmentFormMemory memory;
  StatusRecorder status;
  HostRecorder host;
};

TEST_F(SegmentKeysTest, CopiesToANeighbourAndOverRuns) {
  // Both lists hold the field on S1 to S5. Up and Down reach one neighbour, PageUp and PageDown a
  // run; connected keeps an upward copy of ODn or ORC4 off S1.
  struct Case {
    const char* name;
    int field;
    std::vector<std::string> before;
    const char* from;
    CopyKey key;
    bool connected;
    std::vector<std::string> after;
  };
  // How far a copy goes depends on the field. PageDown of ORC2 from S2 carries 100 over S3 and S4,
  // which both hold 99, and stops at S5 with 98. PageUp of ORC1 from S4 leaves S1 alone though it
  // held the same value as S2 and S3, while ODn is written to S1 too unless the profile is
  // connected.
  const Case cases[] = {
      {"down over the run the next value held, first different left", sf::ORC2, {"", "100", "99", "99", "98"}, "S2",
       CopyKey::PageDown, false, {"", "100", "100", "100", "98"}},
      {"up over the drop stops after the first segment", sf::ORC1, {"Oś", "Oś", "Oś", "Strop", "Dno"}, "S4",
       CopyKey::PageUp, false, {"Oś", "Strop", "Strop", "Strop", "Dno"}},
      {"up over the pipe size reaches the outlet", sf::ODn, {"0.2", "0.2", "0.2", "0.3", ""}, "S4", CopyKey::PageUp,
       false, {"0.3", "0.3", "0.3", "0.3", ""}},
      {"up in a connected profile stops after the first segment", sf::ODn, {"0.2", "0.2", "0.2", "0.3", ""}, "S4",
       CopyKey::PageUp, true, {"0.2", "0.3", "0.3", "0.3", ""}},
      {"up from the first segment of a connected profile", sf::ORC4, {"", "101", "", "", ""}, "S2", CopyKey::Up,
       true, {"", "101", "", "", ""}},
      {"up from the first segment: end level", sf::ORC4, {"", "101", "", "", ""}, "S2", CopyKey::Up, false,
       {"101", "101", "", "", ""}},
      {"up from the first segment: drop", sf::ORC1, {"", "Oś", "", "", ""}, "S2", CopyKey::Up, false,
       {"", "Oś", "", "", ""}},
      {"page up from the first segment: start level", sf::ORC2, {"", "100", "", "", ""}, "S2", CopyKey::PageUp, false,
       {"", "100", "", "", ""}},
      {"down to the next segment", sf::ORC3, {"", "", "->", "", ""}, "S3", CopyKey::Down, false,
       {"", "", "->", "->", ""}},
      {"down from the last segment", sf::ORC3, {"", "", "", "", "0.5"}, "S5", CopyKey::Down, false,
       {"", "", "", "", "0.5"}},
  };
  open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Several cases share a field, so the whole of it is rewritten; otherwise a case would start
    // from the result of an earlier one.
    setNodes(k.field, k.before);
    goTo(k.from);
    CopySegmentValue(edit(), k.field, k.key, k.connected);
    EXPECT_EQ(nodeValues(k.field), k.after);
    // This must hold for the cases that write nothing as well, or an open edit or a raised counter
    // would carry over into the next case.
    EXPECT_FALSE(segments.isEditing());
    EXPECT_EQ(window.ViewRegenerationHeld, 0);
  }
}

TEST_F(SegmentKeysTest, ARunDefersTheRouteUpdatesAndRecomputesOnceAtItsEnd) {
  open();
  setNodes(sf::ORC2, {"", "100", "99", "99", "98"});
  std::vector<int> heldAtWrite;
  // Set after setNodes, so the five preparing writes are not recorded. It notes the counter at the
  // moment of each change, which shows that it was raised during the run although it is back at 0
  // afterwards.
  segments.field(sf::Name(sf::ORC2)).onChange = [&](db::Field&) { heldAtWrite.push_back(window.ViewRegenerationHeld); };
  route.FixedNodePositions = true;
  goTo("S2");
  CopySegmentValue(edit(), sf::ORC2, CopyKey::PageDown, false);
  // One entry each for S3 and S4: the source S2 is not written, and S5 with 98 lies beyond the
  // run.
  EXPECT_EQ(heldAtWrite, (std::vector<int>{1, 1}));
  EXPECT_EQ(window.ViewRegenerationHeld, 0);
  EXPECT_FALSE(route.FixedNodePositions);
  EXPECT_EQ(status.status, "oczekiwane");
  EXPECT_TRUE(status.currentOnly);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"confirm down", "recompute"}));

  // With "wszystkie" selected before, it is selected again instead.
  host.calls.clear();
  status.currentOnly = false;
  goTo("S2");
  // The new value is typed but not posted. The copy has to take it from the open edit, leave it
  // posted on S2 and then overwrite the 100s that the first run left on S3 and S4.
  segments.edit();
  segments.field(sf::Name(sf::ORC2)).setAsString("101");
  CopySegmentValue(edit(), sf::ORC2, CopyKey::PageDown, false);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"confirm down", "all profiles"}));
  EXPECT_EQ(nodeValues(sf::ORC2), (std::vector<std::string>{"", "101", "101", "101", "98"}));

  // A refused confirmation writes nothing and leaves the status alone.
  host.calls.clear();
  host.answer = false;
  status.status = "wykonane";
  // The runs above left entries here, which would fail the check for an empty list.
  heldAtWrite.clear();
  goTo("S5");
  CopySegmentValue(edit(), sf::ORC2, CopyKey::PageUp, false);
  EXPECT_TRUE(heldAtWrite.empty());
  EXPECT_EQ(status.status, "wykonane");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"confirm up"}));
}

TEST_F(SegmentKeysTest, ARefusedWriteInARunLeavesNoDeferredUpdates) {
  open();
  setNodes(sf::ORC2, {"", "100", "99", "99", "98"});
  // Aborts the first write of the run, on S3; installed before setNodes it would abort the
  // preparation instead. The exception has to reach the caller with the counter already lowered,
  // or regeneration would stay held after the failed copy.
  segments.field(sf::Name(sf::ORC2)).onChange = [](db::Field&) { throw db::SilentAbort(); };
  goTo("S2");
  EXPECT_THROW(CopySegmentValue(edit(), sf::ORC2, CopyKey::PageDown, false), db::SilentAbort);
  EXPECT_EQ(window.ViewRegenerationHeld, 0);
}

TEST_F(SegmentKeysTest, CtrlEnterTogglesBetweenTypedAndAutomaticValue) {
  database::ScopedDecimalSeparator sep('.');
  open();
  goTo("S3");
  segments.edit();
  segments.field(sf::Name(sf::RN2)).setAsFloat(101.234);
  segments.post();
  // The context supplies the automatic value of K1, while ORC2 takes its own from RN2 of the
  // record, rounded to two decimals: 101.234 gives "101.23". A toggle fills an empty field and
  // empties a filled one.
  SegmentSheetContext c;
  c.k1 = 0.15;
  ToggleSegmentAutoValue(segments, c, sf::ORC2);
  EXPECT_EQ(segments.field(sf::Name(sf::ORC2)).asString(), "101.23");
  ToggleSegmentAutoValue(segments, c, sf::ORC2);
  EXPECT_TRUE(segments.field(sf::Name(sf::ORC2)).isNull());
  ToggleSegmentAutoValue(segments, c, sf::K1);
  EXPECT_DOUBLE_EQ(segments.field(sf::Name(sf::K1)).asFloat(), 0.15);
  ToggleSegmentAutoValue(segments, c, sf::K1);
  EXPECT_TRUE(segments.field(sf::Name(sf::K1)).isNull());
  EXPECT_FALSE(segments.isEditing());
}

TEST_F(SegmentKeysTest, LetterKeysWriteTheDropReferenceAndTheRunArrow) {
  open();
  goTo("S3");
  struct Case {
    int field;
    char letter;
    bool fromEnd;
    const char* value;
  };
  // On ORC3 the letter S gives "->", or "<-" when fromEnd is set, and D without fromEnd gives the
  // opposite of S. ORC2 takes no letter and stays empty.
  const Case cases[] = {
      {sf::ORC1, 'D', false, "Dno"}, {sf::ORC1, 'O', false, "Oś"}, {sf::ORC1, 'S', false, "Strop"},
      {sf::ORC3, 'S', false, "->"},  {sf::ORC3, 'S', true, "<-"},  {sf::ORC3, 'D', false, "<-"},
      {sf::ORC2, 'D', false, ""},
  };
  for (const Case& k : cases) {
    SetSegmentLevelKey(segments, k.field, k.letter, k.fromEnd);
    EXPECT_EQ(segments.field(sf::Name(k.field)).asString(), k.value) << k.letter;
    EXPECT_FALSE(segments.isEditing());
  }
}

TEST_F(SegmentKeysTest, SheetsShowTheirRecordsAndKeepTheRememberedSegment) {
  open();
  auto names = [&] {
    std::vector<std::string> out;
    for (segments.first(); !segments.eof(); segments.next()) out.push_back(current());
    return out;
  };
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Slope, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5"}));
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Material, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"S2", "S3", "S4", "S5"}));
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Trench, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"S2", "t1", "S3", "S4", "S5"}));

  // Position 45 is that of t1, which Trench shows. Slope hides t1, so the same 45 lands on S3 at
  // 60, the node that ends the segment around it.
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Trench, 45);
  EXPECT_EQ(current(), "t1");
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Slope, 45);
  EXPECT_EQ(current(), "S3");
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Material, 90);
  EXPECT_EQ(current(), "S4");
  // The work cursor shows what the sheet shows.
  EXPECT_EQ(dp->WykopyPom.filter(), SegmentSheetFilter(SegmentSheet::Material));
  EXPECT_TRUE(dp->WykopyPom.filtered());
}

TEST_F(SegmentKeysTest, RouteFollowsToTheNodeThatStartsTheSegment) {
  open();
  struct Case {
    const char* from;
    std::int64_t key;
    const char* to;
  };
  // The key is the position times one hundred, so 3000 is S2 at 30. The starting nodes cover moves
  // back, forward and none, and 99999, far past the 12000 of S5, settles on the last node.
  const Case cases[] = {{"S5", 3000, "S2"}, {"S1", 6000, "S3"}, {"S3", 6000, "S3"}, {"S4", 0, "S1"},
                        {"S2", 99999, "S5"}};
  for (const Case& k : cases) {
    ASSERT_TRUE(nodes.locate("N11", {Value::text(k.from)}));
    SyncRouteWithSegment(nodes, k.key);
    EXPECT_EQ(nodes.field("N11").asString(), k.to) << k.from << " " << k.key;
  }
}

TEST_F(SegmentKeysTest, KeyHandlerGuardsEditCodesAndDispatches) {
  database::ScopedDecimalSeparator sep('.');
  open();
  KeyPress down{GridKey::Down};
  // Down on the last node is consumed, elsewhere the grid moves on.
  goTo("S5");
  host.field = sf::ORC2;
  EXPECT_TRUE(SegmentGridKeyDown(keys(), memory, down));
  EXPECT_TRUE(memory.lastKeyDown);
  EXPECT_EQ(route.EditCode, sf::ORC2);
  EXPECT_DOUBLE_EQ(memory.rememberedMb, 120);
  goTo("S4");
  EXPECT_FALSE(SegmentGridKeyDown(keys(), memory, down));

  // Ctrl+Right in the end level goes to MATERIAŁ and keeps the segment.
  window.ViewRegenerationHeld = 1;
  // The counter was raised just above so that the 0 checked below shows that the change of sheet
  // released it. ORC4 is a column from which Ctrl+Right leaves the Slope sheet.
  host.field = sf::ORC4;
  EXPECT_TRUE(SegmentGridKeyDown(keys(), memory, KeyPress{GridKey::Right, 0, true}));
  EXPECT_FALSE(memory.lastKeyDown);
  EXPECT_EQ(host.sheet, SegmentSheet::Material);
  EXPECT_EQ(segments.filter(), SegmentSheetFilter(SegmentSheet::Material));
  EXPECT_EQ(current(), "S4");
  EXPECT_EQ(window.ViewRegenerationHeld, 0);
  EXPECT_EQ(window.BusyFlag, 0);
  // Ctrl+Right elsewhere stays on the sheet.
  host.field = sf::ORC3;
  EXPECT_FALSE(SegmentGridKeyDown(keys(), memory, KeyPress{GridKey::Right, 0, true}));
  EXPECT_EQ(host.sheet, SegmentSheet::Material);

  // Ctrl+S writes the run arrow; Alt+Enter switches the auto-advance.
  host.sheet = SegmentSheet::Slope;
  // The form was left on Material, so sheet and filter are both put back by hand. Position 90
  // places the cursor on S4, and host.field is still ORC3, the field that takes the arrow.
  ApplySegmentSheetFilter(segments, *dp, SegmentSheet::Slope, 90);
  EXPECT_TRUE(SegmentGridKeyDown(keys(), memory, KeyPress{GridKey::Letter, 'S', true}));
  EXPECT_EQ(segments.field(sf::Name(sf::ORC3)).asString(), "->");
  EXPECT_TRUE(SegmentGridKeyDown(keys(), memory, KeyPress{GridKey::Enter, 0, false, true}));
  EXPECT_EQ(host.calls.back(), "auto-advance");
  // Ctrl with Shift is no Ctrl key of the grid.
  EXPECT_FALSE(SegmentGridKeyDown(keys(), memory, KeyPress{GridKey::Enter, 0, true, false, true}));
  // Ctrl+Enter alone would have emptied the filled field, so the arrow still being there shows
  // that the toggle did not run.
  EXPECT_EQ(segments.field(sf::Name(sf::ORC3)).asString(), "->");
}

TEST(SegmentSheets, NumbersJumpsAndHelp) {
  EXPECT_EQ(SegmentSheetNumber(SegmentSheet::Slope), 12);
  EXPECT_EQ(SegmentSheetNumber(SegmentSheet::Trench), 14);
  EXPECT_EQ(DescriptionEditTarget(SegmentDescriptionEdit::Trench1), (SheetField{SegmentSheet::Trench, sf::OOzn1}));
  EXPECT_EQ(DescriptionEditTarget(SegmentDescriptionEdit::Line2), (SheetField{SegmentSheet::Material, sf::Ozn2}));
  const struct {
    int field;
    bool right;
    std::optional<SegmentSheet> to;
  } arrows[] = {{sf::ORC4, true, SegmentSheet::Material}, {sf::Ozn2, true, SegmentSheet::Trench},
                {sf::ODw, false, SegmentSheet::Material}, {sf::RC3, false, SegmentSheet::Slope},
                {sf::ODn, false, std::nullopt},           {sf::RC3, true, std::nullopt}};
  // Column and direction decide together: RC3 leads left to Slope but nowhere to the right. An
  // empty result means that the sheet stays.
  for (const auto& a : arrows) EXPECT_EQ(SheetAfterCtrlArrow(a.field, a.right), a.to) << a.field;
  EXPECT_EQ(SegmentHelp(SegmentSheet::Trench, true).texts[5], "Wartości domyślne dla profilu");
  EXPECT_EQ(SegmentHelp(SegmentSheet::Trench, false).texts[5], "Wartości domyślne dla projektu");
  EXPECT_EQ(SegmentHelpTargetY(3, 40, 300), 103);
  EXPECT_EQ(SegmentHelpTargetY(30, 40, 300), 280);
}

}  // namespace
}  // namespace forms
