// The data-entry forms plugged into the table events after these were bound:
// the events ask the form in the plug, and an empty plug answers as no form.

#include <gtest/gtest.h>

#include <algorithm>

#include "database/route_table_events.h"
#include "main_form_fixture.h"
#include "support/neighbour_services_recorder.h"
#include "shell/sheet_entry_focus.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

// A route form standing on its "WĘZŁY" page.
struct RouteFormOnNodesPage : support::NeighbourServicesRecorder, database::RouteTableForms {
  database::RoutePage RouteFormPage() override { return database::RoutePage::Nodes; }
  int RouteSelectedFieldNumber() override { return 0; }
  int RoutePointKind() override { return 1; }
  void FocusRouteField(const std::string&) override {}
  void ShowCoordinateImport(bool) override {}
  void RepaintRouteForm() override {}
  bool SegmentsFirstPage() override { return false; }
  std::string SymbolFileExtension() override { return ".dwg"; }
  int RouteModelItem() override { return 0; }
};

class SheetFormsPlug : public DataFolder {
 protected:
  std::unique_ptr<ProgramRun> boundStart() {
    auto run = std::make_unique<ProgramRun>(data_);
    run->app.fileActions = shell::ProjectFileActions{};
    run->form->BindProjectFileCommands(save_, open_);
    run->form->FormShow();
    run->clock.Advance(100);
    return run;
  }
  static bool hinted(ProgramRun& run, const std::string& text) {
    const auto hints = run.ui.callsOf(support::CallKind::ShowStatusHint);
    return std::any_of(hints.begin(), hints.end(), [&](const support::RecordedCall& c) { return c.line1 == text; });
  }
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

TEST_F(SheetFormsPlug, RouteInsertRefusedOnlyWhileAFormInThePlugSaysSo) {
  auto run = boundStart();
  database::TDM& dm = *run->app.dm;
  RouteFormOnNodesPage route;
  route.boolAnswer = true;  // the route sheet is active

  run->form->FormsPlug().sheets = &route;
  run->form->FormsPlug().routeTable = &route;
  const int before = dm.Trasa.recordCount();
  EXPECT_THROW(dm.Trasa.append(), db::SilentAbort);
  EXPECT_TRUE(hinted(*run, database::route_event_text::InsertPlace));
  EXPECT_NE(std::find(route.calls.begin(), route.calls.end(), "SheetActive(1)"), route.calls.end());
  EXPECT_EQ(dm.Trasa.recordCount(), before);

  // Emptied again: no sheet is active, the insert goes ahead.
  run->form->FormsPlug() = shell::SheetFormsPlug{};
  run->ui.clear();
  route.calls.clear();
  EXPECT_NO_THROW(dm.Trasa.append());
  EXPECT_FALSE(hinted(*run, database::route_event_text::InsertPlace));
  EXPECT_TRUE(route.calls.empty());
  dm.Trasa.cancel();
}

TEST_F(SheetFormsPlug, AutoAdvanceGoesToTheFormThatRegisteredItsTable) {
  auto run = boundStart();
  shell::SheetEntryFocus focus;
  run->form->FormsPlug().entryFocus = &focus;
  run->settings().setInteger(database::cfg::AutoAdvanceNetwork, 1);
  run->settings().post();
  db::Dataset& profile = run->app.dm->Profile;
  auto editN11 = [&](const char* text) {
    profile.edit();
    profile.field("N11").setAsString(text);
  };

  // No part for the network form's table: nothing moves.
  editN11("A");
  std::vector<int> focused;
  bool inEntry = false;
  focus.SetPart(database::EntryTable::Profile,
                {[&] { return inEntry; }, [] { return 11; }, [&](int n) { focused.push_back(n); }});
  editN11("B");
  // The form in an entry of its own keeps its column.
  inEntry = true;
  editN11("C");
  EXPECT_EQ(focused, std::vector<int>{9});  // N11 is followed by N9
  // Taken back: nothing moves again.
  inEntry = false;
  focus.SetPart(database::EntryTable::Profile, {});
  editN11("D");
  EXPECT_EQ(focused, std::vector<int>{9});
  run->form->FormsPlug().entryFocus = nullptr;
}

}  // namespace
}  // namespace main_form_test
