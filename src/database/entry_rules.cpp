#include "database/entry_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "database/labels.h"
#include "database/number_text.h"
#include "database/tables_layout.h"
#include "database/tables_main_module.h"
#include "platform/db/handler_chain.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text as a number, read as every typed number is.
std::optional<double> wholeNumber(std::string_view s) { return ReadTypedNumber(s); }

// Nothing but a sign, digits and separators: a number of the typed form,
// which reads as none only when it is too long for the program.
bool digitsOnly(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789,.") == std::string_view::npos;
}

[[noreturn]] void notANumber(std::string_view text) {
  throw ConversionError("'" + std::string(trimmed(text)) + "' is not a valid floating point value");
}

[[noreturn]] void notAPipeSize(std::string_view text) {
  throw ConversionError("'" + std::string(trimmed(text)) + "' is not a valid pipe size (above 0)");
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

void checkSlope(std::string_view text) {
  if (std::fabs(numberOf(trimmed(text))) > kSlopeLimitPercent)
    outOfRange(text, "slope", -kSlopeLimitPercent, kSlopeLimitPercent, "%");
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
    if (*v <= 0) notAPipeSize(text);
  } else if (digitsOnly(d0)) {
    notANumber(text);
  } else if (LooksLikeNumber(d0)) {
    // An exponent, a hexadecimal form, "inf" or "nan": a number no pipe has,
    // which the name lookup below would read as some other size.
    outOfRange(text, "pipe size", 0, kPipeSizeLimit, "m");
  }
  const std::string n = StripLabelPrefix(d0);
  double value = 0;
  try {
    value = ParseFloatText(n);
  } catch (const ConversionError&) {
    return;  // a name: the description configuration may know it
  }
  if (value < 0) notAPipeSize(text);
  const bool metres = n.find('m') != std::string::npos || n.find('M') != std::string::npos;
  double c = value;
  if ((!metres && value > 10) || n.find("mm") != std::string::npos) c = value / 1000;
  if (c > kPipeSizeLimit) outOfRange(text, "pipe size", 0, kPipeSizeLimit, "m");
}

}  // namespace

void CheckEntry(EntryKind kind, std::string_view text) {
  if (trimmed(text).empty()) {
    // Blanks are no crossing size: the placement would read them as one.
    if (kind == EntryKind::CrossingSize && !text.empty()) notANumber(text);
    return;
  }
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
      checkSlope(text);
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
    case EntryKind::LimitSlope: {
      const std::string_view s = trimmed(text);
      // "/" hands the limit on (or means none); "Auto" is the program's own
      // word for no limit given.
      if (s.find('/') != std::string_view::npos || text::upperAscii(s) == "AUTO") return;
      checkSlope(text);
      return;
    }
    case EntryKind::PlainNumber:
      numberOf(text);
      return;
    case EntryKind::CrossingSize: {
      std::string_view s = trimmed(text);
      if (!s.empty() && (s.front() == 'z' || s.front() == 'Z')) s.remove_prefix(1);
      const std::optional<double> v = wholeNumber(s);
      if (!v) notANumber(text);
      if (*v <= 0) notAPipeSize(text);
      return;
    }
    case EntryKind::Number:
      // The field reads its own notation (an exponent too, as its stored
      // values are written); what it must not take is a number beyond any
      // the program holds.
      if (LooksLikeNumber(text) && !ReadTypedNumber(text)) {
        std::string t(trimmed(text));
        for (char& c : t)
          if (c == ',') c = '.';
        double v = 0;
        const char* b = t.data() + (!t.empty() && t.front() == '+' ? 1 : 0);
        const auto [ptr, ec] = std::from_chars(b, t.data() + t.size(), v);
        if (ec != std::errc() || ptr != t.data() + t.size() || !IsUsableNumber(v)) notANumber(text);
      }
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
  // The limits of a profile and of its project: "I min." and "I max." in
  // percent, "Z min." and "Z max." in metres. The computation reads them as
  // numbers, so a text it would read as 0 (no limit) or cut at a letter is
  // refused where it is typed.
  for (db::Dataset* limits : {&dm.Profile, &dm.Projekty}) {
    for (int n : {27, 28}) rule(*limits, n, EntryKind::LimitSlope);
    for (int n : {29, 30}) rule(*limits, n, EntryKind::PlainNumber);
  }
  // A crossing utility's levels and size; the other kinds of object use the
  // same cells for words, angles and marks of their own.
  auto crossingRule = [&](int n, EntryKind kind) {
    b->chain(dm.Obiekty.field("N" + std::to_string(n)).onValidateText, [kind](db::Field& f, std::string_view text) {
      if (f.dataset().field("N9").asString() == "uzbr") CheckEntry(kind, text);
    });
  };
  for (int n : {27, 28}) crossingRule(n, EntryKind::LevelText);
  crossingRule(34, EntryKind::CrossingSize);
  rule(dm.Warstwy, 28, EntryKind::LevelText);
  // Every other number field the sheets edit reads a typed text as the
  // rules above do, rather than in the storage's wider notation.
  struct Table {
    db::Dataset* table;
    Layout layout;
    bool commonBlockOnly;
  };
  for (const Table& t : {Table{&dm.Projekty, Layout::Projects, false}, Table{&dm.Profile, Layout::Profiles, false},
                         Table{&dm.Trasa, Layout::Route, false}, Table{&dm.Wykopy, Layout::Route, false},
                         Table{&dm.Obiekty, Layout::Objects, false}, Table{&dm.Odwierty, Layout::Objects, true},
                         Table{&dm.Warstwy, Layout::Objects, true}}) {
    for (const FieldSpec& f : layoutFields(t.layout)) {
      if (f.kind != FieldKind::Float) continue;
      if (t.commonBlockOnly && std::none_of(commonBlockFields().begin(), commonBlockFields().end(),
                                            [&](const FieldSpec& c) { return c.name == f.name; }))
        continue;
      db::Field& field = t.table->field(f.name);
      if (field.onValidateText) continue;
      b->chain(field.onValidateText, [](db::Field&, std::string_view text) { CheckEntry(EntryKind::Number, text); });
    }
  }
  return b;
}

}  // namespace database
