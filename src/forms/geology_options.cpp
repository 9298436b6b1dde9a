/*
 * Translates the geology sheet's choices between the number arrays of the drawing configuration
 * and a struct of named options. Reading fills the whole struct in one pass. Storing handles one
 * kind of option per call and rewrites a flag row as a complete word, since several options share
 * that row. Both directions use the same option constants, so the bit tested is the bit written.
 */
#include "forms/geology_options.h"

#include <cmath>
#include <string>

#include "database/number_text.h"
#include "database/option_bits.h"
#include "forms/segment_options.h"

namespace forms {

namespace {

namespace o = database::option;
namespace v = o::value_row;

constexpr int kCornerCount = 4;

int cornerOf(float value) {
  // NaN and the infinities have no nearest integer, so they are turned away before rounding.
  if (!std::isfinite(value)) return -1;
  const auto item = database::Round(value);
  // The range is tested after rounding: 2.9 becomes 3, the last corner, while 3.9 becomes 4 and
  // chooses none.
  return item >= 0 && item < kCornerCount ? static_cast<int>(item) : -1;
}

std::int32_t bitIf(bool on, database::OptionBit bit) { return on ? bit.value : 0; }

}  // namespace

GeologyDisplayOptions GeologyDisplayOptionsOf(const database::DrawingConfig& config) {
  const database::OptionFlagTable& f = config.optionFlags;
  GeologyDisplayOptions g;
  g.layerDepths = database::IsOptionSet(f, o::RG2);
  g.boreholeDepths = database::IsOptionSet(f, o::RG3);
  g.layerCallouts = database::IsOptionSet(f, o::CB1703);
  g.layerWater = database::IsOptionSet(f, o::CB1704);
  g.boreholeTop = database::IsOptionSet(f, o::CB1705);
  g.boreholeLayers = database::IsOptionSet(f, o::CB1706);
  g.boreholeWater = database::IsOptionSet(f, o::CB1707);
  g.layerCorner = cornerOf(config.optionValues[v::kLayerCalloutCorner]);
  g.boreholeCorner = cornerOf(config.optionValues[v::kBoreholeCalloutCorner]);
  return g;
}

std::int32_t GeologyCalloutWord(const GeologyDisplayOptions& g, std::int32_t currentWord) {
  constexpr std::int32_t kTerrainCallouts = o::CB1701.value | o::CB1702.value;
  // A current word of 127 with all five options off becomes 3: only the two terrain bits pass the
  // mask.
  return (currentWord & kTerrainCallouts) | bitIf(g.layerCallouts, o::CB1703) | bitIf(g.layerWater, o::CB1704) |
         bitIf(g.boreholeTop, o::CB1705) | bitIf(g.boreholeLayers, o::CB1706) | bitIf(g.boreholeWater, o::CB1707);
}

std::int32_t GeologyLevelKindWord(const GeologyDisplayOptions& g) {
  return bitIf(g.layerDepths, o::RG2) | bitIf(g.boreholeDepths, o::RG3);
}

void StoreGeologyDisplayOption(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project,
                               GeologyOptionStore what, const GeologyDisplayOptions& g) {
  switch (what) {
    case GeologyOptionStore::Callouts: {
      const int row = o::CB1703.row;
      // The current word is read at the moment of storing, so a terrain call-out changed after `g`
      // was filled is kept.
      StoreOptionFlags(rows, config, project, row,
                       GeologyCalloutWord(g, config.optionFlags[static_cast<std::size_t>(row)]));
      return;
    }
    case GeologyOptionStore::LevelKinds:
      StoreOptionFlags(rows, config, project, o::RG2.row, GeologyLevelKindWord(g));
      return;
    case GeologyOptionStore::LayerCorner:
      // Skipping -1 leaves the row's existing value in place, even one that cornerOf turned down.
      if (g.layerCorner >= 0) StoreOptionValue(rows, config, project, v::kLayerCalloutCorner, std::to_string(g.layerCorner));
      return;
    case GeologyOptionStore::BoreholeCorner:
      if (g.boreholeCorner >= 0)
        StoreOptionValue(rows, config, project, v::kBoreholeCalloutCorner, std::to_string(g.boreholeCorner));
      return;
  }
}

}  // namespace forms
