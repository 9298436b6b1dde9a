#include "shell/computation_steps.h"

#include "computation/description_rows_cursor.h"
#include "computation/inflow_slots.h"
#include "computation/option_bits.h"
#include "computation/route_terrain_cursor.h"
#include "database/number_text.h"

namespace shell {

namespace bits = computation::option;

void ComputationSteps::PrepareDescriptionLabels() {
  computation::PrepareDescriptionLabels(in_.vocabulary, in_.dp.CfgTxtPom, in_.dp.ProjektyPom,
                                        in_.drawingConfig.optionFlags);
}

void ComputationSteps::InterpolateTerrain() {
  const auto& flags = in_.drawingConfig.optionFlags;
  const computation::RouteTerrainCursors cursors = computation::RouteTerrainCursorsOf(in_.dp, in_.messages, flags);
  computation::InterpolateRouteTerrain(cursors, in_.dp.TerenSpr.recordCount(), true, false);
  computation::ComputeReferenceLevel(cursors, bits::isSet(flags, bits::CB1101));
}

void ComputationSteps::RecalculateProfile(RecomputeMode mode) {
  computation::ProfileComputationEnvironment env{.state = in_.state,
                                                 .messages = in_.messages,
                                                 .vocabulary = in_.vocabulary,
                                                 .results = in_.results,
                                                 .pointDescriptions = nullptr,
                                                 .optionFlags = in_.drawingConfig.optionFlags,
                                                 .levelReferenceLetter = {},
                                                 .openedFileVersion = in_.openedFileVersion,
                                                 .decimalSeparator = database::DecimalSeparatorChar()};
  computation::RecalculateProfile(in_.dp, env, static_cast<computation::RecalculationCaller>(mode));
}

void ComputationSteps::UpdateConnectionInflow() {
  database::TDP& dp = in_.dp;
  const computation::InflowSlotContext ctx{in_.vocabulary, in_.drawingConfig.optionFlags,
                                           static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger()),
                                           database::DecimalSeparatorChar()};
  computation::UpdateConnectionInflow(dp.ProfilePom, dp.ProjektyPom, dp.TrasaPom, ctx);
}

void ComputationSteps::RelocateTerrainAndObjects() { in_.relocation.RelocateTerrainAndObjects(); }

}  // namespace shell
