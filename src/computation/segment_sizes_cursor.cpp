#include "computation/segment_sizes_cursor.h"

#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "computation/segment_sizes.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

void BuildSegmentDescription(const SegmentDescriptionCursors& c, DescriptionVocabulary& vocabulary,
                             std::span<const std::int32_t> optionFlags, char decimalSeparator) {
  db::Dataset& t = c.trasaPom;
  const std::string odn = t.field("N69").asString();
  const std::string ozn2 = t.field("N38").asString();
  std::string readDn;
  const std::string& profileDn =
      c.facts ? c.facts->profileSizeText : (readDn = database::ProfileOrProjectText(c.profilePom, c.projektyPom, 34, 34));

  SegmentSizeInputs in;
  in.odnEntry = odn;
  in.pz = static_cast<std::int32_t>(t.field("N6").asInteger());
  in.obiekt = static_cast<std::int32_t>(t.field("N5").asInteger());
  in.ozn2Entry = ozn2;
  in.profileDn = profileDn;
  in.joinedBranch = c.facts ? c.facts->joinedBranch : isJoinedBranch(profileRoleOf(c.profilePom));
  in.sewer = c.facts ? c.facts->sewer : database::Round(c.projektyPom.field("N8").asFloat()) == 0;
  in.orc1 = optionalFloat(t, "N96");
  in.orc2 = optionalFloat(t, "N97");
  in.orc3 = optionalFloat(t, "N98");
  in.orc4 = optionalFloat(t, "N99");
  in.odn = optionalFloat(t, "N103");
  const auto wersja =
      c.facts ? c.facts->projectWersja : static_cast<std::int32_t>(c.projektyPom.field("N4").asInteger());

  const SegmentSizes s = BuildSegmentSizes(in, vocabulary, c.descriptionRows, optionFlags, wersja, decimalSeparator);

  ensureEditing(t);
  setOptionalFloat(t, "N96", s.orc1);
  setOptionalFloat(t, "N97", s.orc2);
  setOptionalFloat(t, "N98", s.orc3);
  setOptionalFloat(t, "N99", s.orc4);
  setOptionalFloat(t, "N103", s.odn);
  setOptionalFloat(t, "N77", s.dy);
  storeEmpty(t.field("N66"));
  storeInteger(t.field("M10"), s.m10);
  storeText(t.field("N89"), s.line2[0]);
  storeText(t.field("N91"), s.line2[1]);
  storeText(t.field("N93"), s.line2[2]);
}

void BuildSegmentDescription(database::TDP& dp, ConfiguredDescriptionSource& descriptionRows,
                             DescriptionVocabulary& vocabulary, std::span<const std::int32_t> optionFlags,
                             char decimalSeparator) {
  BuildSegmentDescription({dp.TrasaPom, dp.ProfilePom, dp.ProjektyPom, descriptionRows}, vocabulary, optionFlags,
                          decimalSeparator);
}

}  // namespace computation
