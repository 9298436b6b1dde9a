#pragma once
// What the route table events capture before an edit or insert and what the
// route update keeps between its steps: the two route-point snapshots, the
// append and route-end flags, the node keys and the recompute flags that
// tell the later steps (profile, descriptions, previews) what changed. The
// application object owns one instance for the whole run; every captured
// edit overwrites it.

#include <array>
#include <cstdint>
#include <string>

#include "platform/db/dataset.h"

namespace database {

// A route node as it stood when it was captured.
struct RoutePointSnapshot {
  std::int32_t PZ = 0, ODC = 0;
  double Mb = 0;
  std::string Pkt, OID;
  double Odl = 0;
  std::int32_t Nr = 0;
  double RTi = 0, Kt = 0, Az = 0, X = 0, Y = 0, OX = 0, OY = 0;
  std::string Typ;
  std::string ORC1, ORC2, ORC3, ORC4;
  std::string ODn, Ozn2;  // empty for the route's start (PZ 0)
};

// Copies the record under the node cursor into the slot.
void TakeRoutePointSnapshot(db::Dataset& trasaPom, RoutePointSnapshot& slot);

// The edited point as it was before the edit: the route-change report's
// undo puts a point back from it.
struct CurrentPointRecord {
  std::int32_t RouteModel = 0;  // 0 linear, 1 spatial
  std::int32_t EditCode = 0;
  std::int32_t Kolektor = 0, Profil = 0, Trasa = 0;
  double Mb = 0;
  std::string Pkt;
  double Odl = 0, Kt = 0, Az = 0, X = 0, Y = 0;
};

struct RouteUpdateState;

// The current-point record from snapshot slot 1 and the node cursor's
// profile key, with the edit code.
void TakeCurrentPointRecord(db::Dataset& trasaPom, RouteUpdateState& state, std::int32_t code);

// What one route update changed; the later steps recompute only that.
struct RecalcFlags {
  bool FullRegeneration = false;     // a node moved: previews redrawn in full
  bool NameChanged = false;          // a node was renamed
  bool TerrainChanged = false;       // terrain of the edited node recomputed
  bool DescriptionsChanged = false;  // description texts to rebuild
  bool SegmentsChanged = false;      // segment values to rebuild
  bool LevelStepChanged = false;     // a step of the reference level edited
};

struct RouteUpdateState {
  // Index of the field being edited in the route record (N index; SK1..SK10
  // = 139..148): set by the forms and the drawing editor when a cell is
  // entered, read by the table events and the route update.
  std::int32_t EditCode = 0;
  // 0 linear, 1 spatial: the main window's route model.
  std::int32_t RouteModel = 0;
  RecalcFlags flags;
  // One per slot of the route-change report, set when a point of that slot
  // failed to follow a route change.
  std::array<bool, 5> RouteChangeSlotTouched{};
  // Slot 0: the node before the edited node or before the insertion point.
  // Slot 1: the edited node as it was before the edit, or the node at the
  // insertion point; after a new point is filled, the new node.
  std::array<RoutePointSnapshot, 2> snapshot;
  CurrentPointRecord currentPoint;
  bool AppendMode = false;      // the new point goes after the route's last node
  bool LastNodeEdited = false;  // the edited node is the route's last
  // Route model "Przestrzenny (stałe położenie PZ)": nodes keep their
  // coordinates when the chainage before them changes.
  bool FixedNodePositions = false;
  // Set by the drawing editor while it adds a node inside the route or moves
  // one with "Przesuń pozostałe" off: the points after it are not shifted.
  // After a typed distance (`EditCode` Odl) the next node keeps its chainage
  // and position and only the two segments at the edited node change; after
  // a position the following nodes keep their coordinates as in the spatial
  // model, whatever the route model.
  bool KeepFollowingPoints = false;
  bool NodeDeleted = false;
  std::int32_t LastNodePZ = 0;    // key of the route's last node
  std::int32_t EditedNodePZ = 0;  // key of the edited node
  // Terrain points and objects that could not follow a route change.
  int TerrainPointsToCorrect = 0, ObjectsToCorrect = 0;

  // At the start and at the end of every route update.
  void ResetRecalcFlags() {
    flags = {};
    RouteChangeSlotTouched = {};
  }
};

}  // namespace database
