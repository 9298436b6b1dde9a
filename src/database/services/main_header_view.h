#pragma once
// What the project and profile summaries of the main window need above the
// database: the main window's header and profile panel, the segments form's
// connection captions, the drawing configuration loader and the option
// controls of the settings sheets.

#include <array>
#include <optional>
#include <string>

namespace database {

// The connection texts of the current profile, as the segments form
// (LabelProfil1/2, DBText3..6, LabelPrzebieg, LabelORC2/4) and the main
// window's profile panel (LpProfilu, LpNavProfil, LpStatusProfilu, LpWylot,
// LpPZ, LpWL, LpUzbr, LpArm, LpElem; LpUzbr2, LpArm2, LpElem2 cleared) show
// them.
struct ProfileConnectionSummary {
  std::string connectionCaption;
  std::optional<std::array<bool, 4>> dataLabelsVisible;  // DBText3..6; nullopt: unchanged
  std::string runCaption, startLevelCaption, endLevelCaption;
  std::string profileLabel, profileStatus;
  std::string outlet;
  int nodeCount = 0, connectionPointCount = 0;
  int utilityCount = 0, fittingCount = 0, elementCount = 0;
  bool operator==(const ProfileConnectionSummary&) const = default;
};

class ProfileConnectionView {
 public:
  virtual ~ProfileConnectionView() = default;
  virtual void ShowProfileConnection(const ProfileConnectionSummary& summary) = 0;
};

// The main window's header.
class MainHeaderView {
 public:
  virtual ~MainHeaderView() = default;
  // No project: caption := program title, both counts "0", the description
  // counts cleared, the four configuration lists with no item.
  virtual void ShowEmptyHeader() = 0;
  virtual void ShowProjectCounts(int projects, int profiles) = 0;
  // Caption := the sheet caption of "PULPIT".
  virtual void ShowDesktopCaption() = 0;
  // LpCfgSl, LpCfgUT, LpCfgUS, LpCfgOdc: description texts of kinds 0..3.
  virtual void ShowDescriptionCounts(const std::array<int, 4>& counts) = 0;
  // The project switches from the project row.
  virtual void ShowProjectSwitches() = 0;
  // The route model applied to the route form.
  virtual void ApplyRouteModel() = 0;
};

// Loading of the current project's drawing configuration into the shared
// tables.
class DrawingConfigLoading {
 public:
  virtual ~DrawingConfigLoading() = default;
  virtual void LoadDrawingConfig() = 0;
};

// The option controls of the main window and the settings sheets, loaded
// from the drawing configuration. Each loader sets and clears BusyFlag.
class OptionControls {
 public:
  virtual ~OptionControls() = default;
  virtual void LoadProjectOptionControls() = 0;
  virtual void LoadGeologyOptionControls() = 0;
  virtual void LoadSegmentOptionControls() = 0;
  virtual void LoadPlanOptionControls() = 0;
  // The drawing options sheet exists and is visible.
  virtual bool DrawingOptionsSheetVisible() = 0;
  virtual void UpdateOptionControlStates() = 0;
};

}  // namespace database
