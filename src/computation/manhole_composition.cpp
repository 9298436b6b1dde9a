/*
 * Works out how a node is built up between its cover and its chamber bottom: levels, element
 * heights and counts, outer sizes and the texts that describe them. The steps must run in order.
 * Pipe levels give the cover and bottom, the node's kind gives default elements, typed entries
 * override these, and the remaining height is then shared between rings, shaft, chamber and
 * levelling. Where the result overrules a typed entry, the output carries a clear flag or just the
 * entry's side letter. A node without a system stops after its levels. Calculation is in metres,
 * while catalogue dimensions are in millimetres.
 */
#include "computation/manhole_composition.h"

#include <algorithm>
#include <initializer_list>

#include "computation/node_dimensions.h"
#include "computation/point_types.h"
#include "computation/win1250_chars.h"
#include "database/geometry.h"
#include "database/number_text.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace computation {

namespace {

// A side letter in front of a level entry is kept apart: the composition may
// drop the level and keep the letter alone.
std::string takeSideLetter(std::string_view entry, std::string& letter) {
  // "L2.35" gives the letter "L" and returns "2.35". Without a letter the output is cleared, so
  // the caller gets no leftover from before.
  if (text::StartsWithOneOf(entry, {"L", "P", "l", "p"})) {
    letter = std::string(entry.substr(0, 1));
    return std::string(entry.substr(1));
  }
  letter.clear();
  return std::string(entry);
}

// Heights typed in millimetres are recognised by their magnitude.
double heightOf(std::string_view entry) {
  // The limit itself still counts as metres: 10 stays 10, while 230 becomes 0.23.
  const double v = database::ParseFloatText(entry);
  return v > 10.0 ? v / 1000.0 : v;
}

double countOf(std::string_view entry) {
  // A leading exclamation mark is not part of the number: "!3" counts as 3.
  if (!entry.empty() && entry.front() == '!') entry.remove_prefix(1);
  return database::ParseFloatText(entry);
}

double metres(std::int32_t millimetres) { return millimetres / 1000.0; }

// A length in metres written in whole millimetres, as the size texts give it.
struct Mm {
  // A type of its own lets overloading tell a length, which is converted to millimetres, from a
  // piece of text, which is copied as it is.
  double metres;
};

char* put(char* out, Mm v) { return database::WriteFixed8(out, v.metres * 1000.0, database::Decimals(0)); }
char* put(char* out, std::string_view part) { return std::copy(part.begin(), part.end(), out); }

// The parts joined in one text, built in place: no text of its own for each
// number and no growing of the result.
template <class... Parts>
std::string sizeText(Parts... parts) {
  // The buffer allows `kFixedTextMax` characters for each part, so fixed text pieces must stay
  // short enough for the total to fit. The parts are written from left to right, each starting
  // where the one before ended.
  char buf[sizeof...(Parts) * database::kFixedTextMax];
  char* end = buf;
  ((end = put(end, parts)), ...);
  return std::string(buf, end);
}

bool hasFraction(double count) { return database::Frac(count) != 0.0; }

}  // namespace

int ClimbingSteps(double climb) {
  // Above 0.3 m the result is the number of whole 0.3 m spacings plus one: a climb of 1.0 gives 3
  // + 1 = 4 steps.
  if (climb <= 0.0) return 0;
  if (climb <= 0.3) return 1;
  return static_cast<int>(database::Trunc(climb / 0.3)) + 1;
}

NodeComposition ComposeNode(const NodeCompositionInputs& in, const ManholeElementCatalog& cat) {
  // `sm` and `w` first receive catalogue codes and descriptions. Step 19 replaces most of the
  // descriptions with computed sizes unless the system is one of the two `maker` systems.
  NodeComposition out;
  const std::string& sys = in.system;
  const std::string& T = in.nodeType;
  const std::string& K = in.nodeKind;
  const double terrain = in.terrain;
  const double IF = in.invertFactor;
  const double nodeSize = in.nodeSize;

  // 1. Inputs.
  const double levelA = in.levelA;
  const double levelB = in.levelB.value_or(levelA);
  double sizeA = in.sizeA;
  const double sizeB = in.sizeB.value_or(sizeA);
  // A first node without a size of its own on side A borrows that of side B, except on a joined
  // branch, where the 0 is kept.
  if (in.firstNode && sizeA == 0.0 && !in.joinedBranch) sizeA = sizeB;

  // 2. The lower pipe.
  const bool aLower = levelB - IF * sizeB >= levelA - IF * sizeA;
  // The pipe with the lower invert sets the reference, and a tie goes to A. The invert factor says
  // how far above the invert the level is measured: with factor 0.5, level 100 and size 0.2 the
  // axis is 100 and the invert 99.9.
  const double refLevel = aLower ? levelA : levelB;
  const double lowSize = aLower ? sizeA : sizeB;
  const double axis = refLevel + (0.5 - IF) * lowSize;
  double invert = refLevel - IF * lowSize;

  // 3. Inverts at the walls.
  double wallA = levelA;
  double wallB = levelB;
  // Levels are carried from the node's centre to its walls by half the node size times the slope:
  // 1.2 m at 0.01 shifts them by 0.006. A size text starting with B leaves them unshifted.
  if (text::upperWin1250(midChars(in.sizeText, 0, 1)) != "B") {
    if (!in.firstNode) wallA = levelA - 0.5 * nodeSize * in.slopeA;
    wallB = levelB + 0.5 * nodeSize * in.slopeB;
  }
  // From here on both values are inverts, so adding the pipe size gives the crown used in step 4.
  wallA -= IF * sizeA;
  wallB -= IF * sizeB;

  // 4.
  const double crownTop = std::max(wallB + sizeB, wallA + sizeA) + (T == "WPUST" ? 0.0 : 0.2);

  // 5. Entries.
  std::string coverLetter, bottomLetter;
  const std::string coverEntry = takeSideLetter(in.coverEntry, coverLetter);
  // Upper case lets the key words below match however they were typed. None of them begins with L
  // or P, so taking the side letter off first cannot damage them.
  std::string bottomEntry = text::upperWin1250(takeSideLetter(in.bottomEntry, bottomLetter));

  // 6. Cover level.
  double cover = terrain;
  // A typed level goes before the defaults by type, and a node that fits none of them gets its
  // cover at terrain level. An entry of a side letter alone counts as no level.
  if (!coverEntry.empty())
    cover = database::ParseLevelEntry(coverEntry, terrain, in.levelMode);
  else if (T == "ZNACZNIK")
    cover = terrain + 0.5;
  else if (T == "HYDRANT" && (K == "NADZIEMNY" || K == "BEZ ZASUWY"))
    cover = terrain + 1.0;
  else if (T == "KOLUMNA" || (T == "BUDYNEK" && K == "SCIANA") || (T == "RYNNA" && K != "PRZY BUD."))
    cover = terrain + 2.0;
  else if (T == "WYLOT" || T == "WLOT")
    cover = terrain + 0.2;
  // Without a typed level the cover is raised until it lies 0.25 above `crownTop`: with terrain
  // 100 and `crownTop` 99.9 it becomes 100.15.
  if (text::OneOf(sys, {kSystemStoneware, kSystemTypical, kSystemPrefabricated, kSystemBS, kSystemBEWA, kTooSmallSystem}) &&
      coverEntry.empty() && crownTop + 0.25 > cover) {
    cover = crownTop + 0.25;
    out.coverEntry = coverLetter;
  }

  // 7. Bottom level.
  const bool atBuilding = (T == "RYNNA" || T == "SKRZYNKA") && K == "PRZY BUD.";
  const bool channel = T == "WPUST" && (K == "KORYTO" || K == "ACO");
  const bool fixedDepth = !in.fixedDepth.empty();
  double bottom = invert;
  // A typed bottom goes before the fixed depth and the defaults by type. ARMATURA is the
  // exception: its entry is passed over.
  if (!bottomEntry.empty() && T != "ARMATURA") {
    if (bottomEntry == "DNO") {
      bottom = invert;
    } else if (bottomEntry == "OŚ") {
      bottom = axis;
    } else if (bottomEntry == "STROP") {
      bottom = invert + lowSize;
    } else {
      if (text::StartsWithOneOf(bottomEntry, {"#", "~", "^"})) bottomEntry.erase(0, 1);
      // The level the entry is parsed against depends on the node: the invert for any system or a
      // PODPORA, the terrain for the types listed, otherwise the lower pipe's level.
      double base = refLevel;
      if (!sys.empty() || T == "PODPORA")
        base = invert;
      else if (text::OneOf(T, {"ZNACZNIK", "KOLUMNA", "BUDYNEK"}) || atBuilding || channel)
        base = terrain;
      bottom = database::ParseLevelEntry(bottomEntry, base, in.levelMode);
    }
  } else if (fixedDepth) {
    bottom = terrain - database::ParseFloatText(in.fixedDepth);
    invert = bottom;
  } else if (T == "KOMORA" && K == "C.O.") {
    // The terms repeat the heating chamber's defaults of step 10: cover and top 0.15 each, shaft
    // 0.3, joint 0.06, plate 0.26, chamber 2.0. Together they make 2.92, so a change there must be
    // made here too.
    bottom = cover - 0.3 - 0.3 - 0.06 - 0.26 - 2.0;
  } else if (T == "OSADNIK") {
    bottom = invert - 2.0;
  } else if (T == "WPUST") {
    bottom = channel ? cover - 1.5 * sizeA : invert - 0.8;
  } else if (text::OneOf(sys, {kSystemStoneware, kSystemTypical, kSystemPrefabricated, kSystemBS, kSystemBEWA,
                         kSystemPlastic, kSystemWAVIN})) {
    bottom = invert;
  } else if (T == "PODPORA" || T == "ROW") {
    bottom = invert;
  } else if (T == "ZNACZNIK") {
    bottom = terrain - 0.3;
  } else if (T == "KOLUMNA") {
    bottom = terrain + 0.5;
  } else if (T == "WYLOT" || T == "WLOT") {
    // When level B is at most 1 mm above the invert, the bottom goes 0.15 below the invert.
    bottom = levelB - invert <= 0.001 ? invert - 0.15 : invert;
  } else if (T == "BUDYNEK" || atBuilding) {
    bottom = std::min(cover, terrain) - 1.0;
  } else {
    bottom = in.axisMode ? axis : invert;
  }

  // 8. Chamber bottom.
  double chamberBottom;
  // A bottom at or above the invert puts the chamber bottom 0.1 under the lower wall invert, so
  // that it clears both pipes. A deeper bottom or a fixed depth is followed directly: bottom 97.5
  // gives 97.4.
  if (text::OneOf(T, {"WYLOT", "WLOT", "ROW"}))
    chamberBottom = bottom - 0.4;
  else if (bottom >= invert && !fixedDepth)
    chamberBottom = std::min(wallA, wallB) - 0.1;
  else
    chamberBottom = bottom - 0.1;

  // 9. No system: the levels alone.
  if (sys.empty()) {
    out.cover = cover;
    out.bottom = bottom;
    out.chamberBottom = chamberBottom;
    return out;
  }

  // 10. Chamber size index and defaults.
  int c = 0;
  int chamberElement = 1;
  // Values 1 to 3 are the catalogue's chamber sizes, 4 and above the nodes without catalogue
  // elements. The kind is looked at before the type, so a STUDNIA of kind B is taken from the
  // catalogue. With 0 the default heights stay zero.
  if (K == "A" || K == "B" || K == "C") {
    c = 1;
    chamberElement = K == "A" ? 1 : K == "B" ? 2 : 3;
  } else if (hasAt(K, 0, "D") || hasAt(K, 0, "E")) {
    c = hasAt(K, 0, "D") ? 2 : 3;
    const std::string letter = c == 2 ? "D" : "E";
    // The number is the position in the chamber bottoms slot: D3 takes the third. Any other kind
    // starting with the letter takes the first.
    chamberElement = K == letter + "4" ? 4 : K == letter + "3" ? 3 : K == letter + "2" ? 2 : 1;
  } else if (T == "STUDNIA") {
    c = 4;
  } else if (T == "KOMORA") {
    c = 5;
  } else if (T == "ZBIORNIK") {
    c = 6;
  } else if (T == "OSADNIK") {
    c = 7;
  } else if (T == "WPUST") {
    c = 8;
  }
  const bool catalogued = c >= 1 && c <= 3;
  const bool heatingChamber = T == "KOMORA" && K == "C.O.";

  double coverH = 0, topH = 0, ringH = 0, baseA = 0, baseB = 0, baseC = 0, chamberH = 0;
  double shaftH = 0, shaftCount = 0, ringCount = 0, plateH = 0, opening = 0, levelling = 0;
  double ringAroundH = 0, ringAroundBed = 0, ringAroundOuter = 0, shaftOuter = 0;
  double topOuter = 0, ringOuter = 0, chamberOuter = 0, baseOuterA = 0, baseOuterB = 0;
  double chamberEntry = database::ParseFloatText(in.chamberEntry);
  // Converted the opposite way to the other heights: values up to 10 are metres and become
  // millimetres, so 1.5 turns into 1500. Step 12 divides by 1000 again.
  if (chamberEntry <= 10.0) chamberEntry *= 1000.0;

  const ManholeElement* defaultRing = nullptr;
  if (catalogued) {
    const ManholeElement* top = cat.first(GroupCoverSlabs, c);
    // Picks the last ring of each slot: 1000 mm high for the smallest chamber, 500 mm for the
    // other two. The pointers are used without a null check, so the catalogue passed in must hold
    // these positions.
    defaultRing = cat.element(GroupChamberRings, c, c == 1 ? 3 : 2);
    const ManholeElement* chamber = cat.element(GroupChamberBottoms, c, chamberElement);
    coverH = 0.15;
    topH = metres(top->height);
    ringH = metres(defaultRing->height);
    baseA = 0.15;
    chamberH = metres(chamber->height);
    out.sm[2] = top->code;
    out.w[2] = top->description;
    out.sm[6] = defaultRing->code;
    out.w[6] = defaultRing->description;
    out.sm[8] = chamber->code;
    out.w[8] = chamber->description;
    topOuter = metres(top->outer);
    ringOuter = metres(defaultRing->outer);
    chamberOuter = metres(chamber->outer);
  } else if (c == 4) {
    coverH = 0.15;
    topH = 0.12;
    ringH = K.empty() ? 0.6 : 0.5;
    baseA = 0.2;
    baseB = 0.1;
    // The chamber reaches up to `crownTop`, which lies above the higher pipe crown by the margin
    // of step 4.
    chamberH = crownTop - chamberBottom;
  } else if (c == 5 && heatingChamber) {
    coverH = 0.15;
    topH = 0.15;
    baseC = 0.2;
    chamberH = 2.0;
    shaftH = 0.3;
    shaftCount = 1.0;
  } else if (c >= 5 && c <= 7) {
    coverH = 0.15;
    topH = 0.15;
    ringH = c == 6 ? 0.5 : 0.6;
    baseA = 0.25;
    baseB = 0.1;
    chamberH = crownTop - chamberBottom;
  } else if (c == 8) {
    coverH = 0.1;
    topH = 0.1;
    ringH = 0.6;
    baseA = 0.1;
    chamberH = crownTop - chamberBottom;
  }
  if (c >= 1) {
    plateH = 0.26;
    opening = 0.6;
  }
  // For a catalogue chamber the element's own height replaces whatever was typed.
  if (catalogued) chamberEntry = chamberH * 1000.0;
  if (c >= 4) {
    ringOuter = 1.2 * nodeSize;
    chamberOuter = 1.32 * nodeSize;
    baseOuterA = baseOuterB = 1.44 * nodeSize;
  }

  // 11. Entries override the defaults.
  const auto& E = in.stackEntries;
  // An empty entry keeps the default set in step 10.
  if (!E[0].empty()) coverH = heightOf(E[0]);
  if (!E[1].empty()) {
    // An entry beginning with a slash changes no top height; outside the catalogue "/200" sets
    // only the plate, to 0.2.
    const bool height = E[1].front() != '/';
    if (height) topH = heightOf(E[1]);
    if (catalogued) {
      if (height) {
        // Heights above 0.25 are sought among the cones, lower ones among the cover slabs, so 0.32
        // finds K-03. Without a match the first slab's height returns, which fits the default code
        // and text still in place, and the caller is told to clear the entry.
        const auto found = cat.findByHeight(topH > 0.25 ? GroupCones : GroupCoverSlabs, c, topH);
        if (found) {
          out.sm[2] = found->code;
          out.w[2] = found->description;
        } else {
          if (const ManholeElement* first = cat.first(GroupCoverSlabs, c)) topH = metres(first->height);
          out.clearTopEntry = true;
        }
      }
    } else if (const std::size_t slash = E[1].find('/'); slash != std::string::npos) {
      plateH = heightOf(std::string_view(E[1]).substr(slash + 1));
      if (plateH == 0.0) plateH = 0.26;
    }
  }
  if (!E[2].empty()) {
    ringAroundH = heightOf(E[2]);
    if (ringAroundH > 0.0) ringAroundBed = 0.05;
  }
  if (!E[3].empty()) {
    shaftH = heightOf(E[3]);
    shaftOuter = 1.2;
    if (catalogued) {
      // A shaft ring that is not offered for this chamber size means no shaft at all: the height
      // drops to 0 and the later steps treat the node as having none.
      if (const auto found = cat.findByHeight(GroupShaftRings, c, shaftH)) {
        out.sm[4] = found->code;
        out.w[4] = found->description;
      } else {
        shaftH = 0.0;
        out.clearShaftEntry = true;
      }
    }
  }
  // Typed counts are told apart from computed ones, because steps 12 to 16 solve only for those
  // not typed.
  const bool shaftCountEntered = !E[4].empty();
  if (shaftCountEntered) shaftCount = countOf(E[4]);
  const bool ringCountEntered = !E[6].empty();
  if (!heatingChamber) {
    if (!E[5].empty()) {
      ringH = heightOf(E[5]);
      if (catalogued) {
        if (const auto found = cat.findByHeight(GroupChamberRings, c, ringH)) {
          out.sm[6] = found->code;
          out.w[6] = found->description;
        } else {
          // The default ring's code and description are still in place, so only the height has to
          // be restored.
          ringH = metres(defaultRing->height);
          out.clearRingEntry = true;
        }
      }
    }
    if (ringCountEntered) ringCount = countOf(E[6]);
  }
  if (!E[7].empty()) baseA = heightOf(E[7]);
  if (!E[8].empty()) baseB = heightOf(E[8]);
  if (!E[9].empty()) baseC = heightOf(E[9]);

  // 12. Joints and room.
  const bool precast = text::OneOf(sys, {kSystemPrefabricated, kSystemBS, kSystemBEWA});
  const bool maker = sys == kSystemBS || sys == kSystemBEWA;
  const double joint = precast ? 0.0 : 0.06;
  // What is left for chamber and rings. Cover 100, chamber bottom 96, cover slab 0.15, top 0.12,
  // joint 0.06, plate 0.26 and no shaft leave 3.41.
  double room = cover - coverH - topH - joint - shaftH * shaftCount - plateH - chamberBottom;
  const bool enteredChamber = sys == kSystemPrefabricated && chamberEntry > 0.0;
  // A typed chamber height is accepted only if it fits into that room.
  if (enteredChamber && chamberEntry / 1000.0 < room) chamberH = chamberEntry / 1000.0;
  if (shaftH > 0.0 && !ringCountEntered) {
    // The cap limits the chamber with its rings, leaving the rest to the shaft. With 0.5 m rings
    // it is 2.25: a chamber of 0.9 leaves 1.35, which gives 2 whole rings, and the remaining 0.35
    // exceeds 0.25, so the count is 2.5.
    const double cap = ringH >= 1.0 ? ringH / 4.0 + 2.0 : ringH >= 0.5 ? ringH / 2.0 + 2.0 : 2.1;
    room = std::max(std::min(room, cap), 0.0);
    if (chamberH >= room || ringH <= 0.0) {
      ringCount = 0.0;
    } else {
      ringCount = static_cast<double>(database::Trunc((room - chamberH) / ringH));
      if (ringH >= 0.5 && room - chamberH - ringH * ringCount > ringH / 2.0) ringCount += 0.5;
      if (ringH >= 1.0 && room - chamberH - ringH * ringCount > ringH / 4.0) ringCount += 0.25;
    }
  }

  // 13. Stack height.
  const bool allFixed = shaftH > 0.0 && shaftCountEntered && ringH > 0.0 && ringCountEntered;
  double stack;
  if (allFixed) {
    stack = chamberH + coverH + topH + joint + shaftH * shaftCount + plateH + joint + ringH * ringCount;
  } else {
    // Parts whose count is still open enter with the value they have so far, and a joint is added
    // only where there are shaft or ring pieces.
    stack = chamberH + coverH + topH + ringH * ringCount;
    if (!(ringH > 0.0 && ringCountEntered)) stack += shaftH * shaftCount;
    if (shaftH > 0.0) stack += plateH;
    if (shaftCount > 0.0) stack += joint;
    if (ringCount > 0.0) stack += joint;
  }
  // The level the stack's underside reaches when it hangs from the cover.
  const double hanging = cover - stack;

  // 14. Bottom adjustment.
  bool adjusted = false;
  const bool ringsFixed = allFixed || (shaftH == 0.0 && ringH > 0.0 && ringCountEntered);
  // Precast parts cannot be stretched, so if more than 0.2 remains under the stack, the chamber is
  // raised and 0.2 goes to levelling. With cover 100, stack 2.5 and chamber bottom 97 the latter
  // becomes 97.3 and the node's bottom 97.4.
  if (precast && cover - 0.2 > chamberBottom + stack && ringsFixed) {
    levelling = 0.2;
    chamberBottom = hanging - 0.2;
    bottom = chamberBottom + 0.1;
    out.bottomEntry = bottomLetter;
    adjusted = true;
  } else if (hanging < chamberBottom && !fixedDepth) {
    // The stack is too tall. A chamber without a set height gives way first: 0.3 too much turns
    // 0.9 into 0.6. If the excess is at least the chamber's whole height, the chamber drops to 0
    // and the bottom is lowered.
    if (c == 0 || (c >= 4 && !enteredChamber)) {
      if (chamberBottom - hanging >= chamberH) {
        chamberBottom = hanging + chamberH;
        bottom = chamberBottom + 0.1;
        chamberH = 0.0;
        out.bottomEntry = bottomLetter;
      } else {
        chamberH = std::max(0.0, chamberH - (chamberBottom - hanging));
        if (bottom > invert) out.bottomEntry = bottomLetter;
      }
    } else {
      // A chamber of set height cannot shrink, so the bottom follows the stack down.
      chamberBottom = hanging;
      bottom = hanging + 0.1;
      out.bottomEntry = bottomLetter;
    }
    adjusted = true;
  }

  // 15. Fitting the stack between cover and chamber.
  if (!adjusted) {
    // The height between the chamber's top and the underside of the top element, to be filled by
    // shaft, plate, rings and joints.
    const double free = cover - coverH - levelling - topH - ringAroundBed - (chamberBottom + chamberH);
    if (allFixed) {
      // With every count given, the difference goes into the chamber, or for precast parts into
      // levelling.
      if (!precast)
        chamberH += free - joint - shaftH * shaftCount - plateH - joint - ringH * ringCount;
      else
        levelling = free - shaftH * shaftCount - plateH - ringH * ringCount;
    } else {
      double rest;
      double* count = nullptr;
      double h = 0.0;
      // Each branch takes the part whose count is open and keeps what its whole pieces leave over.
      // Where nothing is open, the full difference remains.
      if (shaftH > 0.0 && shaftCountEntered) {
        rest = database::ReduceModulo(free - joint - shaftH * shaftCount - plateH - joint, ringH);
        count = &ringCount;
        h = ringH;
      } else if (shaftH > 0.0) {
        rest = database::ReduceModulo(free - joint - plateH - joint - ringH * ringCount, shaftH);
        count = &shaftCount;
        h = shaftH;
      } else if (ringCountEntered) {
        rest = free - joint - ringH * ringCount;
      } else {
        rest = database::ReduceModulo(free - joint, ringH);
        count = &ringCount;
        h = ringH;
      }
      if (count) {
        // Half and quarter pieces use up the remainder first: with pieces of 0.6 and a rest of
        // 0.5, a half takes 0.3 and a quarter 0.15, leaving 0.05 for the chamber or levelling. The
        // counts changed here are preliminary, as step 16 counts again with the final chamber
        // height.
        if (h >= 0.5 && rest > h / 2.0) {
          *count += 0.5;
          rest -= h / 2.0;
        }
        if (h >= 0.6 && rest > h / 4.0) {
          *count += 0.25;
          rest -= h / 4.0;
        }
      }
      if (!precast)
        chamberH += rest;
      else
        levelling = rest;
    }
  }

  // 16. Missing counts.
  const double underCover = cover - coverH - levelling - topH - ringAroundBed;
  if (shaftH > 0.0 && !shaftCountEntered) {
    // The added 0.01 keeps a rounding error from costing a whole piece. With `H` 1.46, shaft rings
    // of 0.5 and a joint of 0.06 there are 2 whole pieces; 0.40 left adds a half, then 0.15 left
    // adds a quarter, giving 2.75.
    const double H = underCover - (plateH + chamberBottom + chamberH + ringH * ringCount) + 0.01;
    shaftCount = static_cast<double>(database::Trunc(H / shaftH));
    if (H - shaftH * shaftCount - joint > shaftH / 2.0) shaftCount += 0.5;
    if (H - shaftH * shaftCount - joint > shaftH / 4.0) shaftCount += 0.25;
  } else if (shaftH > 0.0 && !ringCountEntered && ringH > 0.0) {
    const double H = underCover - shaftH * shaftCount - plateH - (chamberBottom + chamberH) + 0.01;
    ringCount = static_cast<double>(database::Trunc(H / ringH));
    if (H - ringH * ringCount - joint > ringH / 2.0) ringCount += 0.5;
    if (H - ringH * ringCount - joint > ringH / 4.0) ringCount += 0.25;
  } else if (shaftH == 0.0 && !ringCountEntered && ringH > 0.0) {
    const double H = underCover - (chamberBottom + chamberH) + 0.01;
    ringCount = static_cast<double>(database::Trunc(H / ringH));
    if (H - ringH * ringCount > ringH / 2.0) ringCount += 0.5;
    if (H - ringH * ringCount > ringH / 4.0) ringCount += 0.25;
  }
  if (!adjusted) {
    // A joint was set aside for pieces that came out as none, so its height goes back to the
    // chamber.
    if (shaftH > 0.0 && shaftCount == 0.0) chamberH += joint;
    if (ringCount == 0.0) chamberH += joint;
  }

  // 17. Reduction plate under a 1000 mm shaft.
  if (shaftCount > 0.0 && (c == 2 || c == 3)) {
    const ManholeElement* plate = cat.first(GroupReductionPlates, c);
    out.sm[10] = plate->code;
    out.w[10] = plate->description;
  }

  // 18. Outer size of the top.
  if (!maker) {
    // Replaces the catalogue's outer size too. Over a shaft the size is fixed, otherwise it grows
    // with the node.
    if (ringAroundH > 0.0)
      topOuter = ringAroundOuter = shaftCount > 0.0 ? 1.5 : 1.5 * nodeSize;
    else
      topOuter = shaftH > 0.0 ? 1.2 : 1.2 * nodeSize;
  }

  // 19. Totals, steps and size texts.
  const double shaftTotal = shaftH * shaftCount;
  const double ringTotal = ringH * ringCount;
  // Chamber 1.2, rings 1.0, no shaft and a 0.2 pipe give 2.2 - 0.3 - 0.14 = 1.76, hence 6 steps.
  const double climb = chamberH + ringTotal + (shaftH > 0.0 ? shaftTotal + plateH : 0.0) - 0.15 -
                       0.7 * std::max(sizeA, sizeB) - 0.15;
  const int steps = ClimbingSteps(climb);
  // The length of the cut piece: a count of 2.5 with rings of 0.5 gives 0.25.
  const double shaftPart = database::Frac(shaftCount) * shaftH;
  const double ringPart = database::Frac(ringCount) * ringH;
  // For the `maker` systems the catalogue descriptions stand, and only the cut pieces need a text.
  if (!maker) {
    out.w[1] = sizeText(Mm{opening});
    out.w[2] = sizeText(Mm{topOuter}, "/", Mm{opening}, "/", Mm{topH});
    out.w[3] = shaftCount > 0.0 ? sizeText(Mm{ringAroundOuter}, "/1300/", Mm{ringAroundH})
                                : sizeText(Mm{ringAroundOuter}, "/", Mm{1.3 * nodeSize}, "/", Mm{ringAroundH});
    out.w[4] = sizeText(Mm{shaftOuter}, "/1000/", Mm{shaftH});
    if (hasFraction(shaftCount)) out.w[5] = sizeText(Mm{shaftOuter}, "/1000/", Mm{shaftPart});
    out.w[6] = sizeText(Mm{ringOuter}, "/", Mm{nodeSize}, "/", Mm{ringH});
    if (hasFraction(ringCount)) out.w[7] = sizeText(Mm{ringOuter}, "/", Mm{nodeSize}, "/", Mm{ringPart});
    out.w[8] = sys == kSystemPrefabricated ? sizeText(Mm{nodeSize}, "/", Mm{chamberH})
                                           : sizeText(Mm{baseOuterA}, "(", Mm{nodeSize}, ")/", Mm{baseA});
    out.w[9] = sizeText(Mm{baseOuterB}, "(", Mm{nodeSize}, ")/", Mm{baseB});
    if (shaftH > 0.0) out.w[10] = sizeText(Mm{ringCount > 0.0 ? ringOuter : 1.2 * nodeSize}, "/1000/100");
  } else {
    if (hasFraction(shaftCount)) out.w[5] = sizeText("1000 x ", Mm{shaftPart});
    if (hasFraction(ringCount)) out.w[7] = sizeText(Mm{nodeSize}, " x ", Mm{ringPart});
  }

  // 20.
  out.cover = cover;
  out.bottom = bottom;
  out.chamberBottom = chamberBottom;
  auto& sk = out.sk;
  sk[11] = coverH;
  sk[12] = topH;
  sk[13] = ringAroundH;
  sk[14] = shaftH;
  sk[15] = shaftCount;
  sk[16] = ringH;
  sk[17] = ringCount;
  sk[18] = baseA;
  sk[19] = baseB;
  sk[20] = baseC;
  sk[21] = levelling;
  sk[23] = ringAroundBed;
  sk[24] = shaftTotal;
  sk[25] = plateH;
  sk[26] = ringTotal;
  sk[27] = precast ? chamberH : chamberBottom + chamberH - bottom;
  // Outside the precast systems the height is measured from the node's bottom: a chamber of 0.9
  // whose base lies 0.1 lower gives 0.8.
  sk[30] = steps;
  sk[31] = opening;
  sk[32] = topOuter;
  sk[33] = ringAroundOuter;
  sk[34] = shaftOuter;
  sk[36] = ringOuter;
  sk[37] = chamberOuter;
  sk[38] = baseOuterA;
  sk[39] = baseOuterB;
  return out;
}

}  // namespace computation
