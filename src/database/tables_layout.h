#pragma once
// Field layouts of every table the program keeps: the project tables of the
// working folder, the topic container and the configuration tables. The field
// lists are generated from compact descriptors so that a field keeps its
// number, type and width in every table that has it and one routine can copy
// rows of different tables field by field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table_file.h"

namespace database {

enum class FieldKind : std::uint8_t {
  Integer,     // 32-bit signed
  AutoNumber,  // 32-bit, numbered by the table
  Float,       // IEEE double
  Text,        // Windows-1250, `width` characters
};

struct FieldSpec {
  std::string name;  // as stored: "N8", "SK1", "Txt1", "NrZest"
  std::string role;  // joins the table component's name: "Mb" -> "ProjektyMb"
  FieldKind kind = FieldKind::Integer;
  int width = 0;     // characters, text fields only
};

using FieldList = std::vector<FieldSpec>;

// The record layouts. Several files share one layout (the template libraries).
enum class Layout : std::uint8_t {
  Projects,              // Baza1: N0..N40, plain N10
  Profiles,              // Baza2: N0..N54, automatic N10
  Route,                 // Baza3: N0..N138, SK1..SK40, W1..W10, Sm1..Sm10, M1..M10
  Objects,               // Baza4: N0..N111
  VerticalDescriptions,  // BAZA5: N0..N40, N43, N45, N76..N93
  DrawingConfig,         // Baza11: N0..N40, plain N10
  DescriptionConfig,     // Baza12: N0..N40, automatic N10
  Container,             // Baza31: Tabela, N0..N40, plain N10
  Spare,                 // baza41/baza42: N0..N40, automatic N10 (opened by nothing)
  Config,                // CONFIG.DB
  DrawingDefaults,       // CONFIG1.DB: the Baza11 layout keyed by network kind
  TemplateSets,          // Config2 and the other set tables: NrZest
  TemplateRows,          // Config3 and the other template-row tables
  WindowLayout,          // CONFIG4.DB: TF01..TF100
};

// Fields of a layout, in file order.
const FieldList& layoutFields(Layout layout);

// Leading fields that form the unique primary key of a keyed file.
int layoutKeyFieldCount(Layout layout);

// The common block N0..N40 and the route record, for routines that walk them.
const FieldList& commonBlockFields();
const FieldList& routeRecordFields();

// Position of a field by stored name within a layout; nullopt when absent.
std::optional<int> fieldPosition(Layout layout, std::string_view name);

// The file schema of a layout; `keyed` false makes a heap table (the template
// pair without index files).
db::TableSchema tableSchema(Layout layout, bool keyed = true);

// The db::FieldDef of one field spec.
db::FieldDef fieldDef(const FieldSpec& spec);

}  // namespace database
