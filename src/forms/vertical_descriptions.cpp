/*
 * Empties OpisyPom and fills it again in two passes, first over ObiektyPom, then over TrasaPom,
 * appending a record for each description that applies. Rebuild holds the sources and chooses the
 * fields, while RecordWriter carries one output record from append to post. Both passes drive the
 * shared work cursors, so ObiektyPom and TrasaPom end past their last row, and a road crossing
 * moves TrasaSpr as well. ProfilePom and ProjektyPom are read at the row where the caller left
 * them.
 */
#include "forms/vertical_descriptions.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "database/number_text.h"
#include "database/option_bits.h"
#include "database/work_cursors.h"

namespace forms {

namespace {

namespace o = database::option;
using database::Decimals;

// Smaller deflections get no text; 0.04, for one, would come out as 0.0 with one decimal.
constexpr double kLeastAngle = 0.1;
constexpr std::int64_t kStraightAngle = 180;
// The text fields of the inflows lie in adjoining groups of four: N126 to N129, N130 to N133, N134
// to N137. A fifth inflow would read N130, which belongs to inflow 1.
constexpr int kInflows = 4;

// Source tags (N82) of the records this rebuild makes.
constexpr std::string_view kTextTag = "128";
constexpr std::string_view kAngleTag = "256";
constexpr std::string_view kConnectionTag = "512";

// Types that crossingRecord places at their middle. TORY is not among them and keeps its own N6 to
// N8, though it shares the word "droga".
bool isRoadType(const std::string& t) {
  return t == "FUNDAMENT" || t == "TRAWKA" || t == "DROGA" || t == "CHODNIK" || t == "ROW" || t == "NASYP";
}

bool isCrossingKind(const std::string& k) { return k == "uzbr" || k == "sk" || k == "ski"; }

std::string fieldName(int n) {
  std::string name = "N";
  name += std::to_string(n);
  return name;
}

db::Value valueOf(db::Dataset& ds, int n) { return ds.field(fieldName(n)).value(); }
// Tests for null, not for zero or blank content; taken() therefore checks the text of N88 as well.
bool isEmpty(db::Dataset& ds, int n) { return ds.field(fieldName(n)).isNull(); }
double number(db::Dataset& ds, int n) { return ds.field(fieldName(n)).asFloat(); }
std::string text(db::Dataset& ds, int n) { return ds.field(fieldName(n)).asString(); }

// A level written as text with 4 decimals and the user's separator, as the
// numeric field takes it back.
db::Value fourDecimals(double v) {
  return db::Value::number(database::ParseFloatText(database::FloatToFixed12(v, Decimals(4))));
}

// The same, keeping an empty source empty: a crossing without a level has
// none in its description either.
db::Value fourDecimalsOf(db::Dataset& ds, int n) { return isEmpty(ds, n) ? db::Value() : fourDecimals(number(ds, n)); }

// Construction appends the record and post() must end it, so two writers on the same dataset may
// not overlap. A field that is not set stays as the append left it.
class RecordWriter {
 public:
  explicit RecordWriter(db::Dataset& out) : out_(out) { out_.append(); }
  RecordWriter& set(int n, const db::Value& v) {
    // An empty value is skipped, not written: copying an empty field leaves the target untouched,
    // and a later empty value cannot clear an earlier one.
    if (!v.isEmpty()) out_.field(fieldName(n)).setValue(v);
    return *this;
  }
  RecordWriter& text(int n, std::string_view t) { return set(n, db::Value::text(std::string(t))); }
  RecordWriter& integer(int n, std::int64_t v) { return set(n, db::Value::integer(v)); }
  RecordWriter& copy(db::Dataset& from, int n) { return set(n, valueOf(from, n)); }
  RecordWriter& copy(db::Dataset& from, int first, int last) {
    for (int n = first; n <= last; ++n) copy(from, n);
    return *this;
  }
  void post() { out_.post(); }

 private:
  db::Dataset& out_;
};

class Rebuild {
 public:
  explicit Rebuild(const VerticalDescriptionSources& in)
      : in_(in), dp_(in.dp), axisMode_(dp_.ProjektyPom.field("N13").asInteger() != 0) {}

  bool run() {
    // Has to come first, or the records of the last rebuild would remain beside the new ones.
    dp_.OpisyPom.emptyTable(db::TableContents::Rebuilt);
    objectRecords();
    nodeRecords();
    return axisMode_;
  }

 private:
  const VerticalDescriptionSources& in_;
  database::TDP& dp_;
  // Read once through dp_, so it must stay declared after it: members are initialised in
  // declaration order.
  const bool axisMode_;

  // Part of the size that lies below the stored level: 0.5 when levels are those of the axis, 0
  // when they are those of the pipe's bottom.
  double invertFactor() const { return axisMode_ ? 0.5 : 0.0; }
  bool option(o::Bit bit) const { return o::isSet(in_.optionFlags, bit); }

  void objectRecords() {
    db::Dataset& obj = dp_.ObiektyPom;
    for (obj.first(); !obj.eof(); obj.next()) {
      const std::string kind = text(obj, 9);
      const bool crossing = isCrossingKind(kind);
      if (!crossing && kind != "arm") continue;
      crossing ? crossingRecord(obj, kind) : fittingRecord(obj);
    }
  }

  // The fields every object record copies from its object.
  void copyCommon(RecordWriter& w, db::Dataset& obj) {
    // Position (N6 to N8, N12), kind (N9), N27, the levels N78 to N80 and the type (N83) are left
    // to the callers, because crossings and fittings fill them differently. N43 goes out twice, as
    // itself and as N81.
    w.copy(obj, 0, 3).copy(obj, 11).copy(obj, 13, 26).copy(obj, 29, 40).copy(obj, 43).copy(obj, 45);
    w.copy(obj, 76, 77).set(81, valueOf(obj, 43)).copy(obj, 82).copy(obj, 84, 93);
  }

  void crossingRecord(db::Dataset& obj, const std::string& kind) {
    const std::string type = text(obj, 83);
    RecordWriter w(dp_.OpisyPom);
    copyCommon(w, obj);
    if (isRoadType(type)) {
      // A road or ground object stands at its middle, measured from the
      // route point before it.
      const double middle = number(obj, 8) + number(obj, 85) / 2;
      // The seek takes hundredths and moves TrasaSpr, so it must precede the reads below. With N8
      // = 12 and N85 = 4 the middle is 14 and the seek gets 1400; if the point found stands at 10,
      // N12 becomes 4.
      dp_.SeekRoutePointBefore(database::Round(middle * 100.0));
      const db::Value pz = valueOf(dp_.TrasaSpr, 6);
      w.set(6, pz).set(7, pz).set(8, db::Value::number(middle));
      w.set(12, db::Value::number(middle - number(dp_.TrasaSpr, 8)));
    } else {
      w.copy(obj, 6, 8).copy(obj, 12);
    }
    // FUNDAMENT, TRAWKA and types not named here keep the object's own kind as the word.
    std::string word = kind;
    if (type == "DROGA" || type == "CHODNIK" || type == "TORY") word = "droga";
    else if (type == "ROW" || type == "NASYP") word = "teren";
    w.text(9, word);
    w.copy(obj, 27, 28).copy(obj, 83);
    w.set(78, fourDecimalsOf(obj, 78)).set(79, fourDecimalsOf(obj, 79)).set(80, fourDecimalsOf(obj, 80));
    w.post();
  }

  void fittingRecord(db::Dataset& obj) {
    const bool building = text(obj, 83) == "BUDYNEK";
    RecordWriter w(dp_.OpisyPom);
    copyCommon(w, obj);
    w.copy(obj, 6, 8).copy(obj, 12).text(9, "arm");
    if (!building) w.text(27, "oś");
    // Gives the axis in both modes. With N22 = 100 and N20 = 0.2 it is 100.1 when N22 is the
    // bottom (factor 0) and 100 when N22 is already the axis (factor 0.5).
    w.set(78, fourDecimals(number(obj, 22) + number(obj, 20) * (0.5 - invertFactor())));
    if (building) w.set(79, fourDecimalsOf(obj, 79));
    w.text(83, building ? "Budynek" : "Armatura");
    w.post();
  }

  // --- nodes -----------------------------------------------------------------

  struct NodeRecord {
    // Callers fill the record by position, so the field order matters. These are views: the
    // strings behind them must live until addNodeDescription returns.
    std::string_view tag, kind, axisText, n83, n32;
    std::array<std::string, 3> texts;
    double size = 0.0;       // 0: a text record with only its elevation in N79
    double elevation = 0.0;  // the axis when a size is given
  };

  // `AddNodeDescription`: from the current node and the values given.
  void addNodeDescription(const NodeRecord& r, db::Dataset& node, std::optional<int> inflow) {
    RecordWriter w(dp_.OpisyPom);
    // The connection at the start takes its identity, size and texts from the profile row; the
    // other records take them from the node.
    const bool start = r.kind == "w0";
    db::Dataset& profile = dp_.ProfilePom;
    w.copy(start ? profile : node, 0, 3);
    if (start) {
      w.integer(6, 0).integer(7, 0).set(8, db::Value::number(0));
      w.copy(profile, 11);
      w.set(20, valueOf(profile, 44)).set(22, valueOf(profile, 42));
      w.set(43, valueOf(dp_.ProjektyPom, 8)).set(45, valueOf(dp_.ProjektyPom, 5));
    } else {
      w.copy(node, 6, 8).copy(node, 11).set(20, valueOf(node, 103)).copy(node, 22);
    }
    w.text(9, r.kind).set(12, db::Value::number(0)).copy(node, 17, 18).set(21, db::Value::number(0));
    if (!r.axisText.empty()) w.text(27, r.axisText);
    w.text(32, r.n32);
    // A connection can also come here, when startsConnection accepted it by N2 alone and its size
    // is 0.
    if (r.size == 0) {
      w.set(79, fourDecimals(r.elevation));
    } else {
      // Axis, bottom and top: an axis of 101 with size 0.3 gives 101, 100.85 and 101.15.
      w.set(78, fourDecimals(r.elevation));
      w.set(79, fourDecimals(r.elevation - r.size / 2));
      w.set(80, fourDecimals(r.elevation + r.size / 2));
      w.set(85, fourDecimals(r.size)).set(86, fourDecimals(r.size));
    }
    w.set(81, db::Value::number(0)).text(82, r.tag).text(83, r.n83);
    if (start) {
      w.set(88, valueOf(profile, 49)).set(90, valueOf(profile, 50)).set(92, valueOf(profile, 51));
    } else if (inflow) {
      // Inflow 2, for example, takes its three texts from N127, N131 and N135.
      w.set(88, valueOf(node, 125 + *inflow)).set(90, valueOf(node, 129 + *inflow)).set(92, valueOf(node, 133 + *inflow));
    } else {
      w.text(88, r.texts[0]).text(90, r.texts[1]).text(92, r.texts[2]);
    }
    w.post();
  }

  // Both the level and the size must be filled, N113 and N118 for inflow 1. A stored 0 counts as
  // filled.
  bool inflowSet(db::Dataset& node, int i) { return !isEmpty(node, 112 + i) && !isEmpty(node, 117 + i); }

  bool startsConnection(db::Dataset& node) {
    db::Dataset& profile = dp_.ProfilePom;
    return node.field("N5").asInteger() == 0 &&
           (number(profile, 43) > 0 || profile.field("N2").asInteger() >= 1);
  }

  // The angle text of the node, when its angle is described.
  std::optional<std::string> angleText(db::Dataset& node) {
    if (node.field("N5").asInteger() <= 0 || !option(o::CB1208)) return std::nullopt;
    const double angle = number(node, 48);
    const double absolute = std::fabs(angle);
    // The second test works on the rounded angle, so 179.7 counts as straight too.
    if (absolute < kLeastAngle || database::Round(absolute) == kStraightAngle) return std::nullopt;
    // RG1211 shows the supplement and loses the sign: -30 gives 150, while without the option it
    // stays -30.
    const double shown = option(o::RG1211) ? 180.0 - absolute : angle;
    return database::FloatToFixedText(shown, Decimals(option(o::CB1215) ? 0 : 1));
  }

  // Coarser than the writing step: an angle of 0.05 passes here, but angleText drops it and no
  // angle text results.
  bool taken(db::Dataset& node) {
    if (!isEmpty(node, 88) && !text(node, 88).empty()) return true;
    if (node.field("N5").asInteger() > 0 && number(node, 48) != 0 && option(o::CB1208)) return true;
    if (startsConnection(node)) return true;
    for (int i = 1; i <= kInflows; ++i)
      if (inflowSet(node, i)) return true;
    return false;
  }

  void nodeRecords() {
    db::Dataset& node = dp_.TrasaPom;
    for (node.first(); !node.eof(); node.next())
      if (taken(node)) nodeRecordsOf(node);
  }

  void nodeRecordsOf(db::Dataset& node) {
    std::array<std::string, 3> texts{text(node, 88), text(node, 90), text(node, 92)};
    const std::optional<std::string> angle = angleText(node);
    const bool separateAngle = option(o::RG1209);
    std::array<std::string, 3> angleOnly;
    if (angle) {
      for (std::size_t v = 0; v < texts.size(); ++v) {
        angleOnly[v] = in_.angleLabels[v] + *angle + "°";
        // A merged angle follows the node's own text after a comma, or stands alone if there is
        // none. It then makes the text non-empty, so the record below is written even for a node
        // without texts.
        if (!separateAngle) texts[v] += (texts[v].empty() ? "" : ", ") + angleOnly[v];
      }
    }
    const double nodeLevel = number(node, 79);
    if (!texts[0].empty() || !texts[1].empty() || !texts[2].empty())
      addNodeDescription({kTextTag, "opis", "", "Opis", "Opis", texts, 0.0, nodeLevel}, node, std::nullopt);
    if (angle && separateAngle)
      addNodeDescription({kAngleTag, "opis", "", "Opis", "Opis", angleOnly, 0.0, nodeLevel}, node, std::nullopt);

    const std::string_view axisText = axisMode_ ? "oś" : "";
    if (startsConnection(node)) {
      db::Dataset& profile = dp_.ProfilePom;
      const double r = number(profile, 41), d = number(profile, 43);
      // N41 is the axis itself in axis mode, otherwise the bottom: 100 with a size of 0.3 gives
      // 100.15. The inflows below follow the same rule.
      const double axis = axisMode_ ? r : r + d / 2;
      addNodeDescription({kConnectionTag, "w0", axisText, "wl", axisMode_ ? "Połączenie z" : "Włączenie do", {}, d, axis},
                         node, std::nullopt);
    }
    for (int i = 1; i <= kInflows; ++i) {
      if (!inflowSet(node, i)) continue;
      const double r = number(node, 112 + i), d = number(node, 117 + i);
      const double axis = axisMode_ ? r : r + d / 2;
      const std::string kind = "w" + std::to_string(i);
      addNodeDescription({kConnectionTag, kind, axisText, "wl", axisMode_ ? "Połączenie z" : "Włączenie", {}, d, axis},
                         node, i);
    }
  }
};

}  // namespace

bool RebuildVerticalDescriptions(const VerticalDescriptionSources& in) { return Rebuild(in).run(); }

}  // namespace forms
