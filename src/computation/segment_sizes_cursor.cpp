/*
 * Carries one route node through the size computation: fields are read from the cursors into plain
 * inputs, BuildSegmentSizes works on those, and the results go back into the same record. Profile
 * and project values come from the caller's facts when given, which spares reading them again for
 * each node. Posting is left to the caller.
 */
#include "computation/segment_sizes_cursor.h"

#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "computation/segment_sizes.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

// Looked up once: every node of every profile asks for them.
db::FieldKey kM10("M10"), kN5("N5"), kN6("N6"), kN38("N38"), kN66("N66"), kN69("N69"), kN77("N77"), kN89("N89"),
    kN91("N91"), kN93("N93"), kN96("N96"), kN97("N97"), kN98("N98"), kN99("N99"), kN103("N103");

}  // namespace

void BuildSegmentDescription(const SegmentDescriptionCursors& c, DescriptionVocabulary& vocabulary,
                             std::span<const std::int32_t> optionFlags, char decimalSeparator) {
  db::Dataset& t = c.trasaPom;
  // These strings must outlive the inputs below, which hold only views of them.
  const std::string odn = kN69.in(t).asString();
  const std::string ozn2 = kN38.in(t).asString();
  std::string readDn;
  // The reference binds either to the facts' text or to readDn, which is declared outside the
  // expression so that the text stays alive.
  const std::string& profileDn =
      c.facts ? c.facts->profileSizeText : (readDn = database::ProfileOrProjectText(c.profilePom, c.projektyPom, 34, 34));

  SegmentSizeInputs in;
  in.odnEntry = odn;
  in.pz = static_cast<std::int32_t>(kN6.in(t).asInteger());
  in.obiekt = static_cast<std::int32_t>(kN5.in(t).asInteger());
  in.ozn2Entry = ozn2;
  in.profileDn = profileDn;
  in.joinedBranch = c.facts ? c.facts->joinedBranch : isJoinedBranch(profileRoleOf(c.profilePom));
  in.sewer = c.facts ? c.facts->sewer : database::Round(c.projektyPom.field("N8").asFloat()) == 0;
  // The present sizes are read before anything is stored, since a joined branch's start node gets
  // them back unchanged.
  in.orc1 = optionalFloat(kN96.in(t));
  in.orc2 = optionalFloat(kN97.in(t));
  in.orc3 = optionalFloat(kN98.in(t));
  in.orc4 = optionalFloat(kN99.in(t));
  in.odn = optionalFloat(kN103.in(t));
  const auto wersja =
      c.facts ? c.facts->projectWersja : static_cast<std::int32_t>(c.projektyPom.field("N4").asInteger());

  // Computed before the record is put into edit state, so a conversion error leaves its fields
  // unwritten.
  const SegmentSizes s = BuildSegmentSizes(in, vocabulary, c.descriptionRows, optionFlags, wersja, decimalSeparator);

  ensureEditing(t);
  storeOptionalFloat(kN96.in(t), s.orc1);
  storeOptionalFloat(kN97.in(t), s.orc2);
  storeOptionalFloat(kN98.in(t), s.orc3);
  storeOptionalFloat(kN99.in(t), s.orc4);
  storeOptionalFloat(kN103.in(t), s.odn);
  storeOptionalFloat(kN77.in(t), s.dy);
  storeEmpty(kN66.in(t));
  storeInteger(kM10.in(t), s.m10);
  storeText(kN89.in(t), s.line2[0]);
  storeText(kN91.in(t), s.line2[1]);
  storeText(kN93.in(t), s.line2[2]);
}

void BuildSegmentDescription(database::TDP& dp, ConfiguredDescriptionSource& descriptionRows,
                             DescriptionVocabulary& vocabulary, std::span<const std::int32_t> optionFlags,
                             char decimalSeparator) {
  // The facts pointer stays null here, so profile and project values are read from the cursors.
  BuildSegmentDescription({dp.TrasaPom, dp.ProfilePom, dp.ProjektyPom, descriptionRows}, vocabulary, optionFlags,
                          decimalSeparator);
}

}  // namespace computation
