/*
 * Works out the text, colours and hatching of object cells from a record and a context, without
 * changing either. An automatic value has two forms: ObjectAutoValueText gives the one painted in
 * an empty cell, ObjectToggleValueText the one written into the field, and both draw on shared
 * helpers with a different number format. DrawObjectCell joins the typed text, the marks of
 * ObjectBandMarks and the ONr bits into one look; its background is settled first because the text
 * box may reuse it. A null config is allowed and makes style sizes 0.
 */
#include "forms/object_cells.h"

#include <cmath>
#include <numbers>

#include "computation/option_bits.h"
#include "computation/win1250_chars.h"
#include "database/number_text.h"
#include "platform/text/codepage.h"

namespace forms {
namespace {

using database::Decimals;
namespace group = database::option::table_group;

// Numbers shown in a grid carry the user's decimal separator; numbers written
// into a field as text carry '.'.
enum class Target { Grid, Field };

std::string Num(double v, int decimals, Target target) {
  return target == Target::Grid ? database::FloatToFixed12(v, Decimals(decimals))
                                : database::FloatToFixedText(v, Decimals(decimals));
}

bool IsUtilityOrCrossing(const ObjectRecord& r) { return r.kind == "uzbr" || r.IsCrossing(); }

// A style number outside 1 to the last index of the table gives 0, as does a missing config, so
// lengths built on it shrink to 0 instead of reading past the table.
double StyleHeight(const ObjectCellContext& ctx, int style) {
  if (!ctx.config || style <= 0 || style >= static_cast<int>(ctx.config->textStyleTable.size())) return 0;
  return ctx.config->textStyleTable[static_cast<std::size_t>(style)].height;
}

double StyleWidthFactor(const ObjectCellContext& ctx, int style) {
  if (!ctx.config || style <= 0 || style >= static_cast<int>(ctx.config->textStyleTable.size())) return 0;
  return ctx.config->textStyleTable[static_cast<std::size_t>(style)].widthFactor;
}

bool ShowsKind(const ObjectCellContext& ctx, std::int32_t bit) {
  return ctx.config && TableRowsShowKind(ctx.config->optionFlags, bit);
}

// The table switch: "PZ", "PW" or "~ PZ" for objects at their node, else the
// class's profile-table row. The painter and Ctrl+Enter read the class code
// with different bounds and answer "Auto" or "TAK".
std::string TableSwitch(const ObjectRecord& r, const ObjectCellContext& ctx, bool forToggle) {
  if (r.typ_ == "Opis") return "PZ";
  if (r.typ_ == "wl") return "PW";
  // The limit is two text heights of style 2 converted to route metres: a height of 2.5 and a
  // factor of 0.1 give 0.5, so an object with odl 0.4 answers "~ PZ". Without a config the limit
  // is 0.
  if (r.odl <= 2 * StyleHeight(ctx, 2) * ctx.profileDrawingFactorX) return "~ PZ";
  const std::int64_t s = r.ClassCode();
  std::int32_t bit = 0;
  // For the painter, codes of 64 and more are judged by typ_, 32 to 63 are overhead and anything
  // lower is underground. For Ctrl+Enter, codes of 0 and less are judged by typ_, 1 to 31 are
  // underground and 32 upwards overhead. A typ_ not listed gives an empty text.
  const bool collisionClass = forToggle ? s <= 0 : s >= 64;
  if (collisionClass) {
    if (r.typ_ == "Kolizja") bit = group::kCrossings;
    else if (r.typ_ == "ARMATURA") bit = group::kFittings;
    else if (r.typ_ == "RURA") bit = group::kProtectivePipes;
    else return "";
  } else if (forToggle) {
    bit = s < 32 ? group::kUndergroundUtilities : group::kOverheadUtilities;
  } else {
    bit = s >= 32 ? group::kOverheadUtilities : group::kUndergroundUtilities;
  }
  if (ShowsKind(ctx, bit)) return forToggle ? "TAK" : "Auto";
  return "NIE";
}

std::string RC2Auto(const ObjectRecord& r, Target t) {
  if (r.IsSurfaceKind()) return Num(r.rc1_, 2, t);
  if (r.kind == "elem") return Num(r.rc4_, 2, t);
  return Num(r.rc2_, 2, t);
}

std::string DnPainted(const ObjectRecord& r) {
  const Target t = Target::Grid;
  if (IsUtilityOrCrossing(r)) {
    if (r.typ_ == "OGRODZENIE") return Num(r.dw_, 1, t);
    if (r.typ_ == "FUNDAMENT" || r.typ_ == "TRAWKA" || r.typ_ == "PLIK" || r.IsSurfaceKind()) return Num(r.dn_, 1, t);
    return Num(r.dn_ * 1000, 0, t);
  }
  if (r.kind == "arm") return r.typ_ == "PLIK" ? Num(r.dn_, 1, t) : Num(r.dn_ * 1000, 0, t);
  if (r.kind == "elem") return r.typ_ == "RURA" ? Num(r.dn_ * 1000, 0, t) : Num(r.dn_, 1, t);
  return Num(r.dn_, 1, t);
}

std::string DnToggled(const ObjectRecord& r) {
  const Target t = Target::Field;
  if (r.kind == "uzbr") {
    if (r.typ_ == "OGRODZENIE") return Num(r.dw_, 1, t);
    if (r.typ_ == "FUNDAMENT" || r.typ_ == "TRAWKA" || r.IsSurfaceKind()) return Num(r.dn_, 1, t);
    return Num(r.dn_ * 1000, 0, t);
  }
  if (r.kind == "elem" && r.typ_ == "RURA") return Num(r.dn_ * 1000, 0, t);
  return Num(r.dn_, 2, t);
}

std::string BeforeFirstComma(const std::string& s) { return s.substr(0, s.find(',')); }

// The ONr bit that makes the cell's automatic value a catalogue or repeated
// one; 0 for a column without one.
std::int32_t AutomaticBit(const ObjectRecord& r, int field) {
  // Elements carry their catalogue text in the second description line, other kinds in the first,
  // so one bit serves both columns. The 0 for other columns makes the caller's mask test false
  // without a special case.
  switch (field) {
    case objfield::RC1: return onr::RC1;
    case objfield::RC2: return onr::RC2;
    case objfield::Dn: return onr::Dn;
    case objfield::Ozn1: return r.kind != "elem" ? onr::CatalogueLine : 0;
    case objfield::Ozn2: return r.kind == "elem" ? onr::CatalogueLine : 0;
    default: return 0;
  }
}

std::int32_t AddedBit(int field) {
  if (field == objfield::Ozn1) return onr::Ozn1Added;
  if (field == objfield::Ozn2) return onr::Ozn2Added;
  return 0;
}

// The typed text as a painted cell shows it.
std::string ShownTypedText(const ObjectRecord& r, int field) {
  const std::string typed = r.TypedText(field);
  // Empty must stay empty: the painter reads an empty result as an automatic value, and parsing it
  // into a formatted number would make the cell look typed.
  if (typed.empty()) return typed;
  if (r.IsCrossing() && (field == objfield::Mb || field == objfield::Odl))
    return Num(database::ParseFloatText(typed), 2, Target::Grid);
  if (field == objfield::ORN1) return Num(database::ParseFloatText(typed), 1, Target::Grid);
  return typed;
}

bool IsValueCell(int field) {
  switch (field) {
    case objfield::RC1: case objfield::RC2: case objfield::RC3: case objfield::RC4:
    case objfield::Dn: case objfield::Dw: case objfield::Ozn1: case objfield::Ozn2:
    case objfield::OMb: case objfield::ORN1: case objfield::ORN3: case objfield::ORN4:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TableRowsShowKind(const database::OptionFlagTable& optionFlags, std::int32_t bit) {
  for (int row = database::option::table_row::kFirst; row <= database::option::table_row::kLast; ++row) {
    const std::int32_t word = optionFlags[static_cast<std::size_t>(row)];
    if (word > 0 && (word & bit) != 0) return true;
  }
  return false;
}

// An unknown kind gives 0, which StyleHeight answers with 0, so the label offsets of such a record
// come out as zero.
int PlanTextStyleOfKind(const std::string& kind, const std::string& type) {
  if (kind == "sk" || kind == "ski") return 46;
  if (kind == "uzbr") return 47;
  if (kind == "arm") return 44;
  if (kind == "elem") return type == "TEKST" ? 54 : 53;
  if (kind == "bloki") return 53;
  if (kind == "odwiert") return 40;
  if (kind == "warstwa") return 39;
  return 0;
}

ObjectMarks ObjectBandMarks(const ObjectRecord& r, const ObjectCellContext& ctx) {
  ObjectMarks m;
  if (!IsUtilityOrCrossing(r)) return m;
  const double d = r.rn2;
  const double z0 = ctx.levelsAtPipeAxis ? r.rn4 - d / 2 : r.rn4;
  // The band is widened on both sides by half of what k4 exceeds d, or by d / 20 when k4 is not
  // larger. With d 0.2 and k4 0.25 the margin is 0.025; with k4 0 it is 0.01.
  const double w = d >= r.k4 ? d / 20 : (r.k4 - d) / 2;
  const double c = (ctx.profileClearance ? *ctx.profileClearance : ctx.projectClearance) / 1000;
  // With rn4 100 taken as the bottom, d 0.2, margin 0.025 and clearance 0.1, the band runs from
  // 99.875 to 100.325.
  const double top = z0 + d + w + c;
  const double bottom = z0 - w - c;
  const double upper = r.rc1_ + r.dw_ / 2;
  const double lower = r.rc1_ - r.dw_ / 2;
  // The first two tests catch an edge strictly inside the band, the third an object that covers it
  // whole: in a band of 99.875 to 100.325, rc1_ 100.1 with dw_ 0.6 spans 99.8 to 100.4 and only
  // the third holds. Merely touching the band from outside is no collision.
  m.collision = (bottom < upper && upper < top) || (bottom < lower && lower < top) || (upper >= top && lower <= bottom);
  // A surface level is marked whenever it lies below the top of the band, however deep; other
  // kinds also need it above the bottom.
  m.levelRC1 = r.rc1_ < top && (r.IsSurfaceKind() || r.rc1_ > bottom);
  // The second mark tests the lower edge computed from dw_, not the stored rc2_. It also fires
  // when that edge lies under the band while rc1_ is above it, so that the object reaches right
  // through.
  m.levelRC2 = !r.IsSurfaceKind() && lower < top && (lower > bottom || r.rc1_ > top);
  return m;
}

PlanLabelOffsetTexts PlanLabelOffsets(const ObjectRecord& r, const ObjectCellContext& ctx) {
  const int style = PlanTextStyleOfKind(r.kind, r.typ_);
  const double h = StyleHeight(ctx, style);
  if (r.kind == "elem" && r.typ_ == "RURA") {
    // For az from 0 to 360 the angle ends within -90 to 90, so the label is not turned upside
    // down: 200 becomes 20 and 300 becomes -60.
    double a = r.az;
    if (a > 270) a -= 360;
    else if (a > 90) a -= 180;
    std::string label;
    const bool byProfile = ctx.config && computation::option::isSet(ctx.config->optionFlags,
                                                                    computation::option::RGOznRury);
    if (byProfile) {
      // Only an empty mat leaves the label empty, because the JT form holds at least a space; size
      // and length then stand in: dn_ 0.11 and rc4_ 6 give "%%c110, L=6.00m".
      label = text::upperWin1250(r.mat) == "JT" ? r.typ + " " + r.rodz : r.mat;
      if (label.empty())
        label = "%%c" + std::to_string(database::Round(r.dn_ * 1000)) + ", L=" +
                database::FloatToFixedText(r.rc4_, Decimals(2)) + "m";
    } else {
      label = r.typ + " " + r.rodz;
    }
    const double n = static_cast<double>(computation::charCount(label));
    const double f = StyleWidthFactor(ctx, style);
    // Half of the estimated label width, negative to shift the start back so that the label is
    // centred: height 2, factor 1 and 10 characters give -7.
    const double e = -(h * f * 0.7 * n / 2);
    const double g = r.dn_ / 2 + StyleHeight(ctx, 47);
    const double rad = a * std::numbers::pi / 180;
    // The offset, e along the label and g / 10 across it, is rotated by the label's angle into
    // plan axes; at 0 degrees it stays e and g / 10.
    return {Num(std::cos(rad) * e - std::sin(rad) * g / 10, 2, Target::Grid),
            Num(std::sin(rad) * e + std::cos(rad) * g / 10, 2, Target::Grid)};
  }
  return {Num(h * 3 * 1.2 / 10, 2, Target::Grid), Num(0, 2, Target::Grid)};
}

std::string ObjectAutoValueText(const ObjectRecord& r, int field, const ObjectCellContext& ctx) {
  switch (field) {
    case objfield::RC1: return Num(r.rc1_, 2, Target::Grid);
    case objfield::RC2: return RC2Auto(r, Target::Grid);
    case objfield::RC3: return r.dx_;
    case objfield::RC4: return r.dy_;
    case objfield::Dn: return DnPainted(r);
    case objfield::Dw: return TableSwitch(r, ctx, false);
    case objfield::Ozn1: return r.DescriptionLine(1, ctx.projectWersja);
    case objfield::Ozn2: return r.DescriptionLine(2, ctx.projectWersja);
    case objfield::OMb: return "0";
    case objfield::ORN1: return "90.0";
    case objfield::ORN3: return PlanLabelOffsets(r, ctx).orn3;
    case objfield::ORN4: return PlanLabelOffsets(r, ctx).orn4;
    default: return {};
  }
}

// The stored texts are simpler than the painted ones: a description is cut at its first comma, and
// the label offsets start at 0.00 instead of the computed position.
std::string ObjectToggleValueText(const ObjectRecord& r, int field, const ObjectCellContext& ctx) {
  switch (field) {
    case objfield::RC1: return Num(r.rc1_, 2, Target::Field);
    case objfield::RC2: return RC2Auto(r, Target::Field);
    case objfield::RC3: return r.dx_;
    case objfield::RC4: return r.dy_;
    case objfield::Dn: return DnToggled(r);
    case objfield::Dw: return TableSwitch(r, ctx, true);
    case objfield::Ozn1: return BeforeFirstComma(r.DescriptionLine(1, ctx.projectWersja));
    case objfield::Ozn2: return BeforeFirstComma(r.DescriptionLine(2, ctx.projectWersja));
    case objfield::OMb: return "0";
    case objfield::ORN1: return "90.0";
    case objfield::ORN3:
    case objfield::ORN4: return "0.00";
    default: return {};
  }
}

bool ObjectCellPainted(const ObjectRecord& r, int field) {
  if (r.IsCrossing()) return true;
  if (r.kind == "uzbr" && field == objfield::Typ) return true;
  return IsValueCell(field);
}

CellLook DrawObjectCell(const ObjectRecord& r, int field, bool current, const ObjectCellContext& ctx) {
  if (!ObjectCellPainted(r, field)) return GridDrawingLook();
  const bool sk = r.IsCrossing();
  const ObjectMarks marks = ObjectBandMarks(r, ctx);
  const bool collision = field == objfield::Typ && marks.collision;
  const bool level = (field == objfield::RC1 && marks.levelRC1) || (field == objfield::RC2 && marks.levelRC2);
  const std::string typed = ShownTypedText(r, field);
  const bool empty = typed.empty();
  const bool a = (r.onr & AutomaticBit(r, field)) != 0;
  const bool t = (r.onr & AddedBit(field)) != 0 && (ctx.projectWersja & wersja::Alternative) != 0;
  const CellColor focus = FocusColor(ctx.formActive);

  CellLook look;
  // The order decides: an empty cell showing automatic values stays white even when focused, and
  // the focus then shows through the text box unless a mark takes it.
  if (collision) look.background = CellColor::Red;
  else if (empty && ctx.showAutoValues) look.background = CellColor::White;
  else if (current) look.background = level ? CellColor::Red : focus;
  else if (sk) look.background = CellColor::Silver;
  else look.background = CellColor::White;
  // A crossing outside the current cell is covered by a silver rectangle.
  if (sk && !current) look.background = CellColor::Silver;

  if (current) look.font = CellColor::White;
  else if ((level && empty) || collision) look.font = CellColor::Black;
  else if (!sk) {
    // White letters for an automatic catalogue or added value belong with the olive or teal text
    // box chosen further down; a typed value gets coloured letters on a white box instead.
    if (a) look.font = empty ? CellColor::White : CellColor::Olive;
    else if (t) look.font = empty ? CellColor::White : CellColor::Teal;
    else look.font = level ? CellColor::Red : CellColor::Black;
  } else if (level && !empty) {
    look.font = CellColor::Red;
  } else {
    look.font = r.kind == "ski" ? CellColor::Green : CellColor::Purple;
  }

  if (empty && !collision) {
    look.hatched = true;
    look.hatchStyle = level ? HatchStyle::Crossed : HatchStyle::BackwardDiagonal;
    if (level) look.hatch = CellColor::Red;
    else if (sk) look.hatch = CellColor::Gray;
    else if (a) look.hatch = CellColor::Olive;
    else if (t) look.hatch = CellColor::Teal;
    else if (!current || !ctx.showAutoValues) look.hatch = CellColor::Silver;
    else look.hatch = focus;
  }

  // A size of nothing is not worth showing; a size the user typed always is,
  // also before the computation turned it into one of its own.
  const bool noDnText =
      empty && field == objfield::Dn && ctx.group != ObjectGroup::Elements && r.dn_ == 0 && r.dw_ == 0;
  if (r.mb && !noDnText) {
    if (!empty) look.text = typed;
    else if (ctx.showAutoValues) look.text = ObjectAutoValueText(r, field, ctx);
  }
  if (collision || level) {
    // A typed level inside the band takes the cell's own background, giving bold red letters on
    // white or silver, or white on red when focused. An untyped one, or a collision, gets a red
    // box.
    if (!empty && !collision) {
      look.bold = true;
      look.textBox = look.background;
    } else {
      look.textBox = CellColor::Red;
    }
  } else if (current) {
    look.textBox = focus;
  } else if (sk) {
    look.textBox = CellColor::Silver;
  } else if (!empty) {
    look.textBox = CellColor::White;
  } else if (a) {
    look.textBox = CellColor::Olive;
  } else if (t) {
    look.textBox = CellColor::Teal;
  } else {
    look.textBox = CellColor::Silver;
  }

  switch (field) {
    case objfield::Mb:
    case objfield::RC1:
    case objfield::RC2:
      look.placement = TextPlacement::RightAtAnchor;
      look.anchor = 45;
      break;
    case objfield::Odl:
    case objfield::Dn:
      look.placement = TextPlacement::RightAtAnchor;
      look.anchor = 35;
      break;
    case objfield::Pkt:
      if (sk) {
        look.placement = TextPlacement::CentredInAnchor;
        look.anchor = 50;
      } else {
        look.placement = TextPlacement::Left5;
      }
      break;
    case objfield::Typ:
      look.placement = sk ? TextPlacement::Left2 : TextPlacement::Left5;
      break;
    default:
      look.placement = TextPlacement::Left5;
  }
  return look;
}

CellLook DrawObjectSideCell(const ObjectRecord& r, int field, bool currentRow) {
  CellLook look;
  look.background = CellColor::Silver;
  look.textBox = CellColor::Silver;
  look.font = currentRow ? CellColor::Navy : CellColor::Gray;
  look.placement = TextPlacement::Left5;
  const Target t = Target::Grid;
  auto firstLetter = [](const std::string& s) { return computation::midChars(s, 0, 1); };
  switch (field) {
    case objfield::ID:
      look.text = text::upperWin1250(firstLetter(r.kind));
      look.placement = TextPlacement::Left2;
      break;
    case objfield::RTp: {
      const std::string stat = text::upperWin1250(r.stat);
      // The upper-cased status must match with its full stop; these three show rti, while any
      // other status, an empty one included, shows rtp.
      const bool existing = stat == "ISTN." || stat == "LIKW." || stat == "NIECZ.";
      look.text = Num(existing ? r.rti : r.rtp, 2, t);
      break;
    }
    case objfield::RN4: look.text = Num(r.rn4, 2, t); break;
    case objfield::RN1: look.text = Num(r.rn4 - r.rtp, 2, t); break;
    case objfield::RN2: look.text = Num(r.rn2 * 1000, 0, t); break;
    case objfield::K3:
      look.text = Num(r.k3, 2, t);
      look.placement = TextPlacement::Left2;
      break;
    case objfield::OID: look.text = firstLetter(r.otyp) + "." + firstLetter(r.orodz); break;
    default: return GridDrawingLook();
  }
  return look;
}

ObjectInfoStrip MarkAutoValues(const ObjectRecord& r, std::int32_t projectWersja) {
  const StripColors automatic{CellColor::Olive, CellColor::Yellow};
  const StripColors added{CellColor::Teal, CellColor::Yellow};
  const bool element = r.kind == "elem";
  const bool alternative = (projectWersja & wersja::Alternative) != 0;
  ObjectInfoStrip s;
  if ((r.onr & onr::RC1) != 0 || ((r.onr & onr::RC2) != 0 && !element)) s.levels = automatic;
  if ((r.onr & onr::Dn) != 0) s.sizes = automatic;
  const bool catalogue = (r.onr & onr::CatalogueLine) != 0;
  // The catalogue bit colours opis1 or, for an element, opis2; the other line can still turn teal
  // through its own added bit.
  if (catalogue && !element) s.opis1 = automatic;
  else if ((r.onr & onr::Ozn1Added) != 0 && alternative) s.opis1 = added;
  if (catalogue && element) s.opis2 = automatic;
  else if ((r.onr & onr::Ozn2Added) != 0 && alternative) s.opis2 = added;
  s.clearanceNegative = IsUtilityOrCrossing(r) && r.k3 < 0;
  s.rn1Label = r.rn1 > 0 ? "Wys. " : "Zagł.";
  return s;
}

}  // namespace forms
