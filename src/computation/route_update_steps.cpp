/*
 * Binds each step of a route update to the routine that does the work, feeding it the work
 * cursors, the update state and the messages held in one context. The order of the steps is the
 * dispatcher's business and nothing here checks it, so a step that works on a node takes TrasaPom
 * as the step before left it. Some steps call a free function, others the file layer's adapter,
 * which is built from the same context and so works on the same cursors.
 */
#include "computation/route_update_steps.h"

#include "computation/option_bits.h"
#include "computation/profile_and_objects.h"
#include "computation/profile_connections.h"
#include "computation/route_chainage_shift.h"
#include "computation/route_distance_edit.h"
#include "computation/route_geometry_cursor.h"
#include "computation/route_terrain_cursor.h"
#include "computation/segment_rules_cursor.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

void CursorRouteUpdateSteps::FillNewRoutePoint(std::string_view kind, int& editCode) {
  const FileComputationContext& fc = ctx_.computation;
  // The qualified name is needed: unqualified, the call would find this member and hide the free
  // function. editCode is passed on by reference, so a code changed there reaches the dispatcher.
  computation::FillNewRoutePoint({ctx_.trasa, fc.dp, ctx_.state, fc.state, fc.messages, ctx_.names, ctx_.host}, kind,
                                 editCode);
}

void CursorRouteUpdateSteps::UpdateExistingTerrainAtNode(int limit) {
  computation::UpdateExistingTerrainAtNode(RouteTerrainCursorsOf(dp(), ctx_.computation.messages, optionFlags()),
                                           dp().TrasaPom, limit, ctx_.state.flags);
}

void CursorRouteUpdateSteps::UpdateDesignTerrainAtNode(int limit) {
  computation::UpdateDesignTerrainAtNode(RouteTerrainCursorsOf(dp(), ctx_.computation.messages, optionFlags()),
                                         dp().TrasaPom, limit, ctx_.state.flags);
}

void CursorRouteUpdateSteps::ApplyDistanceEdit() {
  computation::ApplyDistanceEdit(dp().TrasaPom, ctx_.state, ctx_.computation.messages, ctx_.wait);
}

void CursorRouteUpdateSteps::ApplyDeflectionEdit() { computation::ApplyDeflectionEdit(dp().TrasaPom); }

void CursorRouteUpdateSteps::ApplyCoordinateEdit() { computation::ApplyCoordinateEdit(dp().TrasaPom); }

void CursorRouteUpdateSteps::JoinPointDescriptionParts() { computation::JoinPointDescriptionParts(dp().TrasaPom); }

void CursorRouteUpdateSteps::ShiftRouteAfterNodeMove() {
  const FileComputationContext& fc = ctx_.computation;
  // The pointer form of the cast gives null when the bound relocation cannot follow a route
  // change; a reference cast would throw instead. The callback reports ChainageShift as the caller
  // of the recomputation.
  computation::ShiftRouteAfterNodeMove(
      {fc.dp, ctx_.state, fc.state, fc.messages, ctx_.report,
       [this] { files_.RecomputeProfile(static_cast<int>(RecalculationCaller::ChainageShift)); },
       dynamic_cast<RouteChangeFollowing*>(&ctx_.relocation)});
}

void CursorRouteUpdateSteps::InterpolateRouteTerrain(int limit, bool force) {
  computation::InterpolateRouteTerrain(RouteTerrainCursorsOf(dp(), ctx_.computation.messages, optionFlags()), limit,
                                       force, ctx_.state.AppendMode);
}

void CursorRouteUpdateSteps::ReconcileSegmentInputs(SegmentInput edited) {
  // An empty type counts as 'P', which also keeps front() off an empty string. The rules only ask
  // whether the letter is 'K'.
  const std::string type = dp().ProfileTypeLetter(optionFlags());
  computation::ReconcileSegmentInputs(edited, dp(), type.empty() ? 'P' : type.front());
}

void CursorRouteUpdateSteps::RebuildNodeDescriptions(std::int32_t lastNodePZ) {
  // All four work on the current node, so the cursor must stand on it beforehand. N32 and N33 are
  // read only after the first two descriptions are built.
  files_.BuildFittingDescription();
  files_.BuildSegmentDescription();
  files_.ApplyConfiguredDescription(dp().TrasaPom.field("N32").asString(), dp().TrasaPom.field("N33").asString());
  files_.BuildNodeDescription(lastNodePZ);
}

void CursorRouteUpdateSteps::RecalculateProfileAndObjects() {
  const FileComputationContext& fc = ctx_.computation;
  ProfileComputationEnvironment env{fc.state,   fc.messages,       fc.vocabulary, fc.results,
                                    nullptr,    optionFlags(),     {},            fc.openedFileVersion,
                                    database::DecimalSeparatorChar()};
  computation::RecalculateProfileAndObjects({fc.dp, ctx_.profile, ctx_.trasa, ctx_.state, ctx_.wait, ctx_.relocation},
                                            env);
}

bool CursorRouteUpdateSteps::FindRouteConnections() {
  db::Dataset& nodes = dp().TrasaPom;
  // Starts at the second node and leaves the cursor moved. With no node or a single one eof() is
  // already set, so the search is skipped and the answer is false.
  nodes.first();
  nodes.next();
  return !nodes.eof() && computation::FindRouteConnections(nodes);
}

double CursorRouteUpdateSteps::InterpolateTerrainAt(int limit, std::string_view kind, double x) {
  return computation::InterpolateTerrainAt(
      {dp().TerenSpr, ctx_.computation.messages, option::isSet(optionFlags(), option::CmBoxTeren)}, limit, kind, x);
}

RouteUpdateContext RouteUpdateComputation::context() {
  // Built anew for each event. The bundle refers to steps_, so it must not outlive this object.
  const RouteUpdateStepsContext& c = steps_.context();
  return {c.computation.dp, c.trasa, wykopy_, c.profile, c.state, c.computation.state, forms_, steps_};
}

}  // namespace computation
