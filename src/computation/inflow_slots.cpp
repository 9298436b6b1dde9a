/*
 * Works out with which level, pipe size and texts a profile flows into the route it joins, and
 * stores them in the profile row. The route's first node supplies level, size and segment
 * descriptions. The writer adds the profile's own entries and options, and a composing step that
 * touches no dataset decides what each field gets. The row is changed only after the whole slot
 * has been composed.
 */
#include "computation/inflow_slots.h"

#include "computation/option_bits.h"
#include "computation/profile_levels.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

InflowSlot1 ComposeInflowSlot1(const InflowSlot1Inputs& in, const DescriptionLabels& labels) {
  InflowSlot1 out;
  // With no pipe size and `profil` below 1 the level, size and size text stay empty, and the
  // writer then empties those fields.
  const bool nothingFlows = in.pipeSize <= 0 && in.profil < 1;
  if (!nothingFlows) {
    out.rw1 = in.level;
    out.d1 = in.pipeSize;
    out.rodz1 = in.sizeText;
  }
  const DescriptionEntryKind kind = ClassifyDescriptionEntry(in.prefix);
  // Returning here leaves the three descriptions empty but keeps the level and size set above.
  if (kind == DescriptionEntryKind::None || (in.prefix.empty() && nothingFlows)) return out;

  // A leading bar is dropped and a space added only to a non-empty text, so "|abc" becomes "abc "
  // and an empty entry leaves no double space.
  std::string extra = in.extra.starts_with("|") ? in.extra.substr(1) : in.extra;
  if (!extra.empty()) extra += " ";
  for (DescriptionLevel level : kDescriptionLevels) {
    const auto i = static_cast<std::size_t>(level);
    const std::string lead = at(labels.statusWord, level) + " " + at(labels.connectionPhrase, level) + " " + extra;
    std::string v;
    // An individual text replaces the status and connection words as well; the other kinds keep
    // them and differ only in what follows.
    if (kind == DescriptionEntryKind::Individual)
      v = AbbreviateDescription(in.prefix, level, in.projectWersja);
    else if (kind == DescriptionEntryKind::AutomaticPlus)
      v = lead + AbbreviateDescription(DescriptionEntrySuffix(in.prefix), level, in.projectWersja);
    else if (in.sizeOnly)
      v = lead + in.sizeText;
    else
      v = lead + in.labels[i];
    out.opis[i] = v + ", " + at(labels.projectLevel, level) + database::FloatToFixedText(in.level, database::Decimals(2));
  }
  return out;
}

void WriteProfileInflowSlot1(db::Dataset& profilePom, const InflowSlotContext& ctx, std::string_view sizeText,
                             const LevelTexts& labels, double pipeSize, double level) {
  InflowSlot1Inputs in;
  in.sizeText = std::string(sizeText);
  in.labels = labels;
  in.pipeSize = pipeSize;
  in.level = level;
  in.prefix = profilePom.field("N37").asString();
  in.extra = profilePom.field("N38").asString();
  in.profil = static_cast<std::int32_t>(profilePom.field("N2").asInteger());
  in.projectWersja = ctx.projectWersja;
  in.sizeOnly = option::isSet(ctx.optionFlags, option::RG1104);
  const InflowSlot1 slot = ComposeInflowSlot1(in, ctx.vocabulary.labels());

  // The row has to be in edit state before the first field is set.
  ensureEditing(profilePom);
  setOptionalFloat(profilePom, "N41", slot.rw1);  // _RW1
  setOptionalFloat(profilePom, "N43", slot.d1);   // _D1
  profilePom.field("N47").setAsString(slot.rodz1);  // _Rodz1
  profilePom.field("N49").setAsString(slot.opis[0]);  // _Opis
  profilePom.field("N50").setAsString(slot.opis[1]);  // _Opis1
  profilePom.field("N51").setAsString(slot.opis[2]);  // _Opis2
  profilePom.post();
}

void UpdateConnectionInflow(db::Dataset& profilePom, db::Dataset& projektyPom, db::Dataset& trasaPom,
                            const InflowSlotContext& ctx) {
  trasaPom.first();
  // An empty route leaves the profile row as it was.
  if (trasaPom.eof()) return;
  const bool joined = isJoinedBranch(profileRoleOf(profilePom));
  const double odn = trasaPom.field("N103").asFloat();
  const std::string odnText = trasaPom.field("N69").asString();
  // A joined branch passes its size on even without a designation. Otherwise an empty designation
  // gives 0, which together with `profil` below 1 empties the slot.
  const double d = joined || !odnText.empty() ? odn : 0.0;
  const double level = trasaPom.field("N22").asFloat();
  const std::string sizeText = FormatPipeDiameter(
      odnText, database::ProfileOrProjectText(profilePom, projektyPom, 34, 34), ctx.decimalSeparator);
  const LevelTexts labels = {trasaPom.field("N89").asString(), trasaPom.field("N91").asString(),
                             trasaPom.field("N93").asString()};
  WriteProfileInflowSlot1(profilePom, ctx, sizeText, labels, d, level);
  trasaPom.first();
}

}  // namespace computation
