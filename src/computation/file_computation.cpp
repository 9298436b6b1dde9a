/*
 * Supplies the single steps of a computation pass over the route. Each step gathers what it needs
 * from the shared context, such as cursors, option flags and the vocabulary, and hands it to the
 * function that does the work. The steps pass results on through the database records and the
 * vocabulary rather than through return values, so the caller's order of calls matters. Steps that
 * may leave the route record in edit state here post it before returning.
 */
#include "computation/file_computation.h"

#include "computation/object_computation.h"
#include "computation/option_bits.h"
#include "computation/point_descriptions_cursor.h"
#include "computation/point_types_cursor.h"
#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "computation/route_geometry_cursor.h"
#include "computation/route_terrain_cursor.h"
#include "computation/segment_rules_cursor.h"
#include "computation/segment_sizes_cursor.h"
#include "computation/trench_values.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

// One row source over CfgTxtPom serves the lookups of this object; a lookup leaves its filter set
// on that cursor.
FileComputation::FileComputation(FileComputationContext ctx) : ctx_(ctx), rows_(ctx.dp.CfgTxtPom) {}

void FileComputation::PrepareDescriptionLabels() {
  ctx_.vocabulary.InitDescriptionLabels(rows_, LabelInputsOf(ctx_.dp.ProjektyPom, optionFlags()));
}

// Only the length: the check that follows compares it with the stored
// chainage, and the rebuild of the route comes later in the pass.
void FileComputation::RecomputeSegmentLength() {
  db::Dataset& node = ctx_.dp.TrasaPom;
  const SegmentEnds ends{node.field("N50").asFloat(), node.field("N51").asFloat(), node.field("N15").asFloat(),
                         node.field("N16").asFloat()};
  // The record must be in edit state before N12 is set, and the post below stores the length for
  // the check that follows.
  ensureEditing(node);
  node.field("N12").setAsFloat(SegmentLength(ends));
  node.post();
}

void FileComputation::BuildFittingDescription() { BuildArmatureDescription("Trasa", ctx_.dp); }

void FileComputation::BuildSegmentDescription() {
  // The namespace has to be spelled out: inside the class the plain name finds this method, which
  // hides the free function.
  computation::BuildSegmentDescription(ctx_.dp, rows_, ctx_.vocabulary, optionFlags(),
                                       database::DecimalSeparatorChar());
}

void FileComputation::ApplyConfiguredDescription(const std::string& type, const std::string& kind) {
  // The found texts land in the vocabulary's `pointTypeConfig`. The result is ignored because a
  // failed lookup clears that copy, so no texts of an earlier point remain.
  ctx_.vocabulary.ApplyPointTypeDescription(rows_, type, kind);
}

void FileComputation::BuildNodeDescription(std::int32_t lastNodeKey) {
  const PointDescriptionContext pc =
      PointDescriptionContextOf(ctx_.dp, rows_, ctx_.vocabulary, ProjectPlacementFactors(ctx_.dp.ProjektyPom),
                                optionFlags(), database::DecimalSeparatorChar());
  computation::BuildNodeDescription("Trasa", pc, lastNodeKey);
  // The last step on the record: the walk's next move must find it posted.
  if (ctx_.dp.TrasaPom.isEditing()) ctx_.dp.TrasaPom.post();
}

void FileComputation::RebuildChainage() { RebuildRouteChainage(RouteChainageCursorsOf(ctx_.dp)); }

void FileComputation::PropagateSegmentValues() { computation::PropagateSegmentValues(ctx_.dp); }

void FileComputation::BuildTrenchDescription() { RebuildTrenchValues(ctx_.dp, ctx_.vocabulary, optionFlags()); }

void FileComputation::RecomputeProjectProfiles() {
  // The hook is optional; when none is set, this step does nothing.
  if (recomputeProjectProfiles) recomputeProjectProfiles();
}

void FileComputation::RefreshRecordDescriptions(std::int32_t lastNodeKey) {
  const PointDescriptionContext pc =
      PointDescriptionContextOf(ctx_.dp, rows_, ctx_.vocabulary, ProjectPlacementFactors(ctx_.dp.ProjektyPom),
                                optionFlags(), database::DecimalSeparatorChar());
  RefreshPointDescriptions(pc, lastNodeKey);
  if (ctx_.dp.TrasaPom.isEditing()) ctx_.dp.TrasaPom.post();
}

void FileComputation::ComputeComparisonLevel() {
  ComputeReferenceLevel(RouteTerrainCursorsOf(ctx_.dp, ctx_.messages, optionFlags()),
                        option::isSet(optionFlags(), option::CB1101));
}

void FileComputation::RecomputeProfile(int editCode) {
  ProfileComputationEnvironment env{ctx_.state,
                                    ctx_.messages,
                                    ctx_.vocabulary,
                                    ctx_.results,
                                    nullptr,
                                    optionFlags(),
                                    {},
                                    ctx_.openedFileVersion,
                                    database::DecimalSeparatorChar()};
  // The cast does not check the number, so `editCode` must already be a value of
  // RecalculationCaller.
  RecalculateProfile(ctx_.dp, env, static_cast<RecalculationCaller>(editCode));
}

}  // namespace computation
