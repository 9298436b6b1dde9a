/*
 * Merges stored configuration values and the panel's choices into the settings of one run.
 * ReadGeneratorSettings fills the result field by field: itemOf turns a stored list position into
 * an enum, and the two text parsers serve the panel's typed entries, with the stored value taken
 * when an entry is empty. No state is kept between calls.
 */
#include "output/driver/generator_settings_read.h"

#include <cmath>
#include <limits>

#include "database/number_text.h"

namespace output {
namespace {

namespace cfg = database::cfg;

// A stored position outside 0..items-1 falls back to item 0, so the cast cannot yield an enum
// value beyond the list: with 6 items, 5 stays 5, while 6 and -1 become 0.
template <typename E>
E itemOf(const database::ConfigSettings& config, database::ConfigInt field, int items) {
  const std::int32_t v = config.integerOr(field, 0);
  return static_cast<E>(v >= 0 && v < items ? v : 0);
}

}  // namespace

std::int32_t LinetypeScaleTimes100(std::string_view typed) {
  const double v = database::ParseFloatText(typed) * 100.0;
  // NaN, infinities, zero and negatives end here. The upper bound is also tested before the cast,
  // because converting a double too large for int32 is undefined.
  if (!std::isfinite(v) || v <= 0.0) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return 0;
  return static_cast<std::int32_t>(std::nearbyint(v));
}

std::int32_t SnapModeValue(std::string_view typed) { return database::ParseSignedIntText(typed); }

GeneratorSettings ReadGeneratorSettings(const database::ConfigSettings& config, const GeneratorPanelChoices& panel,
                                        const OutputFolders& folders) {
  GeneratorSettings s;
  s.format = itemOf<DrawingFormat>(config, cfg::OutputFormat, 6);
  s.version = itemOf<FormatVersion>(config, cfg::OutputVariant, 2);
  s.fileName = config.text(cfg::DrawingFileName);
  if (s.fileName.empty()) s.fileName = "Rysunek";
  s.eraseAll = config.isOn(cfg::OutputEraseAll);
  s.ucsWorld = config.isOn(cfg::OutputWorldUcs);
  // Only an empty entry falls back to the stored value; typed text without a usable number gives
  // 0, not the stored scale.
  s.ltScaleTimes100 = panel.linetypeScale.empty() ? config.integerOr(cfg::OutputLinetypeScale, 200)
                                                  : LinetypeScaleTimes100(panel.linetypeScale);
  s.osMode = panel.snapMode.empty() ? config.integerOr(cfg::OutputSnapMode, 16383) : SnapModeValue(panel.snapMode);
  s.polishLineTypeNames = config.isOn(cfg::OutputNewerCad);
  s.projectDataUnderHeader = config.isOn(cfg::OutputProjectDataUnderHeader);
  s.sectionMode = itemOf<SectionMode>(config, cfg::OutputCrossSections, 3);
  s.hatchOnLayerZero = config.isOn(cfg::OutputHatchLayer);
  s.hatchDensity = itemOf<HatchDensity>(config, cfg::OutputHatchDensity, 3);
  s.minimiseAfterRun = config.isOn(cfg::MinimiseWhileDrawing);
  s.oneColour = config.integerOr(cfg::OutputOneColour, 0) == 1;
  s.noPolishLetters = config.integerOr(cfg::OutputNoPolishLetters, 0) == 1;
  s.exactProfiles = panel.exactProfiles;
  s.planScale = panel.planScale;
  s.includeUtilities = panel.includeUtilities;
  s.route3d = panel.route3d;
  s.folders = folders;
  return s;
}

}  // namespace output
