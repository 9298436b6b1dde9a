/*
 * Copies one column's value from the current object record to its neighbour or over a run of
 * records. CopyObjectValue reads the source texts first, then hands the shared copy routines two
 * callbacks, one choosing the records that qualify and one writing through SetObjectFieldAndPost,
 * which posts each record at once.
 */
#include "forms/object_copy.h"

#include <optional>

#include "computation/record_fields.h"
#include "database/main_window_state.h"
#include "forms/object_record.h"
#include "forms/sheet_copy_run.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

std::string Text(db::Dataset& ds, int field) { return ds.field(objfield::Name(field)).asString(); }

}  // namespace

void SetObjectFieldAndPost(db::Dataset& objects, database::MainWindowState& state, int field,
                           const std::string& kind, const std::string& subtype, const std::string& value) {
  computation::ensureEditing(objects);
  // Kind and subtype are set before Typ itself and travel with it, so the target does not keep its
  // old subtype beside the new type.
  if (field == objfield::Typ) {
    database::BusyScope busy(state);
    objects.field(objfield::Name(objfield::ID)).setAsString(kind);
    objects.field(objfield::Name(objfield::Rodz)).setAsString(subtype);
  }
  objects.field(objfield::Name(field)).setAsString(value);
  objects.post();
}

void CopyObjectValue(const ObjectCopyContext& ctx, int field, ObjectCopyDirection direction) {
  if (field < objfield::FirstValueField) return;
  db::Dataset& ds = ctx.objects;
  if (ds.isEditing()) ds.post();
  if (ds.isEmpty()) return;
  const std::string v = CopySourceText(ds, field);
  const std::string kind = Text(ds, objfield::ID);
  const std::string typ = Text(ds, objfield::Typ);
  const std::string rodz = Text(ds, objfield::Rodz);
  // A subtype goes only to records of the same type; a type only along the
  // subtype of the first record it reaches.
  std::optional<std::string> runRodz;
  ValueCopyRules rules;
  rules.qualifies = [&](db::Dataset& r) {
    if (field == objfield::Rodz) return Text(r, objfield::Typ) == typ;
    if (field == objfield::Typ) {
      // The first subtype reached is remembered because a write of Typ replaces Rodz; along A, A,
      // B the third record does not qualify.
      if (!runRodz) runRodz = Text(r, objfield::Rodz);
      return Text(r, objfield::Rodz) == *runRodz;
    }
    return true;
  };
  rules.write = [&](db::Dataset& r, const std::string& value) {
    SetObjectFieldAndPost(r, ctx.state, field, kind, rodz, value);
  };
  const bool down = direction == ObjectCopyDirection::Down || direction == ObjectCopyDirection::RunDown;
  const CopyDirection step = down ? CopyDirection::Next : CopyDirection::Previous;
  if (direction == ObjectCopyDirection::Down || direction == ObjectCopyDirection::Up) {
    // A single step takes the type whatever the neighbour's subtype.
    if (field == objfield::Typ) rules.qualifies = {};
    CopyValueToNeighbour(ds, field, v, step, rules);
  } else {
    const auto& confirm = down ? ctx.confirmCopyDown : ctx.confirmCopyUp;
    // An empty callback counts as consent; a refusal leaves without copying or refreshing.
    if (confirm && !confirm()) return;
    CopyValueOverRun(ds, field, v, step, rules);
  }
  ds.refresh();
}

}  // namespace forms
