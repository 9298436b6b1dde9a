/*
 * Works out how a cell of the route grids looks: its text, colours, hatch and text placement.
 * PaintRouteCell tries its cases in a fixed order and the first that fits wins: not applicable,
 * record at chainage 0, empty field with an automatic value, then a plain cell. The rules see a
 * record only through RouteRecord, whose text, number and integer readings all rest on value(), so
 * a dataset row and a hand-made set of values are painted alike. Nothing here writes to the
 * dataset.
 */
#include "forms/route_cells.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "database/number_text.h"
#include "platform/db/dataset.h"
#include "platform/text/word_sets.h"

namespace forms {
namespace {

namespace rf = route_field;

std::string fixed(double v, int decimals) { return database::FloatToFixed12(v, database::Decimals(decimals)); }

// The number of a field with the decimals, or "" for an empty field.
std::string fixedOf(const RouteRecord& r, std::string_view field, int decimals) {
  return r.empty(field) ? std::string() : fixed(r.number(field), decimals);
}

// "SK3" -> 3; 0 for any other field.
int skNumber(std::string_view field) {
  // At least one digit must follow the prefix, and a single other character, as in "SK1a", makes
  // the whole name count as no SK field.
  if (field.size() < 3 || field.substr(0, 2) != "SK") return 0;
  int n = 0;
  for (char c : field.substr(2)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}
bool isSkDimension(std::string_view field) {
  const int n = skNumber(field);
  // SK1 to SK10 are the columns the user fills in; automaticText finds their computed counterparts
  // ten numbers higher, so those must not pass here.
  return n >= 1 && n <= 10;
}

// "N12" -> 12; -1 for a named field.
int fieldNumber(std::string_view field) {
  // Returns -1 and not 0, so SK columns and the "__" side columns match none of the route_field
  // numbers and drop to the default branches.
  if (field.size() < 2 || field[0] != 'N') return -1;
  int n = 0;
  for (char c : field.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool isConnectionField(int n) {
  // Three pairs, one for each description variant that ConnectionField can choose.
  return n == rf::OpisW1 || n == rf::OpisW2 || n == rf::OpisW1Auto || n == rf::OpisW2Auto ||
         n == rf::OOpisW1Auto || n == rf::OOpisW2Auto;
}

// Value as stored: texts as they are, integers in decimal, other numbers
// with as many digits as they need.
std::string storedText(const db::Value& v) {
  if (v.isEmpty()) return {};
  if (v.isText()) return v.asTextRaw();
  if (v.isInteger()) return std::to_string(v.asIntegerRaw());
  // Six decimals are written and the idle zeros cut: 1.500000 becomes 1.5, and 2.000000 first
  // loses its zeros and then the bare separator.
  std::string t = fixed(v.asNumberRaw(), 6);
  const std::size_t sep = t.find_first_of(".,");
  // Either separator may appear. Zeros are cut only when there is one, or 100 would shrink to 1;
  // the separator also stops the loop.
  if (sep != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.size() == sep + 1) t.pop_back();
  }
  return t;
}

// Node kinds the plan draws at their size: their label offset grows with
// the node.
bool drawnToSize(const std::string& type) {
  return text::OneOf(type, {"BS", "WAVIN", "STUDNIA", "KOMORA", "OSADNIK", "ZBIORNIK", "WPUST"});
}

// A count of rings: whole, halves, or two decimals.
std::string countText(double v) {
  // Multiplying by two makes halves whole: 3 shows no decimals, 2.5 shows one because 5 is whole,
  // and 2.25 shows two because 4.5 is not.
  if (v == std::floor(v)) return fixed(v, 0);
  if (2 * v == std::floor(2 * v)) return fixed(v, 1);
  return fixed(v, 2);
}

// The text shown for a field left empty. N fields are chosen by number; SK fields arrive with n =
// -1, pass the switch and are handled below it. Fields without an automatic value give an empty
// text.
std::string automaticText(const RouteRecord& r, int n, std::string_view field, const RouteCellSettings& s) {
  switch (n) {
    case rf::ORTi: return fixedOf(r, RouteFieldName(rf::RTi), 2);
    case rf::ORTp: return fixedOf(r, RouteFieldName(rf::RTp), 2);
    case rf::OPZ: return storedText(r.value(RouteFieldName(rf::OODC)));
    case rf::Typ: return s.projectTyp;
    case rf::Ozn1: return r.text(NodeDescriptionField(s.projectWersja));
    case rf::RC1: return fixedOf(r, RouteFieldName(rf::RC1Auto), 2);
    case rf::RC2: return fixedOf(r, RouteFieldName(rf::RC2Auto), 2);
    case rf::Dn:
      // An Index text takes precedence over the computed width, which is shown times 1000: 0.315
      // reads 315.
      if (!r.empty(rf::Index)) return r.text(rf::Index);
      return r.empty(rf::DnAuto) ? std::string() : fixed(r.number(rf::DnAuto) * 1000, 0);
    case rf::Mat: return "0";
    case rf::OAz: {
      if (!r.isNode()) return fixed(0.3 * s.planTextHeight8, 1);
      const double h = s.planTextHeight15;
      // The scale factor is tested because it divides. With DnAuto 1.2, factor 0.5 and text height
      // 2 the offset is (1.44 + 6) / 10, shown with two decimals as 0.74. At width 0 the formula
      // comes down to the 0.3 of the text height used for other nodes.
      if (drawnToSize(r.text(rf::TypAuto)) && s.planDetailLevel > 1 && s.planScaleFactor != 0)
        return fixed((0.6 * r.number(rf::DnAuto) / s.planScaleFactor + 3 * h) / 10, 2);
      return fixed(0.3 * h, 1);
    }
    default: break;
  }
  const int sk = skNumber(field);
  // While Stat is empty no size is offered, even if the computed field holds one.
  if (sk >= 1 && sk <= 10 && !r.empty(rf::Stat)) {
    // The computed value of SK3 is in SK13, that of SK10 in SK20.
    const std::string computed = "SK" + std::to_string(sk + 10);
    if (r.empty(computed)) return {};
    // SK5 and SK7 hold counts, so they drop needless decimals; the other sizes keep two.
    if (sk == 5 || sk == 7) return countText(r.number(computed));
    return fixed(r.number(computed), 2);
  }
  return {};
}

// T of the painter: the entered value, or the automatic one while automatic
// values are shown.
std::string cellText(const RouteRecord& r, int n, std::string_view field, const RouteCellSettings& s) {
  if (r.empty(field)) return s.showAutoValues ? automaticText(r, n, field, s) : std::string();
  switch (n) {
    case rf::Mb:
    case rf::Odl: return fixed(r.number(field), s.decimals);
    case rf::Kt:
    case rf::Az: return fixed(r.number(field), 1);
    case rf::X:
    case rf::Y: return fixed(r.number(field), 3);
    // Once ORTi or ORTp holds an entry, the number shown is still read from RTi or RTp; the entry
    // itself only keeps the cell from counting as automatic.
    case rf::ORTi: return fixedOf(r, RouteFieldName(rf::RTi), 2);
    case rf::ORTp: return fixedOf(r, RouteFieldName(rf::RTp), 2);
    case rf::OAz: return fixed(r.number(field), 1);
    default: return storedText(r.value(field));
  }
}

// Tells whether a column has no meaning for this record. The rules are independent and one hit is
// enough. They go by the computed type and kind, so a type left to its automatic value is judged
// as well.
bool notApplicable(const RouteRecord& r, int n, std::string_view field) {
  const std::string type = r.text(rf::TypAuto);
  const std::string kind = r.text(rf::RodzAuto);
  const bool sk = isSkDimension(field);
  const int skn = skNumber(field);
  const bool levelsAndSizes = n == rf::RC1 || n == rf::RC2 || n == rf::Mat || sk;
  const bool bottomAndSizes = n == rf::RC2 || n == rf::Mat || sk;
  // A pump is the exception among "ARMATURA": it loses RC1 along with the sizes, while the other
  // fittings of that type lose RC2, Mat and the sizes but keep RC1.
  const bool pump = type == "ARMATURA" && kind == "POMPA";
  if (levelsAndSizes &&
      (text::OneOf(type, {"", "-", "ZLACZKA", "LIFT", "LUK", "TROJNIK", "ZASLEPKA", "OBEJMA", "REDUKCJA"}) || pump))
    return true;
  // "RYNNA" keeps these columns only for the kind "PRZY BUD.", whereas "SKRZYNKA" loses them only
  // for the kind "ULICZNA".
  if (bottomAndSizes && ((type == "ARMATURA" && !pump) || type == "HYDRANT" ||
                         (type == "RYNNA" && kind != "PRZY BUD.") || (type == "SKRZYNKA" && kind == "ULICZNA")))
    return true;
  // Sizes apply only to records whose Stat is "Typowy" or "Pref."; this comes on top of the type
  // rules.
  if (sk && !text::OneOf(r.text(rf::Stat), {"Typowy", "Pref."})) return true;
  if (type == "BS") {
    // The first letter of the kind is its class. An empty kind has no first character to read, and
    // the zero put in its place matches no class.
    const char cls = kind.empty() ? '\0' : kind[0];
    if ((cls == 'A' || cls == 'B' || cls == 'C') && (skn == 3 || skn == 4 || skn == 5 || skn == 8)) return true;
    if ((cls == 'D' || cls == 'E') && (skn == 3 || skn == 8)) return true;
  }
  // Of the ten sizes this leaves SK2, SK3 and SK4.
  if (type == "WAVIN" && (n == rf::Mat || skn == 1 || (skn >= 5 && skn <= 10))) return true;
  // SK14 is the computed value of SK4; while it is 0 or missing, SK5 is closed. A missing field
  // reads as 0 here.
  if (skn == 5 && r.number("SK14") == 0) return true;
  // A terrain point keeps only the columns outside this list, among them Mb, X, Y, ORTi, ORTp, OPZ
  // and OAz.
  if (!r.isNode() && (n == rf::Kt || n == rf::Az || n == rf::RC1 || n == rf::RC2 || n == rf::Typ || n == rf::Dn ||
                      n == rf::Mat || n == rf::Ozn1 || isConnectionField(n) || sk))
    return true;
  return false;
}

TextPlacement firstPointPlacement(int n) {
  if (n == rf::Pkt) return TextPlacement::Centred;
  if (n == rf::Typ || n == rf::Rodz) return TextPlacement::Left2;
  if (n == rf::Ozn1 || n == rf::Opis1 || n == rf::Opis2 || n == rf::OOpis1 || n == rf::OOpis2)
    return TextPlacement::Left5;
  // Columns not named above are aligned right, which suits the numbers.
  return TextPlacement::Right5;
}

bool isFittingNode(const RouteRecord& r) {
  return r.isNode() && text::OneOf(r.text(rf::TypAuto), {"ZLACZKA", "LIFT", "TROJNIK", "OBEJMA"});
}

// The look of a record at chainage 0. No result means that the cell goes on to the ordinary rules
// in PaintRouteCell.
std::optional<CellLook> firstPointLook(const RouteRecord& r, int n, std::string_view field, const CellDrawState& st,
                                       const RouteCellSettings& s, const std::string& text) {
  // The emptiness test is needed because an empty Mb also reads as 0 and would pass for a first
  // point.
  if (r.empty(rf::Mb) || r.number(rf::Mb) != 0) return std::nullopt;
  const bool branch = r.integer(rf::Profil) > 0;
  bool applies = branch;
  // For a branch (Profil above 0) the look covers every column on any page. Otherwise it applies
  // only on the Course page, and there not to Mb, ORTi, ORTp, Az or the four columns from RC1.
  if (s.page == RouteTab::Course && !branch)
    applies = !(n == rf::Mb || n == rf::ORTi || n == rf::ORTp || n == rf::Az || (n >= rf::RC1 && n <= rf::RC1 + 3));
  if (!applies) return std::nullopt;

  const bool fittingWidth = n == rf::Dn && isFittingNode(r);
  CellLook look;
  look.text = text;
  look.placement = firstPointPlacement(n);
  if (st.focused) {
    look.background = FocusColor(st.formActive);
    look.font = CellColor::White;
  } else {
    // On a branch everything is yellow but the width of a fitting; on the main route only Odl, Kt
    // and OPZ are.
    const bool yellow = (branch && !fittingWidth) || n == rf::Odl || n == rf::Kt || n == rf::OPZ;
    look.background = yellow ? CellColor::Yellow : CellColor::White;
    look.font = CellColor::Black;
  }
  // A fitting's empty width is hatched, olive when bit 0x4 of ONr is set. The text gets a box of
  // its own in the hatch or focus colour, and the font is chosen to be readable on that box.
  if (fittingWidth && r.empty(field)) {
    look.hatched = true;
    look.hatch = (r.integer(rf::ONr) & 0x4) ? CellColor::Olive : CellColor::Silver;
    look.textBox = st.focused ? FocusColor(st.formActive) : look.hatch;
    look.font = TextColorOn(look.textBox);
  }
  return look;
}

// This list has to match the cases of automaticText: a field named only here would be painted as
// automatic with no text to show.
bool hasAutomaticValue(int n, std::string_view field) {
  return n == rf::RC1 || n == rf::RC2 || n == rf::Typ || n == rf::Dn || n == rf::Mat || n == rf::Ozn1 ||
         n == rf::OPZ || n == rf::OAz || n == rf::ORTi || n == rf::ORTp || isSkDimension(field);
}

}  // namespace

std::string RouteFieldName(int number) { return "N" + std::to_string(number); }

bool RouteRecord::empty(std::string_view fieldName) const {
  const db::Value v = value(fieldName);
  // A stored empty string counts as empty, just like a null.
  return v.isEmpty() || (v.isText() && v.asTextRaw().empty());
}

std::string RouteRecord::text(std::string_view fieldName) const { return storedText(value(fieldName)); }

double RouteRecord::number(std::string_view fieldName) const {
  const db::Value v = value(fieldName);
  if (v.isNumber()) return v.asNumberRaw();
  if (v.isInteger()) return static_cast<double>(v.asIntegerRaw());
  // Texts are parsed here, unlike in integer(), which gives 0 for them.
  if (v.isText()) return database::ParseFloatText(v.asTextRaw());
  return 0;
}

std::int64_t RouteRecord::integer(std::string_view fieldName) const {
  const db::Value v = value(fieldName);
  if (v.isInteger()) return v.asIntegerRaw();
  // A floating value is rounded, so flag fields stored as numbers can still be tested bit by bit.
  if (v.isNumber()) return database::Round(v.asNumberRaw());
  return 0;
}

bool RouteRecord::isNode() const {
  const std::string id = text(rf::ID);
  // Any other ID, the empty one included, makes the record a terrain point for the painters.
  return id == "PZ" || id == "PW";
}

db::Value DatasetRouteRecord::value(std::string_view fieldName) const {
  db::Field* f = ds_.findField(fieldName);
  // A field the dataset does not have reads as an empty value rather than failing, so text gives
  // "" and number gives 0.
  return f ? f->value() : db::Value();
}

ValueRouteRecord& ValueRouteRecord::set(std::string_view fieldName, db::Value v) {
  // A second call for the same name replaces the value; returning the record lets calls be
  // chained.
  values_[std::string(fieldName)] = std::move(v);
  return *this;
}

db::Value ValueRouteRecord::value(std::string_view fieldName) const {
  // Looking up by string_view requires a map with a transparent comparator; a plain string key
  // comparison would not compile.
  auto it = values_.find(fieldName);
  return it == values_.end() ? db::Value() : it->second;
}

// The second bit matters only when the first is set: 0 and 2 give variant 0, 1 gives 1, 3 gives 2.
// NodeDescriptionField and ConnectionField use the result as an index into three entries, so it
// must stay within 0 to 2.
int DescriptionVariant(std::int64_t wersja) {
  if (!(wersja & 0x1)) return 0;
  return (wersja & 0x2) ? 2 : 1;
}

int NodeDescriptionField(std::int64_t wersja) {
  static constexpr int fields[] = {rf::Text1Auto, rf::Ozn1Auto, rf::Opis1Auto};
  return fields[DescriptionVariant(wersja)];
}

int ConnectionField(std::int64_t wersja, int which) {
  static constexpr int first[] = {rf::OpisW1, rf::OpisW1Auto, rf::OOpisW1Auto};
  // The second connection's field is taken as the number right after the first one's, so each pair
  // has to stay adjacent. Any value of which other than 2 means the first.
  return first[DescriptionVariant(wersja)] + (which == 2 ? 1 : 0);
}

// The colour tells where an automatic value comes from, as recorded in the bits of ONr; Silver is
// the answer when no bit applies.
CellColor RouteAutoValueColor(const RouteRecord& r, std::string_view field, std::int64_t wersja) {
  const std::int64_t onr = r.integer(rf::ONr);
  switch (fieldNumber(field)) {
    case rf::RC1: return (onr & 0x1) ? CellColor::Olive : CellColor::Silver;
    case rf::RC2: return (onr & 0x2) ? CellColor::Olive : CellColor::Silver;
    case rf::Dn:
      if (onr & 0x4) return CellColor::Olive;
      // Above 255 means that at least one of the size bits, which start at 0x100, is set. Bit 0x4
      // is tested first, so 0x104 gives Olive and 0x100 Maroon.
      return onr > 255 ? CellColor::Maroon : CellColor::Silver;
    case rf::Ozn1:
      // Teal needs both the bit and the alternative descriptions of the project; without the
      // latter the 0x8 test decides.
      if ((onr & 0x10) && (wersja & 0x1)) return CellColor::Teal;
      return (onr & 0x8) ? CellColor::Olive : CellColor::Silver;
    default: break;
  }
  static constexpr struct {
    int sk;
    // The bits are consecutive but SK5 and SK7 have none, so the bit cannot be computed from the
    // number. Those two fall through to Silver.
    std::int64_t bit;
  } dimensionBits[] = {{1, 0x100}, {2, 0x200}, {3, 0x400}, {4, 0x800}, {6, 0x1000}, {8, 0x2000}, {9, 0x4000}, {10, 0x8000}};
  const int sk = skNumber(field);
  for (const auto& d : dimensionBits)
    if (d.sk == sk) return (onr & d.bit) ? CellColor::Maroon : CellColor::Silver;
  return CellColor::Silver;
}

CellLook PaintRouteCell(const RouteRecord& r, std::string_view field, const CellDrawState& st,
                        const RouteCellSettings& s) {
  const int n = fieldNumber(field);
  const std::string text = cellText(r, n, field, s);
  // Must come before the other cases, otherwise a column without meaning would get first-point or
  // automatic colours.
  if (notApplicable(r, n, field)) return NotApplicableLook();
  if (std::optional<CellLook> first = firstPointLook(r, n, field, st, s, text)) return *first;

  const bool terrain = !r.isNode();
  // A new point of kind 2 counts as placed even while its Mb is still empty.
  const bool placed = !r.empty(rf::Mb) || s.newPointKind == 2;
  const CellColor focus = FocusColor(st.formActive);
  if (hasAutomaticValue(n, field) && r.empty(field)) {
    const TextPlacement placement = (n == rf::Typ || n == rf::Ozn1) ? TextPlacement::Left2 : TextPlacement::Right5;
    CellLook look = AutomaticValueLook(RouteAutoValueColor(r, field, s.projectWersja), st.focused, st.formActive,
                                       s.showAutoValues, text, placement);
    // The node colours set just above are replaced for a terrain point: lime or yellow once it is
    // placed, white before that.
    if (terrain) {
      // A terrain point's cell keeps its own colour under a black hatch.
      if (n == rf::ORTi || n == rf::ORTp || n == rf::OAz) look.background = placed ? CellColor::Lime : CellColor::White;
      else if (n == rf::OPZ) look.background = placed ? CellColor::Yellow : CellColor::White;
      else look.background = CellColor::Yellow;
      look.hatch = CellColor::Black;
    }
    return look;
  }
  // A filled cell of a node needs no special look and is left to the grid's own drawing.
  if (!terrain) return GridDrawingLook();

  CellLook look;
  look.text = text;
  if (st.focused) {
    look.background = focus;
    look.font = CellColor::White;
  } else {
    // Kt, Az, X and Y are yellow whether or not the point is placed; the other columns turn from
    // white to lime with placing.
    if (n == rf::Kt || n == rf::Az || n == rf::X || n == rf::Y) look.background = CellColor::Yellow;
    else look.background = placed ? CellColor::Lime : CellColor::White;
    look.font = CellColor::Black;
  }
  look.placement = (n == rf::Ozn1 || n == rf::Ozn2) ? TextPlacement::Left2 : TextPlacement::Right2;
  return look;
}

CellLook PaintRouteSideCell(const RouteRecord& r, std::string_view field, const CellDrawState& st,
                            const RouteCellSettings& s) {
  CellLook look;
  look.background = CellColor::Silver;
  // The label columns stay black and in normal weight in the selected row, where the values turn
  // navy and bold; outside it both are gray.
  const bool label = field == "__LB1" || field == "__LB2" || field == "__LB6";
  if (st.selectedRow) {
    look.font = label ? CellColor::Black : CellColor::Navy;
    look.bold = !label;
  } else {
    look.font = CellColor::Gray;
  }
  const int n = fieldNumber(field);
  // The names with "__" are not table fields. "__Zgo" shows RTp less RN4, so 102.50 and 100.25
  // give 2.25; it is blank only when both are empty, and a single missing one counts as 0.
  if (field == "__LB1") look.text = "RTp =";
  else if (field == "__LB2") look.text = " Gł.=";
  else if (field == "__LB6") look.text = s.projectKt != 0 ? "Rz.o. =" : "Rz.d. =";
  else if (field == "__Zgo") look.text = r.empty(rf::RTp) && r.empty(rf::RN4) ? std::string()
                                                                              : fixed(r.number(rf::RTp) - r.number(rf::RN4), 2);
  else if (n == rf::Mb || n == rf::RTp || n == rf::RN4 || n == rf::RC4Auto || field == "SK27")
    look.text = fixedOf(r, field, 2);
  else if (n == rf::Typ) {
    // The ID is tested first, since isNode is also false without one and an empty record would be
    // labelled "terenu".
    if (r.empty(rf::ID)) look.text.clear();
    else if (!r.isNode()) look.text = "terenu";
    else look.text = r.empty(rf::Typ) ? s.projectTyp : r.text(rf::Typ);
  } else {
    look.text = r.text(field);
  }
  if (n == rf::Pkt) look.placement = TextPlacement::CentredPlusOne;
  else if (n == rf::Mb || field == "__LB1" || n == rf::RTp || n == rf::RN4) look.placement = TextPlacement::Right1;
  else look.placement = TextPlacement::Left2;
  return look;
}

// Repeats the ONr tests that RouteAutoValueColor makes for Ozn1 and Dn, so a change to the bits
// there belongs here too. With no bit set the members keep their defaults.
RouteAutoMarks MarkRouteAutoValues(const RouteRecord& r, std::int64_t wersja) {
  RouteAutoMarks m;
  const std::int64_t onr = r.integer(rf::ONr);
  // Teal is tested first, so it wins when both description bits are set.
  if ((onr & 0x10) && (wersja & 0x1)) {
    m.descriptionBackground = CellColor::Teal;
    m.descriptionText = CellColor::Yellow;
  } else if (onr & 0x8) {
    m.descriptionBackground = CellColor::Olive;
    m.descriptionText = CellColor::Yellow;
  }
  if (onr & 0x4) {
    m.widthBackground = CellColor::Olive;
    m.widthText = CellColor::Yellow;
  }
  m.system = r.text(rf::Stat);
  return m;
}

}  // namespace forms
