#pragma once
// The generator settings of one run, read where they are kept: the output
// settings of "CONFIG.DB" and what the generator settings panel holds only
// on its controls. The texts the user types on the panel are read
// tolerantly: no entry there can end a run with a conversion error.

#include <cstdint>
#include <string>
#include <string_view>

#include "database/tables_config.h"
#include "output/generator_settings.h"

namespace output {

// What the panel holds that "CONFIG.DB" does not, or holds as typed.
struct GeneratorPanelChoices {
  bool exactProfiles = false;                  // "Dokładnie:"
  PlanScale planScale = PlanScale::Scale1000;  // "Skala rysunku"
  bool includeUtilities = false;               // "dołącz uzbrojenie terenu"
  bool route3d = false;                        // "Trasa sieci w 3D"
  std::string linetypeScale;                   // "LTscale:" as typed; empty: "G7"
  std::string snapMode;                        // "OSMode:" as typed; empty: "G8"
};

// The panel as a run reads it; the generator settings panel implements it.
class GeneratorPanelState {
 public:
  virtual ~GeneratorPanelState() = default;
  virtual GeneratorPanelChoices PanelChoices() = 0;
};

// The line-type scale as typed ("1,5", "2.00", "2") times 100, rounded;
// what holds no number gives 0 (the script then gets its default 2).
std::int32_t LinetypeScaleTimes100(std::string_view typed);

// The snap mode as typed: its digits and "-" signs; none gives 0 (no
// "_osmode" line at the end of a script).
std::int32_t SnapModeValue(std::string_view typed);

GeneratorSettings ReadGeneratorSettings(const database::ConfigSettings& config, const GeneratorPanelChoices& panel,
                                        const OutputFolders& folders);

}  // namespace output
