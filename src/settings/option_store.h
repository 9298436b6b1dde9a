#pragma once
// The stores of the settings windows into the current project's
// drawing-configuration rows ("Baza11.db", keyed by project and row): the
// array entry is set first, then the row is found, edited and posted; a row
// that is not found keeps only the array's new value. The option words and
// typed values go through the segment form's stores (forms/segment_options.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "database/drawing_config.h"

namespace db {
class Dataset;
}
namespace database {
class TDM;
}

namespace settings {

// OptionValues[row] := value, posted to "N17".
void StoreOptionNumber(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                       double value);
// OptionDistances[row] := millimetres, posted to "N12" in centimetres.
void StoreFrameDistance(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                        double millimetres);

// The profile table's rows and header in the main data module: CfgDwgAll
// (every row of the project) and CfgDwg1 (the grid's view of the rows
// drawn).
class TableRowStore {
 public:
  TableRowStore(database::TDM& dm, database::DrawingConfig& config) : dm_(dm), config_(config) {}

  // `SetTableRowShown`: the row drawn or not ("N6"); the grid stays near
  // a row switched off and stands on a row switched on.
  void SetTableRowShown(std::int32_t project, int row, bool shown);
  // "Dodatkowy opis PP": the header row's "N6".
  void SetComparisonDescriptionShown(std::int32_t project, bool shown);
  // The description texts of the comparison level: the header row's
  // "N39" (`second` false) or "N40". The text is typed: a character the
  // project file has no code for, or a text longer than the field, throws
  // db::ConversionError and nothing changes.
  void SetComparisonDescription(std::int32_t project, bool second, const std::string& text);
  // Bit 0 of the project record's "N17": the table captions in two lines.
  static bool TwoLineCaptions(database::TDM& dm);

 private:
  bool findRow(std::int32_t project, int row);
  void refreshView();

  database::TDM& dm_;
  database::DrawingConfig& config_;
};

}  // namespace settings

namespace settings {

// The two sections of the table configuration's default copies.
namespace table_section {
inline constexpr std::string_view Table = "TABELA";
inline constexpr std::string_view Content = "ZAWARTOŚĆ";
}  // namespace table_section

// The profile table's default copies between the defaults of the network
// kind (`defaults`, filtered, starting at its header row) and the project's
// rows (`project`, CfgDwgAll on the project, starting at its header). Into
// the project: "TABELA" takes the header's switch (the default's "N7") and
// texts and, for rows 1..28, "N6", the height "N8" (1.0 for a default that
// is not positive) and the captions; "ZAWARTOŚĆ" the words of rows 1..10.
// Into the defaults: the same fields back, the height as it is, and with
// "ZAWARTOŚĆ" the words of all 28 rows.
void CopyTableDefaults(db::Dataset& defaults, db::Dataset& project, bool intoProject, std::string_view section);

}  // namespace settings
