#pragma once
// Objects, boreholes and layer lines tied to the route of the work profile:
// the route point a record is measured from, its distance, plan position,
// the terrain and pipe levels at it, and for objects the recomputation by
// kind with the depth and the clearance to the network pipe.

#include <cstdint>

#include "computation/object_computation.h"
#include "platform/db/dataset.h"

namespace computation {

// The kind chosen in the objects form for a new object.
enum class ObjectRange : int { Utilities = 0, Fittings = 1, Elements = 2, Blocks = 3 };

// The record under edit in `table` (a main-module table: objects, boreholes
// or layer lines of the user's profile) tied to its route point, by chainage
// (`editedField` 8) or by point reference and distance (any other field).
// Posts the record and returns true; an unknown point reference cancels the
// edit after the lookup's message and returns false.
bool PlaceObjectRecord(database::TDP& dp, db::Dataset& table, int editedField, ObjectRange range);
bool PlaceBorehole(database::TDP& dp, db::Dataset& table, int editedField);
bool PlaceGeologyLayer(database::TDP& dp, db::Dataset& table, int editedField);

// Ties the current record of the work cursor `item` (objects, boreholes,
// layer lines or terrain points of the work profile) to the route node or
// segment its chainage falls on, computes the levels at it and posts it. A
// blank mark keeps a "~" or "?" the point reference already carries; another
// mark replaces it. `terrainCount` is the record count of TerenSpr.
void LocateObjectOnRoute(const ObjectComputationContext& ctx, int terrainCount, db::Dataset& item, char mark);

// The chainage the levels of a record are taken at: the middle of a road or
// ground strip (`OID` "droga", "teren"; not tracks), else its own chainage.
double ReferenceChainage(db::Dataset& item);
bool IsStripCrossing(db::Dataset& item);

// The network pipe's level (`RN4`) of the current object of ObiektyPom taken
// again at its reference chainage. The classification of a crossing, which
// runs after the placement, decides whether that is the middle of a strip.
void RetakePipeLevel(database::TDP& dp);

// The current object of ObiektyPom recomputed by its kind, with its depth
// and its clearance to the network pipe; posted.
void UpdateObjectRecord(const ObjectComputationContext& ctx, int terrainCount);

// Depth (`RN1`) and clearance (`K3`) of an object from its computed levels.
struct ObjectClearanceInputs {
  std::string id;        // `ID`
  std::string type;      // `_Typ`
  std::string kind;      // `_Rodz`
  bool rc2Entered = false;  // the `RC2` entry of an "sk"/"ski" is typed
  double axis = 0, bottom = 0, height = 0;  // `_RC1`, `_RC2`, `_Dw`
  double terrain = 0;    // `RTp`
  double pipeSize = 0;   // D: `RN2`
  double pipeLevel = 0;  // L: `RN4`
  double outerSize = 0;  // `K4`
  PlacementFactors placement;
};
struct ObjectClearance {
  double depth = 0;      // `RN1`
  double clearance = 0;  // `K3`
};
ObjectClearance ComputeObjectClearance(const ObjectClearanceInputs& in);

}  // namespace computation
