// Plan nodes: the symbol of a route node at its plan position and its
// description (leader, levels above and below a bar, name, coordinates).

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

constexpr std::int32_t kSymbolLayer = 5;
constexpr std::int32_t kNameLayer = 19;
constexpr std::int32_t kLevelLayer = 26;
constexpr std::int32_t kLeaderLayer = 28;
constexpr int kNameStyle = 29;
constexpr int kLevelStyle = 30;
constexpr int kCoordinateStyle = 31;
constexpr int kLeaderStyle = 43;

// Only these types get the cover level and the bottom level in drawNodeDescription; the rest show
// the terrain level above the bar.
bool isChamberType(std::string_view t) {
  return t == "STUDNIA" || t == "STUDZIENKA" || t == "KOMORA" || t == "OSADNIK" || t == "ZBIORNIK" ||
         t == "WPUST";
}
// BS and WAVIN share the sized symbol of the chambers but are left out of isChamberType, so their
// bottom field N79 is never printed.
bool isSymbolType(std::string_view t) { return isChamberType(t) || t == "BS" || t == "WAVIN"; }
bool isChannelDrain(std::string_view type, std::string_view kind) {
  return type == "WPUST" && (kind == "ACO" || kind == "KORYTO");
}

// The code of a name's first character in Windows-1250 (0 for none).
int firstCharCode(const std::string& name) {
  // The conversion to a single-byte code page makes an accented letter one code above 127 instead
  // of the first byte of a longer sequence. The unsigned cast keeps such codes positive, which the
  // comparison with 90 in drawNodeDescription depends on.
  const std::string bytes = text::toWin1250(name);
  return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

}  // namespace

// The length lies along the angle and the width across it. The second outline adds 5% of the
// length to both half sizes, so the border is equally thick on all sides: 2.0 by 1.0 has half
// sizes 1.0 and 0.5, and the outer outline 1.1 and 0.6.
void PlanDrawing::drawNodeRectangle(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                                    double angle, PlanPoint centre, double length, double width) {
  const PlanPoint u = Direction(angle), v = Direction(angle + 90);
  auto outline = [&](double halfLength, double halfWidth) {
    const double a = real(halfLength), b = real(halfWidth);
    drawClosed(target, project, ordinal,
               {centre - a * u + b * v, centre + a * u + b * v, centre + a * u - b * v, centre - a * u - b * v});
  };
  outline(length / 2, width / 2);
  if (view_.detailLevel >= 2) outline(length / 2 + 0.05 * length, width / 2 + 0.05 * length);
}

void PlanDrawing::drawInletOutline(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                                   double angle, PlanPoint centre, double d, double p) {
  const PlanPoint u = Direction(angle), v = Direction(angle + 90);
  auto outline = [&](double grow) {
    const double hp = real(p / 2 + grow), hd = real(d / 2 + grow);
    drawClosed(target, project, ordinal,
               {centre - hp * u + hd * v, centre + hp * u + hd * v, centre + hp * u - hp * v, centre - hp * u - hp * v});
  };
  outline(0.0);
  if (view_.detailLevel >= 2) outline(0.05 * p);
}

// Works on the current record of the node cursor, so the caller must have positioned it, and the
// profile cursor too. The symbol depends on the detail level, while the description is written
// even at level 0.
void PlanDrawing::DrawPlanNode(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                               double nodeSize, double secondAzimuth, int i) {
  db::Dataset& node = cur_.nodes;
  // A branch's first node stands on the receiving route and is drawn there.
  if (integer(node, "N5") < 1 && integer(cur_.profiles, "N2") != 0) return;

  const std::string type = text(node, "N83");
  const std::string kind = text(node, "N84");
  const PlanPoint c = position(node);
  const double dn = nodeSize;
  const double dw = num(node, "N86");
  const bool symbolType = isSymbolType(type);

  if (view_.detailLevel > 0) {
    view_.SetDrawingLayer(target, kSymbolLayer);
    if (symbolType) {
      // Equal sizes mean a round node, with a tolerance because both are floating-point values. An
      // inlet is round whatever its second size, unless it is a channel drain.
      const bool round = std::abs(dw - dn) < 0.001 || (type == "WPUST" && !isChannelDrain(type, kind));
      if (round) {
        // At the higher detail level a second ring suggests the wall: a size of 1.2 gives radii
        // 0.6 and 0.72.
        view_.EmitCircle(target, project, ordinal, c.x, c.y, 0.0, 0.5 * dn, 10);
        if (view_.detailLevel >= 2) view_.EmitCircle(target, project, ordinal, c.x, c.y, 0.0, 0.6 * dn, 10);
      } else {
        // With i equal to 1 the azimuth passed in replaces the node's own N14. Round symbols need
        // no angle, so it is worked out only here.
        const double angle = i == 1 ? secondAzimuth : num(node, "N14");
        if (isChannelDrain(type, kind))
          drawInletOutline(target, project, ordinal, angle, c, dn, 1.5 * num(node, "N103"));
        else
          drawNodeRectangle(target, project, ordinal, angle, c, dn, dw);
      }
    } else if (type != "BUDYNEK" && type != "-" && dn > 0.05) {
      // Types without a sized symbol get a plain mark: a square with the node's size as its side,
      // or a circle of fixed radius 0.15 that ignores the size.
      if (option(optionBits::CBKsztaltki)) {
        const double h = real(dn / 2);
        view_.EmitRectangle(target, project, ordinal, 0, 0, c.x - h, c.y - h, c.x + h, c.y - h, 2 * h);
      } else {
        view_.EmitCircle(target, project, ordinal, c.x, c.y, 0.0, 0.15, 10);
      }
    }
  }

  // A name starting with a dot suppresses the whole description, levels and coordinates included,
  // but the symbol above is already drawn.
  if (!StartsWith(text(node, "N11"), ".")) drawNodeDescription(target, project, ordinal, c, type, dn, symbolType);
}

// Everything is placed from the anchor at the leader's end. Texts stack from there in multiples of
// the level style's height: the upper level above the bar, then inflows, inverts, bottom and
// coordinates below it. Each block must know how deep the previous one reached, which inflowCount
// and lowestFactor carry.
void PlanDrawing::drawNodeDescription(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                                      PlanPoint c, const std::string& type, double nodeSize, bool symbolType) {
  db::Dataset& node = cur_.nodes;
  const std::string name = text(node, "N11");
  const bool chamber = isChamberType(type);
  const bool prefixes = option(optionBits::CBoxOpisRz);
  const bool withDepth = option(optionBits::CBZg);
  const bool inflowsOn = option(optionBits::CBWlacz);
  const bool manholeCover = option(optionBits::RGTeren);

  // Direction, rotation and the side the texts read from.
  const double a = empty(node, "N61") ? 60.0 : num(node, "N61");
  const PlanPoint u = Direction(a);
  // The mode counts quarter turns and must lie between 0 and 3, because it also indexes the two
  // direction tables below.
  const int mode = textMode();
  const int rotation = 90 * mode;
  // True when the leader runs against the reading direction. In mode 0 a leader with u.x = -0.5
  // goes left, so the bar and the texts must extend left as well.
  const bool flipped = (u.x < 0 && mode == 0) || (u.y < 0 && mode == 1) || (u.x >= 0 && mode == 2) ||
                       (u.y >= 0 && mode == 3);
  static constexpr std::array<PlanPoint, 4> kReading{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
  // Each entry is the reading direction turned a quarter clockwise, so a positive depth lies below
  // the bar and a negative one above it in every mode.
  static constexpr std::array<PlanPoint, 4> kDown{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
  const PlanPoint t = kReading[static_cast<std::size_t>(mode)];
  const PlanPoint n = kDown[static_cast<std::size_t>(mode)];

  // Code 90 is 'Z', so with this option lower-case and accented initials lose their levels and
  // coordinates, while capitals and digits keep them. An empty name yields 0 and is not
  // restricted.
  const bool restricted = option(optionBits::CBOpisUpperPZ) && firstCharCode(name) > 90;
  const bool levelsShown = option(optionBits::CBoxPZ2) && !restricted;

  // Texts.
  const double terrain = num(node, "N18");
  // An empty field becomes an empty text, not "0.00"; the code below uses that to leave out the
  // line.
  auto optionalLevel = [&](std::string_view field) { return empty(node, field) ? std::string() : level(num(node, field)); };
  const std::string invert = level(num(node, "N22"));
  const std::string leaving = optionalLevel("N112");
  const std::array<std::string, 4> inflows{optionalLevel("N113"), optionalLevel("N114"), optionalLevel("N115"),
                                           optionalLevel("N116")};
  // The same condition selects the prefix "Rw=" or "Rt=" where this level is written; change both
  // together.
  const std::string upper = chamber && manholeCover ? level(num(node, "N78")) : level(terrain);
  const std::string bottom = chamber ? optionalLevel("N79") : std::string();
  const output::GeneratorSettings& gs = out_.settings;
  const bool squareBrackets = (gs.format == output::DrawingFormat::Scr1 && gs.version == output::FormatVersion::B) ||
                              gs.format == output::DrawingFormat::Scr2 || gs.format == output::DrawingFormat::Scr3;
  // The depth is taken from the level as printed, relative to the terrain, so it is negative below
  // ground: "101.50" under terrain 103.25 gives "(-1.75)".
  auto depthText = [&](const std::string& levelText) {
    const std::string d = level(fields::numberIn(levelText) - terrain);
    return squareBrackets ? "[" + d + "]" : "(" + d + ")";
  };

  const double h29 = styleHeight(kNameStyle), h30 = styleHeight(kLevelStyle), h31 = styleHeight(kCoordinateStyle);
  const double wf30 = styleWidth(kLevelStyle), wf31 = styleWidth(kCoordinateStyle);

  // Leader length and anchor.
  double w = 0.0;
  if (!empty(node, "N49")) {
    w = typedLength(num(node, "N49"));
  } else {
    w = (levelsShown ? 3.0 : 1.0) * styleHeight(kLeaderStyle);
    // Adds the radius of the outer ring so that the leader clears the symbol. Dividing by f_
    // cancels the multiplication by f_ that follows when file_ is false.
    if (view_.detailLevel >= 2 && symbolType) w += 0.6 * nodeSize / f_;
  }
  if (!file_) w *= f_;
  const PlanPoint anchor = c + w * u;

  // Bar under the upper level.
  const std::size_t invertChars = text::win1250Length(prefixes ? "Rs=" + invert : invert);
  // Estimates the text width as 0.9 of the height per character, times the style's width factor:
  // "Rs=101.50" has 9 characters, so height 2 and factor 1 give 16.2. A style without a height
  // falls back to a fixed width.
  double bar = h30 != 0.0 ? 0.9 * static_cast<double>(invertChars) * h30 * wf30 : (prefixes ? 18.0 : 12.0) * wf30;
  bar = paper(bar);
  if (flipped) bar = -bar;
  if (!levelsShown) bar /= 5;
  // The extension follows the sign of the bar, so it lengthens a flipped bar too instead of
  // shortening it.
  bar += (bar < 0 ? -1.0 : 1.0) * 0.2 * h29 * f_;
  const PlanPoint barVector = bar * t;

  auto at = [&](double depth) { return anchor + paper(depth) * n; };
  auto write = [&](const std::string& body, double depth, int style) {
    drawText(target, project, ordinal, body, at(depth), rotation, flipped, style);
  };
  // On the flipped side the depth goes in front: "(-1.75) Rs=101.50" instead of "Rs=101.50
  // (-1.75)".
  auto withDepthText = [&](const std::string& prefixed, const std::string& levelText) {
    if (!withDepth) return prefixed;
    return flipped ? depthText(levelText) + " " + prefixed : prefixed + " " + depthText(levelText);
  };
  auto prefixed = [&](const char* prefix, const std::string& body) { return prefixes ? prefix + body : body; };

  int inflowCount = 0;
  if (inflowsOn)
    for (const auto& t2 : inflows)
      if (!t2.empty()) ++inflowCount;
  const double m = inflowCount;
  double lowestFactor = 1.2;

  if (levelsShown) {
    view_.SetDrawingLayer(target, kLevelLayer);
    if (inflowsOn) {
      static constexpr const char* kInflowPrefixes[4] = {"Rw1=", "Rw2=", "Rw3=", "Rw4="};
      double depth = 0.0;
      // Walks backwards so that the fourth inflow is nearest the bar. Depth grows only for filled
      // fields, leaving no gaps: with inflows 1 and 3 present, Rw3 stands at 1.2 heights and Rw1
      // at 2.4.
      for (int k = 3; k >= 0; --k) {
        const std::string& inflow = inflows[static_cast<std::size_t>(k)];
        if (inflow.empty()) continue;
        depth += 1.2;
        write(withDepthText(prefixed(kInflowPrefixes[k], inflow), inflow), depth * h30, kLevelStyle);
      }
    }
    // Compares the formatted texts, so inverts that differ only beyond the second decimal count as
    // one and give a single "Rs=" line.
    const bool twoInverts = !leaving.empty() && leaving != invert;
    if (twoInverts) {
      // The higher invert takes the upper line. With two inflows the lines stand at 3.6 and 4.9
      // heights.
      const bool leavingHigher = numberIn(leaving) > numberIn(invert);
      const double first = (1.2 + 1.2 * m) * h30, second = (2.5 + 1.2 * m) * h30;
      write(withDepthText(prefixed("RD1=", invert), invert), leavingHigher ? second : first, kLevelStyle);
      write(withDepthText(prefixed("RD2=", leaving), leaving), leavingHigher ? first : second, kLevelStyle);
      lowestFactor = 2.5;
    } else {
      write(withDepthText(prefixed("Rs=", invert), invert), (1.2 + 1.2 * m) * h30, kLevelStyle);
    }
    // The bottom is printed only if it adds a level not already shown. It goes one line below the
    // inverts, and lowestFactor moves along so that the coordinates start beneath it.
    if (option(optionBits::CBRzednaDna) && !bottom.empty() && bottom != invert && bottom != leaving) {
      const double factor = twoInverts ? 3.8 : 2.5;
      write(prefixed("Rd=", bottom), (factor + 1.2 * m) * h30, kLevelStyle);
      lowestFactor = factor;
    }
    write(prefixed(chamber && manholeCover ? "Rw=" : "Rt=", upper), -0.2 * h30, kLevelStyle);
  }

  if (option(optionBits::CBoxPZ3) && !restricted) {
    const double base = levelsShown ? (lowestFactor + 1.2 * m) * h30 : h29 / 2 + 1.2 * m * h30;
    const double dc = base + 1.5 * h31;
    // The option value is limited to 0..2 before 2 is added, so coordinates have 2 to 4 decimals;
    // a stored 5 still gives 4.
    const int decimals = std::clamp(static_cast<int>(database::Round(out_.config.optionValues[25])), 0, 2) + 2;
    const double xValue = settings_.geodeticCoordinates ? num(node, "N16") : num(node, "N15");
    const double yValue = settings_.geodeticCoordinates ? num(node, "N15") : num(node, "N16");
    const std::string xText = "X=" + database::FloatToFixedText(xValue, database::Decimals(decimals));
    const std::string yText = "Y=" + database::FloatToFixedText(yValue, database::Decimals(decimals));
    double lineLength = paper(0.8 * static_cast<double>(text::win1250Length(xText)) * h31 * wf31);
    if (flipped) lineLength = -lineLength;
    view_.SetDrawingLayer(target, kLeaderLayer);
    // The line separates the two coordinates: X sits just above it and Y below. Its length is
    // estimated from the X text alone.
    drawLine(target, project, ordinal, at(dc), at(dc) + lineLength * t, 0.0, 0);
    view_.SetDrawingLayer(target, kLevelLayer);
    write(xText, dc - 0.2 * h31, kCoordinateStyle);
    write(yText, dc + 1.2 * h31, kCoordinateStyle);
  }

  const bool nameShown = option(optionBits::CBoxPZ1);
  if (nameShown) {
    view_.SetDrawingLayer(target, kNameLayer);
    // Without depth texts the name is lowered by half a level text height; with them it stands
    // exactly at the end of the bar.
    const PlanPoint p = withDepth ? anchor + barVector : anchor + barVector + paper(0.5 * h30) * n;
    drawText(target, project, ordinal, name, p, rotation, flipped, kNameStyle);
  }

  // Coordinates alone bring no leader. The drawn bar stops at 0.9 of its length, leaving a gap
  // before the name.
  if (w > 0 && (nameShown || levelsShown)) {
    view_.SetDrawingLayer(target, kLeaderLayer);
    drawOpen(target, project, ordinal, {c, anchor, anchor + 0.9 * barVector});
  }
}

}  // namespace generators
