// The route-change report's records and what its window is told: slots with
// their profile labels, lengths and counts, the list of affected profiles,
// and the window made anew after it was closed.
#include <gtest/gtest.h>

#include "database/number_text.h"
#include "forms/route_change_report.h"
#include "route_keys_fixture.h"

namespace forms::test {
namespace {

using support::ProfileKey;

// Stands in for the real window and logs what the model tells it, in order, so tests can compare
// whole call sequences. Creation sets exists; a test clears it to act as the user closing the
// window.
struct WindowRecorder : RouteChangeReportWindow {
  bool exists = false;
  std::vector<std::string> calls;
  bool WindowExists() override { return exists; }
  void CreateWindow() override {
    exists = true;
    calls.push_back("Create");
  }
  void ReportChanged() override { calls.push_back("Changed"); }
  void PresentWindow() override { calls.push_back("Present"); }
};

class ReportOnProfiles : public support::UserViewTopic {
 protected:
  ReportOnProfiles() {
    topic.addProject(1);
    // This profile gets no N9 text and so shows the label made from its numbers; the next one has
    // N9 and is listed under that text.
    topic.addProfile({1, 4, 0, 2});
    topic.addProfile({1, 2, 0, 0}, {{"N9", txt("Kolektor główny")}});
    openUserView();
  }
  // Leaves the dataset on the wanted profile. AddRouteChangeReport is not told the profile and
  // labels its slot from the current record, so this has to run before it. If nothing matches, the
  // failure is recorded but the test goes on with the dataset at its end.
  void onWorkProfile(int kolektor, int trasa) {
    db::Dataset& p = dp->ProfilePom;
    for (p.first(); !p.eof(); p.next())
      if (p.field("N1").asInteger() == kolektor && p.field("N3").asInteger() == trasa) return;
    ADD_FAILURE() << "no profile";
  }
  database::RouteChangeEntry entry(const char* a, const char* b, const char* c) {
    database::RouteChangeEntry e;
    e.nameA = a;
    e.nameB = b;
    e.nameC = c;
    // The middle node moves while the outer two stay: 40 + 30 and 12.345 + 57.655 both make 70.
    e.segmentOld = 40;
    e.segmentNew = 12.345;
    e.nextSegmentOld = 30;
    e.nextSegmentNew = 57.655;
    return e;
  }

  database::ScopedDecimalSeparator dot{'.'};
  WindowRecorder window;
};

TEST_F(ReportOnProfiles, SlotsCarryProfileLabelsSegmentsAndLengths) {
  RouteChangeReportModel report(dp->ProfilePom);
  report.SetWindow(&window);
  report.ResetRouteChangeReport();
  onWorkProfile(4, 2);
  report.AddRouteChangeReport(0, entry("S1", "S2", "S3"));
  onWorkProfile(2, 0);
  report.AddRouteChangeReport(1, entry("K1", "K2", "K3"));
  // The index is ignored without an error: the list below still has two entries.
  report.AddRouteChangeReport(5, entry("X", "Y", "Z"));  // beyond the five slots
  // No ID: "Profil nr" and the numbers, branch 0 left out.
  EXPECT_EQ(report.ProfileEntries(), (std::vector<std::string>{"Profil nr 4.2", "Kolektor główny"}));
  const RouteChangeSlot& s = report.Slot(0);
  EXPECT_EQ(s.profileId, "4.2");
  EXPECT_EQ(s.firstSegment, "S1 - S2");
  EXPECT_EQ(s.secondSegment, "S2 - S3");
  EXPECT_EQ(s.firstOld, "40.00");
  EXPECT_EQ(s.firstNew, "12.35");  // halves away from zero
  EXPECT_EQ(s.secondOld, "30.00");
  EXPECT_EQ(s.secondNew, "57.66");
  EXPECT_EQ(report.NewLengthCaption(), "Nowa długość");
  // A reset and three adds lead to one creation, because the recorder reports the window as
  // existing from then on.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Create", "Changed", "Changed", "Changed"}));
}

// No window is attached here, so adding, counting and reading slots must work without one.
TEST_F(ReportOnProfiles, CountsShowEmptyBelowOneAndTheFirstSegmentOnlyForTheEditedProfile) {
  RouteChangeReportModel report(dp->ProfilePom);
  report.ResetRouteChangeReport();
  onWorkProfile(4, 2);
  report.AddRouteChangeReport(0, entry("S1", "S2", "S3"));
  report.AddRouteChangeReport(1, entry("S2", "S3", "S4"));
  // ReportCounts takes the slot and the segment and gives access to the seven stored counters,
  // which are changed in place. A bad slot number, as in the third call, must still give something
  // that can be written to.
  ++report.ReportCounts(0, 0)[0];  // a terrain point
  report.ReportCounts(0, 1)[6] = 12;  // layers
  ++report.ReportCounts(7, 0)[1];  // no such slot: counted nowhere
  const RouteChangeSlotTexts first = report.ShowRouteChangeSlot(0);
  const std::array<std::string, 7> terrainOnly{"1", "", "", "", "", "", ""};
  const std::array<std::string, 7> layersOnly{"", "", "", "", "", "", "12"};
  EXPECT_EQ(first.counts[0], terrainOnly);
  EXPECT_EQ(first.counts[1], layersOnly);
  EXPECT_TRUE(first.firstSegmentShown);
  const RouteChangeSlotTexts second = report.ShowRouteChangeSlot(1);
  // Slot 1 continues the chain of slot 0, S2 - S3 - S4, so its first segment was already listed
  // there as the second one.
  EXPECT_FALSE(second.firstSegmentShown);
  EXPECT_EQ(second.secondSegment, "S3 - S4");
  EXPECT_EQ(second.counts[0], (std::array<std::string, 7>{}));
}

TEST_F(ReportOnProfiles, ResetEmptiesTheListAndTheSlots) {
  RouteChangeReportModel report(dp->ProfilePom);
  onWorkProfile(4, 2);
  report.AddRouteChangeReport(0, entry("S1", "S2", "S3"));
  // Slot 1 is left out on purpose: the reset has to reach a slot behind an unused one, including
  // its counters.
  report.AddRouteChangeReport(2, entry("S1", "S2", "S3"));
  report.ReportCounts(2, 0)[3] = 4;
  report.ResetRouteChangeReport();
  EXPECT_TRUE(report.ProfileEntries().empty());
  EXPECT_EQ(report.Slot(2).firstSegment, "");
  EXPECT_EQ(report.ReportCounts(2, 0)[3], 0);
}

// The records outlive the window; a window made by the showing alone lists
// the slot numbers.
TEST_F(ReportOnProfiles, WindowMadeAnewAfterClosingKeepsTheRecords) {
  RouteChangeReportModel report(dp->ProfilePom);
  report.SetWindow(&window);
  report.ResetRouteChangeReport();
  onWorkProfile(4, 2);
  report.AddRouteChangeReport(0, entry("S1", "S2", "S3"));
  report.ShowRouteChangeReport();
  window.exists = false;  // the user closed it
  window.calls.clear();
  report.ShowRouteChangeReport();
  // No "Changed" comes here: showing the report recreates the window and presents it without
  // touching the records.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Create", "Present"}));
  EXPECT_EQ(report.ProfileEntries(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(report.ShowRouteChangeSlot(0).firstSegment, "S1 - S2");
  // The caption tells the two ways of making the window apart: with the colon after showing alone,
  // without it after an added report.
  EXPECT_EQ(report.NewLengthCaption(), "Nowa długość:");
}

}  // namespace
}  // namespace forms::test
