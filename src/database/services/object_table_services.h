#pragma once
// What the object, borehole and layer table events need of the network
// computation: tying an edited record to its route point, placing a work
// cursor's record on the route, and recomputing the current object.

#include "platform/db/dataset.h"

namespace database {

class ObjectTableComputation {
 public:
  virtual ~ObjectTableComputation() = default;
  // The record under edit in the main module's table tied to its route
  // point by the edited field (8: its chainage; otherwise its point
  // reference and distance) and posted. False, after the lookup's message,
  // when the point reference names no point (the edit is then cancelled).
  // `range`: the objects form's kind, 0 utilities .. 3 blocks.
  virtual bool PlaceObjectRecord(db::Dataset& objects, int editedField, int range) = 0;
  virtual bool PlaceBorehole(db::Dataset& boreholes, int editedField) = 0;
  virtual bool PlaceGeologyLayer(db::Dataset& layers, int editedField) = 0;
  // The current record of the work cursor placed on the route (blank mark)
  // with the levels at it, and posted.
  virtual void LocateOnRoute(db::Dataset& workCursor) = 0;
  // The current object of ObiektyPom recomputed by its kind and posted.
  virtual void UpdateObjectRecord() = 0;
};

}  // namespace database
