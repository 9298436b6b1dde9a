// Values of the DXF reader: numbers, line types and the layer lookup.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "database/number_text.h"
#include "output/dxf/dxf_parse_state.h"
#include "platform/text/codepage.h"

namespace output::dxf {
namespace {

constexpr double kValueLimit = 1e15;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The finite test has to come first: clamp would turn infinity into 1e15 and let NaN through. A
// finite 1e20 becomes 1e15.
double limited(double v) {
  if (!std::isfinite(v)) return 0.0;
  return std::clamp(v, -kValueLimit, kValueLimit);
}

}  // namespace

double DxfReal(std::string_view value) {
  std::string_view v = trimmed(value);
  // from_chars accepts a leading minus but no plus, so "+2.5" would otherwise miss the exact path.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double parsed = 0;
  const char* end = v.data() + v.size();
  const auto [ptr, ec] = std::from_chars(v.data(), end, parsed, std::chars_format::general);
  // "nan" and "inf" are no coordinates; from_chars reads them, so they are
  // left to the tolerant parser (which reads them as 0).
  if (ec == std::errc() && ptr == end && std::isfinite(parsed)) return limited(parsed);
  // The same error code covers numbers too large and too small for a double, so both "1e400" and
  // "1e-400" read as 0.
  if (ec == std::errc::result_out_of_range && ptr == end) return 0.0;
  return limited(database::ParseFloatClean(v));
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
// clamp precedes the cast because casting a value out of range is undefined.
std::int32_t DxfRounded(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), lo, hi));
}

std::int32_t DxfSignedInt(std::string_view value) {
  const std::string_view v = trimmed(value);
  std::int32_t parsed = 0;
  const char* end = v.data() + v.size();
  const auto [ptr, ec] = std::from_chars(v.data(), end, parsed);
  // The exact result counts only if the whole text was used; "7.0", "+7" or an overflowing number
  // goes to the tolerant parser.
  if (ec == std::errc() && ptr == end) return parsed;
  return database::ParseSignedIntText(v);
}

std::int32_t DxfInt(std::string_view value) {
  const std::string_view v = trimmed(value);
  std::int32_t parsed = 0;
  const char* end = v.data() + v.size();
  const auto [ptr, ec] = std::from_chars(v.data(), end, parsed);
  // Unlike DxfSignedInt, a negative number is not accepted here and is left to the tolerant
  // parser.
  if (ec == std::errc() && ptr == end && parsed >= 0) return parsed;
  return database::ParseIntText(v);
}

bool IsBrokenLineType(std::string_view name) {
  static constexpr std::string_view kFamilies[] = {"ACAD", "BATT", "BORD", "CENT", "DASH", "DIVI",
                                                   "DOT",  "FENC", "HIDD", "PHAN", "TRAC", "ZIGZ"};
  // Only the start of the name counts, in upper case: "DASHED2" is cut to "DASH" and matches,
  // while "CONTINUOUS" becomes "CONT" and does not.
  const std::string_view first = name.substr(0, 4);
  return std::find(std::begin(kFamilies), std::end(kFamilies), first) != std::end(kFamilies);
}

bool SameLayerName(std::string_view a, std::string_view b) {
  return a == b || text::upperWin1250(a) == text::upperWin1250(b);
}

void ApplyDxfLayer(ParseContext& ctx, std::string_view raw, EntityStyle& style) {
  // Layer "0" takes the first index and leaves the style as it was.
  if (raw == "0") {
    ctx.layerIndex = 0;
    return;
  }
  const std::string name = ctx.utf8Texts ? std::string(raw) : text::fromWin1250(raw);
  for (std::size_t i = 0; i < ctx.layers.size(); ++i) {
    const DxfLayerRecord& l = ctx.layers[i];
    if (!SameLayerName(l.name, name)) continue;
    style.colour = l.colour;
    if (l.broken) style.sign = -1;
    // A weight of 25 gives a width of 0.025; zero and negative weights keep the width already set.
    if (l.lineWeight > 0) style.width = l.lineWeight / 1000.0;
    ctx.layerIndex = static_cast<int>(i);
    return;
  }
}

// On false the cursor has not moved, so the caller can still interpret the code line itself.
bool ReadDxfCommonGroup(ParseContext& ctx, std::string_view code, EntityStyle& style, bool shortVariant) {
  if (code == "  5") {
    ctx.lines.next();
    return true;
  }
  if (code == "  8") {
    ApplyDxfLayer(ctx, ctx.lines.next(), style);
    return true;
  }
  if (shortVariant) return false;
  if (code == "  6") {
    // The name is raised to upper case because the family test is case-sensitive. The sign is only
    // ever set to -1 here, so "BYLAYER" keeps what the layer gave.
    if (IsBrokenLineType(text::upperWin1250(ctx.lines.next()))) style.sign = -1;
    return true;
  }
  // The entity's own colour replaces the layer's, so a listed layer read after this group would
  // overwrite it again.
  if (code == " 62" && style.colour > 0) {
    style.colour = DxfRounded(DxfReal(ctx.lines.next()));
    return true;
  }
  return false;
}

}  // namespace output::dxf
