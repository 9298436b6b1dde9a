/*
 * Works out a node's size, second dimension and offset from its type and kind words, its size
 * entry and the pipes on both sides. It first settles which size text counts, then either reads
 * the size from that text or applies the rule of the type word, and last derives the second
 * dimension from the size. The tests form chains in which the first match wins, so their order is
 * part of the rules. Lengths are in metres, and larger entries are taken as millimetres. Nothing
 * is kept between calls; entries to be emptied are only flagged in the result.
 */
#include "computation/node_dimensions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "computation/point_types.h"
#include "computation/win1250_chars.h"
#include "database/geometry.h"
#include "database/number_text.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace computation {

namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::string firstUpper(std::string_view s) { return text::upperAscii(midChars(s, 0, 1)); }

// A size typed in millimetres is recognised by its magnitude.
double metresFromEntry(double v) { return v > 10.0 ? v / 1000.0 : v; }

// The number after a letter prefix: characters 2 to 9.
double numberAfterLetter(std::string_view s) { return database::ParseFloatText(midChars(s, 1, 8)); }

// The second dimension typed after "/" ("1200/800").
double numberAfterSlash(std::string_view s) {
  // Callers check for the slash first; without one, npos + 1 wraps to 0 and the whole text would
  // be read. "1200/800" gives 0.8.
  const std::size_t slash = s.find('/');
  return metresFromEntry(database::ParseFloatText(s.substr(slash + 1)));
}

// The other leg of a right triangle with hypotenuse h and leg a: h = 5 and a = 3 give 4.
double leg(double h, double a) { return database::LegFromHypotenuse(database::Hypotenuse(h), database::Leg(a)); }

// One leg of a fitting at a drop: the length the pipe of size d and slope
// needs to come down half the drop g along a bend of radius 1.5 d.
double legAtDrop(double d, double slope, double g) {
  // Once half the drop reaches the bend radius, the leg stays at 1.5 d. Below that, with d = 0.2,
  // slope 0 and g = 0.1, h is 0.3 and the result is leg(0.3, 0.2), about 0.224.
  const double h = 1.5 * d;
  if (g >= h) return h;
  return leg(h, h - (leg(h, h - g) * slope + g));
}

// A gully drawn with its trap: "U" and "Z" entries add the siphon.
double trapLength(std::string_view upperEntry, double d, double size, double otherwise) {
  // Expects upper-case text and finds the letter anywhere in it; "U" wins if both occur. A "Z"
  // entry with d = 0.2 and size 0.6 gives 0.6 + 1.698, about 2.298.
  if (contains(upperEntry, "U")) return d * 0.35 + size + d * 2.122 * 5;
  if (contains(upperEntry, "Z")) return size + d * 4.244 * 2;
  return otherwise;
}

}  // namespace

bool isFittingGroupType(std::string_view type) {
  return text::OneOf(type, {"ZLACZKA", "LIFT", "TROJNIK", "OBEJMA", "LUK", "REDUKCJA", "ZASLEPKA"});
}

NodeDimensions ComputeNodeDimensions(const NodeDimensionInputs& in) {
  const std::string& T = in.type;
  const std::string& K = in.kind;
  const bool node = !in.fittingObject;
  const bool lastNode = node && in.key == in.lastNodeKey;

  double D = in.incomingSize;
  // Without an outgoing pipe the incoming size serves for both sides. The reverse case, a first
  // node with no incoming size, is filled in below.
  const double D2 = in.outgoingSize.value_or(D);
  const double S = in.incomingSlope;
  const double S2 = in.outgoingSlope;

  // Preparation.
  if (in.key == 0 && D == 0.0 && !in.joinedBranch) D = D2;
  NodeDimensions out;
  std::string s = in.sizeEntry;
  // These systems ignore the typed size, so the type rules further down decide; only a node, not a
  // fitting object, has its entry cleared.
  if (text::OneOf(in.systemWord, {kSystemBS, kSystemBEWA, kSystemWAVIN})) {
    s.clear();
    out.clearSizeEntry = node;
  } else if (s.empty()) {
    // "A" is not a size but asks for automatic choice, which the STUDNIA rule below evaluates.
    if (!in.configuredSize.empty() && text::upperAscii(in.configuredSize) != "A")
      s = in.configuredSize;
    else if (T == in.defaultPointType && !in.projectDw.empty())
      s = in.projectDw;
  }
  // `c0` is the letter the user typed, `c` that of the text in force. They differ when the text
  // came from the configuration, and a typed "K" leads to the type rules even though `s` is not
  // empty.
  const std::string c0 = firstUpper(in.sizeEntry);
  const std::string c = firstUpper(s);
  const std::string upperS = text::upperAscii(s);

  // Shifts the level from the placement line to the pipe axis: with factor 0 and D = 0.4, level
  // 100.0 becomes 100.2, while factor 0.5 means the level is the axis already. `r` is the step
  // between the axes, positive when the outgoing one is higher and 0 without an outgoing level.
  const double axisIn = in.incomingLevel + (0.5 - in.lowerFactor) * D;
  const double axisOut = in.outgoingLevel ? *in.outgoingLevel + (0.5 - in.lowerFactor) * D2 : axisIn;
  const double r = axisOut - axisIn;

  double size = 0.0;
  double h = 0.0;
  // Narrower than isFittingGroupType: LUK, REDUKCJA and ZASLEPKA are not included.
  const bool joiningFitting = text::OneOf(T, {"ZLACZKA", "LIFT", "TROJNIK", "OBEJMA"});
  if (!s.empty() && c0 != "K" && !(node && in.key == 0 && joiningFitting)) {
    // Size from the entry.
    if (c == "B" || c == "M") {
      // "B1200" gives 1.2. With "B" the size also becomes the offset, except for the kinds listed
      // below.
      size = numberAfterLetter(s);
      if (std::fabs(size) > 10.0) size /= 1000.0;
      if (c == "B" && !text::OneOf(K, {"ZASUW", "POMP", "C.O.", "WODOMIERZOWA", "POMIAROWA"})) out.offset = size;
    } else if (c == "U" || c == "Z") {
      size = metresFromEntry(numberAfterLetter(s));
      if (T == "WPUST" && size == 0.0) size = 0.6;
    } else {
      size = database::ParseFloatText(s);
      if (T == "LIFT") {
        // A lift's entry is its height; the outgoing pipe stands on top of it.
        if (size > 10.0) size /= contains(s, "cm") ? 100.0 : 1000.0;
        // The entry has to be in metres before the pipe size is added: 30 with "cm" and an
        // outgoing pipe of 0.2 give 0.5.
        size += D2;
      }
      if (std::fabs(size) > 10.0) size /= 1000.0;
    }
    if (T == "BUDYNEK")
      h = contains(s, "/") ? numberAfterSlash(s) : size + 0.2;
    else if (T == "PLIK")
      h = size;
  } else {
    // Size by the rules of the type word.
    if (T == "BS" && text::OneOf(K, {"A", "B", "C"})) {
      size = 1.0;
    } else if (T == "BS" && (hasAt(K, 0, "D") || hasAt(K, 0, "E"))) {
      size = hasAt(K, 0, "D") ? 1.2 : 1.5;
    } else if (T == "WAVIN" || T == "STUDZIENKA") {
      size = 0.425;
    } else if (T == "STUDNIA") {
      // The larger pipe decides: from 0.8 it is 2.0, with both below 0.45 it is 1.2, otherwise
      // 1.5. Pipes of 0.5 and 0.3 thus give 1.5.
      if (text::upperAscii(in.configuredSize) == "A")
        size = (D >= 0.8 || D2 >= 0.8) ? 2.0 : (D < 0.45 && D2 < 0.45) ? 1.2 : 1.5;
      else
        size = 1.2;
    } else if (text::OneOf(T, {"KOMORA", "ZBIORNIK", "OSADNIK"})) {
      size = 3.0;
    } else if (T == "WPUST") {
      size = text::OneOf(K, {"ACO", "KORYTO"}) ? 1.5 * D : 0.6;
    } else if (T == "RYNNA" || T == "HYDRANT" || (T == "SKRZYNKA" && K != "ULICZNA")) {
      // A symbol at the end of the main, scaled by the pipe.
      if (lastNode) {
        // Reached at the last node only; elsewhere the symbol keeps size 0.
        const double g = database::ParseLevelEntry(in.levelEntry, in.terrain, in.levelMode) + 0.3 + 0.1;
        const double top = in.pipeSize * in.lowerFactor + g;
        double e = 0.0;
        if (K == "NADZIEMNY" || K == "ZASUWA")
          e = 4.0;
        else if (K == "PRZY BUD." && in.pipeLevel < top)
          e = 6.0;
        // The cap keeps the symbol from growing with large mains: a NADZIEMNY hydrant on a 0.2
        // pipe gets 0.15 * (4 + 5) = 1.35.
        const double d = std::min(D, 0.15);
        size = d * (e + (T == "HYDRANT" ? 5.0 : 3.0));
      }
    } else if (T == "ZNACZNIK") {
      size = 0.2;
    } else if (T == "KOLUMNA" || T == "BUDYNEK") {
      size = 0.3;
    } else if (T == "ROW") {
      size = 0.0;
    } else if (T == "WYLOT" || T == "WLOT") {
      size = D2;
    } else if (isFittingGroupType(T)) {
      if (in.key != 0) {
        // While the axes differ by less than half the pipe, the fitting has a plain length. Beyond
        // that the drop is split evenly, and each side adds its own leg with its own size and
        // slope.
        if (D / 2.0 > std::fabs(r)) {
          size = (T == "TROJNIK" || T == "REDUKCJA" || K == "REDUKCJA") ? 2.0 * D : D;
        } else {
          const double g = std::fabs(r) / 2.0;
          size = legAtDrop(D, S, g) + legAtDrop(D2, S2, g);
        }
      } else {
        size = D / 2.0;
        if (joiningFitting) {
          // A provisional length, replaced below when the branch is bent and the step exceeds
          // 0.01. For a small step it is a chord of the main: D = 0.5 and D2 = 0.3 give 2 *
          // leg(0.25, 0.15) = 0.4.
          if (!(D * 0.5 > std::fabs(r)))
            size = 3.0 * D2;
          else
            size = D > 0.0 ? 2.0 * leg(D * 0.5, D2 * 0.5) : 0.0;
          const int beta =
              c0.empty() ? (in.heatingNetwork ? 45 : database::SlopeDegrees(s)) : database::SlopeDegrees(s);
          if (c0 != "K" && node) out.clearSizeEntry = true;
          const double rad = database::DegToRad(beta);
          const double tanBeta = std::tan(rad);
          const double d = 1.5 * D2;
          double e = std::max(D * 0.5 * std::cos(rad), d);
          const double y = d * std::sin(rad);
          const bool bent = beta > 0 && beta < 90;
          if (bent && tanBeta != 0.0) {
            // `l` is the step left after the bend has taken its share. With 45 degrees, D = D2 =
            // 0.2, r = 0.5 and no slope, d is 0.3, l about 0.412, e about 0.624 and the size about
            // 1.249.
            const double l = std::max(0.0, std::fabs(r) - (d - d * std::cos(rad)));
            e = std::max(e, l / tanBeta + y);
          }
          // The outgoing slope lengthens the run when the pipe leaves higher or level, and
          // shortens it when it leaves lower. The test on `tanBeta` also prevents a division by 0.
          if (S2 != 0.0 && tanBeta > 0.0) e = r >= 0.0 ? e + S2 * e / tanBeta : e - S2 * e / tanBeta;
          if (std::fabs(r) > 0.01 && bent) size = 2.0 * e;
          if (in.heatingNetwork) size = r == 0.0 ? size + 1.6 * D : size - 1.6 * D;
        }
      }
    } else if (T == "PLIK") {
      size = 1.0;
    } else if (T.empty() || T == "-" || T == "GRANICA" || (T == "ARMATURA" && K == "ODWADN.")) {
      size = 0.0;
    } else {
      size = D;
    }
    if (T == "BUDYNEK")
      h = size + 0.2;
    else if (T == "PLIK")
      h = size;
  }

  out.size = size;
  // Fitting objects leave here: an offset set from a "B" entry is dropped, and `index` is not
  // filled.
  if (!node) {
    out.second = T == "BUDYNEK" ? h : D;
    out.offset = 0.0;
    return out;
  }
  if (T == "BUDYNEK") {
    out.second = h;
  } else if (T == "PLIK") {
    out.second = 1.0;
  } else if (text::OneOf(in.systemWord, {kSystemStoneware, kSystemTypical, kSystemPrefabricated, kSystemBS, kSystemBEWA,
                                   kSystemPlastic})) {
    // Only raises a flag; the size itself is kept.
    if (size < 1.0 && text::OneOf(in.systemWord, {kSystemTypical, kSystemPrefabricated, kSystemBS, kSystemBEWA}))
      out.tooSmall = true;
    out.second = contains(s, "/") ? numberAfterSlash(s) : trapLength(upperS, D, size, size);
  } else if (T != "WPUST") {
    out.second = D;
  } else if (text::OneOf(K, {"ACO", "KORYTO"})) {
    // The length is drawn at the last node only: with D = 0.2, ACO gives 1.5 and KORYTO 0.6.
    out.second = !lastNode ? 0.0 : K == "ACO" ? 1.5 * D + 6.0 * D : 3.0 * D;
  } else {
    out.second = trapLength(upperS, D, size, D);
  }
  // The text in force, which may come from the configuration or the project instead of the node's
  // entry.
  out.index = s;
  return out;
}

}  // namespace computation
