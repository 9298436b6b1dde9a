#include "computation/description_rows_cursor.h"

namespace computation {

std::vector<ConfiguredDescription> CursorDescriptionRows::filtered(int kind, std::optional<int> letterIndex) {
  cursor_.setFilter(DescriptionFilterText(kind, letterIndex));
  cursor_.setFiltered(true);
  std::vector<ConfiguredDescription> rows;
  for (cursor_.first(); !cursor_.eof(); cursor_.next()) {
    ConfiguredDescription r;
    r.kind = static_cast<std::int32_t>(cursor_.field("N1").asInteger());
    r.letterIndex = static_cast<std::int32_t>(cursor_.field("N2").asInteger());
    r.id = cursor_.field("N9").asString();
    r.rc1 = cursor_.field("N27").asString();
    r.rc2 = cursor_.field("N28").asString();
    r.rc3 = cursor_.field("N29").asString();
    r.rc4 = cursor_.field("N30").asString();
    r.typ = cursor_.field("N32").asString();
    r.rodz = cursor_.field("N33").asString();
    r.dn = cursor_.field("N34").asString();
    r.dw = cursor_.field("N35").asString();
    r.mat = cursor_.field("N36").asString();
    r.opis1 = cursor_.field("N39").asString();
    rows.push_back(std::move(r));
  }
  return rows;
}

bool ApplyUtilityDescription(DescriptionVocabulary& vocabulary, ConfiguredDescriptionSource& rows,
                             db::Dataset& obiektyPom) {
  return vocabulary.ApplyUtilityDescription(rows, obiektyPom.field("N32").asString(),
                                            obiektyPom.field("N33").asString());
}

LabelInputs LabelInputsOf(db::Dataset& projektyPom, std::span<const std::int32_t> optionFlags) {
  LabelInputs in;
  in.projectOdc = static_cast<std::int32_t>(projektyPom.field("N7").asInteger());
  in.projectKt = projektyPom.field("N13").asFloat();
  in.optionFlags = optionFlags;
  return in;
}

void PrepareDescriptionLabels(DescriptionVocabulary& vocabulary, db::Dataset& cfgTxtPom, db::Dataset& projektyPom,
                              std::span<const std::int32_t> optionFlags) {
  CursorDescriptionRows rows(cfgTxtPom);
  vocabulary.InitDescriptionLabels(rows, LabelInputsOf(projektyPom, optionFlags));
}

}  // namespace computation
