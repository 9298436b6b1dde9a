/*
 * Works out an element's size, length, levels, description lines and label offsets from the
 * current ObiektyPom record and stores them back in it. The same functions serve the main and the
 * coupled element: the side number picks a table of field names and the configured texts in the
 * shared vocabulary. An update runs the row lookup, size, levels and descriptions in that order,
 * because later steps read what earlier ones stored. The coupled side also reads the main side's
 * results, so those must be up to date.
 */
#include "computation/element_objects.h"

#include <algorithm>
#include <initializer_list>

#include "computation/object_keywords.h"
#include "computation/option_bits.h"
#include "computation/record_fields.h"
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

// The fields of one side of the object record.
struct Side {
  const char *type, *kind, *size, *lengthEntry, *levelEntry, *offset, *entry1, *entry2, *designation, *xEntry,
      *yEntry;
  const char *typ_, *rodz_, *dn_, *dw_, *length_, *axis_, *bottom_, *top_;
  const char *line1[3], *line2[3], *dx_, *dy_;
};

// Filled by position, so the names must keep the order of the struct's declaration; a swapped pair
// would still compile.
constexpr Side kMain{"N32", "N33", "N34", "N28", "N27", nullptr, "N37", "N38", "N36", "N29", "N30",
                     "N83", "N84", "N85", "N86", "N81", "N78", "N79", "N80",
                     {"N88", "N90", "N92"}, {"N89", "N91", "N93"}, "N76", "N77"};
constexpr Side kCoupled{"N67", "N68", "N69", "N63", "N62", "N47", "N72", "N73", "N71", "N64", "N65",
                        "N101", "N102", "N103", "N104", "N99", "N96", "N97", "N98",
                        {"N106", "N108", "N110"}, {"N107", "N109", "N111"}, "N94", "N95"};

const Side& sideOf(int side) { return side == 1 ? kCoupled : kMain; }

DescriptionConfigTexts& configOf(const ObjectComputationContext& ctx, int side) {
  return side == 1 ? ctx.vocabulary.coupledElementConfig : ctx.vocabulary.elementConfig;
}

double styleHeight(const ObjectComputationContext& ctx, std::string_view T) {
  const int row = T == "ODNOSNIK" ? 25 : T == "TEKST" ? 26 : 27;
  return ctx.drawingConfig.textStyleTable[static_cast<std::size_t>(row)].height;
}

double positiveOrZero(const std::string& s) {
  const double v = database::ParseFloatText(s);
  return v > 0 ? v : 0;
}

std::string fixed(double v, int decimals) { return database::FloatToFixedText(v, database::Decimals(decimals)); }

// Four neighbouring bits from `first` upwards, one per configured text present. With `first` =
// 256, rc1 and dn give 256 + 1024 = 1280.
std::int32_t configFlags(const DescriptionConfigTexts& c, std::int32_t first) {
  std::int32_t f = 0;
  if (!c.rc1.empty()) f |= first;
  if (!c.rc2.empty()) f |= first * 2;
  if (!c.dn.empty()) f |= first * 4;
  if (!c.opis1.empty()) f |= first * 8;
  return f;
}

}  // namespace

// Size and length each come from the record's entry, else from the configured row, else from a
// default by type. The row lookup for this side must have run before.
void ComputeElementSize(const ObjectComputationContext& ctx, int side) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  const Side& f = sideOf(side);
  ensureEditing(o);
  std::string type = text(o, f.type), kind = text(o, f.kind);
  const std::string sizeEntry = text(o, f.size);
  if (type.empty()) {
    kind.clear();
    setText(o, f.kind, "");
  }
  const std::string T = NormalizeElementKeyword(type);
  if (T == "RURA") kind = NormalizePipeKind(kind);
  setText(o, f.typ_, T);
  setText(o, f.rodz_, kind);

  const DescriptionConfigTexts& config = configOf(ctx, side);
  const double D = number(o, "N20");
  double c;
  // Entries are in millimetres and the stored size in metres: "200" becomes 0.2. Value elements
  // keep the number as typed.
  if (!sizeEntry.empty()) {
    c = database::ParseFloatText(sizeEntry);
    if (!IsValueElement(T)) c /= 1000;
  } else if (!config.dn.empty()) {
    c = database::ParseFloatText(config.dn);
    if (!IsTextElement(T) && T != "WEKTOR") c /= 1000;
  } else if (IsTextElement(T)) {
    c = styleHeight(ctx, T);
  } else if (T == "WEKTOR") {
    c = 90.0;
  } else if (side == 1 && kind == "AROT") {
    // A coupled element is sized from the main one's N85: with 0.2 there, an AROT gets 0.4, and
    // other elements reaching the next test on a RURA get 0.3. The AROT test must stay first, or
    // an AROT on a RURA would get 0.3 too.
    c = 2 * number(o, "N85");
  } else if (side == 1 && text(o, "N83") == "RURA") {
    c = 1.5 * number(o, "N85");
  } else if (T == "PLIK") {
    c = 1.0;
  } else {
    c = 2 * D;
  }
  setNumber(o, f.dn_, c);
  // A zero width makes ComputeElementLevels store the same value for axis, bottom and top.
  setNumber(o, f.dw_, IsBodyElement(T) ? c : 0);

  const std::string lengthEntry = text(o, f.lengthEntry);
  double length;
  if (!lengthEntry.empty()) {
    length = database::ParseFloatText(lengthEntry);
  } else if (!config.rc2.empty()) {
    length = database::ParseFloatText(config.rc2);
  } else if (side == 0) {
    length = IsTextElement(T) ? positiveOrZero(text(o, "N37")) : T == "WEKTOR" ? 2.0 : 3.0;
  } else {
    const std::string mainType = text(o, "N83");
    // The main type is tested before the coupled one, so even a text coupled to a RURA takes its
    // length from N81: 3.0 gives 2.7.
    if (IsRoadElement(mainType))
      length = 1.1 * number(o, "N85");
    else if (mainType == "RURA")
      length = 0.9 * number(o, "N81");
    else if (IsTextElement(T))
      length = positiveOrZero(text(o, "N72"));
    else
      length = 2.0;
  }
  setNumber(o, f.length_, length);
}

// Finds a reference level `w` at the network pipe, turns the level entry into the axis level E,
// then adds bottom and top from the width. ComputeElementSize must run first, as its type, kind,
// size and width are read here.
void ComputeElementLevels(const ObjectComputationContext& ctx, int terrainCount, int side) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  const Side& f = sideOf(side);
  ensureEditing(o);
  const double L = number(o, "N22"), D = number(o, "N20"), S = number(o, "N21"), K = number(o, "N26");
  const double mb = number(o, "N8"), rtp = number(o, "N18");
  // The placement factor sets how far `w` lies above N22: with N20 = 0.2, a `lower` of 0 adds 0.1
  // and one of 0.5 adds nothing.
  double w = L + D * (0.5 - ctx.placement().lower);
  std::string r = text(o, f.levelEntry);
  const std::string T = text(o, f.typ_), R = text(o, f.rodz_);
  const double d = number(o, f.dn_);
  const double e = f.offset ? number(o, f.offset) : 0.0;

  if (side == 1) {
    const std::string u = text::upperAscii(T);
    const std::string mainType = text(o, "N83");
    double shift = 0;
    if (hasAt(u, 0, "RUR") || hasAt(u, 2, "CZEK") || hasAt(u, 3, "CZE") || hasAt(u, 0, "FUN") ||
        hasAt(u, 0, "POD") || hasAt(u, 0, "OBS")) {
      // The shift is half the coupled length less half the main extent. Lengths of 2.7 on 3.0 give
      // 1.35 - 1.5 = -0.15, and a slope N21 of 0.02 then raises `w` by 0.003.
      shift = number(o, "N99") / 2;
      if (IsRoadElement(mainType))
        shift -= number(o, "N85") / 2;
      else if (text::OneOf(mainType, {"RURA", "PODSYPKA", "OBSYPKA", "FUNDAMENT", "BLOK"}) ||
               (mainType == "WYMIAR" && text(o, "N84") == "POZIOMY"))
        shift -= number(o, "N81") / 2;
    }
    if (text::OneOf(T, {"RURA", "PODSYPKA", "OBSYPKA", "FUNDAMENT", "BLOK"}) || (T == "WYMIAR" && R == "POZIOMY"))
      w -= S * shift;
  }
  const double top = w + K / 2, bot = w - K / 2;

  if (r.empty()) r = configOf(ctx, side).rc1;
  const std::string u = text::upperAscii(r);
  // Callouts and texts set off along the route follow the pipe's slope.
  const bool along = e != 0 && (T == "ODNOSNIK" || T == "TEKST");
  const double rise = along ? S * e : 0.0;
  double E;
  if (u.empty()) {
    // A main AROT sits 0.5 plus half its size above the top edge: top 100.1 and size 0.4 give
    // 100.8. A coupled one takes the main axis N78.
    if (R == "AROT")
      E = side == 0 ? top + 0.5 + d / 2 : number(o, "N78");
    else if (text::OneOf(T, {"PODSYPKA", "FUNDAMENT", "BLOK", "TLUCZEN"}))
      E = bot;
    else if (T == "OBSYPKA")
      E = top;
    else
      E = w;
  } else if (u == "PP") {
    E = ComparisonLevelAt(ctx.dp.TerenSpr, mb);
  } else if (u == "TEREN") {
    E = along ? ctx.dp.TerrainLevelAt(terrainCount, "TP", mb + e) : rtp;
  } else if (u == "STROP") {
    // A pipe's axis goes half its size below the upper edge; other types take the edge itself. DNO
    // mirrors this at the lower edge.
    E = top + rise - (T == "RURA" ? d / 2 : 0.0);
  } else if (u.front() == 'O') {
    // Any other entry starting with O counts as the axis, so a new word with that initial must be
    // tested above this branch.
    E = w + rise;
  } else if (u == "DNO") {
    E = bot + rise + (T == "RURA" ? d / 2 : 0.0);
  } else {
    E = database::ParseLevelEntry(r, w + rise, ctx.levelMode());
  }
  const double width = number(o, f.dw_);
  setNumber(o, f.axis_, E);
  setNumber(o, f.bottom_, E - width / 2);
  setNumber(o, f.top_, E + width / 2);
}

std::string ElementDescriptionLine1(const ElementLineInputs& in, std::string& configuredOpis1,
                                    std::int32_t projectWersja) {
  const DescriptionEntryKind kind = ClassifyDescriptionEntry(in.entry1);
  if (kind == DescriptionEntryKind::None) return "";
  if (kind == DescriptionEntryKind::Individual) {
    configuredOpis1.clear();
    return AbbreviateDescription(in.entry1, in.level, projectWersja);
  }
  const bool shortest = in.level == DescriptionLevel::Shortest;
  auto word = [&](std::string_view w) {
    if (in.level == DescriptionLevel::Full || w.empty()) return std::string(w);
    return AbbreviateWord(w, in.level, shortest);
  };
  std::string status = word(in.status), type = word(in.typeEntry), kindWord = word(in.kindEntry);
  if (in.upperCase) {
    status = text::upperWin1250(status);
    type = text::upperWin1250(type);
    kindWord = text::upperWin1250(kindWord);
  } else {
    status = CapitalisedWord(status);
    if (type == in.typeEntry) type = text::lowerWin1250(type);
    if (kindWord == in.kindEntry) kindWord = text::lowerWin1250(kindWord);
  }
  std::string line;
  if (!configuredOpis1.empty()) {
    line = text::upperAscii(configuredOpis1) == "=OZN" ? std::string(in.designation) : configuredOpis1;
  } else if (IsPipeLikeElement(in.type)) {
    line = status;
    if (!status.empty()) line += ' ';
    const std::string between = kindWord.empty() ? "" : " ";
    // The shortest form puts the kind before the type: "Istn. rura ochronna" becomes "Istn.
    // ochronna rura". With no kind, `between` is empty and leaves no stray blank.
    line += shortest ? kindWord + between + type : type + between + kindWord;
    if (!in.designation.empty()) line += " " + std::string(in.designation);
  } else if (kindWord != in.kindEntry) {
    line = kindWord;
  }
  if (kind == DescriptionEntryKind::AutomaticPlus)
    line += " " + AbbreviateDescription(DescriptionEntrySuffix(in.entry1), in.level, projectWersja);
  return line;
}

std::string ElementDescriptionLine2(const ElementLineInputs& in, const std::string& configuredOpis1,
                                    std::int32_t projectWersja) {
  const DescriptionEntryKind kind = ClassifyDescriptionEntry(in.entry2);
  if (kind == DescriptionEntryKind::None) return "";
  if (kind == DescriptionEntryKind::Individual) return AbbreviateDescription(in.entry2, in.level, projectWersja);
  std::string line;
  if (!IsPipeLikeElement(in.type)) {
    std::string kindWord = in.level == DescriptionLevel::Full || in.kindEntry.empty()
                               ? std::string(in.kindEntry)
                               : AbbreviateWord(in.kindEntry, in.level, in.level == DescriptionLevel::Shortest);
    kindWord = in.upperCase ? text::upperWin1250(kindWord)
                            : (kindWord == in.kindEntry ? text::lowerWin1250(kindWord) : kindWord);
    if (kindWord != in.kindEntry && in.entry1 == "opis indywidualny") line = kindWord;
  } else if (!configuredOpis1.empty()) {
    line = "L=" + fixed(in.length, 1) + "m";
  } else {
    const bool pipe = in.type == "RURA" || in.type == "SACZEK";
    // The size goes back to millimetres: 0.2 prints as "%%c200" for a RURA or SACZEK, %%c being
    // the AutoCAD code for the diameter sign, and as "h=200mm" otherwise.
    line = (pipe ? "%%c" : "h=") + fixed(in.size * 1000, 0) + (pipe ? "" : "mm") + ", L=" + fixed(in.length, 1) + "m";
  }
  if (kind == DescriptionEntryKind::AutomaticPlus)
    line += " " + AbbreviateDescription(DescriptionEntrySuffix(in.entry2), in.level, projectWersja);
  return line;
}

void BuildElementDescriptions(const ObjectComputationContext& ctx, int side) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  const Side& f = sideOf(side);
  ensureEditing(o);
  const std::string T = text(o, f.typ_), R = text(o, f.rodz_);
  std::string designation = text(o, f.designation);
  if (text::upperAscii(designation) == "JT") designation.clear();
  std::string entry1 = text(o, f.entry1);
  const std::string entry2 = text(o, f.entry2);
  if (IsTextElement(T) && entry1.empty() && entry2.empty()) entry1 = "opis indywidualny";
  const std::string kindEntry = R == "RURA-S" ? std::string("ochronna") : text(o, f.kind);
  const std::string typeEntry = text(o, f.type);
  const std::string status = side == 0 ? text(o, "N31") : std::string();
  std::string& configured = configOf(ctx, side).opis1;
  const std::int32_t wersja = ctx.projectWersja();

  // The inputs are views into the local strings above, which must stay unchanged until both loops
  // are done.
  ElementLineInputs in;
  in.entry1 = entry1;
  in.entry2 = entry2;
  in.designation = designation;
  in.kindEntry = kindEntry;
  in.typeEntry = typeEntry;
  in.status = status;
  in.type = T;
  in.size = number(o, f.dn_);
  in.length = number(o, f.length_);
  in.upperCase = option::isSet(ctx.optionFlags(), option::CB2705);
  for (DescriptionLevel level : kDescriptionLevels) {
    in.level = level;
    setText(o, f.line1[static_cast<std::size_t>(level)], ElementDescriptionLine1(in, configured, wersja));
  }
  for (DescriptionLevel level : kDescriptionLevels) {
    in.level = level;
    setText(o, f.line2[static_cast<std::size_t>(level)], ElementDescriptionLine2(in, configured, wersja));
  }

  // Label direction.
  std::string x = text(o, f.xEntry);
  const std::string y = text(o, f.yEntry);
  const std::string ur = text::upperAscii(R);
  // The kind decides first: PIO and POZ win over a leading "|" in the x entry, and the options
  // count only when none of these is given.
  bool vertical;
  if (hasAt(ur, 0, "PIO"))
    vertical = true;
  else if (hasAt(ur, 0, "POZ"))
    vertical = false;
  else if (!x.empty() && x.front() == '|')
    vertical = true;
  else
    vertical = option::isSet(ctx.optionFlags(), T == "TEKST" ? option::RG2202 : option::RG2201);
  const double v = option::isSet(ctx.optionFlags(), option::RG2203) ? -1.0 : 1.0;
  // The mark must go before the number is read: "|1.5" gives dx 1.5, and "|" alone keeps the
  // default.
  if (!x.empty() && x.front() == '|') x.erase(0, 1);
  const bool dimension = T == "WYMIAR";
  double dx, dy;
  if (side == 0) {
    if (T == "TEKST" || T == "WEKTOR") {
      dx = 0;
      dy = 0;
    } else if (vertical) {
      dx = 1.0;
      dy = dimension ? 0 : v;
    } else {
      dx = dimension ? 0 : 1.0;
      dy = v;
    }
  } else {
    // On an "elem" object the main label may already stand 1.0 away, so the coupled one defaults
    // to 2.0, in dx when vertical and in dy when horizontal.
    const bool element = text(o, "N9") == "elem";
    if (vertical) {
      dx = element ? 2.0 : 1.0;
      dy = dimension ? 0 : 1.0;
    } else {
      dx = dimension ? 0 : 1.0;
      dy = element ? 2.0 : v;
    }
  }
  setNumber(o, f.dx_, x.empty() ? dx : database::ParseFloatText(x));
  setNumber(o, f.dy_, y.empty() ? dy : database::ParseFloatText(y));
}

void UpdateElement(const ObjectComputationContext& ctx, int terrainCount) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  CursorDescriptionRows rows(ctx.dp.CfgTxtPom);
  ctx.vocabulary.ApplyElementDescription(rows, 0, text(o, "N32"), text(o, "N33"));
  ComputeElementSize(ctx, 0);
  ComputeElementLevels(ctx, terrainCount, 0);
  BuildElementDescriptions(ctx, 0);
  ensureEditing(o);
  // Set last, because building the descriptions can clear `opis1`. It overwrites the whole of N45,
  // so UpdateCoupledElement has to run afterwards to add its bits.
  o.field("N45").setAsInteger(configFlags(ctx.vocabulary.elementConfig, 1));
}

void UpdateCoupledElement(const ObjectComputationContext& ctx, int terrainCount) {
  db::Dataset& o = ctx.dp.ObiektyPom;
  ensureEditing(o);
  if (!text(o, "N67").empty()) {
    CursorDescriptionRows rows(ctx.dp.CfgTxtPom);
    ctx.vocabulary.ApplyElementDescription(rows, 1, text(o, "N67"), text(o, "N68"));
    ComputeElementSize(ctx, 1);
    ComputeElementLevels(ctx, terrainCount, 1);
    BuildElementDescriptions(ctx, 1);
  } else {
    for (const char* f : {"N101", "N102", "N68", "N106", "N108", "N110", "N107", "N109", "N111"}) setText(o, f, "");
    for (const char* f : {"N96", "N97", "N98"}) setNumber(o, f, 0);
  }
  // Coupled flags take the bits 256 to 2048, apart from the main ones at 1 to 8, and are merged so
  // that the main flags survive.
  const auto flags = static_cast<std::int32_t>(o.field("N45").asInteger());
  o.field("N45").setAsInteger(flags | configFlags(ctx.vocabulary.coupledElementConfig, 256));
}

}  // namespace computation
