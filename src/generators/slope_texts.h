#pragma once
// The texts of the segment runs in the profile table, without drawing: the
// slope number, the span a fitted text takes, and the up to three lines of a
// segment description.

#include <string>
#include <string_view>

namespace generators {

struct SlopeTextOptions {
  bool perMille = false;       // "Spadki w promilach"
  bool wholePerMille = false;  // rounding of "spadków": whole per mille, else 0.1 per mille
};

// The slope (a fraction) as its number text without unit and sign: in percent
// with as few decimals as needed, at most 2 ("0.55", "0.5", "2"); in per mille
// at most 1 ("5.5", "12").
std::string FormatSlopeText(double slope, SlopeTextOptions options);

// The ends of the line into which a text is fitted between XA and XB; with
// direction -1 XA is the right end.
struct TextSpan {
  double x1 = 0.0;
  double x2 = 0.0;
};
TextSpan FitTextSpan(std::string_view text, double span, double xa, double xb, double height,
                     double widthFactor, int direction);

// Up to three lines of a segment description run. `lengthText` is the run's
// length as written, `drawnLength` the run's length in drawing units,
// `pointCount` the number of route points of the profile.
struct DescriptionLines {
  std::string l1, l2, l3;
};
DescriptionLines SegmentDescriptionLines(std::string_view text1, std::string_view text2,
                                         std::string_view lengthText, double drawnLength, int pointCount);

}  // namespace generators
