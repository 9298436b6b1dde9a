/*
 * Copies configured description rows from a database cursor into plain structures and passes them
 * to the vocabulary, which itself knows no cursor. The free functions read the keys and label
 * inputs from the current rows of the work cursors, so those must already stand on the right
 * record.
 */
#include "computation/description_rows_cursor.h"

namespace computation {

namespace {

// The fields of a configured row, looked up once: each node's refresh reads
// the rows of several kinds.
db::FieldKey kN1("N1"), kN2("N2"), kN9("N9"), kN27("N27"), kN28("N28"), kN29("N29"), kN30("N30"), kN32("N32"),
    kN33("N33"), kN34("N34"), kN35("N35"), kN36("N36"), kN39("N39");

}  // namespace

// Moves the caller's cursor: afterwards it stands at the end of the filtered rows. The returned
// rows are copies and stay valid when the filter changes.
std::vector<ConfiguredDescription> CursorDescriptionRows::filtered(int kind, std::optional<int> letterIndex) {
  cursor_.setFilter(DescriptionFilterText(kind, letterIndex));
  cursor_.setFiltered(true);
  std::vector<ConfiguredDescription> rows;
  for (cursor_.first(); !cursor_.eof(); cursor_.next()) {
    ConfiguredDescription r;
    r.kind = static_cast<std::int32_t>(kN1.in(cursor_).asInteger());
    r.letterIndex = static_cast<std::int32_t>(kN2.in(cursor_).asInteger());
    r.id = kN9.in(cursor_).asString();
    r.rc1 = kN27.in(cursor_).asString();
    r.rc2 = kN28.in(cursor_).asString();
    r.rc3 = kN29.in(cursor_).asString();
    r.rc4 = kN30.in(cursor_).asString();
    r.typ = kN32.in(cursor_).asString();
    r.rodz = kN33.in(cursor_).asString();
    r.dn = kN34.in(cursor_).asString();
    r.dw = kN35.in(cursor_).asString();
    r.mat = kN36.in(cursor_).asString();
    r.opis1 = kN39.in(cursor_).asString();
    rows.push_back(std::move(r));
  }
  return rows;
}

// Returns false when no row matches, and the vocabulary's utility texts are then empty.
bool ApplyUtilityDescription(DescriptionVocabulary& vocabulary, ConfiguredDescriptionSource& rows,
                             db::Dataset& obiektyPom) {
  return vocabulary.ApplyUtilityDescription(rows, obiektyPom.field("N32").asString(),
                                            obiektyPom.field("N33").asString());
}

LabelInputs LabelInputsOf(db::Dataset& projektyPom, std::span<const std::int32_t> optionFlags) {
  LabelInputs in;
  in.projectOdc = static_cast<std::int32_t>(projektyPom.field("N7").asInteger());
  // Kept as a fraction here; InitDescriptionLabels rounds it before choosing between axis and
  // bottom.
  in.projectKt = projektyPom.field("N13").asFloat();
  in.optionFlags = optionFlags;
  return in;
}

// Must run before the configured lookups as well, because it also counts the rows of each kind,
// and a lookup in a kind counted as empty returns nothing.
void PrepareDescriptionLabels(DescriptionVocabulary& vocabulary, db::Dataset& cfgTxtPom, db::Dataset& projektyPom,
                              std::span<const std::int32_t> optionFlags) {
  CursorDescriptionRows rows(cfgTxtPom);
  vocabulary.InitDescriptionLabels(rows, LabelInputsOf(projektyPom, optionFlags));
}

}  // namespace computation
