#pragma once
// The value copies of the data-entry grids on the form's own table:
// Ctrl+Down / Ctrl+Up copy the focused value into the next / previous record,
// Ctrl+PgDn / Ctrl+PgUp over the run of following / preceding records that
// hold the value the first of them held; and Ctrl+Enter, which switches a
// field between empty (automatic) and its automatic value. What differs
// between the forms (records stepped over, records that may not take the
// value, where a run must end, companions written with the value) comes in
// as rules; the confirmation, the deferred recomputation around a run and
// the refresh at the end stay with the form.

#include <functional>
#include <string>

namespace db {
class Dataset;
}

namespace forms {

enum class CopyDirection { Next, Previous };

struct ValueCopyRules {
  // Records the copy steps over without looking at them (the route form's
  // terrain points). Empty: none.
  std::function<bool(db::Dataset&)> skip;
  // Whether the record reached may take the value; a run stops at the first
  // one that may not, a single copy then writes nothing. Empty: every one.
  std::function<bool(db::Dataset&)> qualifies;
  // Whether a run ends after writing the record it stands on. Empty: never.
  std::function<bool(db::Dataset&)> stopAfterWrite;
  // Writes the value into the record the table stands on. Empty: edit, the
  // field set from the text, post.
  std::function<void(db::Dataset&, const std::string&)> write;
};

// The field's value as the copies read and compare it.
std::string CopySourceText(db::Dataset& table, int fieldIndex);

// Ctrl+Down / Ctrl+Up: moves to the neighbouring record (past the skipped
// ones) and writes `value` there when it qualifies. The table stays on the
// neighbour. False when there is none or it did not qualify.
bool CopyValueToNeighbour(db::Dataset& table, int fieldIndex, const std::string& value,
                          CopyDirection direction, const ValueCopyRules& rules = {});

// Ctrl+PgDn / Ctrl+PgUp (after the form's confirmation): moves to the
// neighbouring record and takes its value r of the field; while there is a
// record, it holds r and qualifies, writes `value` and moves on. Returns the
// number of records written. The table stays where the run ended.
int CopyValueOverRun(db::Dataset& table, int fieldIndex, const std::string& value, CopyDirection direction,
                     const ValueCopyRules& rules = {});

// Ctrl+Enter: puts the table in edit state and empties a field that holds a
// value, or writes `automaticText` into an empty one; then posts. Returns
// whether the field holds a value afterwards.
bool ToggleFieldAutoValue(db::Dataset& table, int fieldIndex, const std::string& automaticText);

}  // namespace forms
