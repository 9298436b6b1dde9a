/*
 * Converts between the control structs of the settings windows and the stored option words, values
 * and frame distances. Four tables pair a control's name and struct field with its bit; the
 * templates pack and unpack walk them, one building a single row's word and the other filling a
 * whole struct. Additional table data, combo boxes and edits have no table entry and are converted
 * by hand beside those walks. A Pack function returns a complete word, so where two windows share
 * a row the parts must be merged before storing. Items outside a control's range become -1 on
 * loading and yield no value on storing.
 */
#include "settings/option_controls.h"

#include <array>
#include <cmath>

#include "database/number_text.h"

namespace settings {

namespace {

namespace o = database::option;
using DO = DrawingOptionsControls;
using TC = TableContentControls;
using PS = ProjectSwitchControls;
using GO = GeologyOptionControls;

// Of the two field pointers exactly one is set; the null one tells bitOn and setFromWord which
// kind of control they have.
template <class C>
constexpr BitControl<C> check(const char* name, OptionBit bit, bool C::*field) {
  return BitControl<C>{name, bit, field, nullptr, false};
}
template <class C>
constexpr BitControl<C> radio(const char* name, OptionBit bit, int C::*field) {
  return BitControl<C>{name, bit, nullptr, field, false};
}
template <class C>
constexpr BitControl<C> inverted(const char* name, OptionBit bit, bool C::*field) {
  return BitControl<C>{name, bit, field, nullptr, true};
}

// The order of entries does not matter, because pack selects by the bit's own row: CB1216 stands
// among the CB13 names for that reason. The names are also the keys by which DrawingOptionChanged
// finds a row, so a misspelt one makes its control do nothing. CB2301 is the one inverted entry.
const std::array kDrawingOptions{
    check<DO>("CB1201", o::CB1201, &DO::CB1201),    check<DO>("CB1202", o::CB1202, &DO::CB1202),
    radio<DO>("RG1203", o::RG1203, &DO::RG1203),    check<DO>("CB1204", o::CB1204, &DO::CB1204),
    radio<DO>("RG1205", o::RG1205, &DO::RG1205),    check<DO>("CB1206", o::CB1206, &DO::CB1206),
    radio<DO>("RG1207", o::RG1207, &DO::RG1207),    check<DO>("CB1208", o::CB1208, &DO::CB1208),
    radio<DO>("RG1209", o::RG1209, &DO::RG1209),    check<DO>("CB1210", o::CB1210, &DO::CB1210),
    radio<DO>("RG1211", o::RG1211, &DO::RG1211),    check<DO>("CB1212", o::CB1212, &DO::CB1212),
    radio<DO>("RG1213", o::RG1213, &DO::RG1213),    check<DO>("CB1214", o::CB1214, &DO::CB1214),
    check<DO>("CB1215", o::CB1215, &DO::CB1215),    radio<DO>("RG1212", o::RG1212, &DO::RG1212),
    check<DO>("CB1301", o::CB1301, &DO::CB1301),    check<DO>("CB1302", o::CB1302, &DO::CB1302),
    check<DO>("CB1303", o::CB1303, &DO::CB1303),    check<DO>("CB1304", o::CB1304, &DO::CB1304),
    check<DO>("CB1305", o::CB1305, &DO::CB1305),    check<DO>("CB1306", o::CB1306, &DO::CB1306),
    check<DO>("CB1307", o::CB1307, &DO::CB1307),    check<DO>("CB1308", o::CB1308, &DO::CB1308),
    check<DO>("CB1309", o::CB1309, &DO::CB1309),    check<DO>("CB1216", o::CB1216, &DO::CB1216),
    check<DO>("CB1701", o::CB1701, &DO::CB1701),    check<DO>("CB1702", o::CB1702, &DO::CB1702),
    check<DO>("CB1905", o::CB1905, &DO::CB1905),    check<DO>("CB2001", o::CB2001, &DO::CB2001),
    check<DO>("CB2002", o::CB2002, &DO::CB2002),    check<DO>("CB2003", o::CB2003, &DO::CB2003),
    check<DO>("CB2004", o::CB2004, &DO::CB2004),    check<DO>("CB2005", o::CB2005, &DO::CB2005),
    check<DO>("CB2006", o::CB2006, &DO::CB2006),    check<DO>("CB2007", o::CB2007, &DO::CB2007),
    radio<DO>("RG2201", o::RG2201, &DO::RG2201),    radio<DO>("RG2202", o::RG2202, &DO::RG2202),
    radio<DO>("RG2203", o::RG2203, &DO::RG2203),    inverted<DO>("CB2301", o::CB2301, &DO::CB2301),
    check<DO>("CB2302", o::CB2302, &DO::CB2302),    check<DO>("CB2303", o::CB2303, &DO::CB2303),
    check<DO>("CB2401", o::CB2401, &DO::CB2401),    check<DO>("CB2402", o::CB2402, &DO::CB2402),
    check<DO>("CB2403", o::CB2403, &DO::CB2403),    check<DO>("CB2404", o::CB2404, &DO::CB2404),
    check<DO>("CB2405", o::CB2405, &DO::CB2405),    check<DO>("CB2406", o::CB2406, &DO::CB2406),
    check<DO>("CB2407", o::CB2407, &DO::CB2407),    check<DO>("CB2408", o::CB2408, &DO::CB2408),
    check<DO>("CB2409", o::CB2409, &DO::CB2409),    check<DO>("CB2410", o::CB2410, &DO::CB2410),
    check<DO>("CB2701", o::CB2701, &DO::CB2701),    check<DO>("CB2702", o::CB2702, &DO::CB2702),
    check<DO>("CB2703", o::CB2703, &DO::CB2703),    check<DO>("CB2704", o::CB2704, &DO::CB2704),
    check<DO>("CB2705", o::CB2705, &DO::CB2705),    check<DO>("CB2706", o::CB2706, &DO::CB2706),
    check<DO>("CB2707", o::CB2707, &DO::CB2707),    check<DO>("CB2801", o::CB2801, &DO::CB2801),
    check<DO>("CB2802", o::CB2802, &DO::CB2802),    check<DO>("CB2803", o::CB2803, &DO::CB2803),
    check<DO>("CB2804", o::CB2804, &DO::CB2804),    check<DO>("CB2805", o::CB2805, &DO::CB2805),
    check<DO>("CB2806", o::CB2806, &DO::CB2806),    check<DO>("CB2807", o::CB2807, &DO::CB2807),
};

// Holds the named boxes alone; the grid of additional data is packed by index in PackTableContent.
const std::array kTableContent{
    check<TC>("CB101", o::CB101, &TC::CB101),
    check<TC>("CB102", o::CB102, &TC::CB102),
    check<TC>("CB103", o::CB103, &TC::CB103),
    check<TC>("CB104", o::CB104, &TC::CB104),
    check<TC>("CB105", o::CB105, &TC::CB105),
    check<TC>("CB106", o::CB106, &TC::CB106),
    check<TC>("CB107", o::CB107, &TC::CB107),
    check<TC>("CB108", o::CB108, &TC::CB108),
    check<TC>("CB109", o::CB109, &TC::CB109),
    check<TC>("CB110", o::CB110, &TC::CB110),
    check<TC>("CBLiniaPP", o::CBLiniaPP, &TC::CBLiniaPP),
    check<TC>("CBZmianaPP", o::CBZmianaPP, &TC::CBZmianaPP),
    check<TC>("CBSpadkiPZ", o::CBSpadkiPZ, &TC::CBSpadkiPZ),
    check<TC>("CBLiniaSP", o::CBLiniaSP, &TC::CBLiniaSP),
    check<TC>("CBNrProfilu", o::CBNrProfilu, &TC::CBNrProfilu),
    check<TC>("CBZRTi", o::CBZRTi, &TC::CBZRTi),
    check<TC>("CB201", o::CB201, &TC::CB201),
    check<TC>("CB202", o::CB202, &TC::CB202),
};

// CB1106 and CB1107 are listed so that unpacking shows them, although PackProjectSwitches removes
// their bits again.
const std::array kProjectSwitches{
    check<PS>("CB1101", o::CB1101, &PS::CB1101),     radio<PS>("CmBoxZg", o::CmBoxZg, &PS::CmBoxZg),
    check<PS>("CB1103", o::CB1103, &PS::CB1103),     radio<PS>("RG1104", o::RG1104, &PS::RG1104),
    check<PS>("CB1106", o::CB1106, &PS::CB1106),     check<PS>("CB1107", o::CB1107, &PS::CB1107),
    radio<PS>("CmBoxTeren", o::CmBoxTeren, &PS::CmBoxTeren), radio<PS>("CmBoxSp", o::CmBoxSp, &PS::CmBoxSp),
    check<PS>("CB1120Sp", o::CB1120Sp, &PS::CB1120Sp), radio<PS>("RG1401", o::RG1401, &PS::RG1401),
};

// Covers two rows, so each geology Pack function picks its part by the row it passes to pack.
const std::array kGeology{
    radio<GO>("RG2", o::RG2, &GO::RG2),          radio<GO>("RG3", o::RG3, &GO::RG3),
    check<GO>("CB1703", o::CB1703, &GO::CB1703), check<GO>("CB1704", o::CB1704, &GO::CB1704),
    check<GO>("CB1705", o::CB1705, &GO::CB1705), check<GO>("CB1706", o::CB1706, &GO::CB1706),
    check<GO>("CB1707", o::CB1707, &GO::CB1707),
};

// The item counts are exclusive upper limits for ItemOf: 4 corners accept items 0 to 3.
constexpr int kCornerItems = 4;
constexpr int kRoundingItems = 7;
constexpr int kPrecisionItems = 3;
constexpr int kLevelReferenceItems = 3;
constexpr double kCentimetres = 10.0;  // the frame distances: cm typed, mm kept

// A control's contribution to its word.
template <class C>
bool bitOn(const BitControl<C>& b, const C& c) {
  // A radio group sets its bit at item 1 alone; 0 and an unselected -1 both leave it clear.
  const bool on = b.checked != nullptr ? c.*b.checked : c.*b.item == 1;
  return b.inverted ? !on : on;
}

// The reverse of bitOn. For the inverted CB2301 a clear bit checks the box and a set bit clears
// it. A radio group comes back as 0 or 1, so a -1 does not survive a round trip.
template <class C>
void setFromWord(const BitControl<C>& b, std::int32_t word, C& c) {
  const bool set = (word & b.bit.value) != 0;
  if (b.checked != nullptr)
    c.*b.checked = b.inverted ? !set : set;
  else
    c.*b.item = set ? 1 : 0;
}

template <class C, std::size_t N>
std::int32_t pack(const std::array<BitControl<C>, N>& table, const C& c, int row) {
  // The word starts at 0 and not from the stored one, so bits of the row without a control in this
  // table come out clear. A row that the table does not know gives 0.
  std::int32_t word = 0;
  for (const auto& b : table)
    if (b.bit.row == row && bitOn(b, c)) word |= b.bit.value;
  return word;
}

template <class C, std::size_t N>
void unpack(const std::array<BitControl<C>, N>& table, const database::OptionFlagTable& flags, C& c) {
  // The flag table is indexed by row number, so one walk fills controls from several rows. Fields
  // without a table entry keep what the caller put there.
  for (const auto& b : table) setFromWord(b, flags[static_cast<std::size_t>(b.bit.row)], c);
}

float value(const database::DrawingConfig& config, int row) {
  return config.optionValues[static_cast<std::size_t>(row)];
}

// Keeps an empty selection from being stored as the number -1.
std::optional<double> itemValue(int item) {
  if (item < 0) return std::nullopt;
  return static_cast<double>(item);
}

// The reverse of FrameDistance: 297 mm becomes 29.7 cm. One decimal of a centimetre is a whole
// millimetre, so finer fractions are not shown. Unlike OptionValueText, a zero is not blanked.
std::string distanceText(float millimetres) {
  return database::FloatToFixed8(millimetres / kCentimetres, database::Decimals(1));
}

}  // namespace

// The spans refer to the constant tables above, which live as long as the program, so callers may
// keep them.
std::span<const BitControl<DrawingOptionsControls>> DrawingOptionsBits() { return kDrawingOptions; }
std::span<const BitControl<TableContentControls>> TableContentBits() { return kTableContent; }
std::span<const BitControl<ProjectSwitchControls>> ProjectSwitchBits() { return kProjectSwitches; }
std::span<const BitControl<GeologyOptionControls>> GeologyOptionBits() { return kGeology; }

std::string OptionValueText(double v, bool zeroShown) {
  // The comparison is made before rounding to one decimal, so 0.04 still produces text while an
  // exact 0 is blank.
  if (v == 0 && !zeroShown) return {};
  return database::FloatToFixed8(v, database::Decimals(1));
}

int ItemOf(double v, int count) {
  // NaN and infinity are turned away first, since rounding them to an integer has no meaningful
  // result.
  if (!std::isfinite(v)) return -1;
  const auto item = database::Round(v);
  // The range is tested before the cast to int. With a count of 4, a stored 3 gives item 3, while
  // 4 gives -1.
  return item >= 0 && item < count ? static_cast<int>(item) : -1;
}

// For the row of CB1701 this is only the dialog's share of the word; use PackGeologyRow17 to get
// one that can be stored.
std::int32_t PackDrawingOptions(const DrawingOptionsControls& c, int row) {
  return pack(kDrawingOptions, c, row);
}

std::int32_t PackGeologyRow17(const DrawingOptionsControls* dialog, const GeologyOptionControls& geology,
                              std::int32_t currentWord) {
  constexpr std::int32_t kTerrainCallouts = o::CB1701.value | o::CB1702.value;
  // Without the dialog its two bits are taken from the stored word: a current word of 7
  // contributes 3. The third bit is not carried over and has to come from the geology form's own
  // controls.
  const std::int32_t terrain =
      dialog != nullptr ? pack(kDrawingOptions, *dialog, o::CB1701.row) : (currentWord & kTerrainCallouts);
  // The two windows own different bits of the row, so a plain OR joins them.
  return terrain | pack(kGeology, geology, o::CB1703.row);
}

std::int32_t PackGeologyRow16(const GeologyOptionControls& geology) { return pack(kGeology, geology, o::RG2.row); }

std::int32_t PackTableContent(const TableContentControls& c, int row) {
  if (row >= o::table_row::kFirst && row <= o::table_row::kLast) {
    std::int32_t word = 0;
    // Group index g is bit g. In row 10, CB1001 and CB1003 are indexes 0 and 2 and give 1 + 4 = 5.
    for (int g = 0; g < o::table_group::kCount; ++g)
      if (c.additional[row - o::table_row::kFirst][g]) word |= std::int32_t{1} << g;
    return word;
  }
  // Rows outside the additional data use the named boxes; a row unknown to both gives 0.
  return pack(kTableContent, c, row);
}

std::int32_t PackProjectSwitches(const ProjectSwitchControls& c, int row) {
  constexpr std::int32_t kNotStored = o::CB1106.value | o::CB1107.value;
  const std::int32_t word = pack(kProjectSwitches, c, row);
  // The mask is limited to its own row because the same bit values may belong to another control
  // in a different row.
  return row == o::CB1106.row ? word & ~kNotStored : word;
}

DrawingOptionsControls UnpackDrawingOptions(const database::DrawingConfig& config,
                                            const DrawingOptionsControls& keep) {
  DrawingOptionsControls c;
  unpack(kDrawingOptions, config.optionFlags, c);
  // The loader leaves the two hidden schema controls as they are.
  c.CB1204 = keep.CB1204;
  // Both assignments must follow unpack, whose table walk has just written these fields from the
  // word. With the default `keep` they end up as false and 0.
  c.RG1205 = keep.RG1205;
  namespace v = o::value_row;
  // These fields are not bits, so they come from the value array; a number that is no corner shows
  // as no selection.
  c.ComboBox1 = ItemOf(value(config, v::kTerrainCalloutCorner), kCornerItems);
  c.ComboBox5 = ItemOf(value(config, v::kFoundationCalloutCorner), kCornerItems);
  c.ComboBox6 = ItemOf(value(config, v::kLevelCalloutCorner), kCornerItems);
  c.Edit12 = OptionValueText(value(config, v::kNodeLabelPosition));
  c.Edit13 = OptionValueText(value(config, v::kSchemePosition));
  c.Edit18 = OptionValueText(value(config, v::kDimensionChainPosition));
  // A zero is shown as a number here, while the three edits above leave it blank.
  c.Edit23 = OptionValueText(value(config, v::kAboveTerrainPosition), true);
  c.RGDec = ItemOf(value(config, v::kCoordinatePrecision), kPrecisionItems);
  namespace d = o::distance_row;
  // The order must match the rows from kHeight to kSheetWidth, since the loop finds an edit by its
  // offset. FrameDistance and DrawingOptionChanged rely on the same order.
  std::string* edits[] = {&c.EditR1, &c.EditR2, &c.EditR3, &c.EditR4, &c.EditR5, &c.EditR6, &c.EditR7};
  for (int row = d::kHeight; row <= d::kSheetWidth; ++row)
    *edits[row - d::kHeight] = distanceText(config.optionDistances[static_cast<std::size_t>(row)]);
  const float whole = config.optionDistances[d::kWholeSheets];
  // Only the lowest bit of the rounded number counts, so 1 checks the box and 0 or 2 clears it. A
  // value that is not finite clears it without being rounded.
  c.CBRamka10 = std::isfinite(whole) && (database::Round(whole) & 1) != 0;
  return c;
}

TableContentControls UnpackTableContent(const database::DrawingConfig& config) {
  TableContentControls c;
  unpack(kTableContent, config.optionFlags, c);
  // Undoes the grid packing: a word of 5 checks the first and third group of its row and clears
  // the others.
  for (int row = o::table_row::kFirst; row <= o::table_row::kLast; ++row)
    for (int g = 0; g < o::table_group::kCount; ++g)
      c.additional[row - o::table_row::kFirst][g] =
          (config.optionFlags[static_cast<std::size_t>(row)] & (std::int32_t{1} << g)) != 0;
  // Rounding steps outside 0 to 6 become -1, which TableContentChanged does not store.
  c.CBox1 = ItemOf(value(config, o::value_row::kDistanceRounding), kRoundingItems);
  c.CBox2 = ItemOf(value(config, o::value_row::kCoordinateRounding), kRoundingItems);
  return c;
}

ProjectSwitchControls UnpackProjectSwitches(const database::DrawingConfig& config) {
  ProjectSwitchControls c;
  unpack(kProjectSwitches, config.optionFlags, c);
  return c;
}

GeologyOptionControls UnpackGeologyOptions(const database::DrawingConfig& config) {
  GeologyOptionControls c;
  unpack(kGeology, config.optionFlags, c);
  // The corners are values and not bits, so they are read separately. DrawingOptionValue has no
  // case for their rows.
  c.ComboBox2 = ItemOf(value(config, o::value_row::kLayerCalloutCorner), kCornerItems);
  c.ComboBox3 = ItemOf(value(config, o::value_row::kBoreholeCalloutCorner), kCornerItems);
  return c;
}

std::optional<double> DrawingOptionValue(const DrawingOptionsControls& c, int row) {
  namespace v = o::value_row;
  switch (row) {
    case v::kTerrainCalloutCorner: return itemValue(c.ComboBox1);
    case v::kFoundationCalloutCorner: return itemValue(c.ComboBox5);
    case v::kLevelCalloutCorner: return itemValue(c.ComboBox6);
    // An edit always yields a number here, so a missing value comes from an unselected item or an
    // unknown row.
    case v::kNodeLabelPosition: return database::ParseFloatText(c.Edit12);
    case v::kSchemePosition: return database::ParseFloatText(c.Edit13);
    case v::kDimensionChainPosition: return database::ParseFloatText(c.Edit18);
    case v::kAboveTerrainPosition: return database::ParseFloatText(c.Edit23);
    case v::kCoordinatePrecision: return itemValue(c.RGDec);
    default: return std::nullopt;
  }
}

std::optional<double> FrameDistance(const DrawingOptionsControls& c, int row) {
  namespace d = o::distance_row;
  const std::string* edits[] = {&c.EditR1, &c.EditR2, &c.EditR3, &c.EditR4, &c.EditR5, &c.EditR6, &c.EditR7};
  // Rows between the last edit and kWholeSheets belong to neither branch and give nullopt. In the
  // edit rows a typed 21 becomes 210 mm.
  if (row >= d::kHeight && row <= d::kSheetWidth)
    return database::ParseFloatText(*edits[row - d::kHeight]) * kCentimetres;
  // This row is a yes or no flag kept among the distances, so it is not multiplied by 10.
  if (row == d::kWholeSheets) return c.CBRamka10 ? 1.0 : 0.0;
  return std::nullopt;
}

}  // namespace settings
