/*
 * Works out the bottom width of the current trench record and writes it back with its type, kind
 * and description texts. RebuildTrenchValues() collects the inputs once, then has
 * TrenchDescriptionText() build the same description at three levels of abbreviation, so the three
 * stored forms always agree on their source.
 */
#include "computation/trench_values.h"

#include "computation/option_bits.h"
#include "computation/segment_rules.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace computation {

std::string TrenchDescriptionText(const TrenchTextInputs& in, DescriptionLevel level) {
  const DescriptionEntryKind entryKind = ClassifyDescriptionEntry(in.entry);
  if (entryKind == DescriptionEntryKind::None) return {};
  if (entryKind == DescriptionEntryKind::Individual) return AbbreviateDescription(in.entry, level, in.projectWersja);
  std::string words = in.type;
  if (!in.kind.empty()) words += " " + in.kind;
  words = AbbreviateDescription(words, level, in.projectWersja);
  // The case is changed after abbreviating and before anything is appended, so the suffix and the
  // width label keep their own letters.
  std::string text = in.upperCase ? text::upperWin1250(words) : text::lowerWin1250(words);
  if (entryKind == DescriptionEntryKind::AutomaticPlus) {
    text += " " + AbbreviateDescription(DescriptionEntrySuffix(in.entry), level, in.projectWersja);
  } else if (in.widthEntered) {
    text += " " + at(in.widthLabel, level) + database::FloatToFixed8(in.width, database::Decimals(1)) + "m";
  }
  return text;
}

namespace {

// The fields of a trench record, looked up once: the open of a topic
// rebuilds every trench of every profile.
db::FieldKey kTrenchN25("N25"), kTrenchN26("N26"), kTrenchN67("N67"), kTrenchN68("N68"), kTrenchN70("N70"),
    kTrenchN72("N72"), kTrenchN73("N73"), kTrenchN101("N101"), kTrenchN102("N102"), kTrenchN103("N103"),
    kTrenchN104("N104"), kTrenchN106("N106"), kTrenchN107("N107"), kTrenchN108("N108"), kTrenchN109("N109"),
    kTrenchN110("N110"), kTrenchN111("N111");

}  // namespace

void RebuildTrenchValues(database::TDP& dp, const DescriptionVocabulary& vocabulary,
                         std::span<const std::int32_t> optionFlags) {
  db::Dataset& w = dp.WykopyPom;
  if (!w.isOpen() || w.isEmpty()) return;
  db::Field& ownK4 = kTrenchN26.in(w);
  // Tested as text, so an entered 0 counts as the record's own value and only an empty field falls
  // back to the default.
  const double k4 = !ownK4.asString().empty() ? ownK4.asFloat() : dp.ProfileOrProjectValue(26);
  TrenchTextInputs in;
  in.entry = kTrenchN72.in(w).asString();
  in.type = kTrenchN67.in(w).asString();
  in.kind = kTrenchN68.in(w).asString();
  const std::string entered = kTrenchN70.in(w).asString();
  if (!entered.empty()) {
    try {
      in.width = database::ParseFloatText(entered);
      // Reached only when parsing did not throw, so the flag and the width are set together.
      in.widthEntered = true;
    } catch (const database::ConversionError&) {
      // A width that is no number counts as not given: the rule computes it.
    }
  }
  if (!in.widthEntered) in.width = ComputeTrenchWidth(in.kind, kTrenchN103.in(w).asFloat(), k4);
  in.upperCase = option::isSet(optionFlags, option::CB2707);
  in.projectWersja = static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger());
  in.widthLabel = vocabulary.labels().width;
  const std::string second = kTrenchN73.in(w).asString();

  w.edit();
  kTrenchN104.in(w).setAsFloat(in.width);
  // A width of zero or less means no trench: the record's own N25 and N26 are wiped, and the next
  // rebuild takes the default for N26.
  if (in.width > 0) {
    kTrenchN101.in(w).setAsString(in.type);
    kTrenchN102.in(w).setAsString(in.kind);
  } else {
    kTrenchN25.in(w).clear();
    kTrenchN26.in(w).clear();
    kTrenchN101.in(w).setAsString("-");
    kTrenchN102.in(w).setAsString("brak wykopu");
  }
  // These texts are built from the entered type and kind, not from the "-" and "brak wykopu"
  // written to N101 and N102.
  kTrenchN106.in(w).setAsString(TrenchDescriptionText(in, DescriptionLevel::Full));
  kTrenchN108.in(w).setAsString(TrenchDescriptionText(in, DescriptionLevel::Short));
  kTrenchN110.in(w).setAsString(TrenchDescriptionText(in, DescriptionLevel::Shortest));
  kTrenchN107.in(w).setAsString(second);
  kTrenchN109.in(w).setAsString(AbbreviateDescription(second, DescriptionLevel::Short, in.projectWersja));
  kTrenchN111.in(w).setAsString(AbbreviateDescription(second, DescriptionLevel::Shortest, in.projectWersja));
  w.post();
}

}  // namespace computation
