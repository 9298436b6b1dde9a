/*
 * Copies the fields of one route record into a PipelinePoint and computes from them the levels,
 * widths and callout values the drawing needs. Order matters. ReadRoutePoint fills the point's own
 * values, including the outgoing level, size and slope; ReadNextRecordValues then adds what the
 * following record holds and needs the outgoing size already read. ApplyRouteEnds zeroes pipe
 * sizes at the route's ends before DerivePointLevels turns levels and sizes into inverts, axes and
 * the crown. The functions read the cursor where it stands and do not move it.
 */
#include "generators/pipeline_point.h"

#include <algorithm>

#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

double number(db::Dataset& r, std::string_view f) { return r.field(f).asFloat(); }
std::int32_t integer(db::Dataset& r, std::string_view f) { return static_cast<std::int32_t>(r.field(f).asInteger()); }
std::string text(db::Dataset& r, std::string_view f) { return r.field(f).asString(); }
bool hasText(db::Dataset& r, std::string_view f) { return !r.field(f).asString().empty(); }

// Blanks and control characters both count as space. The unsigned cast keeps the bytes of
// multi-byte letters, which may be negative as char, from being cut off as well.
std::string trimmed(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string firstCharacter(const std::string& s) {
  if (s.empty()) return {};
  std::size_t pos = 0;
  // Decoding moves `pos` past one whole character, so an accented letter is not split into a
  // broken byte.
  text::decodeUtf8(s, pos);
  return s.substr(0, pos);
}

}  // namespace

void ReadRoutePoint(db::Dataset& r, PipelinePoint& p) {
  p.chainage = number(r, "N8");
  p.pz = integer(r, "N6");
  p.odc = integer(r, "N7");
  p.obiekt = integer(r, "N5");
  p.odl = number(r, "N12");
  p.kt = number(r, "N13");
  p.az = number(r, "N14");
  p.coordX = number(r, "N15");
  p.coordY = number(r, "N16");
  p.existingTerrain = number(r, "N17");
  p.designTerrain = number(r, "N18");

  p.inLevel = number(r, "N22");
  p.inSize = number(r, "N103");
  p.inSlope = number(r, "N21");
  // An outer size below the pipe size, such as 0, is raised to it, so the wall never gets a
  // negative thickness.
  p.inOuterSize = std::max(number(r, "N99"), p.inSize);
  p.inExtras = {number(r, "N96"), number(r, "N97"), number(r, "N98")};

  p.nodeSize = number(r, "N85");
  p.nodeSize2 = number(r, "N86");
  p.nodeTop = number(r, "N78");
  p.nodeBottom = number(r, "N79");
  p.nodeFoundation = number(r, "N80");
  p.nodeType = text(r, "N83");
  p.nodeKind = text(r, "N84");
  p.status = text(r, "N31");
  p.sizeLetter = database::UpperFirstLetter(text(r, "N34"));
  p.tableSwitch = text::upperWin1250(text(r, "N35"));
  p.index = text::upperWin1250(text(r, "N138"));
  p.markPrefix = firstCharacter(text(r, "N37"));

  std::string name = trimmed(text(r, "N11"));
  p.namePrefix.clear();
  // One prefix character at most is taken: "^|A" gives the prefix "^" and the name "|A". It is
  // removed before the cut to 15, so it does not use up a place of the name.
  if (!name.empty() && (name[0] == '^' || name[0] == '|' || name[0] == '.')) {
    p.namePrefix = name.substr(0, 1);
    name.erase(0, 1);
  }
  p.name = text::truncateWin1250(name, 15);

  p.callout1 = ParseCalloutCode(text(r, "N27"));
  p.callout2 = ParseCalloutCode(text(r, "N28"));
  p.sectionLength = integer(r, "M7");
  p.sizeText = text(r, "N34");
  p.rc1Text = text(r, "N27");
  p.rc2Text = text(r, "N28");
  p.text1 = text(r, "N88");
  p.ozn1 = text(r, "N90");
  p.opis1 = text(r, "N92");
  p.bendAngle = number(r, "N48");
  for (int i = 0; i < 4; ++i) {
    PipelinePoint::Inflow& in = p.inflows[static_cast<std::size_t>(i)];
    // The field numbers run in parallel with the slot: slot 0 reads N113, N118, N126, N130 and
    // N134, slot 3 reads N116, N121, N129, N133 and N137.
    const std::string level = "N" + std::to_string(113 + i), size = "N" + std::to_string(118 + i);
    in.used = hasText(r, level) && hasText(r, size);
    in.level = number(r, level);
    in.size = number(r, size);
    in.text = text(r, "N" + std::to_string(126 + i));
    in.generated = text(r, "N" + std::to_string(130 + i));
    in.generatedSecond = text(r, "N" + std::to_string(134 + i));
  }

  // Outgoing values of the point itself.
  p.outLevel = hasText(r, "N112") ? number(r, "N112") : p.inLevel;
  // A blank outgoing size means no pipe and becomes 0, while a blank outgoing level takes over the
  // incoming one.
  p.outSize = hasText(r, "N117") ? number(r, "N117") : 0.0;
  p.outSlope = number(r, "N56");
}

void ReadNextRecordValues(db::Dataset& r, bool hasNext, PipelinePoint& p) {
  if (!hasNext) {
    p.outDrop = 0;
    p.outExtras = {};
    p.outOuterSize = p.inOuterSize;
    p.outSectionLength = 0;
    p.nextDropText.clear();
    return;
  }
  p.outDrop = number(r, "N19");
  p.outExtras = {number(r, "N96"), number(r, "N97"), number(r, "N98")};
  p.outOuterSize = std::max(number(r, "N99"), p.outSize);
  p.outSectionLength = integer(r, "M7");
  p.nextDropText = text::upperWin1250(text(r, "N62"));
}

// Relies on p.lastOfRoute being set by the caller. With a size of 0 the invert and the axis
// derived later fall together with the level.
void ApplyRouteEnds(PipelinePoint& p, bool connectionPointNamed) {
  if (p.pz == 0 && !connectionPointNamed && p.inSize == 0) {
    p.inSize = 0;
    p.inExtras = {};
    p.inOuterSize = 0;
  }
  if (p.lastOfRoute) {
    p.outSize = 0;
    p.outExtras = {};
    p.outOuterSize = 0;
  }
}

void DerivePointLevels(PipelinePoint& p, double invertFactor) {
  const bool bLetter = p.sizeLetter == "B";
  double inWall = p.inLevel;
  // Half the node size times the slope carries the level from the node's centre to its wall. With
  // size 1.2 and slope 0.01 the incoming wall level lies 0.006 lower and the outgoing one, for the
  // same slope, 0.006 higher. Letter "B" keeps the centre level on both sides, and PZ 0 keeps it
  // on the incoming side.
  if (!bLetter && p.pz != 0) inWall -= p.nodeSize * p.inSlope * 0.5;
  p.inWallInvert = inWall - invertFactor * p.inSize;
  double outWall = p.outLevel;
  if (!bLetter) outWall += p.nodeSize * p.outSlope * 0.5;
  p.outWallInvert = outWall - invertFactor * p.outSize;
  p.inInvert = p.inLevel - invertFactor * p.inSize;
  p.outInvert = p.outLevel - invertFactor * p.outSize;
  // invertFactor tells how far up the pipe the level is measured: at 0 the level is the invert and
  // the axis lies half a size above it; at 0.5 the level is the axis itself.
  p.inAxis = p.inLevel + p.inSize * (0.5 - invertFactor);
  p.outAxis = p.outLevel + p.outSize * (0.5 - invertFactor);
  p.inCrown = p.inInvert + p.inSize;
}

double NodeWidthMetres(const PipelinePoint& p, std::int32_t profileNumber) {
  if (p.obiekt != 0) return p.nodeSize;
  if (profileNumber > 0 && !p.status.empty()) return p.nodeSize2;
  return p.nodeSize;
}

CalloutValues ComputeCalloutValues(const PipelinePoint& p, bool relative) {
  // Subtracting the terrain turns elevations into signed heights: terrain 102.00 and node top
  // 102.10 give 0.10, and the terrain itself becomes 0.
  const double base = relative ? p.designTerrain : 0.0;
  CalloutValues v;
  v.terrain = relative ? 0.0 : p.designTerrain;
  v.nodeTop = p.nodeTop - base;
  v.nodeTopLess015 = p.nodeTop - 0.15 - base;
  v.outLevel = p.outLevel - base;
  v.foundation = p.nodeFoundation - p.foundationAllowance - base;
  v.nodeBottom = p.nodeBottom - base;
  return v;
}

double StartShaftWidth(std::int32_t sectionLength, double outgoingSize, double drawingFactorX) {
  // The tolerance keeps a size equal to a limit in the lower band despite rounding noise: 1.15
  // gives 5.2, 1.20 gives 5.6. Limits are tested from the largest down, so the first match
  // decides.
  auto exceeds = [&](double limit) { return outgoingSize - limit > 0.0001; };
  double width = 0;
  if (exceeds(1.15)) {
    width = 5.6;
  } else if (exceeds(0.95)) {
    width = 5.2;
  } else if (exceeds(0.35)) {
    width = 3.2;
  } else {
    width = sectionLength < 1900 ? 2.1 : 3.2;
  }
  return width / drawingFactorX;
}

}  // namespace generators
