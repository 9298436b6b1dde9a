/*
 * Carries the table events' calls over to the free functions that place, locate and update
 * objects. The calls share the one context held here, whose dp supplies the cursors; a caller
 * gives at most a record cursor, the edited field and a range.
 */
#pragma once
// The object computation as the object, borehole and layer table events
// call it.

#include "computation/object_computation.h"
#include "computation/object_placement.h"
#include "database/services/object_table_services.h"
#include "database/work_cursors.h"

namespace computation {

class ObjectTableComputationAdapter : public database::ObjectTableComputation {
 public:
  explicit ObjectTableComputationAdapter(ObjectComputationContext ctx) : ctx_(ctx) {}

  // Just the two low bits of the range are kept, so 5 arrives as 1.
  bool PlaceObjectRecord(db::Dataset& objects, int editedField, int range) override {
    return computation::PlaceObjectRecord(ctx_.dp, objects, editedField, static_cast<ObjectRange>(range & 3));
  }
  bool PlaceBorehole(db::Dataset& boreholes, int editedField) override {
    return computation::PlaceBorehole(ctx_.dp, boreholes, editedField);
  }
  bool PlaceGeologyLayer(db::Dataset& layers, int editedField) override {
    return computation::PlaceGeologyLayer(ctx_.dp, layers, editedField);
  }
  void LocateOnRoute(db::Dataset& workCursor) override {
    ctx_.dp.TrasaSpr.refresh();
    LocateObjectOnRoute(ctx_, ctx_.dp.TerenSpr.recordCount(), workCursor, ' ');
  }
  void UpdateObjectRecord() override {
    // Without a current object record the call does nothing.
    if (ctx_.dp.ObiektyPom.eof() || ctx_.dp.ObiektyPom.isEmpty()) return;
    computation::UpdateObjectRecord(ctx_, ctx_.dp.TerenSpr.recordCount());
  }

 private:
  ObjectComputationContext ctx_;
};

}  // namespace computation
