#pragma once
// The preview windows' and the generator form's settings as the project
// file and the start-up keep them, held in memory until those windows exist:
// what is set is what is read back, and nothing is drawn. Below them, the
// neighbours that take their calls and do nothing until they are built.

#include <cstdint>
#include <optional>
#include <string>

#include "database/services/config_set_services.h"
#include "database/services/drawing_output_services.h"
#include "database/services/entry_form_services.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/open_file_services.h"
#include "database/services/preview_view_services.h"
#include "database/services/settings_sheet_services.h"
#include "database/services/view_regeneration.h"
#include "output/driver/generator_settings_read.h"

namespace shell {

class HeldViewSettings : public database::ProjectFileViewSettings {
 public:
  int HorizontalScaleItem() override { return scaleItem_; }
  void SetHorizontalScaleItem(int item) override { scaleItem_ = item; }
  int DetailLevelItem() override { return detailItem_; }
  void SetDetailLevelItem(int item) override { detailItem_ = item; }
  int MapFilterIndex() override { return mapFilter_; }
  void SetMapFilterIndex(int index) override { mapFilter_ = index; }
  void SaveViewPlacement(db::Dataset&) override {}
  void PrepareDrawingData(bool) override {}

 private:
  int scaleItem_ = 3;  // "1 : 500"
  int detailItem_ = 0;
  int mapFilter_ = 0;
};

class HeldGeneratorSettings : public database::GeneratorSettingsForm, public output::GeneratorPanelState {
 public:
  void PresetGeneratorSettings(const database::GeneratorPresets& presets) override { presets_ = presets; }
  // What a drawing file run reads of the panel: the typed texts as preset,
  // the drawing scale as set, no explicit profile list.
  output::GeneratorPanelChoices PanelChoices() override {
    output::GeneratorPanelChoices c;
    c.planScale = static_cast<output::PlanScale>(scaleItem_ >= 0 && scaleItem_ <= 2 ? scaleItem_ : 0);
    c.linetypeScale = presets_.linetypeScale;
    c.snapMode = presets_.snapMode;
    return c;
  }
  int DrawingScaleItem() override { return scaleItem_; }
  void SetDrawingScaleItem(int item) override { scaleItem_ = item; }
  void ShowOutputFolder() override {}
  std::string SymbolFileExt() override { return ""; }
  const database::GeneratorPresets& presets() const { return presets_; }

 private:
  database::GeneratorPresets presets_;
  int scaleItem_ = 0;
};

}  // namespace shell

// The windows and computations a file open reaches that have no code of
// their own yet: each call is taken and nothing else happens.
namespace inert {

class Computation : public database::NetworkStructureAnalysis, public database::FileDiagnosticsComputation,
                    public database::NewRouteComputation {
 public:
  void AnalyseNetworkStructure() override {}
  void PrepareDescriptionLabels() override {}
  void RecomputeSegmentLength() override {}
  void BuildFittingDescription() override {}
  void BuildSegmentDescription() override {}
  void ApplyConfiguredDescription(const std::string&, const std::string&) override {}
  void BuildNodeDescription(std::int32_t) override {}
  void RebuildChainage() override {}
  void PropagateSegmentValues() override {}
  void BuildTrenchDescription() override {}
  void RecomputeProjectProfiles() override {}
  void RefreshRecordDescriptions(std::int32_t) override {}
  void ComputeComparisonLevel() override {}
  void RecomputeProfile(int) override {}
};

// The views' tools, the forms, the settings sheets and the listings as a
// move to another profile or project reaches them: no tool is down, no
// sheet exists.
class ProfileChangeNeighbours : public database::ViewsProfileChange, public database::FormsProfileChange,
                                public database::SettingsSheets, public database::ListingsForm {
 public:
  bool EditorDown(database::PreviewWindow) override { return false; }
  bool ImportDown(database::PreviewWindow) override { return false; }
  void FindNearestRoutePoint() override {}
  void RedoImportSelection() override {}
  void RepaintPlanGrid() override {}
  void ResetFormsAfterProfileChange() override {}
  void RecomputeProfileAfterParamChange() override {}
  bool SheetExists(database::SettingsSheet) override { return false; }
  bool SheetVisible(database::SettingsSheet) override { return false; }
  void OpenSheet(database::SettingsSheet) override {}
  void SetSheetExpanded(database::SettingsSheet, bool) override {}
  bool DrawingConfigTabsVisible() override { return false; }
  void SelectDrawingConfigTab(int) override {}
  void SelectPage(database::SettingsSheet, int) override {}
  void RefreshOptionsSheet() override {}
  void LoadDrawingConfigPage() override {}
  void LoadTableConfigPage() override {}
  void ShowLayerColourSwatch(int, int) override {}
  void SetTableConfigCheck(int, bool) override {}
  void SetupHelpOverlay(database::SettingsSheet) override {}
  void ShowListings(database::ListingMode) override {}
  void ResetListingsForProject(const std::string&) override {}
  void PrepareListingsDialog() override {}
  void SetupHelpOverlay() override {}
};

}  // namespace inert
