/*
 * Puts one object behind four UI-facing interfaces and appends call names to a shared list, so a
 * test can check the order of calls across all four. Arguments are kept in public fields that hold
 * the latest values, except the connection summaries, which pile up. The recorder also works on
 * the main window state it was given: it samples BusyFlag when description counts are shown and
 * zeroes it in the option loaders.
 */
#pragma once
// Stand-in for the main window's header, the segments form's connection
// captions, the drawing configuration loader and the option controls: every
// call is recorded by name, in order. The option loaders clear BusyFlag as
// the real ones do.

#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "database/services/main_header_view.h"

namespace support {

class MainHeaderRecorder : public database::MainHeaderView,
                           public database::DrawingConfigLoading,
                           public database::OptionControls,
                           public database::ProfileConnectionView {
 public:
  // Keeps a reference, so the state must outlive the recorder.
  explicit MainHeaderRecorder(database::MainWindowState& state) : state_(state) {}

  std::vector<std::string> calls;
  std::array<int, 4> descriptionCounts{};
  // Minus one means ShowProjectCounts has not run yet, which a count of zero could not tell.
  int projects = -1, profiles = -1;
  bool optionsSheetVisible = false;
  std::uint8_t busyWhileCounting = 0;
  std::vector<database::ProfileConnectionSummary> connections;

  void ShowEmptyHeader() override { calls.push_back("ShowEmptyHeader"); }
  void ShowProjectCounts(int p, int q) override {
    projects = p;
    profiles = q;
    calls.push_back("ShowProjectCounts");
  }
  void ShowDesktopCaption() override { calls.push_back("ShowDesktopCaption"); }
  void ShowDescriptionCounts(const std::array<int, 4>& counts) override {
    descriptionCounts = counts;
    // Sampled during the call, because a later loader may have zeroed the flag before the test
    // looks.
    busyWhileCounting = state_.BusyFlag;
    calls.push_back("ShowDescriptionCounts");
  }
  void ShowProjectSwitches() override { calls.push_back("ShowProjectSwitches"); }
  void ApplyRouteModel() override { calls.push_back("ApplyRouteModel"); }
  void LoadDrawingConfig() override { calls.push_back("LoadDrawingConfig"); }
  void LoadProjectOptionControls() override { loader("LoadProjectOptionControls"); }
  void LoadGeologyOptionControls() override { loader("LoadGeologyOptionControls"); }
  void LoadSegmentOptionControls() override { loader("LoadSegmentOptionControls"); }
  void LoadPlanOptionControls() override { loader("LoadPlanOptionControls"); }
  // Answers from the field and leaves no entry in calls.
  bool DrawingOptionsSheetVisible() override { return optionsSheetVisible; }
  void UpdateOptionControlStates() override { calls.push_back("UpdateOptionControlStates"); }
  void ShowProfileConnection(const database::ProfileConnectionSummary& s) override {
    connections.push_back(s);
    calls.push_back("ShowProfileConnection");
  }

 private:
  void loader(const char* name) {
    // Writes to the state the tested code shares, so a caller that needs the flag must set it
    // again after each loader.
    state_.BusyFlag = 0;
    calls.push_back(name);
  }
  database::MainWindowState& state_;
};

}  // namespace support
