#pragma once
// The preview windows' and the generator form's settings as the project
// file and the start-up keep them, held in memory until those windows exist:
// what is set is what is read back, and nothing is drawn.

#include <string>

#include "database/services/drawing_output_services.h"
#include "database/services/preview_view_services.h"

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

class HeldGeneratorSettings : public database::GeneratorSettingsForm {
 public:
  void PresetGeneratorSettings(const database::GeneratorPresets& presets) override { presets_ = presets; }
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
