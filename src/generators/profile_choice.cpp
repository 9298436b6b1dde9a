/*
 * Turns the user's choice of profiles into entries, bounds and information texts, and a profile's
 * place in the drawing order into sheet coordinates. The functions work from their arguments alone
 * and keep no state. A list is split first, and its entries can then be resolved to bounds; the
 * grid functions count ordinals from 1 and share one fallback for the rows per sheet.
 */
#include "generators/profile_choice.h"

namespace generators {

ExplicitProfileList SplitExplicitProfileList(std::string_view text) {
  ExplicitProfileList entries;
  std::size_t start = 0;
  // A text ending in a comma leaves start equal to the text's size, which still yields one empty
  // last entry.
  for (int i = 0; i < kExplicitListEntries && start <= text.size(); ++i) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    std::string_view part = text.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    entries[static_cast<std::size_t>(i)] = std::string(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return entries;
}

ListEntryBounds BoundsOfEntry(std::string_view entry, std::int32_t profileCount) {
  const std::size_t dash = entry.find('-');
  if (dash == std::string_view::npos) return {std::string(entry), std::string(entry)};
  ListEntryBounds b{std::string(entry.substr(0, dash)), std::string(entry.substr(dash + 1))};
  // An entry of just "-" among 12 profiles becomes 1 to 12.
  if (b.lower.empty()) b.lower = "1";
  if (b.upper.empty()) b.upper = std::to_string(profileCount);
  return b;
}

std::string ExplicitListInformation(const ExplicitProfileList& entries) {
  if (entries[0].empty()) return std::string(kNoProfilesChosen);
  std::string text = entries[0].find('-') == std::string::npos ? "Profil: " + entries[0] : "Profile: " + entries[0];
  if (!entries[1].empty()) text = "Profile: " + entries[0] + ", " + entries[1];
  for (int i = 2; i < kExplicitListEntries; ++i)
    if (!entries[static_cast<std::size_t>(i)].empty()) text += ", " + entries[static_cast<std::size_t>(i)];
  return text;
}

std::string BranchInformation(std::int32_t count, bool currentIsCollectorLine, std::string_view label) {
  const std::string word = currentIsCollectorLine ? "odgałęzi" : "włącz";
  const std::string tail = " do bieżącego profilu nr: " + std::string(label);
  if (count > 4) return std::to_string(count) + " " + word + "eń" + tail;
  if (count >= 2) return std::to_string(count) + " " + word + "enia" + tail;
  if (count == 1) return "1 " + word + "enie" + tail;
  return "bieżący profil nr: " + std::string(label) + " nie posiada odgałęzień";
}

double ProfileDrawingFactorX(std::optional<double> rn3, double scaleFactor) {
  // From 100 up the value is a scale denominator, so 500 gives 0.5; below 100 it divides the
  // project's factor, so 2 at 0.5 gives 0.25.
  if (rn3 && *rn3 >= 100) return *rn3 / 1000;
  if (rn3 && *rn3 > 0) return scaleFactor / *rn3;
  return scaleFactor;
}

namespace {
// Keeps the divisions by the row count from dividing by zero.
std::int32_t rowsPerSheet(const SheetGrid& g) { return g.rowsPerSheet > 0 ? g.rowsPerSheet : 1; }
}  // namespace

double RowComparisonLevelY(const SheetGrid& g, std::int32_t ordinal) {
  if (g.perRow < 1) return 100.0;
  // With 3 per row, 2 rows and height 200, ordinal 4 falls in row 1, at 100 + 200 - 100 = 200.
  const std::int32_t row = (ordinal - 1) / g.perRow;
  return 100.0 + g.sheetHeight - row * (g.sheetHeight / rowsPerSheet(g));
}

bool SheetFull(const SheetGrid& g, std::int32_t ordinal) {
  return g.perRow > 0 && ordinal > 0 && ordinal % (g.perRow * rowsPerSheet(g)) == 0;
}

double LastRowOfSheetComparisonLevelY(const SheetGrid& g, std::int32_t ordinal) {
  const std::int32_t rows = rowsPerSheet(g);
  // Counts the sheets already filled: with 6 profiles a sheet, ordinal 8 gives 1.
  const std::int32_t sheets = g.perRow > 0 ? ordinal / (g.perRow * rows) : 0;
  return 100.0 + g.sheetHeight - sheets * g.sheetHeight - (rows - 1) * (g.sheetHeight / rows);
}

}  // namespace generators
