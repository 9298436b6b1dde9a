/*
 * Copies the current row of the objects dataset into an ObjectRecord and answers questions about
 * that copy. ReadObjectRecord takes text columns as the fields give them and sends the numeric
 * columns meant for display through ObjectNumberText, so some values exist both as a number and as
 * a text. The copy does not follow the cursor: after a move or a write it has to be read again.
 */
#include "forms/object_record.h"

#include "database/number_text.h"
#include "database/tables_display.h"
#include "database/tables_layout.h"
#include "platform/db/dataset.h"

namespace forms {

std::string objfield::Name(int number) { return "N" + std::to_string(number); }

// Numeric columns come back as the formatted text, not as the stored number. An empty result means
// either a blank column or a field not listed here; the caller cannot tell which.
std::string ObjectRecord::TypedText(int field) const {
  switch (field) {
    case objfield::Mb: return mbText;
    case objfield::Pkt: return pkt;
    case objfield::Odl: return odlText;
    case objfield::RC1: return rc1;
    case objfield::RC2: return rc2;
    case objfield::RC3: return rc3;
    case objfield::RC4: return rc4;
    case objfield::Stat: return stat;
    case objfield::Typ: return typ;
    case objfield::Rodz: return rodz;
    case objfield::Dn: return dn;
    case objfield::Dw: return dw;
    case objfield::Mat: return mat;
    case objfield::Ozn1: return ozn1;
    case objfield::Ozn2: return ozn2;
    case objfield::OMb: return omb;
    case objfield::ORN1: return orn1;
    case objfield::ORN3: return orn3;
    case objfield::ORN4: return orn4;
    default: return {};
  }
}

bool ObjectRecord::IsSurfaceKind() const {
  // Tests the computed type, not the typed one in typ, and the match is exact, capitals included.
  return typ_ == "DROGA" || typ_ == "CHODNIK" || typ_ == "TORY" || typ_ == "ROW" || typ_ == "NASYP";
}

std::int64_t ObjectRecord::ClassCode() const { return database::Round(database::ParseFloatText(stat_)); }

const std::string& ObjectRecord::DescriptionLine(int line, std::int32_t projectWersja) const {
  if ((projectWersja & wersja::Alternative) == 0) return line == 1 ? text1_ : text2_;
  if ((projectWersja & wersja::Second) == 0) return line == 1 ? ozn1_ : ozn2_;
  return line == 1 ? opis1_ : opis2_;
}

std::string ObjectNumberText(db::Dataset& ds, int field, std::string_view component) {
  db::Field& f = ds.field(objfield::Name(field));
  // Without this test an empty field would be formatted like a number instead of staying blank.
  if (f.isNull()) return {};
  // The field number serves directly as the index into the table layout, so it has to be a valid
  // number of the objects table.
  const std::string role = database::layoutFields(database::Layout::Objects)[static_cast<std::size_t>(field)].role;
  // The number of decimals comes from the display format that the component has for the field's
  // role, so the same field can show differently in the boreholes' view.
  const int decimals = database::displayDecimals(database::fieldDisplay(component, role, true));
  return database::FloatToFixed12(f.asFloat(), database::Decimals(decimals));
}

ObjectRecord ReadObjectRecord(db::Dataset& ds) {
  auto text = [&](int n) { return ds.field(objfield::Name(n)).asString(); };
  auto number = [&](int n) { return ds.field(objfield::Name(n)).asFloat(); };
  ObjectRecord r;
  r.kind = text(objfield::ID);
  // A missing chainage leaves mb without a value, which keeps it apart from a chainage of 0. For
  // odl only the empty odlText tells the difference.
  if (!ds.field(objfield::Name(objfield::Mb)).isNull()) r.mb = number(objfield::Mb);
  r.mbText = ObjectNumberText(ds, objfield::Mb);
  r.odl = number(objfield::Odl);
  r.odlText = ObjectNumberText(ds, objfield::Odl);
  r.az = number(objfield::Az);
  r.nr = static_cast<std::int32_t>(ds.field(objfield::Name(objfield::Nr)).asInteger());
  r.pkt = text(objfield::Pkt);
  r.stat = text(objfield::Stat);
  r.typ = text(objfield::Typ);
  r.rodz = text(objfield::Rodz);
  r.mat = text(objfield::Mat);
  r.rc1 = text(objfield::RC1);
  r.rc2 = text(objfield::RC2);
  r.rc3 = text(objfield::RC3);
  r.rc4 = text(objfield::RC4);
  r.dn = text(objfield::Dn);
  r.dw = text(objfield::Dw);
  r.ozn1 = text(objfield::Ozn1);
  r.ozn2 = text(objfield::Ozn2);
  // These four are kept as display texts only; the record has no number beside them.
  r.omb = ObjectNumberText(ds, objfield::OMb);
  r.orn1 = ObjectNumberText(ds, objfield::ORN1);
  r.orn3 = ObjectNumberText(ds, objfield::ORN3);
  r.orn4 = ObjectNumberText(ds, objfield::ORN4);
  r.rti = number(objfield::RTi);
  r.rtp = number(objfield::RTp);
  r.rn1 = number(objfield::RN1);
  r.rn2 = number(objfield::RN2);
  r.rn4 = number(objfield::RN4);
  r.k3 = number(objfield::K3);
  r.k4 = number(objfield::K4);
  r.rc1_ = number(objfield::RC1_);
  r.rc2_ = number(objfield::RC2_);
  r.rc3_ = number(objfield::RC3_);
  r.rc4_ = number(objfield::RC4_);
  r.dn_ = number(objfield::Dn_);
  r.dw_ = number(objfield::Dw_);
  r.dx_ = text(objfield::Dx_);
  r.dy_ = text(objfield::Dy_);
  r.stat_ = text(objfield::Stat_);
  r.typ_ = text(objfield::Typ_);
  r.text1_ = text(objfield::Text1_);
  // The six description texts lie in consecutive fields from Text1_ = 88: 89 is the second text
  // line, 90 and 91 the ozn pair, 92 and 93 the opis pair.
  r.text2_ = text(objfield::Text1_ + 1);
  r.ozn1_ = text(objfield::Text1_ + 2);
  r.ozn2_ = text(objfield::Text1_ + 3);
  r.opis1_ = text(objfield::Text1_ + 4);
  r.opis2_ = text(objfield::Text1_ + 5);
  r.otyp = text(objfield::OTyp);
  r.orodz = text(objfield::ORodz);
  r.onr = static_cast<std::int32_t>(ds.field(objfield::Name(objfield::ONr)).asInteger());
  return r;
}

}  // namespace forms
