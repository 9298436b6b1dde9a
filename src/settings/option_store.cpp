/*
 * Writes settings changes into the drawing configuration in memory and into the matching dataset
 * row, and copies table settings between a project and its defaults. A store sets the array entry
 * first, then looks the row up by project and row number, and edits, assigns and posts one field.
 * Where the lookup fails, the method ends with just the memory changed. CopyTableDefaults works
 * without keys: it walks both datasets in step, so they must hold their rows in the same order.
 */
#include "settings/option_store.h"

#include "database/data_modules.h"
#include "platform/db/dataset.h"
#include "platform/db/typed_text.h"

namespace settings {

namespace {

constexpr double kMillimetresPerCentimetre = 10.0;
constexpr int kHeaderRow = 0;

// A closed dataset counts as a row not found, so callers need one test for both cases.
bool findIn(db::Dataset& rows, std::int32_t project, int row) {
  if (!rows.isOpen()) return false;
  return rows.findKey({db::Value::integer(project), db::Value::integer(row)});
}

void postNumber(db::Dataset& rows, std::int32_t project, int row, const char* field, double value) {
  if (!findIn(rows, project, row)) return;
  rows.edit();
  rows.field(field).setAsFloat(value);
  rows.post();
}

}  // namespace

void StoreOptionNumber(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                       double value) {
  config.optionValues[static_cast<std::size_t>(row)] = static_cast<float>(value);
  postNumber(rows, project, row, "N17", value);
}

void StoreFrameDistance(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                        double millimetres) {
  config.optionDistances[static_cast<std::size_t>(row)] = static_cast<float>(millimetres);
  // The array keeps millimetres while the field takes centimetres: 25 mm is stored as 25 in memory
  // and posted as 2.5.
  postNumber(rows, project, row, "N12", millimetres / kMillimetresPerCentimetre);
}

bool TableRowStore::findRow(std::int32_t project, int row) { return findIn(dm_.CfgDwgAll, project, row); }

void TableRowStore::refreshView() {
  if (dm_.CfgDwg1.isOpen()) dm_.CfgDwg1.refresh();
}

void TableRowStore::SetTableRowShown(std::int32_t project, int row, bool shown) {
  config_.tableRowTable[static_cast<std::size_t>(row)].shown = shown ? 1 : 0;
  if (!findRow(project, row)) return;
  db::Dataset& view = dm_.CfgDwg1;
  const std::vector<db::Value> key{db::Value::integer(row)};
  // A row being hidden is located before the change, while the view can still hold it; a row being
  // shown is located after refreshView, when it can have appeared.
  if (!shown && view.isOpen()) view.locate("N1", key);
  db::Dataset& all = dm_.CfgDwgAll;
  all.edit();
  all.field("N6").setAsInteger(shown ? 1 : 0);
  all.post();
  refreshView();
  if (shown && view.isOpen()) view.locate("N1", key);
}

void TableRowStore::SetComparisonDescriptionShown(std::int32_t project, bool shown) {
  config_.tableRowTable[kHeaderRow].shown = shown ? 1 : 0;
  if (!findRow(project, kHeaderRow)) return;
  dm_.CfgDwgAll.edit();
  dm_.CfgDwgAll.field("N6").setAsInteger(shown ? 1 : 0);
  dm_.CfgDwgAll.post();
  refreshView();
}

void TableRowStore::SetComparisonDescription(std::int32_t project, bool second, const std::string& typed) {
  database::TableRow& header = config_.tableRowTable[kHeaderRow];
  std::string& caption = second ? header.caption2 : header.caption1;
  if (!findRow(project, kHeaderRow)) {
    caption = db::TypedCharactersFor(typed);
    return;
  }
  db::Field& field = dm_.CfgDwgAll.field(second ? "N40" : "N39");
  // The conversion comes before the caption and the edit, so a throw leaves memory and dataset as
  // they were.
  const std::string text = db::TypedTextFor(field, typed);
  caption = text;
  dm_.CfgDwgAll.edit();
  field.setAsString(text);
  dm_.CfgDwgAll.post();
}

bool TableRowStore::TwoLineCaptions(database::TDM& dm) {
  db::Dataset& p = dm.Projekty;
  if (!p.isOpen() || p.isEmpty()) return false;
  return (p.field("N17").asInteger() & 1) != 0;
}

}  // namespace settings

namespace settings {

void CopyTableDefaults(db::Dataset& defaults, db::Dataset& project, bool intoProject, std::string_view section) {
  constexpr int kLastRow = 28;
  constexpr int kLastContentRow = 10;
  db::Dataset& from = intoProject ? defaults : project;
  db::Dataset& to = intoProject ? project : defaults;
  const bool table = section == table_section::Table;
  defaults.first();
  project.first();
  if (defaults.eof() || project.eof()) return;
  if (table) {
    // The header: the project's switch travels in the defaults' "N7".
    to.edit();
    to.field(intoProject ? "N6" : "N7").setValue(from.field(intoProject ? "N7" : "N6").value());
    to.field("N39").setValue(from.field("N39").value());
    to.field("N40").setValue(from.field("N40").value());
    to.post();
  }
  defaults.next();
  project.next();
  for (int row = 1; row <= kLastRow && !defaults.eof() && !project.eof(); ++row) {
    // Into the project, words are copied for rows 1 to 10; into the defaults, for all 28. Row 11
    // with `intoProject` true gives false, so both cursors just move on.
    const bool content = !table && (row <= kLastContentRow || !intoProject);
    if (table || content) {
      to.edit();
      if (table) {
        to.field("N6").setValue(from.field("N6").value());
        const double height = from.field("N8").asFloat();
        // The negated test catches zero, negative and NaN heights; each becomes 1.0 in the
        // project.
        if (intoProject && !(height > 0))
          to.field("N8").setAsFloat(1.0);
        else
          to.field("N8").setValue(from.field("N8").value());
        to.field("N39").setValue(from.field("N39").value());
        to.field("N40").setValue(from.field("N40").value());
      } else {
        to.field("N7").setValue(from.field("N7").value());
      }
      to.post();
    }
    defaults.next();
    project.next();
  }
}

}  // namespace settings
