/*
 * Works out the text and look of cells in the network structure form, and the values that its
 * automatic fill writes into empty fields. The outlet and parameter painters leave a filled field
 * to the grid and pass an automatic text for an empty one to AutomaticValueLook. The text shown
 * and the value written come from two separate switches and differ for some fields, so a changed
 * rule may have to be made in both. Nothing is kept between calls; the record, labels and settings
 * passed in decide the result.
 */
#include "forms/network_cells.h"

#include <algorithm>

#include "database/number_text.h"

namespace forms {
namespace {

namespace pf = profile_field;

int dotCount(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '.')); }

std::string fixed(double value, int decimals) { return database::FloatToFixed8(value, database::Decimals(decimals)); }

// A slope limit of the project: its own text while it reads as a number
// other than 0, else the rule of the network's flow.
std::string slopeLimit(const std::string& projectText, bool gravity, const char* gravityRule) {
  // The number is only a test: the project's text is returned as typed, not reformatted.
  if (database::ParseFloatText(projectText) != 0) return projectText;
  return gravity ? gravityRule : network_text::NoLimit;
}

TextPlacement parameterPlacement(int field) {
  switch (field) {
    case pf::RC1:
    case pf::RC2: return TextPlacement::Right2;
    case pf::Typ:
    case pf::Rodz: return TextPlacement::Centred;
    default: return TextPlacement::Right5;
  }
}

}  // namespace

int NetworkPageNumber(NetworkPage page) {
  switch (page) {
    case NetworkPage::Structure: return 5;
    case NetworkPage::Outlets: return 6;
    case NetworkPage::Parameters: return 7;
  }
  return 0;
}

NetworkWord NetworkWordOf(int networkKind) {
  // Any kind other than 1, 0 included, takes the second pair of words.
  if (networkKind == 1) return {"kolektor", "kol."};
  return {"magistrala", "mag."};
}

std::optional<std::string> StructureLabelText(int field, const StructureLabels& l, NetworkWord word) {
  // The dots tell how deep the profile joins. With `structural` "3" it is a branch ("odgał.")
  // joining collector 3; with "3.1" it is a connection ("przył.") whose location reads "włączenie
  // do odgał. nr 3.1".
  const int dots = dotCount(l.structural);
  switch (field) {
    case pf::Kolektor:
      // The zero tests come before the dots are looked at: no collector number means no label, and
      // a `profil` of 0 means the collector itself, which joins nothing.
      if (l.kolektor == 0) return std::string();
      if (l.profil == 0) return std::string(word.word) + " " + l.label;
      return (dots > 0 ? "przył. " : "odgał. ") + l.label;
    case pf::Profil: return l.label;
    case pf::PZ:
      if (l.kolektor == 0) return std::string();
      if (l.profil == 0) return "sieć nr " + std::to_string(l.kolektor);
      if (dots == 0) return "włączenie do " + std::string(word.shortForm) + " nr " + l.structural;
      if (dots == 1) return "włączenie do odgał. nr " + l.structural;
      return "włączenie do przył. nr " + l.structural;
    case pf::ID: return l.id;
    case pf::Pkt: return l.pkt;
    case pf::Ozn2:
      if (dots == 0) return l.profil != 0 ? "profil " + l.structural + " " + l.ozn2 : std::string();
      if (dots == 1) return "odgał. " + l.structural + " " + l.ozn2;
      return "przył. " + l.structural + " " + l.ozn2;
    default: return std::nullopt;
  }
}

CellLook PaintNetworkLabelCell(int field, const StructureLabels& labels, NetworkWord word,
                               const NetworkCellState& state) {
  const std::optional<std::string> text = StructureLabelText(field, labels, word);
  // An absent label and an empty one end alike here, though StructureLabelText keeps them apart
  // for other callers.
  if (!text || text->empty()) return GridDrawingLook();
  CellLook look;
  look.background = CellColor::Silver;
  look.textBox = CellColor::Silver;
  look.font = state.selectedRow ? CellColor::Navy : CellColor::Gray;
  look.bold = state.selectedRow;
  look.text = *text;
  look.placement = field == pf::Ozn2 ? TextPlacement::Left5 : TextPlacement::Centred;
  return look;
}

std::string AutomaticOutletDescription(const ProfileRecord& profile, std::int64_t projectWersja) {
  switch (DescriptionVariant(projectWersja)) {
    case 1: return profile.text(pf::Opis1Auto);
    case 2: return profile.text(pf::Opis2Auto);
    // A variant other than 1 or 2 falls back to the plain description.
    default: return profile.text(pf::OpisAuto);
  }
}

CellLook PaintOutletCell(const ProfileRecord& profile, int field, const NetworkCellState& state,
                         const NetworkCellSettings& settings) {
  if ((field != pf::Ozn1 && field != pf::Opis2) || !profile.empty(field)) return GridDrawingLook();
  std::string text;
  if (field == pf::Ozn1) {
    text = AutomaticOutletDescription(profile, settings.projectWersja);
  } else if (!profile.empty(pf::Pkt)) {
    // Given only when N11 is filled. Otherwise the text stays empty, but the cell still gets the
    // automatic look.
    text = network_text::Automatic;
  }
  return AutomaticValueLook(CellColor::Silver, state.focused, state.formActive, settings.showAutoValues,
                            std::move(text), TextPlacement::Left5);
}

std::vector<std::string> StartEndPickList() { return {network_text::Auto, network_text::Start, network_text::End}; }

std::string DefaultComputationStart(const NetworkCellSettings& settings) {
  return settings.computeFromEnd ? network_text::End : network_text::Start;
}

std::optional<std::string> AutomaticParameterText(const ProfileRecord& profile, int field,
                                                  const NetworkCellSettings& s) {
  // The test is on a fraction-capable number, so 0.5 counts as gravity just as 0 does.
  const bool gravity = s.projectODC < 1;
  switch (field) {
    case pf::Mb: return network_text::FromRoute;
    case pf::Odl: return network_text::DefaultSpacing;
    // With N18 empty the result is an empty text, not nullopt, so the cell is still painted as an
    // automatic one.
    case pf::RTi: return profile.empty(pf::RTp) ? std::string() : fixed(profile.number(pf::RTp), 2);
    case pf::RN3: return fixed(s.projectX, 0);
    case pf::RN4: return fixed(s.projectRN4, 0);
    case pf::RC1: return slopeLimit(s.projectRC1, gravity, network_text::GravityMinSlope);
    case pf::RC2: return slopeLimit(s.projectRC2, gravity, network_text::GravityMaxSlope);
    case pf::RC3: return fixed(database::ParseFloatText(s.projectRC3), 2);
    case pf::RC4: return fixed(database::ParseFloatText(s.projectRC4), 2);
    case pf::Typ: return DefaultComputationStart(s);
    case pf::Rodz: return network_text::Start;
    case pf::Dw:
      // At detail level 2 an N44 of 12.34 shows as "12.3"; at level 1 or below the cell names the
      // drawing file instead.
      if (s.planDetailLevel > 1) return fixed(profile.number(pf::D2), 1);
      return network_text::DrawingFile;
    default: return std::nullopt;
  }
}

CellLook PaintProfileParamCell(const ProfileRecord& profile, int field, const NetworkCellState& state,
                               const NetworkCellSettings& settings) {
  if (!profile.empty(field)) return GridDrawingLook();
  std::optional<std::string> text = AutomaticParameterText(profile, field, settings);
  // nullopt marks a field without an automatic value, which the grid draws itself; an empty string
  // passes on to the automatic look.
  if (!text) return GridDrawingLook();
  return AutomaticValueLook(CellColor::Silver, state.focused, state.formActive, settings.showAutoValues,
                            std::move(*text), parameterPlacement(field));
}

std::optional<std::string> ProfileAutoDefault(const ProfileRecord& profile, int field,
                                              const NetworkCellSettings& s) {
  switch (field) {
    // Written as a whole number although the empty cell shows two decimals: an N18 of 123.97 is
    // shown as "123.97" and written as "123".
    case pf::RTi: return std::to_string(database::Trunc(profile.number(pf::RTp)));
    case pf::RN4: return std::to_string(database::Trunc(s.projectRN4));
    case pf::RN3: return std::string("1");
    // The project's text goes in as it stands. The rules slopeLimit may show in its place, such as
    // "1/D[mm]", are for display and are not written.
    case pf::RC1: return s.projectRC1;
    case pf::RC2: return s.projectRC2;
    case pf::RC3: return s.projectRC3;
    case pf::RC4: return s.projectRC4;
    case pf::Typ: return DefaultComputationStart(s);
    case pf::Rodz: return std::string(network_text::Start);
    case pf::Dw: return fixed(profile.number(pf::D2), 1);
    case pf::Ozn1: {
      std::string outlet = AutomaticOutletDescription(profile, s.projectWersja);
      // Keeps the part before the first comma, so "S1, 100.50" gives "S1". Without a comma find
      // returns npos and substr keeps the whole text.
      return outlet.substr(0, outlet.find(','));
    }
    default: return std::nullopt;
  }
}

}  // namespace forms
