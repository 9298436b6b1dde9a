/*
 * Moves drawing options between the form's controls, the shared configuration arrays and the
 * project's rows. Loading reads only the arrays, and storing updates the array before the row, so
 * a missing row still leaves the new value in effect in memory.
 */
#include "forms/segment_options.h"

#include "database/number_text.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

std::string oneDecimal(float v) {
  // Zero shows as an empty edit, not as "0.0".
  if (v == 0) return {};
  return database::FloatToFixed8(v, database::Decimals(1));
}

bool findRow(db::Dataset& rows, std::int32_t project, int row) {
  if (!rows.isOpen()) return false;
  return rows.findKey({db::Value::integer(project), db::Value::integer(row)});
}

}  // namespace

SegmentOptionControls LoadSegmentOptionControls(const database::DrawingConfig& config, double projectMb) {
  SegmentOptionControls c;
  const std::int32_t joining = config.optionFlags[kSegmentJoiningRow];
  // A stored value outside 0..2 leaves the item unset.
  if (joining >= 0 && joining < 3) c.joiningItem = joining;
  c.joiningEnabled = database::Trunc(projectMb) == 0;
  // Other bits of the row are dropped here, while StoreOptionFlags replaces the whole word.
  c.descriptionBits = config.optionFlags[kSegmentDescriptionRow] & segment_option_bits::All;
  c.materialLevel = oneDecimal(config.optionValues[kSegmentDescriptionRow]);
  c.trenchLevel = oneDecimal(config.optionValues[kTrenchDescriptionRow]);
  return c;
}

void StoreOptionFlags(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                      std::int32_t word) {
  config.optionFlags[static_cast<std::size_t>(row)] = word;
  if (!findRow(rows, project, row)) return;
  rows.edit();
  rows.field("N7").setAsInteger(word);
  rows.post();
}

void StoreOptionValue(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                      const std::string& typed) {
  const double value = database::ParseFloatText(typed);
  // The array keeps a float, whereas the row receives the unrounded double.
  config.optionValues[static_cast<std::size_t>(row)] = static_cast<float>(value);
  if (!findRow(rows, project, row)) return;
  rows.edit();
  rows.field("N17").setAsFloat(value);
  rows.post();
}

}  // namespace forms
