#include "computation/point_descriptions.h"

#include <algorithm>
#include <initializer_list>

#include "computation/option_bits.h"
#include "computation/segment_sizes.h"
#include "computation/win1250_chars.h"
#include "database/number_text.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace computation {

namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A level text may start with a side letter ("L98.20", "p@1.5"); at most the
// ten characters after it are read.
std::string withoutSideLetter(std::string_view s) {
  if (!s.empty() && text::OneOf(s.substr(0, 1), {"L", "P", "l", "p"})) return midChars(s, 1, 10);
  return std::string(s);
}

// These two types, when they stand by a building, take their bottom from the terrain as BUDYNEK
// does, not from the pipe.
bool atBuilding(std::string_view type, std::string_view kind) {
  return (type == "RYNNA" || type == "SKRZYNKA") && kind == "PRZY BUD.";
}

}  // namespace

bool isSizeType(std::string_view type) {
  return text::OneOf(type, {"BS", "WAVIN", "STUDZIENKA", "STUDNIA", "ZBIORNIK", "OSADNIK", "WPUST"});
}

ArmatureLevels ComputeArmatureLevels(const ArmatureLevelInputs& in) {
  std::string top = withoutSideLetter(in.topEntry);
  if (top.empty()) top = in.configuredTop;
  // This second pass is for the configured text, which has not lost its side letter yet. An entry
  // of a lone "L" is already empty by now and so has taken the configured value.
  top = withoutSideLetter(top);
  std::string bottom = withoutSideLetter(in.bottomEntry);
  if (bottom.empty()) bottom = in.configuredBottom;
  // Upper case lets a keyword typed as "dno" or "strop" meet the comparisons below.
  bottom = text::upperWin1250(withoutSideLetter(bottom));

  const std::string& T = in.type;
  const std::string& K = in.kind;
  const double t = in.terrain;
  const double D = in.pipeSize;
  const double L = in.pipeLevel;
  // The lower factor brings either level reference to the same two heights. With L = 98.00 and D =
  // 0.20, factor 0 gives axis 98.10 and invert 98.00; factor 0.5 gives axis 98.00 and invert
  // 97.90.
  const double axis = L + (0.5 - in.lowerFactor) * D;
  const double invert = L - in.lowerFactor * D;

  ArmatureLevels out;
  if (!top.empty())
    out.top = database::ParseLevelEntry(top, t, in.levelMode);
  else if (T == "ZNACZNIK")
    out.top = t + 0.5;
  else if (T == "HYDRANT" && (K == "NADZIEMNY" || K == "BEZ ZASUWY"))
    out.top = t + 1.0;
  else if (T == "KOLUMNA" || (T == "BUDYNEK" && K == "SCIANA") || (T == "RYNNA" && K != "PRZY BUD."))
    out.top = t + 2.0;
  else
    out.top = t;

  // ARMATURA takes the default even when a bottom is entered. The top must be known before this
  // point, because a building's bottom is kept 1 m below the lower of terrain and top: terrain
  // 100.00 with top 99.50 gives 98.50. In the last branch, factors that match axisLevels give back
  // the stored level L itself.
  if (bottom.empty() || T == "ARMATURA") {
    if (T == "OSADNIK")
      out.bottom = invert - 2.0;
    else if (T == "WPUST")
      out.bottom = (K == "KORYTO" || K == "ACO") ? t - 1.5 * D : invert - 0.8;
    else if (T == "PODPORA")
      out.bottom = invert;
    else if (T == "ZNACZNIK")
      out.bottom = t - 0.3;
    else if (T == "KOLUMNA")
      out.bottom = t + 0.5;
    else if (T == "BUDYNEK" || atBuilding(T, K))
      out.bottom = out.top >= t ? t - 1.0 : out.top - 1.0;
    else
      out.bottom = in.axisLevels ? axis : invert;
  } else if (bottom == "DNO") {
    out.bottom = invert;
  } else if (bottom == "OŚ") {
    out.bottom = axis;
  } else if (bottom == "STROP") {
    out.bottom = invert + D;
  } else {
    if (text::StartsWithOneOf(bottom, {"#", "^", "~"})) bottom = midChars(bottom, 1, 10);
    // The base is the height a relative entry is counted from: the stored pipe level, unless the
    // type hangs on the invert or on the terrain.
    double base = L;
    if (T == "PODPORA")
      base = invert;
    else if (text::OneOf(T, {"ZNACZNIK", "KOLUMNA", "BUDYNEK"}) || atBuilding(T, K) ||
             (T == "WPUST" && (K == "KORYTO" || K == "ACO")))
      base = t;
    out.bottom = database::ParseLevelEntry(bottom, base, in.levelMode);
  }
  return out;
}

// Takes the first source that applies: no description at all, the engineer's own text, the
// configured text, or words put together from status, type and kind. An entry that means no
// description returns at once, so neither size nor level is added. The configured text is used as
// it stands, without abbreviation.
std::string PointDescriptionLine1(const PointLineInputs& in, std::string& configuredOpis1,
                                  std::span<const std::int32_t> optionFlags, std::int32_t projectWersja) {
  const DescriptionEntryKind entryKind = ClassifyDescriptionEntry(in.entry);
  if (entryKind == DescriptionEntryKind::None) {
    configuredOpis1.clear();
    return "";
  }

  std::string text;
  if (entryKind == DescriptionEntryKind::Individual) {
    configuredOpis1.clear();
    text = AbbreviateDescription(in.entry, in.level, projectWersja);
  } else if (!configuredOpis1.empty()) {
    text = configuredOpis1;
  } else {
    const bool shortest = in.level == DescriptionLevel::Shortest;
    auto word = [&](std::string_view w) {
      if (in.level == DescriptionLevel::Full || w.empty()) return std::string(w);
      return AbbreviateWord(w, in.level, shortest);
    };
    const std::string_view kindEntry = in.kindWord == "-" ? std::string_view() : in.kindWord;
    std::string status = word(in.statusWord);
    std::string type = word(in.typeWord);
    std::string kind = word(kindEntry);
    // The box is found by combining the row of CB2701 with the bit of the caller's case, so nodes
    // and fittings can be switched separately.
    const option::Bit caseBit{option::CB2701.row, static_cast<std::int32_t>(in.caseBit)};
    if (option::isSet(optionFlags, caseBit)) {
      status = text::upperWin1250(status);
      type = text::upperWin1250(type);
      kind = text::upperWin1250(kind);
    } else {
      status = CapitalisedWord(status);
      // Only a word the abbreviation left unchanged is put in lower case; a shortened one keeps
      // the case AbbreviateWord gave it. At the full level nothing is shortened, so both words are
      // lowered.
      if (type == in.typeWord) type = text::lowerWin1250(type);
      if (kind == kindEntry) kind = text::lowerWin1250(kind);
    }
    text = status;
    if (!status.empty()) text += ' ';
    const std::string between = !kind.empty() && (!status.empty() || !type.empty()) ? " " : "";
    // The shortest wording puts the kind before the type, the other levels the type before the
    // kind.
    text += shortest ? kind + between + type : type + between + kind;
    if (!in.designation.empty()) text += " " + std::string(in.designation);
  }

  // The text after "+" takes the place of the size: with such an entry the size is left out even
  // when showSize is set.
  if (!in.entry.empty() && in.entry.front() == '+') {
    text += " " + AbbreviateDescription(DescriptionEntrySuffix(in.entry), in.level, projectWersja);
  } else if (in.showSize) {
    const bool chamber = in.type == "KOMORA";
    const bool sized = isSizeType(in.type);
    const std::string sign = text.empty() ? std::string(kDiameterSign) : " " + std::string(kDiameterSign);
    if (in.size > 10.0) {
      const std::string mm = database::FloatToFixedText(in.size * 1000.0, database::Decimals(0));
      if (chamber)
        text += " " + std::string(in.widthLabel) + mm;
      else if (sized)
        text += sign + mm;
    } else if (chamber) {
      text += " " + std::string(in.widthLabel) + database::FloatToFixedText(in.size, database::Decimals(1)) + "m";
    } else if (sized) {
      // One decimal from 1 m upwards and three below it: 1.2 prints as "1.2m", 0.425 as "0.425m".
      text += sign + database::FloatToFixedText(in.size, database::Decimals(in.size >= 1.0 ? 1 : 3)) + "m";
    }
  }

  if (in.marker != "#")
    text += ", " + std::string(in.bottomLabel) + std::string(in.marker) +
            database::FloatToFixedText(in.levelValue, database::Decimals(2));
  return text;
}

PointDescriptionTexts BuildPointDescriptionTexts(const PointDescriptionInputs& in,
                                                 DescriptionConfigTexts& pointTypeConfig,
                                                 const DescriptionLabels& labels,
                                                 std::span<const std::int32_t> optionFlags,
                                                 std::int32_t projectWersja) {
  std::string designation;
  std::string typeWord = in.typeEntry;
  std::string line1Entry = in.line1Entry;
  if (in.fittingObject) {
    // The designation "JT", in either case, counts as none; from others one leading mark is
    // dropped before printing.
    if (text::upperAscii(in.designation) != "JT") designation = in.designation;
    if (text::StartsWithOneOf(designation, {"^", "|", "."})) designation = midChars(designation, 1);
  } else {
    if (typeWord == "-") typeWord.clear();
    // The order matters: "^&text" loses both marks, while "&^text" loses only the "&".
    if (!line1Entry.empty() && line1Entry.front() == '^') line1Entry.erase(0, 1);
    if (!line1Entry.empty() && line1Entry.front() == '&') line1Entry.erase(0, 1);
  }

  const std::string& T = in.type;
  const std::string& K = in.kind;
  const std::string upperSize = text::upperAscii(in.sizeEntry);
  // The size is printed only when it was entered in the record itself; one taken from the
  // configuration or the project stays out of the text. A fitting with a designation prints that
  // instead.
  const bool showSize =
      !in.sizeEntry.empty() && !T.empty() && designation.empty() && upperSize != "U" && upperSize != "Z";

  std::string kindWord = in.kindEntry;
  if (T == "ARMATURA") typeWord.clear();
  if (text::OneOf(T, {"BUDYNEK", "WYLOT", "WLOT"}) && text::OneOf(K, {"LEWY", "PRAWY", "SCIANA"})) kindWord.clear();
  // A "U" or "Z" anywhere in the size entry counts here, so "0.5u" adds the word as well as a bare
  // "U".
  if (T == "WPUST" && (contains(upperSize, "U") || contains(upperSize, "Z")))
    kindWord = kindWord.empty() ? "zasyfonowany" : kindWord + " zasyfonowany";

  // An empty marker still prints the level; "#" suppresses it. The record's own mark goes before
  // the configured one, but an entry without a mark, such as "98.20", still takes the mark of a
  // configured "^97.00".
  std::string marker;
  if (in.fittingObject || (in.levelEntry.empty() && pointTypeConfig.rc2.empty()) ||
      !(isSizeType(T) || T == "KOMORA"))
    marker = "#";
  else if (text::StartsWithOneOf(in.levelEntry, {"#", "^", "~"}))
    marker = in.levelEntry.substr(0, 1);
  else if (text::StartsWithOneOf(pointTypeConfig.rc2, {"#", "^", "~"}))
    marker = pointTypeConfig.rc2.substr(0, 1);

  PointDescriptionTexts out;
  for (DescriptionLevel level : kDescriptionLevels) {
    const std::size_t i = static_cast<std::size_t>(level);
    PointLineInputs line;
    line.entry = line1Entry;
    line.level = level;
    line.caseBit = in.fittingObject ? DescriptionCase::Fittings : DescriptionCase::Nodes;
    line.designation = designation;
    line.kindWord = kindWord;
    line.typeWord = typeWord;
    line.statusWord = in.status;
    line.marker = marker;
    line.bottomLabel = labels.bottomLevel[i];
    line.widthLabel = labels.width[i];
    line.kind = K;
    line.type = T;
    line.levelValue = in.levelValue;
    line.size = in.size;
    line.showSize = showSize;
    out.line1[i] = PointDescriptionLine1(line, pointTypeConfig.opis1, optionFlags, projectWersja);
  }
  if (in.fittingObject) {
    // "-" means no description in every level, the full one included.
    out.line2[0] = AbbreviateDescription(in.line2Entry, DescriptionLevel::Full, projectWersja);
    out.line2[1] = AbbreviateDescription(in.line2Entry, DescriptionLevel::Short, projectWersja);
    out.line2[2] = AbbreviateDescription(in.line2Entry, DescriptionLevel::Shortest, projectWersja);
  }
  return out;
}

std::int32_t FittingConfigFlags(const DescriptionConfigTexts& c) {
  std::int32_t f = 0;
  if (!c.rc1.empty()) f |= 1;
  if (!c.rc2.empty()) f |= 2;
  if (!c.dn.empty()) f |= 4;
  if (!c.opis1.empty()) f |= 8;
  return f;
}

std::int32_t NodeConfigFlags(const DescriptionConfigTexts& pointType, const DescriptionConfigTexts& segment,
                             const DescriptionConfigTexts& diameter) {
  std::int32_t f = FittingConfigFlags(pointType);
  if (!segment.rc1.empty() || !segment.rc2.empty() || !segment.rc3.empty() || !segment.rc4.empty()) f |= 64;
  if (!segment.opis1.empty()) f |= 128;
  // The position in this list decides the stored bit, so the order must stay: rc1 is 256, dn in
  // seventh place is 16384, and both together add 16640.
  const std::string* sizeTexts[] = {&diameter.rc1, &diameter.rc2, &diameter.rc3, &diameter.rc4,
                                    &diameter.typ, &diameter.rodz, &diameter.dn,  &diameter.dw};
  std::int32_t bit = 256;
  for (const std::string* t : sizeTexts) {
    if (!t->empty()) f |= bit;
    bit <<= 1;
  }
  return f;
}

}  // namespace computation
