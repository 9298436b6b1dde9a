#include "database/entry_rules.h"

#include <cmath>
#include <optional>
#include <string>

#include "database/labels.h"
#include "database/number_text.h"
#include "database/tables_main_module.h"
#include "platform/db/handler_chain.h"

namespace database {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text as a number: a sign, digits and at most one "," or "."
// (either is the decimal separator); nothing else.
std::optional<double> wholeNumber(std::string_view s) {
  s = trimmed(s);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  bool digits = false, separator = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  std::string t(s);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.front() == '+') t.erase(0, 1);
  return std::stod(t);
}

[[noreturn]] void notANumber(std::string_view text) {
  throw ConversionError("'" + std::string(trimmed(text)) + "' is not a valid floating point value");
}

// "'<text>' is not a valid <kind> (from <lo> to <hi> <unit>)": the exception
// handler words it in Polish.
[[noreturn]] void outOfRange(std::string_view text, const char* kind, double lo, double hi, const char* unit) {
  throw ConversionError("'" + std::string(trimmed(text)) + "' is not a valid " + kind + " (from " +
                        FloatToFixedText(lo, Decimals(2)) + " to " + FloatToFixedText(hi, Decimals(2)) + " " + unit +
                        ")");
}

double numberOf(std::string_view text) {
  const std::optional<double> v = wholeNumber(text);
  if (!v) notANumber(text);
  return *v;
}

void checkLevelText(std::string_view text) {
  std::string_view s = trimmed(text);
  if (s.empty()) return;
  const char first = s.front();
  if (first == '@' || first == '$' || first == '#') {
    s.remove_prefix(1);
    // The sign alone stands for the base level.
    if (trimmed(s).empty()) return;
  }
  const double v = std::optional<double>(wholeNumber(s)).value_or(NAN);
  if (std::isnan(v)) notANumber(text);
  if (std::fabs(v) > kLevelLimit) outOfRange(text, "level", -kLevelLimit, kLevelLimit, "m");
}

bool isDropWord(std::string_view s) {
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  if (s.empty()) return false;
  const char a = lower(s[0]);
  const char b = s.size() > 1 ? lower(s[1]) : '\0';
  // Only the letters the computation reads: "?p..." on either side, "o..."
  // axis ("Oś"), "?t..." crown ("Strop"), "d..." invert ("Dno").
  return b == 'p' || b == 't' || a == 'o' || a == 'd';
}

void checkPipeSize(std::string_view text) {
  std::string_view d0 = trimmed(text);
  if (!d0.empty() && d0.front() == '#') d0.remove_prefix(1);
  if (d0.empty()) return;
  if (const std::optional<double> v = wholeNumber(d0)) {
    if (*v <= 0) throw ConversionError("'" + std::string(trimmed(text)) + "' is not a valid pipe size (above 0)");
  }
  const std::string n = StripLabelPrefix(d0);
  double value = 0;
  try {
    value = ParseFloatText(n);
  } catch (const ConversionError&) {
    return;  // a name: the description configuration may know it
  }
  if (value < 0) throw ConversionError("'" + std::string(trimmed(text)) + "' is not a valid pipe size (above 0)");
  const bool metres = n.find('m') != std::string::npos || n.find('M') != std::string::npos;
  double c = value;
  if ((!metres && value > 10) || n.find("mm") != std::string::npos) c = value / 1000;
  if (c > kPipeSizeLimit) outOfRange(text, "pipe size", 0, kPipeSizeLimit, "m");
}

}  // namespace

void CheckEntry(EntryKind kind, std::string_view text) {
  if (trimmed(text).empty()) return;
  switch (kind) {
    case EntryKind::Level:
      if (std::fabs(numberOf(text)) > kLevelLimit) outOfRange(text, "level", -kLevelLimit, kLevelLimit, "m");
      return;
    case EntryKind::Distance:
      if (std::fabs(numberOf(text)) > kDistanceLimit)
        outOfRange(text, "distance", -kDistanceLimit, kDistanceLimit, "m");
      return;
    case EntryKind::LevelText:
      checkLevelText(text);
      return;
    case EntryKind::SlopeText: {
      const std::string_view s = trimmed(text);
      if (s.starts_with("->") || s.starts_with("<-")) return;
      if (std::fabs(numberOf(s)) > kSlopeLimitPercent)
        outOfRange(text, "slope", -kSlopeLimitPercent, kSlopeLimitPercent, "%");
      return;
    }
    case EntryKind::DropText: {
      const std::string_view s = trimmed(text);
      if (isDropWord(s)) return;
      if (std::fabs(numberOf(s)) > kDropLimit) outOfRange(text, "drop", -kDropLimit, kDropLimit, "m");
      return;
    }
    case EntryKind::PipeSize:
      checkPipeSize(text);
      return;
  }
}

std::unique_ptr<db::HandlerChain> BindEntryRules(TDM& dm) {
  auto b = std::make_unique<db::HandlerChain>();
  auto rule = [&](db::Dataset& table, int n, EntryKind kind) {
    b->chain(table.field("N" + std::to_string(n)).onValidateText,
             [kind](db::Field&, std::string_view text) { CheckEntry(kind, text); });
  };
  // Route records: the route sheet (Trasa) and the segments sheet (Wykopy)
  // edit the same fields of "Baza3.db".
  for (db::Dataset* route : {&dm.Trasa, &dm.Wykopy}) {
    for (int n : {8, 12}) rule(*route, n, EntryKind::Distance);
    for (int n : {17, 18, 52, 53}) rule(*route, n, EntryKind::Level);
    for (int n : {27, 28, 63, 65}) rule(*route, n, EntryKind::LevelText);
    rule(*route, 62, EntryKind::DropText);
    rule(*route, 64, EntryKind::SlopeText);
    rule(*route, 69, EntryKind::PipeSize);
  }
  for (db::Dataset* located : {&dm.Obiekty, &dm.Odwierty, &dm.Warstwy})
    for (int n : {8, 12}) rule(*located, n, EntryKind::Distance);
  for (db::Dataset* geology : {&dm.Odwierty, &dm.Warstwy}) rule(*geology, 27, EntryKind::LevelText);
  rule(dm.Warstwy, 28, EntryKind::LevelText);
  return b;
}

}  // namespace database
