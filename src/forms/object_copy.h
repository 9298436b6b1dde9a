#pragma once
// Ctrl with Down, Up, PgDn or PgUp in a value column of the objects grids:
// the focused value is copied to the neighbouring record, or over the run of
// records that hold the first neighbour's value. A subtype only goes to
// records of the same type, and a type carries its kind and subtype along.

#include <functional>
#include <string>

#include "forms/object_keys.h"

namespace db {
class Dataset;
}
namespace database {
struct MainWindowState;
}

namespace forms {

struct ObjectCopyContext {
  db::Dataset& objects;
  database::MainWindowState& state;
  // "Kopiowanie w dół ..." / "Kopiowanie w górę ..." answered Tak.
  std::function<bool()> confirmCopyDown;
  std::function<bool()> confirmCopyUp;
};

// Copies the value of field number `field` of the current record; the
// cursor is left on the last record written (or the one where the run
// stopped). Fields before RC1 are left alone.
void CopyObjectValue(const ObjectCopyContext& ctx, int field, ObjectCopyDirection direction);

// Edit, for a type the source's kind and subtype (quietly), the value, post.
void SetObjectFieldAndPost(db::Dataset& objects, database::MainWindowState& state, int field,
                           const std::string& kind, const std::string& subtype, const std::string& value);

}  // namespace forms
