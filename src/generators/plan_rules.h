#pragma once
// The rules of the situation plan that need no cursor and no target: the
// drawing scale, which way texts read, the launch-shaft sizes, the slope text,
// the text style of an object kind, and the plain texts that the plan hands
// to the drawing files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "output/generator_settings.h"

namespace generators {

// A point of the plan.
struct PlanPoint {
  double x = 0.0, y = 0.0;
};
inline PlanPoint operator+(PlanPoint a, PlanPoint b) { return {a.x + b.x, a.y + b.y}; }
inline PlanPoint operator-(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.y - b.y}; }
inline PlanPoint operator*(double k, PlanPoint a) { return {k * a.x, k * a.y}; }
// The unit vector at `degrees`.
PlanPoint Direction(double degrees);

// The plan view's scale list "1 : 100" .. "1 : 10000" (items 0..7).
inline constexpr int kPlanScaleItems = 8;

// The drawing scale of the plan for one target.
struct PlanScaleFactors {
  double scaleListFactor = 1.0;  // 1000 / N of the scale list; / 1000 for a file at "1 : 1"
  double scaleFactor = 1.0;      // f: real metres per drawing unit
};

// The plan view's scale for the preview (`forFile` false) or for a file with
// the generator's choice "1 : 1000", "1 : 1" or "wg ustawień".
PlanScaleFactors PlanDrawingScale(int scaleItem, bool forFile, output::PlanScale choice);

// The text angle of the plan labels: item 0..3 of option word 18 gives 0, 90,
// 180 or 270 degrees; any other word counts as item 0.
int PlanTextAngleMode(std::int32_t optionWord18);

// Whether a text along a direction of `azimuth` degrees is turned by 180°
// to stay readable, by the text angle mode.
bool TextNeedsFlip(double azimuth, int mode);

// Whether a label at `angle` degrees is right-justified (and written turned by
// 180°) by the text angle mode: mode 0 |F| > 90, 1 F < 0 or F > 180,
// 2 |F| < 90, 3 0 < F < 180.
bool LabelReadsBackwards(double angle, int mode);

// Length and width of the launch shaft for a pipe of outer size `d` (m);
// `m7` is the node's integer field M7.
std::pair<double, double> PlanShaftSize(std::int32_t m7, double d);

// The slope (a fraction) as the plan writes it after "i=": percent with as
// few decimals as needed up to 2, per mille with up to 1; `roundToWhole`
// first rounds the slope to whole per mille (tenths of a percent).
std::string PlanSlopeText(double slope, bool perMille, bool roundToWhole);

// The plan text style of an object kind (0: the kind is not drawn).
int PlanTextStyleOfKind(std::string_view kind, std::string_view type);

// How an object's label lengths come out for one target: real lengths stay
// metres in the preview and are divided by f for a file; paper lengths stay
// as they are in a file and are multiplied by f in the preview; a typed
// length (centimetres x 10) is divided in a file at a listed scale by that
// scale's list factor.
struct PlanLabelScale {
  bool file = false;
  double f = 1.0;
  double typedDivisor = 1.0;
};

// The leader of an object's label along `angle` degrees: the typed length
// of its field (`fieldValue`, when entered), else 3 x the height of the
// label's text style, 0.7 of that for the strips "droga" and "teren". The
// plan drawing and the editor's grip on a pipe's label both measure it so.
PlanPoint PlanLabelOffsetVector(std::optional<double> fieldValue, std::string_view kindText, double styleHeight,
                                double angle, const PlanLabelScale& scale);

// Half an object's length (`_RC4`) along `angle` degrees.
PlanPoint PlanHalfLengthVector(double length, double angle, const PlanLabelScale& scale);

// A name or description as the plan writes it into a drawing file: line
// breaks, tabs and other control characters become blanks and a double
// quote becomes an apostrophe, so that no text can end the command line of a
// script or the quoted name of an insert.
std::string PlainPlanText(std::string_view text);

// Whether a text begins with `prefix`.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace generators
