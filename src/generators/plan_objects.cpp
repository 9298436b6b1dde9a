// Plan objects: utilities crossing or along the route, fittings, protective
// pipes, blocks, boreholes and soil layers, each with its symbol and label.

#include <cmath>

#include "computation/option_bits.h"
#include "database/number_text.h"
#include "generators/plan_drawing.h"
#include "generators/plan_fields.h"
#include "generators/plan_rules.h"
#include "platform/text/codepage.h"

namespace generators {

namespace optionBits = computation::option;
using namespace fields;

namespace {

constexpr std::int32_t kBlocksLayer = 5;
constexpr std::int32_t kFittingsLayer = 6;
constexpr std::int32_t kUnderground = 9;
constexpr std::int32_t kOverground = 10;
constexpr std::int32_t kProtectivePipes = 11;
constexpr std::int32_t kReferenceLines = 28;

// Matches by prefix, so longer types beginning with RURA count as pipes too.
bool isPipe(std::string_view type) { return StartsWith(type, "RURA"); }

// The fields of one side of an object: the main one or the coupled pipe.
struct SideFields {
  const char* size;        // _Dn / _ODn
  const char* length;      // _RC4 / _ORC4
  const char* offset;      // ORN1 / OK1: label direction offset
  const char* leader;      // ORN3 / OK3
  const char* bar;         // ORN4 / OK4
  const char* type;        // Typ / OTyp
  const char* kind;        // Rodz / ORodz
  const char* material;    // Mat / OMat
  const char* pipeKind;    // _Rodz / _ORodz
  const char* text1;       // _Text1 / _OText1, then _Ozn and _Opis pairs
};
// The initialisers are positional and must follow the order of SideFields; a swapped pair would
// still compile, as every member is a string.
constexpr SideFields kMainSide{"N85", "N81", "N54", "N56", "N57", "N32", "N33", "N36", "N84", "N88"};
constexpr SideFields kCoupledSide{"N103", "N99", "N58", "N60", "N61", "N67", "N68", "N71", "N102", "N106"};

std::string fieldAfter(const char* field, int k) {
  // Skips the leading letter and adds to the number: "N88" with 5 gives "N93". The rest of the
  // name must be numeric, or std::stoi throws.
  return "N" + std::to_string(std::stoi(std::string(field + 1)) + k);
}

std::string upperCase(const std::string& s) { return text::upperWin1250(s); }

}  // namespace

PlanPoint PlanDrawing::PlanLabelOffset(std::string_view kindText, std::string_view field, int style,
                                       double angle) const {
  // An empty field is passed on as no value, which keeps it distinct from a typed 0.
  std::optional<double> typed;
  if (!empty(cur_.objects, field)) typed = num(cur_.objects, field);
  return PlanLabelOffsetVector(typed, kindText, styleHeight(style), angle, labelScale());
}

PlanPoint PlanDrawing::PlanSymbolHalfVector(double angle) const {
  return PlanHalfLengthVector(num(cur_.objects, "N81"), angle, labelScale());
}

// The protective pipe of one side with its label.
void PlanDrawing::drawObjectPipe(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                                 bool coupled, int style, double labelAngle) {
  // Draws the band first, then a leader from the object to a bar with one text above and one below
  // it. Both sides share this code, and only the field names differ. The layer is the caller's
  // choice.
  db::Dataset& obj = cur_.objects;
  const SideFields& side = coupled ? kCoupledSide : kMainSide;
  const PlanPoint p = position(obj);
  const double az = num(obj, "N14");
  // An AROT pipe follows the label angle instead of the object's azimuth.
  const double pipeAngle = text(obj, side.pipeKind) == "AROT" ? labelAngle : az;

  const double size = num(obj, side.size);
  // Only the drawn band is widened; the label keeps the real size. With size 0.3 and a profile
  // outer size of 0.25 the band becomes 0.375 wide. When the profile's text is filled, even with
  // "-", the width option is not consulted.
  double width = size;
  const std::string profileOuter = text(cur_.profiles, "N35");
  if (!profileOuter.empty())
    width = std::max(width, 1.5 * numberIn(profileOuter));
  else if (option(optionBits::CBSzerRur))
    width = std::max(width, f_);
  const double length = num(obj, side.length);

  // Texts.
  std::string line1, line2;
  const std::string typeKind = text(obj, side.type) + " " + text(obj, side.kind);
  // Without the designation option the second line is built from the size in thousandths and the
  // length: 0.315 and 12 give "%%c315, L=12.00m", where %%c is the CAD code for the diameter sign.
  // Rounding matters because the product may land just below a whole number.
  if (!option(optionBits::RGOznRury)) {
    line1 = typeKind;
    line2 = "%%c" + database::IntToText(static_cast<std::int32_t>(database::Round(size * 1000))) +
            ", L=" + level(length) + "m";
  } else if (upperCase(text(obj, side.material)) == "JT") {
    line1 = typeKind;
    line2 = text(obj, fieldAfter(side.text1, 1));
  } else {
    const std::int32_t variant = integer(cur_.projects, "N4");
    // The two lowest bits of the variant choose a pair of text fields. On the main side an even
    // value takes N88 and N89, a value of 1 takes N90 and N91, and 3 takes N92 and N93.
    const int pair = (variant & 1) == 0 ? 0 : (variant & 2) == 0 ? 2 : 4;
    line1 = text(obj, fieldAfter(side.text1, pair));
    line2 = text(obj, fieldAfter(side.text1, pair + 1));
  }

  // The pipe as a band; turned or coupled pipes are centred on the object.
  const PlanPoint along = Direction(pipeAngle), across = Direction(pipeAngle + 90);
  // An unturned main pipe starts at the object and runs forward, so length 6 covers 0 to 6; a
  // centred one covers -3 to 3.
  const bool centred = std::abs(pipeAngle - az) > 1e-9 || coupled;
  const PlanPoint start = centred ? p - real(length / 2) * along : p;
  const double l = real(length), hw = real(width) / 2;
  drawClosed(target, project, ordinal,
             {start - hw * across, start + hw * across, start + l * along + hw * across, start + l * along - hw * across});

  // Label direction and text angle.
  const bool byNode = option(optionBits::RGKatOpisuRury);
  const int mode = textMode();
  const double offset = empty(obj, side.offset) ? 90.0 : num(obj, side.offset);
  // One correction by a full turn is enough for an azimuth and offset of ordinary size: 300 + 90
  // becomes 30.
  double s = az + offset;
  if (s > 360) s -= 360;
  if (s < -360) s += 360;
  // Folds the azimuth into the half turn above -90 and up to 90, so text along the pipe is never
  // upside down: 120 becomes -60, 200 becomes 20 and 300 becomes -60. With the option set, the
  // text takes the quarter turn of the node descriptions instead.
  const double theta = byNode ? 90.0 * mode : az > 270 ? az - 360 : az > 90 ? az - 180 : az;
  const bool alongRight = (std::abs(offset) > 90 && theta < 0) || (std::abs(offset) < 90 && theta > 0);
  const bool right = byNode ? LabelReadsBackwards(s, mode) : alongRight;

  const bool turned = std::abs(pipeAngle - az) > 1e-9;
  // This test wants exactly RURA, unlike isPipe, so an unturned pipe of a longer type has its
  // leader start at the object's own point.
  const bool wholeText = text(obj, "N9") == "elem" && text(obj, "N83") == "RURA";
  const PlanPoint h = turned || wholeText ? PlanSymbolHalfVector(pipeAngle) : PlanPoint{};
  const PlanPoint q = p + h + PlanLabelOffset("", side.leader, style, s);

  // A typed bar length wins. Otherwise the bar is estimated from the first line only, however long
  // the second one is.
  double barLength = 0.0;
  if (!empty(obj, side.bar))
    barLength = typedLength(num(obj, side.bar));
  else
    barLength = 0.9 * static_cast<double>(text::win1250Length(line1)) * styleHeight(style) * styleWidth(style);
  // A negative length sends the bar back from the leader's end, matching the right-hand
  // justification of the texts.
  if (right) barLength = -barLength;
  const PlanPoint bar = paper(barLength) * Direction(theta);
  drawOpen(target, project, ordinal, {p + h, q, q + bar});

  // The offsets are measured across the text: the first line stands 0.2 of a height above the bar,
  // the second 1.2 below it.
  const double hs = paper(styleHeight(style));
  const PlanPoint tn = Direction(theta + 90);
  drawText(target, project, ordinal, line1, q + 0.2 * hs * tn, theta, right, style);
  if (!line2.empty()) drawText(target, project, ordinal, line2, q - 1.2 * hs * tn, theta, right, style);
}

// Draws the current object by its kind, each kind behind its own option. Here b is the radius of
// block and borehole circles and the step of the soil layer lines, and c is half the side of the
// fitting's square.
void PlanDrawing::DrawPlanObjects(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, double b,
                                  double c) {
  db::Dataset& obj = cur_.objects;
  const std::string kind = text(obj, "N9");
  const std::string type = text(obj, "N83");
  const int style = PlanTextStyleOfKind(kind, type);
  // Style 0 marks a kind or type that is not drawn on the plan at all.
  if (style == 0) return;

  const std::string subKind = text(obj, "N44");
  const PlanPoint p = position(obj);
  const double az = num(obj, "N14");
  const bool coupledPipe = isPipe(text(obj, "N101"));
  // A typed N54 is relative to the azimuth; otherwise pipes put the label at +90 and other objects
  // at -90. With azimuth 30, a typed 45 gives 75, a pipe 120, anything else -60.
  double angle = !empty(obj, "N54") ? az + num(obj, "N54") : (isPipe(type) || coupledPipe) ? az + 90 : az - 90;
  const int mode = textMode();
  const bool right = LabelReadsBackwards(angle, mode);
  const PlanPoint lo = PlanLabelOffset(subKind, "N56", style, angle);
  // lo reaches to the label's side and lo2 to the opposite one; without a typed N57 the symbol is
  // symmetrical.
  const PlanPoint lo2 = empty(obj, "N57") ? lo : PlanLabelOffset(subKind, "N57", style, angle);
  const double labelRotation = right ? angle - 180 : angle;
  // The limit is the profile's N22 in thousandths: 500 lets a crossing with N25 of 0.4 through and
  // hides one of 0.6. A zero, empty or negative N25 is shown whatever the limit.
  const double limit = num(cur_.profiles, "N22") / 1000;
  const double k3 = num(obj, "N25");
  const bool crossingShown = !(k3 > 0) || k3 <= limit;

  // Changes the current layer, so it is called after the symbol's own shapes are drawn. An empty
  // text leaves the layer alone.
  auto label = [&](std::int32_t layer, const std::string& body) {
    if (body.empty()) return;
    view_.SetDrawingLayer(target, layer);
    drawText(target, project, ordinal, body, p + 1.2 * lo, labelRotation, right, style);
  };
  // With the designation wanted, N36 is used unless it reads JT in any letter case; an empty N36
  // therefore leaves the object unlabelled.
  auto typeKindOr = [&](bool designation) {
    const std::string typeKind = text(obj, "N32") + " " + text(obj, "N33");
    if (!designation) return typeKind;
    const std::string mat = text(obj, "N36");
    return upperCase(mat) == "JT" ? typeKind : mat;
  };

  if (kind == "uzbr") {
    // A text that is no number reads as 0 and falls to the underground layer.
    const std::int32_t layer = numberIn(text(obj, "N82")) == 32 ? kOverground : kUnderground;
    if (option(optionBits::CBoxObiekt1)) {
      view_.SetDrawingLayer(target, layer);
      const std::string body = typeKindOr(option(optionBits::RGOznUzbr));
      if (crossingShown) drawLine(target, project, ordinal, p - 0.5 * lo, p + 0.5 * lo2, 1.0, -1);
      // Roads and terrain, except TORY, are drawn as a strip with two edges. In a file the strip
      // needs the utilities setting, and without it only the crossing line remains.
      const bool strip = (subKind == "droga" || subKind == "teren") && type != "TORY";
      if (strip && (!file_ || out_.settings.includeUtilities)) {
        // The strip's width N85 runs along the route, so its edges lie at p and p + d; the last
        // two lines close the ends.
        const PlanPoint d = real(num(obj, "N85")) * Direction(az);
        drawLine(target, project, ordinal, p - lo2, p + lo, 0.0, 0);
        drawLine(target, project, ordinal, p + d - lo2, p + d + lo, 0.0, 0);
        drawLine(target, project, ordinal, p + d + lo, p + lo, 0.0, -7);
        drawLine(target, project, ordinal, p + d - lo2, p - lo2, 0.0, -7);
        if (right) angle -= 180;
        if (!body.empty())
          drawText(target, project, ordinal, body, p + 0.5 * d + 1.2 * lo, angle, right, style);
      } else if (!strip) {
        const double ahead = std::hypot(lo.x, lo.y), behind = std::hypot(lo2.x, lo2.y);
        // The emitter takes the distances to both sides as plain lengths, not as vectors, together
        // with the angle.
        view_.EmitUtilityLabel(kind, target, project, ordinal, 0, file_ ? PlainPlanText(body) : body, p.x, p.y,
                               angle, ahead, behind,
                               right ? output::kJustifyRight : output::kJustifyLeft, style);
      }
    }
    if (option(optionBits::CBoxObiekt3) && coupledPipe) {
      view_.SetDrawingLayer(target, kProtectivePipes);
      drawObjectPipe(target, project, ordinal, true, style, angle);
    }
  } else if (kind == "arm") {
    if (!option(optionBits::CBoxObiekt2)) return;
    view_.SetDrawingLayer(target, kFittingsLayer);
    // The square is given by its lower corners and its height, so it is centred on the object.
    view_.EmitRectangle(target, project, ordinal, 0, 0, p.x - c, p.y - c, p.x + c, p.y - c, 2 * c);
    // No layer is set in between, so the coupled pipe lands on the fittings layer here.
    if (option(optionBits::CBoxObiekt3) && coupledPipe) drawObjectPipe(target, project, ordinal, true, style, angle);
    label(20, typeKindOr(option(optionBits::RGOznArm)));
  } else if (kind == "elem") {
    if (!option(optionBits::CBoxObiekt3)) return;
    // The main type decides the layer for both pipes: a coupled pipe on an object that is no pipe
    // goes to the reference layer.
    view_.SetDrawingLayer(target, isPipe(type) ? kProtectivePipes : kReferenceLines);
    if (isPipe(type)) drawObjectPipe(target, project, ordinal, false, style, angle);
    if (coupledPipe) drawObjectPipe(target, project, ordinal, true, style, angle);
  } else if (kind == "bloki") {
    if (!option(optionBits::CBoxStrzalka)) return;
    view_.SetDrawingLayer(target, kBlocksLayer);
    view_.EmitCircle(target, project, ordinal, p.x, p.y, 0.0, b, 10);
  } else if (kind == "odwiert") {
    if (!option(optionBits::CBoxOdwierty)) return;
    view_.SetDrawingLayer(target, 4);
    view_.EmitCircle(target, project, ordinal, p.x, p.y, 0.0, b, 10);
    label(18, "odwiert");
  } else if (kind == "warstwa") {
    if (!option(optionBits::CBoxWarstwy)) return;
    view_.SetDrawingLayer(target, 3);
    // Three parallel lines that widen upwards: with b = 1 they are 2, 4 and 6 long at heights 1, 2
    // and 3.
    for (int k = 1; k <= 3; ++k)
      drawLine(target, project, ordinal, p + PlanPoint{-k * b, k * b}, p + PlanPoint{k * b, k * b}, 0.0, 0);
    label(17, "warstwa geol.");
  } else if (kind == "sk" || kind == "ski") {
    // These marks depend on the plan view's setting, not on an option bit, but obey the same
    // crossing limit as utilities.
    if (!settings_.collisionMarks || !crossingShown) return;
    view_.SetDrawingLayer(target, kUnderground);
    drawLine(target, project, ordinal, p - 0.5 * lo, p + 0.5 * lo2, 1.0, -1);
  }
}

}  // namespace generators
