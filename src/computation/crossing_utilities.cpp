/*
 * Fills the computed fields of the crossing utility on which ObiektyPom stands, from its typed
 * entries and the configured utility row. UpdateCrossingUtility runs the steps in a fixed order:
 * look up the configured texts, classify, take the levels, write the descriptions. The steps hand
 * values on through the record itself: classification writes N82 to N86, N17 and N18, the level
 * step reads most of them and may replace N86, and the description step prints the result. Only
 * the reference tag and the marker travel outside the record, in CrossingLevelState.
 */
#include "computation/crossing_utilities.h"

#include <algorithm>
#include <initializer_list>

#include "computation/object_keywords.h"
#include "computation/object_placement.h"
#include "computation/option_bits.h"
#include "computation/record_fields.h"
#include "computation/segment_sizes.h"
#include "computation/win1250_chars.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace computation {

using objrec::number;
using objrec::setNumber;
using objrec::setText;
using objrec::text;

namespace {

// A level text may start with a side letter; at most the ten characters
// after it are read.
bool dropSideLetter(std::string& s) {
  // Tests the first character only, so "L120.5" becomes "120.5". A lone letter leaves an empty
  // string, which the callers treat as no entry.
  if (!text::StartsWithOneOf(s, {"L", "P", "l", "p"})) return false;
  s = midChars(s, 1, 10);
  return true;
}

// Existing, removed and abandoned utilities stand in the existing terrain.
bool inExistingTerrain(db::Dataset& o) {
  // The status is upper-cased first, so "Istn." and "ISTN." both count. Any other status, an empty
  // one included, uses the designed terrain.
  return text::OneOf(text::upperAscii(text(o, "N31")), {"ISTN.", "LIKW.", "NIECZ."});
}

// A size entry: "z" in front (a protective pipe's size) is not part of it.
double sizeOf(const std::string& entry) {
  // "z200" gives 200, the same as "200".
  if (text::StartsWithOneOf(entry, {"z", "Z"})) return database::ParseFloatText(midChars(entry, 1));
  return database::ParseFloatText(entry);
}

// The units are mixed on purpose of the caller's rule: land features are given in metres, pipes
// mostly in millimetres, and ClassifyCrossingUtility divides a size above 10 by 1000 when the type
// is not a land one. The first match wins, so a house connection ("PRZYLACZE") of kind "KAN." gets
// 200 and not the closing 50.
double defaultSize(std::string_view T, std::string_view K, double D) {
  if (T == "OGRODZENIE") return 1.0;
  if (text::OneOf(T, {"DROGA", "FUNDAMENT", "TRAWKA"})) return 5.0;
  if (text::OneOf(T, {"CHODNIK", "TORY", "ROW", "NASYP"})) return 2.0;
  if (T == "OBUDOWA") return 600;
  if (T == "WOD.") return 90;
  if (T == "GAZ.") return 32;
  if (T == "PLIK") return 1.0;
  if (T == "KAN." || K == "KAN." || T == "S.CIEPLNA") return 200;
  if (T == "WLACZENIE") {
    if (K != "KAN.") return D <= 0.15 ? D : 0.1;
    return D > 0.25 ? 0.2 : D;
  }
  return K == "CIEP." ? 200 : 50;
}

std::string fixed(double v, int decimals) { return database::FloatToFixedText(v, database::Decimals(decimals)); }

}  // namespace

// Writes the normalised type and kind, the size, the height and both terrain levels. It must run
// before ComputeCrossingLevels and BuildCrossingDescriptions, which read these fields and not the
// typed type and kind to choose their branches.
void ClassifyCrossingUtility(const ObjectComputationContext& ctx, int terrainCount) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  ensureEditing(o);
  std::string type = text(o, "N32");
  if (type == "INNE") type.clear();
  const std::string T = NormalizeUtilityKeyword(type);
  const std::string K = NormalizeUtilityKind(T, text(o, "N33"));
  // BuildCrossingDescriptions reads N39 when N37 is empty, and N40 ahead of N38, so text left here
  // from before would show up in the new lines.
  setText(o, "N39", "");
  setText(o, "N40", "");

  const std::string sizeEntry = text(o, "N34");
  const std::string& configured = ctx.vocabulary.utilityConfig.dn;
  double q;
  // The size comes from the first source that has one: the typed entry, the configured text, the
  // number in N36, then the default. Without a type the search stops at the typed entry, even when
  // that is empty.
  if (!sizeEntry.empty() || T.empty())
    q = sizeOf(sizeEntry);
  else if (!configured.empty())
    q = sizeOf(configured);
  else if (const double n = NumberAfterPrefix(text(o, "N36")); n > 0)
    q = n;
  else
    q = defaultSize(T, K, number(o, "N20"));

  double w = 0;
  if (!IsLandUtility(T)) {
    // A size above 10 is read as millimetres: 200 becomes 0.2, while 1.5 stays 1.5 m. Exactly 10
    // stays 10 m.
    if (q > 10) q /= 1000;  // millimetres
    w = q;
  } else if (T == "OGRODZENIE") {
    // The one size entry of a fence is its height, so it moves to w and the width becomes 0.
    w = q;
    q = 0;
  } else if (T == "FUNDAMENT") {
    w = 0.5;
  }
  // Stored as text; BuildCrossingDescriptions parses it back to test the option bits of this
  // class.
  setText(o, "N82", std::to_string(UtilityClassBit(T)));
  setText(o, "N83", T);
  setText(o, "N84", K);
  setNumber(o, "N85", RoundTo4(q));
  setNumber(o, "N86", RoundTo4(w));

  double at = number(o, "N8");
  // For these types N8 is the near edge, so the terrain is read at the middle: N8 = 20 with a
  // width of 5 gives 22.5. For "TORY" N8 is already the middle and nothing is added.
  if (text::OneOf(T, {"FUNDAMENT", "TRAWKA", "DROGA", "CHODNIK", "ROW", "NASYP"})) at += number(o, "N85") / 2;
  // Both terrains are stored whatever the status is; ComputeCrossingLevels then picks N17 or N18
  // by it.
  setNumber(o, "N17", ctx.dp.TerrainLevelAt(terrainCount, "TI", at));
  setNumber(o, "N18", ctx.dp.TerrainLevelAt(terrainCount, "TP", at));

  std::string oid = "uzbr";
  if (T == "DROGA" || T == "CHODNIK") oid = "droga";
  else if (text::OneOf(T, {"ROW", "NASYP", "TORY"})) oid = "teren";
  setText(o, "N44", oid);
}

// Finds one reference level p, the axis when the tag is "Ro" and the bottom when it is "Rd", and
// derives the other levels from it. Branches that set no tag keep the one chosen from the entries,
// or the "Ro" that the state starts with.
void ComputeCrossingLevels(const ObjectComputationContext& ctx, int terrainCount, CrossingLevelState& st) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  ensureEditing(o);
  const std::string T = text(o, "N83"), K = text(o, "N84"), stat = text(o, "N31");
  // fl is the share of the pipe's diameter that lies below its level L. With L = 100, D = 0.4 and
  // fl = 0.5 the pipe's bottom is 99.8 and its top 100.2; with fl = 0 they are 100 and 100.4.
  const double D = number(o, "N20"), L = number(o, "N22"), fl = ctx.placement().lower;
  double r = number(o, "N86");
  const bool existing = inExistingTerrain(o);
  const double t = existing ? number(o, "N17") : number(o, "N18");
  const database::LevelEntryMode mode = ctx.levelMode();
  auto level = [&](std::string_view entry) { return database::ParseLevelEntry(entry, t, mode); };

  std::string e1 = text(o, "N27"), e2 = text(o, "N28");
  if (dropSideLetter(e1)) st.marker = "#";
  if (dropSideLetter(e2)) st.marker = "#";
  // With nothing typed the configured entries stand in, and the level is kept out of the
  // description even if they give one. An entry that was only a side letter also ends up here.
  if (e1.empty() && e2.empty()) {
    st.marker = "#";
    if (!ctx.vocabulary.utilityConfig.rc1.empty()) e1 = ctx.vocabulary.utilityConfig.rc1;
    if (!ctx.vocabulary.utilityConfig.rc2.empty()) e2 = ctx.vocabulary.utilityConfig.rc2;
  }
  if (T == "TRAWKA") st.marker = "#";

  std::string r0;
  if (!e1.empty() && !e2.empty()) {
    // With both entries present, these types are placed by their bottom (N28) and the others by
    // their axis (N27).
    if (text::OneOf(T, {"KAN.", "OBUDOWA", "FUNDAMENT", "OGRODZENIE"})) {
      r0 = e2;
      st.tag = "Rd";
    } else {
      r0 = e1;
      st.tag = "Ro";
    }
    if (e1 != e2) {
      const double top = level(e1), bottom = level(e2);
      if (top > bottom) {
        // The first entry is the axis and the second the bottom, so their difference is half the
        // height: 101.2 and 101.0 give 0.4. This replaces the height from the size entry; an axis
        // at or below the bottom leaves that height alone.
        r = 2 * (top - bottom);
        setNumber(o, "N86", r);
      }
    }
  } else if (!e1.empty()) {
    r0 = e1;
    st.tag = "Ro";
  } else if (!e2.empty()) {
    r0 = e2;
    st.tag = "Rd";
  } else {
    r0 = "AUTO";
  }
  // The typed entries have lost their side letter by now, but a configured one may still carry it.
  if (dropSideLetter(r0)) {
    st.marker = "#";
    if (r0.empty()) r0 = "AUTO";
  }
  r0 = text::upperWin1250(r0);
  // For these statuses the utility meets the pipe itself, so an automatic level is tied to the
  // pipe and not to a depth below the terrain.
  if (r0 == "AUTO") {
    if (stat == "Wylot") r0 = "DNO";
    else if (stat == "Poł." || stat == "Włącz.") r0 = "OŚ";
  }

  const bool ro = st.tag == "Ro";
  double p;
  if (r0 == "DNO") {
    // The two bottoms are level. With the pipe's bottom at 100 and r = 0.2, the axis is 100.1 for
    // "Ro" and the bottom 100 for "Rd".
    p = ro ? L - fl * D + r / 2 : L - fl * D;
  } else if (r0 == "OŚ") {
    p = ro ? L + (0.5 - fl) * D - r / 2 : L + (0.5 - fl) * D;
  } else if (r0 == "STROP") {
    // The two tops are level, so the axis lies r / 2 and the bottom r below the top of the pipe.
    p = ro ? L + (1 - fl) * D - r / 2 : L + (1 - fl) * D - r;
  } else if (r0 == "SPAD") {
    // The utility's bottom lies at the top of the pipe, so its axis is r / 2 higher.
    p = ro ? L + (1 - fl) * D + r / 2 : L + (1 - fl) * D;
  } else if (r0 != "AUTO") {
    // The sign goes to the marker and the rest is parsed: "~101.20" gives the marker "~" and the
    // level 101.20.
    if (text::StartsWithOneOf(r0, {"#", "~", "^"})) {
      st.marker = r0.substr(0, 1);
      r0 = midChars(r0, 1, 10);
    }
    p = level(r0);
  } else if (T == "WLACZENIE" && K != "KAN.") {
    p = L + (0.5 - fl) * D;
    st.tag = "Ro";
  } else if (T == "WLACZENIE") {
    p = L - fl * D;
    st.tag = "Rd";
  } else if (T == "KAN." || T == "FUNDAMENT" || (T == "OBUDOWA" && K != "OKR.") || (T == "PRZYLACZE" && K == "KAN.")) {
    // The depth is taken so that 0.8 m of cover remains above the top. With the terrain at 100 and
    // r = 0.2, the bottom is 99.0 and the top 99.2.
    p = t - (r + 0.8);
    st.tag = "Rd";
  } else if (T == "RUR." || T == "S.CIEPLNA" || K == "OKR." ||
             (T == "PRZYLACZE" && (K == "RUR." || K == "CIEP."))) {
    // The same 0.8 m of cover, counted to the axis: the terrain at 100 and r = 0.2 give 99.1.
    p = t - (r / 2 + 0.8);
    st.tag = "Ro";
  } else if (T == "WOD." || (T == "PRZYLACZE" && K == "WOD.")) {
    // From here on the depths are fixed and do not depend on r, so the cover shrinks as the
    // utility grows.
    p = t - 1.5;
  } else if (T == "GAZ." || (T == "PRZYLACZE" && K == "GAZ.")) {
    p = t - 1.1;
  } else if (T == "KABEL" || (T == "PRZYLACZE" && K == "ELEKTR.")) {
    p = K == "NN" ? t - 0.6 : K == "SN" ? t - 0.7 : t - 0.8;
  } else if (T == "LINIA") {
    p = t + 3.0;
  } else if (T == "ROW") {
    // A ditch 2 m wide is taken as 0.4 m deep, and an embankment of that width, below, as 0.2 m
    // high.
    p = t - 0.2 * number(o, "N85");
  } else if (T == "NASYP") {
    p = t + 0.1 * number(o, "N85");
  } else {
    p = t;
    if (T == "OGRODZENIE") st.tag = "Rd";
  }

  // With "Rd", p = 99.0 and r = 0.2 this stores the axis 99.1, the bottom 99.0 and the top 99.2.
  if (!IsSurfaceUtility(T)) {
    if (st.tag == "Ro") {
      setNumber(o, "N78", p);
      setNumber(o, "N79", p - r / 2);
      setNumber(o, "N80", p + r / 2);
    } else {
      setNumber(o, "N78", p + r / 2);
      setNumber(o, "N79", p);
      setNumber(o, "N80", p + r);
    }
    return;
  }
  // For surface types N79 and N80 hold the terrain on the two sides of the strip, not a bottom and
  // a top. CrossingDescriptionLine1 therefore prints no level for them.
  const double width = number(o, "N85"), mb = number(o, "N8");
  const double c = T == "TORY" ? mb : mb + width / 2;
  // Roads, pavements and tracks are sampled a quarter of the width beyond each edge. A road with
  // N8 = 20 and a width of 4 has its middle at 22 and is read at 19 and 25; a ditch of that size
  // is read at 20 and 24.
  const double h = text::OneOf(T, {"DROGA", "CHODNIK", "TORY"}) ? 0.75 * width : width / 2;
  const std::string_view kind = existing ? "TI" : "TP";
  setNumber(o, "N78", p);
  setNumber(o, "N79", ctx.dp.TerrainLevelAt(terrainCount, kind, c - h));
  setNumber(o, "N80", ctx.dp.TerrainLevelAt(terrainCount, kind, c + h));
}

std::string CrossingDescriptionLine1(const CrossingLineInputs& in, std::string& configuredOpis1,
                                     std::span<const std::int32_t> optionFlags, std::int32_t projectWersja) {
  const DescriptionEntryKind entryKind = ClassifyDescriptionEntry(in.entry);
  if (entryKind == DescriptionEntryKind::None) {
    configuredOpis1.clear();
    return "";
  }
  if (entryKind == DescriptionEntryKind::Individual) {
    configuredOpis1.clear();
    // An individual entry is the whole line: no size and no level is added to it.
    return AbbreviateDescription(in.entry, in.level, projectWersja);
  }
  std::string line;
  // The configured text replaces only the words and the designation; the size and the level are
  // still appended below.
  if (!configuredOpis1.empty()) {
    line = configuredOpis1;
  } else {
    const bool shortest = in.level == DescriptionLevel::Shortest;
    auto word = [&](std::string_view w) {
      if (in.level == DescriptionLevel::Full || w.empty()) return std::string(w);
      return AbbreviateWord(w, in.level, shortest);
    };
    std::string status = word(in.statusWord), type = word(in.typeWord), kind = word(in.kindWord);
    if (in.classBit != 0 && option::isSet(optionFlags, option::Bit{28, in.classBit})) {
      status = text::upperWin1250(status);
      type = text::upperWin1250(type);
      kind = text::upperWin1250(kind);
    } else {
      status = CapitalisedWord(status);
      // Only words that the abbreviation left as they were are lowered, so an abbreviated form
      // keeps its own capitals.
      if (type == in.typeWord) type = text::lowerWin1250(type);
      if (kind == in.kindWord) kind = text::lowerWin1250(kind);
    }
    line = status;
    if (!status.empty()) line += ' ';
    const std::string between = kind.empty() ? "" : " ";
    // The shortest level puts the kind before the type.
    line += shortest ? kind + between + type : type + between + kind;
    if (!in.designation.empty()) line += " " + std::string(in.designation);
  }

  const std::string_view T = in.type, K = in.kind;
  if (entryKind == DescriptionEntryKind::AutomaticPlus) {
    // The text after the plus takes the place of the size, even when showSize is set.
    line += " " + AbbreviateDescription(DescriptionEntrySuffix(in.entry), in.level, projectWersja);
  } else if (in.showSize) {
    // Widths and heights are printed in metres with one decimal. Types that match no branch below
    // print their height as a diameter in whole millimetres, so 0.2 appears as 200.
    const std::string width = " " + std::string(in.widthLabel) + fixed(in.size, 1) + "m";
    if (T == "OGRODZENIE")
      line += " h=" + fixed(in.height, 1) + "m";
    else if (K == "TELET." || (T == "OBUDOWA" && K != "OKR."))
      line += in.bothLevelEntries ? width + "," + " wys.=" + fixed(in.height, 1) + "m" : width;
    else if (text::OneOf(T, {"FUNDAMENT", "TRAWKA", "DROGA", "CHODNIK"}))
      line += in.size > 10 ? " " + std::string(in.lengthLabel) + fixed(in.size, 1) + "m" : width;
    else if (text::OneOf(T, {"ROW", "NASYP", "TORY"}))
      line += width;
    else
      line += " " + std::string(kDiameterSign) + fixed(in.height * 1000, 0);
  }

  const bool levelInCallout = in.classBit != 0 && option::isSet(optionFlags, option::Bit{20, in.classBit});
  // The marker "#" drops the level, while "~" and "^" are printed between the label and the
  // number, as in "Rz.o.=~99.10".
  if (T != "OGRODZENIE" && !IsSurfaceUtility(T) && in.marker != "#" && !levelInCallout) {
    if (in.tag == "Ro")
      line += ", " + std::string(in.axisLabel) + std::string(in.marker) + fixed(in.axisLevel, 2);
    else
      line += ", " + std::string(in.bottomLabel) + std::string(in.marker) + fixed(in.bottomLevel, 2);
  }
  return line;
}

// Writes both lines at each description level. It must follow ComputeCrossingLevels, which
// supplies N78, N79, the final height in N86 and the state.
void BuildCrossingDescriptions(const ObjectComputationContext& ctx, const CrossingLevelState& st) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  ensureEditing(o);
  const std::string T = text(o, "N83"), K = text(o, "N84");
  const auto classBit = static_cast<std::int32_t>(database::ParseFloatText(text(o, "N82")));
  std::string designation = text(o, "N36");
  if (text::upperAscii(designation) == "JT") designation.clear();

  std::string entry1 = text(o, "N37");
  if (entry1.empty()) entry1 = text(o, "N39");
  // At most one "^" and then one "&" are dropped, in that order: "^&text" gives "text", but
  // "&^text" gives "^text".
  if (!entry1.empty() && entry1.front() == '^') entry1.erase(0, 1);
  if (!entry1.empty() && entry1.front() == '&') entry1.erase(0, 1);
  std::string entry2 = text(o, "N40");
  if (entry2.empty()) entry2 = text(o, "N38");

  std::string typeWord = text(o, "N32"), kindWord = text(o, "N33");
  // The size is shown only if it was typed, not when it came from the configuration or a default,
  // and a designation takes its place.
  bool showSize = !text(o, "N34").empty() && !T.empty() && designation.empty();
  if (T == "TRAWKA") {
    typeWord.clear();
    showSize = false;
  }
  if (K == "TRAPEZOWY" || K == "TROJKATNY") kindWord.clear();

  const DescriptionLabels& labels = ctx.vocabulary.labels();
  const std::int32_t wersja = ctx.projectWersja();
  const std::string status = text(o, "N31");
  static constexpr const char* line1Fields[] = {"N88", "N90", "N92"};
  static constexpr const char* line2Fields[] = {"N89", "N91", "N93"};
  for (DescriptionLevel level : kDescriptionLevels) {
    const auto i = static_cast<std::size_t>(level);
    // The inputs hold views, so the strings they point to must be named variables that live until
    // the call below has returned.
    CrossingLineInputs in;
    in.entry = entry1;
    in.level = level;
    in.classBit = classBit;
    in.designation = designation;
    in.kindWord = kindWord;
    in.typeWord = typeWord;
    in.statusWord = status;
    in.bottomLabel = labels.bottomLevel[i];
    in.axisLabel = labels.axisLevel[i];
    in.lengthLabel = labels.length[i];
    in.widthLabel = labels.width[i];
    in.kind = K;
    in.type = T;
    in.tag = st.tag;
    in.marker = st.marker;
    in.height = number(o, "N86");
    in.size = number(o, "N85");
    in.axisLevel = number(o, "N78");
    in.bottomLevel = number(o, "N79");
    in.showSize = showSize;
    in.bothLevelEntries = !text(o, "N27").empty() && !text(o, "N28").empty();
    setText(o, line1Fields[i],
            CrossingDescriptionLine1(in, ctx.vocabulary.utilityConfig.opis1, ctx.optionFlags(), wersja));
  }
  for (DescriptionLevel level : kDescriptionLevels)
    setText(o, line2Fields[static_cast<std::size_t>(level)], AbbreviateDescription(entry2, level, wersja));

  const std::string rc3 = text(o, "N29"), rc4 = text(o, "N30");
  // The defaults apply to an empty entry only; a typed "0" gives 0.
  setNumber(o, "N76", rc3.empty() ? -0.05 : database::ParseFloatText(rc3));
  setNumber(o, "N77", rc4.empty() ? 0.05 : database::ParseFloatText(rc4));
}

void UpdateCrossingUtility(const ObjectComputationContext& ctx, int terrainCount) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  CrossingLevelState st;
  CursorDescriptionRows rows(ctx.dp.CfgTxtPom);
  // Must come first: the later steps read the size, the levels and the description text of
  // utilityConfig, which this call fills or clears.
  ctx.vocabulary.ApplyUtilityDescription(rows, text(o, "N32"), text(o, "N33"));
  const bool stripBefore = IsStripCrossing(o);
  ClassifyCrossingUtility(ctx, terrainCount);
  // The placement took the pipe level where the class known then put it; a
  // road or ground strip (before or after this update) takes it again where
  // its class and width put it now, so that its levels do not depend on the
  // order its fields were typed in.
  if (stripBefore || IsStripCrossing(o)) RetakePipeLevel(ctx.dp);
  // Comes after the retake because entries such as "DNO" are worked out from the pipe's level.
  ComputeCrossingLevels(ctx, terrainCount, st);
  BuildCrossingDescriptions(ctx, st);
  const DescriptionConfigTexts& c = ctx.vocabulary.utilityConfig;
  std::int32_t flags = 0;
  if (!c.rc1.empty()) flags |= 1;
  if (!c.rc2.empty()) flags |= 2;
  if (!c.dn.empty()) flags |= 4;
  // Tested only after the descriptions are built, since they clear this text for "-" and for an
  // individual entry. The flags tell which configured texts exist, not which were used: rc1 and dn
  // alone give 5.
  if (!c.opis1.empty()) flags |= 8;
  ensureEditing(o);
  o.field("N45").setAsInteger(flags);
}

}  // namespace computation
