#pragma once
// The workstation settings row ("CONFIG.DB"): named fields and a typed layer
// over the row in which an integer that holds no value stays distinct from 0
// (several settings take their default only when empty).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace database {

// One integer field: family letter A..X and number 1..10 ("G7").
struct ConfigInt {
  char family;
  int number;
  std::string name() const { return std::string(1, family) + std::to_string(number); }
};

// A text field: Txt1..Txt10 (50 characters) or Path1..Path10 (255; Path10 225).
struct ConfigText {
  enum class Kind : std::uint8_t { Txt, Path } kind;
  int number;
  std::string name() const { return (kind == Kind::Txt ? "Txt" : "Path") + std::to_string(number); }
  int width() const;
};

// The integer families in field order.
inline constexpr std::string_view kConfigFamilies = "ABCDEFGPWTKRX";

namespace cfg {
// Listings, printing and text export.
inline constexpr ConfigInt ListingNoHeader{'A', 1};
inline constexpr ConfigInt ListingNoGrid{'A', 2};
inline constexpr ConfigInt ListingSeparatePages{'A', 3};
inline constexpr ConfigInt ListingLineSpacing{'A', 4};
inline constexpr ConfigInt VersionCheckDay{'A', 5};
inline constexpr ConfigInt VersionCheckMonth{'A', 6};
inline constexpr ConfigInt ListingValues{'A', 7};
inline constexpr ConfigInt TextExportNoHeader{'B', 1};
inline constexpr ConfigInt TextExportNoGrid{'B', 2};
inline constexpr ConfigInt TextExportDelimited{'B', 3};
inline constexpr ConfigInt TextExportDelimiter{'B', 4};
inline constexpr ConfigInt TextExportOneLine{'B', 5};
inline constexpr ConfigInt listingGroup(int group) { return {'D', group}; }  // 1..7
inline constexpr ConfigInt ListingRange{'D', 8};
inline constexpr ConfigInt ListingExactNumbering{'D', 9};
inline constexpr ConfigInt LastPositionArgument{'D', 10};
// Drawing output.
inline constexpr ConfigInt OutputOneColour{'C', 8};
inline constexpr ConfigInt OutputNoPolishLetters{'C', 9};
inline constexpr ConfigInt OutputEraseAll{'G', 5};
inline constexpr ConfigInt OutputWorldUcs{'G', 6};
inline constexpr ConfigInt OutputLinetypeScale{'G', 7};  // x 100
inline constexpr ConfigInt OutputSnapMode{'G', 8};
inline constexpr ConfigInt OutputNewerCad{'G', 9};
inline constexpr ConfigInt OutputProjectDataUnderHeader{'G', 10};
inline constexpr ConfigInt OutputFormat{'R', 1};
inline constexpr ConfigInt OutputVariant{'R', 2};
inline constexpr ConfigInt OutputCrossSections{'R', 4};
inline constexpr ConfigInt OutputHatchLayer{'R', 5};
inline constexpr ConfigInt OutputHatchDensity{'R', 6};
inline constexpr ConfigInt MinimiseWhileDrawing{'R', 7};
// Drawing views.
inline constexpr ConfigInt PlanRoundedPointing{'F', 1};
inline constexpr ConfigInt ProfileRoundedPointing{'F', 2};
inline constexpr ConfigInt PlanFirstChoice{'F', 3};
inline constexpr ConfigInt ProfileFirstChoice{'F', 4};
inline constexpr ConfigInt PlanSecondChoice{'F', 5};
inline constexpr ConfigInt PlanPointingWithoutSearch{'F', 6};
inline constexpr ConfigInt PlanPaintMode{'W', 8};
inline constexpr ConfigInt ProfilePaintMode{'W', 9};
// Environment.
inline constexpr ConfigInt SheetAccessRule{'F', 7};
inline constexpr ConfigInt DataSheetSize{'F', 8};
inline constexpr ConfigInt ConfigFormSize{'F', 10};
inline constexpr ConfigInt AutoAdvanceNetwork{'K', 2};
inline constexpr ConfigInt AutoAdvanceRoute{'K', 3};
inline constexpr ConfigInt AutoAdvanceSegments{'K', 4};
inline constexpr ConfigInt AutoAdvanceObjects{'K', 5};
inline constexpr ConfigInt AutoAdvanceGeology{'K', 6};
inline constexpr ConfigInt LastProject{'K', 7};
inline constexpr ConfigInt LastCollector{'K', 8};
inline constexpr ConfigInt LastProfile{'K', 9};
inline constexpr ConfigInt LastRoute{'K', 10};
inline constexpr ConfigInt hintKind(int kind) { return {'P', kind}; }  // 1..4
inline constexpr ConfigInt SegmentLevelsThreeDecimals{'P', 8};
inline constexpr ConfigInt DemoSpeed{'P', 9};
inline constexpr ConfigInt MainWindowValue{'P', 10};
inline constexpr ConfigInt AutosaveMinutes{'W', 1};
inline constexpr ConfigInt KeepPreviousVersion{'W', 4};
inline constexpr ConfigInt StartMode{'W', 5};
inline constexpr ConfigInt ImportDrawingRowsFirst{'W', 6};
inline constexpr ConfigInt ImportDrawingRowsSecond{'W', 7};
inline constexpr ConfigInt SynchroniseSheetPlacement{'T', 1};
inline constexpr ConfigInt sheetSlot(int sheet) { return {'T', sheet + 1}; }  // sheet 1..7
inline constexpr ConfigInt RestorePreviousSession{'T', 10};

inline constexpr ConfigText FileState{ConfigText::Kind::Txt, 1};
inline constexpr ConfigText FileFolder{ConfigText::Kind::Txt, 2};
inline constexpr ConfigText LastFileName{ConfigText::Kind::Txt, 3};
inline constexpr ConfigText DrawingFileName{ConfigText::Kind::Txt, 4};
inline constexpr ConfigText ViewFontName{ConfigText::Kind::Txt, 5};

inline constexpr ConfigText ProjectsFolder{ConfigText::Kind::Path, 1};
inline constexpr ConfigText ArchiveFolder{ConfigText::Kind::Path, 2};
inline constexpr ConfigText BackupFolder{ConfigText::Kind::Path, 3};
inline constexpr ConfigText MstFolder{ConfigText::Kind::Path, 4};
inline constexpr ConfigText ScriptFolder{ConfigText::Kind::Path, 5};
inline constexpr ConfigText SymbolFolder{ConfigText::Kind::Path, 6};
inline constexpr ConfigText TextFileFolder{ConfigText::Kind::Path, 7};
inline constexpr ConfigText DigitalRoutesFolder{ConfigText::Kind::Path, 8};
inline constexpr ConfigText DigitalMapsFolder{ConfigText::Kind::Path, 9};
inline constexpr ConfigText CdlFolder{ConfigText::Kind::Path, 10};
}  // namespace cfg

// A text longer than its field is refused, never cut.
class ConfigValueTooLong : public std::runtime_error {
 public:
  ConfigValueTooLong(std::string field, std::size_t width);
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

// Access to the one row, by stored field name. The dataset implementation
// puts the row into edit state on the first set; `post` stores it.
class ConfigRowAccess {
 public:
  virtual ~ConfigRowAccess() = default;
  virtual db::Value value(std::string_view field) const = 0;
  virtual void setValue(std::string_view field, const db::Value& value) = 0;
  virtual void post() = 0;
};

// The row held in memory (the template writer, tests).
class ConfigRecord : public ConfigRowAccess {
 public:
  ConfigRecord();
  explicit ConfigRecord(db::Record record);
  const db::Record& record() const { return record_; }
  db::Value value(std::string_view field) const override;
  void setValue(std::string_view field, const db::Value& value) override;
  void post() override {}

 private:
  db::Record record_;
};

// The typed layer.
class ConfigSettings {
 public:
  explicit ConfigSettings(ConfigRowAccess& row) : row_(row) {}

  // nullopt: the field holds no value (distinct from 0).
  std::optional<std::int32_t> integer(ConfigInt field) const;
  std::int32_t integerOr(ConfigInt field, std::int32_t whenEmpty) const;
  bool isOn(ConfigInt field) const { return integerOr(field, 0) > 0; }
  void setInteger(ConfigInt field, std::optional<std::int32_t> value);

  std::string text(ConfigText field) const;  // "" when empty
  // Throws ConfigValueTooLong for a text wider than the field (in Windows-1250
  // characters); the row is then unchanged.
  void setText(ConfigText field, const std::string& value);

  void post() { row_.post(); }

 private:
  ConfigRowAccess& row_;
};

// The folder defaults of the Path fields: data folder + "PROJEKTY", ...
std::filesystem::path defaultConfigFolder(ConfigText field, const std::filesystem::path& dataFolder);

// The data folder's folder of the user's instructions, which the help menu
// opens.
inline constexpr const char* kInstructionsFolder = "INSTRUKCJE";

struct ConfigStartupReport {
  std::vector<std::filesystem::path> foldersNotCreated;  // creation failed
  std::vector<std::string> pathsTooLong;                 // default wider than its field
};

// The defaults enforced once the row is open, in one edit of the row, then
// posted: empty R2 -> 0, G5 -> 1, G6 -> 1, G7 empty or 0 -> 200, G8 empty ->
// 16383, D10 := 0; a Path that names no existing folder falls back to its
// default, and the default folders are created when missing.
ConfigStartupReport applyConfigStartupDefaults(ConfigSettings& settings,
                                               const std::filesystem::path& dataFolder);

}  // namespace database
