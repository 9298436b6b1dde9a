/*
 * Turns free-typed entries into fixed keywords and answers which group a keyword belongs to. The
 * normalising functions compare a capitalised copy with short fragments at fixed positions. The
 * class and group tests compare whole words exactly, so they expect a keyword that has already
 * been normalised, and NormalizeUtilityKind expects the same of its first argument. Nothing here
 * keeps state.
 */
#include "computation/object_keywords.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "computation/win1250_chars.h"
#include "database/number_text.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace computation {

std::string NormalizeUtilityKeyword(std::string_view text) {
  const std::string u = text::upperAscii(text);
  static constexpr std::pair<std::string_view, std::string_view> kFirst3[] = {
      {"KAN", "KAN."},   {"RUR", "RUR."},    {"S.C", "S.CIEPLNA"}, {"OBU", "OBUDOWA"},
      {"WOD", "WOD."},   {"GAZ", "GAZ."},    {"KAB", "KABEL"},     {"LIN", "LINIA"},
      {"DRO", "DROGA"},  {"CHO", "CHODNIK"}, {"TOR", "TORY"},      {"TRA", "TRAWKA"},
      {"NAS", "NASYP"},  {"OGR", "OGRODZENIE"}, {"FUN", "FUNDAMENT"},
  };
  // These prefixes are tried before the positional rules below, so an entry that fits both takes
  // its keyword from this table.
  for (const auto& [prefix, keyword] : kFirst3)
    if (hasAt(u, 0, prefix)) return std::string(keyword);
  // Looks only at the fourth to sixth characters, so the spelling of the first three, with or
  // without Polish letters, does not matter.
  if (hasAt(u, 3, "CZE")) return "WLACZENIE";
  if (hasAt(u, 0, "PRZ")) return "PRZYLACZE";
  // A three-letter word R?W ("Rów" whatever its middle letter).
  if (hasAt(u, 0, "R") && midChars(u, 2, 3) == "W") return "ROW";
  if (u == "PLIK") return "PLIK";
  return std::string(text);
}

std::string NormalizeUtilityKind(std::string_view keyword, std::string_view kind) {
  const std::string u = text::upperAscii(kind);
  // Tries the pairs in the order given; without a match the kind comes back as typed, not
  // capitalised.
  auto firstOf = [&](std::initializer_list<std::pair<std::string_view, std::string_view>> rules) -> std::string {
    for (const auto& [prefix, word] : rules)
      if (hasAt(u, 0, prefix)) return std::string(word);
    return std::string(kind);
  };
  if (keyword == "KAN.")
    return firstOf({{"SAN", "SAN."}, {"DES", "DESZCZ."}, {"OG", "OG."}, {"DRE", "DREN."}, {"TEL", "TELET."}});
  if (keyword == "OBUDOWA") return firstOf({{"PRO", "PROST."}, {"OKR", "OKR."}});
  if (keyword == "ROW") {
    if (hasAt(u, 0, "TRA")) return "TRAPEZOWY";
    // Tests the ending instead of the start, which steps over the letters that may carry Polish
    // marks: in "TROJKATNY" the seventh to ninth characters are "TNY".
    if (hasAt(u, 6, "TNY")) return "TROJKATNY";
    return std::string(kind);
  }
  if (keyword == "WLACZENIE") {
    if (hasAt(u, 0, "KAN")) return "KAN.";
    // The longer prefixes must stay ahead of the plain "PRZ" test, which would otherwise catch
    // "PRZEW" and "PRZYK" as well.
    if (hasAt(u, 0, "PRZEW")) return "PRZEW.";
    if (hasAt(u, 0, "PRZYK")) return "PRZYK.";
    if (hasAt(u, 0, "PRZ")) return "PRZYŁ.";
    if (hasAt(u, 0, "ODG")) return "ODGAŁ.";
    return std::string(kind);
  }
  if (keyword == "PRZYLACZE")
    return firstOf({{"KAN", "KAN."}, {"WOD", "WOD."}, {"CIE", "CIEP."}, {"GAZ", "GAZ."}, {"ELE", "ELEKTR."}});
  return u;
}

// Each class is a separate power of two, so classes can be combined in one mask. The list for 32
// is not the one in IsLandUtility: "LINIA" has the bit but is no land utility there, while
// "FUNDAMENT" is one and gets 0.
std::int32_t UtilityClassBit(std::string_view keyword) {
  if (keyword == "KAN.") return 1;
  if (keyword == "WOD.") return 2;
  if (keyword == "S.CIEPLNA") return 4;
  if (keyword == "GAZ.") return 8;
  if (keyword == "KABEL") return 16;
  if (text::OneOf(keyword, {"OGRODZENIE", "LINIA", "DROGA", "CHODNIK", "TORY", "ROW", "NASYP", "TRAWKA"})) return 32;
  return 0;
}

bool IsLandUtility(std::string_view k) {
  return text::OneOf(k, {"OGRODZENIE", "FUNDAMENT", "TRAWKA", "DROGA", "CHODNIK", "TORY", "ROW", "NASYP"});
}

bool IsSurfaceUtility(std::string_view k) { return text::OneOf(k, {"DROGA", "CHODNIK", "TORY", "ROW", "NASYP"}); }

double NumberAfterPrefix(std::string_view text) {
  if (text.empty()) return 0.0;
  // A malformed number counts as no number here and in each attempt below, so the conversion error
  // does not reach the caller and the next position is still tried.
  try {
    if (database::ParseFloatText(text) > 0.0) return 0.0;
  } catch (const database::ConversionError&) {
  }
  for (std::size_t from = 1; from <= 4; ++from) {
    try {
      const double v = database::ParseFloatText(midChars(text, from, 15));
      if (v > 0.0) return v;
    } catch (const database::ConversionError&) {
    }
  }
  return 0.0;
}

std::string NormalizeElementKeyword(std::string_view text) {
  const std::string u = text::upperAscii(text);
  if (hasAt(u, 0, "RUR")) return "RURA";
  // Must look one character earlier than the "CZE" rule below: "SACZEK" has "CZEK" from its third
  // character, "TLUCZEN" has "CZE" from its fourth.
  if (hasAt(u, 2, "CZEK")) return "SACZEK";
  if (hasAt(u, 0, "POD")) return "PODSYPKA";
  if (hasAt(u, 0, "OBS")) return "OBSYPKA";
  if (hasAt(u, 3, "CZE")) return "TLUCZEN";
  static constexpr std::pair<std::string_view, std::string_view> kFirst3[] = {
      {"FUN", "FUNDAMENT"}, {"WEK", "WEKTOR"}, {"TEK", "TEKST"},
      {"WYM", "WYMIAR"},    {"ODN", "ODNOSNIK"}, {"BLO", "BLOK"},
  };
  for (const auto& [prefix, keyword] : kFirst3)
    if (hasAt(u, 0, prefix)) return std::string(keyword);
  if (u == "PLIK") return "PLIK";
  return std::string(text);
}

std::string NormalizePipeKind(std::string_view kind) {
  const std::string u = text::upperAscii(kind);
  // One letter is enough here, so every kind starting with S ends as "RURA-S". An empty or unknown
  // kind falls through to "RURA".
  if (hasAt(u, 0, "S")) return "RURA-S";
  if (hasAt(u, 0, "ODW")) return "RURA-W";
  if (hasAt(u, 0, "OCH")) return "RURA";
  if (hasAt(u, 0, "ARO")) return "AROT";
  return "RURA";
}

bool IsTextElement(std::string_view k) { return text::OneOf(k, {"TEKST", "WYMIAR", "ODNOSNIK"}); }
bool IsValueElement(std::string_view k) { return IsTextElement(k) || k == "WEKTOR" || k == "PLIK"; }
bool IsBodyElement(std::string_view k) {
  return text::OneOf(k, {"RURA", "PODSYPKA", "OBSYPKA", "FUNDAMENT", "BLOK", "TLUCZEN", "PLIK"});
}
bool IsRoadElement(std::string_view k) { return text::OneOf(k, {"DROGA", "CHODNIK", "ROW", "NASYP"}); }
// Differs from IsBodyElement by one word each way: "SACZEK" is in, "PLIK" is not.
bool IsPipeLikeElement(std::string_view k) {
  return text::OneOf(k, {"RURA", "SACZEK", "PODSYPKA", "OBSYPKA", "TLUCZEN", "FUNDAMENT", "BLOK"});
}

}  // namespace computation
