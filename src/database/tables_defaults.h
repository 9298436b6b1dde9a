#pragma once
#include <cstdint>
// The default contents of the configuration tables that a fresh data folder
// starts from: the settings row, the drawing configuration of each network
// kind, the description template libraries and the window-placement row.

#include <string_view>
#include <vector>

#include "database/tables_layout.h"
#include "platform/db/value.h"

namespace database {

// A record of a layout with every field empty, and a setter by field name.
db::Record emptyRecord(Layout layout);
void setField(db::Record& record, Layout layout, std::string_view field, db::Value value);

// Network kinds of the drawing defaults, numbered 1..4 in CONFIG1.DB.
inline constexpr int kNetworkKindCount = 4;
inline constexpr int kDrawingRowsPerSet = 29;  // header row 0 and rows 1..28

// The plan's option rows and the words a new project starts with.
inline constexpr int kPlanPointsOptionRow = 25;
inline constexpr int kPlanObjectsOptionRow = 26;
inline constexpr std::int32_t kPlanPointName = 0x1;         // "Nazwa punktu"
inline constexpr std::int32_t kPlanUtilities = 0x1;         // "Uzbrojenie"
inline constexpr std::int32_t kPlanFittings = 0x2;          // "Armatura"
inline constexpr std::int32_t kPlanProtectivePipes = 0x4;   // "Rury ochronne"
inline constexpr std::int32_t kPlanBoreholes = 0x10;        // "Odwierty"
inline constexpr std::int32_t kPlanLayers = 0x20;           // "Warstwy"
inline constexpr std::int32_t kPlanTerrainLevels = 0x80;    // "Rzędne dodatkowych punktów terenu"
inline constexpr std::int32_t kPlanPointsDefaultWord = kPlanPointName;
inline constexpr std::int32_t kPlanObjectsDefaultWord =
    kPlanUtilities | kPlanFittings | kPlanProtectivePipes | kPlanBoreholes | kPlanLayers | kPlanTerrainLevels;

// Layer names of the drawing-configuration rows 1..28 (index 0 unused).
// They fit the 15-character name field; the longer captions of the layer page
// are abbreviated here.
const std::vector<std::string_view>& defaultLayerNames();

db::Record defaultConfigRecord();                       // CONFIG.DB
std::vector<db::Record> defaultDrawingRows();           // CONFIG1.DB, kinds 1..4, key order
std::vector<db::Record> defaultTemplateSets(std::size_t library);  // one active set
std::vector<db::Record> defaultTemplateRows(std::size_t library);
db::Record defaultWindowLayoutRecord();                 // CONFIG4.DB

}  // namespace database
