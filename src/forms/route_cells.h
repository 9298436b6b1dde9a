#pragma once
// How the route form paints its cells: the editable grids (names, distances,
// terrain, node characteristics and dimensions, connections, remarks), the
// read-only side grids beside them, and the colours of the two edits of the
// current node at the top of the form. Each is decided from the record being
// painted, the column's field and the project's and form's settings, so the
// rules can be checked on plain records.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "forms/cell_look.h"
#include "platform/db/value.h"

namespace db {
class Dataset;
}

namespace forms {

// Numbers of the route record's fields (N<number>) that the form shows or
// its painter reads. SK1..SK40 are named fields of their own.
namespace route_field {
inline constexpr int Profil = 2, Mb = 8, ID = 9, Pkt = 11, Odl = 12, Kt = 13, Az = 14, X = 15, Y = 16;
inline constexpr int RTi = 17, RTp = 18, RN4 = 22, RC1 = 27, RC2 = 28, Stat = 31, Typ = 32, Rodz = 33;
inline constexpr int Dn = 34, Dw = 35, Mat = 36, Ozn1 = 37, Ozn2 = 38, Opis1 = 39, Opis2 = 40;
inline constexpr int OPZ = 41, OODC = 42, ONr = 45, OAz = 49, ORTi = 52, ORTp = 53, OOpis1 = 74, OOpis2 = 75;
inline constexpr int RC1Auto = 78, RC2Auto = 79, RC4Auto = 81, TypAuto = 83, RodzAuto = 84, DnAuto = 85;
inline constexpr int Text1Auto = 88, Ozn1Auto = 90, Opis1Auto = 92;
inline constexpr int OpisW1 = 126, OpisW2 = 127, OpisW1Auto = 130, OpisW2Auto = 131;
inline constexpr int OOpisW1Auto = 134, OOpisW2Auto = 135, Index = 138;
}  // namespace route_field

// "N12" for field 12.
std::string RouteFieldName(int number);

// The values of the record being painted, by stored field name ("N12",
// "SK1"). An unknown name reads as empty.
class RouteRecord {
 public:
  virtual ~RouteRecord() = default;
  virtual db::Value value(std::string_view fieldName) const = 0;

  bool empty(std::string_view fieldName) const;
  std::string text(std::string_view fieldName) const;
  double number(std::string_view fieldName) const;
  std::int64_t integer(std::string_view fieldName) const;
  bool empty(int n) const { return empty(RouteFieldName(n)); }
  std::string text(int n) const { return text(RouteFieldName(n)); }
  double number(int n) const { return number(RouteFieldName(n)); }
  std::int64_t integer(int n) const { return integer(RouteFieldName(n)); }
  // "PZ" or "PW"; every other record is a terrain point.
  bool isNode() const;
};

// A record read from a dataset's current fields (in a grid's draw hook: the
// row being painted).
class DatasetRouteRecord : public RouteRecord {
 public:
  explicit DatasetRouteRecord(db::Dataset& ds) : ds_(ds) {}
  db::Value value(std::string_view fieldName) const override;

 private:
  db::Dataset& ds_;
};

// A record of given values (tests, copies).
class ValueRouteRecord : public RouteRecord {
 public:
  ValueRouteRecord& set(std::string_view fieldName, db::Value v);
  ValueRouteRecord& set(int n, db::Value v) { return set(RouteFieldName(n), std::move(v)); }
  db::Value value(std::string_view fieldName) const override;

 private:
  std::map<std::string, db::Value, std::less<>> values_;
};

// The description variant chosen by the project's Wersja: 0 "_Text",
// 1 "_Ozn", 2 "_Opis".
int DescriptionVariant(std::int64_t projectWersja);
// The automatic node description field of the variant (_Text1, _Ozn1 or
// _Opis1) and the connection description fields of WŁĄCZENIA (OpisW1/2,
// _OpisW1/2 or _OOpisW1/2).
int NodeDescriptionField(std::int64_t projectWersja);
int ConnectionField(std::int64_t projectWersja, int which);

// The page of the route form a cell is painted on.
enum class RouteTab : std::uint8_t { Course, Nodes, Dimensions, Connections, Remarks };

// What the painter needs besides the record.
struct RouteCellSettings {
  RouteTab page = RouteTab::Course;
  // The project record.
  std::string projectTyp;
  std::int64_t projectWersja = 0;
  double projectKt = 0;
  bool showAutoValues = true;
  // RGPunkt: 0 "---", 1 "&węzłowy", 2 "t&erenu".
  int newPointKind = 1;
  // RGDec: decimals of Mb and Odl (2 or 3).
  int decimals = 2;
  // Heights of plan text styles 8 and 15 (TextStyleTable entries 36 and 43).
  double planTextHeight8 = 0;
  double planTextHeight15 = 0;
  // The plan view's detail level and scale factor.
  int planDetailLevel = 0;
  double planScaleFactor = 1;
};

struct CellDrawState {
  bool focused = false;     // selected and focused
  bool formActive = true;   // the form is the active window
  bool selectedRow = false; // side grids: the row of the current record
};

// The look of a cell of the editable grids; `field` is the column's stored
// field name ("N12", "SK3").
CellLook PaintRouteCell(const RouteRecord& record, std::string_view field, const CellDrawState& state,
                        const RouteCellSettings& settings);

// The look of a cell of the read-only side grids; `field` may be one of the
// route table's calculated labels ("__LB1", "__Zgo").
CellLook PaintRouteSideCell(const RouteRecord& record, std::string_view field, const CellDrawState& state,
                            const RouteCellSettings& settings);

// The automatic-value colour of a column by the record's ONr (olive, maroon,
// teal) or silver.
CellColor RouteAutoValueColor(const RouteRecord& record, std::string_view field, std::int64_t projectWersja);

// The colours of the current node's two top edits and the system label.
struct RouteAutoMarks {
  CellColor descriptionBackground = CellColor::Yellow, descriptionText = CellColor::Black;
  CellColor widthBackground = CellColor::Yellow, widthText = CellColor::Black;
  std::string system;
};
RouteAutoMarks MarkRouteAutoValues(const RouteRecord& record, std::int64_t projectWersja);

}  // namespace forms
