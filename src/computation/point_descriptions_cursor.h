#pragma once
// The automatic refresh of a route node and of a fitting object on the work
// cursors: type words, segment sizes, configured values, manhole make-up,
// dimensions, levels and description line 1.
//
// Every routine puts the record it writes into edit state when needed and
// does not post it; the caller posts (moving the cursor posts as well).
// A malformed number in an entry raises the number reader's conversion error
// to the caller, with the record left in edit state.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"
#include "computation/placement_factors.h"
#include "computation/profile_description_facts.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

struct NodeComposition;

// What the routines read and write, and the settings of the computation they
// run in.
struct PointDescriptionContext {
  db::Dataset& trasaPom;     // the current node of the work profile
  db::Dataset& obiektyPom;   // the current fitting object
  db::Dataset& profilePom;   // the work profile
  db::Dataset& projektyPom;  // the work project
  ConfiguredDescriptionSource& descriptionRows;  // over `CfgTxtPom`
  DescriptionVocabulary& vocabulary;
  PlacementFactors placement;  // set by the profile computation
  std::span<const std::int32_t> optionFlags;  // drawing option words by row
  char decimalSeparator = '.';
  // Set by a caller that knows each node it refreshes holds its segment
  // description already and that nothing the description reads has changed
  // since it was built: without configured segment rows the refresh then
  // leaves it as it is.
  bool segmentsDescribed = false;
  // What the profile and the project say, when the caller has read it for
  // the whole route; null: read from the cursors.
  const ProfileDescriptionFacts* facts = nullptr;
  // The manhole make-up the refresh before gave this node, when the caller
  // keeps it and knows nothing has written the composed fields since: the
  // fields whose value is the same again are left as they are, without
  // reading them. `composed`, when set, receives the make-up built now.
  const NodeComposition* heldComposition = nullptr;
  NodeComposition* composed = nullptr;
};

// Whether the refresh leaves the node's segment description as it stands:
// the caller says it is built already and no configured segment rows apply.
bool KeepsSegmentDescription(const PointDescriptionContext& ctx);

// The same over the auxiliary module's work cursors.
PointDescriptionContext PointDescriptionContextOf(database::TDP& dp, ConfiguredDescriptionSource& descriptionRows,
                                                  DescriptionVocabulary& vocabulary, PlacementFactors placement,
                                                  std::span<const std::int32_t> optionFlags, char decimalSeparator);

// The project's type as a keyword (`DefaultPointType`); empty when the
// project has no type.
std::string DefaultPointTypeOf(db::Dataset& projektyPom);

// Size `_Dn`, second dimension `_Dw`, offset `_Dx` and size text `Index` of
// the node (name "Trasa"), or `_Dn` and `_Dw` of the fitting object (name
// "Armatura"). `lastNodeKey` is `PZ` of the route's last node.
void BuildNodeDescription(std::string_view name, const PointDescriptionContext& ctx, std::int32_t lastNodeKey);

// Top and bottom level (`_RC1`, `_RC2`) of the current fitting object.
void ComputeArmatureLevels(const PointDescriptionContext& ctx);

// Line 1 of the node ("Trasa") or lines 1 and 2 of the fitting object
// ("Armatura") in the three description levels.
void BuildPointDescriptions(std::string_view name, const PointDescriptionContext& ctx);

// Every automatic step of the current fitting object of `obiektyPom`.
void UpdateArmatureObject(const PointDescriptionContext& ctx);

// Every automatic step of the current node of `trasaPom`, in this order: type
// words, segment sizes, configured point type and node size, manhole make-up
// (which reads the node size of the previous refresh), dimensions, line 1
// and flags. The profile computation runs it over the route twice.
void RefreshPointDescriptions(const PointDescriptionContext& ctx, std::int32_t lastNodeKey);

}  // namespace computation
