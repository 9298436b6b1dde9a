// The recorder of the neighbouring services keeps calls in order, with their
// arguments, and separate count lists per report slot: later tests of the
// route update and the file layer rely on it.
#include <gtest/gtest.h>

#include "support/neighbour_services_recorder.h"

namespace {

TEST(NeighbourServicesRecorder, RecordsCallsWithArgumentsInOrder) {
  support::NeighbourServicesRecorder ui;
  database::ViewRegeneration& views = ui;
  database::RouteChangeReport& report = ui;
  database::SheetForms& forms = ui;
  database::SettingsSheets& settings = ui;
  views.RegenerateProfileView(1, 1, 0);
  views.RegeneratePlanView(std::nullopt, true);
  report.ReportCounts(2, 0)[3] = 4;
  report.ReportCounts(2, 1)[3] = 1;
  forms.SetupHelpOverlay(database::SheetForm::Objects);
  settings.SetupHelpOverlay(database::SettingsSheet::TableConfig);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"RegenerateProfileView(1,1,0)", "RegeneratePlanView(none,1)",
                                                 "SetupHelpOverlay.form(3)", "SetupHelpOverlay.settings(2)"}));
  EXPECT_EQ(report.ReportCounts(2, 0)[3], 4);
  EXPECT_EQ(report.ReportCounts(2, 1)[3], 1);
  report.ResetRouteChangeReport();
  EXPECT_EQ(report.ReportCounts(2, 0)[3], 0);
}

}  // namespace
