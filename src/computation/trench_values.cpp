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
  std::string text = in.upperCase ? text::upperWin1250(words) : text::lowerWin1250(words);
  if (entryKind == DescriptionEntryKind::AutomaticPlus) {
    text += " " + AbbreviateDescription(DescriptionEntrySuffix(in.entry), level, in.projectWersja);
  } else if (in.widthEntered) {
    text += " " + at(in.widthLabel, level) + database::FloatToFixed8(in.width, database::Decimals(1)) + "m";
  }
  return text;
}

void RebuildTrenchValues(database::TDP& dp, const DescriptionVocabulary& vocabulary,
                         std::span<const std::int32_t> optionFlags) {
  db::Dataset& w = dp.WykopyPom;
  if (!w.isOpen() || w.isEmpty()) return;
  auto orDefault = [&](int n) {
    db::Field& own = w.field("N" + std::to_string(n));
    return !own.asString().empty() ? own.asFloat() : dp.ProfileOrProjectValue(n);
  };
  const double k4 = orDefault(26);
  TrenchTextInputs in;
  in.entry = w.field("N72").asString();
  in.type = w.field("N67").asString();
  in.kind = w.field("N68").asString();
  const std::string entered = w.field("N70").asString();
  if (!entered.empty()) {
    try {
      in.width = database::ParseFloatText(entered);
      in.widthEntered = true;
    } catch (const database::ConversionError&) {
      // A width that is no number counts as not given: the rule computes it.
    }
  }
  if (!in.widthEntered) in.width = ComputeTrenchWidth(in.kind, w.field("N103").asFloat(), k4);
  in.upperCase = option::isSet(optionFlags, option::CB2707);
  in.projectWersja = static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger());
  in.widthLabel = vocabulary.labels().width;
  const std::string second = w.field("N73").asString();

  w.edit();
  w.field("N104").setAsFloat(in.width);
  if (in.width > 0) {
    w.field("N101").setAsString(in.type);
    w.field("N102").setAsString(in.kind);
  } else {
    w.field("N25").clear();
    w.field("N26").clear();
    w.field("N101").setAsString("-");
    w.field("N102").setAsString("brak wykopu");
  }
  w.field("N106").setAsString(TrenchDescriptionText(in, DescriptionLevel::Full));
  w.field("N108").setAsString(TrenchDescriptionText(in, DescriptionLevel::Short));
  w.field("N110").setAsString(TrenchDescriptionText(in, DescriptionLevel::Shortest));
  w.field("N107").setAsString(second);
  w.field("N109").setAsString(AbbreviateDescription(second, DescriptionLevel::Short, in.projectWersja));
  w.field("N111").setAsString(AbbreviateDescription(second, DescriptionLevel::Shortest, in.projectWersja));
  w.post();
}

}  // namespace computation
