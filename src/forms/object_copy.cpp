#include "forms/object_copy.h"

#include "computation/record_fields.h"
#include "database/main_window_state.h"
#include "forms/object_record.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

std::string Text(db::Dataset& ds, int field) { return ds.field(objfield::Name(field)).asString(); }

}  // namespace

void SetObjectFieldAndPost(db::Dataset& objects, database::MainWindowState& state, int field,
                           const std::string& kind, const std::string& subtype, const std::string& value) {
  computation::ensureEditing(objects);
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
  const std::string v = Text(ds, field);
  const std::string kind = Text(ds, objfield::ID);
  const std::string typ = Text(ds, objfield::Typ);
  const std::string rodz = Text(ds, objfield::Rodz);
  const bool down = direction == ObjectCopyDirection::Down || direction == ObjectCopyDirection::RunDown;
  auto step = [&] {
    if (down) ds.next();
    else ds.prior();
  };
  auto pastTheEnd = [&] { return down ? ds.eof() : ds.bof(); };
  auto write = [&] { SetObjectFieldAndPost(ds, ctx.state, field, kind, rodz, v); };

  if (direction == ObjectCopyDirection::Down || direction == ObjectCopyDirection::Up) {
    step();
    if (!pastTheEnd() && (field != objfield::Rodz || Text(ds, objfield::Typ) == typ)) write();
  } else {
    const auto& confirm = down ? ctx.confirmCopyDown : ctx.confirmCopyUp;
    if (confirm && !confirm()) return;
    step();
    const std::string run = Text(ds, field);
    const std::string runRodz = Text(ds, objfield::Rodz);
    while (!pastTheEnd() && Text(ds, field) == run) {
      if (field == objfield::Rodz && Text(ds, objfield::Typ) != typ) break;
      if (field == objfield::Typ && Text(ds, objfield::Rodz) != runRodz) break;
      write();
      step();
    }
  }
  ds.refresh();
}

}  // namespace forms
