/*
 * Works out the texts and colours of the segment sheets' cells and edits. ReadSegmentRecord and
 * ReadSegmentSheetContext first copy what is needed from the datasets into plain values; the cell
 * functions work from those copies and touch no table, so the copies must be read again after the
 * data changes. A cell counts as typed or as computed: an empty text, or a run arrow in a level
 * input, makes it computed, and it is then hatched. SegmentCell takes its text from
 * SegmentCellText, which relies on the same test.
 */
#include "forms/segment_cells.h"

#include <cmath>

#include "computation/segment_rules.h"
#include "database/number_text.h"
#include "forms/segment_fields.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

namespace sf = segment_field;
using database::Decimals;

std::string textOf(db::Dataset& ds, int n) { return ds.field(sf::Name(n)).asString(); }
double floatOf(db::Dataset& ds, int n) { return ds.field(sf::Name(n)).asFloat(); }
std::int32_t intOf(db::Dataset& ds, int n) { return static_cast<std::int32_t>(ds.field(sf::Name(n)).asInteger()); }
// Keeps null apart from zero, so that an entered 0 still counts as a typed value in
// hasTypedTrenchValue.
std::optional<double> numberOf(db::Dataset& ds, int n) {
  db::Field& f = ds.field(sf::Name(n));
  if (f.isNull()) return std::nullopt;
  return f.asFloat();
}

// Levels and slopes of the segment grids.
std::string levelText(double v, int decimals) { return database::FloatToFixed7(v, Decimals(decimals)); }
// Every other number of the grids.
std::string numberText(double v, int decimals) { return database::FloatToFixed8(v, Decimals(decimals)); }

// The reference points into r or to the static empty string, so it must not outlive the record. A
// field without a typed text reads as empty and therefore as computed.
const std::string& typedText(const SegmentRecord& r, int field) {
  static const std::string none;
  switch (field) {
    case sf::ODn: return r.odn;
    case sf::ORC1: return r.orc1;
    case sf::ORC2: return r.orc2;
    case sf::ORC3: return r.orc3;
    case sf::ORC4: return r.orc4;
    case sf::RC3: return r.rc3;
    case sf::RC4: return r.rc4;
    case sf::Ozn2: return r.ozn2;
    case sf::ODw: return r.odw;
    case sf::OOzn1: return r.oozn1;
    case sf::OOzn2: return r.oozn2;
    default: return none;
  }
}

// A range test on field numbers: it holds as long as ORC1 to ORC4 are numbered in a row with no
// other field between them.
bool isLevelInput(int field) { return field >= sf::ORC1 && field <= sf::ORC4; }

// An empty cell, or a level input holding a run arrow: the cell shows the
// computed value.
bool showsComputedValue(const SegmentRecord& r, int field) {
  // The arrow counts in ORC1 to ORC4 alone; the same text in ODn, for example, is an ordinary
  // typed value.
  const std::string& typed = typedText(r, field);
  return typed.empty() || (isLevelInput(field) && computation::IsSlopeArrow(typed));
}

// The numeric inputs are judged by null and the others by empty text, so a typed 0 in K3 is a
// value and not a request for the default.
bool hasTypedTrenchValue(const SegmentRecord& r, int field) {
  switch (field) {
    case sf::K1: return r.k1.has_value();
    case sf::K2: return r.k2.has_value();
    case sf::K3: return r.k3.has_value();
    case sf::K4: return r.k4.has_value();
    case sf::OK1: return r.ok1.has_value();
    case sf::OK2: return r.ok2.has_value();
    default: return !typedText(r, field).empty();
  }
}

// A slope of exactly 0 is not against the flow, and outside a gravity network the sign does not
// matter.
bool slopeAgainstFlow(const SegmentRecord& r, const SegmentSheetContext& c) { return r.rn3 < 0 && c.gravityNetwork; }

}  // namespace

SegmentRecord ReadSegmentRecord(db::Dataset& ds) {
  SegmentRecord r;
  r.first = intOf(ds, sf::Obiekt) == 0;
  r.terrainPoint = textOf(ds, sf::ID) == "punkt";
  r.odc = intOf(ds, sf::ODC);
  r.onr = intOf(ds, sf::ONr);
  r.odn = textOf(ds, sf::ODn);
  r.orc1 = textOf(ds, sf::ORC1);
  r.orc2 = textOf(ds, sf::ORC2);
  r.orc3 = textOf(ds, sf::ORC3);
  r.orc4 = textOf(ds, sf::ORC4);
  r.rc3 = textOf(ds, sf::RC3);
  r.rc4 = textOf(ds, sf::RC4);
  r.ozn2 = textOf(ds, sf::Ozn2);
  r.odw = textOf(ds, sf::ODw);
  r.oozn1 = textOf(ds, sf::OOzn1);
  r.oozn2 = textOf(ds, sf::OOzn2);
  r.k1 = numberOf(ds, sf::K1);
  r.k2 = numberOf(ds, sf::K2);
  r.k3 = numberOf(ds, sf::K3);
  r.k4 = numberOf(ds, sf::K4);
  r.ok1 = numberOf(ds, sf::OK1);
  r.ok2 = numberOf(ds, sf::OK2);
  r.rn1 = floatOf(ds, sf::RN1);
  r.rn2 = floatOf(ds, sf::RN2);
  r.rn3 = floatOf(ds, sf::RN3);
  r.rn4 = floatOf(ds, sf::RN4);
  r.orn4 = floatOf(ds, sf::ORN4);
  r.rtp = floatOf(ds, sf::RTp);
  // This is the computed width from ODwAuto; the typed one is kept as text in odw.
  r.trenchWidth = floatOf(ds, sf::ODwAuto);
  r.autoPipeSize = floatOf(ds, sf::ODnAuto);
  for (int v = 0; v < 3; ++v) {
    const auto i = static_cast<std::size_t>(v);
    // The description variants lie two fields apart, with both trench lines interleaved: for v = 2
    // they come from Text2 + 4, OText1 + 4 and OText1 + 5. The index is the one DescriptionVariant
    // returns.
    r.line2[i] = ScreenText(textOf(ds, sf::Text2 + 2 * v));
    r.trench1[i] = ScreenText(textOf(ds, sf::OText1 + 2 * v));
    r.trench2[i] = ScreenText(textOf(ds, sf::OText1 + 1 + 2 * v));
  }
  r.mb = floatOf(ds, sf::Mb);
  r.odl = floatOf(ds, sf::Odl);
  r.oodl = floatOf(ds, sf::OOdl);
  r.omb = floatOf(ds, sf::OMb);
  r.pkt = textOf(ds, sf::Pkt);
  r.opkt = textOf(ds, sf::OPkt);
  r.oid = textOf(ds, sf::OID);
  return r;
}

// An empty text leaves that limit at the default of DepthLimits, so one side can be set without
// the other.
DepthLimits ReadDepthLimits(const std::string& rc3, const std::string& rc4) {
  DepthLimits l;
  if (!rc3.empty()) l.min = database::ParseFloatText(rc3);
  if (!rc4.empty()) l.max = database::ParseFloatText(rc4);
  return l;
}

// Depth and limits pass through the same ScaleToInt before they are compared, which avoids
// comparing raw doubles. Both limits are inclusive: a depth equal to min or max is within.
bool DepthWithinLimits(double depth, const DepthLimits& limits) {
  const std::int64_t d = database::ScaleToInt(depth);
  return database::ScaleToInt(limits.min) <= d && d <= database::ScaleToInt(limits.max);
}

// The sf numbers serve here as plain field numbers of the profile and project tables. The display
// settings decimals, showAutoValues, formActive and outletEditing are not read here and keep their
// defaults until the caller sets them.
SegmentSheetContext ReadSegmentSheetContext(db::Dataset& profile, db::Dataset& project, bool computeFromEnd) {
  SegmentSheetContext c;
  const std::int32_t profil = intOf(profile, 2);
  c.joinedProfile = profil > 0;
  // Unlike joinedProfile this accepts a negative number, but it also needs a non-empty Pkt: -3
  // with a name is connected and not joined.
  c.connectedProfile = !textOf(profile, sf::Pkt).empty() && profil != 0;
  c.computeFromEnd = computeFromEnd;
  c.gravityNetwork = intOf(project, sf::ODC) < 1;
  c.wersja = intOf(project, 4);
  c.profileDn = textOf(profile, 34);
  c.projectDn = textOf(project, 34);
  c.limits = ReadDepthLimits(textOf(profile, 29), textOf(profile, 30));
  // The profile's own value wins when it is above zero. With 0 in the profile and 1.2 in the
  // project the result is 1.2, so a profile cannot override the project with 0.
  auto orProject = [&](int n) {
    const double own = floatOf(profile, n);
    return own > 0 ? own : floatOf(project, n);
  };
  c.k1 = orProject(sf::K1);
  c.k2 = orProject(sf::K2);
  c.k3 = orProject(sf::K3);
  c.k4 = orProject(sf::K4);
  // These two are the defaults of the trench inputs OK1 and OK2; they are unrelated to rn1 and rn2
  // of the segment record, which feed ORC1 and ORC2.
  c.rn1 = orProject(sf::RN1);
  c.rn2 = orProject(sf::RN2);
  return c;
}

// Bit 0 turns the variants on and bit 1 chooses between them: wersja 1 gives 1, 3 gives 2, and 2
// gives 0 because bit 0 is off.
int DescriptionVariant(std::int32_t wersja) {
  if ((wersja & 0x1) == 0) return 0;
  return (wersja & 0x2) != 0 ? 2 : 1;
}

// The profile's size goes before the project's. The first record has a default only when the
// profile is joined to another.
std::string DefaultPipeSize(const SegmentRecord& r, const SegmentSheetContext& c) {
  if (r.first && !c.joinedProfile) return {};
  return c.profileDn.empty() ? c.projectDn : c.profileDn;
}

std::string SegmentCellText(const SegmentRecord& r, const SegmentSheetContext& c, int field) {
  const std::string& typed = typedText(r, field);
  // With automatic values switched off the typed text is returned as it is, a run arrow included.
  if (!c.showAutoValues) return typed;
  const auto v = static_cast<std::size_t>(DescriptionVariant(c.wersja));
  if (typed.empty()) {
    switch (field) {
      case sf::RC3:
      case sf::RC4: return "0.0";
      case sf::Ozn2: return r.line2[v];
      case sf::ODn: return DefaultPipeSize(r, c);
      default: break;
    }
  }
  // Past this line the field is a level input that is empty or holds an arrow; everything else has
  // its final text.
  if (!isLevelInput(field) || !showsComputedValue(r, field)) return typed;
  const int d = c.decimals;
  switch (field) {
    // ORC1 is fixed at two decimals, while the other three level inputs follow c.decimals.
    case sf::ORC1: return r.first ? typed : levelText(r.rn1, 2);
    case sf::ORC2: return r.first ? typed : levelText(r.rn2, d);
    case sf::ORC3: {
      if (r.first) return typed;
      // rn3 is a ratio and is shown times 100, so 0.005 appears as 0.5 with the chosen decimals.
      const std::string slope = levelText(r.rn3 * 100, d);
      if (typed.empty()) return slope;
      // A typed text that gets this far is a run arrow. It is drawn on the side that matches the
      // direction of the computation: before the slope when computing from the end, after it
      // otherwise.
      return c.computeFromEnd ? segment_text::ArrowBefore + slope : slope + segment_text::ArrowAfter;
    }
    // ORC4 is what remains. It has no test for the first record, which shows its computed level as
    // well.
    default: return levelText(r.rn4, d);
  }
}

SegmentCellLook SegmentCell(const SegmentRecord& r, const SegmentSheetContext& c, int field, bool current) {
  SegmentCellLook out;
  CellLook& look = out.look;
  // On the first record these three cells do not apply, so the function returns before the typed
  // text or the current-cell colours are looked at; the ORC3 cell is used for the slope caption.
  if (r.first && field >= sf::ORC1 && field <= sf::ORC3) {
    look = NotApplicableLook();
    if (field == sf::ORC3) {
      look.text = segment_text::SlopeCaption;
      look.placement = TextPlacement::Left2;
    }
    return out;
  }
  const std::string& typed = typedText(r, field);
  const bool computed = showsComputedValue(r, field);
  // On the first record of a joined profile the pipe size is locked, and so is the level unless
  // outletEditing is on.
  const bool fixed = r.first && c.joinedProfile && (field == sf::ODn || (field == sf::ORC4 && !c.outletEditing));
  const bool againstFlow = field == sf::ORC3 && slopeAgainstFlow(r, c);
  // The depth is terrain minus level: 102.00 - 100.20 = 1.80, which is out when the limits are
  // 1.00 and 1.50.
  const bool depthOut = field == sf::ORC4 && !DepthWithinLimits(r.rtp - r.rn4, c.limits);
  const bool maroon = (field == sf::ODn && (r.onr & segment_bits::PipeSizeAutomatic) != 0) ||
                      (field == sf::Ozn2 && (r.onr & segment_bits::Line2Automatic) != 0);
  const bool teal = field == sf::Ozn2 && (r.onr & segment_bits::Line2Added) != 0 && (c.wersja & 0x1) != 0;
  const CellColor focus = FocusColor(c.formActive);

  // The order matters: a current empty cell stays white when automatic values are shown, because
  // its hatch then carries the focus colour.
  if (fixed && !typed.empty()) look.background = CellColor::Yellow;
  else if (!current || (typed.empty() && c.showAutoValues)) look.background = CellColor::White;
  else look.background = focus;

  if (fixed) look.font = CellColor::Black;
  else if (current) look.font = CellColor::White;
  else if (againstFlow) look.font = computed ? CellColor::White : CellColor::Purple;
  else if (depthOut) look.font = typed.empty() ? CellColor::Yellow : CellColor::Red;
  else if (maroon) look.font = typed.empty() ? CellColor::White : CellColor::Maroon;
  else if (teal) look.font = typed.empty() ? CellColor::White : CellColor::Teal;
  else look.font = CellColor::Black;

  // The slope and depth warnings come before fixed here, unlike in the font rule, so a locked
  // level at a wrong depth keeps its yellow text box but gets a red hatch.
  CellColor hatch = againstFlow ? CellColor::Purple
                    : depthOut  ? CellColor::Red
                    : fixed     ? CellColor::Yellow
                    : maroon    ? CellColor::Maroon
                    : teal      ? CellColor::Teal
                                : CellColor::Silver;
  // Purple and red are left alone so that a warning stays visible under the cursor.
  if (current && c.showAutoValues && hatch != CellColor::Purple && hatch != CellColor::Red) hatch = focus;
  look.hatched = computed;
  look.hatch = hatch;

  if (fixed) look.textBox = CellColor::Yellow;
  else if (current) look.textBox = focus;
  else if (!computed) look.textBox = CellColor::White;
  else look.textBox = hatch;

  look.text = SegmentCellText(r, c, field);
  look.placement =
      field == sf::ORC3 || field == sf::ODn || field == sf::Ozn2 ? TextPlacement::Left2 : TextPlacement::Right5;

  // The slope from orn4 gets a part of its own at the right when its text differs from what the
  // cell shows. The comparison is made on texts, so differences lost in the chosen decimals do not
  // count.
  if (field == sf::ORC3) {
    const std::string rounded = levelText(r.orn4 * 100, c.decimals);
    if (rounded != look.text) {
      CellLook part;
      // Up to 0.001 of difference is tolerated: 0.006 against 0.005 is silver, 0.0065 is red. The
      // 1e-12 keeps a difference of just 0.001 from failing through binary rounding.
      part.background = std::fabs(r.orn4 - r.rn3) <= 0.001 + 1e-12 ? CellColor::Silver : CellColor::Red;
      part.textBox = part.background;
      part.font = slopeAgainstFlow(r, c) ? CellColor::Purple : CellColor::Black;
      part.text = rounded;
      part.placement = TextPlacement::Right2;
      out.rightPart = part;
    }
  }
  return out;
}

CellLook TrenchCell(const SegmentRecord& r, const SegmentSheetContext& c, int field, bool current) {
  // A typed value is left to the grid's own drawing; the rest of the function deals with computed
  // cells.
  if (hasTypedTrenchValue(r, field)) return GridDrawingLook();
  const CellColor focus = FocusColor(c.formActive);
  CellLook look;
  // The focus colour goes to the background when automatic values are hidden and to the hatch when
  // they are shown, so the current cell is marked either way.
  look.background = current && !c.showAutoValues ? focus : CellColor::White;
  look.hatched = true;
  look.hatch = current && c.showAutoValues ? focus : CellColor::Silver;
  look.textBox = current ? focus : CellColor::Silver;
  look.font = current ? CellColor::White : CellColor::Black;
  look.placement = field == sf::OOzn1 || field == sf::OOzn2 ? TextPlacement::Left5 : TextPlacement::Right5;
  if (!c.showAutoValues) return look;
  const auto v = static_cast<std::size_t>(DescriptionVariant(c.wersja));
  // Judged by the computed width, so a width typed into ODw does not change the K3 and K4 texts.
  const bool noTrench = r.trenchWidth == 0;
  switch (field) {
    case sf::ODw: look.text = numberText(r.trenchWidth, 2); break;
    case sf::K1: look.text = numberText(c.k1, 2); break;
    case sf::K2: look.text = numberText(c.k2, 2); break;
    case sf::K3:
      // The missing trench is tested before the zero: K3 = 0 reads as a right angle if there is a
      // width, and as no trench if there is none.
      look.text = noTrench ? segment_text::NoTrench : c.k3 != 0 ? numberText(c.k3, 2) : segment_text::RightAngle;
      break;
    case sf::K4:
      look.text = noTrench ? segment_text::NoTrenchWall : c.k4 != 0 ? numberText(c.k4, 3) : segment_text::VerticalWall;
      break;
    case sf::OK1: look.text = numberText(c.rn1, 2); break;
    case sf::OK2: look.text = numberText(c.rn2, 2); break;
    case sf::OOzn1: look.text = r.trench1[v]; break;
    case sf::OOzn2: look.text = r.trench2[v]; break;
    default: break;
  }
  return look;
}

// Serves both sheets: on the trench sheet the distances come from omb instead of odl or oodl. A
// column name not listed here gives a silver cell without text.
CellLook SegmentSideCell(const SegmentRecord& r, const SegmentSheetContext& c, SegmentSheet sheet,
                         const std::string& column, bool currentRow) {
  CellLook look;
  look.background = CellColor::Silver;
  look.textBox = CellColor::Silver;
  look.placement = TextPlacement::Left2;
  const bool trench = sheet == SegmentSheet::Trench;
  const double depth = r.rtp - r.rn4;
  if (column == "OID") {
    look.text = trench ? r.oid : r.opkt + "   -   " + r.pkt;
    look.placement = TextPlacement::Centred;
  } else if (column == "Odl") {
    look.text = numberText(trench ? r.omb : r.odl, 2);
  } else if (column == "OOdl") {
    look.text = numberText(trench ? r.omb : r.oodl, 2);
  } else if (column == "__Mbo") {
    // The position where the stretch begins: mb 120 with a length of 20 gives 100.
    look.text = numberText(r.mb - (trench ? r.omb : r.odl), 2);
    look.placement = TextPlacement::Right1;
  } else if (column == "Pkt") {
    look.text = r.pkt;
    look.placement = TextPlacement::Centred;
  } else if (column == "RTp") {
    look.text = numberText(r.rtp, 2);
    look.placement = TextPlacement::Right1;
  } else if (column == "__LB1") {
    look.text = "RTp =";
    look.placement = TextPlacement::Right1;
  } else if (column == "__LB2") {
    look.text = " Gł.=";
  } else if (column == "__LB3") {
    look.text = "[m]";
  } else if (column == "__Zgo") {
    look.text = numberText(depth, 2);
  }
  // rfind with position 0 is a starts-with test, so a new "__LB" label is coloured like the others
  // without a change here.
  const bool plainBlack = column == "OID" || column.rfind("__LB", 0) == 0;
  const bool depthOut = column == "__Zgo" && !DepthWithinLimits(depth, c.limits);
  if (!currentRow) {
    look.font = column == "OID" ? CellColor::Black : depthOut ? CellColor::Red : CellColor::Gray;
  } else if (plainBlack) {
    look.font = CellColor::Black;
  } else {
    look.font = depthOut ? CellColor::Red : CellColor::Navy;
    look.bold = true;
  }
  return look;
}

EditColours PipeSizeEditColours(const SegmentRecord& r) {
  // On the first record the bit alone is not enough; a typed size is needed too.
  if ((r.onr & segment_bits::PipeSizeAutomatic) != 0 && (!r.first || !r.odn.empty()))
    return {CellColor::Maroon, CellColor::Yellow};
  return {};
}

EditColours Line2EditColours(const SegmentRecord& r, std::int32_t wersja) {
  // Tested before Line2Automatic, so with both bits set and bit 0 of wersja on, the edit is teal.
  if ((r.onr & segment_bits::Line2Added) != 0 && (wersja & 0x1) != 0) return {CellColor::Teal, CellColor::Yellow};
  if ((r.onr & segment_bits::Line2Automatic) != 0 && (!r.first || !r.odn.empty()))
    return {CellColor::Maroon, CellColor::Yellow};
  return {};
}

// Gives bare values where the cells may show words or arrows: K3 = 0 yields a number, not the
// right-angle text, and ORC3 carries no arrow. Decimals are fixed at three for K4 and two for the
// other numbers, whatever c.decimals says.
std::string SegmentAutoValue(const SegmentRecord& r, const SegmentSheetContext& c, int field) {
  const auto v = static_cast<std::size_t>(DescriptionVariant(c.wersja));
  switch (field) {
    case sf::K1: return numberText(c.k1, 2);
    case sf::K2: return numberText(c.k2, 2);
    case sf::K3: return numberText(c.k3, 2);
    case sf::K4: return numberText(c.k4, 3);
    case sf::OK1: return numberText(c.rn1, 2);
    case sf::OK2: return numberText(c.rn2, 2);
    case sf::Ozn2: return r.line2[v];
    case sf::ORC1: return numberText(r.rn1, 2);
    case sf::ORC2: return numberText(r.rn2, 2);
    case sf::ORC3: return numberText(r.rn3 * 100, 2);
    case sf::ORC4: return numberText(r.rn4, 2);
    case sf::ODn: return DefaultPipeSize(r, c);
    case sf::ODw: return numberText(r.trenchWidth, 2);
    case sf::OOzn1: return r.trench1[v];
    case sf::OOzn2: return r.trench2[v];
    // RC3 and RC4 end up here and yield an empty text, although their empty cells display "0.0".
    default: return {};
  }
}

}  // namespace forms
