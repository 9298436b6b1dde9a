#pragma once
// The preview windows' and the generator form's settings as the project
// file and the start-up keep them while those windows are not there (before
// the start-up makes them, after they go): what is set is what is read back,
// and nothing is drawn. Below them, the computation steps of a main window
// whose computation is not bound, and the settings sheets and listings as a
// project change reaches them.

#include <cstdint>
#include <functional>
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

// The steps run before the program's computation is bound to the main
// window: each call is taken and nothing else happens.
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

// The settings sheets and the listings as a move to another project reaches
// them: those the main window plugs in, once it has them; before, nothing.
class ProfileChangeNeighbours : public database::SettingsSheets, public database::ListingsForm {
 public:
  // The settings sheets, once the main window has them.
  std::function<database::SettingsSheets*()> settings;
  bool SheetExists(database::SettingsSheet s) override { return to() && to()->SheetExists(s); }
  bool SheetVisible(database::SettingsSheet s) override { return to() && to()->SheetVisible(s); }
  void OpenSheet(database::SettingsSheet s) override {
    if (to()) to()->OpenSheet(s);
  }
  void SetSheetExpanded(database::SettingsSheet s, bool e) override {
    if (to()) to()->SetSheetExpanded(s, e);
  }
  bool DrawingConfigTabsVisible() override { return to() && to()->DrawingConfigTabsVisible(); }
  void SelectDrawingConfigTab(int t) override {
    if (to()) to()->SelectDrawingConfigTab(t);
  }
  void SelectPage(database::SettingsSheet s, int p) override {
    if (to()) to()->SelectPage(s, p);
  }
  void RefreshOptionsSheet() override {
    if (to()) to()->RefreshOptionsSheet();
  }
  void UpdateOptionControlStates() override {
    if (to()) to()->UpdateOptionControlStates();
  }
  void LoadDrawingConfigPage() override {
    if (to()) to()->LoadDrawingConfigPage();
  }
  void LoadTableConfigPage() override {
    if (to()) to()->LoadTableConfigPage();
  }
  void ShowLayerColourSwatch(int r, int c) override {
    if (to()) to()->ShowLayerColourSwatch(r, c);
  }
  void SetTableConfigCheck(int b, bool c) override {
    if (to()) to()->SetTableConfigCheck(b, c);
  }
  void SetupHelpOverlay(database::SettingsSheet s) override {
    if (to()) to()->SetupHelpOverlay(s);
  }
  // The listings dialog, once the main window has it.
  std::function<database::ListingsForm*()> listings;
  void ShowListings(database::ListingMode m) override {
    if (auto* l = listingsForm()) l->ShowListings(m);
  }
  void ResetListingsForProject(const std::string& fileName) override {
    if (auto* l = listingsForm()) l->ResetListingsForProject(fileName);
  }
  void PrepareListingsDialog() override {
    if (auto* l = listingsForm()) l->PrepareListingsDialog();
  }
  void SetupHelpOverlay() override {
    if (auto* l = listingsForm()) l->SetupHelpOverlay();
  }

 private:
  database::SettingsSheets* to() { return settings ? settings() : nullptr; }
  database::ListingsForm* listingsForm() { return listings ? listings() : nullptr; }
};

}  // namespace inert
