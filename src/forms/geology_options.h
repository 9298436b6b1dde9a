#pragma once
// The display options of the geology sheet: which call-outs the profile
// draws at soil layers and boreholes (option word 17, bits 2..6), whether
// their levels read as levels or as depths (word 16, bits 1 and 2), and the
// corner each call-out leans to (the values of rows 2 and 3).

#include <cstdint>

#include "database/drawing_config.h"
#include "platform/db/dataset.h"

namespace forms {

// The corners of a level call-out, items 0..3 of ComboBox2 and ComboBox3.
inline constexpr const char* kCalloutCorners[] = {"Prawy górny", "prawy dolny", "Lewy górny", "lewy dolny"};

struct GeologyDisplayOptions {
  bool layerDepths = false;     // RG2 "Zagłębienie"
  bool boreholeDepths = false;  // RG3 "Zagłębienie"
  bool layerCallouts = false;   // CB1703 "Warstwy geologiczne"
  bool layerWater = false;      // CB1704 "Zwierciadło wody"
  bool boreholeTop = false;     // CB1705 "Otwór odwiertu"
  bool boreholeLayers = false;  // CB1706 "Warstwy odwiertu"
  bool boreholeWater = false;   // CB1707 "Zwierciadło odwiertu"
  int layerCorner = -1;         // ComboBox2; -1 none
  int boreholeCorner = -1;      // ComboBox3
  bool operator==(const GeologyDisplayOptions&) const = default;
};

// The options as the configuration holds them; a corner value that is not
// one of the four items chooses none.
GeologyDisplayOptions GeologyDisplayOptionsOf(const database::DrawingConfig& config);

// Row 17 with bits 2..6 from the options and bits 0 and 1 (the terrain
// call-outs of the drawing options) kept from `currentWord`.
std::int32_t GeologyCalloutWord(const GeologyDisplayOptions& o, std::int32_t currentWord);
// Row 16: bits 1 and 2 alone.
std::int32_t GeologyLevelKindWord(const GeologyDisplayOptions& o);

enum class GeologyOptionStore : std::uint8_t { Callouts, LevelKinds, LayerCorner, BoreholeCorner };

// One option stored into the arrays and posted to the project's row of
// `rows` (the drawing-configuration table keyed by project and row). A
// corner of -1 stores nothing.
void StoreGeologyDisplayOption(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project,
                               GeologyOptionStore what, const GeologyDisplayOptions& o);

}  // namespace forms
