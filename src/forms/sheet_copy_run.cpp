/*
 * Copies a text value into neighbouring records and switches a field between empty and its
 * automatic value. Both copies share three helpers: Step moves the cursor, Qualifies asks the
 * caller's rule and Write stores the value. They work on the table's own cursor and do not put it
 * back.
 */
#include "forms/sheet_copy_run.h"

#include <optional>

#include "forms/sheet_form_rules.h"
#include "platform/db/dataset.h"

namespace forms {

namespace {

// One step in the direction, past the skipped records; false at the end or
// the start of the table.
bool Step(db::Dataset& table, CopyDirection direction, const ValueCopyRules& rules) {
  // Moves before testing, so the record the copy starts from is never checked against skip.
  do {
    if (direction == CopyDirection::Next) {
      table.next();
      if (table.eof()) return false;
    } else {
      // prior() on the first record only raises bof.
      table.prior();
      if (table.bof()) return false;
    }
  } while (rules.skip && rules.skip(table));
  return true;
}

bool Qualifies(db::Dataset& table, const ValueCopyRules& rules) { return !rules.qualifies || rules.qualifies(table); }

void Write(db::Dataset& table, int fieldIndex, const std::string& value, const ValueCopyRules& rules) {
  if (rules.write) {
    rules.write(table, value);
    return;
  }
  table.edit();
  table.field(fieldIndex).setAsString(value);
  table.post();
}

}  // namespace

std::string CopySourceText(db::Dataset& table, int fieldIndex) { return table.field(fieldIndex).asString(); }

bool CopyValueToNeighbour(db::Dataset& table, int fieldIndex, const std::string& value, CopyDirection direction,
                          const ValueCopyRules& rules) {
  if (!Step(table, direction, rules)) return false;
  if (!Qualifies(table, rules)) return false;
  Write(table, fieldIndex, value, rules);
  return true;
}

int CopyValueOverRun(db::Dataset& table, int fieldIndex, const std::string& value, CopyDirection direction,
                     const ValueCopyRules& rules) {
  if (!Step(table, direction, rules)) return 0;
  // Kept as a copy because the first write replaces the value it was read from. Copying 5 onto
  // following records 3, 3, 7 writes two and stops on the 7.
  const std::string runValue = CopySourceText(table, fieldIndex);
  int written = 0;
  while (CopySourceText(table, fieldIndex) == runValue && Qualifies(table, rules)) {
    Write(table, fieldIndex, value, rules);
    ++written;
    if (rules.stopAfterWrite && rules.stopAfterWrite(table)) break;
    // Needed when value equals runValue: the records written still match, so only the table's edge
    // or a rule ends the run.
    if (!Step(table, direction, rules)) break;
  }
  return written;
}

bool ToggleFieldAutoValue(db::Dataset& table, int fieldIndex, const std::string& automaticText) {
  db::Field& field = table.field(fieldIndex);
  const std::optional<std::string> next = ToggleEnteredValue(field.isNull(), automaticText);
  table.edit();
  if (next) {
    field.setAsString(*next);
  } else {
    field.clear();
  }
  table.post();
  // Read back after the post, not assumed from the branch taken.
  return !table.field(fieldIndex).isNull();
}

}  // namespace forms
