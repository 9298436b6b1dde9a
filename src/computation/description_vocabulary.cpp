/*
 * Prepares the label words in three lengths and finds the configured texts for utilities, point
 * types, elements, segments and diameters. InitDescriptionLabels comes first: it counts the rows
 * of each kind, and the lookups skip a kind whose count is zero. Each Apply method then looks up
 * one row and overwrites its own config member, which the description builders read until the next
 * call. The free functions abbreviate words and interpret the typed description entries.
 */
#include "computation/description_vocabulary.h"

#include "database/labels.h"
#include "database/number_text.h"
#include "computation/option_bits.h"
#include "computation/win1250_chars.h"
#include "platform/text/codepage.h"

namespace computation {

namespace {

// A phrase abbreviated word by word and joined with one blank.
std::string abbreviatePhrase(std::string_view phrase, DescriptionLevel level) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = phrase.find(' ', start);
    const std::string_view word =
        phrase.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    // Tests the output and not the word number, so blanks at the start of the phrase vanish while
    // double blanks inside it are kept.
    if (!out.empty()) out += ' ';
    out += AbbreviateWord(word, level, level == DescriptionLevel::Shortest);
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return out;
}

LevelTexts wordForms(std::string_view word) {
  // The order is full, short, shortest; callers index the result with the DescriptionLevel value.
  return {std::string(word), AbbreviateWord(word, DescriptionLevel::Short, false),
          AbbreviateWord(word, DescriptionLevel::Shortest, true)};
}

LevelTexts phraseForms(std::string_view phrase) {
  return {std::string(phrase), abbreviatePhrase(phrase, DescriptionLevel::Short),
          abbreviatePhrase(phrase, DescriptionLevel::Shortest)};
}

// Level labels: the short forms get a trailing blank when they hold no "=".
LevelTexts levelLabelForms(std::string_view word) {
  LevelTexts t = wordForms(word);
  // Starts at 1 because the full form is never changed. A short form "szer." would become "szer.
  // ", while "L=" stays as it is.
  for (std::size_t i = 1; i < 3; ++i)
    if (t[i].find('=') == std::string::npos) t[i] += ' ';
  return t;
}

void copyTexts(const ConfiguredDescription& row, DescriptionConfigTexts& to, bool withRc34Typ, bool withDn,
               bool withDwMat, bool withOpis) {
  // Cleared first, so that a text the flags leave out is empty and not a remnant of the row
  // applied before.
  to = DescriptionConfigTexts{};
  to.rc1 = row.rc1;
  to.rc2 = row.rc2;
  if (withRc34Typ) {
    to.rc3 = row.rc3;
    to.rc4 = row.rc4;
    to.typ = row.typ;
    to.rodz = row.rodz;
  }
  if (withDn) to.dn = row.dn;
  if (withDwMat) {
    to.dw = row.dw;
    to.mat = row.mat;
  }
  if (withOpis) to.opis1 = row.opis1;
}

// The copy kinds 1, 2 and 4 keep: RC1, RC2, Dn, Opis1.
void copyKeyTexts(const std::optional<ConfiguredDescription>& row, DescriptionConfigTexts& to) {
  // A missing row clears the texts, otherwise the previous object's configuration would be used
  // for this one.
  if (row)
    copyTexts(*row, to, false, true, false, true);
  else
    to = DescriptionConfigTexts{};
}

}  // namespace

std::string AbbreviateWord(std::string_view word, DescriptionLevel /*level*/, bool /*shortest*/) {
  return std::string(word);
}

std::string AbbreviateDescription(std::string_view text, DescriptionLevel level, std::int32_t projectWersja) {
  // A lone "-" means no description, at the full level too.
  if (text == "-") return "";
  if (level == DescriptionLevel::Full || text.empty()) return std::string(text);
  const bool shortest = level == DescriptionLevel::Shortest;
  // Without this project bit the whole text is looked up as one word, blanks included; with it
  // each word is abbreviated on its own.
  if ((projectWersja & kProjectAbbreviatedWords) == 0) return AbbreviateWord(text, level, shortest);
  std::string out;
  std::string rest(text);
  bool firstWord = true;
  while (true) {
    const std::size_t blank = rest.find(' ');
    // Uses a flag and not the length of the output, so a blank at the start of the text is kept,
    // unlike in abbreviatePhrase.
    if (!firstWord) out += ' ';
    firstWord = false;
    if (blank == std::string::npos) {
      out += AbbreviateWord(rest, level, shortest);
      break;
    }
    out += AbbreviateWord(std::string_view(rest).substr(0, blank), level, shortest);
    // What remains after each blank is cut to 50 characters, so the tail of a long text is lost at
    // the levels below full.
    rest = midChars(std::string_view(rest).substr(blank + 1), 0, 50);
  }
  return out;
}

std::string CapitalisedWord(std::string_view word) {
  if (word.empty()) return {};  // a node's line has no status word
  // Keeps eleven characters at most, one upper-cased and ten lower-cased: "ISTN." becomes "Istn.".
  return text::upperWin1250(midChars(word, 0, 1)) + text::lowerWin1250(midChars(word, 1, 10));
}

DescriptionEntryKind ClassifyDescriptionEntry(std::string_view entry) {
  // Only the exact text "-" means none; "-abc" falls through and is an individual entry. "auto"
  // counts as automatic in any case of letters.
  if (entry == "-") return DescriptionEntryKind::None;
  if (entry.empty() || text::upperAscii(entry) == "AUTO") return DescriptionEntryKind::Automatic;
  if (entry.front() == '+') return DescriptionEntryKind::AutomaticPlus;
  return DescriptionEntryKind::Individual;
}

// Drops the leading plus without testing for it, so the entry must already be classified as
// AutomaticPlus. At most 50 characters are kept.
std::string DescriptionEntrySuffix(std::string_view entry) { return midChars(entry, 1, 50); }

std::string DescriptionFilterText(int kind, std::optional<int> letterIndex) {
  // Kind 4 with letter index 3 gives "(N1 = 4) and (N2 = 3)"; without an index every row of the
  // kind passes.
  std::string f = "(N1 = " + std::to_string(kind) + ")";
  if (letterIndex) f += " and (N2 = " + std::to_string(*letterIndex) + ")";
  return f;
}

void DescriptionVocabulary::InitDescriptionLabels(ConfiguredDescriptionSource& rows, const LabelInputs& in) {
  // The counts are a snapshot: rows added to an empty kind later are not found until this runs
  // again.
  for (int k = 0; k < kDescriptionKinds; ++k)
    counts_[static_cast<std::size_t>(k)] = static_cast<int>(rows.filtered(k, std::nullopt).size());

  labels_.axisLevel = levelLabelForms("Rz.o.=");
  labels_.bottomLevel = levelLabelForms("Rz.d.=");
  labels_.width = levelLabelForms("szer.=");
  labels_.length = levelLabelForms("L=");

  const bool angleMode = option::isSet(in.optionFlags, option::RG1211);
  const std::string_view angleBase = angleMode ? "Kąt =" : "Zał.=";
  // All three forms get a blank here, although the base already ends in "="; levelLabelForms would
  // add none.
  labels_.angle = {std::string(angleBase) + " ",
                   AbbreviateWord(angleBase, DescriptionLevel::Short, false) + " ",
                   AbbreviateWord(angleBase, DescriptionLevel::Shortest, true) + " "};

  // The value is rounded before the test, so 0.4 still selects the bottom label and 1 the axis
  // label.
  const bool atAxis = database::Round(in.projectKt) > 0;
  labels_.projectLevel = levelLabelForms(atAxis ? "Rz.o.=" : "Rz.d.=");

  InitConnectionWords(in);
}

void DescriptionVocabulary::InitConnectionWords(const LabelInputs& in) {
  const bool asBuilt = option::isSet(in.optionFlags, option::CB1103);
  labels_.statusWord = wordForms(asBuilt ? "Istn." : "Proj.");
  // A flow of zero or less selects the wording for joining a sewer, a positive one the wording for
  // joining a pipe.
  labels_.connectionPhrase = phraseForms(in.projectOdc <= 0 ? "włączenie do kanału" : "połączenie z przewodem");

  // Applied after the abbreviation, so the chosen case covers all three forms. Without the option
  // only the status word keeps a capital, because the phrase follows it in the line.
  const bool capitals = option::isSet(in.optionFlags, option::CB2703);
  for (std::size_t i = 0; i < 3; ++i) {
    std::string& status = labels_.statusWord[i];
    std::string& phrase = labels_.connectionPhrase[i];
    if (capitals) {
      status = text::upperWin1250(status);
      phrase = text::upperWin1250(phrase);
    } else {
      status = CapitalisedWord(status);
      phrase = text::lowerWin1250(phrase);
    }
  }
}

std::optional<ConfiguredDescription> DescriptionVocabulary::twoKeyLookup(ConfiguredDescriptionSource& rows,
                                                                         DescriptionKind kind,
                                                                         std::string_view typeKey,
                                                                         std::string_view kindKey) const {
  // An empty type key ends the search even if a kind key is given.
  if (count(kind) == 0 || typeKey.empty()) return std::nullopt;
  const int k = static_cast<int>(kind);
  auto findBy = [&](const std::string& key) -> std::optional<ConfiguredDescription> {
    // The letter index narrows the rows in the database; the whole identifier is then compared in
    // upper case, and the first match wins.
    for (ConfiguredDescription& row : rows.filtered(k, database::LetterIndex(key)))
      if (text::upperAscii(row.id) == key) return std::move(row);
    return std::nullopt;
  };
  const std::string kindUpper = text::upperAscii(kindKey);
  // The kind is more specific and goes first: for "KABEL" with "NN" a row "NN" is taken before a
  // row "KABEL", which serves as the fallback.
  if (!kindUpper.empty())
    if (auto found = findBy(kindUpper)) return found;
  return findBy(text::upperAscii(typeKey));
}

std::optional<ConfiguredDescription> DescriptionVocabulary::oneKeyLookup(ConfiguredDescriptionSource& rows,
                                                                         DescriptionKind kind,
                                                                         std::string_view key) const {
  if (count(kind) == 0 || key.empty()) return std::nullopt;
  // Reads all rows of the kind, without a letter index. Only the row's identifier is upper-cased,
  // so the key must arrive in upper case.
  for (ConfiguredDescription& row : rows.filtered(static_cast<int>(kind), std::nullopt))
    if (text::upperAscii(row.id) == key) return std::move(row);
  return std::nullopt;
}

bool DescriptionVocabulary::ApplyUtilityDescription(ConfiguredDescriptionSource& rows, std::string_view typ,
                                                    std::string_view rodz) {
  // The result tells whether a row was found; utilityConfig is overwritten in both cases.
  const auto row = twoKeyLookup(rows, DescriptionKind::Utilities, typ, rodz);
  copyKeyTexts(row, utilityConfig);
  return row.has_value();
}

bool DescriptionVocabulary::ApplyPointTypeDescription(ConfiguredDescriptionSource& rows, std::string_view typeKey,
                                                      std::string_view kindKey) {
  const auto row = twoKeyLookup(rows, DescriptionKind::PointTypes, typeKey, kindKey);
  copyKeyTexts(row, pointTypeConfig);
  return row.has_value();
}

bool DescriptionVocabulary::ApplyElementDescription(ConfiguredDescriptionSource& rows, int side,
                                                    std::string_view typeKey, std::string_view kindKey) {
  const auto row = twoKeyLookup(rows, DescriptionKind::Elements, typeKey, kindKey);
  // Side 1 fills the coupled element's texts and any other value the element's own, so the two can
  // be held at the same time.
  copyKeyTexts(row, side == 1 ? coupledElementConfig : elementConfig);
  return row.has_value();
}

bool DescriptionVocabulary::ApplySegmentDescription(ConfiguredDescriptionSource& rows, std::string_view key) {
  const auto row = oneKeyLookup(rows, DescriptionKind::Segments, key);
  if (row)
    copyTexts(*row, segmentConfig, true, false, false, true);
  else
    segmentConfig = DescriptionConfigTexts{};
  return row.has_value();
}

bool DescriptionVocabulary::ApplyDiameterDescription(ConfiguredDescriptionSource& rows, std::string_view key) {
  const auto row = oneKeyLookup(rows, DescriptionKind::NodeSizes, key);
  if (row)
    copyTexts(*row, diameterConfig, true, true, true, false);
  else
    diameterConfig = DescriptionConfigTexts{};
  return row.has_value();
}

}  // namespace computation
