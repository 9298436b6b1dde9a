/*
 * Fills a DrawingConfig from a cursor over configuration rows, the header first and then rows
 * 1..28. The three public loaders differ in the Policy they hand to the shared load(), which
 * governs rounding, default width factors, plan heights, missing rows and the bits of word 11. An
 * entry's index comes from the row's position in the cursor, not from a stored number, so the rows
 * must arrive in order and without gaps.
 */
#include "database/drawing_config_loader.h"

#include <cstdint>
#include <string>

#include "database/number_text.h"
#include "database/option_bits.h"

namespace database {

namespace {

// The project switches a load takes from the stored word 11; the others
// ("Wyliczony", "Zaokrąglony do 0.1%") revert on every load, the stored row
// keeps them.
constexpr std::int32_t kWord11MaskOther =
    option::CB1101.value | option::CmBoxZg.value | option::CB1103.value | option::RG1104.value;
constexpr std::int32_t kWord11MaskCurrent = kWord11MaskOther | option::CmBoxTeren.value;
constexpr int kProjectSwitchesRow = option::CB1101.row;
// Except the slope rounding: the computation reads it after a reload of
// its own, so once the user has set it in this run the reload keeps it.
constexpr std::int32_t kWord11KeptInMemory = option::CB1120Sp.value;
constexpr double kDefaultWidthFactor = 0.8;
constexpr float kDefaultTableRowHeight = 10.0f;

// The defaults take styles as stored and leave the entries of missing rows as they were;
// LoadDrawingConfigFromWork uses them unchanged.
struct Policy {
  bool roundStyles = false;          // heights to 0.01
  bool defaultWidthFactor = false;   // width factors rounded, 0.8 when not positive
  std::optional<double> planHeightDivisor;
  bool resetMissingRows = false;
  std::int32_t word11Mask = kWord11MaskOther;
  std::int32_t word11Kept = 0;  // bits of the word in memory that survive the load
};

// A value that is neither a number nor an integer reads as 0, so the rules for zero apply to it as
// well.
double asNumber(const db::Value& v) {
  if (v.isNumber()) return v.asNumberRaw();
  if (v.isInteger()) return static_cast<double>(v.asIntegerRaw());
  return 0.0;
}

std::int32_t asInt32(const db::Value& v) {
  if (v.isInteger()) return static_cast<std::int32_t>(v.asIntegerRaw());
  if (v.isNumber()) return static_cast<std::int32_t>(Round(v.asNumberRaw()));
  return 0;
}

std::string asText(const db::Value& v) { return v.isText() ? v.asTextRaw() : std::string(); }

// For example 0.256 becomes 25.6, then 26, then 0.26.
double roundToHundredths(double x) { return static_cast<double>(Round(x * 100.0)) / 100.0; }

class RowReader {
 public:
  explicit RowReader(const DrawingConfigCursor& c) : c_(c) {}
  double number(std::string_view f) const { return asNumber(c_.Field(f)); }
  std::int32_t integer(std::string_view f) const { return asInt32(c_.Field(f)); }
  std::string text(std::string_view f) const { return asText(c_.Field(f)); }

 private:
  const DrawingConfigCursor& c_;
};

double styleHeight(double stored, const Policy& p) {
  return p.roundStyles ? roundToHundredths(stored) : stored;
}

double widthFactor(double stored, const Policy& p) {
  if (!p.defaultWidthFactor) return stored;
  return stored > 0.0 ? roundToHundredths(stored) : kDefaultWidthFactor;
}

// The header's layer is fixed, so its stored layer fields are not read; option word, distance and
// value 0 stay untouched.
void loadHeader(const RowReader& r, DrawingConfig& c) {
  c.layerTable[0] = BaseLayer();
  TableRow& header = c.tableRowTable[0];
  header.shown = r.integer("N6");
  header.height = 0.0f;
  header.caption1 = r.text("N39");
  header.caption2 = r.text("N40");
}

void resetHeader(DrawingConfig& c) {
  c.layerTable[0] = BaseLayer();
  TableRow& header = c.tableRowTable[0];
  header.shown = 0;
  header.height = 0.0f;
  header.caption1.clear();
  header.caption2.clear();
}

void loadRow(const RowReader& r, std::size_t i, const Policy& p, DrawingConfig& c) {
  c.layerTable[i] = DrawingLayer{true, r.text("N9"), r.text("N32"), r.integer("N10"),
                                 static_cast<float>(r.number("N18"))};

  TextStyle& profile = c.textStyleTable[i];
  profile.name = r.text("N11");
  profile.font = r.text("N33");
  profile.height = styleHeight(r.number("N19"), p);
  profile.widthFactor = widthFactor(r.number("N20"), p);

  // Row 3 fills profile style 3 and plan style 3 + 28 = 31.
  TextStyle& plan = c.textStyleTable[i + kProfileTextStyles];
  plan.name = r.text("N35");
  plan.font = r.text("N36");
  plan.height = styleHeight(r.number("N23"), p);
  // A height of 2.5 with divisor 0.5 becomes 5.0; a divisor that is absent, zero or negative
  // leaves the height alone.
  if (p.planHeightDivisor && *p.planHeightDivisor > 0.0) plan.height /= *p.planHeightDivisor;
  plan.widthFactor = widthFactor(r.number("N24"), p);

  c.hatchTable[i] = HatchPattern{r.text("N34"), static_cast<float>(r.number("N21")),
                                 static_cast<float>(r.number("N22"))};

  TableRow& row = c.tableRowTable[i];
  row.shown = r.integer("N6");
  // N8 of 0.7 gives 7 mm, while 0 or less gives 10 mm. N12 below is scaled by 10 in the same way.
  const double n8 = r.number("N8");
  row.height = n8 <= 0.0 ? kDefaultTableRowHeight : static_cast<float>(n8 * 10.0);
  row.caption1 = r.text("N39");
  row.caption2 = r.text("N40");

  c.optionFlags[i] = r.integer("N7");
  c.optionDistances[i] = static_cast<float>(r.number("N12") * 10.0);
  c.optionValues[i] = static_cast<float>(r.number("N17"));
}

// The plan style of the row stays: only the profile side belongs to the row
// that is missing.
void resetRow(std::size_t i, DrawingConfig& c) {
  c.layerTable[i] = DrawingLayer{};
  c.textStyleTable[i] = TextStyle{};
  c.hatchTable[i] = HatchPattern{};
  TableRow& row = c.tableRowTable[i];
  row.shown = 0;
  row.height = kDefaultTableRowHeight;
  row.caption1.clear();
  row.caption2.clear();
  c.optionFlags[i] = 0;
  c.optionDistances[i] = 0.0f;
  c.optionValues[i] = 0.0f;
}

void load(DrawingConfigCursor& rows, const Policy& p, DrawingConfig& c) {
  // Taken before the rows are read, because loading row 11 overwrites the word.
  const std::int32_t kept = c.optionFlags[kProjectSwitchesRow] & p.word11Kept;
  rows.Reread();
  rows.First();
  // The reader looks at the cursor's current row on each call, so one reader serves the whole
  // walk.
  const RowReader reader(rows);
  if (!rows.AtEnd()) {
    loadHeader(reader, c);
    rows.Next();
  } else if (p.resetMissingRows) {
    resetHeader(c);
  } else {
    c.layerTable[0] = BaseLayer();
  }
  // Rows beyond the 29th are not read. When the cursor runs out early, the remaining entries are
  // reset or keep their earlier contents, as the policy says.
  for (std::size_t i = 1; i < static_cast<std::size_t>(kDrawingConfigRows); ++i) {
    if (!rows.AtEnd()) {
      loadRow(reader, i, p, c);
      rows.Next();
    } else if (p.resetMissingRows) {
      resetRow(i, c);
    }
  }
  // Bits outside the mask are dropped even when row 11 was missing and its old word stayed; the
  // kept bits are then put back.
  c.optionFlags[kProjectSwitchesRow] = (c.optionFlags[kProjectSwitchesRow] & p.word11Mask) | kept;
}

}  // namespace

void LoadDrawingConfig(DrawingConfigCursor& rows, DrawingConfig& config) {
  Policy p;
  p.roundStyles = true;
  p.defaultWidthFactor = true;
  // Without the reset, a project with fewer rows would keep layers and options of the
  // configuration loaded before it.
  p.resetMissingRows = true;
  p.word11Mask = kWord11MaskCurrent;
  p.word11Kept = kWord11KeptInMemory;
  load(rows, p, config);
}

// Fills the other tables too, not just the layers. Heights are not rounded, missing rows keep what
// they had, and the mask for word 11 does not name CmBoxTeren.
void LoadDrawingLayers(DrawingConfigCursor& rows, DrawingConfig& config,
                       std::optional<double> planHeightDivisor) {
  Policy p;
  p.defaultWidthFactor = true;
  p.planHeightDivisor = planHeightDivisor;
  load(rows, p, config);
}

void LoadDrawingConfigFromWork(NetworkKindConfigCursor& rows, int networkKind,
                               DrawingConfig& config) {
  // The filter has to come first: load() takes the first row it meets as the header of this kind.
  rows.FilterOnNetworkKind(networkKind);
  load(rows, Policy{}, config);
}

}  // namespace database
