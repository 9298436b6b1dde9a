/*
 * Builds the ordered field lists of the table layouts and turns them into database schemas.
 * commonBlock makes the shared leading fields, the build functions extend, slice or pick from such
 * lists, and layoutFields hands out the finished list for a Layout value. A list is made on first
 * request, kept in a function-local static and shared by reference from then on. tableSchema joins
 * a list with layoutKeyFieldCount, which counts from the front, so field order decides what forms
 * the key. Several builders index a list by field number, which works only while Nk sits at
 * position k.
 */
#include "database/tables_layout.h"

#include <initializer_list>
#include <stdexcept>

namespace database {
namespace {

constexpr int kIntegerBytes = 4;
constexpr int kFloatBytes = 8;

// A run of numbered fields "N<first>", "N<first+1>", ... of one kind.
struct Run {
  int first;
  FieldKind kind;
  int width;
  // Refers to the braced array written at the call and does not own it. That array lives until the
  // appendRuns call has finished, so a Run must not be stored for later use.
  std::initializer_list<const char*> roles;
};

// Numbers count up from each run's first, so the run at 12 with its 15 roles yields N12 to N26.
// Nothing checks that the next run starts where the last one ended: a role added to a run needs
// the later starts moved, or two fields get the same number.
void appendRuns(FieldList& out, std::initializer_list<Run> runs) {
  for (const Run& run : runs) {
    int number = run.first;
    for (const char* role : run.roles) {
      out.push_back({"N" + std::to_string(number), role, run.kind, run.width});
      ++number;
    }
  }
}

// A series of fields named <prefix>1 .. <prefix>n; the role is the name.
void appendSeries(FieldList& out, const std::string& prefix, int from, int to, FieldKind kind,
                  int width = 0) {
  // Both ends are included: 11 to 40 gives 30 fields, and equal ends give a single one.
  for (int i = from; i <= to; ++i) {
    std::string name = prefix + std::to_string(i);
    out.push_back({name, name, kind, width});
  }
}

// Yields 41 fields with Nk at position k, which callers that index or slice the result count on.
// numberKind affects N10 alone.
FieldList commonBlock(FieldKind numberKind) {
  FieldList f;
  appendRuns(f, {
      {0, FieldKind::Integer, 0, {"Projekt", "Kolektor", "Profil", "Trasa", "Wersja", "Obiekt", "PZ", "ODC"}},
      {8, FieldKind::Float, 0, {"Mb"}},
      {9, FieldKind::Text, 15, {"ID"}},
      {10, numberKind, 0, {"Nr"}},
      {11, FieldKind::Text, 8, {"Pkt"}},
      {12, FieldKind::Float, 0, {"Odl", "Kt", "Az", "X", "Y", "RTi", "RTp", "RN1", "RN2", "RN3", "RN4",
                                 "K1", "K2", "K3", "K4"}},
      {27, FieldKind::Text, 10, {"RC1", "RC2", "RC3", "RC4", "Stat"}},
      {32, FieldKind::Text, 15, {"Typ", "Rodz", "Dn", "Dw", "Mat"}},
      {37, FieldKind::Text, 50, {"Ozn1", "Ozn2", "Opis1", "Opis2"}},
  });
  return f;
}

// N41..N75 repeat N6..N40 for the outgoing or coupled side, role prefixed "O".
void appendOutgoingSide(FieldList& out, const FieldList& common) {
  // The bounds give 35 fields: N6 becomes N41, N8 (Mb) becomes N43 (OMb) and N40 becomes N75. The
  // list in out must end at N40 for position to stay equal to number.
  for (int n = 6; n <= 40; ++n) {
    FieldSpec spec = common[n];
    spec.name = "N" + std::to_string(n + 35);
    spec.role = "O" + spec.role;
    // The copy, N45, becomes a plain Integer, which leaves N10 as the only field the table numbers
    // itself.
    if (spec.kind == FieldKind::AutoNumber) spec.kind = FieldKind::Integer;
    out.push_back(std::move(spec));
  }
}

// N76..N93 (derived node values) and N94..N111 (the same for the segment).
void appendDerivedBlocks(FieldList& out) {
  // Built apart from out because its 18 fields are used twice, first as they are and then
  // renumbered.
  const FieldList node = [] {
    FieldList f;
    appendRuns(f, {
        {76, FieldKind::Float, 0, {"_Dx", "_Dy", "_RC1", "_RC2", "_RC3", "_RC4"}},
        {82, FieldKind::Text, 10, {"_Stat"}},
        {83, FieldKind::Text, 15, {"_Typ", "_Rodz"}},
        {85, FieldKind::Float, 0, {"_Dn", "_Dw"}},
        {87, FieldKind::Text, 15, {"_Mat"}},
        {88, FieldKind::Text, 100, {"_Text1", "_Text2", "_Ozn1", "_Ozn2", "_Opis1", "_Opis2"}},
    });
    return f;
  }();
  out.insert(out.end(), node.begin(), node.end());
  for (const FieldSpec& n : node) {
    FieldSpec spec = n;
    // Drops the N, adds 18 and puts an O after the underscore: N76 _Dx becomes N94 _ODx, and N93
    // becomes N111. The 18 is the size of the node block and must change with it.
    spec.name = "N" + std::to_string(std::stoi(n.name.substr(1)) + 18);
    spec.role = "_O" + n.role.substr(1);
    out.push_back(std::move(spec));
  }
}

// The order of the steps fixes the positions: 41 common fields, 35 outgoing ones and two blocks of
// 18 make 112, so N112 lands at position 112. A field inserted before that point would shift the
// slices that buildObjects and buildVerticalDescriptions take.
FieldList buildRoute() {
  FieldList f = commonBlock(FieldKind::AutoNumber);
  const FieldList common = f;
  appendOutgoingSide(f, common);
  appendDerivedBlocks(f);
  appendRuns(f, {
      {112, FieldKind::Float, 0, {"_RW0", "_RW1", "_RW2", "_RW3", "_RW4", "_D0", "_D1", "_D2", "_D3",
                                  "_D4", "_Kt1", "_Kt2", "_Kt3", "_Kt4"}},
      {126, FieldKind::Text, 100, {"OpisW1", "OpisW2", "OpisW3", "OpisW4", "_OpisW1", "_OpisW2",
                                   "_OpisW3", "_OpisW4", "_OOpisW1", "_OOpisW2", "_OOpisW3",
                                   "_OOpisW4"}},
      {138, FieldKind::Text, 15, {"Index"}},
  });
  // The series add 70 fields after N138, 209 in all. SK changes type midway: text up to SK10,
  // floats from SK11.
  appendSeries(f, "SK", 1, 10, FieldKind::Text, 10);
  appendSeries(f, "SK", 11, 40, FieldKind::Float);
  appendSeries(f, "W", 1, 10, FieldKind::Text, 15);
  appendSeries(f, "Sm", 1, 10, FieldKind::Text, 10);
  appendSeries(f, "M", 1, 10, FieldKind::Integer);
  return f;
}

FieldList buildObjects() {
  const FieldList& route = routeRecordFields();
  return FieldList(route.begin(), route.begin() + 112);  // N0..N111
}

// Beyond N40 the numbers have their own meaning here: N41 is the float _RW1, but the integer OPZ
// in the route record. The two layouts agree by stored name only up to N40.
FieldList buildProfiles() {
  FieldList f = commonBlock(FieldKind::AutoNumber);
  appendRuns(f, {
      {41, FieldKind::Float, 0, {"_RW1", "_RW2", "_D1", "_D2", "_Kt1", "_Kt2"}},
      {47, FieldKind::Text, 15, {"_Rodz1", "_Rodz2"}},
      {49, FieldKind::Text, 100, {"_Opis", "_Opis1", "_Opis2", "_Mat", "_Mat1", "_Mat2"}},
  });
  return f;
}

// Position and number part ways after N40: N43 sits at 41, N45 at 42 and N76 at 43. Look fields of
// this layout up with fieldPosition.
FieldList buildVerticalDescriptions() {
  const FieldList& route = routeRecordFields();
  FieldList f(route.begin(), route.begin() + 41);  // N0..N40
  f.push_back(route[43]);                          // OMb
  f.push_back(route[45]);                          // ONr
  f.insert(f.end(), route.begin() + 76, route.begin() + 94);  // N76..N93
  return f;
}

// Tabela comes first and shifts the block by one, so N0 is at position 1 and N40 at 41.
FieldList buildContainer() {
  FieldList f{{"Tabela", "Tabela", FieldKind::Text, 8}};
  const FieldList common = commonBlock(FieldKind::Integer);
  f.insert(f.end(), common.begin(), common.end());
  return f;
}

FieldList buildConfig() {
  FieldList f;
  for (const char* family : {"A", "B", "C", "D", "E", "F", "G", "P", "W", "T", "K", "R", "X"}) {
    appendSeries(f, family, 1, 10, FieldKind::Integer);
  }
  appendSeries(f, "Txt", 1, 10, FieldKind::Text, 50);
  appendSeries(f, "Path", 1, 9, FieldKind::Text, 255);
  // Path10 is 225 characters wide where Path1 to Path9 have 255, hence the separate call.
  appendSeries(f, "Path", 10, 10, FieldKind::Text, 225);
  return f;
}

FieldList buildTemplateRows() {
  const FieldList common = commonBlock(FieldKind::Integer);
  FieldList f{{"NrZest", "NrZest", FieldKind::Text, 15}};
  // The order matters: the key takes the first four fields, which are NrZest, N1, N2 and N9.
  for (int n : {1, 2, 9, 27, 28, 29, 30, 32, 33, 34, 35, 39, 40}) f.push_back(common[n]);
  return f;
}

FieldList buildWindowLayout() {
  FieldList f;
  for (int i = 1; i <= 100; ++i) {
    // Pads to two digits, so 7 gives TF07, while 100 keeps its three.
    std::string name = i < 10 ? "TF0" + std::to_string(i) : "TF" + std::to_string(i);
    f.push_back({name, name, FieldKind::Integer, 0});
  }
  return f;
}

}  // namespace

const FieldList& commonBlockFields() {
  static const FieldList f = commonBlock(FieldKind::Integer);
  return f;
}

const FieldList& routeRecordFields() {
  static const FieldList f = buildRoute();
  return f;
}

// A new Layout value needs a case both here and in layoutKeyFieldCount; without one it throws here
// and counts as unkeyed there.
const FieldList& layoutFields(Layout layout) {
  switch (layout) {
    case Layout::Projects:
    case Layout::DrawingConfig:
    case Layout::DrawingDefaults:
      return commonBlockFields();
    case Layout::Profiles: {
      static const FieldList f = buildProfiles();
      return f;
    }
    case Layout::Route:
      return routeRecordFields();
    case Layout::Objects: {
      static const FieldList f = buildObjects();
      return f;
    }
    case Layout::VerticalDescriptions: {
      static const FieldList f = buildVerticalDescriptions();
      return f;
    }
    case Layout::DescriptionConfig:
    case Layout::Spare: {
      static const FieldList f = commonBlock(FieldKind::AutoNumber);
      return f;
    }
    case Layout::Container: {
      static const FieldList f = buildContainer();
      return f;
    }
    case Layout::Config: {
      static const FieldList f = buildConfig();
      return f;
    }
    case Layout::TemplateSets: {
      static const FieldList f{{"NrZest", "NrZest", FieldKind::Text, 15}};
      return f;
    }
    case Layout::TemplateRows: {
      static const FieldList f = buildTemplateRows();
      return f;
    }
    case Layout::WindowLayout: {
      static const FieldList f = buildWindowLayout();
      return f;
    }
  }
  throw std::logic_error("unknown table layout");
}

// Counts from the front of the field list: 4 means N0 to N3 for a profile, and 11 means N0 to N10.
// Zero stands for a table without a key.
int layoutKeyFieldCount(Layout layout) {
  switch (layout) {
    case Layout::Projects:
    case Layout::TemplateSets:
      return 1;
    case Layout::DrawingConfig:
    case Layout::DrawingDefaults:
      return 2;  // project (or network kind) and row number
    case Layout::Profiles:
      return 4;  // the profile key
    case Layout::TemplateRows:
      return 4;  // set, kind, letter index, keyword
    case Layout::Route:
    case Layout::Objects:
    case Layout::VerticalDescriptions:
    case Layout::DescriptionConfig:
    case Layout::Spare:
      // Several records share a chainage; the record number makes the key
      // unique and keeps them in the order they were made.
      return 11;
    case Layout::Container:
    case Layout::Config:
    case Layout::WindowLayout:
      return 0;
  }
  return 0;
}

// Compares the stored name exactly, not the role: N8 is at 8 in Route and at 9 in Container, while
// Mb is found in neither.
std::optional<int> fieldPosition(Layout layout, std::string_view name) {
  const FieldList& fields = layoutFields(layout);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

// spec.width counts for Text only; numbers take their fixed sizes from the constants.
db::FieldDef fieldDef(const FieldSpec& spec) {
  switch (spec.kind) {
    case FieldKind::Integer:
      return {spec.name, db::FieldType::Long, kIntegerBytes};
    case FieldKind::AutoNumber:
      return {spec.name, db::FieldType::AutoInc, kIntegerBytes};
    case FieldKind::Float:
      return {spec.name, db::FieldType::Number, kFloatBytes};
    case FieldKind::Text:
      return {spec.name, db::FieldType::Alpha, spec.width};
  }
  throw std::logic_error("unknown field kind");
}

// layoutFields runs first, so an unknown layout throws before its key is counted.
db::TableSchema tableSchema(Layout layout, bool keyed) {
  db::TableSchema schema;
  for (const FieldSpec& spec : layoutFields(layout)) schema.fields.push_back(fieldDef(spec));
  schema.keyFieldCount = keyed ? layoutKeyFieldCount(layout) : 0;
  return schema;
}

}  // namespace database
