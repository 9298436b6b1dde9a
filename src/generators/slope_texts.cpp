/*
 * Rounds slopes to text, centres a text in its span and breaks descriptions into lines, working
 * from the arguments alone and keeping nothing between calls. Text widths are estimated from the
 * number of code page characters. A description breaks at '|' if it contains one, otherwise at
 * spaces, and its length part joins a line or gets its own depending on the room.
 */
#include "generators/slope_texts.h"

#include <cmath>

#include "database/number_text.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

bool hasFraction(double v) { return database::Frac(v) != 0.0; }

// The cast to unsigned keeps UTF-8 bytes above 127 from counting as negative and being trimmed as
// blanks.
std::string trimmed(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string withoutBars(std::string_view s) { return database::RemoveChar(s, '|'); }

// What follows a separator: at most 50 characters of the code page.
std::string restAfter(std::string_view s, std::size_t sepPos) {
  return text::truncateWin1250(s.substr(sepPos + 1), 50);
}

}  // namespace

std::string FormatSlopeText(double slope, SlopeTextOptions options) {
  const double v = std::fabs(slope) * 1000.0;
  // Rounding happens in per mille, through the text, so the decimals below are chosen from the
  // rounded value. Slope 0.0055 gives 5.5 and then "0.55", or "5.5" with perMille set.
  double a = database::ParseFloatText(FloatToFixedText(v, Decimals(options.wholePerMille ? 0 : 1)));
  if (options.perMille) a *= 10.0;
  // The tenth is taken in extended precision and then stored, so that 70 x 0.1
  // is exactly 7 and writes no decimal.
  const double e = static_cast<double>(static_cast<long double>(a) * 0.1L);
  if (hasFraction(a)) return FloatToFixedText(e, Decimals(2));
  return FloatToFixedText(e, Decimals(hasFraction(e) ? 1 : 0));
}

TextSpan FitTextSpan(std::string_view text, double span, double xa, double xb, double height,
                     double widthFactor, int direction) {
  const double w = static_cast<double>(text::win1250Length(text)) * height * widthFactor;
  // A text of width 10 in a span of 20 gets a gap of 5 at both ends. One that leaves 2 units or
  // less is fitted to the whole span less 0.5 per end.
  double g = span - 2 > w ? (span - w) / 2 : 0.5;
  if (g < 0.5) g = 0.5;
  if (direction >= 0) return {xa + g, xb - g};
  return {xb + g, xa - g};
}

DescriptionLines SegmentDescriptionLines(std::string_view text1, std::string_view text2,
                                         std::string_view lengthText, double drawnLength, int pointCount) {
  const double q = drawnLength;
  auto fits = [&](std::string_view t) {
    // Allows 2.5 drawing units per character: a run of 50 takes up to 20 characters. Profiles with
    // two points or fewer do not pass.
    return q >= 20 && static_cast<double>(text::win1250Length(t)) / 0.4 <= q && pointCount > 2;
  };
  const std::string lengthPart = "L=" + std::string(lengthText) + "m";
  DescriptionLines out;
  if (!text2.empty()) out.l2 = fits(text2) ? std::string(text2) + " " + lengthPart : std::string(text2);
  if (text1.empty()) return out;

  const char sep = text1.find('|') != std::string_view::npos ? '|' : ' ';
  const std::size_t sepPos = text1.find(sep);
  if (fits(text1)) {
    const double count = static_cast<double>(text::win1250Length(text1));
    // On a run of 30 this catches texts of 6 to 12 characters, which fit alone but get the length
    // on a separate line. Shorter ones share their line with it.
    if (text2.empty() && q <= 40 && q <= count / 0.2) {
      if (sepPos != std::string_view::npos) {
        out.l1 = std::string(text1.substr(0, sepPos));
        out.l2 = withoutBars(trimmed(restAfter(text1, sepPos)));
        out.l3 = lengthPart;
      } else {
        out.l1 = std::string(text1);
        out.l2 = lengthPart;
      }
    } else {
      out.l1 = withoutBars(text1) + " " + lengthPart;
    }
    return out;
  }
  const bool breakable = text1.find(' ') != std::string_view::npos || text1.find('|') != std::string_view::npos;
  if (!text2.empty() || !breakable) {
    out.l1 = withoutBars(text1);
    return out;
  }
  out.l1 = std::string(text1.substr(0, sepPos));
  out.l2 = trimmed(restAfter(text1, sepPos));
  const std::size_t again = out.l2.find(sep);
  // The second break uses the same separator as the first: "a b c d" becomes "a", "b" and "c d".
  if (again != std::string::npos) {
    const std::string rest = out.l2;
    out.l2 = trimmed(rest.substr(0, again));
    out.l3 = withoutBars(trimmed(restAfter(rest, again)));
  }
  return out;
}

}  // namespace generators
